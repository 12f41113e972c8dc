#pragma once

#include "dispenser/Mrd762Door.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace mrd {

// The MRD-762's door dialog: shows the two door bytes the unit reported, '1' ticked, and takes
// the two door settings. Whatever the unit reported, the setting it leaves is '0' or '1' for each
// door, so a door command always carries both digits.
class DoorDialog762 : public QDialog {
    Q_OBJECT
public:
    DoorDialog762(const DoorBytes762& doorStatus, QWidget* parent);

    QCheckBox* Door1;
    QCheckBox* Door2;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // The two settings as ticked: '1' or '0' each.
    DoorBytes762 setting() const;
};

}  // namespace mrd
