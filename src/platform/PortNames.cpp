#include "platform/PortNames.h"

#include <cstdlib>

namespace mrd {

namespace {
constexpr int kFirstPort = 1;
constexpr int kLastPort = 8;
}  // namespace

std::optional<std::string> devicePathForPort(int portNumber)
{
    if (portNumber < kFirstPort || portNumber > kLastPort)
        return std::nullopt;
    const std::string variable = "MRD_COM" + std::to_string(portNumber);
    if (const char* named = std::getenv(variable.c_str()); named != nullptr && *named != '\0')
        return std::string(named);
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

}  // namespace mrd
