#include "filereaders.h"

#include "constants.h"
#include "electrodegeometry.h"
#include "ipdata.h"
#include "measurementinfo.h"
#include "measurementoptions.h"
#include "streamutil.h"
#include "topmanager.h"
#include "topunit.h"
#include "zanmanager.h"
#include "zanunit.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPointF>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace {

// ---------------------------------------------------------------- text files

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits text held in memory into lines: a line ends at '\n', a '\r' right
// before it belongs to the line ending, and the last line may lack its '\n'
// (a '\r' at the very end of the text still ends it).
class LineSplitter
{
public:
    LineSplitter(const char* begin, const char* end) : pos(begin), stop(end) {}

    // False when no line is left.
    bool next(const char** lineBegin, const char** lineEnd)
    {
        if (pos == stop)
            return false;
        const void* found = std::memchr(pos, '\n', size_t(stop - pos));
        *lineBegin = pos;
        if (found) {
            const char* nl = static_cast<const char*>(found);
            *lineEnd = (nl > pos && nl[-1] == '\r') ? nl - 1 : nl;
            pos = nl + 1;
        } else {
            *lineEnd = stop[-1] == '\r' ? stop - 1 : stop;
            pos = stop;
        }
        return true;
    }

private:
    const char* pos;
    const char* stop;
};

// Plain decimals of up to 15 digits without exponent, the bulk of the
// instrument files: the digits and the power of ten are exact doubles, so one
// division rounds correctly. False for anything else.
bool parsePlainDecimal(const char* begin, const char* end, double* value)
{
    static const double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = *begin == '-';
    if (negative)
        ++begin;
    quint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const char* p = begin; p != end; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + quint64(*p - '0');
            decimals += point;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    *value = double(digits) / powersOfTen[decimals];
    if (negative)
        *value = -*value;
    return true;
}

// One number in C-locale notation taking the whole token; anything else
// (including infinities, NaN and overflow) reads as 0.
double parseNumber(const char* begin, const char* end)
{
    if (end - begin > 1 && *begin == '+' && begin[1] != '-' && begin[1] != '+')
        ++begin;
    double value = 0;
    if (parsePlainDecimal(begin, end, &value))
        return value;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

// Reads the first count blank-separated numbers of a line; missing or
// unreadable ones are 0.
void parseNumbers(const char* begin, const char* end, double* values, int count)
{
    const char* p = begin;
    for (int i = 0; i < count; ++i) {
        while (p != end && isBlank(*p))
            ++p;
        const char* token = p;
        while (p != end && !isBlank(*p))
            ++p;
        values[i] = token == p ? 0 : parseNumber(token, p);
    }
}

// A first line longer than this cannot be the abmnui header (six characters
// of at most four UTF-8 bytes each, with room to spare).
const int abmnuiHeaderLimit = 64;

bool isAbmnuiHeader(const char* begin, const char* end)
{
    if (end - begin > abmnuiHeaderLimit)
        return false;
    return QString::fromUtf8(begin, int(end - begin)).toLower() == QLatin1String("abmnui");
}

// Whether the first line of the bytes (a file's start) is the abmnui header.
// Looks at no more bytes than a header can take, so that a huge first line is
// neither split off nor converted.
bool hasAbmnuiHeader(const QByteArray& bytes)
{
    const int length = std::min(bytes.size(), abmnuiHeaderLimit + 1);
    const char* const begin = bytes.constData();
    if (length > abmnuiHeaderLimit && !std::memchr(begin, '\n', size_t(length)))
        return false;
    LineSplitter lines(begin, begin + length);
    const char* lineBegin = nullptr;
    const char* lineEnd = nullptr;
    return lines.next(&lineBegin, &lineEnd) && isAbmnuiHeader(lineBegin, lineEnd);
}

// ---------------------------------------------------------------- d2d files

// Little-endian fields of a part of a byte buffer, counted from the part's
// start; a field reaching beyond the part's end reads as 0.
class ByteFields
{
public:
    explicit ByteFields(const QByteArray& bytes, qint64 from = 0)
        : ByteFields(bytes, from, bytes.size() - from)
    {
    }
    ByteFields(const QByteArray& bytes, qint64 from, qint64 length)
        : data(reinterpret_cast<const uchar*>(bytes.constData()) + std::min<qint64>(from, bytes.size())),
          size(std::max<qint64>(0, std::min(length, bytes.size() - from)))
    {
    }

    quint8 u8(qint64 offset) const { return offset < size ? data[offset] : 0; }
    quint32 u32(qint64 offset) const
    {
        return offset + 4 <= size ? qFromLittleEndian<quint32>(data + offset) : 0;
    }
    qint32 i32(qint64 offset) const { return qint32(u32(offset)); }
    qint64 length() const { return size; }

private:
    const uchar* data;
    qint64 size;
};

const int d2dHeaderSize = 335;
const int d2dMaxRecords = 1000000;
const quint8 d2dWideMarker = 0x7A;   // 37-byte records, 32-bit electrode numbers
const quint8 d2dNarrowMarker = 0xDD; // 25-byte records, 8-bit electrode numbers
const double d2dIpWindowMs = 20;

struct PulseCode
{
    quint16 pulse;
    quint16 pause;
    bool ip;
    int recordLength; // ms of IP decay recorded
};

const PulseCode d2dPulseCodes[] = {
    {140, 10, false, 0},  {500, 140, true, 60},  {500, 260, true, 120},
    {500, 340, true, 160}, {500, 420, true, 200}, {500, 500, true, 240},
    {500, 660, true, 320}, {500, 980, true, 480},
};

const quint8 d2dOutputLevels[] = {1,  5,  10, 14, 19, 24, 29, 33, 38, 43, 48,
                                  52, 57, 62, 67, 71, 76, 81, 86, 90, 95, 100};

// Array code of the file to the array type of MeasurementInfo.
const int d2dArrayTypes[] = {1, 7, 9, 3, 5, 11, 12, 13};

} // namespace

int detectFileType(const QByteArray& head)
{
    if (head.isEmpty())
        return UnknownFileType;
    const quint8 first = quint8(head.at(0));
    if (first == d2dNarrowMarker || first == d2dWideMarker)
        return D2dFileType;
    if (head.size() >= 4
        && qFromBigEndian<quint32>(head.constData()) == quint32(SessionFileType))
        return SessionFileType;
    return hasAbmnuiHeader(head) ? AbmnuiFileType : UnknownFileType;
}

int detectFileTypeOf(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return UnknownFileType;
    return detectFileType(file.peek(abmnuiHeaderLimit + 1));
}

namespace {

template <typename Result>
Result refused(ReadRefusal why)
{
    Result result;
    result.refusal = why;
    return result;
}

// A file that does not fit into memory is refused like a damaged one: the
// decoder's allocation failure must not end the program.
template <typename Result, typename Decode>
Result refusedWhenOutOfMemory(Decode decode)
{
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        return refused<Result>(ReadRefusal::OutOfMemory);
    }
}

// Bytes of the records a d2d header announces; 0 when it announces none.
qint64 d2dRecordBytes(const ByteFields& header)
{
    const quint8 marker = header.u8(0);
    if (marker != d2dWideMarker && marker != d2dNarrowMarker)
        return 0;
    const qint32 count = header.i32(1);
    if (count < 1 || count > d2dMaxRecords)
        return 0;
    return qint64(count) * (marker == d2dWideMarker ? 37 : 25);
}

// What a d2d header tells about its records and the survey.
struct D2dHeaderFields
{
    bool wide = true;
    int recordSize = 37;
    qint32 count = 0;
    MeasurementOptions options;
    const PulseCode* pulse = nullptr;
    int arrayType = 0;
    QString arrayName;
    double spacing = 0;
};

// The header's fields, or the reason to refuse the file.
ReadRefusal decodeD2dHeader(const QByteArray& bytes, D2dHeaderFields* fields)
{
    const ByteFields header(bytes, 0, d2dHeaderSize);
    const quint8 marker = header.u8(0);
    if (marker != d2dWideMarker && marker != d2dNarrowMarker)
        return ReadRefusal::WrongFormat;
    fields->wide = marker == d2dWideMarker;
    fields->recordSize = fields->wide ? 37 : 25;

    fields->count = header.i32(1);
    if (fields->count < 1 || fields->count > d2dMaxRecords)
        return ReadRefusal::Damaged;

    MeasurementOptions& options = fields->options;
    options.deviation = header.u8(255);
    options.minStacking = header.u8(256);
    options.maxStacking = header.u8(257);
    const quint8 pulseCode = header.u8(258);
    if (pulseCode >= sizeof(d2dPulseCodes) / sizeof(d2dPulseCodes[0]))
        return ReadRefusal::Damaged;
    const PulseCode& pulse = d2dPulseCodes[pulseCode];
    fields->pulse = &pulse;
    options.pulse = pulse.pulse;
    options.pause = pulse.pause;
    options.ip = pulse.ip;
    const quint8 levelIndex = header.u8(259);
    if (levelIndex >= sizeof(d2dOutputLevels))
        return ReadRefusal::Damaged;
    options.outputLevel = d2dOutputLevels[levelIndex];

    const quint8 arrayCode = header.u8(261);
    if (arrayCode < sizeof(d2dArrayTypes) / sizeof(d2dArrayTypes[0])) {
        fields->arrayType = d2dArrayTypes[arrayCode];
        fields->arrayName = arrayTypeName(fields->arrayType);
    }
    fields->spacing = header.u32(263) / 1000.0;
    return ReadRefusal::None;
}

// The sample of the enabled record at the offset; false when the record is
// damaged.
bool decodeD2dRecord(const ByteFields& records, qint64 at, const D2dHeaderFields& h,
                     int ipWindows, const IpWindow& window, QList<ZanUnit>& units)
{
    quint32 a, m, n, b;
    qint64 values;
    if (h.wide) {
        a = records.u32(at + 1);
        m = records.u32(at + 5);
        n = records.u32(at + 9);
        b = records.u32(at + 13);
        values = at + 17;
    } else {
        a = records.u8(at + 1);
        m = records.u8(at + 2);
        n = records.u8(at + 3);
        b = records.u8(at + 4);
        values = at + 5;
    }
    // A and M always lie on the line: their numbers count from 1.
    if (a == 0 || m == 0)
        return false;
    const double ipIntegral = records.u32(values) / 1000.0;
    const double rxVoltage = records.u32(values + 4) / 1000.0;
    const double txCurrent = records.u32(values + 8) / 1000.0;
    const double quality = records.u32(values + 12) / 1000.0;

    const double spacing = h.spacing;
    double ax = spacing * (double(a) - 1);
    const double mx = spacing * (double(m) - 1);
    const double nx = n ? spacing * (double(n) - 1) : remoteRxPosition;
    double bx = b ? spacing * (double(b) - 1) : remoteTxPosition;
    const double geometry = 1 / geometricSum(ax, bx, mx, nx);
    if (geometry < 0)
        std::swap(ax, bx);

    // Every window of the decay holds the mean of the recorded integral.
    const QVector<QPointF> decay =
        ipWindows > 0 && ipIntegral != 0
            ? QVector<QPointF>(ipWindows, QPointF(d2dIpWindowMs, ipIntegral / h.pulse->recordLength
                                                                     * rxVoltage))
            : QVector<QPointF>();
    units.append(ZanUnit(ax, bx, mx, nx, txCurrent, 0, rxVoltage, 0, quality,
                         IpData(d2dIpWindowMs, decay), window, h.options));
    return true;
}

ZanReadResult decodeD2dBytes(const QByteArray& bytes, const QString& fileName,
                             const IpWindow& window)
{
    D2dHeaderFields h;
    const ReadRefusal refusal = decodeD2dHeader(bytes, &h);
    if (refusal != ReadRefusal::None)
        return refused<ZanReadResult>(refusal);

    MeasurementInfo measurementInfo;
    measurementInfo.instrumentType = 1;
    measurementInfo.cableSpacing = h.spacing;
    measurementInfo.arrayType = h.arrayType;

    // Only the records the header announces are read; missing bytes read as 0.
    const ByteFields records(bytes, d2dHeaderSize, qint64(h.count) * h.recordSize);
    const int ipWindows = (h.pulse->ip ? h.pulse->recordLength : 0) / int(d2dIpWindowMs);

    QList<ZanUnit> units;
    units.reserve(int(std::min<qint64>(h.count, records.length() / h.recordSize + 1)));
    for (qint64 k = 0; k < h.count; ++k) {
        const qint64 at = k * h.recordSize;
        if (at >= records.length())
            break; // the enabled byte and all later records lie beyond the end
        if (records.u8(at) == 0)
            continue;
        if (!decodeD2dRecord(records, at, h, ipWindows, window, units))
            return refused<ZanReadResult>(ReadRefusal::Damaged);
    }

    ZanReadResult result;
    result.info.fileName = fileName;
    result.info.arrayName = h.arrayName;
    result.info.electrodes = 48;
    result.info.spacing = h.spacing;
    result.info.samples = h.count;
    result.manager.reset(new ZanManager(std::move(units), measurementInfo, fileName));
    return result;
}

ZanReadResult decodeAbmnuiBytes(const QByteArray& bytes, const QString& fileName)
{
    LineSplitter lines(bytes.constBegin(), bytes.constEnd());
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!lines.next(&begin, &end) || !isAbmnuiHeader(begin, end))
        return refused<ZanReadResult>(ReadRefusal::WrongFormat);

    const double samePosition = 0.01;
    // The extent always contains position 0.
    double low = 0;
    double high = 0;

    QList<ZanUnit> units;
    int lineNumber = 1; // data lines only, the header is not counted
    while (lines.next(&begin, &end) && begin != end) {
        double v[6];
        parseNumbers(begin, end, v, 6);
        const double a = v[0], b = v[1], m = v[2], n = v[3], u = v[4], i = v[5];
        for (double x : {a, b, m, n}) {
            if (std::fabs(x) <= remoteBound) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }

        const char* failure = nullptr;
        if (i < 1e-6)
            failure = QT_TRANSLATE_NOOP("DataLoader", "output current value must be positive.");
        else if (isRemote(a) && isRemote(b))
            failure = QT_TRANSLATE_NOOP("DataLoader", "only one of Tx electrodes can be remote.");
        else if (std::fabs(a - b) <= samePosition || std::fabs(a - m) <= samePosition
                 || std::fabs(a - n) <= samePosition || std::fabs(b - m) <= samePosition
                 || std::fabs(b - n) <= samePosition)
            failure = QT_TRANSLATE_NOOP("DataLoader", "some electrodes have equal coordinates.");
        if (failure) {
            ZanReadResult result = refused<ZanReadResult>(ReadRefusal::Invalid);
            result.message = QCoreApplication::translate("DataLoader", "File: %1, line %2:")
                                 .arg(fileName, QString::number(lineNumber))
                             + QLatin1Char(' ') + QCoreApplication::translate("DataLoader", failure);
            return result;
        }

        units.append(ZanUnit(a, b, m, n, std::fabs(i), 0, u, 0, 0, IpData(), IpWindow(0, 0),
                             MeasurementOptions()));
        ++lineNumber;
    }

    if (high - low > 1000) {
        ZanReadResult result = refused<ZanReadResult>(ReadRefusal::Invalid);
        result.message = QCoreApplication::translate("DataLoader", "File: %1:").arg(fileName)
                         + QLatin1Char(' ')
                         + QCoreApplication::translate("DataLoader", "total profile length is too big.");
        return result;
    }

    ZanReadResult result;
    result.info.fileName = fileName;
    result.info.arrayName = QCoreApplication::translate("DataLoader", "Unknown");
    result.info.electrodes = 0;
    result.info.spacing = 0;
    result.info.samples = units.size();
    result.manager.reset(new ZanManager(std::move(units), MeasurementInfo(), fileName));
    return result;
}

TopReadResult decodeTopBytes(QByteArray& bytes, const QString& fileName)
{
    // Counted first, so that the list is reserved once and a file of more
    // points than a list can hold is refused before any point is built.
    int count = 0;
    LineSplitter counter(bytes.constBegin(), bytes.constEnd());
    const char* begin = nullptr;
    const char* end = nullptr;
    while (counter.next(&begin, &end) && begin != end) {
        if (count == std::numeric_limits<int>::max())
            return refused<TopReadResult>(ReadRefusal::OutOfMemory);
        ++count;
    }
    if (count == 0)
        return refused<TopReadResult>(ReadRefusal::Empty);

    QList<TopUnit> units;
    units.reserve(count);
    LineSplitter lines(bytes.constBegin(), bytes.constEnd());
    while (lines.next(&begin, &end) && begin != end) {
        double v[2];
        parseNumbers(begin, end, v, 2);
        units.append(TopUnit(v[0], v[1]));
    }
    bytes = QByteArray(); // the points take over from the text

    TopReadResult result;
    result.info.fileName = fileName;
    result.info.samples = units.size();
    result.manager.reset(new TopManager(std::move(units), fileName));
    return result;
}

// The bytes of a d2d file open at its start: the header and the records it
// announces, as far as the file holds them. False on a read error.
bool readD2dBytes(QFile& file, QByteArray* bytes)
{
    *bytes = file.read(d2dHeaderSize);
    const int headerLength = bytes->size();
    qint64 wanted = d2dRecordBytes(ByteFields(*bytes));
    if (!file.isSequential())
        wanted = std::max<qint64>(0, std::min(wanted, file.size() - file.pos()));
    if (wanted > 0) {
        bytes->resize(int(headerLength + wanted));
        const qint64 got = file.read(bytes->data() + headerLength, wanted);
        bytes->resize(int(headerLength + std::max<qint64>(0, got)));
    }
    return file.error() == QFileDevice::NoError;
}

} // namespace

ZanReadResult decodeD2d(const QByteArray& bytes, const QString& fileName, const IpWindow& window)
{
    return refusedWhenOutOfMemory<ZanReadResult>(
        [&] { return decodeD2dBytes(bytes, fileName, window); });
}

ZanReadResult decodeAbmnui(const QByteArray& bytes, const QString& fileName)
{
    return refusedWhenOutOfMemory<ZanReadResult>([&] { return decodeAbmnuiBytes(bytes, fileName); });
}

TopReadResult decodeTop(QByteArray bytes, const QString& fileName)
{
    return refusedWhenOutOfMemory<TopReadResult>([&] { return decodeTopBytes(bytes, fileName); });
}

ZanReadResult readD2dFile(const QString& path, const IpWindow& window)
{
    QFile file;
    if (!openRegularFile(file, path))
        return refused<ZanReadResult>(ReadRefusal::NotOpened);
    QByteArray bytes;
    bool read = false;
    try {
        read = readD2dBytes(file, &bytes);
    } catch (const std::bad_alloc&) {
        return refused<ZanReadResult>(ReadRefusal::OutOfMemory);
    }
    if (!read)
        return refused<ZanReadResult>(ReadRefusal::NotReadWhole);
    file.close();
    return decodeD2d(bytes, QFileInfo(path).fileName(), window);
}

ZanReadResult readAbmnuiFile(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return refused<ZanReadResult>(ReadRefusal::NotOpened);
    // The header is proved before anything is read: a huge first line is not.
    if (!hasAbmnuiHeader(file.peek(abmnuiHeaderLimit + 1)))
        return refused<ZanReadResult>(ReadRefusal::WrongFormat);
    QByteArray bytes;
    if (!readRest(file, &bytes))
        return refused<ZanReadResult>(ReadRefusal::NotReadWhole);
    file.close();
    return decodeAbmnui(bytes, QFileInfo(path).fileName());
}

TopReadResult readTopFile(const QString& path)
{
    QByteArray bytes;
    const ReadRefusal refusal = readWholeFile(path, &bytes);
    if (refusal != ReadRefusal::None)
        return refused<TopReadResult>(refusal);
    return decodeTop(std::move(bytes), QFileInfo(path).fileName());
}

ReadRefusal readWholeFile(const QString& path, QByteArray* bytes)
{
    bytes->clear();
    QFile file;
    if (!openRegularFile(file, path))
        return ReadRefusal::NotOpened;
    return readRest(file, bytes) ? ReadRefusal::None : ReadRefusal::NotReadWhole;
}
