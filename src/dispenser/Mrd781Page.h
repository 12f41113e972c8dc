#pragma once

#include "dispenser/DispenserPageServices.h"
#include "dispenser/LineDrawing.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mrd {

class CardPathView;

// The "MRD-781" tab of the dispenser window: its controls and its start state. Its commands are
// not built yet; "Comm Close" closes its port and locks the tab.
class Mrd781Page : public QWidget {
    Q_OBJECT
public:
    explicit Mrd781Page(DispenserPageServices services, QWidget* parent = nullptr);

    QPushButton* ComSet781;
    QPushButton* CloseCom781;
    QGroupBox* Frame6;
    QListWidget* List7811;
    QLabel* MRD781BACKLabel;
    QLineEdit* MRD781BACKVELUE;
    QGroupBox* Frame3;
    QPushButton* Faka781;
    QComboBox* cmbAddress781;
    QPushButton* AP781;
    QPushButton* CS781;
    QComboBox* cmbBaut781;
    QPushButton* RS781;
    QPushButton* IP781;
    QPushButton* IE781;
    QGroupBox* Frame1;
    QPushButton* AutoFaka781;
    QCheckBox* Check7811;
    QLineEdit* Autonumber781;
    QPushButton* AutoStop781;
    QGroupBox* Frame4;
    QLabel* Label7815;  // dispense commands acknowledged
    QLabel* Label7816;  // cards dispensed
    QLabel* Label7817;  // errors
    QLabel* Label7818;  // error rate
    QPushButton* cleardata781;
    QGroupBox* Frame7;
    CardPathView* CardPath781;

    // The card path of the "Card Dispenser" frame.
    LineDrawing drawing;

    void CloseCom781_Click();

private:
    void buildCommandFrame();
    void buildAutoTestFrame();
    void load();

    DispenserPageServices services_;
};

}  // namespace mrd
