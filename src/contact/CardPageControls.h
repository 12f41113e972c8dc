#pragma once

#include "contact/HexByteBox.h"
#include "contact/UnfilteredByteBox.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace mrd {

// The controls the memory-card pages are made of, named and, where the page has places for
// them, placed.

inline QPushButton* commandButton(QWidget* page, const char* name, const char* caption,
                                  QRect place = {})
{
    return placed(new QPushButton(caption, page), name, place);
}

inline HexByteBox* byteBox(QWidget* page, const char* name, std::string_view defaultText,
                           QRect place = {})
{
    return placed(new HexByteBox(qtext(defaultText), page), name, place);
}

inline UnfilteredByteBox* unfilteredByteBox(QWidget* page, const char* name,
                                            std::string_view defaultText, QRect place = {})
{
    return placed(new UnfilteredByteBox(qtext(defaultText), page), name, place);
}

// A drop-down list without free text, starting with no item chosen.
inline QComboBox* choiceList(QWidget* page, const char* name, std::span<const std::string_view> items,
                             QRect place = {})
{
    auto* list = placed(new QComboBox(page), name, place);
    for (std::string_view item : items)
        list->addItem(qtext(item));
    list->setCurrentIndex(-1);
    return list;
}

// Widens a list that is too narrow for its longest item in the face it now has: into the room
// before `rightLimit` (the x of the control to its right, a few pixels kept free) first, then to
// the left. Never narrows.
inline void fitLongestItem(QComboBox* list, int rightLimit)
{
    constexpr int kGap = 3;
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int grow = list->sizeHint().width() - list->width();
    if (grow <= 0)
        return;
    QRect place = list->geometry();
    const int right = std::clamp(rightLimit - kGap - 1 - place.right(), 0, grow);
    place.adjust(right - grow, 0, right, 0);
    list->setGeometry(place);
}

inline QLabel* pageLabel(QWidget* page, const char* name, const char* caption, QRect place = {})
{
    return placed(new QLabel(caption, page), name, place);
}

// Some pages' buttons use the window's face at a larger size.
inline void useButtonSize(QPushButton* button, qreal points)
{
    QFont font;  // only the size is set: the face still follows the window's
    font.setPointSizeF(points);
    button->setFont(font);
}

// A box's text as a command reads it when it runs.
inline std::function<std::string()> textOf(const QLineEdit* box)
{
    return [box] { return box->text().toStdString(); };
}

}  // namespace mrd
