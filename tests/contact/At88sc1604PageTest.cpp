// The "AT88SC1604" page on the reader window: its controls, the password kind presets, every
// button's frame, the refusals without a kind or a zone and their order against the length box,
// the letters of each reply, the read into the grid and writes from it.
#include "contact/CardPageFixture.h"

#include "contact/At88sc1604Page.h"
#include "contact/HexByteBox.h"
#include "contact/UnfilteredByteBox.h"
#include "link/MessageBoxes.h"
#include "link/TraceLine.h"
#include "shell/Twips.h"
#include "support/OperatorInput.h"

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using test::CardPageFixture;
using P = At88sc1604Page;

// Text that Change Password and Format show for the reply letter 'W'.
const std::string kNotThere = "The card is not on the IC card operation position";

// Picks entry `index` with the arrow keys, which take an entry at every step.
void pick(QComboBox* list, int index)
{
    // Home lands on the first entry even when nothing is shown yet, so pick(list, 3) gives Home
    // and three Downs and ends on entry 3 from any start.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Opens the list and takes entry `index` from it: taking the entry already shown is a pick too.
void pickFromOpenList(QComboBox* list, int index)
{
    // F4 opens the popup and the keys then go to its view, where Return takes the highlighted
    // entry; this is how the entry already shown can be taken again.
    QTest::keyClick(list, Qt::Key_F4);
    QAbstractItemView* entries = list->view();
    QTest::keyClick(entries, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
}

// Each test starts with the AT88SC1604 page shown; page() looks it up through ic() on every call
// rather than holding a pointer.
class At88sc1604PageTest : public CardPageFixture {
public:
    At88sc1604PageTest() { showPage(ic().at88sc1604); }

    At88sc1604Page& page() { return *ic().at88sc1604; }
};

TEST_F(At88sc1604PageTest, ControlsStartWithNothingPicked)
{
    // The page is the sixth tab of SSTab2, at index 5.
    EXPECT_EQ(ic().SSTab2->widget(5), &page());
    EXPECT_EQ(ic().SSTab2->tabText(5), "AT88SC1604");
    // Each button name is paired with the widget that must be its parent: reset sits straight on
    // the page, the password buttons in frame3, Format in frame2 and the data buttons in frame1;
    // the captions below follow the same order.
    const std::vector<std::pair<QWidget*, const char*>> buttons{
        {&page(), "ATC1604RESET"},
        {page().ATC1604frame3, "ATC1604PASS"},
        {page().ATC1604frame3, "ATC1604CHANGE"},
        {page().ATC1604frame2, "ATC1604Format"},
        {page().ATC1604frame1, "ATC1604READ"},
        {page().ATC1604frame1, "ATC1604EARSEData"},
        {page().ATC1604frame1, "ATC1604Write"},
    };
    const std::vector<const char*> captions{"Card Reset", "Check Password", "Change Password",
                                            "Format",     "Read Data",      "Earse Data",
                                            "Write Data"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = page().findChild<QPushButton*>(buttons[i].second);
        // ASSERT ends the case on a missing button, so text() is never called on null.
        ASSERT_NE(button, nullptr) << buttons[i].second;
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(button->parentWidget(), buttons[i].first) << buttons[i].second;
    }
    EXPECT_EQ(page().ATC1604frame3->title(), "Password");
    EXPECT_EQ(page().ATC1604frame2->title(), "Format");
    EXPECT_EQ(page().ATC1604frame1->title(), "Read/Earse/Write");
    const std::vector<std::pair<const char*, const char*>> labels{
        {"ICLabel110(17)", "Password Type"},
        {"ICLabel110(18)", "Password"},
        {"ATC1604A6formatLabel", "Format Mode"},
        {"ICLabel110(19)",
         "0x30      Fak User Fuse      0x31      Exit Fak User Fuse 0x32      User Fuse "},
        {"ICLabel110(20)", "Zone Number"},
        {"ICLabel110(7)", "Address(0x0000-0x07FF)"},
        {"ICLabel110(6)", "Length(0x01--0x80)"},
    };
    // Each label is found by its object name and compared with its caption.
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(page().findChild<QLabel*>(name)->text(), caption) << name;

    // Both lists hold fixed entries in this order: nine password kinds and five zones.
    const std::vector<std::pair<QComboBox*, QStringList>> lists{
        {page().ATC1604PassModel1,
         {"Security Password", "Zone 1 Password", "Zone 1 Earse Password", "Zone 2 Password",
          "Zone 2 Earse Password", "Zone 3 Password", "Zone 3 Earse Password", "Zone 4 Password",
          "Zone 4 Earse Password"}},
        {page().ATC1604AreaModel1,
         {"Security Zone", "Application Zone 1", "Application Zone 2", "Application Zone 3",
          "Application Zone 4"}},
    };
    for (const auto& [list, entries] : lists) {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        EXPECT_EQ(shown, entries);
        // Nothing is picked at the start, which the refusal test relies on for its "False password
        // data" and "False Zone data" boxes.
        EXPECT_EQ(list->currentIndex(), -1);
        EXPECT_FALSE(list->isEditable());
    }

    // Six hex boxes and their starting text: passwords FF FF, format mode 30, address 00 00 and
    // length 80, that is 128 bytes.
    const std::vector<std::pair<const char*, const char*>> boxes{
        {"ATC1604pass1", "FF"}, {"ATC1604pass2", "FF"}, {"ATC1604A6format", "30"},
        {"ATC1604add1", "00"},  {"ATC1604add2", "00"},  {"ATC1604Long", "80"},
    };
    // Exactly these six HexByteBox children exist, and no UnfilteredByteBox.
    EXPECT_EQ(page().findChildren<HexByteBox*>().size(), boxes.size());
    EXPECT_TRUE(page().findChildren<UnfilteredByteBox*>().empty());
    for (const auto& [name, text] : boxes) {
        auto* box = page().findChild<HexByteBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), text) << name;
        // Each box takes at most two characters, one byte.
        EXPECT_EQ(box->maxLength(), 2);
    }
}

TEST_F(At88sc1604PageTest, EveryPickOfAKindWritesItsPairOverWhatWasTyped)
{
    // Runs through all nine kinds, one for each entry of kAt88sc1604PasswordKinds.
    for (int kind = 0; kind < 9; ++kind) {
        SCOPED_TRACE(kind);
        // Text typed before the pick must be replaced by the preset pair for that kind.
        typeInto(page().ATC1604pass1, "12");
        typeInto(page().ATC1604pass2, "3");
        pick(page().ATC1604PassModel1, kind);
        const At88sc1604PasswordKind& preset = kAt88sc1604PasswordKinds[kind];
        EXPECT_EQ(page().ATC1604PassModel1->currentIndex(), kind);
        EXPECT_EQ(page().ATC1604pass1->text(), qtext(preset.password1));
        EXPECT_EQ(page().ATC1604pass2->text(), qtext(preset.password2));
        // The same entry picked again.
        typeInto(page().ATC1604pass2, "3");
        pickFromOpenList(page().ATC1604PassModel1, kind);
        EXPECT_EQ(page().ATC1604pass2->text(), qtext(preset.password2));
    }
    // Typed after the pick, the typed bytes go out; a zone pick touches no box.
    typeInto(page().ATC1604pass1, "a");
    typeInto(page().ATC1604pass2, "b7");
    // Picking a zone also sends nothing, writes no trace and opens no box.
    pick(page().ATC1604AreaModel1, 2);
    EXPECT_EQ(page().ATC1604pass1->text(), "A");
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(traceText(), "");
    EXPECT_TRUE(dialogs.boxes().empty());
    click(page().ATC1604PASS);
    ASSERT_EQ(frames().size(), 1u);
    // Text 3B 31, then kind 8 as the digit 0x38, then the typed bytes: a lone "A" is 0x0A and "b7"
    // is 0xB7.
    EXPECT_EQ(frames().back(), frameOf({0x3B, 0x31, 0x38, 0x0A, 0xB7}));
}

TEST_F(At88sc1604PageTest, TheWheelAndTheFirstLettersOfAKindPickItToo)
{
    // Starts from kind 0 so the wheel turn has a known neighbour.
    pick(page().ATC1604PassModel1, 0);
    typeInto(page().ATC1604pass1, "12");
    // A turn of -1 moves down the list to kind 1, and its preset overwrites the typed "12".
    test::turnWheel(*page().ATC1604PassModel1, -1);
    ASSERT_EQ(page().ATC1604PassModel1->currentIndex(), 1);
    EXPECT_EQ(page().ATC1604pass1->text(), qtext(kAt88sc1604PasswordKinds[1].password1));

    typeInto(page().ATC1604pass1, "12");
    // Typing "Se" jumps to "Security Password", entry 0, and that too writes its preset.
    QTest::keyClicks(page().ATC1604PassModel1, "Se");
    ASSERT_EQ(page().ATC1604PassModel1->currentIndex(), 0);
    EXPECT_EQ(page().ATC1604pass1->text(), qtext(kAt88sc1604PasswordKinds[0].password1));
}

TEST_F(At88sc1604PageTest, ButtonsSendTheirFrames)
{
    // kind and zone build setup steps that pick a list entry by index.
    const auto kind = [](int index) {
        return [index](CardPageFixture&, P& p) { pick(p.ATC1604PassModel1, index); };
    };
    const auto zone = [](int index) {
        return [index](CardPageFixture&, P& p) { pick(p.ATC1604AreaModel1, index); };
    };
    // Each case names a setup, a button and the whole frame. The full frames show the layout:
    // 0x02, a two-byte length of the text (0x0002 for 3B 30), the text, 0x03, then a byte equal to
    // the XOR of every byte before it: 02^00^02^3B^30^03 = 08. The format cases send a typed mode
    // as is: "3" is 0x03, "3a" is 0x3A, and FF goes out too.
    expectFrames<P>(
        &IcPage::at88sc1604,
        {
            {"reset", {}, &P::ATC1604RESET, {0x02, 0x00, 0x02, 0x3B, 0x30, 0x03, 0x08}},
            {"check the last kind", kind(8), &P::ATC1604PASS,
             frameOf({0x3B, 0x31, 0x38, 0xFF, 0xFF})},
            {"change the security password, a lone digit",
             [&](auto& t, P& p) {
                 // Kind 0 gives the digit 0x30; a lone "7" typed into pass2 goes out as 0x07.
                 kind(0)(t, p);
                 typeInto(p.ATC1604pass2, "7");
             },
             &P::ATC1604CHANGE, frameOf({0x3B, 0x35, 0x30, 0xFF, 0x07})},
            {"format, the start mode",
             {},
             &P::ATC1604Format,
             {0x02, 0x00, 0x03, 0x3B, 0x36, 0x30, 0x03, 0x3F}},
            {"format, one digit", [](auto&, P& p) { typeInto(p.ATC1604A6format, "3"); },
             &P::ATC1604Format, frameOf({0x3B, 0x36, 0x03})},
            {"format, typed in lower case", [](auto&, P& p) { typeInto(p.ATC1604A6format, "3a"); },
             &P::ATC1604Format, frameOf({0x3B, 0x36, 0x3A})},
            {"format, no range held to", [](auto&, P& p) { typeInto(p.ATC1604A6format, "FF"); },
             &P::ATC1604Format, frameOf({0x3B, 0x36, 0xFF})},
            {"read application zone 1",
             zone(1),
             &P::ATC1604READ,
             {0x02, 0x00, 0x06, 0x3B, 0x32, 0x30, 0x00, 0x00, 0x80, 0x03, 0xBE}},
            {"read the security zone, as typed past the ranges",
             [&](auto& t, P& p) {
                 // The security zone is the digit 0x34; address FF FF and length 00 go out as
                 // typed, though the labels give 0x0000-0x07FF and 0x01-0x80.
                 zone(0)(t, p);
                 typeInto(p.ATC1604add1, "FF");
                 typeInto(p.ATC1604add2, "FF");
                 typeInto(p.ATC1604Long, "00");
             },
             &P::ATC1604READ, frameOf({0x3B, 0x32, 0x34, 0xFF, 0xFF, 0x00})},
            {"erase in the security zone",
             [&](auto& t, P& p) {
                 // Erase text: 3B 33, the zone digit, the high and low address bytes, and the
                 // length; here 00 10 and 0x20, for a text length of 0x0006.
                 zone(0)(t, p);
                 typeInto(p.ATC1604add2, "10");
                 typeInto(p.ATC1604Long, "20");
             },
             &P::ATC1604EARSEData,
             {0x02, 0x00, 0x06, 0x3B, 0x33, 0x34, 0x00, 0x10, 0x20, 0x03, 0x0B}},
            {"erase in application zone 4, length FF",
             [&](auto& t, P& p) {
                 // Application zone 4 is the digit 0x33, and erase sends length FF, which a write
                 // refuses.
                 zone(4)(t, p);
                 typeInto(p.ATC1604Long, "FF");
             },
             &P::ATC1604EARSEData, frameOf({0x3B, 0x33, 0x33, 0x00, 0x00, 0xFF})},
            {"write three bytes",
             [&](auto& t, P& p) {
                 // Application zone 1 is 0x30; a write adds cells 0 to length-1 after the length
                 // byte, so the text grows to 9 bytes, 6 plus 3.
                 zone(1)(t, p);
                 typeInto(p.ATC1604Long, "03");
                 typeInto(t.cell(0), "12");
                 typeInto(t.cell(1), "34");
                 typeInto(t.cell(2), "56");
             },
             &P::ATC1604Write,
             {0x02, 0x00, 0x09, 0x3B, 0x34, 0x30, 0x00, 0x00, 0x03, 0x12, 0x34, 0x56, 0x03, 0x44}},
            {"write: a lone digit is its own byte",
             [&](auto& t, P& p) {
                 // Application zone 3 gives 0x32; the single digits in the length and in the cells
                 // stand for 0x02, 0x05 and 0x06.
                 zone(3)(t, p);
                 typeInto(p.ATC1604Long, "2");
                 typeInto(t.cell(0), "5");
                 typeInto(t.cell(1), "6");
             },
             &P::ATC1604Write, frameOf({0x3B, 0x34, 0x32, 0x00, 0x00, 0x02, 0x05, 0x06})},
            {"write nothing",
             [&](auto& t, P& p) {
                 // Application zone 2 gives 0x31; length 00 sends the header alone, with no cell
                 // bytes.
                 zone(2)(t, p);
                 typeInto(p.ATC1604Long, "00");
             },
             &P::ATC1604Write, frameOf({0x3B, 0x34, 0x31, 0x00, 0x00, 0x00})},
        });
}

TEST_F(At88sc1604PageTest, WithoutAKindOrZoneTheCommandIsRefusedUnlessItsLengthFailsFirst)
{
    // One refusal case: the typing done before the click, the button as a pointer to member, and
    // the single box expected.
    struct Case {
        const char* what;
        std::function<void(At88sc1604PageTest&)> type;
        QPushButton* P::*button;
        Box box;
    };
    // Boxes for a missing kind and for a missing zone.
    const Box noKind = CautionBox("False password data");
    const Box noZone = CautionBox("False Zone data");
    // For writes, lengths FF, FA and empty give a data error before the zone is checked, while 03
    // and 81 still reach the zone refusal; erase with FF, and every other button, reach the kind
    // or zone refusal.
    const std::vector<Case> cases{
        {"check, a box empty too", [](auto& t) { typeInto(t.page().ATC1604pass1, ""); },
         &P::ATC1604PASS, noKind},
        {"change", {}, &P::ATC1604CHANGE, noKind},
        {"read, an address box empty too", [](auto& t) { typeInto(t.page().ATC1604add1, ""); },
         &P::ATC1604READ, noZone},
        {"erase, length FF", [](auto& t) { typeInto(t.page().ATC1604Long, "FF"); },
         &P::ATC1604EARSEData, noZone},
        {"write, length 03", [](auto& t) { typeInto(t.page().ATC1604Long, "03"); },
         &P::ATC1604Write, noZone},
        {"write, length 81", [](auto& t) { typeInto(t.page().ATC1604Long, "81"); },
         &P::ATC1604Write, noZone},
        {"write, length FF", [](auto& t) { typeInto(t.page().ATC1604Long, "FF"); },
         &P::ATC1604Write, DataErrorBox()},
        {"write, length FA", [](auto& t) { typeInto(t.page().ATC1604Long, "FA"); },
         &P::ATC1604Write, DataErrorBox()},
        {"write, length empty", [](auto& t) { typeInto(t.page().ATC1604Long, ""); },
         &P::ATC1604Write, DataErrorBox()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts the window, shows the page again and fills all 128 cells with EE
        // before typing.
        startWindow();
        showPage(&page());
        typeCells(0, 128, "EE");
        // A line in the trace beforehand lets the check below see whether the click emptied the
        // trace.
        window->monitor->append("earlier\r\n");
        if (c.type)
            c.type(*this);
        click(page().*c.button);
        // A refused command puts no frame on the port.
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{c.box});
        // A refusal leaves the emptied trace without its end; a data error ends it.
        EXPECT_EQ(traceText(), c.box == DataErrorBox() ? "\r\n" : "");
        // A read empties the grid before anything else.
        EXPECT_EQ(cell(0)->text(), c.button == &P::ATC1604READ ? "" : "EE");
    }

    // With "Record Data" ticked, a refusal leaves the trace as it was.
    window->monitor->CheckRecord->click();
    window->monitor->append("earlier\r\n");
    click(page().ATC1604PASS);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{noKind});
    EXPECT_THAT(traceText(), ::testing::EndsWith("earlier\r\n"));
}

TEST_F(At88sc1604PageTest, InputThatDoesNotConvertSendsNothing)
{
    // Kind 3 and zone 1 are picked, so no case here stops at the kind or zone refusal; each case
    // then leaves one input that can't be turned into bytes.
    const auto choose = [](CardPageFixture&, P& p) {
        pick(p.ATC1604PassModel1, 3);
        pick(p.ATC1604AreaModel1, 1);
    };
    expectNothingSent<P>(
        &IcPage::at88sc1604,
        {
            {"change, second password byte emptied",
             [&](auto& t, P& p) {
                 // An emptied second password byte stops the change before anything goes out.
                 choose(t, p);
                 typeInto(p.ATC1604pass2, "");
             },
             &P::ATC1604CHANGE},
            {"erase, address low emptied",
             [&](auto& t, P& p) {
                 // An empty low address byte stops the erase the same way.
                 choose(t, p);
                 typeInto(p.ATC1604add2, "");
             },
             &P::ATC1604EARSEData},
            {"format, emptied", [](auto&, P& p) { typeInto(p.ATC1604A6format, ""); },
             &P::ATC1604Format},
            {"write, an empty cell among the bytes",
             [&](auto& t, P& p) {
                 // Cell 1 is left empty among the three bytes the length asks for.
                 choose(t, p);
                 typeInto(p.ATC1604Long, "03");
                 typeInto(t.cell(0), "12");
                 typeInto(t.cell(2), "34");
                 typeInto(t.cell(3), "56");
             },
             &P::ATC1604Write},
            {"write, 0x81 from a full grid",
             [&](auto& t, P& p) {
                 // Every cell holds AA, yet 0x81 asks for 129 bytes, one more than the 128 cells.
                 choose(t, p);
                 t.typeCells(0, 128, "AA");
                 typeInto(p.ATC1604Long, "81");
             },
             &P::ATC1604Write},
        });
}

TEST_F(At88sc1604PageTest, EachButtonShowsTheLettersItKnows)
{
    // Kind 0, zone 1 and length 1 let every command pass its checks, so only the reply letter
    // changes.
    pick(page().ATC1604PassModel1, 0);
    pick(page().ATC1604AreaModel1, 1);
    typeInto(page().ATC1604Long, "1");
    // The texts each reply is registered for; the kind and zone digit is 0x30, and the write
    // carries the one byte AB typed into cell 0.
    const Bytes check{0x3B, 0x31, 0x30, 0xFF, 0xFF};
    const Bytes change{0x3B, 0x35, 0x30, 0xFF, 0xFF};
    const Bytes format{0x3B, 0x36, 0x30};
    const Bytes read{0x3B, 0x32, 0x30, 0x00, 0x00, 0x01};
    const Bytes erase{0x3B, 0x33, 0x30, 0x00, 0x00, 0x01};
    const Bytes write{0x3B, 0x34, 0x30, 0x00, 0x00, 0x01, 0xAB};
    // The letter sits at index 3, after the prefix P 0 0 given to expectLetters; on 'F' only check
    // and change show a box, and the other buttons show none.
    const std::vector<LetterCase<P>> atThree{
        {&P::ATC1604PASS, check, 'Y', {ResultBox("Check Password", "Check Password Success")}},
        {&P::ATC1604PASS, check, 'N', {ResultBox("Check Password", "Check Password Error")}},
        {&P::ATC1604PASS,
         check,
         'F',
         {ResultBox("Check Password", "Card Deposit Or Zoom Deposit")}},
        {&P::ATC1604CHANGE, change, 'Y', {ResultBox("Change Password", "Change Password Success")}},
        {&P::ATC1604CHANGE, change, 'W', {ResultBox("Change Password", kNotThere)}},
        {&P::ATC1604CHANGE, change, 'F', {ResultBox("Change Password", "卡已报废或应用块报废")}},
        {&P::ATC1604Format, format, 'Y', {ResultBox("Format", "Format Success")}},
        {&P::ATC1604Format, format, 'W', {ResultBox("Format", kNotThere)}},
        {&P::ATC1604Format, format, 'F', {}},
        {&P::ATC1604READ, read, 'N', {ResultBox("Read Data", "Read Error")}},
        {&P::ATC1604READ, read, 'E', {ResultBox("Read Data", "No Card In The Reader")}},
        {&P::ATC1604READ, read, 'F', {}},
        {&P::ATC1604EARSEData, erase, 'Y', {ResultBox("Earse Data", "Earse Data Success")}},
        {&P::ATC1604EARSEData, erase, 'N', {ResultBox("Earse Data", "Earse Data Error")}},
        {&P::ATC1604EARSEData, erase, 'F', {}},
        {&P::ATC1604Write, write, 'Y', {ResultBox("Write Data", "Write Data Success")}},
        {&P::ATC1604Write, write, 'N', {ResultBox("Write Data", "Write Data Error")}},
        {&P::ATC1604Write, write, 'E', {ResultBox("Write Data", "No Card In The Reader")}},
        {&P::ATC1604Write, write, 'F', {}},
    };
    // Reads empty the grid: the byte to write, once more before each click.
    expectLetters(page(), atThree, [this] { typeInto(cell(0), "AB"); }, {'P', '0', '0'});

    // Reset text is 3B 30, and its cases call expectLetters without the P 0 0 prefix.
    const Bytes reset{0x3B, 0x30};
    expectLetters(
        page(),
        std::vector<LetterCase<P>>{
            {&P::ATC1604RESET, reset, 'Y', {ResultBox("Card Reset", "Reset Success")}},
            {&P::ATC1604RESET, reset, 'E', {ResultBox("Card Reset", "No Card In The Reader")}},
            {&P::ATC1604RESET, reset, 'F', {}},
        });

    // The letter of the password commands stands one byte later than the reset's.
    reader.on(check).reply({'P', '0', 'Y', 'X'});
    // Index 3 holds 'X', a letter that check doesn't know, so no box opens, even though the 'Y' at
    // index 2 is the reset's success letter.
    click(page().ATC1604PASS);
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(At88sc1604PageTest, ANegativeReplyShowsOnlyItsErrorBox)
{
    // Kind 0 lets check pass its kind check and send 3B 31 30 FF FF.
    pick(page().ATC1604PassModel1, 0);
    // Two replies that start 'N', '0', 0x02: one with a trailing 'Y' and one without.
    for (const Bytes& reply : {Bytes{'N', '0', 0x02, 'Y'}, Bytes{'N', '0', 0x02}}) {
        for (QPushButton* button : {page().ATC1604PASS, page().ATC1604RESET}) {
            SCOPED_TRACE(button->objectName().toStdString() + ", " + std::to_string(reply.size()));
            // Both texts get the same reply, so whichever button is clicked receives it.
            reader.on({0x3B, 0x31, 0x30, 0xFF, 0xFF}).reply(reply);
            reader.on({0x3B, 0x30}).reply(reply);
            click(button);
            // Only ReplyErrorBox(2) shows, for either button and either reply; the trailing 'Y'
            // never adds a result box.
            EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ReplyErrorBox(2).value()});
        }
    }
    // "P0Y" is three bytes long, so check has no byte at index 3 and shows the data error box.
    reader.on({0x3B, 0x31, 0x30, 0xFF, 0xFF}).reply("P0Y");
    click(page().ATC1604PASS);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
}

TEST_F(At88sc1604PageTest, AReadFillsTheGridFromCellZero)
{
    // Zone 2 gives the digit 0x31, and length "10" asks for 16 bytes.
    pick(page().ATC1604AreaModel1, 2);
    typeInto(page().ATC1604Long, "10");
    const Bytes text{0x3B, 0x32, 0x31, 0x00, 0x00, 0x10};
    const Bytes data = countingBytes(16, 0xF0);
    // All cells hold EE first, so anything left past the read would show.
    typeCells(0, 128, "EE");
    // The data follows seven bytes: P 0 0, the letter Y and three '0's.
    reader.on(text).reply(joined({'P', '0', '0', 'Y', '0', '0', '0'}, data));
    click(page().ATC1604READ);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Success")});
    // IcReadBuffer keeps the bytes read, and cells 0 to 15 show them in hex.
    EXPECT_EQ(ic().IcReadBuffer, data);
    // Cells 16 to 127 must end up empty, so the read clears the EE left there.
    std::vector<QString> expected(128);
    for (std::size_t i = 0; i < data.size(); ++i)
        expected[i] = QString::fromStdString(TraceLine::hexByte(data[i]));
    EXPECT_EQ(cellTexts(0, 128), expected);
    // After the reply, the trace ends with a space and three line ends.
    EXPECT_THAT(traceText(), ::testing::EndsWith(" \r\n\r\n\r\n"));

    // No data after a 'Y', or more than the grid holds.
    for (const Bytes& reply : {Bytes{'P', '0', '0', 'Y', '0', '0', '0'},
                               joined({'P', '0', '0', 'Y', '0', '0', '0'}, countingBytes(129))}) {
        reader.on(text).reply(reply);
        click(page().ATC1604READ);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    }
    // The buffer still holds the 129 bytes of the last reply, so it is filled before the refusal.
    EXPECT_EQ(ic().IcReadBuffer, countingBytes(129));
}

TEST_F(At88sc1604PageTest, LongWritesBreakTheirSendLineEveryTwentyFiveBytes)
{
    // Zone 1 and the default length 0x80 send all 128 cells.
    pick(page().ATC1604AreaModel1, 1);
    typeCells(0, 128, "5A");
    Bytes text{0x3B, 0x34, 0x30, 0x00, 0x00, 0x80};
    // The text is 6 header bytes plus 128 data bytes, 134 = 0x86.
    text.insert(text.end(), 128, 0x5A);
    reader.on(text).reply("P00Y");
    click(page().ATC1604Write);
    ASSERT_EQ(frames().size(), 1u);
    // 139 = 0x02, two length bytes, 134 text bytes, 0x03 and the check byte.
    EXPECT_EQ(frames().back().size(), 139u);
    const std::string trace = traceText();
    // Keeps only the send part of the trace, up to where the reply line starts.
    const std::string sent = trace.substr(0, trace.find("RD: "));
    std::vector<std::string> lines;
    // Splits the send part at each CRLF; the loop relies on the last line ending with one too.
    for (std::size_t from = 0; from < sent.size();) {
        const std::size_t end = sent.find("\r\n", from);
        lines.push_back(sent.substr(from, end - from));
        from = end + 2;
    }
    // 139 bytes at 25 a line give five full lines and a sixth of 14.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("SD: 02 00 86 3B 34 30 00 00 80 5A "));
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(lines[i].size(), 7u + 25 * 3) << i;
    // The last line ends with the 0x03 and the check byte.
    EXPECT_THAT(lines[5],
                ::testing::EndsWith(" 03 " + TraceLine::hexByte(frames().back().back()) + " "));
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Write Data", "Write Data Success")});

    // 0x27 bytes make a frame of 50: the last break follows the check byte.
    typeInto(page().ATC1604Long, "27");
    text = {0x3B, 0x34, 0x30, 0x00, 0x00, 0x27};
    text.insert(text.end(), 0x27, 0x5A);
    reader.on(text).reply("P00Y");
    click(page().ATC1604Write);
    EXPECT_EQ(frames().back().size(), 50u);
    EXPECT_THAT(traceText(),
                ::testing::HasSubstr(" 03 " + TraceLine::hexByte(frames().back().back())
                                     + " \r\n       \r\nRD: 06 \r\n"));
}

}  // namespace
}  // namespace mrd
