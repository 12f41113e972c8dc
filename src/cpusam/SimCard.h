#pragma once

#include "cpusam/CardWindow.h"

namespace mrd {

// "Sam Card": reset of the SAM in slot 1 to 14 at 5.0, 3.0 or 1.8 V, which shows its answer to
// reset and learns whether it speaks T=0 or T=1; then APDU exchanges with the chosen slot in that
// protocol, and power off. The protocol learnt holds for every slot and every opening of the
// window for the rest of the run.
class SimCard : public CardWindow {
    Q_OBJECT
public:
    explicit SimCard(ReaderContext& context, QWidget* parent = nullptr);

    QPushButton* SimReset;
    QComboBox* SimNo1;      // the slot: "SAM 1" to "SAM 8" listed, up to "SAM 14" typed
    QRadioButton* Option1;  // "5.0 V"
    QRadioButton* Option2;  // "3.0 V"
    QRadioButton* Option3;  // "1.8 V"
    QLineEdit* ResetTextBack;  // the answer to reset of the last successful reset

    void SimReset_Click();

protected:
    int protocol() const override;
    std::optional<std::string> slotText() const override;
};

}  // namespace mrd
