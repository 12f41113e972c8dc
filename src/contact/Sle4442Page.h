#pragma once

#include "contact/Sle4442Commands.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace mrd {

class HexByteBox;
struct ContactCardContext;

// The "SLE4442" tab of SSTab2: SLE4442 cards, 256 bytes of main memory, 32 protection bytes and a
// three-byte PSC. The card is reset, its PSC checked, changed and read, main and protection memory
// read into the IC data grid and written from it. No command needs another to run first.
class Sle4442Page : public QWidget {
    Q_OBJECT
public:
    explicit Sle4442Page(ContactCardContext& cards, QWidget* parent = nullptr);

    // The card commands, left.
    QPushButton* SLE4442RESET;
    QPushButton* SL4442Pass;
    QPushButton* SL4442Change;
    QPushButton* SL4442ReadAnquan;
    // The PSC, right of "Check Password".
    QLabel* ICLabel110_15;  // "Password :"
    HexByteBox* SL4442Pass1;
    HexByteBox* SL4442Pass2;
    HexByteBox* SL4442Pass3;
    // The memory commands, in the middle.
    QPushButton* SL4442ReadCenChu;
    QPushButton* SL4442WriteCenChu;
    QPushButton* SL4442ReadBaoHu;
    QPushButton* SL4442WriteBaoHu;
    // Address and length, right, with the ranges of both memories.
    QLabel* ICLabel110_3;  // "Address:"
    HexByteBox* SL4442Add1;
    QLabel* ICLabel110_4;  // "Length:"
    HexByteBox* SL4442Long;
    QLabel* ICLabel110_2;  // the ranges

    void SLE4442RESET_Click();
    void SL4442Pass_Click();
    void SL4442Change_Click();
    void SL4442ReadAnquan_Click();
    void SL4442ReadCenChu_Click();
    void SL4442WriteCenChu_Click();
    void SL4442ReadBaoHu_Click();
    void SL4442WriteBaoHu_Click();

private:
    void layOut();
    void run(Sle4442Button button);
    Sle4442Inputs inputs() const;

    ContactCardContext& cards_;
};

}  // namespace mrd
