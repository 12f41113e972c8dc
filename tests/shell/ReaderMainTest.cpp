// The reader window as the operator meets it: start state, refusals, the model dialog and its
// per-model states, the baud-rate command, "Close Comm" and the end of the run.
#include "ReaderWindowFixture.h"

#include "contact/IcPage.h"
#include "link/MessageBoxes.h"
#include "magnetic/MagneticPage.h"
#include "rf/RfPage.h"
#include "shell/AboutDialog.h"
#include "shell/ModelControlStates.h"
#include "shell/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gmock/gmock.h>

#include <map>
#include <vector>

namespace mrd {
namespace {

using test::ReaderWindowFixture;

class ReaderMainTest : public ReaderWindowFixture {
protected:
    QWidget* control(const char* name) { return window->findChild<QWidget*>(name); }
    // The control's own setting, as the window set it; a disabled frame around it does not count.
    bool enabled(const char* name) { return !control(name)->testAttribute(Qt::WA_ForceDisabled); }
    // Visible as far as the window decides: the window itself is never shown here.
    bool shown(const char* name) { return !control(name)->isHidden(); }
    QString caption(const char* name) { return qobject_cast<QPushButton*>(control(name))->text(); }
};

TEST_F(ReaderMainTest, OpensWithItsStartValuesAndCardFramesDisabled)
{
    EXPECT_EQ(window->windowTitle(), "MERIDAN READER DEMO 3.2");
    EXPECT_EQ(window->size(), QSize(808, 559));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->session.DetectedModel, "");
    EXPECT_EQ(window->session.RfSector, 100);
    EXPECT_EQ(window->session.RfBlock, 100);
    EXPECT_EQ(window->session.CardStopPosition, 3);
    EXPECT_FALSE(window->session.PortOpenFlag);
    EXPECT_TRUE(window->TypeLabel->text().isEmpty());
    EXPECT_EQ(window->SSTab1->currentIndex(), 1);
    EXPECT_EQ(window->SSTab1->tabText(3), "MONITOR");

    for (const char* name : {"McardFrame3", "McardFrame4", "RFRAME", "SSTab2"})
        EXPECT_FALSE(enabled(name)) << name;
    const std::vector<std::pair<const char*, const char*>> common{
        {"IRCHOICE", "Model"}, {"IROpencom", "Setup Comm"}, {"IRCLOSECOM", "Close Comm"},
        {"IRRESET", "Reader Reset"}, {"IRcomb", "Set Baud Rate"}, {"IRCARDTYPE", "AutoTest"},
        {"IRStatus", "Status"}, {"IRPOP", "Eject"}, {"SensorState", "Sensor Status"},
        {"IRWeizhi", "Card Stop Position"}, {"IRProhibit", "Enter Control\n"},
        {"Type617Readsn", "Read SN"}, {"Type617Writesn", "Write SN"}};
    for (const auto& [name, text] : common) {
        EXPECT_TRUE(enabled(name)) << name;
        EXPECT_EQ(caption(name), text);
    }
    EXPECT_EQ(window->ic->IC24XXADDVAID->text(), "Range");
    EXPECT_EQ(window->magnetic->MCErrorNumS[2]->text(), "0");
}

TEST_F(ReaderMainTest, AllTenContactCardPagesShowWithoutScrolling)
{
    QTabBar* bar = window->ic->SSTab2->tabBar();
    ASSERT_EQ(bar->count(), 10);
    EXPECT_EQ(bar->tabText(9), "Tab 9");
    EXPECT_FALSE(bar->usesScrollButtons());
    window->show();
    EXPECT_LE(bar->tabRect(9).right(), window->ic->SSTab2->width());
    window->hide();
}

TEST_F(ReaderMainTest, RefusesBeforeAModelAndBeforeAPort)
{
    window->IROpencom_Click();
    window->IRcomb_Click();
    EXPECT_EQ(dialogs.boxes(), (std::vector<Box>{CautionBox(kChooseModelFirst),
                                                 CautionBox(kChooseModelFirst)}));
    EXPECT_TRUE(dialogs.modalsRun().empty());

    chooseModel(3);
    dialogs.clear();
    window->IRcomb_Click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kPortSetupFirst)});
    EXPECT_THAT(dialogs.modalsRun(), ::testing::ElementsAre("ComTypedialog"));
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ReaderMainTest, ModelDialogOpensOnTheMRD852AndSetsTheLabel)
{
    chooseModel(std::nullopt);
    EXPECT_EQ(window->TypeLabel->text(), "MRD-852");

    dialogs.onModal("ComTypedialog", [](ModalDialog& modal) {
        auto& dialog = as<ComTypedialog>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Card Type Setting");
        EXPECT_EQ(dialog.TypeText->text(), "MRD-852");
        EXPECT_FALSE(dialog.TypeText->isEnabled());
        EXPECT_TRUE(dialog.Command1->isEnabled());
        EXPECT_EQ(dialog.List1->count(), 5);
        EXPECT_EQ(dialog.List1->item(0)->text(), "Motor Card Reader");
        dialog.SeriesList->setCurrentRow(0);
        EXPECT_EQ(dialog.List1->count(), 2);
        EXPECT_EQ(dialog.List1->item(0)->text(), "Manual Insert Card Reader ");
        dialog.TypeText->clear();
        EXPECT_EQ(dialog.List1->count(), 0);
        dialog.Command1_Click();
        return dialog.result();
    });
    window->IRCHOICE_Click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Select Model and then Click 'OK'")});
    EXPECT_EQ(window->TypeLabel->text(), "MRD-852");
}

TEST_F(ReaderMainTest, EachModelSetsItsControlStates)
{
    struct Expect {
        QString popCaption;
        int tab;
        std::map<std::string, bool> enabled;
        std::map<std::string, bool> shown;
    };
    const std::vector<Expect> models{
        {"Eject", 1,
         {{"MFRAME", false}, {"RFRAME", false}, {"IRPOP", false}, {"IRWeizhi", false},
          {"SensorState", false}, {"IRProhibit", false}, {"Type617ClearData", false},
          {"Type617Readsn", true}, {"Type617Writesn", true}},
         {{"ReReadCardComm", false}}},
        {"Eject", 0,
         {{"MFRAME", true}, {"RFRAME", false}, {"IRPOP", false}, {"IRWeizhi", false},
          {"SensorState", false}, {"IRProhibit", false}, {"Type617ClearData", true},
          {"Type617Readsn", true}, {"Type617Writesn", true}, {"ReadCardComm", false},
          {"RCommand", true}, {"Track1Check", true}, {"Track3Check", true}},
         {{"ReReadCardComm", false}, {"ReadCardType617", true}}},
        {"Eject", 1,
         {{"MFRAME", false}, {"RFRAME", true}, {"IRPOP", true}, {"IRWeizhi", false},
          {"SensorState", false}, {"IRProhibit", false}, {"Type617ClearData", false},
          {"Type617Readsn", false}, {"Type617Writesn", false}},
         {{"ReReadCardComm", false}}},
        {"Move Card", 0,
         {{"MFRAME", true}, {"RFRAME", true}, {"IRPOP", true}, {"IRWeizhi", true},
          {"SensorState", true}, {"IRProhibit", true}, {"Type617ClearData", false},
          {"Type617Readsn", false}, {"Type617Writesn", false}, {"ReadCardComm", true},
          {"RCommand", true}, {"Track2Check", true}},
         {{"ReReadCardComm", true}, {"ReadCardType617", false}}},
        {"Eject", 0,
         {{"MFRAME", true}, {"RFRAME", true}, {"IRPOP", true}, {"IRWeizhi", false},
          {"SensorState", false}, {"IRProhibit", true}, {"Type617ClearData", false},
          {"Type617Readsn", false}, {"Type617Writesn", false}, {"ReadCardComm", true}},
         {{"ReReadCardComm", false}, {"ReadCardType617", false}}},
    };
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // Start each model from the opposite of what it sets, so that every cell is seen to act.
        for (const auto& [name, on] : models[static_cast<std::size_t>(index)].enabled)
            control(name.c_str())->setEnabled(!on);
        chooseModel(index);
        const Expect& e = models[static_cast<std::size_t>(index)];
        EXPECT_EQ(window->TypeLabel->text().toStdString(), std::string(SeriesList[static_cast<std::size_t>(index)]));
        EXPECT_EQ(caption("IRPOP"), e.popCaption);
        EXPECT_EQ(window->SSTab1->currentIndex(), e.tab);
        for (const auto& [name, on] : e.enabled)
            EXPECT_EQ(enabled(name.c_str()), on) << name;
        for (const auto& [name, on] : e.shown)
            EXPECT_EQ(shown(name.c_str()), on) << name;
    }
}

TEST_F(ReaderMainTest, UnchangedCellsKeepWhatEarlierChoicesSet)
{
    chooseModel(1);  // MRD-617: check box shown, "Read" off
    chooseModel(0);  // MRD-925 leaves both
    EXPECT_TRUE(shown("ReadCardType617"));
    EXPECT_FALSE(enabled("ReadCardComm"));
    EXPECT_FALSE(enabled("MFRAME"));

    chooseModel(3);  // MRD-852: "Move Card"
    chooseModel(2);
    EXPECT_EQ(caption("IRPOP"), "Eject");
    EXPECT_FALSE(shown("ReadCardType617"));
    EXPECT_TRUE(enabled("ReadCardComm"));
}

// The model list follows the keys as it follows the mouse: the box, its description, the label
// and the states "OK" sets all name the entry the keys selected.
TEST_F(ReaderMainTest, TheModelPickedWithTheKeysIsTheModelSet)
{
    struct Case {
        std::vector<int> keys;
        QString typed;  // type-ahead after the keys
        std::size_t model;
    };
    // From the MRD-852, where the dialog opens; each case leaves the window set for another model.
    const std::vector<Case> cases{
        {{Qt::Key_Down}, {}, 4},
        {{Qt::Key_Up}, {}, 2},
        {{Qt::Key_Home}, {}, 0},
        {{Qt::Key_Down, Qt::Key_Up}, {}, 3},
        {{Qt::Key_End}, {}, 4},
        {{Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown}, {}, 4},
        {{Qt::Key_PageUp}, {}, 0},
        {{}, "MRD-6", 1},
        {{}, {}, 3},
    };
    for (const Case& c : cases) {
        const QString model = qtext(SeriesList[c.model]);
        SCOPED_TRACE(model.toStdString());
        dialogs.onModal("ComTypedialog", [&](ModalDialog& modal) {
            auto& dialog = as<ComTypedialog>(modal);
            test::showInFront(dialog);
            EXPECT_EQ(QApplication::focusWidget(), dialog.SeriesList);
            for (int key : c.keys)
                test::typeKey(key);
            test::typeKeys(c.typed);
            EXPECT_EQ(dialog.TypeText->text(), model);
            EXPECT_EQ(dialog.List1->item(0)->text(), qtext(modelDescriptions()[c.model][0]));
            test::click(*dialog.Command1);
            return dialog.result();
        });
        window->IRCHOICE_Click();
        EXPECT_EQ(window->TypeLabel->text(), model);
        const bool mrd852 = c.model == 3;
        EXPECT_EQ(caption("IRPOP"), mrd852 ? "Move Card" : "Eject");
        EXPECT_EQ(enabled("IRWeizhi"), mrd852);
        EXPECT_EQ(enabled("SensorState"), mrd852);
        EXPECT_EQ(shown("ReReadCardComm"), mrd852);
    }
}

TEST_F(ReaderMainTest, CancelStillLeavesTheSerialNumberButtonsOff)
{
    chooseModel(0);
    ASSERT_TRUE(enabled("Type617Readsn"));
    window->magnetic->Timer954a->setEnabled(true);
    window->magnetic->Timer617a->setEnabled(true);
    chooseModel(0, false);
    EXPECT_FALSE(enabled("Type617Readsn"));
    EXPECT_FALSE(enabled("Type617Writesn"));
    EXPECT_FALSE(enabled("Type617ClearData"));
    EXPECT_FALSE(window->magnetic->Timer954a->enabled());
    EXPECT_FALSE(window->magnetic->Timer617a->enabled());
    EXPECT_EQ(window->TypeLabel->text(), "MRD-925");
}

TEST_F(ReaderMainTest, ChoosingAModelClosesAnOpenPort)
{
    readerIs("MRD-852");
    chooseModel(3);
    ASSERT_TRUE(setupPort());
    ASSERT_TRUE(port.isOpen());
    chooseModel(4);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(window->session.PortOpenFlag);
    EXPECT_TRUE(window->session.SetupOkFlag);
    EXPECT_EQ(window->session.DetectedModel, "MRD-852");
    dialogs.clear();
    window->IRcomb_Click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kPortSetupFirst)});
}

TEST_F(ReaderMainTest, BaudRateDialogSendsTheChoiceAndCancelSendsNothing)
{
    readerIs("MRD-852");
    reader.on({0x34, 0x34}).reply("P0Y");
    chooseModel(3);
    ASSERT_TRUE(setupPort());
    const std::size_t writesBefore = port.writes().size();
    dialogs.clear();

    dialogs.onModal("Combot", [this](ModalDialog& modal) {
        auto& dialog = as<Combot>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Setup Reader Baud Rate");
        EXPECT_EQ(window->session.BaudChoice, 0);
        EXPECT_TRUE(dialog.Option[3]->isChecked());
        dialog.Command2_Click();
        return dialog.result();
    });
    window->IRcomb_Click();
    EXPECT_EQ(port.writes().size(), writesBefore);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(traceText(), "");

    dialogs.onModal("Combot", [](ModalDialog& modal) {
        auto& dialog = as<Combot>(modal);
        dialog.Option[4]->setChecked(true);
        dialog.Command1_Click();
        return dialog.result();
    });
    window->IRcomb_Click();
    EXPECT_EQ(window->session.BaudChoice, 5);
    EXPECT_EQ(port.writes()[writesBefore], (Bytes{0x02, 0x00, 0x02, 0x34, 0x34, 0x03, 0x03}));
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Set Baud Rate", "Reader Baud Rate Setup Success")});
    EXPECT_EQ(port.lastSettings(), "9600n81");  // the host keeps its speed
}

TEST_F(ReaderMainTest, CloseCommClosesAndDisablesWithoutAWord)
{
    readerIs("MRD-852");
    chooseModel(3);
    ASSERT_TRUE(setupPort());
    dialogs.clear();
    window->magnetic->RsCommand->setEnabled(true);
    window->monitor->ImportText->setEnabled(false);

    window->IRCLOSECOM_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(window->session.PortOpenFlag);
    EXPECT_TRUE(window->session.SetupOkFlag);
    EXPECT_EQ(window->session.DetectedModel, "MRD-852");
    for (const char* name : {"McardFrame3", "McardFrame4", "RFRAME", "SSTab2", "RsCommand"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("RCommand"));
    EXPECT_TRUE(window->monitor->ImportText->isEnabled());

    window->IRCLOSECOM_Click();  // already closed
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(ReaderMainTest, ExitAndTheCloseBoxEndTheRunAndCloseThePort)
{
    port.openNow();
    window->EXITGRM_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(endCalls, 1);

    auto other = std::make_unique<ReaderMain>(
        ReaderServices{port, clock, dialogs, folder.path().string(), [this] { ++endCalls; }, timers});
    port.openNow();
    other->show();
    other->close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(endCalls, 2);
}

TEST(AboutDialog, EachButtonOpensItsSideAndClosesTheChooser)
{
    for (int button = 0; button < 2; ++button) {
        int readers = 0;
        int dispensers = 0;
        AboutDialog chooser([&] { ++readers; }, [&] { ++dispensers; });
        EXPECT_EQ(chooser.windowTitle(), "PROBEX 3.2");
        EXPECT_EQ(chooser.Command1->text(), "Reader");
        EXPECT_EQ(chooser.Command2->text(), "Dispenser");
        EXPECT_FALSE(chooser.Image1->pixmap().isNull());
        chooser.show();
        button == 0 ? chooser.Command1_Click() : chooser.Command2_Click();
        EXPECT_EQ(readers, button == 0 ? 1 : 0);
        EXPECT_EQ(dispensers, button == 1 ? 1 : 0);
        EXPECT_FALSE(chooser.isVisible());
    }
}

}  // namespace
}  // namespace mrd
