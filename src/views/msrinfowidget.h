#pragma once

#include <QWidget>

class QTableWidget;
struct MeasurementOptions;

// The acquisition options of one sample as a small two-column table of
// labels and values; "-" in every value when cleared.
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

    QTableWidget* table = nullptr;
    int pulseRow = 0;
    int pauseRow = 1;
    int minStackingRow = 3;
    int maxStackingRow = 4;
    int ipRow = 2;
    int deviationRow = 5;
    int outputLevelRow = 6;
};
