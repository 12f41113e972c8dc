// The "AT88SC1608" page on the reader window: its controls in their places, every button's
// frame, the refusals of an unchosen list, the letters of each reply, the fuse report, the zone
// read and write through the grid, and the check-byte mismatch that only the authentication shows.
#include "contact/CardPageFixture.h"

#include "contact/At88sc1608Page.h"
#include "contact/UnfilteredByteBox.h"
#include "shell/Twips.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>

#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardPageFixture;
using P = At88sc1608Page;

const Bytes kReset{0x3E, 0x30};
const Bytes kCheckFirstType{0x3E, 0x31, 0x30, 0xFF, 0xFF, 0xFF};
const Bytes kReadFirstZone{0x3E, 0x32, 0x30, 0x00, 0x80};
const Bytes kReadFuse{0x3E, 0x34};
const Bytes kWriteFuse{0x3E, 0x35};
const Bytes kInitialize{0x3E, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const Bytes kVerify{0x3E, 0x37, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Replies with the letter at text byte 2 and at text byte 3, then any data after three more.
Bytes letterAt2(std::uint8_t letter, const Bytes& data = {})
{
    return CardPageFixture::joined({'P', '0', letter, '0', '0', '0'}, data);
}
Bytes letterAt3(std::uint8_t letter, const Bytes& data = {})
{
    return CardPageFixture::joined({'P', '0', '0', letter, '0', '0'}, data);
}

class At88sc1608PageTest : public CardPageFixture {
public:
    P& page() { return *ic().at88sc1608; }

    static void chooseZone(P& p, int index) { p.ATC1608AreaModel1->setCurrentIndex(index); }
    static void chooseType(P& p, int index) { p.ATC1608PassModel1->setCurrentIndex(index); }
};

TEST_F(At88sc1608PageTest, ControlsStandInTheirPlaces)
{
    EXPECT_EQ(ic().SSTab2->widget(6), &page());
    EXPECT_EQ(ic().SSTab2->tabText(6), "AT88SC1608");
    ic().SSTab2->setCurrentWidget(&page());
    const auto at = [](int left, int top, int width, int height) {
        return tabPageRect(left, top, width, height);
    };
    expectPlaced({
        {page().ATC1608RESET, "Card Reset", at(600, 960, 1575, 495)},
        {page().ATC1608PASS, "Check Password", at(2400, 960, 1575, 495)},
        {page().ICLabel110_31, "Password Type:", at(4080, 1080, 1335, 255)},
        {page().ICLabel110_30, "Password :", at(7560, 1080, 975, 255)},
        {page().ATC1608pass1, "FF", at(8520, 1020, 375, 375)},
        {page().ATC1608pass2, "FF", at(8880, 1020, 375, 375)},
        {page().ATC1608pass3, "FF", at(9240, 1020, 375, 375)},
        {page().ATC1608READ, "Read Data", at(600, 1800, 1575, 495)},
        {page().ATC1608Write, "Write Data", at(2400, 1800, 1575, 495)},
        {page().ICLabel110_32, "Zoom", at(4200, 1950, 495, 255)},
        {page().ICLabel110_33, "Address:", at(6840, 1980, 735, 255)},
        {page().ATC1608Add, "00", at(7680, 1920, 375, 375)},
        {page().ICLabel110_34, "Length:", at(8280, 1980, 855, 255)},
        {page().ATC1608Long, "80", at(9240, 1920, 375, 375)},
        {page().ATC1608READRongsi, "Read Fuse", at(600, 2640, 1575, 495)},
        {page().ATC1608WriteRongsi, "Write Fuse", at(2400, 2640, 1575, 495)},
        {page().ATC1608Format, "Initialize Authentication", at(720, 3480, 2535, 495)},
        {page().ATC1608Vri[0], "FF", at(3600, 3960, 375, 375)},
        {page().ATC1608Vri[7], "FF", at(6120, 3960, 375, 375)},
        {page().ATC1608verify, "Verify  Authentication", at(720, 4200, 2535, 495)},
    });
    EXPECT_EQ(page().findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 28u);
    for (int i = 1; i <= 8; ++i) {
        const QString name = QString("ATC1608Vri%1").arg(i, 2, 10, QChar('0'));
        auto* box = page().findChild<UnfilteredByteBox*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_EQ(box, page().ATC1608Vri[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(box->maxLength(), 2);
    }

    // The lists hold their places but grow, rightwards first, where the face needs the room for
    // their longest items.
    struct List {
        QComboBox* list;
        QRect place;
        QWidget* next;  // the control to its right
    };
    for (const List& l : {List{page().ATC1608PassModel1, at(5520, 1050, 1935, 315),
                               page().ICLabel110_30},
                          List{page().ATC1608AreaModel1, at(4920, 1920, 1815, 315),
                               page().ICLabel110_33}}) {
        const QRect shown = l.list->geometry();
        EXPECT_EQ(shown.top(), l.place.top());
        EXPECT_EQ(shown.height(), l.place.height());
        EXPECT_GE(shown.width(), std::max(l.place.width(), l.list->sizeHint().width()));
        EXPECT_LT(shown.right(), l.next->x());
        EXPECT_TRUE(shown.left() == l.place.left() || shown.right() >= l.next->x() - 4);
    }

    // Both lists start with nothing chosen and take no free text.
    QComboBox* types = page().ATC1608PassModel1;
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_FALSE(types->isEditable());
    ASSERT_EQ(types->count(), 15);
    EXPECT_EQ(types->itemText(0), "Password Read 1 Zoom");
    EXPECT_EQ(types->itemText(7), "Password Read 8 Zoom");
    EXPECT_EQ(types->itemText(8), "Password Write 2 Zoom");
    EXPECT_EQ(types->itemText(14), "Password Write 8 Zoom");
    QComboBox* zones = page().ATC1608AreaModel1;
    EXPECT_EQ(zones->currentIndex(), -1);
    EXPECT_FALSE(zones->isEditable());
    ASSERT_EQ(zones->count(), 9);
    EXPECT_EQ(zones->itemText(0), "1 Zoom");
    EXPECT_EQ(zones->itemText(8), "Configuration Zoom");
}

TEST_F(At88sc1608PageTest, TheByteBoxesTakeEveryKey)
{
    typeInto(page().ATC1608pass1, "zq");
    EXPECT_EQ(page().ATC1608pass1->text(), "zq");
    typeInto(page().ATC1608Vri[3], "-1x");
    EXPECT_EQ(page().ATC1608Vri[3]->text(), "-1");
}

TEST_F(At88sc1608PageTest, ButtonsSendTheirFrames)
{
    expectFrames<P>(
        &IcPage::at88sc1608,
        {
            {"reset", {}, &P::ATC1608RESET, {0x02, 0x00, 0x02, 0x3E, 0x30, 0x03, 0x0D}},
            {"check, the first type and the password as delivered",
             [](auto&, P& p) { chooseType(p, 0); }, &P::ATC1608PASS,
             frameOf(kCheckFirstType)},
            {"check, the last type, one digit and lower case",
             [](auto&, P& p) {
                 chooseType(p, 14);
                 typeInto(p.ATC1608pass1, "7");
                 typeInto(p.ATC1608pass2, "ab");
                 typeInto(p.ATC1608pass3, "0C");
             },
             &P::ATC1608PASS, frameOf({0x3E, 0x31, 0x3E, 0x07, 0xAB, 0x0C})},
            {"read the first zone",
             [](auto&, P& p) { chooseZone(p, 0); },
             &P::ATC1608READ,
             {0x02, 0x00, 0x05, 0x3E, 0x32, 0x30, 0x00, 0x80, 0x03, 0xB8}},
            {"read the configuration zone",
             [](auto&, P& p) {
                 chooseZone(p, 8);
                 typeInto(p.ATC1608Add, "f");
                 typeInto(p.ATC1608Long, "10");
             },
             &P::ATC1608READ, frameOf({0x3E, 0x32, 0x38, 0x0F, 0x10})},
            {"write nothing",
             [](auto&, P& p) {
                 chooseZone(p, 0);
                 typeInto(p.ATC1608Long, "00");
             },
             &P::ATC1608Write,
             {0x02, 0x00, 0x05, 0x3E, 0x33, 0x30, 0x00, 0x00, 0x03, 0x39}},
            {"write three bytes, cell k as byte k",
             [](auto& t, P& p) {
                 chooseZone(p, 2);
                 typeInto(p.ATC1608Add, "20");
                 typeInto(p.ATC1608Long, "3");
                 typeInto(t.cell(0), "1");
                 typeInto(t.cell(1), "2A");
                 typeInto(t.cell(2), "b3");
                 typeInto(t.cell(3), "44");
             },
             &P::ATC1608Write, frameOf({0x3E, 0x33, 0x32, 0x20, 0x03, 0x01, 0x2A, 0xB3})},
            {"read fuses", {}, &P::ATC1608READRongsi, {0x02, 0x00, 0x02, 0x3E, 0x34, 0x03, 0x09}},
            {"write fuses", {}, &P::ATC1608WriteRongsi, {0x02, 0x00, 0x02, 0x3E, 0x35, 0x03, 0x08}},
            {"initialize authentication",
             {},
             &P::ATC1608Format,
             {0x02, 0x00, 0x0A, 0x3E, 0x36, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03,
              0x03}},
            {"verify authentication, the boxes in list order",
             [](auto&, P& p) {
                 const char* texts[] = {"1", "22", "a3", "44", "55", "66", "77", "8"};
                 for (std::size_t i = 0; i < 8; ++i)
                     typeInto(p.ATC1608Vri[i], texts[i]);
             },
             &P::ATC1608verify,
             frameOf({0x3E, 0x37, 0x01, 0x22, 0xA3, 0x44, 0x55, 0x66, 0x77, 0x08})},
        });
}

TEST_F(At88sc1608PageTest, AnUnchosenListRefusesBeforeAnythingIsSent)
{
    struct Case {
        QPushButton* P::*button;
        const char* caution;
    };
    const std::vector<Case> cases{
        {&P::ATC1608PASS, "Password Type Data Error"},
        {&P::ATC1608READ, "Zoom No. Error"},
        {&P::ATC1608Write, "Zoom No. Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caution);
        window->monitor->append("earlier\r\n");
        typeCells(0, 128, "EE");
        click(page().*c.button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(c.caution)});
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(traceText(), "");  // emptied, and no line end
        // Only the read has emptied the grid.
        EXPECT_EQ(cell(0)->text(), c.button == &P::ATC1608READ ? "" : "EE");
    }
}

TEST_F(At88sc1608PageTest, InputThatDoesNotConvertSendsNothing)
{
    expectNothingSent<P>(
        &IcPage::at88sc1608,
        {
            {"check, a password box emptied",
             [](auto&, P& p) {
                 chooseType(p, 3);
                 typeInto(p.ATC1608pass2, "");
             },
             &P::ATC1608PASS},
            {"check, a letter beyond F",
             [](auto&, P& p) {
                 chooseType(p, 3);
                 typeInto(p.ATC1608pass3, "G1");
             },
             &P::ATC1608PASS},
            {"read, the address emptied",
             [](auto&, P& p) {
                 chooseZone(p, 1);
                 typeInto(p.ATC1608Add, "");
             },
             &P::ATC1608READ},
            {"write, the length emptied",
             [](auto&, P& p) {
                 chooseZone(p, 1);
                 typeInto(p.ATC1608Long, "");
             },
             &P::ATC1608Write},
            {"write, 0x81 bytes from a full grid",
             [](auto& t, P& p) {
                 chooseZone(p, 1);
                 t.typeCells(0, 128, "AA");
                 typeInto(p.ATC1608Long, "81");
             },
             &P::ATC1608Write},
            {"write, one byte from an empty grid",
             [](auto&, P& p) {
                 chooseZone(p, 1);
                 typeInto(p.ATC1608Long, "01");
             },
             &P::ATC1608Write},
            {"initialize, the fifth box emptied",
             [](auto&, P& p) { typeInto(p.ATC1608Vri[4], ""); }, &P::ATC1608Format},
            {"verify, a box holding text", [](auto&, P& p) { typeInto(p.ATC1608Vri[7], "x"); },
             &P::ATC1608verify},
        });
}

TEST_F(At88sc1608PageTest, EachButtonShowsTheLettersItKnows)
{
    const std::string notThere = "The card is not on the IC card operation position";
    const Bytes readOne{0x3E, 0x32, 0x30, 0x00, 0x01};
    const Bytes writeOne{0x3E, 0x33, 0x30, 0x00, 0x01, 0xAB};
    const std::vector<LetterCase<P>> atTwo{
        {&P::ATC1608RESET, kReset, 'Y', {ResultBox("Card Reset", "Reset Success")}},
        {&P::ATC1608RESET, kReset, 'N', {ResultBox("Card Reset", "Reset Error")}},
        {&P::ATC1608RESET, kReset, 'E', {ResultBox("Card Reset", "No Card In The Reader")}},
        {&P::ATC1608RESET, kReset, 'W', {ResultBox("Card Reset", notThere)}},
        {&P::ATC1608RESET, kReset, 'F', {}},
        {&P::ATC1608READRongsi, kReadFuse, 'N', {ResultBox("Read fuses", "Read fuses Error")}},
        {&P::ATC1608READRongsi, kReadFuse, 'W', {ResultBox("Read fuses", notThere)}},
        {&P::ATC1608READRongsi, kReadFuse, 'F', {}},
        {&P::ATC1608WriteRongsi,
         kWriteFuse,
         'Y',
         {ResultBox("Write Fuses", "Write Fuses Success")}},
        {&P::ATC1608WriteRongsi, kWriteFuse, 'N', {ResultBox("Write Fuses", "Write Fuses Error")}},
        {&P::ATC1608WriteRongsi,
         kWriteFuse,
         'E',
         {ResultBox("Write Fuses", "No Card In The Reader")}},
    };
    const std::vector<LetterCase<P>> atThree{
        {&P::ATC1608PASS,
         kCheckFirstType,
         'Y',
         {ResultBox("Check Password", "Check Password Success")}},
        {&P::ATC1608PASS, kCheckFirstType, 'N', {ResultBox("Check Password", "Check Password Error")}},
        {&P::ATC1608PASS,
         kCheckFirstType,
         'F',
         {ResultBox("Check Password", "Card Deposit Or Zoom Deposit")}},
        {&P::ATC1608PASS, kCheckFirstType, 'W', {ResultBox("Check Password", notThere)}},
        {&P::ATC1608READ, readOne, 'N', {ResultBox("Read Data", "Read Error")}},
        {&P::ATC1608READ, readOne, 'E', {ResultBox("Read Data", "No Card In The Reader")}},
        {&P::ATC1608READ, readOne, 'F', {}},
        {&P::ATC1608Write, writeOne, 'Y', {ResultBox("Write Data", "Write Data Success")}},
        {&P::ATC1608Write, writeOne, 'N', {ResultBox("Write Data", "Write Data Error")}},
        {&P::ATC1608Write, writeOne, 'W', {ResultBox("Write Data", notThere)}},
        {&P::ATC1608Format,
         kInitialize,
         'Y',
         {ResultBox("Initialize Authentication", "Initialize Authentication Success")}},
        {&P::ATC1608Format,
         kInitialize,
         'N',
         {ResultBox("Initialize Authentication", "Initialize Authentication fail")}},
        {&P::ATC1608Format, kInitialize, 'F', {}},
        {&P::ATC1608verify,
         kVerify,
         'Y',
         {ResultBox("Verify  Authentication", "Verify  Authentication Success")}},
        {&P::ATC1608verify,
         kVerify,
         'N',
         {ResultBox("Verify  Authentication", "Verify  Authentication fail")}},
        {&P::ATC1608verify,
         kVerify,
         'E',
         {ResultBox("Verify  Authentication", "No Card In The Reader")}},
    };
    chooseType(page(), 0);
    chooseZone(page(), 0);
    expectLetters(page(), atTwo);
    typeInto(page().ATC1608Long, "1");
    expectLetters(page(), atThree, [this] { typeInto(cell(0), "AB"); }, {'P', '0', '0'});

    // A refusal shows its device error box alone, wherever the letter would stand; codes
    // without a box show nothing.
    for (QPushButton* button : {page().ATC1608RESET, page().ATC1608PASS,
                                page().ATC1608READRongsi, page().ATC1608verify}) {
        for (std::uint8_t code : {0x05, 0x03, 0x08}) {
            SCOPED_TRACE(button->objectName().toStdString() + " " + std::to_string(code));
            for (const Bytes& command : {kReset, kCheckFirstType, kReadFuse, kVerify})
                reader.on(command).reply(Bytes{'N', '0', code, 'Y'});
            click(button);
            EXPECT_EQ(dialogs.boxes(), code == 0x05 ? std::vector<Box>{ReplyErrorBox(5).value()}
                                                    : std::vector<Box>{});
        }
    }
}

TEST_F(At88sc1608PageTest, ReadFuseReportsTheThreeFuses)
{
    struct Case {
        const char* what;
        Bytes reply;
        std::vector<Box> boxes;
    };
    const auto report = [](const char* fab, const char* cma, const char* per) {
        return std::vector<Box>{ResultBox(
            "Read fuses", std::string("Read fuses Success\r\n") + fab + "\r\n" + cma + "\r\n" + per)};
    };
    const std::vector<Case> cases{
        {"blown, not, blown", letterAt2('Y', {0x30, 0x31, 0x30}),
         report("FAB blown ", "CMA not blown", "PER blown")},
        {"none blown", letterAt2('Y', {0x31, 0x31, 0x31}),
         report("FAB  not blown", "CMA not blown", "PER not blown")},
        {"00 and 99 are no 30", letterAt2('Y', {0x00, 0x99, 0x30}),
         report("FAB  not blown", "CMA not blown", "PER blown")},
        {"03 reads as 3", letterAt2('Y', {0x03, 0x30, 0x30}),
         report("FAB  not blown", "CMA blown", "PER blown")},
        {"3A in the first place", letterAt2('Y', {0x3A, 0x30, 0x30}), {DataErrorBox()}},
        {"3A in the last place", letterAt2('Y', {0x30, 0x30, 0x3A}), {DataErrorBox()}},
        {"two states", letterAt2('Y', {0x30, 0x30}), {DataErrorBox()}},
        {"more than three", letterAt2('Y', {0x30, 0x30, 0x30, 0x3A}),
         report("FAB blown ", "CMA blown", "PER blown")},
    };
    typeCells(0, 2, "EE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader.on(kReadFuse).reply(c.reply);
        click(page().ATC1608READRongsi);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(cellTexts(0, 3), (std::vector<QString>{"EE", "EE", ""}));
    }
}

TEST_F(At88sc1608PageTest, AZoneReadFillsTheGridFromCellZero)
{
    struct Case {
        const char* what;
        Bytes reply;
        std::vector<Box> boxes;
        std::size_t cells;  // filled from cell 0 with 00, 01, ...
        Bytes buffer;
    };
    const Bytes earlier{0xEE};
    const auto data = [](std::size_t n) { return CardPageFixture::countingBytes(n); };
    const std::vector<Case> cases{
        {"16 bytes", letterAt3('Y', data(16)), {ResultBox("Read Data", "Read Success")}, 16,
         data(16)},
        {"none", letterAt3('Y'), {DataErrorBox()}, 0, earlier},
        {"129 bytes", letterAt3('Y', data(129)), {DataErrorBox()}, 128, data(129)},
        {"a wrong check byte", {}, {}, 0, earlier},
    };
    chooseZone(page(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        if (c.reply.empty())
            reader.on(kReadFirstZone).reply(letterAt3('Y', data(16))).wrongCheckByte();
        else
            reader.on(kReadFirstZone).reply(c.reply);
        typeCells(0, 128, "EE");
        ic().IcReadBuffer = earlier;
        click(page().ATC1608READ);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(ic().IcReadBuffer, c.buffer);
        std::vector<QString> expected(128);
        for (std::size_t i = 0; i < c.cells; ++i)
            expected[i] = QString::fromStdString(TraceLine::hexByte(static_cast<std::uint8_t>(i)));
        EXPECT_EQ(cellTexts(0, 128), expected);
    }
}

TEST_F(At88sc1608PageTest, AFullZoneWriteTakesSixSendLines)
{
    chooseZone(page(), 0);
    typeCells(0, 128, "5A");
    Bytes text{0x3E, 0x33, 0x30, 0x00, 0x80};
    text.insert(text.end(), 128, 0x5A);
    reader.on(text).reply(letterAt3('Y'));
    click(page().ATC1608Write);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Write Data", "Write Data Success")});
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames().back().size(), 138u);
    EXPECT_EQ(frames().back()[2], 0x85);
    std::string line;
    for (int i = 0; i < 25; ++i)
        line += "5A ";
    const std::string more = "\r\n       " + line;
    const std::string trace = traceText();
    EXPECT_EQ(trace.substr(0, trace.find("RD: ")),
              "SD: 02 00 85 3E 33 30 00 80 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A "
                  + more + more + more + more
                  + "\r\n       5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 03 "
                  + TraceLine::hexByte(frames().back().back()) + " \r\n");
}

TEST_F(At88sc1608PageTest, OnlyTheAuthenticationTellsOfAWrongCheckByte)
{
    chooseType(page(), 0);
    chooseZone(page(), 0);
    const std::vector<std::pair<QPushButton*, Bytes>> buttons{
        {page().ATC1608RESET, kReset},          {page().ATC1608PASS, kCheckFirstType},
        {page().ATC1608READ, kReadFirstZone},   {page().ATC1608READRongsi, kReadFuse},
        {page().ATC1608WriteRongsi, kWriteFuse}, {page().ATC1608Format, kInitialize},
        {page().ATC1608verify, kVerify},
    };
    for (const auto& [button, command] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        reader.on(command).reply(letterAt3('Y', {0x30, 0x30, 0x30})).wrongCheckByte();
        click(button);
        const bool authentication = button == page().ATC1608Format || button == page().ATC1608verify;
        EXPECT_EQ(dialogs.boxes(),
                  authentication ? std::vector<Box>{BccErrorBox()} : std::vector<Box>{});
        EXPECT_THAT(traceText(), ::testing::EndsWith(" \r\n\r\n\r\n"));  // the reply, then the end
    }
}

TEST_F(At88sc1608PageTest, ThePasswordAndAuthenticationLinesStandBeforeARefusedSend)
{
    chooseType(page(), 0);
    port.refuseWrites();
    const std::string checkLine = "SD: " + [] {
        std::string bytes;
        for (std::uint8_t b : frameOf(kCheckFirstType))
            bytes += TraceLine::hexByte(b) + ' ';
        return bytes;
    }() + "\r\n";
    struct Case {
        QPushButton* button;
        std::string trace;
    };
    const std::vector<Case> cases{
        {page().ATC1608PASS, checkLine + "\r\n"},
        {page().ATC1608verify, "SD: 02 00 0A 3E 37 FF FF FF FF FF FF FF FF 03 02 \r\n\r\n"},
        {page().ATC1608RESET, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        click(c.button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
        EXPECT_EQ(traceText(), c.trace);
    }
}

TEST_F(At88sc1608PageTest, AClosedPortLeavesTheTraceAndGridAlone)
{
    window->session.PortOpenFlag = false;
    chooseZone(page(), 0);
    typeInto(cell(0), "EE");
    window->monitor->append("earlier\r\n");
    for (QPushButton* button : {page().ATC1608RESET, page().ATC1608READ, page().ATC1608Format}) {
        click(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    }
    EXPECT_EQ(traceText(), "earlier\r\n");
    EXPECT_EQ(cell(0)->text(), "EE");
    EXPECT_TRUE(frames().empty());
}

}  // namespace
}  // namespace mrd
