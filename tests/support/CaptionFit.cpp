#include "support/CaptionFit.h"

#include "shell/ProgramLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

#include <set>

namespace mrd::test {

namespace {

std::string pathOf(const QWidget& widget, const QWidget& window)
{
    std::string path;
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        // Pages of tab controls and other unnamed containers add nothing a reader can find.
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_"))
            path = name.toStdString() + (path.empty() ? "" : "/" + path);
        if (w == &window)
            break;
    }
    if (widget.objectName().isEmpty())
        path += std::string(path.empty() ? "" : "/") + widget.metaObject()->className();
    return path;
}

std::string describe(const QWidget& widget, const QWidget& window, const QString& text)
{
    return pathOf(widget, window) + " \"" + text.toStdString() + "\"";
}

std::string sizes(QSize text, QSize room)
{
    return std::to_string(text.width()) + "x" + std::to_string(text.height()) + " px in "
           + std::to_string(room.width()) + "x" + std::to_string(room.height());
}

// The text of a button as its style draws it: lines broken at the line breaks it holds, the
// mnemonic ampersands taking no room.
QSize buttonTextSize(const QWidget& button, const QString& text)
{
    return QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text);
}

// The same, broken at blanks to lines of `width` as the program's buttons and word-wrapping labels
// break them; a word wider than `width` makes it wider.
QSize wrappedTextSize(const QWidget& widget, const QString& text, int width)
{
    // Measured from the top left: centred in a tall rectangle, the text would start half a pixel
    // off and its rounded rectangle grow by one.
    return QFontMetrics(widget.font())
        .boundingRect(QRect(0, 0, width, 100000),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextWordWrap, text)
        .size();
}

class CaptionWalk {
public:
    explicit CaptionWalk(QWidget& window) : window_(window) {}

    std::vector<std::string> run()
    {
        const bool wasVisible = window_.isVisible();
        window_.show();
        settle();
        visit(window_);
        if (!wasVisible)
            window_.hide();
        return {found_.begin(), found_.end()};
    }

private:
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); }

    void visit(QWidget& widget)
    {
        check(widget);
        if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
            // Each page as the current one: only then is it laid out as the operator sees it.
            const int current = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                settle();
                check(*tabs->tabBar());
                visit(*tabs->widget(i));
            }
            tabs->setCurrentIndex(current);
            settle();
            return;
        }
        for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            visit(*child);
    }

    void check(QWidget& widget)
    {
        if (auto* push = qobject_cast<QPushButton*>(&widget)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            const QRect room =
                push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            const bool wraps = push->icon().isNull()
                               && push->style()->styleHint(kButtonCaptionsWrap, &option, push);
            fits(widget, push->text(),
                 wraps ? wrappedTextSize(*push, push->text(), room.width())
                       : buttonTextSize(widget, push->text()),
                 room);
        } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
            fits(widget, check->text(), buttonTextSize(widget, check->text()),
                 contents(*check, QStyle::SE_CheckBoxContents));
        } else if (auto* radio = qobject_cast<QRadioButton*>(&widget)) {
            fits(widget, radio->text(), buttonTextSize(widget, radio->text()),
                 contents(*radio, QStyle::SE_RadioButtonContents));
        } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
            checkLabel(*label);
        } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
            checkGroupBox(*box);
        } else if (auto* bar = qobject_cast<QTabBar*>(&widget)) {
            checkTabs(*bar);
        }
    }

    template <class Button>
    static QRect contents(Button& button, QStyle::SubElement element)
    {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        return button.style()->subElementRect(element, &option, &button);
    }

    void checkLabel(QLabel& label)
    {
        const QString text = label.text();
        if (text.isEmpty())
            return;
        // Where QLabel itself draws its text.
        QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                   -label.margin());
        int indent = label.indent();
        if (indent < 0 && label.frameWidth() > 0)
            indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (indent > 0) {
            if (label.alignment() & Qt::AlignLeft)
                room.setLeft(room.left() + indent);
            if (label.alignment() & Qt::AlignRight)
                room.setRight(room.right() - indent);
        }

        QSize size;
        const bool rich = label.textFormat() == Qt::RichText
                          || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) {
            QTextDocument document;
            document.setDocumentMargin(0);
            document.setDefaultFont(label.font());
            document.setHtml(text);
            if (label.wordWrap())
                document.setTextWidth(room.width());
            size = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
        } else if (label.wordWrap()) {
            size = wrappedTextSize(label, text, room.width());
        } else {
            size = label.fontMetrics().size(0, text);
        }
        fits(label, text, size, room);
    }

    void checkGroupBox(QGroupBox& box)
    {
        if (box.title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(&box);
        option.text = box.title();
        option.lineWidth = 1;
        option.textAlignment = box.alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box.isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (box.isFlat())
            option.features |= QStyleOptionFrame::Flat;
        const QRect title = box.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                        QStyle::SC_GroupBoxLabel, &box);
        if (!box.rect().contains(title))
            report(box, box.title(), "title " + sizes(title.size(), box.size()));
        inParent(box, box.title());
    }

    void checkTabs(QTabBar& bar)
    {
        const QRect shown = bar.rect().intersected(
            bar.parentWidget() ? bar.parentWidget()->rect().translated(-bar.pos()) : bar.rect());
        const QFontMetrics metrics(bar.font());
        for (int i = 0; i < bar.count(); ++i) {
            if (!bar.isTabVisible(i))
                continue;
            const QRect tab = bar.tabRect(i);
            const QSize text = metrics.size(Qt::TextShowMnemonic, bar.tabText(i));
            if (text.width() > tab.width())
                report(bar, bar.tabText(i), "tab " + sizes(text, tab.size()));
            else if (!shown.contains(tab))
                report(bar, bar.tabText(i),
                       "tab not wholly in its row of " + std::to_string(shown.width()) + " px");
        }
    }

    void fits(QWidget& widget, const QString& text, QSize size, QRect room)
    {
        if (text.isEmpty())
            return;
        if (size.width() > room.width() || size.height() > room.height())
            report(widget, text, sizes(size, room.size()));
        inParent(widget, text);
    }

    // A control that reaches past its parent's edge is cut there, whatever its own room.
    void inParent(QWidget& widget, const QString& text)
    {
        const QWidget* parent = widget.parentWidget();
        if (!parent || widget.isWindow() || parent->rect().contains(widget.geometry()))
            return;
        const QRect g = widget.geometry();
        report(widget, text,
               "placed at " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " size "
                   + std::to_string(g.width()) + "x" + std::to_string(g.height())
                   + ", past its parent's " + std::to_string(parent->width()) + "x"
                   + std::to_string(parent->height()));
    }

    void report(const QWidget& widget, const QString& text, const std::string& what)
    {
        found_.insert(describe(widget, window_, text) + ": " + what);
    }

    QWidget& window_;
    std::set<std::string> found_;
};

}  // namespace

std::vector<std::string> cutCaptions(QWidget& window)
{
    return CaptionWalk(window).run();
}

}  // namespace mrd::test
