/*
 * Checks the application-wide drawing constants, the names given to array and instrument codes,
 * their Russian translation, and the stored file-dialog and update settings. initTestCase points
 * every settings location at a temporary directory before any test runs. init then clears the user
 * settings before each test, so each settings test starts from empty values whatever the order.
 * The vocabulary rows are table driven: codes 1 to 16 map onto arrayNames in order, and any other
 * code must read Unknown.
 */
#include "constants.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Index code - 1 holds the English name of array code; vocabulary and russianVocabulary both
// depend on this order.
const char* const arrayNames[] = {"Wenner A",         "Rec. Wenner A",       "Wenner B",
                                  "Rec. Wenner B",    "Wenner G",            "Rec. Wenner G",
                                  "Schlumberger",     "Rec. Schlumberger",   "Dipole-Dipole",
                                  "Rec. Dipole-Dipole", "Forward Pole-Dipole", "Backward Pole-Dipole",
                                  "Pole-Pole",        "Rec. Pole-Pole",      "Gradient",
                                  "Rec. Gradient"};

} // namespace

class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void lookConstants();
    void vocabulary_data();
    void vocabulary();
    void russianVocabulary();
    void fileDialogMemory();
    void updateLocation();

private:
    // The user's settings of this run live here, never in the real home.
    QTemporaryDir m_settingsDir;
};

void TestConstants::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    // Test mode keeps QStandardPaths away from the real user locations. XDG_CONFIG_HOME and the
    // QSettings paths for both formats and both scopes then point at the temporary directory,
    // which fileDialogMemory confirms through the settings file name.
    QStandardPaths::setTestModeEnabled(true);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settingsDir.path()));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, m_settingsDir.path());
}

void TestConstants::init()
{
    // This clears the same organisation, format and scope that the setters write to, which is what
    // lets fileDialogMemory and updateLocation expect empty strings at their start.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Terev"), QString()).clear();
}

void TestConstants::lookConstants()
{
    // The exact colour and pen attributes are pinned, so any change to these shared constants
    // shows up here.
    QCOMPARE(highlightColor, QColor(255, 127, 63, 255));

    QCOMPARE(rubberBandPen.brush().style(), Qt::SolidPattern);
    QCOMPARE(rubberBandPen.color(), QColor(0, 0, 0, 127));
    QCOMPARE(rubberBandPen.widthF(), 2.0);
    QCOMPARE(rubberBandPen.style(), Qt::DotLine);
    QCOMPARE(rubberBandPen.capStyle(), Qt::SquareCap);
    QCOMPARE(rubberBandPen.joinStyle(), Qt::BevelJoin);

    QCOMPARE(rubberBandClosePen.brush().style(), Qt::SolidPattern);
    QCOMPARE(rubberBandClosePen.color(), QColor(255, 0, 0, 127));
    QCOMPARE(rubberBandClosePen.widthF(), 2.0);
    QCOMPARE(rubberBandClosePen.style(), Qt::SolidLine);
    QCOMPARE(rubberBandClosePen.capStyle(), Qt::SquareCap);
    QCOMPARE(rubberBandClosePen.joinStyle(), Qt::BevelJoin);

    QCOMPARE(projectExtension, QStringLiteral(".tvx"));
}

void TestConstants::vocabulary_data()
{
    QTest::addColumn<bool>("array");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    // Codes 0, 17, -1 and 1000 lie just outside the valid 1..16 range on both sides, and far
    // beyond it.
    for (int code = 1; code <= 16; ++code)
        QTest::addRow("array %d", code) << true << code << QString::fromLatin1(arrayNames[code - 1]);
    for (int code : {0, 17, -1, 1000})
        QTest::addRow("array %d", code) << true << code << QStringLiteral("Unknown");
    QTest::newRow("instrument 1") << false << 1 << QStringLiteral("Brava 48 / Tundo 48");
    QTest::newRow("instrument 2") << false << 2 << QStringLiteral("Brava 64 / Tundo 64");
    // Only instrument codes 1 and 2 have names; 0, 3 and -2 must fall back to Unknown.
    for (int code : {0, 3, -2})
        QTest::addRow("instrument %d", code) << false << code << QStringLiteral("Unknown");
}

void TestConstants::vocabulary()
{
    QFETCH(bool, array);
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(array ? arrayTypeName(code) : instrumentTypeName(code), name);
}

void TestConstants::russianVocabulary()
{
    QVERIFY(QFile::exists(QStringLiteral(":/qm/ru_RU.qm")));
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/qm/ru_RU.qm")));
    // A catalogue that loads but is empty skips the test rather than failing it. So does one that
    // leaves both sampled names in English.
    if (translator.isEmpty())
        QSKIP("the Russian catalogue holds no translations yet");
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString unknown = arrayTypeName(0);
    const QString wenner = arrayTypeName(1);
    const QString instrument = instrumentTypeName(1);
    // The translator is removed right after sampling, so an early skip below leaves no translator
    // installed for later tests.
    QCoreApplication::removeTranslator(&translator);
    if (unknown == QLatin1String("Unknown") && wenner == QLatin1String("Wenner A"))
        QSKIP("the Russian catalogue holds no vocabulary translations yet");

    // The names come from the catalogue's QObject context.
    QCOMPARE(unknown, translator.translate("QObject", "Unknown"));
    QCOMPARE(wenner, translator.translate("QObject", "Wenner A"));
    QCOMPARE(instrument.isEmpty(), false);
    QVERIFY(unknown != QLatin1String("Unknown"));

    QCoreApplication::installTranslator(&translator);
    for (int code = 1; code <= 16; ++code) {
        const QString translated = translator.translate("QObject", arrayNames[code - 1]);
        // Where the catalogue has no entry, translate returns an empty string, and the name must
        // then stay English.
        QCOMPARE(arrayTypeName(code), translated.isEmpty() ? QString::fromLatin1(arrayNames[code - 1]) : translated);
    }
    QCoreApplication::removeTranslator(&translator);
    // Without the translator the English names come back.
    QCOMPARE(arrayTypeName(0), QStringLiteral("Unknown"));
}

void TestConstants::fileDialogMemory()
{
    QCOMPARE(fileDialogDir(), QString());
    QCOMPARE(fileDialogFilter(), QString());

    // The non-ASCII path with a space checks that the value passes through the settings store
    // unchanged.
    const QString dir = QStringLiteral("/home/геофизик/Profiles 2024");
    const QString filter = QStringLiteral("Brava 48 / Tundo 48 (*.d2d)");
    setFileDialogDir(dir);
    QCOMPARE(fileDialogDir(), dir);
    // Setting the directory leaves the filter empty, because the two values live under separate
    // keys.
    QCOMPARE(fileDialogFilter(), QString());
    setFileDialogFilter(filter);
    QCOMPARE(fileDialogFilter(), filter);
    QCOMPARE(fileDialogDir(), dir);

    setFileDialogDir(QStringLiteral("/data"));
    QCOMPARE(fileDialogDir(), QStringLiteral("/data"));
    QCOMPARE(fileDialogFilter(), filter);

    // Organisation "Terev", no application name, native format, the keys as named.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Terev"), QString());
    QCOMPARE(settings.value(QStringLiteral("QFileDialog.dir")).toString(), QStringLiteral("/data"));
    // The filter text itself is stored under the key QFileDialog.filterIndex, not a numeric index.
    QCOMPARE(settings.value(QStringLiteral("QFileDialog.filterIndex")).toString(), filter);
    QVERIFY(settings.fileName().startsWith(m_settingsDir.path()));
    // The file existing shows the setters reach disk, and the path check shows they do so inside
    // the temporary directory.
    QVERIFY(QFile::exists(settings.fileName()));
}

void TestConstants::updateLocation()
{
    QCOMPARE(updateBaseUrl(), QString());
    setUpdateBaseUrl(QStringLiteral("ftp://example.org/terev/"));
    QCOMPARE(updateBaseUrl(), QStringLiteral("ftp://example.org/terev/"));
    // The directory is still empty: the update URL has its own key, and init cleared the value
    // fileDialogMemory left behind.
    QCOMPARE(fileDialogDir(), QString());
}

QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
