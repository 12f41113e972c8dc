// The editable list box used wherever a text may be typed or picked: the entry the box shows is
// the current one, however the text got there, and the text is never changed for it.
#include "shell/EditableComboBox.h"
#include "support/OperatorInput.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace mrd {
namespace {

class EditableComboBoxTest : public ::testing::Test {
protected:
    EditableComboBoxTest()
    {
        box.addItems({"1200", "2400", "4800", "9600", "19200", "38400", "COM1"});
        box.setEditText("9600");
    }

    QString current() const { return box.itemText(box.currentIndex()); }

    EditableComboBox box;
};

TEST_F(EditableComboBoxTest, TheStartTextIsTheCurrentEntryAndTheArrowsStepFromIt)
{
    EXPECT_EQ(current(), "9600");
    test::pressKeyOn(box, Qt::Key_Down);
    EXPECT_EQ(box.currentText(), "19200");
    test::typeKey(Qt::Key_Up);
    test::typeKey(Qt::Key_Up);
    EXPECT_EQ(box.currentText(), "4800");
}

TEST_F(EditableComboBoxTest, ATypedEntryBecomesCurrentWithTheCaretWhereTheOperatorLeftIt)
{
    test::typeInto(box, "2400");
    EXPECT_EQ(current(), "2400");
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 4);
    test::typeKey(Qt::Key_Up);
    EXPECT_EQ(box.currentText(), "1200");

    // The second digit typed over, in the middle of the text.
    test::typeKey(Qt::Key_Home);
    test::typeKey(Qt::Key_Right);
    QTest::keyClick(box.lineEdit(), Qt::Key_Right, Qt::ShiftModifier);
    test::typeKeys("9");
    EXPECT_EQ(box.currentText(), "1900");
    test::typeKeys("2");
    EXPECT_EQ(box.currentText(), "19200");
    EXPECT_EQ(current(), "19200");
    EXPECT_EQ(box.lineEdit()->cursorPosition(), 3);
    EXPECT_FALSE(box.lineEdit()->hasSelectedText());
}

TEST_F(EditableComboBoxTest, TextsThatAreNoEntryStayAsTypedAndMoveNothing)
{
    for (const QString& typed : {QString("96"), QString("com1"), QString(" 9600")}) {
        test::typeInto(box, typed);
        EXPECT_EQ(box.currentText(), typed);
        EXPECT_EQ(current(), "9600") << typed.toStdString();
    }
    test::typeInto(box, {});
    test::typeKey(Qt::Key_Delete);
    EXPECT_EQ(box.currentText(), "");
    EXPECT_EQ(current(), "9600");
    test::chooseFromList(box, "COM1");
    EXPECT_EQ(box.currentText(), "COM1");
    EXPECT_EQ(current(), "COM1");
}

}  // namespace
}  // namespace mrd
