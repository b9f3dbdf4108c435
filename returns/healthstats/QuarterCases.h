#pragma once

#include "returns/healthstats/StatCase.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace platform {
class Connection;
}

namespace returns::healthstats {

// The person data a case takes over when it is added by hand.
struct CasePerson {
    QString name;
    QString sex;
    QString birthYear;
    QString taj;
};

// The benefit cases of the statistics quarter (`zrk_tp_statjel`): the open and closed lists, the edits
// of the data page, the quarter to work on, its collection by the database and its closing.
class QuarterCases {
public:
    QuarterCases(platform::Connection& instance, std::function<int()> nextId, QString user)
        : db_(instance), nextId_(std::move(nextId)), user_(std::move(user))
    {
    }

    // The open cases ('N') by the person's name and first day; a case whose TAJ number matches no person
    // is not listed, one matching two records takes the record with the latest entry.
    QList<StatCase> openCases();
    QList<StatCase> closedCases();
    int openCount();
    // The sum of the gross sick pay of the open cases.
    qint64 openTotal();

    // The person with the personnel number; none when there is no such person.
    std::optional<CasePerson> person(int personnelNumber);

    // Adds an open case of the person with the personnel number; returns its id. Refused (std::nullopt
    // and `refusal` set, nothing stored) for a personnel number that names no person or a person
    // without a TAJ number, whose case no list would show.
    std::optional<int> add(int personnelNumber, const StatCase& fields, QString& refusal);
    // Rewrites the case's fields; the child's TAJ number and birth date only when both are given in
    // full (more than 8 and more than 7 characters).
    void modify(int id, const StatCase& fields);
    void remove(int id);

    // The quarter to work on (ZRK_tp_negyedev).
    StatQuarter currentQuarter();
    // Adds the quarter's cases from the sick-pay rows as open cases (ZRK_tp_statgyujt); what the
    // collection left out (persons without a TAJ number), empty when nothing.
    QString collect(const StatQuarter& quarter);
    // Closes every case ('I'); the next quarter follows.
    StatQuarter closeQuarter(const StatQuarter& quarter);

    // A daily base as typed: a decimal comma becomes a point; none for a text that is not a number.
    static std::optional<double> dailyBase(const QString& text);

private:
    platform::Connection& db_;
    std::function<int()> nextId_;
    QString user_;

    QList<StatCase> cases(const QString& closedMark);
};

} // namespace returns::healthstats
