#pragma once

#include <QDialog>

#include <string>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mrd {

// Asks how the reader is to be reset: the options depend on the model `typeLabel` names. The
// choice is handed back in ResetOption: 1 to 3 after OK, 0 after Cancel.
class ResetOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit ResetOptionForm(const std::string& typeLabel, QWidget* parent = nullptr);

    int ResetOption = 0;

    QGroupBox* Frame1;      // "Reset Option"
    QRadioButton* Option1;  // without eject; chosen when the dialog opens
    QRadioButton* Option2;  // with eject, or eject to the front
    QRadioButton* Option3;  // eject to the rear
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    QRadioButton* option(const char* name, int top);
    void showOptionsFor(const std::string& typeLabel);
};

}  // namespace mrd
