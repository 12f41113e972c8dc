// Entry control: the MRD-954's one switch, and the MRD-852's front and rear setting, read from the
// reader first so that its dialog opens on it.
#include "reader/CardTransportFixture.h"

#include "link/MessageBoxes.h"
#include "reader/IRProhibitOptionForm852.h"
#include "reader/IRProhibitOptionForm954.h"

#include <QGroupBox>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardTransportFixture;
using test::kAck;
using test::kEnq;
using test::kStatus;

constexpr std::string_view kTitle = "Card Enter Setting";
const Box kSuccess = ResultBox(kTitle, "Card enter setting success");
const Box kFailure = ResultBox(kTitle, "Card enter setting failure");

class EntryControlTest : public CardTransportFixture {
protected:
    // Clicks "Enter Control"; in the MRD-954's dialog chooses option `choice` (1 or 2; 0 keeps
    // the one it opened on) and presses OK, or Cancel for nullopt.
    void set954(std::optional<int> choice)
    {
        whenOpen<IRProhibitOptionForm954>("IRProhibitOptionForm954", [&](auto& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Enter Control  Option");
            EXPECT_TRUE(dialog.Option1->isChecked());
            // The trace is started afresh before the dialog, whatever the operator then does.
            if (!window->monitor->isRecording()) {
                EXPECT_EQ(traceText(), "");
            }
            if (choice == 2)
                choose(dialog.Option2);
            QTest::mouseClick(choice ? dialog.Command1 : dialog.Command2, Qt::LeftButton);
        });
        click(window->IRProhibit);
    }

    // Clicks "Enter Control" on the MRD-852; notes the options its dialog opened on (1 to 6),
    // clicks those of `choices` and presses OK, or Cancel when `ok` is false.
    std::vector<int> set852(std::vector<int> choices = {}, bool ok = true)
    {
        std::vector<int> opened;
        whenOpen<IRProhibitOptionForm852>("IRProhibitOptionForm852", [&](auto& dialog) {
            for (std::size_t i = 0; i < dialog.Option.size(); ++i)
                if (dialog.Option[i]->isChecked())
                    opened.push_back(static_cast<int>(i) + 1);
            for (int choice : choices)
                choose(dialog.Option[static_cast<std::size_t>(choice - 1)]);
            QTest::mouseClick(ok ? dialog.Command1 : dialog.Command2, Qt::LeftButton);
        });
        click(window->IRProhibit);
        return opened;
    }
};

TEST_F(EntryControlTest, Mrd954SendsTheChosenSwitch)
{
    ready("MRD-954", "MRD-954");
    struct Case {
        const char* what;
        int choice;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"prohibit", 1, [](auto& r) { r.reply("P0Y"); }, {kSuccess}},
        {"permit", 2, [](auto& r) { r.reply("P0N"); }, {kFailure}},
        {"another letter", 2, [](auto& r) { r.reply("P0X"); }, {}},
        {"wrong check byte", 2, [](auto& r) { r.reply("P0N").wrongCheckByte(); }, {}},
        {"negative", 1, [](auto& r) { r.reply(Bytes{'N', '0', 0x06}); }, {*ReplyErrorBox(6)}},
        {"no ACK", 1, [](auto& r) { r.silent(); }, {CommErrorBox()}},
        {"body late", 1, [](auto& r) { r.reply("P0Y").partialBody(1); }, {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint8_t sent = c.choice == 1 ? '1' : '0';
        c.answer(answer({0x2F, sent}));
        set954(c.choice);
        EXPECT_EQ(lastCommand(), (Bytes{0x2F, sent}));
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
    }
    answer({0x2F, '0'}).reply("P0Y");
    set954(2);
    EXPECT_EQ(traceText(), "SD: 02 00 02 2F 30 03 1C \r\n" + kAck + kEnq
                               + "RD: 02 00 03 50 30 59 03 3B \r\n\r\n\r\n");
}

TEST_F(EntryControlTest, Mrd954CancelSendsNothingAfterTheTraceWasEmptied)
{
    ready("MRD-954", "MRD-954");
    window->monitor->append("earlier\r\n");
    set954(std::nullopt);
    EXPECT_EQ(traceText(), "");
    EXPECT_TRUE(port.writes().empty());
    EXPECT_TRUE(dialogs.boxes().empty());

    record(true);
    window->monitor->append("earlier\r\n");
    set954(std::nullopt);
    EXPECT_EQ(traceText(), "earlier\r\n");
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(EntryControlTest, Mrd852OpensOnTheSettingReadAndTracesBothExchanges)
{
    ready("MRD-852", "MRD-852");
    reader.on(kStatus).reply("P0xIN");
    reader.on({0x2F, '2', '1'}).reply("P00Y");
    window->monitor->append("earlier\r\n");
    EXPECT_EQ(set852(), (std::vector<int>{2, 6}));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{kSuccess});
    EXPECT_EQ(reader.commands(), (std::vector<Bytes>{kStatus, {0x2F, '2', '1'}}));
    EXPECT_EQ(traceText(), "SD: 02 00 02 31 30 03 02 \r\n" + kAck + kEnq
                               + "RD: 02 00 05 50 30 78 49 4E 03 1B \r\n\r\n"
                               + "SD: 02 00 03 2F 32 31 03 2E \r\n" + kAck + kEnq
                               + "RD: 02 00 04 50 30 30 59 03 0C \r\n\r\n\r\n");
}

TEST_F(EntryControlTest, Mrd852KeepsWhatItReadLastAndOpensEvenWhenTheReadFails)
{
    ready("MRD-852", "MRD-852");
    reader.on({0x2F, '3', '1'}).reply("P00Y");
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> status;
        std::vector<Box> readBoxes;
        std::vector<int> opened;
    };
    const std::vector<Case> cases{
        // First use of the run with a failed read: the dialog's own choice.
        {"no answer", [](auto& r) { r.silent(); }, {CommErrorBox()}, {1, 5}},
        {"front and rear", [](auto& r) { r.reply("P0xIN"); }, {}, {2, 6}},
        // Four text bytes: the fifth is the ETX, which names no rear setting.
        {"front only", [](auto& r) { r.reply("P0xJ"); }, {}, {3, 6}},
        {"letters outside the table", [](auto& r) { r.reply("P0xZJ"); }, {}, {3, 5}},
        {"wrong check byte", [](auto& r) { r.reply("P0xKN").wrongCheckByte(); },
         {BccErrorBox()}, {3, 5}},
        {"short negative", [](auto& r) { r.reply(Bytes{'N', '0', 0x02}); }, {*ReplyErrorBox(2)},
         {3, 5}},
        {"long negative", [](auto& r) { r.reply(Bytes{'N', '0', 0x02, 'K', 'N'}); }, {}, {4, 6}},
        {"body late", [](auto& r) { r.reply("P0Y").partialBody(2); }, {DataErrorBox()}, {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.status(answer(kStatus));
        EXPECT_EQ(set852({3, 6}), c.opened);
        std::vector<Box> expected = c.readBoxes;
        expected.push_back(kSuccess);
        EXPECT_EQ(dialogs.boxes(), expected);
        // The choice sent is not taken as the reader's setting: only a read changes that.
        EXPECT_EQ(lastCommand(), (Bytes{0x2F, '3', '1'}));
    }
}

TEST_F(EntryControlTest, Mrd852ShowsTheSettingsOutcomeAndCancelSendsNothing)
{
    ready("MRD-852", "MRD-852");
    reader.on(kStatus).reply("P0xNJ");
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"failure", [](auto& r) { r.reply("P00N"); }, {kFailure}},
        {"another letter", [](auto& r) { r.reply("P00Q"); }, {}},
        {"wrong check byte", [](auto& r) { r.reply("P00Y").wrongCheckByte(); }, {BccErrorBox()}},
        {"negative", [](auto& r) { r.reply(Bytes{'N', '0', 0x07, 'Y'}); }, {*ReplyErrorBox(7)}},
        {"no header", [](auto& r) { r.noHeader(); }, {CommErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.answer(answer({0x2F, '1', '0'}));
        EXPECT_EQ(set852(), (std::vector<int>{1, 5}));
        EXPECT_EQ(lastCommand(), (Bytes{0x2F, '1', '0'}));
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_THAT(traceText(), ::testing::EndsWith("\r\n"));
    }

    const auto sent = reader.commands().size();
    set852({4, 6}, false);
    EXPECT_EQ(reader.commands().size(), sent + 1);
    EXPECT_EQ(lastCommand(), kStatus);
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_EQ(traceText(), "SD: 02 00 02 31 30 03 02 \r\n" + kAck + kEnq
                               + "RD: 02 00 05 50 30 78 4E 4A 03 18 \r\n\r\n");
}

}  // namespace
}  // namespace mrd
