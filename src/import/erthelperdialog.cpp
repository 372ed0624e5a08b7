/*
 * Dialog that collects the remote Tx and Rx electrode positions and an IP sample range before an
 * ERTLab export. The constructor builds three groups of boxes, hides the groups the caller does
 * not need and fixes the size to what stays visible. onIPChanged keeps the IP window label in step
 * with both sample boxes. accept refuses to close while a terrain elevation lies below its Z
 * location. After exec() the caller reads the answers through the getters, which read the boxes
 * directly.
 */
#include "erthelperdialog.h"

#include "warningbox.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Spin box for one coordinate in metres, limited to ±1,000,000 with two decimals and starting at
// value.
QDoubleSpinBox* locationBox(double value)
{
    auto box = new QDoubleSpinBox;
    box->setRange(-1000000.0, 1000000.0);
    box->setDecimals(2);
    box->setSingleStep(1.0);
    box->setValue(value);
    return box;
}

// Puts a new label in column 0 and the given widget in column 1 of the grid row.
void addRow(QGridLayout* grid, int row, const QString& label, QWidget* box)
{
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(box, row, 1);
}

} // namespace

// The title hint together with CustomizeWindowHint gives a title bar without the usual window
// buttons.
ErtHelperDialog::ErtHelperDialog(bool remoteTx, bool remoteRx, int ipSamples, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    txXBox = locationBox(0.0);
    txYBox = locationBox(2000.0);
    txZBox = locationBox(0.0);
    txElevationBox = locationBox(0.0);
    rxXBox = locationBox(0.0);
    rxYBox = locationBox(-2000.0);
    rxZBox = locationBox(0.0);
    rxElevationBox = locationBox(0.0);

    firstIpBox = new QSpinBox;
    // Both sample boxes span 1..ipSamples and start out covering the whole range.
    firstIpBox->setRange(1, ipSamples);
    firstIpBox->setValue(1);
    lastIpBox = new QSpinBox;
    lastIpBox->setRange(1, ipSamples);
    lastIpBox->setValue(ipSamples);
    ipWindowLabel = new QLabel;

    const QString colon = QStringLiteral(":");
    const QChar infinity(0x221E);

    const auto locationGroup = [&](const QString& electrode, QWidget* x, QWidget* y, QWidget* z,
                                   QWidget* elevation) {
        // The group title is the electrode name followed by the infinity sign, for example Tx∞.
        auto group = new QGroupBox(electrode + infinity);
        auto grid = new QGridLayout(group);
        addRow(grid, 0, tr("X location [m]") + colon, x);
        addRow(grid, 1, tr("Y location [m]") + colon, y);
        addRow(grid, 2, tr("Z location [m]") + colon, z);
        addRow(grid, 3, tr("Terrain elevation [m]") + colon, elevation);
        return group;
    };
    auto txGroup = locationGroup(QStringLiteral("Tx"), txXBox, txYBox, txZBox, txElevationBox);
    auto rxGroup = locationGroup(QStringLiteral("Rx"), rxXBox, rxYBox, rxZBox, rxElevationBox);

    auto ipGroup = new QGroupBox(tr("IP"));
    auto ipGrid = new QGridLayout(ipGroup);
    addRow(ipGrid, 0, tr("First IP sample:"), firstIpBox);
    addRow(ipGrid, 1, tr("Last IP sample:"), lastIpBox);
    addRow(ipGrid, 2, tr("IP window [ms]:"), ipWindowLabel);

    auto groups = new QWidget;
    auto groupsLayout = new QHBoxLayout(groups);
    groupsLayout->addWidget(txGroup);
    groupsLayout->addWidget(rxGroup);
    groupsLayout->addWidget(ipGroup);

    auto okButton = new QPushButton(QStringLiteral("OK"));
    auto layout = new QVBoxLayout(this);
    layout->addWidget(groups);
    layout->addWidget(okButton);

    connect(firstIpBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ErtHelperDialog::onIPChanged);
    connect(lastIpBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &ErtHelperDialog::onIPChanged);
    connect(okButton, &QPushButton::clicked, this, &ErtHelperDialog::accept);

    // Hidden groups do not count in sizeHint, so the fixed size is taken only after the visibility
    // is set.
    txGroup->setVisible(remoteTx);
    rxGroup->setVisible(remoteRx);
    ipGroup->setVisible(ipSamples != 0);
    setFixedSize(sizeHint());

    // The label is filled once here because the setValue calls above ran before the signals were
    // connected; the argument is ignored.
    if (ipSamples != 0)
        onIPChanged(0);
}

void ErtHelperDialog::txLocation(double& x, double& y, double& z, double& elevation) const
{
    x = txXBox->value();
    y = txYBox->value();
    z = txZBox->value();
    elevation = txElevationBox->value();
}

void ErtHelperDialog::rxLocation(double& x, double& y, double& z, double& elevation) const
{
    x = rxXBox->value();
    y = rxYBox->value();
    z = rxZBox->value();
    elevation = rxElevationBox->value();
}

int ErtHelperDialog::firstIpSample() const
{
    // min and max make the pair independent of order: boxes at 8 and 3 give first 3 and last 8.
    return std::min(firstIpBox->value(), lastIpBox->value());
}

int ErtHelperDialog::lastIpSample() const
{
    return std::max(firstIpBox->value(), lastIpBox->value());
}

// Example: first 1 and last 10 show "20 ... 220".
void ErtHelperDialog::onIPChanged(int)
{
    // IP sample k covers 20 k to 20 k + 20 ms after switch-off.
    ipWindowLabel->setText(QStringLiteral("%1 ... %2")
                               .arg(firstIpSample() * 20)
                               .arg(lastIpSample() * 20 + 20));
}

void ErtHelperDialog::accept()
{
    // An elevation equal to Z passes; only an elevation below Z keeps the dialog open. Both groups
    // are checked whether or not they are shown.
    if (txElevationBox->value() < txZBox->value() || rxElevationBox->value() < rxZBox->value()) {
        showWarning(this, tr("Warning!"), tr("Terrain elevation must be greater than Z location."));
        return;
    }
    QDialog::accept();
}
