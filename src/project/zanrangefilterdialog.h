#pragma once

#include "zanrangefilterbounds.h"

#include <QDialog>

namespace Ui {
class ZanRangeFilterDialog;
}
class QCheckBox;
class QLineEdit;

// Edits the limits of the range filter. A row whose pair is not at its
// default opens checked and filled; OK stays open while a checked row holds
// a text that is not a number.
class ZanRangeFilterDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZanRangeFilterDialog(const ZanRangeFilterBounds& bounds, QWidget* parent = nullptr);
    ~ZanRangeFilterDialog() override;

    const ZanRangeFilterBounds& bounds() const { return m_bounds; }

public slots:
    void accept() override;

private slots:
    void onAbmnx(bool e);
    void onCenter(bool e);
    void onDepth(bool e);
    void onTxCurrent(bool e);
    void onTxVoltage(bool e);
    void onRxVoltage(bool e);
    void onRxSelfPot(bool e);
    void onResistivity(bool e);
    void onChargeability(bool e);
    void onRxQuality(bool e);

private:
    struct Row
    {
        QCheckBox* check;
        QLineEdit* min;
        QLineEdit* max;
        ZanRangeFilterBounds::Range ZanRangeFilterBounds::*range;
    };
    QList<Row> rows() const;
    void setRowEnabled(int row, bool e);

    Ui::ZanRangeFilterDialog* ui;
    ZanRangeFilterBounds m_bounds;
};
