// The Qt dialogs service as the operator meets it: each box, the save dialog and a window's
// modal dialog, answered from a timer the way an operator would click.
#include "platform/QtDialogs.h"

#include "support/TempFolder.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

// Runs `answer` on the modal widget once it is shown.
void whenShown(std::function<void(QWidget&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(*modal);
    });
}

TEST(QtDialogs, BoxShowsItsIconTitleAndTextAsPlainText)
{
    struct Case {
        Box box;
        QMessageBox::Icon icon;
        QString text;
    };
    const std::vector<Case> cases{
        {CautionBox("Comm. Port Setup First"), QMessageBox::Warning, "Comm. Port Setup First"},
        {ResultBox("Power On", "Power On Success"), QMessageBox::Information, "Power On Success"},
        {Box{BoxIcon::None, "Save As...", "File Name is a.TXT\r\nFull path and file is /t/a.TXT"},
         QMessageBox::NoIcon, "File Name is a.TXT\nFull path and file is /t/a.TXT"},
        {ResultBox("Manufacturer Information", "<b>MRD</b>"), QMessageBox::Information,
         "<b>MRD</b>"},
    };
    QtDialogs dialogs;
    for (const Case& c : cases) {
        whenShown([&c](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.windowTitle().toStdString(), c.box.title);
            EXPECT_EQ(box.text(), c.text);
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
            box.button(QMessageBox::Ok)->click();
        });
        dialogs.showBox(c.box);
    }
}

TEST(QtDialogs, QuestionAnswersOkOnlyForOk)
{
    const Box question = CautionQuestion("Are you sure?\r\nReally?");
    QtDialogs dialogs;
    whenShown([](QWidget& modal) {
        auto& box = dynamic_cast<QMessageBox&>(modal);
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.windowTitle(), "Caution");
        EXPECT_EQ(box.text(), "Are you sure?\nReally?");
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Ok));
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_TRUE(dialogs.askOkCancel(question));

    whenShown([](QWidget& modal) {
        dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(dialogs.askOkCancel(question));

    // Escape, as the close box does, is Cancel.
    whenShown([](QWidget& modal) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&modal, &escape);
    });
    EXPECT_FALSE(dialogs.askOkCancel(question));
}

TEST(QtDialogs, SaveDialogStartsInItsFolderAndAddsTheExtension)
{
    test::TempFolder folder;
    QtDialogs dialogs;
    SaveFileRequest request;
    request.startFolder = folder.path().string();

    whenShown([&](QWidget& modal) {
        auto& dialog = dynamic_cast<QFileDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Save As...");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Text Files (*.TXT)"});
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.path().string());
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.selectFile("trace");
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(dialogs.askSaveFileName(request), folder.file("trace.TXT"));

    whenShown([](QWidget& modal) { dynamic_cast<QFileDialog&>(modal).reject(); });
    EXPECT_EQ(dialogs.askSaveFileName(request), std::nullopt);
}

TEST(QtDialogs, RunsAWindowsDialogAndGivesItsResult)
{
    QDialog window;
    window.setObjectName("Combot");
    QtModalDialog modal(&window);
    EXPECT_EQ(modal.name(), "Combot");
    EXPECT_EQ(modal.dialog(), &window);

    QtDialogs dialogs;
    whenShown([](QWidget& shown) { dynamic_cast<QDialog&>(shown).accept(); });
    EXPECT_EQ(dialogs.runModal(modal), QDialog::Accepted);
    whenShown([](QWidget& shown) { dynamic_cast<QDialog&>(shown).reject(); });
    EXPECT_EQ(dialogs.runModal(modal), QDialog::Rejected);
}

}  // namespace
}  // namespace mrd
