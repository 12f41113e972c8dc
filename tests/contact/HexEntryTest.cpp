// The key rule of the hex entry boxes, the two one-byte boxes, and the editing set of a ring of
// boxes on the IC data grid and on a ring without length limit.
#include "contact/HexByteBox.h"
#include "contact/HexCellEditing.h"
#include "contact/HexKeyFilter.h"
#include "contact/IcDataGrid.h"
#include "contact/UnfilteredByteBox.h"
#include "contact/KeyboardHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace mrd {
namespace {

using test::pressKey;
using test::typeText;

TEST(HexKeyFilter_, KeepsDigitsRaisesAToFDropsTheRest)
{
    struct Case {
        std::uint16_t typed;
        std::uint16_t result;
    };
    const std::vector<Case> cases{
        {'0', '0'}, {'9', '9'}, {'A', 'A'}, {'F', 'F'}, {'a', 'A'}, {'f', 'F'},
        {'G', 0},   {'g', 0},   {'z', 0},   {'/', 0},   {':', 0},   {'@', 0},
        {'`', 0},   {' ', 0},   {'-', 0},   {8, 0},     {13, 0},    {27, 0},
        {3, 0},     {22, 0},    {24, 0},    {0xE4, 0},  {0xFF21, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexKeyFilter::keyCode(c.typed), c.result) << "code " << c.typed;
}

TEST(HexByteBox_, TypesOnlyHexInUpperCaseAndKeepsWhatItHolds)
{
    struct Case {
        const char* what;
        QString start;
        int key;
        QString text;
        Qt::KeyboardModifiers modifiers;
        QString after;
    };
    const std::vector<Case> cases{
        {"a into an empty box", "", Qt::Key_A, "a", {}, "A"},
        {"a digit", "", Qt::Key_7, "7", {}, "7"},
        {"g", "", Qt::Key_G, "g", {}, ""},
        {"a blank", "", Qt::Key_Space, " ", {}, ""},
        {"a minus sign", "", Qt::Key_Minus, "-", {}, ""},
        {"Backspace", "8", Qt::Key_Backspace, "\b", {}, "8"},
        {"Enter", "8", Qt::Key_Return, "\r", {}, "8"},
        {"Ctrl+X", "80", Qt::Key_X, "\x18", Qt::ControlModifier, "80"},
        {"Ctrl+V", "", Qt::Key_V, "", Qt::ControlModifier, ""},
        {"Delete", "8", Qt::Key_Delete, "", {}, ""},
        {"Delete with a character in its event", "8", Qt::Key_Delete, "\x7f", {}, ""},
        {"a third character", "80", Qt::Key_1, "1", {}, "80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HexByteBox box("00");
        box.setText(c.start);
        box.setCursorPosition(c.key == Qt::Key_Delete ? 0 : static_cast<int>(c.start.size()));
        QApplication::clipboard()->setText("12");
        pressKey(c.key, c.text, c.modifiers, &box);
        EXPECT_EQ(box.text(), c.after);
    }
}

TEST(HexByteBox_, StartsWithItsDefaultAndNeverPads)
{
    QWidget window;
    auto* box = new HexByteBox("80", &window);
    auto* other = new QLineEdit(&window);
    EXPECT_EQ(box->text(), "80");
    EXPECT_EQ(box->maxLength(), 2);
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    box->setText("7");
    pressKey(Qt::Key_Tab, "\t");
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(box->text(), "7");

    // Text that comes without a key is not filtered.
    box->clear();
    box->insert("g-");
    EXPECT_EQ(box->text(), "g-");
}

TEST(UnfilteredByteBox_, TakesAnyTwoCharactersAsTyped)
{
    UnfilteredByteBox box("00");
    EXPECT_EQ(box.text(), "00");
    box.clear();
    typeText("xa7", &box);
    EXPECT_EQ(box.text(), "xa");
}

// The grid in a window that has the keyboard.
class GridEditing : public ::testing::Test {
protected:
    GridEditing()
    {
        window.resize(600, 300);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QLineEdit* cell(int i) { return grid->ICText[static_cast<std::size_t>(i)]; }
    QWidget* focus() { return QApplication::focusWidget(); }
    void focusCell(int i) { cell(i)->setFocus(Qt::OtherFocusReason); }

    QWidget window;
    IcDataGrid* grid = new IcDataGrid(&window);
    QPushButton* button = new QPushButton("Read", &window);
};

TEST_F(GridEditing, CellsAreNamedAndEmpty)
{
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(cell(i)->objectName(), QString("ICText(%1)").arg(i));
        EXPECT_EQ(cell(i)->text(), "");
        EXPECT_EQ(cell(i)->maxLength(), 2);
    }
    EXPECT_EQ(grid->title(), "IC CARD DATA");
    // Row by row: cell 17 stands right of cell 16 and below cell 1.
    EXPECT_EQ(cell(17)->x(), cell(1)->x());
    EXPECT_GT(cell(17)->y(), cell(1)->y());
    EXPECT_GT(cell(17)->x(), cell(16)->x());
}

TEST_F(GridEditing, TypingRunsOnThroughTheGridWithTheNextCellSelected)
{
    cell(6)->setText("");
    cell(6)->setText("AB");  // moves the focus itself: start over on cell 5
    focusCell(5);
    typeText("1");
    EXPECT_EQ(focus(), cell(5));
    typeText("2");
    EXPECT_EQ(cell(5)->text(), "12");
    EXPECT_EQ(focus(), cell(6));
    EXPECT_EQ(cell(6)->selectedText(), "AB");
    typeText("c");
    EXPECT_EQ(cell(6)->text(), "C");
    typeText("d");
    EXPECT_EQ(cell(6)->text(), "CD");
    EXPECT_EQ(focus(), cell(7));

    // No third character: the cell is full.
    cell(20)->setText("12");
    focusCell(20);
    pressKey(Qt::Key_End);
    typeText("3");
    EXPECT_EQ(cell(20)->text(), "12");
    EXPECT_EQ(focus(), cell(20));
}

TEST_F(GridEditing, KeysPadAndMoveAroundTheRing)
{
    struct Case {
        const char* what;
        int from;
        QString text;
        int key;
        QString keyText;
        QString after;
        int focusOn;
    };
    const std::vector<Case> cases{
        {"Right pads a single digit", 3, "7", Qt::Key_Right, "", "07", 4},
        {"Right leaves an empty cell empty", 3, "", Qt::Key_Right, "", "", 4},
        {"Left pads and goes back", 3, "A", Qt::Key_Left, "", "0A", 2},
        {"Right at the end of a row", 15, "", Qt::Key_Right, "", "", 16},
        {"Left at the start of a row", 16, "", Qt::Key_Left, "", "", 15},
        {"Right in the last cell", 127, "", Qt::Key_Right, "", "", 0},
        {"Left in the first cell", 0, "", Qt::Key_Left, "", "", 127},
        {"Enter pads and moves on", 9, "5", Qt::Key_Return, "\r", "05", 10},
        {"Enter in an empty cell", 9, "", Qt::Key_Enter, "\r", "", 10},
        {"Enter in the last cell", 127, "12", Qt::Key_Return, "\r", "12", 0},
        {"Escape empties and stays", 9, "12", Qt::Key_Escape, "\x1b", "", 9},
        {"Up does not change rows", 20, "3", Qt::Key_Up, "", "3", 20},
        {"Down does not change rows", 20, "3", Qt::Key_Down, "", "3", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell(c.from)->setText(c.text);
        focusCell(c.from);
        pressKey(c.key, c.keyText);
        EXPECT_EQ(cell(c.from)->text(), c.after);
        EXPECT_EQ(focus(), cell(c.focusOn));
    }
}

TEST_F(GridEditing, TheSecondDigitInTheLastCellMovesToTheFirst)
{
    focusCell(127);
    typeText("4f");
    EXPECT_EQ(cell(127)->text(), "4F");
    EXPECT_EQ(focus(), cell(0));
}

TEST_F(GridEditing, LeavingACellPadsItBeforeAButtonRuns)
{
    focusCell(40);
    typeText("9");
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(cell(40)->text(), "09");
    EXPECT_EQ(focus(), button);

    // A context menu or another window takes the keyboard without leaving the cell.
    focusCell(41);
    typeText("9");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(cell(41), &popup);
    EXPECT_EQ(cell(41)->text(), "9");
}

TEST_F(GridEditing, ProgramWritesMoveTheFocusAsTypingDoes)
{
    button->setFocus();
    for (int i = 0; i < 128; ++i)
        cell(i)->setText("");
    EXPECT_EQ(focus(), button);  // emptying moves nothing
    for (int i = 0; i < 16; ++i)
        cell(i)->setText("0F");
    EXPECT_EQ(focus(), cell(16));

    button->setFocus();
    cell(3)->setText("0F");  // the same text: no change
    EXPECT_EQ(focus(), button);

    for (int i = 0; i < 128; ++i)
        cell(i)->setText("AA");
    EXPECT_EQ(focus(), cell(0));

    // Pasted text runs the change step too; the length limit cuts it first.
    focusCell(50);
    cell(50)->clear();
    cell(50)->insert("123");
    EXPECT_EQ(cell(50)->text(), "12");
    EXPECT_EQ(focus(), cell(51));
}

// A ring without length limit whose boxes move on only to an enabled box, as the RF key boxes do.
class OpenRingEditing : public ::testing::Test {
protected:
    OpenRingEditing()
    {
        std::vector<QLineEdit*> ring;
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(new QLineEdit(&window));
            ring.push_back(boxes.back());
        }
        new HexCellEditing(ring, {false, [](std::size_t) { return true; }}, &window);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    std::vector<QLineEdit*> boxes;
};

TEST_F(OpenRingEditing, AThirdCharacterKeepsTheLastTwoAndMovesOn)
{
    boxes[0]->setFocus();
    boxes[0]->setText("12");
    boxes[0]->setFocus();
    boxes[0]->setCursorPosition(2);
    typeText("3");
    EXPECT_EQ(boxes[0]->text(), "23");
    EXPECT_EQ(QApplication::focusWidget(), boxes[1]);
}

TEST_F(OpenRingEditing, ADisabledNextBoxKeepsTheFocus)
{
    boxes[2]->setEnabled(false);
    boxes[1]->setFocus();
    typeText("7e");
    EXPECT_EQ(boxes[1]->text(), "7E");
    EXPECT_EQ(QApplication::focusWidget(), boxes[1]);

    boxes[1]->setText("abc");
    EXPECT_EQ(boxes[1]->text(), "bc");
    EXPECT_EQ(QApplication::focusWidget(), boxes[1]);
}

}  // namespace
}  // namespace mrd
