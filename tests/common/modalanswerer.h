#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QDialog;
class QMenu;
class QWidget;

// How a user ends a modal dialog: with its OK (accept), the Escape key or the
// window's close button.
enum class DialogEnd { Accept, Escape, CloseButton };
Q_DECLARE_METATYPE(DialogEnd)
void endDialog(QDialog* dialog, DialogEnd end);
// The column "end" of a test table with a row for each way.
void addDialogEndRows();

// Answers modal message boxes, dialogs and popup menus that the code under
// test opens. Answers are queued in order; each one waits (polling with a
// zero-delay timer, never sleeping) for the next modal widget, or for a menu
// answer the next popup menu, to appear and then acts on it. Texts of answered
// message boxes and the action texts of answered menus are recorded for the
// test to check. The next answers are looked for while an answer runs, so
// they also take the modals that it opens (a file dialog's own "replace?"
// question on accepting); such a nested modal is answered one event-loop turn
// late, so that a reply the running answer queued itself comes first. The
// action chosen in a menu runs after its answer has returned (QMenu::exec
// then returns it), and the queued answers take what it opens.
//
//   ModalAnswerer answerer;
//   answerer.pressButton(QMessageBox::Ignore);
//   answerer.handle([](QWidget* w) { ... fill and accept a dialog ... });
//   answerer.triggerMenuAction("Disable");
//   runCodeThatShowsModals();
//   QVERIFY(answerer.allAnswered());
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswerer(QObject* parent = nullptr);
    ~ModalAnswerer() override;

    // Press a standard button of the next QMessageBox (or a QDialog with a
    // QDialogButtonBox).
    void pressButton(QMessageBox::StandardButton button);
    // Hand the next modal widget to a function that answers it (for example
    // fills a QFileDialog and accepts it).
    void handle(std::function<void(QWidget*)> answer);
    // Accept or reject the next modal QDialog.
    void accept();
    void reject();
    // Fill the next QFileDialog with these file paths and accept it.
    void chooseFiles(const QStringList& paths);
    // Reject (cancel) the next QFileDialog.
    void cancelFileDialog() { reject(); }

    // Trigger the action with this text (mnemonic '&' ignored) of the next
    // popup menu, as a click would: QMenu::exec returns it. Without such an
    // enabled action the running test fails and the menu is closed.
    void triggerMenuAction(const QString& text);
    // Close the next popup menu without a choice (QMenu::exec returns null).
    void dismissMenu();
    // Hand the next popup menu to a function that answers it.
    void handleMenu(std::function<void(QMenu*)> answer);

    // A chosen menu action counts as pending until it has run.
    bool allAnswered() const { return m_answers.isEmpty() && m_running == 0; }
    int pending() const { return m_answers.size() + m_running; }
    // Text of every message box answered so far, in order.
    const QStringList& messages() const { return m_messages; }
    // Window titles of every modal answered so far, in order.
    const QStringList& titles() const { return m_titles; }
    // Action texts (separators left out) of every menu answered so far.
    const QList<QStringList>& menus() const { return m_menus; }

private:
    struct Answer
    {
        bool menu = false;
        std::function<void(QWidget*)> act;
    };

    void schedule();
    void poll();

    QList<Answer> m_answers;
    int m_running = 0; // chosen menu actions not yet run
    // Widgets whose answers are running, innermost last.
    QList<QWidget*> m_answering;
    QPointer<QWidget> m_waited;
    QList<QStringList> m_menus;
    QStringList m_messages;
    QStringList m_titles;
    bool m_scheduled = false;
};
