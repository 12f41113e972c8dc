// Shows the windows one after another and saves a picture of each into the folder named on the
// command line. Runs on whatever display Qt gets (Xvfb through tools/screenshot).
#include "contact/At88sc102Page.h"
#include "contact/At88sc1604Page.h"
#include "contact/At88sc1608Page.h"
#include "contact/IcPage.h"
#include "cpusam/CPUCARD.h"
#include "cpusam/SimCard.h"
#include "magnetic/MRD617SetReadType.h"
#include "reader/ResetOptionForm.h"
#include "reader/SensorStateForm.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/DoorDialog762.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "rf/RFVELUEOP.h"
#include "rf/RfPage.h"
#include "magnetic/MagneticPage.h"
#include "magnetic/TrackReply.h"
#include "reader/CardPosition.h"
#include "reader/IRProhibitOptionForm852.h"
#include "reader/IRProhibitOptionForm954.h"
#include "reader/PopOptionForm.h"
#include "shell/AboutDialog.h"
#include "shell/ComTypedialog.h"
#include "shell/Combot.h"
#include "shell/ModelControlStates.h"
#include "shell/ProgramLook.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"
#include "shell/comportset.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/FakeWindowTimers.h"
#include "support/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QThread>

namespace {

void save(QWidget& window, const QString& folder, const QString& name)
{
    window.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    window.grab().save(QDir(folder).filePath(name + ".png"));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    mrd::installProgramLook();
    const QString folder = argc > 1 ? QString(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    mrd::test::FakeClock clock;
    mrd::test::FakeSerialPort port(clock);
    mrd::test::RecordingDialogs dialogs;
    mrd::test::FakeWindowTimers timers(clock);

    mrd::AboutDialog chooser({}, {});
    save(chooser, folder, "chooser");
    chooser.hide();

    mrd::ReaderMain reader({port, clock, dialogs, folder.toStdString(), {}, timers});
    for (int tab = 0; tab < reader.SSTab1->count(); ++tab) {
        reader.SSTab1->setCurrentIndex(tab);
        save(reader, folder, QString("reader-tab%1").arg(tab));
    }
    // The contact-card pages as they look once a port is set up.
    reader.setCardFramesEnabled(true);
    reader.SSTab1->setCurrentIndex(2);
    reader.ic->SSTab2->setCurrentIndex(4);
    save(reader, folder, "reader-24cxx");
    reader.ic->SSTab2->setCurrentIndex(2);
    save(reader, folder, "reader-sle4428");
    reader.ic->SSTab2->setCurrentIndex(3);
    save(reader, folder, "reader-sle4442");
    reader.ic->SSTab2->setCurrentIndex(5);
    save(reader, folder, "reader-at88sc1604");
    // The longest entries of its lists picked.
    reader.ic->at88sc1604->ATC1604PassModel1->setCurrentIndex(8);
    reader.ic->at88sc1604->ATC1604AreaModel1->setCurrentIndex(4);
    save(reader, folder, "reader-at88sc1604-picked");
    reader.ic->SSTab2->setCurrentIndex(8);
    save(reader, folder, "reader-at88sc102");
    // The zone presets with their longest range hints.
    reader.ic->at88sc102->ATC102A4area[6]->setChecked(true);
    reader.ic->at88sc102->ATC102A4area[5]->setChecked(true);
    reader.ic->at88sc102->ATC102A4area[10]->setChecked(true);
    save(reader, folder, "reader-at88sc102-presets");
    reader.ic->SSTab2->setCurrentIndex(6);
    save(reader, folder, "reader-at88sc1608");
    // The longest item of each list, chosen.
    reader.ic->at88sc1608->ATC1608PassModel1->setCurrentIndex(14);
    reader.ic->at88sc1608->ATC1608AreaModel1->setCurrentIndex(8);
    save(reader, folder, "reader-at88sc1608-lists");
    reader.ic->SSTab2->setCurrentIndex(7);
    save(reader, folder, "reader-at45d041");
    // The magnetic page after three reads of the MRD-954, the last with a good track, a read error
    // and an unread track; track 3 unticked.
    reader.setTypeLabel("MRD-954");
    reader.applyStates(mrd::ModelControlStates(), 4);
    reader.SSTab1->setCurrentIndex(0);
    reader.magnetic->TrackCheck[2]->setChecked(false);
    const auto show = [&](std::string_view body) {
        reader.magnetic->showTracks(mrd::DecodeTrackReply(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), false));
    };
    show("E0000Y1\x1FY2\x1FY3\x03\x5A");
    show("E0000Y1\x1FY2\x1FY3\x03\x5A");
    show("E0000Y%B4000001234567899^CARDHOLDER/TEST^2512101?\x1FN\xE3\x1FO\x03\x5A");
    // The read test's counters with the longest rate they show.
    reader.magnetic->ReadNumLabel->setText("99999");
    reader.magnetic->ErrNumLabel->setText("33333");
    reader.magnetic->Rate->setText("33.3333333333333");
    save(reader, folder, "reader-magnetic");
    // The RF page with its longest sector texts, and the value-block window it opens.
    reader.SSTab1->setCurrentIndex(1);
    reader.rf->Option1_Click(15);
    save(reader, folder, "reader-rf-sector15");
    mrd::RFVELUEOP valueWindow(reader.context(), &reader);
    save(valueWindow, folder, "value-block");
    // Its other tabs, the monitor showing a trace.
    reader.monitor->append("SD: 02 00 04 35 33 0F 64 03 1B \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02  00 05 50 30 30 30 30 03 06\r\n\r\n");
    reader.monitor->showAlsoIn(*valueWindow.SDTDText);
    for (int tab = 0; tab < valueWindow.SSTab1->count(); ++tab) {
        valueWindow.SSTab1->setCurrentIndex(tab);
        save(valueWindow, folder, QString("value-block-tab%1").arg(tab));
    }
    valueWindow.hide();

    mrd::comportset portDialog(reader);
    save(portDialog, folder, "port-setup");
    portDialog.hide();

    mrd::ComTypedialog modelDialog(reader);
    save(modelDialog, folder, "model");
    modelDialog.hide();

    reader.ic->SSTab2->setCurrentIndex(0);
    reader.SSTab1->setCurrentIndex(2);
    save(reader, folder, "reader-cpu");
    reader.SSTab1->setCurrentIndex(1);
    mrd::CPUCARD cpuCard(reader.context(), &reader);
    save(cpuCard, folder, "cpu-card");
    cpuCard.hide();

    mrd::SimCard samCard(reader.context(), &reader);
    save(samCard, folder, "sam-card");
    samCard.hide();

    // The longest model name in the model label.
    reader.setTypeLabel("MRD-743/745");
    save(reader, folder, "reader-model");

    mrd::Combot baudDialog(reader.session, &reader);
    save(baudDialog, folder, "reader-baud-rate");
    baudDialog.hide();
    mrd::ResetOptionForm resetDialog("MRD-852", &reader);
    save(resetDialog, folder, "reset-options");
    resetDialog.hide();
    mrd::SensorStateBytes sensors;
    sensors.fill('1');
    mrd::SensorStateForm sensorDialog(sensors, &reader);
    save(sensorDialog, folder, "sensor-status");
    sensorDialog.hide();

    // The card transport dialogs of the MRD-852 and MRD-954.
    mrd::PopOptionForm moveCard(reader.context(), &reader);
    save(moveCard, folder, "move-card");
    moveCard.hide();
    mrd::CardPosition stopPosition(reader.context(), &reader);
    save(stopPosition, folder, "stop-position");
    stopPosition.hide();
    mrd::IRProhibitOptionForm954 entry954(reader.session, &reader);
    save(entry954, folder, "entry-control-954");
    entry954.hide();
    reader.session.EntryFrontSetting = 2;
    mrd::IRProhibitOptionForm852 entry852(reader.session, &reader);
    save(entry852, folder, "entry-control-852");
    entry852.hide();

    // The MRD-617's reading-method dialog, and its magnetic page with "Prohibit Initiative
    // Uploading".
    mrd::MRD617SetReadType readType(&reader);
    save(readType, folder, "read-method-617");
    readType.hide();
    reader.setTypeLabel("MRD-617");
    reader.applyStates(mrd::ModelControlStates(), 1);
    reader.SSTab1->setCurrentIndex(0);
    save(reader, folder, "reader-magnetic-617");

    reader.hide();

    mrd::test::FakeSerialPort port781(clock);
    mrd::Fakamain dispenser({port, port781, clock, dialogs, {}, timers});
    for (int tab = 0; tab < dispenser.SSTab1->count(); ++tab) {
        dispenser.SSTab1->setCurrentIndex(tab);
        save(dispenser, folder, QString("dispenser-tab%1").arg(tab));
    }
    // The MRD-762 page once its dispenser answered, with a card at the door and the stack
    // pre-empty.
    dispenser.SSTab1->setCurrentIndex(0);
    mrd::Mrd762Page& page = *dispenser.mrd762;
    for (QWidget* button : page.Frame01->findChildren<QPushButton*>())
        button->setEnabled(true);
    page.status.state.CardTarget762 = 5;
    page.status.AP_Status_Process762('0', '0', '1', '1');
    save(dispenser, folder, "dispenser-762-status");

    dispenser.mrd762->ComSet762_Click();
    if (mrd::ComPortSet* setup = dispenser.mrd762->ComPortSet762())
        save(*setup, folder, "dispenser-port-setup");
    mrd::DoorDialog762 door({'1', '0'}, &dispenser);
    save(door, folder, "dispenser-762-door");

    // The MRD-781 page with its buttons unlocked, a card moving in the channel, the stack
    // pre-empty and a few dispenses counted; then its own port setup.
    dispenser.SSTab1->setCurrentIndex(1);
    mrd::Mrd781Page& page781 = *dispenser.mrd781;
    for (QWidget* button : page781.findChildren<QPushButton*>())
        button->setEnabled(true);
    page781.status.decodeShown('1', '1');
    page781.MRD781BACKVELUE->setText("11");
    page781.status.counters = {3, 2, 1, "33.3333333333333"};
    page781.showStatus();
    save(dispenser, folder, "dispenser-781-status");
    dispenser.mrd781->ComSet781_Click();
    if (mrd::ComPortSet* setup = dispenser.mrd781->ComPortSet781())
        save(*setup, folder, "dispenser-781-port-setup");
    return 0;
}
