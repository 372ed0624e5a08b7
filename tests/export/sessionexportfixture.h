#pragma once

// Sessions whose electrodes do not lie on a straight line, and the ERTLab
// text expected of them; shared by the writers' tests and the import
// dialog's export road.

#include "exportfixture.h"
#include "tst_sessionfixtures.h"

#include <QStringList>

// The key block of every ERTLab file, with its two empty lines.
inline QStringList ertLabKeyBlock(bool ip)
{
    return {
        "#elec_no_cable= 1", "#elec_cable_col= 1", "#elec_id_col= 2", "#elec_x_col= 3",
        "#elec_y_col= 4", "#elec_z_col= 5", "#elec_elev_col= -1", "#elec_type_col= -1", "",
        "#data_id_col= 1", "#data_a_cable_col= 2", "#data_a_elec_col= 3", "#data_b_cable_col= 4",
        "#data_b_elec_col= 5", "#data_m_cable_col= 6", "#data_m_elec_col= 7",
        "#data_n_cable_col= 8", "#data_n_elec_col= 9", "#data_res_col= 10",
        "#data_i_curr_col= 11", "#data_std_res_col= 12",
        ip ? "#data_ip_wind_col= 13" : "#data_ip_wind_col= -1",
        "#data_std_ip_col= -1", "#data_calc_res_col= -1", "#data_calc_ip_col= -1",
        "#data_calc_std_res_col= -1", "#data_calc_std_ip_col= -1", "#data_appres= 1",
        "#data_ip_scale= 1000", "",
    };
}

// Electrodes that do not lie on a straight line along x.
inline QMap<quint16, ElectrodePoint> bentLine()
{
    QMap<quint16, ElectrodePoint> points;
    points.insert(1, ElectrodePoint(0, 0, 0));
    points.insert(2, ElectrodePoint(5, 1, 0));
    points.insert(3, ElectrodePoint(10, 2.5f, 0.5f));
    return points;
}

// The electrode block's lines of bentLine (cable 3).
const QString bentLineElectrodes = QStringLiteral("\t3\t1\t0\t0\t0\r\n"
                                                  "\t3\t2\t5\t1\t0\r\n"
                                                  "\t3\t3\t10\t2.5\t0.5\r\n");

// Every valid measurement uses the remote transmitter; no IP.
inline SessionFile remoteTxSession()
{
    SessionFile s;
    s.protocol = {ProtocolStep{5, 3}};
    s.electrodePoints = bentLine();
    s.electrodePoints.insert(remoteTxElectrode, ElectrodePoint(-100, 0, 0));
    s.measurements << sessionMeasurement(remoteTxElectrode, 0, 1, 2, 100, 50)
                   << sessionMeasurement(0, 1, 2, 0, 1, 1, 0x01, false)
                   << sessionMeasurement(remoteTxElectrode, 2, 0, 1, 200, -30);
    s.measurements[0].result.q = 2;
    s.measurements[2].result.q = 100;
    return s;
}

// The ERTLab file of remoteTxSession with the transmitter at (txX, 2000, 0),
// the helper dialog's start values but for x.
inline QString remoteTxErtLab(double txX)
{
    const QString text = crlf(ertLabKeyBlock(false))
        + QStringLiteral("#elec_start\r\n"
                         "\t1\t1\t%1\t2000.000\t0.000\r\n")
        + bentLineElectrodes
        + QStringLiteral("\t3\t65535\t-100\t0\t0\r\n"
                         "#elec_end\r\n"
                         "\r\n"
                         "#data_start\r\n"
                         "\t1\t1\t1\t3\t1\t3\t2\t3\t3\t0.5\t100\t0.01\t\r\n"
                         "\t2\t1\t1\t3\t3\t3\t1\t3\t2\t-0.15\t200\t0.15\t\r\n"
                         "#data_end\r\n"
                         "\r\n"
                         "#topo_start\r\n"
                         "\t%1\t2000.000\t0.000\r\n"
                         "#topo_end\r\n");
    return text.arg(txX, 0, 'f', 3);
}
