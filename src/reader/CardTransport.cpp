#include "reader/CardTransport.h"

#include "link/MessageBoxes.h"
#include "magnetic/MagneticPage.h"
#include "reader/CardPosition.h"
#include "reader/ConfirmedModel.h"
#include "reader/Eject.h"
#include "reader/EntryControl.h"
#include "reader/IRProhibitOptionForm852.h"
#include "reader/IRProhibitOptionForm954.h"
#include "reader/PopOptionForm.h"
#include "shell/ReaderGates.h"
#include "shell/ModelControlStates.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"

#include <QPushButton>

namespace mrd {

namespace {

constexpr int kPollIntervalMs = 1000;

}  // namespace

CardTransport::CardTransport(ReaderMain& main, WindowTimers& timers)
    : QObject(&main), main_(main), timer2_(timers.make("Timer2", 500, [this] { PollAfterEject(); }))
{
    setObjectName("CardTransport");
    Timer2 = timer2_.get();
    connect(main_.IRPOP, &QPushButton::clicked, this, &CardTransport::IRPOP_Click);
    connect(main_.IRWeizhi, &QPushButton::clicked, this, &CardTransport::IRWeizhi_Click);
    connect(main_.IRProhibit, &QPushButton::clicked, this, &CardTransport::IRProhibit_Click);
}

CardTransport::~CardTransport() = default;

void CardTransport::IRPOP_Click()
{
    const std::string label = main_.typeLabel();
    if (!modelChosen(label, main_.dialogs()))
        return;
    // The chosen model alone decides; the port is tested by the step that talks to the reader.
    if (label == "MRD-954" || label == "MRD-743/745") {
        EjectCard();
    } else if (label == "MRD-852") {
        PopOptionForm dialog(main_.context(), &main_);
        main_.runModal(dialog);
    } else {
        main_.dialogs().showBox(CautionBox("No ejection command for this sample"));
    }
}

void CardTransport::EjectCard()
{
    if (!portSetUp(main_.session, main_.dialogs()))
        return;
    if (SendEject(main_.link())) {
        Timer2->setInterval(kPollIntervalMs);
        Timer2->setEnabled(true);
    }
}

void CardTransport::PollAfterEject()
{
    main_.magnetic->Timer954a->setEnabled(false);
    if (!StatusShowsCardInside(main_.link()))
        return;
    Timer2->setEnabled(false);
    main_.magnetic->ClearTrackTexts();
}

void CardTransport::IRWeizhi_Click()
{
    if (!modelChosen(main_.typeLabel(), main_.dialogs())
        || !portSetUp(main_.session, main_.dialogs()))
        return;
    CardPosition dialog(main_.context(), &main_);
    main_.runModal(dialog);
}

void CardTransport::IRProhibit_Click()
{
    if (!modelChosen(main_.typeLabel(), main_.dialogs()))
        return;
    const auto model = confirmedModel(main_.typeLabel(), main_.session.DetectedModel);
    const std::string_view confirmed = model ? SeriesList[*model] : std::string_view();
    if (confirmed == "MRD-954") {
        SetEntryControl954();
    } else if (confirmed == "MRD-852") {
        // The dialog opens whatever became of the read: on the setting read last, if any.
        ReadEntrySetting852();
        SetEntryControl852();
    } else {
        main_.dialogs().showBox(
            CautionBox(main_.session.PortOpenFlag ? kChooseProperModel : kPortSetupFirst));
    }
}

void CardTransport::SetEntryControl954()
{
    if (!portSetUp(main_.session, main_.dialogs()))
        return;
    if (!main_.monitor->isRecording())
        main_.monitor->clear();
    {
        IRProhibitOptionForm954 dialog(main_.session, &main_);
        main_.runModal(dialog);
    }
    SendEntryControl954(main_.link(), main_.session.EntryFrontOption);
}

void CardTransport::ReadEntrySetting852()
{
    if (!portSetUp(main_.session, main_.dialogs()))
        return;
    QueryEntrySetting852(main_.link(), main_.session.EntryFrontSetting,
                         main_.session.EntryRearSetting);
}

void CardTransport::SetEntryControl852()
{
    // The read before has told the operator already when the port is not set up.
    if (!main_.session.PortOpenFlag)
        return;
    {
        IRProhibitOptionForm852 dialog(main_.session, &main_);
        main_.runModal(dialog);
    }
    SendEntryControl852(main_.link(), main_.session.EntryFrontOption,
                        main_.session.EntryRearOption);
}

}  // namespace mrd
