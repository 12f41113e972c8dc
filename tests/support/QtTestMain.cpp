// The tests of windows need one application object for the whole run, with the fonts and the
// look the program has; no event loop runs.
#include "shell/ProgramLook.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    // No display is needed, not even to list the tests at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    mrd::installProgramLook();
    return RUN_ALL_TESTS();
}
