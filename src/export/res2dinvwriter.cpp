#include "res2dinvwriter.h"

#include "electrodegeometry.h"
#include "textbuffer.h"
#include "zanmanager.h"

#include <QByteArray>
#include <QPointF>
#include <QSet>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

const double pi = 3.14159265358979323846;

// Smallest neighbour distance of the electrode positions as written (3
// decimals; at most 4000 m) and the first position; 4000 and 1e6 with fewer
// than two positions.
void electrodeSpacing(const QSet<quint64>& positions, double* spacing, double* first)
{
    QVector<double> x;
    x.reserve(positions.size());
    char text[NumberText::maxLength];
    for (quint64 bits : positions) {
        double p;
        std::memcpy(&p, &bits, sizeof p);
        x.append(QByteArray::fromRawData(text, NumberText::writeFixed(text, p, 3)).toDouble());
    }
    std::sort(x.begin(), x.end());
    x.erase(std::unique(x.begin(), x.end()), x.end());
    if (x.size() < 2) {
        *spacing = 4000.0;
        *first = 1e6;
        return;
    }
    *first = x.first();
    double s = 4000.0;
    for (int i = 1; i < x.size(); ++i)
        s = std::min(s, x[i] - x[i - 1]);
    *spacing = s;
}

// The title line: the file's name with line breaks and other control
// characters as spaces, so that it stays one line.
QString titleLine(const QString& fileName)
{
    QString title = fileName;
    for (QChar& c : title) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return title;
}

// (distance along the ground surface, height) of the topography block.
QVector<QPointF> surfacePoints(QVector<QPointF> p, double firstElectrode)
{
    ExportData::sortByPosition(p);
    if (p.isEmpty())
        return p;

    auto zero = std::find_if(p.begin(), p.end(), [](const QPointF& q) { return q.x() == 0.0; });
    if (zero == p.end()) {
        auto right = std::find_if(p.begin(), p.end(), [](const QPointF& q) { return q.x() > 0.0; });
        double h;
        if (right == p.begin()) {
            h = right->y();
        } else if (right == p.end()) {
            h = p.last().y();
        } else {
            const QPointF& a = *(right - 1);
            const QPointF& b = *right;
            h = a.y() + (0.0 - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
        }
        p.append(QPointF(0.0, h));
        ExportData::sortByPosition(p);
    }

    const int o = int(std::find_if(p.begin(), p.end(), [](const QPointF& q) { return q.x() == 0.0; }) - p.begin());
    QVector<QPointF> d(p.size());
    d[o] = QPointF(0.0, p[o].y());
    for (int i = o + 1; i < p.size(); ++i)
        d[i] = QPointF(d[i - 1].x() + std::hypot(p[i].x() - p[i - 1].x(), p[i].y() - p[i - 1].y()), p[i].y());
    for (int i = o - 1; i >= 0; --i)
        d[i] = QPointF(d[i + 1].x() - std::hypot(p[i + 1].x() - p[i].x(), p[i + 1].y() - p[i].y()), p[i].y());

    d.prepend(QPointF(-remoteBound, d.first().y()));
    d.append(QPointF(remoteBound, d.last().y()));

    // The block starts at the first electrode.
    int removed = 0;
    while (removed < d.size() && d[removed].x() < firstElectrode)
        ++removed;
    if (removed < d.size() && d[removed].x() != firstElectrode) {
        const QPointF& b = d[removed];
        double h = b.y(); // nothing in front: flat out to the electrode
        if (removed > 0) {
            const QPointF& a = d[removed - 1];
            h = a.y() + (firstElectrode - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
        }
        d.remove(0, removed);
        d.prepend(QPointF(firstElectrode, h));
    } else {
        d.remove(0, removed);
    }
    return d;
}

} // namespace

namespace {

// The electrodes of a sample's data line in their order, a remote A giving
// its place to B, with the number of those that are not remote and the sign
// of the line's geometric factor.
struct LineElectrodes
{
    explicit LineElectrodes(const ZanUnit& u)
    {
        double a = u.ax;
        double b = u.bx;
        if (Res2DInvWriter::isRemote(a)) {
            a = u.bx;
            b = remoteTxPosition;
        }
        // A remote M takes N's place, as a remote A takes B's, so that a
        // pole-pole line keeps a positive geometric factor.
        double mk = u.mx;
        double nk = u.nx;
        if (Res2DInvWriter::isRemote(mk))
            std::swap(mk, nk);
        const double k = 2.0 * pi / geometricSum(a, b, mk, nk);
        sign = k < 0.0 ? -1.0 : 1.0;
        x[0] = a;
        x[1] = b;
        x[2] = u.mx;
        x[3] = u.nx;
        count = int(std::count_if(std::begin(x), std::end(x),
                                  [](double p) { return !Res2DInvWriter::isRemote(p); }));
    }

    double x[4];
    int count;
    double sign;
};

} // namespace

bool Res2DInvWriter::isRemote(double x)
{
    return std::fabs(x) > rangeBound;
}

void Res2DInvWriter::write(QTextStream& out, const QString& fileName,
                           const ExportData::Managers& managers, const IpWindow& ipWindow,
                           const EqualPositionHandler& onEqualPosition)
{
    const QVector<const ZanUnit*> samples = ExportData::enabledSamples(managers);
    const bool hasIp = std::any_of(samples.begin(), samples.end(), [](const ZanUnit* u) {
        return !(u->chargeability() <= 0.01); // NaN counts as IP
    });

    // The header holds the row count and the electrode spacing: a first walk
    // finds them, the second writes the lines.
    int rowCount = 0;
    // Every position once (all NaNs as one), to be written with 3 decimals
    // and read back for the spacing.
    QSet<quint64> electrodePositions;
    for (const ZanUnit* s : samples) {
        const LineElectrodes line(*s);
        if (line.count == 0)
            continue;
        ++rowCount;
        for (double x : line.x) {
            if (isRemote(x))
                continue;
            if (std::isnan(x))
                x = std::numeric_limits<double>::quiet_NaN();
            quint64 bits;
            std::memcpy(&bits, &x, sizeof bits);
            electrodePositions.insert(bits);
        }
    }

    QMap<QString, QPointF> topoPoints;
    for (const QPointF& p : ExportData::enabledPoints(managers)) {
        const QString key = QString::number(p.x(), 'f', 4);
        if (topoPoints.contains(key) && onEqualPosition)
            onEqualPosition(key);
        topoPoints.insert(key, p);
    }

    double spacing = 0.0;
    double firstElectrode = 0.0;
    electrodeSpacing(electrodePositions, &spacing, &firstElectrode);
    const QVector<QPointF> surface = surfacePoints(topoPoints.values().toVector(), firstElectrode);

    TextBuffer text(&out);
    text << titleLine(fileName) << '\n' << spacing << '\n' << "11\n0\n"
         << "Type of measurement (0=app. resistivity,1=resistance)\n1\n" << rowCount << '\n' << "2\n";
    if (hasIp) {
        text << "1\nChargeability\nmV/V\n" << ipWindow.start / 1000.0 << ", "
             << (ipWindow.end - ipWindow.start) / 1000.0 << '\n';
    } else {
        text << "0\n";
    }
    for (const ZanUnit* s : samples) {
        const ZanUnit& u = *s;
        const LineElectrodes line(u);
        if (line.count == 0)
            continue;
        text << line.count;
        for (double x : line.x) {
            if (isRemote(x))
                continue;
            text << ' ';
            text.fixed(x, 3) << " 0";
        }
        text << ' ' << line.sign * std::fabs(u.rxVoltage / u.txCurrent);
        if (hasIp)
            text << ' ' << u.chargeability();
        text << '\n';
    }
    if (!surface.isEmpty()) {
        text << "Topography in separate list\n2\n" << int(surface.size()) << '\n';
        for (const QPointF& p : surface)
            text << p.x() << "\t\t" << p.y() << '\n';
    }
}
