#pragma once

#include "queries/summaries/SummaryPeriods.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace platform {
class Connection;
}

namespace queries {

// A run that cannot start or finish, with the message for the clerk (naming the field or the file).
class SummaryError : public std::runtime_error {
public:
    explicit SummaryError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What the dialog hands to a run: the mode, the period, the codes of the chosen range entries, the
// texts of the person bounds, the code list and the order of the analytics.
struct SummaryChoices {
    QChar mode;
    PayrollMonth start;
    PayrollMonth end;
    int unitFrom = 0;
    int unitTo = 0;
    int payPointFrom = 0;
    int payPointTo = 0;
    QString personFrom;
    QString personTo;
    QString codes;  // the code list as typed; blank sends ",,"
    int order = -1; // -1 while none is chosen
    // The exit cut-off of the analytics modes: the date and whether the persons shown are those
    // who left by it ('I') or those who did not ('N').
    QDate cutOff;
    QChar cutOffDirection = u'N';
};

// The run of one mode: a new list id, the mode's procedures filling the work list (or the attendance
// table) under it, in the order and with the parameters the procedures take.
class SummaryRun {
public:
    SummaryRun(platform::Connection& instance, std::function<int()> nextId);

    // The list id of the run; nothing for the time-data analytics, which has no run. A period
    // missing from the calendar and bad person bounds are refused (SummaryError) before an id is
    // drawn; procedure errors (DbError) reach the caller.
    std::optional<int> run(const SummaryChoices& choices);

    // The yearly wage-data lines of a list id (ch1 of its rows in ssz order) and the file's bytes:
    // Windows-1250, each line ended by CR LF.
    static QStringList wageLines(platform::Connection& instance, int listId);
    static QByteArray wageFileBytes(const QStringList& lines);
    // Writes the lines whole into the file (SummaryError when it cannot be saved).
    static void saveWageFile(const QString& path, const QStringList& lines);

private:
    void call(const QString& procedure, const QList<std::pair<QString, QVariant>>& values);

    platform::Connection& db_;
    std::function<int()> nextId_;
};

// The person list beside the choices: personnel number and name of the persons the mode's run
// covers, by name.
struct ListedPerson {
    int number = 0;
    QString name;
};
QList<ListedPerson> listPersons(platform::Connection& instance, const SummaryChoices& choices);

// An entry of the organisation-unit ('S') or pay-point ('K') lists: every code of the type, in code
// order.
struct RangeCode {
    int code = 0;
    QString name;
    QString text() const { return QStringLiteral("%1 %2").arg(code).arg(name.trimmed()); }
};
QList<RangeCode> readRangeCodes(platform::Connection& instance, const QString& type);

} // namespace queries
