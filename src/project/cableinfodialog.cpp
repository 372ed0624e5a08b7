/*
 * Builds a read-only dialog for one cable's electrode grounding: a table of n + 2 rows, first the
 * n line electrodes and then the remote Tx and Rx electrodes, and a red line plot of the measured
 * resistance over the electrode number. Each row shows a 1-based label, an icon for whether the
 * electrode is enabled and, when measured, its resistance with two decimals. Only line electrodes
 * with a non-negative resistance become plot points, so unmeasured ones leave gaps joined by the
 * line.
 */
#include "cableinfodialog.h"

#include <QHeaderView>
#include <QIcon>
#include <QPolygonF>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_text.h>

namespace {

// A cell with no text, only an icon: the given one when enabled, otherwise the clear icon.
QTableWidgetItem* iconItem(bool enabled, const QString& enabledIcon)
{
    return new QTableWidgetItem(QIcon(enabled ? enabledIcon : QStringLiteral(":/png/clear.png")),
                                QString());
}

} // namespace

CableInfoDialog::CableInfoDialog(const QString& managerName, const CableInfo& cableInfo,
                                 QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    setWindowTitle(managerName);

    const QString resistanceTitle =
        tr("Grounding resistance") + QStringLiteral(" [") + tr("kOhm") + QStringLiteral("]");
    const int n = cableInfo.electrodes.size();

    auto table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnCount(3);
    // The two rows after the electrodes, n and n + 1, hold the remote Tx and Rx electrodes.
    table->setRowCount(n + 2);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalHeaderLabels(QStringList() << tr("Electrode") << tr("Enable")
                                                   << resistanceTitle);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setAlternatingRowColors(true);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->addWidget(table);

    plot = new QwtPlot(this);
    plot->setAutoReplot(true);
    // qobject_cast gives null when the canvas is not a QwtPlotCanvas, and the canvas then keeps
    // its default styling.
    if (auto canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas())) {
        canvas->setMouseTracking(true);
        canvas->setCursor(Qt::ArrowCursor);
        canvas->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    }
    plot->setCanvasBackground(QBrush(Qt::white, Qt::SolidPattern));
    plot->setAxisTitle(QwtPlot::xBottom, tr("Electrode"));
    plot->setAxisTitle(QwtPlot::yLeft, resistanceTitle);

    curve = new QwtPlotCurve(QString());
    curve->setBrush(Qt::NoBrush);
    curve->setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 5, Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin));
    curve->setStyle(QwtPlotCurve::Lines);
    curve->attach(plot);

    auto grid = new QwtPlotGrid;
    grid->setPen(QPen(QBrush(Qt::gray, Qt::SolidPattern), 0, Qt::DotLine, Qt::SquareCap,
                      Qt::BevelJoin));
    grid->attach(plot);
    verticalLayout_3->addWidget(plot);

    QPolygonF points;
    for (int i = 0; i < n; ++i) {
        const ElectrodeGrounding& e = cableInfo.electrodes.at(i);
        // Numbers start at 1, the same x value the plot point of this electrode takes.
        table->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        table->setItem(i, 1, iconItem(e.enabled, QStringLiteral(":/png/ok.png")));
        // A negative resistance was not measured: no value and no point.
        if (e.resistance >= 0) {
            table->setItem(i, 2, new QTableWidgetItem(
                                     QString::number(double(e.resistance), 'f', 2)
                                     + QLatin1Char(' ')));
            // For example, the electrode at index 0 with 1.5 kOhm becomes the point (1, 1.5).
            points << QPointF(i + 1, e.resistance);
        }
    }

    const ElectrodeGrounding* remotes[2] = {&cableInfo.remoteTx, &cableInfo.remoteRx};
    const QString remoteNames[2] = {QStringLiteral("Tx"), QStringLiteral("Rx")};
    for (int k = 0; k < 2; ++k) {
        const int row = n + k;
        // The remote's name followed by the infinity sign.
        table->setItem(row, 0, new QTableWidgetItem(remoteNames[k] + QChar(0x221E)));
        table->setItem(row, 1, iconItem(remotes[k]->enabled, QStringLiteral(":/png/plus.png")));
        // Here only a value above 0 is shown, whereas a line electrode shows 0 too; the remote
        // cell also carries the unit.
        if (remotes[k]->resistance > 0)
            table->setItem(row, 2, new QTableWidgetItem(
                                       QStringLiteral("%1 ").arg(double(remotes[k]->resistance), 0,
                                                                 'f', 2)
                                       + tr("kOhm")));
    }

    curve->setSamples(points);
    // Points lie at x = 1 to n, so the scale from 0 to n leaves room before the first electrode.
    plot->setAxisScale(QwtPlot::xBottom, 0, n);
}

CableInfoDialog::~CableInfoDialog() = default;
