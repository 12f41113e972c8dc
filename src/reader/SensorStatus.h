#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace mrd {

// The states of the eight card-path sensors as the reader last reported them: '0' or '1' each
// (0 before any report).
using SensorStateBytes = std::array<std::uint8_t, 8>;

// One sensor as the sensor window shows it.
struct SensorRow {
    std::string_view caption;
    std::string_view off;  // for '0'
    std::string_view on;   // for '1'
};

const std::array<SensorRow, 8>& sensorRows();

// What the window shows for `state` of sensor `index`; nullopt for a state that is neither '0'
// nor '1'.
std::optional<std::string_view> sensorText(std::size_t index, std::uint8_t state);

// Asks the reader for its sensor states. A report of exactly 15 bytes with a right check byte
// replaces `SensorStates` and is shown by `showSensorStates` before the trace is closed. A wrong
// check byte, a reply of another size and a negative reply leave `SensorStates` as it was.
void SensorStatus(LinkContext& link, SensorStateBytes& SensorStates,
                  const std::function<void()>& showSensorStates);

}  // namespace mrd
