// The RF card commands without widgets: their frames, their refusals in order, their outcomes, and
// what a misbehaving reader gets, on the simulated reader and fake time.
#include "rf/RfCardCommands.h"

#include "link/MessageBoxes.h"
#include "shell/ReaderSession.h"
#include "support/LinkFixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::kAck;
using test::kEnq;
using test::LinkFixture;

constexpr std::string_view kNoCard = "No Card In The Reader";
constexpr std::string_view kNotAtIc = "The card is not on the IC card operation position";

// A set-up port, sector 1, block 2, the key FF FF FF FF FF FF, sixteen data bytes 00.
class RfCommands : public LinkFixture {
protected:
    RfCommands()
    {
        session.PortOpenFlag = true;
        session.RfSector = 1;
        session.RfBlock = 2;
        key.fill("FF");
        data.fill("00");
    }

    // A click on `button` with the fixture's inputs.
    void run(RfButton button)
    {
        switch (button) {
        case RfButton::CardTest:
            RfCardTest(rf);
            break;
        case RfButton::CardSn:
            RfCardSerialNumber(rf, [this](const std::string& number) { serial = number; });
            break;
        case RfButton::CheckPassword:
            RfCheckPassword(rf, keyChoice, key);
            break;
        case RfButton::ChangePassword:
            RfChangePassword(rf, key);
            break;
        case RfButton::ReadData:
            readReturned = RfReadBlock(rf, [this](const RfBlockData& bytes) { shown = bytes; });
            break;
        case RfButton::WriteData:
            RfWriteBlock(rf, data);
            break;
        }
    }

    // The text of the frame `button` sends with the fixture's inputs.
    Bytes commandText(RfButton button) const
    {
        switch (button) {
        case RfButton::CardTest:
            return {0x35, 0x30};
        case RfButton::CardSn:
            return {0x35, 0x31};
        case RfButton::CheckPassword:
            return {0x35, 0x32, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        case RfButton::ChangePassword:
            return {0x35, 0x35, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        case RfButton::ReadData:
            return {0x35, 0x33, 0x01, 0x02};
        case RfButton::WriteData: {
            Bytes text{0x35, 0x34, 0x01, 0x02};
            text.resize(20, 0x00);
            return text;
        }
        }
        return {};
    }

    // A positive reply whose status letter stands where `button` reads it, then `rest`.
    static Bytes statusReply(RfButton button, std::uint8_t letter, const Bytes& rest = {})
    {
        Bytes text{'P'};
        text.resize(rfOutcome(button).statusAt, '0');
        text.push_back(letter);
        text.insert(text.end(), rest.begin(), rest.end());
        return text;
    }

    // The rule for `text`, started over.
    test::SimReader::Rule& answer(const Bytes& text)
    {
        test::SimReader::Rule& rule = reader.on(text);
        rule = {};
        return rule;
    }

    void runAfresh(RfButton button)
    {
        dialogs.clear();
        clock.advance(10s);
        run(button);
    }

    ReaderSession session;
    RfCardContext rf{link, session};
    RfKey keyChoice = RfKey::A;
    RfKeyTexts key;
    RfBlockTexts data;
    std::string serial = "EARLIER";
    std::optional<RfBlockData> shown;
    bool readReturned = false;
};

constexpr RfButton kAllButtons[] = {RfButton::CardTest,      RfButton::CardSn,
                                    RfButton::CheckPassword, RfButton::ChangePassword,
                                    RfButton::ReadData,      RfButton::WriteData};

TEST_F(RfCommands, FramesCarryTheKeyOptionSectorBlockAndBytes)
{
    struct Case {
        const char* what;
        RfButton button;
        int sector;
        int block;
        RfKey keyChoice;
        RfKeyTexts key;
        Bytes frame;
    };
    const RfKeyTexts ffKey{"FF", "FF", "FF", "FF", "FF", "FF"};
    const std::vector<Case> cases{
        {"card test", RfButton::CardTest, 1, 2, RfKey::A, ffKey,
         {0x02, 0x00, 0x02, 0x35, 0x30, 0x03, 0x06}},
        {"serial number", RfButton::CardSn, 1, 2, RfKey::A, ffKey,
         {0x02, 0x00, 0x02, 0x35, 0x31, 0x03, 0x07}},
        {"key A on sector 0, a lone digit and lower case", RfButton::CheckPassword, 0, 100,
         RfKey::A, {"A", "0A", "FF", "1", "00", "7f"},
         {0x02, 0x00, 0x09, 0x35, 0x32, 0x00, 0x0A, 0x0A, 0xFF, 0x01, 0x00, 0x7F, 0x03, 0x8E}},
        {"key B on sector 15", RfButton::CheckPassword, 15, 100, RfKey::B, ffKey,
         {0x02, 0x00, 0x09, 0x35, 0x39, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x0B}},
        {"change takes no key option", RfButton::ChangePassword, 5, 100, RfKey::B,
         {"12", "34", "56", "78", "9A", "BC"},
         {0x02, 0x00, 0x09, 0x35, 0x35, 0x05, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x03, 0x23}},
        {"read sector 1 block 2", RfButton::ReadData, 1, 2, RfKey::A, ffKey,
         {0x02, 0x00, 0x04, 0x35, 0x33, 0x01, 0x02, 0x03, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.RfSector = c.sector;
        session.RfBlock = c.block;
        keyChoice = c.keyChoice;
        key = c.key;
        const std::size_t before = port.writes().size();
        runAfresh(c.button);
        ASSERT_GT(port.writes().size(), before);
        EXPECT_EQ(port.writes()[before], c.frame);
    }
}

TEST_F(RfCommands, WriteSendsTheSixteenBoxesOnOneTraceLine)
{
    session.RfSector = 12;
    session.RfBlock = 1;
    const char* texts[] = {"00", "01", "02", "03", "04", "05", "06", "07",
                           "08", "09", "0A", "0B", "0c", "0d", "0e", "0f"};
    std::copy(std::begin(texts), std::end(texts), data.begin());
    run(RfButton::WriteData);
    const Bytes frame{0x02, 0x00, 0x14, 0x35, 0x34, 0x0C, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                      0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x03, 0x19};
    ASSERT_FALSE(port.writes().empty());
    EXPECT_EQ(port.writes().front(), frame);
    EXPECT_THAT(trace.text(),
                ::testing::StartsWith("SD: 02 00 14 35 34 0C 01 00 01 02 03 04 05 06 07 08 09 0A "
                                      "0B 0C 0D 0E 0F 03 19 \r\n"));
}

TEST_F(RfCommands, RefusalsComeInOrderAndSendNothing)
{
    struct Case {
        const char* what;
        RfButton button;
        bool portOpen;
        int sector;
        int block;
        std::vector<std::size_t> emptyKeys;
        std::vector<std::pair<std::size_t, std::string>> dataTexts;
        std::optional<bool> answer;  // to the block 3 question
        std::vector<Box> boxes;
    };
    const Box question = CautionQuestion(
        "Are you sure to modify\r\nthe password of present sector and control key memory area?");
    const Box portFirst = CautionBox("Comm. Port Setup First");
    const Box sectorFirst = CautionBox("Select Sector First");
    const Box keyFirst = CautionBox("Input Password First");
    const Box blockFirst = CautionBox("Select Block First");
    const Box prohibited = CautionBox("Write Prohibit In The Block");
    const Box dataFirst = CautionBox("Please input the data first");
    std::vector<Case> cases;
    for (RfButton button : kAllButtons)
        cases.push_back({"port closed, nothing chosen", button, false, 100, 100, {0}, {{0, "7"}},
                         std::nullopt, {portFirst}});
    const std::vector<Case> more{
        {"check, no sector", RfButton::CheckPassword, true, 100, 2, {}, {}, {}, {sectorFirst}},
        {"change, no sector and no key", RfButton::ChangePassword, true, 100, 2, {0, 1, 2, 3, 4, 5},
         {}, {}, {sectorFirst}},
        {"check, p4 empty", RfButton::CheckPassword, true, 3, 100, {3}, {}, {}, {keyFirst}},
        {"change, p1 empty", RfButton::ChangePassword, true, 3, 100, {0}, {}, {}, {keyFirst}},
        {"read, nothing chosen", RfButton::ReadData, true, 100, 100, {}, {}, {}, {sectorFirst}},
        {"read, no block", RfButton::ReadData, true, 3, 100, {}, {}, {}, {blockFirst}},
        {"write, no sector", RfButton::WriteData, true, 100, 0, {}, {{0, ""}}, {}, {sectorFirst}},
        {"write, no block", RfButton::WriteData, true, 0, 100, {}, {{0, ""}}, {}, {blockFirst}},
        {"write, sector 0 block 0, before the data", RfButton::WriteData, true, 0, 0, {},
         {{0, ""}}, {}, {prohibited}},
        {"write, sector 0 block 3, before the data", RfButton::WriteData, true, 0, 3, {},
         {{0, ""}}, false, {question}},
        {"write, block 3 confirmed, a box of one digit", RfButton::WriteData, true, 4, 3, {},
         {{15, "7"}}, true, {question, dataFirst}},
        {"write, an empty box", RfButton::WriteData, true, 1, 0, {}, {{0, ""}}, {}, {dataFirst}},
        {"write, a box of three characters", RfButton::WriteData, true, 0, 1, {}, {{7, "123"}}, {},
         {dataFirst}},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.PortOpenFlag = c.portOpen;
        session.RfSector = c.sector;
        session.RfBlock = c.block;
        key.fill("FF");
        for (std::size_t i : c.emptyKeys)
            key[i].clear();
        data.fill("00");
        for (const auto& [i, text] : c.dataTexts)
            data[i] = text;
        if (c.answer)
            dialogs.answerQuestion(*c.answer);
        trace.clear();
        trace.append("earlier\r\n");
        port.inject({0x15});
        clock.advance(1ms);
        runAfresh(c.button);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_TRUE(port.writes().empty());
        EXPECT_EQ(trace.text(), "earlier\r\n");
        // Past the port gate, what was waiting has been discarded.
        EXPECT_EQ(port.bytesWaiting(), c.portOpen ? 0u : 1u);
        port.discardInput();
    }
}

TEST_F(RfCommands, TextThatIsNoHexByteEndsInTheDataErrorBoxWithNothingSent)
{
    struct Case {
        const char* what;
        RfButton button;
        std::size_t box;
        std::string text;
    };
    const std::vector<Case> cases{
        {"key: a letter past F", RfButton::CheckPassword, 2, "G"},
        {"key: a blank before a digit", RfButton::ChangePassword, 0, " 1"},
        {"key: three digits", RfButton::CheckPassword, 5, "123"},
        {"data: a letter past F", RfButton::WriteData, 4, "0G"},
        {"data: a sign", RfButton::WriteData, 15, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        key.fill("FF");
        data.fill("00");
        (c.button == RfButton::WriteData ? data[c.box] : key[c.box]) = c.text;
        trace.append("earlier\r\n");
        runAfresh(c.button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
        EXPECT_TRUE(port.writes().empty());
        EXPECT_EQ(trace.text(), "\r\n");  // started afresh, then closed
    }
}

TEST_F(RfCommands, EachStatusLetterShowsItsResultBox)
{
    struct Case {
        RfButton button;
        std::uint8_t letter;
        std::string_view text;  // empty: no box
    };
    const std::vector<Case> cases{
        {RfButton::CardTest, 'Y', "Card Test Success"},
        {RfButton::CardTest, 'N', "Card Test Error"},
        {RfButton::CardTest, 'E', kNoCard},
        {RfButton::CardTest, 'W', kNotAtIc},
        {RfButton::CardTest, '0', ""},
        {RfButton::CardSn, 'N', "Read Card S/N Error"},
        {RfButton::CardSn, 'E', kNoCard},
        {RfButton::CardSn, 'W', kNotAtIc},
        {RfButton::CardSn, '3', ""},
        {RfButton::CheckPassword, 'Y', "Check Password Success"},
        {RfButton::CheckPassword, '0', "No RF Card In"},
        {RfButton::CheckPassword, '3', "Password Error"},
        {RfButton::CheckPassword, 'E', kNoCard},
        {RfButton::CheckPassword, 'W', kNotAtIc},
        {RfButton::CheckPassword, 'N', ""},
        {RfButton::CheckPassword, '1', ""},
        {RfButton::ChangePassword, 'Y', "Change Password Success"},
        {RfButton::ChangePassword, '0', "No RF Card In The Reader"},
        {RfButton::ChangePassword, '1', "Wrong Sector"},
        {RfButton::ChangePassword, '2', "Wrong S/N"},
        {RfButton::ChangePassword, '3', "Password Error"},
        {RfButton::ChangePassword, '4', "Wrong Block"},
        {RfButton::ChangePassword, 'E', kNoCard},
        {RfButton::ChangePassword, 'W', kNotAtIc},
        {RfButton::ChangePassword, 'N', ""},
        {RfButton::ReadData, '0', "No RF Card In The Card"},
        {RfButton::ReadData, '1', "Wrong Sector"},
        {RfButton::ReadData, '2', "Wrong S/N"},
        {RfButton::ReadData, '3', "Password Wrong"},
        {RfButton::ReadData, '4', "Read Data Error"},
        {RfButton::ReadData, 'E', kNoCard},
        {RfButton::ReadData, 'W', kNotAtIc},
        {RfButton::ReadData, 'N', ""},
        {RfButton::WriteData, 'Y', "Write Data Success"},
        {RfButton::WriteData, '0', "No RF Card In"},
        {RfButton::WriteData, '1', "Wrong Sector"},
        {RfButton::WriteData, '2', "Wrong S/N"},
        {RfButton::WriteData, '3', "Password Error"},
        {RfButton::WriteData, '4', "Wrong Block"},
        {RfButton::WriteData, 'E', kNoCard},
        {RfButton::WriteData, 'W', kNotAtIc},
        {RfButton::WriteData, 'Y' + 1, ""},
    };
    const std::string_view titles[] = {"Test RF Card",           "Read Card S/N",
                                       "Check Password",         "Change Sector Password",
                                       "Read RF Card",           "Write Data To Block"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(titles[static_cast<int>(c.button)]) + " " + char(c.letter));
        reader.on(commandText(c.button)).reply(statusReply(c.button, c.letter));
        runAfresh(c.button);
        std::vector<Box> boxes;
        if (!c.text.empty())
            boxes.push_back(ResultBox(titles[static_cast<int>(c.button)], c.text));
        EXPECT_EQ(dialogs.boxes(), boxes);
        EXPECT_FALSE(shown);
    }
    EXPECT_EQ(serial, "");
}

TEST_F(RfCommands, ANegativeReplyShowsOnlyItsDeviceErrorBox)
{
    // The error code 02 at text byte 2, and a 'Y' wherever a status letter could stand.
    Bytes negative{'N', '0', 0x02, 'Y', 'Y'};
    negative.resize(21, 0x11);
    for (RfButton button : kAllButtons) {
        SCOPED_TRACE(static_cast<int>(button));
        reader.on(commandText(button)).reply(negative);
        runAfresh(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ReplyErrorBox(2).value()});
    }
    EXPECT_EQ(serial, "");
    EXPECT_FALSE(shown);
}

TEST_F(RfCommands, SerialNumberStandsBeforeItsSuccessBox)
{
    reader.on(commandText(RfButton::CardSn)).reply(Bytes{'P', '0', 'Y', 0x0A, 0x1B, 0x2C, 0x3D});
    std::string serialAtBox;
    dialogs.onBox([&](const Box&) { serialAtBox = serial; });
    runAfresh(RfButton::CardSn);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Read Card S/N", "Read Card S/N Success")});
    EXPECT_EQ(serial, "0A1B2C3D");
    EXPECT_EQ(serialAtBox, "0A1B2C3D");

    // Three bytes: the ETX would be taken for the fourth.
    reader.on(commandText(RfButton::CardSn)).reply(Bytes{'P', '0', 'Y', 0x0A, 0x1B, 0x2C});
    runAfresh(RfButton::CardSn);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(serial, "");

    // A closed port leaves the last number standing.
    serial = "0A1B2C3D";
    session.PortOpenFlag = false;
    runAfresh(RfButton::CardSn);
    EXPECT_EQ(serial, "0A1B2C3D");
}

TEST_F(RfCommands, ReadHandsOverAllSixteenBytesBeforeItsBoxOrNone)
{
    Bytes block{0x0A};
    for (std::uint8_t i = 1; i < 16; ++i)
        block.push_back(static_cast<std::uint8_t>(0xF0 + i));
    reader.on(commandText(RfButton::ReadData)).reply(statusReply(RfButton::ReadData, 'Y', block));
    bool shownAtBox = false;
    dialogs.onBox([&](const Box&) { shownAtBox = shown.has_value(); });
    runAfresh(RfButton::ReadData);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read RF Card", "Read Success")});
    ASSERT_TRUE(shown);
    EXPECT_EQ(Bytes(shown->begin(), shown->end()), block);
    EXPECT_TRUE(shownAtBox);
    EXPECT_TRUE(readReturned);

    shown.reset();
    block.pop_back();
    reader.on(commandText(RfButton::ReadData)).reply(statusReply(RfButton::ReadData, 'Y', block));
    runAfresh(RfButton::ReadData);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_FALSE(shown);
    EXPECT_FALSE(readReturned);
}

TEST_F(RfCommands, TheKeyBlockIsWrittenOnlyAfterOk)
{
    session.RfBlock = 3;
    reader.on({0x35, 0x34, 0x01, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        .reply(statusReply(RfButton::WriteData, 'Y'));
    const Box question = CautionQuestion(
        "Are you sure to modify\r\nthe password of present sector and control key memory area?");
    trace.append("earlier\r\n");
    dialogs.answerQuestion(false);
    runAfresh(RfButton::WriteData);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{question});
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(trace.text(), "earlier\r\n");

    dialogs.answerQuestion(true);
    runAfresh(RfButton::WriteData);
    EXPECT_EQ(dialogs.boxes(),
              (std::vector<Box>{question, ResultBox("Write Data To Block", "Write Data Success")}));
    EXPECT_EQ(reader.commands().size(), 1u);
}

TEST_F(RfCommands, KeyCommandsOnAPolledExchange)
{
    const std::string send = "SD: 02 00 09 35 32 01 FF FF FF FF FF FF 03 0E \r\n";
    const Bytes text = commandText(RfButton::CheckPassword);

    // A wrong check byte: no box; the reply line, its empty line and the closing one.
    answer(text).reply("P00Y").wrongCheckByte();
    runAfresh(RfButton::CheckPassword);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(trace.text(), send + kAck + kEnq + "RD: 02 00 04 50 30 30 59 03 F3 \r\n\r\n\r\n");

    // No answer: the communication error box after 5 s.
    answer(text).silent();
    auto start = elapsed();
    runAfresh(RfButton::CheckPassword);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_EQ(trace.text(), send + "\r\n");
    EXPECT_NEAR((elapsed() - start - 10s).count(), 5000, 500);

    // The header alone: traced at once, the data error box 3 s later.
    answer(text).reply("P00Y").headerOnly();
    runAfresh(RfButton::CheckPassword);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_EQ(trace.text(), send + kAck + kEnq + "RD: 02 00 04 \r\n");

    // NAK: the communication error box.
    answer(text).reply("P00Y").nak();
    runAfresh(RfButton::CheckPassword);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_EQ(trace.text(), send + "RD: 15 \r\n\r\n");
}

TEST_F(RfCommands, BlockCommandsReadTheReplyWholeAndIndentItsSecondLine)
{
    // 21 text bytes make a reply of 26: the check byte goes onto a line of its own.
    Bytes block;
    for (std::uint8_t i = 0; i < 16; ++i)
        block.push_back(i);
    const std::string dataHex = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ";
    reader.on(commandText(RfButton::ReadData)).reply(statusReply(RfButton::ReadData, 'Y', block));
    runAfresh(RfButton::ReadData);
    EXPECT_EQ(trace.text(), "SD: 02 00 04 35 33 01 02 03 00 \r\n" + kAck + kEnq +
                                "RD: 02  00 15 50 30 30 30 59 " + dataHex + "03 \r\n       2D\r\n"
                                "\r\n");

    reader.on(commandText(RfButton::WriteData)).reply(statusReply(RfButton::WriteData, 'Y', block));
    runAfresh(RfButton::WriteData);
    EXPECT_THAT(trace.text(), ::testing::EndsWith(
                                  kEnq + "RD: 02  00 15 50 30 30 30 59 " + dataHex +
                                  "03 \r\n      2D\r\n\r\n"));
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Data To Block", "Write Data Success")});

    // A wrong check byte: no box, nothing handed over, the reply line and an empty line.
    shown.reset();
    answer(commandText(RfButton::ReadData)).reply(statusReply(RfButton::ReadData, 'Y', block))
        .wrongCheckByte();
    runAfresh(RfButton::ReadData);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(trace.text(), "SD: 02 00 04 35 33 01 02 03 00 \r\n" + kAck + kEnq +
                                "RD: 02  00 15 50 30 30 30 59 " + dataHex + "03 \r\n       D2\r\n"
                                "\r\n");

    // Nothing after the ENQ: the communication error box, 250 ms later.
    answer(commandText(RfButton::ReadData)).noHeader();
    auto start = elapsed();
    runAfresh(RfButton::ReadData);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_EQ((elapsed() - start - 10s).count(), 350);
    EXPECT_EQ(trace.text(), "SD: 02 00 04 35 33 01 02 03 00 \r\n" + kAck + kEnq + "\r\n");
}

}  // namespace
}  // namespace mrd
