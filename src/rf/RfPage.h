#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace mrd {

// The "RF CARD" page: the block data, the sector choice and the frame "COMMAND" with the RF
// command buttons, which the reader window enables only with a set-up port and per model.
class RfPage : public QWidget {
    Q_OBJECT
public:
    explicit RfPage(QWidget* parent = nullptr);

    QGroupBox* Frame1;  // "RF CARD DATA"
    QGroupBox* SectorFrame;
    QGroupBox* RFRAME;  // "COMMAND"
    QPushButton* CmdRVelue;
};

}  // namespace mrd
