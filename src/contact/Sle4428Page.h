#pragma once

#include "contact/Sle4428Commands.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace mrd {

class HexByteBox;
struct ContactCardContext;

// The "SLE4428" tab of SSTab2: SLE4428 cards, 1024 bytes of main memory behind a two-byte PSC.
// The card is reset, its PSC checked and changed, main memory and protection bits read into the
// IC data grid, and the grid written with or without the protection bit. No command needs
// another to run first.
class Sle4428Page : public QWidget {
    Q_OBJECT
public:
    explicit Sle4428Page(ContactCardContext& cards, QWidget* parent = nullptr);

    QPushButton* SL4428RESET;
    QPushButton* SL4428READBIT;
    QLabel* ICLabel110_0;  // the address range
    HexByteBox* SL4428Add1;
    HexByteBox* SL4428Add2;
    QPushButton* SL4428READAREA;
    QLabel* ICLabel110_1;  // the length range
    HexByteBox* SL4428Long;
    QPushButton* SL4428PASS;
    QLabel* ICLabel110_16;  // "Password"
    HexByteBox* SL4428Pass1;
    HexByteBox* SL4428Pass2;
    QPushButton* SL4428WRITENO;
    QPushButton* SL4428CHANGE;
    QPushButton* SL4428WRITEYES;

    // The PSC of the last successful check, 00 00 until one succeeds; kept for the window's life.
    Sle4428Psc Sle4428VerifiedPsc{0x00, 0x00};

    void SL4428RESET_Click();
    void SL4428PASS_Click();
    void SL4428CHANGE_Click();
    void SL4428READBIT_Click();
    void SL4428READAREA_Click();
    void SL4428WRITENO_Click();
    void SL4428WRITEYES_Click();

private:
    void run(Sle4428Button button);
    Sle4428Inputs inputs() const;

    ContactCardContext& cards_;
};

}  // namespace mrd
