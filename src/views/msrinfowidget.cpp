/*
 * Shows a sample's measurement options in a seven-row table of labels and values. The widget's
 * fixed width fits the labels and the widest value it has shown so far. The constructor fills
 * every value with the dash and measures it. setInfo writes the values and then refits the width,
 * while clear only writes dashes and leaves the width as it is.
 */
#include "msrinfowidget.h"

#include "measurementoptions.h"

#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Must match the seven labels and the row fields 0 to 6 in the header.
const int rows = 7;
const QString noValue = QStringLiteral("-");
} // namespace

MsrInfoWidget::MsrInfoWidget(QWidget* parent) : QWidget(parent)
{
    table = new QTableWidget(rows, 2);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setFrameShape(QFrame::NoFrame);
    table->setAlternatingRowColors(true);

    auto* label = new QLabel(tr("Measurement\noptions"));
    label->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(label);
    layout->addWidget(table);
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const QString labels[rows] = {tr("Pulse [ms]:"),     tr("Pause [ms]:"),    tr("IP:"),
                                  tr("Min. stacking:"),  tr("Max. stacking:"), tr("Deviation [%]:"),
                                  tr("Out. voltage:")};
    for (int row = 0; row < rows; ++row) {
        table->setItem(row, 0, new QTableWidgetItem(labels[row]));
        table->setItem(row, 1, new QTableWidgetItem(noValue));
    }
    // Measured while every value is still the dash, then kept as a lower bound for fitWidth.
    dashWidth = cellWidth(0, 1);

    // Fitted before the last section is set to stretch, so the width comes from the contents
    // alone.
    fitWidth();
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Columns fitted to the texts before the value column stretches: it never
    // gets narrower than it is now.
    QHeaderView* header = table->horizontalHeader();
    header->resizeSections(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

int MsrInfoWidget::cellWidth(int row, int column) const
{
    QStyleOptionViewItem option;
    // The option is initialised from the table's widget and font, so the delegate's size hint
    // matches how the cell is drawn; one pixel is added for the grid line when the grid is shown.
    option.initFrom(table);
    option.font = table->font();
    const QModelIndex index = table->model()->index(row, column);
    const int grid = table->showGrid() ? 1 : 0;
    return table->itemDelegate()->sizeHint(option, index).width() + grid;
}

void MsrInfoWidget::fitWidth()
{
    // Each column's width is the widest cell of its seven rows.
    int labels = 0;
    int values = 0;
    for (int row = 0; row < rows; ++row) {
        labels = std::max(labels, cellWidth(row, 0));
        values = std::max(values, cellWidth(row, 1));
    }
    // The value column is at least twice as wide as "-", and no column is
    // narrower than the header lets a section be. The panel only grows, so
    // that it does not jump from sample to sample.
    const QHeaderView* header = table->horizontalHeader();
    const int least = header->minimumSectionSize();
    const int needed = std::max({labels, least, header->sectionSizeHint(0)})
                       + std::max({values, 2 * dashWidth, least, header->sectionSizeHint(1)});
    // The width only grows: a value 40 px wide followed by one 30 px wide keeps the 40-based
    // width.
    if (needed > fittedWidth) {
        fittedWidth = needed;
        setFixedWidth(fittedWidth);
    }
}

void MsrInfoWidget::setInfo(const MeasurementOptions& options)
{
    setValue(pulseRow, QStringLiteral("%1").arg(options.pulse));
    setValue(pauseRow, QStringLiteral("%1").arg(options.pause));
    // A boolean shown as a translated yes or no.
    setValue(ipRow, options.ip ? tr("yes") : tr("no"));
    setValue(minStackingRow, QStringLiteral("%1").arg(int(options.minStacking)));
    setValue(maxStackingRow, QStringLiteral("%1").arg(int(options.maxStacking)));
    // Two decimals, so 1.5 shows as "1.50".
    setValue(deviationRow, QStringLiteral("%1").arg(options.deviation, 0, 'f', 2));
    // Shown out of 100, so 75 shows as "75/100".
    setValue(outputLevelRow, QStringLiteral("%1/100").arg(int(options.outputLevel)));
    fitWidth();
}

void MsrInfoWidget::clear()
{
    for (int row = 0; row < rows; ++row)
        setValue(row, noValue);
}

void MsrInfoWidget::setValue(int row, const QString& text)
{
    // The constructor created an item in both columns of every row, so item() is not null for rows
    // 0 to 6.
    table->item(row, 1)->setData(Qt::DisplayRole, text);
}
