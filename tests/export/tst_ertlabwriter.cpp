/*
 * Checks the ERTLab writer: its fixed format blocks, the centimetre key of topography positions,
 * the scan for remote electrodes and IP, the merged topography profile, and whole exported files.
 * Project export numbers line electrodes by position on cable 3 and places them along the
 * topography by ground distance. A remote transmitter goes on cable 1 and a remote receiver on
 * cable 2. Data rows give resistance, current, a standard deviation from Q and, when there is IP,
 * chargeability. Session export writes its electrode points as they are and averages a chosen
 * range of IP values.
 */
#include "ertlabformat.h"
#include "ertlabwriter.h"
#include "sessionexportfixture.h"

#include <QtTest>

namespace {

// No remote electrode; the first IP measurement has 8 windows.
SessionFile ipSession()
{
    // Measurements name electrodes zero-based, so electrode 0 is point 1 and the export writes it
    // as electrode 1.
    SessionFile s;
    s.electrodePoints.insert(1, ElectrodePoint(0, 0, 0));
    s.electrodePoints.insert(2, ElectrodePoint(1, 0, 0));
    s.electrodePoints.insert(3, ElectrodePoint(2, 0.5f, 0));
    s.electrodePoints.insert(4, ElectrodePoint(3, 1, 0.25f));
    q7vSessionDataUnit full = sessionMeasurement(0, 3, 1, 2, 50, 10);
    // With IP values 2 to 5 asked for, these eight average 3.5, and the export writes 350.
    withIp(full, {1, 2, 3, 4, 5, 6, 7, 8});
    // Q above 100 gives a standard deviation of 0. Q of exactly 100 on the next measurement gives
    // the whole resistance, 20/40 = 0.5.
    full.result.q = 100.5f;
    q7vSessionDataUnit shorter = sessionMeasurement(0, 1, 2, 3, 40, 20);
    // Only 6 and 9 lie in the range 2 to 5, so the average is 7.5, written 375. The single value
    // of the next measurement lies outside the range and gives 0.
    withIp(shorter, {4, 6, 9});
    shorter.result.q = 100;
    q7vSessionDataUnit single = sessionMeasurement(0, 1, 2, 3, 25, -5);
    withIp(single, {7});
    q7vSessionDataUnit noIp = sessionMeasurement(1, 2, 0, 3, 10, 10);
    // The first copy of noIp is made into an invalid IP measurement below. The copy appended after
    // it stays valid and has no IP, so four rows are exported.
    s.measurements << noIp << full << shorter << single;
    s.measurements[0].result.valid = false; // an invalid one is not the "first IP" either
    withIp(s.measurements[0], {1, 1}, 2);
    s.measurements << noIp;
    return s;
}

// The remote electrodes where the helper dialog starts.
ErtRemoteLocation remoteAt(double y)
{
    // Only y is set. x, z and elevation keep their defaults and are written as 0.
    ErtRemoteLocation l;
    l.y = y;
    return l;
}

QString exportText(const TestProject& p, const ErtRemoteLocation& tx = ErtRemoteLocation(),
                   const ErtRemoteLocation& rx = ErtRemoteLocation())
{
    // The scan is taken from the same managers, so the key block's IP column and the remote lines
    // follow from the project itself.
    return written([&](QTextStream& out) {
        ErtLabWriter::write(out, p.managers(), ErtLabWriter::scan(p.managers()), tx, rx);
    });
}

} // namespace

Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(SessionFile)
Q_DECLARE_METATYPE(ErtRemoteLocation)

class TestErtLabWriter : public QObject
{
    Q_OBJECT
private slots:
    void formatBlocks();
    void key_data();
    void key();
    void scan_data();
    void scan();
    void topography_data();
    void topography();
    void lineWithoutTopographyOrRemotes();
    void remotesIpAndTopographyOnBothSides();
    void topographyOnOneSide();

    void sessionScan();
    void session_data();
    void session();
};

void TestErtLabWriter::formatBlocks()
{
    const QString text = written([](QTextStream& out) {
        using namespace ErtLabFormat;
        writeKeyBlock(out, false);
        beginElectrodes(out);
        out << remoteTxLine(coordinateTail(0, 2000, 0)) << eol;
        // Remote lines round their coordinates to three decimals, so 0.0005 is written 0.001.
        out << remoteRxLine(coordinateTail(-1.2345, -2000, 0.0005)) << eol;
        endElectrodes(out);
        beginData(out);
        endData(out);
        beginTopography(out);
        endTopography(out);
    });
    // Every line ends in CR LF, empty ones included.
    QCOMPARE(text, crlf(ertLabKeyBlock(false) + QStringList{
                                              "#elec_start",
                                              "\t1\t1\t0.000\t2000.000\t0.000",
                                              "\t2\t1\t-1.234\t-2000.000\t0.001",
                                              "#elec_end",
                                              "",
                                              "#data_start",
                                              "#data_end",
                                              "",
                                              "#topo_start",
                                              "#topo_end",
                                          }));
    // With IP the key block names column 13 for the IP window instead of -1.
    QCOMPARE(written([](QTextStream& out) { ErtLabFormat::writeKeyBlock(out, true); }),
             crlf(ertLabKeyBlock(true)));
}

void TestErtLabWriter::key_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<qint64>("key");
    // Keys are positions in centimetres with halves rounded upward. So 0.005 gives 1, -0.005 gives
    // 0 and -1.236 gives -124.
    QTest::newRow("whole") << 12.0 << qint64(1200);
    QTest::newRow("half up") << 0.005 << qint64(1);
    QTest::newRow("negative half up") << -0.005 << qint64(0);
    QTest::newRow("negative") << -1.236 << qint64(-124);
    // A value just below half a centimetre must still give 0.
    QTest::newRow("just below a half") << 0.49999999999999994 / 100 << qint64(0);
}

void TestErtLabWriter::key()
{
    QFETCH(double, position);
    QFETCH(qint64, key);
    QCOMPARE(ErtTopoPoint::keyOf(position), key);
    // The constructor sets the same key from the point's position.
    QCOMPARE(ErtTopoPoint(QPointF(position, 1)).key, key);
}

void TestErtLabWriter::scan_data()
{
    QTest::addColumn<QList<Sample>>("samples");
    QTest::addColumn<int>("disabled"); // list position of a disabled sample, or -1
    QTest::addColumn<bool>("remoteTx");
    QTest::addColumn<bool>("remoteRx");
    QTest::addColumn<bool>("ip");

    const Sample line{0, 15, 5, 10};
    // A coordinate larger than 1e9 in size counts as remote. A far B marks a remote transmitter,
    // and a far N of either sign marks a remote receiver.
    Sample remoteB{0, 2e9, 5, 10};
    Sample remoteN{0, 15, 5, -1e20};
    Sample edge{1e9, 15, 5, -1e9}; // exactly 1e9 is on the line
    Sample ip = line;
    ip.ipMean = 0.6; // 12 mV/V
    Sample lowIp = line;
    lowIp.ipMean = 0.0005; // 0.01 mV/V
    Sample nanIp = line;
    nanIp.voltage = 0;

    QTest::newRow("line only") << QList<Sample>{line} << -1 << false << false << false;
    QTest::newRow("remote B") << QList<Sample>{line, remoteB} << -1 << true << false << false;
    QTest::newRow("remote N") << QList<Sample>{remoteN} << -1 << false << true << false;
    QTest::newRow("1e9 is not remote") << QList<Sample>{edge} << -1 << false << false << false;
    QTest::newRow("ip") << QList<Sample>{line, ip} << -1 << false << false << true;
    QTest::newRow("0.01 mV/V is no ip") << QList<Sample>{lowIp} << -1 << false << false << false;
    QTest::newRow("undefined chargeability is ip") << QList<Sample>{nanIp} << -1 << false << false << true;
    QTest::newRow("disabled sample ignored") << QList<Sample>{line, remoteB} << 1 << false << false << false;
}

void TestErtLabWriter::scan()
{
    QFETCH(QList<Sample>, samples);
    QFETCH(int, disabled);
    QFETCH(bool, remoteTx);
    QFETCH(bool, remoteRx);
    QFETCH(bool, ip);

    TestProject p;
    ZanManager* m = p.addZan("a", samples);
    if (disabled >= 0)
        m->enableSamples({quint32(disabled)}, false);
    // This disabled set holds a remote and IP, so anything read from it would turn a flag on.
    Sample everything{1e15, 0, 1e20, 5};
    everything.ipMean = 5;
    p.addZan("b", QList<Sample>{everything}, false); // a disabled data set plays no part
    const ErtLabWriter::Scan s = ErtLabWriter::scan(p.managers());
    QCOMPARE(s.remoteTx, remoteTx);
    QCOMPARE(s.remoteRx, remoteRx);
    QCOMPARE(s.ip, ip);
}

void TestErtLabWriter::topography_data()
{
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<QVector<QPointF>>("expected"); // (position, height) in list order
    QTest::addColumn<int>("origin");

    // With no points, the profile is only the origin at height 0.
    QTest::newRow("none") << QVector<QPointF>{} << QVector<QPointF>{{0, 0}} << 0;
    // A point at 0 is added when no point has key 0. With points on one side only, it takes the
    // height of the nearest point. With points on both sides it takes the interpolated height,
    // such as 3 halfway between heights 2 and 4.
    QTest::newRow("positive only") << QVector<QPointF>{{8, 9}, {3, 7}}
                                   << QVector<QPointF>{{0, 7}, {3, 7}, {8, 9}} << 0;
    QTest::newRow("negative only") << QVector<QPointF>{{-3, 1}, {-8, 2}}
                                   << QVector<QPointF>{{-8, 2}, {-3, 1}, {0, 1}} << 2;
    QTest::newRow("both sides") << QVector<QPointF>{{10, 5}, {-5, 2}, {5, 4}, {-10, 1}}
                                << QVector<QPointF>{{-10, 1}, {-5, 2}, {0, 3}, {5, 4}, {10, 5}} << 2;
    // Among equal keys the lower point comes first; interpolation takes the
    // first point of the largest negative key and, when all positive points
    // share one key, the last point of the list.
    QTest::newRow("equal keys on both sides")
        << QVector<QPointF>{{4, 20}, {-2, 3}, {4.001, 10}, {-2.001, 1}}
        << QVector<QPointF>{{-2.001, 1}, {-2, 3}, {0, 1 + 2.001 * 19 / 6.001}, {4.001, 10}, {4, 20}} << 2;
    // 0.004 has key 0, so it serves as the origin and no point is added.
    QTest::newRow("point near 0 is the origin") << QVector<QPointF>{{-5, 1}, {0.004, 2}, {5, 3}}
                                                << QVector<QPointF>{{-5, 1}, {0.004, 2}, {5, 3}} << 1;
    // 2.001 and 2.004 share key 200, so the lower one, with height 4, comes first and gives the
    // added origin its height.
    QTest::newRow("equal positions at the start")
        << QVector<QPointF>{{2.001, 5}, {2.004, 4}}
        << QVector<QPointF>{{0, 4}, {2.004, 4}, {2.001, 5}} << 0;
}

void TestErtLabWriter::topography()
{
    QFETCH(QVector<QPointF>, points);
    QFETCH(QVector<QPointF>, expected);
    QFETCH(int, origin);

    TestProject p;
    p.addTop("t", points);
    // Neither the disabled set nor the disabled sample of v may appear in the profile.
    p.addTop("u", {{1, 100}}, false); // disabled
    TopManager* partly = p.addTop("v", {{2, 200}});
    partly->enableSamples({0}, false);

    int o = -1;
    const QList<ErtTopoPoint> t = ErtLabWriter::topography(p.managers(), &o);
    QCOMPARE(o, origin);
    QCOMPARE(t.size(), expected.size());
    for (int i = 0; i < t.size(); ++i) {
        QCOMPARE(t[i].position, expected[i].x());
        QVERIFY2(qFuzzyCompare(t[i].height, expected[i].y()), qPrintable(QString::number(i)));
        QCOMPARE(t[i].key, ErtTopoPoint::keyOf(expected[i].x()));
    }
    // Distances run along the profile from the origin. Each is the previous distance plus the
    // straight length between neighbours, so points before the origin get negative distances.
    QCOMPARE(t[o].distance, 0.0);
    for (int i = 1; i < t.size(); ++i) {
        const double l = std::hypot(t[i].position - t[i - 1].position, t[i].height - t[i - 1].height);
        QVERIFY(qFuzzyCompare(1.0 + t[i].distance, 1.0 + t[i - 1].distance + l));
    }
}

void TestErtLabWriter::lineWithoutTopographyOrRemotes()
{
    TestProject p;
    // Resistance is voltage over current with the polarity's sign: 50/100 = 0.5 and -30/200 =
    // -0.15. The standard deviation is |resistance|·Q/100, so 0.5·2/100 = 0.01, and Q of 120 gives
    // 0.
    Sample s0{0, 15, 5, 10, 100, 50, 1, 2};
    Sample s1{5, 20, 10, 15, 200, 30, -1, 120};
    Sample hidden{0, 40, 25, 30.004}; // disabled: electrodes only
    ZanManager* a = p.addZan("a", QList<Sample>{s0, s1, hidden});
    a->enableSamples({2}, false);
    // The disabled data set and the disabled topography add no electrodes or points. The profile
    // is then the single origin, and every height is 0.
    p.addZan("b", QList<Sample>{{100, 115, 105, 110}}, false);
    p.addTop("t", {{3, 1}}, false);

    // Electrodes are numbered by position on cable 3, including those of the disabled sample. The
    // one at 30.004 is written at its centimetre, 30.000.
    QCOMPARE(exportText(p), crlf(ertLabKeyBlock(false) + QStringList{
        "#elec_start",
        "\t3\t1\t0.000\t0.0\t0.000",
        "\t3\t2\t5.000\t0.0\t0.000",
        "\t3\t3\t10.000\t0.0\t0.000",
        "\t3\t4\t15.000\t0.0\t0.000",
        "\t3\t5\t20.000\t0.0\t0.000",
        "\t3\t6\t25.000\t0.0\t0.000",
        "\t3\t7\t30.000\t0.0\t0.000",
        "\t3\t8\t40.000\t0.0\t0.000",
        "#elec_end",
        "",
        "#data_start",
        "\t1\t3\t1\t3\t4\t3\t2\t3\t3\t0.500000\t100.000000\t0.010000\t",
        "\t2\t3\t2\t3\t5\t3\t3\t3\t4\t-0.150000\t200.000000\t0.000000\t",
        "#data_end",
        "",
        "#topo_start",
        "\t0\t0\t0",
        "#topo_end",
    }));
}

void TestErtLabWriter::remotesIpAndTopographyOnBothSides()
{
    TestProject p;
    // A = 1e15 and N = 1e20 are remote, so the first row uses cable 1 for A and cable 2 for N. Its
    // IP 2/20 = 0.1 is written as 100 with the scale of 1000.
    Sample s0{1e15, 0, 5, 1e20, 10, 20, 1, 5, 2};
    Sample s1{-15, 25, -5, 10, 10, 5, -1, 0, 0.04};
    p.addZan("a", QList<Sample>{s0, s1});
    p.addTop("t", {{10, 5}, {-5, 2}, {5, 4}, {-10, 1}});

    ErtRemoteLocation tx;
    tx.x = 1;
    tx.y = 2000;
    tx.z = 3;
    tx.elevation = 4;
    ErtRemoteLocation rx;
    rx.x = 5;
    rx.y = -2000;
    rx.z = 6;
    // The topography block writes this elevation rounded to 7.000, while the electrode line uses
    // z.
    rx.elevation = 7.0004;

    // Positions are distances along the ground from the origin. Position 5 lies 5 along the slope
    // from (0, 3) to (5, 4), whose length is √26 ≈ 5.099, so x = 5·5/5.099 = 4.903 and z = 3 +
    // 5/5.099 = 3.981. Beyond the end points the profile goes on flat.
    QCOMPARE(exportText(p, tx, rx), crlf(ertLabKeyBlock(true) + QStringList{
        "#elec_start",
        "\t1\t1\t1.000\t2000.000\t3.000",
        "\t2\t1\t5.000\t-2000.000\t6.000",
        "\t3\t1\t-14.802\t0.0\t1.000", // beyond the first point
        "\t3\t2\t-4.903\t0.0\t2.019",
        "\t3\t3\t0.000\t0.0\t3.000",
        "\t3\t4\t4.903\t0.0\t3.981",
        "\t3\t5\t9.806\t0.0\t4.961",
        "\t3\t6\t24.802\t0.0\t5.000", // beyond the last point
        "#elec_end",
        "",
        "#data_start",
        "\t1\t1\t1\t3\t3\t3\t4\t2\t1\t2.000000\t10.000000\t0.100000\t100.000000",
        "\t2\t3\t1\t3\t6\t3\t2\t3\t5\t-0.500000\t10.000000\t0.000000\t8.000000",
        "#data_end",
        "",
        "#topo_start",
        "\t-10\t0\t1",
        "\t-5\t0\t2",
        "\t0\t0\t3",
        "\t5\t0\t4",
        "\t10\t0\t5",
        "\t1.000\t2000.000\t4.000",
        "\t5.000\t-2000.000\t7.000",
        "#topo_end",
    }));
}

void TestErtLabWriter::topographyOnOneSide()
{
    TestProject p;
    p.addZan("a", QList<Sample>{{-4, 20, 0, 8, 100, 50, 1, 1}});
    p.addTop("t", {{8, 9}, {3, 7}, {12.345678, 9}});
    p.addTop("u", {{3.001, 6}}); // same centimetre as 3: both written, lower first

    const QString text = exportText(p);
    // Distance 8 passes 3.001 on the flat and about 1 up the step to (3, 7). That leaves 3.999
    // along the slope to (8, 9), which ends at x 6.713 and z 8.485.
    const QString electrodes = crlf({
        "#elec_start",
        "\t3\t1\t-4.000\t0.0\t6.000", // left of the whole profile
        "\t3\t2\t0.000\t0.0\t6.000",
        "\t3\t3\t6.713\t0.0\t8.485",
        "\t3\t4\t18.614\t0.0\t9.000",
        "#elec_end",
    });
    QVERIFY2(text.contains(electrodes), qPrintable(text));
    // Topography lines write plain positions, with 12.345678 shortened to six digits. No remote
    // lines follow, since there are no remotes.
    QVERIFY(text.endsWith(crlf({
        "#data_end",
        "",
        "#topo_start",
        "\t0\t0\t6", // the added point has the height of the first one
        "\t3.001\t0\t6",
        "\t3\t0\t7",
        "\t8\t0\t9",
        "\t12.3457\t0\t9",
        "#topo_end",
    })));
}

void TestErtLabWriter::sessionScan()
{
    ErtLabWriter::Scan n = ErtLabWriter::scanSession(remoteTxSession());
    QVERIFY(n.remoteTx);
    QVERIFY(!n.remoteRx);
    // ipSamples is the window count of the first valid IP measurement. In ipSession that is 8,
    // because the invalid first entry with 2 windows is skipped.
    QCOMPARE(n.ipSamples, 0);

    n = ErtLabWriter::scanSession(ipSession());
    QVERIFY(!n.remoteTx && !n.remoteRx);
    QCOMPARE(n.ipSamples, 8);

    // Only a and m are looked at, and only in valid measurements.
    SessionFile s;
    s.measurements << sessionMeasurement(0, remoteTxElectrode, 1, remoteRxElectrode, 1, 1)
                   << sessionMeasurement(remoteTxElectrode, 1, remoteRxElectrode, 2, 1, 1, 1, false);
    n = ErtLabWriter::scanSession(s);
    QVERIFY(!n.remoteTx && !n.remoteRx);
}

void TestErtLabWriter::session_data()
{
    QTest::addColumn<SessionFile>("session");
    QTest::addColumn<ErtRemoteLocation>("tx");
    QTest::addColumn<ErtRemoteLocation>("rx");
    QTest::addColumn<int>("firstIp");
    QTest::addColumn<int>("lastIp");
    QTest::addColumn<QString>("expected");

    // The invalid measurement is dropped and the ids run on without a gap. The receiver is unused,
    // so neither its line nor its topography point appears. The point keyed remoteTxElectrode is
    // still listed on cable 3.
    QTest::newRow("remote transmitter") << remoteTxSession() << remoteAt(2000) << remoteAt(-2000)
                                        << 1 << 1 << remoteTxErtLab(0);

    // The IP column averages values 2 to 5; of a shorter decay only the values
    // it has, and 0 when it has none in the range.
    QTest::newRow("ip 2 to 5") << ipSession() << remoteAt(2000) << remoteAt(-2000) << 2 << 5
                               << crlf(ertLabKeyBlock(true))
            + "#elec_start\r\n"
              "\t3\t1\t0\t0\t0\r\n"
              "\t3\t2\t1\t0\t0\r\n"
              "\t3\t3\t2\t0.5\t0\r\n"
              "\t3\t4\t3\t1\t0.25\r\n"
              "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "\t1\t3\t1\t3\t4\t3\t2\t3\t3\t0.2\t50\t0\t350\r\n"
              "\t2\t3\t1\t3\t2\t3\t3\t3\t4\t0.5\t40\t0.5\t375\r\n"
              "\t3\t3\t1\t3\t2\t3\t3\t3\t4\t-0.2\t25\t0\t0\r\n"
              "\t4\t3\t2\t3\t3\t3\t1\t3\t4\t1\t10\t0\t0\r\n"
              "#data_end\r\n";

    // Here A is the transmitter number and M is the receiver number.
    SessionFile both;
    both.electrodePoints = bentLine();
    both.measurements << sessionMeasurement(remoteTxElectrode, remoteTxElectrode, remoteRxElectrode,
                                            2, 4, 2);
    ErtRemoteLocation tx;
    tx.x = 1.5;
    tx.y = -20;
    tx.z = 3;
    tx.elevation = 4.25;
    ErtRemoteLocation rx;
    rx.x = -7;
    rx.y = 0.125;
    rx.z = -1;
    rx.elevation = 0;
    // b = 0xFFFF is a line electrode here, numbered 65536.
    QTest::newRow("both remotes") << both << tx << rx << 1 << 1
                                  << crlf(ertLabKeyBlock(false))
            + "#elec_start\r\n"
              "\t1\t1\t1.500\t-20.000\t3.000\r\n"
              "\t2\t1\t-7.000\t0.125\t-1.000\r\n"
            + bentLineElectrodes + "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "\t1\t1\t1\t3\t65536\t2\t1\t3\t3\t0.5\t4\t0\t\r\n"
              "#data_end\r\n"
              "\r\n"
              "#topo_start\r\n"
              "\t1.500\t-20.000\t4.250\r\n"
              "\t-7.000\t0.125\t0.000\r\n"
              "#topo_end\r\n";

    SessionFile none;
    none.electrodePoints = bentLine();
    none.measurements << sessionMeasurement(remoteTxElectrode, 1, 2, 3, 1, 1, 1, false);
    // The only measurement is invalid, so its remote A adds no remote line. The file ends after an
    // empty data block, with no topography block.
    QTest::newRow("no valid measurement") << none << remoteAt(2000) << remoteAt(-2000) << 1 << 1
                                          << crlf(ertLabKeyBlock(false))
            + "#elec_start\r\n" + bentLineElectrodes
            + "#elec_end\r\n"
              "\r\n"
              "#data_start\r\n"
              "#data_end\r\n";
}

void TestErtLabWriter::session()
{
    QFETCH(SessionFile, session);
    QFETCH(ErtRemoteLocation, tx);
    QFETCH(ErtRemoteLocation, rx);
    QFETCH(int, firstIp);
    QFETCH(int, lastIp);
    const QString text = written([&](QTextStream& out) {
        // firstIp and lastIp are one-based positions of the IP values averaged, with both ends
        // included.
        ErtLabWriter::writeSession(out, session, ErtLabWriter::scanSession(session), tx, rx, firstIp,
                                   lastIp);
    });
    QTEST(text, "expected");
}

QTEST_GUILESS_MAIN(TestErtLabWriter)
#include "tst_ertlabwriter.moc"
