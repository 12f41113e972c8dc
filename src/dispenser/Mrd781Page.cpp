/*
 * Builds and runs the MRD-781 tab. The constructor places the widgets from twip rectangles, makes
 * the poll timer Timer781 and the auto test's FakaTime781, and connects each button to its
 * handler. Each command handler checks the typed address, turns the poll off, sends one command
 * through link_ and then calls pollOn, which restarts the poll only while the port is open. The
 * poll's silent status decoding in Mrd781Status shares status.state with these handlers. It counts
 * dispenses and calls back into the page through armFakaTime781, quantitySetting and
 * AutoStop781_Click. showStatus copies status into the widgets after each change.
 */
#include "dispenser/Mrd781Page.h"

#include "dispenser/CardPathView.h"
#include "dispenser/ComPortSet.h"
#include "dispenser/DispenserWidgets.h"
#include "dispenser/LeadingNumber.h"
#include "dispenser/Mrd762Commands.h"
#include "dispenser/Mrd781Drawing.h"
#include "link/MessageBoxes.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <cmath>
#include <string>

namespace mrd {

namespace {

// The normal pause between two silent status queries.
constexpr int kPollMs = 100;
// The first pause after a successful reset. Timer781_Timer recognises it by this value and then
// drops back to kPollMs.
constexpr int kAfterResetMs = 1000;
constexpr int kFakaTimeDesignMs = 1000;
// The auto test's pause between a counted success and the next DC.
constexpr int kNextDispenseMs = 2000;

}  // namespace

// The line gets a callback that switches Timer781 off. The callback reads Timer781, which is made
// further down, so no exchange may run before the timers exist.
Mrd781Page::Mrd781Page(DispenserPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      link_(DispenserLine(services.port, services.clock, services.trace, services.dialogs,
                          [this] { Timer781->setEnabled(false); }))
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
    // A rate in full ("33.3333333333333") beside the longest caption takes the whole frame.
    counters->setContentsMargins(2, 2, 2, 4);
    counters->setHorizontalSpacing(2);
    Label7815 =
        addCounter(counters, false, "Label7811", "Card Dispensing Command q'ty", "Label7815");
    Label7816 = addCounter(counters, false, "Label7812", "Card Dispensing q'ty", "Label7816");
    Label7817 = addCounter(counters, false, "Label7813", "Error q'ty", "Label7817");
    Label7818 = addCounter(counters, false, "Label7814", " Error Rate (%)", "Label7818");
    cleardata781 = placed(new QPushButton("Set q'ty to Zero", this), "cleardata781",
                          tabPageRect(9000, 3600, 1935, 495));

    // The two captions placed on the card drawing, each with its position inside the frame.
    static constexpr DrawingLabel kLabels[] = {{"Label78120", "Pre-empty Point", 120, 840},
                                               {"Label78119", "Sensor 1", 2640, 1080}};
    Frame7 = namedFrame(this, "Frame7", "Card Dispenser", tabPageRect(7680, 4200, 3975, 2055));
    // The view draws status.drawing, so every change the decoding makes to it appears at the next
    // showStatus.
    CardPath781 = addCardPath(Frame7, "CardPath781", status.drawing, kLabels);

    WindowTimers& timers = services_.timers;
    Timer781 = timers.make("Timer781", kPollMs, [this] { Timer781_Timer(); });
    FakaTime781 = timers.make("FakaTime781", kFakaTimeDesignMs, [this] { FakaTime781_Timer(); });

    connect(ComSet781, &QPushButton::clicked, this, &Mrd781Page::ComSet781_Click);
    connect(CloseCom781, &QPushButton::clicked, this, &Mrd781Page::CloseCom781_Click);
    connect(Faka781, &QPushButton::clicked, this, &Mrd781Page::Faka781_Click);
    connect(RS781, &QPushButton::clicked, this, &Mrd781Page::RS781_Click);
    connect(AP781, &QPushButton::clicked, this, &Mrd781Page::AP781_Click);
    connect(IE781, &QPushButton::clicked, this, &Mrd781Page::IE781_Click);
    connect(IP781, &QPushButton::clicked, this, &Mrd781Page::IP781_Click);
    connect(CS781, &QPushButton::clicked, this, &Mrd781Page::CS781_Click);
    connect(AutoFaka781, &QPushButton::clicked, this, &Mrd781Page::AutoFaka781_Click);
    connect(AutoStop781, &QPushButton::clicked, this, &Mrd781Page::AutoStop781_Click);
    connect(Check7811, &QCheckBox::clicked, this, &Mrd781Page::Check7811_Click);
    connect(cleardata781, &QPushButton::clicked, this, &Mrd781Page::cleardata781_Click);
    // A double click anywhere in the list, on an item or not.
    List7811->viewport()->installEventFilter(this);
    // load runs last, after every button it disables exists.
    load();
}

Mrd781Page::~Mrd781Page() = default;

void Mrd781Page::buildCommandFrame()
{
    Frame3 = namedFrame(this, "Frame3", "Command", tabPageRect(240, 3000, 6855, 2055));
    Faka781 = lockedButton(Frame3, "Faka781", "Dispense(DC)", twipsRect(120, 240, 1600, 375));
    // entries holds only views into the strings in addresses, so addresses must outlive every use
    // of entries.
    std::array<std::string, 16> addresses;
    std::array<std::string_view, 16> entries;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // Every address gets two digits: 7 gives "07" and 12 gives "12". The list runs from "00"
        // to "15", and Mrd781Address::from accepts each entry.
        addresses[i] = (i < 10 ? "0" : "") + std::to_string(i);
        entries[i] = addresses[i];
    }
    // The last entry, "15", is the preselected address.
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
    LineHigh_display781(status.drawing, false);
    LineLow_display781(status.drawing, false);
    // These buttons need a detected unit; setupDetected enables them.
    for (QPushButton* button : {Faka781, AutoStop781, AutoFaka781, RS781, AP781})
        button->setEnabled(false);
}

bool Mrd781Page::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List7811->viewport() && event->type() == QEvent::MouseButtonDblClick)
        List7811_DblClick();
    // The base filter's result is returned, so the double click is handled here without being
    // consumed.
    return QWidget::eventFilter(watched, event);
}

std::optional<Mrd781Address> Mrd781Page::address() const
{
    return Mrd781Address::from(cmbAddress781->currentText().toStdString());
}

std::optional<Mrd781Address> Mrd781Page::addressOrRefuse()
{
    auto address = this->address();
    // The box appears only here. address() on its own stays silent, which is what the poll needs.
    if (!address)
        services_.dialogs.showBox(CautionBox("Invalid Address Setting"));
    return address;
}

void Mrd781Page::clearValueBox()
{
    status.MRD781BACKVELUE.clear();
    MRD781BACKVELUE->clear();
}

void Mrd781Page::pollOn()
{
    if (services_.port.isOpen())
        Timer781->setEnabled(true);
}

void Mrd781Page::ComSet781_Click()
{
    runComPortSet(setup_, services_.dialogs, [this] {
        // The unit check runs one silent status query at the typed address and counts only Ok as a
        // detected unit. Setup is refused early when the address is invalid.
        ComPortSetActions actions{
            services_.port, services_.dialogs,
            [this] {
                const auto address = this->address();
                if (!address)
                    return UnitCheck::Error;
                return StatusPress_time781(link_, *address, status) == CommandResult::Ok
                           ? UnitCheck::Ok
                           : UnitCheck::Error;
            },
            [this] { setupDetected(); }, [this] { setupFailed(); },
            [this] { return addressOrRefuse().has_value(); }};
        return std::make_unique<ComPortSet>(kComPortSet781, std::move(actions), this);
    });
    showStatus();
}

void Mrd781Page::setupDetected()
{
    // A new setup ends any running auto test, so AutoStop781 stays off while the other commands
    // come back.
    endAutoTest();
    for (QPushButton* button : {Faka781, AP781, RS781, IP781, IE781, CS781, AutoFaka781})
        button->setEnabled(true);
    AutoStop781->setEnabled(false);
    pollOn();
}

void Mrd781Page::setupFailed()
{
    Timer781->setEnabled(false);
    endAutoTest();
}

void Mrd781Page::endAutoTest()
{
    status.state.AutoRunning781 = false;
    FakaTime781->setEnabled(false);
}

void Mrd781Page::CloseCom781_Click()
{
    // The port closes before the poll is switched off, so no later pollOn can restart the poll.
    services_.port.close();
    Timer781->setEnabled(false);
    for (QPushButton* button :
         {Faka781, AutoFaka781, AutoStop781, CS781, RS781, IP781, IE781, AP781})
        button->setEnabled(false);
    // Zeroes the counters and the rate text and shows them.
    cleardata781_Click();
    status.List7811.clear();
    endAutoTest();
    showStatus();
}

void Mrd781Page::Faka781_Click()
{
    const auto address = addressOrRefuse();
    if (!address)
        return;
    Mrd781State& s = status.state;
    clearValueBox();
    Timer781->setEnabled(false);
    Faka781->setEnabled(false);
    // Faka781 stays disabled until a poll reports DispenseReady781 outside an auto test. The flags
    // are cleared so that this DC's outcome is counted fresh.
    s.DispenseReady781 = false;
    s.SuccessCounted781 = false;
    s.DispensePending781 = false;
    status.List7811.clear();
    showStatus();
    // Only an acknowledged DC counts as a command and stays pending for the poll, which later
    // counts it as a success or an error. Any other result counts as an error at once.
    if (link_.Host_Command_Unit781(*address, "DC") == CommandResult::Ok) {
        ++status.counters.commands;
        s.DispensePending781 = true;
    } else {
        ++status.counters.errors;
    }
    pollOn();
    showStatus();
}

void Mrd781Page::RS781_Click()
{
    const auto address = addressOrRefuse();
    if (!address)
        return;
    Mrd781State& s = status.state;
    Timer781->setEnabled(false);
    status.List7811.clear();
    AutoStop781->setEnabled(false);
    // These buttons are re-enabled and any auto test is ended before RS is sent, so this happens
    // even when the reset fails.
    for (QPushButton* button : {AutoFaka781, Faka781, AP781, RS781})
        button->setEnabled(true);
    FakaTime781->setEnabled(false);
    s.AutoRunning781 = false;
    s.SuccessCounted781 = false;
    s.DispensePending781 = false;
    showStatus();
    // On any failure the poll is left off.
    if (link_.Host_Command_Unit781(*address, "RS") != CommandResult::Ok) {
        showStatus();
        return;
    }
    status.List7811.emplace_back("Reset Success");
    showStatus();
    // The poll goes on behind the box, after a longer first pause.
    Timer781->setInterval(kAfterResetMs);
    pollOn();
    services_.dialogs.showBox(ResultBox("Message",
                                        "Reset Success\r\n"
                                        "Checking Working Situation\r\n"
                                        "Wait for 2 Sec for next operation"));
}

void Mrd781Page::AP781_Click()
{
    const auto address = addressOrRefuse();
    if (!address)
        return;
    clearValueBox();
    Timer781->setEnabled(false);
    status.state.DispensePending781 = false;
    showStatus();
    // The visible exchange decodes into status and leaves the reply's characters in
    // status.MRD781BACKVELUE.
    StatusPress781(link_, *address, status);
    const std::string& value = status.MRD781BACKVELUE;
    // Latin-1 turns each byte of the value into exactly one character.
    MRD781BACKVELUE->setText(
        QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
    pollOn();
    showStatus();
}

void Mrd781Page::plainCommand(const char* command)
{
    const auto address = addressOrRefuse();
    if (!address)
        return;
    clearValueBox();
    Timer781->setEnabled(false);
    status.List7811.clear();
    showStatus();
    // The result is not used here; the trace shows it, and the poll resumes either way.
    link_.Host_Command_Unit781(*address, command);
    pollOn();
    showStatus();
}

void Mrd781Page::IE781_Click()
{
    plainCommand("IE");
}

void Mrd781Page::IP781_Click()
{
    plainCommand("IP");
}

void Mrd781Page::CS781_Click()
{
    const auto address = addressOrRefuse();
    if (!address)
        return;
    const std::string speed = cmbBaut781->currentText().toStdString();
    const auto digit = speedDigit(speed);
    if (!digit) {
        // Any other text would send the address alone.
        services_.dialogs.showBox(CautionBox("Invalid Baud Rate Setting"));
        return;
    }
    clearValueBox();
    Timer781->setEnabled(false);
    status.List7811.clear();
    showStatus();
    // The command is "B" followed by the digit that speedDigit gives for the chosen speed.
    if (link_.Host_Command_Unit781(*address, std::string("B") + *digit) != CommandResult::Ok) {
        showStatus();
        return;
    }
    services_.dialogs.showBox(ResultBox("Information", "Baud Rate Setting Success\r\n"
                                                       "Baud Rate\r\n" + speed +
                                                       "\r\nPlease Reset comm. port"));
    // After a successful change the port is closed and the counters are cleared, so the port must
    // be set up again, as the box asks.
    CloseCom781_Click();
}

void Mrd781Page::AutoFaka781_Click()
{
    // floor drops any fraction, so 0.5 becomes 0 and is refused, and 2.7 becomes 2.
    const double quantity = std::floor(leadingNumber(Autonumber781->text().toStdString()));
    // Both an unticked "Q'ty Setting" and a quantity below 1 lead to this box.
    if (!Check7811->isChecked() || quantity < 1) {
        services_.dialogs.showBox(CautionBox("Auto Dispense Q'ty:999 Max"));
        return;
    }
    if (!addressOrRefuse())
        return;
    status.List7811.clear();
    // Each test counts from zero.
    cleardata781_Click();
    Timer781->setEnabled(false);
    Faka781->setEnabled(false);
    AutoStop781->setEnabled(true);
    for (QPushButton* button : {AutoFaka781, RS781, AP781, IP781, IE781, CS781})
        button->setEnabled(false);
    Mrd781State& s = status.state;
    s.AutoCount781 = 0;
    s.DispensePending781 = false;
    s.SuccessCounted781 = false;
    // AutoRunning781 is set before the first DC, so the decoding of that DC's success arms
    // FakaTime781 for the next one.
    s.AutoRunning781 = true;
    FakaTime781->setEnabled(false);
    // The first dispense goes out now; later ones come from FakaTime781_Timer.
    Faka781_Click();
}

void Mrd781Page::AutoStop781_Click()
{
    // Also called from the status decoding in the middle of a poll. Timer781 is left as it is, so
    // the poll goes on after a stop.
    AutoStop781->setEnabled(false);
    for (QPushButton* button : {AutoFaka781, Faka781, AP781, RS781, IP781, IE781, CS781})
        button->setEnabled(true);
    // Turning FakaTime781 off cancels a next dispense that the decoding may have armed just
    // before.
    FakaTime781->setEnabled(false);
    status.state.AutoRunning781 = false;
}

void Mrd781Page::Check7811_Click()
{
    const bool ticked = Check7811->isChecked();
    openQuantityBox(Autonumber781, ticked);
    if (ticked)
        status.state.AutoCount781 = 0;
}

void Mrd781Page::cleardata781_Click()
{
    // Fresh counters are zero with the rate text "0".
    status.counters = Mrd781Counters();
    showStatus();
}

void Mrd781Page::List7811_DblClick()
{
    status.List7811.clear();
    showStatus();
}

void Mrd781Page::Timer781_Timer()
{
    const Mrd781State& s = status.state;
    // During an auto test Faka781 stays disabled, as AutoFaka781_Click left it.
    if (!s.AutoRunning781)
        Faka781->setEnabled(s.DispenseReady781);
    // The first tick after a reset sets the interval back to 100 ms. Turning the timer off and on
    // again restarts it at that interval.
    if (Timer781->interval() == kAfterResetMs) {
        Timer781->setEnabled(false);
        Timer781->setInterval(kPollMs);
        Timer781->setEnabled(true);
    }
    SilentStatusPoll781();
}

void Mrd781Page::SilentStatusPoll781()
{
    // The poll is off during the query, so a slow exchange never overlaps the next tick.
    Timer781->setEnabled(false);
    // A text that is no address sends nothing and shows nothing: the box is the commands' to show.
    if (const auto address = this->address()) {
        StatusPress_time781(link_, *address, status);
        showStatus();
    }
    // If the exchange found the port closed, pollOn leaves the poll off.
    pollOn();
}

void Mrd781Page::FakaTime781_Timer()
{
    Faka781_Click();
    // Disabling it after the click makes it fire once per arming. The next dispense waits for the
    // next counted success.
    FakaTime781->setEnabled(false);
}

void Mrd781Page::armFakaTime781()
{
    // The interval is set on each arming, so every next dispense waits the full 2000 ms.
    FakaTime781->setInterval(kNextDispenseMs);
    FakaTime781->setEnabled(true);
}

std::optional<std::string> Mrd781Page::quantitySetting()
{
    // nullopt means no limit: the test runs until an error, an empty stacker or "Stop ".
    if (!Check7811->isChecked())
        return std::nullopt;
    return Autonumber781->text().toStdString();
}

void Mrd781Page::showStatus()
{
    // The list is shown from status.List7811 as the last decoding or command left it.
    showListTexts(List7811, status.List7811);
    const Mrd781Counters& c = status.counters;
    Label7815->setText(QString::number(c.commands));
    Label7816->setText(QString::number(c.dispensed));
    Label7817->setText(QString::number(c.errors));
    Label7818->setText(QString::fromStdString(c.rate));
    CardPath781->showDrawing();
}

}  // namespace mrd
