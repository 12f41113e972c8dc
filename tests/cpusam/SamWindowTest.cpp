// The SAM window: the slot and voltage of its reset, the slot texts it refuses, the answer to
// reset, and the protocol it keeps for the whole run.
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
    const std::vector<ResetCase> cases{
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
        runResets(sam.SimReset, sam.ResetTextBack, window->session.SamProtocol,
                  resetText(0x30, 0x30), cases);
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

}  // namespace
}  // namespace mrd
