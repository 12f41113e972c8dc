#pragma once

#include <QLineEdit>

namespace mrd {

// A one-byte entry box of at most two characters that takes every character typed; the command
// that reads it converts the text and reports what does not convert.
class UnfilteredByteBox : public QLineEdit {
    Q_OBJECT
public:
    UnfilteredByteBox(const QString& defaultText, QWidget* parent = nullptr);
};

}  // namespace mrd
