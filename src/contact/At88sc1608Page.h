#pragma once

#include "contact/At88sc1608Commands.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace mrd {

class UnfilteredByteBox;
struct ContactCardContext;

// The "AT88SC1608" tab of SSTab2: AT88SC1608 cards, eight user zones and a configuration zone
// behind read and write passwords, three fuses and an authentication. The card is reset, a
// password checked, a zone read into the IC data grid and written from it, the fuses read and
// written, and the authentication initialised and verified. No command needs another to run
// first.
class At88sc1608Page : public QWidget {
    Q_OBJECT
public:
    explicit At88sc1608Page(ContactCardContext& cards, QWidget* parent = nullptr);

    // Reset and the password check, with the type and the three password bytes.
    QPushButton* ATC1608RESET;
    QPushButton* ATC1608PASS;
    QLabel* ICLabel110_31;  // "Password Type:"
    QComboBox* ATC1608PassModel1;
    QLabel* ICLabel110_30;  // "Password :"
    UnfilteredByteBox* ATC1608pass1;
    UnfilteredByteBox* ATC1608pass2;
    UnfilteredByteBox* ATC1608pass3;
    // Zone read and write, with zone, address and length.
    QPushButton* ATC1608READ;
    QPushButton* ATC1608Write;
    QLabel* ICLabel110_32;  // "Zoom"
    QComboBox* ATC1608AreaModel1;
    QLabel* ICLabel110_33;  // "Address:"
    UnfilteredByteBox* ATC1608Add;
    QLabel* ICLabel110_34;  // "Length:"
    UnfilteredByteBox* ATC1608Long;
    // The fuses.
    QPushButton* ATC1608READRongsi;
    QPushButton* ATC1608WriteRongsi;
    // The authentication, its eight bytes between its two buttons.
    QPushButton* ATC1608Format;
    std::array<UnfilteredByteBox*, 8> ATC1608Vri;  // ATC1608Vri01 to ATC1608Vri08
    QPushButton* ATC1608verify;

    void ATC1608RESET_Click();
    void ATC1608PASS_Click();
    void ATC1608READ_Click();
    void ATC1608Write_Click();
    void ATC1608READRongsi_Click();
    void ATC1608WriteRongsi_Click();
    void ATC1608Format_Click();
    void ATC1608verify_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run(At88sc1608Button button);
    At88sc1608Inputs inputs() const;

    ContactCardContext& cards_;
};

}  // namespace mrd
