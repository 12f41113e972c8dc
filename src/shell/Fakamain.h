#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QTabWidget;

namespace mrd {

// The card dispenser window. Its pages are still empty: it opens and ends the run.
class Fakamain : public QWidget {
    Q_OBJECT
public:
    explicit Fakamain(std::function<void()> endProgram, QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QPushButton* Endprg;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> endProgram_;
};

}  // namespace mrd
