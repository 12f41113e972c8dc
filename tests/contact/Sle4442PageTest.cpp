// The "SLE4442" page on the reader window: its controls in their four groups, every button's
// frame, the letters of each reply, the PSC text, reads into the grid and writes from it, and
// the grid shared with the SLE4428 page.
#include "contact/CardPageFixture.h"

#include "contact/HexByteBox.h"
#include "contact/Sle4428Page.h"
#include "contact/Sle4442Page.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"

#include <gmock/gmock.h>

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardPageFixture;
using P = Sle4442Page;

// Replies of the reads: marker, a byte, the letter, then the data (PSC and protection memory),
// or two more bytes and then the data (main memory).
Bytes afterLetter(std::uint8_t letter, const Bytes& data = {})
{
    return CardPageFixture::joined({'P', '0', letter}, data);
}
Bytes mainMemory(std::uint8_t letter, const Bytes& data = {})
{
    return CardPageFixture::joined({'P', '0', letter, '0', '0'}, data);
}

const Bytes kReadMain{0x38, 0x31, 0x00, 0x80};
const Bytes kReadProtection{0x38, 0x32};
const Bytes kReadPsc{0x38, 0x33};

class Sle4442PageTest : public CardPageFixture {
public:
    Sle4442Page& page() { return *ic().sle4442; }
};

TEST_F(Sle4442PageTest, ControlsStandInTheirFourGroups)
{
    EXPECT_EQ(ic().SSTab2->widget(3), &page());
    EXPECT_EQ(ic().SSTab2->tabText(3), "SLE4442");
    ic().SSTab2->setCurrentWidget(&page());
    const std::vector<std::pair<QPushButton*, const char*>> buttons{
        {page().SLE4442RESET, "Card Reset"},
        {page().SL4442Pass, "Check Password"},
        {page().SL4442Change, "Change Password"},
        {page().SL4442ReadAnquan, "Read PSC"},
        {page().SL4442ReadCenChu, "Read Main Memory"},
        {page().SL4442WriteCenChu, "Write Main Memory"},
        {page().SL4442ReadBaoHu, "Read Protection Memory"},
        {page().SL4442WriteBaoHu, "Write Protection Memory"},
    };
    for (const auto& [button, caption] : buttons) {
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(button->font().pointSizeF(), 9.75);
        EXPECT_TRUE(page().rect().contains(button->geometry())) << caption;
    }
    const std::vector<std::pair<HexByteBox*, const char*>> boxes{
        {page().SL4442Pass1, "FF"}, {page().SL4442Pass2, "FF"}, {page().SL4442Pass3, "FF"},
        {page().SL4442Add1, "00"},  {page().SL4442Long, "80"},
    };
    for (const auto& [box, text] : boxes) {
        EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
        EXPECT_EQ(box->maxLength(), 2);
        EXPECT_EQ(page().findChild<HexByteBox*>(box->objectName()), box);
    }
    EXPECT_EQ(page().findChild<QLabel*>("ICLabel110(15)")->text(), "Password :");
    EXPECT_EQ(page().findChild<QLabel*>("ICLabel110(3)")->text(), "Address:");
    EXPECT_EQ(page().findChild<QLabel*>("ICLabel110(4)")->text(), "Length:");
    EXPECT_EQ(page().findChild<QLabel*>("ICLabel110(2)")->text(),
              "Main Memory Add. Range : 0x00-0xFF        Main Memory Longth Range :0x01--0x80    "
              "Protection Memory Add. Range :0x00-0x1F   Protection Memory Longth Range "
              ":0x01--0x20");

    // Card commands on the left, the PSC right of "Check Password", the memory commands level
    // with the card commands, address and length on the right above the ranges.
    const auto below = [](QWidget* upper, QWidget* lower) { return upper->y() < lower->y(); };
    EXPECT_TRUE(below(page().SLE4442RESET, page().SL4442Pass));
    EXPECT_TRUE(below(page().SL4442Pass, page().SL4442Change));
    EXPECT_TRUE(below(page().SL4442Change, page().SL4442ReadAnquan));
    EXPECT_GT(page().SL4442Pass1->x(), page().SL4442Pass->geometry().right());
    EXPECT_TRUE(below(page().ICLabel110_15, page().SL4442Pass1));
    EXPECT_EQ(page().SL4442Pass2->y(), page().SL4442Pass1->y());
    EXPECT_GT(page().SL4442Pass3->x(), page().SL4442Pass2->x());
    EXPECT_GT(page().SL4442ReadCenChu->x(), page().SL4442Pass3->geometry().right());
    EXPECT_EQ(page().SL4442ReadCenChu->y(), page().SLE4442RESET->y());
    EXPECT_EQ(page().SL4442WriteBaoHu->y(), page().SL4442ReadAnquan->y());
    EXPECT_GT(page().ICLabel110_3->x(), page().SL4442ReadCenChu->geometry().right());
    EXPECT_GT(page().SL4442Add1->x(), page().ICLabel110_3->x());
    EXPECT_TRUE(below(page().SL4442Add1, page().SL4442Long));
    EXPECT_TRUE(below(page().SL4442Long, page().ICLabel110_2));
    EXPECT_TRUE(page().rect().contains(page().ICLabel110_2->geometry()));
    EXPECT_GE(page().ICLabel110_2->height(),
              page().ICLabel110_2->heightForWidth(page().ICLabel110_2->width()));
}

TEST_F(Sle4442PageTest, ButtonsSendTheirFrames)
{
    expectFrames<P>(
        &IcPage::sle4442,
        {
            {"reset", {}, &P::SLE4442RESET, {0x02, 0x00, 0x02, 0x38, 0x30, 0x03, 0x0B}},
            {"check, the PSC as delivered",
             {},
             &P::SL4442Pass,
             {0x02, 0x00, 0x05, 0x38, 0x34, 0xFF, 0xFF, 0xFF, 0x03, 0xF7}},
            {"change, typed with a lone digit",
             [](auto&, P& p) {
                 typeInto(p.SL4442Pass1, "5");
                 typeInto(p.SL4442Pass2, "a0");
                 typeInto(p.SL4442Pass3, "0C");
             },
             &P::SL4442Change, frameOf({0x38, 0x37, 0x05, 0xA0, 0x0C})},
            {"read PSC", {}, &P::SL4442ReadAnquan, {0x02, 0x00, 0x02, 0x38, 0x33, 0x03, 0x08}},
            {"read main memory",
             {},
             &P::SL4442ReadCenChu,
             {0x02, 0x00, 0x04, 0x38, 0x31, 0x00, 0x80, 0x03, 0x8C}},
            {"read main memory, no range held to",
             [](auto&, P& p) {
                 typeInto(p.SL4442Add1, "5");
                 typeInto(p.SL4442Long, "FF");
             },
             &P::SL4442ReadCenChu, frameOf({0x38, 0x31, 0x05, 0xFF})},
            {"read protection memory, whatever the boxes hold",
             [](auto&, P& p) { typeInto(p.SL4442Long, ""); },
             &P::SL4442ReadBaoHu,
             {0x02, 0x00, 0x02, 0x38, 0x32, 0x03, 0x09}},
            {"write main memory, one byte",
             [](auto& t, P& p) {
                 typeInto(p.SL4442Add1, "10");
                 typeInto(p.SL4442Long, "01");
                 typeInto(t.cell(0), "a5");
             },
             &P::SL4442WriteCenChu,
             {0x02, 0x00, 0x05, 0x38, 0x35, 0x10, 0x01, 0xA5, 0x03, 0xBD}},
            {"write protection memory, the same boxes",
             [](auto& t, P& p) {
                 typeInto(p.SL4442Add1, "10");
                 typeInto(p.SL4442Long, "01");
                 typeInto(t.cell(0), "A5");
             },
             &P::SL4442WriteBaoHu,
             {0x02, 0x00, 0x05, 0x38, 0x36, 0x10, 0x01, 0xA5, 0x03, 0xBE}},
            {"a write of nothing from an empty grid",
             [](auto&, P& p) { typeInto(p.SL4442Long, "00"); }, &P::SL4442WriteCenChu,
             frameOf({0x38, 0x35, 0x00, 0x00})},
            {"a write takes cell k as byte k, a lone digit as its value",
             [](auto& t, P& p) {
                 typeInto(p.SL4442Long, "3");
                 typeInto(t.cell(0), "1");
                 typeInto(t.cell(1), "2A");
                 typeInto(t.cell(2), "B3");
                 typeInto(t.cell(4), "77");
             },
             &P::SL4442WriteBaoHu, frameOf({0x38, 0x36, 0x00, 0x03, 0x01, 0x2A, 0xB3})},
        });
}

TEST_F(Sle4442PageTest, InputTheBoxesOrGridCannotGiveSendsNothing)
{
    expectNothingSent<P>(
        &IcPage::sle4442,
        {
            {"check, third PSC box emptied", [](auto&, P& p) { typeInto(p.SL4442Pass3, ""); },
             &P::SL4442Pass},
            {"change, first PSC box emptied", [](auto&, P& p) { typeInto(p.SL4442Pass1, ""); },
             &P::SL4442Change},
            {"read, address emptied", [](auto&, P& p) { typeInto(p.SL4442Add1, ""); },
             &P::SL4442ReadCenChu},
            {"write, length emptied", [](auto&, P& p) { typeInto(p.SL4442Long, ""); },
             &P::SL4442WriteCenChu},
            {"write, one byte from an empty grid",
             [](auto&, P& p) { typeInto(p.SL4442Long, "01"); }, &P::SL4442WriteBaoHu},
            {"write, an empty cell among the bytes",
             [](auto& t, P& p) {
                 typeInto(p.SL4442Long, "03");
                 typeInto(t.cell(0), "11");
                 typeInto(t.cell(2), "33");
                 typeInto(t.cell(3), "44");
             },
             &P::SL4442WriteCenChu},
            {"write, 0x81 from a full grid",
             [](auto& t, P& p) {
                 t.typeCells(0, 128, "AA");
                 typeInto(p.SL4442Long, "81");
             },
             &P::SL4442WriteCenChu},
            {"write, 0xFC",
             [](auto& t, P& p) {
                 t.typeCells(0, 128, "AA");
                 typeInto(p.SL4442Long, "FC");
             },
             &P::SL4442WriteBaoHu},
        });
}

TEST_F(Sle4442PageTest, EachButtonShowsTheLettersItKnows)
{
    const Bytes reset{0x38, 0x30};
    const Bytes check{0x38, 0x34, 0xFF, 0xFF, 0xFF};
    const Bytes change{0x38, 0x37, 0xFF, 0xFF, 0xFF};
    const Bytes writeMain{0x38, 0x35, 0x00, 0x01, 0xAB};
    const Bytes writeProtection{0x38, 0x36, 0x00, 0x01, 0xAB};
    const std::string notThere = "The card is not on the IC card operation position";
    const std::vector<LetterCase<P>> cases{
        {&P::SLE4442RESET, reset, 'Y', {ResultBox("Card Reset", "Reset Success")}},
        {&P::SLE4442RESET, reset, 'N', {ResultBox("Card Reset", "Reset Error")}},
        {&P::SLE4442RESET, reset, 'E', {ResultBox("Card Reset", "No Card In The Reader")}},
        {&P::SLE4442RESET, reset, 'F', {}},
        {&P::SL4442Pass, check, 'Y', {ResultBox("Check Password", "Check Password Success ")}},
        {&P::SL4442Pass, check, 'N', {ResultBox("Check Password", "Check Password Error")}},
        {&P::SL4442Pass, check, 'F', {ResultBox("Check Password", "Card Deposit")}},
        {&P::SL4442Pass, check, 'W', {ResultBox("Check Password", notThere)}},
        {&P::SL4442Change, change, 'Y', {ResultBox("Change Password", "Change Password Success ")}},
        {&P::SL4442Change, change, 'N', {ResultBox("Change Password", "Change Password Error")}},
        {&P::SL4442Change, change, 'F', {}},
        {&P::SL4442ReadAnquan, kReadPsc, 'N', {ResultBox("Read PSC", "Read PSC Error")}},
        {&P::SL4442ReadAnquan, kReadPsc, 'F', {}},
        {&P::SL4442ReadBaoHu,
         kReadProtection,
         'N',
         {ResultBox("Read Protection Bit", "Read Error")}},
        {&P::SL4442ReadBaoHu,
         kReadProtection,
         'E',
         {ResultBox("Read Protection Bit", "No Card In The Reader")}},
        {&P::SL4442ReadCenChu,
         {0x38, 0x31, 0x00, 0x01},
         'N',
         {ResultBox("Read Main Memory", "Read Data Error")}},
        {&P::SL4442ReadCenChu,
         {0x38, 0x31, 0x00, 0x01},
         'W',
         {ResultBox("Read Main Memory", notThere)}},
        {&P::SL4442WriteCenChu, writeMain, 'Y', {ResultBox("Write Main Memory", "Write Success")}},
        {&P::SL4442WriteCenChu, writeMain, 'W', {ResultBox("Write Main Memory", notThere)}},
        {&P::SL4442WriteCenChu, writeMain, 'F', {}},
        {&P::SL4442WriteBaoHu,
         writeProtection,
         'Y',
         {ResultBox("Write Data Without Protection Bit", "Write Success")}},
        {&P::SL4442WriteBaoHu,
         writeProtection,
         'N',
         {ResultBox("Write Data Without Protection Bit", "Write Error")}},
    };
    typeInto(page().SL4442Long, "1");
    // Reads empty the grid: the byte to write, once more before each click.
    expectLetters(page(), cases, [this] { typeInto(cell(0), "AB"); });
}

TEST_F(Sle4442PageTest, ARefusalShowsOnlyItsErrorBox)
{
    for (QPushButton* button :
         {page().SL4442ReadAnquan, page().SL4442ReadCenChu, page().SL4442ReadBaoHu}) {
        SCOPED_TRACE(button->objectName().toStdString());
        for (const Bytes& command : {kReadPsc, kReadMain, kReadProtection})
            reader.on(command).reply(Bytes{'N', '0', 0x01, 'Y'});
        click(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ReplyErrorBox(1).value()});
    }
}

TEST_F(Sle4442PageTest, ReadPscShowsThePscAndLeavesTheGridAlone)
{
    struct Case {
        const char* what;
        Bytes reply;
        std::vector<Box> boxes;
    };
    const std::vector<Case> cases{
        {"three bytes",
         afterLetter('Y', {0x12, 0x0A, 0xFF}),
         {ResultBox("Read PSC", "Read PSC Success\r\n12 0A FF ")}},
        {"none", afterLetter('Y'), {ResultBox("Read PSC", "Read PSC Success\r\n")}},
        {"a text that ends before the letter", {'P', '0'}, {DataErrorBox()}},
    };
    typeInto(cell(0), "EE");
    ic().IcReadBuffer = {0xEE};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.on(kReadPsc).reply(c.reply);
        click(page().SL4442ReadAnquan);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(cell(0)->text(), "EE");
        EXPECT_EQ(ic().IcReadBuffer, Bytes{0xEE});
    }
}

TEST_F(Sle4442PageTest, MemoryReadsFillTheGridFromCellZero)
{
    struct Case {
        const char* what;
        Bytes command;
        Bytes reply;
        std::vector<Box> boxes;
        Bytes cells;   // from cell 0; the others empty
        Bytes buffer;  // IcReadBuffer afterwards
    };
    const Bytes earlier{0xEE};
    const Box mainSuccess = ResultBox("Read Main Memory", "Read Data Success");
    const Box protectionSuccess = ResultBox("Read Protection Bit", "Read Success");
    const auto data = [](std::size_t n) { return CardPageFixture::countingBytes(n, 1); };
    const std::vector<Case> cases{
        {"main memory, 16 bytes",
         kReadMain,
         mainMemory('Y', data(16)),
         {mainSuccess},
         data(16),
         data(16)},
        {"main memory, 128 bytes",
         kReadMain,
         mainMemory('Y', data(128)),
         {mainSuccess},
         data(128),
         data(128)},
        {"main memory, 129 bytes",
         kReadMain,
         mainMemory('Y', data(129)),
         {DataErrorBox()},
         data(128),
         data(129)},
        {"main memory, none", kReadMain, mainMemory('Y'), {DataErrorBox()}, {}, earlier},
        {"protection, 32 bytes",
         kReadProtection,
         afterLetter('Y', data(32)),
         {protectionSuccess},
         data(32),
         data(32)},
        {"protection, 40 bytes",
         kReadProtection,
         afterLetter('Y', data(40)),
         {protectionSuccess},
         data(32),
         data(32)},
        {"protection, 31 bytes",
         kReadProtection,
         afterLetter('Y', data(31)),
         {DataErrorBox()},
         {},
         earlier},
        // A body of 35 bytes: 33 text bytes, 30 of them after the letter. The ETX and the check
        // byte are no protection bytes.
        {"protection, a body of 35",
         kReadProtection,
         afterLetter('Y', data(30)),
         {DataErrorBox()},
         {},
         earlier},
        {"protection, a wrong check byte", kReadProtection, {}, {}, {}, earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        auto& rule = reader.on(c.command);
        if (c.reply.empty())
            rule.reply(afterLetter('Y', data(32))).wrongCheckByte();
        else
            rule.reply(c.reply);
        typeCells(0, 128, "EE");
        ic().IcReadBuffer = earlier;
        click(c.command == kReadMain ? page().SL4442ReadCenChu : page().SL4442ReadBaoHu);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(ic().IcReadBuffer, c.buffer);
        std::vector<QString> expected(128);
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            expected[i] = QString::fromStdString(TraceLine::hexByte(c.cells[i]));
        EXPECT_EQ(cellTexts(0, 128), expected);
    }
}

TEST_F(Sle4442PageTest, AFullWriteTakesSixSendLines)
{
    typeCells(0, 128, "5A");
    Bytes text{0x38, 0x35, 0x00, 0x80};
    text.insert(text.end(), 128, 0x5A);
    reader.on(text).reply("P0Y");
    click(page().SL4442WriteCenChu);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back().size(), 137u);
    std::string line;
    for (int i = 0; i < 25; ++i)
        line += "5A ";
    const std::string trace = traceText();
    EXPECT_EQ(trace.substr(0, trace.find("RD: ")),
              "SD: 02 00 84 38 35 00 80 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A "
              "\r\n"
              "       "
                  + line + "\r\n" + "       " + line + "\r\n" + "       " + line + "\r\n"
                  + "       " + line + "\r\n" + "       5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 03 "
                  + TraceLine::hexByte(frames().back().back()) + " \r\n");

    // Sixteen bytes make a frame of 25: its line breaks after the check byte.
    typeInto(page().SL4442Long, "10");
    text = {0x38, 0x36, 0x00, 0x10};
    text.insert(text.end(), 16, 0x5A);
    reader.on(text).reply("P0Y");
    click(page().SL4442WriteBaoHu);
    EXPECT_EQ(frames().back().size(), 25u);
    EXPECT_THAT(traceText(), ::testing::HasSubstr(" 03 0B \r\n       \r\nRD: 06 \r\n"));
}

TEST_F(Sle4442PageTest, WhatOnePageReadsTheOtherWritesBack)
{
    const Bytes data = countingBytes(16, 0xA0);
    reader.on({0x39, 0x31, 0x00, 0x00, 0x10}).reply(joined({'P', '0', 'Y', '0', '0', '0'}, data));
    reader.on(joined({0x38, 0x35, 0x40, 0x10}, data)).reply("P0Y");
    typeInto(ic().sle4428->SL4428Long, "10");
    click(ic().sle4428->SL4428READAREA);
    typeInto(page().SL4442Add1, "40");
    typeInto(page().SL4442Long, "10");
    click(page().SL4442WriteCenChu);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Write Main Memory", "Write Success")});

    const Bytes protection = countingBytes(32, 0x10);
    reader.on(kReadProtection).reply(afterLetter('Y', protection));
    reader.on(joined({0x39, 0x35, 0x00, 0x00, 0x20}, protection)).reply("P0Y");
    click(page().SL4442ReadBaoHu);
    typeInto(ic().sle4428->SL4428Long, "20");
    click(ic().sle4428->SL4428WRITEYES);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write With Protection Bit", "Write Success")});
}

}  // namespace
}  // namespace mrd
