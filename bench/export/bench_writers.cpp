// Times the export writers on a large project: 20 data sets of 5000
// samples with IP decays (100 000 lines) and 2000 topography points; and
// the session writers on a session of 100 000 measurements with 8 IP values
// over 200 electrodes off a straight line.
#include "csvwriter.h"
#include "ertlabwriter.h"
#include "kmlwriter.h"
#include "res2dinvwriter.h"
#include "sessionfile.h"
#include "topmanager.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<DataManager>> owned;
    QMap<QString, DataManager*> managers;

    for (int set = 0; set < 20; ++set) {
        QList<ZanUnit> units;
        for (int i = 0; i < 5000; ++i) {
            ZanUnit u;
            const double a = (i % 500) * 0.5 + set * 2.0;
            const double n = 1 + i / 500;
            u.ax = a;
            u.bx = a + (2 * n + 1) * 0.5;
            u.mx = a + n * 0.5;
            u.nx = a + (n + 1) * 0.5;
            u.txCurrent = 100 + i % 7;
            u.rxVoltage = 50 + i % 13;
            u.rxQuality = 0.5;
            u.ipData.windowMean = 0.3 + (i % 5) * 0.1;
            for (int k = 0; k < 24; ++k)
                u.ipData.windows << QPointF(20, 10.0 - 0.3 * k);
            units << u;
        }
        auto m = std::make_unique<ZanManager>(units, MeasurementInfo(), QStringLiteral("set %1").arg(set, 2, 10, QChar('0')));
        managers.insert(m->name(), m.get());
        owned.push_back(std::move(m));
    }
    QList<TopUnit> points;
    for (int i = 0; i < 2000; ++i)
        points << TopUnit(-100 + i * 0.25, 100 + 0.01 * (i % 40));
    auto top = std::make_unique<TopManager>(points, QStringLiteral("terrain"));
    managers.insert(top->name(), top.get());
    owned.push_back(std::move(top));

    auto timeIt = [](const char* name, const std::function<void(QTextStream&)>& write) {
        QString text;
        QTextStream out(&text);
        QElapsedTimer t;
        t.start();
        write(out);
        out.flush();
        std::printf("%-14s %7.1f ms  %6.1f MB of text\n", name, t.nsecsElapsed() / 1e6, text.size() * 2 / 1e6);
    };

    timeIt("Res2DInv", [&](QTextStream& out) {
        Res2DInvWriter::write(out, "bench.dat", managers, IpWindow(20, 80), nullptr);
    });
    timeIt("ERTLab", [&](QTextStream& out) {
        ErtLabWriter::write(out, managers, ErtLabWriter::scan(managers), ErtRemoteLocation(), ErtRemoteLocation());
    });
    timeIt("CSV", [&](QTextStream& out) { CsvWriter::writeProject(out, managers); });
    timeIt("KML", [&](QTextStream& out) { KmlWriter::write(out, managers); });

    SessionFile session;
    for (int e = 1; e <= 200; ++e)
        session.electrodePoints.insert(quint16(e), ElectrodePoint(e * 2.5f, 0.1f * (e % 9), 0.0f));
    session.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-500.0f, 0.0f, 0.0f));
    for (int i = 0; i < 100000; ++i) {
        q7vSessionDataUnit u;
        const quint16 a = quint16(i % 190);
        u.electrodes = SessionElectrodes{i % 10 == 0 ? remoteTxElectrode : a, quint16(a + 3),
                                         quint16(a + 1), quint16(a + 2), 0};
        u.result.valid = true;
        u.result.txCurrent = 100.0f + i % 7;
        u.result.rxVoltage = 50.0f + i % 13;
        u.result.settings.ip = true;
        u.result.settings.ipWindows = 8;
        for (int k = 0; k < 8; ++k)
            u.result.ipSamples << 5.0f - 0.5f * k;
        session.measurements << u;
    }
    const ErtLabWriter::Scan sessionScan = ErtLabWriter::scanSession(session);
    timeIt("session ERTLab", [&](QTextStream& out) {
        ErtLabWriter::writeSession(out, session, sessionScan, ErtRemoteLocation(), ErtRemoteLocation(), 2, 5);
    });
    timeIt("session CSV", [&](QTextStream& out) { CsvWriter::writeSession(out, session); });
    return 0;
}
