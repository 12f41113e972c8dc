// "Setup Comm": the port dialog's checks, each way opening the port and finding the reader can
// end, and the model check that follows a successful setup, on the fake port and on a real tty.
#include "ReaderWindowFixture.h"

#include "contact/IcPage.h"
#include "link/MessageBoxes.h"
#include "magnetic/MagneticPage.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "rf/RfPage.h"
#include "support/PtyDevice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <cstdlib>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::ReaderWindowFixture;

const char* const kUnitNotDetected =
    "Unit not detected\r\n1.Comm port setup error\r\n2.No power on Unit\r\n"
    "3.Communication line not connected";

class PortSetup : public ReaderWindowFixture {
protected:
    PortSetup() { chooseModel(3); }

    bool cardFramesEnabled()
    {
        return window->ic->SSTab2->isEnabled() && window->rf->RFRAME->isEnabled()
               && window->magnetic->McardFrame3->isEnabled()
               && window->magnetic->McardFrame4->isEnabled();
    }
    bool cardFramesDisabled()
    {
        return !window->ic->SSTab2->isEnabled() && !window->rf->RFRAME->isEnabled()
               && !window->magnetic->McardFrame3->isEnabled()
               && !window->magnetic->McardFrame4->isEnabled();
    }
};

TEST_F(PortSetup, ChecksTheBoxesInOrderAndReportsOnlyTheFirst)
{
    const std::array<std::string, 5> good{"COM1", "9600 bits/s", "None", "8 bits", "1 bit"};
    const std::vector<std::pair<std::array<std::string, 5>, const char*>> cases{
        {{"com1", "9600 bits/s", "None", "8 bits", "1 bit"}, "Comm Port Setup Invalid"},
        {{"COM9", "9600 bits/s", "None", "8 bits", "1 bit"}, "Comm Port Setup Invalid"},
        {{"COM1", "9600", "None", "8 bits", "1 bit"}, "Baud Rate Setup Invalid"},
        {{"COM1", "9600 bits/s", "none", "8 bits", "1 bit"}, "Parity Setup Invalid"},
        {{"COM1", "9600 bits/s", "None", "6 bits", "1 bit"}, "Data Bits Setup Invalid"},
        {{"COM1", "9600 bits/s", "None", "8 bits", "1 bits"}, "Stop Bits Setup Invalid"},
        {{"COM1", "9600 bits/s", "Mark", "8 bits", "3 bits"}, "Parity Setup Invalid"},
        {{" COM1", "115200 bits/s", "None", "8 bits", "1 bit"}, "Comm Port Setup Invalid"},
        // Typed key by key, each of these is the start of an entry of its list.
        {{"COM", "9600 bits/s", "None", "8 bits", "1 bit"}, "Comm Port Setup Invalid"},
        {{"COM1", "96", "None", "8 bits", "1 bit"}, "Baud Rate Setup Invalid"},
        {{"COM1", "9600 bits/s", "N", "8 bits", "1 bit"}, "Parity Setup Invalid"},
        {{"COM1", "9600 bits/s", "None", "8", "1 bit"}, "Data Bits Setup Invalid"},
        {{"COM1", "9600 bits/s", "None", "8 bits", "2"}, "Stop Bits Setup Invalid"},
    };
    for (const auto& [texts, caution] : cases) {
        SCOPED_TRACE(caution);
        dialogs.clear();
        EXPECT_FALSE(setupPort(texts));
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(caution)});
        EXPECT_EQ(port.lastPortNumber(), 0);  // nothing opened
    }

    // The refused box gets the focus, and the dialog stays as it was.
    dialogs.onModal("comportset", [](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        test::typeInto(*dialog.BaudCombo, "9600");
        test::click(*dialog.OK);
        EXPECT_EQ(dialog.focusWidget(), dialog.BaudCombo);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        test::click(*dialog.Cancel);
        return dialog.result();
    });
    window->IROpencom_Click();
}

// Qt's own editable box would complete "9600" to "9600 bits/s" as it is typed and swap "com1" for
// "COM1" when Enter is pressed or the focus leaves: what the operator typed must reach OK as typed.
TEST_F(PortSetup, TypedTextReachesOkAsTypedThroughEnterAndFocusChanges)
{
    dialogs.onModal("comportset", [this](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        test::typeInto(*dialog.PortCombo, "com1");
        test::typeInto(*dialog.ParityCombo, "none");
        EXPECT_EQ(dialog.PortCombo->currentText(), "com1");
        test::typeKey(Qt::Key_Return);  // Enter presses OK
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm Port Setup Invalid")});
        EXPECT_EQ(dialog.focusWidget(), dialog.PortCombo);

        dialogs.clear();
        test::chooseFromList(*dialog.PortCombo, "COM2");
        EXPECT_EQ(dialog.PortCombo->currentText(), "COM2");
        test::click(*dialog.OK);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Parity Setup Invalid")});
        EXPECT_EQ(dialog.focusWidget(), dialog.ParityCombo);
        EXPECT_EQ(dialog.ParityCombo->currentText(), "none");

        // Nothing typed joined a list.
        EXPECT_EQ(dialog.PortCombo->count(), 8);
        EXPECT_EQ(dialog.ParityCombo->count(), 3);
        test::click(*dialog.Cancel);
        return dialog.result();
    });
    window->IROpencom_Click();
    EXPECT_EQ(port.lastPortNumber(), 0);
}

TEST_F(PortSetup, EntriesChosenFromTheListsAreTaken)
{
    readerIs("MRD-852");
    dialogs.onModal("comportset", [](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        test::chooseFromList(*dialog.PortCombo, "COM2");
        test::chooseFromList(*dialog.BaudCombo, "38400 bits/s");
        test::chooseFromList(*dialog.ParityCombo, "Odd");
        test::chooseFromList(*dialog.DatabitCombo, "7 bits");
        test::chooseFromList(*dialog.StopbitCombo, "2 bits");
        test::click(*dialog.OK);
        return dialog.result();
    });
    window->IROpencom_Click();
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(port.lastPortNumber(), 2);
    EXPECT_EQ(port.lastSettings(), "38400o72");
    EXPECT_TRUE(window->session.PortOpenFlag);
}

TEST_F(PortSetup, OpensWithTheChosenSettingsAndDefaultsWhenUntouched)
{
    readerIs("MRD-852");
    dialogs.onModal("comportset", [](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Communication Setting");
        EXPECT_EQ(dialog.PortCombo->currentText(), "COM1");
        EXPECT_EQ(dialog.BaudCombo->currentText(), "9600 bits/s");
        EXPECT_EQ(dialog.ParityCombo->currentText(), "None");
        EXPECT_EQ(dialog.DatabitCombo->currentText(), "8 bits");
        EXPECT_EQ(dialog.StopbitCombo->currentText(), "1 bit");
        EXPECT_EQ(dialog.BaudCombo->count(), 6);
        // Each box's list opens on the entry it shows, and the arrows step on from there.
        for (QComboBox* box : {dialog.PortCombo, dialog.BaudCombo, dialog.ParityCombo,
                               dialog.DatabitCombo, dialog.StopbitCombo})
            EXPECT_EQ(box->itemText(box->currentIndex()), box->currentText());
        test::pressKeyOn(*dialog.BaudCombo, Qt::Key_Down);
        EXPECT_EQ(dialog.BaudCombo->currentText(), "19200 bits/s");
        test::typeKey(Qt::Key_Up);
        dialog.OK_Click();
        return dialog.result();
    });
    window->IROpencom_Click();
    EXPECT_EQ(port.lastPortNumber(), 1);
    EXPECT_EQ(port.lastSettings(), "9600n81");

    EXPECT_TRUE(setupPort({"COM3", "38400 bits/s", "Even", "7 bits", "2 bits"}));
    EXPECT_EQ(port.lastPortNumber(), 3);
    EXPECT_EQ(port.lastSettings(), "38400e72");
}

TEST_F(PortSetup, EachOutcomeSetsPortFlagsAndFrames)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool accepted;
        std::vector<Box> boxes;
        bool portOpen;
        bool flags;
    };
    const std::vector<Case> cases{
        {"success", [this] { readerIs("MRD-852"); }, true, {}, true, true},
        {"unit not detected", [this] { reader.on({0x31, 0x30}).silent(); }, false,
         {CautionBox(kUnitNotDetected)}, false, false},
        {"negative status reply",
         [this] { reader.on({0x31, 0x30}).reply(Bytes{'N', '0', 0x00}); }, false,
         {ReplyErrorBox(0).value(), CautionBox(kUnitNotDetected)}, false, false},
        {"no such port", [this] { port.setOpenResult(OpenResult::NoSuchPort); },
         false, {CautionBox("Comm Port Selection Invalid, Please Select Right Comm. Port")},
         false, false},
        {"in use", [this] { port.setOpenResult(OpenResult::InUse); }, false,
         {CautionBox("Comm. Port is Used for Some Equipment, Please Select Other One")}, false,
         false},
        {"no permission",
         [this] {
             port.setOpenResult(OpenResult::Failed, "/dev/ttyS0: Permission denied");
         },
         false, {CautionBox("/dev/ttyS0: Permission denied")}, false, false},
        // The reply stops short: no box, and the port stays open until the next try.
        {"ACK without header", [this] { reader.on({0x31, 0x30}).noHeader(); },
         false, {}, true, false},
        {"letter neither Y nor N",
         [this] {
             reader.on({0x31, 0x30}).reply("P0?");
             reader.on({0x30, 0x30}).reply("P0MRD-852 V1.00");
         },
         true, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        port.setOpenResult(OpenResult::Ok);
        window->session.TrackBinMode = -1;
        window->setCardFramesEnabled(!c.accepted);
        dialogs.clear();
        c.arrange();
        clock.advance(30s);

        EXPECT_EQ(setupPort(), c.accepted);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(port.isOpen(), c.portOpen);
        EXPECT_EQ(window->session.PortOpenFlag, c.flags);
        EXPECT_EQ(window->session.SetupOkFlag, c.flags);
        EXPECT_TRUE(c.accepted ? cardFramesEnabled() : cardFramesDisabled());
        EXPECT_EQ(window->session.TrackBinMode, 0);
        port.close();
    }
}

TEST_F(PortSetup, FullSetupTraceAndModelConfirmed)
{
    readerIs("MRD-852");
    window->monitor->CheckRecord->setChecked(true);
    ASSERT_TRUE(setupPort());
    EXPECT_EQ(traceText(),
              "SD: 02 00 02 31 30 03 02 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 03 50 30 59 03 3B \r\n\r\n"
              "SD: 02 00 02 30 30 03 03 \r\n"
              "RD: 06 \r\n"
              "SD: 05\r\n"
              "RD: 02 00 10 50 30 4D 52 44 2D 38 35 32 20 56 31 2E 30 30 20 03 71 \r\n\r\n");
    EXPECT_EQ(window->session.DetectedModel, "MRD-852");
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(window->monitor->SDTDText->textCursor().position(), 0);  // the caret stayed
}

TEST_F(PortSetup, ModelCheckSetsTheSecondSetOfStates)
{
    struct Case {
        int model;
        std::string readerModel;
        bool cmdRVelue;  // its state after the check, starting from on
        std::string detected;
    };
    const std::vector<Case> cases{
        {0, "MRD-925", false, "MRD-925"},  // off only when the reader confirms the MRD-925
        {0, "MRD-852", true, ""},
        {2, "MRD-743", true, "MRD-745"},
        {4, "MRD-954", true, "MRD-954"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readerModel);
        window->session.DetectedModel.clear();
        chooseModel(c.model);
        window->rf->CmdRVelue->setEnabled(true);
        reader = test::SimReader();
        readerIs(c.readerModel);
        dialogs.clear();
        ASSERT_TRUE(setupPort());
        EXPECT_EQ(window->rf->CmdRVelue->testAttribute(Qt::WA_ForceDisabled), !c.cmdRVelue);
        EXPECT_EQ(window->session.DetectedModel, c.detected);
        EXPECT_EQ(dialogs.boxes().size(), c.detected.empty() ? 1u : 0u);
        EXPECT_TRUE(window->ic->SSTab2->isEnabled());
    }
}

TEST_F(PortSetup, CancelAfterASetupRunsTheModelCheckAgainButNotAfterAFailure)
{
    readerIs("MRD-852");
    ASSERT_TRUE(setupPort());
    const std::size_t writes = port.writes().size();
    dialogs.onModal("comportset", [](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        dialog.Cancel_Click();
        return dialog.result();
    });
    window->IROpencom_Click();
    EXPECT_TRUE(port.isOpen());
    ASSERT_EQ(port.writes().size(), writes + 2);
    EXPECT_EQ(port.writes()[writes], (Bytes{0x02, 0x00, 0x02, 0x30, 0x30, 0x03, 0x03}));

    reader.on({0x31, 0x30}).silent();
    EXPECT_FALSE(setupPort());  // "Unit not detected", then Cancel
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(window->session.PortOpenFlag);
    EXPECT_EQ(port.writes().back(), (Bytes{0x02, 0x00, 0x02, 0x31, 0x30, 0x03, 0x02}));
}

TEST_F(PortSetup, ThroughTheRealSerialPortOnAPseudoTerminal)
{
    test::SimReader ptyReader;
    ptyReader.on({0x31, 0x30}).reply("P0Y");
    ptyReader.on({0x30, 0x30}).reply("P0MRD-852 V1.00 ");
    test::PtyDevice pty(ptyReader);
    setenv("MRD_COM1", pty.slavePath().c_str(), 1);

    QtSerialPort realPort;
    SystemClock realClock;
    QtWindowTimers realTimers;
    ReaderMain realWindow({realPort, realClock, dialogs, folder.path().string(), {}, realTimers});
    dialogs.onModal("ComTypedialog", [](ModalDialog& modal) {
        auto& dialog = as<ComTypedialog>(modal);
        dialog.Command1_Click();
        return dialog.result();
    });
    realWindow.IRCHOICE_Click();
    dialogs.onModal("comportset", [](ModalDialog& modal) {
        auto& dialog = as<comportset>(modal);
        dialog.OK_Click();
        return dialog.result();
    });
    realWindow.IROpencom_Click();
    unsetenv("MRD_COM1");

    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(realWindow.session.PortOpenFlag);
    EXPECT_EQ(realWindow.session.DetectedModel, "MRD-852");
    EXPECT_THAT(realWindow.monitor->text(), ::testing::StartsWith("SD: 02 00 02 30 30 03 03 \r\n"));
    realWindow.IRCLOSECOM_Click();
    EXPECT_FALSE(realPort.isOpen());
}

}  // namespace
}  // namespace mrd
