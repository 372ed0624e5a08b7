#include "csvwriter.h"

#include "topmanager.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {

// Column titles belong to the project's export texts.
inline QString columnText(const char* text)
{
    return QCoreApplication::translate("WorkSpace", text);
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
            out << sep << columnText(QT_TRANSLATE_NOOP("WorkSpace", "IP window %1 [mV]")).arg(i);
        out << '\n' << sampleText << '\n';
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
