#pragma once

#include <QString>

#include <functional>

// The real reason behind a refused start or sign-in (an engine's message, a key file that does not
// open, an ini file that cannot be read) is written to standard error as well as shown, so that it
// can still be read in a terminal or a log after the message box is gone. Never given a secret.
void LogReason(const QString& reason);

// Tests catch the lines; an empty function writes to standard error again.
void SetReasonLog(std::function<void(const QString&)> log);
