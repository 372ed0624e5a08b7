#pragma once

// The main window as the program shows it at start-up, for the window
// benchmarks.

#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

// Null when the window never became exposed.
inline MainWindow* shownMainWindow(QApplication& app)
{
    startTerev(app, QLocale::system().name());
    auto* window = new MainWindow;
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window)) {
        delete window;
        return nullptr;
    }
    return window;
}
