// Every exchange of the two dispenser pages, run again and again against a unit that answers
// anything at all (tests/support/RandomDispenser.h): each command of each page, the background
// polls with their decoding and counting, the MRD-762's door query and setting, the port setups'
// unit checks and the steps of both auto tests, each followed by ticks of the poll. Whatever
// comes back, every click and tick must end in one outcome, show one box at most and no success
// for an answer the program's own checks refuse, count each outcome once at most, keep to its
// waits and trace only bytes that arrived (link/AnyReplyDispenser.h). Seeded and repeatable: a
// failure names its row, seed and run, and stops its row there.
//
// A page's new command is one more row below.
#include "link/AnyReplyDispenser.h"

#include "dispenser/Mrd762Commands.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace mrd::anyreply {
namespace {

// Ticks of the poll after a command, for its outcome to come and be counted.
constexpr int kTicksAfterCommand = 8;
// A test runs a few of its cycles: a 3 s pause is some ten ticks.
constexpr int kTicksOfATest = 40;

struct DispenserRow {
    // The test's name: the unit and the command, letters, digits and '_' only.
    std::string name;
    // Exactly one of the two: the row's clicks and ticks on its page.
    std::function<void(Bench762&)> mrd762;
    std::function<void(Bench781&)> mrd781;
};

void PrintTo(const DispenserRow& row, std::ostream* out)
{
    *out << row.name;
}

std::string dispenserRowName(const ::testing::TestParamInfo<DispenserRow>& info)
{
    return info.param.name;
}

// A few ticks, from none to `most`.
int someTicks(Rng& rng, int most)
{
    return static_cast<int>(rng.below(static_cast<std::size_t>(most) + 1));
}

// "Stop at Sensor 3" as "StopAtSensor3".
std::string camelCase(std::string_view text)
{
    std::string name;
    bool wordStart = true;
    for (char c : text) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return identifierOf(name);
}

// A quantity as the operator types it: mostly a small one a test reaches, sometimes none.
QString quantityText(Rng& rng)
{
    static const std::array<const char*, 6> kOdd{"35", "999", "0", "", "abc", "1.9"};
    if (rng.percent(15))
        return rng.pick(kOdd);
    return QString::number(1 + rng.below(4));
}

// ---- The MRD-762 ----------------------------------------------------------------------------

// The status characters of an accepted RF or AP reply as the value box must show them, or
// nothing; the status list stays empty for a reply the program refuses.
StepCheck statusShown762(Bench762& b, const char* command, std::size_t length)
{
    return [&b, command, length](const Step& step) -> std::optional<std::string> {
        const auto in = b.exchangesIn(step);
        // A port closed by a failed setup: the query never went out, its box said so.
        if (in.empty() && !b.fakePort.isOpen())
            return std::nullopt;
        if (in.size() != 1 || !in.front().is(command))
            return std::string("not one ") + command + " exchange";
        const DispenserExchange& ex = in.front();
        const bool accepted = acceptedReply762(ex, length, 'S', 'F');
        const Bytes reply = ex.reply();
        // The box shows each character as the byte it is.
        const std::string expected =
            accepted ? std::string(reply.begin() + 3, reply.end() - 2) : std::string();
        const std::string shown = b.page->MRD762BACKVELUE->text().toLatin1().toStdString();
        if (shown != expected)
            return "the value box shows \"" + shown + "\" for the reply " + hexText(reply);
        if (!accepted && !b.page->status.List7621.empty())
            return std::string("a status listed for a refused reply");
        return std::nullopt;
    };
}

// A command, then the poll's ticks; once or twice. On the MRD-781 the operator may pick another
// address before each.
template <class B>
void commandThenPoll(B& b, const std::type_identity_t<std::function<void(B&)>>& command)
{
    for (std::size_t n = 1 + b.rng.below(2); n > 0; --n) {
        if constexpr (std::is_same_v<B, Bench781>)
            b.chooseAddress();
        command(b);
        b.ticks(someTicks(b.rng, kTicksAfterCommand));
    }
}

// The boxes the `index`th step showed itself.
std::vector<Box> boxesShownBy(const DispenserBench& b, const Step& step)
{
    const auto index = static_cast<std::size_t>(&step - b.steps.steps().data());
    std::vector<Box> shown;
    for (const SeenBox& seen : b.boxes)
        if (seen.step == index)
            shown.push_back(seen.box);
    return shown;
}

// What a command's one outcome must show, by whether the unit acknowledged it: `shows` is told
// that of the first exchange the step sent whose text starts with `command` (none: the port was
// not open, or the click refused its input).
using Shows = std::function<std::optional<std::string>(std::optional<bool> acknowledged)>;

template <class B>
StepCheck outcomeOf(B& b, std::string command, Shows shows)
{
    constexpr bool mrd762 = std::is_same_v<B, Bench762>;
    return [&b, command = std::move(command), shows = std::move(shows)](const Step& step) {
        for (const DispenserExchange& ex : b.exchangesIn(step)) {
            // The MRD-781's text starts with the unit's address.
            const std::size_t at = mrd762 ? 0 : 2;
            if (ex.text.size() > at && ex.text.compare(at, command.size(), command) == 0)
                return shows(mrd762 ? acknowledged762(ex) : acknowledged781(ex));
        }
        return shows(std::nullopt);
    };
}

std::optional<std::string> unless(bool fine, const char* fault)
{
    return fine ? std::nullopt : std::optional<std::string>(fault);
}

// A click that sent nothing shows why in one box of its own: an input refused, a port not open.
std::optional<std::string> refusedWithItsBox(const std::vector<Box>& shown)
{
    return unless(shown.size() == 1 && shown.front().icon != BoxIcon::Information,
                  "a command not sent without its box");
}

// A speed as the operator leaves it in a speed list: mostly one of the list; its box once the unit
// took it, which ends with `closing`.
std::string speedText(Rng& rng)
{
    const auto& speeds = kDispenserSpeeds;
    return std::string(rng.percent(90) ? speeds[rng.below(speeds.size())] : "57600");
}

Box speedTakenBox(const std::string& speed, const char* closing)
{
    return ResultBox("Information",
                     "Baud Rate Setting Success\r\nBaud Rate\r\n" + speed + "\r\n" + closing);
}

// "Dispense(DC)", "Dispense(FC)" and the hidden "Dispense Card to door": acknowledged, the dispense
// is pending and done; not, neither is.
StepCheck dispenseOutcome762(Bench762& b, const char* command)
{
    return outcomeOf(b, command, [&b](std::optional<bool> acknowledged) {
        const Mrd762State& s = b.page->status.state;
        const bool taken = acknowledged.value_or(false);
        if (!acknowledged && s.DispensePending762)
            return unless(false, "a dispense pending without one sent");
        return unless(s.DispensePending762 == taken && (!taken || s.DispenseDone762),
                      "the dispense's state is not its acknowledgement's");
    });
}

void clickDispense762(Bench762& b)
{
    b.click(b.page->Faka762, [&b] { b.page->Faka762_Click(); }, dispenseOutcome762(b, "DC"));
}

void clickFc762(Bench762& b, std::string_view position)
{
    // Now and then the operator has typed over the position.
    const QString text =
        QString::fromUtf8(position.data(), static_cast<qsizetype>(position.size()));
    b.page->MRD762FcAdd->setEditText(b.rng.percent(10) ? QString("To the door") : text);
    b.click(b.page->FC762, [&b] { b.page->FC762_Click(); }, dispenseOutcome762(b, "FC"));
}

void callOutAuto762(Bench762& b)
{
    b.call("OutAuto762", [&b] { b.page->OutAuto762_Click(); }, dispenseOutcome762(b, "FC0"));
}

void clickCapture762(Bench762& b)
{
    b.click(b.page->Shouka762, [&b] { b.page->Shouka762_Click(); },
            outcomeOf(b, "CP", [&b](std::optional<bool> acknowledged) {
                const bool pending = b.page->status.state.CapturePending762;
                return unless(pending == acknowledged.value_or(false),
                              "the capture's state is not its acknowledgement's");
            }));
}

const Box kResetBox762 = ResultBox("Message",
                                   "Reset Success\r\nChecking Working Situation\r\n"
                                   "Wait for 2 Sec for Next Operation");

// "Reset(RS)": its box for an acknowledgement, unless the reset is the poll's own for a card in
// the path before any dispense; nothing pending after it either way.
void clickReset762(Bench762& b)
{
    b.click(b.page->RS762, [&b] { b.page->RS762_Click(); },
            [&b](const Step& step) {
                return outcomeOf(b, "RS", [&b, &step](std::optional<bool> acknowledged) {
                    const Mrd762State& s = b.page->status.state;
                    const bool box =
                        acknowledged.value_or(false) && (s.DispenseDone762 || !s.CardInPath762);
                    if (s.DispensePending762 || s.CapturePending762)
                        return unless(false, "an operation pending after a reset");
                    // Not sent: the port was not open, and its box said so.
                    const std::vector<Box> expected =
                        !acknowledged ? std::vector<Box>{CautionBox("Setup Comm. Port first")}
                        : box         ? std::vector<Box>{kResetBox762}
                                      : std::vector<Box>{};
                    return unless(boxesShownBy(b, step) == expected,
                                  "the reset's box is not its acknowledgement's");
                })(step);
            });
}

// "Change Baud Rate(CS)" from `list` by `button`, the unit's command starting `command`:
// acknowledged, its box (ending with `closing`) and the port closed; not, neither, and
// `notTaken` holds besides (`notTakenFault` says what fails).
template <class B>
void clickSpeed(B& b, QComboBox* list, QPushButton* button, std::function<void()> handler,
                std::string command, const char* closing, std::function<bool()> notTaken,
                const char* notTakenFault)
{
    const std::string speed = speedText(b.rng);
    list->setEditText(QString::fromStdString(speed));
    const Box done = speedTakenBox(speed, closing);
    b.click(button, handler,
            [&b, done, command, notTaken, notTakenFault](const Step& step) {
                return outcomeOf(b, command, [&](std::optional<bool> acknowledged) {
                    const std::vector<Box> shown = boxesShownBy(b, step);
                    if (!acknowledged)
                        return refusedWithItsBox(shown);
                    if (*acknowledged)
                        return unless(shown == std::vector<Box>{done} && !b.fakePort.isOpen(),
                                      "a speed taken without its box or with the port open");
                    return unless(shown.empty() && b.fakePort.isOpen() && notTaken(),
                                  notTakenFault);
                })(step);
            },
            true);
}

void clickSpeed762(Bench762& b)
{
    clickSpeed(b, b.page->cmbBaut762, b.page->CS762, [&b] { b.page->CS762_Click(); }, "CS",
               "Please reset comm. port", [] { return true; },
               "a speed not taken with a box or the port closed");
}

void doorQuery762(Bench762& b)
{
    b.scriptDoorDialog();
    const std::size_t dialogsBefore = b.dialogs.modalsRun().size();
    b.call("SI762", [&b] { b.page->SI762_Click(); },
           [&b, dialogsBefore](const Step& step) -> std::optional<std::string> {
               const auto in = b.exchangesIn(step);
               if (in.empty() || !in.front().is("SI"))
                   return std::string("no door query");
               const DispenserExchange& si = in.front();
               const bool accepted = acceptedReply762(si, 7, 'S', 'I');
               const std::size_t shown = b.dialogs.modalsRun().size() - dialogsBefore;
               if (shown != (accepted ? 1u : 0u))
                   return std::string(accepted ? "no door dialog for a door reply"
                                               : "the door dialog for a refused reply");
               const DoorBytes762 expected =
                   accepted ? DoorBytes762{si.reply()[3], si.reply()[4]} : DoorBytes762{0, 0};
               if (b.page->DoorStatus762 != expected)
                   return std::string("the door state is not the reply's");
               return std::nullopt;
           });
}

void doorSetting762(Bench762& b)
{
    b.scriptDoorDialog();
    b.call("IN762", [&b] { b.page->IN762_Click(); },
           [&b](const Step& step) -> std::optional<std::string> {
               const auto in = b.exchangesIn(step);
               if (in.empty() || !in.front().is("SI"))
                   return std::string("no door query first");
               const DispenserExchange& si = in.front();
               const bool doors = acceptedReply762(si, 7, 'S', 'I') && si.reply()[3] != 0
                                  && si.reply()[4] != 0;
               std::vector<const DispenserExchange*> settings;
               for (const DispenserExchange& ex : in)
                   if (ex.startsWith("IN"))
                       settings.push_back(&ex);
               const bool chosen = doors && b.page->DoorSetting762[0] != 0;
               if (settings.size() != (chosen ? 1u : 0u))
                   return std::string(chosen ? "no door setting sent"
                                             : "a door setting sent without doors or a choice");
               const auto index = static_cast<std::size_t>(&step - b.steps.steps().data());
               std::vector<Box> shown;
               for (const SeenBox& seen : b.boxes)
                   if (seen.step == index)
                       shown.push_back(seen.box);
               std::vector<Box> expected;
               if (chosen) {
                   const DispenserExchange& setting = *settings.front();
                   const auto bit = [](char c) { return c == '0' || c == '1'; };
                   if (setting.text.size() != 4 || !bit(setting.text[2]) || !bit(setting.text[3]))
                       return "the door setting " + setting.text;
                   expected = {acknowledged762(setting)
                                   ? ResultBox("Message", "Door Setting Success")
                                   : CautionBox("Door Setting Fail")};
               }
               if (shown != expected)
                   return std::string("the door setting's box is not its outcome's");
               return std::nullopt;
           });
}

// The setup's unit check: the unit counts as found when it acknowledged AP and sent two bytes
// or more; no acknowledgement closes the port with its box.
void setup762(Bench762& b)
{
    b.closePage();
    b.scriptSetupDialog();
    b.click(b.page->ComSet762, [&b] { b.page->ComSet762_Click(); },
            [&b](const Step& step) -> std::optional<std::string> {
                const auto in = b.exchangesIn(step);
                const bool found = b.page->ComPortSet762() == nullptr;
                if (in.empty())
                    return found ? std::optional<std::string>("a unit found without a query")
                                 : std::nullopt;
                const DispenserExchange& ap = in.back();
                const bool answered = acknowledged762(ap) && ap.reply().size() >= 2;
                if (found != answered)
                    return std::string(found ? "a unit found that did not answer"
                                             : "a unit that answered not found");
                if (!acknowledged762(ap) && b.fakePort.isOpen())
                    return std::string("the port left open after no acknowledgement");
                if (found && !b.page->Timer762->enabled())
                    return std::string("no poll for a unit found");
                return std::nullopt;
            });
    b.ticks(someTicks(b.rng, kTicksAfterCommand));
}

// "Q'ty Setting" ticked, a quantity typed, the mode chosen, "Auto Dispense".
void startTest762(Bench762& b, bool doorMode)
{
    Mrd762Page& p = *b.page;
    b.click(p.Check7621, [&p] { p.Check7621->click(); }, {}, true);
    p.Text7621->setText(quantityText(b.rng));
    p.Option7622[doorMode ? 0 : 1]->setChecked(true);
    b.click(p.Autofaka762, [&p] { p.Autofaka762_Click(); }, {}, true);
}

void autoTest762(Bench762& b, bool doorMode, bool stop)
{
    startTest762(b, doorMode);
    if (!stop) {
        b.ticks(kTicksOfATest);
        return;
    }
    b.ticks(someTicks(b.rng, kTicksOfATest / 2));
    b.click(b.page->Autostop762, [&b] { b.page->Autostop762_Click(); });
    b.ticks(someTicks(b.rng, kTicksAfterCommand));
}

// The operator at the page: eight of whatever he can click, between ticks of the poll.
// Rarely: the port set up again, closed first or not. A setup that fails closes the port under
// enabled buttons.
void setUpAgainRarely(DispenserBench& b, QPushButton* close,
                      const std::function<void()>& closeClick, QPushButton* setUp,
                      const std::function<void()>& setUpClick)
{
    if (!b.rng.percent(20))
        return;
    if (b.rng.percent(50))
        b.click(close, closeClick, {}, true);
    b.scriptSetupDialog();
    b.click(setUp, setUpClick);
}

void operator762(Bench762& b)
{
    Mrd762Page& p = *b.page;
    for (int n = 0; n < 8; ++n) {
        switch (b.rng.below(16)) {
        case 0:
        case 1:
            clickDispense762(b);
            break;
        case 2:
            clickCapture762(b);
            break;
        case 3:
            clickFc762(b, kFcPositionTexts762[b.rng.below(kFcPositionTexts762.size())]);
            break;
        case 4:
            b.click(p.RF762, [&p] { p.RF762_Click(); }, statusShown762(b, "RF", 8));
            break;
        case 5:
            b.click(p.AP762, [&p] { p.AP762_Click(); }, statusShown762(b, "AP", 9));
            break;
        case 6:
            clickReset762(b);
            break;
        case 7:
            startTest762(b, b.rng.percent(50));
            break;
        case 8:
            b.click(p.Autostop762, [&p] { p.Autostop762_Click(); });
            break;
        case 9:
            b.click(p.CLEARDATA762, [&p] { p.CLEARDATA762_Click(); }, {}, true);
            break;
        case 10:
            b.click(p.Check7621, [&p] { p.Check7621->click(); }, {}, true);
            break;
        case 11:
            if (b.fakePort.isOpen())
                b.rng.percent(50) ? doorQuery762(b) : doorSetting762(b);
            break;
        case 12:
            setUpAgainRarely(b, p.CloseCom762, [&p] { p.CloseCom762_Click(); }, p.ComSet762,
                             [&p] { p.ComSet762_Click(); });
            break;
        default:
            break;
        }
        b.ticks(someTicks(b.rng, 6));
    }
}

std::vector<DispenserRow> mrd762Rows()
{
    const auto row = [](std::string name, std::function<void(Bench762&)> run) {
        return DispenserRow{"Mrd762_" + std::move(name), std::move(run), {}};
    };
    std::vector<DispenserRow> rows{
        row("Dispense", [](Bench762& b) { commandThenPoll(b, clickDispense762); }),
        row("Capture", [](Bench762& b) { commandThenPoll(b, clickCapture762); }),
        row("DispenseThenCapture",
            [](Bench762& b) {
                clickDispense762(b);
                b.ticks(someTicks(b.rng, kTicksAfterCommand));
                clickCapture762(b);
                b.ticks(someTicks(b.rng, kTicksAfterCommand));
            }),
        row("Status_RF",
            [](Bench762& b) {
                b.click(b.page->RF762, [&b] { b.page->RF762_Click(); },
                        statusShown762(b, "RF", 8));
                b.ticks(someTicks(b.rng, 4));
            }),
        row("AdStatus_AP",
            [](Bench762& b) {
                b.click(b.page->AP762, [&b] { b.page->AP762_Click(); },
                        statusShown762(b, "AP", 9));
                b.ticks(someTicks(b.rng, 4));
            }),
        row("DispenseThenStatus",
            [](Bench762& b) {
                clickDispense762(b);
                b.ticks(someTicks(b.rng, 3));
                const bool ap = b.rng.percent(50);
                QPushButton* button = ap ? b.page->AP762 : b.page->RF762;
                b.click(button,
                        [&b, ap] { ap ? b.page->AP762_Click() : b.page->RF762_Click(); },
                        statusShown762(b, ap ? "AP" : "RF", ap ? 9 : 8));
                b.ticks(someTicks(b.rng, kTicksAfterCommand));
            }),
        row("Reset", [](Bench762& b) { commandThenPoll(b, clickReset762); }),
        row("BaudRate",
            [](Bench762& b) {
                clickSpeed762(b);
                b.ticks(someTicks(b.rng, 4));
            }),
        row("OutOfDoorDispense", [](Bench762& b) { commandThenPoll(b, callOutAuto762); }),
        row("Poll", [](Bench762& b) { b.ticks(2 * kTicksAfterCommand); }),
        row("Door_Query",
            [](Bench762& b) {
                doorQuery762(b);
                b.ticks(someTicks(b.rng, 4));
            }),
        row("Door_Setting",
            [](Bench762& b) {
                doorSetting762(b);
                b.ticks(someTicks(b.rng, 4));
            }),
        row("Setup", setup762),
        row("AutoTestDoor", [](Bench762& b) { autoTest762(b, true, false); }),
        row("AutoTestOut", [](Bench762& b) { autoTest762(b, false, false); }),
        row("AutoTestDoorStop", [](Bench762& b) { autoTest762(b, true, true); }),
        row("AutoTestOutStop", [](Bench762& b) { autoTest762(b, false, true); }),
        row("Operator", operator762),
    };
    for (std::string_view position : kFcPositionTexts762)
        rows.push_back(row("DispenseTo_" + camelCase(position), [position](Bench762& b) {
            commandThenPoll(b, [position](Bench762& b) { clickFc762(b, position); });
        }));
    return rows;
}

// ---- The MRD-781 ----------------------------------------------------------------------------

// "Dispense(DC)": acknowledged, the dispense is pending; not, it is not.
void clickDispense781(Bench781& b)
{
    b.click(b.page->Faka781, [&b] { b.page->Faka781_Click(); },
            outcomeOf(b, "DC", [&b](std::optional<bool> acknowledged) {
                const bool pending = b.page->status.state.DispensePending781;
                return unless(!acknowledged || pending == *acknowledged,
                              "the dispense's state is not its acknowledgement's");
            }));
}

const Box kResetBox781 = ResultBox("Message",
                                   "Reset Success\r\nChecking Working Situation\r\n"
                                   "Wait for 2 Sec for next operation");

// "Reset(RS)": acknowledged, its box and nothing pending; not, no box and the poll off.
void clickReset781(Bench781& b)
{
    b.click(b.page->RS781, [&b] { b.page->RS781_Click(); }, [&b](const Step& step) {
        return outcomeOf(b, "RS", [&b, &step](std::optional<bool> acknowledged) {
            const std::vector<Box> shown = boxesShownBy(b, step);
            if (!acknowledged)
                return refusedWithItsBox(shown);
            if (*acknowledged)
                return unless(shown == std::vector<Box>{kResetBox781}
                                  && !b.page->status.state.DispensePending781,
                              "a reset taken without its box");
            return unless(shown.empty() && !b.page->Timer781->enabled(),
                          "a reset not taken with a box or the poll on");
        })(step);
    });
}

// On the MRD-781 a speed the unit did not take leaves the poll off.
void clickSpeed781(Bench781& b)
{
    clickSpeed(b, b.page->cmbBaut781, b.page->CS781, [&b] { b.page->CS781_Click(); }, "B",
               "Please Reset comm. port", [&b] { return !b.page->Timer781->enabled(); },
               "a speed not taken with a box, the port closed or the poll on");
}

// The status characters of an accepted reply in the value box, or nothing; the status list stays
// empty for a reply the program refuses.
StepCheck statusShown781(Bench781& b)
{
    return [&b](const Step& step) -> std::optional<std::string> {
        const auto in = b.exchangesIn(step);
        const std::string shown = b.page->MRD781BACKVELUE->text().toLatin1().toStdString();
        // No query: the address was refused, and what the box showed stays.
        if (in.empty())
            return std::nullopt;
        const DispenserExchange& ex = in.front();
        const bool accepted = acceptedStatus781(ex);
        const Bytes reply = ex.firstAnswer();
        const std::string expected =
            accepted ? std::string{static_cast<char>(reply[6]), static_cast<char>(reply[7])}
                     : std::string();
        if (shown != expected)
            return "the value box shows \"" + shown + "\" for the reply " + hexText(reply);
        if (!accepted && !b.page->status.List7811.empty())
            return std::string("a status listed for a refused reply");
        return std::nullopt;
    };
}

void setup781(Bench781& b)
{
    b.closePage();
    b.scriptSetupDialog();
    b.click(b.page->ComSet781, [&b] { b.page->ComSet781_Click(); },
            [&b](const Step& step) -> std::optional<std::string> {
                const auto in = b.exchangesIn(step);
                const bool found = b.page->ComPortSet781() == nullptr;
                if (in.empty())
                    return found ? std::optional<std::string>("a unit found without a query")
                                 : std::nullopt;
                const bool answered = acceptedStatus781(in.back());
                if (found != answered)
                    return std::string(found ? "a unit found whose reply must be refused"
                                             : "a unit that answered not found");
                if (!found && b.fakePort.isOpen())
                    return std::string("the port left open for a unit not found");
                if (found && !b.page->Timer781->enabled())
                    return std::string("no poll for a unit found");
                return std::nullopt;
            });
    b.ticks(someTicks(b.rng, kTicksAfterCommand));
}

void startTest781(Bench781& b)
{
    Mrd781Page& p = *b.page;
    b.chooseAddress();
    b.click(p.Check7811, [&p] { p.Check7811->click(); }, {}, true);
    p.Autonumber781->setText(quantityText(b.rng));
    b.click(p.AutoFaka781, [&p] { p.AutoFaka781_Click(); }, {}, true);
}

// The operator at the page: eight of whatever he can click, between ticks of the poll.
void operator781(Bench781& b)
{
    Mrd781Page& p = *b.page;
    for (int n = 0; n < 8; ++n) {
        if (b.rng.percent(20))
            b.chooseAddress();
        switch (b.rng.below(14)) {
        case 0:
        case 1:
            clickDispense781(b);
            break;
        case 2:
            clickReset781(b);
            break;
        case 3:
            b.click(p.AP781, [&p] { p.AP781_Click(); }, statusShown781(b));
            break;
        case 4:
            if (b.rng.percent(50))
                b.click(p.IP781, [&p] { p.IP781_Click(); });
            else
                b.click(p.IE781, [&p] { p.IE781_Click(); });
            break;
        case 5:
            startTest781(b);
            break;
        case 6:
            b.click(p.AutoStop781, [&p] { p.AutoStop781_Click(); });
            break;
        case 7:
            b.click(p.cleardata781, [&p] { p.cleardata781_Click(); }, {}, true);
            break;
        case 8:
            b.click(p.Check7811, [&p] { p.Check7811->click(); }, {}, true);
            break;
        case 9:
            b.call("List7811", [&p] { p.List7811_DblClick(); });
            break;
        case 10:
            setUpAgainRarely(b, p.CloseCom781, [&p] { p.CloseCom781_Click(); }, p.ComSet781,
                             [&p] { p.ComSet781_Click(); });
            break;
        default:
            break;
        }
        b.ticks(someTicks(b.rng, 6));
    }
}

std::vector<DispenserRow> mrd781Rows()
{
    const auto row = [](std::string name, std::function<void(Bench781&)> run) {
        return DispenserRow{"Mrd781_" + std::move(name), {}, std::move(run)};
    };
    const auto button = [](QPushButton* Mrd781Page::*control, void (Mrd781Page::*handler)()) {
        return [control, handler](Bench781& b) {
            Mrd781Page& p = *b.page;
            b.click(p.*control, [&p, handler] { (p.*handler)(); });
        };
    };
    return {
        row("Dispense", [](Bench781& b) { commandThenPoll(b, clickDispense781); }),
        row("Reset", [](Bench781& b) { commandThenPoll(b, clickReset781); }),
        row("Status_AP",
            [](Bench781& b) {
                commandThenPoll(b, [](Bench781& b) {
                    b.click(b.page->AP781, [&b] { b.page->AP781_Click(); }, statusShown781(b));
                });
            }),
        row("AllowPreDispense_IP",
            [=](Bench781& b) {
                commandThenPoll(b, button(&Mrd781Page::IP781, &Mrd781Page::IP781_Click));
            }),
        row("ProhibitPreDispense_IE",
            [=](Bench781& b) {
                commandThenPoll(b, button(&Mrd781Page::IE781, &Mrd781Page::IE781_Click));
            }),
        row("BaudRate",
            [](Bench781& b) {
                b.chooseAddress();
                clickSpeed781(b);
                b.ticks(someTicks(b.rng, 4));
            }),
        row("Poll",
            [](Bench781& b) {
                b.chooseAddress();
                b.ticks(2 * kTicksAfterCommand);
            }),
        row("DispenseThenStatus",
            [](Bench781& b) {
                b.chooseAddress();
                clickDispense781(b);
                b.ticks(someTicks(b.rng, 3));
                b.click(b.page->AP781, [&b] { b.page->AP781_Click(); }, statusShown781(b));
                b.ticks(someTicks(b.rng, kTicksAfterCommand));
            }),
        row("Setup", setup781),
        row("AutoTest",
            [](Bench781& b) {
                startTest781(b);
                b.ticks(kTicksOfATest);
            }),
        row("AutoTestStop",
            [](Bench781& b) {
                startTest781(b);
                b.ticks(someTicks(b.rng, kTicksOfATest / 2));
                b.click(b.page->AutoStop781, [&b] { b.page->AutoStop781_Click(); });
                b.ticks(someTicks(b.rng, kTicksAfterCommand));
            }),
        row("Operator", operator781),
    };
}

std::vector<DispenserRow> dispenserRows()
{
    std::vector<DispenserRow> rows = mrd762Rows();
    for (DispenserRow& row : mrd781Rows())
        rows.push_back(std::move(row));
    return rows;
}

class AnyReplyDispenser : public ::testing::TestWithParam<DispenserRow> {};

TEST_P(AnyReplyDispenser, EndsInOneOutcome)
{
    const DispenserRow& row = GetParam();
    if (row.mrd762) {
        Bench762 bench;
        runRowOn(bench, row.name, seriesOf(row.name), [&](Bench762& b) {
            row.mrd762(b);
            return b.faults();
        });
    } else {
        Bench781 bench;
        runRowOn(bench, row.name, seriesOf(row.name), [&](Bench781& b) {
            row.mrd781(b);
            return b.faults();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Dispenser, AnyReplyDispenser, ::testing::ValuesIn(dispenserRows()),
                         dispenserRowName);

}  // namespace
}  // namespace mrd::anyreply
