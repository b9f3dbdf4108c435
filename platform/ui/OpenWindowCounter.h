#pragma once

#include <QtGlobal>

namespace platform {

// The number of task windows that are set up and not yet closed. The main window may close, and the
// instance may be switched, only while it is zero. A reset starts a new generation: a window counted
// before the reset does not lower the count when it closes afterwards.
class OpenWindowCounter {
public:
    static void raise();
    static void lower();
    static void reset();
    static int count();
    static quint64 generation();
};

} // namespace platform
