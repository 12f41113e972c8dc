// The one piece of code that runs every button of the contact memory-card pages: the port gate,
// the grid clearing, the inputs, the exchange, the result table and the read data path.
#include "contact/ContactCardCommand.h"

#include "contact/FakeGrid.h"
#include "contact/HexTextByte.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/ReaderSession.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

// Command, sub and the four parameters of readRow() in order, as the frame text the simulated
// reader waits for; every read case below answers it.
const Bytes kReadText{0x36, 0x31, 0x30, 0x00, 0x00, 0x80};

// A read in the shape of the 24Cxx read: status letter at text byte 3, data from text byte 7.
ContactCardCommand readRow()
{
    return {
        .command = 0x36,
        .sub = 0x31,
        .params = {0x30, 0x00, 0x00, 0x80},
        .statusAt = 3,
        .read = CardReadData{7, std::nullopt},
        .bodyWaitSeconds = 12,
        .clearsGrid = true,
        .title = "Read Data",
        .success = "Read Success",
        .failure = "Read Error",
    };
}

// A reply to the read: marker, two bytes, the letter, three bytes, then the data.
Bytes readReply(std::uint8_t letter, const Bytes& data = {})
{
    // 'P','0','0' sit at text bytes 0 to 2, the letter at 3 (readRow's statusAt) and three '0' at
    // 4 to 6, so any data begin at text byte 7, the read position of readRow.
    Bytes text{'P', '0', '0', letter, '0', '0', '0'};
    text.insert(text.end(), data.begin(), data.end());
    return text;
}

// Bytes 0, 1, 2 and so on, so the grid cells they fill read "00", "01", "02", which the case table
// checks cell by cell.
Bytes countingBytes(std::size_t n)
{
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

class ContactCardCommand_ : public test::LinkFixture {
protected:
    ContactCardCommand_()
    {
        // The port gate passes unless a test clears this flag.
        session.PortOpenFlag = true;
        // Every cell starts as "EE" so a test can tell a cleared cell ("") from one the command
        // never touched.
        grid.cells.fill("EE");
    }

    ContactCardEnd run(const ContactCardCommand& row)
    {
        // Each run comes a second after the last on the fake clock and starts with no boxes, so
        // dialogs.boxes() holds only this run's.
        clock.advance(1s);
        dialogs.clear();
        return runContactCardCommand(context, row);
    }

    // Copies the cell texts from `from` up to, but not including, `to`.
    std::vector<std::string> cells(std::size_t from, std::size_t to) const
    {
        return {grid.cells.begin() + static_cast<std::ptrdiff_t>(from),
                grid.cells.begin() + static_cast<std::ptrdiff_t>(to)};
    }

    ReaderSession session;
    test::FakeGrid grid;
    // A one-byte marker: a run that stores no read data leaves it as it is.
    Bytes IcReadBuffer{0xEE};
    ContactCardContext context{link, session, grid, IcReadBuffer};
};

TEST_F(ContactCardCommand_, EachAnswerShowsItsBoxAndLeavesGridAndBufferAsItSays)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::string_view deposit;
        std::vector<Box> boxes;
        std::size_t cellsFilled;  // from cell 0; the others are empty
        Bytes buffer;
    };
    const Bytes kept{0xEE};
    const std::vector<Case> cases{
        {"'Y' with 16 bytes", [](auto& r) { r.reply(readReply('Y', countingBytes(16))); }, {},
         {ResultBox("Read Data", "Read Success")}, 16, countingBytes(16)},
        {"'Y' with 128 bytes", [](auto& r) { r.reply(readReply('Y', countingBytes(128))); }, {},
         {ResultBox("Read Data", "Read Success")}, 128, countingBytes(128)},
        {"'Y' with 129 bytes", [](auto& r) { r.reply(readReply('Y', countingBytes(129))); }, {},
         {DataErrorBox()}, 128, countingBytes(129)},
        {"'Y' with no data", [](auto& r) { r.reply(readReply('Y')); }, {}, {DataErrorBox()}, 0,
         kept},
        {"'Y' before the data position", [](auto& r) { r.reply("P00Y"); }, {}, {DataErrorBox()},
         0, kept},
        // The ETX is no status letter, whatever its value.
        {"a text that ends before the letter",
         [](auto& r) { r.rawReply({0x02, 0x00, 0x03, 'P', '0', '0', 'Y', 0x08}); }, {},
         {DataErrorBox()}, 0, kept},
        {"'N'", [](auto& r) { r.reply(readReply('N')); }, {},
         {ResultBox("Read Data", "Read Error")}, 0, kept},
        {"'E'", [](auto& r) { r.reply(readReply('E')); }, {},
         {ResultBox("Read Data", "No Card In The Reader")}, 0, kept},
        {"'W'", [](auto& r) { r.reply(readReply('W')); }, {},
         {ResultBox("Read Data", "The card is not on the IC card operation position")}, 0, kept},
        {"'F' without a deposit text", [](auto& r) { r.reply(readReply('F')); }, {}, {}, 0, kept},
        {"'F' with one", [](auto& r) { r.reply(readReply('F')); }, "Card Deposit",
         {ResultBox("Read Data", "Card Deposit")}, 0, kept},
        {"another letter", [](auto& r) { r.reply(readReply('Q')); }, {}, {}, 0, kept},
        // A refusal shows only its device error box, whatever stands at the status position.
        {"refusal code 1 with 'E'", [](auto& r) { r.reply(Bytes{'N', '0', 0x01, 'E'}); }, {},
         {ReplyErrorBox(1).value()}, 0, kept},
        {"refusal code 'Y' with 'Y'",
         [](auto& r) { r.reply(Bytes{'N', '0', 'Y', 'Y', '0', '0', '0', 0x11}); }, {}, {}, 0,
         kept},
        {"refusal code 3", [](auto& r) { r.reply(Bytes{'N', '0', 0x03, 'N'}); }, {}, {}, 0, kept},
        {"wrong check byte", [](auto& r) { r.reply(readReply('Y', {0x11})).wrongCheckByte(); },
         {}, {}, 0, kept},
        {"an empty text", [](auto& r) { r.reply(""); }, {}, {DataErrorBox()}, 0, kept},
        {"no header", [](auto& r) { r.noHeader(); }, {}, {CommErrorBox()}, 0, kept},
        {"body incomplete", [](auto& r) { r.partialBody(2); }, {}, {DataErrorBox()}, 0, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reader per case so no earlier rule answers; the base reply "P00Y000" is then
        // changed by the case's answer, which may replace it or break the exchange.
        reader = SimReader();
        c.answer(reader.on(kReadText).reply("P00Y000"));
        // Grid and buffer go back to their markers so each case starts alike.
        grid.cells.fill("EE");
        IcReadBuffer = kept;
        ContactCardCommand row = readRow();
        row.deposit = c.deposit;

        run(row);

        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(IcReadBuffer, c.buffer);
        // Cells that got data show the hex text of their byte, e.g. cell 10 shows "0A"; with 129
        // bytes only the first 128 reach the grid while the buffer holds all 129.
        for (std::size_t i = 0; i < c.cellsFilled; ++i)
            ASSERT_EQ(grid.cells[i], TraceLine::hexByte(static_cast<std::uint8_t>(i))) << i;
        // Every later cell is empty, failures included, since readRow clears the grid before the
        // exchange.
        EXPECT_EQ(cells(c.cellsFilled, 128), std::vector<std::string>(128 - c.cellsFilled, ""));
    }
}

TEST_F(ContactCardCommand_, AReadTracesItsWholeExchange)
{
    reader.on(kReadText).reply(readReply('Y', countingBytes(16)));
    trace.append("earlier\r\n");
    EXPECT_EQ(run(readRow()), ContactCardEnd::Decoded);
    // The send line's 00 06 counts the six text bytes and its check byte B0 is the XOR of every
    // byte from 02 through 03; the reply's 00 17 is 23, seven bytes before the data plus 16 data,
    // and its line wraps after 25 bytes onto an 8-space indent. The earlier line is gone, so a run
    // starts a new trace.
    EXPECT_EQ(trace.text(),
              "SD: 02 00 06 36 31 30 00 00 80 03 B0 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 17 50 30 30 59 30 30 30 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E \r\n"
              "        0F 03 2F \r\n\r\n"
              "\r\n");
    // The last empty line is the end of the trace, which goes with the one caret move.
    EXPECT_EQ(trace.caretMoves(), 1);
}

TEST_F(ContactCardCommand_, APortNotSetUpTouchesNothing)
{
    session.PortOpenFlag = false;
    trace.append("earlier\r\n");
    // The gate comes first: the run is refused with the caution box, and nothing is written,
    // traced, cleared or stored.
    EXPECT_EQ(run(readRow()), ContactCardEnd::Refused);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(trace.text(), "earlier\r\n");
    EXPECT_EQ(grid.cells[0], "EE");
    EXPECT_EQ(IcReadBuffer, Bytes{0xEE});
}

TEST_F(ContactCardCommand_, InputThatDoesNotConvertSendsNothing)
{
    ContactCardCommand row = readRow();
    row.params[3] = [] { return HexTextByte(""); };
    trace.append("earlier\r\n");
    // An empty hex text does not convert, so the run ends as a data failure and the trace is
    // replaced by a single line end.
    EXPECT_EQ(run(row), ContactCardEnd::DataFailure);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(trace.text(), "\r\n");
    EXPECT_EQ(grid.cells[0], "");  // emptied before the inputs were read
}

TEST_F(ContactCardCommand_, ARefusalEndsAtOnceWithoutTheEndOfTrace)
{
    ContactCardCommand row = readRow();
    // A CardRefusal thrown while the inputs are read shows its own text in a caution box.
    row.params[0] = []() -> std::uint8_t { throw CardRefusal("False Zone data"); };
    trace.append("earlier\r\n");
    EXPECT_EQ(run(row), ContactCardEnd::Refused);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("False Zone data")});
    EXPECT_TRUE(port.writes().empty());
    // Unlike a data failure, the trace is left empty, with no line end and no caret move.
    EXPECT_EQ(trace.text(), "");
    EXPECT_EQ(trace.caretMoves(), 0);
    EXPECT_EQ(grid.cells[0], "");

    // A write's length is taken before anything else: when it does not convert, that is the
    // failure the operator sees.
    row.dataCountParam = 3;
    row.params[3] = [] { return HexTextByte("x"); };
    // params[0] still throws its refusal, so the data error box shows that the length was read
    // first.
    run(row);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
}

TEST_F(ContactCardCommand_, AWriteSendsTheFirstCellsOnAWrappedLine)
{
    ContactCardCommand row = readRow();
    // Sub 0x32 with no read data and no clearing makes the row a write; the title stays "Read
    // Data" from readRow.
    row.sub = 0x32;
    row.read.reset();
    row.clearsGrid = false;
    row.dataCountParam = 3;
    row.params[3] = 0x1D;  // 29 bytes: a frame of 40
    const Bytes text{0x36, 0x32, 0x30, 0x00, 0x00, 0x1D};
    Bytes withData = text;
    // The 29 data bytes are cells 0 to 28, each "EE", appended to the text.
    withData.insert(withData.end(), 29, 0xEE);
    reader.on(withData).reply("P00Y");
    run(row);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Success")});
    // The length 00 23 is 35, six text bytes plus 29 data, and with STX, the two length bytes, ETX
    // and the check byte the frame is 40; the send line holds 25 bytes, then wraps onto a 7-space
    // indent.
    EXPECT_THAT(trace.text(),
                ::testing::StartsWith(
                    "SD: 02 00 23 36 32 30 00 00 1D EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE "
                    "EE \r\n"
                    "       EE EE EE EE EE EE EE EE EE EE EE EE EE 03 E5 \r\n"
                    "RD: 06 \r\n"));
    EXPECT_EQ(grid.cells[0], "EE");  // a write never changes the grid
}

TEST_F(ContactCardCommand_, WaitsForTheBodyAsLongAsTheRowSays)
{
    struct Case {
        int bodyWait;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {12, {ResultBox("Read Data", "Read Success")}},
        {3, {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bodyWait);
        reader = SimReader();
        // The reply comes in two pieces: the first three bytes, then the rest 5 s later.
        reader.on(kReadText).reply(readReply('Y', {0x11})).splitReply(3, 5s);
        clock.setTimeOfDay(36000.0);
        ContactCardCommand row = readRow();
        row.bodyWaitSeconds = c.bodyWait;
        // A 12 s body wait outlasts the 5 s gap and reads the reply whole; with 3 s the body is
        // incomplete and ends in the data error box.
        run(row);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

TEST_F(ContactCardCommand_, WhatLaterPagesAdd)
{
    std::vector<std::string> seen;
    dialogs.onBox([&](const Box& box) { seen.push_back(box.text); });
    ContactCardCommand row = readRow();
    // With readInto set, the data go to it and not to the grid or the buffer, as the checks below
    // show.
    row.readInto = [&](const Bytes& data) {
        seen.push_back("data " + TraceLine::hexByte(data[0]));
    };
    row.afterSuccess = [&] { seen.push_back("after"); };
    // Leaves off the end of the trace after a decoded reply.
    row.traceEndAfterDecode = false;
    reader.on(kReadText).reply(readReply('Y', {0x5A}));

    run(row);
    // The hook gets the data before the success box shows, and afterSuccess runs last.
    EXPECT_EQ(seen, (std::vector<std::string>{"data 5A", "Read Success", "after"}));
    EXPECT_EQ(grid.cells[0], "");
    EXPECT_EQ(IcReadBuffer, Bytes{0xEE});
    // The trace stops at the reply line and its blank line: no end line and no caret move.
    EXPECT_THAT(trace.text(), ::testing::EndsWith("5A 03 6A \r\n\r\n"));
    EXPECT_EQ(trace.caretMoves(), 0);

    // Only a decoded reply goes without the end of the trace; the hook waits for a 'Y'.
    seen.clear();
    reader.on(kReadText).reply(readReply('N')).wrongCheckByte();
    run(row);
    EXPECT_EQ(seen, std::vector<std::string>{});
    // Three line ends: the reply line's, the blank line after it and the end of the trace.
    EXPECT_THAT(trace.text(), ::testing::EndsWith("\r\n\r\n\r\n"));
    EXPECT_EQ(trace.caretMoves(), 1);
}

TEST_F(ContactCardCommand_, AFixedCountIsTakenFromTheReplyTextAlone)
{
    ContactCardCommand row = readRow();
    // Data from text byte 5, three of them; 'P','0','0','Y' fill bytes 0 to 3 and 0x00 byte 4, so
    // the first case reads 11 22 33 and drops 0x44.
    row.read = CardReadData{5, 3};
    struct Case {
        Bytes data;  // after the letter
        std::vector<Box> boxes;
        Bytes buffer;
    };
    const std::vector<Case> cases{
        {{0x00, 0x11, 0x22, 0x33, 0x44}, {ResultBox("Read Data", "Read Success")},
         {0x11, 0x22, 0x33}},
        {{0x00, 0x11, 0x22, 0x33}, {ResultBox("Read Data", "Read Success")}, {0x11, 0x22, 0x33}},
        // Two text bytes short: the ETX and the check byte would fill the count.
        {{0x00, 0x11}, {DataErrorBox()}, {0xEE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        Bytes text{'P', '0', '0', 'Y'};
        text.insert(text.end(), c.data.begin(), c.data.end());
        reader.on(kReadText).reply(text);
        IcReadBuffer = {0xEE};
        run(row);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(IcReadBuffer, c.buffer);
    }
}

TEST_F(ContactCardCommand_, ASuccessTextMadeFromTheDataShowsThemInItsBoxAlone)
{
    ContactCardCommand row = readRow();
    row.clearsGrid = false;
    // The success box shows this text in place of row.success; a DataFailure thrown from it turns
    // into the data error box.
    row.successText = [](const Bytes& data) {
        if (!data.empty() && data[0] == 0xBA)
            throw DataFailure("a byte the text cannot show");
        return "Read " + std::to_string(data.size());
    };
    struct Case {
        Bytes data;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {{0x01, 0x02}, {ResultBox("Read Data", "Read 2")}},
        {{}, {ResultBox("Read Data", "Read 0")}},
        {{0xBA}, {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.size());
        reader.on(kReadText).reply(readReply('Y', c.data));
        run(row);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        // With clearsGrid false and successText set, grid and buffer keep their markers: the data
        // reach only the box.
        EXPECT_EQ(grid.cells[0], "EE");
        EXPECT_EQ(IcReadBuffer, Bytes{0xEE});
    }
}

TEST_F(ContactCardCommand_, AStepBeforeTheFrameAndDataOfTheRowsOwn)
{
    std::vector<std::string> order;
    ContactCardCommand row = readRow();
    row.read.reset();
    // Records cell 0 as it stands at that moment: empty, since the grid is cleared before this
    // step.
    row.beforeFrame = [&] { order.push_back("before " + grid.cells[0]); };
    row.params[0] = [&] {
        order.push_back("parameter");
        return std::uint8_t{0x30};
    };
    row.data = [&] {
        order.push_back("data");
        return Bytes(20, 0xDD);
    };
    // The 20 bytes from row.data follow the parameters in the frame text.
    Bytes text = kReadText;
    text.insert(text.end(), 20, 0xDD);
    reader.on(text).reply("P00Y");
    EXPECT_EQ(run(row), ContactCardEnd::Decoded);
    // After the grid is emptied, before the parameters; the data after them.
    EXPECT_EQ(order, (std::vector<std::string>{"before ", "parameter", "data"}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Success")});
    // The length 00 1A is 26, six text bytes plus 20 data.
    EXPECT_THAT(trace.text(), ::testing::StartsWith("SD: 02 00 1A 36 31 30 00 00 80 DD DD DD DD DD "
                                                    "DD DD DD DD DD DD DD DD DD DD DD \r\n"
                                                    "       DD DD DD DD 03 "));

    // A step that fails ends in the data error box with nothing sent.
    const std::size_t writes = port.writes().size();
    row.beforeFrame = [] { throw DataFailure("input the page cannot store"); };
    EXPECT_EQ(run(row), ContactCardEnd::DataFailure);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    // The failing run wrote nothing, counted from the writes made before it.
    EXPECT_EQ(port.writes().size(), writes);
    EXPECT_EQ(trace.text(), "\r\n");
}

}  // namespace
}  // namespace mrd
