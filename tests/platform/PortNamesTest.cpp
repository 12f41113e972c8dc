#include "platform/PortNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

TEST(PortNames, MapsThePortNumberToADevice)
{
    struct Case {
        int portNumber;
        const char* environment;  // value of MRD_COM<portNumber>, nullptr for unset
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {1, nullptr, "/dev/ttyS0"},
        {8, nullptr, "/dev/ttyS7"},
        {3, "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {3, "", "/dev/ttyS2"},
        {0, nullptr, std::nullopt},
        {9, "/dev/ttyUSB0", std::nullopt},
        {-1, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string variable = "MRD_COM" + std::to_string(c.portNumber);
        if (c.environment)
            setenv(variable.c_str(), c.environment, 1);
        else
            unsetenv(variable.c_str());
        EXPECT_EQ(devicePathForPort(c.portNumber), c.expected) << c.portNumber;
        unsetenv(variable.c_str());
    }
}

}  // namespace
}  // namespace mrd
