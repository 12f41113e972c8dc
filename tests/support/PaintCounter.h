#pragma once

#include "support/FakeWindowTimers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace mrd::test {

// Counts how often a widget is painted (with `andInside`, any widget inside it as well): each
// paint of a shown window is work for the display. Paints come from the event loop, so count
// after QCoreApplication::processEvents().
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& watched, bool andInside = false)
        : watched_(watched), andInside_(andInside)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count() const { return count_; }
    void reset() { count_ = 0; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget == &watched_ || (andInside_ && widget && watched_.isAncestorOf(widget)))
                ++count_;
        }
        return false;
    }

private:
    QWidget& watched_;
    bool andInside_;
    int count_ = 0;
};

// Fires the next `ticks` due timer ticks, letting each one's paints happen before the next, as the
// event loop does between them. False when no timer was armed for one of them.
inline bool fireAndPaint(FakeWindowTimers& timers, int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        if (!timers.fireNext())
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

}  // namespace mrd::test
