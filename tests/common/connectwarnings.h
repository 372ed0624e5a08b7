#pragma once

#include <QtGlobal>

// Fails the running test on every warning that starts with "QObject::connect"
// (a signal or slot not found, arguments that cannot be queued, a null
// object): connections made by signature only report their faults that way.
// Other messages go on to the handler that was installed before. Construct
// one in initTestCase or as a member of the test object; the destructor puts
// the previous handler back.
class ConnectWarningGuard
{
public:
    ConnectWarningGuard();
    ~ConnectWarningGuard();
    ConnectWarningGuard(const ConnectWarningGuard&) = delete;
    ConnectWarningGuard& operator=(const ConnectWarningGuard&) = delete;

    // Connect warnings seen while this guard lives.
    int count() const;

private:
    QtMessageHandler m_previous = nullptr;
    ConnectWarningGuard* m_outer = nullptr;
};
