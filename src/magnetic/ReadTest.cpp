#include "magnetic/ReadTest.h"

#include "contact/IcPage.h"
#include "link/MessageBoxes.h"
#include "link/RateText.h"
#include "magnetic/MagneticPage.h"
#include "magnetic/TrackRequest.h"
#include "reader/CardTransport.h"
#include "rf/RfPage.h"
#include "shell/ReaderGates.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <limits>
#include <span>
#include <utility>

namespace mrd {

namespace {

constexpr std::string_view kMrd617 = "MRD-617";
constexpr std::string_view kMrd852 = "MRD-852";
constexpr std::string_view kMrd954 = "MRD-954";

constexpr std::string_view kNoReadTest = "No Function of Continuous Testing on This Model";
constexpr std::string_view kSetTheAmount = "Please Set the Amount of the Continuous Testing Times";

constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kEot = 0x04;

// The whole-frame position of the status letter in the replies of the cycle.
constexpr std::size_t kLetterAt = 5;
constexpr std::size_t kMarkerAt = 3;

// How long the receive step waits for the track reply the reader keeps after the ENQ.
constexpr SplitReply kTrackReplyWaits{12, 3};

constexpr int kPollMs = 100;
// The upload poll's pace once the reader has sent a read whose fourth byte is EOT: kept for the
// rest of the run of the program.
constexpr int kSlowUploadPollMs = 100;
constexpr std::size_t kShortestUploadBody = 6;
constexpr int kPollAfterNakMs = 1500;

const Bytes kStatusPollFrame = frameBytes(0x31, 0x30);

// A card the reader can read: in the reader (MRD-852 'J', MRD-954 'Y') or at the IC position.
bool cardPresent(std::uint8_t letter)
{
    return letter == 'J' || letter == 'Y' || letter == 'K';
}

// One look for the ACK 50 ms after the poll, then the reply read as soon as the model's whole
// status reply is there (10 bytes from the MRD-852, 9 from the MRD-954), within 4 s.
ExchangeStyle statusPollStyle(bool mrd852)
{
    ExchangeStyle style = MinCountExchange(DelayedAck{50}, MinCountReply{mrd852 ? 10u : 9u, 4, false, {}});
    style.wholeReply.asReceived = true;
    return style;
}

// The reads asked for are done; a count below 1 is always reached.
bool countReached(std::uint64_t done, std::int64_t asked)
{
    return asked <= 0 || done >= static_cast<std::uint64_t>(asked);
}

void arm(WindowTimer& timer, int ms)
{
    timer.setInterval(ms);
    timer.setEnabled(true);
}

std::string recordFailureText(const AutoTestLog& log, std::string_view what, std::string_view reason)
{
    return std::string(what) + " " + log.path().string() + "\r\n" + std::string(reason);
}

}  // namespace

struct ReadTest::EjectModel {
    int enqSends;
    int waitSeconds;
    std::span<const LetterText> stops;  // letters that end the test with a box
};

ReadTest::ReadTest(ReaderMain& main, MagneticPage& page, const std::filesystem::path& programFolder)
    : main_(main), page_(page), log_(programFolder)
{
}

LinkContext ReadTest::logLink(TraceSink& trace)
{
    LinkContext& link = main_.link();
    return {link.port, link.clock, trace, link.dialogs, link.ReplyDeadline};
}

void ReadTest::refuse(const std::string& text)
{
    main_.FrameComm->setEnabled(true);
    main_.dialogs().showBox(CautionBox(text));
}

void ReadTest::RCommand_Click()
{
    main_.FrameComm->setEnabled(false);
    main_.monitor->clear();
    poll = PollRepeat{};
    main_.transport->Timer2->setEnabled(false);
    page_.MCleartrack_Click();

    const std::string model = main_.typeLabel();
    if (model != kMrd852 && model != kMrd954 && model != kMrd617)
        return refuse(std::string(kNoReadTest));
    if (main_.session.DetectedModel != model)
        return refuse(std::string(kChooseProperModel));

    for (QLabel* counter : {page_.ReadNumLabel, page_.ErrNumLabel, page_.Rate})
        counter->setText("0");
    const auto count = readTestCountOf(page_.LianXuText->text().toStdString());
    ReadTestCount = count.value_or(0);
    if (!page_.LianXuCheck->isChecked() || !count || *count < 1)
        return refuse(std::string(kSetTheAmount));

    if (const auto reason = log_.open())
        return refuse(recordFailureText(log_, "Cannot create the test record", *reason));
    failureShown_ = false;
    main_.monitor->ImportText->setEnabled(false);

    main_.ic->SSTab2->setEnabled(false);
    main_.rf->RFRAME->setEnabled(false);
    page_.McardFrame3->setEnabled(false);
    page_.RCommand->setEnabled(false);
    page_.RsCommand->setEnabled(true);
    ReadTestRunning = true;

    if (model == kMrd852)
        ReadTestStart852();
    else if (model == kMrd954)
        page_.Timer954a->setEnabled(true);
    else if (model == kMrd617)
        startUploadTest();
    reportLogFailure();
}

ReadTest::Recorded ReadTest::runRecorded(std::function<Bytes()> frame, ExchangeStyle style)
{
    std::optional<ReplyFrame> matched;
    ReaderCommand command;
    command.frame = std::move(frame);
    command.style = std::move(style);
    command.style.wholeReply.asReceived = true;
    command.decode = [&](const ReplyFrame& reply) {
        log_.append(ReadTestRecord::kEmptyLine);
        reply.byteAt(kLetterAt);  // a reply without its letter is a data failure
        matched = reply;
    };
    command.traceEnd = TraceEnd::None;

    LinkContext link = logLink(log_);
    const CommandEnd end = runReaderCommand(link, command);
    if (end == CommandEnd::Mismatch)
        log_.append(ReadTestRecord::kEmptyLine);
    return {end, std::move(matched)};
}

void ReadTest::startUploadTest()
{
    SetReadMethodForTest();
    // The uploads are awaited whatever the reading method's outcome: the operator may have set
    // it before.
    page_.Timer617a->setEnabled(true);
}

void ReadTest::SetReadMethodForTest()
{
    LinkContext link = logLink(log_);
    page_.setReadMethod(link, ReadMethodTrace::Record);
}

void ReadTest::Timer617a_Timer()
{
    page_.Timer617b->setEnabled(false);
    if (countReached(readsDone(), readsAsked())) {
        main_.RsCommand_Click();
        return;
    }
    LinkContext link = logLink(log_);
    const ExchangeResult result = FrameExchange(link, {}, ReaderUploadExchange());
    const Bytes& read = result.firstAnswer;
    if (!read.empty())
        page_.ClearTrackTexts();
    if (result.end == ExchangeEnd::EnqSent) {
        page_.Timer617a->setEnabled(false);
        arm(*page_.Timer617b, 1);
    } else if (read.size() >= 4 && read[3] == kEot) {
        page_.Timer617a->setInterval(kSlowUploadPollMs);
    }
    reportLogFailure();
}

SplitReplyReceipt ReadTest::receiveRecorded(TraceLine::SplitBodyFormat format)
{
    LinkContext link = logLink(log_);
    SplitReplyReceipt got = receiveSplitReply(link, kTrackReplyWaits);
    if (got.body)
        log_.append(got.traceLine(format));
    return got;
}

void ReadTest::Timer617b_Timer()
{
    page_.Timer617b->setEnabled(false);
    page_.Timer617a->setEnabled(false);

    const SplitReplyReceipt got = receiveRecorded(ReadTestRecord::kUploadReplyBody);
    if (!got.body || got.body->size() < kShortestUploadBody) {
        log_.append(ReadTestRecord::kGap);
        main_.RsCommand_Click();
        return;
    }
    // No check byte test, and the boxes keep their sizes but where a track was read well.
    const DecodedTracks decoded = DecodeTrackReply(*got.body, main_.session.TrackBinMode != 0);
    page_.showTracks(decoded, false);
    countRead(decoded.anyError());
    page_.Timer617a->setEnabled(true);
    reportLogFailure();
}

void ReadTest::ReadTestStart852()
{
    const Recorded got =
        runRecorded([] { return frameBytes(0x2E, 0x32); }, FixedDelayExchange(250));
    if (got.end == CommandEnd::Decoded) {
        const std::uint8_t letter = got.reply->byteAt(kLetterAt);
        if (letter == 'Y') {
            page_.Timer954a->setEnabled(true);
            return;
        }
        main_.dialogs().showBox(ResultBox("Auto test", "Card stop position setting failed"));
        if (got.reply->byte(kMarkerAt) == 'N') {
            if (const auto box = ReplyErrorBox(letter))
                main_.dialogs().showBox(*box);
        }
        log_.append(ReadTestRecord::kGap);
    } else if (got.end == CommandEnd::Mismatch) {
        main_.dialogs().showBox(CommErrorBox());
    }
    log_.append(ReadTestRecord::kGap);
    main_.RsCommand_Click();
}

void ReadTest::Timer954a_Timer()
{
    page_.Timer954a->setEnabled(false);
    if (countReached(readsDone(), readsAsked())) {
        main_.RsCommand_Click();
        return;
    }
    if (!portSetUp(main_.session, main_.dialogs()))
        return;

    PollTickTrace tick(log_, poll.logsAtOnce());
    LinkContext link = logLink(tick);
    ExchangeResult result;
    if (link.port.discardInput())
        result = FrameExchange(link, kStatusPollFrame, statusPollStyle(main_.typeLabel() == kMrd852));
    if (result.notAcknowledged() && result.firstAnswer.front() == kNak) {
        // A busy reader: ask again later, with no mark in the record.
        arm(*page_.Timer954a, kPollAfterNakMs);
        return reportLogFailure();
    }
    if (result.end != ExchangeEnd::Reply)
        return pollFailed();

    // The poll waited for at least 9 bytes, so the letter is there.
    const std::uint8_t letter = result.reply->byteAt(kLetterAt);
    poll.replyReceived(letter, tick.atOnce(), tick.lines(), log_);
    if (!result.checkOk)
        return pollFailed();
    if (cardPresent(letter) && ReadTestRunning) {
        page_.Timer954a->setInterval(kPollMs);
        page_.ClearTrackTexts();
        arm(*page_.Timer954a1, 1);
    } else {
        arm(*page_.Timer954a, kPollMs);
    }
    reportLogFailure();
}

void ReadTest::pollFailed()
{
    log_.append(ReadTestRecord::kGap);
    arm(*page_.Timer954a, kPollMs);
    reportLogFailure();
}

void ReadTest::Timer954a1_Timer()
{
    page_.Timer954a1->setEnabled(false);
    page_.Timer954a2->setEnabled(false);
    if (!portSetUp(main_.session, main_.dialogs()))
        return;

    ReaderCommand request;
    request.frame = [this] { return page_.trackRequestFromControls(TrackRequest::Read); };
    request.style = TimerReadExchange(DelayedAck{100});
    request.onNak = NakChoice::Nothing;
    request.traceEnd = TraceEnd::None;
    LinkContext link = logLink(log_);
    if (runReaderCommand(link, request) == CommandEnd::EnqSent) {
        page_.ClearTrackTexts();
        page_.Timer954a1->setEnabled(false);
        arm(*page_.Timer954a2, 1);
    } else {
        // The test stays as it is, with nothing armed, until "Stop".
        log_.append(ReadTestRecord::kGap);
    }
    reportLogFailure();
}

void ReadTest::Timer954a2_Timer()
{
    page_.Timer954a1->setEnabled(false);
    page_.Timer954a2->setEnabled(false);

    const SplitReplyReceipt got = receiveRecorded(ReadTestRecord::kTrackReplyBody);
    // No check byte test: the reply's tracks are shown and counted as they came.
    const auto decoded = judgeTrackReply(main_.dialogs(), got, TrackRequest::Read,
                                         main_.session.TrackBinMode != 0);
    if (!decoded) {
        // The test stays as it is, with nothing armed, until "Stop".
        page_.endTrackRead();
        log_.append(ReadTestRecord::kGap);
        return reportLogFailure();
    }
    page_.showTracks(*decoded);
    if (!ReadTestRunning) {
        page_.endTrackRead();
        return;
    }
    countRead(decoded->anyError());
    const std::string model = main_.typeLabel();
    if (model == kMrd954)
        ReadTestEject954();
    else if (model == kMrd852)
        ReadTestEject852();
    reportLogFailure();
}

void ReadTest::countRead(bool error)
{
    page_.bumpCounter(*page_.ReadNumLabel);
    if (error)
        page_.bumpCounter(*page_.ErrNumLabel);
    page_.Rate->setText(
        qtext(errorRateText(counterValue(*page_.ErrNumLabel), counterValue(*page_.ReadNumLabel))));
}

void ReadTest::ReadTestEject954()
{
    static constexpr std::array<LetterText, 2> kStops{{
        {'N', "Eject Card Error"},
        {'E', "No Card In The Reader"},
    }};
    // The MRD-954 is sent its ENQ twice.
    eject({2, 3, kStops});
}

void ReadTest::ReadTestEject852()
{
    static constexpr std::array<LetterText, 3> kStops{{
        {'N', "Eject Card Error"},
        {'E', "No Card In The Reader"},
        {'W', "The card is not on the IC card operation position"},
    }};
    eject({1, 12, kStops});
}

void ReadTest::eject(const EjectModel& model)
{
    if (!portSetUp(main_.session, main_.dialogs()))
        return;

    ExchangeStyle style = MinCountExchange(DelayedAck{100}, MinCountReply{8, model.waitSeconds, true, {}});
    style.enqSends = model.enqSends;
    const Recorded got = runRecorded([] { return frameBytes(0x32, 0x30); }, style);
    if (got.end == CommandEnd::Decoded) {
        const std::uint8_t letter = got.reply->byteAt(kLetterAt);
        if (letter == 'Y') {
            if (countReached(readsDone(), ReadTestCount))
                main_.RsCommand_Click();
            else
                arm(*page_.Timer954a, kPollMs);
            return;
        }
        for (const LetterText& stop : model.stops) {
            if (stop.letter == letter) {
                main_.RsCommand_Click();
                main_.dialogs().showBox(ResultBox("Eject Card", stop.text));
                return;
            }
        }
    }
    log_.append(ReadTestRecord::kGap);
    main_.RsCommand_Click();
}

void ReadTest::closeLog()
{
    if (!log_.isOpen())
        return;
    poll.writePendingNoCardRun(log_);
    log_.close();
}

void ReadTest::reportLogFailure()
{
    if (!log_.failure() || failureShown_)
        return;
    if (ReadTestRunning) {
        // The stop closes the record and comes back here to show the box.
        main_.RsCommand_Click();
        return;
    }
    failureShown_ = true;
    main_.dialogs().showBox(
        CautionBox(recordFailureText(log_, "Cannot write the test record", *log_.failure())));
}

std::int64_t ReadTest::readsAsked() const
{
    return readTestCountOf(page_.LianXuText->text().toStdString()).value_or(ReadTestCount);
}

std::uint64_t ReadTest::readsDone() const
{
    return counterValue(*page_.ReadNumLabel);
}

std::optional<std::int64_t> readTestCountOf(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::int64_t whole = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && isDigit(text[digits]); ++digits) {
        if (whole > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + (text[digits] - '0');
    }
    if (digits == 0)
        return std::nullopt;
    text.remove_prefix(digits);

    bool fraction = false;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1))
            fraction = fraction || text.front() != '0';
    }
    if (!text.empty())
        return std::nullopt;
    // Rounded down: toward minus infinity.
    return negative ? -whole - (fraction ? 1 : 0) : whole;
}

}  // namespace mrd
