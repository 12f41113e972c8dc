#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace mrd::test {

// Key presses and releases as the keyboard sends them to the widget that has the focus (or to
// `widget` when given), without an event loop.
inline void pressKey(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {},
                     QWidget* widget = nullptr)
{
    QWidget* target = widget ? widget : QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    // The release goes wherever the focus went meanwhile, as a real keyboard's would.
    QWidget* after = widget ? widget : QApplication::focusWidget();
    if (!after)
        return;
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(after, &up);
}

// Types each character of `text` as its key; letters keep the case they are given in.
inline void typeText(const QString& text, QWidget* widget = nullptr)
{
    for (QChar c : text)
        pressKey(c.toUpper().unicode(), QString(c), {}, widget);
}

}  // namespace mrd::test
