#pragma once

#include <QtGlobal>

// Fails the running test on every warning that starts with "QObject::connect"
// (a signal or slot not found, arguments that cannot be queued, a null
// object): connections made by signature only report their faults that way.
// Other messages go on to the handler that was installed before; the
// destructor puts that handler back.
//
// Best made in initTestCase (held by a pointer member) or in a test function.
// A plain member of the test object is made before the test framework puts
// in its own message handler, which hands no message on; such a guard takes
// the lead again at the first event of the run (making any widget sends one).
class ConnectWarningGuard
{
public:
    ConnectWarningGuard();
    ~ConnectWarningGuard();
    ConnectWarningGuard(const ConnectWarningGuard&) = delete;
    ConnectWarningGuard& operator=(const ConnectWarningGuard&) = delete;

    // Connect warnings seen since the first living guard was made.
    int count() const;
};
