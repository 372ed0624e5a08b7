#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QLocale>

// Sets up the application for the system locale, then runs the maximised main window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    startTerev(app, QLocale::system().name());
    MainWindow window;
    window.showMaximized();
    return app.exec();
}
