#include "reader/SensorStatus.h"


namespace mrd {

namespace {

// The size of a sensor report; the length bytes are not trusted to say it.
constexpr std::size_t kReportSize = 15;
// The state of sensor 0 is frame byte 5, the others follow.
constexpr std::size_t kFirstState = 5;

constexpr std::array<SensorRow, 8> kSensorRows{{
    {"Sensor 0 (PSS0)", "Off", "On"},
    {"Sensor 1 (PSS1)", "Off", "On"},
    {"Sensor 2 (PSS2)", "Off", "On"},
    {"Sensor 3 (PSS3)", "Off", "On"},
    {"Sensor 4 (PSS4)", "Off", "On"},
    {"Sensor 5 (PSS5)", "Off", "On"},
    {"Mechanical Shutter", "Mechanical Shutter is Close", "Mechanical Shutter is Open"},
    {"Sensor in front of Reader", "No card is in the Shutter", "One card is in the Shutter"},
}};

ExchangeStyle sensorExchange()
{
    MinCountReply reply;
    reply.minBytes = 8;
    reply.waitSeconds = 3;
    reply.settledRead = true;
    return MinCountExchange(PolledAck{5}, reply);
}

}  // namespace

const std::array<SensorRow, 8>& sensorRows()
{
    return kSensorRows;
}

std::optional<std::string_view> sensorText(std::size_t index, std::uint8_t state)
{
    if (state == '0')
        return kSensorRows.at(index).off;
    if (state == '1')
        return kSensorRows.at(index).on;
    return std::nullopt;
}

void SensorStatus(LinkContext& link, SensorStateBytes& SensorStates,
                  const std::function<void()>& showSensorStates)
{
    runReaderCommand(link, {
        [] { return frameBytes(0x31, 0x2E); },
        sensorExchange(),
        MismatchChoice::Nothing,
        [&](const ReplyFrame& reply) {
            if (showNegativeReply(link.dialogs, reply) || reply.size() != kReportSize)
                return;
            for (std::size_t k = 0; k < SensorStates.size(); ++k)
                SensorStates[k] = reply.byteAt(kFirstState + k);
            showSensorStates();
        },
    });
}

}  // namespace mrd
