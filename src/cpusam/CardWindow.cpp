#include "cpusam/CardWindow.h"

#include "cpusam/CardWindowCommands.h"
#include "link/MessageBoxes.h"
#include "shell/ReaderContext.h"
#include "shell/ReaderGates.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <limits>

namespace mrd {

namespace {

const QStringList kApduExamples{
    "0084000008",                                // GET CHALLENGE, 8 bytes
    "00A40000023F00",                            // SELECT the master file
    "00A404000E315041592E5359532E4444463031",    // SELECT a directory by its name
};

}  // namespace

CardWindow::CardWindow(ReaderContext& context, const CardWindowMember& member, const char* name,
                       const CardWindowPlaces& places, QWidget* parent)
    : QDialog(parent), context_(context), member_(member)
{
    setObjectName(name);
    useWindowFont(*this);
    // Labels first: a text box placed over the end of a label hides it, not the other way round.
    ResetLabel = placed(new QLabel("Reset Information", this), "ResetLabel", places.ResetLabel);
    CmdLabel = placed(new QLabel("Send Command", this), "CmdLabel", places.CmdLabel);
    BackLabel = placed(new QLabel("Returned Value", this), "BackLabel", places.BackLabel);
    SendCmd = button("SendCmd", "Send", places.SendCmd);
    CmdText = typedList("CmdText", places.CmdText, kApduExamples, "00A40000023F00");
    BackText = answerBox("BackText", places.BackText);
    Down = button("Down", "Power Off", places.Down);
    BackCmd = button("BackCmd", "Exit", places.BackCmd);
    connect(SendCmd, &QPushButton::clicked, this, &CardWindow::SendCmd_Click);
    connect(Down, &QPushButton::clicked, this, &CardWindow::Down_Click);
    connect(BackCmd, &QPushButton::clicked, this, &CardWindow::BackCmd_Click);
}

void CardWindow::SendCmd_Click()
{
    if (!portSetUp())
        return;
    const QString text = CmdText->currentText();
    if (text.isEmpty()) {
        context_.link.dialogs.showBox(CautionBox("Enter the Command and then Press 'Send'"));
        return;
    }
    BackText->clear();
    // Counted and paired in characters as typed, whatever their encoding.
    const std::u32string apdu = text.toStdU32String();
    const std::optional<std::string> slot = slotText();
    const int sendProtocol = protocol();
    SendApdu(
        link(), member_,
        [&] {
            return ApduFrame(member_, sendProtocol, apdu,
                             slot ? std::optional<std::string_view>(*slot) : std::nullopt);
        },
        [this](const std::string& hex) { showAnswer(BackText, hex); });
}

void CardWindow::Down_Click()
{
    if (!portSetUp())
        return;
    BackText->clear();
    PowerOffCard(link(), member_);
}

void CardWindow::BackCmd_Click()
{
    reject();
}

void CardWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CardWindow::portSetUp()
{
    return mrd::portSetUp(context_.session, context_.link.dialogs);
}

LinkContext& CardWindow::link() const
{
    return context_.link;
}

ReaderSession& CardWindow::session() const
{
    return context_.session;
}

QPushButton* CardWindow::button(const char* name, const char* caption, QRect place)
{
    auto* button = placed(new QPushButton(caption, this), name, place);
    // Enter typed into a box must not press a button.
    button->setAutoDefault(false);
    return button;
}

QRadioButton* CardWindow::option(const char* name, const char* caption, QRect place)
{
    return placed(new QRadioButton(caption, this), name, place);
}

QLineEdit* CardWindow::answerBox(const char* name, QRect place)
{
    auto* box = placed(new QLineEdit(this), name, place);
    // A long answer is shown whole, never cut at the box's default length.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QComboBox* CardWindow::typedList(const char* name, QRect place, const QStringList& items,
                                 const QString& text)
{
    auto* list = placed(new QComboBox(this), name, place);
    list->setEditable(true);
    list->addItems(items);
    // No completion and no list entry put in place of a typed text that differs only in case:
    // "sam 1" must stay "sam 1".
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setEditText(text);
    return list;
}

void CardWindow::showAnswer(QLineEdit* box, const std::string& hex)
{
    box->setText(QString::fromStdString(hex));
}

void CardWindow::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace mrd
