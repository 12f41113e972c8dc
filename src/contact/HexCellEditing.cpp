#include "contact/HexCellEditing.h"

#include "contact/HexKeyFilter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace mrd {

namespace {

// Focus that leaves for a menu or another window and comes back is no entering or leaving of the
// box: the operator is still on it.
bool staysOnTheBox(const QFocusEvent& focus)
{
    return focus.reason() == Qt::PopupFocusReason || focus.reason() == Qt::ActiveWindowFocusReason;
}

}  // namespace

HexCellEditing::HexCellEditing(std::vector<QLineEdit*> ring, Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), keyFilter_(new HexKeyFilter(this))
{
    ring_.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        QLineEdit* box = ring[i];
        ring_.emplace_back(box);
        indexOf_.insert(box, i);
        if (options_.lengthLimit)
            box->setMaxLength(2);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Filters run last installed first: the ring's own keys, then the key rule.
        box->installEventFilter(keyFilter_);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] { textChanged(i); });
    }
}

QString HexCellEditing::padded(const QString& text)
{
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

bool HexCellEditing::eventFilter(QObject* watched, QEvent* event)
{
    // A box being destroyed is no QLineEdit any more and is left alone.
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto found = indexOf_.constFind(watched);
    if (!box || found == indexOf_.constEnd())
        return false;
    const std::size_t index = *found;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!staysOnTheBox(static_cast<QFocusEvent&>(*event)))
            box->selectAll();
        return false;
    case QEvent::FocusOut:
        if (!staysOnTheBox(static_cast<QFocusEvent&>(*event)))
            pad(index);
        return false;
    case QEvent::KeyPress:
        return keyPressed(index, static_cast<QKeyEvent&>(*event).key());
    case QEvent::KeyRelease: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        return !key.isAutoRepeat() && keyReleased(index, key.key());
    }
    default:
        return false;
    }
}

void HexCellEditing::textChanged(std::size_t index)
{
    QLineEdit* box = ring_[index];
    if (rewriting_ || !box || box->text().size() < 2)
        return;
    if (box->text().size() > 2) {
        const QScopedValueRollback guard(rewriting_, true);
        box->setText(box->text().right(2));
    }
    // The pad step runs when the operator leaves the box or presses a key that moves the focus
    // itself; moving on here as well would take the focus from where the operator sent it.
    if (padding_)
        return;
    if (options_.movesOnlyToEnabled && options_.movesOnlyToEnabled(index)) {
        QLineEdit* next = ring_[(index + 1) % ring_.size()];
        if (!next || !next->isEnabled())
            return;
    }
    moveFocus(index, +1);
}

void HexCellEditing::pad(std::size_t index)
{
    QLineEdit* box = ring_[index];
    if (!box || box->text().size() != 1)
        return;
    const QScopedValueRollback guard(padding_, true);
    box->setText(padded(box->text()));
}

void HexCellEditing::moveFocus(std::size_t from, int step)
{
    const std::size_t count = ring_.size();
    const std::size_t to = step > 0 ? (from + 1) % count : (from + count - 1) % count;
    if (QLineEdit* box = ring_[to])
        box->setFocus(Qt::OtherFocusReason);
}

bool HexCellEditing::keyPressed(std::size_t index, int key)
{
    if (key != Qt::Key_Right && key != Qt::Key_Left)
        return false;
    pad(index);
    moveFocus(index, key == Qt::Key_Right ? +1 : -1);
    return true;
}

bool HexCellEditing::keyReleased(std::size_t index, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        pad(index);
        moveFocus(index, +1);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (QLineEdit* box = ring_[index])
            box->clear();
        return true;
    }
    return false;
}

}  // namespace mrd
