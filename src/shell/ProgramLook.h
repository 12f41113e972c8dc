#pragma once

#include <QStyle>
#include <QtGlobal>

class QFont;

namespace mrd {

// The windows were laid out for Windows faces ("MS Sans Serif", "Arial", "MS Serif") and for
// Windows buttons, which break a caption too long for one line at its blanks. Makes every window
// of the run look that way: the installed faces that stand in for those (Chinese text falls back
// to the CJK face the install step brings), "MS Sans Serif" 8.25 as every window's font, and push
// buttons that break long captions. main() and every test of windows call it once, before the
// first window is made, so tests measure what the operator sees.
void installProgramLook();

// "MS Sans Serif" 8.25: the font the layouts were measured with; or at another size.
QFont windowFont(qreal points = 8.25);
// "MS Serif" at `points`.
QFont serifFont(qreal points);

// The style hint a style answers with 1 when it breaks push-button captions too long for one line
// at their blanks, as the program's look does (a value of the range Qt leaves to programs).
inline constexpr auto kButtonCaptionsWrap =
    static_cast<QStyle::StyleHint>(QStyle::SH_CustomBase + 1);

}  // namespace mrd
