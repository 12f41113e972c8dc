#pragma once

#include <QPoint>
#include <QWidget>

namespace mrd {

// A picture of the MRD-852's card path seen from the side, front on the left: the reader's
// housing, its rollers, the RF and IC stations, and a mark at each of the six places a card can
// be sent to or stopped at (kCardPlaces).
class CardPathPicture : public QWidget {
    Q_OBJECT
public:
    explicit CardPathPicture(QWidget* parent = nullptr);

    // The mark of place 1 to 6, in the picture's own coordinates.
    QPoint mark(int place) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mrd
