#include "contact/HexKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>

namespace mrd {

namespace {

constexpr std::uint16_t kBackspace = 8;
constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kEscape = 27;

// The character codes a key press types, or nothing for a key that types none. Backspace, Enter,
// Escape and Ctrl with a letter type control codes, as they do on the keyboards the rule was made
// for, whatever text the platform puts into the event.
std::optional<QString> typedCodes(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
        return QString(QChar(kBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(kEnter));
    case Qt::Key_Escape:
        return QString(QChar(kEscape));
    // Some platforms put a character into these events; the keys move the focus or edit and
    // type nothing.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return std::nullopt;
    default:
        break;
    }
    if (key.modifiers().testFlag(Qt::ControlModifier) && key.key() >= Qt::Key_A
        && key.key() <= Qt::Key_Z)
        return QString(QChar(static_cast<char16_t>(key.key() - Qt::Key_A + 1)));
    if (key.text().isEmpty())
        return std::nullopt;
    return key.text();
}

}  // namespace

std::uint16_t HexKeyFilter::keyCode(std::uint16_t code)
{
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'F'))
        return code;
    if (code >= 'a' && code <= 'f')
        return static_cast<std::uint16_t>(code - 0x20);
    return 0;
}

bool HexKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return filterKeyPress(watched, static_cast<QKeyEvent&>(*event));
    // An input method would type past the key rule.
    if (event->type() == QEvent::InputMethod)
        return true;
    return false;
}

bool HexKeyFilter::filterKeyPress(QObject* box, QKeyEvent& key)
{
    const std::optional<QString> typed = typedCodes(key);
    if (!typed)
        return false;
    QString kept;
    for (QChar c : *typed) {
        if (const std::uint16_t code = keyCode(c.unicode()))
            kept += QChar(code);
    }
    if (kept.isEmpty())
        return true;
    if (kept == key.text())
        return false;
    // The box types the replaced character as if that key had been pressed; the event comes back
    // through this filter and passes, being upper case.
    QKeyEvent replaced(QEvent::KeyPress, key.key(), key.modifiers(), kept, key.isAutoRepeat(),
                       static_cast<ushort>(key.count()));
    QCoreApplication::sendEvent(box, &replaced);
    return true;
}

}  // namespace mrd
