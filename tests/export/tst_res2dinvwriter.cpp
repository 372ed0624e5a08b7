/*
 * Tests Res2DInvWriter::write by comparing its full text for small TestProject data sets. The
 * expected texts give the layout: the file name as a one-line title, the electrode spacing, fixed
 * header lines, the row count, a 2, then 1 with a chargeability block or 0, followed by the data
 * rows and an optional topography block. exportText runs the writer through the fixture's written
 * helper and can collect each key the writer reports through its callback.
 */
#include "exportfixture.h"
#include "res2dinvwriter.h"

#include <QtTest>

namespace {

const char* const noIpHeader = "11\n0\nType of measurement (0=app. resistivity,1=resistance)\n1\n";

// The defaults give the title "x.dat" and the window IpWindow(20, 80); without a list the reported
// keys are dropped.
QString exportText(const TestProject& p, const QString& fileName = QStringLiteral("x.dat"),
                   QStringList* equalKeys = nullptr, const IpWindow& w = IpWindow(20, 80))
{
    return written([&](QTextStream& out) {
        Res2DInvWriter::write(out, fileName, p.managers(), w, [equalKeys](const QString& key) {
            if (equalKeys)
                equalKeys->append(key);
        });
    });
}

} // namespace

class TestRes2DInvWriter : public QObject
{
    Q_OBJECT
private slots:
    void withoutSamples();
    void ipRemotesAndTopographyOnBothSides();
    void poleTransmitterAndReceiver();
    void equalTopographyPositions();
    void electrodeSpacing();
    void smallChargeabilityIsNoIp();
    void topographyFromFirstElectrode_data();
    void topographyFromFirstElectrode();
    void titleIsOneLine_data();
    void titleIsOneLine();
};

void TestRes2DInvWriter::withoutSamples()
{
    TestProject p;
    p.addZan("a", QList<Sample>{{0, 15, 5, 10}}, false);
    p.addTop("t", {{6, 3}, {2, 1}});
    // A data set added with false yields no rows, yet the terrain is still written; with no rows
    // the spacing line is 4000, the same as the empty project below.
    QCOMPARE(exportText(p, "empty.dat"),
             QString("empty.dat\n4000\n") + noIpHeader + "0\n2\n0\n"
                 + "Topography in separate list\n2\n2\n1e+06\t\t3\n1e+09\t\t3\n");

    TestProject none;
    QCOMPARE(exportText(none), QString("x.dat\n4000\n") + noIpHeader + "0\n2\n0\n");
}

void TestRes2DInvWriter::ipRemotesAndTopographyOnBothSides()
{
    TestProject p;
    Sample wenner{0, 15, 5, 10, 10, 25, 1, 1, 0.5};              // 20 mV/V
    Sample remoteA{1e15, 5, 10, 15, 4, 10, 1, 1, 0};             // B takes A's place
    Sample remoteBN{0, 1e15, 5, 1e20, 2, 3, -1, 1, 0.3};         // polarity is not read
    Sample negative{10, 15, 0, 5, 1, 7, 1, 1, 0.07};              // negative geometric factor
    Sample hidden{100, 115, 105, 110, 1, 1, 1, 1, 1};
    ZanManager* a = p.addZan("a", QList<Sample>{wenner, remoteA, remoteBN, negative, hidden});
    // Only the hidden sample is turned off, so the count line shows 4 rows.
    a->enableSamples({4}, false);
    p.addZan("b", QList<Sample>{{-100, 115, 105, 110}}, false);
    p.addTop("t", {{10, 5}, {-5, 2}, {5, 4}, {-10, 1}});

    QCOMPARE(exportText(p, "b.dat"),
             QString("b.dat\n5\n") + noIpHeader + "4\n2\n1\nChargeability\nmV/V\n0.02, 0.06\n"
                 + "4 0.000 0 15.000 0 5.000 0 10.000 0 2.5 20\n"
                 + "3 5.000 0 10.000 0 15.000 0 2.5 0\n"
                 + "2 0.000 0 5.000 0 1.5 100\n"
                 + "4 10.000 0 15.000 0 0.000 0 5.000 0 -7 10\n"
                 + "Topography in separate list\n2\n4\n0\t\t3\n5.09902\t\t4\n10.198\t\t5\n1e+09\t\t5\n");
}

void TestRes2DInvWriter::poleTransmitterAndReceiver()
{
    // Session files place a remote Tx at 1e15 m and a remote Rx at 1e20 m:
    // a pole-pole line has A and M remote and keeps a positive resistance.
    TestProject p;
    // The third sample has all four electrodes remote and yields no row, so the count is 2.
    p.addZan("s", QList<Sample>{{1e15, 0, 1e20, 5, 10, 20},
                                {1e15, 5, 1e20, 0, 10, 20}, // N left of B
                                {1e15, 1e15, 1e20, 1e20}}); // nothing on the line
    QCOMPARE(exportText(p),
             QString("x.dat\n5\n") + noIpHeader + "2\n2\n0\n"
                 + "2 0.000 0 5.000 0 2\n"
                 + "2 5.000 0 0.000 0 2\n");
}

void TestRes2DInvWriter::equalTopographyPositions()
{
    TestProject p;
    p.addZan("a", QList<Sample>{{0, 30, 10, 20, 10, 20}});
    // Both near points print as 12.3456 with six digits, so they become one topography row with
    // height 2 and the key "12.3456" is reported once.
    p.addTop("t", {{12.34561, 1}, {12.34564, 2}, {20, 3}});
    QStringList keys;
    QCOMPARE(exportText(p, "e.dat", &keys),
             QString("e.dat\n10\n") + noIpHeader + "1\n2\n0\n"
                 + "4 0.000 0 30.000 0 10.000 0 20.000 0 2\n"
                 + "Topography in separate list\n2\n4\n0\t\t2\n12.3456\t\t2\n20.065\t\t3\n1e+09\t\t3\n");
    QCOMPARE(keys, QStringList{"12.3456"});
}

void TestRes2DInvWriter::electrodeSpacing()
{
    TestProject p;
    p.addZan("a", QList<Sample>{{0, 15, 5, 10}, {5, 17.5, 10, 15}});
    // Electrode positions 0, 5, 10, 15 and 17.5 give a spacing of 2.5.
    QVERIFY(exportText(p).startsWith("x.dat\n2.5\n"));

    TestProject wide;
    wide.addZan("a", QList<Sample>{{-6000, 6000, 1e20, 1e20}});
    QVERIFY(exportText(wide).startsWith("x.dat\n4000\n"));
}

void TestRes2DInvWriter::smallChargeabilityIsNoIp()
{
    TestProject p;
    Sample s{0, 15, 5, 10, 10, 50, 1, 1, 0.0005}; // 0.01 mV/V
    ZanManager* a = p.addZan("a", QList<Sample>{s, {0, 15, 5, 10, 10, 50, 1, 1, 5}});
    // Turning off the sample with chargeability 5 leaves only 0.01 mV/V, which the writer treats
    // as no IP: the flag is 0 and the row has no chargeability column.
    a->enableSamples({1}, false);
    QCOMPARE(exportText(p), QString("x.dat\n5\n") + noIpHeader + "1\n2\n0\n"
                                + "4 0.000 0 15.000 0 5.000 0 10.000 0 5\n");
}

void TestRes2DInvWriter::topographyFromFirstElectrode_data()
{
    QTest::addColumn<double>("firstElectrode");
    QTest::addColumn<QString>("block");
    // Inside the terrain: the height is interpolated between the last point
    // dropped (0, 2) and the first one kept (14.1421, 12).
    QTest::newRow("inside") << 2.0
                            << "Topography in separate list\n2\n3\n2\t\t3.41421\n14.1421\t\t12\n1e+09\t\t12\n";
    // -5e9 m is on the line for this format and lies left of the terrain's
    // own far end at -1e9: the terrain runs flat out to it.
    QTest::newRow("far left") << -5e9
                              << "Topography in separate list\n2\n5\n-5e+09\t\t2\n-1e+09\t\t2\n0\t\t2\n"
                                 "14.1421\t\t12\n1e+09\t\t12\n";
}

void TestRes2DInvWriter::topographyFromFirstElectrode()
{
    QFETCH(double, firstElectrode);
    QFETCH(QString, block);
    TestProject p;
    p.addZan("a", QList<Sample>{{firstElectrode, 8, 4, 6}});
    p.addTop("t", {{0, 2}, {10, 12}});
    const QString text = exportText(p);
    // Only the trailing block is checked; on failure QVERIFY2 prints the whole text.
    QVERIFY2(text.endsWith(block), qPrintable(text));
}

void TestRes2DInvWriter::titleIsOneLine_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("line feed") << "line\n1.dat" << "line 1.dat";
    // Each break or tab becomes one space, so "\r\t" gives two spaces.
    QTest::newRow("carriage return and tab") << "a\r\tb.dat" << "a  b.dat";
    // The Unicode line separator U+2028 is replaced just like a line feed.
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b.dat" << "a b.dat";
    // Non-ASCII letters pass through unchanged.
    QTest::newRow("other text kept") << QString::fromUtf8("профиль 1.dat") << QString::fromUtf8("профиль 1.dat");
}

void TestRes2DInvWriter::titleIsOneLine()
{
    // A line break would end the title early, and the inversion program would
    // read the rest as the electrode spacing.
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    TestProject none;
    // With an empty project everything after the title is fixed, so only the title line can
    // differ.
    QCOMPARE(exportText(none, fileName), title + "\n4000\n" + noIpHeader + "0\n2\n0\n");
}

QTEST_GUILESS_MAIN(TestRes2DInvWriter)
#include "tst_res2dinvwriter.moc"
