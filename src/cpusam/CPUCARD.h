#pragma once

#include "cpusam/CardWindow.h"

namespace mrd {

// "CPU Card": cold or warm reset of a contact CPU card, which shows its answer to reset and
// learns whether it speaks T=0 or T=1; then APDU exchanges in that protocol, and power off. Every
// opening starts afresh at T=0.
class CPUCARD : public CardWindow {
    Q_OBJECT
public:
    explicit CPUCARD(ReaderContext& context, QWidget* parent = nullptr);

    QPushButton* CPUReset;
    QRadioButton* Option1;  // "Cold Reset"
    QRadioButton* Option2;  // "Warm Reset"
    QLineEdit* ResetText;   // the answer to reset of the last successful reset

    void CPUReset_Click();

protected:
    int protocol() const override;
};

}  // namespace mrd
