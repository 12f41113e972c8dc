#include "contact/At45d041Commands.h"

#include "contact/MemoryCardRows.h"

#include <cstdint>
#include <optional>

namespace mrd {

namespace {

constexpr std::uint8_t kCommandAt45d041 = 0x3C;
constexpr std::size_t kStatusAt = 2;
// A page read's bytes follow two bytes the page does not look at.
constexpr std::size_t kPageDataAt = 5;

// The reset's reply is one frame of exactly eight bytes, read whole as soon as it is there; its
// ACK is looked for once, 100 ms after the frame.
constexpr std::size_t kResetReplyBytes = 8;

constexpr CardCommandCode code(std::uint8_t sub)
{
    return {kCommandAt45d041, sub, kStatusAt};
}

ExchangeStyle resetExchange()
{
    MinCountReply reply;
    reply.minBytes = kResetReplyBytes;
    reply.waitSeconds = 3;
    reply.settledRead = false;
    reply.condition = CountCondition{CountCondition::Exactly, kResetReplyBytes};
    return MinCountExchange(DelayedAck{100}, reply);
}

}  // namespace

ContactCardCommand At45d041Command(At45d041Button button, const At45d041Inputs& inputs)
{
    const std::vector<CardByte> page{hexBoxByte(inputs.pageHigh), hexBoxByte(inputs.pageLow)};
    switch (button) {
    case At45d041Button::CardReset: {
        ContactCardCommand row = CardResetRow(code(0x30));
        row.style = resetExchange();
        row.beforeFrame = inputs.withdrawPage;
        return row;
    }
    case At45d041Button::ReadData: {
        ContactCardCommand row =
            StatusRow(code(0x31), page, "Read Data", "Read Success", "Read Error");
        row.read = CardReadData{kPageDataAt, std::nullopt};
        row.readInto = inputs.takePage;
        row.beforeFrame = inputs.withdrawPage;
        return row;
    }
    case At45d041Button::WriteData:
        break;
    }
    ContactCardCommand row =
        StatusRow(code(0x32), page, "Write Data", "Write Data Success", "Write Data Error");
    row.beforeFrame = inputs.storeGrid;
    row.data = inputs.writeBuffer;
    return row;
}

}  // namespace mrd
