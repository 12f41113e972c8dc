#pragma once

#include <optional>
#include <string>

namespace mrd {

// The device behind "COM<portNumber>": the device named by the environment variable
// MRD_COM<portNumber> when it is set and not empty (a USB adapter, a pseudo-terminal in tests),
// else /dev/ttyS<portNumber - 1>. Only COM1 to COM8 exist; any other number gives nullopt.
// Whether the device exists is not checked here.
std::optional<std::string> devicePathForPort(int portNumber);

}  // namespace mrd
