#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    // Qt's own file dialogs look and behave the same on every desktop, and tests can drive them.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("MRD Demo");
    window.show();
    return app.exec();
}
