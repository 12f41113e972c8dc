#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

namespace mrd {

struct ReaderContext;

// The value-block window "Valve Operation", opened modally over the reader window for the chosen
// sector. So far it shows only the sector and the block it was opened for; the value-block
// commands are not built yet.
class RFVELUEOP : public QDialog {
    Q_OBJECT
public:
    explicit RFVELUEOP(ReaderContext& context, QWidget* parent = nullptr);

    QLabel* Label13;    // the sector, two hex digits
    QComboBox* Combo2;  // the block, two hex digits; "64" while none is chosen
};

}  // namespace mrd
