#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

namespace mrd {

class ReaderMain;

// The port setup dialog: takes the serial settings, opens the reader's port and checks that a
// reader answers on it.
class comportset : public QDialog {
    Q_OBJECT
public:
    explicit comportset(ReaderMain& main);

    QComboBox* PortCombo;
    QComboBox* BaudCombo;
    QComboBox* ParityCombo;
    QComboBox* DatabitCombo;
    QComboBox* StopbitCombo;
    QPushButton* OK;
    QPushButton* Cancel;

    void OK_Click();
    void Cancel_Click();

private:
    // Every failed setup ends the same way but for the port, which some failures leave open.
    void failed();

    ReaderMain& main_;
    std::array<QComboBox*, 5> boxes_{};
};

}  // namespace mrd
