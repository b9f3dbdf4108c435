#pragma once

#include <QString>

// The application title: the title of message boxes and of the task bar button.
inline const QString ApplicationTitle = QStringLiteral("Kalinor Quvex program 2005");
// The start mode stored in the session before the data module is created.
inline const QString MasterStartMode = QStringLiteral("MESTER");

// What the start-up does with a code of the login.
struct StartupAction {
    enum class Kind {
        Continue,  // go on with the data modules and windows
        ShowLogin, // show the login window and act on its result
        End,       // end the program, after the message when there is one
    };
    Kind kind = Kind::End;
    QString message; // shown before the end; empty: the end is silent
    QString reason;  // the real cause, shown (and written to standard error) before the message

    bool operator==(const StartupAction&) const = default;
};

// After the login's Init: 1 and 2 end with their messages after the reason, 77 goes on, 3 and 5 (the
// command-line sign-in failed) end with the reason alone when there is one, else with the messages of
// those results; anything else shows the window.
StartupAction ActionAfterInit(int code, const QString& reason = {});
// After the login window: 100 goes on; 3, 5, 6 and 55 end with their messages; 2, 99 and any code
// the window does not return end silently.
StartupAction ActionAfterLogin(int result);
