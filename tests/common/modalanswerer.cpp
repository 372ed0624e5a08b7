#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent) {}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::pressButton(QMessageBox::StandardButton button)
{
    handle([button](QWidget* w) {
        if (auto box = qobject_cast<QMessageBox*>(w)) {
            if (QAbstractButton* b = box->button(button)) {
                b->click();
                return;
            }
            box->done(button);
            return;
        }
        if (auto dlg = qobject_cast<QDialog*>(w)) {
            if (auto bb = dlg->findChild<QDialogButtonBox*>()) {
                if (QAbstractButton* b = bb->button(QDialogButtonBox::StandardButton(int(button)))) {
                    b->click();
                    return;
                }
            }
            dlg->done(button);
        }
    });
}

void ModalAnswerer::accept()
{
    handle([](QWidget* w) {
        if (auto dlg = qobject_cast<QDialog*>(w))
            dlg->accept();
    });
}

void ModalAnswerer::reject()
{
    handle([](QWidget* w) {
        if (auto dlg = qobject_cast<QDialog*>(w))
            dlg->reject();
    });
}

void ModalAnswerer::chooseFiles(const QStringList& paths)
{
    handle([paths](QWidget* w) {
        auto fd = qobject_cast<QFileDialog*>(w);
        if (!fd) {
            if (auto dlg = qobject_cast<QDialog*>(w))
                dlg->reject();
            return;
        }
        // The widget-based dialog is used in tests (no native dialogs offscreen).
        QStringList quoted;
        for (const QString& p : paths)
            quoted << (paths.size() > 1 ? QStringLiteral("\"%1\"").arg(p) : p);
        if (auto edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(quoted.join(QLatin1Char(' ')));
        // QFileDialog::accept is protected; it is reached through QDialog.
        static_cast<QDialog*>(fd)->accept();
    });
}

void ModalAnswerer::handle(std::function<void(QWidget*)> answer)
{
    m_answers.append(std::move(answer));
    schedule();
}

void ModalAnswerer::schedule()
{
    if (m_scheduled || m_answers.isEmpty())
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &ModalAnswerer::poll);
}

void ModalAnswerer::poll()
{
    m_scheduled = false;
    if (m_answers.isEmpty())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        schedule();
        return;
    }
    auto answer = m_answers.takeFirst();
    m_titles << modal->windowTitle();
    if (auto box = qobject_cast<QMessageBox*>(modal))
        m_messages << box->text();
    answer(modal);
    schedule();
}
