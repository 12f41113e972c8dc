#pragma once

#include "reader/SensorStatus.h"

#include <QObject>

#include <string>

namespace mrd {

class ReaderMain;

// The buttons of the frame "Common" that talk to the reader itself: reset, status, card-type
// detection, sensor status and the serial number. Keeps what these commands remember for the
// rest of the run.
class ReaderControl : public QObject {
    Q_OBJECT
public:
    explicit ReaderControl(ReaderMain& main);

    void IRRESET_Click();
    void IRStatus_Click();
    void IRCARDTYPE_Click();
    void SensorState_Click();
    void Type617Readsn_Click();
    void Type617Writesn_Click();

    SensorStateBytes SensorStates{};  // the last sensor report accepted
    std::string ReadSnValue;          // the last serial number read (UTF-8)

private:
    // Each shows its refusal and answers false when its value is missing.
    bool modelChosen();
    bool portSetUp();
    // The refusal of a dispatcher that found no procedure for the chosen and confirmed models.
    void refuseModel();
    int askResetOption();

    ReaderMain& main_;
};

}  // namespace mrd
