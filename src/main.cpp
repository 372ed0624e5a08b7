#include <QApplication>
#include <QLocale>
#include <QMainWindow>

#include "constants.h"
#include "startup.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    startTerev(app, QLocale::system().name());

    // The window title is the program's name and release, not translated.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Terev 1.%1").arg(releaseNumber));
    window.showMaximized();
    return app.exec();
}
