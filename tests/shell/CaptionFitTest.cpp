// Every caption of every window and dialog, in the fonts the program uses, fits its control.
// A new window or dialog adds one line here.
#include "ReaderWindowFixture.h"

#include "cpusam/CPUCARD.h"
#include "cpusam/SimCard.h"
#include "magnetic/MRD617SetReadType.h"
#include "reader/CardPosition.h"
#include "reader/IRProhibitOptionForm852.h"
#include "reader/IRProhibitOptionForm954.h"
#include "reader/PopOptionForm.h"
#include "reader/Read617Sn.h"
#include "reader/ResetOptionForm.h"
#include "reader/SensorStateForm.h"
#include "reader/SensorStatus.h"
#include "reader/Write617Sn.h"
#include "rf/RFVELUEOP.h"
#include "shell/AboutDialog.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/DoorDialog762.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "support/CaptionFit.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace mrd {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using test::cutCaptions;

// The fixture adds nothing to ReaderWindowFixture.
class CaptionFit : public test::ReaderWindowFixture {};

// Each control except "TwoLines" gets a caption too large for its rectangle. "TwoLines" wraps its
// text over two lines in 89x33, while the same text in "TooLow" at height 16 is cut. "PastTheEdge"
// ends at 440 in a 400-wide window. "MONITOR" does not fit the 120-wide tab bar, and a button on
// the unshown last page is still checked.
TEST(CutCaptions, FindsEachKindOfCaptionThatDoesNotFit)
{
    QWidget window;
    window.setObjectName("Window");
    window.resize(400, 300);
    const auto place = [&](QWidget* widget, const char* name, QRect geometry) {
        widget->setObjectName(name);
        widget->setGeometry(geometry);
    };
    place(new QPushButton("Dispenser", &window), "OneWord", {0, 0, 30, 33});
    place(new QPushButton("Clear Reader (MRD-617)", &window), "TwoLines", {40, 0, 89, 33});
    place(new QPushButton("Clear Reader (MRD-617)", &window), "TooLow", {140, 0, 89, 16});
    place(new QLabel("Sensor in front of Reader", &window), "Label", {0, 40, 40, 17});
    place(new QCheckBox("Record Data", &window), "Check", {0, 60, 40, 25});
    place(new QRadioButton("Reset Without Eject", &window), "Option", {0, 90, 40, 25});
    place(new QGroupBox("READ TRACKS DATA", &window), "Frame", {0, 120, 30, 40});
    place(new QPushButton("Exit", &window), "PastTheEdge", {380, 0, 60, 33});
    auto* tabs = new QTabWidget(&window);
    place(tabs, "Tabs", {0, 170, 120, 100});
    for (const char* caption : {"MAGNETIC CARD", "RF CARD", "IC CARD", "MONITOR"})
        tabs->addTab(new QWidget, caption);
    auto* wide = new QPushButton("Read", tabs->widget(3));
    wide->setObjectName("OnTheLastPage");
    wide->setGeometry(0, 0, 10, 33);

    // Each entry is the path of object names and then the quoted caption, with more text possibly
    // after it, so StartsWith is used.
    const std::vector<std::string> found = cutCaptions(window);
    const std::vector<std::string> names{
        "Window/Check \"Record Data\"",      "Window/Frame \"READ TRACKS DATA\"",
        "Window/Label \"Sensor in front of Reader\"", "Window/OneWord \"Dispenser\"",
        "Window/Option \"Reset Without Eject\"",     "Window/PastTheEdge \"Exit\"",
        "Window/Tabs/OnTheLastPage \"Read\"",        "Window/Tabs \"MONITOR\"",
        "Window/TooLow \"Clear Reader (MRD-617)\""};
    for (const std::string& name : names)
        EXPECT_THAT(found, Contains(StartsWith(name)));
    EXPECT_THAT(found, Not(Contains(HasSubstr("TwoLines"))));
    // Checking leaves the current tab and the window's visibility as they were.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CaptionFit, StartAndDispenserWindows)
{
    AboutDialog chooser({}, {});
    EXPECT_THAT(cutCaptions(chooser), IsEmpty());
    test::FakeSerialPort port781{clock};
    Fakamain dispenser({port, port781, clock, dialogs, {}, timers});
    EXPECT_THAT(cutCaptions(dispenser), IsEmpty());
    // The click creates the port-setup dialog, which can only be checked once it exists.
    dispenser.mrd762->ComSet762_Click();
    ASSERT_NE(dispenser.mrd762->ComPortSet762(), nullptr);
    EXPECT_THAT(cutCaptions(*dispenser.mrd762->ComPortSet762()), IsEmpty());
    DoorDialog762 door({'1', '0'}, &dispenser);
    EXPECT_THAT(cutCaptions(door), IsEmpty());
    // The longest texts the MRD-781 page shows: a rate in full, a status line.
    dispenser.mrd781->status.counters = {99999, 99999, 99999, "33.3333333333333"};
    dispenser.mrd781->status.List7811 = {"Dispensing Command can not be Executed"};
    dispenser.mrd781->showStatus();
    EXPECT_THAT(cutCaptions(dispenser), IsEmpty());
    dispenser.mrd781->ComSet781_Click();
    ASSERT_NE(dispenser.mrd781->ComPortSet781(), nullptr);
    EXPECT_THAT(cutCaptions(*dispenser.mrd781->ComPortSet781()), IsEmpty());
}

TEST_F(CaptionFit, ReaderWindowWithEveryModelsCaptions)
{
    EXPECT_THAT(cutCaptions(*window), IsEmpty());
    // The captions change with the chosen model, so each model in SeriesList is chosen and checked
    // in turn.
    for (int model = 0; model < static_cast<int>(SeriesList.size()); ++model) {
        SCOPED_TRACE(SeriesList[static_cast<std::size_t>(model)]);
        chooseModel(model);
        EXPECT_THAT(cutCaptions(*window), IsEmpty());
    }
}

TEST_F(CaptionFit, ReaderDialogs)
{
    comportset portSetup(*window);
    EXPECT_THAT(cutCaptions(portSetup), IsEmpty());
    ComTypedialog model(*window);
    EXPECT_THAT(cutCaptions(model), IsEmpty());
    Combot baudRate(window->session, window.get());
    EXPECT_THAT(cutCaptions(baudRate), IsEmpty());
    // Each type label builds its own reset form, and each one is checked.
    for (std::string_view typeLabel : SeriesList) {
        ResetOptionForm reset{std::string(typeLabel), window.get()};
        EXPECT_THAT(cutCaptions(reset), IsEmpty()) << typeLabel;
    }
    Read617Sn readSn("0123456789ABCDEF", window.get());
    EXPECT_THAT(cutCaptions(readSn), IsEmpty());
    Write617Sn writeSn(window.get());
    EXPECT_THAT(cutCaptions(writeSn), IsEmpty());
    CPUCARD cpuCard(window->context(), window.get());
    EXPECT_THAT(cutCaptions(cpuCard), IsEmpty());
    SimCard samCard(window->context(), window.get());
    EXPECT_THAT(cutCaptions(samCard), IsEmpty());
    RFVELUEOP valueBlocks(window->context(), window.get());
    EXPECT_THAT(cutCaptions(valueBlocks), IsEmpty());
    PopOptionForm moveCard(window->context(), window.get());
    EXPECT_THAT(cutCaptions(moveCard), IsEmpty());
    CardPosition stopPosition(window->context(), window.get());
    EXPECT_THAT(cutCaptions(stopPosition), IsEmpty());
    IRProhibitOptionForm954 entry954(window->session, window.get());
    EXPECT_THAT(cutCaptions(entry954), IsEmpty());
    IRProhibitOptionForm852 entry852(window->session, window.get());
    EXPECT_THAT(cutCaptions(entry852), IsEmpty());
    MRD617SetReadType readType(window.get());
    EXPECT_THAT(cutCaptions(readType), IsEmpty());
    // Every sensor shown on and off.
    for (std::uint8_t state : {'0', '1'}) {
        // Filling every byte with '0' and then with '1' shows all sensors off and then all on.
        SensorStateBytes states;
        states.fill(state);
        SensorStateForm sensors(states, window.get());
        EXPECT_THAT(cutCaptions(sensors), IsEmpty());
    }
}

}  // namespace
}  // namespace mrd
