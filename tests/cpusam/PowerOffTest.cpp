// "Power Off" in both card windows: the fixed-delay exchange with its unpadded check byte, and
// what each window shows of the answer.
#include "cpusam/CardWindowFixture.h"

#include "link/MessageBoxes.h"

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

class PowerOff : public test::CardWindowFixture {};

TEST_F(PowerOff, TheCpuCardShowsOnlyASuccessTheSamAlsoFailuresAndRefusals)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::vector<Box> cpuBoxes;
        std::vector<Box> samBoxes;
        std::string reply;  // the trace after the send line
    };
    const std::string handshake = "RD: 06 \r\nSD: 05\r\n";
    const std::vector<Case> cases{
        // The check byte 09 is written as the one digit 9.
        {"'Y'", [](auto& r) { r.reply("P0Y5"); },
         {ResultBox("Reader Status", "Power Off Success")},
         {ResultBox("Power Off", "Power Off Success")},
         handshake + "RD: 02  00 04 50 30 59 35 03 9\r\n\r\n"},
        {"'N'", [](auto& r) { r.reply("P0N"); }, {}, {ResultBox("Power Off", "Power Off Fail")},
         handshake + "RD: 02  00 03 50 30 4E 03 2C\r\n\r\n"},
        {"refusal code 2", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); }, {},
         {ReplyErrorBox(2).value()}, handshake + "RD: 02  00 03 4E 30 02 03 7E\r\n\r\n"},
        {"another letter", [](auto& r) { r.reply("P0E"); }, {}, {},
         handshake + "RD: 02  00 03 50 30 45 03 27\r\n\r\n"},
        {"wrong check byte", [](auto& r) { r.reply("P0Y").wrongCheckByte(); }, {}, {},
         handshake + "RD: 02  00 03 50 30 59 03 C4\r\n\r\n"},
        {"a short reply that checks", [](auto& r) { r.rawReply({0x02, 0x00, 0x03, 0x50, 0x51}); },
         {DataErrorBoxLowerCase()}, {DataErrorBoxLowerCase()},
         handshake + "RD: 02  00 03 50 51\r\n\r\n"},
        {"NAK", [](auto& r) { r.reply("P0Y").nak(); }, {CommErrorBoxLowerCase()},
         {CommErrorBoxLowerCase()}, "RD: 15 \r\n\r\n"},
        {"ACK after 100 ms", [](auto& r) { r.reply("P0Y").ackAfter(101ms); },
         {CommErrorBoxLowerCase()}, {CommErrorBoxLowerCase()}, "\r\n"},
        {"reply after 250 ms", [](auto& r) { r.reply("P0Y").replyAfter(251ms); },
         {CommErrorBoxLowerCase()}, {CommErrorBoxLowerCase()}, handshake + "\r\n"},
    };
    const auto run = [&](CardWindow& card, const Bytes& frame, const std::string& send, bool sam) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTest::keyClicks(card.BackText, "9000");
            c.answer(answer(Bytes(frame.begin() + 3, frame.begin() + 5)));
            click(card.Down);
            EXPECT_EQ(lastFrame(), frame);
            EXPECT_EQ(dialogs.boxes(), sam ? c.samBoxes : c.cpuBoxes);
            EXPECT_EQ(traceText(), send + c.reply);
            EXPECT_EQ(card.BackText->text(), "");
            EXPECT_EQ(caret(), 0);
        }
    };
    inCpuCard([&](CPUCARD& cpu) {
        run(cpu, {0x02, 0x00, 0x02, 0x33, 0x31, 0x03, 0x01}, "SD: 02 00 02 33 31 03 01 \r\n", false);
    });
    // Power off needs no slot.
    inSamCard([&](SimCard& sam) {
        type(sam.SimNo1, "none");
        run(sam, {0x02, 0x00, 0x02, 0x4A, 0x31, 0x03, 0x78}, "SD: 02 00 02 4A 31 03 78 \r\n", true);
    });
}

}  // namespace
}  // namespace mrd
