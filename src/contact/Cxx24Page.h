#pragma once

#include "contact/Cxx24Commands.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace mrd {

class HexByteBox;
struct ContactCardContext;

// The "24CXX" tab of SSTab2: the 24C01 to 24C64 EEPROM cards. The chip type is told to the
// reader ("Card Type"), card bytes are read into the IC data grid and written from it, with or
// without parity. The range label follows the type the reader last took, not the type merely
// picked in the list.
class Cxx24Page : public QWidget {
    Q_OBJECT
public:
    explicit Cxx24Page(ContactCardContext& cards, QWidget* parent = nullptr);

    QPushButton* IC24TYPE;
    QComboBox* IC24XXCOMB;
    QPushButton* IC24XXWRITE;
    HexByteBox* IC24XXADD1;
    HexByteBox* IC24XXADD2;
    QLabel* IC24XXADDVAID;
    QPushButton* IC24XXREAD;
    QPushButton* IC24XXWRITEParity;
    HexByteBox* IC24XXLONG;
    QLabel* Label3;

    void IC24TYPE_Click();
    void IC24XXREAD_Click();
    void IC24XXWRITE_Click();
    void IC24XXWRITEParity_Click();
    // Shows the range of the chip type the list shows; nothing chosen leaves the label alone.
    void IC24XXCOMB_Change();

private:
    void run(Cxx24Button button);
    Cxx24Inputs inputs() const;

    ContactCardContext& cards_;
};

}  // namespace mrd
