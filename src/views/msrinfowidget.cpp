#include "msrinfowidget.h"

#include "measurementoptions.h"

#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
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

    // Columns fitted to the texts now: the header would only do it when shown.
    QHeaderView* header = table->horizontalHeader();
    header->resizeSections(QHeaderView::ResizeToContents);
    setFixedWidth(header->sectionSize(0) + 2 * header->sectionSize(1));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    header->setStretchLastSection(true);
}

void MsrInfoWidget::setInfo(const MeasurementOptions& options)
{
    setValue(pulseRow, QStringLiteral("%1").arg(options.pulse));
    setValue(pauseRow, QStringLiteral("%1").arg(options.pause));
    setValue(ipRow, options.ip ? tr("yes") : tr("no"));
    setValue(minStackingRow, QStringLiteral("%1").arg(int(options.minStacking)));
    setValue(maxStackingRow, QStringLiteral("%1").arg(int(options.maxStacking)));
    setValue(deviationRow, QStringLiteral("%1").arg(options.deviation, 0, 'f', 2));
    setValue(outputLevelRow, QStringLiteral("%1/100").arg(int(options.outputLevel)));
}

void MsrInfoWidget::clear()
{
    for (int row = 0; row < rows; ++row)
        setValue(row, noValue);
}

void MsrInfoWidget::setValue(int row, const QString& text)
{
    table->item(row, 1)->setData(Qt::DisplayRole, text);
}
