#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace mrd {

// Asks when the MRD-617 is to read a card: while it goes in or while it comes out. Every showing
// is a fresh dialog, so it opens on "Read while pulling the card" with its notice shown.
class MRD617SetReadType : public QDialog {
    Q_OBJECT
public:
    explicit MRD617SetReadType(QWidget* parent = nullptr);

    // The choice handed back: 0 read while inserting, 1 read while pulling, 2 cancelled (also
    // when the dialog is closed any other way).
    int ReadMethodChoice = 2;

    QRadioButton* Option1;  // "Read while inserting the card"
    QRadioButton* Option2;  // "Read while pulling the card"
    QLabel* Label2;         // "Notice:"
    QLabel* Label1;         // the notice, shown only while Option2 is selected
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void Command1_Click();
    void Command2_Click();
};

}  // namespace mrd
