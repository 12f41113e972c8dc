#include "shell/EditableComboBox.h"

namespace mrd {

EditableComboBox::EditableComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Qt's editable box completes case-blind from its list and, on Enter or when the focus leaves,
    // swaps the text for the entry it matches case-blind: without a completer it matches only
    // exactly, which leaves the text as typed.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, &EditableComboBox::makeEntryCurrent);
}

void EditableComboBox::makeEntryCurrent(const QString& text)
{
    const int entry = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 && entry != currentIndex())
        setCurrentIndex(entry);
}

}  // namespace mrd
