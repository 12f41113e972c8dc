/*
 * Turns the two status characters of an AP reply into list texts and drawing changes. For the
 * silent poll it also updates the page's dispense flags, its counters and the auto test.
 * decodeShown and decodeSilent share dispenseText and stackerState. Only decodeSilent reaches
 * countSuccess, countError and countEnd, which act only while a DC is pending. Those three end the
 * auto test through the page's Mrd781Controls.
 */
#include "dispenser/Mrd781Status.h"

#include "dispenser/LeadingNumber.h"
#include "dispenser/Mrd781Drawing.h"
#include "link/RateText.h"

namespace mrd {

namespace {

// The texts of the dispense state, '0' to '6'.
constexpr std::string_view kDispenseTexts[] = {
    "Waiting for Dispensing", "Card Is Dispensing",    "Waiting for Card to be Taken",
    "Card Dispense Success",  "Card Dispensing Error", "Card Pre-dispense",
    "Dispensing Command can not be Executed"};

std::optional<std::string_view> dispenseText(char code)
{
    // Example: '3' gives index 3, "Card Dispense Success". Any character outside '0' to '6' gives
    // no text.
    if (code < '0' || code > '6')
        return std::nullopt;
    return kDispenseTexts[code - '0'];
}

}  // namespace

void Mrd781Counters::recomputeRate()
{
    // With no commands the previous rate text stays, so no division by zero occurs.
    if (commands != 0)
        rate = errorRateText(static_cast<std::uint64_t>(errors),
                             static_cast<std::uint64_t>(commands));
}

Mrd781Status::Mrd781Status(Mrd781Controls& controls)
    : drawing(Mrd781Lines()), controls_(&controls)
{
}

void Mrd781Status::stackerState(char stacker)
{
    switch (stacker) {
    case '0':
        LineHigh_display781(drawing, true);
        LineLow_display781(drawing, true);
        break;
    case '1':
        add("Stacker Is Pre-empty");
        LineHigh_display781(drawing, false);
        LineLow_display781(drawing, true);
        break;
    case '2':
        add("Stacker Is Empty");
        LineHigh_display781(drawing, false);
        LineLow_display781(drawing, false);
        break;
    default:
        break;
    }
}

void Mrd781Status::decodeShown(char dispense, char stacker)
{
    if (auto text = dispenseText(dispense))
        add(*text);
    switch (dispense) {
    case '0':
        Line_display781(drawing, true, false, false);
        break;
    case '1':
        Line_display781(drawing, false, true, false);
        break;
    case '2':
        Line_display781(drawing, false, false, true);
        break;
    case '3':
    case '4':
        Line_display781(drawing, false, false, false);
        break;
    default:
        break;
    }
    stackerState(stacker);
}

void Mrd781Status::decodeSilent(char dispense, char stacker)
{
    Mrd781State& s = state;
    // While the stacker is empty, "waiting" is no readiness: only the empty stacker is told.
    if (dispense != '0' || stacker != '2') {
        if (auto text = dispenseText(dispense))
            add(*text);
    }
    switch (dispense) {
    case '0':
        // A waiting unit with an empty stacker does not count as ready.
        if (stacker != '2')
            s.DispenseReady781 = true;
        break;
    case '1':
    case '5':
        s.DispenseReady781 = false;
        break;
    case '2':
        Line_display781(drawing, false, false, true);
        s.DispenseReady781 = false;
        break;
    case '3':
        s.DispenseReady781 = true;
        Line_display781(drawing, false, false, false);
        // Repeated '3' replies over several polls add only one success, because countSuccess needs
        // a pending DC that has not yet been counted.
        countSuccess();
        break;
    case '4':
        s.DispenseReady781 = false;
        countError();
        // Cleared so that the next acknowledged DC can count its success.
        s.SuccessCounted781 = false;
        Line_display781(drawing, false, false, false);
        break;
    case '6':
        s.DispenseReady781 = false;
        countEnd();
        break;
    default:
        break;
    }
    stackerState(stacker);
    // An empty stacker overrides the readiness set above. Example: dispense '3' with stacker '2'
    // first counts the success, then clears readiness. countEnd then does nothing, because
    // countSuccess already cleared the pending flag.
    if (stacker == '2') {
        s.DispenseReady781 = false;
        countEnd();
    }
    // The card waiting in the channel is drawn only while the unit is idle and has cards.
    if (dispense == '0' && stacker != '2')
        Line_display781(drawing, false, false, false);
    // Only stackers '0' and '1' draw the waiting card. Any other stacker character leaves the
    // channel clear from the line before.
    if (dispense == '0' && (stacker == '0' || stacker == '1'))
        Line_display781(drawing, true, false, false);
}

void Mrd781Status::countSuccess()
{
    Mrd781State& s = state;
    if (s.SuccessCounted781 || !s.DispensePending781)
        return;
    ++counters.dispensed;
    s.DispensePending781 = false;
    counters.recomputeRate();
    s.SuccessCounted781 = true;
    if (!s.AutoRunning781)
        return;
    ++s.AutoCount781;
    // The next dispense is armed before the quantity check. If the check stops the test,
    // AutoStop781_Click turns FakaTime781 off again.
    controls_->armFakaTime781();
    const auto quantity = controls_->quantitySetting();
    // The test stops once AutoCount781 reaches the quantity. With "3", the third success gives 3 <
    // 4 and stops the test, while the second gives 3 < 3, which is false.
    if (quantity && leadingNumber(*quantity) < static_cast<double>(s.AutoCount781 + 1))
        controls_->AutoStop781_Click();
}

void Mrd781Status::countError()
{
    if (!state.DispensePending781)
        return;
    ++counters.errors;
    // countEnd clears the pending flag and stops the test, so any counted error ends an auto test.
    countEnd();
}

void Mrd781Status::countEnd()
{
    if (!state.DispensePending781)
        return;
    state.DispensePending781 = false;
    counters.recomputeRate();
    stopTest();
}

void Mrd781Status::stopTest()
{
    if (!state.AutoRunning781)
        return;
    // The flag is cleared before the callback, so any later stopTest call does nothing.
    state.AutoRunning781 = false;
    controls_->AutoStop781_Click();
}

}  // namespace mrd
