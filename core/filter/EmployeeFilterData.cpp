/*
 * Answers the small questions of the employee filter with queries on one connection that it
 * borrows and does not own. Most lookups build a Select and pass it to firstValue, which runs it
 * and returns a single trimmed text. No row and a NULL value both come back as an empty string, so
 * callers cannot tell them apart. Person numbers and codes typed by the user are first checked as
 * whole numbers, and no query runs when that fails.
 */
#include "core/filter/EmployeeFilterData.h"

#include "core/filter/EmployeeCondition.h"
#include "platform/data/Query.h"

using query::Collation;
using query::Column;
using query::Condition;
using query::Select;

namespace {

QString asText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

} // namespace

// Only the first column of the first row is read, so the Select must put the wanted value first
// and, where several rows may match, set the order itself.
QString EmployeeFilterData::firstValue(const Select& select)
{
    platform::Query q(db_);
    select.render().applyTo(q);
    q.open();
    return q.isEmpty() ? QString() : asText(q.field(0).value());
}

QString EmployeeFilterData::lowestPersonNumber()
{
    // MIN over an empty table still returns one row, holding NULL; asText turns that into the
    // empty string, so the field stays blank.
    return firstValue(Select()
                          .column(QStringLiteral("MIN(szemely)"), QStringLiteral("v"))
                          .from(QStringLiteral("zrk_kszt")));
}

QString EmployeeFilterData::highestPersonNumber()
{
    return firstValue(Select()
                          .column(QStringLiteral("MAX(szemely)"), QStringLiteral("v"))
                          .from(QStringLiteral("zrk_kszt")));
}

// One query serves both ends of the alphabet: last reverses the sort, and the first row is taken
// either way. NULL names are excluded so that they cannot take the place of a real first or last
// name.
QString EmployeeFilterData::boundPersonName(bool last)
{
    return firstValue(Select()
                          .column(QStringLiteral("nev"))
                          .from(QStringLiteral("zrk_kszt"))
                          .where(Condition::isNotNull(Column::plain(QStringLiteral("nev"))))
                          .orderBy(QStringLiteral("nev"), last, Collation::Hungarian)
                          .limit(1));
}

QString EmployeeFilterData::firstName()
{
    return boundPersonName(false);
}

QString EmployeeFilterData::lastName()
{
    return boundPersonName(true);
}

// The type is bound as a value, while the choice between MIN and MAX is made from fixed texts,
// because a function name cannot be a bound parameter.
QString EmployeeFilterData::boundCode(const QString& type, bool highest)
{
    return firstValue(
        Select()
            .column(highest ? QStringLiteral("MAX(kod)") : QStringLiteral("MIN(kod)"), QStringLiteral("v"))
            .from(QStringLiteral("zrk_kod"))
            .where(Condition::equals(Column::plain(QStringLiteral("tipus")), type)));
}

QString EmployeeFilterData::lowestCode(const QString& type)
{
    return boundCode(type, false);
}

QString EmployeeFilterData::highestCode(const QString& type)
{
    return boundCode(type, true);
}

// The positions are the contract with the caller: 0 and 1 person number, 2 and 3 name, 4 and 5
// unit, 6 and 7 paying place. Each call runs eight queries.
std::array<QString, 8> EmployeeFilterData::rangeDefaults()
{
    return {lowestPersonNumber(),
            highestPersonNumber(),
            firstName(),
            lastName(),
            lowestCode(QStringLiteral("S")),
            highestCode(QStringLiteral("S")),
            lowestCode(QStringLiteral("K")),
            highestCode(QStringLiteral("K"))};
}

QString EmployeeFilterData::personName(const QString& personNumber)
{
    const std::optional<int> number = WholeNumber(personNumber);
    if (!number)
        return {};
    return firstValue(Select()
                          .column(QStringLiteral("nev"))
                          .from(QStringLiteral("zrk_kszt"))
                          .where(Condition::equals(Column::plain(QStringLiteral("szemely")), *number))
                          .limit(1));
}

QString EmployeeFilterData::personNumberByName(const QString& namePrefix)
{
    // An empty prefix would compare zero characters with nothing and match any name, so the first
    // person would be returned for a blank field.
    if (namePrefix.isEmpty())
        return {};
    // The first characters of the name, compared without case and accents.
    platform::Query q(
        db_,
        QStringLiteral("SELECT szemely FROM zrk_kszt WHERE SUBSTR(nev, 1, :len) COLLATE hu_ci_ai = :prefix "
                       "ORDER BY nev COLLATE hu LIMIT 1"));
    // The length follows the typed text, so the same number of characters is cut from the name.
    // With "kovacs" it is 6, and "Kovács Anna" is compared by its first six letters, "Kovács",
    // which match.
    q.bind(QStringLiteral("len"), static_cast<int>(namePrefix.size()));
    q.bind(QStringLiteral("prefix"), namePrefix);
    q.open();
    return q.isEmpty() ? QString() : asText(q.field(0).value());
}

QString EmployeeFilterData::codeName(const QString& type, const QString& code)
{
    // The code is compared as a number, so a text that is not a whole number ends here with an
    // empty name.
    const std::optional<int> number = WholeNumber(code);
    if (!number)
        return {};
    return firstValue(Select()
                          .column(QStringLiteral("nev"))
                          .from(QStringLiteral("zrk_kod"))
                          .where(Condition::equals(Column::plain(QStringLiteral("tipus")), type) &&
                                 Condition::equals(Column::plain(QStringLiteral("kod")), *number))
                          .limit(1));
}

// Trimming serves only the blank test; the name is compared as given, with its outer spaces.
// Sorting by id makes the choice repeatable when several firms share a name.
std::optional<int> EmployeeFilterData::companyId(const QString& name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    platform::Query q(db_);
    Select()
        .column(QStringLiteral("id"))
        .from(QStringLiteral("zrk_ceg"))
        .where(Condition::equals(Column::plain(QStringLiteral("megnevezes")), name))
        .orderBy(QStringLiteral("id"))
        .limit(1)
        .render()
        .applyTo(q);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return q.field(0).asInt();
}

// The caller's condition refers to person columns without an alias of its own, and personAlias
// supplies "s" to match the FROM clause. One row is enough to answer, hence the limit.
bool EmployeeFilterData::anyPerson(const Condition& condition)
{
    platform::Query q(db_);
    Select()
        .column(QStringLiteral("s.szem_id"))
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(condition)
        .limit(1)
        .render()
        .applyTo(q);
    q.open();
    return !q.isEmpty();
}

// Builds the query without running it, which is why it needs no connection and can be static. The
// IN subquery lists a firm once, however many students it has; a join would repeat it.
Select EmployeeFilterData::companiesWithStudents()
{
    return Select()
        .column(QStringLiteral("megnevezes"))
        .column(QStringLiteral("szekhely"))
        .column(QStringLiteral("id"))
        .from(QStringLiteral("zrk_ceg"))
        .where(Condition::in(Column::plain(QStringLiteral("id")),
                             Select().column(QStringLiteral("ceg_id")).from(QStringLiteral("zrk_dyx_kszt"))))
        .orderBy(QStringLiteral("megnevezes"), false, Collation::Hungarian);
}
