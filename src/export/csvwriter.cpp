#include "csvwriter.h"

#include "zanmanager.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

// Column titles belong to the project's export texts.
inline QString columnText(const char* text)
{
    return QCoreApplication::translate("WorkSpace", text);
}

// The values under sampleTitles(), with the received voltage given.
std::array<double, 13> sampleColumns(const ZanUnit& u, double rxVoltage)
{
    return {u.ax, u.bx, u.mx, u.nx, u.center, u.depth, u.txCurrent, u.txVoltage / 1000.0,
            rxVoltage, u.rxSelfPot, u.resistivity, u.chargeability(), u.rxQuality};
}

} // namespace

QStringList CsvWriter::sampleTitles()
{
    return {
        QStringLiteral("Ax") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        QStringLiteral("Bx") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        QStringLiteral("Mx") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        QStringLiteral("Nx") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        columnText(QT_TRANSLATE_NOOP("WorkSpace", "Center")) + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        columnText(QT_TRANSLATE_NOOP("WorkSpace", "Depth")) + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[m]")),
        QStringLiteral("Tx.I") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[mA]")),
        QStringLiteral("Tx.U") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[V]")),
        QStringLiteral("Rx.U") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[mV]")),
        QStringLiteral("Rx.SP") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[mV]")),
        QString(QChar(0x03C1)) + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[Ohm*m]")),
        QStringLiteral("M") + columnText(QT_TRANSLATE_NOOP("WorkSpace", "[mV/V]")),
        QStringLiteral("Q[%]"),
    };
}

void CsvWriter::writeProject(QTextStream& out, const ExportData::Managers& managers)
{
    const char* const sep = "; ";
    const QVector<const ZanUnit*> samples = ExportData::enabledSamples(managers);
    QVector<QPointF> points = ExportData::enabledPoints(managers);
    ExportData::sortByPosition(points);

    if (!samples.isEmpty()) {
        int windowCount = 0;
        for (const ZanUnit* u : samples)
            windowCount = std::max(windowCount, int(u->ipData.windows.size()));
        out << sampleTitles().join(QLatin1String(sep));
        for (int i = 1; i <= windowCount; ++i)
            out << sep << columnText(QT_TRANSLATE_NOOP("WorkSpace", "IP window %1 [mV]")).arg(i);
        out << '\n';
        for (const ZanUnit* u : samples) {
            for (double v : sampleColumns(*u, u->rxVoltage * u->rxPolarity))
                out << v << sep;
            for (const QPointF& w : u->ipData.windows)
                out << w.y() << sep;
            out << '\n';
        }
        out << '\n';
    }
    if (!points.isEmpty()) {
        out << columnText(QT_TRANSLATE_NOOP("WorkSpace", "Position [m]")) << sep << columnText(QT_TRANSLATE_NOOP("WorkSpace", "Height [m]")) << '\n';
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
        for (double v : sampleColumns(u, u.rxVoltage)) {
            if (!first)
                out << sep;
            out << v;
            first = false;
        }
        out << '\n';
    }
}
