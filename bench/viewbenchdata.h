#pragma once

// A survey for the view benchmarks: n resistivity-and-IP samples in m data
// sets, as the workspace hands them to the views (data sets in name order,
// samples in list order). Dipole-dipole lines with 24 IP windows per sample;
// about one sample in a thousand has no received voltage (infinite
// chargeability) and one in ten thousand also a flat zero decay (NaN
// chargeability), and one in a thousand a NaN self-potential, as damaged
// files give.

#include "measurementinfo.h"
#include "zanmanager.h"

#include <QList>
#include <QVector>

#include "benchutil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace ViewBench {

struct ZanSurvey
{
    std::vector<std::unique_ptr<ZanManager>> managers;
    QList<const ZanUnit*> units;
};

inline std::unique_ptr<ZanManager> makeZanDataSet(const QString& name, int n, int seed)
{
    QList<ZanUnit> units;
    units.reserve(n);
    QVector<QPointF> windows(24);
    const QVector<QPointF> flat(24, QPointF(20, 0));
    for (int i = 0; i < n; ++i) {
        const int k = i + seed;
        for (int w = 0; w < 24; ++w)
            windows[w] = QPointF(20, 30.0 - w + (k % 7) * 0.1);
        const double spacing = 1.0 + k % 5;
        const double level = 1.0 + (k / 5) % 8;
        const double a = (k % 997) * 0.5;
        const double rx = k % 1009 == 0 ? 0.0 : 20.0 + (k * 7919 % 1000) * 0.01;
        const double sp = k % 1013 == 0 ? std::numeric_limits<double>::quiet_NaN() : (k % 89) * 0.1;
        units << ZanUnit(a, a + spacing, a + spacing * (level + 1), a + spacing * (level + 2),
                         100 + k % 13, 5000 + k % 3 * 1000, rx, sp, (k % 41) * 0.1,
                         IpData(20, k % 10007 == 0 ? flat : windows), IpWindow(20, 80));
        if (k % 10007 == 0)
            units.last().rxVoltage = 0.0;
    }
    return std::unique_ptr<ZanManager>(
        new ZanManager(std::move(units), MeasurementInfo(), name));
}

inline ZanSurvey makeZanSurvey(int samples, int sets)
{
    ZanSurvey survey;
    for (int s = 0; s < sets; ++s) {
        const int n = samples / sets + (s < samples % sets ? 1 : 0);
        survey.managers.push_back(
            makeZanDataSet(QStringLiteral("line %1.d2d").arg(s, 2, 10, QLatin1Char('0')), n, s * 131));
        survey.managers.back()->appendUnitPointers(survey.units);
    }
    return survey;
}

inline double ms(double seconds)
{
    return seconds * 1e3;
}

// The survey the command line names (samples, data sets; 200,000 in 20 by
// default), built, timed and announced. Views run offscreen unless told
// otherwise; call before the application object is made.
inline ZanSurvey announcedSurvey(int argc, char** argv, double* buildSeconds)
{
    const int samples = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int sets = argc > 2 ? std::atoi(argv[2]) : 20;
    ZanSurvey survey;
    *buildSeconds = Bench::secondsOf([&] { survey = makeZanSurvey(samples, sets); });
    std::printf("%d samples in %d data sets\n", survey.units.size(), sets);
    std::printf("building the samples (reference):     %8.1f ms\n", ms(*buildSeconds));
    return survey;
}

inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace ViewBench
