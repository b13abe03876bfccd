#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    THVRAppl appl;
    if (!appl.InitInstance())
        return 1;
    // The frame deletes itself once it has closed; then the program ends.
    QObject::connect(appl.GetMainWindow(), &QObject::destroyed, &app, &QCoreApplication::quit);
    return app.exec();
}
