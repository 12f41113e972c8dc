// The status query of each reader model: how it waits and how it words the reader's answer.
#include "reader/ReaderStatus.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;

// The same model indices as in the reset tests, passed here to statusProcedureFor.
constexpr std::size_t k925 = 0, k617 = 1, k743 = 2, k852 = 3, k954 = 4;
const Bytes kStatus{0x31, 0x30};

class ReaderStatus : public LinkFixture {
protected:
    void query(std::size_t model)
    {
        dialogs.clear();
        clock.advance(30s);
        QueryStatus(link, statusProcedureFor(model));
    }
    // The caption has two spaces between its words, and the expected boxes must match it exactly.
    static Box status(const std::string& text) { return ResultBox("Status of  Reader", text); }
};

// k743 and k925 read one state letter at text byte 2, and an unknown letter gives no box. k617 and
// k954 read bytes 2 and 3, and k852 reads bytes 2 to 4, each letter giving one "\r\n"-joined line.
// Unknown letters give empty lines, as "P0X9" shows. A missing byte gives the data error box,
// except that k852 shows nothing for "P0K".
TEST_F(ReaderStatus, WordsEachModelsAnswer)
{
    struct Case {
        std::size_t model;
        std::string text;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {k743, "P0Y", {ResultBox("Reader Status", "One Card In The Reader")}},
        {k925, "P0N", {ResultBox("Reader Status", "No Card In The Reader")}},
        {k925, "P0E", {}},
        {k925, "", {DataErrorBox()}},  // no text byte 2
        {k617, "P0Z1", {status("Card do not Reach the Switch\r\nOperation Error, Can Read")}},
        {k617, "P0N2", {status("No Card in the Reader\r\nNo Operation, Can not Read")}},
        {k617, "P0X9", {status("\r\n")}},
        {k954, "P0OY", {status("Card is at front side \r\nPermit the card in")}},
        {k954, "P0NN", {status("No Card is in the Reader\r\nProhibit the card in")}},
        {k954, "P", {DataErrorBox()}},  // no text byte 3
        {k852, "P0KJN",
         {status("There is card at IC card operation position\r\nPermit all cards in from front"
                 "\r\nProhibit the cards in from rear")}},
        {k852, "P0GNJ",
         {status("\r\nProhibit the cards in from front\r\nPermit all cards in from rear")}},
        {k852, "P0MIJ", {status("There is card at the rear side\r\nPermit magnetic cards in only "
                                "from front\r\nPermit all cards in from rear")}},
        {k852, "P0K", {}},  // a body of 5 bytes is too short for the three texts
        {k852, "P0xxxx", {status("\r\n\r\n")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << ": " << c.text);
        reader.on(kStatus).reply(c.text);
        query(c.model);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

// Bytes after the code are ignored, so "N0" with code 2 followed by state letters shows only that
// code's box. Codes 3 and 89 show nothing.
TEST_F(ReaderStatus, NegativeReplyShowsOnlyItsErrorBox)
{
    struct Case {
        std::size_t model;
        Bytes text;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {k852, {'N', '0', 0x01}, {ReplyErrorBox(1).value()}},
        {k852, {'N', '0', 0x03}, {}},
        {k852, {'N', '0', 0x02, 'J', 'N'}, {ReplyErrorBox(2).value()}},
        {k954, {'N', '0', 0x04}, {ReplyErrorBox(4).value()}},
        {k617, {'N', '0', 0x06, '1'}, {ReplyErrorBox(6).value()}},
        {k925, {'N', '0', 0x07}, {ReplyErrorBox(7).value()}},
        {k925, {'N', '0', 'Y'}, {}},  // 'Y' is code 89, which has no box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << ": "
                                          << ::testing::PrintToString(c.text));
        reader.on(kStatus).reply(c.text);
        query(c.model);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

// Only k852 accepts both an ACK 150 ms late and a body 8 s after the header. Every other model
// gives the communication error box for the first and the data error box for the second.
TEST_F(ReaderStatus, OnlyTheMRD852WaitsLongForAckAndBody)
{
    struct Case {
        std::size_t model;
        std::vector<Box> lateAck;   // ACK 150 ms after the frame
        std::vector<Box> lateBody;  // body 8 s after the header
    };
    const Box noCard = ResultBox("Reader Status", "No Card In The Reader");
    const Box noCard852 = status("No Card In The Reader\r\nPermit all cards in from front\r\n"
                                 "Permit all cards in from rear");
    const std::vector<Case> cases{
        {k852, {noCard852}, {noCard852}},
        {k954, {CommErrorBox()}, {DataErrorBox()}},
        {k925, {CommErrorBox()}, {DataErrorBox()}},
        {k617, {CommErrorBox()}, {DataErrorBox()}},
        {k743, {CommErrorBox()}, {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // k852 reads a third state letter, so its reply is one byte longer.
        const std::string text = c.model == k852 ? "P0NJJ" : "P0NJ";
        // A fresh reader before each misbehaviour, so the late-ACK rule does not carry into the
        // split-reply run.
        reader = test::SimReader();
        reader.on(kStatus).reply(text).ackAfter(150ms);
        query(c.model);
        EXPECT_EQ(dialogs.boxes(), c.lateAck);

        reader = test::SimReader();
        reader.on(kStatus).reply(text).splitReply(3, 8s);
        query(c.model);
        EXPECT_EQ(dialogs.boxes(), c.lateBody);
    }
}

// For every model, a bad check byte shows no box, yet the trace still records the whole received
// frame, including the check byte as it arrived.
TEST_F(ReaderStatus, WrongCheckByteShowsNothingAndKeepsTheReplyInTheTrace)
{
    for (std::size_t model : {k925, k617, k743, k852, k954}) {
        SCOPED_TRACE(model);
        reader.on(kStatus).reply("P0YN").wrongCheckByte();
        query(model);
        EXPECT_TRUE(dialogs.boxes().empty());
        EXPECT_EQ(trace.text(),
                  "SD: 02 00 02 31 30 03 02 \r\n"
                  "RD: 06 \r\n"
                  "SD: 05\r\n"
                  "RD: 02 00 04 50 30 59 4E 03 8D \r\n\r\n"
                  "\r\n");
    }
}

}  // namespace
}  // namespace mrd
