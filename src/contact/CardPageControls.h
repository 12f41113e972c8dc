#pragma once

#include "contact/HexByteBox.h"
#include "shell/Twips.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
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
