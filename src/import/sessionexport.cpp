/*
 * Writes a session as an ERTLab file or as a CSV table. sessionErtNeeds scans the measurements
 * first, so the caller can ask only the questions that apply. writeSessionErtLab then emits the
 * key block, the electrodes, the data and, when a remote electrode is used, the topography, in
 * that order, through the ErtLabFormat helpers. writeSessionCsv is independent: it writes one row
 * per valid measurement and then an electrode table that also lists the electrodes the rows had to
 * add.
 */
#include "sessionexport.h"

#include "ertlabformat.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Mean of the IP values first..last (counted from 1) over the received
// voltage, mV/V. Values the measurement does not have are left out; with
// none inside the range the result is 0.
double sessionChargeability(const SessionResult& r, int first, int last)
{
    double sum = 0.0;
    int count = 0;
    // The loop starts at 1 at the earliest and stops at the last stored value. Example: values 2,
    // 4, 6 with first 2 and last 5 average 5, and with rxVoltage 500 that gives |5 / 500 · 1000| =
    // 10.
    for (int i = std::max(first, 1); i <= last && i <= r.ipSamples.size(); ++i) {
        sum += r.ipSamples.at(i - 1);
        ++count;
    }
    if (count == 0)
        return 0.0;
    return std::fabs(sum / count / double(r.rxVoltage) * 1000.0);
}

// Line electrode label: the cable name, then the 0-based index plus one, the same numbering the
// coordinate keys use.
QString lineElectrode(quint16 index)
{
    return QStringLiteral("%1\t%2").arg(ErtLabFormat::lineCable).arg(int(index) + 1);
}

} // namespace

SessionErtNeeds sessionErtNeeds(const SessionFile& session)
{
    SessionErtNeeds needs;
    // ipFound keeps the count of the first valid measurement with IP, even when that count is 0 or
    // later measurements differ.
    bool ipFound = false;
    for (const q7vSessionDataUnit& unit : session.measurements) {
        if (!unit.result.valid)
            continue;
        // Only a is tested for the remote transmitter, and only m for the remote receiver.
        if (unit.electrodes.a == remoteTxElectrode)
            needs.remoteTx = true;
        if (unit.electrodes.m == remoteRxElectrode)
            needs.remoteRx = true;
        if (!ipFound && unit.result.settings.ip) {
            needs.ipSamples = unit.result.settings.ipWindows;
            ipFound = true;
        }
    }
    return needs;
}

void writeSessionErtLab(QTextStream& out, const SessionFile& session, const SessionErtNeeds& needs,
                        const SessionErtPlacement& p)
{
    namespace Ert = ErtLabFormat;
    // The IP column is present only when some valid measurement had IP; the same flag selects the
    // key block.
    const bool ip = needs.ipSamples != 0;
    Ert::writeKeyBlock(out, ip);

    Ert::beginElectrodes(out);
    // Remote electrodes come first at their x, y, z; the line electrodes follow in ascending key
    // order with their stored coordinates.
    if (needs.remoteTx)
        out << Ert::remoteTxLine(Ert::coordinateTail(p.txX, p.txY, p.txZ)) << Ert::eol;
    if (needs.remoteRx)
        out << Ert::remoteRxLine(Ert::coordinateTail(p.rxX, p.rxY, p.rxZ)) << Ert::eol;
    const QMap<quint16, ElectrodePoint>& points = session.electrodePoints;
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        out << '\t' << Ert::lineCable << '\t' << it.key() << '\t' << it->x << '\t' << it->y << '\t'
            << it->z << Ert::eol;
    Ert::endElectrodes(out);

    Ert::beginData(out);
    // id numbers only the lines that are written, starting at 1, so skipped invalid measurements
    // leave no gaps.
    int id = 0;
    for (const q7vSessionDataUnit& unit : session.measurements) {
        const SessionResult& r = unit.result;
        if (!r.valid)
            continue;
        const SessionElectrodes& e = unit.electrodes;
        // Example: 500 over 100 gives resistance 5, and with q 2 the deviation is |2 · 500 / (100
        // · 100)| = 0.1. Any q above 100 writes deviation 0.
        const double resistance = double(r.rxVoltage) / double(r.txCurrent);
        const double deviation =
            r.q > 100.0f ? 0.0 : std::fabs(double(r.q) * r.rxVoltage / (double(r.txCurrent) * 100.0));
        out << '\t' << ++id << '\t'
            << (e.a == remoteTxElectrode ? QLatin1String(Ert::remoteTxElectrode) : lineElectrode(e.a))
            << '\t' << lineElectrode(e.b) << '\t'
            << (e.m == remoteRxElectrode ? QLatin1String(Ert::remoteRxElectrode) : lineElectrode(e.m))
            << '\t' << lineElectrode(e.n) << '\t' << resistance << '\t' << r.txCurrent << '\t'
            << deviation << '\t';
        // Without IP the line still ends with the tab after the deviation, which leaves that
        // column empty.
        if (ip)
            out << sessionChargeability(r, p.firstIp, p.lastIp);
        out << Ert::eol;
    }
    Ert::endData(out);

    // Topography repeats each remote electrode's x and y, with the terrain elevation in place of
    // z.
    if (needs.remoteTx || needs.remoteRx) {
        Ert::beginTopography(out);
        if (needs.remoteTx)
            out << Ert::coordinateTail(p.txX, p.txY, p.txElevation) << Ert::eol;
        if (needs.remoteRx)
            out << Ert::coordinateTail(p.rxX, p.rxY, p.rxElevation) << Ert::eol;
        Ert::endTopography(out);
    }
}

void writeSessionCsv(QTextStream& out, const SessionFile& session)
{
    // Each electrode takes four columns (index, x, y, z) and the measurement columns follow. Each
    // row then adds one column per stored IP value, so rows can differ in length.
    const QString separator = QStringLiteral("; ");
    const QString electrode = QCoreApplication::translate("DataLoader", "[electrode]");
    const QString metres = QCoreApplication::translate("DataLoader", "[m]");
    const QString milliamperes = QCoreApplication::translate("DataLoader", "[mA]");
    const QString volts = QCoreApplication::translate("DataLoader", "[V]");
    const QString millivolts = QCoreApplication::translate("DataLoader", "[mV]");
    const QString ohms = QCoreApplication::translate("DataLoader", "[Ohm]");
    const QString chargeability = QCoreApplication::translate("DataLoader", "[mV/V]");
    QStringList header;
    for (const char* name : {"A", "B", "M", "N"}) {
        const QString n = QString::fromLatin1(name);
        header << n + electrode << n + QStringLiteral("x") + metres << n + QStringLiteral("y") + metres
               << n + QStringLiteral("z") + metres;
    }
    header << QStringLiteral("Tx.I") + milliamperes << QStringLiteral("Tx.U") + volts
           << QStringLiteral("Rx.U") + millivolts << QStringLiteral("Rx.SP") + millivolts
           << QStringLiteral("R") + ohms << QStringLiteral("M") + chargeability
           << QStringLiteral("Q[%]") << QStringLiteral("Mi[mV]");
    out << header.join(separator) << '\n';

    // Electrodes without coordinates join the table at (0, 0, 0).
    QMap<quint16, ElectrodePoint> points = session.electrodePoints;
    // Remote electrodes fill their four columns with the infinity sign and empty coordinates.
    const QString remote = QString(QChar(0x221E)) + QStringLiteral("; ; ; ;");
    auto writeElectrode = [&](quint16 index, bool isRemote) {
        if (isRemote) {
            out << remote;
            return;
        }
        // points is a local copy of the map, so inserting a missing key adds the electrode to the
        // closing table and leaves the session unchanged.
        const int key = int(index) + 1;
        ElectrodePoint p;
        // Index 0xFFFF has no key of its own (keys are 16-bit): it stays at 0.
        if (key <= 0xFFFF) {
            auto it = points.find(quint16(key));
            if (it == points.end())
                it = points.insert(quint16(key), ElectrodePoint());
            p = *it;
        }
        // Coordinates are written with up to six significant digits, and each field ends with the
        // separator so the next column follows directly.
        out << QStringLiteral("%1; %2; %3; %4; ")
                   .arg(key)
                   .arg(double(p.x), 0, 'g', 6)
                   .arg(double(p.y), 0, 'g', 6)
                   .arg(double(p.z), 0, 'g', 6);
    };

    for (const q7vSessionDataUnit& unit : session.measurements) {
        const SessionResult& r = unit.result;
        if (!r.valid)
            continue;
        const SessionElectrodes& e = unit.electrodes;
        // b is checked against the remote transmitter marker and n against the remote receiver
        // marker, just like a and m.
        writeElectrode(e.a, e.a == remoteTxElectrode);
        writeElectrode(e.b, e.b == remoteTxElectrode);
        writeElectrode(e.m, e.m == remoteRxElectrode);
        writeElectrode(e.n, e.n == remoteRxElectrode);
        // Tx voltage is divided by 1000 for its [V] column; the other values are written as
        // stored.
        out << r.txCurrent << separator << double(r.txVoltage) / 1000.0 << separator << r.rxVoltage
            << separator << r.rxSelfPot << separator << unit.rho << separator << r.m << separator
            << r.q;
        for (float v : r.ipSamples)
            out << separator << v;
        out << '\n';
    }

    out << '\n' << QCoreApplication::translate("DataLoader", "Electrode") << separator
        << QCoreApplication::translate("DataLoader", "X[m]") << separator
        << QCoreApplication::translate("DataLoader", "Y[m]") << separator
        << QCoreApplication::translate("DataLoader", "Z[m]") << '\n';
    // Keys are listed in ascending order, including those added while the rows were written.
    for (auto it = points.constBegin(); it != points.constEnd(); ++it)
        out << it.key() << separator << it->x << separator << it->y << separator << it->z << '\n';
}
