// Every exchange style and every reader command, run again and again against a reader that
// answers anything at all (tests/support/RandomReader.h). Whatever comes back, each run must end
// in one outcome of its command, show no success for a refusal, trace only bytes that arrived, in
// the order they arrived, and keep to its deadlines. Seeded and repeatable: a failure names its
// row, seed and run, and stops its row there, so the runs up to it replay it (link/AnyReply.h).
//
// A page's new command is one more row in readerRows(); a contact card page's buttons are one
// addCardPage() call.
#include "link/AnyReply.h"

#include "contact/ContactPower.h"
#include "contact/Cxx24Commands.h"
#include "contact/Sle4428Commands.h"
#include "contact/Sle4442Commands.h"
#include "cpusam/CardWindowCommands.h"
#include "link/CommandFrame.h"
#include "magnetic/ClearReaderData.h"
#include "magnetic/TrackRequest.h"
#include "reader/CardTypeDetection.h"
#include "reader/ReaderReset.h"
#include "reader/ReaderSerialNumber.h"
#include "reader/ReaderStatus.h"
#include "reader/SensorStatus.h"
#include "rf/RfCardCommands.h"
#include "shell/ModelCheck.h"
#include "shell/ModelControlStates.h"
#include "shell/ReaderBaudRate.h"
#include "shell/UnitDetection.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mrd::anyreply {
namespace {

// Runs each row as a series of its own, numbered from `firstSeries`.
template <class Row, class RunFaults>
void runSeries(const std::vector<Row>& rows, std::uint64_t firstSeries, RunFaults runFaults)
{
    // Each row becomes its own series, numbered `firstSeries` plus its index. The style rows start
    // at 0 and the upload row at 500, so their numbers stay apart while there are fewer than 500
    // style rows. The lambda hands `runFaults` the row itself as well as the bench.
    for (std::size_t row = 0; row < rows.size(); ++row)
        runRow<Bench>(rows[row].name, firstSeries + row,
                      [&](Bench& bench) { return runFaults(bench, rows[row]); });
}

// ---- The exchange styles ------------------------------------------------------------------

struct StyleRow {
    // The label that runRow reports a failure under, together with the series number.
    const char* name;
    ExchangeStyle style;
    // The waits of the timer step that takes the reply of a style that leaves it to one.
    std::optional<SplitReply> timerStep = std::nullopt;
};

// Takes the style by value and returns the changed copy. timingFaults then allows no half-second
// rounding for this style's waits.
ExchangeStyle withLocalDeadlines(ExchangeStyle style)
{
    style.deadlines = DeadlineRule::Local;
    return style;
}

// The last row's style leaves its reply to a timer step: its SplitReply{2, 3} gives that step a 2
// s header wait and a 3 s body wait.
std::vector<StyleRow> styleRows()
{
    return {
        {"polled ACK, 3 s body", PolledAckExchange(3)},
        {"polled ACK, 12 s body", PolledAckExchange(12)},
        {"delayed ACK 100 ms", DelayedAckExchange(100)},
        {"delayed ACK 300 ms", DelayedAckExchange(300)},
        {"delayed ACK 500 ms, 12 s body", DelayedAckExchange(500, 12)},
        {"delayed ACK, local deadlines", withLocalDeadlines(DelayedAckExchange(100))},
        {"polled ACK, local deadlines", withLocalDeadlines(PolledAckExchange(12))},
        {"fixed delay 250 ms", FixedDelayExchange(250)},
        {"fixed delay 200 ms", FixedDelayExchange(200, {7, false})},
        {"minimum count, settled", MinCountExchange(PolledAck{5}, {8, 3, true, std::nullopt})},
        {"minimum count, all present",
         MinCountExchange(DelayedAck{100}, {10, 12, false, std::nullopt})},
        {"minimum count, exactly 15",
         MinCountExchange(DelayedAck{300},
                          {9, 4, true, CountCondition{CountCondition::Exactly, 15}})},
        {"minimum count, at least 12",
         MinCountExchange(PolledAck{5},
                          {8, 12, false, CountCondition{CountCondition::AtLeast, 12}})},
        {"reply read by a timer step", TimerReadExchange(PolledAck{5}), SplitReply{2, 3}},
    };
}

// Each wait of `style` kept its length: none ran past its deadline, and none that found nothing
// ended before it. A wait of whole seconds ends between N - 0.5 and N + 0.5 s after it began
// (its deadline is rounded), a local one after N s, a pause after its milliseconds; the port is
// looked at in steps of a millisecond at the finest.
std::optional<std::string> timingFaults(Bench& bench, const StyleRow& row)
{
    // The row is needed as well as its style, because a timer step's waits live on the row and not
    // on the style.
    const ExchangeStyle& style = row.style;
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    // Two milliseconds of slack above any upper bound, twice the finest step at which the port is
    // looked at.
    constexpr milliseconds kStep{2};
    // Whole-second deadlines may end up to 500 ms early or late; local ones get no such allowance.
    const milliseconds rounding{style.deadlines == DeadlineRule::Local ? 0 : 500};
    // Returns a fault naming the wait and its length in microseconds, or nothing. The range is
    // [shortest, longest + 2 ms]. For example, 3.6 s against 2.5–3.5 s exceeds 3.502 s and reports
    // "took 3600000 us".
    const auto within = [&](nanoseconds took, milliseconds shortest, milliseconds longest,
                            const char* wait) -> std::optional<std::string> {
        if (took < shortest || took > longest + kStep)
            return std::string(wait) + " took " + std::to_string(took.count() / 1000) + " us";
        return std::nullopt;
    };
    const auto seconds = [](int n) { return milliseconds(n * 1000); };

    // The end is the clock now, and the start is the first port event, the frame's write.
    const std::vector<TimedPort::Event>& events = bench.port.events();
    const nanoseconds end = bench.clock.monotonic();
    const nanoseconds sent = events.front().at;
    std::optional<nanoseconds> enq;
    std::vector<nanoseconds> readsAfterEnq;
    bool answered = false;
    // A write of exactly ENQ splits the run in two. Reads before it are the first answer and only
    // set `answered`; reads after it belong to the reply.
    for (const TimedPort::Event& event : events) {
        if (event.write && event.bytes == Bytes{ENQ})
            enq = event.at;
        else if (!event.write && enq)
            readsAfterEnq.push_back(event.at);
        else if (!event.write)
            answered = true;
    }

    // Without an ENQ the whole run counts as the ACK phase.
    const nanoseconds ackTook = enq.value_or(end) - sent;
    // A polled wait that saw an answer may end any time up to N + 0.5 s. One that saw nothing must
    // have run at least N - 0.5 s. For example, PolledAck{3} with silence must take 2.5 to 3.502
    // s.
    if (const auto* polled = std::get_if<PolledAck>(&style.ack)) {
        const milliseconds n = seconds(polled->waitSeconds);
        if (auto fault = within(ackTook, answered ? milliseconds(0) : n - rounding, n + rounding,
                                "the ACK wait"))
            return fault;
    } else if (auto fault = within(ackTook, milliseconds(std::get<DelayedAck>(style.ack).delayMs),
                                   milliseconds(std::get<DelayedAck>(style.ack).delayMs),
                                   "the ACK pause")) {
        return fault;
    }
    // No ENQ means no reply phase was entered, so there is nothing more to time.
    if (!enq)
        return std::nullopt;

    const nanoseconds replyTook = end - *enq;
    // A style with no split reply of its own uses the row's timer-step waits, if the row has any.
    const SplitReply* split = std::get_if<SplitReply>(&style.reply);
    if (!split && row.timerStep)
        split = &*row.timerStep;
    if (split) {
        const milliseconds header = seconds(split->headerWaitSeconds);
        const milliseconds body = seconds(split->bodyWaitSeconds);
        // Nothing read after the ENQ means the header wait ran its full length and ended the run.
        if (readsAfterEnq.empty())
            return within(replyTook, header - rounding, header + rounding, "the header wait");
        // The first read after the ENQ must come before the header deadline.
        if (auto fault = within(readsAfterEnq[0] - *enq, milliseconds(0), header + rounding,
                                "the header wait"))
            return fault;
        // The body wait runs from the first reply read to the end. If only that one read came, the
        // body wait ran out: with SplitReply{2, 3} it must take 2.5 to 3.502 s. With further reads
        // it may be shorter.
        return within(end - readsAfterEnq[0],
                      readsAfterEnq.size() > 1 ? milliseconds(0) : body - rounding,
                      body + rounding, "the body wait");
    }
    if (const auto* minCount = std::get_if<MinCountReply>(&style.reply)) {
        const milliseconds n = seconds(minCount->waitSeconds);
        // The minimum-count wait gets 100 ms more than the others at its upper end.
        return within(replyTook, readsAfterEnq.empty() ? n - rounding : milliseconds(0),
                      n + rounding + milliseconds(100), "the reply wait");
    }
    // Any style left over here has a fixed-delay reply, whose pause is exact like the ACK pause.
    const milliseconds pause{std::get<FixedDelayReply>(style.reply).pauseMs};
    return within(replyTook, pause, pause, "the reply pause");
}

// The reply as the exchange took it: every read after the first answer.
Bytes replyRead(Bench& bench)
{
    Bytes reply;
    const std::vector<Bytes> reads = bench.reads();
    // Starts at index 1 so that the first answer (the ACK or whatever stood in its place) is left
    // out of the reply.
    for (std::size_t i = 1; i < reads.size(); ++i)
        reply.insert(reply.end(), reads[i].begin(), reads[i].end());
    return reply;
}

std::optional<std::string> styleRunFaults(Bench& bench, const StyleRow& row)
{
    // The letters showStatusOutcome looks up at byte 2 of a decoded reply, each with the text it
    // shows.
    constexpr LetterText kTexts[]{{'Y', "Card inside"}, {'N', "No card"}};
    // One of the first three MismatchChoice values, drawn anew for each run. The Mismatch case
    // checks the boxes against it.
    const auto choice = static_cast<MismatchChoice>(bench.rng.below(3));
    // Set only by the decode callback, so the Decoded case can compare what was decoded with the
    // bytes read.
    std::optional<ReplyFrame> decoded;
    // The frame needs no input, which is why a Refused end counts as a fault below.
    ReaderCommand command{
        .frame = [] { return frameBytes(0x31, 0x30); },
        .style = row.style,
        .onMismatch = choice,
        .decode =
            [&](const ReplyFrame& reply) {
                decoded = reply;
                showStatusOutcome(bench.dialogs, reply, 2, "Status", kTexts);
            },
    };
    // Half the runs ask for a communication error box on a non-ACK first answer, half for nothing.
    command.onNak = bench.rng.percent(50) ? NakChoice::CommError : NakChoice::Nothing;
    const CommandEnd end = runReaderCommand(bench.link, command);

    const std::vector<Box>& boxes = bench.dialogs.boxes();
    const Bytes reply = replyRead(bench);
    switch (end) {
    // NotAcknowledged is right only when Nothing was chosen for a non-ACK answer and no box
    // appeared.
    case CommandEnd::NotAcknowledged:
        if (command.onNak != NakChoice::Nothing || !boxes.empty())
            return std::string("a first answer other than ACK shown otherwise than chosen");
        // There must have been a first answer, and its first byte must not be ACK.
        if (bench.reads().empty() || bench.reads().front().front() == ACK)
            return std::string("not acknowledged after an ACK or none");
        break;
    // Only a timer-step row may end with the ENQ sent. The test then runs that step itself with
    // the row's waits and deadline rule, and adds its trace line.
    case CommandEnd::EnqSent: {
        if (!row.timerStep || !boxes.empty())
            return std::string("a reply left open by a style that reads it");
        const SplitReplyReceipt receipt =
            receiveSplitReply(bench.link, *row.timerStep, row.style.deadlines);
        bench.trace.append(receipt.traceLine());
        // When both header and body arrived, they must be exactly the bytes read after the first
        // answer.
        if (receipt.header && receipt.body) {
            Bytes whole = *receipt.header;
            whole.insert(whole.end(), receipt.body->begin(), receipt.body->end());
            if (whole != replyRead(bench))
                return std::string("the timer step's reply is not the bytes read after the ACK");
        }
        break;
    }
    case CommandEnd::CommFailure:
        // Exactly one box, the communication error box.
        if (boxes != std::vector<Box>{CommErrorBox()})
            return std::string("a communication failure without its one box");
        break;
    case CommandEnd::DataFailure:
        // Other boxes may come before it, but the data error box must be the last one.
        if (boxes.empty() || boxes.back() != DataErrorBox())
            return std::string("a data failure without its box");
        break;
    case CommandEnd::Mismatch:
        // A mismatch needs a non-empty reply whose check byte is wrong.
        if (reply.empty() || ReplyFrame(reply).checkByteOk())
            return std::string("a mismatch for a reply whose check byte is right");
        // A BCC error box, alone, exactly when BccError was drawn; otherwise no box at all.
        if (boxes != (choice == MismatchChoice::BccError ? std::vector<Box>{BccErrorBox()}
                                                         : std::vector<Box>{}))
            return std::string("a mismatch shown otherwise than chosen");
        break;
    case CommandEnd::Refused:
        return std::string("a refusal of a frame that needs no input");
    case CommandEnd::Decoded:
        if (!decoded || decoded->bytes() != reply)
            return std::string("the decoded reply is not the bytes read after the first answer");
        if (!decoded->checkByteOk())
            return std::string("a reply decoded with a wrong check byte");
        break;
    }
    // The general checks run in this order, and the first fault found is the one reported.
    if (auto fault = boxFaults(boxes))
        return fault;
    if (auto fault = timingFaults(bench, row))
        return fault;
    if (auto fault = negativeReplyFaults(bench))
        return fault;
    return traceFaults(bench);
}

TEST(AnyReply, EveryExchangeStyleEndsInOneOutcome)
{
    runSeries(styleRows(), 0, styleRunFaults);
}

// ---- The reader's own upload --------------------------------------------------------------

// The upload poll looks once, answers only a lone ENQ with one ACK, and the receive step that
// follows takes the reply as the reader sent it; no box ever.
std::optional<std::string> uploadRunFaults(Bench& bench, const StyleRow&)
{
    // The announcement may be empty, in which case the port holds nothing when the poll looks.
    const Bytes announced = announcement(bench.rng);
    if (!announced.empty())
        bench.fakePort.inject(announced);
    // The poll sends no frame of its own.
    const ExchangeResult result = FrameExchange(bench.link, {}, ReaderUploadExchange());
    // The poll must take no time at all on the bench clock.
    if (bench.elapsed().count() != 0)
        return std::string("the poll waited");
    if (result.firstAnswer != announced)
        return std::string("the poll did not take exactly what was waiting");
    // Only an announcement of one to three bytes that begins with ENQ earns the ACK. For example,
    // {ENQ} is answered, while four bytes starting with ENQ are not.
    const bool answer = !announced.empty() && announced.size() < 4 && announced.front() == ENQ;
    if ((result.end == ExchangeEnd::EnqSent) != answer)
        return std::string("an ACK where none belongs, or none where one does");
    if (bench.writes() != (answer ? std::vector<Bytes>{{ACK}} : std::vector<Bytes>{}))
        return std::string("the poll wrote something else than one ACK");
    if (answer) {
        // A 12 s header wait and a 3 s body wait, under the default deadline rule.
        const SplitReplyReceipt receipt = receiveSplitReply(bench.link, {12, 3});
        bench.trace.append(receipt.traceLine({7, 3}));
        if (receipt.header && receipt.body) {
            Bytes whole = *receipt.header;
            whole.insert(whole.end(), receipt.body->begin(), receipt.body->end());
            if (whole != replyRead(bench))
                return std::string("the receive step's reply is not the bytes read after the ACK");
        }
        // Each whole-second wait plus its 500 ms rounding (12.5 s + 3.5 s), plus the 2 ms step.
        if (bench.elapsed() > std::chrono::milliseconds(12500 + 3500 + 2))
            return std::string("the receive step waited too long");
    }
    if (!bench.dialogs.boxes().empty())
        return std::string("a box from the upload poll");
    return traceFaults(bench);
}

TEST(AnyReply, TheReadersOwnUploadEndsInOneOutcome)
{
    // A single row, numbered from 500 so its seeds differ from those of the style rows.
    runSeries(std::vector<StyleRow>{{"reader upload", ReaderUploadExchange()}}, 500,
              uploadRunFaults);
}

// ---- The reader's commands ---------------------------------------------------------------

Cxx24Inputs cxx24Inputs(Bench& bench)
{
    fillGrid(bench);
    // A chip index from -1 to 6, fixed for this run and returned by the lambda.
    const int chip = static_cast<int>(bench.rng.below(8)) - 1;
    return {[chip] { return chip; }, byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng)};
}

Sle4428Inputs sle4428Inputs(Bench& bench)
{
    fillGrid(bench);
    return {byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng),
            byteBox(bench.rng)};
}

Sle4442Inputs sle4442Inputs(Bench& bench)
{
    fillGrid(bench);
    return {byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng), byteBox(bench.rng),
            byteBox(bench.rng)};
}

// The RF page's sector and block as chosen, or not, and the answer to the question before a write
// to a key block.
RfCardContext rfContext(Bench& bench)
{
    // One time in ten the page holds no choice; otherwise an index below `count`, so a sector from
    // 0 to 15 or a block from 0 to 3.
    const auto choice = [&](std::size_t count) {
        return bench.rng.percent(10) ? kNoRfChoice : static_cast<int>(bench.rng.below(count));
    };
    bench.session.RfSector = choice(16);
    bench.session.RfBlock = choice(4);
    // The answer is set ahead of time for the question asked before a key-block write: yes in 80%
    // of runs.
    bench.dialogs.answerQuestion(bench.rng.percent(80));
    return {bench.link, bench.session};
}

// A command APDU as typed into the card windows: mostly hex pairs, sometimes not.
std::u32string apduText(Rng& rng)
{
    // The first 16 characters are the upper-case hex digits. The rest add lower-case hex, a space
    // and two non-hex letters.
    static constexpr char32_t kTyped[] = U"0123456789ABCDEFabcdef G\u00E4";
    std::u32string text;
    // From 0 to 39 characters. Nine in ten are drawn from the upper-case hex digits, the others
    // from all 25 characters except the terminator.
    for (std::size_t n = rng.below(40); n > 0; --n)
        text += rng.percent(90) ? kTyped[rng.below(16)] : kTyped[rng.below(std::size(kTyped) - 1)];
    return text;
}

std::string samSlot(Rng& rng)
{
    // Usually "SAM 1" to "SAM 14"; sometimes the lower-case "sam 1".
    return rng.percent(90) ? "SAM " + std::to_string(1 + rng.below(14)) : "sam 1";
}

// The reset, APDU exchange and power off of one card window, as its buttons run them.
void runCardWindow(Bench& bench, const CardWindowMember& member)
{
    // Decided by identity with kSamCardMember, not by comparing the members' contents.
    const bool sam = &member == &kSamCardMember;
    const std::string slot = samSlot(bench.rng);
    int protocol = static_cast<int>(bench.rng.below(2));
    // Reset, APDU or power off, each with equal odds.
    switch (bench.rng.below(3)) {
    case 0:
        ResetCard(bench.link, member,
                  [&] {
                      // A SAM reset takes a number from 1 to 3 and the drawn slot; a CPU reset
                      // takes one random flag.
                      return sam ? SamResetFrame(1 + static_cast<int>(bench.rng.below(3)), slot)
                                 : CpuResetFrame(bench.rng.percent(50));
                  },
                  protocol, [](const std::string&) {});
        break;
    case 1: {
        const std::u32string apdu = apduText(bench.rng);
        SendApdu(bench.link, member,
                 [&] {
                     // Only the SAM window passes a slot; the CPU window passes none.
                     return ApduFrame(member, protocol, apdu,
                                      sam ? std::optional<std::string_view>(slot) : std::nullopt);
                 },
                 [](const std::string&) {});
        break;
    }
    default:
        PowerOffCard(bench.link, member);
    }
}

std::vector<CommandRow> readerRows()
{
    std::vector<CommandRow> rows{
        {"ReaderBaudRate",
         [](Bench& b) { setReaderBaudRate(b.link, 1 + static_cast<int>(b.rng.below(6))); }},
        {"UnitDetection", [](Bench& b) { IRUnitIfOk(b.link); }},
        {"ManufacturerInformation", [](Bench& b) { QueryManufacturerInfo(b.link, true); }},
        {"CardType", [](Bench& b) { DetectCardType(b.link, [](const CardTypeRow&) {}); }},
        {"CardTypeAfterTheMoveToTheIcPosition",
         [](Bench& b) {
             // Card type detection follows only when the move reports success.
             if (MoveCardToIcPosition(b.link))
                 DetectCardType(b.link, [](const CardTypeRow&) {});
         }},
        {"SensorStatus",
         [](Bench& b) {
             // The sensor states start zeroed for each run.
             SensorStateBytes states{};
             SensorStatus(b.link, states, [] {});
         }},
        {"ReadSerialNumber",
         [](Bench& b) {
             std::string value;
             ReadSerialNumber(b.link, value, [] {});
         }},
        {"WriteSerialNumber", [](Bench& b) { WriteSerialNumber(b.link, "MRD 852-0042"); }},
        {"ContactPowerOn",
         [](Bench& b) { switchContactPower(b.link, b.session, ContactSupply::On); }},
        {"ContactPowerOff",
         [](Bench& b) { switchContactPower(b.link, b.session, ContactSupply::Off); }},
        {"RfCardTest", [](Bench& b) {
             // Each RF run builds a fresh context, so the sector, block and question answer are
             // drawn anew every time.
             RfCardContext rf = rfContext(b);
             RfCardTest(rf);
         }},
        {"RfCardSerialNumber", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfCardSerialNumber(rf, [](const std::string&) {});
         }},
        {"RfCheckPassword", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfCheckPassword(rf, b.rng.percent(50) ? RfKey::A : RfKey::B,
                             byteBoxTexts<kRfKeyBytes>(b.rng));
         }},
        {"RfChangePassword", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfChangePassword(rf, byteBoxTexts<kRfKeyBytes>(b.rng));
         }},
        {"RfReadBlock", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfReadBlock(rf, [](const RfBlockData&) {});
         }},
        {"RfWriteBlock", [](Bench& b) {
             RfCardContext rf = rfContext(b);
             RfWriteBlock(rf, byteBoxTexts<kRfBlockBytes>(b.rng));
         }},
        {"MagneticTracks",
         [](Bench& b) {
             const auto request = b.rng.percent(50) ? TrackRequest::Read : TrackRequest::Reread;
             const bool binMode = b.rng.percent(50);
             const std::uint8_t tracks =
                 TrackCode(b.rng.percent(50), b.rng.percent(50), b.rng.percent(50));
             // The reply is received only when the request step returns true.
             if (sendTrackRequest(
                     b.link, [&] { return trackRequestFrame(request, binMode, tracks); }, {}))
                 receiveTrackReply(b.link, request, binMode);
         },
         // A reread reply of seven bytes is read for its letter ('E', 'N', 'W': no success).
         false},
        {"ClearMrd617Data", [](Bench& b) { ClearReaderData(b.link); }},
        {"CpuCardWindow", [](Bench& b) { runCardWindow(b, kCpuCardMember); }},
        {"SamWindow", [](Bench& b) { runCardWindow(b, kSamCardMember); }},
    };
    // Each model in SeriesList adds a reset row, a status row and a model-check row, each named
    // after the model.
    for (std::size_t model = 0; model < SeriesList.size(); ++model) {
        const std::string name = identifierOf(SeriesList[model]);
        rows.push_back({"Reset_" + name, [model](Bench& b) {
                            const ResetProcedure procedure = resetProcedureFor(model);
                            // The reset option is drawn from 0 to `options` inclusive.
                            const auto options = static_cast<std::size_t>(procedure.options);
                            ResetReader(b.link, procedure,
                                        static_cast<int>(b.rng.below(options + 1)));
                        }});
        rows.push_back({"Status_" + name,
                        [model](Bench& b) { QueryStatus(b.link, statusProcedureFor(model)); }});
        rows.push_back({"ModelCheck_" + name, [model](Bench& b) {
                            std::string detected;
                            // The detected model is kept only for the length of the run.
                            CheckUnitModel(b.link, SeriesList[model], detected,
                                           [](std::size_t, bool) {});
                        }});
    }
    // One row per button name given; each run builds that button's command from newly drawn
    // inputs.
    addCardPage<Cxx24Button>(
        rows, "Cxx24", {"CardType", "Read", "WriteWithoutParity", "WriteWithParity"},
        [](Cxx24Button button, Bench& b) { return Cxx24Command(button, cxx24Inputs(b)); });
    addCardPage<Sle4428Button>(
        rows, "SLE4428",
        {"CardReset", "CheckPassword", "ChangePassword", "ReadProtectionBits", "ReadMainMemory",
         "WriteWithoutProtection", "WriteWithProtection"},
        [](Sle4428Button button, Bench& b) {
            // A new two-byte PSC is drawn before each SLE4428 run, stored on the bench and passed
            // to the command.
            b.Sle4428VerifiedPsc = {b.rng.byte(), b.rng.byte()};
            return Sle4428Command(button, sle4428Inputs(b), b.Sle4428VerifiedPsc);
        });
    addCardPage<Sle4442Button>(
        rows, "SLE4442",
        {"CardReset", "CheckPassword", "ChangePassword", "ReadPsc", "ReadMainMemory",
         "WriteMainMemory", "ReadProtectionMemory", "WriteProtectionMemory"},
        [](Sle4442Button button, Bench& b) { return Sle4442Command(button, sle4442Inputs(b)); });
    return rows;
}

}  // namespace

// Each reader row becomes one parameterised AnyReplyCommand test, named by rowName.
INSTANTIATE_TEST_SUITE_P(Reader, AnyReplyCommand, ::testing::ValuesIn(readerRows()), rowName);

}  // namespace mrd::anyreply
