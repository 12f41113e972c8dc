// The command that changes the reader's own serial speed.
#include "shell/ReaderBaudRate.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;

class ReaderBaudRate : public LinkFixture {};

TEST_F(ReaderBaudRate, SendsTheChosenSpeed)
{
    const std::vector<Bytes> frames{
        {0x02, 0x00, 0x02, 0x34, 0x30, 0x03, 0x07}, {0x02, 0x00, 0x02, 0x34, 0x31, 0x03, 0x06},
        {0x02, 0x00, 0x02, 0x34, 0x32, 0x03, 0x05}, {0x02, 0x00, 0x02, 0x34, 0x33, 0x03, 0x04},
        {0x02, 0x00, 0x02, 0x34, 0x34, 0x03, 0x03}, {0x02, 0x00, 0x02, 0x34, 0x35, 0x03, 0x02},
    };
    for (int choice = 1; choice <= 6; ++choice) {
        reader.on({0x34, static_cast<std::uint8_t>('0' + choice - 1)}).reply("P0Y");
        dialogs.clear();
        setReaderBaudRate(link, choice);
        EXPECT_EQ(port.writes()[port.writes().size() - 2], frames[choice - 1]) << choice;
        EXPECT_EQ(dialogs.boxes(),
                  std::vector<Box>{ResultBox("Set Baud Rate", "Reader Baud Rate Setup Success")});
    }
}

TEST_F(ReaderBaudRate, ShowsWhatTheReaderAnswered)
{
    struct Case {
        Bytes text;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {{'P', '0', 'N'}, {ResultBox("Set Baud Rate", "Reader Baud Rate Setup Error")}},
        {{'P', '0', 'X'}, {}},
        {{'N', '0', 0x01}, {ReplyErrorBox(1).value()}},
        {{'P', '0'}, {}},  // text byte 2 is the ETX
        {{}, {DataErrorBox()}},  // text byte 2 would lie beyond the check byte
    };
    for (const Case& c : cases) {
        reader.on({0x34, 0x33}).reply(c.text);
        dialogs.clear();
        setReaderBaudRate(link, 4);
        EXPECT_EQ(dialogs.boxes(), c.boxes) << ::testing::PrintToString(c.text);
    }
}

TEST_F(ReaderBaudRate, BodyMayTakeTwelveSecondsAndAMismatchIsReported)
{
    reader.on({0x34, 0x33}).reply("P0Y").splitReply(3, 11500ms);
    setReaderBaudRate(link, 4);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Set Baud Rate", "Reader Baud Rate Setup Success")});

    reader.on({0x34, 0x33}).reply("P0Y").wrongCheckByte();
    dialogs.clear();
    clock.advance(1s);
    setReaderBaudRate(link, 4);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{BccErrorBox()});
    EXPECT_EQ(trace.caretMoves(), 2);
}

TEST_F(ReaderBaudRate, CancelSendsNothingAndWritesNoLine)
{
    trace.append("earlier\r\n");
    setReaderBaudRate(link, 0);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(trace.text(), "");

    trace.setRecording(true);
    trace.append("kept\r\n");
    setReaderBaudRate(link, 0);
    EXPECT_EQ(trace.text(), "kept\r\n");
}

}  // namespace
}  // namespace mrd
