#pragma once

#include <QDialog>
#include <QRect>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mrd {

struct CardWindowMember;
struct LinkContext;
struct ReaderContext;
struct ReaderSession;

// Where a card window puts the controls both windows have, in twips.
struct CardWindowPlaces {
    QRect ResetLabel, SendCmd, CmdLabel, CmdText, BackLabel, BackText, Down, BackCmd;
};

// What the CPU card window and the SAM window have in common: the APDU exchange ("Send"), power
// off and "Exit". Each window adds its own reset. The window talks to the card through the reader
// window's port and trace while it is shown modally over it.
class CardWindow : public QDialog {
    Q_OBJECT
public:
    QLabel* ResetLabel;
    QPushButton* SendCmd;
    QLabel* CmdLabel;
    QComboBox* CmdText;  // the command APDU as hex text, typed or picked
    QLabel* BackLabel;
    QLineEdit* BackText;  // the card's answer to the last APDU
    QPushButton* Down;
    QPushButton* BackCmd;

    void SendCmd_Click();
    void Down_Click();
    void BackCmd_Click();

protected:
    CardWindow(ReaderContext& context, const CardWindowMember& member, const char* name,
               const CardWindowPlaces& places, QWidget* parent);

    // The protocol the APDU exchange goes with: the one the window's last reset learnt.
    virtual int protocol() const = 0;
    // The SAM slot the commands address; the CPU card has none.
    virtual std::optional<std::string> slotText() const { return std::nullopt; }

    // The window has no cancel button: Escape leaves it open.
    void keyPressEvent(QKeyEvent* event) override;

    // Refuses with "Comm. Port Setup First" unless the reader window's port is set up.
    bool portSetUp();
    LinkContext& link() const;
    ReaderSession& session() const;

    QPushButton* button(const char* name, const char* caption, QRect place);
    QRadioButton* option(const char* name, const char* caption, QRect place);
    QLineEdit* answerBox(const char* name, QRect place);
    // An editable list whose text part keeps exactly what the operator typed.
    QComboBox* typedList(const char* name, QRect place, const QStringList& items,
                         const QString& text);
    // Shows a card answer in `box` in place of what it held.
    static void showAnswer(QLineEdit* box, const std::string& hex);

    // Places the window in the middle of the screen, as it always opens.
    void centreOnScreen();

private:
    ReaderContext& context_;
    const CardWindowMember& member_;
};

}  // namespace mrd
