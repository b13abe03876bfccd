// Not a benchmark of its own: the least a Qt program linked with Halvaro's
// libraries does to start without a screen and end (load the libraries, make
// the application, show a main window whose status bar loads the platform's
// first font, end). flow_overhead runs it beside Halvaro, to show the part
// of Halvaro's start and exit that any such program pays.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 768);
    window.show();
    QCoreApplication::processEvents();
    return 0;
}
