#pragma once

#include <string>

namespace mrd {

// The values the reader window shares with its dialogs and pages. ReaderMain owns the one session
// and hands it to whoever needs it; the window's load step sets the start values.
struct ReaderSession {
    bool PortOpenFlag = false;      // the port gate of every reader command
    bool SetupOkFlag = false;       // the last port setup succeeded
    std::string DetectedModel;      // the model the last model check confirmed
    int RfSector = 100;             // 100: no sector chosen
    int RfBlock = 100;              // 100: no block chosen
    int CardStopPosition = 3;
    int TrackBinMode = 0;           // 0: ASCII display of track data, -1: BIN
    int BaudChoice = 0;             // 0: the baud-rate dialog was cancelled, else 1 to 6
    int CpuProtocol = 0;            // the CPU card's at its last reset: 0 for T=0, 1 for T=1
    int SamProtocol = 0;            // the same for the SAM, whatever slot was reset last
    // The option word of the SAM voltage choice (1 to 3) and of the move-card dialog; each sets
    // it before it reads it, so no value passes between them.
    int DialogOption = 0;
};

}  // namespace mrd
