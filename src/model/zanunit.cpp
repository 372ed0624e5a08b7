#include "zanunit.h"

#include "electrodegeometry.h"
#include "streamutil.h"

#include <QVarLengthArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const double twoPi = 6.283185307179586;
// Positions within this distance count as equal.
const double equalTolerance = 0.01;

inline bool equal(double a, double b)
{
    return std::fabs(a - b) <= equalTolerance;
}

struct DepthTable
{
    const double* knots;
    const double* factors;
    const double* slopes;
    int size;
};

double lookup(const DepthTable& t, double n)
{
    if (n < 0)
        return t.factors[0];
    const int last = t.size - 1;
    for (int i = 0; i < last; ++i) {
        if (std::fabs(t.knots[i] - n) <= equalTolerance)
            return t.factors[i];
    }
    if (n > t.knots[last] || std::fabs(t.knots[last] - n) <= equalTolerance)
        return t.factors[last];
    for (int i = 0; i < last; ++i) {
        if (n > t.knots[i] && n < t.knots[i + 1])
            return t.factors[i] + (n - t.knots[i]) * t.slopes[i];
    }
    // Only a NaN ratio gets here.
    return t.factors[0];
}

const double sKnots[] = {0, 1, 2, 3, 4, 100};
const double sFactors[] = {0.14, 0.173, 0.186, 0.189, 0.19, 0.192};
const double sSlopes[] = {0.033, 0.013, 0.003, 0.001, 2.083e-05, 0};

const double ddKnots[] = {0, 0.222, 0.5, 1, 2, 3, 4, 5, 6, 7, 8, 20, 100};
const double ddFactors[] = {0.01, 0.063, 0.101, 0.139, 0.174, 0.192, 0.203,
                            0.211, 0.216, 0.22, 0.224, 0.239, 0.25};
const double ddSlopes[] = {0.2387387387, 0.1366906475, 0.076, 0.035, 0.018, 0.011,
                           0.008, 0.005, 0.004, 0.004, 0.00125, 0.0001375, 0};

const double pdKnots[] = {0, 1, 2, 3, 4, 5, 6, 15, 100};
const double pdFactors[] = {0.15, 0.26, 0.308, 0.33, 0.341, 0.349, 0.354, 0.368, 0.39};
const double pdSlopes[] = {0.11, 0.048, 0.022, 0.011, 0.008, 0.005, 0.001555556, 0.000258824, 0};

const DepthTable sTable{sKnots, sFactors, sSlopes, 6};
const DepthTable ddTable{ddKnots, ddFactors, ddSlopes, 13};
const DepthTable pdTable{pdKnots, pdFactors, pdSlopes, 9};

// Working order of a pair: ascending, except that a remote electrode is
// always the second of the pair, wherever along the line it was placed.
inline void workingPair(double p, double q, double& first, double& second)
{
    const bool rp = isRemote(p);
    const bool rq = isRemote(q);
    if (rp != rq) {
        first = rp ? q : p;
        second = rp ? p : q;
    } else if (q > p) {
        first = p;
        second = q;
    } else {
        first = q;
        second = p;
    }
}

// Fixed-size parts of a sample record are encoded in one buffer and written
// or read in one call: a value-by-value QDataStream is far slower on large
// projects.
inline void putDouble(char*& p, double v, bool big)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    if (big)
        qToBigEndian(bits, p);
    else
        qToLittleEndian(bits, p);
    p += 8;
}

inline void putInt32(char*& p, qint32 v, bool big)
{
    if (big)
        qToBigEndian(v, p);
    else
        qToLittleEndian(v, p);
    p += 4;
}

inline double getDouble(const char*& p, bool big)
{
    const quint64 bits = big ? qFromBigEndian<quint64>(p) : qFromLittleEndian<quint64>(p);
    p += 8;
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// Reads size bytes as a run of fields. Like value-by-value reading, it reads
// on whatever the stream's status, and everything from the first field that
// the data do not hold in full reads as zero. fieldsEnd is where the run of
// 8-byte fields ends; the bytes after it are single-byte or ignored fields.
void readFields(QDataStream& s, char* buffer, int size, int fieldsEnd)
{
    std::memset(buffer, 0, size_t(size));
    const int got = qMax(0, s.readRawData(buffer, size));
    if (got < size) {
        s.setStatus(QDataStream::ReadPastEnd);
        if (got < fieldsEnd) {
            const int whole = got / 8 * 8;
            std::memset(buffer + whole, 0, size_t(size - whole));
        }
    }
}

} // namespace

double schlumbergerDepthFactor(double n)
{
    return lookup(sTable, n);
}

double dipoleDipoleDepthFactor(double n)
{
    return lookup(ddTable, n);
}

double poleDipoleDepthFactor(double n)
{
    return lookup(pdTable, n);
}

ZanUnit::ZanUnit(double ax_, double bx_, double mx_, double nx_, double txCurrent_,
                 double txVoltage_, double rxVoltage_, double rxSelfPot_, double rxQuality_,
                 const IpData& ipData_, const IpWindow& window, const MeasurementOptions& options_)
    : DataUnit(QString(), 0),
      ax(ax_), bx(bx_), mx(mx_), nx(nx_),
      txCurrent(std::fabs(txCurrent_)),
      txVoltage(std::fabs(txVoltage_)),
      rxVoltage(std::fabs(rxVoltage_)),
      rxPolarity(rxVoltage_ < 0 ? -1.0 : 1.0),
      rxSelfPot(rxSelfPot_),
      rxQuality(std::fabs(rxQuality_)),
      ipData(ipData_),
      options(options_)
{
    // Stored pairs in ascending order; each exchange flips the polarity.
    // A remote A or M stays where it was given.
    if (!isRemote(ax) && ax > bx) {
        std::swap(ax, bx);
        rxPolarity = -rxPolarity;
    }
    if (!isRemote(mx) && mx > nx) {
        std::swap(mx, nx);
        rxPolarity = -rxPolarity;
    }

    double A, B, M, N;
    workingPair(ax, bx, A, B);
    workingPair(mx, nx, M, N);

    const double am = std::fabs(A - M);
    const double bm = std::fabs(B - M);
    const double an = std::fabs(A - N);
    const double bn = std::fabs(B - N);
    // Coincident current or potential electrodes give no usable geometric
    // factor either; such a sample is kept but invalid, like the others.
    if (am <= equalTolerance || bm <= equalTolerance || an <= equalTolerance
        || bn <= equalTolerance || std::fabs(A - B) <= equalTolerance
        || std::fabs(M - N) <= equalTolerance)
        return;

    if (txCurrent < 1e-10)
        txCurrent = 0.001;

    const double k = twoPi / geometricSum(A, B, M, N);
    const double rho = std::fabs(k) * rxVoltage / txCurrent;
    if (!std::isfinite(rho))
        return;
    resistivity = rho;

    ipData.applyWindow(window);

    if (equal(M - A, B - M) && equal(B - M, N - B)) {
        center = (A + N) / 2;
        depth = 0.198 * (N - A);
    } else if (equal(A - M, N - A) && equal(N - A, B - N)) {
        center = (M + B) / 2;
        depth = 0.198 * (B - M);
    } else if (equal(M - A, B - N) && B > N) {
        center = (A + B) / 2;
        depth = schlumbergerDepthFactor((M - A) / (N - M)) * (B - A);
    } else if (equal(A - M, N - B) && N > B) {
        center = (M + N) / 2;
        depth = schlumbergerDepthFactor((A - M) / (B - A)) * (N - M);
    } else if (equal(B - A, N - M) && (B < M || N < A)) {
        const double n = B < M ? (M - B) / (B - A) : (A - N) / (N - M);
        center = (A + N) / 2;
        depth = dipoleDipoleDepthFactor(n) * std::max(std::fabs(B - M), std::fabs(A - N));
    } else if (std::fabs(A - B) > remoteBound && std::fabs(A - M) <= remoteBound
               && std::fabs(A - N) <= remoteBound && N > M && (M > A || N < A)) {
        const double n = M > A ? (M - A) / (N - M) : (A - N) / (N - M);
        center = (A + M + N) / 3;
        depth = poleDipoleDepthFactor(n) * std::max(std::fabs(A - M), std::fabs(A - N));
    } else if (std::fabs(A - B) > remoteBound && std::fabs(M - N) > remoteBound
               && std::fabs(A - M) > equalTolerance && std::fabs(A - M) <= remoteBound) {
        center = (A + M) / 2;
        depth = 0.867 * std::fabs(A - M);
    } else if (A < M && M < N && N < B) {
        const double c = (M + N) / 2;
        const double L = B - A;
        const double l = N - M;
        const double n = (L - l) / (2 * l);
        const double x = (std::min(B - c, c - A) - L / 2) / (0.22 * L);
        center = c;
        depth = schlumbergerDepthFactor(n) * L * std::exp(-x * x / 2);
    } else {
        return;
    }
    valid = true;
}

ZanUnit::ZanUnit(Key) : DataUnit(QString(), 0) {}

void ZanUnit::mirror(double x)
{
    ax = 2 * x - ax;
    bx = 2 * x - bx;
    mx = 2 * x - mx;
    nx = 2 * x - nx;
    center = 2 * x - center;
}

void ZanUnit::shift(double dx)
{
    ax += dx;
    bx += dx;
    mx += dx;
    nx += dx;
    center += dx;
}

void ZanUnit::setIpWindow(const IpWindow& window)
{
    ipData.applyWindow(window);
}

double ZanUnit::minElectrode() const
{
    double m = rangeBound;
    for (double p : {ax, bx, mx, nx})
        m = std::min(m, std::fabs(p) > rangeBound ? rangeBound : p);
    return m;
}

double ZanUnit::maxElectrode() const
{
    double m = -rangeBound;
    for (double p : {ax, bx, mx, nx})
        m = std::max(m, std::fabs(p) > rangeBound ? -rangeBound : p);
    return m;
}

double ZanUnit::chargeability() const
{
    return std::fabs(ipData.windowMean) * 1000.0 / rxVoltage;
}

void ZanUnit::write(QDataStream& s) const
{
    DataUnit::write(s);
    const bool big = s.byteOrder() == QDataStream::BigEndian;
    const int n = ipData.windows.size();
    QVarLengthArray<char, 1024> buffer(11 * 8 + 12 + 16 * n + 21);
    char* p = buffer.data();
    for (double v : {ax, bx, mx, nx, txCurrent, txVoltage, rxVoltage, rxPolarity, rxSelfPot,
                     rxQuality, resistivity})
        putDouble(p, v, big);
    putDouble(p, ipData.startTime, big);
    putInt32(p, n, big);
    for (const QPointF& w : ipData.windows) {
        putDouble(p, w.x(), big);
        putDouble(p, w.y(), big);
    }
    putDouble(p, center, big);
    putDouble(p, depth, big);
    *p++ = valid ? 1 : 0;
    putInt32(p, filterFlag, big);
    s.writeRawData(buffer.constData(), buffer.size());
}

void ZanUnit::read(QDataStream& s)
{
    DataUnit::read(s);
    const bool big = s.byteOrder() == QDataStream::BigEndian;
    char head[12 * 8];
    readFields(s, head, sizeof head, sizeof head);
    const char* p = head;
    for (double* v : {&ax, &bx, &mx, &nx, &txCurrent, &txVoltage, &rxVoltage, &rxPolarity,
                      &rxSelfPot, &rxQuality, &resistivity})
        *v = getDouble(p, big);
    const double startTime = getDouble(p, big);

    // The filter mark of the last run is not kept.
    filterFlag = 0;
    QVector<QPointF> windows;
    qint32 n = 0;
    // A count that cannot fit leaves the stream at its end: the decay stays
    // empty and the fields after it read as zero.
    if (readCount(s, 16, n)) {
        // On a device that cannot tell its size the count is unchecked, so no
        // room is reserved ahead and the decay is read in bounded blocks.
        if (sizeKnown(s))
            windows.reserve(n);
        char block[16 * 64];
        for (qint64 done = 0; done < n && s.status() == QDataStream::Ok; done += 64) {
            const int k = int(qMin<qint64>(n - done, 64));
            readFields(s, block, 16 * k, 16 * k);
            p = block;
            for (int i = 0; i < k; ++i) {
                const double x = getDouble(p, big);
                const double y = getDouble(p, big);
                windows.append(QPointF(x, y));
            }
        }
        if (s.status() != QDataStream::Ok)
            windows.clear();
    }
    char tail[8 + 8 + 1 + 4];
    readFields(s, tail, sizeof tail, 16);
    p = tail;
    center = getDouble(p, big);
    depth = getDouble(p, big);
    valid = *p != 0;
    ipData = IpData(startTime, windows);
}
