#pragma once

#include <QString>

// The yes/no question asked before dangerous runs. Callers go on only on "IGEN".

inline const QString ConfirmYes = QStringLiteral("IGEN");
inline const QString ConfirmNo = QStringLiteral("NEM");

// The answer of the last question: "IGEN" or "NEM" (kept until the next question).
QString ConfirmAnswer();
void SetConfirmAnswer(const QString& answer);

// Asks the question in the confirmation window (TfrmDialogus, through the program's dialogs) and
// returns "IGEN" after "Igen", "NEM" after "Nem" or when the window is closed any other way.
QString Confirm(const QString& question);
