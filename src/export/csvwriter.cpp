#include "csvwriter.h"

#include "topmanager.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WorkSpace", text);
}

} // namespace

QStringList CsvWriter::sampleTitles()
{
    return {
        QStringLiteral("Ax") + tr("[m]"),
        QStringLiteral("Bx") + tr("[m]"),
        QStringLiteral("Mx") + tr("[m]"),
        QStringLiteral("Nx") + tr("[m]"),
        tr("Center") + tr("[m]"),
        tr("Depth") + tr("[m]"),
        QStringLiteral("Tx.I") + tr("[mA]"),
        QStringLiteral("Tx.U") + tr("[V]"),
        QStringLiteral("Rx.U") + tr("[mV]"),
        QStringLiteral("Rx.SP") + tr("[mV]"),
        QString(QChar(0x03C1)) + tr("[Ohm*m]"),
        QStringLiteral("M") + tr("[mV/V]"),
        QStringLiteral("Q[%]"),
    };
}

void CsvWriter::writeProject(QTextStream& out, const Managers& managers)
{
    const char* const sep = "; ";
    QString sampleText;
    QTextStream samples(&sampleText);
    int windowCount = 0;
    QVector<QPointF> points;

    for (const DataManager* m : managers) {
        if (!m->isEnabled())
            continue;
        if (m->type() == DataManager::ZanType) {
            for (const ZanUnit& u : static_cast<const ZanManager*>(m)->units()) {
                if (!u.enabled)
                    continue;
                for (double v : {u.ax, u.bx, u.mx, u.nx, u.center, u.depth, u.txCurrent,
                                 u.txVoltage / 1000.0, u.rxVoltage * u.rxPolarity, u.rxSelfPot,
                                 u.resistivity, u.chargeability(), u.rxQuality})
                    samples << v << sep;
                for (const QPointF& w : u.ipData.windows)
                    samples << w.y() << sep;
                samples << '\n';
                windowCount = std::max(windowCount, int(u.ipData.windows.size()));
            }
        } else if (m->type() == DataManager::TopType) {
            for (const TopUnit& u : static_cast<const TopManager*>(m)->units()) {
                if (u.enabled)
                    points.append(QPointF(u.position(), u.height()));
            }
        }
    }
    samples.flush();

    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });

    if (!sampleText.isEmpty()) {
        out << sampleTitles().join(QLatin1String(sep));
        for (int i = 1; i <= windowCount; ++i)
            out << sep << tr("IP window %1 [mV]").arg(i);
        out << '\n' << sampleText << '\n';
    }
    if (!points.isEmpty()) {
        out << tr("Position [m]") << sep << tr("Height [m]") << '\n';
        for (const QPointF& p : points)
            out << p.x() << sep << p.y() << '\n';
    }
}

void CsvWriter::writeSamples(QTextStream& out, const QList<ZanUnit>& samples)
{
    const char* const sep = ", ";
    out << sampleTitles().join(QLatin1String(sep)) << '\n';
    for (const ZanUnit& u : samples) {
        bool first = true;
        for (double v : {u.ax, u.bx, u.mx, u.nx, u.center, u.depth, u.txCurrent,
                         u.txVoltage / 1000.0, u.rxVoltage, u.rxSelfPot, u.resistivity,
                         u.chargeability(), u.rxQuality}) {
            if (!first)
                out << sep;
            out << v;
            first = false;
        }
        out << '\n';
    }
}
