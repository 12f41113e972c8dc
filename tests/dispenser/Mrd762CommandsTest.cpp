// The command buttons of the MRD-762 page with the simulated dispenser: what each sends, counts
// and shows, the refusals, and the rule that one command runs at a time.
#include "DispenserWindowFixture.h"

#include "link/MessageBoxes.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "support/PtyDevice.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::click;
using test::DispenserWindowFixture;
using test::typeInto;
using test::SimMrd762;
using ::testing::ElementsAre;

class Mrd762Commands : public DispenserWindowFixture {
protected:
    Mrd762Commands()
    {
        unit.setStatus({'0', '0', '0', '0'});
        setUp762();
        dialogs.clear();
    }

    QStringList listed() const
    {
        QStringList texts;
        for (int i = 0; i < window->mrd762->List7621->count(); ++i)
            texts << window->mrd762->List7621->item(i)->text();
        return texts;
    }
    bool on(QPushButton* button) const { return !button->testAttribute(Qt::WA_ForceDisabled); }
};

TEST_F(Mrd762Commands, DispenseIsCountedWhenAcknowledgedAndItsOutcomeWhenStatusShowsIt)
{
    Mrd762Page& p = page();
    p.status.state.CardTarget762 = 0;
    click(p.Faka762);
    EXPECT_EQ(unit.commands().back(), "DC");
    EXPECT_EQ(p.Label7625->text(), "1");
    EXPECT_EQ(p.Label7626->text(), "0");
    EXPECT_TRUE(p.status.state.DispensePending762);
    EXPECT_TRUE(p.status.state.DispenseDone762);
    EXPECT_EQ(p.status.state.CardTarget762, 5);
    EXPECT_FALSE(on(p.Faka762));
    EXPECT_FALSE(on(p.Shouka762));
    EXPECT_TRUE(p.Timer762->enabled());
    EXPECT_TRUE(p.status.state.Idle762);

    click(p.AP762);
    EXPECT_EQ(listed(), QStringList{"Card Is Dispensing"});
    EXPECT_EQ(p.MRD762BACKVELUE->text(), "0800");
    click(p.AP762);
    EXPECT_EQ(listed(), QStringList({"Card Dispense Success", "Card Stopped at the Door"}));
    EXPECT_EQ(p.MRD762BACKVELUE->text(), "0001");
    EXPECT_EQ(p.Label7626->text(), "1");
    EXPECT_EQ(p.Label7628->text(), "0");
    EXPECT_TRUE(p.status.drawing.visible("Line76222"));  // out of the door

    // Not acknowledged: nothing counted, the two buttons wait for the next status.
    unit.on("DC").silent();
    p.Faka762->setEnabled(true);
    click(p.Faka762);
    EXPECT_EQ(p.Label7625->text(), "1");
    EXPECT_FALSE(p.status.state.DispensePending762);
    EXPECT_FALSE(on(p.Faka762));
    EXPECT_FALSE(on(p.Shouka762));
    EXPECT_TRUE(p.Timer762->enabled());
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(Mrd762Commands, DispenseToAPositionSendsItsDigitAndExpectsTheCardThere)
{
    Mrd762Page& p = page();
    const std::vector<std::tuple<const char*, const char*, int>> positions{
        {"Stop at Sensor 3", "FC1", 0}, {"Stop at Sensor 2", "FC6", 1},
        {"Leave Sensor 3", "FC2", 2},   {"Leave Sensor 2", "FC3", 3},
        {"Stop at Sensor 1", "FC7", 4}, {"To the Door", "FC4", 5},
        {"Out", "FC0", 6}};
    int count = 0;
    for (const auto& [text, command, target] : positions) {
        SCOPED_TRACE(text);
        p.MRD762FcAdd->setCurrentIndex(p.MRD762FcAdd->findText(text));
        click(p.FC762);
        EXPECT_EQ(unit.commands().back(), command);
        EXPECT_EQ(p.status.state.CardTarget762, target);
        EXPECT_EQ(p.Label7625->text(), QString::number(++count));
        EXPECT_TRUE(p.status.state.DispensePending762);
    }

    // A position typed outside the list: refused, nothing sent; the next click works.
    const std::size_t sent = unit.commands().size();
    typeInto(p.MRD762FcAdd, "To the door");
    click(p.FC762);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{CautionBox("Please Choose the Dispensing Position")});
    EXPECT_EQ(unit.commands().size(), sent);
    EXPECT_TRUE(p.Timer762->enabled());
    EXPECT_TRUE(p.status.state.Idle762);
    typeInto(p.MRD762FcAdd, "Out");
    click(p.FC762);
    EXPECT_EQ(unit.commands().back(), "FC0");

    // Not acknowledged: the target is kept, nothing counted.
    unit.on("FC4").nak();
    p.MRD762FcAdd->setCurrentIndex(p.MRD762FcAdd->findText("To the Door"));
    click(p.FC762);
    EXPECT_EQ(p.status.state.CardTarget762, 5);
    EXPECT_EQ(p.Label7625->text(), QString::number(count + 1));
}

TEST_F(Mrd762Commands, CaptureAndTheHiddenDispenseToTheDoor)
{
    Mrd762Page& p = page();
    click(p.Shouka762);
    EXPECT_EQ(unit.commands().back(), "CP");
    EXPECT_EQ(p.Label76212->text(), "1");
    EXPECT_TRUE(p.status.state.CapturePending762);
    click(p.AP762);
    click(p.AP762);
    EXPECT_EQ(listed(), QStringList{"Card Capture Success"});
    EXPECT_EQ(p.Label76211->text(), "1");

    p.status.List7621 = {"kept"};
    p.OutAuto762_Click();
    EXPECT_EQ(unit.commands().back(), "FC0");
    EXPECT_EQ(p.status.state.CardTarget762, 6);
    EXPECT_EQ(p.Label7625->text(), "1");
    EXPECT_THAT(p.status.List7621, ElementsAre("kept"));
}

TEST_F(Mrd762Commands, StatusRepliesAreDecodedOnlyInTheirOwnForm)
{
    Mrd762Page& p = page();
    click(p.AP762);
    EXPECT_EQ(p.MRD762BACKVELUE->text(), "0000");
    EXPECT_TRUE(p.status.state.DispenseReady762);

    struct Case {
        const char* what;
        QPushButton* button;
        const char* command;
        std::function<void(SimMrd762::Rule&)> arrange;
    };
    const std::vector<Case> cases{
        {"AP not SF", p.AP762, "AP", [](auto& r) { r.marker('S', 'I'); }},
        {"AP long", p.AP762, "AP", [](auto& r) { r.replyExtra({0x30}); }},
        {"RF short", p.RF762, "RF", [](auto& r) { r.replyCut(7); }},
        {"AP none in 500 ms", p.AP762, "AP", [](auto& r) { r.replyAfter(501ms); }},
        {"RF not acknowledged", p.RF762, "RF", [](auto& r) { r.nak(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(1s);
        unit.on(c.command) = SimMrd762::Rule();
        c.arrange(unit.on(c.command));
        p.MRD762BACKVELUE->setText("old");
        p.status.state.DispenseReady762 = false;
        click(c.button);
        EXPECT_EQ(listed(), QStringList());
        EXPECT_EQ(p.MRD762BACKVELUE->text(), "");
        EXPECT_FALSE(p.status.state.DispenseReady762);
    }
    EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 52 46 03 15 \r\nRD: \r\n"));
}

TEST_F(Mrd762Commands, RfDropsAPendingDispenseSoItIsNeverCounted)
{
    Mrd762Page& p = page();
    unit.setBusyReplies(0);  // the card is out by the time RF asks
    click(p.Faka762);
    click(p.RF762);
    EXPECT_EQ(p.MRD762BACKVELUE->text(), "001");
    click(p.AP762);
    EXPECT_EQ(p.Label7626->text(), "0");
    EXPECT_EQ(p.Label7627->text(), "0");
}

TEST_F(Mrd762Commands, ResetShowsItsBoxUnlessACardIsInThePathBeforeAnyDispense)
{
    Mrd762Page& p = page();
    const Box resetBox = ResultBox("Message",
                                   "Reset Success\r\nChecking Working Situation\r\n"
                                   "Wait for 2 Sec for Next Operation");
    const std::vector<std::tuple<bool, bool, bool>> cases{
        // DispenseDone762, CardInPath762, box
        {true, true, true}, {true, false, true}, {false, false, true}, {false, true, false}};
    for (const auto& [done, inPath, box] : cases) {
        SCOPED_TRACE(std::to_string(done) + std::to_string(inPath));
        dialogs.clear();
        p.status.state.DispenseDone762 = done;
        p.status.state.CardInPath762 = inPath;
        p.status.state.LastDispenseOk762 = true;
        p.Autostop762->setEnabled(true);
        p.CloseCom762->setEnabled(false);
        p.shoukatime762->setEnabled(true);
        p.Timer762->setInterval(100);
        click(p.RS762);
        EXPECT_EQ(unit.commands().back(), "RS");
        EXPECT_EQ(dialogs.boxes(), box ? std::vector<Box>{resetBox} : std::vector<Box>{});
        EXPECT_EQ(p.Timer762->interval(), 1000);
        EXPECT_TRUE(p.Timer762->enabled());
        EXPECT_FALSE(p.shoukatime762->enabled());
        EXPECT_FALSE(p.status.state.LastDispenseOk762);
        EXPECT_TRUE(on(p.Faka762) && on(p.Shouka762) && on(p.CloseCom762) && on(p.Autofaka762));
        EXPECT_FALSE(on(p.Autostop762));
    }

    // While the box is open the reset still holds the page: a click on another button is lost.
    p.status.state.DispenseDone762 = true;
    dialogs.onBox([&](const Box&) {
        EXPECT_FALSE(p.Timer762->enabled());
        click(p.Faka762);
        click(p.AP762);
    });
    const std::size_t sent = unit.commands().size();
    click(p.RS762);
    EXPECT_EQ(unit.commands().size(), sent + 1);
    EXPECT_EQ(p.Label7625->text(), "0");
    click(p.Faka762);  // and nothing was queued: this one runs
    EXPECT_EQ(unit.commands().back(), "DC");
}

TEST_F(Mrd762Commands, ChangeBaudRateSendsTheSpeedsDigitThenClosesThePort)
{
    Mrd762Page& p = page();
    typeInto(p.cmbBaut762, "115200");
    click(p.CS762);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Invalid Baud Rate Setting")});
    EXPECT_EQ(unit.commands().back(), "AP");  // the setup's, nothing since
    EXPECT_TRUE(port762.isOpen());

    dialogs.clear();
    unit.on("CS5").nak();
    p.cmbBaut762->setCurrentIndex(p.cmbBaut762->findText("38400"));
    click(p.CS762);
    EXPECT_EQ(unit.commands().back(), "CS5");
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(port762.isOpen());

    unit.on("CS5") = SimMrd762::Rule();
    click(p.CS762);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Information", "Baud Rate Setting Success\r\nBaud Rate\r\n"
                                                        "38400\r\nPlease reset comm. port")});
    EXPECT_FALSE(port762.isOpen());
    EXPECT_FALSE(on(p.CS762));
    EXPECT_FALSE(p.Timer762->enabled());
}

TEST_F(Mrd762Commands, SetQuantityToZero)
{
    Mrd762Page& p = page();
    click(p.Faka762);
    click(p.Shouka762);
    p.status.counters.dispenseRate = "33.33";
    click(p.CLEARDATA762);
    for (QLabel* value : {p.Label7625, p.Label7626, p.Label7627, p.Label7628, p.Label76212,
                          p.Label76211, p.Label76210, p.Label7629})
        EXPECT_EQ(value->text(), "0") << value->objectName().toStdString();
}

TEST(Mrd762OnARealPort, SetupAndADispenseThroughAPseudoTerminal)
{
    SimMrd762 unit;
    test::PtyDevice pty(unit);
    setenv("MRD_COM2", pty.slavePath().c_str(), 1);
    QtSerialPort port762;
    QtSerialPort port781;
    SystemClock clock;
    QtWindowTimers timers;
    test::RecordingDialogs dialogs;
    Fakamain window({port762, port781, clock, dialogs, {}, timers});

    dialogs.onModal("ComPortSet762", [](ModalDialog& modal) {
        auto& dialog = *qobject_cast<ComPortSet*>(static_cast<QtModalDialog&>(modal).dialog());
        typeInto(dialog.PortCombo, "COM2");
        click(dialog.Command1);
        return dialog.result();
    });
    click(window.mrd762->ComSet762);
    unsetenv("MRD_COM2");
    ASSERT_TRUE(port762.isOpen());
    EXPECT_TRUE(dialogs.boxes().empty());

    click(window.mrd762->Faka762);
    EXPECT_EQ(window.monitor->text(), "SD: 02 44 43 03 06 \r\nRD: 06\r\nSD: 05\r\n");
    EXPECT_EQ(window.mrd762->Label7625->text(), "1");
    pty.locked([&] { EXPECT_THAT(unit.commands(), ElementsAre("AP", "DC")); });
    click(window.Endprg);
    EXPECT_FALSE(port762.isOpen());
}

}  // namespace
}  // namespace mrd
