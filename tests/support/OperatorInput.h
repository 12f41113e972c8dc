#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QString>

namespace mrd::test {

// The keyboard and the mouse as the operator uses them, for tests of windows: the keys go to the
// control that has the focus, so whatever a box does with typed text (key rules, completion,
// moving the focus on) happens as it does on the bench. The calls that name a control first show
// its window and give it the keyboard; a control the operator could not reach (hidden, on a page
// not in front, or taking no focus) is a mistake of the test and throws std::logic_error.

// Clicks into `box`, selects what it holds and types `text` key by key.
void typeInto(QWidget& box, const QString& text);
// Types `text` key by key into whatever has the focus.
void typeKeys(const QString& text);
// Presses and releases one key, e.g. Qt::Key_Return, on whatever has the focus.
void typeKey(int key);
// Shows `window` in front holding the keyboard, the focus where the window puts it as it opens.
void showInFront(QWidget& window);
// Gives `control` the keyboard as the Tab key would, then presses and releases `key` on it.
void pressKeyOn(QWidget& control, int key);
// Turns the mouse wheel over `control` by `notches` (positive: away from the operator, up).
void turnWheel(QWidget& control, int notches);
// Opens the list of `box` and clicks its entry `item`, which must be there.
void chooseFromList(QComboBox& box, const QString& item);
// Clicks `button` with the mouse, which also takes the focus from the box that had it.
void click(QAbstractButton& button);

}  // namespace mrd::test
