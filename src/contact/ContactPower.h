#pragma once

#include "link/FrameExchange.h"

namespace mrd {

struct ReaderSession;

enum class ContactSupply { On, Off };

// "Power on" (33 30) and "Power off" (33 31): switches the contact supply of the card at the IC
// card operation position, on every reader model, by one fixed-delay exchange. Shows "Power On
// Success" / "Power Off Success" for 'Y', the not-at-position text for 'W', nothing for other
// letters, the device error box alone for a negative reply, and nothing for a mismatched check
// byte. Only a port that is not set up stops it.
void switchContactPower(LinkContext& link, const ReaderSession& session, ContactSupply supply);

}  // namespace mrd
