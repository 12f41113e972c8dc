#include "cpusam/CardWindowPage.h"

#include "cpusam/CPUCARD.h"
#include "cpusam/SimCard.h"
#include "shell/ReaderContext.h"
#include "shell/ReaderGates.h"
#include "shell/Twips.h"

#include <QPushButton>

namespace mrd {

CardWindowPage::CardWindowPage(ReaderContext& context, Opens opens, QWidget* parent)
    : QWidget(parent), context_(context), opens_(opens)
{
    const bool cpu = opens == Opens::CpuCard;
    run = placed(new QPushButton(cpu ? "CPU Card Operation" : "Sam Card Operation", this),
                 cpu ? "CPURUN" : "SIMRUN", tabPageRect(1920, 2400, 2295, 615));
    QFont buttonFont = run->font();
    buttonFont.setPointSizeF(9.75);
    run->setFont(buttonFont);
    connect(run, &QPushButton::clicked, this, &CardWindowPage::openWindow);
}

void CardWindowPage::openWindow()
{
    if (!portSetUp(context_.session, context_.link.dialogs))
        return;
    if (opens_ == Opens::CpuCard) {
        CPUCARD cpuCard(context_, window());
        context_.runModal(cpuCard);
    } else {
        SimCard simCard(context_, window());
        context_.runModal(simCard);
    }
}

}  // namespace mrd
