#include "contact/UnfilteredByteBox.h"

namespace mrd {

UnfilteredByteBox::UnfilteredByteBox(const QString& defaultText, QWidget* parent)
    : QLineEdit(defaultText, parent)
{
    setMaxLength(2);
}

}  // namespace mrd
