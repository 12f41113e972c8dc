// The buttons of the AT88SC102, AT88SC1604, AT88SC1608 and AT45D041 pages and the value-block
// window's four operations, run against the reader that answers anything (link/AnyReply.h). Each
// run takes the page's inputs as an operator may leave them; besides what every command is
// checked for, a reply that was not the command's success leaves no data of it behind.
#include "link/AnyReply.h"

#include "contact/At45PageState.h"
#include "contact/At45d041Commands.h"
#include "contact/At88sc102Commands.h"
#include "contact/At88sc1604Commands.h"
#include "contact/At88sc1608Commands.h"
#include "link/CommandFrame.h"
#include "rf/ValueBlockCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mrd::anyreply {
namespace {

using namespace std::chrono_literals;

// The fixed-delay exchange: one look for the ACK after 100 ms, one for the reply 250 ms later.
constexpr std::chrono::milliseconds kFixedDelays = 100ms + 250ms;

// A choice among `count` items of a list that starts with nothing chosen (-1).
std::function<int()> listChoice(Rng& rng, std::size_t count)
{
    return [index = static_cast<int>(rng.below(count + 1)) - 1] { return index; };
}

template <std::size_t N>
std::array<BoxText, N> byteBoxes(Rng& rng)
{
    std::array<BoxText, N> boxes;
    for (BoxText& box : boxes)
        box = byteBox(rng);
    return boxes;
}

// One of the `count` options of a group, of which one is always selected.
template <class E>
E option(Rng& rng, std::size_t count)
{
    return static_cast<E>(rng.below(count));
}

// ---- AT88SC102, AT88SC1604, AT88SC1608 --------------------------------------------------

At88sc102Inputs at88sc102Inputs(Bench& b)
{
    fillGrid(b);
    Rng& rng = b.rng;
    return {
        .checkCode = byteBoxes<2>(rng),
        .changeKey = option<At88sc102Key>(rng, 3),
        .newSecurityCode = byteBoxes<2>(rng),
        .newZone1EraseKey = byteBoxes<6>(rng),
        .newZone2EraseKey = byteBoxes<4>(rng),
        .memoryZone = option<At88sc102Zone>(rng, 3),
        .memoryAddress = byteBox(rng),
        .memoryLength = byteBox(rng),
        .eraseDataZone = option<At88sc102Zone>(rng, 3),
        .eraseDataAddress = byteBox(rng),
        .eraseDataLength = byteBox(rng),
        .zoneErase = option<At88sc102ZoneErase>(rng, 2),
        .zone1EraseKey = byteBoxes<6>(rng),
        .ec2 = byteBox(rng),
        .zone2EraseKey = byteBoxes<4>(rng),
        .formatMode = byteBox(rng),
    };
}

At88sc1604Inputs at88sc1604Inputs(Bench& b)
{
    fillGrid(b);
    Rng& rng = b.rng;
    return {
        .passwordKind = listChoice(rng, kAt88sc1604PasswordKinds.size())(),
        .password1 = byteBox(rng),
        .password2 = byteBox(rng),
        .formatMode = byteBox(rng),
        .zone = listChoice(rng, kAt88sc1604Zones.size())(),
        .addressHigh = byteBox(rng),
        .addressLow = byteBox(rng),
        .length = byteBox(rng),
    };
}

At88sc1608Inputs at88sc1608Inputs(Bench& b)
{
    fillGrid(b);
    Rng& rng = b.rng;
    At88sc1608Inputs in{
        listChoice(rng, kAt88sc1608PasswordTypes.size()),
        {byteBox(rng), byteBox(rng), byteBox(rng)},
        listChoice(rng, kAt88sc1608Zones.size()),
        byteBox(rng),
        byteBox(rng),
        {},
    };
    for (auto& box : in.authentication)
        box = byteBox(rng);
    return in;
}

// ---- AT45D041 -----------------------------------------------------------------------------

// The page's state and its inputs as the page wires them, on the bench's grid.
struct At45Page {
    At45PageState state;
    BoxText pageHigh;
    BoxText pageLow;

    At45d041Inputs inputs(Bench& b)
    {
        return {
            pageHigh,
            pageLow,
            [this] { state.withdrawPage(); },
            [this, &b](const Bytes& page) { state.takePage(page, b.IcReadBuffer, b.grid); },
            [this, &b] { state.storeGridForWrite(b.grid); },
            [this] { return Bytes(state.At45WriteBuffer.begin(), state.At45WriteBuffer.end()); },
        };
    }
};

// A page as an earlier read and the operator's views may have left it.
At45Page at45Page(Bench& b)
{
    At45Page page{{}, byteBox(b.rng), byteBox(b.rng)};
    for (std::size_t i = 0; i < At45PageState::kPageSize; ++i) {
        page.state.At45ViewBuffer[i] = b.rng.byte();
        page.state.At45WriteBuffer[i] = b.rng.byte();
    }
    page.state.At45PageLoaded = b.rng.percent(50);
    page.state.At45PageView = static_cast<int>(b.rng.below(4));
    b.IcReadBuffer = Bytes(At45PageState::kPageSize, 0x5A);
    fillGrid(b);
    return page;
}

bool shown(const Bench& b, const Box& box)
{
    const std::vector<Box>& boxes = b.dialogs.boxes();
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

// The page read: the page counts as loaded exactly when "Read Success" was shown, and then the
// grid shows its first 128 bytes and both buffers hold it. Without that success the buffers and
// IcReadBuffer keep what they held, but for a positive reply with more text than a page, which
// stores the page before its data error box.
std::optional<std::string> pageReadFaults(Bench& b, const At45Page& before, const At45Page& page,
                                          const Bytes& bufferBefore)
{
    const bool success = shown(b, ResultBox("Read Data", "Read Success"));
    if (page.state.At45PageLoaded != success)
        return std::string(success ? "a page read shown but not loaded"
                                   : "a page loaded without its read's success");
    const Bytes& read = b.IcReadBuffer;
    const Bytes view(page.state.At45ViewBuffer.begin(), page.state.At45ViewBuffer.end());
    const Bytes write(page.state.At45WriteBuffer.begin(), page.state.At45WriteBuffer.end());
    if (success) {
        if (read.size() != At45PageState::kPageSize || read != view || read != write)
            return std::string("the page buffers do not hold the page read");
        for (std::size_t i = 0; i < IcGridCells::kCellCount; ++i)
            if (b.grid.cells[i] != TraceLine::hexByte(read[i]))
                return std::string("the grid does not show the page read");
        return std::nullopt;
    }
    // Header, a text of more than the page's 5 + 264 bytes, ETX and check byte.
    const bool overlong = replyAfterEnq(b).size() > 3 + 269 + 2;
    const bool unchanged = read == bufferBefore
                           && page.state.At45ViewBuffer == before.state.At45ViewBuffer
                           && page.state.At45WriteBuffer == before.state.At45WriteBuffer;
    const std::vector<Box>& boxes = b.dialogs.boxes();
    if (!unchanged && !(overlong && !boxes.empty() && boxes.back() == DataErrorBox()))
        return std::string("the page buffers changed without the read's success");
    return std::nullopt;
}

// The write sends the page as the read left it, with the grid's slice stored over it.
std::optional<std::string> pageWriteFaults(Bench& b, const At45Page& page)
{
    for (const Bytes& frame : b.writes()) {
        if (frame.size() < 5 || frame[3] != 0x3C || frame[4] != 0x32)
            continue;
        const Bytes sent(frame.begin() + 7, frame.end() - 2);
        if (sent != Bytes(page.state.At45WriteBuffer.begin(), page.state.At45WriteBuffer.end()))
            return std::string("the write sent other bytes than the page held");
    }
    return std::nullopt;
}

void runAt45(Bench& b, At45d041Button button)
{
    At45Page page = at45Page(b);
    const At45Page before = page;
    const Bytes bufferBefore = b.IcReadBuffer;
    runContactCardCommand(b.cards, At45d041Command(button, page.inputs(b)));
    if (button == At45d041Button::ReadData) {
        b.fault = pageReadFaults(b, before, page, bufferBefore);
    } else if (button == At45d041Button::CardReset && page.state.At45PageLoaded) {
        b.fault = "a page still loaded after the card reset";
    }
}

// A page read, then a write of what it left: the grid edited or not, a view shown or not.
void runAt45WriteAfterRead(Bench& b)
{
    At45Page page = at45Page(b);
    const At45Page before = page;
    const Bytes bufferBefore = b.IcReadBuffer;
    runContactCardCommand(b.cards, At45d041Command(At45d041Button::ReadData, page.inputs(b)));
    if ((b.fault = pageReadFaults(b, before, page, bufferBefore)))
        return;
    if (b.rng.percent(30))
        page.state.showView(1 + static_cast<int>(b.rng.below(3)), b.grid);
    if (b.rng.percent(30))
        b.grid.cells[b.rng.below(IcGridCells::kCellCount)] = byteBoxText(b.rng);
    b.beginCommand();
    runContactCardCommand(b.cards, At45d041Command(At45d041Button::WriteData, page.inputs(b)));
    b.fault = pageWriteFaults(b, page);
}

// ---- The value-block window ---------------------------------------------------------------

// The window's block box: mostly a block of the sector, sometimes anything.
std::string blockText(Rng& rng)
{
    static constexpr const char* kTyped[]{"00", "01", "02", "03", "0E", "64", "5", "FF", "100", ""};
    return rng.percent(70) ? kTyped[rng.below(std::size(kTyped))] : byteBoxText(rng);
}

// A value box as typed: mostly a number, sometimes past the 32-bit range or no number at all.
std::string valueText(Rng& rng)
{
    static constexpr const char* kTyped[]{"0",          "1",  "-1",   "100",   "2147483647",
                                          "2147483648", "-2147483648", "1.5", " 7 ", "1e3",
                                          "",           "G"};
    if (rng.percent(50))
        return std::to_string(static_cast<std::int32_t>(rng.next()));
    return kTyped[rng.below(std::size(kTyped))];
}

// A Read reply's block, text bytes 5 to 12 before the ETX and the check byte: a value, then its
// complement.
bool holdsValue(const Bytes& reply)
{
    constexpr std::size_t kBlockAt = 3 + 5;
    if (reply.size() < kBlockAt + 8 + 2)
        return false;
    for (std::size_t k = 0; k < 4; ++k)
        if (reply[kBlockAt + 4 + k] != static_cast<std::uint8_t>(~reply[kBlockAt + k]))
            return false;
    return true;
}

void runValueOperation(Bench& b, ValueOperation operation)
{
    b.session.RfSector = static_cast<int>(b.rng.below(16));
    RfCardContext rf{b.link, b.session};
    bool handed = false;
    RunValueOperation(rf, operation, blockText(b.rng), valueText(b.rng),
                      [&](const ValueViews&) { handed = true; });
    const std::optional<std::uint8_t> letter = letterOf(replyAfterEnq(b), 4);
    const ValueOperationRow& row = valueOperationRow(operation);
    if (operation != ValueOperation::Read) {
        if (shown(b, ResultBox(row.title, row.texts.front().text)) && letter != 'Y')
            b.fault = "a success shown for a reply that does not say 'Y'";
        return;
    }
    // The views are filled for the success only, before its box, from a reply that says 'Y'
    // and holds a value with its complement.
    const bool success = shown(b, ResultBox("Read Data", "Read Data Successful"));
    if (handed != success)
        b.fault = "the read's views and its success box disagree";
    else if (success && !(letter == 'Y' && holdsValue(replyAfterEnq(b))))
        b.fault = "a read shown for a reply that does not hold a value";
}

std::vector<CommandRow> cardRows()
{
    std::vector<CommandRow> rows;
    addCardPage<At88sc102Button>(
        rows, "AT88SC102",
        {"CardReset", "CheckPassword", "ChangePassword", "ReadMainMemory", "WriteMainMemory",
         "EraseData", "EraseZone", "Format", "EcInvalid"},
        [](At88sc102Button button, Bench& b) {
            return At88sc102Command(button, at88sc102Inputs(b));
        });
    addCardPage<At88sc1604Button>(
        rows, "AT88SC1604",
        {"CardReset", "CheckPassword", "ChangePassword", "Format", "ReadData", "EraseData",
         "WriteData"},
        [](At88sc1604Button button, Bench& b) {
            return At88sc1604Command(button, at88sc1604Inputs(b));
        });
    addCardPage<At88sc1608Button>(
        rows, "AT88SC1608",
        {"CardReset", "CheckPassword", "ReadData", "WriteData", "ReadFuse", "WriteFuse",
         "InitializeAuthentication", "VerifyAuthentication"},
        [](At88sc1608Button button, Bench& b) {
            return At88sc1608Command(button, at88sc1608Inputs(b));
        });
    // The reset's one look for the ACK after 100 ms, then its 3 s for all eight bytes.
    rows.push_back({.name = "AT45D041_CardReset",
                    .run = [](Bench& b) { runAt45(b, At45d041Button::CardReset); },
                    .longest = 100ms + 3500ms});
    rows.push_back({"AT45D041_ReadData", [](Bench& b) { runAt45(b, At45d041Button::ReadData); }});
    rows.push_back({"AT45D041_WriteAfterRead", runAt45WriteAfterRead});

    const std::pair<const char*, ValueOperation> operations[]{
        {"Read", ValueOperation::Read},
        {"Initialize", ValueOperation::Initialize},
        {"AddValue", ValueOperation::AddValue},
        {"Devalue", ValueOperation::Devalue},
    };
    for (const auto& [name, operation] : operations)
        rows.push_back({.name = std::string("ValueBlock_") + name,
                        .run = [operation](Bench& b) { runValueOperation(b, operation); },
                        .longest = kFixedDelays});
    return rows;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Card, AnyReplyCommand, ::testing::ValuesIn(cardRows()), rowName);

}  // namespace mrd::anyreply
