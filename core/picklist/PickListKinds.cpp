/*
 * Defines the pick lists as data: for each kind a query, a heading, two grid columns and the field
 * that a choice returns. Small helpers build the queries over zrk_kod and the partner firms, and
 * makeKinds() puts them into one table together with queries written in place. The table is built
 * on the first call of PickListKinds() and shared afterwards. FindPickListKind() searches it by
 * name and hands out a copy. The field names in a kind's columns and result must match the names
 * its query yields.
 */
#include "core/picklist/PickListKinds.h"

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;
using query::Select;

namespace {

// The column is named without an alias, so this suits statements that read zrk_kod alone.
Condition codeType(const QString& type)
{
    return Condition::equals(Column::plain(QStringLiteral("tipus")), type);
}

// Codes of a code-table type with their names, by code.
Select codes(const QString& type)
{
    // Several kinds share this query and differ just in the type. It yields kod and nev, the names
    // their grid columns and result field rely on.
    return Select()
        .column(QStringLiteral("kod"))
        .column(QStringLiteral("nev"))
        .from(QStringLiteral("zrk_kod"))
        .where(codeType(type))
        .orderBy(QStringLiteral("kod"));
}

// Contribution codes a person record may hold: below 10, and 13, 14, 18, 23, 24.
Select personContributionCodes()
{
    Select s = codes(QStringLiteral("K1"));
    // The two tests are joined with || into one condition: 9 passes the first, 13 passes the
    // second, and 10, 11 and 12 fail both.
    s.where(Condition::compare(Column::plain(QStringLiteral("kod")), Compare::Less, 10) ||
            Condition::in(Column::plain(QStringLiteral("kod")), QVariantList{13, 14, 18, 23, 24}));
    return s;
}

// Client firms that have staged hours records (status beginning with '0') of the outside system.
// EXISTS gives each firm once however many records it has.
Select partnerFirms()
{
    // This subquery refers to the alias c, which exists in the outer statement below, so it cannot
    // run alone. The pattern "0%" matches "0" and "01" but not "10".
    const Select staged =
        Select()
            .column(QStringLiteral("1"))
            .from(QStringLiteral("adok_kapok a"))
            .where(Condition::compareColumns(Column::of(QStringLiteral("a"), QStringLiteral("ceg_adoszam")),
                                             Compare::Equal,
                                             Column::of(QStringLiteral("c"), QStringLiteral("adoszam"))) &&
                   Condition::compare(Column::of(QStringLiteral("a"), QStringLiteral("tulajdonsagok")),
                                      Compare::Like, QStringLiteral("0%")));
    // The tax number and firm name are renamed to kod and nev, so this kind can use the same
    // column setup as the code tables. A choice returns c.adoszam. The rows are ordered by firm
    // name in Hungarian order, not by code.
    return Select()
        .column(QStringLiteral("c.adoszam"), QStringLiteral("kod"))
        .column(QStringLiteral("c.megnevezes"), QStringLiteral("nev"))
        .from(QStringLiteral("zrk_ceg c"))
        .where(Condition::exists(staged))
        .orderBy(QStringLiteral("c.megnevezes"), false, Collation::Hungarian);
}

QList<PickListKind> makeKinds()
{
    const QString kod = QStringLiteral("kod");
    const QString nev = QStringLiteral("nev");
    const QString payer = QStringLiteral("Dolgozó kiválasztása");
    const QString contribution = QStringLiteral("Járulék kiválasztása");
    // The values of an entry follow the member order of PickListKind: name, rows, heading,
    // columns, result field and the optional heading flag. The flag is set for ADOK_KAPOK and
    // stays false elsewhere. The two widths of each kind add up to 288, as in 60 + 228, 120 + 168
    // or 30 + 258, so a changed width needs its partner adjusted to keep that total. SZEMELY and
    // DOLGOZONEV offer the same persons, but the first returns the number and the second the name.
    return {
        {QStringLiteral("HONAP"),
         Select()
             .distinct()
             .column(QStringLiteral("honev"))
             .column(QStringLiteral("ho"))
             .from(QStringLiteral("zrk_pszak"))
             .orderBy(QStringLiteral("ho")),
         QStringLiteral("Hónap kiválasztása"),
         {{QStringLiteral("ho"), QStringLiteral("Hónap"), 60},
          {QStringLiteral("honev"), QStringLiteral("Hónév"), 228}},
         QStringLiteral("ho")},
        {QStringLiteral("EV"),
         Select()
             .distinct()
             .column(QStringLiteral("ev"))
             .from(QStringLiteral("zrk_pszak"))
             .orderBy(QStringLiteral("ev"), true),
         QStringLiteral("Év kiválasztása"),
         {{QStringLiteral("ev"), QStringLiteral("Év"), 60},
          {QStringLiteral("ev"), QStringLiteral("Év"), 228}},
         QStringLiteral("ev")},
        {QStringLiteral("SZEMELY"),
         Select()
             .column(QStringLiteral("szemely"))
             .column(nev)
             .from(QStringLiteral("zrk_kszt"))
             .orderBy(QStringLiteral("szemely")),
         payer,
         {{QStringLiteral("szemely"), QStringLiteral("Személy"), 60}, {nev, QStringLiteral("Név"), 228}},
         QStringLiteral("szemely")},
        {QStringLiteral("DOLGOZONEV"),
         Select()
             .column(nev)
             .column(QStringLiteral("szemely"))
             .from(QStringLiteral("zrk_kszt"))
             .orderBy(nev, false, Collation::Hungarian),
         payer,
         {{nev, QStringLiteral("Név"), 228}, {QStringLiteral("szemely"), QStringLiteral("Személy"), 60}},
         nev},
        {QStringLiteral("KIFH"),
         codes(QStringLiteral("K")),
         QStringLiteral("Kifizető hely kiválasztása"),
         {{kod, QStringLiteral("Kifizető hely"), 120}, {nev, QStringLiteral("Megnevezés"), 168}},
         kod},
        {QStringLiteral("FEOR"),
         codes(QStringLiteral("F")),
         QStringLiteral("FEOR kiválasztása"),
         {{kod, QStringLiteral("FEOR"), 120}, {nev, QStringLiteral("Megnevezés"), 168}},
         kod},
        {QStringLiteral("SZERV"),
         codes(QStringLiteral("S")),
         QStringLiteral("Szervezeti egység kiválasztása"),
         {{kod, QStringLiteral("Szervezeti egység"), 120}, {nev, QStringLiteral("Megnevezés"), 168}},
         kod},
        {QStringLiteral("JOGCIM"),
         Select()
             .column(QStringLiteral("jogcim"))
             .column(nev)
             .from(QStringLiteral("zrk_jt"))
             .orderBy(QStringLiteral("jogcim")),
         QStringLiteral("Jogcím kiválasztása"),
         {{QStringLiteral("jogcim"), QStringLiteral("Jogcím"), 60}, {nev, QStringLiteral("Név"), 228}},
         QStringLiteral("jogcim")},
        {QStringLiteral("IDOKOD"),
         codes(QStringLiteral("I")),
         QStringLiteral("Időjogcím kiválasztása"),
         {{kod, QStringLiteral("Kód"), 60}, {nev, QStringLiteral("Név"), 228}},
         kod},
        {QStringLiteral("JARULEK"),
         codes(QStringLiteral("K1")),
         contribution,
         {{kod, QStringLiteral("Kód"), 30}, {nev, QStringLiteral("Név"), 258}},
         kod},
        {QStringLiteral("SZTJARULEK"),
         personContributionCodes(),
         contribution,
         {{kod, QStringLiteral("Kód"), 30}, {nev, QStringLiteral("Név"), 258}},
         kod},
        {QStringLiteral("ADOK_KAPOK"),
         partnerFirms(),
         QStringLiteral("Partnercég kiválasztása"),
         {{kod, QStringLiteral("Kód"), 30}, {nev, QStringLiteral("Név"), 258}},
         kod,
         true},
        {QStringLiteral("IDOKERET"),
         Select()
             .columns({QStringLiteral("tipus"), kod, nev, QStringLiteral("id"), QStringLiteral("kodch")})
             .from(QStringLiteral("zrk_kod"))
             .where(codeType(QStringLiteral("IK")))
             .orderBy(kod),
         QStringLiteral("Időkeret kiválasztása"),
         {{kod, QStringLiteral("Kód"), 30}, {nev, QStringLiteral("Név"), 258}},
         kod},
    };
}

} // namespace

const QList<PickListKind>& PickListKinds()
{
    // A local static is initialised once, even when threads call at the same time, and lives until
    // the program ends, so the returned reference may be kept.
    static const QList<PickListKind> kinds = makeKinds();
    return kinds;
}

std::optional<PickListKind> FindPickListKind(const QString& name)
{
    for (const PickListKind& kind : PickListKinds()) {
        // The comparison is case-sensitive: "KIFH" finds its kind, "kifh" runs through the list
        // and gives nullopt. Names should stay unique, since the first match wins. Changes to the
        // returned copy leave the shared table as it is.
        if (kind.name == name)
            return kind;
    }
    return std::nullopt;
}
