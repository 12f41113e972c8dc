#include "cpusam/SimCard.h"

#include "cpusam/CardWindowCommands.h"
#include "shell/ReaderSession.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mrd {

namespace {

const CardWindowPlaces kPlaces{
    twipsRect(360, 1140, 1695, 255),   // ResetLabel
    twipsRect(360, 1800, 1335, 495),   // SendCmd
    twipsRect(480, 2700, 1455, 255),   // CmdLabel
    twipsRect(1680, 2640, 7455, 315),  // CmdText
    twipsRect(480, 3420, 1455, 255),   // BackLabel
    twipsRect(1680, 3360, 7335, 375),  // BackText
    twipsRect(1440, 4200, 1335, 495),  // Down
    twipsRect(6240, 4200, 1335, 495),  // BackCmd
};

const QStringList kListedSlots{"SAM 1", "SAM 2", "SAM 3", "SAM 4",
                               "SAM 5", "SAM 6", "SAM 7", "SAM 8"};

}  // namespace

SimCard::SimCard(ReaderContext& context, QWidget* parent)
    : CardWindow(context, kSamCardMember, "SimCard", kPlaces, parent)
{
    setWindowTitle("Sam Card");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(10110), twips(5460));
    centreOnScreen();

    SimReset = button("SimReset", "Reset", twipsRect(360, 360, 1335, 495));
    SimNo1 = typedList("SimNo1", twipsRect(2280, 360, 1575, 315), kListedSlots, "SAM 1");
    Option1 = option("Option1", "5.0 V", twipsRect(4440, 360, 1575, 375));
    Option2 = option("Option2", "3.0 V", twipsRect(6120, 360, 1695, 375));
    Option3 = option("Option3", "1.8 V", twipsRect(7920, 360, 1695, 375));
    Option1->setChecked(true);
    ResetTextBack = answerBox("ResetTextBack", twipsRect(1680, 1080, 7335, 375));
    connect(SimReset, &QPushButton::clicked, this, &SimCard::SimReset_Click);
}

void SimCard::SimReset_Click()
{
    if (!portSetUp())
        return;
    BackText->clear();
    session().DialogOption = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 3;
    ResetTextBack->clear();
    const int voltage = session().DialogOption;
    const std::string slot = SimNo1->currentText().toStdString();
    ResetCard(
        link(), kSamCardMember, [&] { return SamResetFrame(voltage, slot); },
        session().SamProtocol, [this](const std::string& hex) { showAnswer(ResetTextBack, hex); });
}

int SimCard::protocol() const
{
    return session().SamProtocol;
}

std::optional<std::string> SimCard::slotText() const
{
    return SimNo1->currentText().toStdString();
}

}  // namespace mrd
