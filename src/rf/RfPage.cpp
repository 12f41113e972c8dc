#include "rf/RfPage.h"

#include "shell/Twips.h"

#include <QGroupBox>
#include <QPushButton>

namespace mrd {

RfPage::RfPage(QWidget* parent) : QWidget(parent)
{
    Frame1 = placed(new QGroupBox("RF CARD DATA", this), "Frame1", tabPageRect(240, 720, 9855, 2535));

    SectorFrame = new QGroupBox("SECTOR", this);
    SectorFrame->setGeometry(tabPageRect(240, 3360, 9855, 2175));

    RFRAME = placed(new QGroupBox("COMMAND", this), "RFRAME", tabPageRect(240, 5640, 9855, 2415));
    CmdRVelue = placed(new QPushButton("Valve Operation", RFRAME), "CmdRVelue",
                       twipsRect(7680, 1680, 1935, 495));
}

}  // namespace mrd
