#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// Asks, before data are written for an ERT inversion, where the remote
// electrodes stand and which IP decay samples make up the IP window. Each
// caller shows only the groups it needs and reads the values after exec().
class ErtHelperDialog : public QDialog
{
    Q_OBJECT
public:
    ErtHelperDialog(bool remoteTx, bool remoteRx, int ipSamples, QWidget* parent = nullptr);

    void txLocation(double& x, double& y, double& z, double& elevation) const;
    void rxLocation(double& x, double& y, double& z, double& elevation) const;
    // The two IP boxes may be set in either order.
    int firstIpSample() const;
    int lastIpSample() const;

public slots:
    void onIPChanged(int);
    void accept() override;

private:
    QDoubleSpinBox* txXBox;
    QDoubleSpinBox* txYBox;
    QDoubleSpinBox* txZBox;
    QDoubleSpinBox* txElevationBox;
    QDoubleSpinBox* rxXBox;
    QDoubleSpinBox* rxYBox;
    QDoubleSpinBox* rxZBox;
    QDoubleSpinBox* rxElevationBox;
    QSpinBox* firstIpBox;
    QSpinBox* lastIpBox;
    QLabel* ipWindowLabel;
};
