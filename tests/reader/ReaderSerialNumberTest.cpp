// The reader's serial number: read and shown, typed and written, in the readers' code page.
#include "reader/ReaderSerialNumber.h"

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

// The command bytes of the read frame. Writes use 0x30 0x3B instead.
const Bytes kRead{0x30, 0x3A};

class ReaderSerialNumber : public LinkFixture {
protected:
    // Clears shown so that a read that never calls back leaves it empty. The test expects
    // ReadSnValue to hold the new number whenever the callback runs, and the callback copies it
    // into shown.
    void read()
    {
        dialogs.clear();
        shown.reset();
        clock.advance(30s);
        ReadSerialNumber(link, ReadSnValue, [this] { shown = ReadSnValue; });
    }
    // Records the write count before the call, so that sent() returns just the frames of this
    // write.
    void write(const std::string& value)
    {
        dialogs.clear();
        clock.advance(30s);
        sentBefore = port.writes().size();
        WriteSerialNumber(link, value);
    }
    // The frames written by the last write(), ENQ included.
    std::vector<Bytes> sent() const
    {
        const auto& writes = port.writes();
        return {writes.begin() + static_cast<std::ptrdiff_t>(sentBefore), writes.end()};
    }

    // The marker value that a failed or ignored read must leave unchanged.
    std::string ReadSnValue = "EARLIER";
    std::optional<std::string> shown;  // what the dialog would show
    std::size_t sentBefore = 0;
};

// A "P0Y" reply carries a count byte and then that many characters. Blanks are trimmed at both
// ends but kept inside, so " A B   " becomes "A B". 'N' gives its fixed error box. Any other
// letter shows nothing and changes nothing. A count of 5 with 2 bytes gives a data error.
TEST_F(ReaderSerialNumber, ReadShowsTheNumberOrTheReadersAnswer)
{
    struct Case {
        const char* what;
        Bytes text;
        std::optional<std::string> shown;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"four characters", {'P', '0', 'Y', 4, '1', '2', '3', '4'}, "1234", {}},
        {"none", {'P', '0', 'Y', 0}, "", {}},
        {"blanks around and inside", {'P', '0', 'Y', 7, ' ', 'A', ' ', 'B', ' ', ' ', ' '}, "A B",
         {}},
        {"code page", {'P', '0', 'Y', 2, 0xE9, 0x80}, "\xC3\xA9\xE2\x82\xAC", {}},
        {"no number stored", {'P', '0', 'N'}, std::nullopt,
         {ResultBox("Read SN of Card Reader", "Read SN of Card Reader Error")}},
        {"other letter", {'P', '0', 'Q', 1, 'A'}, std::nullopt, {}},
        {"count past the last byte", {'P', '0', 'Y', 5, '1', '2'}, std::nullopt, {DataErrorBox()}},
        {"negative", {'N', '0', 0x04}, std::nullopt, {ReplyErrorBox(4).value()}},
        {"negative with a 'Y' code", {'N', '0', 'Y', 1, 'A'}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.on(kRead).reply(c.text);
        // Cases that succeed overwrite the value, so the marker is restored before each read.
        ReadSnValue = "EARLIER";
        read();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ReadSnValue, c.shown.value_or("EARLIER"));
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
    // The very first write of the test is the read frame.
    EXPECT_EQ(port.writes().front(), (Bytes{0x02, 0x00, 0x02, 0x30, 0x3A, 0x03, 0x09}));
}

// A wrong check byte gives the BCC box and keeps the old value. An ACK 150 ms late gives the
// communication error box, and the callback never runs.
TEST_F(ReaderSerialNumber, ReadReportsAWrongCheckByteAndALateAck)
{
    reader.on(kRead).reply(Bytes{'P', '0', 'Y', 1, 'A'}).wrongCheckByte();
    read();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{BccErrorBox()});
    EXPECT_EQ(ReadSnValue, "EARLIER");

    reader.on(kRead).reply(Bytes{'P', '0', 'Y', 1, 'A'}).ackAfter(150ms);
    read();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_FALSE(shown);
}

// The length byte counts the two command bytes, the count byte and one byte per character. For
// example, "1234" gives 2 + 1 + 4 = 0x07 and sixteen characters give 0x13. Seventeen characters,
// or a character with no code-page byte, send nothing, show the data error box and leave just
// "\r\n" in the trace.
TEST_F(ReaderSerialNumber, WriteSendsOneByteACharacterAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* what;
        std::string value;
        std::optional<Bytes> frame;  // nullopt: nothing sent, data error box
    };
    const std::vector<Case> cases{
        {"empty", "", Bytes{0x02, 0x00, 0x03, 0x30, 0x3B, 0x00, 0x03, 0x09}},
        {"1234", "1234",
         Bytes{0x02, 0x00, 0x07, 0x30, 0x3B, 0x04, 0x31, 0x32, 0x33, 0x34, 0x03, 0x0D}},
        {"sixteen characters", "ABCDEFGHIJKLMNOP",
         Bytes{0x02, 0x00, 0x13, 0x30, 0x3B, 0x10, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46,
               0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x03, 0x19}},
        {"code page", "\xC3\xA9\xE2\x82\xAC",
         Bytes{0x02, 0x00, 0x05, 0x30, 0x3B, 0x02, 0xE9, 0x80, 0x03, 0x64}},
        {"seventeen characters", "ABCDEFGHIJKLMNOPQ", std::nullopt},
        {"no byte in the code page", "SN\xCE\xA9", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.frame) {
            // Strips the 3-byte header and the trailing ETX and check byte, leaving the text the
            // reader's rule is keyed on.
            const Bytes text(c.frame->begin() + 3, c.frame->end() - 2);
            reader.on(text).reply("P0Y");
        }
        write(c.value);
        if (c.frame) {
            EXPECT_THAT(sent(), ::testing::ElementsAre(*c.frame, Bytes{0x05}));
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox(
                                           "Write SN of Card Reader",
                                           "Write SN of Card Reader Success")});
        } else {
            EXPECT_TRUE(sent().empty());
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
            EXPECT_EQ(trace.text(), "\r\n");
        }
    }
}

// An ACK at 450 ms is still taken, while one at 550 ms gives the communication error box. 'N'
// shows the write error box, another letter shows nothing, a negative reply shows its code's box
// and a wrong check byte the BCC box.
TEST_F(ReaderSerialNumber, WriteShowsTheReadersAnswerAfterHalfASecond)
{
    // The count byte 1 and 'A' match the frame that write("A") sends.
    const Bytes text{0x30, 0x3B, 0x01, 'A'};
    struct Case {
        const char* what;
        Bytes reply;
        std::chrono::milliseconds ack;
        bool wrongCheck;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"not written", {'P', '0', 'N'}, 450ms, false,
         {ResultBox("Write SN of Card Reader", "Write SN of Card Reader Error")}},
        {"other letter", {'P', '0', 'X'}, 1ms, false, {}},
        {"negative", {'N', '0', 0x00}, 1ms, false, {ReplyErrorBox(0).value()}},
        {"wrong check byte", {'P', '0', 'Y'}, 1ms, true, {BccErrorBox()}},
        {"ACK after the look", {'P', '0', 'Y'}, 550ms, false, {CommErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh reader each case, so a wrong-check-byte rule from an earlier case does not
        // remain.
        reader = test::SimReader();
        auto& rule = reader.on(text).reply(c.reply).ackAfter(c.ack);
        if (c.wrongCheck)
            rule.wrongCheckByte();
        write("A");
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

}  // namespace
}  // namespace mrd
