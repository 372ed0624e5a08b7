#pragma once

#include <QDialog>

// The modal About dialog: name and version on the "Info" tab, the licence in
// the user's language on the "License" tab.
class AboutTerev : public QDialog
{
    Q_OBJECT
public:
    explicit AboutTerev(QWidget* parent = nullptr);
};
