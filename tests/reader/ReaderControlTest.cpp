// The buttons of "Common" that talk to the reader itself, on the whole reader window: their
// refusals, the dispatch by model, the option and result dialogs, and the pages a detection shows.
#include "shell/ReaderWindowFixture.h"

#include "contact/IcPage.h"
#include "link/MessageBoxes.h"
#include "reader/Read617Sn.h"
#include "reader/ReaderControl.h"
#include "reader/ResetOptionForm.h"
#include "reader/SensorStateForm.h"
#include "reader/Write617Sn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using test::ReaderWindowFixture;

const Bytes kReset{0x30, 0x30};
const Bytes kStatus{0x31, 0x30};

class ReaderControlTest : public ReaderWindowFixture {
protected:
    ReaderControl& control() { return *window->control; }
    // Picks option `index` (1 to 3) in the reset dialog and presses OK, or Cancel for 0.
    void answerReset(int index)
    {
        dialogs.onModal("ResetOptionForm", [index](ModalDialog& modal) {
            auto& dialog = as<ResetOptionForm>(modal);
            if (index == 0) {
                dialog.Command2_Click();
            } else {
                QRadioButton* options[] = {dialog.Option1, dialog.Option2, dialog.Option3};
                options[index - 1]->setChecked(true);
                dialog.Command1_Click();
            }
            return dialog.result();
        });
    }
    void record(bool on) { window->monitor->CheckRecord->setChecked(on); }
};

TEST_F(ReaderControlTest, EveryButtonWantsAModelFirst)
{
    port.openNow();
    window->session.PortOpenFlag = true;
    for (QPushButton* button : {window->IRRESET, window->IRStatus, window->IRCARDTYPE,
                                window->SensorState, window->Type617Readsn, window->Type617Writesn})
        button->click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>(6, CautionBox(kChooseModelFirst)));
    EXPECT_TRUE(dialogs.modalsRun().empty());
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ReaderControlTest, ButtonsWithoutModelDispatchWantAPort)
{
    ready("MRD-852", "MRD-852", false);
    for (QPushButton* button : {window->IRCARDTYPE, window->SensorState, window->Type617Readsn,
                                window->Type617Writesn})
        button->click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>(4, CautionBox(kPortSetupFirst)));
    EXPECT_TRUE(dialogs.modalsRun().empty());
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ReaderControlTest, ResetAndStatusRunOnlyForTheConfirmedModel)
{
    struct Case {
        const char* label;
        const char* detected;
        bool portOpen;
        std::string_view refusal;  // empty: the command runs
    };
    const std::vector<Case> cases{
        {"MRD-852", "", false, kPortSetupFirst},
        {"MRD-852", "", true, kChooseProperModel},
        {"MRD-852", "MRD-954", true, kChooseProperModel},
        {"MRD-743/745", "MRD-743", true, kChooseProperModel},
        {"MRD-743/745", "MRD-745", false, kPortSetupFirst},  // after "Close Comm"
        {"MRD-743/745", "MRD-745", true, ""},
        {"MRD-925", "MRD-925", true, ""},
        {"MRD-617", "MRD-617", true, ""},
        {"MRD-954", "MRD-954", true, ""},
        {"MRD-852", "MRD-852", true, ""},
    };
    reader.on(kReset).reply("P0Y");
    reader.on(kStatus).reply("P0Y");
    answerReset(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " / " + c.detected);
        for (bool reset : {true, false}) {
            ready(c.label, c.detected, c.portOpen);
            window->monitor->append("earlier\r\n");
            const auto sent = reader.commands().size();
            reset ? control().IRRESET_Click() : control().IRStatus_Click();
            if (c.refusal.empty()) {
                EXPECT_EQ(reader.commands().size(), sent + 1);
                continue;
            }
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(c.refusal)});
            EXPECT_EQ(reader.commands().size(), sent);
            // Only the status query starts its trace afresh before refusing.
            EXPECT_EQ(traceText(), reset ? "earlier\r\n" : "");
        }
    }
    EXPECT_THAT(dialogs.modalsRun(), ::testing::Each("ResetOptionForm"));
    EXPECT_EQ(dialogs.modalsRun().size(), 3u);  // MRD-743/745, MRD-954, MRD-852
}

TEST_F(ReaderControlTest, ResetDialogOffersTheModelsOptions)
{
    struct Case {
        const char* label;
        const char* detected;
        std::vector<QString> shown;
    };
    const std::vector<Case> cases{
        {"MRD-743/745", "MRD-745", {"Reset Without Eject", "Reset With Eject"}},
        {"MRD-954", "MRD-954", {"Reset Without Eject", "Reset With Eject"}},
        {"MRD-852", "MRD-852",
         {"Reset Without Eject", "Reset and Eject to Front", "Reset and Eject to Rear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ready(c.label, c.detected);
        std::vector<QString> shown;
        dialogs.onModal("ResetOptionForm", [&](ModalDialog& modal) {
            auto& dialog = as<ResetOptionForm>(modal);
            EXPECT_EQ(dialog.windowTitle(), "Reader Reset");
            EXPECT_EQ(dialog.Frame1->title(), "Reset Option");
            EXPECT_TRUE(dialog.Option1->isChecked());
            for (QRadioButton* option : {dialog.Option1, dialog.Option2, dialog.Option3})
                if (!option->isHidden())
                    shown.push_back(option->text());
            dialog.Command2_Click();
            return dialog.result();
        });
        control().IRRESET_Click();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ReaderControlTest, ResetSendsTheOptionChosenAndCancelSendsNothing)
{
    readerIs("MRD-852");
    reader.on({0x30, 0x32}).reply("P0MRD-852 V2.10");
    chooseModel(3);
    ASSERT_TRUE(setupPort());
    ASSERT_EQ(window->session.DetectedModel, "MRD-852");

    answerReset(3);
    dialogs.clear();
    window->IRRESET->click();
    EXPECT_EQ(reader.commands().back(), (Bytes{0x30, 0x32}));
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Manufacturer Information", "MRD-852 V2.10")});

    const auto sent = port.writes().size();
    answerReset(0);
    dialogs.clear();
    window->IRRESET->click();
    EXPECT_EQ(port.writes().size(), sent);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(traceText(), "");

    record(true);
    window->monitor->append("kept\r\n");
    window->IRRESET->click();
    EXPECT_EQ(traceText(), "kept\r\n");
}

TEST_F(ReaderControlTest, DetectionBringsTheCardsPagesForward)
{
    ready("MRD-617", "MRD-617");
    reader.on({0x31, 0x31}).reply("P023");
    dialogs.onBox([this](const Box&) {
        EXPECT_EQ(window->SSTab1->currentIndex(), 2);
        EXPECT_EQ(window->ic->SSTab2->currentIndex(), 4);
    });
    window->IRCARDTYPE->click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Auto Test", "24C08")});
    EXPECT_EQ(traceText(), "SD: 02 00 02 31 31 03 03 \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02 00 04 50 30 32 33 03 64 \r\n\r\n");

    dialogs.onBox({});
    ready("MRD-954", "MRD-852");  // the confirmed model does not matter here
    reader.on({0x31, 0x31}).reply("P000");
    control().IRCARDTYPE_Click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Auto Test", "RF Card")});
    EXPECT_EQ(window->SSTab1->currentIndex(), 1);
    EXPECT_EQ(window->ic->SSTab2->currentIndex(), 4);

    ready("MRD-999", "");
    control().IRCARDTYPE_Click();
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{CautionBox("No AutoTest command for this sample")});
}

TEST_F(ReaderControlTest, MRD852MovesTheCardFirstAndAsksOnlyWhenItGotThere)
{
    ready("MRD-852", "");
    reader.on({0x32, 0x2F}).reply("P0E");
    reader.on({0x31, 0x31}).reply("P010");
    control().IRCARDTYPE_Click();
    EXPECT_THAT(reader.commands(), ElementsAre(Bytes{0x32, 0x2F}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Move Card", "No Card In The Reader")});

    reader.on({0x32, 0x2F}).reply("P0Y");
    dialogs.clear();
    control().IRCARDTYPE_Click();
    EXPECT_THAT(reader.commands(),
                ElementsAre(Bytes{0x32, 0x2F}, Bytes{0x32, 0x2F}, Bytes{0x31, 0x31}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Auto Test", "CPU CARD(T=0)")});
    EXPECT_EQ(window->ic->SSTab2->currentIndex(), 0);
    EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 00 02 31 31 03 03 \r\n"));

    record(true);
    window->monitor->clear();
    control().IRCARDTYPE_Click();
    EXPECT_THAT(traceText(), ::testing::StartsWith("SD: 02 00 02 32 2F 03 1E \r\n"));
    EXPECT_THAT(traceText(), ::testing::HasSubstr("\r\n\r\nSD: 02 00 02 31 31 03 03 \r\n"));
}

TEST_F(ReaderControlTest, SensorWindowShowsEachStateInItsRow)
{
    struct Case {
        const char* states;
        std::vector<QString> values;
    };
    const std::vector<Case> cases{
        {"11111111", {"On", "On", "On", "On", "On", "On", "Mechanical Shutter is Open",
                      "One card is in the Shutter"}},
        {"00000000", {"Off", "Off", "Off", "Off", "Off", "Off", "Mechanical Shutter is Close",
                      "No card is in the Shutter"}},
        {"01x10101", {"Off", "On", "", "On", "Off", "On", "Mechanical Shutter is Close",
                      "One card is in the Shutter"}},
    };
    ready("MRD-852", "MRD-852");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        reader.on({0x31, 0x2E}).reply(std::string("P0") + c.states);
        std::vector<QString> values;
        dialogs.onModal("SensorStateForm", [&](ModalDialog& modal) {
            auto& dialog = as<SensorStateForm>(modal);
            EXPECT_EQ(dialog.windowTitle(), "Auto test the status of the sensor");
            EXPECT_EQ(dialog.captions[0]->objectName(), "Label8");
            EXPECT_EQ(dialog.captions[7]->text(), "Sensor in front of Reader");
            EXPECT_EQ(dialog.values[7]->objectName(), "Label16");
            for (QLabel* value : dialog.values)
                values.push_back(value->text());
            dialog.Command1->click();
            return dialog.result();
        });
        clock.advance(10s);
        window->SensorState->click();
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(dialogs.boxes().empty());
    }
}

TEST_F(ReaderControlTest, ReadSnShowsTheNumberWithoutEditing)
{
    ready("MRD-925", "");
    reader.on({0x30, 0x3A}).reply(Bytes{'P', '0', 'Y', 6, ' ', 'S', 'N', ' ', '7', ' '});
    QString shown;
    dialogs.onModal("Read617Sn", [&](ModalDialog& modal) {
        auto& dialog = as<Read617Sn>(modal);
        EXPECT_EQ(dialog.windowTitle(), "Read SN of Card Reader");
        EXPECT_FALSE(dialog.Text1->isEnabled());
        shown = dialog.Text1->text();
        dialog.Command1->click();
        return dialog.result();
    });
    window->Type617Readsn->click();
    EXPECT_EQ(shown, "SN 7");
    EXPECT_EQ(control().ReadSnValue, "SN 7");
}

TEST_F(ReaderControlTest, WriteSnSendsWhatOkTookAndNothingAfterCancel)
{
    ready("MRD-617", "MRD-925");
    reader.on({0x30, 0x3B, 0x04, '1', '2', '3', '4'}).reply("P0Y");
    reader.on({0x30, 0x3B, 0x00}).reply("P0Y");
    auto answer = [this](std::optional<QString> typed) {
        dialogs.onModal("Write617Sn", [typed](ModalDialog& modal) {
            auto& dialog = as<Write617Sn>(modal);
            EXPECT_EQ(dialog.windowTitle(), "Write SN of Card Reader");
            EXPECT_EQ(dialog.Text1->text(), "");
            EXPECT_EQ(dialog.Text1->maxLength(), 16);
            if (typed) {
                test::typeInto(*dialog.Text1, *typed);
                test::click(*dialog.Command1);
            } else {
                test::typeInto(*dialog.Text1, "9999");
                test::click(*dialog.Command2);
            }
            return dialog.result();
        });
    };
    const Box success = ResultBox("Write SN of Card Reader", "Write SN of Card Reader Success");

    answer("1234");
    window->Type617Writesn->click();
    EXPECT_EQ(port.writes().front(),
              (Bytes{0x02, 0x00, 0x07, 0x30, 0x3B, 0x04, 0x31, 0x32, 0x33, 0x34, 0x03, 0x0D}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{success});

    answer(std::nullopt);
    dialogs.clear();
    window->monitor->append("kept\r\n");
    const auto sent = port.writes().size();
    window->Type617Writesn->click();
    EXPECT_EQ(port.writes().size(), sent);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_THAT(traceText(), ::testing::EndsWith("kept\r\n"));

    answer(QString());
    clock.advance(10s);
    window->Type617Writesn->click();
    EXPECT_EQ(reader.commands().back(), (Bytes{0x30, 0x3B, 0x00}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{success});

    // The box takes no more than 16 characters.
    answer("0123456789ABCDEFGH");
    clock.advance(10s);
    window->Type617Writesn->click();
    Bytes sixteen{0x30, 0x3B, 0x10};
    for (char c : std::string("0123456789ABCDEF"))
        sixteen.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(reader.commands().back(), sixteen);
}

}  // namespace
}  // namespace mrd
