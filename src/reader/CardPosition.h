#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mrd {

class CardPathPicture;
struct ReaderContext;

// "Set the card stop position after the operation" of the MRD-852. Opens on the place the reader
// last accepted (the session's CardStopPosition); every choice of a place is kept in
// PendingStopPosition. OK sends it and closes the dialog whatever the outcome; Cancel sends
// nothing.
class CardPosition : public QDialog {
    Q_OBJECT
public:
    explicit CardPosition(ReaderContext& context, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    CardPathPicture* Picture1;
    std::array<QRadioButton*, 6> Option;  // "Option1" to "Option6", the places front to rear
    QPushButton* Command1;                // "OK"
    QPushButton* Command2;                // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    ReaderContext& context_;
};

}  // namespace mrd
