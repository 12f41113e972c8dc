#pragma once

#include "dispenser/LineDrawing.h"
#include "dispenser/Mrd762Counters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mrd {

// The auto test's step timers, which the status decoding arms.
enum class StepTimer762 { shoukatime762, fakatime7621, fakatime7622 };

// What the MRD-762's status decoding drives outside its own state: two buttons, the auto test,
// and the window that shows the state.
class Mrd762Controls {
public:
    virtual ~Mrd762Controls() = default;
    // "Dispense(DC)" and "Capture(CP)" disabled.
    virtual void disableCommandButtons() = 0;
    // The auto test's "Stop", run at once, its exchanges included; the decoding goes on after it.
    virtual void Autostop762_Click() = 0;
    // A step of the auto test armed: 3000 ms, on.
    virtual void armStepTimer(StepTimer762 timer) = 0;
    // The text of the quantity box while "Q'ty Setting" is ticked; nullopt while it is not.
    virtual std::optional<std::string> quantitySetting() = 0;
    // The status list, the counters or the drawing have changed.
    virtual void showStatus() = 0;
};

// What the MRD-762 page keeps between its handlers, its timer steps and the status decoding.
// Everything starts as the window's load leaves it.
struct Mrd762State {
    bool Idle762 = true;             // no MRD-762 command or timer step is running
    bool CardInPath762 = false;      // the last silent status had a card at the door or in the path
    bool DispenseDone762 = false;    // a dispense was acknowledged since load or the last setup
    bool DispenseReady762 = false;   // the status allows a dispense
    bool CaptureReady762 = false;    // the status allows a capture
    bool DispensePending762 = false; // a dispense is under way, its outcome not counted yet
    bool CapturePending762 = false;  // the same for a capture
    bool LastDispenseOk762 = false;  // the last outcome seen was a dispense success
    bool LastCaptureOk762 = false;   // the last outcome seen was a capture success
    int CardTarget762 = 0;           // where the last dispense command sends the card, 0 to 6
    bool AutoRunning762 = false;     // an auto test runs
    std::int64_t AutoCount762 = 0;   // dispenses counted in the auto test
    bool DoorCaptureMode762 = false; // the test dispenses to the door and captures again
    bool OutMode762 = false;         // the test dispenses out of the door
};

// Everything the MRD-762 page shows of its dispenser, and the decoding of the status characters
// of its AP and RF replies into it: the status list, the readiness of dispense and capture, the
// counted outcomes with their error rates, and the drawing of the stack and the card path.
//
// A character that no table names changes nothing for its place. The list holds the texts of the
// latest decoding only; the drawing keeps its state until a character calls for a change.
class Mrd762Status {
public:
    explicit Mrd762Status(Mrd762Controls& controls);

    Mrd762State state;
    Mrd762Counters counters;
    LineDrawing drawing;                // the "Card Dispenser" frame
    std::vector<std::string> List7621;  // the status list

    // The four status characters of an AP reply, in reply order. Counts the outcome of a pending
    // dispense or capture and drives the auto test.
    void AP_Status_Process762(char bin, char operation, char stacker, char position);
    // The three status characters of an RF reply. Counts nothing and leaves the buttons, the
    // timers and the auto test alone; an outcome it ends is never counted.
    void RF_Status_Process762(char operation, char stacker, char position);

private:
    enum class Reply { Ap, Rf };

    // False when the decoding ends with the operation character.
    bool operation(Reply reply, char code);
    void success(Reply reply);
    void stacker(Reply reply, char code);
    void position(Reply reply, char code);

    void add(std::string_view text) { List7621.emplace_back(text); }
    void setReady(bool dispense, bool capture);
    void clearLastOutcome();
    void disableCommands();
    void stopOnError();
    // Runs "Stop" once the quantity set is reached; whether it did.
    bool quantityCheck();

    Mrd762Controls* controls_;
};

}  // namespace mrd
