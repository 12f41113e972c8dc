#pragma once

#include <QRect>
#include <QString>

#include <span>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace mrd {

class CardPathView;
class LineDrawing;

// The dispenser window's font: its places were measured for "MS Sans Serif" at 9.75 pt.
void useDispenserFont(QWidget& window);

// A frame with its caption, named and placed.
QGroupBox* namedFrame(QWidget* parent, const char* name, const QString& caption, QRect place);

// A command button that stays disabled until its dispenser's port is set up.
QPushButton* lockedButton(QWidget* parent, const char* name, const char* caption, QRect place);

// The quantity box of an auto test: three characters at most, greyed and disabled until "Q'ty
// Setting" is ticked.
QLineEdit* quantityBox(QWidget* parent, const char* name, const QString& text, QRect place);
// Opens a quantity box for typing, on a light ground, or greys and disables it again.
void openQuantityBox(QLineEdit* box, bool open);

// An editable list box that keeps what the operator types exactly as typed: no completion that
// turns "com1" into "COM1", nothing added to the list on Enter. Choosing an entry still works.
QComboBox* exactComboBox(QWidget* parent, const char* name,
                         std::span<const std::string_view> entries, std::string_view text,
                         QRect place);

// Shows `texts` in a status list. The poll shows the same texts again and again: only a change
// redraws the list, so the operator's scrolling and choice stay put between changes.
void showListTexts(QListWidget* list, const std::vector<std::string>& texts);

// The layout of a frame of counters.
QGridLayout* counterGrid(QGroupBox* frame);

// One counter of a dispenser page added to `grid`: its caption label, and the label with the
// number, "0" at the start, below the caption (`stacked`, for a narrow frame) or beside it.
// Returns the number's label.
QLabel* addCounter(QGridLayout* grid, bool stacked, const char* captionName,
                   const QString& caption, const char* valueName);

// A label that names a mark of a card path drawing, in twips inside the drawing's frame.
struct DrawingLabel {
    const char* name;
    const char* caption;
    int left;
    int top;
};

// The drawing of a card path over the whole of `frame`, with the labels of its marks on top.
CardPathView* addCardPath(QGroupBox* frame, const char* name, const LineDrawing& drawing,
                          std::span<const DrawingLabel> labels);

}  // namespace mrd
