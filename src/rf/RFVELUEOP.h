#pragma once

#include "link/FrameExchange.h"
#include "rf/RfCardCommands.h"
#include "shell/TraceMirror.h"

#include <QDialog>

#include <array>
#include <string>
#include <tuple>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace mrd {

struct ReaderContext;

// The value-block window "Valve Operation", opened modally over the reader window for the chosen
// sector: reads a block as a value, writes a block as a value block, adds to and takes from its
// value. It talks through the reader window's line and writes the reader's trace, which its
// "MONITOR" tab shows as well. Each opening starts from the design texts.
class RFVELUEOP : public QDialog {
    Q_OBJECT
public:
    explicit RFVELUEOP(ReaderContext& context, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label13;    // the sector, two hex digits
    QLabel* Label2;
    QComboBox* Combo2;  // the block, two hex digits; "64" while none is chosen; any text typed
    QTabWidget* SSTab1;

    // "Read"
    QLabel* Label3;
    QLineEdit* Text1;  // the value read, unsigned decimal
    QLabel* Label17;
    QLineEdit* Text5;  // the value read, eight hex digits
    QPushButton* Command1;
    QPushButton* Command2;

    // "Initialize"
    QLabel* Label6;
    QLineEdit* Text2;
    QPushButton* Command3;
    QPushButton* Command4;

    // "Add value"
    QLabel* Label9;
    QLineEdit* Text3;
    QPushButton* Command5;
    QPushButton* Command6;

    // "Devalue"
    QLabel* Label12;
    QLineEdit* Text4;
    QPushButton* Command7;
    QPushButton* Command8;

    // "MONITOR": the reader's trace.
    QPlainTextEdit* const SDTDText;

    void Command1_Click();  // Read
    void Command3_Click();  // Initialize
    void Command5_Click();  // Add value
    void Command7_Click();  // Devalue
    // Every "Close", and the close box.
    void Close_Click();

private:
    // A tab that takes a value: its caption, the value box, Execute and Close.
    using ValuePage = std::tuple<QLabel*, QLineEdit*, QPushButton*, QPushButton*>;

    QWidget* addPage(const char* caption);
    ValuePage addValuePage(const char* caption, const std::array<const char*, 4>& names,
                           const char* value, int labelLeft, int boxLeft);
    std::string blockText() const;

    TraceMirror trace_;
    LinkContext link_;
    RfCardContext rf_;
};

}  // namespace mrd
