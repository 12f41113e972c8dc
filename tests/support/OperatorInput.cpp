#include "support/OperatorInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>

#include <stdexcept>

namespace mrd::test {

namespace {

// The window of `widget` shown and holding the keyboard, as after the operator's click into it.
// A control on a page that is not in front, or under a hidden frame, is out of the operator's
// reach: the test must bring it forward first.
void activate(QWidget& widget)
{
    QWidget* window = widget.window();
    if (!window->isVisible())
        window->show();
    if (!window->isActiveWindow())
        QApplication::setActiveWindow(window);
    if (!widget.isVisible())
        throw std::logic_error("the operator cannot see " + widget.objectName().toStdString());
}

QWidget& focused()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        throw std::logic_error("no control has the keyboard focus");
    return *focus;
}

}  // namespace

void typeInto(QWidget& box, const QString& text)
{
    activate(box);
    box.setFocus(Qt::MouseFocusReason);
    if (!box.hasFocus())
        throw std::logic_error("the box takes no focus: " + box.objectName().toStdString());
    // Selected as with the mouse: a box's key rule may drop Ctrl+A.
    if (auto* combo = qobject_cast<QComboBox*>(&box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        plain->selectAll();
    else
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    typeKeys(text);
}

void typeKeys(const QString& text)
{
    // One key at a time to wherever the focus is then: a box may move it on as it fills.
    for (QChar c : text)
        QTest::keyClicks(&focused(), QString(c));
}

void typeKey(int key)
{
    QTest::keyClick(&focused(), static_cast<Qt::Key>(key));
}

void showInFront(QWidget& window)
{
    activate(window);
}

void pressKeyOn(QWidget& control, int key)
{
    activate(control);
    control.setFocus(Qt::TabFocusReason);
    if (!control.hasFocus())
        throw std::logic_error("the control takes no focus: " + control.objectName().toStdString());
    typeKey(key);
}

void turnWheel(QWidget& control, int notches)
{
    activate(control);
    const QPointF at = QRectF(control.rect()).center();
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&control, &wheel);
}

void chooseFromList(QComboBox& box, const QString& item)
{
    const int index = box.findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        throw std::logic_error("no such entry in the list: " + item.toStdString());
    activate(box);
    box.showPopup();
    QAbstractItemView* list = box.view();
    const QModelIndex entry = list->model()->index(index, box.modelColumn(), box.rootModelIndex());
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    if (list->isVisible())
        box.hidePopup();
}

void click(QAbstractButton& button)
{
    activate(button);
    QTest::mouseClick(&button, Qt::LeftButton);
}

}  // namespace mrd::test
