#include "contact/HexByteBox.h"

#include "contact/HexKeyFilter.h"

namespace mrd {

HexByteBox::HexByteBox(const QString& defaultText, QWidget* parent)
    : QLineEdit(defaultText, parent), filter_(new HexKeyFilter(this))
{
    setMaxLength(2);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    installEventFilter(filter_);
}

}  // namespace mrd
