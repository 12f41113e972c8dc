/*
 * Tests TracePanel, the trace text box with its Record Data, Clear Data, Save To and Import Record
 * controls, built over a RecordingDialogs and a TempFolder that holds the AutoTest.txt record.
 * Text enters through append in pieces, as the exchange steps write them, and leaves through
 * text() with CR LF line ends, while the QPlainTextEdit holds them as block breaks. Appending is
 * checked to leave the caret and scroll position alone, both in the panel and in a box linked with
 * showAlsoIn. Import replaces the trace with the record file's lines, and Save To trims outer
 * spaces before writing through the save dialog.
 */
#include "shell/TracePanel.h"

#include "shell/Twips.h"
#include "support/RecordingDialogs.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mrd {
namespace {

namespace fs = std::filesystem;
using test::RecordingDialogs;
using ::testing::IsEmpty;

using test::TempFolder;

// Binary read so CR LF survives the comparison; a missing file gives an empty string.
std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string numberedLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "line " + std::to_string(i) + "\r\n";
    return lines;
}

class TracePanelTest : public ::testing::Test {
protected:
    // One append per piece, so splits such as a CR ending one piece and its LF starting the next
    // reach the panel just as given.
    void appendAll(const std::vector<std::string>& pieces)
    {
        for (const std::string& piece : pieces)
            panel.append(piece);
    }
    // Writes AutoTest.txt in the panel's folder, the file that importRecord reads; binary mode
    // keeps the line ends exactly as given.
    void writeRecord(const std::string& bytes)
    {
        std::ofstream(folder.path() / "AutoTest.txt", std::ios::binary) << bytes;
    }
    int caret() const { return panel.SDTDText->textCursor().position(); }
    // characterCount includes the final paragraph separator, so subtracting 1 gives the position
    // after the last character.
    int endOfText() const { return panel.SDTDText->document()->characterCount() - 1; }
    QScrollBar* scrollBar() const { return panel.SDTDText->verticalScrollBar(); }
    // True only when the caret's whole rectangle lies inside the visible viewport.
    bool caretIsInView() const
    {
        return panel.SDTDText->viewport()->rect().contains(panel.SDTDText->cursorRect());
    }

    // Declared before panel, so the folder exists when the panel is built from its path and is
    // destroyed after it.
    TempFolder folder;
    RecordingDialogs dialogs;
    TracePanel panel{dialogs, folder.path().string()};
};

TEST_F(TracePanelTest, ControlsCarryTheirNamesAndCaptions)
{
    EXPECT_EQ(panel.findChild<QPlainTextEdit*>("SDTDText"), panel.SDTDText);
    EXPECT_EQ(panel.findChild<QCheckBox*>("CheckRecord"), panel.CheckRecord);
    EXPECT_EQ(panel.findChild<QPushButton*>("ClearSDTDText"), panel.ClearSDTDText);
    EXPECT_EQ(panel.findChild<QPushButton*>("SaveSDTDText"), panel.SaveSDTDText);
    EXPECT_EQ(panel.findChild<QPushButton*>("ImportText"), panel.ImportText);

    EXPECT_EQ(panel.CheckRecord->text(), "Record Data");
    EXPECT_EQ(panel.ClearSDTDText->text(), "Clear Data");
    EXPECT_EQ(panel.SaveSDTDText->text(), "Save To");
    EXPECT_EQ(panel.ImportText->text(), "Import Record");
    EXPECT_FALSE(panel.CheckRecord->isChecked());
}

TEST_F(TracePanelTest, TraceIsAnEditableWrappingTextBox)
{
    const QPlainTextEdit* trace = panel.SDTDText;
    // The expected geometry comes from twip values through tabPageRect, so this check follows that
    // conversion.
    EXPECT_EQ(trace->geometry(), tabPageRect(480, 660, 9255, 3975));
    EXPECT_FALSE(trace->isReadOnly());
    EXPECT_EQ(trace->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(trace->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(trace->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(trace->font().pointSizeF(), 10.5);
    EXPECT_TRUE(trace->toPlainText().isEmpty());
}

TEST_F(TracePanelTest, ButtonsStandInOneRowBelowTheTraceAboveTwoHelpLines)
{
    // Shown so that layout has run and mapTo and isVisible report real positions.
    panel.show();
    const int traceBottom = panel.SDTDText->geometry().bottom();
    const auto topOf = [&](const QWidget* w) { return w->mapTo(&panel, QPoint(0, 0)).y(); };
    const auto middleOf = [&](const QWidget* w) { return topOf(w) + w->height() / 2; };

    const std::vector<const QWidget*> row{panel.CheckRecord, panel.ClearSDTDText,
                                          panel.SaveSDTDText, panel.ImportText};
    int rowBottom = 0;
    for (const QWidget* control : row) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->isVisible());
        EXPECT_GT(topOf(control), traceBottom);
        // Middles within 2 pixels count as one row, allowing for controls of different heights.
        EXPECT_NEAR(middleOf(control), middleOf(panel.ImportText), 2);
        rowBottom = std::max(rowBottom, topOf(control) + control->height());
    }

    // Exactly two labels: the first mentions Import Record and starts below the row, the second
    // starts below the first.
    const QList<QLabel*> help = panel.findChildren<QLabel*>();
    ASSERT_EQ(help.size(), 2);
    EXPECT_TRUE(help[0]->text().contains("Import Record"));
    EXPECT_GE(topOf(help[0]), rowBottom);
    EXPECT_GT(topOf(help[1]), topOf(help[0]));
    // Each label's preferred width must end inside the panel, so no help line is cut off on the
    // right.
    for (const QLabel* line : help)
        EXPECT_LE(line->mapTo(&panel, QPoint(line->sizeHint().width(), 0)).x(), panel.width());
}

TEST_F(TracePanelTest, AppendedPiecesComeBackExactly)
{
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases{
        {"a status exchange as its steps write it",
         {"SD: 02 00 02 31 30 03 02 \r\n", "RD: 06 \r\n", "SD: 05\r\n", "RD: 02 00 03 ",
          "50 30 59 03 1D \r\n\r\n", "\r\n"}},
        {"a CR LF split across two pieces", {"RD: 06 \r", "\nSD: 05\r\n"}},
        {"a piece ending in CR, its LF still to come", {"RD: 06 \r"}},
        {"a long line broken with its indent",
         {"RD: 02 00 1A 50 30 59 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 \r\n"
          "        13 14 15 03 4E \r\n\r\n"}},
        {"markup stays literal", {"<b>x</b> &amp; <br>\r\n", "<i>"}},
        {"no-break space and other UTF-8 stay as they are", {"a\xC2\xA0" "b \xC3\x84\r\n"}},
        {"empty pieces add nothing", {"", "SD: 05", "", "\r\n", ""}},
    };
    // Each case expects text() to return the pieces joined, whatever the splits, markup or UTF-8
    // bytes in them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's panel is shared by all cases, so it is cleared first.
        panel.clear();
        appendAll(c.pieces);

        std::string whole;
        for (const std::string& piece : c.pieces)
            whole += piece;
        EXPECT_EQ(panel.text(), whole);
    }
}

TEST_F(TracePanelTest, LineEndsAreLineBreaksOfTheDocument)
{
    appendAll({"SD: 05\r", "\nRD: 06 \r\n"});

    // Three blocks: the CR held from the first piece joins the LF of the second into one break,
    // giving two filled lines plus an empty last block.
    EXPECT_EQ(panel.SDTDText->document()->blockCount(), 3);
    EXPECT_EQ(panel.SDTDText->toPlainText(), "SD: 05\nRD: 06 \n");
}

TEST_F(TracePanelTest, LoneCrOrLfBreaksTheLineAndComesBackAsCrLf)
{
    // A lone CR or LF ends a line; in "a\r", "\r", "\n" the second CR closes the first line and
    // its own break then pairs with the LF, giving "a\r\n\r\n".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"a\rb"}, "a\r\nb"},
        {{"a\nb"}, "a\r\nb"},
        {{"a\r", "b"}, "a\r\nb"},
        {{"a\r", "\r", "\n"}, "a\r\n\r\n"},
    };
    for (const auto& [pieces, expected] : cases) {
        SCOPED_TRACE(::testing::PrintToString(pieces));
        panel.clear();
        appendAll(pieces);
        EXPECT_EQ(panel.text(), expected);
    }
}

TEST_F(TracePanelTest, AppendGoesToTheEndWhereverTheCaretIs)
{
    panel.append("SD: 05\r\n");
    panel.SDTDText->moveCursor(QTextCursor::Start);
    panel.SDTDText->insertPlainText("typed ");

    // The text typed at the start stays in place and the append still lands after everything
    // already there.
    panel.append("RD: 06 \r\n");

    EXPECT_EQ(panel.text(), "typed SD: 05\r\nRD: 06 \r\n");
}

TEST_F(TracePanelTest, AppendLeavesTheCaretAndTheViewWhereTheyAre)
{
    panel.show();
    panel.append("SD: 05\r\n");
    // The first append into an empty box leaves the caret at 0, not at the end.
    EXPECT_EQ(caret(), 0);

    panel.append(numberedLines(200));
    panel.moveCaretToEnd();
    const int caretBefore = caret();
    scrollBar()->setValue(0);  // the operator reads the top while the caret sits at the end
    panel.append(numberedLines(100));
    EXPECT_EQ(caret(), caretBefore);
    EXPECT_EQ(scrollBar()->value(), 0);

    // A selection from 10 to the old end must keep both its anchor and its position across an
    // append.
    const int endBefore = endOfText();
    QTextCursor selection = panel.SDTDText->textCursor();
    selection.setPosition(10);
    selection.setPosition(endBefore, QTextCursor::KeepAnchor);
    panel.SDTDText->setTextCursor(selection);
    panel.append("RD: 06 \r\n");
    EXPECT_EQ(panel.SDTDText->textCursor().anchor(), 10);
    EXPECT_EQ(caret(), endBefore);
}

TEST_F(TracePanelTest, AnotherWindowsBoxShowsTheTraceAndKeepsItsOwnCaret)
{
    panel.show();
    panel.append(numberedLines(3));
    auto box = std::make_unique<QPlainTextEdit>();
    box->setReadOnly(true);
    box->resize(panel.SDTDText->size());
    box->show();

    // Linking the same box twice must leave one copy of the text in it, not two.
    panel.showAlsoIn(*box);
    panel.showAlsoIn(*box);
    EXPECT_EQ(box->toPlainText(), "line 0\nline 1\nline 2\n");
    EXPECT_EQ(box->textCursor().position(), 0);

    // Appends leave the box's caret and view alone, wherever the panel's caret is.
    panel.append(numberedLines(200));
    QTextCursor end = box->textCursor();
    end.movePosition(QTextCursor::End);
    box->setTextCursor(end);
    const int endBefore = end.position();
    box->verticalScrollBar()->setValue(0);
    panel.append("RD: 06 \r\n");
    // The box's caret stays at the old end, although new text now follows it, and its view stays
    // at the top.
    EXPECT_EQ(box->textCursor().position(), endBefore);
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);

    // From an emptied trace on, the caret stays at the start.
    panel.clear();
    panel.append("SD: 05\r\n");
    EXPECT_EQ(box->toPlainText(), "SD: 05\n");
    EXPECT_EQ(box->textCursor().position(), 0);

    // A box gone is forgotten.
    box.reset();
    panel.append("RD: 06 \r\n");
    // Append must keep working once the box is destroyed, and the panel's own text is unaffected.
    EXPECT_EQ(panel.text(), "SD: 05\r\nRD: 06 \r\n");
}

TEST_F(TracePanelTest, ClearEmptiesTheTraceAndForgetsAHeldCr)
{
    // The trailing CR is held waiting for a possible LF; after clear the next "x" must not gain a
    // line break in front of it.
    panel.append("SD: 05\r\nRD: 06 \r");

    panel.clear();
    EXPECT_EQ(panel.text(), "");

    panel.append("x");
    EXPECT_EQ(panel.text(), "x");
}

TEST_F(TracePanelTest, ClearDataEmptiesTheTrace)
{
    // Record Data is ticked to show that Clear Data empties the trace regardless of it.
    panel.CheckRecord->setChecked(true);
    panel.append(numberedLines(3));

    panel.ClearSDTDText->click();

    EXPECT_EQ(panel.text(), "");
    EXPECT_TRUE(panel.SDTDText->toPlainText().isEmpty());
}

TEST_F(TracePanelTest, IsRecordingFollowsRecordData)
{
    for (const bool ticked : {true, false}) {
        panel.CheckRecord->setChecked(ticked);
        EXPECT_EQ(panel.isRecording(), ticked);
    }
}

TEST_F(TracePanelTest, MoveCaretToEndShowsTheLastLine)
{
    panel.show();
    panel.append(numberedLines(200));
    panel.SDTDText->moveCursor(QTextCursor::Start);
    // Preconditions: the view starts at the top and the text is long enough to scroll, otherwise
    // the later checks would prove nothing.
    ASSERT_EQ(scrollBar()->value(), 0);
    ASSERT_GT(scrollBar()->maximum(), 0);

    panel.moveCaretToEnd();

    EXPECT_EQ(caret(), endOfText());
    EXPECT_GT(scrollBar()->value(), 0);
    EXPECT_TRUE(caretIsInView());
}

TEST_F(TracePanelTest, ImportReplacesTheTraceWithTheRecordLines)
{
    struct Case {
        const char* name;
        std::string file;
        std::string trace;
    };
    // Any line end in the file comes back as CR LF, a last line without one gets one, spaces and
    // markup are kept, and an empty file gives an empty trace.
    const std::vector<Case> cases{
        {"CR LF lines", "SD: 05\r\nRD: 06 \r\n", "SD: 05\r\nRD: 06 \r\n"},
        {"LF lines", "SD: 05\nRD: 06 \n", "SD: 05\r\nRD: 06 \r\n"},
        {"last line without line end", "SD: 05\r\nRD: 06 ", "SD: 05\r\nRD: 06 \r\n"},
        {"empty lines", "\n\r\nA\n", "\r\n\r\nA\r\n"},
        {"blanks at both ends stay", "  A  \r\n", "  A  \r\n"},
        {"markup stays literal", "<b>x</b>\n", "<b>x</b>\r\n"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.clear();
        panel.append("before the import\r\n");
        writeRecord(c.file);

        panel.ImportText->click();

        EXPECT_EQ(panel.text(), c.trace);
    }
    // Checked once after all cases: a successful import shows no box.
    EXPECT_THAT(dialogs.boxes(), IsEmpty());
}

TEST_F(TracePanelTest, ImportEmptiesTheTraceFirstEvenWhenRecording)
{
    writeRecord("from the file\r\n");
    for (const bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        panel.CheckRecord->setChecked(recording);
        panel.clear();
        panel.append("SD: 05\r\n");

        // Import empties the trace first even with Record Data ticked, so only the file's text
        // remains and not the earlier SD line.
        panel.importRecord();

        EXPECT_EQ(panel.text(), "from the file\r\n");
    }
}

TEST_F(TracePanelTest, ImportWithoutAReadableRecordLeavesTheTraceEmpty)
{
    struct Case {
        const char* name;
        bool recordIsAFolder;
    };
    for (const Case c : {Case{"no record file", false}, Case{"the record is a folder", true}}) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so each case starts without a record file.
        fs::remove_all(folder.path() / "AutoTest.txt");
        if (c.recordIsAFolder)
            fs::create_directory(folder.path() / "AutoTest.txt");
        panel.append("SD: 05\r\n");

        panel.importRecord();

        // A missing record, or a folder in its place, still empties the trace, shows no box and
        // leaves no override cursor set.
        EXPECT_EQ(panel.text(), "");
        EXPECT_THAT(dialogs.boxes(), IsEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(TracePanelTest, ImportShowsTheRecordFromItsFirstLine)
{
    panel.show();
    panel.append(numberedLines(50));
    panel.moveCaretToEnd();
    // 300 record lines replace 50 trace lines while the caret sits at the end; the import must
    // bring caret and view back to the top.
    writeRecord(numberedLines(300));

    panel.importRecord();

    EXPECT_EQ(panel.text(), numberedLines(300));
    EXPECT_EQ(caret(), 0);
    EXPECT_EQ(scrollBar()->value(), 0);
    EXPECT_TRUE(caretIsInView());
    EXPECT_GT(scrollBar()->maximum(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TracePanelTest, SaveToWritesTheTraceWithoutItsOuterBlanks)
{
    struct Case {
        const char* name;
        std::string trace;
        std::string file;
    };
    // Only spaces at the very start and end of the whole trace are trimmed: a space before an
    // inner line end stays, and " \tSD \t " keeps its tabs as "\tSD \t".
    const std::vector<Case> cases{
        {"blanks at both ends go, line ends stay", "  SD: 05\r\nRD: 06 \r\n  ",
         "SD: 05\r\nRD: 06 \r\n"},
        {"a blank before the line end stays", "RD: 06 \r\n\r\n", "RD: 06 \r\n\r\n"},
        {"the last blank of an unfinished line goes", "RD: 02 00 03 ", "RD: 02 00 03"},
        {"tabs are not blanks", " \tSD \t ", "\tSD \t"},
        {"only blanks leave nothing", "     ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder.path() / "trace.TXT";
        panel.clear();
        panel.append(c.trace);
        // The same path is reused in every case, so each save must replace the previous file.
        dialogs.answerSave(path.string());

        panel.SaveSDTDText->click();

        EXPECT_EQ(fileBytes(path), c.file);
    }
}

TEST_F(TracePanelTest, SaveToNamesTheFileWithTheReaderLabels)
{
    const fs::path path = folder.path() / "trace.TXT";
    panel.append("SD: 05\r\n");
    dialogs.answerSave(path.string());

    panel.saveTo();

    // Exactly one box, naming the file with the reader labels (lowercase "is"), and no error box.
    ASSERT_EQ(dialogs.boxes().size(), 1u);
    EXPECT_EQ(dialogs.boxes()[0].text,
              "File Name is trace.TXT\r\nFull path and file is " + path.string());
}

}  // namespace
}  // namespace mrd
