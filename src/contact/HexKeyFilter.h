#pragma once

#include <QObject>

#include <cstdint>

class QKeyEvent;

namespace mrd {

// The key rule of every filtered hex entry box: "a" to "f" are taken as "A" to "F", the hex digits
// pass, and every other typed character is dropped, Backspace, Enter, Escape and the control codes
// of the clipboard shortcuts included. Keys that type no character (Delete, the arrows, Home, End)
// keep their usual editing effect. Text that arrives without a key (pasted through the context
// menu, dropped) is not filtered.
//
// One filter can watch any number of boxes: install it with QObject::installEventFilter.
class HexKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The rule on one character code: the code to type instead, 0 to drop the key.
    static std::uint16_t keyCode(std::uint16_t code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKeyPress(QObject* box, QKeyEvent& key);
};

}  // namespace mrd
