/*
 * Creates a person, saves the employment page and writes the occupation under one outer
 * transaction. The person is created first, because the later steps update the row of that id.
 * Both helper classes get the same connection, id source and period, so their work belongs to this
 * transaction and becomes final with the commit at the end of run().
 */
#include "personnel/saves/NewPersonAccept.h"

#include "database/SchemaModel.h"
#include "personnel/saves/SaveFailure.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

using platform::Query;

NewPersonAccept::NewPersonAccept(platform::Connection& db, std::function<int()> nextId, QString userId,
                                 QString userName, int year, int month)
    : db_(db), nextId_(std::move(nextId)), userId_(std::move(userId)), userName_(std::move(userName)),
      year_(year), month_(month)
{
}

NewPersonAccept::Result NewPersonAccept::run(const NewPerson& person, const EmploymentInput& employment,
                                             const Occupation& occupation, int autoNumberFrom)
{
    platform::TransactionGuard transaction(db_);
    Result result;
    result.number = PersonCreation(db_, nextId_, userId_, year_, month_).create(person, autoNumberFrom);
    // Passing true keeps the dates of the row just created from counting as stored earlier.
    result.failures = EmploymentSave(db_, nextId_, userId_, userName_, year_, month_)
                          .save(person.personId, employment, true);
    saveOccupation(person.personId, employment.entry, occupation);
    transaction.commit();
    return result;
}

void NewPersonAccept::saveOccupation(int personId, const QDate& entry, const Occupation& occupation)
{
    const auto cut = [](const QString& column, const QString& text) {
        // Trims before cutting, so that leading blanks do not use up the column's width.
        return text.trimmed().left(database::columnWidth(QStringLiteral("zrk_kszt"), column));
    };
    Query person(db_,
                 QStringLiteral("UPDATE zrk_kszt SET alkmin1 = :a1, alkmin2 = :a2, feor = :feor, lmd = :now, "
                                "lmu = :user WHERE szem_id = :p"));
    // The occupation code goes into the person row as text, but into the series row below as a
    // number.
    person.bind(QStringLiteral("a1"), cut(QStringLiteral("alkmin1"), occupation.quality1))
        .bind(QStringLiteral("a2"), cut(QStringLiteral("alkmin2"), occupation.quality2))
        .bind(QStringLiteral("feor"), QString::number(occupation.feor))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .bind(QStringLiteral("p"), personId);
    person.execSql();
    Query series(db_,
                 QStringLiteral("INSERT INTO zrk_kszt3 (szem_id, id, tipus, kod, tol, ig, crd, cru, kodch2) "
                                "VALUES (:p, :id, 'F', :kod, :tol, :ig, :now, :user, 'FEOR')"));
    // As the first row of the series it runs from the entry to the open end, so no earlier row has
    // to be closed.
    series.bind(QStringLiteral("p"), personId)
        .bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("kod"), occupation.feor)
        .bind(QStringLiteral("tol"), entry)
        .bind(QStringLiteral("ig"), QDate(9999, 12, 31))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_);
    // Turns the database error into a creation error of three parts: coded message, statement text
    // and database message. Leaving by exception skips the commit in run(). The person update
    // above is not wrapped, so its DbError goes out unchanged.
    try {
        series.execSql();
    } catch (const platform::DbError& e) {
        throw PersonCreation::CreationError{savefailure::coded(QStringLiteral("B1")) + QLatin1Char('\n') +
                                            series.sql() + QLatin1Char('\n') + e.message()};
    }
}
