#pragma once

#include "closing/launcher/LauncherData.h"
#include "core/query/Select.h"

#include <QChar>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class Connection;
} // namespace platform

namespace launcher {

// What the start button needs from outside the database: the batch runner and the person printer.
class LauncherHost {
public:
    virtual ~LauncherHost() = default;
    // Sets the batch runner up with the job, the selection and the year text, writes its selected year
    // when it is not 0, and shows it modally. True when the run went through to its end.
    virtual bool runBatch(const QString& job, const query::Select& selection, const QString& yearText,
                          int selectedYear) = 0;
    // The main payment number of the runner's last run.
    virtual int mainPaymentNumber() = 0;
    // TfSzt1_rep.PrintPersonDocuments.
    virtual void printDocuments(int listId, int orderFlag, QChar code) = 0;
};

// The values of the window that the start button reads.
struct StartValues {
    QChar mode;
    query::Select persons; // the list's query
    int personCount = 0;
    std::array<int, 6> ranges{}; // person, unit, pay point ranges as whole numbers (defaults applied)
    QString remark;
    int year = 0;                  // the year chosen (0: none)
    int orderFlag = 0;             // 0 by personnel number, 1 by name
    int sickLeave = 0;             // 0 "Igen", 1 "Nem"
    std::array<int, 6> elements{}; // the pay-element fields of "4-14%-os EÜH"
    int currentYear = 0;
    int currentMonth = 0;
    int copiesSetting = 1; // 2 when PWNY29_PELDANYSZAM is exactly "2"
};

// The start button's operation of every mode without widgets. Messages, questions, the save dialog and
// the blocking of the list stay with the window.
class LauncherRun {
public:
    // From this many persons on, mode m hands the certificates to the batch runner.
    static constexpr int runnerThreshold = 30000;

    // nextId: the instance's id sequence, for the list ids and the journal row.
    LauncherRun(platform::Connection& instance, std::function<int()> nextId, LauncherHost& host)
        : instance_(instance), nextId_(std::move(nextId)), host_(host)
    {
    }

    // Modes B and E: the runner's closing job, then the journal row of the payout when it closed
    // anyone (a run that stopped at an error says so in the remark). Returns whether the run went through.
    bool closePayments(const StartValues& v);
    // Modes C, D, J, o, p, n, R, M: a fresh list id, the mode's procedure for each person of the list in
    // order, then the printout. Returns the list id.
    int printStatements(const StartValues& v);
    // Mode U: the expected pay rise list of every person, whatever the list holds.
    int printExpectedRise(const StartValues& v);
    // Mode m: the certificates in the window (fewer than runnerThreshold persons; returns the list id) or
    // through the runner (returns 0).
    int certifyContributions(const StartValues& v);
    // Modes K, L, S, T: the runner job. Returns whether it went through.
    bool runJob(const StartValues& v);
    // Mode d: empties the work table, runs job "d" over every person with certificate rows and returns
    // the file's lines; nothing when the run did not go through (closed before the start or failed).
    std::optional<QStringList> studentM30Lines(const StartValues& v);
    // Modes u and v: the person's recalculation for each person of the list.
    void recalculate2009(const StartValues& v);

private:
    platform::Connection& instance_;
    std::function<int()> nextId_;
    LauncherHost& host_;

    void forEachPerson(const query::Select& persons, const std::function<void(int person)>& action);
    void call(const QString& procedure, const QVariantList& values);
};

} // namespace launcher
