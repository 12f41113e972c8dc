#pragma once

#include "link/Dialogs.h"
#include "link/MessageBoxes.h"
#include "shell/ReaderSession.h"

#include <string_view>

namespace mrd {

// The refusals that come before a reader command sends anything. Each is true when the command
// may go on; otherwise it has shown its caution box.
inline bool modelChosen(std::string_view typeLabel, Dialogs& dialogs)
{
    if (!typeLabel.empty())
        return true;
    dialogs.showBox(CautionBox(kChooseModelFirst));
    return false;
}

inline bool portSetUp(const ReaderSession& session, Dialogs& dialogs)
{
    if (session.PortOpenFlag)
        return true;
    dialogs.showBox(CautionBox(kPortSetupFirst));
    return false;
}

}  // namespace mrd
