// The track panel: the track boxes' check boxes, "Clear", "Save Data" and the MRD-617's
// "Clear Reader (MRD-617)", used as an operator does.
#include "magnetic/MagneticFixture.h"

#include "contact/KeyboardHelpers.h"
#include "link/MessageBoxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::SimReader;

// Reads the whole file as raw bytes, so the tests compare exactly what was written, CRLFs and high
// bytes included; if the file cannot be opened the stream yields nothing and the result is an
// empty string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts with the model that ready(4) chooses. The helpers below drive the page by
// clicks and typing, not by setting widget state directly.
class TrackPanel : public test::MagneticFixture {
protected:
    TrackPanel() { ready(4); }  // the MRD-954

    // A read whose reply shows these three track sections.
    void readTracks(const std::string& sections)
    {
        // The reply is "E0000" followed by the caller's three sections. The click sends the
        // request, and firing the timer runs the receive step that fills the boxes.
        reader.on({0x45, 0x30, 0x30, 0x37}).reply("E0000" + sections);
        click(page().ReadCardComm);
        timers.fireNext();
        // This drops the boxes that the read raised, so each test sees only those from the step it
        // checks.
        dialogs.clear();
    }

    // Types into a track box as the operator does, at the end of its text.
    void typeInto(std::size_t track, const QString& text)
    {
        QPlainTextEdit* box = page().TrackText[track];
        // Moving the cursor to the end first makes the typed text follow whatever the read left in
        // the box.
        box->moveCursor(QTextCursor::End);
        test::typeText(text, box);
    }

    // "Save Data", the dialog answered with `path`; what the file then holds.
    std::string save(std::optional<std::string> path)
    {
        // The answer is queued before the click because the save dialog is asked during it.
        // std::nullopt stands for cancelling, and in that case no file is read back.
        dialogs.answerSave(path);
        click(page().MCARDSave);
        return path ? fileBytes(*path) : std::string();
    }

    QColor background(std::size_t track)
    {
        // Base is the colour behind the text, which unticking a track switches to grey.
        return page().TrackText[track]->palette().color(QPalette::Base);
    }
};

TEST_F(TrackPanel, SaveDataWritesTheThreeBoxesAsTheReadersCodePage)
{
    // Track 1 is read well with a high byte, track 2 fails, and track 3 is read with no data.
    readTracks("Y%B1\xE9\x1FN\xE1\x1FY");
    // Index 2 is track 3. The saved "typed" shows that the spaces around typed text are trimmed.
    typeInto(2, "  typed  ");
    const std::string path = folder.file("tracks.txt");
    // \xE9 stays a single byte in the file. Track 2's two error lines are saved with CRLF between
    // them, and no CRLF follows the last track.
    EXPECT_EQ(save(path), "Track1=%B1\xE9\r\n"
                          "Track2=Read/Parity Error\r\nNo start bits (STX)\r\n"
                          "Track3=typed");
    // A successful save reports the file name and the full path in a box titled like the dialog.
    const Box named{BoxIcon::None, "Save As...",
                    "File Name is tracks.txt\r\nFull path and file is " + path};
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{named});
    ASSERT_EQ(dialogs.saveRequests().size(), 1u);
    EXPECT_EQ(dialogs.saveRequests()[0].title, "Save As...");
    EXPECT_EQ(dialogs.saveRequests()[0].pattern, "*.TXT");

    // An unticked track is greyed, not left out; an existing file is replaced.
    page().TrackCheck[0]->click();
    // Clear empties all three boxes, so the unticked track 1 is still written, but as "Track1=".
    page().MCleartrack->click();
    typeInto(1, "x");
    EXPECT_EQ(save(path), "Track1=\r\nTrack2=x\r\nTrack3=");
    // Unticking track 2 greys its box, but its "x" is still saved. Saving over the same path gives
    // the same bytes, not an appended copy.
    page().TrackCheck[1]->click();
    EXPECT_EQ(save(path), "Track1=\r\nTrack2=x\r\nTrack3=");
}

TEST_F(TrackPanel, SaveDataWritesNothingOnCancelAndReportsAFailedWrite)
{
    EXPECT_EQ(save(std::nullopt), "");
    EXPECT_TRUE(dialogs.boxes().empty());
    EXPECT_TRUE(folder.isEmpty());

    // The "missing" folder does not exist, so opening the file fails with ENOENT.
    const std::string nowhere = folder.file("missing/tracks.txt");
    save(nowhere);
    // Only the second box is checked. Its title is the handler's name, and its text joins the
    // error number with the C library's message for it.
    ASSERT_EQ(dialogs.boxes().size(), 2u);
    EXPECT_EQ(dialogs.boxes()[1].title, "mnuFileSaveAsDialog_Click");
    EXPECT_EQ(dialogs.boxes()[1].text, "Error: " + std::to_string(ENOENT) + " "
                                           + std::strerror(ENOENT));
    EXPECT_TRUE(folder.isEmpty());
}

TEST_F(TrackPanel, ACharacterWithoutAByteInTheCodePageIsRefusedBeforeTheDialog)
{
    // Typed as a UTF-8 QString.
    typeInto(1, QString::fromUtf8("\xCE\xA9"));  // Ω
    save(folder.file("tracks.txt"));
    // The data error is raised before the save dialog is asked, so there is no save request and no
    // file.
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
    EXPECT_TRUE(dialogs.saveRequests().empty());
    EXPECT_TRUE(folder.isEmpty());
}

TEST_F(TrackPanel, ClearEmptiesTheBoxesAndEveryCounterOnly)
{
    // Three failed tracks and then three good ones, so every counter is nonzero before Clear.
    readTracks("N\xE1\x1FN\xE3\x1FN\xE5");
    readTracks("Y1\x1FY2\x1FY3");
    window->monitor->CheckRecord->click();
    const std::string trace = traceText();
    // Unticking track 3 before Clear shows that Clear leaves the check boxes and the enabled
    // states alone.
    page().TrackCheck[2]->click();

    click(page().MCleartrack);
    EXPECT_EQ(trackTexts(), (std::array<std::string, 3>{}));
    for (QLabel* counter : page().MCErrorNumS)
        EXPECT_EQ(counter->text(), "0") << counter->objectName().toStdString();
    for (QLabel* counter : page().MCErrorNumS11)
        EXPECT_EQ(counter->text(), "0") << counter->objectName().toStdString();
    EXPECT_EQ(traceText(), trace);
    EXPECT_EQ(page().TrackText[0]->font().pointSizeF(), 12);
    EXPECT_FALSE(page().TrackCheck[2]->isChecked());
    EXPECT_FALSE(page().TrackText[2]->isEnabled());
    // Each of the two reads writes its request and an ENQ; Clear writes nothing to the port.
    EXPECT_TRUE(port.writes().size() == 4u);
}

TEST_F(TrackPanel, TheFramesAndTheirControlsHaveTheirFaces)
{
    struct Face {
        QWidget* control;
        const char* family;
        qreal points;
    };
    MagneticPage& p = page();
    const std::vector<Face> faces{
        {p.McardFrame3, "MS Sans Serif", 9.75},   {p.MreadOption1, "MS Serif", 8.25},
        {p.MreadOption2, "MS Serif", 8.25},       {p.ReadCardComm, "MS Serif", 8.25},
        {p.ReReadCardComm, "MS Serif", 8.25},     {p.TrackCheck[0], "MS Sans Serif", 9.75},
        {p.TrackCheck[1], "MS Sans Serif", 9.75}, {p.TrackCheck[2], "MS Sans Serif", 9.75},
        {p.MCleartrack, "MS Sans Serif", 9.75},   {p.MCARDSave, "MS Sans Serif", 9.75},
        {p.TrackText[0], "MS Serif", 8.25},       {p.TrackText[2], "MS Serif", 8.25},
        {p.McardFrame4, "MS Sans Serif", 9.75},
    };
    for (const Face& f : faces) {
        // This names the control in any failure message from the loop.
        SCOPED_TRACE(f.control->objectName().toStdString());
        EXPECT_EQ(f.control->font().family(), f.family);
        EXPECT_EQ(f.control->font().pointSizeF(), f.points);
    }
}

TEST_F(TrackPanel, UntickingATrackGreysItsBoxAndKeepsItsText)
{
    // Both colours come from the page's own active palette, so the test holds whatever style is in
    // use.
    const QColor captionText = page().palette().color(QPalette::Active, QPalette::HighlightedText);
    const QColor grey = page().palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(background(1), captionText);  // as the model choice left it
    typeInto(1, "kept");

    page().TrackCheck[1]->click();
    EXPECT_FALSE(page().TrackText[1]->isEnabled());
    EXPECT_EQ(background(1), grey);
    EXPECT_EQ(trackTexts()[1], "kept");
    // Only the clicked track's box changes.
    EXPECT_TRUE(page().TrackText[0]->isEnabled());

    // Ticking again restores both the enabled state and the colour, and the text survives both
    // changes.
    page().TrackCheck[1]->click();
    EXPECT_TRUE(page().TrackText[1]->isEnabled());
    EXPECT_EQ(background(1), captionText);
    EXPECT_EQ(trackTexts()[1], "kept");
}

class ClearReader : public test::MagneticFixture {
protected:
    ClearReader() { ready(1); }  // the MRD-617, the one model that enables the button

    // The command that the reader rules in these tests are keyed on.
    const Bytes kClear{0x47, 0x30};
};

TEST_F(ClearReader, RefusesWithoutAModelOrAPortAndLeavesThePanel)
{
    window->monitor->append("earlier\r\n");
    // With the port flag false, the click is refused before anything is written.
    window->session.PortOpenFlag = false;
    click(page().Type617ClearData);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kPortSetupFirst)});

    // An empty type label means no model is chosen. The handler is called directly, so it runs
    // whatever the button's enabled state.
    window->setTypeLabel("");
    dialogs.clear();
    page().Type617ClearData_Click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox(kChooseModelFirst)});
    EXPECT_EQ(traceText(), "earlier\r\n");
    EXPECT_TRUE(port.writes().empty());
}

TEST_F(ClearReader, ShowsWhatTheReaderAnswered)
{
    using Answer = std::function<void(SimReader::Rule&)>;
    struct Case {
        const char* what;
        Answer answer;
        std::vector<Box> boxes;
    };
    // Builds an answer that sends the given reply text.
    const auto reply = [](std::string text) {
        return [text](SimReader::Rule& r) { r.reply(text); };
    };
    const std::vector<Case> cases{
        {"cleared", reply("G0Y"), {ResultBox("Clear Data in Reader", "Clear Data in Reader Success")}},
        {"not cleared", reply("G0N"), {ResultBox("Clear Data in Reader", "Clear Data in Reader Error")}},
        {"other letter", reply("G0Q"), {}},
        {"negative", reply("N0\x02"s), {ReplyErrorBox(2).value()}},
        {"negative with a 'Y' code", reply("N0Y"), {}},
        {"wrong check byte", [](auto& r) { r.reply("G0Y").wrongCheckByte(); },
         {CautionBox("BCC ERROR")}},
        {"silent", [](auto& r) { r.silent(); }, {CommErrorBox()}},
        {"ACK after 100 ms", [](auto& r) { r.reply("G0Y").ackAfter(101ms); }, {CommErrorBox()}},
        {"NAK", [](auto& r) { r.nak(); }, {CommErrorBox()}},
        {"no header", [](auto& r) { r.noHeader(); }, {CommErrorBox()}},
        {"part of the body", [](auto& r) { r.reply("G0Y").partialBody(2); }, {DataErrorBox()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rule = reader.on(kClear);
        // Resetting the rule drops what the previous case set, such as silence or a wrong check
        // byte, before this case adds its own.
        rule = SimReader::Rule{};
        c.answer(rule);
        click(page().Type617ClearData);
        // "other letter" and the negative reply with a 'Y' code expect no box at all.
        EXPECT_EQ(dialogs.boxes(), c.boxes);
    }
}

TEST_F(ClearReader, TracesTheWholeExchange)
{
    reader.on(kClear).reply("G0Y");
    window->monitor->append("earlier\r\n");
    // The text appended before the click does not appear in the trace. The exchange is the
    // request, the reader's ACK, the ENQ, then the reply followed by blank lines.
    click(page().Type617ClearData);
    EXPECT_EQ(traceText(), "SD: 02 00 02 47 30 03 74 \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02 00 03 47 30 59 03 2C \r\n\r\n\r\n");
}

}  // namespace
}  // namespace mrd
