/*
 * Tests CableInfoDialog by building it from a CableInfo and inspecting its widgets through
 * findChild. parts picks out the table, the plot and its single curve, and the helpers read back
 * cell text, the icon shown and the curve's points. The checks cover the fixed form, the rows for
 * line and remote electrodes, and the plot for a mixed list and for an empty one.
 */
#include "cableinfodialog.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>

namespace {

struct Shown
{
    QTableWidget* table;
    QwtPlot* plot;
    QwtPlotCurve* curve;
};

// Takes the first table and plot among the dialog's children; the curve is set only when the plot
// holds exactly one curve.
Shown parts(CableInfoDialog& d)
{
    Shown s{d.findChild<QTableWidget*>(), d.findChild<QwtPlot*>(), nullptr};
    if (s.plot) {
        const QwtPlotItemList curves = s.plot->itemList(QwtPlotItem::Rtti_PlotCurve);
        if (curves.size() == 1)
            s.curve = static_cast<QwtPlotCurve*>(curves.first());
    }
    return s;
}

QString text(QTableWidget* t, int row, int column)
{
    QTableWidgetItem* item = t->item(row, column);
    // A missing cell reads as an empty string.
    return item ? item->text() : QString();
}

// Which of the three resource icons a cell shows.
QString iconName(QTableWidget* t, int row)
{
    // Empty when the cell has no icon; otherwise the icon is rendered at 16×16 and compared pixel
    // by pixel with each resource image.
    QTableWidgetItem* item = t->item(row, 1);
    if (!item || item->icon().isNull())
        return QString();
    // Both sides are converted to one pixel format, so the comparison depends only on the pixels.
    const QImage shown = item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const char* name : {"ok", "clear", "plus"}) {
        const QImage image = QImage(QStringLiteral(":/png/%1.png").arg(name))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull() && image == shown)
            return name;
    }
    // "?" marks an icon that matches none of the three images.
    return QStringLiteral("?");
}

QVector<QPointF> points(QwtPlotCurve* c)
{
    QVector<QPointF> out;
    // Samples are read by index up to dataSize.
    for (size_t i = 0; i < c->dataSize(); ++i)
        out << c->sample(int(i));
    return out;
}

} // namespace

class TestCableInfoDialog : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void lineAndRemoteElectrodes();
    void emptyElectrodeList();
};

void TestCableInfoDialog::form()
{
    CableInfoDialog d("line 1.d2d", CableInfo(), nullptr);
    QCOMPARE(d.objectName(), QStringLiteral("CableInfoDialog"));
    QCOMPARE(d.windowTitle(), QStringLiteral("line 1.d2d"));
    QCOMPARE(d.size(), QSize(742, 485));
    auto tabs = d.findChild<QTabWidget*>("tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Table"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Graphics"));
    QCOMPARE(tabs->currentIndex(), 0);

    Shown s = parts(d);
    QVERIFY(s.table && s.plot && s.curve);
    // The table sits on the first tab and the plot on the second.
    QCOMPARE(s.table->parentWidget(), d.findChild<QWidget*>("tab_1"));
    QCOMPARE(s.plot->parentWidget(), d.findChild<QWidget*>("tab_2"));
    QCOMPARE(s.table->columnCount(), 3);
    QCOMPARE(s.table->horizontalHeaderItem(0)->text(), QStringLiteral("Electrode"));
    QCOMPARE(s.table->horizontalHeaderItem(1)->text(), QStringLiteral("Enable"));
    QCOMPARE(s.table->horizontalHeaderItem(2)->text(),
             QStringLiteral("Grounding resistance [kOhm]"));
    QCOMPARE(s.table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(s.table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(s.table->verticalHeader()->isHidden());
    // The toolkit keeps sections no smaller than the font allows.
    QCOMPARE(s.table->verticalHeader()->defaultSectionSize(),
             qMax(22, s.table->verticalHeader()->minimumSectionSize()));
    QVERIFY(s.table->alternatingRowColors());
    QCOMPARE(s.plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Electrode"));
    QCOMPARE(s.plot->axisTitle(QwtPlot::yLeft).text(),
             QStringLiteral("Grounding resistance [kOhm]"));
    QCOMPARE(s.curve->pen().color(), QColor(Qt::red));
    QCOMPARE(s.curve->pen().width(), 5);
    QCOMPARE(s.curve->style(), QwtPlotCurve::Lines);
    QCOMPARE(s.plot->itemList(QwtPlotItem::Rtti_PlotGrid).size(), 1);
}

void TestCableInfoDialog::lineAndRemoteElectrodes()
{
    CableInfo info;
    info.electrodes << ElectrodeGrounding{12.5f, true} << ElectrodeGrounding{0.0f, true}
                    << ElectrodeGrounding{-1.0f, false} << ElectrodeGrounding{3.254f, false};
    info.remoteTx = ElectrodeGrounding{5.0f, false};
    info.remoteRx = ElectrodeGrounding{0.0f, true};
    CableInfoDialog d("x", info, nullptr);
    Shown s = parts(d);
    // Four line rows followed by the remote Tx and Rx rows.
    QCOMPARE(s.table->rowCount(), 6);

    const QStringList numbers = {"1", "2", "3", "4", QStringLiteral("Tx\u221E"),
                                 QStringLiteral("Rx\u221E")};
    // Enabled line electrodes show ok and disabled ones clear; the enabled remote Rx with 0 shows
    // plus.
    const QStringList icons = {"ok", "ok", "clear", "clear", "clear", "plus"};
    // A negative resistance was not measured; 0 is a value on the line but
    // shows nothing for a remote electrode.
    const QStringList values = {"12.50 ", "0.00 ", "", "3.25 ", "5.00 kOhm", ""};
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(text(s.table, row, 0), numbers.at(row));
        QCOMPARE(text(s.table, row, 1), QString());
        QCOMPARE(iconName(s.table, row), icons.at(row));
        QCOMPARE(text(s.table, row, 2), values.at(row));
    }

    // The curve joins its neighbours across the missing electrode.
    QCOMPARE(points(s.curve),
             QVector<QPointF>({{1, 12.5}, {2, 0}, {4, double(3.254f)}}));
    // The x scale runs from 0 to the number of line electrodes, whichever of them are plotted.
    const QwtScaleDiv& x = s.plot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(x.lowerBound(), 0.0);
    QCOMPARE(x.upperBound(), 4.0);
}

void TestCableInfoDialog::emptyElectrodeList()
{
    CableInfoDialog d("empty", CableInfo(), nullptr);
    Shown s = parts(d);
    // Only the remote rows remain, and the x scale collapses to 0..0.
    QCOMPARE(s.table->rowCount(), 2);
    QCOMPARE(text(s.table, 0, 0), QStringLiteral("Tx\u221E"));
    QCOMPARE(text(s.table, 1, 0), QStringLiteral("Rx\u221E"));
    QCOMPARE(text(s.table, 0, 2), QString());
    QCOMPARE(iconName(s.table, 0), QStringLiteral("clear"));
    QCOMPARE(s.curve->dataSize(), size_t(0));
    const QwtScaleDiv& x = s.plot->axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(x.lowerBound(), 0.0);
    QCOMPARE(x.upperBound(), 0.0);
}

QTEST_MAIN(TestCableInfoDialog)
#include "tst_cableinfodialog.moc"
