// The CPU card window: opening it, its reset with the answer to reset and the protocol it learns,
// and the window's own deadlines.
#include "cpusam/CardWindowFixture.h"

#include "link/MessageBoxes.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

const Bytes kColdReset{0x37, 0x30};
const Bytes kWarmReset{0x37, 0x2F};
const Bytes kDefaultSendT0{0x37, 0x31, 0x00, 0x07, 0x00, 0xA4, 0x00, 0x00, 0x02, 0x3F, 0x00};
const Bytes kDefaultSendT1{0x37, 0x32, 0x00, 0x07, 0x00, 0xA4, 0x00, 0x00, 0x02, 0x3F, 0x00};

// A reset reply: status letter at text byte 2, the answer to reset from byte 5.
Bytes resetReply(std::uint8_t letter, const Bytes& atr = {})
{
    Bytes text{'P', '0', letter, '0', '0'};
    text.insert(text.end(), atr.begin(), atr.end());
    return text;
}

const Bytes kAtr{0x3B, 0x02, 0x14, 0x50};

Box reset(const char* text)
{
    return ResultBox("CPU Card Reset", text);
}

class CpuCardWindow : public test::CardWindowFixture {};

TEST_F(CpuCardWindow, OpensOnASetUpPortAndStartsAfreshEachTime)
{
    window->session.PortOpenFlag = false;
    window->ic->cpu->run->click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    EXPECT_TRUE(dialogs.modalsRun().empty());

    window->session.PortOpenFlag = true;
    EXPECT_EQ(window->ic->cpu->run->text(), "CPU Card Operation");
    answer(kWarmReset).reply(resetReply('Z', kAtr));
    answer(kDefaultSendT1).reply(resetReply('Y', {0x90, 0x00}));
    inCpuCard([&](CPUCARD& cpu) {
        cpu.Option2->click();
        click(cpu.CPUReset);
        click(cpu.SendCmd);
        EXPECT_EQ(cpu.BackText->text(), "9000");
    });
    ASSERT_EQ(window->session.CpuProtocol, 1);

    inCpuCard([&](CPUCARD& cpu) {
        EXPECT_EQ(cpu.windowTitle(), "CPU Card");
        EXPECT_EQ(window->session.CpuProtocol, 0);
        EXPECT_TRUE(cpu.Option1->isChecked());
        EXPECT_EQ(cpu.ResetText->text(), "");
        EXPECT_EQ(cpu.BackText->text(), "");
        EXPECT_EQ(cpu.CmdText->currentText(), "00A40000023F00");
        EXPECT_EQ(cpu.CmdText->count(), 3);
        EXPECT_EQ(cpu.CmdText->itemText(2), "00A404000E315041592E5359532E4444463031");
        // Only "Exit" and the close box close it.
        cpu.show();
        QTest::keyClick(cpu.CmdText, Qt::Key_Escape);
        EXPECT_TRUE(cpu.isVisible());
    });
    EXPECT_THAT(dialogs.modalsRun(), ::testing::ElementsAre("CPUCARD", "CPUCARD"));
}

TEST_F(CpuCardWindow, ResetSendsTheChosenResetAndTracesTheExchange)
{
    answer(kColdReset).reply(resetReply('Y', kAtr));
    answer(kWarmReset).reply(resetReply('Y', kAtr));
    inCpuCard([&](CPUCARD& cpu) {
        click(cpu.CPUReset);
        EXPECT_EQ(lastFrame(), (Bytes{0x02, 0x00, 0x02, 0x37, 0x30, 0x03, 0x04}));
        EXPECT_EQ(traceText(), "SD: 02 00 02 37 30 03 04 \r\n"
                               "RD: 06 \r\n"
                               "SD: 05\r\n"
                               "RD: 02 00 09 50 30 59 30 30 3B 02 14 50 03 4C \r\n\r\n"
                               "\r\n");
        EXPECT_EQ(caret(), 0);

        cpu.Option2->click();
        window->monitor->CheckRecord->click();
        click(cpu.CPUReset);
        EXPECT_EQ(lastFrame(), (Bytes{0x02, 0x00, 0x02, 0x37, 0x2F, 0x03, 0x1B}));
        EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 00 02 37 30 03 04 \r\n"));
        EXPECT_THAT(traceText(), ::testing::HasSubstr("\r\n\r\n\r\nSD: 02 00 02 37 2F 03 1B \r\n"));
        EXPECT_EQ(caret(), 0);
    });
}

TEST_F(CpuCardWindow, ResetShowsTheAnswerToResetAndLearnsTheProtocol)
{
    const std::vector<ResetCase> cases{
        {"'Y'", [](auto& r) { r.reply(resetReply('Y', kAtr)); }, {reset("Reset Success(T=0)")},
         "3B021450", 0},
        // The code of a refusal is followed by a success letter and an answer: neither counts.
        {"refusal coded 'Z'", [](auto& r) { r.reply(Bytes{'N', '0', 'Z', '0', '0', 0x3B}); }, {},
         "", 0},
        {"'Z'", [](auto& r) { r.reply(resetReply('Z', kAtr)); }, {reset("Reset Success(T=1)")},
         "3B021450", 1},
        {"'N'", [](auto& r) { r.reply(resetReply('N')); }, {reset("Reset Error")}, "", 1},
        {"refusal code 2", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); },
         {ReplyErrorBox(2).value()}, "", 1},
        {"refusal code 8", [](auto& r) { r.reply(Bytes{'N', '0', 0x08}); }, {}, "", 1},
        {"'E'", [](auto& r) { r.reply(resetReply('E')); }, {reset("No Card In The Reader")}, "",
         1},
        {"'W'", [](auto& r) { r.reply(resetReply('W')); },
         {ResultBox("\u5361\u590D\u4F4D", "The card is not at the IC card position")}, "", 1},
        {"another letter", [](auto& r) { r.reply(resetReply('Q', kAtr)); }, {}, "", 1},
        {"'Y' without an answer", [](auto& r) { r.reply(resetReply('Y')); },
         {reset("Reset Success(T=0)")}, "", 0},
        {"wrong check byte", [](auto& r) { r.reply(resetReply('Z', kAtr)).wrongCheckByte(); },
         {CommErrorBoxLowerCase()}, "", 0},
        {"body 4 s late", [](auto& r) { r.reply(resetReply('Z', kAtr)).splitReply(3, 4000ms); },
         {DataErrorBoxLowerCase()}, "", 0},
        {"no text at all", [](auto& r) { r.reply(Bytes{}); }, {DataErrorBoxLowerCase()}, "", 0},
        {"NAK", [](auto& r) { r.reply(resetReply('Z')).nak(); }, {CommErrorBoxLowerCase()}, "",
         0},
        {"no header", [](auto& r) { r.reply(resetReply('Z')).noHeader(); },
         {CommErrorBoxLowerCase()}, "", 0},
    };
    inCpuCard([&](CPUCARD& cpu) {
        runResets(cpu.CPUReset, cpu.ResetText, window->session.CpuProtocol, kColdReset, cases);
    });
}

TEST_F(CpuCardWindow, AT1ResetMakesSendGoWithT1UntilTheWindowReopens)
{
    answer(kColdReset).reply(resetReply('Z', kAtr));
    answer(kDefaultSendT0).reply(resetReply('Y', {0x90, 0x00}));
    answer(kDefaultSendT1).reply(resetReply('Y', {0x90, 0x00}));
    const Bytes t0{0x02, 0x00, 0x0B, 0x37, 0x31, 0x00, 0x07, 0x00, 0xA4,
                   0x00, 0x00, 0x02, 0x3F, 0x00, 0x03, 0x92};
    const Bytes t1{0x02, 0x00, 0x0B, 0x37, 0x32, 0x00, 0x07, 0x00, 0xA4,
                   0x00, 0x00, 0x02, 0x3F, 0x00, 0x03, 0x91};
    inCpuCard([&](CPUCARD& cpu) {
        click(cpu.SendCmd);
        EXPECT_EQ(lastFrame(), t0);
        click(cpu.CPUReset);
        click(cpu.SendCmd);
        EXPECT_EQ(lastFrame(), t1);
    });
    inCpuCard([&](CPUCARD& cpu) {
        click(cpu.SendCmd);
        EXPECT_EQ(lastFrame(), t0);
    });
}

// The window's waits are measured from their own start, to the fraction of a second, and end on
// time even when midnight falls inside them.
TEST_F(CpuCardWindow, WaitsOnItsOwnUnroundedDeadlines)
{
    inCpuCard([&](CPUCARD& cpu) {
        // A whole-second deadline taken at x.4 s would end the wait 4.6 s after the send.
        clock.setTimeOfDay(40000.4);
        dialogs.clear();
        answer(kColdReset).reply(resetReply('Y')).ackAfter(4800ms);
        cpu.CPUReset->click();
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{reset("Reset Success(T=0)")});
        clock.advance(1s);
        clock.setTimeOfDay(40100.4);
        dialogs.clear();
        answer(kDefaultSendT0).reply(resetReply('Y')).ackAfter(4800ms);
        cpu.SendCmd->click();
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("C-APDU", "Success")});

        struct Case {
            const char* what;
            double timeOfDay;
            std::function<void(SimReader::Rule&)> answer;
            std::chrono::milliseconds lasts;
        };
        const std::vector<Case> cases{
            {"no ACK", 86397.5, [](auto& r) { r.silent(); }, 5000ms},
            {"no header", 86395.0, [](auto& r) { r.reply(resetReply('Y')).noHeader(); },
             12001ms},
            {"no body", 86398.0,
             [](auto& r) { r.reply(resetReply('Y')).splitReply(3, 10000ms); }, 3003ms},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            clock.advance(1s);
            clock.setTimeOfDay(c.timeOfDay);
            c.answer(answer(kColdReset));
            dialogs.clear();
            const auto start = clock.monotonic();
            cpu.CPUReset->click();
            EXPECT_EQ(clock.monotonic() - start, c.lasts);
            EXPECT_EQ(dialogs.boxes().size(), 1u);
        }
    });
}

}  // namespace
}  // namespace mrd
