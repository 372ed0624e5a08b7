/*
 * Empty default slots, so each view overrides only the ones it needs.
 */
#include "centralwidget.h"

CentralWidget::CentralWidget(QWidget* parent) : QWidget(parent)
{
}

void CentralWidget::onZanData(const QList<const ZanUnit*>&)
{
}

void CentralWidget::onTopData(const QList<const TopUnit*>&)
{
}

void CentralWidget::acceptData()
{
}
