#include "dispenser/Mrd781Page.h"

#include "dispenser/CardPathView.h"
#include "dispenser/DispenserWidgets.h"
#include "dispenser/Mrd762Commands.h"
#include "dispenser/Mrd781Drawing.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <string>

namespace mrd {

Mrd781Page::Mrd781Page(DispenserPageServices services, QWidget* parent)
    : QWidget(parent), drawing(Mrd781Lines()), services_(services)
{
    setObjectName("MRD781Page");
    ComSet781 = placed(new QPushButton("Comm Setup", this), "ComSet781",
                       tabPageRect(1080, 600, 1575, 495));
    CloseCom781 = placed(new QPushButton("Comm Close", this), "CloseCom781",
                         tabPageRect(3480, 600, 1575, 495));
    Frame6 = namedFrame(this, "Frame6", "Status", tabPageRect(240, 1200, 6855, 1335));
    List7811 = placed(new QListWidget(Frame6), "List7811", twipsRect(0, 360, 7215, 780));
    MRD781BACKLabel = placed(new QLabel("Click AP, Return Status Value", this), "MRD781BACKLabel",
                             tabPageRect(360, 2640, 2175, 255));
    MRD781BACKVELUE = placed(new QLineEdit(this), "MRD781BACKVELUE",
                             tabPageRect(2640, 2640, 2175, 360));
    buildCommandFrame();
    buildAutoTestFrame();

    Frame4 = namedFrame(this, "Frame4", "Dispense(DC)", tabPageRect(7680, 1320, 4095, 2175));
    auto* counters = counterGrid(Frame4);
    Label7815 =
        addCounter(counters, false, "Label7811", "Card Dispensing Command q'ty", "Label7815");
    Label7816 = addCounter(counters, false, "Label7812", "Card Dispensing q'ty", "Label7816");
    Label7817 = addCounter(counters, false, "Label7813", "Error q'ty", "Label7817");
    Label7818 = addCounter(counters, false, "Label7814", " Error Rate (%)", "Label7818");
    cleardata781 = placed(new QPushButton("Set q'ty to Zero", this), "cleardata781",
                          tabPageRect(9000, 3600, 1935, 495));

    static constexpr DrawingLabel kLabels[] = {{"Label78120", "Pre-empty Point", 120, 840},
                                               {"Label78119", "Sensor 1", 2640, 1080}};
    Frame7 = namedFrame(this, "Frame7", "Card Dispenser", tabPageRect(7680, 4200, 3975, 2055));
    CardPath781 = addCardPath(Frame7, "CardPath781", drawing, kLabels);

    connect(CloseCom781, &QPushButton::clicked, this, &Mrd781Page::CloseCom781_Click);
    load();
}

void Mrd781Page::buildCommandFrame()
{
    Frame3 = namedFrame(this, "Frame3", "Command", tabPageRect(240, 3000, 6855, 2055));
    Faka781 = lockedButton(Frame3, "Faka781", "Dispense(DC)", twipsRect(120, 240, 1600, 375));
    std::array<std::string, 16> addresses;
    std::array<std::string_view, 16> entries;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        addresses[i] = (i < 10 ? "0" : "") + std::to_string(i);
        entries[i] = addresses[i];
    }
    cmbAddress781 = exactComboBox(Frame3, "cmbAddress781", entries, entries.back(),
                                  twipsRect(2160, 240, 705, 360));
    AP781 = lockedButton(Frame3, "AP781", "Status(AP)", twipsRect(4200, 240, 1600, 375));
    CS781 = lockedButton(Frame3, "CS781", "Change Baud Rate(CS)", twipsRect(120, 840, 2535, 375));
    cmbBaut781 = exactComboBox(Frame3, "cmbBaut781", kDispenserSpeeds, "9600",
                               twipsRect(2880, 840, 1065, 360));
    RS781 = lockedButton(Frame3, "RS781", "Reset(RS)", twipsRect(4200, 840, 1600, 375));
    IP781 = lockedButton(Frame3, "IP781", " Allow Card Pre-dispense(IP)",
                          twipsRect(120, 1440, 2895, 375));
    IE781 = lockedButton(Frame3, "IE781", "Prohibit Card Pre-dispense(IE)",
                          twipsRect(3720, 1440, 3015, 375));
}

void Mrd781Page::buildAutoTestFrame()
{
    Frame1 = namedFrame(this, "Frame1", "Auto Test", tabPageRect(240, 5160, 6855, 1335));
    AutoFaka781 = lockedButton(Frame1, "AutoFaka781", "Auto Dispense",
                                twipsRect(120, 480, 1600, 375));
    Check7811 = placed(new QCheckBox("Q'ty Setting", Frame1), "Check7811",
                       twipsRect(2160, 480, 1335, 375));
    Autonumber781 = quantityBox(Frame1, "Autonumber781", "0", twipsRect(3600, 480, 855, 405));
    AutoStop781 = lockedButton(Frame1, "AutoStop781", "Stop ", twipsRect(4800, 480, 1600, 375));
}

void Mrd781Page::load()
{
    // The stack shows once the unit has told how full it is.
    LineHigh_display781(drawing, false);
    LineLow_display781(drawing, false);
    for (QPushButton* button : {Faka781, AutoStop781, AutoFaka781, RS781, AP781})
        button->setEnabled(false);
}

void Mrd781Page::CloseCom781_Click()
{
    services_.port.close();
    for (QPushButton* button :
         {Faka781, AutoFaka781, AutoStop781, CS781, RS781, IP781, IE781, AP781})
        button->setEnabled(false);
    List7811->clear();
}

}  // namespace mrd
