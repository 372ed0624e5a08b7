/*
 * Checks startTerev for each locale row. It must log no message, translate both the program's menu
 * and the toolkit's standard buttons, and set the highlight colours on the palette taken before
 * the style change. It must also switch to the Fusion style and give the application a window
 * icon. Messages are caught only during the call, by a handler that appends to a file-scope list.
 * cleanup removes and deletes the translators under qApp after each row, so the next locale starts
 * without the previous one's texts.
 */
#include "constants.h"
#include "mainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>
#include <QtTest>

namespace {
QStringList messages;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}
} // namespace

// Start-up for a locale: the language of the program's and the toolkit's
// texts, the palette, the style and the icon.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void locale_data();
    void locale();
    void cleanup();
};

void TestStartup::locale_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("menuTitle");
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("Russian") << "ru_RU" << QString::fromUtf8("Проект")
                             << QString::fromUtf8("Отмена");
    QTest::newRow("English") << "en_US" << "Project"
                             << "Cancel";
}

void TestStartup::locale()
{
    QFETCH(QString, localeName);
    QFETCH(QString, menuTitle);
    QFETCH(QString, cancelText);

    const QPalette before = QApplication::palette();
    messages.clear();
    // The previous handler is restored right after the call, so messages from the later checks are
    // not recorded.
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    startTerev(*qApp, localeName);
    qInstallMessageHandler(previous);
    QCOMPARE(messages, QStringList());

    MainWindow window;
    // The first menu of the main window carries the program's own translated title.
    QCOMPARE(window.menuBar()->actions().first()->text(), menuTitle);
    // A stock Cancel button takes its text from the toolkit's translation, not the program's.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancelText);

    const QPalette palette = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(palette.color(group, QPalette::Highlight), highlightColor);
        QCOMPARE(palette.color(group, QPalette::HighlightedText), QColor(Qt::black));
    }
    // The palette is the one taken before the style was set, not Fusion's own.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Highlight),
             before.color(QPalette::Disabled, QPalette::Highlight));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window),
             before.color(QPalette::Active, QPalette::Window));
    // The style's objectName is compared in the lower-case form given.
    QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    QVERIFY(!QApplication::windowIcon().availableSizes().isEmpty());
}

void TestStartup::cleanup()
{
    // Each translator is removed from the application before it is deleted, so it is no longer
    // consulted.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
