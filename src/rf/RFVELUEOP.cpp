#include "rf/RFVELUEOP.h"

#include "link/TraceLine.h"
#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace mrd {

namespace {

// RfSector and RfBlock as the window shows them; "none chosen" (100) shows as 64.
QString twoHexDigits(int value)
{
    return qtext(TraceLine::hexByte(static_cast<std::uint8_t>(value)));
}

}  // namespace

RFVELUEOP::RFVELUEOP(ReaderContext& context, QWidget* parent) : QDialog(parent)
{
    setObjectName("RFVELUEOP");
    setWindowTitle("Valve Operation");
    useWindowFont(*this);

    Label13 = new QLabel(twoHexDigits(context.session.RfSector), this);
    Label13->setObjectName("Label13");
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(true);
    Combo2->setEditText(twoHexDigits(context.session.RfBlock));

    setMinimumSize(twips(4800), twips(1500));
    auto* layout = new QFormLayout(this);
    layout->addRow("Sector", Label13);
    layout->addRow("Block", Combo2);
}

}  // namespace mrd
