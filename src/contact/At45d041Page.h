#pragma once

#include "contact/At45PageState.h"
#include "contact/At45d041Commands.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace mrd {

class UnfilteredByteBox;
struct ContactCardContext;

// The "AT45D041" tab of SSTab2: AT45D041 cards, read and written a page of 264 bytes at a time.
// The card is reset, a page read, viewed in the IC data grid in three slices ("Page 1" bytes 0
// to 127, "Page 2" bytes 128 to 255, "Page 3" the last 8), edited there and written back. The
// view buttons act only while a page read since the last reset or read attempt has succeeded.
class At45d041Page : public QWidget {
    Q_OBJECT
public:
    explicit At45d041Page(ContactCardContext& cards, QWidget* parent = nullptr);

    QPushButton* AT45D041Reset;
    QPushButton* AT45D041Read;
    QLabel* ICLabel110_21;  // the page address range
    UnfilteredByteBox* AT45D041add1;  // page address, high byte
    UnfilteredByteBox* AT45D041add2;  // low byte
    QPushButton* AT45D041Write;
    QGroupBox* AT45D041Frame;  // "Page", the three views
    QPushButton* AT45D041Sub1;
    QPushButton* AT45D041Sub2;
    QPushButton* AT45D041Sub3;

    // The page last read and the view the grid shows.
    At45PageState pageState;

    void AT45D041Reset_Click();
    void AT45D041Read_Click();
    void AT45D041Write_Click();
    void AT45D041Sub1_Click();
    void AT45D041Sub2_Click();
    void AT45D041Sub3_Click();

private:
    void run(At45d041Button button);
    At45d041Inputs inputs();

    ContactCardContext& cards_;
};

}  // namespace mrd
