/*
 * Turns the instrument's numeric codes into translated names. Array codes 0 to 21 and device codes
 * 0 to 42 map to names, and status codes map to messages that can embed their parameter. The file
 * also holds the option lists and folder of the instrument software. The serial port names are
 * read from one-line files in that folder, with a fallback port when the file gives nothing. One
 * helper flushes file buffers through an external process.
 */
#include "instrumentvocabulary.h"

#include <QChar>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTextStream>

const char ipWindowList80[] =
    "80,100,200,300,400,500,600,700,800,900,1000,1200,1400,1600,1800,2000,2500,3000,3500,4000";
const char ipWindowList20[] =
    "20,60,80,100,200,300,400,500,600,700,800,900,1000,1200,1400,1600,1800,2000,2500,3000,3500,4000";
const char ipTimeList[] = "0.10,0.25,0.50,1.00,2.00,3.00,4.00,5.00,10.0";
// Adjacent literals join at compile time into one path ending in a slash, so portName appends a
// bare file name to it.
const char systemDir[] = "./" "q7v_0" "/system/";
const char corePortDefault[] = "COM1";
const char gpsPortDefault[] = "COM2";

namespace {

// Greek alpha, beta and gamma for the Wenner variants, and the plus-minus sign for gradient spans.
const QChar letterAlpha(0x03B1);
const QChar letterBeta(0x03B2);
const QChar letterGamma(0x03B3);
const QChar plusMinus(0x00B1);

// Greek letters and the gradient spans are not translated: they follow the
// translated base name.
QString withLetter(const QString& base, QChar letter)
{
    // Example: base "Wenner" with alpha gives "Wenner α".
    return QString("%1 %2").arg(base, QString(letter));
}

QString withSpan(const QString& base, int span)
{
    // The sign and the span fill two separate templates, so the number cannot land in the sign's
    // placeholder. Example: "Gradient" with span 3 gives "Gradient [±3]".
    return base + QString(" [%1").arg(plusMinus) + QString("%1]").arg(span);
}

// Only the first line counts, and only spaces are removed from it. A file that fails to open or a
// line with nothing left gives the fallback.
QString portName(const QString& fileName, const char* fallback)
{
    QFile file(QString::fromLatin1(systemDir) + fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        QString line = in.readLine();
        line.remove(QChar(' '));
        if (!line.isEmpty())
            return line;
    }
    return QString::fromLatin1(fallback);
}

} // namespace

// Codes 8 to 11 are gradients with spans 3, 5, 7 and 9. Codes 12 to 21 repeat the same families as
// reciprocal arrays, without the pole-dipole ones.
QString instrumentArrayName(quint8 code)
{
    switch (code) {
    case 0: return withLetter(QObject::tr("Wenner"), letterAlpha);
    case 1: return withLetter(QObject::tr("Wenner"), letterBeta);
    case 2: return withLetter(QObject::tr("Wenner"), letterGamma);
    case 3: return QObject::tr("Schlumberger");
    case 4: return QObject::tr("Dipole-Dipole");
    case 5: return QObject::tr("Forward Pole-Dipole");
    case 6: return QObject::tr("Backward Pole-Dipole");
    case 7: return QObject::tr("Pole-Pole");
    case 8: return withSpan(QObject::tr("Gradient"), 3);
    case 9: return withSpan(QObject::tr("Gradient"), 5);
    case 10: return withSpan(QObject::tr("Gradient"), 7);
    case 11: return withSpan(QObject::tr("Gradient"), 9);
    case 12: return withLetter(QObject::tr("Reciprocal Wenner"), letterAlpha);
    case 13: return withLetter(QObject::tr("Reciprocal Wenner"), letterBeta);
    case 14: return withLetter(QObject::tr("Reciprocal Wenner"), letterGamma);
    case 15: return QObject::tr("Reciprocal Schlumberger");
    case 16: return QObject::tr("Reciprocal Dipole-Dipole");
    case 17: return QObject::tr("Reciprocal Pole-Pole");
    case 18: return withSpan(QObject::tr("Reciprocal Gradient"), 3);
    case 19: return withSpan(QObject::tr("Reciprocal Gradient"), 5);
    case 20: return withSpan(QObject::tr("Reciprocal Gradient"), 7);
    case 21: return withSpan(QObject::tr("Reciprocal Gradient"), 9);
    default: return QObject::tr("Unknown array");
    }
}

// Named codes are checked first; any code left over falls to the loop below.
QString deviceName(quint8 code)
{
    switch (code) {
    case 0: return QObject::tr("Core");
    case 1: return QObject::tr("Internal battery indicator");
    case 2: return QObject::tr("External battery indicator");
    case 3: return QObject::tr("Moisture indicator");
    case 4: return QObject::tr("Speaker");
    case 5: return QObject::tr("Real-time clock");
    case 6: return QObject::tr("Reference voltage unit");
    case 7: return QObject::tr("Internal transmitter");
    // Codes 24 and 25 carry the fixed numbers 17 and 18 after their names.
    case 24: return QObject::tr("Output voltage receiver") + QString(" (%1)").arg(17);
    case 25: return QObject::tr("Output current receiver") + QString(" (%1)").arg(18);
    case 42: return QObject::tr("Transmitter switch");
    default: break;
    }
    // Sixteen input receivers (codes 8 to 23) and their switches (26 to 41).
    const int receiverFirst = 8;
    const int switchFirst = 26;
    // Example: code 10 matches at i = 2 and gives "Input voltage receiver 3". Code 30 gives "Input
    // voltage receiver 5 switch".
    for (int i = 0; i < 16; ++i) {
        if (code == receiverFirst + i)
            return QObject::tr("Input voltage receiver %1").arg(i + 1);
        if (code == switchFirst + i)
            return QObject::tr("Input voltage receiver %1 switch").arg(i + 1);
    }
    return QObject::tr("Unknown device");
}

// The meaning of parameter depends on the code. For code 3 it is printed raw, and for code 5 it is
// passed to deviceName as a device code.
QString InstrumentStatus::statusText() const
{
    switch (code) {
    case 0: return QObject::tr("Success");
    case 1: return QObject::tr("Simulated error");
    case 2: return QObject::tr("Can not establish connection with core");
    case 3: return QObject::tr("Can not send command") + QString(" %1").arg(parameter);
    case 4: return QObject::tr("Can not receive data");
    case 5: return QObject::tr("Device \"%1\" does not respond").arg(deviceName(parameter));
    case 6: return QObject::tr("External battery is low");
    case 7: return QObject::tr("Condensation inside");
    case 8: return QObject::tr("Short circuit (detected by software)");
    case 9: return QObject::tr("Short circuit (detected by hardware)");
    case 10: return QObject::tr("Open circuit (detected by software)");
    // Example: parameter 30 gives "Too high output power (250 W)". Because parameter is a quint8,
    // the shown power lies between 220 and 475.
    case 11:
        // The parameter counts watts above 220.
        return QObject::tr("Too high output power") + QString(" (%1 ").arg(int(parameter) + 220)
            + QObject::tr("W") + QString(")");
    case 12: return QObject::tr("Transmitter is out of service");
    case 13: return QObject::tr("External battery is low or short circuit");
    case 14: return QObject::tr("Transmitter is overheated");
    case 15: return QObject::tr("Canceled by user");
    case 16: return QObject::tr("Code bug");
    default: return QObject::tr("Unknown error");
    }
}

bool lessThanDouble(double a, double b)
{
    return a < b;
}

void parseIpLists()
{
    // Each window list is split on commas and every item is converted as a base-10 integer. The
    // time list is only split.
    for (const char* list : {ipWindowList80, ipWindowList20}) {
        const QStringList items = QString::fromLatin1(list).split(QChar(','));
        for (const QString& item : items)
            item.toInt(nullptr, 10);
    }
    const QStringList times = QString::fromLatin1(ipTimeList).split(QChar(','));
    Q_UNUSED(times)
}

QString corePortName()
{
    // The core port is the first line of core.txt in the system folder, or COM1.
    return portName(QStringLiteral("core.txt"), corePortDefault);
}

QString gpsPortName()
{
    // The GPS port is the first line of gps.txt in the system folder, or COM2.
    return portName(QStringLiteral("gps.txt"), gpsPortDefault);
}

void syncFileSystem()
{
    QProcess process;
    process.start(QStringLiteral("/bin/sync"), QStringList(), QIODevice::ReadWrite);
    // The wait is at most 30000 ms, and its result is ignored.
    process.waitForFinished(30000);
}
