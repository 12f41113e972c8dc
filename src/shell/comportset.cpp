#include "shell/comportset.h"

#include "link/MessageBoxes.h"
#include "shell/EditableComboBox.h"
#include "shell/PortChoice.h"
#include "shell/ReaderMain.h"
#include "shell/Twips.h"
#include "shell/UnitDetection.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace mrd {

namespace {


const char* const kUnitNotDetected =
    "Unit not detected\r\n"
    "1.Comm port setup error\r\n"
    "2.No power on Unit\r\n"
    "3.Communication line not connected";

}  // namespace

comportset::comportset(ReaderMain& main) : QDialog(&main), main_(main)
{
    setObjectName("comportset");
    useWindowFont(*this);
    setWindowTitle("Communication Setting");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(5400), twips(4560));
    centreOnScreen(*this);

    auto* portFrame = new QGroupBox("Comm Port Number", this);
    portFrame->setGeometry(twipsRect(240, 120, 4935, 855));
    auto* propertyFrame = new QGroupBox("Comm Property", this);
    propertyFrame->setGeometry(twipsRect(240, 1080, 4935, 2535));

    const char* labels[5] = {nullptr, "Baud Rate", "Parity", "Data Bits", "Stop Bits"};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const PortBox& rule = portBoxes()[i];
        QWidget* frame = i == 0 ? portFrame : propertyFrame;
        auto* box = new EditableComboBox(frame);
        box->setObjectName(qtext(rule.name));
        for (const auto& entry : rule.entries)
            box->addItem(qtext(entry.first));
        box->setCurrentText(qtext(rule.defaultText));
        if (i == 0) {
            box->setGeometry(twipsRect(1800, 360, 1935, 315));
        } else {
            const int top = 360 + static_cast<int>(i - 1) * 540;
            auto* label = new QLabel(labels[i], frame);
            label->setGeometry(twipsRect(360, top + 30, 1335, 255));
            box->setGeometry(twipsRect(1800, top, 1935, 315));
        }
        boxes_[i] = box;
    }
    PortCombo = boxes_[0];
    BaudCombo = boxes_[1];
    ParityCombo = boxes_[2];
    DatabitCombo = boxes_[3];
    StopbitCombo = boxes_[4];

    OK = placed(new QPushButton("OK", this), "OK", twipsRect(960, 3840, 1335, 495));
    Cancel = placed(new QPushButton("Cancel", this), "Cancel", twipsRect(3120, 3840, 1335, 495));
    connect(OK, &QPushButton::clicked, this, &comportset::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &comportset::Cancel_Click);
}

void comportset::OK_Click()
{
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        texts[i] = boxes_[i]->currentText().toStdString();
    const auto choice = readPortChoice(texts);
    if (const auto* invalid = std::get_if<std::size_t>(&choice)) {
        main_.dialogs().showBox(CautionBox(portBoxes()[*invalid].invalidText));
        boxes_[*invalid]->setFocus();
        return;
    }
    const PortChoice& port = std::get<PortChoice>(choice);
    main_.session.TrackBinMode = 0;

    main_.port().close();
    switch (main_.port().open(port.portNumber, port.settings)) {
    case OpenResult::Ok:
        break;
    case OpenResult::NoSuchPort:
        main_.dialogs().showBox(
            CautionBox("Comm Port Selection Invalid, Please Select Right Comm. Port"));
        failed();
        return;
    case OpenResult::InUse:
        main_.dialogs().showBox(
            CautionBox("Comm. Port is Used for Some Equipment, Please Select Other One"));
        failed();
        return;
    case OpenResult::Failed:
        // Not one of the two failures the operator is told about by name, but he must learn
        // why the port did not open (no permission on the device, for one).
        main_.dialogs().showBox(CautionBox(main_.port().errorText()));
        failed();
        return;
    }

    const auto unit = IRUnitIfOk(main_.link());
    if (!unit) {
        // The reply stopped short: the port stays open until the next try, "Close Comm" or Exit.
        failed();
        return;
    }
    if (*unit == "ERROR") {
        main_.port().close();
        main_.dialogs().showBox(CautionBox(kUnitNotDetected));
        failed();
        return;
    }
    main_.setCardFramesEnabled(true);
    main_.session.PortOpenFlag = true;
    main_.session.SetupOkFlag = true;
    accept();
}

void comportset::failed()
{
    main_.setCardFramesEnabled(false);
    main_.session.PortOpenFlag = false;
    main_.session.SetupOkFlag = false;
}

void comportset::Cancel_Click()
{
    reject();
}

}  // namespace mrd
