#pragma once

#include "contact/At88sc1604Commands.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mrd {

class HexByteBox;
struct ContactCardContext;

// The "AT88SC1604" tab of SSTab2: AT88SC1604 cards, a security zone and four application zones,
// each behind a password and an erase password of its own. The card is reset, a password of the
// chosen kind checked or changed, the card formatted, and a stretch of the chosen zone read into
// the IC data grid, erased or written from the grid.
class At88sc1604Page : public QWidget {
    Q_OBJECT
public:
    explicit At88sc1604Page(ContactCardContext& cards, QWidget* parent = nullptr);

    QPushButton* ATC1604RESET;
    // "Password".
    QGroupBox* ATC1604frame3;
    QPushButton* ATC1604PASS;
    QLabel* ICLabel110_17;  // "Password Type"
    QComboBox* ATC1604PassModel1;
    QPushButton* ATC1604CHANGE;
    QLabel* ICLabel110_18;  // "Password"
    HexByteBox* ATC1604pass1;
    HexByteBox* ATC1604pass2;
    // "Format".
    QGroupBox* ATC1604frame2;
    QLabel* ATC1604A6formatLabel;
    HexByteBox* ATC1604A6format;
    QLabel* ICLabel110_19;  // the mode values
    QPushButton* ATC1604Format;
    // "Read/Earse/Write".
    QGroupBox* ATC1604frame1;
    QPushButton* ATC1604READ;
    QPushButton* ATC1604EARSEData;
    QPushButton* ATC1604Write;
    QLabel* ICLabel110_20;  // "Zone Number"
    QComboBox* ATC1604AreaModel1;
    QLabel* ICLabel110_7;  // the address range
    HexByteBox* ATC1604add1;
    HexByteBox* ATC1604add2;
    QLabel* ICLabel110_6;  // the length range
    HexByteBox* ATC1604Long;

    void ATC1604RESET_Click();
    void ATC1604PASS_Click();
    void ATC1604CHANGE_Click();
    void ATC1604Format_Click();
    void ATC1604READ_Click();
    void ATC1604EARSEData_Click();
    void ATC1604Write_Click();
    // A password kind picked, again or anew: the boxes take its pair, over what was typed.
    void ATC1604PassModel1_Change();

protected:
    void changeEvent(QEvent* event) override;

private:
    void layOut();
    void fitTexts();
    void run(At88sc1604Button button);
    At88sc1604Inputs inputs() const;

    ContactCardContext& cards_;
};

}  // namespace mrd
