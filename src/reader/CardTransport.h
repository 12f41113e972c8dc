#pragma once

#include "link/WindowTimer.h"

#include <QObject>

#include <memory>

namespace mrd {

class ReaderMain;

// The buttons of the frame "Common" that move cards: "Eject" (or "Move Card" on the MRD-852),
// "Card Stop Position" and "Enter Control", and the status poll that runs after an eject until a
// card is back in the reader.
class CardTransport : public QObject {
    Q_OBJECT
public:
    CardTransport(ReaderMain& main, WindowTimers& timers);
    ~CardTransport() override;

    void IRPOP_Click();
    void IRWeizhi_Click();
    void IRProhibit_Click();

    // The eject of the MRD-743/745 and MRD-954; an accepted eject starts the poll.
    void EjectCard();
    // One tick of the poll: stops the read test's status poll, asks the reader silently whether a
    // card is inside, and when one is, ends the poll and empties the track boxes.
    void PollAfterEject();
    void SetEntryControl954();
    void ReadEntrySetting852();
    void SetEntryControl852();

    // The post-eject poll: off until an eject is accepted, then one tick a second until a card is
    // back in. Whatever starts the continuous read test switches it off first.
    WindowTimer* Timer2;

private:
    ReaderMain& main_;
    std::unique_ptr<WindowTimer> timer2_;
};

}  // namespace mrd
