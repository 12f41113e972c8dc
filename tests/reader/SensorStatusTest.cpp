// Sensor status: the reply awaited as a minimum count of bytes, and the eight states it reports.
#include "reader/SensorStatus.h"

#include "link/MessageBoxes.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::LinkFixture;
using test::SimReader;

// The command bytes of the sensor query.
const Bytes kSensors{0x31, 0x2E};
// Marker states that a rejected reply must leave untouched.
const SensorStateBytes kEarlier{'z', 'z', 'z', 'z', 'z', 'z', 'z', 'z'};
// The states expected after the all-'1' report that the cases accept.
const SensorStateBytes kAllOn{'1', '1', '1', '1', '1', '1', '1', '1'};

class SensorStatus_ : public LinkFixture {
protected:
    // Runs the command at 10:00:00, so that the reply deadline is 10:00:03 whenever the ACK
    // comes within half a second.
    void run()
    {
        dialogs.clear();
        // Counts callbacks, so that a test can tell a single display from none or several.
        shown = 0;
        clock.advance(30s);
        clock.setTimeOfDay(36000.0);
        SensorStatus(link, states, [this] { ++shown; });
    }

    SensorStateBytes states = kEarlier;
    int shown = 0;
};

// Eight state bytes follow "P0": 3 header + 10 text + ETX + check byte = 15 bytes. The RD line is
// traced differently from the others, with two spaces after 02 and no space before the line end.
TEST_F(SensorStatus_, ReportOfFifteenBytesIsShownAndTraced)
{
    reader.on(kSensors).reply("P001101001");
    run();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(states, (SensorStateBytes{'0', '1', '1', '0', '1', '0', '0', '1'}));
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(trace.text(),
              "SD: 02 00 02 31 2E 03 1C \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02  00 0A 50 30 30 31 31 30 31 30 30 31 03 6B\r\n"
              "\r\n");
    EXPECT_EQ(trace.caretMoves(), 1);
}

// At least 8 bytes must arrive by the deadline. Seven bytes fail, while a negative reply of
// exactly 8 is enough for its error box. The eighth byte at 2950 ms is read but still counts as
// too late. Nine state bytes show nothing and keep the old states.
TEST_F(SensorStatus_, AcceptsOnlyACompleteReportInTime)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> reply;
        std::vector<Box> boxes;
        bool accepted;
    };
    // The full frame of the accepted report, whose first seven bytes serve as a reply one byte
    // short of the count.
    const Bytes report = SimReader::frameFor({'P', '0', '1', '1', '1', '1', '1', '1', '1', '1'});
    const std::vector<Case> cases{
        {"count reached, rest during the settling delay",
         [](SimReader::Rule& r) { r.reply("P011111111").splitReply(8, 50ms); }, {}, true},
        {"eighth byte 150 ms before the deadline",
         [](SimReader::Rule& r) { r.reply("P011111111").replyAfter(2850ms); }, {}, true},
        {"eighth byte 50 ms before the deadline: read, then too late",
         [](SimReader::Rule& r) { r.reply("P011111111").replyAfter(2950ms); }, {CommErrorBox()},
         false},
        {"seven bytes only",
         [&](SimReader::Rule& r) { r.rawReply(Bytes(report.begin(), report.begin() + 7)); },
         {CommErrorBox()}, false},
        {"sixteen bytes", [](SimReader::Rule& r) { r.reply("P0111111111"); }, {}, false},
        {"wrong check byte", [](SimReader::Rule& r) { r.reply("P011111111").wrongCheckByte(); },
         {}, false},
        {"no ACK", [](SimReader::Rule& r) { r.reply("P011111111").nak(); }, {CommErrorBox()},
         false},
        {"negative, eight bytes", [](SimReader::Rule& r) { r.reply(Bytes{'N', '0', 0x02}); },
         {ReplyErrorBox(2).value()}, false},
        {"negative, fifteen bytes",
         [](SimReader::Rule& r) {
             r.reply(Bytes{'N', '0', 0x01, '1', '1', '1', '1', '1', '1', '1'});
         },
         {ReplyErrorBox(1).value()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = SimReader();
        c.reply(reader.on(kSensors));
        states = kEarlier;
        run();
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(shown, c.accepted ? 1 : 0);
        EXPECT_EQ(states, c.accepted ? kAllOn : kEarlier);
        // Whatever the outcome, every case must close the trace with a blank line.
        EXPECT_THAT(trace.text(), ::testing::EndsWith("\r\n\r\n"));
    }
}

// Five bytes never reach the count, so the command waits out its deadline. Roughly 3 s must pass,
// give or take half a second.
TEST_F(SensorStatus_, ShortReplyFailsAfterAboutThreeSeconds)
{
    reader.on(kSensors).rawReply({0x02, 0x00, 0x03, 'P', '0'});
    // run() advances the clock 30 s before the command starts, so the wait is measured from that
    // point.
    const auto start = clock.monotonic() + 30s;
    run();
    const auto waited = clock.monotonic() - start;
    EXPECT_GE(waited, 2500ms);
    EXPECT_LE(waited, 3500ms);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
}

// Rows 0 to 5 map '1' and '0' to "On" and "Off", while rows 6 and 7 have their own texts. A state
// such as '2' or a zero byte has no text.
TEST_F(SensorStatus_, EachStateHasItsRowText)
{
    struct Case {
        std::size_t row;
        std::uint8_t state;
        std::optional<std::string_view> text;
    };
    const std::vector<Case> cases{
        {0, '1', "On"}, {5, '0', "Off"},
        {6, '0', "Mechanical Shutter is Close"}, {6, '1', "Mechanical Shutter is Open"},
        {7, '0', "No card is in the Shutter"}, {7, '1', "One card is in the Shutter"},
        {3, '2', std::nullopt}, {7, 0x00, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sensorText(c.row, c.state), c.text) << c.row << " " << int(c.state);
    EXPECT_EQ(sensorRows()[0].caption, "Sensor 0 (PSS0)");
    EXPECT_EQ(sensorRows()[7].caption, "Sensor in front of Reader");
}

}  // namespace
}  // namespace mrd
