// "Send" in both card windows: the checks of the typed APDU in their order, the frame built from
// it, the long send line, and what the card's answer shows.
#include "cpusam/CardWindowFixture.h"

#include "link/MessageBoxes.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::SimReader;

// What the tests tell apart between the two windows.
struct Member {
    const char* name;
    bool sam;
    Bytes head;  // the frame text before the APDU length: command, subcommand (T=0), slot
    std::size_t maxDigits;
    std::size_t statusAt;
};

const Member kCpu{"CPU card", false, {0x37, 0x31}, 502, 2};
const Member kSam{"SAM", true, {0x3D, 0x31, 0x30}, 500, 3};

// The frame text for `apdu` in `member`'s window at T=0 (SAM 1).
Bytes sendText(const Member& member, const Bytes& apdu)
{
    Bytes text = member.head;
    text.push_back(static_cast<std::uint8_t>(apdu.size() >> 8));
    text.push_back(static_cast<std::uint8_t>(apdu.size() & 0xFF));
    text.insert(text.end(), apdu.begin(), apdu.end());
    return text;
}

const Bytes kSelectMf{0x00, 0xA4, 0x00, 0x00, 0x02, 0x3F, 0x00};

// A reply with the status letter where `member` reads it and the card's answer after it.
Bytes sendReply(const Member& member, std::uint8_t letter, const Bytes& answer = {})
{
    Bytes text{'P', '0'};
    if (member.sam)
        text.push_back('0');
    text.insert(text.end(), {letter, '0', '0'});
    text.insert(text.end(), answer.begin(), answer.end());
    return text;
}

QString digits(std::size_t count)
{
    QString text;
    for (std::size_t i = 0; i < count; ++i)
        text += QChar(u"0123456789ABCDEF"[i % 16]);
    return text;
}

Bytes bytesOf(std::size_t digitCount)
{
    Bytes bytes;
    for (std::size_t i = 0; i < digitCount / 2; ++i)
        bytes.push_back(static_cast<std::uint8_t>(((2 * i) % 16) * 16 + (2 * i + 1) % 16));
    return bytes;
}

class ApduExchange : public test::CardWindowFixture {
protected:
    void inWindow(const Member& member, const std::function<void(CardWindow&)>& script)
    {
        if (member.sam)
            inSamCard([&](SimCard& sam) { script(sam); });
        else
            inCpuCard([&](CPUCARD& cpu) { script(cpu); });
    }

    // Types the APDU and clicks "Send", with `earlier` in the trace and "X" in BackText.
    void send(CardWindow& card, const QString& apdu)
    {
        type(card.CmdText, apdu);
        window->monitor->clear();
        window->monitor->append("earlier\r\n");
        card.BackText->clear();
        QTest::keyClicks(card.BackText, "X");
        click(card.SendCmd);
    }
};

TEST_F(ApduExchange, ChecksTheTypedCommandInOrder)
{
    struct Case {
        const char* what;
        QString apdu;
        std::vector<Box> boxes;
        std::string trace;     // "earlier" stands for the trace before the click
        const char* backText;  // "X" stands for what it held before
    };
    const Box portFirst = CautionBox("Comm. Port Setup First");
    for (const Member& member : {kCpu, kSam}) {
        SCOPED_TRACE(member.name);
        const std::vector<Case> cases{
            {"empty", "", {CautionBox("Enter the Command and then Press 'Send'")},
             "earlier\r\n", "X"},
            {"seven digits", "00A4000", {DataErrorBox()}, "", ""},
            {"one pair too many", digits(member.maxDigits + 2), {DataErrorBoxLowerCase()},
             "\r\n", ""},
            {"a G", "0G", {DataErrorBoxLowerCase()}, "\r\n", ""},
            {"two blanks", "  ", {DataErrorBoxLowerCase()}, "\r\n", ""},
            {"a letter no keyboard of hex has", QString::fromUtf8("\xC3\xA9" "0"),
             {DataErrorBoxLowerCase()}, "\r\n", ""},
        };
        inWindow(member, [&](CardWindow& card) {
            window->session.PortOpenFlag = false;
            send(card, "00A40000023F00");
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{portFirst});
            EXPECT_EQ(traceText(), "earlier\r\n");
            EXPECT_EQ(card.BackText->text(), "X");
            window->session.PortOpenFlag = true;

            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                send(card, c.apdu);
                EXPECT_EQ(dialogs.boxes(), c.boxes);
                EXPECT_EQ(traceText(), c.trace);
                EXPECT_EQ(card.BackText->text().toStdString(), c.backText);
            }
        });
        EXPECT_TRUE(port.writes().empty());
    }
}

TEST_F(ApduExchange, TheSamSlotIsReadAfterTheLengthAndBeforeThePairs)
{
    const Box chooseSam = CautionBox("Please Choose SAM Number First");
    inSamCard([&](SimCard& sam) {
        type(sam.SimNo1, "SAM 15");
        send(sam, digits(502));
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBoxLowerCase()});
        send(sam, "0G");
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{chooseSam});
        EXPECT_EQ(traceText(), "");
        for (const char* slot : {"sam 1", "SAM1", ""}) {
            SCOPED_TRACE(slot);
            type(sam.SimNo1, slot);
            send(sam, "00A40000023F00");
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{chooseSam});
        }
    });
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ApduExchange, SendsTheTypedPairs)
{
    struct Case {
        const char* what;
        QString apdu;
        Bytes bytes;
    };
    for (const Member& member : {kCpu, kSam}) {
        SCOPED_TRACE(member.name);
        const std::vector<Case> cases{
            {"as listed", "00A40000023F00", kSelectMf},
            {"lower case", "00a40000023f00", kSelectMf},
            // Blanks shift the pairs: "00", " A", "4 ".
            {"blanks", "00 A4 ", {0x00, 0x0A, 0x04}},
            {"the most", digits(member.maxDigits), bytesOf(member.maxDigits)},
        };
        inWindow(member, [&](CardWindow& card) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                send(card, c.apdu);
                EXPECT_EQ(lastFrame(), SimReader::frameFor(sendText(member, c.bytes)));
            }
        });
    }
    // At the most either window can frame, the frame's length byte is full.
    const std::vector<Bytes> sent = frames();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[3].size(), 260u);
    EXPECT_EQ(Bytes(sent[3].begin(), sent[3].begin() + 7),
              (Bytes{0x02, 0x00, 0xFF, 0x37, 0x31, 0x00, 0xFB}));
    EXPECT_EQ(sent[7].size(), 260u);
    EXPECT_EQ(Bytes(sent[7].begin(), sent[7].begin() + 8),
              (Bytes{0x02, 0x00, 0xFF, 0x3D, 0x31, 0x30, 0x00, 0xFA}));
}

TEST_F(ApduExchange, ShowsTheCardsAnswer)
{
    struct Case {
        const char* what;
        std::function<void(SimReader::Rule&, const Member&)> answer;
        std::vector<Box> boxes;
        const char* backText;
    };
    const auto apdu = [](const char* text) { return ResultBox("C-APDU", text); };
    const std::vector<Case> cases{
        {"'Y'", [](auto& r, auto& m) { r.reply(sendReply(m, 'Y', {0x90, 0x00})); },
         {apdu("Success")}, "9000"},
        {"'Y' with a longer answer",
         [](auto& r, auto& m) { r.reply(sendReply(m, 'Y', {0x6F, 0x10, 0x84, 0x0E, 0x90, 0x00})); },
         {apdu("Success")}, "6F10840E9000"},
        {"'Y' without an answer", [](auto& r, auto& m) { r.reply(sendReply(m, 'Y')); },
         {apdu("Success")}, ""},
        {"'N'", [](auto& r, auto& m) { r.reply(sendReply(m, 'N')); }, {apdu("Error")}, ""},
        {"'E'", [](auto& r, auto& m) { r.reply(sendReply(m, 'E')); },
         {apdu("No Card In The Reader")}, ""},
        {"'W'", [](auto& r, auto& m) { r.reply(sendReply(m, 'W')); },
         {apdu("The card is not at the IC card position")}, ""},
        {"another letter", [](auto& r, auto& m) { r.reply(sendReply(m, 'Q', {0x90, 0x00})); }, {},
         ""},
        // The SAM would read a success letter after the code.
        {"refusal code 2",
         [](auto& r, auto&) { r.reply(Bytes{'N', '0', 0x02, 'Y', '0', '0', 0x90, 0x00}); },
         {ReplyErrorBox(2).value()}, ""},
        {"refusal code 3", [](auto& r, auto&) { r.reply(Bytes{'N', '0', 0x03}); }, {}, ""},
        {"wrong check byte",
         [](auto& r, auto& m) { r.reply(sendReply(m, 'Y', {0x90, 0x00})).wrongCheckByte(); }, {},
         ""},
        {"body 4 s late",
         [](auto& r, auto& m) { r.reply(sendReply(m, 'Y', {0x90, 0x00})).splitReply(3, 4000ms); },
         {DataErrorBoxLowerCase()}, ""},
        {"no text byte for the letter",
         [](auto& r, auto& m) { r.reply(Bytes(m.statusAt - 2, 'P')); },
         {DataErrorBoxLowerCase()}, ""},
        {"NAK", [](auto& r, auto& m) { r.reply(sendReply(m, 'Y')).nak(); },
         {CommErrorBoxLowerCase()}, ""},
    };
    for (const Member& member : {kCpu, kSam}) {
        SCOPED_TRACE(member.name);
        inWindow(member, [&](CardWindow& card) {
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                c.answer(answer(sendText(member, kSelectMf)), member);
                send(card, "00A40000023F00");
                EXPECT_EQ(dialogs.boxes(), c.boxes);
                EXPECT_EQ(card.BackText->text().toStdString(), c.backText);
                EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
            }
        });
    }
}

TEST_F(ApduExchange, AnExchangeEndsWithThreeLineBreaksAndLeavesTheCaret)
{
    answer(sendText(kCpu, kSelectMf)).reply(sendReply(kCpu, 'Y', {0x90, 0x00}));
    inCpuCard([&](CPUCARD& cpu) { click(cpu.SendCmd); });
    EXPECT_EQ(traceText(), "SD: 02 00 0B 37 31 00 07 00 A4 00 00 02 3F 00 03 92 \r\n"
                           "RD: 06 \r\n"
                           "SD: 05\r\n"
                           "RD: 02 00 07 50 30 59 30 30 90 00 03 AF \r\n\r\n"
                           "\r\n");
    EXPECT_EQ(caret(), 0);
}

TEST_F(ApduExchange, TheSendLineOfALongFrameBreaksEvery25Bytes)
{
    // No answer: the trace holds the send line and the closing line end.
    inCpuCard([&](CPUCARD& cpu) { send(cpu, digits(502)); });
    const std::string trace = traceText();
    ASSERT_THAT(trace, ::testing::EndsWith("\r\n\r\n"));
    const std::string sendLine = trace.substr(0, trace.size() - 2);
    // 260 bytes: ten full lines and one of ten bytes, the later ones indented by seven blanks.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sendLine.size();) {
        const std::size_t end = sendLine.find("\r\n", at);
        lines.push_back(sendLine.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "SD: 02 00 FF 37 31 00 FB 01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD "
                        "EF 01 23 ");
    for (std::size_t i = 1; i < 10; ++i)
        EXPECT_THAT(lines[i], ::testing::MatchesRegex("       ([0-9A-F]{2} ){25}")) << i;
    EXPECT_EQ(lines[10], "       67 89 AB CD EF 01 23 45 03 64 ");
}

}  // namespace
}  // namespace mrd
