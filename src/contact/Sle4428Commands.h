#pragma once

#include "contact/ContactCardCommand.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace mrd {

// The two PSC bytes of an SLE4428 card.
using Sle4428Psc = std::array<std::uint8_t, 2>;

// What the SLE4428 commands read from their page when they run.
struct Sle4428Inputs {
    std::function<std::string()> psc1;  // the PSC to check, or the new one
    std::function<std::string()> psc2;
    std::function<std::string()> address1;  // high byte
    std::function<std::string()> address2;  // low byte
    std::function<std::string()> length;
};

enum class Sle4428Button {
    CardReset,
    CheckPassword,
    ChangePassword,
    ReadProtectionBits,
    ReadMainMemory,
    WriteWithoutProtection,
    WriteWithProtection,
};

// The row of one button of the SLE4428 page. `Sle4428VerifiedPsc` is the PSC of the last
// successful check: a change sends it as the card's present PSC, and a check answered 'Y'
// replaces it with the bytes it sent once the operator has closed its box.
ContactCardCommand Sle4428Command(Sle4428Button button, const Sle4428Inputs& inputs,
                                  Sle4428Psc& Sle4428VerifiedPsc);

}  // namespace mrd
