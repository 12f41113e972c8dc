#pragma once

#include "dispenser/LineDrawing.h"

#include <QWidget>

namespace mrd {

// Paints a card path drawing: its walls and marks in the window's text colour, its cards in the
// system window colour, each shape only while the drawing shows it. Sits over its whole frame,
// whose twips it uses; repaint it after the drawing changed.
class CardPathView : public QWidget {
    Q_OBJECT
public:
    CardPathView(const LineDrawing& drawing, QWidget* frame);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const LineDrawing& drawing_;
};

}  // namespace mrd
