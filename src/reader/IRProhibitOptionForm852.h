#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mrd {

struct ReaderSession;

// The MRD-852's entry control: one of four modes for the front and permit or prohibit for the
// rear. Opens on the setting last read from the reader (EntryFrontSetting, EntryRearSetting), on
// "Prohibit the cards in" and "Permit the card in" while none was read. Hands the choice back in
// the session's EntryFrontOption (1 to 4) and EntryRearOption (1 permit, 2 prohibit), both 0 after
// Cancel.
class IRProhibitOptionForm852 : public QDialog {
    Q_OBJECT
public:
    explicit IRProhibitOptionForm852(ReaderSession& session, QWidget* parent = nullptr);

    QGroupBox* Frame1;                    // "Option 1 (Front)"
    QGroupBox* Frame2;                    // "Option 2 (Rear)"
    std::array<QRadioButton*, 6> Option;  // "Option1" to "Option4" front, "Option5", "Option6" rear
    QPushButton* Command1;                // "OK"
    QPushButton* Command2;                // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    ReaderSession& session_;
};

}  // namespace mrd
