/*
 * Builds the rows of the 24Cxx page's buttons for the shared contact-card runner. Every row uses
 * command 0x36 and reads its status letter at text byte 3. The read and both writes share one
 * four-byte parameter list: chip type, address high, address low and length. For the writes, the
 * length parameter also gives the number of grid bytes sent.
 */
#include "contact/Cxx24Commands.h"

#include "contact/MemoryCardRows.h"

namespace mrd {

namespace {

constexpr std::uint8_t kCommand24Cxx = 0x36;

// Text byte 3 holds the status letter of every 24Cxx reply; a read's data follow from byte 7.
constexpr std::size_t kStatusAt = 3;
constexpr std::size_t kReadDataAt = 7;

// The length is the fourth parameter: type, address high, address low, length.
constexpr std::size_t kLengthParam = 3;

ContactCardCommand write(std::uint8_t sub, std::string_view title, std::vector<CardByte> params)
{
    ContactCardCommand row =
        GridWriteRow({kCommand24Cxx, sub, kStatusAt}, title, std::move(params), kLengthParam);
    // Writes wait 12 seconds for the reply body instead of the row default of 3.
    row.bodyWaitSeconds = 12;
    return row;
}

}  // namespace

// An index outside the chip list, including -1 for nothing chosen, gives 0x00 instead of refusing;
// index 2 gives '2', that is 0x32.
std::uint8_t Ic24TypeByte(int listIndex)
{
    if (listIndex < 0 || listIndex >= static_cast<int>(kCxx24Chips.size()))
        return 0x00;
    return static_cast<std::uint8_t>('0' + listIndex);
}

// Matches the list's shown text against each chip's item. Text that matches no chip gives nullopt.
std::optional<std::string_view> Cxx24RangeCaption(std::string_view shownText)
{
    for (const Cxx24Chip& chip : kCxx24Chips) {
        if (chip.item == shownText)
            return chip.range;
    }
    return std::nullopt;
}

ContactCardCommand Cxx24Command(Cxx24Button button, const Cxx24Inputs& inputs,
                                std::function<void()> afterCardType)
{
    // The type byte is read from the list each time a frame is built, not when the row is made.
    const CardByte type = [chip = inputs.chipIndex] { return Ic24TypeByte(chip()); };
    const std::vector<CardByte> range{type, hexBoxByte(inputs.address1),
                                      hexBoxByte(inputs.address2), hexBoxByte(inputs.length)};
    switch (button) {
    case Cxx24Button::CardType:
        return {
            .command = kCommand24Cxx,
            .sub = 0x30,
            .params = {type},
            .statusAt = kStatusAt,
            .bodyWaitSeconds = 3,
            .title = "Card Type",
            .success = "setup Success",
            .failure = "Setup Error ",
            .afterSuccess = std::move(afterCardType),
        };
    case Cxx24Button::Read:
        return {
            .command = kCommand24Cxx,
            .sub = 0x31,
            .params = range,
            .statusAt = kStatusAt,
            .read = CardReadData{kReadDataAt, std::nullopt},
            .bodyWaitSeconds = 12,
            .clearsGrid = true,
            .title = "Read Data",
            .success = "Read Success",
            .failure = "Read Error",
        };
    case Cxx24Button::WriteWithoutParity:
        return write(0x32, "Write Data Without Parity", range);
    case Cxx24Button::WriteWithParity:
        return write(0x33, "Write Data With Parity", range);
    }
    // Reached only by an enum value outside the cases above; such a value is treated as a write
    // without parity.
    return write(0x32, "Write Data Without Parity", range);
}

}  // namespace mrd
