// Times the export writers on a large project: 20 data sets of 5000
// samples with IP decays (100 000 lines) and 2000 topography points.
#include "csvwriter.h"
#include "ertlabwriter.h"
#include "kmlwriter.h"
#include "res2dinvwriter.h"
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
        std::printf("%-10s %7.1f ms  %6.1f MB of text\n", name, t.nsecsElapsed() / 1e6, text.size() * 2 / 1e6);
    };

    timeIt("Res2DInv", [&](QTextStream& out) {
        Res2DInvWriter::write(out, "bench.dat", managers, IpWindow(20, 80), nullptr);
    });
    timeIt("ERTLab", [&](QTextStream& out) {
        ErtLabWriter::write(out, managers, ErtLabWriter::scan(managers), ErtRemoteLocation(), ErtRemoteLocation());
    });
    timeIt("CSV", [&](QTextStream& out) { CsvWriter::writeProject(out, managers); });
    timeIt("KML", [&](QTextStream& out) { KmlWriter::write(out, managers); });
    return 0;
}
