// Where the windows open: the ones drawn to open in the middle of the screen do so wherever the
// window they come from has been moved, as a bench screen with the reader window pushed aside has
// it.
#include "ReaderWindowFixture.h"

#include "cpusam/CPUCARD.h"
#include "cpusam/SimCard.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "magnetic/MRD617SetReadType.h"
#include "reader/CardPosition.h"
#include "reader/IRProhibitOptionForm852.h"
#include "reader/IRProhibitOptionForm954.h"
#include "reader/PopOptionForm.h"
#include "reader/Read617Sn.h"
#include "reader/ResetOptionForm.h"
#include "reader/SensorStateForm.h"
#include "reader/Write617Sn.h"
#include "rf/RFVELUEOP.h"
#include "shell/AboutDialog.h"

#include <QGuiApplication>
#include <QScreen>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mrd {
namespace {

class WindowPlace : public test::ReaderWindowFixture {
protected:
    // How far the middle of `shown`, once on the screen, stands from the middle of the screen;
    // the frame the platform draws around a window shifts it by up to the frame's width.
    static int offCentre(QWidget& shown)
    {
        test::showInFront(shown);
        const QPoint middle = shown.geometry().center();
        shown.hide();
        return (middle - QGuiApplication::primaryScreen()->availableGeometry().center())
            .manhattanLength();
    }
    static constexpr int kFrameSlack = 8;
};

TEST_F(WindowPlace, WindowsAndDialogsOpenCentredOnTheScreenWhereverTheirOwnerStands)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    window->show();
    window->move(screen.bottomRight() - QPoint(40, 40));

    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::vector<std::pair<const char*, Make>> windows{
        {"AboutDialog", [] { return std::make_unique<AboutDialog>(nullptr, nullptr); }},
        {"ReaderMain",
         [this] {
             return std::make_unique<ReaderMain>(ReaderServices{
                 port, clock, dialogs, folder.path().string(), [] {}, timers});
         }},
        {"ComTypedialog", [this] { return std::make_unique<ComTypedialog>(*window); }},
        {"comportset", [this] { return std::make_unique<comportset>(*window); }},
        {"Combot", [this] { return std::make_unique<Combot>(window->session, window.get()); }},
        {"ResetOptionForm",
         [this] { return std::make_unique<ResetOptionForm>("MRD-852", window.get()); }},
        {"SensorStateForm",
         [this] {
             SensorStateBytes states;
             states.fill('0');
             return std::make_unique<SensorStateForm>(states, window.get());
         }},
        {"Read617Sn", [this] { return std::make_unique<Read617Sn>("0123", window.get()); }},
        {"Write617Sn", [this] { return std::make_unique<Write617Sn>(window.get()); }},
        {"MRD617SetReadType", [this] { return std::make_unique<MRD617SetReadType>(window.get()); }},
        {"RFVELUEOP",
         [this] { return std::make_unique<RFVELUEOP>(window->context(), window.get()); }},
        {"CPUCARD", [this] { return std::make_unique<CPUCARD>(window->context(), window.get()); }},
        {"SimCard", [this] { return std::make_unique<SimCard>(window->context(), window.get()); }},
        {"PopOptionForm",
         [this] { return std::make_unique<PopOptionForm>(window->context(), window.get()); }},
        {"CardPosition",
         [this] { return std::make_unique<CardPosition>(window->context(), window.get()); }},
        {"IRProhibitOptionForm852",
         [this] { return std::make_unique<IRProhibitOptionForm852>(window->session, window.get()); }},
        {"IRProhibitOptionForm954",
         [this] { return std::make_unique<IRProhibitOptionForm954>(window->session, window.get()); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> shown = make();
        EXPECT_LE(offCentre(*shown), kFrameSlack) << name;
    }
}

TEST_F(WindowPlace, TheDispenserWindowAndItsPortDialogsOpenCentredOnTheScreen)
{
    test::FakeSerialPort port781{clock};
    Fakamain dispenser({port, port781, clock, dialogs, {}, timers});
    EXPECT_LE(offCentre(dispenser), kFrameSlack);
    test::showInFront(dispenser);
    dispenser.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    dispenser.mrd762->ComSet762_Click();
    dispenser.mrd781->ComSet781_Click();
    for (QWidget* setup : {static_cast<QWidget*>(dispenser.mrd762->ComPortSet762()),
                           static_cast<QWidget*>(dispenser.mrd781->ComPortSet781())}) {
        ASSERT_NE(setup, nullptr);
        EXPECT_LE(offCentre(*setup), kFrameSlack) << setup->objectName().toStdString();
    }
}

}  // namespace
}  // namespace mrd
