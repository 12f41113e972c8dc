#pragma once

#include "dispenser/LineDrawing.h"

#include <QWidget>

#include <vector>

namespace mrd {

// Paints a card path drawing: its walls and marks in the window's text colour, its cards in the
// system window colour, each shape only while the drawing shows it. Sits over its whole frame,
// whose twips it uses; call showDrawing() after the drawing may have changed.
class CardPathView : public QWidget {
    Q_OBJECT
public:
    CardPathView(const LineDrawing& drawing, QWidget* frame);

    // Repaints when the drawing shows other shapes than it did at the last call, and only then:
    // the background polls call it after every tick, and each repaint goes to the display.
    void showDrawing();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LineDrawing& drawing_;
    std::vector<bool> shown_;  // the drawing's shapes as the last call found them
};

}  // namespace mrd
