/*
 * Writes the fixed parts of an ERTLab file: the column-key header, the start and end markers of
 * the electrode, data and topography blocks, and the text of the remote electrodes' coordinates.
 * The marker helpers end their own line with eol. The string helpers return text without a line
 * end, which the caller adds.
 */
#include "ertlabformat.h"

#include <QTextStream>

namespace ErtLabFormat {

const char* const eol = "\r\n";
const char* const remoteTxElectrode = "1\t1";
const char* const remoteRxElectrode = "2\t1";

namespace {

void line(QTextStream& out, const char* text)
{
    out << text << eol;
}

} // namespace

void writeKeyBlock(QTextStream& out, bool ipColumn)
{
    static const char* const electrodeKeys[] = {
        "#elec_no_cable= 1", "#elec_cable_col= 1", "#elec_id_col= 2",
        "#elec_x_col= 3",    "#elec_y_col= 4",     "#elec_z_col= 5",
        "#elec_elev_col= -1", "#elec_type_col= -1",
    };
    static const char* const dataKeys[] = {
        "#data_id_col= 1",       "#data_a_cable_col= 2", "#data_a_elec_col= 3",
        "#data_b_cable_col= 4",  "#data_b_elec_col= 5",  "#data_m_cable_col= 6",
        "#data_m_elec_col= 7",   "#data_n_cable_col= 8", "#data_n_elec_col= 9",
        "#data_res_col= 10",     "#data_i_curr_col= 11", "#data_std_res_col= 12",
    };
    static const char* const tailKeys[] = {
        "#data_std_ip_col= -1",       "#data_calc_res_col= -1",
        "#data_calc_ip_col= -1",      "#data_calc_std_res_col= -1",
        "#data_calc_std_ip_col= -1",  "#data_appres= 1",
        "#data_ip_scale= 1000",
    };
    for (const char* k : electrodeKeys)
        line(out, k);
    out << eol;
    for (const char* k : dataKeys)
        line(out, k);
    // The writers pass the same flag that decides whether their data lines carry column 13, so the
    // key and the lines agree.
    line(out, ipColumn ? "#data_ip_wind_col= 13" : "#data_ip_wind_col= -1");
    for (const char* k : tailKeys)
        line(out, k);
    out << eol;
}

void beginElectrodes(QTextStream& out)
{
    line(out, "#elec_start");
}

void endElectrodes(QTextStream& out)
{
    line(out, "#elec_end");
    out << eol;
}

void beginData(QTextStream& out)
{
    line(out, "#data_start");
}

void endData(QTextStream& out)
{
    line(out, "#data_end");
}

void beginTopography(QTextStream& out)
{
    out << eol;
    line(out, "#topo_start");
}

void endTopography(QTextStream& out)
{
    line(out, "#topo_end");
}

QString coordinateTail(double x, double y, double z)
{
    // Example: (1.5, 0, -2) gives "\t1.500\t0.000\t-2.000". The width 0 adds no padding.
    return QStringLiteral("\t%1\t%2\t%3")
        .arg(x, 0, 'f', 3)
        .arg(y, 0, 'f', 3)
        .arg(z, 0, 'f', 3);
}

QString remoteTxLine(const QString& tail)
{
    // Example: with the tail above this gives "\t1\t1\t1.500\t0.000\t-2.000". That is cable 1 and
    // electrode 1, then x, y and z, in the same columns a line electrode's entry uses.
    return QLatin1Char('\t') + QLatin1String(remoteTxElectrode) + tail;
}

QString remoteRxLine(const QString& tail)
{
    return QLatin1Char('\t') + QLatin1String(remoteRxElectrode) + tail;
}

} // namespace ErtLabFormat
