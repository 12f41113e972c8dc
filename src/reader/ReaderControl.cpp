#include "reader/ReaderControl.h"

#include "shell/ReaderMain.h"

namespace mrd {

ReaderControl::ReaderControl(ReaderMain& main) : QObject(&main), main_(main)
{
    setObjectName("ReaderControl");
}

}  // namespace mrd
