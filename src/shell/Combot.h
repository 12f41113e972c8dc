#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QRadioButton;

namespace mrd {

struct ReaderSession;

// Picks the speed the reader itself is to run at; the choice goes to BaudChoice (0: cancelled).
class Combot : public QDialog {
    Q_OBJECT
public:
    explicit Combot(ReaderSession& session, QWidget* parent = nullptr);

    std::array<QRadioButton*, 6> Option;  // Option1 to Option6
    QPushButton* Command1;                // "OK"
    QPushButton* Command2;                // "Cancel"

    void Command1_Click();
    void Command2_Click();

private:
    ReaderSession& session_;
};

}  // namespace mrd
