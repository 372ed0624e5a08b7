/*
 * Writes survey data as delimited text through a TextBuffer over a QTextStream: a project's
 * enabled samples and positions, a plain list of samples, or a device session with its electrode
 * table. sampleTitles() and sampleColumns() give the same thirteen columns in the same order, so
 * the project and sample writers share one header and one value row; only the separator and the
 * received voltage passed in differ. The session writer fills a local copy of the electrode map
 * while writing measurements, then lists that copy last, so the closing table depends on the rows
 * written before it.
 */
#include "csvwriter.h"

#include "sessionfile.h"
#include "textbuffer.h"
#include "zanmanager.h"

#include <QCoreApplication>
#include <QPointF>
#include <QTextCodec>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

// Column titles belong to the project's export texts.
inline QString columnText(const char* text)
{
    // The context must stay "WorkSpace": the QT_TRANSLATE_NOOP marks at the call sites register
    // their texts under that context, and a different one would find no translation.
    return QCoreApplication::translate("WorkSpace", text);
}

// The values under sampleTitles(), with the received voltage given.
std::array<double, 13> sampleColumns(const ZanUnit& u, double rxVoltage)
{
    // The order must match sampleTitles() entry for entry. Tx voltage is divided by 1000 to suit
    // its [V] title, so a stored 5000 is written as 5.
    return {u.ax, u.bx, u.mx, u.nx, u.center, u.depth, u.txCurrent, u.txVoltage / 1000.0,
            rxVoltage, u.rxSelfPot, u.resistivity, u.chargeability(), u.rxQuality};
}

} // namespace

QStringList CsvWriter::sampleTitles()
{
    // Thirteen titles, each a fixed symbol followed by a translated unit; the resistivity column
    // uses the Greek rho character, and Q[%] is never translated.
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
    const QLatin1String sep("; ");
    // Only enabled samples and points are written, and the points are put in order by
    // ExportData::sortByPosition first.
    const QVector<const ZanUnit*> samples = ExportData::enabledSamples(managers);
    QVector<QPointF> points = ExportData::enabledPoints(managers);
    ExportData::sortByPosition(points);

    TextBuffer text(&out);
    if (!samples.isEmpty()) {
        // The header gets as many IP window columns as the longest window list, so samples with 24
        // and 20 windows give 24 titles and the shorter rows just end early.
        int windowCount = 0;
        for (const ZanUnit* u : samples)
            windowCount = std::max(windowCount, int(u->ipData.windows.size()));
        text << sampleTitles().join(sep);
        for (int i = 1; i <= windowCount; ++i)
            text << sep << columnText(QT_TRANSLATE_NOOP("WorkSpace", "IP window %1 [mV]")).arg(i);
        text << '\n';
        for (const ZanUnit* u : samples) {
            // The received voltage is signed here by rxPolarity, unlike writeSamples, which writes
            // rxVoltage as stored. Every value is followed by the separator, so each row ends with
            // a trailing "; ".
            for (double v : sampleColumns(*u, u->rxVoltage * u->rxPolarity))
                text << v << sep;
            for (const QPointF& w : u->ipData.windows)
                text << w.y() << sep;
            text << '\n';
        }
        // A blank line separates the sample table from the position table.
        text << '\n';
    }
    if (!points.isEmpty()) {
        text << columnText(QT_TRANSLATE_NOOP("WorkSpace", "Position [m]")) << sep << columnText(QT_TRANSLATE_NOOP("WorkSpace", "Height [m]")) << '\n';
        for (const QPointF& p : points)
            text << p.x() << sep << p.y() << '\n';
    }
}

void CsvWriter::writeSamples(QTextStream& out, const QList<ZanUnit>& samples)
{
    // Comma separator, placed only between values by the first flag, so rows have no trailing
    // separator.
    const QLatin1String sep(", ");
    TextBuffer text(&out);
    text << sampleTitles().join(sep) << '\n';
    for (const ZanUnit& u : samples) {
        bool first = true;
        for (double v : sampleColumns(u, u.rxVoltage)) {
            if (!first)
                text << sep;
            text << v;
            first = false;
        }
        text << '\n';
    }
}

void CsvWriter::writeSession(QTextStream& out, const SessionFile& session)
{
    // Keep the infinity sign of remote electrodes readable where the
    // locale's encoding has no such character.
    if (QTextCodec* codec = out.codec(); codec && !codec->canEncode(QChar(0x221E)))
        out.setCodec("UTF-8");

    const QLatin1String separator("; ");
    const QString electrode = QCoreApplication::translate("DataLoader", "[electrode]");
    const QString metres = QCoreApplication::translate("DataLoader", "[m]");
    const QString milliamperes = QCoreApplication::translate("DataLoader", "[mA]");
    const QString volts = QCoreApplication::translate("DataLoader", "[V]");
    const QString millivolts = QCoreApplication::translate("DataLoader", "[mV]");
    const QString ohms = QCoreApplication::translate("DataLoader", "[Ohm]");
    const QString chargeability = QCoreApplication::translate("DataLoader", "[mV/V]");
    QStringList header;
    // Each electrode takes four columns, its number and x, y, z, matching what writeElectrode
    // writes.
    for (const char* name : {"A", "B", "M", "N"}) {
        const QString n = QString::fromLatin1(name);
        header << n + electrode << n + QStringLiteral("x") + metres << n + QStringLiteral("y") + metres
               << n + QStringLiteral("z") + metres;
    }
    header << QStringLiteral("Tx.I") + milliamperes << QStringLiteral("Tx.U") + volts
           << QStringLiteral("Rx.U") + millivolts << QStringLiteral("Rx.SP") + millivolts
           << QStringLiteral("R") + ohms << QStringLiteral("M") + chargeability
           << QStringLiteral("Q[%]") << QStringLiteral("Mi[mV]");
    TextBuffer text(&out);
    text << header.join(separator) << '\n';

    // Electrodes without coordinates join the table at (0, 0, 0).
    QMap<quint16, ElectrodePoint> points = session.electrodePoints;
    // A remote electrode writes the infinity sign and four separators in place of its number and
    // three coordinates, keeping the columns aligned with the other rows.
    const QString remote = QString(QChar(0x221E)) + QStringLiteral("; ; ; ;");
    auto writeElectrode = [&](quint16 index, bool isRemote) {
        if (isRemote) {
            text << remote;
            return;
        }
        // The written number is one above the index, so index 0 is electrode 1; the electrode map
        // is looked up by this number as well.
        const int key = int(index) + 1;
        ElectrodePoint p;
        // Index 0xFFFF has no key of its own (keys are 16-bit): it stays at 0.
        if (key <= 0xFFFF) {
            auto it = points.find(quint16(key));
            // A missing electrode is inserted at the origin, so it also appears in the closing
            // electrode table.
            if (it == points.end())
                it = points.insert(quint16(key), ElectrodePoint());
            p = *it;
        }
        // Six significant digits, as the stream's default notation.
        text << key << separator << p.x << separator << p.y << separator << p.z << separator;
    };

    for (const q7vSessionDataUnit& unit : session.measurements) {
        const SessionResult& r = unit.result;
        // Rows with an invalid result are skipped, and their electrodes are not added to the
        // table.
        if (!r.valid)
            continue;
        const SessionElectrodes& e = unit.electrodes;
        // A and B count as remote when they equal remoteTxElectrode, M and N when they equal
        // remoteRxElectrode.
        writeElectrode(e.a, e.a == remoteTxElectrode);
        writeElectrode(e.b, e.b == remoteTxElectrode);
        writeElectrode(e.m, e.m == remoteRxElectrode);
        writeElectrode(e.n, e.n == remoteRxElectrode);
        // Tx voltage is divided by 1000 as in the project columns; the row then takes every IP
        // sample, so row lengths follow each result's sample count.
        text << r.txCurrent << separator << double(r.txVoltage) / 1000.0 << separator << r.rxVoltage
            << separator << r.rxSelfPot << separator << unit.rho << separator << r.m << separator
            << r.q;
        for (float v : r.ipSamples)
            text << separator << v;
        text << '\n';
    }

    text << '\n' << QCoreApplication::translate("DataLoader", "Electrode") << separator
        << QCoreApplication::translate("DataLoader", "X[m]") << separator
        << QCoreApplication::translate("DataLoader", "Y[m]") << separator
        << QCoreApplication::translate("DataLoader", "Z[m]") << '\n';
    // The map copy is listed in ascending electrode number, including the electrodes inserted at
    // the origin above.
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        text << int(it.key()) << separator << it->x << separator << it->y << separator << it->z << '\n';
}
