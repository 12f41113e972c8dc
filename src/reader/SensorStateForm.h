#pragma once

#include "reader/SensorStatus.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace mrd {

// Shows the eight sensor states of the reader's last report, one row each.
class SensorStateForm : public QDialog {
    Q_OBJECT
public:
    explicit SensorStateForm(const SensorStateBytes& SensorStates, QWidget* parent = nullptr);

    std::array<QLabel*, 8> captions;  // Label8, then Label1 to Label7
    std::array<QLabel*, 8> values;    // Label9 to Label16; empty for a state without a text
    QPushButton* Command1;            // "OK"

private:
    QLabel* label(int number, int left, int top, int width);
};

}  // namespace mrd
