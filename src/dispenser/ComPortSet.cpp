#include "dispenser/ComPortSet.h"

#include "dispenser/DispenserWidgets.h"
#include "link/MessageBoxes.h"
#include "platform/QtDialogs.h"
#include "shell/PortChoice.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace mrd {

namespace {

constexpr std::array<std::string_view, 5> kInvalidSettings{
    "Invalid Comm Port Setting", "Invalid Baud Rate Setting", "Invalid Parity Setting",
    "Invalid Data Bits Setting", "Invalid Stop Bits Setting"};

constexpr std::string_view kNoSuchPort =
    "Invalid Comm. Port Selection, Please Select Valid Comm. Port";

constexpr const char* kLabels[5] = {nullptr, "Baud Rate", "Parity", "Data Bits", "Stop Bits"};
constexpr const char* kLabelNames[5] = {nullptr, "Label2", "Label5", "Label3", "Label4"};
constexpr int kLabelWidths[5] = {0, 1335, 975, 1335, 1335};
constexpr int kRowTops[5] = {0, 360, 1080, 1800, 2400};

}  // namespace

const ComPortSetLook kComPortSet762{
    "ComPortSet762", 5220, 120, 300, true, 360, 1920, 600, 2280,
    "Card Dispenser not Detected\r\n"
    "1.Comm Port Setup Error\r\n"
    "2.No Power on Card Cispenser\r\n"
    "3.Communication Line not Connected",
    "The Comm. Port has been Used for One Quipment, Please Select Another Comm. Port"};

const ComPortSetLook kComPortSet781{
    "ComPortSet781", 5235, 240, 360, false, 600, 2160, 720, 2400,
    "Card Dispenser not Detected\r\n"
    "1.Comm. Port Setup Error\r\n"
    "2.No Power on Card Dispenser\r\n"
    "3.Communication Line not Connected",
    "The Comm Port has been Used for One Quipment, Please Select Another Comm. Port"};

ComPortSet::ComPortSet(const ComPortSetLook& look, ComPortSetActions actions, QWidget* parent)
    : QDialog(parent), look_(look), actions_(std::move(actions))
{
    setObjectName(look.name);
    useDispenserFont(*this);
    setWindowTitle("Communication Setting");
    // No close box: the dialog ends through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(twips(4380), twips(look.heightTwips));
    centreOnScreen(*this);

    auto* portFrame = namedFrame(this, "Frame2", "Comm Port Number",
                                 twipsRect(look.frameLeft, 120, 4095, 1095));
    auto* propertyFrame = namedFrame(this, "Frame1", "Comm Property",
                                     twipsRect(look.frameLeft, 1440, 4095, 2895));

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const PortBox& rule = portBoxes()[i];
        std::vector<std::string_view> entries;
        for (const auto& entry : rule.entries)
            entries.push_back(entry.first);
        const std::string name(rule.name);
        if (i == 0) {
            boxes_[i] = exactComboBox(portFrame, name.c_str(), entries, rule.defaultText,
                                      twipsRect(1200, 480, 1455, look.portComboHeight));
            if (look.tahomaPortCombo) {
                QFont tahoma("Tahoma");
                tahoma.setStyleHint(QFont::SansSerif);
                tahoma.setPointSizeF(9);
                boxes_[i]->setFont(tahoma);
            }
            continue;
        }
        placed(new QLabel(kLabels[i], propertyFrame), kLabelNames[i],
               twipsRect(look.labelLeft, kRowTops[i], kLabelWidths[i], 255));
        boxes_[i] = exactComboBox(propertyFrame, name.c_str(), entries, rule.defaultText,
                                  twipsRect(look.comboLeft, kRowTops[i], 1695, 360));
    }
    PortCombo = boxes_[0];
    BaudCombo = boxes_[1];
    ParityCombo = boxes_[2];
    DatabitCombo = boxes_[3];
    StopbitCombo = boxes_[4];

    Command1 = placed(new QPushButton("OK", this), "Command1",
                      twipsRect(look.okLeft, 4560, 1215, 375));
    Command2 = placed(new QPushButton("Cancel", this), "Command2",
                      twipsRect(look.cancelLeft, 4560, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &ComPortSet::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ComPortSet::Command2_Click);
}

void ComPortSet::Command1_Click()
{
    // OK stays off while it works, so a second press cannot start a second setup.
    Command1->setEnabled(false);
    const bool ready = setUp();
    Command1->setEnabled(true);
    if (ready)
        accept();
}

bool ComPortSet::setUp()
{
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        texts[i] = boxes_[i]->currentText().toStdString();
    const auto choice = readPortChoice(texts, kInvalidSettings);
    if (const auto* refused = std::get_if<PortRefusal>(&choice)) {
        actions_.dialogs.showBox(CautionBox(refused->caution));
        boxes_[refused->box]->setFocus();
        return false;
    }
    const PortChoice& chosen = std::get<PortChoice>(choice);
    if (actions_.mayOpen && !actions_.mayOpen())
        return false;

    SerialPort& port = actions_.port;
    port.close();
    // The page's poll and test end before any box: a box runs the window's timers while it is
    // open, and a step on the closed port would show a second one behind it.
    const auto fail = [this](std::optional<std::string_view> caution) {
        if (actions_.failed)
            actions_.failed();
        if (caution)
            actions_.dialogs.showBox(CautionBox(*caution));
        return false;
    };
    switch (port.open(chosen.portNumber, chosen.settings)) {
    case OpenResult::Ok:
        break;
    case OpenResult::NoSuchPort:
        return fail(kNoSuchPort);
    case OpenResult::InUse:
        return fail(look_.inUse);
    case OpenResult::Failed: {
        // Neither failure the operator is told about by name, but he must learn why the port
        // did not open (no permission on the device, for one).
        const std::string reason = port.errorText();
        return fail(std::string_view(reason));
    }
    }

    switch (actions_.CheckCom()) {
    case UnitCheck::Ok:
    case UnitCheck::Unreadable:
        if (actions_.detected)
            actions_.detected();
        return true;
    case UnitCheck::Error:
        port.close();
        return fail(look_.notDetected);
    case UnitCheck::Failed:
        // A reply too short to read: the port stays open until the next try or "Comm Close".
        return fail(std::nullopt);
    }
    return false;
}

void ComPortSet::Command2_Click()
{
    reject();
}

void runComPortSet(std::unique_ptr<ComPortSet>& setup, Dialogs& dialogs,
                   const std::function<std::unique_ptr<ComPortSet>()>& make)
{
    if (!setup)
        setup = make();
    QtModalDialog modal(setup.get());
    dialogs.runModal(modal);
    if (setup->result() == QDialog::Accepted)
        setup.reset();
}

}  // namespace mrd
