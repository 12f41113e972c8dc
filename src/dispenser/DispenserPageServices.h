#pragma once

#include "link/Clock.h"
#include "link/Dialogs.h"
#include "link/SerialPort.h"
#include "link/TraceSink.h"
#include "link/WindowTimer.h"

namespace mrd {

// What one dispenser's page of the dispenser window runs on: its own port, and what it shares
// with the other page (the clock, the boxes, the trace, the timers).
struct DispenserPageServices {
    SerialPort& port;
    Clock& clock;
    Dialogs& dialogs;
    TraceSink& trace;
    WindowTimers& timers;
};

}  // namespace mrd
