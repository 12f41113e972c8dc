#include "link/AnyReplyDispenser.h"

#include "dispenser/ComPortSet.h"
#include "dispenser/DoorDialog762.h"
#include "dispenser/LineDrawing.h"
#include "dispenser/Mrd762Drawing.h"
#include "dispenser/Mrd781Drawing.h"
#include "link/CommandFrame.h"
#include "link/TraceLine.h"
#include "link/WaitDeadline.h"
#include "platform/QtDialogs.h"
#include "support/SimMrd762.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <span>

namespace mrd::anyreply {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

bool acknowledged762(const DispenserExchange& ex)
{
    return ex.enqAt.has_value();
}

bool acceptedReply762(const DispenserExchange& ex, std::size_t length, char first, char second)
{
    const Bytes& reply = ex.reply();
    return acknowledged762(ex) && reply.size() == length && reply[1] == first
           && reply[2] == second;
}

bool acknowledged781(const DispenserExchange& ex)
{
    return ex.text.size() >= 2
           && ex.firstAnswer() == Bytes{ACK, static_cast<std::uint8_t>(ex.text[0]),
                                        static_cast<std::uint8_t>(ex.text[1])};
}

bool acceptedStatus781(const DispenserExchange& ex)
{
    const Bytes& r = ex.firstAnswer();
    return ex.text.size() == 4 && ex.text.compare(2, 2, "AP") == 0 && r.size() == 10
           && r[0] == ACK && r[4] == ex.text[0] && r[5] == ex.text[1];
}

namespace {

// The port is looked at in steps of a millisecond at the finest.
constexpr nanoseconds kStep = 2ms;
// The MRD-762's acknowledgement wait: 5 s on the whole-second clock, 4.5 to 5.5 s.
constexpr nanoseconds kAckLongest = 5500ms;
// Its door look: 2 s on the same clock, 1.5 to 2.5 s.
constexpr nanoseconds kDoorLongest = 2500ms;

std::string ms(nanoseconds took)
{
    return std::to_string(took.count() / 1000) + " us";
}

bool near(nanoseconds took, nanoseconds pause)
{
    return took >= pause - kStep && took <= pause + kStep;
}

// ---- Counters: each moves by what the step's exchanges allow ----------------------------

// How far one counter may move in a step: by `least` to `most`.
struct CounterRule {
    const char* name;
    std::int64_t least;
    std::int64_t most;
};

std::optional<std::string> counterFaults(const Step& step, const std::vector<CounterRule>& rules)
{
    if (step.before.size() != rules.size() || step.after.size() != rules.size())
        return std::string("the counters were not read");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const CounterRule& rule = rules[i];
        const std::int64_t moved = step.after[i] - step.before[i];
        const bool counted = moved >= rule.least && moved <= rule.most;
        // A step that zeroes the counters counts afresh from 0.
        const bool countedAfresh =
            step.zeroes && step.after[i] >= rule.least && step.after[i] <= rule.most;
        if (!counted && !countedAfresh)
            return std::string(rule.name) + " went from " + std::to_string(step.before[i])
                   + " to " + std::to_string(step.after[i]) + " where its exchanges allow "
                   + std::to_string(rule.least) + " to " + std::to_string(rule.most) + " more";
    }
    return std::nullopt;
}

// The exchanges whose frames `step` sent, its nested ticks' among them: exchanges are in the
// order of their frames, so they stand together.
std::span<const DispenserExchange> within(const std::vector<DispenserExchange>& exchanges,
                                          const Step& step)
{
    const auto byEvent = [](const DispenserExchange& ex, std::size_t event) {
        return ex.event < event;
    };
    const auto first =
        std::lower_bound(exchanges.begin(), exchanges.end(), step.firstEvent, byEvent);
    const auto end = std::lower_bound(first, exchanges.end(), step.endEvent, byEvent);
    return {first, end};
}

// Whether the `index`th step set the counters back to zero: "Set q'ty to Zero" and "Comm Close"
// always, a test's start unless it was refused with its box, a speed change the unit took (it
// closes the port).
bool countersZeroed(const Step& step, std::size_t index, std::span<const DispenserExchange> in,
                    const std::vector<SeenBox>& boxes)
{
    if (step.name == "CLEARDATA762" || step.name == "cleardata781" || step.name == "CloseCom762"
        || step.name == "CloseCom781")
        return true;
    if (step.name == "Autofaka762" || step.name == "AutoFaka781")
        return std::none_of(boxes.begin(), boxes.end(), [&](const SeenBox& seen) {
            return seen.step == index
                   && (seen.box == CautionBox("Auto Dispense Q'ty:999 Max")
                       || seen.box == CautionBox("Invalid Address Setting"));
        });
    return std::any_of(in.begin(), in.end(), [&](const DispenserExchange& ex) {
        return (step.name == "CS762" && ex.startsWith("CS") && acknowledged762(ex))
               || (step.name == "CS781" && ex.text.size() == 4 && ex.text[2] == 'B'
                   && acknowledged781(ex));
    });
}

// What `faultsOf` finds in the first exchange it faults, told the step that sent each.
template <class FaultsOf>
std::optional<std::string> exchangesFaults(const DispenserBench& bench,
                                           const std::vector<DispenserExchange>& exchanges,
                                           FaultsOf faultsOf)
{
    const auto senderOf = bench.senders();
    for (const DispenserExchange& ex : exchanges)
        if (auto fault = faultsOf(ex, bench, senderOf(ex)))
            return ex.text + " at event " + std::to_string(ex.event) + ": " + *fault;
    return std::nullopt;
}

// The last exchange whose frame went out before the port's event `event`.
const DispenserExchange* lastBefore(const std::vector<DispenserExchange>& exchanges,
                                    std::size_t event)
{
    const DispenserExchange* last = nullptr;
    for (const DispenserExchange& ex : exchanges)
        if (ex.event < event)
            last = &ex;
    return last;
}

// Every success box comes after its command's frame, which the unit acknowledged: `commandOf`
// names the command a box reports, `acknowledgedAs` says whether an exchange is that command,
// acknowledged.
std::optional<std::string> successBoxFaults(
    const std::vector<SeenBox>& boxes, const std::vector<DispenserExchange>& exchanges,
    const std::function<std::optional<std::string>(const Box&)>& commandOf,
    const std::function<bool(const DispenserExchange&, const std::string&)>& acknowledgedAs)
{
    for (const SeenBox& seen : boxes) {
        if (!isResultBox(seen.box))
            continue;
        const auto command = commandOf(seen.box);
        if (!command)
            return "a success box of no command: \"" + seen.box.text + "\"";
        const DispenserExchange* last = lastBefore(exchanges, seen.event);
        if (!last || !acknowledgedAs(*last, *command))
            return "\"" + seen.box.text + "\" without its command acknowledged";
    }
    return std::nullopt;
}

// ---- The MRD-762 --------------------------------------------------------------------------

bool acceptedStatus762(const DispenserExchange& ex)
{
    return ex.is("AP") && acceptedReply762(ex, 9, 'S', 'F');
}

std::size_t statusesWith762(std::span<const DispenserExchange> exchanges, char operation)
{
    return static_cast<std::size_t>(
        std::count_if(exchanges.begin(), exchanges.end(), [&](const DispenserExchange& ex) {
            return acceptedStatus762(ex) && ex.reply()[4] == operation;
        }));
}

bool isDispense762(const DispenserExchange& ex)
{
    return ex.is("DC") || ex.startsWith("FC");
}

// The longest an exchange may take: the acknowledgement, and the reply's pause or look.
nanoseconds allowance762(const DispenserExchange& ex)
{
    const nanoseconds reply = ex.is("RF") ? kDoorLongest
                              : ex.is("AP") || ex.is("SI") ? nanoseconds(500ms)
                                                           : nanoseconds(0);
    return kAckLongest + reply + 2 * kStep;
}

// Whether a whole-second wait that began at `from` and lasts `wait` ended as it must: at its
// deadline when nothing came (the port is looked at in steps of a millisecond at the finest), or
// with a read before it.
std::optional<std::string> waitFaults(nanoseconds took, nanoseconds wait, bool read,
                                      const char* what)
{
    if (read && took >= wait)
        return std::string(what) + " read " + ms(took) + ", past its deadline of " + ms(wait);
    if (!read && (took < wait || took > wait + kStep))
        return std::string(what) + " gave up after " + ms(took) + ", its deadline "
               + ms(wait);
    return std::nullopt;
}

// `sender` is the step that sent the frame: it tells the silent poll's status query (200 ms) from
// the buttons' (500 ms), and the look at the door (2 s) from "Status(RF)" (500 ms).
std::optional<std::string> exchangeFaults762(const DispenserExchange& ex,
                                             const DispenserBench& bench,
                                             const std::string& sender)
{
    if (ex.firstReads > 1)
        return std::string("the first answer taken in more than one read");
    // The acknowledgement's wait ends at its first byte, or at its deadline.
    const nanoseconds ackWait = bench.wholeSecondWait(ex.sent, 5);
    const bool answered = ex.firstReadAt.has_value();
    const nanoseconds ackTook =
        bench.programTime(ex.sent, answered ? *ex.firstReadAt : ex.enqAt.value_or(ex.end));
    if (auto fault = waitFaults(ackTook, ackWait, answered, "the acknowledgement"))
        return fault;
    if (ex.enqAt && answered && bench.programTime(*ex.firstReadAt, *ex.enqAt) > kStep)
        return std::string("the ENQ went out late");
    const bool acknowledged = answered && ex.firstAnswer().front() == ACK;
    if (ex.enqAt && !acknowledged)
        return std::string("ENQ after a first answer that is no ACK");
    if (!ex.enqAt && acknowledged)
        return std::string("an ACK in time not answered with ENQ");
    if (!ex.enqAt) {
        if (ex.replyReads > 0)
            return std::string("a reply read without the ENQ");
        if (bench.programTime(ex.sent, ex.end) > ackTook + kStep)
            return std::string("a wait after an exchange that failed");
        return std::nullopt;
    }

    if (ex.replyReads > 1)
        return std::string("the reply taken in more than one read");
    const nanoseconds replyTook = bench.programTime(*ex.enqAt, ex.end);
    const bool read = ex.replyReads > 0;
    if (ex.is("RF") && sender != "RF762")
        return waitFaults(replyTook, bench.wholeSecondWait(*ex.enqAt, 2), read,
                          "the look at the door");
    bool kept = false;
    if (ex.is("AP"))
        kept = near(replyTook, sender == "Timer762" ? 200ms : 500ms);
    else if (ex.is("SI") || ex.is("RF"))
        kept = near(replyTook, 500ms);
    else
        kept = replyTook <= kStep && !read;
    if (!kept)
        return "the reply's wait took " + ms(replyTook) + (read ? "" : ", nothing read");
    return std::nullopt;
}

// A capture right after a look at the door must have a card the look saw at the door, in time.
std::optional<std::string> captureFaults762(std::span<const DispenserExchange> inStep,
                                            const DispenserBench& bench)
{
    for (std::size_t i = 1; i < inStep.size(); ++i) {
        const DispenserExchange& look = inStep[i - 1];
        if (!inStep[i].is("CP") || !look.is("RF"))
            continue;
        if (!acceptedReply762(look, 8, 'S', 'F'))
            return std::string("a capture after a look at the door whose reply was refused");
        const char position = static_cast<char>(look.reply()[5]);
        if (position != '1' && position != '9')
            return std::string("a capture after a look that saw no card at the door");
        if (bench.programTime(*look.enqAt, look.end) >= bench.wholeSecondWait(*look.enqAt, 2))
            return std::string("a capture after a look whose reply came past its deadline");
    }
    return std::nullopt;
}

// The statuses the program took that report an operation under way: each makes the operation
// pending, so its outcome will be counted, whether or not a command of this run started it.
std::int64_t busyStatuses762(std::span<const DispenserExchange> exchanges, char operation)
{
    return std::count_if(exchanges.begin(), exchanges.end(), [&](const DispenserExchange& ex) {
        if (ex.is("AP"))
            return acceptedReply762(ex, 9, 'S', 'F') && ex.reply()[4] == operation;
        return ex.is("RF") && acceptedReply762(ex, 8, 'S', 'F') && ex.reply()[3] == operation;
    });
}

// Each outcome is counted for an operation that was pending: one acknowledged, or reported busy
// by the unit. So since the counters were last zeroed, the dispense outcomes counted never
// outnumber the dispenses acknowledged and the statuses that showed one busy, and the same for
// the captures; one of each may have been pending as the counters were zeroed.
std::optional<std::string> outcomeFaults762(const std::vector<Step>& steps,
                                            const std::vector<DispenserExchange>& exchanges,
                                            const std::vector<SeenBox>& boxes)
{
    std::int64_t busyDispenses = 0;
    std::int64_t busyCaptures = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.depth > 0)
            continue;
        const auto in = within(exchanges, step);
        const std::int64_t dispensing = busyStatuses762(in, '8');
        const std::int64_t capturing = busyStatuses762(in, '4');
        const bool zeroed = countersZeroed(step, i, in, boxes);
        busyDispenses = zeroed ? 1 + dispensing : busyDispenses + dispensing;
        busyCaptures = zeroed ? 1 + capturing : busyCaptures + capturing;
        const std::vector<std::int64_t>& c = step.after;
        if (c[1] + c[2] > c[0] + busyDispenses)
            return "step " + std::to_string(i) + " (" + step.name
                   + "): more dispense outcomes counted than dispenses under way";
        if (c[4] + c[5] > c[3] + busyCaptures)
            return "step " + std::to_string(i) + " (" + step.name
                   + "): more capture outcomes counted than captures under way";
    }
    return std::nullopt;
}

// The command whose acknowledgement a success box of the MRD-762 reports.
std::optional<std::string> successCommand762(const Box& box)
{
    if (box.text.rfind("Reset Success", 0) == 0)
        return "RS";
    if (box.text.rfind("Baud Rate Setting Success", 0) == 0)
        return "CS";
    if (box.text == "Door Setting Success")
        return "IN";
    return std::nullopt;
}

// ---- The MRD-781 --------------------------------------------------------------------------

bool isStatus781(const DispenserExchange& ex)
{
    return ex.text.size() == 4 && ex.text.compare(2, 2, "AP") == 0;
}

std::size_t statusesWith781(std::span<const DispenserExchange> exchanges, char dispense)
{
    return static_cast<std::size_t>(
        std::count_if(exchanges.begin(), exchanges.end(), [&](const DispenserExchange& ex) {
            return acceptedStatus781(ex) && ex.firstAnswer()[6] == dispense;
        }));
}

bool isCommand781(const DispenserExchange& ex, std::string_view command)
{
    return ex.text.size() == 2 + command.size() && ex.text.compare(2, command.size(), command) == 0;
}

// `sender` is the step that sent the frame: it tells the silent status query of the poll and of
// the setup (100 ms) from "Status(AP)" (250 ms).
std::optional<std::string> exchangeFaults781(const DispenserExchange& ex,
                                             const DispenserBench& bench,
                                             const std::string& sender)
{
    if (ex.enqAt)
        return std::string("an ENQ to the MRD-781");
    if (ex.firstReads > 1)
        return std::string("the answer taken in more than one read");
    const nanoseconds took = bench.programTime(ex.sent, ex.end);
    const bool silent = isStatus781(ex) && (sender == "Timer781" || sender == "ComSet781");
    if (!near(took, silent ? 100ms : 250ms))
        return "the answer's pause took " + ms(took);
    const bool accepted = acceptedStatus781(ex);
    if (ex.hostAnswer && !accepted)
        return std::string("a status reply answered that the program must refuse");
    if (accepted && !ex.hostAnswer)
        return std::string("a status reply taken but not answered");
    if (ex.hostAnswer
        && *ex.hostAnswer
               != Bytes{ACK, static_cast<std::uint8_t>(ex.text[0]),
                        static_cast<std::uint8_t>(ex.text[1])})
        return "the answer to a status reply is " + hexText(*ex.hostAnswer);
    return std::nullopt;
}

std::optional<std::string> successCommand781(const Box& box)
{
    if (box.text.rfind("Reset Success", 0) == 0)
        return "RS";
    if (box.text.rfind("Baud Rate Setting Success", 0) == 0)
        return "B";
    return std::nullopt;
}

bool startsAt2(const DispenserExchange& ex, std::string_view command)
{
    return ex.text.size() > 2 && ex.text.compare(2, command.size(), command) == 0;
}

// Only an acknowledged DC makes a dispense pending, and its outcome is counted once at most: since
// the counters were last zeroed, the successes and the errors the unit reported never outnumber
// the DCs acknowledged (and the one that may have been pending as they were zeroed). A DC not
// acknowledged counts as an error at once.
std::optional<std::string> outcomeFaults781(
    const std::vector<Step>& steps, const std::vector<DispenserExchange>& exchanges,
    const std::vector<SeenBox>& boxes,
    const std::function<std::int64_t(const Step&, std::size_t)>& unsent)
{
    std::int64_t refused = 0;  // DCs not acknowledged since the counters were zeroed
    std::int64_t pendingWhenZeroed = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (step.depth > 0)
            continue;
        const auto in = within(exchanges, step);
        const auto inStep = unsent(step, i)
                            + std::count_if(in.begin(), in.end(), [](const DispenserExchange& ex) {
                                  return isCommand781(ex, "DC") && !acknowledged781(ex);
                              });
        if (countersZeroed(step, i, in, boxes)) {
            refused = inStep;
            pendingWhenZeroed = 1;
        } else {
            refused += inStep;
        }
        const std::vector<std::int64_t>& c = step.after;
        const std::int64_t reportedErrors = c[2] - refused;
        if (reportedErrors < 0 || c[1] + reportedErrors > c[0] + pendingWhenZeroed)
            return "step " + std::to_string(i) + " (" + step.name
                   + "): more outcomes counted than dispenses acknowledged";
    }
    return std::nullopt;
}

}  // namespace

// ---- The bench ------------------------------------------------------------------------------

DispenserBench::DispenserBench(Model model) : model(model)
{
    trace.setRecording(true);  // the run's whole trace stays for the checks
    dialogs.onBox([this](const Box& box) {
        boxes.push_back({box, steps.current(), port.events().size()});
        // A frame for a port that is not open is traced before its write fails: the send line
        // just before this box shows bytes that were never written, as it should.
        if (box == CautionBox("Setup Comm. Port first")) {
            const std::string& text = trace.text();
            const auto line = text.rfind("SD: ");
            if (line != std::string::npos)
                unwrittenSends_.emplace_back(line, text.find("\r\n", line));
        }
        dwell();
    });
}

void DispenserBench::startRun(std::uint64_t seed)
{
    rng = Rng(seed);
    resetPage();
    // Whatever the last run's unit still had on its way arrives and goes with it.
    fakePort.setDevice(nullptr);
    clock.advance(1min);
    fakePort.discardInput();
    unit_ = std::make_unique<test::RandomDispenser>(model, rng.next());
    fakePort.setDevice(unit_.get());
    // Midnight and the half seconds the deadlines round at are where waits go wrong.
    const double startOfDay = rng.percent(20) ? 86399.0 - static_cast<double>(rng.below(40)) / 4
                                              : static_cast<double>(rng.below(86400 * 4)) / 4;
    clock.setTimeOfDay(startOfDay);
    dayOffset_ = startOfDay - std::chrono::duration<double>(clock.monotonic()).count();
    // The pauses count the tick, which wraps after 49.7 days.
    if (rng.percent(10))
        clock.setTick(0xFFFFFFFFu - static_cast<std::uint32_t>(rng.below(3000)));
    port.forget();
    steps.clear();
    trace.clear();
    dialogs.clear();
    boxes.clear();
    unwrittenSends_.clear();
    boxDepth_ = 0;
}

void DispenserBench::click(QAbstractButton* button, const std::function<void()>& handler,
                           StepCheck check, bool zeroes)
{
    if (!button->isEnabled())
        return;
    steps.run(button->objectName().toStdString(), handler, zeroes, std::move(check));
}

void DispenserBench::call(std::string name, const std::function<void()>& handler,
                          StepCheck check, bool zeroes)
{
    steps.run(std::move(name), handler, zeroes, std::move(check));
}

void DispenserBench::ticks(int count)
{
    for (int i = 0; i < count; ++i)
        if (!steps.tick())
            return;
}

void DispenserBench::dwell()
{
    // Only at the boxes and dialogs of the run's own steps, so ticks nest one deep at most.
    const auto step = steps.current();
    if (boxDepth_ > 0 || (step && steps.steps()[*step].depth > 0) || !rng.percent(30))
        return;
    ++boxDepth_;
    const int count = 1 + static_cast<int>(rng.below(5));
    steps.asOperator([&] { ticks(count); });
    --boxDepth_;
}

std::vector<DispenserExchange> DispenserBench::exchanges(std::vector<Bytes>* stray)
{
    const auto owners = steps.owners(port.events().size());
    std::vector<Bytes> unused;
    return exchangesOf(
        port.events(), 0, port.events().size(),
        [&](std::size_t event) {
            const Step* step = owners[event] ? &steps.steps()[*owners[event]] : nullptr;
            return step && step->endEvent > event ? step->end : clock.monotonic();
        },
        stray ? *stray : unused);
}

std::vector<DispenserExchange> DispenserBench::exchangesIn(const Step& step)
{
    const std::vector<DispenserExchange> all = exchanges();
    const auto in = within(all, step);
    return {in.begin(), in.end()};
}

nanoseconds DispenserBench::programTime(nanoseconds from, nanoseconds to) const
{
    return (to - from) - steps.operatorTime(from, to);
}

nanoseconds DispenserBench::wholeSecondWait(nanoseconds at, int seconds) const
{
    const double timeOfDay =
        std::fmod(dayOffset_ + std::chrono::duration<double>(at).count(), 86400.0);
    const std::chrono::duration<double> length(roundedReplyDeadline(timeOfDay, seconds)
                                               - timeOfDay);
    return std::chrono::duration_cast<nanoseconds>(length);
}

std::function<std::string(const DispenserExchange&)> DispenserBench::senders() const
{
    return [this, owners = steps.owners(port.events().size())](const DispenserExchange& ex) {
        const auto owner = owners[ex.event];
        return owner ? steps.steps()[*owner].name : std::string();
    };
}

std::size_t DispenserBench::boxesOf(std::size_t step) const
{
    return static_cast<std::size_t>(std::count_if(
        boxes.begin(), boxes.end(), [&](const SeenBox& seen) { return seen.step == step; }));
}

std::optional<std::string> DispenserBench::stepFaults(
    const std::vector<DispenserExchange>& exchanges)
{
    const std::vector<Step>& all = steps.steps();
    for (const auto& owner : steps.owners(port.events().size()))
        if (!owner)
            return std::string("a port event outside every step");
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Step& step = all[i];
        const auto fault = [&](const std::string& what) {
            return "step " + std::to_string(i) + " (" + step.name + "): " + what;
        };
        if (step.fault)
            return fault(*step.fault);
        if (boxesOf(i) > 1)
            return fault("more than one box");
        // No step takes longer than the waits of its exchanges allow.
        nanoseconds allowed{kStep};
        for (const DispenserExchange& ex : within(exchanges, step))
            allowed += model == Model::Mrd762 ? allowance762(ex) : nanoseconds(250ms) + kStep;
        const nanoseconds took = programTime(step.start, step.end);
        if (took > allowed)
            return fault("took " + ms(took) + " where its waits allow " + ms(allowed));
    }
    return std::nullopt;
}

std::optional<std::string> DispenserBench::faults()
{
    std::vector<Bytes> stray;
    const std::vector<DispenserExchange> all = exchanges(&stray);
    if (!stray.empty())
        return "a write that is neither a frame nor the host's answer: " + hexText(stray.front());
    if (auto fault = stepFaults(all))
        return fault;
    if (auto fault = unitFaults(all))
        return fault;
    std::string written = trace.text();
    for (auto it = unwrittenSends_.rbegin(); it != unwrittenSends_.rend(); ++it)
        written.erase(it->first, it->second - it->first);
    if (auto fault = dispenserTraceFaults(written, port.transfers(true), port.transfers(false),
                                          traceForm()))
        return "the trace: " + *fault;
    return std::nullopt;
}

std::string describe(DispenserBench& bench)
{
    std::string text = "\nsteps:";
    const auto at = [](nanoseconds t) { return std::to_string(t.count() / 1000000) + " ms"; };
    const std::vector<Step>& steps = bench.steps.steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        text += "\n  " + std::to_string(i) + ": " + std::string(2 * step.depth, ' ') + step.name
                + " " + at(step.start) + " to " + at(step.end) + ", events "
                + std::to_string(step.firstEvent) + " to " + std::to_string(step.endEvent);
    }
    text += "\nport:";
    const auto& events = bench.port.events();
    for (std::size_t i = 0; i < events.size(); ++i)
        text += "\n  " + std::to_string(i) + " " + at(events[i].at)
                + (events[i].write ? " wrote " : " read  ") + hexText(events[i].bytes);
    return text + describe(bench.trace.text(), bench.dialogs.boxes(), bench.port.transfers(false));
}

std::array<std::string, 5> setupTexts(Rng& rng)
{
    std::array<std::string, 5> texts{"COM" + std::to_string(1 + rng.below(8)), "9600 bits/s",
                                     "None", "8 bits", "1 bit"};
    if (rng.percent(20)) {
        static const std::array<std::string, 6> kBauds{"1200 bits/s", "2400 bits/s",
                                                       "4800 bits/s", "19200 bits/s",
                                                       "38400 bits/s", "9600 bits/s"};
        texts[1] = rng.pick(kBauds);
        texts[2] = rng.percent(50) ? "Odd" : "Even";
        texts[3] = "7 bits";
        texts[4] = "2 bits";
    }
    if (rng.percent(5))
        texts[rng.below(5)] = rng.percent(50) ? "" : "com1";
    return texts;
}

// ---- The MRD-762's bench ---------------------------------------------------------------------

Bench762::Bench762() : DispenserBench(Model::Mrd762)
{
    page = std::make_unique<Mrd762Page>(services());
    steps.setCounters([this] { return counters(); });
    steps.setPoll([this] { return pollOn(); });
    steps.setOutcome([this](const Step& step) -> std::optional<std::string> {
        if (step.depth > 0)
            return std::nullopt;
        if (!page->status.state.Idle762)
            return std::string("the page stays held");
        // A setup that failed stops the poll, the port open or not.
        if (step.pollBefore && fakePort.isOpen() && !step.pollAfter && step.name != "ComSet762")
            return std::string("the poll left off while the port is open");
        return std::nullopt;
    });
}

std::vector<std::int64_t> Bench762::counters() const
{
    const Mrd762Counters& c = page->status.counters;
    return {c.dispenseCommands, c.dispensed,    c.dispenseErrors,
            c.captureCommands,  c.captured,     c.captureErrors,
            page->status.state.AutoCount762};
}

bool Bench762::pollOn() const
{
    return page->Timer762->enabled();
}

void Bench762::closePage()
{
    Mrd762Page& p = *page;
    p.CloseCom762_Click();
    p.status.state = Mrd762State{};
    p.status.List7621.clear();
    p.status.drawing = LineDrawing(Mrd762Lines());
    p.DoorStatus762 = {};
    p.DoorSetting762 = {};
    for (auto* timer : {p.fakatime7621.get(), p.fakatime7622.get(), p.shoukatime762.get()})
        timer->setEnabled(false);
    p.Timer762->setInterval(100);
    p.Check7621->setChecked(false);
    p.Check7621_Click();
    p.Text7621->setText("35");
    p.Option7622[0]->setChecked(true);
    p.MRD762FcAdd->setEditText("To the Door");
    p.cmbBaut762->setEditText("9600");
    p.CloseCom762->setEnabled(true);
    p.MRD762BACKVELUE->clear();
    p.showStatus();
}

void Bench762::resetPage()
{
    closePage();
    // What a setup that found the unit idle leaves: the port open, the commands unlocked, the
    // poll on, the unit's status shown.
    Mrd762Page& p = *page;
    fakePort.openNow();
    for (QPushButton* button : {p.Faka762, p.Shouka762, p.FC762, p.Autofaka762, p.RS762, p.CS762,
                                p.AP762, p.RF762, p.IN762, p.SI762})
        button->setEnabled(true);
    p.Timer762->setEnabled(true);
    p.status.AP_Status_Process762('0', '0', '0', '0');
}

void Bench762::scriptDoorDialog()
{
    dialogs.onModal("DoorDialog762", [this](ModalDialog& modal) {
        auto& dialog = *qobject_cast<DoorDialog762*>(static_cast<QtModalDialog&>(modal).dialog());
        dialog.Door1->setChecked(rng.percent(50));
        dialog.Door2->setChecked(rng.percent(50));
        dwell();
        (rng.percent(80) ? dialog.OKButton : dialog.CancelButton)->click();
        return dialog.result();
    });
}

void DispenserBench::scriptSetupDialog()
{
    const char* name = model == Model::Mrd762 ? "ComPortSet762" : "ComPortSet781";
    dialogs.onModal(name, [this](ModalDialog& modal) {
        auto& dialog = *qobject_cast<ComPortSet*>(static_cast<QtModalDialog&>(modal).dialog());
        const auto texts = setupTexts(rng);
        QComboBox* boxes[5] = {dialog.PortCombo, dialog.BaudCombo, dialog.ParityCombo,
                               dialog.DatabitCombo, dialog.StopbitCombo};
        for (std::size_t i = 0; i < 5; ++i)
            boxes[i]->setEditText(QString::fromStdString(texts[i]));
        dialog.Command1_Click();
        if (dialog.result() != QDialog::Accepted)
            dialog.Command2_Click();
        return dialog.result();
    });
}

DispenserTraceForm Bench762::traceForm() const
{
    const Bytes silentStatus = test::SimMrd762::frameFor("AP");
    return {true, [silentStatus](const Bytes& write, const Bytes& lastUnshown) {
                // The background poll's status query writes nothing to the trace: its AP frame
                // and the ENQ that answers its ACK are the only writes the trace leaves out.
                return write == silentStatus
                       || (write == Bytes{ENQ} && lastUnshown == silentStatus);
            }};
}

std::optional<std::string> Bench762::unitFaults(const std::vector<DispenserExchange>& exchanges)
{
    if (auto fault = exchangesFaults(*this, exchanges, exchangeFaults762))
        return fault;

    const std::vector<Step>& all = steps.steps();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Step& step = all[i];
        const auto in = within(exchanges, step);
        const auto count = [&](auto predicate) {
            return static_cast<std::int64_t>(std::count_if(in.begin(), in.end(), predicate));
        };
        const std::int64_t dispenses = count([](const DispenserExchange& ex) {
            return isDispense762(ex) && acknowledged762(ex);
        });
        const std::int64_t captures = count([](const DispenserExchange& ex) {
            return ex.is("CP") && acknowledged762(ex);
        });
        const auto idle = static_cast<std::int64_t>(statusesWith762(in, '0'));
        const auto dispenseErrors = static_cast<std::int64_t>(statusesWith762(in, '2'));
        const auto captureErrors = static_cast<std::int64_t>(statusesWith762(in, '1'));
        // Each acknowledged command counts once; an outcome only for a status the program took.
        const std::vector<CounterRule> rules{
            {"\"Card dispensing Command q'ty\"", dispenses, dispenses},
            {"\"Card Dispensing q'ty\"", 0, idle},
            {"\"Error q'ty\"", 0, dispenseErrors},
            {"\"Capture Command q'ty\"", captures, captures},
            {"\"Capture q'ty\"", 0, idle},
            {"the capture errors", 0, captureErrors},
            {"AutoCount762", 0, idle},
        };
        const auto fault = [&](const std::string& what) {
            return "step " + std::to_string(i) + " (" + step.name + "): " + what;
        };
        if (auto wrong = counterFaults(step, rules))
            return fault(*wrong);
        if (step.after[1] - step.before[1] + step.after[4] - step.before[4] > idle && !step.zeroes)
            return fault("a dispense and a capture counted for one idle status");
        if (auto wrong = captureFaults762(in, *this))
            return fault(*wrong);
    }
    if (auto fault = outcomeFaults762(all, exchanges, boxes))
        return fault;

    return successBoxFaults(boxes, exchanges, successCommand762,
                            [](const DispenserExchange& ex, const std::string& command) {
                                return ex.startsWith(command) && acknowledged762(ex);
                            });
}

// ---- The MRD-781's bench ---------------------------------------------------------------------

Bench781::Bench781() : DispenserBench(Model::Mrd781)
{
    page = std::make_unique<Mrd781Page>(services());
    steps.setCounters([this] { return counters(); });
    steps.setPoll([this] { return pollOn(); });
    steps.setOutcome([this](const Step& step) -> std::optional<std::string> {
        // A setup that failed stops the poll, the port open or not.
        if (step.depth > 0 || !step.pollBefore || !fakePort.isOpen() || step.pollAfter
            || step.name == "ComSet781")
            return std::nullopt;
        // A reset or a speed change the unit did not take leaves the poll off; nothing else may.
        const std::vector<DispenserExchange> in = exchangesIn(step);
        if (!in.empty() && (startsAt2(in.back(), "RS") || startsAt2(in.back(), "B"))
            && !acknowledged781(in.back()))
            return std::nullopt;
        return std::string("the poll left off while the port is open");
    });
}

std::vector<std::int64_t> Bench781::counters() const
{
    const Mrd781Counters& c = page->status.counters;
    return {c.commands, c.dispensed, c.errors, page->status.state.AutoCount781};
}

std::int64_t Bench781::unsentDispenses781(const Step& step, std::size_t index) const
{
    // A DC for a port that is not open counts as an error like one the unit refused; its box
    // tells it (a tick of the test's pause sends it as the button does).
    if (step.name != "Faka781" && step.name != "AutoFaka781" && step.name != "FakaTime781")
        return 0;
    return std::count_if(boxes.begin(), boxes.end(), [&](const SeenBox& seen) {
        return seen.step == index && seen.box == CautionBox("Setup Comm. Port first");
    });
}

bool Bench781::pollOn() const
{
    return page->Timer781->enabled();
}

void Bench781::closePage()
{
    Mrd781Page& p = *page;
    p.CloseCom781_Click();
    p.status.state = Mrd781State{};
    p.status.drawing = LineDrawing(Mrd781Lines());
    // The stack shows once the unit has told how full it is.
    LineHigh_display781(p.status.drawing, false);
    LineLow_display781(p.status.drawing, false);
    p.status.MRD781BACKVELUE.clear();
    p.MRD781BACKVELUE->clear();
    p.Timer781->setInterval(100);
    p.FakaTime781->setInterval(1000);
    p.cmbAddress781->setEditText("15");
    p.cmbBaut781->setEditText("9600");
    p.Check7811->setChecked(false);
    p.Check7811_Click();
    p.Autonumber781->setText("0");
    p.showStatus();
}

void Bench781::resetPage()
{
    closePage();
    // What a setup that found the unit idle with cards leaves: the port open, the commands
    // unlocked, the poll on, the unit's status shown.
    Mrd781Page& p = *page;
    fakePort.openNow();
    for (QPushButton* button :
         {p.Faka781, p.AP781, p.RS781, p.IP781, p.IE781, p.CS781, p.AutoFaka781})
        button->setEnabled(true);
    p.AutoStop781->setEnabled(false);
    p.Timer781->setEnabled(true);
    p.status.decodeSilent('0', '0');
    p.showStatus();
}

void Bench781::chooseAddress()
{
    static const std::array<std::string, 4> kNoAddress{"", "5", "1 5", "150"};
    std::string address = "15";
    if (rng.percent(3)) {
        address = rng.pick(kNoAddress);
    } else if (rng.percent(10)) {
        const std::size_t n = rng.below(16);
        address = (n < 10 ? "0" : "") + std::to_string(n);
    }
    page->cmbAddress781->setEditText(QString::fromStdString(address));
}

DispenserTraceForm Bench781::traceForm() const
{
    return {false, [](const Bytes& write, const Bytes&) {
                // The silent status query of the poll and of the setup writes nothing to the
                // trace, and the host's answer to a status reply (ACK and the address) is never
                // traced, by the visible query either.
                const bool silentStatus =
                    write.size() == 7 && write[3] == 'A' && write[4] == 'P';
                const bool answer = write.size() == 3 && write[0] == ACK;
                return silentStatus || answer;
            }};
}

std::optional<std::string> Bench781::unitFaults(const std::vector<DispenserExchange>& exchanges)
{
    if (auto fault = exchangesFaults(*this, exchanges, exchangeFaults781))
        return fault;

    const std::vector<Step>& all = steps.steps();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Step& step = all[i];
        const auto in = within(exchanges, step);
        std::int64_t taken = 0;
        std::int64_t refused = unsentDispenses781(step, i);
        for (const DispenserExchange& ex : in)
            if (isCommand781(ex, "DC"))
                ++(acknowledged781(ex) ? taken : refused);
        const auto successes = static_cast<std::int64_t>(statusesWith781(in, '3'));
        const auto errors = static_cast<std::int64_t>(statusesWith781(in, '4'));
        // A DC counts once, taken or not; an outcome only for a status the program took.
        const std::vector<CounterRule> rules{
            {"\"Card Dispensing Command q'ty\"", taken, taken},
            {"\"Card Dispensing q'ty\"", 0, successes},
            {"\"Error q'ty\"", refused, refused + errors},
            {"AutoCount781", 0, successes},
        };
        if (auto wrong = counterFaults(step, rules))
            return "step " + std::to_string(i) + " (" + step.name + "): " + *wrong;
    }
    const auto unsent = [this](const Step& step, std::size_t i) {
        return unsentDispenses781(step, i);
    };
    if (auto fault = outcomeFaults781(all, exchanges, boxes, unsent))
        return fault;

    return successBoxFaults(boxes, exchanges, successCommand781,
                            [](const DispenserExchange& ex, const std::string& command) {
                                return startsAt2(ex, command) && acknowledged781(ex);
                            });
}

}  // namespace mrd::anyreply
