#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1String("\x01"), QLatin1String("&"));
    return text;
}

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    return texts;
}
} // namespace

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

void ModalAnswerer::triggerMenuAction(const QString& text)
{
    handleMenu([this, text](QMenu* menu) {
        QAction* found = nullptr;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator() && (a->text() == text || withoutMnemonic(a->text()) == text)) {
                found = a;
                break;
            }
        }
        if (!found || !found->isEnabled() || !found->isVisible()) {
            const QString why = found ? QStringLiteral("is disabled or hidden")
                                      : QStringLiteral("is not there");
            const QString msg = QStringLiteral("Menu action \"%1\" %2; the menu holds: %3")
                                    .arg(text, why, actionTexts(menu).join(QStringLiteral(" | ")));
            menu->close();
            QTest::qFail(qPrintable(msg), __FILE__, __LINE__);
            return;
        }
        // Through the menu's own key handling, so that the menu closes and
        // QMenu::exec returns the action just as after a click. Done from the
        // event loop, after this answer has returned, so that the next
        // answers are polled for while the action runs (it may open a
        // dialog or another menu).
        QPointer<QMenu> open(menu);
        QPointer<QAction> action(found);
        ++m_running;
        QTimer::singleShot(0, this, [this, open, action] {
            if (open && action) {
                open->setActiveAction(action);
                QTest::keyClick(open, Qt::Key_Return);
            }
            --m_running;
        });
    });
}

void ModalAnswerer::dismissMenu()
{
    handleMenu([](QMenu* menu) { menu->close(); });
}

void ModalAnswerer::handleMenu(std::function<void(QMenu*)> answer)
{
    m_answers.append({true, [answer](QWidget* w) { answer(static_cast<QMenu*>(w)); }});
    schedule();
}

void ModalAnswerer::handle(std::function<void(QWidget*)> answer)
{
    m_answers.append({false, std::move(answer)});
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
    const bool menu = m_answers.first().menu;
    // Popup menus are not modal widgets; the application tracks them apart.
    QWidget* target = menu ? qobject_cast<QMenu*>(QApplication::activePopupWidget())
                           : QApplication::activeModalWidget();
    // A widget whose answer is still running (it may wait for events) is not
    // the next one.
    if (!target || !target->isVisible() || m_answering.contains(target)) {
        schedule();
        return;
    }
    // A modal opened while an answer runs (a file dialog's own "replace?" on
    // accepting) waits one more turn of the event loop: the running answer
    // may have queued its own reply to it.
    if (!m_answering.isEmpty() && m_waited != target) {
        m_waited = target;
        schedule();
        return;
    }
    m_waited = nullptr;
    Answer answer = m_answers.takeFirst();
    if (menu) {
        m_menus << actionTexts(static_cast<QMenu*>(target));
    } else {
        m_titles << target->windowTitle();
        if (auto box = qobject_cast<QMessageBox*>(target))
            m_messages << box->text();
    }
    // Polling goes on while the answer runs: it may open the next modal.
    m_answering << target;
    schedule();
    answer.act(target);
    m_answering.removeOne(target);
}

void endDialog(QDialog* dialog, DialogEnd end)
{
    switch (end) {
    case DialogEnd::Accept:
        dialog->accept();
        break;
    case DialogEnd::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    case DialogEnd::CloseButton:
        dialog->close(); // the close event a window manager sends
        break;
    }
}

void addDialogEndRows()
{
    QTest::addColumn<DialogEnd>("end");
    QTest::newRow("OK") << DialogEnd::Accept;
    QTest::newRow("Escape") << DialogEnd::Escape;
    QTest::newRow("close button") << DialogEnd::CloseButton;
}
