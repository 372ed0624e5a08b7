#pragma once

#include "datamanager.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

class ZanUnit;

// What the plot views keep of the samples and how they place them. GUI-free,
// so that the views stay thin and the rules can be tested without a display.

// The value a plot view shows: 0 apparent resistivity [Ohm*m],
// otherwise chargeability [mV/V].
double shownValue(const ZanUnit& u, int zanDataType);

// The samples of a data list that the plot views keep: enabled and valid,
// in list order.
QList<const ZanUnit*> enabledValidSamples(const QList<const ZanUnit*>& zanData);

// Whether a shown value can be drawn: a zero received voltage gives an
// infinite chargeability (NaN when the window mean is 0 too) and file values
// may be NaN; on a logarithmic axis the value must also be above 0. A sample
// whose value (or drawn position) cannot be drawn is left out of the curves
// and the lasso; the tables still show it.
bool isDrawableValue(double value, bool logarithmicAxis);

// Adds the sample's identity to the map of samples to edit.
void appendSample(ManagersAndSamples& map, const ZanUnit& u);

// The dots of the sounding-curve view: one per kept sample that can be placed
// on the logarithmic value axis, at (pseudo-depth, shown value).
struct SoundingCurve
{
    QVector<QPointF> points;
    QVector<const ZanUnit*> samples; // the sample of each point
};

// With kept given, the samples are a data list: only the enabled and valid
// ones count, and kept receives them in list order (each sample is read
// once); without it, they are taken as kept already.
SoundingCurve buildSoundingCurve(const QList<const ZanUnit*>& zanData, int zanDataType,
                                 QList<const ZanUnit*>* kept = nullptr);

// Whether a point lies inside the lasso, the closed polygon of the rubber
// band's vertices, by the odd-even rule; every view's lasso tests with it.
bool lassoContains(const QPolygonF& lasso, const QPointF& point);

// The enabled samples whose dots lie inside the lasso (odd-even rule). The
// lasso's vertices are plot values; the value axis is logarithmic, so both the
// lasso and the dots are tested in (x, log10 y), where the rubber band's
// straight edges are drawn.
ManagersAndSamples soundingLassoHits(const SoundingCurve& curve, const QVector<QPointF>& lasso);
