// The e-filing subsystem's part of the instance schema: the tables of the monthly 08 return (its sheet
// rows per employee, the row catalogue and the field map of each year) and the tax-kind differences of
// a month, which the return's employer sheet reads.
#include "database/schema/EfilingSchema.h"

namespace database::schema {

namespace {

QList<ColumnDef> numberedColumns(const QString& prefix, int count, ColumnDef (*make)(const QString&))
{
    QList<ColumnDef> columns;
    for (int i = 1; i <= count; ++i)
        columns << make(prefix + QString::number(i));
    return columns;
}

ColumnDef typeColumn(const QString& name)
{
    return col::text(name, 10);
}

} // namespace

SchemaStep efilingInstance1()
{
    using namespace col;
    SchemaStep s;

    // Sheet rows: one row of the form per person, month, row code and page copy. Values are whole
    // numbers (forints, counts, codes, dates as yyyymmdd); column 7 holds a one-letter flag on some rows.
    QList<ColumnDef> rowColumns{
        notNull(integer(QStringLiteral("szem_id"))), notNull(integer(QStringLiteral("ev"))),
        notNull(integer(QStringLiteral("ho"))), notNull(integer(QStringLiteral("lap"))),
        notNull(integer(QStringLiteral("sor")))};
    for (int i = 1; i <= 12; ++i)
        rowColumns << (i == 7 ? text(QStringLiteral("ertek_7"), 20)
                              : bigint(QStringLiteral("ertek_%1").arg(i)));
    s.tables << TableDef{QStringLiteral("zrk_0608_j"),
                         rowColumns,
                         {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("ho"),
                          QStringLiteral("sor"), QStringLiteral("lap")},
                         {IndexDef{QStringLiteral("zrk_0608_j_ho"),
                                   QStringLiteral("zrk_0608_j"),
                                   {QStringLiteral("ev"), QStringLiteral("ho")}}}};

    // Row catalogue of each year: the page a row stands on, its text and the types of its columns.
    QList<ColumnDef> catalogueColumns{notNull(integer(QStringLiteral("ev"))), integer(QStringLiteral("lap")),
                                      notNull(integer(QStringLiteral("sor"))),
                                      text(QStringLiteral("szoveg"), 250), text(QStringLiteral("ankod"), 20)};
    catalogueColumns << numberedColumns(QStringLiteral("adattipus_"), 12, &typeColumn);
    catalogueColumns << numberedColumns(QStringLiteral("max_hossz_"), 12, &integer);
    catalogueColumns << text(QStringLiteral("lapplusz"), 1);
    s.tables << TableDef{
        QStringLiteral("zrk_0608_b"), catalogueColumns, {QStringLiteral("ev"), QStringLiteral("sor")}, {}};

    // Field map of each year: the field id written for a (row, column) cell.
    s.tables << TableDef{QStringLiteral("zrk_0608_xml"),
                         {notNull(integer(QStringLiteral("ev"))), text(QStringLiteral("nyomtatvany"), 20),
                          integer(QStringLiteral("kod")), text(QStringLiteral("adoazon"), 20),
                          text(QStringLiteral("adattipus"), 20), integer(QStringLiteral("max_hossz")),
                          text(QStringLiteral("lap"), 20), integer(QStringLiteral("sor")),
                          integer(QStringLiteral("oszlop")), text(QStringLiteral("dinamikus"), 1),
                          text(QStringLiteral("eazon"), 40)},
                         {},
                         {IndexDef{QStringLiteral("zrk_0608_xml_cella"),
                                   QStringLiteral("zrk_0608_xml"),
                                   {QStringLiteral("ev"), QStringLiteral("sor"), QStringLiteral("oszlop")}}}};

    // Differences per tax kind of a month, filled by the payroll side.
    s.tables << TableDef{QStringLiteral("zrk_adonemek"),
                         {notNull(integer(QStringLiteral("ev"))), notNull(integer(QStringLiteral("honap"))),
                          text(QStringLiteral("akod"), 10), bigint(QStringLiteral("elter"))},
                         {},
                         {IndexDef{QStringLiteral("zrk_adonemek_ho"),
                                   QStringLiteral("zrk_adonemek"),
                                   {QStringLiteral("ev"), QStringLiteral("honap")}}}};
    return s;
}

SchemaStep efilingReadColumns1(const QList<TableDef>& existing)
{
    using namespace col;
    SchemaStep s;
    const QString havi = QStringLiteral("zrk_havi");
    const TableDef* months = nullptr;
    for (const TableDef& t : existing) {
        if (t.name.compare(havi, Qt::CaseInsensitive) == 0)
            months = &t;
    }
    for (const char* name : {"szocho_emelt_alap", "szocho_ceg_alap", "ado_ceg_alap", "a1108_02", "a1108_05",
                             "berenkivuli", "tbjalapn", "kivaalap"}) {
        const QString column = QString::fromLatin1(name);
        if (!months || !months->column(column))
            s.columns.append({havi, decimal(column, 15, 2)});
    }

    // The person's dependants.
    s.tables << TableDef{
        QStringLiteral("zrk_csp"),
        {notNull(integer(QStringLiteral("szem_id"))), text(QStringLiteral("nev"), 40),
         text(QStringLiteral("adosz"), 10), text(QStringLiteral("hadosz"), 10),
         text(QStringLiteral("hnev"), 40), text(QStringLiteral("honapok"), 24)},
        {},
        {IndexDef{QStringLiteral("zrk_csp_szem"), QStringLiteral("zrk_csp"), {QStringLiteral("szem_id")}}}};
    return s;
}

SchemaStep efilingInstance2()
{
    using namespace col;
    SchemaStep s;

    // NYENYI data of a person and year, one row per record kind `rjel`: 'S' base data (working time and
    // occupation), 'T' fund membership, 'J' contribution period, 'K' excluded period.
    QList<ColumnDef> nyenyi{notNull(integer(QStringLiteral("szem_id"))),
                            notNull(integer(QStringLiteral("ev"))),
                            notNull(text(QStringLiteral("rjel"), 1)),
                            text(QStringLiteral("munkaido"), 1),
                            text(QStringLiteral("oraszam"), 2),
                            date(QStringLiteral("mtol")),
                            date(QStringLiteral("mig")),
                            text(QStringLiteral("feor"), 4),
                            text(QStringLiteral("feornev"), 100),
                            date(QStringLiteral("feortol")),
                            date(QStringLiteral("feorig")),
                            integer(QStringLiteral("penztar")),
                            date(QStringLiteral("pbelep")),
                            date(QStringLiteral("enap")),
                            date(QStringLiteral("unap")),
                            integer(QStringLiteral("napok"))};
    for (const char* name : {"nyjalap1", "nyjalap2", "nyjlev", "nyjbef", "tbjalapn", "tbjlevn", "k15_alap",
                             "k15_lev", "k15_bef", "k25_alap", "k25_lev", "k25_bef"})
        nyenyi << decimal(QString::fromLatin1(name), 15, 2);
    nyenyi << date(QStringLiteral("kiestol")) << date(QStringLiteral("kiesig"))
           << integer(QStringLiteral("kiesok"));
    s.tables << TableDef{
        QStringLiteral("zrk_nyedat"),
        nyenyi,
        {},
        {IndexDef{QStringLiteral("zrk_nyedat_szem_ev"),
                  QStringLiteral("zrk_nyedat"),
                  {QStringLiteral("szem_id"), QStringLiteral("ev"), QStringLiteral("rjel")}}}};

    // Attendance rows of a month's list: one value per day, overtime, shift allowances, correction.
    QList<ColumnDef> attendance{notNull(integer(QStringLiteral("id"))), integer(QStringLiteral("ssz")),
                                integer(QStringLiteral("szem_id"))};
    for (int day = 1; day <= 31; ++day)
        attendance << text(QStringLiteral("n%1").arg(day), 10);
    for (const char* name : {"tulo1", "tulo2", "tulo3", "musz1", "musz2", "musz3", "korr"})
        attendance << decimal(QString::fromLatin1(name), 9, 2);
    s.tables << TableDef{QStringLiteral("zrk_jiv"),
                         attendance,
                         {},
                         {IndexDef{QStringLiteral("zrk_jiv_id"),
                                   QStringLiteral("zrk_jiv"),
                                   {QStringLiteral("id"), QStringLiteral("ssz")}}}};

    // The rehabilitation statistic of a year: one row per line kind and name, a value per month, a
    // thirteenth column and the year's value.
    QList<ColumnDef> rehab{notNull(integer(QStringLiteral("ev"))), integer(QStringLiteral("tipus")),
                           text(QStringLiteral("nev"), 80)};
    for (int month = 1; month <= 13; ++month)
        rehab << decimal(QStringLiteral("h%1").arg(month, 2, 10, QLatin1Char('0')), 15, 2);
    rehab << decimal(QStringLiteral("h_eves"), 15, 2);
    s.tables << TableDef{QStringLiteral("zrk_stat_rehab"),
                         rehab,
                         {},
                         {IndexDef{QStringLiteral("zrk_stat_rehab_ev"),
                                   QStringLiteral("zrk_stat_rehab"),
                                   {QStringLiteral("ev"), QStringLiteral("tipus")}}}};
    return s;
}

SchemaStep efilingInstance3()
{
    SchemaStep s;
    // The collection looks up the records that report on a person's sheet by the person's number.
    s.indexes << IndexDef{QStringLiteral("zrk_kszt_szemely08_apa"),
                          QStringLiteral("zrk_kszt"),
                          {QStringLiteral("szemely08_apa")}};
    s.seeds = {SeedRows{QStringLiteral("zrk_puy"),
                        {QStringLiteral("id"), QStringLiteral("nev"), QStringLiteral("tipus"),
                         QStringLiteral("kod"), QStringLiteral("hossz")},
                        {{0, QStringLiteral("PW08_ADALAP_ADOSZAM"), QStringLiteral("C"), QVariant(), 11}}}};
    return s;
}

SchemaStep efilingInstance4(const QList<TableDef>& existing)
{
    using namespace col;
    SchemaStep s;
    const QString nyenyi = QStringLiteral("zrk_nyedat");
    s.columns << std::pair{nyenyi, integer(QStringLiteral("id"))}
              << std::pair{nyenyi, text(QStringLiteral("alkmin1"), 10)}
              << std::pair{nyenyi, text(QStringLiteral("neme"), 1)}
              << std::pair{nyenyi, date(QStringLiteral("pkilep"))};
    s.indexes << IndexDef{QStringLiteral("zrk_nyedat_id"), nyenyi, {QStringLiteral("id")}};
    // The rows written before the id came get ids below zero (the id sequence hands out positive ones),
    // so that every row saves by its own id.
    for (const TableDef& t : existing) {
        if (t.name.compare(nyenyi, Qt::CaseInsensitive) != 0)
            continue;
        QStringList columns;
        QStringList values;
        for (const ColumnDef& c : t.columns) {
            columns << c.name;
            values << QStringLiteral("d.") + c.name;
        }
        s.statements << QStringLiteral("INSERT INTO zrk_nyedat (id, %1) SELECT -ROW_NUMBER() OVER (ORDER BY "
                                       "d.szem_id, d.ev, d.rjel), %2 FROM zrk_nyedat d WHERE d.id IS NULL")
                            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                     << QStringLiteral("DELETE FROM zrk_nyedat WHERE id IS NULL");
    }

    const QString rehab = QStringLiteral("zrk_stat_rehab");
    s.columns << std::pair{rehab, integer(QStringLiteral("szemely"))};
    s.widenedColumns << std::pair{rehab, text(QStringLiteral("tipus"), 10)};
    return s;
}

} // namespace database::schema
