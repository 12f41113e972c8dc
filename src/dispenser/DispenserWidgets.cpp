/*
 * Small builders for the dispenser window's widgets. Each creates a Qt widget under its parent,
 * names and places it through placed, and sets the one behaviour its header describes. counterGrid
 * makes a grid, and addCounter then adds counters to it row after row. A card path view fills its
 * frame, with its mark labels placed in twips. showListTexts compares the texts before redrawing,
 * so repeated poll texts leave the list alone.
 */
#include "dispenser/DispenserWidgets.h"

#include "dispenser/CardPathView.h"
#include "shell/EditableComboBox.h"
#include "shell/ProgramLook.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QGridLayout>

namespace mrd {

void useDispenserFont(QWidget& window)
{
    QFont font = windowFont();
    // Only the size is set here; the rest of the font comes from windowFont().
    font.setPointSizeF(9.75);
    window.setFont(font);
}

QGroupBox* namedFrame(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    return placed(new QGroupBox(caption, parent), name, place);
}

QPushButton* lockedButton(QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* button = placed(new QPushButton(caption, parent), name, place);
    button->setEnabled(false);
    return button;
}

QLineEdit* quantityBox(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* box = placed(new QLineEdit(text, parent), name, place);
    box->setMaxLength(3);
    openQuantityBox(box, false);
    return box;
}

void openQuantityBox(QLineEdit* box, bool open)
{
    box->setEnabled(open);
    QPalette ground = box->palette();
    // The open box takes the palette's highlighted-text colour as its ground, and the closed one
    // its button colour, so a closed box looks greyed with no colour of its own.
    ground.setColor(QPalette::Base,
                    ground.color(open ? QPalette::HighlightedText : QPalette::Button));
    box->setPalette(ground);
}

QComboBox* exactComboBox(QWidget* parent, const char* name,
                         std::span<const std::string_view> entries, std::string_view text,
                         QRect place)
{
    auto* box = placed(new EditableComboBox(parent), name, place);
    for (std::string_view entry : entries)
        box->addItem(qtext(entry));
    // On an editable box this sets the edit text, so `text` shows even when it matches none of the
    // entries.
    box->setCurrentText(qtext(text));
    return box;
}

void showListTexts(QListWidget* list, const std::vector<std::string>& texts)
{
    QStringList wanted;
    for (const std::string& text : texts)
        wanted << QString::fromStdString(text);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // QStringList compares item by item in order, so a change of order alone also redraws the
    // list.
    if (wanted != shown) {
        list->clear();
        list->addItems(wanted);
    }
}

QGridLayout* counterGrid(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(2);
    return grid;
}

QLabel* addCounter(QGridLayout* grid, bool stacked, const char* captionName,
                   const QString& caption, const char* valueName)
{
    auto* captionLabel = new QLabel(caption);
    captionLabel->setObjectName(captionName);
    captionLabel->setWordWrap(stacked);
    auto* value = new QLabel(QStringLiteral("0"));
    value->setObjectName(valueName);
    value->setFrameShape(QFrame::Panel);
    value->setFrameShadow(QFrame::Sunken);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // rowCount() is 1 for an empty grid.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    grid->addWidget(captionLabel, row, 0);
    // Stacked counters take two rows each: the first sits at rows 0 and 1, the next at 2 and 3.
    // Side by side, each takes one row: 0, then 1, then 2.
    if (stacked)
        grid->addWidget(value, row + 1, 0);
    else
        grid->addWidget(value, row, 1);
    return value;
}

CardPathView* addCardPath(QGroupBox* frame, const char* name, const LineDrawing& drawing,
                          std::span<const DrawingLabel> labels)
{
    auto* view = new CardPathView(drawing, frame);
    view->setObjectName(name);
    for (const DrawingLabel& label : labels) {
        auto* shown = new QLabel(label.caption, frame);
        shown->setObjectName(label.name);
        // The labels are children of the frame, not of the view, so they sit over the drawing at
        // their twips places; adjustSize fits each one to its caption.
        shown->move(twips(label.left), twips(label.top));
        shown->adjustSize();
    }
    return view;
}

}  // namespace mrd
