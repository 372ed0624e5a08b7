#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

#include "constants.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QPalette palette = app.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Highlight, highlightColor);
        palette.setBrush(group, QPalette::HighlightedText, QColor(Qt::black));
    }

    const QString locale = QLocale::system().name();
    QTranslator translator;
    if (translator.load(QStringLiteral(":/qm/") + locale + QStringLiteral(".qm")))
        app.installTranslator(&translator);
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral(":/qm/qtbase_") + locale.left(2) + QStringLiteral(".qm")))
        app.installTranslator(&qtTranslator);

    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(palette);
    app.setWindowIcon(QIcon(QStringLiteral(":/png/cubes.png")));

    // The window title is the program's name and release, not translated.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Terev 1.%1").arg(releaseNumber));
    window.showMaximized();
    return app.exec();
}
