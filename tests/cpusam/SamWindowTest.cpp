// The SAM window: the slot and voltage of its reset, the slot texts it refuses, the answer to
// reset, the protocol it keeps for the whole run, and power off.
#include "cpusam/CardWindowFixture.h"

#include "link/MessageBoxes.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

const Bytes kPowerOff{0x4A, 0x31};

// A reset reply: status letter at text byte 3, the answer to reset from byte 6.
Bytes resetReply(std::uint8_t letter, const Bytes& atr = {})
{
    Bytes text{'P', '0', '0', letter, '0', '0'};
    text.insert(text.end(), atr.begin(), atr.end());
    return text;
}

const Bytes kAtr{0x3B, 0x02, 0x14, 0x50};

Box reset(const char* text)
{
    return ResultBox("SAM Card Reset", text);
}

class SamWindow : public test::CardWindowFixture {
protected:
    // The reset frame's text for slot byte `slot` at voltage byte `voltage`.
    static Bytes resetText(std::uint8_t voltage, std::uint8_t slot) { return {0x3D, voltage, slot}; }
};

TEST_F(SamWindow, ResetsTheChosenSlotAtTheChosenVoltage)
{
    struct Case {
        const char* what;
        std::function<void(SimCard&)> choose;
        Bytes frame;
    };
    const std::vector<Case> cases{
        {"as it opens", [](SimCard&) {}, {0x02, 0x00, 0x03, 0x3D, 0x30, 0x30, 0x03, 0x3F}},
        {"1.8 V, SAM 2 from the list",
         [](SimCard& sam) {
             sam.Option3->click();
             pick(sam.SimNo1, 1);
         },
         {0x02, 0x00, 0x03, 0x3D, 0x2E, 0x31, 0x03, 0x20}},
        {"3.0 V, SAM 14 typed",
         [](SimCard& sam) {
             sam.Option2->click();
             type(sam.SimNo1, "SAM 14");
         },
         {0x02, 0x00, 0x03, 0x3D, 0x2F, 0x3D, 0x03, 0x2D}},
        {"5.0 V, SAM 9 typed",
         [](SimCard& sam) {
             sam.Option1->click();
             type(sam.SimNo1, "SAM 9");
         },
         {0x02, 0x00, 0x03, 0x3D, 0x30, 0x38, 0x03, 0x37}},
        {"SAM 8, the list's last", [](SimCard& sam) { pick(sam.SimNo1, 7); },
         {0x02, 0x00, 0x03, 0x3D, 0x30, 0x37, 0x03, 0x38}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inSamCard([&](SimCard& sam) {
            EXPECT_EQ(sam.windowTitle(), "Sam Card");
            c.choose(sam);
            const Bytes text(c.frame.begin() + 3, c.frame.end() - 2);
            answer(text).reply(resetReply('Y', kAtr));
            click(sam.SimReset);
            EXPECT_EQ(lastFrame(), c.frame);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{reset("Reset Success(T=0)")});
            EXPECT_EQ(sam.ResetTextBack->text(), "3B021450");
        });
    }
    EXPECT_EQ(window->session.DialogOption, 1);
}

TEST_F(SamWindow, RefusesASlotItDoesNotKnowWithNothingSent)
{
    answer(resetText(0x2E, 0x30)).reply(resetReply('Z', kAtr));
    inSamCard([&](SimCard& sam) {
        // Shown, as a dialog picks its default button when it appears.
        sam.show();
        sam.Option3->click();
        click(sam.SimReset);
        ASSERT_EQ(sam.ResetTextBack->text(), "3B021450");
        const std::size_t written = port.writes().size();
        for (const char* slot : {"SAM 15", "SAM 0", "sam 1", "SAM1", "SAM 1 ", "SAM 01", ""}) {
            SCOPED_TRACE(slot);
            // Enter neither completes the text to a listed slot nor presses a button.
            dialogs.clear();
            type(sam.SimNo1, slot);
            QTest::keyClick(sam.SimNo1, Qt::Key_Return);
            EXPECT_EQ(sam.SimNo1->currentText().toStdString(), slot);
            EXPECT_TRUE(dialogs.boxes().empty());
            QTest::keyClicks(sam.BackText, "X");
            click(sam.SimReset);
            EXPECT_EQ(dialogs.boxes(),
                      std::vector<Box>{CautionBox("Please Choose SAM Number First")});
            // What the click emptied stays empty; the trace gets no line end.
            EXPECT_EQ(sam.ResetTextBack->text(), "");
            EXPECT_EQ(sam.BackText->text(), "");
            EXPECT_EQ(traceText(), "");
            EXPECT_EQ(port.writes().size(), written);
        }
        EXPECT_EQ(window->session.DialogOption, 3);
    });
}

TEST_F(SamWindow, ResetShowsTheAnswerToResetAndLearnsTheProtocol)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        const char* resetText;
        int protocol;  // after the reset; the cases run one after the other
    };
    const std::vector<Case> cases{
        {"'Z'", [](auto& r) { r.reply(resetReply('Z', kAtr)); }, {reset("Reset Success(T=1)")},
         "3B021450", 1},
        // A success letter where the status letter sits, after the code of a refusal.
        {"refusal code 2", [](auto& r) { r.reply(Bytes{'N', '0', 0x02, 'Y', '0', '0', 0x3B}); },
         {ReplyErrorBox(2).value()}, "", 1},
        {"'Y'", [](auto& r) { r.reply(resetReply('Y', kAtr)); }, {reset("Reset Success(T=0)")},
         "3B021450", 0},
        {"'N'", [](auto& r) { r.reply(resetReply('N')); }, {reset("Reset Error")}, "", 0},
        {"'E'", [](auto& r) { r.reply(resetReply('E')); }, {reset("No Card In The Reader")}, "",
         0},
        {"'W'", [](auto& r) { r.reply(resetReply('W')); },
         {reset("The card is not at the IC card position")}, "", 0},
        {"the letter of the CPU card's place", [](auto& r) { r.reply("P0Z000"); }, {}, "", 0},
        {"wrong check byte", [](auto& r) { r.reply(resetReply('Z', kAtr)).wrongCheckByte(); },
         {CommErrorBoxLowerCase()}, "", 0},
        {"body 4 s late", [](auto& r) { r.reply(resetReply('Z', kAtr)).splitReply(3, 4000ms); },
         {DataErrorBoxLowerCase()}, "", 0},
        {"too short for the letter", [](auto& r) { r.reply("P"); }, {DataErrorBoxLowerCase()}, "",
         0},
        {"no ACK", [](auto& r) { r.silent(); }, {CommErrorBoxLowerCase()}, "", 0},
    };
    inSamCard([&](SimCard& sam) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.answer(answer(resetText(0x30, 0x30)));
            click(sam.SimReset);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_EQ(sam.ResetTextBack->text().toStdString(), c.resetText);
            EXPECT_EQ(window->session.SamProtocol, c.protocol);
            EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
            EXPECT_EQ(caret(), 0);
        }
    });
}

TEST_F(SamWindow, TheProtocolHoldsForEverySlotAndEveryOpening)
{
    answer(resetText(0x30, 0x31)).reply(resetReply('Z', kAtr));
    answer(resetText(0x30, 0x32)).reply(resetReply('N'));
    inSamCard([&](SimCard& sam) {
        pick(sam.SimNo1, 1);
        click(sam.SimReset);
        pick(sam.SimNo1, 2);
        click(sam.SimReset);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{reset("Reset Error")});
    });
    inSamCard([&](SimCard& sam) {
        type(sam.SimNo1, "SAM 5");
        click(sam.SendCmd);
    });
    EXPECT_EQ(lastFrame(), (Bytes{0x02, 0x00, 0x0C, 0x3D, 0x32, 0x34, 0x00, 0x07, 0x00, 0xA4,
                                  0x00, 0x00, 0x02, 0x3F, 0x00, 0x03, 0xA8}));
}

TEST_F(SamWindow, PowerOffShowsSuccessFailureAndRefusals)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        std::string reply;  // the trace after the send line
    };
    const std::string send = "SD: 02 00 02 4A 31 03 78 \r\n";
    const std::string handshake = "RD: 06 \r\nSD: 05\r\n";
    const std::vector<Case> cases{
        {"'Y'", [](auto& r) { r.reply("P0Y5"); }, {ResultBox("Power Off", "Power Off Success")},
         handshake + "RD: 02  00 04 50 30 59 35 03 9\r\n\r\n"},
        {"'N'", [](auto& r) { r.reply("P0N"); }, {ResultBox("Power Off", "Power Off Fail")},
         handshake + "RD: 02  00 03 50 30 4E 03 2C\r\n\r\n"},
        {"refusal code 2", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); },
         {ReplyErrorBox(2).value()}, handshake + "RD: 02  00 03 4E 30 02 03 7E\r\n\r\n"},
        {"another letter", [](auto& r) { r.reply("P0E"); }, {},
         handshake + "RD: 02  00 03 50 30 45 03 27\r\n\r\n"},
        {"wrong check byte", [](auto& r) { r.reply("P0N").wrongCheckByte(); }, {},
         handshake + "RD: 02  00 03 50 30 4E 03 D3\r\n\r\n"},
        {"a short reply that checks", [](auto& r) { r.rawReply({0x02, 0x00, 0x03, 0x50, 0x51}); },
         {DataErrorBoxLowerCase()}, handshake + "RD: 02  00 03 50 51\r\n\r\n"},
        {"NAK", [](auto& r) { r.reply("P0Y").nak(); }, {CommErrorBoxLowerCase()},
         "RD: 15 \r\n\r\n"},
    };
    inSamCard([&](SimCard& sam) {
        // Power off needs no slot.
        type(sam.SimNo1, "none");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QTest::keyClicks(sam.BackText, "9000");
            c.answer(answer(kPowerOff));
            click(sam.Down);
            EXPECT_EQ(dialogs.boxes(), c.boxes);
            EXPECT_EQ(traceText(), send + c.reply);
            EXPECT_EQ(sam.BackText->text(), "");
        }
    });
}

}  // namespace
}  // namespace mrd
