#include "reader/CardPathLeaders.h"

#include "reader/CardPathPicture.h"

#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace mrd {

CardPathLeaders::CardPathLeaders(QWidget* frame, const CardPathPicture& picture,
                                 std::vector<std::pair<QRadioButton*, int>> options)
    : QWidget(frame), picture_(picture), options_(std::move(options))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame->rect());
    raise();
}

void CardPathLeaders::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    const QRect pictureRect(picture_.mapTo(parentWidget(), QPoint(0, 0)), picture_.size());
    for (const auto& [option, place] : options_) {
        // Down from the middle of the option's round button, or up when it stands below.
        QStyleOptionButton style;
        style.initFrom(option);
        const QRect button = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                             &style, option);
        const QRect optionRect = option->geometry();
        const int x = optionRect.left() + button.center().x();
        const bool above = optionRect.bottom() < pictureRect.top();
        const QPoint start(x, above ? optionRect.top() + button.bottom() + 1
                                    : optionRect.top() + button.top() - 1);
        const QPoint edge(x, above ? pictureRect.top() : pictureRect.bottom());
        painter.drawLine(start, edge);
        painter.drawLine(edge, pictureRect.topLeft() + picture_.mark(place));
    }
}

}  // namespace mrd
