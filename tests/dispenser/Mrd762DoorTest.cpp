// The MRD-762's hidden door buttons with the simulated dispenser: the door query, the door dialog
// and the door command, and what the background poll does while the dialog is open.
#include "DispenserWindowFixture.h"

#include "dispenser/DoorDialog762.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::SimMrd762;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Mrd762Door : public DispenserWindowFixture {
protected:
    // The page is set up before the dialogs are cleared and the command count is noted, so sent()
    // and dialogs.boxes() show only what a test itself causes.
    Mrd762Door()
    {
        unit.setStatus({'0', '0', '0', '0'});
        setUp762();
        dialogs.clear();
        sentBefore = unit.commands().size();
    }

    // The door dialog as the operator sees it: what it shows, then `operate` on it.
    void onDoorDialog(std::function<void(DoorDialog762&)> operate)
    {
        // The handler is found by the dialog's class name. It reads both boxes before `operate`
        // changes them, so `shown` keeps what the dialog opened with, and the dialog's result
        // becomes the modal's return value.
        dialogs.onModal("DoorDialog762", [this, operate](ModalDialog& modal) {
            auto& dialog =
                *qobject_cast<DoorDialog762*>(static_cast<QtModalDialog&>(modal).dialog());
            shown.push_back({dialog.Door1->isChecked(), dialog.Door2->isChecked()});
            operate(dialog);
            return dialog.result();
        });
    }

    std::vector<std::string> sent() const
    {
        // The offset is cast because iterator arithmetic takes a signed difference. sentBefore is
        // always taken from the same vector's size, so the range stays valid.
        return {unit.commands().begin() + static_cast<std::ptrdiff_t>(sentBefore),
                unit.commands().end()};
    }

    std::size_t sentBefore = 0;
    // One pair per dialog opened: whether the first and the second door box were ticked when it
    // appeared.
    std::vector<std::pair<bool, bool>> shown;
};

TEST_F(Mrd762Door, StatusAndSettingFromTheReplyToTheCommand)
{
    Mrd762Page& p = page();
    // This reply is expected to give the door status {'1','0'}, and the dialog opens with only the
    // first door ticked.
    unit.on("SI").rawReply({0x02, 0x53, 0x49, 0x31, 0x30, 0x03, 0x1A});
    onDoorDialog([](DoorDialog762& d) { click(d.OKButton); });
    click(p.SI762);
    EXPECT_EQ(p.DoorStatus762, (DoorBytes762{'1', '0'}));
    EXPECT_THAT(shown, ElementsAre(std::pair{true, false}));
    EXPECT_EQ(traceText(), "SD: 02 53 49 03 1B \r\nRD: 06\r\nSD: 05\r\n"
                           "RD: 02 53 49 31 30 03 1A \r\n");

    // The operator turns the first door off and the second on.
    onDoorDialog([](DoorDialog762& d) {
        // Each click toggles a box, so {'1','0'} becomes {'0','1'}. That is the setting stored and
        // the IN01 sent.
        click(d.Door1);
        click(d.Door2);
        click(d.OKButton);
    });
    click(p.IN762);
    // "SI" shows twice because the setting button queries the doors again before it opens its
    // dialog.
    EXPECT_THAT(sent(), ElementsAre("SI", "SI", "IN01"));
    EXPECT_EQ(p.DoorSetting762, (DoorBytes762{'0', '1'}));
    // The trace starts with the setting command's frame, not with the query the same click sent
    // before it.
    EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 49 4E 30 31 03 07 \r\nRD: 06\r\n"));
    EXPECT_THAT(dialogs.boxes(), ElementsAre(ResultBox("Message", "Door Setting Success")));

    dialogs.clear();
    // After a refused setting the operator gets a caution box instead of the success box, and the
    // page is idle again.
    unit.on("IN01").nak();
    click(p.IN762);
    EXPECT_THAT(dialogs.boxes(), ElementsAre(CautionBox("Door Setting Fail")));
    EXPECT_TRUE(p.status.state.Idle762);
}

TEST_F(Mrd762Door, RepliesThatGiveNoDoorBytesSendNoSetting)
{
    Mrd762Page& p = page();
    // One handler serves every case. None of these replies may open the dialog, so `shown` must
    // stay empty at the end.
    onDoorDialog([](DoorDialog762& d) { click(d.OKButton); });
    struct Case {
        const char* what;
        std::function<void(SimMrd762::Rule&)> reply;
        const char* traced;  // how the trace ends
    };
    const std::vector<Case> cases{
        {"door bytes 0", [](auto& r) { r.rawReply({0x02, 0x53, 0x49, 0x00, 0x00, 0x03, 0x1B}); },
         "SD: 05\r\nRD: 02 53 49 00 00 03 1B \r\n"},
        {"six bytes", [](auto& r) { r.replyCut(6); }, "SD: 05\r\nRD: 02 53 49 30 30 03 \r\n"},
        {"one byte", [](auto& r) { r.replyCut(1); }, "SD: 05\r\nRD: 02 \r\n"},
        {"not acknowledged", [](auto& r) { r.nak(); }, "SD: 02 53 49 03 1B \r\nRD: \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule is reset first, so the cut or NAK of the case before does not carry over.
        unit.on("SI") = SimMrd762::Rule();
        c.reply(unit.on("SI"));
        sentBefore = unit.commands().size();
        // Presetting {'1','1'} lets a case show that the status was cleared to zeros. The "door
        // bytes 0" reply gives zeros either way, so that case is not checked.
        p.DoorStatus762 = {'1', '1'};
        click(p.IN762);
        // Only the query goes out: no setting command follows any of these replies.
        EXPECT_THAT(sent(), ElementsAre("SI"));
        EXPECT_THAT(traceText(), ::testing::EndsWith(c.traced));
        if (std::string_view(c.what) != "door bytes 0") {
            EXPECT_EQ(p.DoorStatus762, (DoorBytes762{0, 0}));
        }
        EXPECT_TRUE(p.status.state.Idle762);
    }
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
}

TEST_F(Mrd762Door, CancelSendsNothing)
{
    Mrd762Page& p = page();
    // After Cancel the first byte of the preset setting is 0. Cancelling clears the stored setting
    // instead of keeping the old one.
    p.DoorSetting762 = {'1', '1'};
    onDoorDialog([](DoorDialog762& d) { click(d.CancelButton); });
    click(p.IN762);
    EXPECT_THAT(sent(), ElementsAre("SI"));
    EXPECT_EQ(p.DoorSetting762[0], 0);
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
    EXPECT_TRUE(p.status.state.Idle762);
}

TEST_F(Mrd762Door, ThePollRunsWhileTheSettingIsChosenNotWhileTheStatusIsShown)
{
    Mrd762Page& p = page();
    std::size_t polls = 0;
    onDoorDialog([&](DoorDialog762& d) {
        const std::size_t before = unit.commands().size();
        // A second of timers inside the open dialog counts how many commands the background poll
        // sends meanwhile.
        timers.runFor(1s);
        polls = unit.commands().size() - before;
        click(d.Door1);
        click(d.OKButton);
    });
    click(p.SI762);
    EXPECT_EQ(polls, 0u);
    click(p.IN762);
    // The status dialog saw none; the setting dialog let the poll run more than twice.
    EXPECT_GT(polls, 2u);
    // Ticking the first door from the all-zero status gives IN10, and the simulated unit's door
    // takes on those bytes.
    EXPECT_EQ(unit.commands().back(), "IN10");
    EXPECT_EQ(unit.door(), (std::array<std::uint8_t, 2>{'1', '0'}));
}

}  // namespace
}  // namespace mrd
