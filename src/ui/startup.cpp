#include "startup.h"

#include "constants.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

void startTerev(QApplication& app, const QString& localeName)
{
    // The copy is taken before the style is set and applied after it, so the
    // application keeps this palette rather than the style's standard one.
    QPalette palette = app.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, QPalette::Highlight, QBrush(highlightColor));
        palette.setBrush(group, QPalette::HighlightedText, QBrush(Qt::black));
    }

    // Only Russian catalogues exist; for other locales both loads fail and
    // the texts stay English.
    auto* program = new QTranslator(&app);
    auto* toolkit = new QTranslator(&app);
    if (program->load(QStringLiteral(":/qm/") + localeName + QStringLiteral(".qm")))
        app.installTranslator(program);
    if (toolkit->load(QStringLiteral(":/qm/qtbase_") + localeName.left(2) + QStringLiteral(".qm")))
        app.installTranslator(toolkit);

    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(palette);
    app.setWindowIcon(QIcon(QStringLiteral(":/png/cubes.png")));
}
