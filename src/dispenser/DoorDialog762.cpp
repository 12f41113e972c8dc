/*
 * Builds the MRD-762 door dialog as a fixed-size column: two check boxes over OK and Cancel. Each
 * box is ticked from the door byte the unit reported, and the ticks are read back as '1' or '0'
 * digits.
 */
#include "dispenser/DoorDialog762.h"

#include "dispenser/DispenserWidgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mrd {

namespace {

QCheckBox* doorBox(QWidget* parent, const char* name, const char* caption, std::uint8_t state)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // Any byte but '1' leaves the box unticked, '0' and unexpected bytes alike.
    box->setChecked(state == '1');
    return box;
}

std::uint8_t digit(const QCheckBox* box)
{
    return box->isChecked() ? '1' : '0';
}

}  // namespace

DoorDialog762::DoorDialog762(const DoorBytes762& doorStatus, QWidget* parent) : QDialog(parent)
{
    setObjectName("DoorDialog762");
    useDispenserFont(*this);
    setWindowTitle("Door Setting");
    // CustomizeWindowHint with only the title hint gives a title bar without a close button, so
    // the dialog is left through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Door1 = doorBox(this, "Door1", "Door 1", doorStatus[0]);
    Door2 = doorBox(this, "Door2", "Door 2", doorStatus[1]);
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    OKButton->setObjectName("OKButton");
    CancelButton = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    CancelButton->setObjectName("CancelButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Door1);
    layout->addWidget(Door2);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at the size its contents need, so the operator cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

DoorBytes762 DoorDialog762::setting() const
{
    return {digit(Door1), digit(Door2)};
}

}  // namespace mrd
