#pragma once

#include "dispenser/LineDrawing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrd {

// What the MRD-781's status decoding drives outside its own state: the auto test.
class Mrd781Controls {
public:
    virtual ~Mrd781Controls() = default;
    // The auto test's "Stop ", run at once; the decoding goes on after it.
    virtual void AutoStop781_Click() = 0;
    // The pause before the test's next dispense: FakaTime781 at 2000 ms, on.
    virtual void armFakaTime781() = 0;
    // The text of the quantity box while "Q'ty Setting" is ticked; nullopt while it is not.
    virtual std::optional<std::string> quantitySetting() = 0;
};

// The MRD-781 page's flags, as its load leaves them.
struct Mrd781State {
    bool DispensePending781 = false;  // a DC was acknowledged, its outcome not counted yet
    bool SuccessCounted781 = false;   // the current DC's success has been counted
    bool DispenseReady781 = false;    // the last silent status allowed a dispense
    bool AutoRunning781 = false;      // the auto test runs
    std::int64_t AutoCount781 = 0;    // successes counted in the auto test
};

// The four counters of the "Dispense(DC)" frame.
struct Mrd781Counters {
    std::int64_t commands = 0;  // Label7815 "Card Dispensing Command q'ty": DCs acknowledged
    std::int64_t dispensed = 0; // Label7816 "Card Dispensing q'ty"
    std::int64_t errors = 0;    // Label7817 "Error q'ty": DCs not acknowledged, errors reported
    std::string rate = "0";     // Label7818 " Error Rate (%)"

    // errors / commands in percent, in full ("33.3333333333333"); kept while no command counts.
    void recomputeRate();
};

// Everything the MRD-781 page shows of its dispenser and the decoding of the two status
// characters of its AP reply: the dispense state ('0' to '6') and the stacker state ('0' to '2').
// The visible exchange ("Status(AP)") only shows them; the silent one of the poll also keeps the
// readiness for a dispense, counts each dispense's outcome and drives the auto test.
//
// A character that no table names changes nothing for its place. The list holds the texts of the
// latest decoding only; the drawing keeps its state until a character calls for a change.
class Mrd781Status {
public:
    explicit Mrd781Status(Mrd781Controls& controls);

    Mrd781State state;
    Mrd781Counters counters;
    LineDrawing drawing;                // the "Card Dispenser" frame
    std::vector<std::string> List7811;  // the status list
    std::string MRD781BACKVELUE;        // the characters of the last visible status

    // The characters of a reply to "Status(AP)": texts and drawing only.
    void decodeShown(char dispense, char stacker);
    // The characters of a silent reply: texts, drawing, readiness, counting and the auto test.
    void decodeSilent(char dispense, char stacker);

private:
    void add(std::string_view text) { List7811.emplace_back(text); }
    // The stacker character: its text and the six cards of the stack.
    void stackerState(char stacker);
    void countSuccess();
    void countError();
    // The pending dispense ends (uncounted, for a refusal or an empty stacker) and a test with it.
    void countEnd();
    void stopTest();

    Mrd781Controls* controls_;
};

}  // namespace mrd
