#pragma once

#include <QLineEdit>

namespace mrd {

class HexKeyFilter;

// A one-byte entry box of at most two characters whose only rule is HexKeyFilter: no padding, no
// focus movement, no check. It may hold nothing, one digit or two; the command that reads it
// decides what that means.
class HexByteBox : public QLineEdit {
    Q_OBJECT
public:
    HexByteBox(const QString& defaultText, QWidget* parent = nullptr);

private:
    HexKeyFilter* filter_;
};

}  // namespace mrd
