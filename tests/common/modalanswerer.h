#pragma once

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

// Answers modal message boxes and dialogs that the code under test opens.
// Answers are queued in order; each one waits (polling with a zero-delay
// timer, never sleeping) for the next modal widget to appear and then acts
// on it. Texts of answered message boxes are recorded for the test to check.
//
//   ModalAnswerer answerer;
//   answerer.pressButton(QMessageBox::Ignore);
//   answerer.handle([](QWidget* w) { ... fill and accept a dialog ... });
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

    bool allAnswered() const { return m_answers.isEmpty(); }
    int pending() const { return m_answers.size(); }
    // Text of every message box answered so far, in order.
    const QStringList& messages() const { return m_messages; }
    // Window titles of every modal answered so far, in order.
    const QStringList& titles() const { return m_titles; }

private:
    void schedule();
    void poll();

    QList<std::function<void(QWidget*)>> m_answers;
    QStringList m_messages;
    QStringList m_titles;
    bool m_scheduled = false;
};
