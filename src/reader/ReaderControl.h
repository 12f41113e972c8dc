#pragma once

#include <QObject>

namespace mrd {

class ReaderMain;

// The buttons of the frame "Common" that talk to the reader itself.
class ReaderControl : public QObject {
    Q_OBJECT
public:
    explicit ReaderControl(ReaderMain& main);

private:
    ReaderMain& main_;
};

}  // namespace mrd
