#include "cpusam/CPUCARD.h"

#include "cpusam/CardWindowCommands.h"
#include "shell/ReaderSession.h"
#include "shell/Twips.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

const CardWindowPlaces kPlaces{
    twipsRect(360, 1260, 1815, 255),   // ResetLabel
    twipsRect(360, 1920, 1335, 495),   // SendCmd
    twipsRect(480, 2820, 1695, 255),   // CmdLabel
    twipsRect(2280, 2760, 7455, 315),  // CmdText
    twipsRect(480, 3540, 1695, 255),   // BackLabel
    twipsRect(2280, 3480, 7335, 375),  // BackText
    twipsRect(1440, 4320, 1335, 495),  // Down
    twipsRect(6240, 4320, 1335, 495),  // BackCmd
};

}  // namespace

CPUCARD::CPUCARD(ReaderContext& context, QWidget* parent)
    : CardWindow(context, kCpuCardMember, "CPUCARD", kPlaces, parent)
{
    // The window was drawn in a serif face a size larger than the reader window's.
    QFont windowFont = font();
    windowFont.setFamily("MS Serif");
    windowFont.setStyleHint(QFont::Serif);
    windowFont.setPointSizeF(9.75);
    setFont(windowFont);
    setWindowTitle("CPU Card");
    // Sizable, with the usual title-bar buttons; the controls stay where they are.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    resize(twips(9825), twips(5490));
    centreOnScreen();

    CPUReset = button("CPUReset", "Reset", twipsRect(360, 480, 1335, 495));
    Option1 = option("Option1", "Cold Reset", twipsRect(2280, 480, 1455, 495));
    Option2 = option("Option2", "Warm Reset", twipsRect(3960, 480, 1815, 495));
    Option1->setChecked(true);
    ResetText = answerBox("ResetText", twipsRect(2280, 1200, 7335, 375));
    connect(CPUReset, &QPushButton::clicked, this, &CPUCARD::CPUReset_Click);

    // Load: whatever an earlier opening learnt, the card is taken for T=0 until it is reset.
    session().CpuProtocol = 0;
}

void CPUCARD::CPUReset_Click()
{
    if (!portSetUp())
        return;
    BackText->clear();
    ResetText->clear();
    const bool warm = Option2->isChecked();
    ResetCard(
        link(), kCpuCardMember, [warm] { return CpuResetFrame(warm); }, session().CpuProtocol,
        [this](const std::string& hex) { showAnswer(ResetText, hex); });
}

int CPUCARD::protocol() const
{
    return session().CpuProtocol;
}

}  // namespace mrd
