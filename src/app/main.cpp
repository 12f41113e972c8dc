#include "dispenser/Fakamain.h"
#include "platform/QtDialogs.h"
#include "platform/QtSerialPort.h"
#include "platform/QtWindowTimers.h"
#include "platform/SystemClock.h"
#include "shell/AboutDialog.h"
#include "shell/ProgramLook.h"
#include "shell/ReaderMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    mrd::installProgramLook();

    mrd::QtSerialPort port;
    mrd::QtSerialPort port762;
    mrd::QtSerialPort port781;
    mrd::SystemClock clock;
    mrd::QtDialogs dialogs;
    mrd::QtWindowTimers timers;
    const auto endProgram = [] { QCoreApplication::quit(); };

    auto* chooser = new mrd::AboutDialog(
        [&] {
            auto* reader = new mrd::ReaderMain({port, clock, dialogs,
                                                QCoreApplication::applicationDirPath().toStdString(),
                                                endProgram, timers});
            reader->setAttribute(Qt::WA_DeleteOnClose);
            reader->show();
        },
        [&] {
            auto* dispenser =
                new mrd::Fakamain({port762, port781, clock, dialogs, endProgram, timers});
            dispenser->setAttribute(Qt::WA_DeleteOnClose);
            dispenser->show();
        });
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->show();
    const int result = app.exec();
    port.close();
    port762.close();
    port781.close();
    return result;
}
