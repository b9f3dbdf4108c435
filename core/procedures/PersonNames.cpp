/*
 * Loads a person's three names from zrk_kszt with one query and cuts family or given names out of
 * them. PersonNamePartReader holds the names of the last person asked, of selects one of the three
 * and part does the cutting. Asking person by person therefore saves queries.
 */
#include "core/procedures/PersonNames.h"

#include "core/text/NameRoutines.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Query.h"

namespace database {

QString PersonName::part(const QString& which) const
{
    const QString wanted = which.trimmed().toUpper();
    const QString whole = CollapseSpaces(full);
    const QString familyName = family.trimmed();
    const QString first = given1.trimmed();
    const QString second = given2.trimmed();
    // A second given name alone does not count as split. The decision covers the whole name: with
    // only given1 filled, 'V' returns empty and does not fall back to the full text.
    const bool split = !familyName.isEmpty() || !first.isEmpty();
    QString result;
    // Without split columns 'K1' returns the same text as 'K', while 'K2' comes only from its own
    // column.
    if (wanted == QLatin1String("V"))
        result = split ? familyName : NamePart(whole, QLatin1Char('V'));
    else if (wanted == QLatin1String("K"))
        result =
            split ? CollapseSpaces(first + QLatin1Char(' ') + second) : NamePart(whole, QLatin1Char('K'));
    else if (wanted == QLatin1String("K1"))
        result = split ? first : NamePart(whole, QLatin1Char('K'));
    else if (wanted == QLatin1String("K2"))
        result = second;
    return result.left(40);
}

const PersonName& PersonNames::of(const QString& which) const
{
    const QString name = which.trimmed().toUpper();
    if (name == QLatin1String("L"))
        return birth;
    if (name == QLatin1String("A"))
        return mother;
    return own;
}

PersonNames PersonNames::read(platform::Connection& instance, int personId)
{
    platform::Query q(instance, QStringLiteral("SELECT nev, nev_vez, nev_ker1, nev_ker2, lnev, lnev_vez, "
                                               "lnev_ker1, lnev_ker2, anev, anev_vez, anev_ker1, anev_ker2 "
                                               "FROM zrk_kszt WHERE szem_id = :id"));
    q.bind(QStringLiteral("id"), personId);
    q.open();
    PersonNames names;
    if (q.isEmpty())
        return names;
    int column = 0;
    // Relies on the column order of the SELECT: fields 0-3 are the own name, 4-7 the birth name,
    // 8-11 the mother's.
    for (PersonName* name : {&names.own, &names.birth, &names.mother}) {
        name->full = q.field(column++).asString();
        name->family = q.field(column++).asString();
        name->given1 = q.field(column++).asString();
        name->given2 = q.field(column++).asString();
    }
    return names;
}

QString PersonNamePartReader::part(int personId, const QString& which, const QString& part)
{
    // read_ is needed because personId_ starts at 0, and a first request for person 0 would
    // otherwise look already read.
    if (!read_ || personId != personId_) {
        names_ = PersonNames::read(instance_, personId);
        personId_ = personId;
        read_ = true;
    }
    return names_.of(which).part(part);
}

} // namespace database
