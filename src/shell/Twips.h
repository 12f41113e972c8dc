#pragma once

#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string_view>

namespace mrd {

// Window geometry is worked out in twips, 15 to the pixel at 96 dots per inch.
constexpr int twips(int value)
{
    return value / 15;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Gives a control its name, for tests and screen readers, and its place.
template <class W>
W* placed(W* widget, const char* name, QRect geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Places on a tab page are measured from the top of the tab control, tab row included; a Qt page
// starts below its tab row.
constexpr int kTabRowTwips = 360;

inline QRect tabPageRect(int left, int top, int width, int height)
{
    return twipsRect(left, top - kTabRowTwips, width, height);
}

// The small sans-serif face the layouts were measured with; the machine's own sans-serif stands
// in where it is missing.
inline void useWindowFont(QWidget& window)
{
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    window.setFont(font);
}

// The colour of title-bar text as a box's background: the colour some boxes take once they are in
// use (the track boxes per model, the RF key boxes after a sector choice).
inline void useCaptionTextBackground(QWidget& box)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::HighlightedText));
    box.setPalette(palette);
}

}  // namespace mrd
