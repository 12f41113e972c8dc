// The value-block window's four operations without widgets: their refusals, frames, outcomes and
// trace, and what a misbehaving reader gets, on the simulated reader and fake time.
#include "rf/ValueBlockCommands.h"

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

// Add value of 100 to sector 1, block 02, and its positive reply, as the trace shows them.
const std::string kAddSend = "SD: 02 00 08 35 37 01 02 64 00 00 00 03 6C \r\n";
const std::string kAddReply = "RD: 02  00 05 50 30 30 30 59 03 3D\r\n";

constexpr ValueOperation kAllOperations[] = {ValueOperation::Read, ValueOperation::Initialize,
                                             ValueOperation::AddValue, ValueOperation::Devalue};

const char* nameOf(ValueOperation operation)
{
    constexpr const char* kNames[] = {"Read", "Initialize", "Add value", "Devalue"};
    return kNames[static_cast<int>(operation)];
}

// A set-up port, sector 1, the block box "02", every value box "100".
class ValueOperations : public LinkFixture {
protected:
    ValueOperations()
    {
        session.PortOpenFlag = true;
        session.RfSector = 1;
    }

    // A click on the operation's Execute, a while after the last one, its boxes forgotten.
    void execute(ValueOperation operation)
    {
        dialogs.clear();
        clock.advance(10s);
        RunValueOperation(rf, operation, blockText, valueText,
                          [this](const ValueViews& views) { shown = views; });
    }

    // The text of the frame `operation` sends with sector 1, block "02" and the value 100.
    static Bytes commandText(ValueOperation operation)
    {
        switch (operation) {
        case ValueOperation::Read:
            return {0x35, 0x33, 0x01, 0x02};
        case ValueOperation::Initialize:
            return {0x35, 0x34, 0x01, 0x02, 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF,
                    0x64, 0x00, 0x00, 0x00, 0x06, 0xF9, 0x06, 0xF9};
        case ValueOperation::AddValue:
            return {0x35, 0x37, 0x01, 0x02, 0x64, 0x00, 0x00, 0x00};
        case ValueOperation::Devalue:
            return {0x35, 0x38, 0x01, 0x02, 0x64, 0x00, 0x00, 0x00};
        }
        return {};
    }

    // A positive reply with its status letter at text byte 4, then `rest`.
    static Bytes statusReply(std::uint8_t letter, const Bytes& rest = {})
    {
        Bytes text{'P', '0', '0', '0', letter};
        text.insert(text.end(), rest.begin(), rest.end());
        return text;
    }

    ReaderSession session;
    RfCardContext rf{link, session};
    std::string blockText = "02";
    std::string valueText = "100";
    std::optional<ValueViews> shown;
};

TEST_F(ValueOperations, RefusalsSendNothingAndLeaveTheTrace)
{
    struct Case {
        const char* what;
        bool portOpen;
        int sector;
        std::string blockText;
        Box box;
    };
    const Box portFirst = CautionBox("Comm. Port Setup First");
    const Box prohibited = CautionBox("Write Prohibit In The Block");
    const std::vector<Case> cases{
        {"port closed", false, 0, "03", portFirst},
        {"block 03", true, 5, "03", prohibited},
        {"block 3", true, 5, "3", prohibited},
        {"block 0003", true, 5, "0003", prohibited},
        {"block 00 on sector 0", true, 0, "00", prohibited},
        {"block 0 on sector 0", true, 0, "0", prohibited},
        {"no block text", true, 1, "", DataErrorBox()},
        {"a blank before the block", true, 1, " 1", DataErrorBox()},
        {"a blank after the block", true, 1, "1 ", DataErrorBox()},
        {"a signed block", true, 1, "-1", DataErrorBox()},
        {"a prefixed block", true, 1, "&H1", DataErrorBox()},
        {"a letter past F", true, 1, "0G", DataErrorBox()},
    };
    for (ValueOperation operation : kAllOperations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(operation)) + ": " + c.what);
            session.PortOpenFlag = c.portOpen;
            session.RfSector = c.sector;
            blockText = c.blockText;
            trace.clear();
            trace.append("earlier\r\n");
            port.inject({0x15});
            clock.advance(1ms);
            execute(operation);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
            EXPECT_TRUE(port.writes().empty());
            EXPECT_EQ(trace.text(), "earlier\r\n");
            EXPECT_EQ(port.bytesWaiting(), 1u);  // not even flushed
            port.discardInput();
        }
    }
}

TEST_F(ValueOperations, InputThatDoesNotConvertEndsInTheDataErrorBoxAfterTheTraceStarts)
{
    struct Case {
        ValueOperation operation;
        std::string blockText;
        std::string valueText;
    };
    const std::vector<Case> cases{
        {ValueOperation::Read, "100", ""},
        {ValueOperation::Initialize, "1FF", "1"},
        {ValueOperation::AddValue, "FFFFFFFFFFFF", "1"},
        {ValueOperation::Initialize, "01", "2147483648"},
        {ValueOperation::Initialize, "01", "abc"},
        {ValueOperation::AddValue, "01", ""},
        {ValueOperation::AddValue, "01", "1e3"},
        {ValueOperation::Devalue, "01", "-2147483649"},
        {ValueOperation::Devalue, "01", "2147483647.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.operation)) + " \"" + c.blockText + "\" \""
                     + c.valueText + "\"");
        blockText = c.blockText;
        valueText = c.valueText;
        trace.append("earlier\r\n");
        execute(c.operation);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
        EXPECT_TRUE(port.writes().empty());
        EXPECT_EQ(trace.text(), "\r\n");  // started afresh, then closed
    }
}

TEST_F(ValueOperations, FramesCarrySectorBlockAndValue)
{
    struct Case {
        const char* what;
        ValueOperation operation;
        int sector;
        std::string blockText;
        std::string valueText;
        Bytes frame;
    };
    const std::vector<Case> cases{
        {"read sector 1 block 02", ValueOperation::Read, 1, "02", "x",
         {0x02, 0x00, 0x04, 0x35, 0x33, 0x01, 0x02, 0x03, 0x00}},
        {"read block 00 of sector 1", ValueOperation::Read, 1, "00", "",
         {0x02, 0x00, 0x04, 0x35, 0x33, 0x01, 0x00, 0x03, 0x02}},
        {"initialize sector 2 block 01 with 100", ValueOperation::Initialize, 2, "01", "100",
         {0x02, 0x00, 0x14, 0x35, 0x34, 0x02, 0x01, 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF,
          0xFF, 0x64, 0x00, 0x00, 0x00, 0x09, 0xF6, 0x09, 0xF6, 0x03, 0x73}},
        {"initialize block 5: block byte 05, address 00", ValueOperation::Initialize, 2, "5",
         "100",
         {0x02, 0x00, 0x14, 0x35, 0x34, 0x02, 0x05, 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF,
          0xFF, 0x64, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x03, 0x77}},
        {"initialize with no block chosen: 64, address 00", ValueOperation::Initialize, 2, "64",
         "-1",
         {0x02, 0x00, 0x14, 0x35, 0x34, 0x02, 0x64, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
          0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x03, 0x72}},
        {"add the design amount 1 on sector 1 block 01", ValueOperation::AddValue, 1, "01", "1",
         {0x02, 0x00, 0x08, 0x35, 0x37, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x03, 0x0A}},
        {"add -1 in two's complement", ValueOperation::AddValue, 1, "0a", "-1",
         {0x02, 0x00, 0x08, 0x35, 0x37, 0x01, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00}},
        {"devalue 1000 on sector 5 block 02", ValueOperation::Devalue, 5, "02", "1000",
         {0x02, 0x00, 0x08, 0x35, 0x38, 0x05, 0x02, 0xE8, 0x03, 0x00, 0x00, 0x03, 0xE8}},
        {"devalue the design amount 0", ValueOperation::Devalue, 5, "02", "0",
         {0x02, 0x00, 0x08, 0x35, 0x38, 0x05, 0x02, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03}},
        {"devalue 2.5 rounds to 2", ValueOperation::Devalue, 5, "02", " 2.5 ",
         {0x02, 0x00, 0x08, 0x35, 0x38, 0x05, 0x02, 0x02, 0x00, 0x00, 0x00, 0x03, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.RfSector = c.sector;
        blockText = c.blockText;
        valueText = c.valueText;
        const std::size_t before = test::framesSent(port).size();
        execute(c.operation);
        ASSERT_EQ(test::framesSent(port).size(), before + 1);
        EXPECT_EQ(test::framesSent(port).back(), c.frame);
    }
}

TEST_F(ValueOperations, ReadShowsAValueThatPassesItsCheckBeforeItsBox)
{
    struct Case {
        const char* what;
        Bytes block;  // the bytes after the status letter
        std::optional<ValueViews> views;
        Box box;
    };
    const Box success = ResultBox("Read Data", "Read Data Successful");
    const Box failure = ResultBox(" Read Data", "Read Data Failure");
    const std::vector<Case> cases{
        {"100",
         {0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF, 0x64, 0x00, 0x00, 0x00, 0x06, 0xF9, 0x06,
          0xF9},
         ValueViews{"100", "00000064"}, success},
        {"-1", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
         ValueViews{"4294967295", "FFFFFFFF"}, success},
        {"most significant byte first", {0x01, 0x02, 0x03, 0x84, 0xFE, 0xFD, 0xFC, 0x7B},
         ValueViews{"2214789633", "84030201"}, success},
        {"complement wrong in its last byte", {0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0x7F},
         std::nullopt, failure},
        {"the value twice, no complement", {0x64, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00},
         std::nullopt, failure},
        // The ETX and the check byte would be taken for the eighth byte.
        {"seven bytes", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}, std::nullopt, DataErrorBox()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.on(commandText(ValueOperation::Read)).reply(statusReply('Y', c.block));
        shown.reset();
        std::optional<ValueViews> atBox;
        dialogs.onBox([&](const Box&) { atBox = shown; });
        execute(ValueOperation::Read);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
        EXPECT_EQ(shown, c.views);
        EXPECT_EQ(atBox, c.views);
    }
}

TEST_F(ValueOperations, EachStatusLetterShowsItsResultBox)
{
    struct Case {
        ValueOperation operation;
        std::uint8_t letter;
        std::string_view title;
        std::string_view text;  // empty: no box
    };
    const std::vector<Case> cases{
        {ValueOperation::Read, '0', "Read Data", "No RF Card in Reader"},
        {ValueOperation::Read, '1', " Read Data", "Sector Error"},
        {ValueOperation::Read, '2', "Read Data", "S/N Error"},
        {ValueOperation::Read, '3', " Read Data", "Password Error"},
        {ValueOperation::Read, '4', "Read Data", "Read Data Failure"},
        {ValueOperation::Read, 'E', "Read Data", "No Card in Reader"},
        {ValueOperation::Read, 'W', "Read Data", "The card is not at the IC card position"},
        {ValueOperation::Read, '5', "", ""},
        {ValueOperation::Read, 'N', "", ""},
        {ValueOperation::Initialize, 'Y', "Write Block Data", "Write Block Data Succful"},
        {ValueOperation::Initialize, '0', "Write Block Data", "No RF Card in Reader"},
        {ValueOperation::Initialize, '1', "Write Block Data", "Sector Error"},
        {ValueOperation::Initialize, '2', "Write Block Data", "S/N Error"},
        {ValueOperation::Initialize, '3', "Write Block Data", "Password Error"},
        {ValueOperation::Initialize, '4', "Write Block Data", "Block Error"},
        {ValueOperation::Initialize, 'E', "Write Block Data", "No Card In the Reader"},
        {ValueOperation::Initialize, 'W', "Write Block Data",
         "The card is not at the IC card position"},
        {ValueOperation::Initialize, '5', "", ""},
        {ValueOperation::AddValue, 'Y', "Add Value", "Add Value Successful"},
        {ValueOperation::AddValue, '0', "Add Value", "No RF Card in Reader"},
        {ValueOperation::AddValue, '1', "Add Value", "Sector Error"},
        {ValueOperation::AddValue, '2', "Add Value", "S/N Error"},
        {ValueOperation::AddValue, '3', "Add Value", "Password Error"},
        {ValueOperation::AddValue, '4', "Add Value", "Block Error"},
        {ValueOperation::AddValue, '5', "Add Value", "Value Overload"},
        {ValueOperation::AddValue, 'E', "Add Value", "No Card in Reader"},
        {ValueOperation::AddValue, 'W', "Add Value", "The card is not at the IC card position"},
        {ValueOperation::AddValue, '6', "", ""},
        {ValueOperation::Devalue, 'Y', "Devalue", "Devalue Successful"},
        {ValueOperation::Devalue, '0', "Devalue", "No RF Card in Reader"},
        {ValueOperation::Devalue, '1', "Devalue", "Sector Error"},
        {ValueOperation::Devalue, '2', "Devalue", "S/N Error"},
        {ValueOperation::Devalue, '3', "Devalue", "Password Error"},
        {ValueOperation::Devalue, '4', "Devalue", "Block Data Format Error"},
        {ValueOperation::Devalue, '5', "Devalue", "Devalue Overload"},
        {ValueOperation::Devalue, 'E', "Devalue", "No Card in the Reader"},
        {ValueOperation::Devalue, 'W', "Devalue", "The card is not at the IC card position"},
        {ValueOperation::Devalue, 'y', "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.operation)) + " " + char(c.letter));
        reader.on(commandText(c.operation)).reply(statusReply(c.letter));
        execute(c.operation);
        std::vector<Box> boxes;
        if (!c.text.empty())
            boxes.push_back(ResultBox(c.title, c.text));
        EXPECT_EQ(dialogs.boxes(), boxes);
        EXPECT_FALSE(shown);
    }
}

TEST_F(ValueOperations, ANegativeReplyShowsOnlyItsDeviceErrorBox)
{
    // The error code 01 at text byte 2, a 'Y' where the status letter stands, and a good value
    // after it.
    const Bytes negative{'N', '0', 0x01, '0', 'Y', 0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF};
    for (ValueOperation operation : kAllOperations) {
        SCOPED_TRACE(nameOf(operation));
        reader.on(commandText(operation)).reply(negative);
        execute(operation);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ReplyErrorBox(1).value()});
    }
    EXPECT_FALSE(shown);
}

TEST_F(ValueOperations, TheTraceHoldsEveryByteWithEachOperationsIndent)
{
    // Read: a 26-byte reply, whose line breaks after its 25th byte and goes on 7 blanks in.
    Bytes block{0x64, 0x00, 0x00, 0x00, 0x9B, 0xFF, 0xFF, 0xFF,
                0x64, 0x00, 0x00, 0x00, 0x06, 0xF9, 0x06, 0xF9};
    reader.on(commandText(ValueOperation::Read)).reply(statusReply('Y', block));
    execute(ValueOperation::Read);
    EXPECT_EQ(trace.text(),
              "SD: 02 00 04 35 33 01 02 03 00 \r\n" + kAck + kEnq
                  + "RD: 02  00 15 50 30 30 30 59 64 00 00 00 9B FF FF FF 64 00 00 00 06 F9 "
                    "06 F9 03 \r\n       49\r\n"
                  + "\r\n");
    EXPECT_EQ(trace.caretMoves(), 0);

    // Initialize: 25 bytes sent on one line; a long reply goes on 6 blanks in, and its last byte
    // keeps two digits.
    const Bytes longText{'P', '0', '0', '0', 'Y', 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                         0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x29};
    ASSERT_EQ(test::SimReader::frameFor(longText).back(), 0x04);
    reader.on(commandText(ValueOperation::Initialize)).reply(longText);
    execute(ValueOperation::Initialize);
    EXPECT_EQ(trace.text(),
              "SD: 02 00 14 35 34 01 02 64 00 00 00 9B FF FF FF 64 00 00 00 06 F9 06 F9 03 73 "
              "\r\n"
                  + kAck + kEnq
                  + "RD: 02  00 15 50 30 30 30 59 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF "
                    "29 03 \r\n      04\r\n"
                  + "\r\n");
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Block Data", "Write Block Data Succful")});

    // With "Record Data" ticked the trace grows by each operation.
    trace.setRecording(true);
    reader.on(commandText(ValueOperation::AddValue)).reply(statusReply('Y'));
    const std::string before = trace.text();
    execute(ValueOperation::AddValue);
    EXPECT_EQ(trace.text(), before + kAddSend + kAck + kEnq + kAddReply + "\r\n");
    EXPECT_EQ(trace.caretMoves(), 0);
}

TEST_F(ValueOperations, AMisbehavingReaderGetsTheBoxOfItsFault)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> misbehave;
        std::vector<Box> boxes;
        std::string replyLine;  // the trace's last line before its closing line end
    };
    const std::vector<Case> cases{
        {"no ACK", [](auto& rule) { rule.silent(); }, {CommErrorBox()}, kAddSend},
        {"NAK", [](auto& rule) { rule.nak(); }, {CommErrorBox()}, "RD: 15 \r\n"},
        {"ACK after the 100 ms look", [](auto& rule) { rule.ackAfter(101ms); }, {CommErrorBox()},
         kAddSend},
        {"no reply after the ENQ", [](auto& rule) { rule.noHeader(); }, {CommErrorBox()}, kEnq},
        {"reply after the 250 ms look", [](auto& rule) { rule.replyAfter(251ms); },
         {CommErrorBox()}, kEnq},
        {"reply just in time", [](auto& rule) { rule.replyAfter(249ms); },
         {ResultBox("Add Value", "Add Value Successful")}, kAddReply},
        {"wrong check byte: no box, the reply in the trace",
         [](auto& rule) { rule.wrongCheckByte(); }, {}, "RD: 02  00 05 50 30 30 30 59 03 C2\r\n"},
        {"cut at 250 ms, a wrong check byte in what came",
         [](auto& rule) { rule.splitReply(8, 300ms); }, {}, "RD: 02  00 05 50 30 30 30 59\r\n"},
        {"cut at 250 ms, a right check byte but no status letter",
         [](auto& rule) {
             rule.rawReply({0x02, 0x00, 0x05, 0x50, 0x30, 0x30, 0x57, 0x59, 0x03, 0x5A})
                 .splitReply(7, 300ms);
         },
         {DataErrorBox()}, "RD: 02  00 05 50 30 30 57\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SimReader::Rule& rule = reader.on(commandText(ValueOperation::AddValue));
        rule = {};
        rule.reply(statusReply('Y'));
        c.misbehave(rule);
        execute(ValueOperation::AddValue);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_THAT(trace.text(), ::testing::EndsWith(c.replyLine + "\r\n"));
    }
}

}  // namespace
}  // namespace mrd
