#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace mrd {

// Takes a new serial number for the reader. Each showing starts empty; after it closes,
// WriteSnConfirmed tells OK (-1) from Cancel (0) and WriteSnValue holds the text (UTF-8) OK took.
class Write617Sn : public QDialog {
    Q_OBJECT
public:
    explicit Write617Sn(QWidget* parent = nullptr);

    std::string WriteSnValue;
    int WriteSnConfirmed = 0;

    QLineEdit* Text1;       // at most 16 characters
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void Command1_Click();
    void Command2_Click();
};

}  // namespace mrd
