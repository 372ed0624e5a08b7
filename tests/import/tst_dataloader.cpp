/*
 * Tests DataLoader, the dialog that reads the chosen resistivity or topography files. It warns
 * through message boxes about unknown, corrupted or already loaded files, and lays out each
 * readable data set as a grid row with a load tick, a horizontal position and a rotate tick.
 * initTestCase writes every fixture into a temporary folder, and each test builds a loader from
 * paths in it. ModalAnswerer answers the warnings the constructor shows and the dialog that exec
 * shows, so both run unattended. The helpers find grid cells by row and column, with data rows
 * starting at row 2, below the header row and its line.
 */
#include "dataloader.h"
#include "filereaders.h"
#include "fixturewriter.h"
#include "modalanswerer.h"
#include "topmanager.h"
#include "tst_sessionfixtures.h"
#include "zanmanager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The ip window handed to every loader.
const IpWindow window(20, 80);

// Null when the loader was abandoned, since loadLoop checks that no grid exists after an abort.
QGridLayout* gridOf(const DataLoader& loader)
{
    return loader.findChild<QGridLayout*>();
}

// Null when the cell is empty or holds a widget of another type. Callers that dereference the
// result assume the cell exists.
template <typename T>
T* cell(const DataLoader& loader, int row, int column)
{
    QLayoutItem* item = gridOf(loader)->itemAtPosition(row, column);
    return item ? qobject_cast<T*>(item->widget()) : nullptr;
}

// The name column of every data row (rows start below the header and its line).
QStringList rowNames(const DataLoader& loader)
{
    QStringList names;
    QGridLayout* grid = gridOf(loader);
    // The grid test lets an abandoned loader yield an empty list. Rows without a label in column
    // 1, such as the closing line, are skipped.
    for (int row = 2; grid && row < grid->rowCount(); ++row)
        if (auto name = cell<QLabel>(loader, row, 1))
            names << name->text();
    return names;
}

// Counts horizontal lines: the line under the header, plus the closing line when the grid fits on
// the desktop.
int separatorLines(const DataLoader& loader)
{
    int count = 0;
    for (QFrame* f : loader.findChildren<QFrame*>())
        if (f->frameShape() == QFrame::HLine)
            ++count;
    return count;
}

// Answers the shown import dialog: sets up each row as given, then presses
// the button.
struct RowSetting
{
    // The tick in column 0.
    bool load;
    // The spin box in the second-to-last column.
    double position;
    // The tick in the last column.
    bool rotate;
};

// Setting i goes to data row i + 2. The position and rotate columns are counted from the grid's
// right end, so the same code serves the 7-column resistivity grid and the 5-column topography
// grid.
void answerRows(ModalAnswerer& answerer, const QList<RowSetting>& settings,
                QDialogButtonBox::StandardButton button)
{
    answerer.handle([settings, button](QWidget* w) {
        auto loader = qobject_cast<DataLoader*>(w);
        QVERIFY(loader);
        for (int i = 0; i < settings.size(); ++i) {
            const int columns = gridOf(*loader)->columnCount();
            cell<QCheckBox>(*loader, i + 2, 0)->setChecked(settings[i].load);
            cell<QDoubleSpinBox>(*loader, i + 2, columns - 2)->setValue(settings[i].position);
            cell<QCheckBox>(*loader, i + 2, columns - 1)->setChecked(settings[i].rotate);
        }
        loader->findChild<QDialogButtonBox*>()->button(button)->click();
    });
}

} // namespace

// Lets QFETCH carry these types as test data columns.
Q_DECLARE_METATYPE(RowSetting)
Q_DECLARE_METATYPE(QList<QMessageBox::StandardButton>)

class TestDataLoader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void detectFileType_data();
    void detectFileType();
    void loadLoop_data();
    void loadLoop();
    void abortIsDefault();
    void zanGrid();
    void topGrid();
    void tallGrid();
    void accept_data();
    void accept();
    void cancel();
    void acceptTopography();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// sub/a.abmnui shares the name of a.abmnui but has one line instead of three. b.txt has two lines
// under an upper-case header. bad.abmnui's only line ends in 0, which the reader rejects as a
// non-positive output current. z.txt starts with a lower-case z, which detection takes for a d2d
// marker.
void TestDataLoader::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    const QVector<AbmnuiLine> three = {abmnuiLine(0, 30, 10, 20, 5, 10), abmnuiLine(0, 40, 10, 20, 6, 10),
                                       abmnuiLine(10, 40, 20, 30, 7, 10)};
    QVERIFY(writeFixture(path("a.abmnui"), abmnuiBytes(three)));
    QVERIFY(writeFixture(path("sub/a.abmnui"), abmnuiBytes(three.mid(0, 1))));
    QVERIFY(writeFixture(path("b.txt"), abmnuiBytes(three.mid(0, 2), "ABMNUI")));
    QVERIFY(writeFixture(path("bad.abmnui"), abmnuiBytes({abmnuiLine(0, 30, 10, 20, 5, 0)})));
    QVERIFY(writeFixture(path("empty.dat"), QByteArray()));
    QVERIFY(writeFixture(path("unknown.bin"), "hello\n"));
    QVERIFY(writeFixture(path("z.txt"), "zebra\n"));

    // A dipole-dipole d2d file with spacing 2500 mm, shown as "2.50", and two identical records,
    // shown as 2 samples.
    D2dHeader header;
    header.marker = 0xDD;
    header.arrayCode = 2;       // Dipole-Dipole
    header.spacingMm = 2500;
    D2dRecord record;
    record.rxVoltage = 10000;
    record.txCurrent = 20000;
    QVERIFY(writeFixture(path("s.d2d"), d2dBytes(header, {record, record})));

    // Two protocol steps and one measurement with step mask 0b11, which become the rows
    // "steps.q7vSession : 1" and ": 2".
    SessionFile steps;
    steps.header.cables = 1;
    steps.header.cableSpacing = 2.0f;
    steps.protocol = {ProtocolStep{0, 4}, ProtocolStep{4, 5}};
    steps.measurements << sessionMeasurement(0, 3, 1, 2, 10, 5, 0b11);
    QVERIFY(writeSessionFile(path("steps.q7vSession"), steps));

    // Topography content under an abmnui name. flat.top has two points, the second at 50.
    QVERIFY(writeFixture(path("hills.abmnui"), topBytes({{0, 100}, {10, 101.5}, {20, 99}})));
    QVERIFY(writeFixture(path("flat.top"), topBytes({{0, 5}, {50, 5}})));
}

void TestDataLoader::detectFileType_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::newRow("missing") << "none.d2d" << int(UnknownFileType);
    QTest::newRow("empty") << "empty.dat" << int(UnknownFileType);
    QTest::newRow("plain text") << "unknown.bin" << int(UnknownFileType);
    QTest::newRow("lower-case z text") << "z.txt" << int(D2dFileType);
    QTest::newRow("d2d") << "s.d2d" << int(D2dFileType);
    QTest::newRow("abmnui in capitals") << "b.txt" << int(AbmnuiFileType);
    QTest::newRow("session") << "steps.q7vSession" << int(SessionFileType);
    // Content, not extension: a topography file named *.abmnui.
    QTest::newRow("top named abmnui") << "hills.abmnui" << int(UnknownFileType);
}

void TestDataLoader::detectFileType()
{
    QFETCH(QString, file);
    // The loader gets no files; only its detectFileType is exercised.
    DataLoader loader({}, DataManager::ZanType, {}, window);
    QTEST(loader.detectFileType(path(file)), "type");
}

// The columns are the files passed, the names already loaded, the answers given to the warnings in
// order, the warning texts expected, and the rows expected.
void TestDataLoader::loadLoop_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("rows");
    typedef QList<QMessageBox::StandardButton> Answers;
    const auto ignore = QMessageBox::Ignore;

    QTest::newRow("duplicate ignored")
        << QStringList{"a.abmnui", "b.txt"} << QStringList{"a.abmnui"} << Answers{ignore}
        << QStringList{"File with name a.abmnui is already loaded."}
        << QStringList{"b.txt (Unknown)"};
    // "A.abmnui" differs only in case and "a.abmnui : 1" carries a step suffix, so neither matches
    // a.abmnui.
    QTest::newRow("duplicate check is case-sensitive")
        << QStringList{"a.abmnui"} << QStringList{"A.abmnui", "a.abmnui : 1"} << Answers{}
        << QStringList{} << QStringList{"a.abmnui (Unknown)"};
    QTest::newRow("same name in two folders")
        << QStringList{"a.abmnui", "sub/a.abmnui"} << QStringList{} << Answers{} << QStringList{}
        << QStringList{"a.abmnui (Unknown)", "a.abmnui (Unknown)"};
    QTest::newRow("unknown types ignored")
        << QStringList{"empty.dat", "unknown.bin", "missing.d2d", "a.abmnui"} << QStringList{}
        << Answers{ignore, ignore, ignore}
        << QStringList{"File empty.dat has unknown type or corrupted.",
                       "File unknown.bin has unknown type or corrupted.",
                       "File missing.d2d has unknown type or corrupted."}
        << QStringList{"a.abmnui (Unknown)"};
    // z.txt passes detection as d2d and then fails to read, so it gets the corruption warning
    // instead of the unknown-type one.
    QTest::newRow("z text taken for d2d")
        << QStringList{"z.txt"} << QStringList{} << Answers{ignore}
        << QStringList{"File z.txt appears to corrupted."} << QStringList{};
    // The invalid line brings an Ok-only message first, then the corruption warning that asks to
    // ignore or abort.
    QTest::newRow("abmnui validation")
        << QStringList{"bad.abmnui", "a.abmnui"} << QStringList{}
        << Answers{QMessageBox::Ok, ignore}
        << QStringList{"File: bad.abmnui, line 1: output current value must be positive.",
                       "File bad.abmnui appears to corrupted."}
        << QStringList{"a.abmnui (Unknown)"};
    QTest::newRow("every kind in file order")
        << QStringList{"s.d2d", "steps.q7vSession", "b.txt"} << QStringList{} << Answers{}
        << QStringList{}
        << QStringList{"s.d2d (Dipole-Dipole)", "steps.q7vSession : 1 (Wenner A)",
                       "steps.q7vSession : 2 (Dipole-Dipole)", "b.txt (Unknown)"};
    // Abort drops the two files already read, so nothing remains and the last two files are never
    // opened.
    QTest::newRow("abort at the third of five")
        << QStringList{"a.abmnui", "s.d2d", "empty.dat", "b.txt", "steps.q7vSession"}
        << QStringList{} << Answers{QMessageBox::Abort}
        << QStringList{"File empty.dat has unknown type or corrupted."} << QStringList{};
    // a.abmnui was read before the duplicate warning, yet Abort leaves no rows.
    QTest::newRow("abort at a duplicate")
        << QStringList{"a.abmnui", "b.txt"} << QStringList{"b.txt"} << Answers{QMessageBox::Abort}
        << QStringList{"File with name b.txt is already loaded."} << QStringList{};
}

void TestDataLoader::loadLoop()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, loaded);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, rows);
    for (QString& f : files)
        f = path(f);

    ModalAnswerer answerer;
    // Answers are queued before construction because the constructor itself shows the warnings.
    // allAnswered then confirms each queued answer was used.
    for (QMessageBox::StandardButton b : answers)
        answerer.pressButton(b);
    DataLoader loader(files, DataManager::ZanType, loaded, window);
    QVERIFY(answerer.allAnswered());
    QTEST(answerer.messages(), "messages");
    for (const QString& title : answerer.titles())
        QCOMPARE(title, QString("Warning!"));
    // Every row starts ticked, so the count of checked managers equals the count of rows.
    QCOMPARE(loader.isEmpty(), rows.isEmpty());
    if (answers.contains(QMessageBox::Abort)) {
        // Abandoned: no grid, no title, no buttons, nothing kept.
        QVERIFY(loader.windowTitle().isEmpty());
        QVERIFY(!loader.findChild<QDialogButtonBox*>());
        QVERIFY(!gridOf(loader));
    }
    QCOMPARE(rowNames(loader), rows);
    QCOMPARE(loader.checkedZanManagers().size(), rows.size());
}

// Return presses the default button. Being Abort, it stops the loader at empty.dat, before
// a.abmnui is read.
void TestDataLoader::abortIsDefault()
{
    ModalAnswerer answerer;
    answerer.handle([](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        QCOMPARE(box->standardButtons(), QMessageBox::Ignore | QMessageBox::Abort);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Abort));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QVERIFY(!box->parentWidget());
        QTest::keyClick(box, Qt::Key_Return);
    });
    DataLoader loader({path("empty.dat"), path("a.abmnui")}, DataManager::ZanType, {}, window);
    QVERIFY(answerer.allAnswered());
    QVERIFY(loader.isEmpty());
}

// The close button is hidden.
void TestDataLoader::zanGrid()
{
    DataLoader loader({path("a.abmnui"), path("s.d2d")}, DataManager::ZanType, {}, window);
    QCOMPARE(loader.windowTitle(), QString("Load resistivity & ip data files"));
    QVERIFY(!(loader.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(loader.windowFlags() & Qt::CustomizeWindowHint);
    const QStringList headers = {"Load", "File name", "Electrodes", "Spacing [m]", "Samples",
                                 "Horizontal position [m]", "Rotate"};
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(cell<QLabel>(loader, 0, c)->text(), "<b>" + headers[c] + "</b>");
    QCOMPARE(gridOf(loader)->columnCount(), 7);
    QVERIFY(cell<QFrame>(loader, 1, 0));

    // Row of the abmnui file, then of the d2d file.
    const QStringList want[] = {{"a.abmnui (Unknown)", "0", "0.00", "3"},
                                {"s.d2d (Dipole-Dipole)", "48", "2.50", "2"}};
    for (int r = 0; r < 2; ++r) {
        QVERIFY(cell<QCheckBox>(loader, r + 2, 0)->isChecked());
        QVERIFY(cell<QCheckBox>(loader, r + 2, 0)->text().isEmpty());
        for (int c = 1; c <= 4; ++c) {
            QLabel* label = cell<QLabel>(loader, r + 2, c);
            QCOMPARE(label->text(), want[r][c - 1]);
            // The name column keeps its own alignment; the other three labels are centred.
            QCOMPARE(label->alignment(), c == 1 ? label->alignment() : Qt::AlignCenter);
        }
        QDoubleSpinBox* position = cell<QDoubleSpinBox>(loader, r + 2, 5);
        QCOMPARE(position->minimum(), -1000000.0);
        QCOMPARE(position->maximum(), 1000000.0);
        QCOMPARE(position->decimals(), 1);
        QVERIFY(position->isAccelerated());
        QCOMPARE(position->value(), 0.0);
        QVERIFY(!cell<QCheckBox>(loader, r + 2, 6)->isChecked());
    }
    // A closing line below the last row when the grid fits on the desktop.
    QVERIFY(cell<QFrame>(loader, 4, 0));
    QCOMPARE(separatorLines(loader), 2);
    QVERIFY(!loader.findChild<QScrollArea*>());
    auto buttons = loader.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The dialog has a fixed size.
    QCOMPARE(loader.minimumSize(), loader.maximumSize());
}

// empty.dat gets the corruption warning here, not the unknown-type one. hills.abmnui is read as
// three topography points despite its name.
void TestDataLoader::topGrid()
{
    // Topography files are read as such whatever their content type.
    ModalAnswerer answerer;
    answerer.pressButton(QMessageBox::Ignore);
    DataLoader loader({path("hills.abmnui"), path("empty.dat"), path("flat.top")},
                      DataManager::TopType, {}, window);
    QVERIFY(answerer.allAnswered());
    QCOMPARE(answerer.messages(), QStringList("File empty.dat appears to corrupted."));
    QCOMPARE(loader.windowTitle(), QString("Load topography data files"));
    const QStringList headers = {"Load", "File name", "Samples", "Horizontal position [m]", "Rotate"};
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(cell<QLabel>(loader, 0, c)->text(), "<b>" + headers[c] + "</b>");
    QCOMPARE(gridOf(loader)->columnCount(), 5);
    QCOMPARE(rowNames(loader), QStringList({"hills.abmnui", "flat.top"}));
    QCOMPARE(cell<QLabel>(loader, 2, 2)->text(), QString("3"));
    QCOMPARE(cell<QLabel>(loader, 3, 2)->text(), QString("2"));
    QVERIFY(cell<QDoubleSpinBox>(loader, 3, 3));
    QVERIFY(cell<QCheckBox>(loader, 3, 4));
    QVERIFY(loader.checkedZanManagers().isEmpty());
}

// One row per protocol step, at a tenth of the desktop's height in rows, is more than fits. The
// grid therefore goes into a scroll area, and the dialog's height is 0.8 of the desktop plus 50:
// 914 for a desktop 1080 high.
void TestDataLoader::tallGrid()
{
    const int desktop = QGuiApplication::primaryScreen()->virtualSize().height();
    SessionFile many;
    many.protocol = QVector<ProtocolStep>(desktop / 10, ProtocolStep{0, 1});
    QVERIFY(writeSessionFile(path("many.q7vSession"), many));
    DataLoader loader({path("many.q7vSession")}, DataManager::ZanType, {}, window);
    QCOMPARE(rowNames(loader).size(), desktop / 10);
    auto scroll = loader.findChild<QScrollArea*>();
    QVERIFY(scroll);
    QCOMPARE(scroll->frameShape(), QFrame::StyledPanel);
    QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(loader.height(), int(0.8 * desktop) + 50);
    QCOMPARE(separatorLines(loader), 1); // no closing line
}

// a.abmnui's first sample has a, b, m, n at 0, 30, 10, 20. A position p moves each coordinate to p
// + x, and rotation puts it at p - x. For example, b at 30 with p = 12.3 and rotation gives 12.3 -
// 30 = -17.7.
void TestDataLoader::accept_data()
{
    QTest::addColumn<RowSetting>("setting");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("rotated");
    QTest::addColumn<QVector<double>>("electrodes"); // a, b, m, n of the first sample
    // Shifted by 12.3 m, then mirrored about 12.3 m.
    QTest::newRow("moved and rotated") << RowSetting{true, 12.3, true} << 12.3 << true
                                       << QVector<double>{12.3, -17.7, 2.3, -7.7};
    QTest::newRow("moved") << RowSetting{true, -5, false} << -5.0 << false
                           << QVector<double>{-5, 25, 5, 15};
    QTest::newRow("rotated in place") << RowSetting{true, 0, true} << 0.0 << true
                                      << QVector<double>{0, -30, -10, -20};
    QTest::newRow("untouched") << RowSetting{true, 0, false} << 0.0 << false
                               << QVector<double>{0, 30, 10, 20};
}

// Only the second file, a.abmnui with its three samples, is ticked. It must come back as the
// single checked manager with the row's settings applied.
void TestDataLoader::accept()
{
    QFETCH(RowSetting, setting);
    ModalAnswerer answerer;
    // The first row is left unticked: whatever it is set to, it is not loaded.
    answerRows(answerer, {RowSetting{false, 40, true}, setting}, QDialogButtonBox::Ok);
    DataLoader loader({path("sub/a.abmnui"), path("a.abmnui")}, DataManager::ZanType, {}, window);
    QCOMPARE(loader.exec(), int(QDialog::Accepted));
    QVERIFY(answerer.allAnswered());

    const QList<ZanManager*> checked = loader.checkedZanManagers();
    QCOMPARE(checked.size(), 1);
    ZanManager* m = checked.at(0);
    QCOMPARE(m->units().size(), 3);
    QTEST(m->position(), "position");
    QTEST(m->isRotated(), "rotated");
    const ZanUnit& u = m->units().at(0);
    QFETCH(QVector<double>, electrodes);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(qAbs(QVector<double>({u.ax, u.bx, u.mx, u.nx})[i] - electrodes[i]) < 1e-9,
                 qPrintable(QString::number(i)));
}

// Cancel leaves the row ticked, but the manager keeps position 0, no rotation and b at 30. The
// widget values are applied only on Ok.
void TestDataLoader::cancel()
{
    ModalAnswerer answerer;
    answerRows(answerer, {RowSetting{true, 12.3, true}}, QDialogButtonBox::Cancel);
    DataLoader loader({path("a.abmnui")}, DataManager::ZanType, {}, window);
    QCOMPARE(loader.exec(), int(QDialog::Rejected));
    const QList<ZanManager*> checked = loader.checkedZanManagers();
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0)->position(), 0.0);
    QVERIFY(!checked.at(0)->isRotated());
    QCOMPARE(checked.at(0)->units().at(0).bx, 30.0);
}

// flat.top is moved by 5, so its second point goes from 50 to 55. hills.abmnui is unticked and is
// not returned.
void TestDataLoader::acceptTopography()
{
    ModalAnswerer answerer;
    answerRows(answerer, {RowSetting{true, 5, false}, RowSetting{false, 0, false}},
               QDialogButtonBox::Ok);
    DataLoader loader({path("flat.top"), path("hills.abmnui")}, DataManager::TopType, {}, window);
    QCOMPARE(loader.exec(), int(QDialog::Accepted));
    const QList<TopManager*> checked = loader.checkedTopManagers();
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0)->name(), QString("flat.top"));
    QCOMPARE(checked.at(0)->position(), 5.0);
    QCOMPARE(checked.at(0)->units().at(1).position(), 55.0);
}

// Runs the test class with a GUI application, since the loader and its message boxes are widgets.
QTEST_MAIN(TestDataLoader)
#include "tst_dataloader.moc"
