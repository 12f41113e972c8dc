#pragma once

#include "contact/ContactCardCommand.h"
#include "link/Bytes.h"

#include <functional>
#include <string>

namespace mrd {

// What the SLE4442 commands read from their page when they run.
struct Sle4442Inputs {
    std::function<std::string()> psc1;  // the PSC to check, or the new one
    std::function<std::string()> psc2;
    std::function<std::string()> psc3;
    std::function<std::string()> address;  // in main memory, or in protection memory
    std::function<std::string()> length;
};

enum class Sle4442Button {
    CardReset,
    CheckPassword,
    ChangePassword,
    ReadPsc,
    ReadMainMemory,
    WriteMainMemory,
    ReadProtectionMemory,
    WriteProtectionMemory,
};

// The row of one button of the SLE4442 page.
ContactCardCommand Sle4442Command(Sle4442Button button, const Sle4442Inputs& inputs);

// The 'Y' text of "Read PSC": the success line, then each PSC byte as two hex digits and a blank.
std::string ReadPscText(const Bytes& psc);

}  // namespace mrd
