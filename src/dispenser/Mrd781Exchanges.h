#pragma once

#include "dispenser/Mrd781Link.h"
#include "dispenser/Mrd781Status.h"

namespace mrd {

// The MRD-781's status query AP. Its reply is exactly ten bytes: the acknowledgement (06 and the
// address), then STX, the address, the dispense and the stacker character, ETX and a check byte.
// A reply is taken when it has ten bytes, starts with 06 and carries this address at bytes 4 and
// 5; its other bytes are not examined. The host answers a taken reply with 06 and the address,
// and drops what is left waiting at the end.

// "Status(AP)": the list emptied, the query with its trace, 250 ms, "RD: " with whatever came;
// a taken reply shown in the value box and decoded for show. Ok, Error (nothing taken, or the
// answer could not be sent) or NotOpen.
CommandResult StatusPress781(Mrd781Link& link, const Mrd781Address& address,
                             Mrd781Status& status);

// The poll's and the setup's query: the same without any trace and with 100 ms, decoded with
// readiness, counting and the auto test.
CommandResult StatusPress_time781(Mrd781Link& link, const Mrd781Address& address,
                                  Mrd781Status& status);

}  // namespace mrd
