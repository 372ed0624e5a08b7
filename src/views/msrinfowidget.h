#pragma once

#include <QWidget>

class QTableWidget;
struct MeasurementOptions;

// The acquisition options of one sample as a small two-column table of
// labels and values; "-" in every value when cleared. Its width fits the
// labels and the widest value it has shown.
class MsrInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MsrInfoWidget(QWidget* parent = nullptr);

    void setInfo(const MeasurementOptions& options);
    void clear();

    const QTableWidget* optionsTable() const { return table; }

private:
    void setValue(int row, const QString& text);
    // Width of the cell's text as the table draws it, margins included.
    int cellWidth(int row, int column) const;
    void fitWidth();

    QTableWidget* table = nullptr;
    int pulseRow = 0;
    int pauseRow = 1;
    int minStackingRow = 3;
    int maxStackingRow = 4;
    int ipRow = 2;
    int deviationRow = 5;
    int outputLevelRow = 6;
    int dashWidth = 0;
    int fittedWidth = 0;
};
