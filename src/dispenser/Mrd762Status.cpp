/*
 * Decodes the status characters of MRD-762 AP and RF replies into the list, readiness flags,
 * counters and drawing of Mrd762Status, and calls back into the page through Mrd762Controls. Each
 * decoding empties the list, reads the operation, stacker and position characters in that order,
 * then asks the page to show the result. The operation character can end an AP decoding early, and
 * only it counts outcomes and drives the auto test, by arming step timers or running Stop.
 * Position characters are looked up in a table whose rows give the texts, the drawn card and the
 * readiness.
 */
#include "dispenser/Mrd762Status.h"

#include "dispenser/LeadingNumber.h"
#include "dispenser/Mrd762Drawing.h"

#include <array>
#include <utility>

namespace mrd {

namespace {

// A card value that leaves the drawn card where it is.
constexpr int kUnchanged = -1;

// What a card-position character does: its texts, the drawing, and the readiness it gives.
struct PositionRow {
    char code;
    std::array<std::string_view, 2> texts;
    bool emptiesStack;  // all six stack cards hidden
    // The card drawn at 1 to 6, none (0), or kUnchanged unless the last dispense's target is one
    // of those in `byTarget`, which then says where the card stands.
    int card;
    std::array<std::pair<int, int>, 2> byTarget;
    bool dispenseReady;
    bool captureReady;
    bool rfCaptureOnly;  // an RF reply allows only a capture
};

// A byTarget entry that never matches, since CardTarget762 runs from 0 to 6.
constexpr std::pair<int, int> kNoTarget{-1, 0};

// Searched in order by position code; a code that is not listed, such as '5' or '7', changes
// nothing. Row '1' with CardTarget762 at 5 draws the card at 6, with 3 draws it at 5, and with any
// other target leaves the drawing as it was.
constexpr std::array<PositionRow, 12> kPositions{{
    {'0', {}, false, 0, {kNoTarget, kNoTarget}, true, false, false},
    {'1', {"Card Stopped at the Door"}, false, kUnchanged, {{{5, 6}, {3, 5}}}, false, true, false},
    {'2', {}, false, kUnchanged, {{{2, 3}, kNoTarget}}, false, true, false},
    {'3', {"Card Stopped at the Reading Position"}, false, kUnchanged, {{{4, 4}, kNoTarget}},
     false, true, false},
    {'4', {"Card Pre-dispense", "Waiting for Dispensing"}, false, 1, {kNoTarget, kNoTarget}, true,
     false, false},
    {'6', {}, false, kUnchanged, {{{1, 2}, {2, 2}}}, false, true, false},
    {'8', {"Stacker Is Empty"}, true, 0, {kNoTarget, kNoTarget}, false, false, false},
    {'9', {"Stacker Is Empty"}, true, 6, {kNoTarget, kNoTarget}, false, true, false},
    {'A', {}, false, 3, {kNoTarget, kNoTarget}, true, true, true},
    {'B', {"Stacker Is Empty"}, false, 4, {kNoTarget, kNoTarget}, true, true, true},
    {'C', {"Stacker Is Empty"}, false, 1, {kNoTarget, kNoTarget}, true, true, true},
    {'E', {"Stacker Is Empty"}, false, 2, {kNoTarget, kNoTarget}, true, true, true},
}};

}  // namespace

// Only a pointer to the controls is kept, so they must outlive this object; the page passes itself
// and holds the status as one of its members.
Mrd762Status::Mrd762Status(Mrd762Controls& controls)
    : drawing(Mrd762Lines()), controls_(&controls)
{
}

void Mrd762Status::AP_Status_Process762(char bin, char operation, char stacker, char position)
{
    // The list holds only this decoding's texts; the page shows them once decoding ends.
    List7621.clear();
    if (bin == '1') {
        add("Error Card Bin Is Full");
    } else if (bin == '2') {
        add("Dispenser Error Alarm");
        // If the position character matches a row, this readiness is replaced, because position
        // sets readiness last.
        setReady(false, false);
    }
    // For a busy AP reply operation returns false, so the stacker and position characters are
    // skipped.
    if (this->operation(Reply::Ap, operation)) {
        this->stacker(Reply::Ap, stacker);
        this->position(Reply::Ap, position);
    }
    controls_->showStatus();
}

void Mrd762Status::RF_Status_Process762(char operation, char stacker, char position)
{
    List7621.clear();
    // RF decodes all three characters even while the unit is busy, and never touches the counters
    // or the auto test.
    this->operation(Reply::Rf, operation);
    this->stacker(Reply::Rf, stacker);
    this->position(Reply::Rf, position);
    controls_->showStatus();
}

bool Mrd762Status::operation(Reply reply, char code)
{
    const bool ap = reply == Reply::Ap;
    switch (code) {
    case '0':
        success(reply);
        return true;
    case '1':  // capture error
        // An error is counted only for an AP reply with a capture pending, so a repeated error
        // reply counts once; an RF reply clears the pending flag without counting it.
        if (ap && state.CapturePending762) {
            disableCommands();
            ++counters.captureErrors;
            counters.recomputeCaptureRate();
        }
        state.CapturePending762 = false;
        clearLastOutcome();
        add("Card Capture Error");
        if (ap)
            stopOnError();
        return true;
    case '2':  // dispense error
        if (ap && state.DispensePending762) {
            disableCommands();
            ++counters.dispenseErrors;
        }
        state.DispensePending762 = false;
        // Unlike a capture error, the rate is recomputed on every AP dispense error, whether or
        // not a dispense was pending.
        if (ap)
            counters.recomputeDispenseRate();
        clearLastOutcome();
        add("Card Dispense Error");
        if (ap)
            stopOnError();
        return true;
    case '4':  // capture in progress
    case '8':  // dispense in progress
        if (ap)
            disableCommands();
        clearLastOutcome();
        (code == '4' ? state.CapturePending762 : state.DispensePending762) = true;
        add(code == '4' ? "Card Is Capturing" : "Card Is Dispensing");
        // An AP reply of a busy unit says nothing about its stack or card worth drawing.
        return !ap;
    default:
        return true;
    }
}

void Mrd762Status::success(Reply reply)
{
    const bool ap = reply == Reply::Ap;
    // A success seen earlier stays on the list on every idle status until something clears it.
    if (state.LastDispenseOk762) {
        add("Card Dispense Success");
        if (ap)
            setReady(false, true);
    } else if (state.LastCaptureOk762) {
        add("Card Capture Success");
        if (ap)
            setReady(true, false);
    }

    // A pending dispense takes precedence over a pending capture, so each reply counts at most one
    // outcome.
    if (state.DispensePending762) {
        state.DispensePending762 = false;
        if (ap) {
            ++counters.dispensed;
            counters.recomputeDispenseRate();
        }
        add("Card Dispense Success");
        state.LastDispenseOk762 = true;
        state.LastCaptureOk762 = false;
        // In door-capture mode the next step looks for the card at the door. In out mode the next
        // dispense is armed first, and then the quantity check may run Stop.
        if (ap && state.AutoRunning762) {
            ++state.AutoCount762;
            if (state.DoorCaptureMode762) {
                controls_->armStepTimer(StepTimer762::shoukatime762);
            } else if (state.OutMode762) {
                controls_->armStepTimer(StepTimer762::fakatime7622);
                quantityCheck();
            }
        }
    } else if (state.CapturePending762) {
        state.CapturePending762 = false;
        if (ap) {
            ++counters.captured;
            counters.recomputeCaptureRate();
        }
        add("Card Capture Success");
        state.LastDispenseOk762 = false;
        state.LastCaptureOk762 = true;
        // The quantity counts after every capture, a test running or not.
        if (ap && !quantityCheck() && state.AutoRunning762 && state.DoorCaptureMode762)
            controls_->armStepTimer(StepTimer762::fakatime7621);
    }
}

void Mrd762Status::stacker(Reply reply, char code)
{
    const bool ap = reply == Reply::Ap;
    switch (code) {
    case '0':  // filled above the pre-empty point
        // '0' shows all six stack cards; '1' hides only the upper three and leaves the lower half
        // as it was.
        LineHigh_display762(drawing, true);
        LineLow_display762(drawing, true);
        break;
    case '1':  // pre-empty
        add("Stacker Is Pre-empty");
        if (ap)
            setReady(true, false);
        LineHigh_display762(drawing, false);
        break;
    case '2':
    case '3':  // jam
        add("Card Dispenser Clip Card");
        if (ap)
            disableCommands();
        break;
    case '4':  // double feed
        add("Card Overlapped");
        if (ap)
            disableCommands();
        break;
    default:
        break;
    }
}

void Mrd762Status::position(Reply reply, char code)
{
    for (const PositionRow& row : kPositions) {
        if (row.code != code)
            continue;
        for (std::string_view text : row.texts)
            if (!text.empty())
                add(text);
        if (row.emptiesStack) {
            LineHigh_display762(drawing, false);
            LineLow_display762(drawing, false);
        }
        // Example: code '6' with target 2 matches the second pair and draws the card at 2. With
        // target 0 no pair matches, so card stays kUnchanged and the drawing is not touched.
        int card = row.card;
        for (const auto& [target, at] : row.byTarget)
            if (card == kUnchanged && target == state.CardTarget762)
                card = at;
        if (card != kUnchanged)
            showCardAt762(drawing, card);
        // This readiness replaces any that the bin, operation or stacker character set earlier in
        // the same decoding; for rows 'A' to 'E' an RF reply allows a capture only.
        if (reply == Reply::Rf && row.rfCaptureOnly)
            setReady(false, true);
        else
            setReady(row.dispenseReady, row.captureReady);
        // Each code appears once in the table, so the first match ends the search.
        return;
    }
}

void Mrd762Status::setReady(bool dispense, bool capture)
{
    state.DispenseReady762 = dispense;
    state.CaptureReady762 = capture;
}

void Mrd762Status::clearLastOutcome()
{
    state.LastDispenseOk762 = false;
    state.LastCaptureOk762 = false;
}

void Mrd762Status::disableCommands()
{
    setReady(false, false);
    controls_->disableCommandButtons();
}

void Mrd762Status::stopOnError()
{
    if (!state.AutoRunning762)
        return;
    // The flag is cleared before Stop runs, so a decoding nested inside Stop's exchanges does not
    // run Stop a second time.
    state.AutoRunning762 = false;
    controls_->showStatus();
    controls_->Autostop762_Click();
}

bool Mrd762Status::quantityCheck()
{
    const auto quantity = controls_->quantitySetting();
    // Stops once the count reaches the setting. With 5 set, a count of 4 gives 5 >= 5 and the test
    // goes on; a count of 5 gives 5 < 6 and Stop runs. An unticked box never stops the test.
    if (!quantity || leadingNumber(*quantity) >= static_cast<double>(state.AutoCount762) + 1.0)
        return false;
    controls_->showStatus();
    controls_->Autostop762_Click();
    return true;
}

}  // namespace mrd
