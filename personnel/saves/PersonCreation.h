#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace platform {
class Connection;
}

// What the new-person entry gives the creation: the reserved id, the header's personnel number,
// name prefix and name, the dialog's name parts and the employment page's dates.
struct NewPerson {
    int personId = 0;
    int number = 0;
    QString prefix;
    QString name;
    QString nameLast;
    QString nameFirst1;
    QString nameFirst2;
    QDate entry;
    QDate exit; // invalid: the open end 9999.12.31
    QDate birth;
};

// Creates a new person with every row of the year: the person row (with the first free personnel
// number when automatic numbering is on), the year totals, the leave entitlement, the twelve month
// rows and base rows, the working-time headers of calendar 0 and the standard time rows of the months
// after the window's month, and the payment-place and unit series from the entry date.
//
// The creation is one transaction: a step that fails leaves nothing of the person, and the creation
// throws a CreationError that carries the step's coded message and the statement text.
class PersonCreation {
public:
    struct CreationError {
        QString message; // the coded message, then the statement text
    };

    // year and month: the window's payroll period; userId for the stamps.
    PersonCreation(platform::Connection& db, std::function<int()> nextId, QString userId, int year,
                   int month);

    // The first free personnel number from `from` upwards.
    static int nextPersonnelNumber(platform::Connection& db, int from);
    // The smallest code of a code type as text, empty when the type has none.
    static QString firstCodeOfType(platform::Connection& db, const QString& type);
    // The `dnap` value of a new person row: the window's month × 10000 + today's month × 100 + today's day.
    static int dnapValue(int windowMonth, const QDate& today);

    // Creates the person; autoNumberFrom > 0 replaces the personnel number by the first free one from
    // there. Returns the personnel number written. Throws CreationError.
    int create(const NewPerson& person, int autoNumberFrom = 0);

private:
    // The coded message of a failed step, with the messages it names and the statement.
    QString failureMessage(const QString& code, const QString& statement, const QString& error) const;

    platform::Connection& db_;
    std::function<int()> nextId_;
    QString userId_;
    int year_;
    int month_;
    int failedMonth_ = 0; // the month whose rows were being written
};
