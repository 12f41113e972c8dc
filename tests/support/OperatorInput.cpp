#include "support/OperatorInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <stdexcept>

namespace mrd::test {

namespace {

// The window of `widget` shown and holding the keyboard, as after the operator's click into it.
void activate(QWidget& widget)
{
    QWidget* window = widget.window();
    if (!window->isVisible())
        window->show();
    if (!window->isActiveWindow())
        QApplication::setActiveWindow(window);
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
        throw std::logic_error("the box does not take the focus: " + box.objectName().toStdString());
    QTest::keyClick(&focused(), Qt::Key_A, Qt::ControlModifier);  // select all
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
