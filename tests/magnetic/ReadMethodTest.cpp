// The MRD-617's reading method from "Prohibit Initiative Uploading" on the reader window with the
// simulated reader: the frame the options, ticks and dialog make, and what each answer leaves.
#include "magnetic/MagneticFixture.h"

#include "link/MessageBoxes.h"
#include "magnetic/MRD617SetReadType.h"

#include <QGroupBox>
#include <QRadioButton>

#include <functional>
#include <optional>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using test::SimReader;

// The model list index that ready() chooses for the MRD-617.
constexpr int kMrd617 = 1;  // SeriesList index

// The reader's answer: the settings it took and 'Y' at frame byte 9.
const std::string kTaken = "F01071Y";

// Builds the text of the reading-method frame: two fixed leading bytes, then one byte each for the
// data form, uploads, tracks and reading moment. The cases below pair each byte with the option
// behind it; for example, BIN puts 0x31 third and ASCII puts 0x30 there.
Bytes methodText(std::uint8_t m, std::uint8_t p, std::uint8_t k, std::uint8_t r)
{
    return {0x46, 0x30, m, p, k, r};
}

// All cases of a test run on one window, so an option, tick or reader rule set by one case stays
// for the next unless that case sets it again.
class ReadMethodTest : public test::MagneticFixture {
protected:
    void SetUp() override
    {
        // The detected name is set after ready(), so every click here sees an MRD-617 reader; the
        // "another model" case changes only the type label.
        ready(kMrd617);
        window->session.DetectedModel = "MRD-617";
    }

    // The operator's answer to the dialog: "Read while inserting the card" picked first or not,
    // then OK or Cancel. Notes whether the notice showed at each step.
    void answerDialog(bool inserting, bool ok)
    {
        // Answers the next MRD617SetReadType dialog, which opens inside click(). The flags are
        // captured by value because the handler runs later.
        dialogs.onModal("MRD617SetReadType", [=, this](ModalDialog& modal) {
            auto& dialog = as<MRD617SetReadType>(modal);
            // Label1's visibility is noted on opening and after each option click. Option1 hides
            // the notice and Option2 brings it back, so the notice goes with Option2. The last
            // Option1 click leaves the inserting method chosen when OK is pressed.
            noticeShown.push_back(!dialog.Label1->isHidden());
            if (inserting) {
                dialog.Option1->click();
                noticeShown.push_back(!dialog.Label1->isHidden());
                dialog.Option2->click();
                noticeShown.push_back(!dialog.Label1->isHidden());
                dialog.Option1->click();
            }
            (ok ? dialog.Command1 : dialog.Command2)->click();
            // The page receives the dialog's own result, so Cancel reaches it as a rejected
            // dialog.
            return dialog.result();
        });
    }

    // Collects the notes of every showing in a test, in order.
    std::vector<bool> noticeShown;
};

TEST_F(ReadMethodTest, TheFrameCarriesTheOptionsTheTicksTheNewTickAndTheReadingMoment)
{
    struct Case {
        const char* what;
        bool bin;
        bool ticked;  // "Prohibit Initiative Uploading" before the click
        std::array<bool, 3> tracks;
        bool inserting;
        Bytes text;
    };
    // The ticked flag is the state before click() toggles the box, so the frame carries the
    // opposite. Unticked before gives the prohibit byte 0x31; ticked before gives the permit byte
    // 0x30.
    const std::vector<Case> cases{
        {"ASCII, uploads prohibited, no track, pulling", false, false, {false, false, false},
         false, methodText(0x30, 0x31, 0x30, 0x31)},
        {"BIN, uploads permitted, all tracks, inserting", true, true, {true, true, true}, true,
         methodText(0x31, 0x30, 0x37, 0x30)},
        {"tracks 1 and 3", false, true, {true, false, true}, false,
         methodText(0x30, 0x30, 0x36, 0x31)},
        {"track 2", false, false, {false, true, false}, true, methodText(0x30, 0x31, 0x32, 0x30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (c.bin ? page().MreadOption2 : page().MreadOption1)->click();
        // Only the mismatched boxes are clicked, and clicked rather than set, so the page's
        // handlers see each change as they would an operator's.
        for (std::size_t t = 0; t < 3; ++t)
            if (page().TrackCheck[t]->isChecked() != c.tracks[t])
                page().TrackCheck[t]->click();
        // Set without a click here; click() below toggles the box once more and runs the handler
        // that sends the frame.
        page().ReadCardType617->setChecked(c.ticked);
        // The reader takes each case's frame, so the last frame written is the one compared.
        reader.on(c.text).reply(kTaken);
        answerDialog(c.inserting, true);
        click(page().ReadCardType617);
        ASSERT_FALSE(frames().empty());
        EXPECT_EQ(frames().back(), SimReader::frameFor(c.text));
        // BIN leaves TrackBinMode at -1, ASCII at 0.
        EXPECT_EQ(window->session.TrackBinMode, c.bin ? -1 : 0);
    }
    // Each showing opens on "Read while pulling the card" with its notice, which goes with it.
    const std::vector<bool> pulling{true};
    const std::vector<bool> inserting{true, false, true};
    // Worked through the four cases (pulling, inserting, pulling, inserting), this gives eight
    // values: true; true, false, true; true; true, false, true.
    std::vector<bool> expected;
    for (const Case& c : cases)
        expected.insert(expected.end(), (c.inserting ? inserting : pulling).begin(),
                        (c.inserting ? inserting : pulling).end());
    EXPECT_EQ(noticeShown, expected);
}

TEST_F(ReadMethodTest, EachAnswerLeavesItsBoxesTraceAndControls)
{
    // The prohibit and permit texts differ only in the upload byte, 0x31 against 0x30.
    const Bytes prohibit = methodText(0x30, 0x31, 0x37, 0x31);
    const Bytes permit = methodText(0x30, 0x30, 0x37, 0x31);
    const std::string sentProhibit = "SD: 02 00 06 46 30 30 31 37 31 03 76 \r\n";
    // Every case the reader answers starts with the sent frame, the reader's ACK and the ENQ sent
    // back. The reply lines keep two spaces after 02, and the trace must match them exactly.
    const std::string handshake = sentProhibit + "RD: 06 \r\nSD: 05\r\n";
    struct Case {
        const char* what;
        bool ticked = false;  // before the click
        std::function<void(SimReader::Rule&)> answer = [](SimReader::Rule&) {};
        std::vector<Box> boxes = {};
        std::string trace = {};
        bool readEnabled = true;  // "Read" and the read test's frame afterwards
        bool testFrameEnabled = true;
        bool ok = true;
        std::string model = "MRD-617";
        bool portOpen = true;
    };
    // kTaken is 7 text bytes, a 12-byte frame with 'Y' at index 9. "F010" makes a 9-byte frame
    // with no status and gets the data error box. "F01" makes 8 bytes, gets the comm error box and
    // leaves no RD line. A leading 'N' gives the reply error box despite the 'Y', and a wrong
    // check byte is traced with no box and both controls left as they were.
    const std::vector<Case> cases{
        {.what = "taken, uploads prohibited",
         .answer = [](SimReader::Rule& r) { r.reply(kTaken); },
         .trace = handshake + "RD: 02  00 07 46 30 31 30 37 31 59 03 2E\r\n\r\n",
         .testFrameEnabled = false},
        {.what = "taken, uploads permitted",
         .ticked = true,
         .answer = [](SimReader::Rule& r) { r.reply(kTaken); },
         .trace = "SD: 02 00 06 46 30 30 30 37 31 03 77 \r\nRD: 06 \r\nSD: 05\r\n"
                  "RD: 02  00 07 46 30 31 30 37 31 59 03 2E\r\n\r\n",
         .readEnabled = false},
        {.what = "refused with status N",
         .answer = [](SimReader::Rule& r) { r.reply("F01071N"); },
         .boxes = {ResultBox("Set the Method of Reading", "Set the Method of Reading Error")},
         .trace = handshake + "RD: 02  00 07 46 30 31 30 37 31 4E 03 39\r\n\r\n"},
        {.what = "a negative reply with a status Y",
         .answer = [](SimReader::Rule& r) { r.reply("N0\x01" "071Y"s); },
         .boxes = {ReplyErrorBox(1).value()},
         .trace = handshake + "RD: 02  00 07 4E 30 01 30 37 31 59 03 16\r\n\r\n"},
        {.what = "nine bytes, the status missing",
         .answer = [](SimReader::Rule& r) { r.reply("F010"); },
         .boxes = {DataErrorBox()},
         .trace = handshake + "RD: 02  00 04 46 30 31 30 03 72\r\n\r\n"},
        {.what = "eight bytes",
         .answer = [](SimReader::Rule& r) { r.reply("F01"); },
         .boxes = {CommErrorBox()},
         .trace = handshake + "\r\n"},
        {.what = "a wrong check byte",
         .answer = [](SimReader::Rule& r) { r.reply(kTaken).wrongCheckByte(); },
         .trace = handshake + "RD: 02  00 07 46 30 31 30 37 31 59 03 D1\r\n\r\n"},
        {.what = "no ACK",
         .answer = [](SimReader::Rule& r) { r.silent(); },
         .boxes = {CommErrorBox()},
         .trace = sentProhibit + "\r\n"},
        {.what = "cancelled", .ok = false},
        {.what = "port not set up", .boxes = {CautionBox("Comm. Port Setup First")}, .portOpen = false},
        {.what = "another model",
         .boxes = {CautionBox("No ejection command for this sample")},
         .trace = "earlier trace\r\n",
         .model = "MRD-852"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With MRD-852 the trace keeps "earlier trace". Every MRD-617 case, cancelled and
        // port-not-set-up included, ends with it emptied. So the model check comes before the
        // trace is cleared, and the clearing comes before the port check.
        window->setTypeLabel(c.model);
        window->session.PortOpenFlag = c.portOpen;
        // Both controls are enabled before each click, so each expectation shows what that answer
        // alone did: prohibit disables the test frame, and permit disables Read.
        page().ReadCardComm->setEnabled(true);
        page().McardFrame4->setEnabled(true);
        page().ReadCardType617->setChecked(c.ticked);
        // Both rules are reset so no earlier reply lingers. The answer then goes on the frame the
        // toggle will produce; ticked before means permit.
        reader.on(prohibit) = SimReader::Rule{};
        reader.on(permit) = SimReader::Rule{};
        c.answer(reader.on(c.ticked ? permit : prohibit));
        answerDialog(false, c.ok);
        window->monitor->append("earlier trace\r\n");
        // The write count is taken before the click: cases with no trace, and the other model,
        // must add no write.
        const std::size_t writes = port.writes().size();

        click(page().ReadCardType617);
        EXPECT_EQ(dialogs.boxes(), c.boxes);
        EXPECT_EQ(traceText(), c.trace);
        EXPECT_EQ(page().ReadCardComm->isEnabled(), c.readEnabled);
        EXPECT_EQ(page().McardFrame4->isEnabled(), c.testFrameEnabled);
        if (c.trace.empty() || c.model != "MRD-617") {
            EXPECT_EQ(port.writes().size(), writes);
        }
    }

    // A cancelled dialog still leaves the track form as the options say.
    window->setTypeLabel("MRD-617");
    // BIN is chosen, then the dialog is cancelled: nothing is sent, yet TrackBinMode still becomes
    // -1.
    page().MreadOption2->click();
    answerDialog(false, false);
    const std::size_t writes = port.writes().size();
    click(page().ReadCardType617);
    EXPECT_EQ(port.writes().size(), writes);
    EXPECT_EQ(window->session.TrackBinMode, -1);
}

TEST_F(ReadMethodTest, ACardUploadedWhileTheDialogIsOpenDoesNotSpoilTheAnswer)
{
    // The box is unticked before the click, so the prohibit frame is the one expected.
    const Bytes text = methodText(0x30, 0x31, 0x37, 0x31);
    reader.on(text).reply(kTaken);
    dialogs.onModal("MRD617SetReadType", [&](ModalDialog& modal) {
        auto& dialog = as<MRD617SetReadType>(modal);
        // An ENQ arrives and 2 s pass while the dialog is still open.
        port.inject({0x05});
        clock.advance(2s);
        dialog.Command1->click();
        return dialog.result();
    });
    // Ticks "Record Data", which keeps the monitor's earlier text when the click runs.
    window->monitor->CheckRecord->click();
    window->monitor->append("earlier trace\r\n");
    click(page().ReadCardType617);
    EXPECT_TRUE(dialogs.boxes().empty());
    // The taken, prohibited answer is still read despite the stray ENQ: no box, and the test frame
    // is disabled. The trace also goes straight from the old text to the sent frame, with no line
    // for the ENQ.
    EXPECT_FALSE(page().McardFrame4->isEnabled());
    // "Record Data" keeps what was there.
    EXPECT_TRUE(traceText().starts_with("earlier trace\r\nSD: 02 00 06 46"));
}

}  // namespace
}  // namespace mrd
