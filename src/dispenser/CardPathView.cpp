#include "dispenser/CardPathView.h"

#include "shell/Twips.h"

#include <QPainter>

namespace mrd {

namespace {

// A card is drawn thicker than a wall, with a dark edge, so that a card in the window colour stands
// out from the frame's background and from the floor it lies on.
constexpr int kCardWidth = 3;
constexpr int kCardEdgeWidth = 5;
constexpr int kWallWidth = 1;

}  // namespace

CardPathView::CardPathView(const LineDrawing& drawing, QWidget* frame)
    : QWidget(frame), drawing_(drawing), shown_(drawing.visibility())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame->rect());
}

void CardPathView::showDrawing()
{
    if (drawing_.visibility() == shown_)
        return;
    shown_ = drawing_.visibility();
    update();
}

void CardPathView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto shapes = drawing_.shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!drawing_.visible(i))
            continue;
        const LineShape& shape = shapes[i];
        const QLine line(twips(shape.x1), twips(shape.y1), twips(shape.x2), twips(shape.y2));
        if (shape.card) {
            painter.setPen(QPen(palette().color(QPalette::Dark), kCardEdgeWidth, Qt::SolidLine,
                                Qt::SquareCap));
            painter.drawLine(line);
            painter.setPen(QPen(palette().color(QPalette::Base), kCardWidth, Qt::SolidLine,
                                Qt::FlatCap));
        } else {
            painter.setPen(QPen(palette().color(QPalette::WindowText), kWallWidth));
        }
        painter.drawLine(line);
    }
}

}  // namespace mrd
