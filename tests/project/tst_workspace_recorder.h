/*
 * SignalLog connects one lambda to each WorkSpace signal and appends one text per emission to log,
 * so a test can compare a whole sequence with one QCOMPARE. The two data signals also keep their
 * last pointer list, in lastZan and lastTop, for checks on the samples themselves.
 */
#pragma once

// Records every signal of a workspace, in emission order, as short texts:
//   "zanNames a,b 10"  names and enabled flags (1/0)
//   "zanEnabled 10"    enabled flags
//   "zanAccepted"      settings accepted
//   "zanData a:0,a:1"  data-set name and index of every sample pointer
//   "completed"
// and likewise with "top" for topography.

#include "topunit.h"
#include "workspace.h"
#include "zanunit.h"

#include <QObject>
#include <QStringList>

class SignalLog : public QObject
{
public:
    // Each connection uses this log as its context and ends when the log is destroyed; a log made
    // after setup sees only later signals.
    explicit SignalLog(WorkSpace* ws)
    {
        connect(ws, &WorkSpace::sendZanManagerNames, this,
                [this](QStringList sl, QList<bool> e) { add("zanNames " + names(sl, e)); });
        connect(ws, &WorkSpace::sendTopManagerNames, this,
                [this](QStringList sl, QList<bool> e) { add("topNames " + names(sl, e)); });
        connect(ws, &WorkSpace::sendZanManagerEnabledOptions, this,
                [this](QList<bool> e) { add("zanEnabled " + flags(e)); });
        connect(ws, &WorkSpace::sendTopManagerEnabledOptions, this,
                [this](QList<bool> e) { add("topEnabled " + flags(e)); });
        connect(ws, &WorkSpace::sendZanManagerSettingsAccepted, this,
                [this] { add(QStringLiteral("zanAccepted")); });
        connect(ws, &WorkSpace::sendTopManagerSettingsAccepted, this,
                [this] { add(QStringLiteral("topAccepted")); });
        connect(ws, &WorkSpace::sendZanData, this, [this](QList<const ZanUnit*> d) {
            QStringList ids;
            for (const ZanUnit* u : d)
                ids << QStringLiteral("%1:%2").arg(u->managerName).arg(u->index);
            // The list is kept as received, so a test can inspect the samples of the most recent
            // data signal.
            lastZan = d;
            add("zanData " + ids.join(QLatin1Char(',')));
        });
        connect(ws, &WorkSpace::sendTopData, this, [this](QList<const TopUnit*> d) {
            QStringList ids;
            for (const TopUnit* u : d)
                ids << QStringLiteral("%1:%2").arg(u->managerName).arg(u->index);
            lastTop = d;
            add("topData " + ids.join(QLatin1Char(',')));
        });
        connect(ws, &WorkSpace::sendCompleted, this,
                [this] { add(QStringLiteral("completed")); });
    }

    // The log without the sample lists of the data signals.
    QStringList kinds() const
    {
        QStringList out;
        // For "zanData a:0,a:1", section 0 on spaces gives "zanData"; all other entries pass
        // unchanged.
        for (const QString& s : log)
            out << (s.startsWith(QLatin1String("zanData")) || s.startsWith(QLatin1String("topData"))
                        ? s.section(QLatin1Char(' '), 0, 0)
                        : s);
        return out;
    }

    // trimmed drops the trailing space left when a list is empty, so a name signal with no names
    // and no flags logs as "zanNames".
    void add(const QString& s) { log << s.trimmed(); }

    QStringList log;
    QList<const ZanUnit*> lastZan;
    QList<const TopUnit*> lastTop;

private:
    // One character per flag; for example, true, false, true gives "101".
    static QString flags(const QList<bool>& e)
    {
        QString s;
        for (bool b : e)
            s += b ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    static QString names(const QStringList& sl, const QList<bool>& e)
    {
        return sl.join(QLatin1Char(',')) + QLatin1Char(' ') + flags(e);
    }
};
