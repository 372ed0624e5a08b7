#include "aboutterev.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

namespace {

QStringList labelTexts(const AboutTerev& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

QString licence(const AboutTerev& dialog)
{
    // Takes the first text browser found, so the dialog is expected to have one.
    return dialog.findChild<QTextBrowser*>()->toPlainText();
}

} // namespace

class TestAboutTerev : public QObject
{
    Q_OBJECT

private slots:
    void english();
    void russian();
};

void TestAboutTerev::english()
{
    AboutTerev dialog;
    QCOMPARE(dialog.windowTitle(), QString("About Terev"));
    auto tabs = dialog.findChild<QTabWidget*>();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QString("Info"));
    QCOMPARE(tabs->tabText(1), QString("License"));
    QVERIFY(labelTexts(dialog).contains("Version: 1.31"));
    QVERIFY(labelTexts(dialog).contains(QString("Copyright %1 The Terev developers").arg(QChar(0xA9))));

    const QString text = licence(dialog);
    QVERIFY(text.contains("GNU General Public License"));
    QVERIFY(text.contains("GPL-3.0-or-later"));
    for (const char* library : {"Qt 5", "Qwt 6.1"})
        QVERIFY2(text.contains(library), library);
    // A Russian word from the licence must not appear, which shows no catalogue is active in the
    // English test.
    QVERIFY(!text.contains(QString::fromUtf8("лицензии")));
    QVERIFY(dialog.minimumSize() == dialog.maximumSize()); // fixed size
}

void TestAboutTerev::russian()
{
    // The program's catalogue as the start-up installs it for "ru_RU".
    QTranslator translator;
    // The catalogue is loaded from the program's resources, so a build without it fails here
    // rather than showing English.
    QVERIFY(translator.load(":/qm/ru_RU.qm"));
    QVERIFY(QCoreApplication::installTranslator(&translator));

    AboutTerev dialog;
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("О программе Terev"));
    QVERIFY(labelTexts(dialog).contains(QString::fromUtf8("Версия: 1.31")));
    const QString text = licence(dialog);
    QVERIFY(text.contains(QString::fromUtf8("Стандартной общественной лицензии GNU")));
    QVERIFY(text.contains("GPL-3.0-or-later"));
    for (const char* library : {"Qt 5", "Qwt 6.1"})
        QVERIFY2(text.contains(library), library);
    // The local translator is taken out again before it goes out of scope.
    QCoreApplication::removeTranslator(&translator);
}

// The dialog is a widget, so this needs a full application, unlike the GUI-less reader tests.
QTEST_MAIN(TestAboutTerev)
#include "tst_aboutterev.moc"
