// The "SLE4428" page on the reader window: its controls, every button's frame, the letters of
// each reply, the PSC a check remembers for the change, reads into the grid and writes from it.
#include "contact/CardPageFixture.h"

#include "contact/HexByteBox.h"
#include "contact/Sle4428Page.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/Twips.h"

#include <gmock/gmock.h>

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using P = Sle4428Page;

// A read reply: marker, a byte, the letter, three bytes, then the data.
Bytes readReply(std::uint8_t letter, const Bytes& data = {})
{
    return test::CardPageFixture::joined({'P', '0', letter, '0', '0', '0'}, data);
}

class Sle4428PageTest : public test::CardPageFixture {
public:
    Sle4428Page& page() { return *ic().sle4428; }
};

TEST_F(Sle4428PageTest, ControlsStartAsDesigned)
{
    EXPECT_EQ(ic().SSTab2->widget(2), &page());
    EXPECT_EQ(ic().SSTab2->tabText(2), "SLE4428");
    struct Button {
        QPushButton* button;
        const char* name;
        const char* caption;
        QRect twips;
    };
    const std::vector<Button> buttons{
        {page().SL4428RESET, "SL4428RESET", "Card Reset", {120, 1500, 1935, 495}},
        {page().SL4428PASS, "SL4428PASS", "Check Password", {120, 2640, 1935, 495}},
        {page().SL4428CHANGE, "SL4428CHANGE", "Change Password", {120, 3840, 1935, 495}},
        {page().SL4428READBIT, "SL4428READBIT", "Read Protection  Bit", {3960, 1500, 2415, 495}},
        {page().SL4428READAREA, "SL4428READAREA", "Read Main Memory", {3960, 2280, 2415, 495}},
        {page().SL4428WRITENO,
         "SL4428WRITENO",
         "Write Without Protection",
         {3960, 3120, 2415, 495}},
        {page().SL4428WRITEYES,
         "SL4428WRITEYES",
         "Write With Protection Bit",
         {3960, 3960, 2415, 495}},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(page().findChild<QPushButton*>(b.name), b.button);
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(),
                  tabPageRect(b.twips.x(), b.twips.y(), b.twips.width(), b.twips.height()));
        EXPECT_EQ(b.button->font().pointSizeF(), 9.75);
    }
    const std::vector<std::pair<const char*, const char*>> labels{
        {"ICLabel110(0)", "Address  Range :0x0000-0x03FF"},
        {"ICLabel110(1)", "Length Range : 0x01--0x80"},
        {"ICLabel110(16)", "Password"},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(page().findChild<QLabel*>(name)->text(), caption) << name;
    const std::vector<std::pair<HexByteBox*, const char*>> boxes{
        {page().SL4428Pass1, "FF"}, {page().SL4428Pass2, "FF"}, {page().SL4428Add1, "00"},
        {page().SL4428Add2, "00"},  {page().SL4428Long, "80"},
    };
    for (const auto& [box, text] : boxes) {
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
        EXPECT_EQ(box->maxLength(), 2);
    }
    EXPECT_EQ(page().Sle4428VerifiedPsc, (Sle4428Psc{0x00, 0x00}));
}

TEST_F(Sle4428PageTest, ButtonsSendTheirFrames)
{
    expectFrames<P>(
        &IcPage::sle4428,
        {
            {"reset", {}, &P::SL4428RESET, {0x02, 0x00, 0x02, 0x39, 0x30, 0x03, 0x0A}},
            {"check, the PSC as delivered",
             {},
             &P::SL4428PASS,
             {0x02, 0x00, 0x04, 0x39, 0x33, 0xFF, 0xFF, 0x03, 0x0F}},
            {"check, a lone digit",
             [](auto&, P& p) {
                 typeInto(p.SL4428Pass1, "1b");
                 typeInto(p.SL4428Pass2, "7");
             },
             &P::SL4428PASS, frameOf({0x39, 0x33, 0x1B, 0x07})},
            {"change before any check", [](auto&, P& p) { typeInto(p.SL4428Pass2, "5A"); },
             &P::SL4428CHANGE, frameOf({0x39, 0x36, 0x00, 0x00, 0xFF, 0x5A})},
            {"main memory",
             {},
             &P::SL4428READAREA,
             {0x02, 0x00, 0x05, 0x39, 0x31, 0x00, 0x00, 0x80, 0x03, 0x8C}},
            {"protection bits",
             {},
             &P::SL4428READBIT,
             {0x02, 0x00, 0x05, 0x39, 0x32, 0x00, 0x00, 0x80, 0x03, 0x8F}},
            {"no range held to",
             [](auto&, P& p) {
                 typeInto(p.SL4428Add1, "FF");
                 typeInto(p.SL4428Add2, "3");
                 typeInto(p.SL4428Long, "FF");
             },
             &P::SL4428READAREA, frameOf({0x39, 0x31, 0xFF, 0x03, 0xFF})},
            {"length 00", [](auto&, P& p) { typeInto(p.SL4428Long, "00"); }, &P::SL4428READBIT,
             frameOf({0x39, 0x32, 0, 0, 0})},
            {"write without protection, nothing to write",
             [](auto& t, P& p) {
                 typeInto(p.SL4428Add2, "10");
                 typeInto(p.SL4428Long, "00");
                 t.typeCells(0, 3, "AA");
             },
             &P::SL4428WRITENO,
             {0x02, 0x00, 0x05, 0x39, 0x34, 0x00, 0x10, 0x00, 0x03, 0x19}},
            {"the same with the protection bit",
             [](auto&, P& p) {
                 typeInto(p.SL4428Add2, "10");
                 typeInto(p.SL4428Long, "00");
             },
             &P::SL4428WRITEYES,
             {0x02, 0x00, 0x05, 0x39, 0x35, 0x00, 0x10, 0x00, 0x03, 0x18}},
            {"a write takes cell k as byte k, a lone digit as its value",
             [](auto& t, P& p) {
                 typeInto(p.SL4428Add1, "ff");
                 typeInto(p.SL4428Add2, "FF");
                 typeInto(p.SL4428Long, "3");
                 typeInto(t.cell(0), "12");
                 typeInto(t.cell(1), "4");
                 typeInto(t.cell(2), "56");
             },
             &P::SL4428WRITEYES, frameOf({0x39, 0x35, 0xFF, 0xFF, 0x03, 0x12, 0x04, 0x56})},
        });
}

TEST_F(Sle4428PageTest, InputTheBoxesOrGridCannotGiveSendsNothing)
{
    expectNothingSent<P>(&IcPage::sle4428,
                         {
                             {"check, first PSC box emptied",
                              [](auto&, P& p) { typeInto(p.SL4428Pass1, ""); }, &P::SL4428PASS},
                             {"change, second PSC box emptied",
                              [](auto&, P& p) { typeInto(p.SL4428Pass2, ""); }, &P::SL4428CHANGE},
                             {"read, length emptied",
                              [](auto&, P& p) { typeInto(p.SL4428Long, ""); }, &P::SL4428READAREA},
                             {"protection bits, address emptied",
                              [](auto&, P& p) { typeInto(p.SL4428Add2, ""); }, &P::SL4428READBIT},
                             {"write, address emptied",
                              [](auto&, P& p) { typeInto(p.SL4428Add1, ""); }, &P::SL4428WRITENO},
                             {"write, an empty cell among the bytes",
                              [](auto& t, P& p) {
                                  typeInto(p.SL4428Long, "03");
                                  typeInto(t.cell(0), "12");
                                  typeInto(t.cell(2), "34");
                                  typeInto(t.cell(3), "56");
                              },
                              &P::SL4428WRITENO},
                             {"write, 16 cells for 0x80",
                              [](auto& t, P&) { t.typeCells(0, 16, "AA"); }, &P::SL4428WRITEYES},
                             {"write, 0x81 from a full grid",
                              [](auto& t, P& p) {
                                  t.typeCells(0, 128, "AA");
                                  typeInto(p.SL4428Long, "81");
                              },
                              &P::SL4428WRITEYES},
                         });
    // A read has emptied the grid before it looked at its boxes.
    startWindow();
    typeInto(cell(100), "EE");
    typeInto(page().SL4428Long, "");
    click(page().SL4428READAREA);
    EXPECT_EQ(cell(100)->text(), "");
}

TEST_F(Sle4428PageTest, EachButtonShowsTheLettersItKnows)
{
    const Bytes reset{0x39, 0x30};
    const Bytes check{0x39, 0x33, 0xFF, 0xFF};
    // The check answered 'Y' before the change has made the PSC it sent the card's present one.
    const Bytes change{0x39, 0x36, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes readBits{0x39, 0x32, 0x00, 0x00, 0x01};
    const Bytes write{0x39, 0x34, 0x00, 0x00, 0x01, 0xAB};
    const Bytes writeBit{0x39, 0x35, 0x00, 0x00, 0x01, 0xAB};
    const Box noCard = ResultBox("Card Reset", "No Card In The Reader");
    const std::string notThere = "The card is not on the IC card operation position";
    const std::vector<LetterCase<P>> cases{
        {&P::SL4428RESET, reset, 'Y', {ResultBox("Card Reset", "Reset Success")}},
        {&P::SL4428RESET, reset, 'N', {ResultBox("Card Reset", "Reset Error")}},
        {&P::SL4428RESET, reset, 'E', {noCard}},
        {&P::SL4428RESET, reset, 'W', {ResultBox("Card Reset", notThere)}},
        {&P::SL4428RESET, reset, 'F', {}},
        {&P::SL4428RESET, reset, '?', {}},
        {&P::SL4428PASS, check, 'Y', {ResultBox("Check Password", "Check Password Success")}},
        {&P::SL4428PASS, check, 'N', {ResultBox("Check Password", "Check Password Error")}},
        {&P::SL4428PASS, check, 'F', {ResultBox("Check Password", "Card Deposit")}},
        {&P::SL4428PASS, check, 'W', {ResultBox("Check Password", notThere)}},
        {&P::SL4428CHANGE, change, 'Y', {ResultBox("Change Password", "Change Password Success")}},
        {&P::SL4428CHANGE, change, 'N', {ResultBox("Change Password", "Change Password Error")}},
        {&P::SL4428CHANGE, change, 'E', {ResultBox("Change Password", "No Card In The Reader")}},
        {&P::SL4428CHANGE, change, 'F', {}},
        {&P::SL4428READBIT,
         readBits,
         'N',
         {ResultBox("Read Protection Bit", "Read Protection Bit Error")}},
        {&P::SL4428READBIT, readBits, 'W', {ResultBox("Read Protection Bit", notThere)}},
        {&P::SL4428READBIT, readBits, 'F', {}},
        {&P::SL4428WRITENO,
         write,
         'Y',
         {ResultBox("Write Data Without Protection Bit", "Write Success")}},
        {&P::SL4428WRITENO,
         write,
         'N',
         {ResultBox("Write Data Without Protection Bit", "Write Error")}},
        {&P::SL4428WRITEYES,
         writeBit,
         'Y',
         {ResultBox("Write With Protection Bit", "Write Success")}},
        {&P::SL4428WRITEYES,
         writeBit,
         'E',
         {ResultBox("Write With Protection Bit", "No Card In The Reader")}},
        {&P::SL4428WRITEYES, writeBit, 'F', {}},
    };
    typeInto(page().SL4428Long, "1");
    // Reads empty the grid: the byte to write, once more before each click.
    expectLetters(page(), cases, [this] { typeInto(cell(0), "AB"); });
}

TEST_F(Sle4428PageTest, TheChangeSendsThePscOfTheLastSuccessfulCheck)
{
    const auto check = [this](const char* p1, const char* p2) {
        typeInto(page().SL4428Pass1, p1);
        typeInto(page().SL4428Pass2, p2);
        click(page().SL4428PASS);
    };
    const auto change = [this](const char* p1, const char* p2) {
        typeInto(page().SL4428Pass1, p1);
        typeInto(page().SL4428Pass2, p2);
        click(page().SL4428CHANGE);
        return frames().back();
    };

    // The PSC is taken once the operator has closed "Check Password Success".
    Sle4428Psc atBox{};
    dialogs.onBox([&](const Box&) { atBox = page().Sle4428VerifiedPsc; });
    reader.on({0x39, 0x33, 0x12, 0x34}).reply("P0Y");
    check("12", "34");
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Check Password", "Check Password Success")});
    EXPECT_EQ(atBox, (Sle4428Psc{0x00, 0x00}));
    EXPECT_EQ(page().Sle4428VerifiedPsc, (Sle4428Psc{0x12, 0x34}));

    reader.on({0x39, 0x36, 0x12, 0x34, 0x56, 0x78}).reply("P0Y");
    EXPECT_EQ(change("56", "78"), frameOf({0x39, 0x36, 0x12, 0x34, 0x56, 0x78}));
    // A successful change does not replace it: the next change again sends the checked PSC.
    EXPECT_EQ(change("9A", "BC"), frameOf({0x39, 0x36, 0x12, 0x34, 0x9A, 0xBC}));

    // Checks that fail in any way keep it.
    reader.on({0x39, 0x33, 0x56, 0x78}).reply("P0N");
    check("56", "78");
    reader.on({0x39, 0x33, 0x56, 0x79}).reply("P0Y").wrongCheckByte();
    check("56", "79");
    reader.on({0x39, 0x33, 0x56, 0x7A}).reply(Bytes{'N', '0', 0x01});
    check("56", "7A");
    reader.on({0x39, 0x33, 0x56, 0x7B}).reply("P0F");
    check("56", "7B");
    reader.on({0x39, 0x33, 0x56, 0x7C}).noHeader();
    check("56", "7C");
    // A text of two bytes whose ETX happens to be a 'Y': the letter is missing, not 'Y'.
    reader.on({0x39, 0x33, 0x56, 0x7D}).rawReply({0x02, 0x00, 0x02, 'P', '0', 'Y', 0x39});
    check("56", "7D");
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    check("56", "");
    EXPECT_EQ(page().Sle4428VerifiedPsc, (Sle4428Psc{0x12, 0x34}));

    reader.on({0x39, 0x33, 0x00, 0x0F}).reply("P0Y");
    check("0", "F");
    EXPECT_EQ(page().Sle4428VerifiedPsc, (Sle4428Psc{0x00, 0x0F}));
    EXPECT_EQ(change("11", "22"), frameOf({0x39, 0x36, 0x00, 0x0F, 0x11, 0x22}));
}

TEST_F(Sle4428PageTest, ReadsFillTheGridFromCellZero)
{
    struct Case {
        const char* what;
        QPushButton* Sle4428Page::*button;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        std::size_t cellsFilled;  // from cell 0, counting; the others empty
        Bytes buffer;             // IcReadBuffer afterwards
    };
    const Bytes earlier{0xEE};
    const Box mainSuccess = ResultBox("Read Memory Zone", "Read Data Success");
    const auto data = [](std::size_t n) { return test::CardPageFixture::countingBytes(n); };
    const std::vector<Case> cases{
        {"16 bytes",
         &P::SL4428READAREA,
         [&](auto& r) { r.reply(readReply('Y', data(16))); },
         {mainSuccess},
         16,
         data(16)},
        {"128 bytes",
         &P::SL4428READAREA,
         [&](auto& r) { r.reply(readReply('Y', data(128))); },
         {mainSuccess},
         128,
         data(128)},
        {"129 bytes",
         &P::SL4428READAREA,
         [&](auto& r) { r.reply(readReply('Y', data(129))); },
         {DataErrorBox()},
         128,
         data(129)},
        {"no data",
         &P::SL4428READAREA,
         [](auto& r) { r.reply(readReply('Y')); },
         {DataErrorBox()},
         0,
         earlier},
        {"protection bits",
         &P::SL4428READBIT,
         [&](auto& r) { r.reply(readReply('Y', data(16))); },
         {ResultBox("Read Protection Bit", "Read Protection Bit Success")},
         16,
         data(16)},
        {"'N'",
         &P::SL4428READAREA,
         [](auto& r) { r.reply(readReply('N')); },
         {ResultBox("Read Memory Zone", "Read Data Error")},
         0,
         earlier},
        {"'E'",
         &P::SL4428READAREA,
         [](auto& r) { r.reply(readReply('E')); },
         {ResultBox("Read Memory Zone", "No Card In The Reader")},
         0,
         earlier},
        {"a wrong check byte",
         &P::SL4428READAREA,
         [&](auto& r) { r.reply(readReply('Y', data(16))).wrongCheckByte(); },
         {},
         0,
         earlier},
        {"a refusal with code 1",
         &P::SL4428READAREA,
         [](auto& r) {
             r.reply(Bytes{'N', '0', 0x01});
         },
         {ReplyErrorBox(1).value()},
         0,
         earlier},
        {"a refusal with code 3",
         &P::SL4428READBIT,
         [](auto& r) {
             r.reply(Bytes{'N', '0', 0x03});
         },
         {},
         0,
         earlier},
        {"a text of two bytes",
         &P::SL4428READAREA,
         [](auto& r) { r.reply("P0"); },
         {DataErrorBox()},
         0,
         earlier},
        {"no header",
         &P::SL4428READBIT,
         [](auto& r) { r.noHeader(); },
         {CommErrorBox()},
         0,
         earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        c.answer(reader.on(
            {0x39, c.button == &P::SL4428READAREA ? std::uint8_t{0x31} : std::uint8_t{0x32}, 0x00,
             0x00, 0x80}));
        ic().IcReadBuffer = earlier;
        typeCells(0, 128, "EE");
        click(page().*c.button);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(ic().IcReadBuffer, c.buffer);
        for (std::size_t i = 0; i < c.cellsFilled; ++i)
            ASSERT_EQ(cell(i)->text().toStdString(),
                      TraceLine::hexByte(static_cast<std::uint8_t>(i)));
        EXPECT_EQ(cellTexts(c.cellsFilled, 128), std::vector<QString>(128 - c.cellsFilled));
    }
}

TEST_F(Sle4428PageTest, AReadLeavesTheFocusAfterTheLastCellFilled)
{
    QApplication::setActiveWindow(window.get());
    reader.on({0x39, 0x31, 0x00, 0x00, 0x80}).reply(readReply('Y', countingBytes(16)));
    click(page().SL4428READAREA);
    EXPECT_EQ(QApplication::focusWidget(), cell(16));
    reader.on({0x39, 0x31, 0x00, 0x00, 0x80}).reply(readReply('Y', countingBytes(128)));
    click(page().SL4428READAREA);
    EXPECT_EQ(QApplication::focusWidget(), cell(0));
}

TEST_F(Sle4428PageTest, TheProtectionBitsWaitLongerForTheBody)
{
    struct Case {
        QPushButton* Sle4428Page::*button;
        std::uint8_t sub;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {&P::SL4428READAREA, 0x31, {DataErrorBox()}},
        {&P::SL4428READBIT,
         0x32,
         {ResultBox("Read Protection Bit", "Read Protection Bit Success")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        clock.setTimeOfDay(36000.0);
        reader.on({0x39, c.sub, 0x00, 0x00, 0x80}).reply(readReply('Y', {0x11})).splitReply(3, 5s);
        click(page().*c.button);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

TEST_F(Sle4428PageTest, AFullWriteTakesSixSendLines)
{
    typeCells(0, 128, "AA");
    Bytes text{0x39, 0x34, 0x00, 0x00, 0x80};
    text.insert(text.end(), 128, 0xAA);
    reader.on(text).reply("P0Y");
    click(page().SL4428WRITENO);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back().size(), 138u);
    EXPECT_EQ(frames().back()[2], 0x85);
    EXPECT_EQ(frames().back().back(), 0x09);
    const std::string trace = traceText();
    const std::string sendLines = trace.substr(0, trace.find("RD: "));
    std::string aaLine;
    for (int i = 0; i < 25; ++i)
        aaLine += "AA ";
    EXPECT_EQ(sendLines,
              "SD: 02 00 85 39 34 00 00 80 AA AA AA AA AA AA AA AA AA AA AA AA AA AA "
              "AA AA AA \r\n"
              "       "
                  + aaLine + "\r\n" + "       " + aaLine + "\r\n" + "       " + aaLine + "\r\n"
                  + "       " + aaLine + "\r\n"
                  + "       AA AA AA AA AA AA AA AA AA AA AA 03 09 \r\n");
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Data Without Protection Bit", "Write Success")});

    // Fifteen bytes make a frame of 25: its line breaks after the check byte.
    typeInto(page().SL4428Long, "0F");
    text = {0x39, 0x35, 0x00, 0x00, 0x0F};
    text.insert(text.end(), 15, 0xAA);
    reader.on(text).reply("P0Y");
    click(page().SL4428WRITEYES);
    EXPECT_EQ(frames().back().size(), 25u);
    EXPECT_THAT(traceText(), ::testing::StartsWith(
                                 "SD: 02 00 14 39 35 00 00 0F AA AA AA AA AA AA AA AA AA AA AA AA "
                                 "AA AA AA 03 BC \r\n"
                                 "       \r\n"
                                 "RD: 06 \r\n"));
}

TEST_F(Sle4428PageTest, APortNotSetUpRefusesEveryButton)
{
    window->session.PortOpenFlag = false;
    typeCells(0, 128, "AA");
    window->monitor->append("earlier\r\n");
    for (QPushButton* button :
         {page().SL4428RESET, page().SL4428PASS, page().SL4428CHANGE, page().SL4428READBIT,
          page().SL4428READAREA, page().SL4428WRITENO, page().SL4428WRITEYES}) {
        click(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    }
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(cell(0)->text(), "AA");
    EXPECT_EQ(traceText(), "earlier\r\n");
}

}  // namespace
}  // namespace mrd
