// The "AT88SC102" page on the reader window: its controls and four option groups, the zone
// presets, every button's frame with the boxes it reads and those it leaves alone, the letters of
// each reply, the read into the grid with its trace end, and writes from the grid.
#include "contact/CardPageFixture.h"

#include "contact/At88sc102Page.h"
#include "contact/HexByteBox.h"
#include "contact/UnfilteredByteBox.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "support/OperatorInput.h"

#include <gmock/gmock.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardPageFixture;
using P = At88sc102Page;

const std::string kNotThere = "The card is not on the IC card operation position";

// Empties each box as an operator does, so that a command that read one would fail.
template <class Boxes>
void emptyAll(const Boxes& boxes)
{
    for (QLineEdit* box : boxes)
        CardPageFixture::typeInto(box, "");
}

// A read reply: marker, two bytes, the letter, two more bytes, then the data.
Bytes readReply(std::uint8_t letter, const Bytes& data = {})
{
    return CardPageFixture::joined({'P', '0', '0', letter, '0', '0'}, data);
}

class At88sc102PageTest : public CardPageFixture {
public:
    At88sc102PageTest() { showPage(ic().at88sc102); }

    At88sc102Page& page() { return *ic().at88sc102; }

    void choose(int option) { QTest::mouseClick(page().ATC102A4area[option], Qt::LeftButton); }

    std::vector<int> chosenOptions()
    {
        std::vector<int> chosen;
        for (int i = 0; i < 11; ++i) {
            if (page().ATC102A4area[static_cast<std::size_t>(i)]->isChecked())
                chosen.push_back(i);
        }
        return chosen;
    }
};

TEST_F(At88sc102PageTest, ControlsStandInTheirFramesWithTheirCaptions)
{
    EXPECT_EQ(ic().SSTab2->widget(8), &page());
    EXPECT_EQ(ic().SSTab2->tabText(8), "AT88SC102");
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"ATC102RESET", "Card Reset"},       {"ATC102READ", "Read Main Memory"},
        {"ATC102PASS", "Check Password"},    {"ATC102Write", "Write Main Menory"},
        {"ATC102CHANGE", "Change Password"}, {"ATC102EARSEData", "Earse Data"},
        {"ATC102Format", "Format"},          {"ATC102EARSEZone", "Earse Zone"},
        {"ATC102ECINVALID", "EC  Invalid"},
    };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(page().findChild<QPushButton*>(name)->text(), caption) << name;
    const std::vector<std::pair<const char*, const char*>> labels{
        {"ICLabel110(35)", "Zoom:"},
        {"ICLabel110(5)", "Security Code"},
        {"ICLabel110(13)", "Address:"},
        {"ICLabel110(14)", "Length"},
        {"ICLabel110(12)", "Address:"},
        {"ICLabel110(11)", "Length"},
        {"ICLabel110(9)",
         "0x30      Fak User Fuse      0x31      Exit Fak User Fuse 0x32      User Fuse"},
        {"ATC102A7ECLabel", "EC2"},
        {"ICLabel110(8)",
         "0x30    Means EC2 Function Disabled   0x31    Means EC2 Function Enabled"},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(page().findChild<QLabel*>(name)->text(), caption) << name;
    const std::vector<std::pair<QGroupBox*, const char*>> frames{
        {page().ICframe_3, "Change Password"},
        {page().ICframe_4, "Earse Data Under Security Model 1 "},
        {page().ICframe_0, "Format"},
        {page().ICframe_5, "Earse Zone Under Security Model 2"},
    };
    for (const auto& [frame, caption] : frames)
        EXPECT_EQ(frame->title(), caption);

    // Each option in its frame, or on the page itself.
    const std::vector<std::tuple<const char*, QWidget*>> options{
        {"Security Code", page().ICframe_3},
        {"Zone 1 Erase Key", page().ICframe_3},
        {"Zone 2 Erase Key", page().ICframe_3},
        {"Zone 1 Erase Key", page().ICframe_5},
        {"Zone 2 Erase Key", page().ICframe_5},
        {"Security Zoom", &page()},
        {"Zone 1 ", &page()},
        {"Zone 2 ", &page()},
        {"Security Zoom", page().ICframe_4},
        {"Zone 1 ", page().ICframe_4},
        {"Zone 2", page().ICframe_4},
    };
    for (std::size_t i = 0; i < options.size(); ++i) {
        QRadioButton* option = page().ATC102A4area[i];
        EXPECT_EQ(option->objectName().toStdString(), "ATC102A4area(" + std::to_string(i) + ")");
        EXPECT_EQ(option->text(), std::get<0>(options[i])) << i;
        EXPECT_EQ(option->parentWidget(), std::get<1>(options[i])) << i;
    }
    EXPECT_EQ(chosenOptions(), (std::vector<int>{0, 3, 5, 8}));
    EXPECT_EQ(page().ICframe_3->findChild<QPushButton*>("ATC102CHANGE"), page().ATC102CHANGE);
    EXPECT_EQ(page().ATC102ECINVALID->parentWidget(), &page());

    // Twenty-one boxes take hex digits only, nine take any character.
    const std::vector<std::pair<const char*, const char*>> hexBoxes{
        {"ATC102A1pass01", "F0"}, {"ATC102A1pass1", "F0"},  {"ATC102A1pass2", "F0"},
        {"ATC102A2pass1", "FF"},  {"ATC102A2pass2", "FF"},  {"ATC102A2pass3", "FF"},
        {"ATC102A2pass4", "FF"},  {"ATC102A2pass5", "FF"},  {"ATC102A2pass6", "FF"},
        {"ATC102A3pass1", "FF"},  {"ATC102A3pass2", "FF"},  {"ATC102A3pass3", "FF"},
        {"ATC102A3pass4", "FF"},  {"ATC102A2pass01", "FF"}, {"ATC102A2pass02", "FF"},
        {"ATC102A2pass03", "FF"}, {"ATC102A2pass04", "FF"}, {"ATC102A2pass05", "FF"},
        {"ATC102A5add", "00"},    {"ATC102A6long", "10"},   {"ATC102A7EC", "31"},
    };
    const std::vector<std::pair<const char*, const char*>> unfilteredBoxes{
        {"ATC102A1pass02", "F0"}, {"ATC102A2pass06", "FF"}, {"ATC102A3pass01", "FF"},
        {"ATC102A3pass02", "FF"}, {"ATC102A3pass03", "FF"}, {"ATC102A3pass04", "FF"},
        {"ATC102A5add01", "00"},  {"ATC102A6long01", "01"}, {"ATC102A6Anquan", "30"},
    };
    EXPECT_EQ(page().findChildren<HexByteBox*>().size(), hexBoxes.size());
    EXPECT_EQ(page().findChildren<UnfilteredByteBox*>().size(), unfilteredBoxes.size());
    for (const auto& [name, text] : hexBoxes) {
        auto* box = page().findChild<HexByteBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), text) << name;
        EXPECT_EQ(box->maxLength(), 2);
    }
    for (const auto& [name, text] : unfilteredBoxes) {
        auto* box = page().findChild<UnfilteredByteBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), text) << name;
        typeInto(box, "g ");
        EXPECT_EQ(box->text(), "g ") << name;
    }
    typeInto(page().ATC102A7EC, "g3a");
    EXPECT_EQ(page().ATC102A7EC->text(), "3A");
}

TEST_F(At88sc102PageTest, AZoneChoiceSetsItsGroupsRangeAndAddressOnly)
{
    const auto state = [this] {
        return std::vector<QString>{page().ICLabel110_13->text(), page().ATC102A5add->text(),
                                    page().ICLabel110_12->text(), page().ATC102A5add01->text(),
                                    page().ATC102A6long->text(),  page().ATC102A6long01->text()};
    };
    typeInto(page().ATC102A6long, "7");
    typeInto(page().ATC102A6long01, "8");
    struct Step {
        int option;
        std::vector<int> chosen;
        std::vector<QString> state;
    };
    const std::vector<Step> steps{
        {7, {0, 3, 7, 8}, {"Add:0x5C-0x9B", "5C", "Address:", "00", "7", "8"}},
        {9, {0, 3, 7, 9}, {"Add:0x5C-0x9B", "5C", "Add:0x16-0x55", "16", "7", "8"}},
        {6, {0, 3, 6, 9}, {"Add:0x16-0x55", "16", "Add:0x16-0x55", "16", "7", "8"}},
        {5, {0, 3, 5, 9}, {"Add:Except Zoom 1,2", "00", "Add:0x16-0x55", "16", "7", "8"}},
        {10, {0, 3, 5, 10}, {"Add:Except Zoom 1,2", "00", "Add:0x5C-0x9B", "5C", "7", "8"}},
        {8, {0, 3, 5, 8}, {"Add:Except Zoom 1,2", "00", "Add:Except Zoom 1,2", "00", "7", "8"}},
        // The key options preset nothing.
        {2, {2, 3, 5, 8}, {"Add:Except Zoom 1,2", "00", "Add:Except Zoom 1,2", "00", "7", "8"}},
        {4, {2, 4, 5, 8}, {"Add:Except Zoom 1,2", "00", "Add:Except Zoom 1,2", "00", "7", "8"}},
        {1, {1, 4, 5, 8}, {"Add:Except Zoom 1,2", "00", "Add:Except Zoom 1,2", "00", "7", "8"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.option);
        choose(step.option);
        EXPECT_EQ(chosenOptions(), step.chosen);
        EXPECT_EQ(state(), step.state);
    }

    // A preset is a start value: typed over, it stays until another zone becomes chosen.
    typeInto(page().ATC102A5add, "33");
    choose(5);
    EXPECT_EQ(page().ATC102A5add->text(), "33");
    choose(7);
    EXPECT_EQ(page().ATC102A5add->text(), "5C");
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(traceText(), "");
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(At88sc102PageTest, TheArrowKeysChooseAZoneAsAClickDoes)
{
    const auto zones = [this] {
        return std::vector<QString>{page().ICLabel110_13->text(), page().ATC102A5add->text(),
                                    page().ICLabel110_12->text(), page().ATC102A5add01->text()};
    };
    struct Step {
        int focusFirst;  // the option Tab gives the focus to first; -1: the focus stays
        int key;
        std::vector<int> chosen;
        std::vector<QString> zones;
    };
    const std::vector<Step> steps{
        {5, Qt::Key_Right, {0, 3, 6, 8}, {"Add:0x16-0x55", "16", "Address:", "00"}},
        {-1, Qt::Key_Right, {0, 3, 7, 8}, {"Add:0x5C-0x9B", "5C", "Address:", "00"}},
        {8, Qt::Key_Right, {0, 3, 7, 9}, {"Add:0x5C-0x9B", "5C", "Add:0x16-0x55", "16"}},
        {-1, Qt::Key_Left, {0, 3, 7, 8}, {"Add:0x5C-0x9B", "5C", "Add:Except Zoom 1,2", "00"}},
    };
    for (const Step& step : steps) {
        if (step.focusFirst >= 0)
            test::pressKeyOn(*page().ATC102A4area[static_cast<std::size_t>(step.focusFirst)],
                             step.key);
        else
            test::typeKey(step.key);
        EXPECT_EQ(chosenOptions(), step.chosen);
        EXPECT_EQ(zones(), step.zones);
    }
}

TEST_F(At88sc102PageTest, ButtonsSendTheirFramesReadingOnlyTheirBoxes)
{
    const auto choosing = [](int option) {
        return [option](CardPageFixture&, P& p) {
            QTest::mouseClick(p.ATC102A4area[option], Qt::LeftButton);
        };
    };
    expectFrames<P>(
        &IcPage::at88sc102,
        {
            {"reset", {}, &P::ATC102RESET, {0x02, 0x00, 0x02, 0x3A, 0x30, 0x03, 0x09}},
            {"check, the code as delivered",
             {},
             &P::ATC102PASS,
             {0x02, 0x00, 0x04, 0x3A, 0x31, 0xF0, 0xF0, 0x03, 0x0E}},
            {"check, a lone digit and lower case in the box that takes any character",
             [](auto&, P& p) {
                 typeInto(p.ATC102A1pass01, "5");
                 typeInto(p.ATC102A1pass02, "ab");
             },
             &P::ATC102PASS, frameOf({0x3A, 0x31, 0x05, 0xAB})},
            {"change the security code, the key boxes empty",
             [](auto&, P& p) {
                 emptyAll(p.ATC102A2pass);
                 emptyAll(p.ATC102A3pass);
                 typeInto(p.ATC102A1pass2, "12");
             },
             &P::ATC102CHANGE, frameOf({0x3A, 0x35, 0x30, 0xF0, 0x12})},
            {"change the zone 1 erase key, the other boxes empty",
             [](auto&, P& p) {
                 QTest::mouseClick(p.ATC102A4area[1], Qt::LeftButton);
                 emptyAll(std::array{p.ATC102A1pass1, p.ATC102A1pass2});
                 emptyAll(p.ATC102A3pass);
                 for (int i = 0; i < 6; ++i)
                     typeInto(p.ATC102A2pass[static_cast<std::size_t>(i)], QString::number(i + 1));
             },
             &P::ATC102CHANGE, frameOf({0x3A, 0x35, 0x31, 1, 2, 3, 4, 5, 6})},
            {"change the zone 2 erase key, the other boxes empty",
             [](auto&, P& p) {
                 QTest::mouseClick(p.ATC102A4area[2], Qt::LeftButton);
                 emptyAll(std::array{p.ATC102A1pass1, p.ATC102A1pass2});
                 emptyAll(p.ATC102A2pass);
                 typeInto(p.ATC102A3pass[3], "4D");
             },
             &P::ATC102CHANGE, frameOf({0x3A, 0x35, 0x32, 0xFF, 0xFF, 0xFF, 0x4D})},
            {"read, the start values",
             {},
             &P::ATC102READ,
             {0x02, 0x00, 0x05, 0x3A, 0x32, 0x30, 0x00, 0x10, 0x03, 0x2C}},
            {"read zone 2 from its preset, no range held to",
             [&](auto& t, P& p) {
                 choosing(7)(t, p);
                 typeInto(p.ATC102A6long, "FF");
             },
             &P::ATC102READ, frameOf({0x3A, 0x32, 0x32, 0x5C, 0xFF})},
            {"write two bytes",
             [](auto& t, P& p) {
                 typeInto(p.ATC102A6long, "02");
                 typeInto(t.cell(0), "AB");
                 typeInto(t.cell(1), "cd");
             },
             &P::ATC102Write,
             {0x02, 0x00, 0x07, 0x3A, 0x34, 0x30, 0x00, 0x02, 0xAB, 0xCD, 0x03, 0x5C}},
            {"write: a lone digit is its own byte, the next cell the next byte",
             [&](auto& t, P& p) {
                 choosing(6)(t, p);
                 typeInto(p.ATC102A6long, "2");
                 typeInto(t.cell(0), "A");
                 typeInto(t.cell(1), "BC");
             },
             &P::ATC102Write, frameOf({0x3A, 0x34, 0x31, 0x16, 0x02, 0x0A, 0xBC})},
            {"write nothing", [](auto&, P& p) { typeInto(p.ATC102A6long, "00"); }, &P::ATC102Write,
             frameOf({0x3A, 0x34, 0x30, 0x00, 0x00})},
            {"erase data, the start values",
             {},
             &P::ATC102EARSEData,
             {0x02, 0x00, 0x05, 0x3A, 0x33, 0x30, 0x00, 0x01, 0x03, 0x3C}},
            {"erase data in zone 1",
             [&](auto& t, P& p) {
                 choosing(9)(t, p);
                 typeInto(p.ATC102A6long01, "02");
             },
             &P::ATC102EARSEData,
             {0x02, 0x00, 0x05, 0x3A, 0x33, 0x31, 0x16, 0x02, 0x03, 0x28}},
            {"erase data, a count in lower case",
             [](auto&, P& p) { typeInto(p.ATC102A6long01, "2b"); },
             &P::ATC102EARSEData,
             {0x02, 0x00, 0x05, 0x3A, 0x33, 0x30, 0x00, 0x2B, 0x03, 0x16}},
            {"erase zone 1, EC2 and the zone 2 key empty",
             [](auto&, P& p) {
                 emptyAll(p.ATC102A3pass0);
                 typeInto(p.ATC102A7EC, "");
                 typeInto(p.ATC102A2pass0[5], "e1");
             },
             &P::ATC102EARSEZone, frameOf({0x3A, 0x33, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE1})},
            {"erase zone 2, the zone 1 key empty",
             [&](auto& t, P& p) {
                 choosing(4)(t, p);
                 emptyAll(p.ATC102A2pass0);
                 typeInto(p.ATC102A3pass0[0], "c");
             },
             &P::ATC102EARSEZone, frameOf({0x3A, 0x33, 0x34, 0x31, 0x0C, 0xFF, 0xFF, 0xFF})},
            {"erase zone 2, any EC2 byte",
             [&](auto& t, P& p) {
                 choosing(4)(t, p);
                 typeInto(p.ATC102A7EC, "45");
             },
             &P::ATC102EARSEZone, frameOf({0x3A, 0x33, 0x34, 0x45, 0xFF, 0xFF, 0xFF, 0xFF})},
            {"format, the start mode",
             {},
             &P::ATC102Format,
             {0x02, 0x00, 0x03, 0x3A, 0x36, 0x30, 0x03, 0x3E}},
            {"format, one digit",
             [](auto&, P& p) { typeInto(p.ATC102A6Anquan, "3"); },
             &P::ATC102Format,
             {0x02, 0x00, 0x03, 0x3A, 0x36, 0x03, 0x03, 0x0D}},
            {"format, lower case as typed", [](auto&, P& p) { typeInto(p.ATC102A6Anquan, "3a"); },
             &P::ATC102Format, frameOf({0x3A, 0x36, 0x3A})},
            {"format, no range held to", [](auto&, P& p) { typeInto(p.ATC102A6Anquan, "FF"); },
             &P::ATC102Format, frameOf({0x3A, 0x36, 0xFF})},
            {"EC invalid", {}, &P::ATC102ECINVALID, {0x02, 0x00, 0x02, 0x3A, 0x37, 0x03, 0x0E}},
        });
}

TEST_F(At88sc102PageTest, InputThatDoesNotConvertSendsNothing)
{
    expectNothingSent<P>(
        &IcPage::at88sc102,
        {
            {"check, first code byte emptied", [](auto&, P& p) { typeInto(p.ATC102A1pass01, ""); },
             &P::ATC102PASS},
            {"check, a letter past F", [](auto&, P& p) { typeInto(p.ATC102A1pass02, "G1"); },
             &P::ATC102PASS},
            {"check, a blank before the digit",
             [](auto&, P& p) { typeInto(p.ATC102A1pass02, " 1"); }, &P::ATC102PASS},
            {"change, a box of the chosen key emptied",
             [](auto&, P& p) {
                 QTest::mouseClick(p.ATC102A4area[1], Qt::LeftButton);
                 typeInto(p.ATC102A2pass[5], "");
             },
             &P::ATC102CHANGE},
            {"read, length emptied", [](auto&, P& p) { typeInto(p.ATC102A6long, ""); },
             &P::ATC102READ},
            {"write, an empty cell among the bytes",
             [](auto& t, P& p) {
                 typeInto(p.ATC102A6long, "03");
                 typeInto(t.cell(0), "11");
                 typeInto(t.cell(2), "33");
             },
             &P::ATC102Write},
            {"write, 0x81 from a full grid",
             [](auto& t, P& p) {
                 t.typeCells(0, 128, "AA");
                 typeInto(p.ATC102A6long, "81");
             },
             &P::ATC102Write},
            {"erase data, an address that is no hex",
             [](auto&, P& p) { typeInto(p.ATC102A5add01, "1x"); }, &P::ATC102EARSEData},
            {"erase data, count emptied", [](auto&, P& p) { typeInto(p.ATC102A6long01, ""); },
             &P::ATC102EARSEData},
            {"erase zone 1, the byte that takes any character",
             [](auto&, P& p) { typeInto(p.ATC102A2pass0[5], "F "); }, &P::ATC102EARSEZone},
            {"erase zone 2, EC2 emptied",
             [](auto&, P& p) {
                 QTest::mouseClick(p.ATC102A4area[4], Qt::LeftButton);
                 typeInto(p.ATC102A7EC, "");
             },
             &P::ATC102EARSEZone},
            {"format, zz", [](auto&, P& p) { typeInto(p.ATC102A6Anquan, "zz"); }, &P::ATC102Format},
            {"format, emptied", [](auto&, P& p) { typeInto(p.ATC102A6Anquan, ""); },
             &P::ATC102Format},
        });
}

TEST_F(At88sc102PageTest, EachButtonShowsTheLettersItKnows)
{
    const Bytes reset{0x3A, 0x30};
    const Bytes check{0x3A, 0x31, 0xF0, 0xF0};
    const Bytes change{0x3A, 0x35, 0x30, 0xF0, 0xF0};
    const Bytes write{0x3A, 0x34, 0x30, 0x00, 0x01, 0xAB};
    const Bytes eraseData{0x3A, 0x33, 0x30, 0x00, 0x01};
    const Bytes eraseZone{0x3A, 0x33, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Bytes format{0x3A, 0x36, 0x30};
    const Bytes ecInvalid{0x3A, 0x37};
    const std::string erase = "Erase The Main Memory";
    const std::vector<LetterCase<P>> atThree{
        {&P::ATC102PASS, check, 'Y', {ResultBox("Check Password", "Check Password Success")}},
        {&P::ATC102PASS, check, 'N', {ResultBox("Check Password", "Check Password Error")}},
        {&P::ATC102PASS, check, 'F', {ResultBox("Check Password", "Card Deposit")}},
        {&P::ATC102PASS, check, 'W', {ResultBox("Check Password", kNotThere)}},
        {&P::ATC102CHANGE, change, 'Y', {ResultBox("Change Password", "Change Password Success")}},
        {&P::ATC102CHANGE, change, 'E', {ResultBox("Change Password", "No Card In The Reader")}},
        {&P::ATC102CHANGE, change, 'F', {}},
        {&P::ATC102Write, write, 'Y', {ResultBox("Write Data To Main Memory", "Write Success")}},
        {&P::ATC102Write, write, 'N', {ResultBox("Write Data To Main Memory", "Write Error")}},
        {&P::ATC102Write, write, 'F', {}},
        {&P::ATC102EARSEData, eraseData, 'Y', {ResultBox(erase, "Erase Success")}},
        {&P::ATC102EARSEData, eraseData, 'W', {ResultBox(erase, kNotThere)}},
        {&P::ATC102EARSEData, eraseData, 'F', {}},
        {&P::ATC102EARSEZone, eraseZone, 'N', {ResultBox(erase, "Erase Error")}},
        {&P::ATC102EARSEZone, eraseZone, 'F', {ResultBox(erase, "Zone 2 Deposit, Can Only Read")}},
        {&P::ATC102EARSEZone, eraseZone, 'X', {}},
        {&P::ATC102Format, format, 'Y', {ResultBox("Format", "Format Success")}},
        {&P::ATC102Format, format, 'N', {ResultBox("Format", "Format Error")}},
        {&P::ATC102Format, format, 'E', {ResultBox("Format", "No Card In The Reader")}},
        {&P::ATC102Format, format, 'F', {}},
    };
    typeInto(page().ATC102A6long, "1");
    typeInto(cell(0), "AB");
    expectLetters(page(), atThree, {}, {'P', '0', '0'});

    const std::vector<LetterCase<P>> atTwo{
        {&P::ATC102RESET, reset, 'Y', {ResultBox("Card Reset", "Reset Success")}},
        {&P::ATC102RESET, reset, 'W', {ResultBox("Card Reset", kNotThere)}},
        {&P::ATC102RESET, reset, 'F', {}},
        {&P::ATC102ECINVALID, ecInvalid, 'Y', {ResultBox("EC Invalid", "Operation Success")}},
        {&P::ATC102ECINVALID, ecInvalid, 'N', {ResultBox("EC Invalid", "Operation Error")}},
        {&P::ATC102ECINVALID, ecInvalid, 'E', {ResultBox("EC Invalid", "No Card In The Reader")}},
        {&P::ATC102ECINVALID, ecInvalid, 'F', {}},
    };
    expectLetters(page(), atTwo);
}

TEST_F(At88sc102PageTest, ANegativeReplyShowsOnlyItsErrorBox)
{
    struct Case {
        const char* what;
        Bytes reply;
    };
    const std::vector<Case> cases{
        {"a letter at text byte 3 too", {'N', '0', 0x04, 'Y'}},
        {"too short for the letter", {'N', '0', 0x04}},
    };
    for (const Case& c : cases) {
        for (QPushButton* button : {page().ATC102PASS, page().ATC102Format, page().ATC102EARSEZone,
                                    page().ATC102READ, page().ATC102ECINVALID}) {
            SCOPED_TRACE(std::string(c.what) + ", " + button->objectName().toStdString());
            reader = test::SimReader();
            for (const Bytes& text : {Bytes{0x3A, 0x31, 0xF0, 0xF0}, Bytes{0x3A, 0x36, 0x30},
                                      Bytes{0x3A, 0x33, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                      Bytes{0x3A, 0x32, 0x30, 0x00, 0x10}, Bytes{0x3A, 0x37}})
                reader.on(text).reply(c.reply);
            click(button);
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ReplyErrorBox(4).value()});
        }
    }
    // A text that ends before a letter at byte 3 is no reply to decode.
    reader.on({0x3A, 0x36, 0x30}).reply("P0Y");
    click(page().ATC102Format);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
}

TEST_F(At88sc102PageTest, AReadFillsTheGridAndLeavesTheTraceOpenOnceDecoded)
{
    struct Case {
        const char* what;
        std::function<void(test::SimReader::Rule&)> answer;
        std::vector<Box> boxes;
        std::size_t cells;  // filled from cell 0; the others empty
        Bytes buffer;       // IcReadBuffer afterwards
        bool traceEnd;      // a line end after the reply's own blank line
    };
    const Bytes earlier{0xEE};
    const Box success = ResultBox("Read Main Memory", "Read Success");
    const auto data = [](std::size_t n) { return CardPageFixture::countingBytes(n, 1); };
    const std::vector<Case> cases{
        {"16 bytes",
         [&](auto& r) { r.reply(readReply('Y', data(16))); },
         {success},
         16,
         data(16),
         false},
        {"128 bytes",
         [&](auto& r) { r.reply(readReply('Y', data(128))); },
         {success},
         128,
         data(128),
         false},
        {"129 bytes",
         [&](auto& r) { r.reply(readReply('Y', data(129))); },
         {DataErrorBox()},
         128,
         data(129),
         true},
        {"no data", [](auto& r) { r.reply(readReply('Y')); }, {DataErrorBox()}, 0, earlier, true},
        {"'N'",
         [](auto& r) { r.reply(readReply('N')); },
         {ResultBox("Read Main Memory", "Read Error")},
         0,
         earlier,
         false},
        {"'F'", [&](auto& r) { r.reply(readReply('F', data(4))); }, {}, 0, earlier, false},
        {"a wrong check byte",
         [&](auto& r) { r.reply(readReply('Y', data(16))).wrongCheckByte(); },
         {},
         0,
         earlier,
         true},
        {"a negative reply",
         [](auto& r) {
             r.reply({'N', '0', 0x01, 'Y'});
         },
         {ReplyErrorBox(1).value()},
         0,
         earlier,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reader = test::SimReader();
        c.answer(reader.on({0x3A, 0x32, 0x30, 0x00, 0x10}));
        typeCells(0, 128, "EE");
        ic().IcReadBuffer = earlier;
        click(page().ATC102READ);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(ic().IcReadBuffer, c.buffer);
        const std::vector<QString> cells = cellTexts(0, 128);
        for (std::size_t i = 0; i < 128; ++i) {
            const QString expected =
                i < c.cells ? QString::fromStdString(TraceLine::hexByte(c.buffer[i])) : "";
            ASSERT_EQ(cells[i], expected) << i;
        }
        // The reply's line ends with a blank line of its own; the end of the trace adds one.
        EXPECT_THAT(traceText(), ::testing::EndsWith(c.traceEnd ? " \r\n\r\n\r\n" : " \r\n\r\n"));
    }
}

}  // namespace
}  // namespace mrd
