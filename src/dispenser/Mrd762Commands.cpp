/*
 * Maps the exact texts of the MRD-762's position and speed lists to the codes its commands carry,
 * by index into parallel tables.
 */
#include "dispenser/Mrd762Commands.h"

namespace mrd {

namespace {

// Position digit and drawing target of each entry of kFcPositionTexts762, in the same order.
constexpr std::array<FcPosition, 7> kFcPositions{{
    {'1', 0}, {'6', 1}, {'2', 2}, {'3', 3}, {'7', 4}, {'4', kDoorTarget762}, {'0', kOutTarget762},
}};

}  // namespace

std::optional<FcPosition> fcPosition762(std::string_view text)
{
    for (std::size_t i = 0; i < kFcPositionTexts762.size(); ++i)
        if (kFcPositionTexts762[i] == text)
            return kFcPositions[i];
    return std::nullopt;
}

std::optional<char> speedDigit(std::string_view text)
{
    for (std::size_t i = 0; i < kDispenserSpeeds.size(); ++i)
        if (kDispenserSpeeds[i] == text)
            return static_cast<char>('0' + i);
    return std::nullopt;
}

std::optional<std::string> speedCommand762(std::string_view text)
{
    if (auto digit = speedDigit(text))
        return std::string("CS") + *digit;
    return std::nullopt;
}

}  // namespace mrd
