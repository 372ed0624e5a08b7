/*
 * Lets the user edit a ZanRangeFilterBounds as ten rows, each a check box with a min and a max
 * line edit. rows() ties each row's widgets to the bounds member it edits. Each check box slot
 * passes its position in that list to setRowEnabled, which fills the edits from the stored bounds
 * or clears them. The constructor checks the rows whose pair is not default by clicking their
 * boxes, so the same slots fill them. accept() builds fresh bounds from the checked rows only, and
 * replaces the stored bounds just when every checked text parses.
 */
#include "zanrangefilterdialog.h"

#include "ui_zanrangefilterdialog.h"

#include <QVariant>

ZanRangeFilterDialog::ZanRangeFilterDialog(const ZanRangeFilterBounds& bounds, QWidget* parent)
    : QDialog(parent), ui(new Ui::ZanRangeFilterDialog), m_bounds(bounds)
{
    ui->setupUi(this);
    setFixedSize(sizeHint());

    // These connections must exist before the click loop below, since that loop relies on the
    // slots to enable and fill each non-default row.
    connect(ui->abmnxCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onAbmnx);
    connect(ui->centerCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onCenter);
    connect(ui->depthCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onDepth);
    connect(ui->txCurrentCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onTxCurrent);
    connect(ui->txVoltageCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onTxVoltage);
    connect(ui->rxVoltageCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onRxVoltage);
    connect(ui->rxSelfPotCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onRxSelfPot);
    connect(ui->resistivityCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onResistivity);
    connect(ui->chargeabilityCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onChargeability);
    connect(ui->rxQualityCheckBox, &QCheckBox::clicked, this, &ZanRangeFilterDialog::onRxQuality);

    for (const Row& r : rows()) {
        if (!ZanRangeFilterBounds::isDefault(m_bounds.*r.range))
            r.check->click();
    }
}

ZanRangeFilterDialog::~ZanRangeFilterDialog()
{
    delete ui;
}

QList<ZanRangeFilterDialog::Row> ZanRangeFilterDialog::rows() const
{
    typedef ZanRangeFilterBounds B;
    return {
        {ui->abmnxCheckBox, ui->abmnxMinLineEdit, ui->abmnxMaxLineEdit, &B::abmnx},
        {ui->centerCheckBox, ui->centerMinLineEdit, ui->centerMaxLineEdit, &B::center},
        {ui->depthCheckBox, ui->depthMinLineEdit, ui->depthMaxLineEdit, &B::depth},
        {ui->txCurrentCheckBox, ui->txCurrentMinLineEdit, ui->txCurrentMaxLineEdit, &B::txCurrent},
        {ui->txVoltageCheckBox, ui->txVoltageMinLineEdit, ui->txVoltageMaxLineEdit, &B::txVoltage},
        {ui->rxVoltageCheckBox, ui->rxVoltageMinLineEdit, ui->rxVoltageMaxLineEdit, &B::rxVoltage},
        {ui->rxSelfPotCheckBox, ui->rxSelfPotMinLineEdit, ui->rxSelfPotMaxLineEdit, &B::rxSelfPot},
        {ui->resistivityCheckBox, ui->resistivityMinLineEdit, ui->resistivityMaxLineEdit, &B::resistivity},
        {ui->chargeabilityCheckBox, ui->chargeabilityMinLineEdit, ui->chargeabilityMaxLineEdit,
         &B::chargeability},
        {ui->rxQualityCheckBox, ui->rxQualityMinLineEdit, ui->rxQualityMaxLineEdit, &B::rxQuality},
    };
}

void ZanRangeFilterDialog::setRowEnabled(int row, bool e)
{
    // The index is a position in rows(), so each slot's number must match its row's place there: 0
    // is abmnx, 9 is rxQuality.
    const Row r = rows().at(row);
    r.min->setEnabled(e);
    r.max->setEnabled(e);
    if (e) {
        const ZanRangeFilterBounds::Range& range = m_bounds.*r.range;
        r.min->setText(QVariant(range.first).toString());
        r.max->setText(QVariant(range.second).toString());
    } else {
        r.min->clear();
        r.max->clear();
    }
}

void ZanRangeFilterDialog::accept()
{
    // Starting from default bounds means every unchecked row is saved as its default pair, which
    // the constructor later shows unchecked.
    ZanRangeFilterBounds b;
    for (const Row& r : rows()) {
        if (!r.check->isChecked())
            continue;
        bool ok = false;
        const double min = r.min->text().toDouble(&ok);
        if (!ok)
            return;
        const double max = r.max->text().toDouble(&ok);
        if (!ok)
            return;
        (b.*r.range) = ZanRangeFilterBounds::Range(min, max);
    }
    m_bounds = b;
    QDialog::accept();
}

void ZanRangeFilterDialog::onAbmnx(bool e) { setRowEnabled(0, e); }
void ZanRangeFilterDialog::onCenter(bool e) { setRowEnabled(1, e); }
void ZanRangeFilterDialog::onDepth(bool e) { setRowEnabled(2, e); }
void ZanRangeFilterDialog::onTxCurrent(bool e) { setRowEnabled(3, e); }
void ZanRangeFilterDialog::onTxVoltage(bool e) { setRowEnabled(4, e); }
void ZanRangeFilterDialog::onRxVoltage(bool e) { setRowEnabled(5, e); }
void ZanRangeFilterDialog::onRxSelfPot(bool e) { setRowEnabled(6, e); }
void ZanRangeFilterDialog::onResistivity(bool e) { setRowEnabled(7, e); }
void ZanRangeFilterDialog::onChargeability(bool e) { setRowEnabled(8, e); }
void ZanRangeFilterDialog::onRxQuality(bool e) { setRowEnabled(9, e); }
