/*
 * Checks the entries of a new employee and looks up persons already stored under the same tax id.
 * The checks return messages for the caller to show, and the lookups only read zrk_kszt, so
 * nothing is written here. The owner and the personal data lookups sort alike, which makes both
 * answer from the same row when several persons share a tax id.
 */
#include "personnel/newperson/NewEmployeeForm.h"

#include "platform/data/Query.h"

using platform::Query;

// The position in this list is the category number. Entry 0 is the prompt, and check refuses it,
// so it has to stay first.
const QStringList NewEmployeeForm::categories{
    QStringLiteral("Kérem válasszon !"),
    QStringLiteral("Állományon belüli, nem nyugdíjpénztár tag, nem nyugdíjas"),
    QStringLiteral("Állományon belüli, nyugdíjpénztár tag, nem nyugdíjas"),
    QStringLiteral("Állományon belüli, nem nyugdíjpénztár tag, nyugdíjas"),
    QStringLiteral("Állományon belüli, nyugdíjpénztár tag, nyugdíjas"),
    QStringLiteral("Állományon kívüli"),
    QStringLiteral("Egyéb")};

// Both separators are written even for empty parts: "A", "B" and an empty third part give "A B "
// with a trailing space.
QString NewEmployeeForm::joinedName(const QString& family, const QString& given1, const QString& given2)
{
    return family + QLatin1Char(' ') + given1 + QLatin1Char(' ') + given2;
}

// The first four tests each return their message alone. After them the messages are collected, so
// a missing tax id, a missing TAJ number and a taken number can be reported together, in that
// order.
QList<NewEmployeeForm::Message> NewEmployeeForm::check(const NewEmployeeEntry& entry) const
{
    QList<Message> shown;
    if (entry.category <= 0)
        return {{chooseMessage, true, Field::Category}};
    if (entry.number.trimmed().isEmpty())
        return {{requiredMessage, true, Field::Number}};
    if (entry.name.isEmpty())
        return {{requiredMessage, true, Field::Name}};
    // Counted without outer spaces: " Abc " has three characters and is too short.
    if (entry.name.trimmed().size() < 4)
        return {{shortNameMessage, true, Field::Name}};
    if (entry.taxId.isEmpty())
        shown << Message{taxIdAdvice};
    if (entry.taj.isEmpty())
        shown << Message{tajAdvice};
    if (numberTaken(entry.number))
        shown << Message{numberTakenMessage, true, Field::Number};
    return shown;
}

bool NewEmployeeForm::numberTaken(const QString& number) const
{
    bool ok = false;
    // The number is compared as an integer, so " 0012 " finds person 12. Text that is no number
    // counts as not taken, without a query.
    const qlonglong value = number.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt WHERE szemely = :n"));
    q.bind(QStringLiteral("n"), value).open();
    // COUNT(*) returns exactly one row, so the field can be read without testing for an empty
    // result.
    return q.field(0).asInt() > 0;
}

// Gives the number and name of the person with the lowest szemely, or an empty text for a blank or
// unknown tax id. Only the blank test trims; the query gets the text as passed.
QString NewEmployeeForm::taxIdOwner(const QString& taxId) const
{
    if (taxId.trimmed().isEmpty())
        return {};
    Query q(db_, QStringLiteral(
                     "SELECT szemely, nev FROM zrk_kszt WHERE adosz = :adosz ORDER BY szemely, szem_id"));
    q.bind(QStringLiteral("adosz"), taxId).open();
    if (q.isEmpty())
        return {};
    return q.field(QStringLiteral("szemely")).asString() + QLatin1Char(' ') +
           q.field(QStringLiteral("nev")).asString();
}

std::optional<PersonalData> NewEmployeeForm::personalData(const QString& taxId) const
{
    if (taxId.trimmed().isEmpty())
        return std::nullopt;
    Query q(db_,
            QStringLiteral("SELECT nev, tajsz, anev, lnev, szulh, szulhirsz, szuldat, neme, allamp, nev_vez, "
                           "nev_ker1, nev_ker2, anev_vez, anev_ker1, anev_ker2, lnev_vez, lnev_ker1, "
                           "lnev_ker2 FROM zrk_kszt WHERE adosz = :adosz ORDER BY szemely, szem_id"));
    q.bind(QStringLiteral("adosz"), taxId).open();
    if (q.isEmpty())
        return std::nullopt;
    // Reads a column of the current row and trims it, so padded columns give plain texts.
    const auto text = [&q](const char* column) {
        return q.field(QString::fromLatin1(column)).asString().trimmed();
    };
    PersonalData d;
    d.name = text("nev");
    d.taj = text("tajsz");
    d.motherName = text("anev");
    d.birthName = text("lnev");
    d.birthPlace = text("szulh");
    d.birthPostcode = text("szulhirsz");
    d.birth = q.field(QStringLiteral("szuldat")).asDate();
    d.sex = q.field(QStringLiteral("neme")).asInt();
    d.citizenship = text("allamp");
    // One row for each kind of name, one column for each part: i = 1 reads nev_ker1, anev_ker1 and
    // lnev_ker1. The order of the rows must match the three assignments in the loop.
    const char* const parts[3][3] = {{"nev_vez", "nev_ker1", "nev_ker2"},
                                     {"anev_vez", "anev_ker1", "anev_ker2"},
                                     {"lnev_vez", "lnev_ker1", "lnev_ker2"}};
    for (int i = 0; i < 3; ++i) {
        d.nameParts[i] = text(parts[0][i]);
        d.motherNameParts[i] = text(parts[1][i]);
        d.birthNameParts[i] = text(parts[2][i]);
    }
    return d;
}
