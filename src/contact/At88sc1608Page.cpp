/*
 * Builds the AT88SC1608 page's buttons, labels, lists and byte boxes, and turns each click into
 * one contact-card command. Each click handler passes its button to run, which asks
 * At88sc1608Command for the row and hands it to runContactCardCommand with the shared
 * ContactCardContext. The inputs handed over are functions over the widgets, not their texts, so
 * boxes and lists are read only when the command builds its frame. showEvent widens the two lists
 * once the page is shown, each bounded by the label to its right.
 */
#include "contact/At88sc1608Page.h"

#include "contact/CardPageControls.h"
#include "contact/DefaultKeyBytes.h"

#include <QComboBox>

#include <utility>

namespace mrd {

namespace {

// Object names of the eight authentication boxes, in ATC1608Vri order: entry i pairs with
// kAuthenticationDefaults[i] and with column i of the loop in the constructor.
constexpr std::array<const char*, 8> kAuthenticationBoxes{
    "ATC1608Vri01", "ATC1608Vri02", "ATC1608Vri03", "ATC1608Vri04",
    "ATC1608Vri05", "ATC1608Vri06", "ATC1608Vri07", "ATC1608Vri08",
};

// The start texts of the authentication boxes, in box order.
constexpr std::array<std::string_view, 8> kAuthenticationDefaults{
    defaultKeyText("ATC1608Vri01"), defaultKeyText("ATC1608Vri02"),
    defaultKeyText("ATC1608Vri03"), defaultKeyText("ATC1608Vri04"),
    defaultKeyText("ATC1608Vri05"), defaultKeyText("ATC1608Vri06"),
    defaultKeyText("ATC1608Vri07"), defaultKeyText("ATC1608Vri08"),
};

}  // namespace

// Every control is made with this page as its Qt parent, so the page deletes them and the member
// pointers stay valid for the page's whole life.
At88sc1608Page::At88sc1608Page(ContactCardContext& cards, QWidget* parent)
    : QWidget(parent), cards_(cards)
{
    // Made row by row in reading order, which is also the order the Tab key visits them.
    ATC1608RESET =
        commandButton(this, "ATC1608RESET", "Card Reset", tabPageRect(600, 960, 1575, 495));
    ATC1608PASS =
        commandButton(this, "ATC1608PASS", "Check Password", tabPageRect(2400, 960, 1575, 495));
    ICLabel110_31 =
        pageLabel(this, "ICLabel110(31)", "Password Type:", tabPageRect(4080, 1080, 1335, 255));
    // choiceList leaves the list with no item chosen, so passwordType reads -1 until the operator
    // picks one; item i stands for type byte '0' + i.
    ATC1608PassModel1 = choiceList(this, "ATC1608PassModel1", kAt88sc1608PasswordTypes,
                                   tabPageRect(5520, 1050, 1935, 315));
    ICLabel110_30 =
        pageLabel(this, "ICLabel110(30)", "Password :", tabPageRect(7560, 1080, 975, 255));
    ATC1608pass1 = unfilteredByteBox(this, "ATC1608pass1", defaultKeyText("ATC1608pass1"),
                                     tabPageRect(8520, 1020, 375, 375));
    ATC1608pass2 = unfilteredByteBox(this, "ATC1608pass2", defaultKeyText("ATC1608pass2"),
                                     tabPageRect(8880, 1020, 375, 375));
    ATC1608pass3 = unfilteredByteBox(this, "ATC1608pass3", defaultKeyText("ATC1608pass3"),
                                     tabPageRect(9240, 1020, 375, 375));

    ATC1608READ =
        commandButton(this, "ATC1608READ", "Read Data", tabPageRect(600, 1800, 1575, 495));
    ATC1608Write =
        commandButton(this, "ATC1608Write", "Write Data", tabPageRect(2400, 1800, 1575, 495));
    ICLabel110_32 = pageLabel(this, "ICLabel110(32)", "Zoom", tabPageRect(4200, 1950, 495, 255));
    ATC1608AreaModel1 = choiceList(this, "ATC1608AreaModel1", kAt88sc1608Zones,
                                   tabPageRect(4920, 1920, 1815, 315));
    ICLabel110_33 =
        pageLabel(this, "ICLabel110(33)", "Address:", tabPageRect(6840, 1980, 735, 255));
    // The address box starts at "00" and the length box at "80"; the command reads them as text
    // when it runs.
    ATC1608Add = unfilteredByteBox(this, "ATC1608Add", "00", tabPageRect(7680, 1920, 375, 375));
    ICLabel110_34 =
        pageLabel(this, "ICLabel110(34)", "Length:", tabPageRect(8280, 1980, 855, 255));
    ATC1608Long = unfilteredByteBox(this, "ATC1608Long", "80", tabPageRect(9240, 1920, 375, 375));

    ATC1608READRongsi =
        commandButton(this, "ATC1608READRongsi", "Read Fuse", tabPageRect(600, 2640, 1575, 495));
    ATC1608WriteRongsi = commandButton(this, "ATC1608WriteRongsi", "Write Fuse",
                                       tabPageRect(2400, 2640, 1575, 495));

    ATC1608Format = commandButton(this, "ATC1608Format", "Initialize Authentication",
                                  tabPageRect(720, 3480, 2535, 495));
    // Each box sits 360 units right of the one before: box 0 at x 3600, box 7 at 3600 + 360 * 7 =
    // 6120, all on the row at y 3960.
    for (std::size_t i = 0; i < ATC1608Vri.size(); ++i) {
        ATC1608Vri[i] =
            unfilteredByteBox(this, kAuthenticationBoxes[i], kAuthenticationDefaults[i],
                              tabPageRect(3600 + 360 * static_cast<int>(i), 3960, 375, 375));
    }
    ATC1608verify = commandButton(this, "ATC1608verify", "Verify  Authentication",
                                  tabPageRect(720, 4200, 2535, 495));

    // Pairs each button with its handler. A new button needs its pair here, or its clicks do
    // nothing.
    const std::pair<QPushButton*, void (At88sc1608Page::*)()> clicks[] = {
        {ATC1608RESET, &At88sc1608Page::ATC1608RESET_Click},
        {ATC1608PASS, &At88sc1608Page::ATC1608PASS_Click},
        {ATC1608READ, &At88sc1608Page::ATC1608READ_Click},
        {ATC1608Write, &At88sc1608Page::ATC1608Write_Click},
        {ATC1608READRongsi, &At88sc1608Page::ATC1608READRongsi_Click},
        {ATC1608WriteRongsi, &At88sc1608Page::ATC1608WriteRongsi_Click},
        {ATC1608Format, &At88sc1608Page::ATC1608Format_Click},
        {ATC1608verify, &At88sc1608Page::ATC1608verify_Click},
    };
    // With this page as the context object, Qt drops each connection when the page is destroyed.
    for (const auto& [button, click] : clicks)
        connect(button, &QPushButton::clicked, this, click);
}

// The lists' places were made for a narrower face than the window may have: each takes the room
// its longest item needs, once the page shows in the window's face.
void At88sc1608Page::showEvent(QShowEvent* event)
{
    // The right limit is the x of the label after each list, so the password list never grows over
    // "Password :" and the zone list never over "Address:"; whatever room is still lacking is
    // taken to the left.
    fitLongestItem(ATC1608PassModel1, ICLabel110_30->x());
    fitLongestItem(ATC1608AreaModel1, ICLabel110_33->x());
    // The widening is done before the base handler runs, so the lists already have their final
    // width when the show completes.
    QWidget::showEvent(event);
}

// Each handler only names its button; what is sent and what is shown comes from the row
// At88sc1608Command builds.
void At88sc1608Page::ATC1608RESET_Click()
{
    run(At88sc1608Button::CardReset);
}

void At88sc1608Page::ATC1608PASS_Click()
{
    run(At88sc1608Button::CheckPassword);
}

void At88sc1608Page::ATC1608READ_Click()
{
    run(At88sc1608Button::ReadData);
}

void At88sc1608Page::ATC1608Write_Click()
{
    run(At88sc1608Button::WriteData);
}

void At88sc1608Page::ATC1608READRongsi_Click()
{
    run(At88sc1608Button::ReadFuse);
}

void At88sc1608Page::ATC1608WriteRongsi_Click()
{
    run(At88sc1608Button::WriteFuse);
}

void At88sc1608Page::ATC1608Format_Click()
{
    run(At88sc1608Button::InitializeAuthentication);
}

void At88sc1608Page::ATC1608verify_Click()
{
    run(At88sc1608Button::VerifyAuthentication);
}

// The row is built afresh on every click from the current inputs functions; the page does not use
// the ContactCardEnd result.
void At88sc1608Page::run(At88sc1608Button button)
{
    runContactCardCommand(cards_, At88sc1608Command(button, inputs()));
}

At88sc1608Inputs At88sc1608Page::inputs() const
{
    // Fields follow At88sc1608Inputs in order. The list lambdas capture the list pointer, not its
    // index, so the choice is read when the command runs. Every function holds a widget pointer
    // and is usable only while the page lives. The authentication array is left empty here and
    // filled below.
    At88sc1608Inputs in{
        [list = ATC1608PassModel1] { return list->currentIndex(); },
        {textOf(ATC1608pass1), textOf(ATC1608pass2), textOf(ATC1608pass3)},
        [list = ATC1608AreaModel1] { return list->currentIndex(); },
        textOf(ATC1608Add),
        textOf(ATC1608Long),
        {},
    };
    // Authentication byte i is read from box ATC1608Vri0(i+1), keeping box order.
    for (std::size_t i = 0; i < ATC1608Vri.size(); ++i)
        in.authentication[i] = textOf(ATC1608Vri[i]);
    return in;
}

}  // namespace mrd
