#pragma once

#include <QComboBox>

namespace mrd {

// A combo box whose text the operator may type as well as pick from its list, and which keeps
// exactly what was typed: no completing from the list as the keys come (in any case), no
// replacing the text by a list entry that matches it but for case when Enter is pressed or the
// focus leaves, and no adding typed texts to the list. The handler that reads the text decides
// what it accepts. Picking an entry from the list sets the text as usual.
//
// Whenever the text becomes exactly the text of an entry (set at the start, typed or picked),
// that entry becomes the current one, so that the list opens on it and the arrow keys and the
// wheel step on from it; the text itself is left as it is.
class EditableComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit EditableComboBox(QWidget* parent = nullptr);

private:
    void makeEntryCurrent(const QString& text);
};

}  // namespace mrd
