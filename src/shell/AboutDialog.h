#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace mrd {

// The start-up chooser: the reader side or the dispenser side.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // Each callback opens its side's window; the chooser then closes itself.
    AboutDialog(std::function<void()> openReader, std::function<void()> openDispenser,
                QWidget* parent = nullptr);

    QLabel* Image1;
    QPushButton* Command1;  // "Reader"
    QPushButton* Command2;  // "Dispenser"

    void Command1_Click();
    void Command2_Click();

private:
    std::function<void()> openReader_;
    std::function<void()> openDispenser_;
};

}  // namespace mrd
