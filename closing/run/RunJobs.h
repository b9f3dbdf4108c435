#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace closing {

// What the batch runner does for one job letter: the window's caption, whether the job replaces the
// caller's selection with a fixed one, and the procedures it calls (its run-log entry included).
struct RunJob {
    enum class Selection { Caller, AllPersonsByName, LeaversAfter2010 };
    QChar letter;
    QString caption;
    Selection selection = Selection::Caller;
    QStringList procedures;
};

// The job of the letter, or nullptr for a letter outside the table.
const RunJob* FindRunJob(QChar letter);

// The job texts that start when the window is activated ("K", "k", "s", "L": the whole text compared).
bool StartsOnActivation(const QString& jobText);

} // namespace closing
