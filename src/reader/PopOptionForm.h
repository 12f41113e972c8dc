#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mrd {

class CardPathPicture;
struct ReaderContext;

// "Move Card Option" of the MRD-852: moves the card to one of six places, ejects an abnormal card
// from the rear or starts the cleaning. Every OK sends the chosen command at once and the dialog
// stays open, so the card can be moved from place to place; only Cancel closes it. The choice of
// the last OK is left in the session's DialogOption (0 when OK was not pressed).
class PopOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit PopOptionForm(ReaderContext& context, QWidget* parent = nullptr);

    QGroupBox* Frame1;                 // "Move Card Option"
    CardPathPicture* Picture1;
    std::array<QRadioButton*, 8> Option;  // "Option1" to "Option8"; Option1 chosen on opening
    QPushButton* Command1;             // "OK"
    QPushButton* Command2;             // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    int selectedOption() const;

    ReaderContext& context_;
};

}  // namespace mrd
