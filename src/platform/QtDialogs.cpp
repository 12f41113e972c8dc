#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace mrd {

namespace {

QMessageBox::Icon iconFor(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QString qtText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {}

QWidget* QtDialogs::owner() const
{
    // Without a fixed owner a box belongs to the window the operator is working in, so it
    // stays in front of that window and centred on it.
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

void QtDialogs::showBox(const Box& box)
{
    execBox(box, QMessageBox::Ok);
}

bool QtDialogs::askOkCancel(const Box& question)
{
    return execBox(question, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

int QtDialogs::execBox(const Box& box, QMessageBox::StandardButtons buttons) const
{
    QMessageBox message(iconFor(box.icon), QString::fromStdString(box.title), qtText(box.text),
                        buttons, owner());
    // Device texts are shown as they are, never taken for markup.
    message.setTextFormat(Qt::PlainText);
    // A question left with Escape or the close box is answered Cancel.
    if (buttons.testFlag(QMessageBox::Cancel)) {
        message.setDefaultButton(QMessageBox::Ok);
        message.setEscapeButton(QMessageBox::Cancel);
    }
    return message.exec();
}

std::optional<std::string> QtDialogs::askSaveFileName(const SaveFileRequest& request)
{
    const QString folder = request.startFolder.empty() ? QDir::homePath()
                                                       : QFile::decodeName(request.startFolder.c_str());
    const QString filter =
        QString::fromStdString(request.filterName + " (" + request.pattern + ")");
    QFileDialog dialog(owner(), QString::fromStdString(request.title), folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultSuffix));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // The caller opens the file with the C library, which wants the name in the system's encoding.
    return QFile::encodeName(chosen.front()).toStdString();
}

int QtDialogs::runModal(ModalDialog& dialog)
{
    return dialog.exec();
}

QtModalDialog::QtModalDialog(QDialog* dialog) : dialog_(dialog) {}

std::string QtModalDialog::name() const
{
    return dialog_ ? dialog_->objectName().toStdString() : std::string();
}

int QtModalDialog::exec()
{
    return dialog_ ? dialog_->exec() : QDialog::Rejected;
}

QDialog* QtModalDialog::dialog() const
{
    return dialog_.data();
}

}  // namespace mrd
