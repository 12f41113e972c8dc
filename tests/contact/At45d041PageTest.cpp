// The "AT45D041" page on the reader window: its controls, the frames, the card reset's own
// exchange and what it withdraws, a page read with its three views and edits carried between
// them, the write-back of the whole page, and the view buttons without a page.
#include "contact/CardPageFixture.h"

#include "contact/At45d041Page.h"
#include "contact/UnfilteredByteBox.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/Twips.h"

#include <gmock/gmock.h>

#include <QGroupBox>
#include <QLabel>

#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using test::CardPageFixture;
using P = At45d041Page;

const Bytes kReset{0x3C, 0x30};
const Bytes kReadPage0{0x3C, 0x31, 0x00, 0x00};

// A page read's reply: marker, a byte, the letter, two more bytes, then the page.
Bytes pageReply(std::uint8_t letter, const Bytes& page = {})
{
    return CardPageFixture::joined({'P', '0', letter, '0', '0'}, page);
}

// The page bytes 00, 01, ... FF, 00, ... 07.
Bytes countingPage()
{
    return CardPageFixture::countingBytes(264);
}

std::vector<QString> texts(const Bytes& bytes)
{
    std::vector<QString> cells;
    for (std::uint8_t byte : bytes)
        cells.push_back(QString::fromStdString(TraceLine::hexByte(byte)));
    return cells;
}

Bytes part(const Bytes& bytes, std::size_t from, std::size_t count)
{
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

class At45d041PageTest : public CardPageFixture {
public:
    P& page() { return *ic().at45d041; }

    // Page 0000 read, answered with `bytes`.
    void readPage(const Bytes& bytes)
    {
        reader.on(kReadPage0).reply(pageReply('Y', bytes));
        click(page().AT45D041Read);
    }

    // The write of page 0000 with `pageBytes`, answered 'Y'.
    void expectWrite(const Bytes& pageBytes)
    {
        reader.on(joined({0x3C, 0x32, 0x00, 0x00}, pageBytes)).reply("P0Y");
        click(page().AT45D041Write);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Write Data", "Write Data Success")});
    }

    // Whether a view button did anything: the grid and the view as they were.
    void expectViewsDoNothing()
    {
        const std::vector<QString> before = cellTexts(0, 128);
        for (QPushButton* view : {page().AT45D041Sub1, page().AT45D041Sub2, page().AT45D041Sub3}) {
            view->click();
            EXPECT_EQ(cellTexts(0, 128), before);
            EXPECT_EQ(page().pageState.At45PageView, 0);
        }
    }
};

TEST_F(At45d041PageTest, ControlsStandInTheirPlaces)
{
    EXPECT_EQ(ic().SSTab2->widget(7), &page());
    EXPECT_EQ(ic().SSTab2->tabText(7), "AT45D041");
    ic().SSTab2->setCurrentWidget(&page());
    expectPlaced({
        {page().AT45D041Reset, "Card Reset", tabPageRect(1080, 1440, 1215, 495)},
        {page().AT45D041Read, "Read Data", tabPageRect(1080, 2640, 1215, 495)},
        {page().AT45D041Write, "Write Data", tabPageRect(1080, 3840, 1215, 495)},
        {page().ICLabel110_21, "Page Add.(0x0000-0x07FF)", tabPageRect(2760, 2760, 2415, 255)},
        {page().AT45D041add1, "00", tabPageRect(5280, 2640, 375, 375)},
        {page().AT45D041add2, "00", tabPageRect(5760, 2640, 375, 375)},
        {page().AT45D041Frame, "Page", tabPageRect(6720, 1320, 2415, 3135)},
        {page().AT45D041Sub1, "Page 1", twipsRect(480, 360, 1335, 495)},
        {page().AT45D041Sub2, "Page 2", twipsRect(480, 1320, 1335, 495)},
        {page().AT45D041Sub3, "Page 3", twipsRect(480, 2280, 1335, 495)},
    });
    EXPECT_EQ(page().AT45D041Sub2->parentWidget(), page().AT45D041Frame);
    EXPECT_EQ(page().findChild<UnfilteredByteBox*>("AT45D041add2"), page().AT45D041add2);
    EXPECT_EQ(page().AT45D041add1->maxLength(), 2);
    EXPECT_TRUE(page().AT45D041Frame->isEnabled());
    EXPECT_FALSE(page().pageState.At45PageLoaded);
    EXPECT_EQ(page().pageState.At45PageView, 0);
}

TEST_F(At45d041PageTest, ButtonsSendTheirFrames)
{
    expectFrames<P>(
        &IcPage::at45d041,
        {
            {"reset", {}, &P::AT45D041Reset, {0x02, 0x00, 0x02, 0x3C, 0x30, 0x03, 0x0F}},
            {"read page 0001",
             [](auto&, P& p) { typeInto(p.AT45D041add2, "01"); },
             &P::AT45D041Read,
             {0x02, 0x00, 0x04, 0x3C, 0x31, 0x00, 0x01, 0x03, 0x09}},
            {"read, one digit and a high byte beyond the range",
             [](auto&, P& p) {
                 typeInto(p.AT45D041add1, "fe");
                 typeInto(p.AT45D041add2, "7");
             },
             &P::AT45D041Read, frameOf({0x3C, 0x31, 0xFE, 0x07})},
            {"write before any read: the grid as bytes 0 to 127, zeros after",
             [](auto& t, P&) { t.typeCells(0, 128, "A5"); }, &P::AT45D041Write,
             frameOf(joined(joined({0x3C, 0x32, 0x00, 0x00}, Bytes(128, 0xA5)), Bytes(136, 0)))},
        });
}

TEST_F(At45d041PageTest, TheResetWaitsItsOwnWay)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
    };
    const Box success = ResultBox("Card Reset", "Reset Success");
    const Bytes eight = test::SimReader::frameFor({'P', '0', 'Y'});
    const std::vector<Case> cases{
        {"ACK at 50 ms", [](auto& r) { r.ackAfter(50ms); }, {success}},
        {"ACK at 150 ms", [](auto& r) { r.ackAfter(150ms); }, {CommErrorBox()}},
        {"7 bytes", [&](auto& r) { r.rawReply(part(eight, 0, 7)); }, {CommErrorBox()}},
        {"9 bytes at once", [](auto& r) { r.extraAfterCheckByte({0x00}); }, {CommErrorBox()}},
        {"the eighth byte just before the deadline", [](auto& r) { r.splitReply(7, 2897ms); },
         {success}},
        {"the eighth byte at the deadline", [](auto& r) { r.splitReply(7, 2898ms); },
         {CommErrorBox()}},
        {"a wrong check byte", [](auto& r) { r.wrongCheckByte(); }, {}},
        {"'E'", [](auto& r) { r.reply("P0E"); }, {ResultBox("Card Reset", "No Card In The Reader")}},
        {"'F'", [](auto& r) { r.reply("P0F"); }, {}},
        {"refused, code 1", [](auto& r) { r.reply(Bytes{'N', '0', 0x01}); },
         {ReplyErrorBox(1).value()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        c.answer(reader.on(kReset).reply("P0Y"));
        clock.setTimeOfDay(35999.0);  // the click comes a second later
        click(page().AT45D041Reset);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }

    // The reply is one whole-frame line, without a blank after its last byte.
    reader.on(kReset).reply("P0Y");
    click(page().AT45D041Reset);
    EXPECT_EQ(traceText(), "SD: 02 00 02 3C 30 03 0F \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02  00 03 50 30 59 03 " + TraceLine::hexByte(eight.back()) +
                           "\r\n\r\n");
}

TEST_F(At45d041PageTest, APageIsViewedEditedAndWrittenBack)
{
    readPage(countingPage());
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Success")});
    EXPECT_TRUE(page().AT45D041Frame->isEnabled());
    EXPECT_EQ(ic().IcReadBuffer, countingPage());
    EXPECT_EQ(cellTexts(0, 128), texts(part(countingPage(), 0, 128)));

    Bytes edited = countingPage();
    typeInto(cell(0), "a0");
    edited[0] = 0xA0;
    page().AT45D041Sub3->click();
    std::vector<QString> lastEight = texts(part(countingPage(), 256, 8));
    lastEight.resize(128);
    EXPECT_EQ(cellTexts(0, 128), lastEight);
    typeInto(cell(7), "77");
    edited[263] = 0x77;
    page().AT45D041Sub2->click();
    EXPECT_EQ(cellTexts(0, 128), texts(part(countingPage(), 128, 128)));
    typeInto(cell(1), "B1");
    edited[129] = 0xB1;
    page().AT45D041Sub1->click();
    EXPECT_EQ(cellTexts(0, 128), texts(part(edited, 0, 128)));
    EXPECT_EQ(page().pageState.At45PageView, 1);

    expectWrite(edited);
    ASSERT_EQ(frames().back().size(), 273u);
    EXPECT_EQ(part(frames().back(), 0, 3), (Bytes{0x02, 0x01, 0x0C}));
    // Eleven send lines of 25 bytes, the last of 23.
    const std::string trace = traceText();
    const std::string send = trace.substr(0, trace.find("RD: "));
    EXPECT_EQ(std::count(send.begin(), send.end(), '\n'), 11);
    const std::string last = send.substr(send.rfind("\r\n       ") + 9);
    EXPECT_EQ(last.size(), 23u * 3 + 2);
    EXPECT_THAT(last, ::testing::StartsWith("F3 F4 F5"));  // page byte 243 on
}

TEST_F(At45d041PageTest, APageReadTakesOnlyWhatTheReplyCarries)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        bool loaded;
    };
    const std::vector<Case> cases{
        {"a short page", [](auto& r) { r.reply(pageReply('Y', {0xA1, 0xA2})); },
         {ResultBox("Read Data", "Read Success")}, true},
        {"no page byte", [](auto& r) { r.reply(pageReply('Y')); }, {DataErrorBox()}, false},
        {"265 bytes", [](auto& r) { r.reply(pageReply('Y', Bytes(265, 0x11))); }, {DataErrorBox()},
         false},
        {"a wrong check byte", [](auto& r) { r.reply(pageReply('Y', {0x22})).wrongCheckByte(); },
         {}, false},
        {"'N'", [](auto& r) { r.reply(pageReply('N')); }, {ResultBox("Read Data", "Read Error")},
         false},
        {"'W'", [](auto& r) { r.reply(pageReply('W')); },
         {ResultBox("Read Data", "The card is not on the IC card operation position")}, false},
        {"refused, code 4", [](auto& r) { r.reply(Bytes{'N', '0', 0x04, 'Y', '0', 0x33}); },
         {ReplyErrorBox(4).value()}, false},
        {"no answer", [](auto& r) { r.silent(); }, {CommErrorBox()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        readPage(countingPage());
        typeInto(cell(0), "EE");
        c.answer(reader.on(kReadPage0));
        click(page().AT45D041Read);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(page().pageState.At45PageLoaded, c.loaded);
        EXPECT_EQ(page().AT45D041Frame->isEnabled(), c.loaded);
        if (c.loaded) {
            // Nothing of the earlier page stays behind.
            Bytes shortPage(264, 0);
            shortPage[0] = 0xA1;
            shortPage[1] = 0xA2;
            EXPECT_EQ(ic().IcReadBuffer, shortPage);
            EXPECT_EQ(cellTexts(0, 128), texts(part(shortPage, 0, 128)));
            typeCells(0, 128, "00");
            typeInto(cell(0), "A1");
            typeInto(cell(1), "A2");
            expectWrite(shortPage);
        } else {
            EXPECT_EQ(cell(0)->text(), "EE");
            expectViewsDoNothing();
        }
    }
}

TEST_F(At45d041PageTest, AWriteRefusesAGridThatDoesNotFillItsView)
{
    struct Case {
        const char* what;
        bool read;  // a page read first
        std::function<void()> type;
    };
    const std::vector<Case> cases{
        {"an empty grid", false, [] {}},
        {"an emptied cell", true, [this] { typeInto(cell(64), ""); }},
        {"text beyond cell 7 in view 3", true,
         [this] {
             page().AT45D041Sub3->click();
             typeInto(cell(8), "12");
         }},
        {"an empty address box", true, [this] { typeInto(page().AT45D041add1, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWindow();
        if (c.read)
            readPage(countingPage());
        c.type();
        const std::size_t before = frames().size();
        click(page().AT45D041Write);
        EXPECT_EQ(frames().size(), before);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
        EXPECT_EQ(traceText(), "\r\n");
    }
}

TEST_F(At45d041PageTest, TheResetWithdrawsThePage)
{
    readPage(countingPage());
    page().AT45D041Sub2->click();
    reader.on(kReset).silent();
    click(page().AT45D041Reset);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CommErrorBox()});
    EXPECT_FALSE(page().AT45D041Frame->isEnabled());
    EXPECT_FALSE(page().pageState.At45PageLoaded);
    expectViewsDoNothing();

    // The grid still shows bytes 128 to 255; a write takes them as bytes 0 to 127.
    EXPECT_EQ(cellTexts(0, 128), texts(part(countingPage(), 128, 128)));
    expectWrite(joined(part(countingPage(), 128, 128), part(countingPage(), 128, 136)));

    // With the port closed no command withdraws, sends or traces anything.
    readPage(countingPage());
    window->session.PortOpenFlag = false;
    const std::string trace = traceText();
    const std::size_t sent = frames().size();
    for (QPushButton* button : {page().AT45D041Reset, page().AT45D041Read, page().AT45D041Write}) {
        click(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    }
    EXPECT_TRUE(page().AT45D041Frame->isEnabled());
    EXPECT_TRUE(page().pageState.At45PageLoaded);
    EXPECT_EQ(frames().size(), sent);
    EXPECT_EQ(traceText(), trace);
}

TEST_F(At45d041PageTest, TheViewsWaitForAPage)
{
    typeInto(cell(0), "12");
    expectViewsDoNothing();
    EXPECT_TRUE(page().AT45D041Frame->isEnabled());
    EXPECT_TRUE(frames().empty());
    EXPECT_TRUE(dialogs.boxes().empty());
}

}  // namespace
}  // namespace mrd
