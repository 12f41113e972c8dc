// The reset of each reader model: its frames, its wait for the ACK, and the manufacturer text.
#include "reader/ReaderReset.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;

// Model indices passed to resetProcedureFor. SCOPED_TRACE prints the bare index, so "model 3" in a
// failure message means the k852 procedure.
constexpr std::size_t k925 = 0, k617 = 1, k743 = 2, k852 = 3, k954 = 4;

class ReaderReset : public LinkFixture {
protected:
    // Clears the dialog record so each check sees only this call's boxes. Also moves the clock 30
    // s ahead so that successive resets in one test start at widely spaced times.
    void reset(std::size_t model, int option)
    {
        dialogs.clear();
        clock.advance(30s);
        ResetReader(link, resetProcedureFor(model), option);
    }

    // A positive reply is expected to show its text under this fixed caption, without the two
    // leading reply bytes.
    static Box info(std::string text) { return ResultBox("Manufacturer Information", text); }
};

// Options 1 to 3 select the three frames below. Option 0 sends nothing for k852, k743 and k954,
// but sends the first frame for k925 and k617. k743 sends nothing for option 3.
TEST_F(ReaderReset, SendsTheFrameOfTheOptionChosen)
{
    struct Case {
        std::size_t model;
        int option;
        std::optional<Bytes> frame;
    };
    // The three frames differ only in the second command byte (0x30, 0x31, 0x32) and in the final
    // check byte.
    const Bytes stay{0x02, 0x00, 0x02, 0x30, 0x30, 0x03, 0x03};
    const Bytes front{0x02, 0x00, 0x02, 0x30, 0x31, 0x03, 0x02};
    const Bytes rear{0x02, 0x00, 0x02, 0x30, 0x32, 0x03, 0x01};
    const std::vector<Case> cases{
        {k852, 1, stay}, {k852, 2, front}, {k852, 3, rear}, {k852, 0, std::nullopt},
        {k743, 1, stay}, {k743, 2, front}, {k743, 3, std::nullopt}, {k954, 2, front},
        {k954, 0, std::nullopt}, {k925, 0, stay}, {k617, 0, stay},
    };
    // Each of the three commands gets the same short positive answer, so whichever frame a case
    // sends is answered.
    for (std::uint8_t sub : {0x30, 0x31, 0x32})
        reader.on({0x30, sub}).reply("P0Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " option " << c.option);
        // Port writes pile up across the cases, so the count taken here lets sent hold only this
        // case's writes.
        const std::size_t before = port.writes().size();
        reset(c.model, c.option);
        const std::vector<Bytes> sent(port.writes().begin() + static_cast<std::ptrdiff_t>(before),
                                      port.writes().end());
        // A sent frame must be followed by exactly one write, the single ENQ byte. A case with no
        // frame must write nothing at all.
        if (c.frame)
            EXPECT_THAT(sent, ::testing::ElementsAre(*c.frame, Bytes{0x05}));
        else
            EXPECT_TRUE(sent.empty());
    }
}

// The ACK arrives 150 ms after the frame. Only the k852 procedure still takes the reply and shows
// its text; every other model shows the communication error box.
TEST_F(ReaderReset, OnlyTheMRD852WaitsForALateAck)
{
    for (std::size_t model : {k925, k617, k743, k852, k954}) {
        SCOPED_TRACE(model);
        reader.on({0x30, 0x30}).reply("P0MRD-852 V2.10").ackAfter(150ms);
        reset(model, 1);
        const std::vector<Box> expected{model == k852 ? info("MRD-852 V2.10") : CommErrorBox()};
        EXPECT_EQ(dialogs.boxes(), expected);
    }
}

// Each case runs on both k852 and k925. Up to 13 bytes are shown, starting after "P0". A body one
// or more bytes short of 15 gives the data error box, but a body of exactly 5 shows no box. A
// negative reply shows its code's box, and code 3 shows none.
TEST_F(ReaderReset, ShowsTextBytesTwoToFourteenOfALongEnoughReply)
{
    struct Case {
        const char* what;
        Bytes text;
        std::vector<Box> boxes;
    };
    // 30 text bytes, of which the box shows only the 13 after "P0", that is "ABCDEFGHIJKLM".
    const std::string thirty = "P0ABCDEFGHIJKLMNOPQRSTUVWXYZ12";
    const std::vector<Case> cases{
        {"30 text bytes", Bytes(thirty.begin(), thirty.end()), {info("ABCDEFGHIJKLM")}},
        // A body of 15 bytes: bytes 13 and 14 are the ETX and the check byte.
        {"body of 15", {'P', '0', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'},
         {info("ABCDEFGHIJK\x03,")}},
        {"code page", {'P', '0', 0xE9, 0x80, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'},
         {info("\xC3\xA9\xE2\x82\xAC" "ABCDEFGHIJK")}},
        {"body of 14", {'P', '0', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'},
         {DataErrorBox()}},
        {"body of 6", {'P', '0', 'A', 'B'}, {DataErrorBox()}},
        {"body of 5", {'P', '0', 'Y'}, {}},
        {"negative, code 2", {'N', '0', 0x02}, {ReplyErrorBox(2).value()}},
        {"negative, code 3", {'N', '0', 0x03}, {}},
        {"long negative reply", {'N', '0', 0x01, 'M', 'R', 'D', '-', '8', '5', '2', ' ', 'V', '2'},
         {ReplyErrorBox(1).value()}},
    };
    // The same table is checked for both models, so their text handling must match.
    for (std::size_t model : {k852, k925}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "model " << model << ": " << c.what);
            reader.on({0x30, 0x30}).reply(c.text);
            reset(model, 1);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
        }
    }
}

// On k852 and k954, a body 3.6 s late gives the data error box and a wrong check byte gives the
// BCC box. A missing header or a NAK gives the communication error box.
TEST_F(ReaderReset, LateBodyAndWrongCheckByteHaveTheirBoxes)
{
    struct Case {
        const char* what;
        void (*misbehave)(test::SimReader::Rule&);
        Box box;
    };
    const std::vector<Case> cases{
        {"body 3.6 s late", [](test::SimReader::Rule& r) { r.splitReply(5, 3600ms); },
         DataErrorBox()},
        {"wrong check byte", [](test::SimReader::Rule& r) { r.wrongCheckByte(); }, BccErrorBox()},
        {"no header", [](test::SimReader::Rule& r) { r.noHeader(); }, CommErrorBox()},
        {"NAK", [](test::SimReader::Rule& r) { r.nak(); }, CommErrorBox()},
    };
    for (std::size_t model : {k852, k954}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "model " << model << ": " << c.what);
            // A fresh simulated reader each pass, so no misbehaviour set up for an earlier case is
            // left behind.
            reader = test::SimReader();
            c.misbehave(reader.on({0x30, 0x30}).reply("P0MRD-852 V2.10"));
            // The caret count accumulates over the whole test, so each reset is checked for
            // exactly one more move than before it.
            const int caretMoves = trace.caretMoves();
            reset(model, 1);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
            EXPECT_EQ(trace.caretMoves(), caretMoves + 1);
        }
    }
}

// The trace holds the sent frame, the ACK, the ENQ and the reply frame, then two line ends. The
// ENQ line has no trailing space, unlike the others, and the literal must match it byte for byte.
TEST_F(ReaderReset, WholeExchangeIsTracedAndClosed)
{
    reader.on({0x30, 0x31}).reply("P0MRD-852 V2.10");
    reset(k852, 2);
    EXPECT_EQ(trace.text(),
              "SD: 02 00 02 30 31 03 02 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 0F 50 30 4D 52 44 2D 38 35 32 20 56 32 2E 31 30 03 4C \r\n\r\n"
              "\r\n");
    EXPECT_EQ(trace.caretMoves(), 1);
}

// A cancelled reset (option 0) must drain the two queued bytes, empty the trace, write nothing and
// show no box. Once recording is switched on, a cancelled k743 reset keeps the appended text and
// moves the caret zero times.
TEST_F(ReaderReset, CancelStartsTheTraceAfreshAndSendsNothing)
{
    port.inject({0x06, 0x06});
    trace.append("earlier\r\n");
    reset(k852, 0);
    EXPECT_EQ(trace.text(), "");
    EXPECT_EQ(port.bytesWaiting(), 0u);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_TRUE(dialogs.boxes().empty());

    trace.setRecording(true);
    trace.append("kept\r\n");
    reset(k743, 0);
    EXPECT_EQ(trace.text(), "kept\r\n");
    EXPECT_EQ(trace.caretMoves(), 0);
}

// Passing false gives the port-setup caution box and writes nothing. Passing true sends the
// query's own frame. Here a bare "P0Y" reply is a data error, whereas in a reset it shows no box.
TEST_F(ReaderReset, ManufacturerQueryHasItsOwnFrameAndNoStatusOnlyAnswer)
{
    QueryManufacturerInfo(link, false);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kPortSetupFirst)});
    EXPECT_TRUE(port.writes().empty());

    struct Case {
        Bytes text;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {{'P', '0', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'},
         {info("ABCDEFGHIJKLM")}},
        {{'P', '0', 'Y'}, {DataErrorBox()}},
        {{'N', '0', 0x00}, {ReplyErrorBox(0).value()}},
    };
    for (const Case& c : cases) {
        reader.on({0x2F, 0x30}).reply(c.text);
        // QueryManufacturerInfo is called directly, so the loop repeats the dialog clearing and
        // clock advance that reset() does.
        dialogs.clear();
        clock.advance(30s);
        QueryManufacturerInfo(link, true);
        // The query frame is expected to be the second-last write and the ENQ the last.
        EXPECT_EQ(port.writes().back(), Bytes{0x05});
        EXPECT_EQ(port.writes()[port.writes().size() - 2],
                  (Bytes{0x02, 0x00, 0x02, 0x2F, 0x30, 0x03, 0x1C}));
        EXPECT_EQ(dialogs.boxes(), c.boxes) << ::testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace mrd
