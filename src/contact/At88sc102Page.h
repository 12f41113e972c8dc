#pragma once

#include "contact/At88sc102Commands.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mrd {

class HexByteBox;
class UnfilteredByteBox;
struct ContactCardContext;

// The "AT88SC102" tab of SSTab2: AT88SC102 cards, a security zone and two application zones
// behind a two-byte security code, each application zone with an erase key. The card is reset,
// its code checked, its code or erase keys changed, a zone read into the IC data grid and
// written from it, data and zones erased, the card formatted and its EC invalidated.
class At88sc102Page : public QWidget {
    Q_OBJECT
public:
    explicit At88sc102Page(ContactCardContext& cards, QWidget* parent = nullptr);

    // The eleven options in four groups: 0 to 2 the key Change Password sends, 3 and 4 the key
    // Earse Zone erases with, 5 to 7 the zone of the memory commands, 8 to 10 that of Earse Data.
    std::array<QRadioButton*, 11> ATC102A4area;

    // First row.
    QPushButton* ATC102RESET;
    QPushButton* ATC102READ;
    QLabel* ICLabel110_35;  // "Zoom:"
    // Second row.
    QPushButton* ATC102PASS;
    QLabel* ICLabel110_5;  // "Security Code"
    HexByteBox* ATC102A1pass01;
    UnfilteredByteBox* ATC102A1pass02;
    QPushButton* ATC102Write;
    QLabel* ICLabel110_13;  // "Address:", then the range of the zone chosen
    HexByteBox* ATC102A5add;
    QLabel* ICLabel110_14;  // "Length"
    HexByteBox* ATC102A6long;
    // "Change Password".
    QGroupBox* ICframe_3;
    QPushButton* ATC102CHANGE;
    HexByteBox* ATC102A1pass1;
    HexByteBox* ATC102A1pass2;
    std::array<HexByteBox*, 6> ATC102A2pass;  // ATC102A2pass1 to ATC102A2pass6
    std::array<HexByteBox*, 4> ATC102A3pass;  // ATC102A3pass1 to ATC102A3pass4
    // "Earse Data Under Security Model 1 ".
    QGroupBox* ICframe_4;
    QLabel* ICLabel110_12;  // "Address:", then the range of the zone chosen
    UnfilteredByteBox* ATC102A5add01;
    QLabel* ICLabel110_11;  // "Length"
    UnfilteredByteBox* ATC102A6long01;
    QPushButton* ATC102EARSEData;
    // "Format".
    QGroupBox* ICframe_0;
    UnfilteredByteBox* ATC102A6Anquan;
    QPushButton* ATC102Format;
    QLabel* ICLabel110_9;  // the mode values
    // "Earse Zone Under Security Model 2".
    QGroupBox* ICframe_5;
    std::array<QLineEdit*, 6> ATC102A2pass0;  // ATC102A2pass01 to ATC102A2pass06
    QLabel* ATC102A7ECLabel;
    HexByteBox* ATC102A7EC;
    QPushButton* ATC102EARSEZone;
    std::array<UnfilteredByteBox*, 4> ATC102A3pass0;  // ATC102A3pass01 to ATC102A3pass04
    QLabel* ICLabel110_8;                             // the EC2 values
    QPushButton* ATC102ECINVALID;

    void ATC102RESET_Click();
    void ATC102PASS_Click();
    void ATC102CHANGE_Click();
    void ATC102READ_Click();
    void ATC102Write_Click();
    void ATC102EARSEData_Click();
    void ATC102EARSEZone_Click();
    void ATC102Format_Click();
    void ATC102ECINVALID_Click();
    // A zone option newly chosen: its group's address label and box take the zone's preset.
    void ATC102A4area_Click(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void makeFirstRows();
    void makeChangePassword();
    void makeEraseData();
    void makeFormat();
    void makeEraseZone();
    void layOut();
    void fitTexts();
    QButtonGroup* group(std::initializer_list<int> indexes);
    void run(At88sc102Button button);
    At88sc102Inputs inputs() const;

    ContactCardContext& cards_;
    QButtonGroup* changeKey_;
    QButtonGroup* zoneErase_;
    QButtonGroup* memoryZone_;
    QButtonGroup* eraseDataZone_;
};

}  // namespace mrd
