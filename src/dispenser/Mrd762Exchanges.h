#pragma once

#include "dispenser/DispenserLine.h"
#include "dispenser/Mrd762Link.h"
#include "dispenser/Mrd762Status.h"

#include <optional>
#include <string>

namespace mrd {

// The MRD-762's two status queries and the reply each gives: AP with four status characters in a
// nine-byte reply, RF with three in eight bytes.
enum class StatusQuery762 { AP, RF };

// "Status(RF)" and "Ad. Status(AP)" after their own checks: the query with its trace, 500 ms, the
// whole reply as it has come and its trace line. The status characters (bytes 3 on) when the
// reply has the query's length and "SF" at bytes 1 and 2; nullopt when the query was not
// acknowledged, nothing came or the reply is of another form. The check byte is not compared.
std::optional<std::string> readStatus762(Mrd762Link& link, StatusQuery762 query);

// The unit check of the port setup: AP with its trace, 500 ms, the reply traced with its last
// byte short. A nine-byte "SF" reply is decoded into `status` (Ok); any other reply of two bytes
// or more still counts as an answer (Unreadable); no acknowledgement is Error; a reply under two
// bytes, or a port failing, is the setup's trapped failure (Failed).
UnitCheck CheckCom762(Mrd762Link& link, Mrd762Status& status);

// The background tick's status query: AP without trace, 200 ms, then a nine-byte "SF" reply sets
// CardInPath762 and is decoded. Anything else ends the poll quietly.
void SilentStatusPoll762(Mrd762Link& link, Mrd762Status& status);

}  // namespace mrd
