#pragma once

#include "modalanswerer.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Closes any modal box or dialog that opens while the answerer has nothing
// left to answer, and records its title and text: a command that asks one
// question too many fails its test instead of waiting for ever.
class UnexpectedModals : public QObject
{
public:
    explicit UnexpectedModals(const ModalAnswerer& answerer) : m_answerer(answerer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || !m_answerer.allAnswered())
                return;
            QString what = modal->windowTitle();
            if (auto box = qobject_cast<QMessageBox*>(modal))
                what += QStringLiteral(": ") + box->text();
            m_seen << what;
            modal->close();
        });
        m_timer.start(200);
    }
    const QStringList& seen() const { return m_seen; }

private:
    const ModalAnswerer& m_answerer;
    QTimer m_timer;
    QStringList m_seen;
};

// The menu action of the window with this text (as written in the source,
// "&&" included), or null.
inline QAction* windowAction(QMainWindow* window, const QString& text)
{
    for (QAction* menuAction : window->menuBar()->actions())
        if (QMenu* menu = menuAction->menu())
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->text() == text)
                    return a;
    return nullptr;
}
