#pragma once

#include "contact/ContactCardCommand.h"
#include "link/Bytes.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

namespace mrd {

class At45d041Page;
class At88sc1608Page;
class CardWindowPage;
class Cxx24Page;
class Sle4428Page;
class Sle4442Page;
class IcDataGrid;
struct ReaderContext;

// The "IC CARD" page: the frame "IC CARD DATA" with the 128-cell data grid, contact power beside
// it, and below them the contact-card pages in `SSTab2`, which all read into and write from the
// one grid.
class IcPage : public QWidget {
    Q_OBJECT
public:
    explicit IcPage(ReaderContext& context, QWidget* parent = nullptr);

    IcDataGrid* grid;  // "IC CARD DATA"
    QPushButton* ICUP;
    QPushButton* ICDOWN;
    QTabWidget* SSTab2;
    CardWindowPage* cpu;    // the "CPU" tab
    CardWindowPage* sam;    // the "SAM" tab
    Sle4428Page* sle4428;   // the "SLE4428" tab
    Sle4442Page* sle4442;   // the "SLE4442" tab
    Cxx24Page* cxx24;       // the "24CXX" tab
    At88sc1608Page* at88sc1608;  // the "AT88SC1608" tab
    At45d041Page* at45d041;      // the "AT45D041" tab
    QLabel* IC24XXADDVAID;  // the address range of the confirmed 24Cxx chip type

    // The data of the last positive read into the grid; only the reads themselves use it.
    Bytes IcReadBuffer;

    // What the contact card pages' commands run on.
    ContactCardContext& cards() { return cards_; }

    void ICUP_Click();
    void ICDOWN_Click();
    // Shows the range of the 24Cxx chip type the list shows; nothing chosen leaves the label alone.
    void IC24XXCOMB_Change();

private:
    void buildTabs();

    ReaderContext& context_;
    ContactCardContext cards_;
};

}  // namespace mrd
