#include "shell/ProgramLook.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>

namespace mrd {

namespace {

// Installed with the program (tools/install-deps): Liberation Sans has Arial's widths, so the
// trace panel keeps its line lengths; its narrow cut stands in for "MS Sans Serif", whose captions
// it keeps within the controls the layouts give them at their sizes; Liberation Serif, with the
// widths of Times New Roman, stands in for "MS Serif".
const char* const kWindowFace = "Liberation Sans Narrow";
const char* const kArialFace = "Liberation Sans";
const char* const kSerifFace = "Liberation Serif";

// Push buttons as Windows draws them: a caption too long for one line goes on at its blanks.
class ButtonCaptionStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == kButtonCaptionsWrap)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || !button || !button->icon.isNull()
            || (button->features & QStyleOptionButton::HasMenu)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QRect room = button->rect;
        if (button->state & (State_On | State_Sunken))
            room.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                           proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
        if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
            flags |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, room, flags, button->palette,
                              button->state & State_Enabled, button->text,
                              QPalette::ButtonText);
    }
};

}  // namespace

QFont windowFont(qreal points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

QFont serifFont(qreal points)
{
    QFont font(QStringLiteral("MS Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    return font;
}

void installProgramLook()
{
    // Only where the named face itself is missing, as it is everywhere but on Windows.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QString::fromLatin1(kWindowFace));
    QFont::insertSubstitution(QStringLiteral("Arial"), QString::fromLatin1(kArialFace));
    QFont::insertSubstitution(QStringLiteral("MS Serif"), QString::fromLatin1(kSerifFace));
    QApplication::setFont(windowFont());
    QApplication::setStyle(new ButtonCaptionStyle);
}

}  // namespace mrd
