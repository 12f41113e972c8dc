#pragma once

#include "contact/ContactCardCommand.h"
#include "link/Bytes.h"

#include <functional>
#include <string>

namespace mrd {

// What the AT45D041 commands read from their page, and what they do to its page state.
struct At45d041Inputs {
    std::function<std::string()> pageHigh;  // the page address, high byte
    std::function<std::string()> pageLow;
    std::function<void()> withdrawPage;          // the reset and a read, before the frame
    std::function<void(const Bytes&)> takePage;  // a positive read's page bytes
    std::function<void()> storeGrid;             // a write, before the frame
    std::function<Bytes()> writeBuffer;          // a write: the page it sends
};

enum class At45d041Button { CardReset, ReadData, WriteData };

// The row of one command button of the AT45D041 page.
ContactCardCommand At45d041Command(At45d041Button button, const At45d041Inputs& inputs);

}  // namespace mrd
