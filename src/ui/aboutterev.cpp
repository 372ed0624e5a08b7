#include "aboutterev.h"

#include "constants.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

AboutTerev::AboutTerev(QWidget* parent) : QDialog(parent)
{
    auto info = new QWidget;
    auto infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(
        new QLabel(QStringLiteral("<font size=16 color=blue><b>Terev</b></font>")));
    auto line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    infoLayout->addWidget(line);
    infoLayout->addWidget(new QLabel(QStringLiteral(
        "Preliminary processing of resistivity and induced-polarization survey data")));
    infoLayout->addWidget(new QLabel(tr("Copyright %1 The Terev developers").arg(QChar(0x00A9))));
    infoLayout->addWidget(
        new QLabel(tr("Version:") + QStringLiteral(" 1.%1").arg(releaseNumber)));
    // The expanding spacer keeps the labels at the top of the tab when the License tab makes the
    // dialog taller.
    infoLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto license = new QWidget;
    auto licenseLayout = new QVBoxLayout(license);
    auto browser = new QTextBrowser;
    licenseLayout->addWidget(browser);
    license->setMinimumSize(400, 200);
    // The translation of "eng" chooses the licence text of the user's language.
    QFile file(QStringLiteral(":/lic/") + tr("eng") + QStringLiteral(".lic"));
    // When no licence resource exists for the translated code, the browser stays empty and the
    // dialog still opens.
    if (file.open(QIODevice::ReadOnly))
        browser->setText(QString::fromUtf8(file.readAll()));

    auto tabs = new QTabWidget;
    tabs->addTab(info, tr("Info"));
    tabs->addTab(license, tr("License"));

    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // The size is fixed at the laid-out hint plus 10 pixels each way, so both tabs are shown whole
    // and cannot be resized.
    setFixedSize(sizeHint() + QSize(10, 10));
    setWindowTitle(tr("About Terev"));
}
