#pragma once

#include "link/FrameExchange.h"

namespace mrd {

// Ejects the card. True when the reader accepted the eject, the moment a card may be taken and
// another inserted. Shows the reader's refusal, a device error or the failure box; a reply with a
// wrong check byte shows nothing and counts as not accepted.
bool SendEject(LinkContext& link);

// One silent look at whether a card is in the reader again: the status query, traced nowhere and
// never shown. True only for a reply that came whole within its pause, with a right check byte and
// the letter of a card inside. A closed port, silence or any other answer is false.
bool StatusShowsCardInside(LinkContext& link);

}  // namespace mrd
