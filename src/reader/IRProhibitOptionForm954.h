#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace mrd {

struct ReaderSession;

// The MRD-954's entry control: cards prohibited or permitted. Always opens on "Prohibit cards
// in". Hands the choice back in the session's EntryFrontOption: 1 prohibit, 2 permit, 0 after
// Cancel.
class IRProhibitOptionForm954 : public QDialog {
    Q_OBJECT
public:
    explicit IRProhibitOptionForm954(ReaderSession& session, QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Prohibit cards in"
    QRadioButton* Option2;  // "Permit cards in"
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    ReaderSession& session_;
};

}  // namespace mrd
