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
};

}  // namespace mrd
