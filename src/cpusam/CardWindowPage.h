#pragma once

#include <QWidget>

class QPushButton;

namespace mrd {

struct ReaderContext;

// The "CPU" and "SAM" pages of the contact-card tabs: each holds only the button that opens its
// card window, afresh at every click, modally over the reader window.
class CardWindowPage : public QWidget {
    Q_OBJECT
public:
    enum class Opens { CpuCard, SamCard };

    CardWindowPage(ReaderContext& context, Opens opens, QWidget* parent = nullptr);

    QPushButton* run;  // CPURUN, "CPU Card Operation", or SIMRUN, "Sam Card Operation"

    // The click of `run`: the port gate, then the window until it is closed.
    void openWindow();

private:
    ReaderContext& context_;
    Opens opens_;
};

}  // namespace mrd
