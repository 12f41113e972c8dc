#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace mrd {

struct ReaderContext;

// The "IC CARD" page: the contact-card pages in `SSTab2`, contact power, and the frame
// "IC CARD DATA" that holds the 128-cell data grid.
class IcPage : public QWidget {
    Q_OBJECT
public:
    explicit IcPage(ReaderContext& context, QWidget* parent = nullptr);

    QTabWidget* SSTab2;
    QPushButton* ICUP;
    QPushButton* ICDOWN;
    QGroupBox* IcDataFrame;  // "IC CARD DATA"
    QLabel* IC24XXADDVAID;   // the address range of the confirmed 24Cxx chip type

    // Shows the range of the chip type the list shows; nothing chosen leaves the label alone.
    void IC24XXCOMB_Change();

private:
    ReaderContext& context_;
};

}  // namespace mrd
