/*
 * Builds the steps that give the instance database its tables and columns for annual certificates,
 * declarations and health-insurance statistics. The helpers in the unnamed namespace return plain
 * column lists and table definitions, and the four returnsInstance functions pack them into a
 * SchemaStep without touching a database themselves. The first step depends on what earlier
 * versions built, so it takes the current tables as an argument; the others are fixed. Since
 * listed versions stay as they are, an edit to a helper here changes a version that databases may
 * already have passed.
 */
#include "database/schema/ReturnsSchema.h"

namespace database::schema {

namespace {

using namespace col;

// A namespace-scope string is built during static initialisation, so returnsInstance1 must not be
// reached from another static object's initialiser, where this one could still be empty.
const QString catalogue = QStringLiteral("zrk_ado_gyf");

// The catalogue's columns beside the year (and the unused szem_id) of the earlier rows.
QList<ColumnDef> catalogueColumns()
{
    // No column here is marked notNull, because the table already holds rows when they are added.
    // The id in particular starts out null on those rows, and that null is what returnsInstance1
    // uses to find them.
    QList<ColumnDef> c{integer(QStringLiteral("id")),
                       text(QStringLiteral("tipus"), 100),
                       integer(QStringLiteral("sor")),
                       integer(QStringLiteral("sorrend")),
                       text(QStringLiteral("megjelen_sor"), 100),
                       text(QStringLiteral("szoveg"), 100)};
    for (const char* flag : {"m1_kell", "m2_kell", "m3_kell", "m4_kell", "ho_kell"})
        c << text(QString::fromLatin1(flag), 1);
    c << text(QStringLiteral("gyujtes"), 300) << text(QStringLiteral("hh"), 10)
      << text(QStringLiteral("m29"), 10);
    return c;
}

// The declaration data of a person: kind '0' the master data, '2' the declarations of a year, '3' the
// dependants of a year, '4' the rows of the M29 printout.
TableDef declarations()
{
    // All kinds share this one table, so just the kind and the person are mandatory. The year has
    // to stay nullable because the master data of kind '0' belongs to no year.
    QList<ColumnDef> c{notNull(text(QStringLiteral("tipus"), 2)),
                       notNull(integer(QStringLiteral("szem_id"))),
                       integer(QStringLiteral("ev")),
                       integer(QStringLiteral("sor")),
                       text(QStringLiteral("kod"), 10),
                       integer(QStringLiteral("ho")),
                       text(QStringLiteral("adosz"), 10),
                       text(QStringLiteral("neme"), 1),
                       text(QStringLiteral("allamp"), 3)};
    for (const char* name : {"nev1", "nev2", "lnev1", "lnev2", "anev1", "anev2"})
        c << text(QString::fromLatin1(name), 40);
    c << text(QStringLiteral("szulh"), 100) << text(QStringLiteral("szuldat"), 10)
      << text(QStringLiteral("irsz"), 10) << text(QStringLiteral("varos"), 100)
      << text(QStringLiteral("utca"), 120) << text(QStringLiteral("utcaj"), 40)
      << text(QStringLiteral("hsz"), 10) << text(QStringLiteral("e121"), 4) << text(QStringLiteral("e123"), 1)
      << text(QStringLiteral("e1541"), 9) << text(QStringLiteral("e1542"), 9)
      << text(QStringLiteral("e1551"), 1) << text(QStringLiteral("e1552"), 20)
      << text(QStringLiteral("e156"), 20) << text(QStringLiteral("honapok"), 12);
    // The empty third field leaves the table without a key: a person may have several rows of one
    // kind in one year, for instance two dependants. The index therefore serves lookups by person,
    // kind and year.
    return TableDef{QStringLiteral("zrk_ado_45"),
                    c,
                    {},
                    {IndexDef{QStringLiteral("zrk_ado_45_szem"),
                              QStringLiteral("zrk_ado_45"),
                              {QStringLiteral("szem_id"), QStringLiteral("tipus"), QStringLiteral("ev")}}}};
}

// The M29 form's field identifier of a line's column (5: the months) in a year.
TableDef m29FieldMap()
{
    // The year is part of the key, so one line and column can carry a different identifier each
    // year without overwriting the earlier one.
    return TableDef{QStringLiteral("zrk_m29_xml"),
                    {notNull(integer(QStringLiteral("ev"))), notNull(integer(QStringLiteral("sor"))),
                     notNull(integer(QStringLiteral("oszlop"))), text(QStringLiteral("eazon"), 13)},
                    {QStringLiteral("ev"), QStringLiteral("sor"), QStringLiteral("oszlop")},
                    {}};
}

// One benefit case of the health-insurance quarter being prepared ('N' in lazarva) or of a closed
// quarter ('I'); a case reaches its person only through the TAJ number.
TableDef statisticsCases()
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("ssz")),
                       text(QStringLiteral("tajsz"), 10),      text(QStringLiteral("neme"), 1),
                       text(QStringLiteral("szulev"), 4),      integer(QStringLiteral("biztip")),
                       text(QStringLiteral("kerkat"), 2),      text(QStringLiteral("feor"), 8),
                       text(QStringLiteral("kerkez"), 8),      text(QStringLiteral("kerveg"), 8)};
    for (const char* days : {"betnap", "otven", "hatvan", "kornap", "balnap", "betosz"})
        c << integer(QString::fromLatin1(days));
    c << text(QStringLiteral("aktpasz"), 1) << integer(QStringLiteral("pasznap"))
      << text(QStringLiteral("tapjel"), 1) << text(QStringLiteral("gyertaj"), 9)
      << text(QStringLiteral("gyszul"), 8) << text(QStringLiteral("jogvisz"), 1)
      << decimal(QStringLiteral("napalap"), 13, 2) << text(QStringLiteral("jovtip"), 1)
      << integer(QStringLiteral("taposz")) << text(QStringLiteral("cru"), 30)
      << dateTime(QStringLiteral("crd")) << text(QStringLiteral("lmu"), 30) << dateTime(QStringLiteral("lmd"))
      << integer(QStringLiteral("negyed")) << integer(QStringLiteral("sorsz"))
      << text(QStringLiteral("lazarva"), 1);
    // The index starts with tajsz because that is the way from a person to the cases; kerkez after
    // it separates several cases of the same number.
    return TableDef{QStringLiteral("zrk_tp_statjel"),
                    c,
                    {QStringLiteral("id")},
                    {IndexDef{QStringLiteral("zrk_tp_statjel_taj"),
                              QStringLiteral("zrk_tp_statjel"),
                              {QStringLiteral("tajsz"), QStringLiteral("kerkez")}}}};
}

// The monthly health-insurance statistics: per person and line of the form (with `szem_id`), or per
// line (without it).
TableDef monthlyStatistics(const QString& name, bool perPerson)
{
    QList<ColumnDef> c{notNull(integer(QStringLiteral("ev"))), notNull(integer(QStringLiteral("ho"))),
                       notNull(integer(QStringLiteral("sor"))), text(QStringLiteral("nev"), 80)};
    if (perPerson)
        c << notNull(integer(QStringLiteral("szem_id")));
    for (const char* value : {"a", "b", "c", "d", "e"})
        c << bigint(QString::fromLatin1(value));
    QStringList key{QStringLiteral("ev"), QStringLiteral("ho"), QStringLiteral("sor")};
    if (perPerson)
        key.prepend(QStringLiteral("szem_id"));
    return TableDef{name, c, key, {}};
}

} // namespace

// The two statements replace rows instead of updating them. Each row without an id is copied with
// its szem_id and ev under a new id, then the originals, still recognisable by their null id, are
// deleted; in reverse order the rows would be lost. With no negative id present the base is 0 and
// three old rows become -1, -2 and -3; with -3 already the lowest, the next becomes -4. An empty
// table also gives base 0, as MIN is then null and the CASE falls to ELSE.
SchemaStep returnsInstance1(const QList<TableDef>& existing)
{
    SchemaStep s;
    for (const TableDef& t : existing) {
        if (t.name.compare(catalogue, Qt::CaseInsensitive) != 0)
            continue;
        for (const ColumnDef& c : catalogueColumns()) {
            // Skipping a column that an earlier version added keeps the step from adding it twice.
            // If the table is absent from the list, the loop adds nothing, yet the indexes and
            // statements below still name its columns.
            if (!t.column(c.name))
                s.columns.append({catalogue, c});
        }
    }
    s.indexes << IndexDef{QStringLiteral("zrk_ado_gyf_id"), catalogue, {QStringLiteral("id")}, true}
              << IndexDef{QStringLiteral("zrk_ado_gyf_ev_tipus"),
                          catalogue,
                          {QStringLiteral("ev"), QStringLiteral("tipus"), QStringLiteral("sorrend")}};
    // The rows written before the key came get ids below zero, below every id the id sequence hands
    // out, so no id is given twice.
    s.statements << QStringLiteral(
                        "INSERT INTO zrk_ado_gyf (id, szem_id, ev) SELECT m.alap - ROW_NUMBER() "
                        "OVER (ORDER BY c.ev, c.szem_id), c.szem_id, c.ev FROM zrk_ado_gyf c CROSS "
                        "JOIN (SELECT CASE WHEN MIN(id) < 0 THEN MIN(id) ELSE 0 END AS alap FROM "
                        "zrk_ado_gyf) m WHERE c.id IS NULL")
                 << QStringLiteral("DELETE FROM zrk_ado_gyf WHERE id IS NULL");
    s.tables << declarations() << m29FieldMap();
    return s;
}

SchemaStep returnsInstance2()
{
    SchemaStep s;
    // Nothing in this step fills the column, so persons already stored get neither 'I' nor 'N'
    // from it.
    s.columns.append({QStringLiteral("zrk_kszt"), text(QStringLiteral("hozott"), 1)});
    return s;
}

SchemaStep returnsInstance3()
{
    SchemaStep s;
    QList<ColumnDef> c{notNull(integer(QStringLiteral("id"))),
                       text(QStringLiteral("kod"), 40),
                       text(QStringLiteral("c1")),
                       text(QStringLiteral("c2")),
                       text(QStringLiteral("c3"), 100),
                       text(QStringLiteral("c4"), 100),
                       text(QStringLiteral("c5"), 1),
                       text(QStringLiteral("c6"), 100),
                       text(QStringLiteral("c7"), 100),
                       text(QStringLiteral("c8"), 200),
                       text(QStringLiteral("c9"), 200)};
    s.tables << TableDef{
        QStringLiteral("zrk_szd"),
        c,
        {QStringLiteral("id")},
        {IndexDef{QStringLiteral("zrk_szd_kod"), QStringLiteral("zrk_szd"), {QStringLiteral("kod")}, true}}};
    return s;
}

SchemaStep returnsInstance4()
{
    SchemaStep s;
    // Both monthly tables come from one builder, which keeps their value columns a to e alike; a
    // change there affects both.
    s.tables << statisticsCases() << monthlyStatistics(QStringLiteral("zrk_tp_oep_havi_a"), true)
             << monthlyStatistics(QStringLiteral("zrk_tp_oep_havi"), false);
    return s;
}

} // namespace database::schema
