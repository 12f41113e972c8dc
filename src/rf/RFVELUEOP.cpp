#include "rf/RFVELUEOP.h"

#include "link/HexText.h"
#include "rf/ValueBlockCommands.h"
#include "rf/ValueText.h"
#include "shell/EditableComboBox.h"
#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>

namespace mrd {

namespace {

// The client area: the outer size less its border and title bar, as on the reader window.
constexpr int kClientWidth = 9450;
constexpr int kClientHeight = 5385;
// The tab control starts below the top row and fills the rest of the client area.
constexpr int kTabTop = 720;

constexpr int kTopCaptionWidth = 1305;

// Execute and Close stand in the same places on every tab.
constexpr int kExecuteLeft = 2400;
constexpr int kCloseLeft = 5280;

// The blocks the list offers: "00" to "0E".
constexpr int kListedBlocks = 15;

// A shared value as the window shows it: upper-case hex made two characters long.
QString twoHexDigits(int value)
{
    return qtext(DoubleType(Hex(static_cast<std::uint32_t>(value))));
}

QLabel* label(QWidget* parent, const char* name, const char* caption, QRect place)
{
    return placed(new QLabel(caption, parent), name, place);
}

QLineEdit* valueBox(QWidget* page, const char* name, const char* text, int left, int top)
{
    return placed(new QLineEdit(text, page), name, tabPageRect(left, top, 2055, 375));
}

// Neither button is pressed by Enter in a box: the window has no default button.
QPushButton* button(QWidget* page, const char* name, const char* caption, int left)
{
    auto* pushButton = placed(new QPushButton(caption, page), name,
                              tabPageRect(left, 3960, 1455, 615));
    pushButton->setAutoDefault(false);
    return pushButton;
}

}  // namespace

RFVELUEOP::RFVELUEOP(ReaderContext& context, QWidget* parent)
    : QDialog(parent),
      SDTDText(new QPlainTextEdit),
      trace_(context.monitor, *SDTDText),
      link_{context.link.port, context.link.clock, trace_, context.link.dialogs},
      rf_{link_, context.session}
{
    setObjectName("RFVELUEOP");
    setWindowTitle("Valve Operation");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    useWindowFont(*this);
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    centreOnScreen(*this);

    // The two captions reach a little further right than drawn, up to the control they name, so
    // that "Sector No.(HEX)" fits at this size.
    Label1 = label(this, "Label1", "Sector No.(HEX)", twipsRect(840, 240, kTopCaptionWidth, 255));
    Label13 = label(this, "Label13", "00", twipsRect(2160, 240, 615, 255));
    Label2 = label(this, "Label2", "Block No.(HEX)", twipsRect(4320, 240, kTopCaptionWidth, 255));
    // The operator's text stands as typed: nothing completes it, nothing adds it to the list.
    Combo2 = placed(new EditableComboBox(this), "Combo2", twipsRect(5640, 240, 1695, 315));
    for (int block = 0; block < kListedBlocks; ++block)
        Combo2->addItem(twoHexDigits(block));

    SSTab1 = placed(new QTabWidget(this), "SSTab1",
                    twipsRect(0, kTabTop, kClientWidth, kClientHeight - kTabTop));

    QWidget* read = addPage("Read");
    Label3 = label(read, "Label3", "DEC", tabPageRect(1680, 1950, 735, 255));
    Text1 = valueBox(read, "Text1", "", 2640, 1890);
    Label17 = label(read, "Label17", "HEX", tabPageRect(4920, 1920, 735, 255));
    Text5 = valueBox(read, "Text5", "", 5760, 1890);
    Command1 = button(read, "Command1", "Execute", kExecuteLeft);
    Command2 = button(read, "Command2", "Close", kCloseLeft);

    std::tie(Label6, Text2, Command3, Command4) =
        addValuePage("Initialize", {"Label6", "Text2", "Command3", "Command4"}, "0", 2160, 3600);
    std::tie(Label9, Text3, Command5, Command6) =
        addValuePage("Add value", {"Label9", "Text3", "Command5", "Command6"}, "1", 2280, 3360);
    std::tie(Label12, Text4, Command7, Command8) =
        addValuePage("Devalue", {"Label12", "Text4", "Command7", "Command8"}, "0", 2280, 3360);

    QWidget* monitor = addPage("MONITOR");
    SDTDText->setParent(monitor);
    placed(SDTDText, "SDTDText", tabPageRect(120, 600, 9255, 3975));

    SSTab1->setCurrentWidget(Text2->parentWidget());

    connect(Command1, &QPushButton::clicked, this, &RFVELUEOP::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &RFVELUEOP::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &RFVELUEOP::Command5_Click);
    connect(Command7, &QPushButton::clicked, this, &RFVELUEOP::Command7_Click);
    for (QPushButton* close : {Command2, Command4, Command6, Command8})
        connect(close, &QPushButton::clicked, this, &RFVELUEOP::Close_Click);

    // Load: the sector and the block chosen on the RF page.
    Label13->setText(twoHexDigits(context.session.RfSector));
    Combo2->setEditText(twoHexDigits(context.session.RfBlock));
}

QWidget* RFVELUEOP::addPage(const char* caption)
{
    auto* page = new QWidget;
    SSTab1->addTab(page, caption);
    return page;
}

RFVELUEOP::ValuePage RFVELUEOP::addValuePage(const char* caption,
                                             const std::array<const char*, 4>& names,
                                             const char* value, int labelLeft, int boxLeft)
{
    QWidget* page = addPage(caption);
    return {label(page, names[0], "Value (dec)", tabPageRect(labelLeft, 1830, 1455, 255)),
            valueBox(page, names[1], value, boxLeft, 1770),
            button(page, names[2], "Execute", kExecuteLeft),
            button(page, names[3], "Close", kCloseLeft)};
}

std::string RFVELUEOP::blockText() const
{
    return Combo2->currentText().toStdString();
}

void RFVELUEOP::Command1_Click()
{
    RunValueOperation(rf_, ValueOperation::Read, blockText(), {}, [this](const ValueViews& value) {
        Text1->setText(qtext(value.decimal));
        Text5->setText(qtext(value.hex));
    });
}

void RFVELUEOP::Command3_Click()
{
    RunValueOperation(rf_, ValueOperation::Initialize, blockText(), Text2->text().toStdString());
}

void RFVELUEOP::Command5_Click()
{
    RunValueOperation(rf_, ValueOperation::AddValue, blockText(), Text3->text().toStdString());
}

void RFVELUEOP::Command7_Click()
{
    RunValueOperation(rf_, ValueOperation::Devalue, blockText(), Text4->text().toStdString());
}

void RFVELUEOP::Close_Click()
{
    reject();
}

}  // namespace mrd
