#include "reader/ReaderControl.h"

#include "contact/IcPage.h"
#include "reader/CardTypeDetection.h"
#include "reader/ConfirmedModel.h"
#include "reader/Read617Sn.h"
#include "reader/ReaderReset.h"
#include "reader/ReaderSerialNumber.h"
#include "reader/ReaderStatus.h"
#include "reader/ResetOptionForm.h"
#include "reader/SensorStateForm.h"
#include "reader/Write617Sn.h"
#include "shell/ReaderGates.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"

#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace mrd {

namespace {

// The models that ask for the card type straight away; the MRD-852 moves the card first.
constexpr std::array<std::string_view, 4> kDetectAtOnce{"MRD-954", "MRD-743/745", "MRD-617",
                                                         "MRD-925"};
constexpr std::string_view kMovesCardFirst = "MRD-852";

}  // namespace

ReaderControl::ReaderControl(ReaderMain& main) : QObject(&main), main_(main)
{
    setObjectName("ReaderControl");
    connect(main_.IRRESET, &QPushButton::clicked, this, &ReaderControl::IRRESET_Click);
    connect(main_.IRStatus, &QPushButton::clicked, this, &ReaderControl::IRStatus_Click);
    connect(main_.IRCARDTYPE, &QPushButton::clicked, this, &ReaderControl::IRCARDTYPE_Click);
    connect(main_.SensorState, &QPushButton::clicked, this, &ReaderControl::SensorState_Click);
    connect(main_.Type617Readsn, &QPushButton::clicked, this, &ReaderControl::Type617Readsn_Click);
    connect(main_.Type617Writesn, &QPushButton::clicked, this,
            &ReaderControl::Type617Writesn_Click);
}

bool ReaderControl::modelChosen()
{
    return mrd::modelChosen(main_.typeLabel(), main_.dialogs());
}

bool ReaderControl::portSetUp()
{
    return mrd::portSetUp(main_.session, main_.dialogs());
}

void ReaderControl::refuseModel()
{
    main_.dialogs().showBox(
        CautionBox(main_.session.PortOpenFlag ? kChooseProperModel : kPortSetupFirst));
}

int ReaderControl::askResetOption()
{
    ResetOptionForm dialog(main_.typeLabel(), &main_);
    main_.runModal(dialog);
    return dialog.ResetOption;
}

void ReaderControl::IRRESET_Click()
{
    if (!modelChosen())
        return;
    const auto model = confirmedModel(main_.typeLabel(), main_.session.DetectedModel);
    if (!model) {
        refuseModel();
        return;
    }
    if (!portSetUp())
        return;
    const ResetProcedure procedure = resetProcedureFor(*model);
    const int option = procedure.options > 0 ? askResetOption() : 0;
    ResetReader(main_.link(), procedure, option);
}

void ReaderControl::IRStatus_Click()
{
    if (!modelChosen())
        return;
    // The status query starts its trace afresh before it looks at the models, refusals included.
    if (!main_.monitor->isRecording())
        main_.monitor->clear();
    const auto model = confirmedModel(main_.typeLabel(), main_.session.DetectedModel);
    if (!model) {
        refuseModel();
        return;
    }
    if (!portSetUp())
        return;
    QueryStatus(main_.link(), statusProcedureFor(*model));
}

void ReaderControl::IRCARDTYPE_Click()
{
    if (!modelChosen() || !portSetUp())
        return;
    const std::string label = main_.typeLabel();
    const bool atOnce = std::find(kDetectAtOnce.begin(), kDetectAtOnce.end(), label)
                        != kDetectAtOnce.end();
    if (!atOnce && label != kMovesCardFirst) {
        main_.dialogs().showBox(CautionBox("No AutoTest command for this sample"));
        return;
    }
    if (!atOnce && !MoveCardToIcPosition(main_.link()))
        return;
    DetectCardType(main_.link(), [this](const CardTypeRow& row) {
        if (row.SSTab1)
            main_.SSTab1->setCurrentIndex(*row.SSTab1);
        if (row.SSTab2)
            main_.ic->SSTab2->setCurrentIndex(*row.SSTab2);
    });
}

void ReaderControl::SensorState_Click()
{
    if (!modelChosen() || !portSetUp())
        return;
    SensorStatus(main_.link(), SensorStates, [this] {
        SensorStateForm dialog(SensorStates, &main_);
        main_.runModal(dialog);
    });
}

void ReaderControl::Type617Readsn_Click()
{
    if (!modelChosen() || !portSetUp())
        return;
    ReadSerialNumber(main_.link(), ReadSnValue, [this] {
        Read617Sn dialog(ReadSnValue, &main_);
        main_.runModal(dialog);
    });
}

void ReaderControl::Type617Writesn_Click()
{
    if (!modelChosen() || !portSetUp())
        return;
    Write617Sn dialog(&main_);
    main_.runModal(dialog);
    if (dialog.WriteSnValue.empty() && dialog.WriteSnConfirmed == 0)
        return;
    WriteSerialNumber(main_.link(), dialog.WriteSnValue);
}

}  // namespace mrd
