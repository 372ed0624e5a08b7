/*
 * Checks the CSV and KML writers against exact expected text. Project tables come from a
 * TestProject whose managers are ordered by name, and only enabled managers and enabled samples
 * appear. A topography table follows the sample table after an empty line. Session tables list
 * each valid measurement with its four electrodes' coordinates, then every electrode. KML output
 * is also read back with an XML reader, to check the escaping and that coordinates come back as
 * the very same doubles.
 */
#include "csvwriter.h"
#include "exportfixture.h"
#include "kmlwriter.h"
#include "sessionexportfixture.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString rho = QString(QChar(0x03C1));

// Two samples with 3 and 5 decay windows, the second with a negative
// polarity, and a disabled third one.
ZanManager* addSamples(TestProject& p)
{
    // The fields in order are a, b, m, n, current, voltage, polarity, quality and ipMean. With
    // voltage 50 and a window mean of 1, the M column reads 1/50·1000 = 20 mV/V.
    ZanUnit u0 = zanUnit({0, 15, 5, 10, 100, 50, 1, 0.5, 1});
    u0.center = 7.5;
    u0.depth = 2.5;
    u0.txVoltage = 12000;
    u0.rxSelfPot = -3.5;
    u0.resistivity = 123.456789;
    u0.ipData.windows = {{20, 3}, {20, 2}, {20, 1.5}};
    // Polarity -1 makes the project table write Rx.U as -30, and the window mean of 0 gives M 0.
    ZanUnit u1 = zanUnit({5, 20, 10, 15, 200, 30, -1, 120, 0});
    u1.center = 12.5;
    u1.depth = 2.5;
    u1.txVoltage = 48000;
    u1.resistivity = 1e6;
    u1.ipData.windows = {{20, 4}, {20, 3}, {20, 2}, {20, 1}, {40, 0.5}};
    ZanUnit hidden = zanUnit({1, 2, 3, 4});
    ZanManager* m = p.addZan("a", QList<ZanUnit>{u0, u1, hidden});
    m->enableSamples({2}, false);
    return m;
}

QString sampleHeader(const QString& sep)
{
    return QStringList{"Ax[m]", "Bx[m]", "Mx[m]", "Nx[m]", "Center[m]", "Depth[m]", "Tx.I[mA]",
                       "Tx.U[V]", "Rx.U[mV]", "Rx.SP[mV]", rho + "[Ohm*m]", "M[mV/V]", "Q[%]"}
        .join(sep);
}

} // namespace

class TestCsvKmlWriter : public QObject
{
    Q_OBJECT
private slots:
    void projectTable();
    void onlyTopography();
    void onlySamples();
    void selectedSamples();
    void kml();
    void kmlCoordinatesReadBack_data();
    void kmlCoordinatesReadBack();
    void sessionTable();
    void sessionTableWithoutMeasurements();
};

void TestCsvKmlWriter::projectTable()
{
    TestProject p;
    addSamples(p);
    p.addZan("b", QList<Sample>{{1, 2, 3, 4}}, false);
    TopManager* t = p.addTop("t", {{5, 2}, {-1, 3}, {7, 7}, {2.5, 1}});
    t->enableSamples({2}, false);
    p.addTop("u", {{0, 9}}, false);

    QString windows;
    // There are as many window columns as the longest decay has windows, five here. Shorter rows
    // get no empty cells for the missing windows, but every row ends with a separator.
    for (int i = 1; i <= 5; ++i)
        windows += QStringLiteral("; IP window %1 [mV]").arg(i);
    // Tx.U is written in volts (12000 gives 12). Resistivity is written with six significant
    // digits (123.456789 gives 123.457, 1e6 gives 1e+06). Topography points are sorted by
    // position, and the disabled one is left out.
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeProject(out, p.managers()); }),
             sampleHeader("; ") + windows + "\n"
                 + "0; 15; 5; 10; 7.5; 2.5; 100; 12; 50; -3.5; 123.457; 20; 0.5; 3; 2; 1.5; \n"
                 + "5; 20; 10; 15; 12.5; 2.5; 200; 48; -30; 0; 1e+06; 0; 120; 4; 3; 2; 1; 0.5; \n"
                 + "\n"
                 + "Position [m]; Height [m]\n-1; 3\n2.5; 1\n5; 2\n");
}

void TestCsvKmlWriter::onlyTopography()
{
    TestProject p;
    p.addTop("t", {{5, 2}, {-1, 3}});
    // Without enabled samples the output starts straight with the topography table, with no sample
    // header and no empty line before it.
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeProject(out, p.managers()); }),
             QString("Position [m]; Height [m]\n-1; 3\n5; 2\n"));
}

void TestCsvKmlWriter::onlySamples()
{
    TestProject p;
    p.addZan("a", QList<Sample>{{0, 15, 5, 10, 100, 50, 1, 1}});
    p.addTop("t", {{5, 2}}, false);
    // With samples but no enabled topography, the sample table is still followed by an empty line.
    // Without decay windows no window columns are added.
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeProject(out, p.managers()); }),
             sampleHeader("; ") + "\n0; 15; 5; 10; 0; 0; 100; 0; 50; 0; 0; 0; 1; \n\n");
}

void TestCsvKmlWriter::selectedSamples()
{
    TestProject p;
    ZanManager* m = addSamples(p);
    QList<ZanUnit> chosen;
    // Samples come out in the order of the indices asked for, 1 then 0.
    m->collectSamples({1, 0}, chosen);
    // This writer separates with commas, adds no window columns or trailing separator, and writes
    // Rx.U as 30, without the polarity sign that the project table applies.
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeSamples(out, chosen); }),
             sampleHeader(", ") + "\n"
                 + "5, 20, 10, 15, 12.5, 2.5, 200, 48, 30, 0, 1e+06, 0, 120\n"
                 + "0, 15, 5, 10, 7.5, 2.5, 100, 12, 50, -3.5, 123.457, 20, 0.5\n");
    // An empty selection still writes the header line.
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeSamples(out, {}); }), sampleHeader(", ") + "\n");
}

void TestCsvKmlWriter::kml()
{
    TestProject p;
    // The point's x is taken as latitude and y as longitude, so the coordinates read longitude
    // first: 37.625,55.75,0.
    p.addZan("a & <b>", QList<ZanUnit>{}, true, QPointF(55.75, 37.625));
    p.addZan("c'd\"", QList<ZanUnit>{});
    p.addZan("z", QList<ZanUnit>{}, false, QPointF(1, 2));
    p.addTop("t", {{0, 1}});

    const QString text = written([&](QTextStream& out) { KmlWriter::write(out, p.managers()); });
    // The disabled set and the topography set get no placemark. The second set has no GPS position
    // and is written at 0,0.
    QCOMPARE(text, QString("<kml>\n<Document>\n"
                           "<Placemark>\n<name>a &amp; &lt;b&gt;</name>\n"
                           "<Point><coordinates>37.625,55.75,0</coordinates></Point>\n</Placemark>\n"
                           "<Placemark>\n<name>c&apos;d&quot;</name>\n"
                           "<Point><coordinates>0,0,0</coordinates></Point>\n</Placemark>\n"
                           "</Document>\n</kml>\n"));

    QXmlStreamReader xml(text);
    QStringList names;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("name"))
            names << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Reading the names back undoes the escaping, so they must equal the data set names exactly.
    QCOMPARE(names, (QStringList{"a & <b>", "c'd\""}));
}

void TestCsvKmlWriter::kmlCoordinatesReadBack_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Six significant digits moved these points by 5 m and 27 m.
    QTest::newRow("Moscow") << 55.751244 << 37.618423;
    QTest::newRow("Sydney") << -33.868820 << 151.209296;
    // Floats widened to double carry more than six significant digits, and the writer must keep
    // all of them.
    QTest::newRow("float from a session") << double(55.751244f) << double(-0.1234567f);
    QTest::newRow("tiny") << 1e-7 << -2.5e-9;
}

void TestCsvKmlWriter::kmlCoordinatesReadBack()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    TestProject p;
    p.addZan("a", QList<ZanUnit>{}, true, QPointF(latitude, longitude));
    const QString text = written([&](QTextStream& out) { KmlWriter::write(out, p.managers()); });

    QXmlStreamReader xml(text);
    QString coordinates;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name() == QLatin1String("coordinates"))
            coordinates = xml.readElementText();
    }
    const QStringList parts = coordinates.split(',');
    QCOMPARE(parts.size(), 3);
    bool lonOk = false;
    bool latOk = false;
    // The very same doubles, not merely close ones.
    QVERIFY2(parts.at(0).toDouble(&lonOk) == longitude && lonOk, qPrintable(coordinates));
    QVERIFY2(parts.at(1).toDouble(&latOk) == latitude && latOk, qPrintable(coordinates));
    // The third coordinate is written as 0 here.
    QCOMPARE(parts.at(2), QString("0"));
}

void TestCsvKmlWriter::sessionTable()
{
    SessionFile s;
    s.electrodePoints.insert(1, ElectrodePoint(0, 0, 0));
    s.electrodePoints.insert(2, ElectrodePoint(2.5f, 1, -0.5f));
    s.electrodePoints.insert(3, ElectrodePoint(5, 2, 1));
    s.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(100, 200, 3));
    // A measurement's electrode numbers are written one higher than stored. B = 0 reads 1 with
    // point 1's coordinates, and N = 5 reads 6. The remote transmitter as A reads ∞, with empty
    // coordinate cells.
    q7vSessionDataUnit first = sessionMeasurement(remoteTxElectrode, 0, 1, 5, 100.5f, 55.25f);
    first.result.txVoltage = 12000;
    first.result.rxSelfPot = -1.5f;
    first.rho = 1234.5f;
    first.result.m = 3.25f;
    first.result.q = 0.5f;
    first.result.ipSamples = {1.5f, 0.75f};
    q7vSessionDataUnit second =
        sessionMeasurement(0, remoteTxElectrode, 2, remoteRxElectrode, 10, -2);
    second.result.txVoltage = 500;
    second.rho = 7;
    // The invalid middle measurement is left out. IP samples follow Q as extra cells under Mi, so
    // only the first row has them.
    s.measurements << first << sessionMeasurement(0, 1, 2, 9, 1, 1, 1, false) << second;

    const QString infinity(QChar(0x221E));
    // The electrode table lists each point, and each electrode of a valid measurement, by
    // ascending number. Electrode 6 has no point and gets 0, 0, 0. The invalid row's electrode 10
    // is absent, and the remote transmitter's point keeps its own number.
    const QString expected =
        "A[electrode]; Ax[m]; Ay[m]; Az[m]; B[electrode]; Bx[m]; By[m]; Bz[m]; "
        "M[electrode]; Mx[m]; My[m]; Mz[m]; N[electrode]; Nx[m]; Ny[m]; Nz[m]; "
        "Tx.I[mA]; Tx.U[V]; Rx.U[mV]; Rx.SP[mV]; R[Ohm]; M[mV/V]; Q[%]; Mi[mV]\n"
        + infinity + "; ; ; ;1; 0; 0; 0; 2; 2.5; 1; -0.5; 6; 0; 0; 0; "
                     "100.5; 12; 55.25; -1.5; 1234.5; 3.25; 0.5; 1.5; 0.75\n"
        "1; 0; 0; 0; " + infinity + "; ; ; ;3; 5; 2; 1; " + infinity + "; ; ; ;"
                     "10; 0.5; -2; 0; 7; 0; 0\n"
        "\n"
        "Electrode; X[m]; Y[m]; Z[m]\n"
        "1; 0; 0; 0\n"
        "2; 2.5; 1; -0.5\n"
        "3; 5; 2; 1\n"
        "6; 0; 0; 0\n"
        "65535; 100; 200; 3\n";
    QCOMPARE(written([&](QTextStream& out) { CsvWriter::writeSession(out, s); }), expected);
}

void TestCsvKmlWriter::sessionTableWithoutMeasurements()
{
    SessionFile s;
    s.electrodePoints = bentLine();
    const QString text = written([&](QTextStream& out) { CsvWriter::writeSession(out, s); });
    // section drops the header line. With no measurements, the empty line and the electrode table
    // follow it.
    QCOMPARE(text.section('\n', 1),
             QString("\nElectrode; X[m]; Y[m]; Z[m]\n1; 0; 0; 0\n2; 5; 1; 0\n3; 10; 2.5; 0.5\n"));
}

QTEST_GUILESS_MAIN(TestCsvKmlWriter)
#include "tst_csvkmlwriter.moc"
