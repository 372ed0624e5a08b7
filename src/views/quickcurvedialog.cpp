/*
 * Builds a dialog that shows the given points twice. They appear as black dots on a Qwt plot with
 * a base-10 logarithmic y axis and a grid. They also appear as tab-separated rows in the text
 * browser, under a header made of the two axis titles. The save button only accepts the dialog.
 */
#include "quickcurvedialog.h"

#include <QFrame>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>

QuickCurveDialog::QuickCurveDialog(const QVector<QPointF>& points, const QString& xTitle,
                                   const QString& yTitle, QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);

    auto* plot = new QwtPlot;
    verticalLayout->addWidget(plot);
    plot->setCanvasBackground(QBrush(Qt::white));
    auto* canvas = qobject_cast<QwtPlotCanvas*>(plot->canvas());
    canvas->setCursor(Qt::ArrowCursor);
    canvas->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    plot->setAxisScaleEngine(QwtPlot::yLeft, new QwtLogScaleEngine(10));
    plot->setAxisTitle(QwtPlot::xBottom, xTitle);
    plot->setAxisTitle(QwtPlot::yLeft, yTitle);

    // The curve has no title; the dots carry the data and are drawn antialiased.
    auto* curve = new QwtPlotCurve(QString());
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    curve->setSymbol(
        new QwtSymbol(QwtSymbol::Ellipse, QBrush(Qt::black), QPen(Qt::NoPen), QSize(5, 5)));
    curve->attach(plot);
    curve->setSamples(points);

    auto* grid = new QwtPlotGrid;
    grid->setPen(QPen(Qt::lightGray));
    grid->attach(plot);

    textBrowser->append(xTitle + QLatin1Char('\t') + yTitle);
    for (const QPointF& p : points)
        textBrowser->append(QStringLiteral("%1\t%2").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3));

    connect(savePushButton, &QPushButton::clicked, this, &QDialog::accept);
}
