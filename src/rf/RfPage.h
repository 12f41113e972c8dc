#pragma once

#include "rf/RfCardCommands.h"

#include <QWidget>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mrd {

class HexCellEditing;
struct ReaderContext;

// The "RF CARD" page: the block data with the block choice, the sector choice, and the frame
// "COMMAND" with the sector key and the RF command buttons, which the reader window enables only
// with a set-up port and per model. The sector choice and the data boxes work with the port
// closed.
class RfPage : public QWidget {
    Q_OBJECT
public:
    explicit RfPage(ReaderContext& context, QWidget* parent = nullptr);

    // "RF CARD DATA"
    QGroupBox* Frame1;
    std::array<QLineEdit*, kRfBlockBytes> BlockDataBoxes;  // Text2 to Text17: bytes 0 to 15
    QLineEdit* Text1;  // Text1(0): the present sector
    std::array<QRadioButton*, 4> lockNumberCmd;  // "Block 0" to "Block 3"

    // "SECTOR"
    QGroupBox* SectorFrame;
    std::array<QRadioButton*, 16> Option1;  // "00" to "15"

    // "COMMAND"
    QGroupBox* RFRAME;
    QLabel* Labelpass;
    std::array<QLineEdit*, kRfKeyBytes> SectorKeyBoxes;  // p1 to p6
    QLabel* ICLabel110;
    QLabel* RFmessage;  // the serial number of the last "Card S/N"
    QPushButton* CmdRfind;
    QPushButton* CmdRsn;
    QPushButton* CmdRpassword;
    QPushButton* CmdRchange;
    QRadioButton* RfKeyAB1;  // "KEY A"
    QRadioButton* RfKeyAB2;  // "KEY B"
    QPushButton* CmdRread;
    QPushButton* CmdRwrite;
    QPushButton* CmdRVelue;

    // The sector choice: a fresh page for sector `index`. Sends nothing.
    void Option1_Click(int index);
    void lockNumberCmd_Click(int index);
    void CmdRfind_Click();
    void CmdRsn_Click();
    void CmdRpassword_Click();
    void CmdRchange_Click();
    void CmdRread_Click();
    void CmdRwrite_Click();
    void CmdRVelue_Click();

    // No block chosen, the data boxes "00", the key boxes empty.
    void ResetBlockChoice();
    void ResetBlockDataBoxes();
    void ResetSectorKeyBoxes();

private:
    void buildDataFrame();
    void buildSectorFrame();
    void buildCommandFrame();
    RfKeyTexts keyTexts() const;
    RfBlockTexts blockTexts() const;

    ReaderContext& context_;
    RfCardContext rf_;
    QButtonGroup* blockChoice_;
};

}  // namespace mrd
