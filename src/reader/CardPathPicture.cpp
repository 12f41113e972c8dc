#include "reader/CardPathPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

namespace mrd {

namespace {

// Where each place lies along the path, as a share of the picture's width: outside the front
// slot, just inside it, under the RF antenna, on the IC contacts, inside the rear slot, outside it.
constexpr std::array<double, 6> kPlaceAt{0.05, 0.20, 0.38, 0.56, 0.80, 0.95};
constexpr double kHousingLeft = 0.12;
constexpr double kHousingRight = 0.88;
constexpr std::array<double, 5> kRollersAt{0.15, 0.30, 0.47, 0.66, 0.85};

}  // namespace

CardPathPicture::CardPathPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName("Picture1");
}

QPoint CardPathPicture::mark(int place) const
{
    const double share = kPlaceAt.at(static_cast<std::size_t>(place - 1));
    return QPoint(static_cast<int>(share * width()), height() / 2);
}

void CardPathPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double pathY = h / 2;

    // The housing, with a slot at either end.
    const QRectF housing(kHousingLeft * w, h * 0.12, (kHousingRight - kHousingLeft) * w, h * 0.76);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(QColor(0xD4, 0xD8, 0xDC));
    painter.drawRoundedRect(housing, 4, 4);
    painter.setBrush(QColor(0x70, 0x70, 0x70));
    for (const double x : {housing.left(), housing.right()})
        painter.drawRect(QRectF(x - 2, pathY - h * 0.22, 4, h * 0.44));

    // The RF antenna above the path and the IC contact head below it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x20, 0x60, 0xA0), 1.2));
    const double rfX = kPlaceAt[2] * w;
    for (int ring = 0; ring < 3; ++ring) {
        const double inset = ring * 3.0;
        painter.drawRect(QRectF(rfX - 16 + inset, h * 0.17 + inset, 32 - 2 * inset, h * 0.2 - inset));
    }
    const double icX = kPlaceAt[3] * w;
    painter.setPen(QPen(QColor(0xA0, 0x80, 0x20), 1.2));
    painter.setBrush(QColor(0xE8, 0xC8, 0x60));
    painter.drawRect(QRectF(icX - 12, pathY + 6, 24, h * 0.16));

    // Roller pairs that carry the card.
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(QColor(0x90, 0x90, 0x90));
    for (const double share : kRollersAt) {
        painter.drawEllipse(QPointF(share * w, pathY - 5), 4, 4);
        painter.drawEllipse(QPointF(share * w, pathY + 5), 4, 4);
    }

    // The card path from outside the front to outside the rear.
    painter.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
    painter.drawLine(QPointF(0, pathY), QPointF(w, pathY));

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(0xE0, 0x20, 0x20));
    for (int place = 1; place <= static_cast<int>(kPlaceAt.size()); ++place)
        painter.drawEllipse(QPointF(mark(place)), 4, 4);
}

}  // namespace mrd
