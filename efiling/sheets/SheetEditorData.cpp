/*
 * Reads and writes a person's stored monthly return rows in zrk_0608_j, using the year's catalogue
 * zrk_0608_b to decide which rows belong to a page. The methods build their SQL from a few shared
 * fragments, and each fragment has a helper that binds its placeholders, so the two must be kept
 * in step. The column lap means different things in the two tables: the page code in zrk_0608_b,
 * the number of the page's copy in zrk_0608_j. Writes that take several statements run inside one
 * transaction and commit last. Nulls travel as invalid variants in both directions.
 */
#include "efiling/sheets/SheetEditorData.h"

#include "database/SchemaModel.h"
#include "efiling/returns/ReturnError.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QRegularExpression>

namespace efiling {

namespace {

using platform::Query;

// The fixed names of the value columns.
const std::array<QString, 12>& valueColumns()
{
    // Built once, on the first call. The list counts from 0 while columns count from 1, so column
    // 7 is found at index 6.
    static const std::array<QString, 12> names = [] {
        std::array<QString, 12> n;
        for (int i = 0; i < 12; ++i)
            n[i] = QStringLiteral("ertek_%1").arg(i + 1);
        return n;
    }();
    return names;
}

// The rows of the page: the catalogue lines of the year on that page.
const QString pageRows =
    QStringLiteral("sor IN (SELECT b.sor FROM zrk_0608_b b WHERE b.ev = :ev AND b.lap = :page)");
// Uses the same :ev as pageRows, so a statement made of both takes the year from one bind.
const QString personMonth = QStringLiteral("szem_id = :p AND ev = :ev AND ho = :ho");

// Fills the placeholders of personMonth and pageRows together. A statement that also names a sheet
// has :lap besides, which its caller must bind; :page is the catalogue page and :lap the copy of
// it.
void bindPage(Query& q, int person, int year, int month, int page)
{
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("page"), page);
}

// Serves rowKey and the two INSERT statements, which use the same five placeholder names. Renaming
// one of them means changing all of these places.
void bindKey(Query& q, const SheetRowKey& key)
{
    q.bind(QStringLiteral("p"), key.person)
        .bind(QStringLiteral("ev"), key.year)
        .bind(QStringLiteral("ho"), key.month)
        .bind(QStringLiteral("sor"), key.row)
        .bind(QStringLiteral("lap"), key.sheet);
}

// Pins down one line on one sheet. No page is needed here, because the row number sor already
// leads to the catalogue line.
const QString rowKey = QStringLiteral("szem_id = :p AND ev = :ev AND ho = :ho AND sor = :sor AND lap = :lap");

} // namespace

QList<SheetPage> SheetPagesOf(int year)
{
    // The codes are compared with zrk_0608_b.lap, so they must match the catalogue; the captions
    // are only shown. Caption "04" goes with code 40 and "13-01" with 131.
    if (year == 2008)
        return {{40, QStringLiteral("04")},  {50, QStringLiteral("05")},  {60, QStringLiteral("06")},
                {80, QStringLiteral("08")},  {90, QStringLiteral("09")},  {100, QStringLiteral("10")},
                {110, QStringLiteral("11")}, {120, QStringLiteral("12")}, {130, QStringLiteral("13")},
                {140, QStringLiteral("14")}};
    return {{40, QStringLiteral("04")},     {50, QStringLiteral("05")},     {60, QStringLiteral("06")},
            {70, QStringLiteral("07")},     {80, QStringLiteral("08")},     {90, QStringLiteral("09")},
            {100, QStringLiteral("10")},    {110, QStringLiteral("11")},    {120, QStringLiteral("12")},
            {131, QStringLiteral("13-01")}, {132, QStringLiteral("13-02")}, {140, QStringLiteral("14")},
            {150, QStringLiteral("15")}};
}

// A column counts when its type is not blank: the types "N", "", "N" followed by blanks give 2.
// Tf08 uses the result to choose between its own editors and the larger dialog.
int CatalogueRow::typedColumns() const
{
    int n = 0;
    for (const QString& type : types)
        if (!type.trimmed().isEmpty())
            ++n;
    return n;
}

// Only builds the statement; Tf08::openPersons renders and runs it and reads the fields by
// position, so the order szem_id, szemely, nev must stay. The null test stands apart because in
// SQL a comparison with null is not true: without it, persons whose a08ba was never filled would
// drop out of the list.
query::Select SheetEditorData::personList(const query::Condition& filter)
{
    query::Select select;
    select
        .columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev"),
                  QStringLiteral("s.enev")})
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(query::Condition::isNull(query::Column::person(QStringLiteral("a08ba"))) ||
               query::Condition::compare(query::Column::person(QStringLiteral("a08ba")), query::Compare::Less,
                                         99))
        .where(filter)
        .orderBy(QStringLiteral("s.szemely"));
    return select;
}

bool SheetEditorData::pageTakesSheets(int year, int page) const
{
    // MIN gives one record for the whole page and passes over nulls. With the values 'I' and 'N'
    // on a page's lines the smaller one, 'I', decides, and the page takes sheets.
    Query q(db_, QStringLiteral("SELECT MIN(lapplusz) FROM zrk_0608_b WHERE ev = :ev AND lap = :page"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("page"), page).open();
    return q.field(0).asString().trimmed() == QLatin1String("I");
}

// Finds the page of the row first and then reads that page through catalogue, so the mapping from
// fields to CatalogueRow exists in one place only.
CatalogueRow SheetEditorData::line(int year, int row) const
{
    Query q(db_, QStringLiteral("SELECT lap FROM zrk_0608_b WHERE ev = :ev AND sor = :sor"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("sor"), row).open();
    if (!q.isEmpty()) {
        for (const CatalogueRow& r : catalogue(year, q.field(0).asInt()))
            if (r.row == row)
                return r;
    }
    // The blank line keeps the number asked for but has no types, so its typedColumns is 0.
    CatalogueRow blank;
    blank.row = row;
    return blank;
}

QList<CatalogueRow> SheetEditorData::catalogue(int year, int page) const
{
    // The order of this list fixes the field positions read below: 0 to 2 are sor, szoveg and
    // ankod, 3 to 14 the types, 15 to 26 the maximum lengths. For column 5 that is field 7 and
    // field 19. A column added in front shifts both offsets.
    QStringList columns{QStringLiteral("sor"), QStringLiteral("szoveg"), QStringLiteral("ankod")};
    for (int i = 1; i <= 12; ++i)
        columns << QStringLiteral("adattipus_%1").arg(i);
    for (int i = 1; i <= 12; ++i)
        columns << QStringLiteral("max_hossz_%1").arg(i);
    Query q(db_,
            QStringLiteral("SELECT %1 FROM zrk_0608_b WHERE ev = :ev AND lap = :page ORDER BY sor LIMIT 100")
                .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("page"), page).open();
    QList<CatalogueRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        CatalogueRow r;
        r.row = q.field(0).asInt();
        r.text = q.field(1).asString().trimmed();
        r.ankod = q.field(2).asString().trimmed();
        for (int i = 0; i < 12; ++i) {
            r.types[i] = q.field(3 + i).asString().trimmed();
            // A null length becomes an empty string, which Tf08::showRowEditors takes as no limit.
            r.maxLengths[i] = q.field(15 + i).isNull() ? QString() : q.field(15 + i).asString().trimmed();
        }
        rows.append(r);
    }
    return rows;
}

// A sheet has no record of its own: it exists as long as some line of the page is stored under its
// number.
QList<int> SheetEditorData::sheets(int person, int year, int month, int page) const
{
    Query q(db_, QStringLiteral("SELECT DISTINCT lap FROM zrk_0608_j WHERE ") + personMonth +
                     QStringLiteral(" AND ") + pageRows + QStringLiteral(" ORDER BY lap"));
    bindPage(q, person, year, month, page);
    q.open();
    QList<int> list;
    for (q.first(); !q.eof(); q.next())
        list << q.field(0).asInt();
    // A page with nothing stored still offers sheet 1, so there is a sheet to show and to save the
    // first line on.
    if (list.isEmpty())
        list << 1;
    return list;
}

// Only stored lines get an entry. A catalogue line the person has no record for is missing from
// the hash, and the caller has to treat it as twelve nulls.
QHash<int, SheetValues> SheetEditorData::values(int person, int year, int month, int page, int sheet) const
{
    QStringList columns{QStringLiteral("sor")};
    for (const QString& c : valueColumns())
        columns << c;
    Query q(db_, QStringLiteral("SELECT %1 FROM zrk_0608_j WHERE ").arg(columns.join(QStringLiteral(", "))) +
                     personMonth + QStringLiteral(" AND lap = :lap AND ") + pageRows +
                     QStringLiteral(" ORDER BY sor"));
    bindPage(q, person, year, month, page);
    q.bind(QStringLiteral("lap"), sheet).open();
    QHash<int, SheetValues> rows;
    for (q.first(); !q.eof(); q.next()) {
        SheetValues v;
        // Skipping nulls leaves the variant invalid, which keeps a null apart from a stored empty
        // text.
        for (int i = 0; i < 12; ++i)
            if (!q.field(1 + i).isNull())
                v[i] = q.field(1 + i).asString().trimmed();
        rows.insert(q.field(0).asInt(), v);
    }
    return rows;
}

// A line that is not stored and a stored line full of nulls look the same in the result: twelve
// invalid variants.
SheetValues SheetEditorData::rowValues(const SheetRowKey& key) const
{
    QStringList columns;
    for (const QString& c : valueColumns())
        columns << c;
    Query q(db_, QStringLiteral("SELECT %1 FROM zrk_0608_j WHERE ").arg(columns.join(QStringLiteral(", "))) +
                     rowKey);
    bindKey(q, key);
    q.open();
    SheetValues v;
    if (q.isEmpty())
        return v;
    for (int i = 0; i < 12; ++i)
        if (!q.field(i).isNull())
            v[i] = q.field(i).asString().trimmed();
    return v;
}

void SheetEditorData::save(const SheetRowKey& key, const QList<std::pair<int, QString>>& columns) const
{
    // Eighteen digits are the limit because such a number always fits a 64-bit integer, whose
    // largest value has nineteen. The conversion further down therefore cannot overflow. A leading
    // minus is accepted, a plus sign or inner spaces are not.
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]{1,18}$"));
    // Column 7 is the one text column; its width comes from the schema, and a width of 0 or less
    // turns the length check off.
    const int textWidth = database::columnWidth(QStringLiteral("zrk_0608_j"), QStringLiteral("ertek_7"));
    QList<std::pair<int, QVariant>> values;
    for (const auto& [column, text] : columns) {
        // The number later indexes valueColumns(), so anything outside 1 to 12 has to stop here.
        if (column < 1 || column > 12)
            throw ReturnError(QStringLiteral("A 08-as sornak nincs %1. oszlopa.").arg(column));
        const QString value = text.trimmed();
        if (value.isEmpty()) {
            // The invalid variant marks a null; it gets its type when it is bound for the UPDATE.
            values.append({column, QVariant()});
        } else if (column == 7) {
            if (textWidth > 0 && value.size() > textWidth)
                throw ReturnError(
                    QStringLiteral("A(z) %1 oszlop értéke legfeljebb %2 karakter lehet; a sor nem "
                                   "változott.")
                        .arg(columnLetter(column))
                        .arg(textWidth));
            values.append({column, value});
        } else {
            if (!wholeNumber.match(value).hasMatch())
                throw ReturnError(QStringLiteral("A(z) %1 oszlop értéke (\"%2\") nem egész szám; a sor nem "
                                                 "változott.")
                                      .arg(columnLetter(column), value));
            values.append({column, value.toLongLong()});
        }
    }
    // Opened only after the whole list has been checked, so a refused value in the last column
    // leaves the first ones unwritten too.
    platform::TransactionGuard transaction(db_);
    Query exists(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ") + rowKey);
    bindKey(exists, key);
    exists.open();
    // The UPDATE below would match no record for a line not stored yet, so its key is inserted
    // first.
    if (exists.field(0).asInt() == 0) {
        Query insert(
            db_, QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, sor, lap) VALUES (:p, :ev, :ho, "
                                ":sor, :lap)"));
        bindKey(insert, key);
        insert.execSql();
    }
    // With no columns given, the call just makes sure the line exists; an UPDATE with an empty SET
    // list would not be valid SQL.
    if (!values.isEmpty()) {
        QStringList set;
        // Each column gets a placeholder with its own number: column 3 adds "ertek_3 = :v3". The
        // loop below binds by the same names.
        for (const auto& [column, value] : values) {
            Q_UNUSED(value)
            set << QStringLiteral("%1 = :v%2").arg(valueColumns()[column - 1]).arg(column);
        }
        Query update(db_,
                     QStringLiteral("UPDATE zrk_0608_j SET %1 WHERE ").arg(set.join(QStringLiteral(", "))) +
                         rowKey);
        bindKey(update, key);
        for (const auto& [column, value] : values) {
            // A null is bound with the type of its column, text for column 7 and a 64-bit integer
            // for the others.
            update.bind(QStringLiteral("v%1").arg(column), value.isValid() ? value
                                                           : column == 7
                                                               ? QVariant(QMetaType::fromType<QString>())
                                                               : QVariant(QMetaType::fromType<qlonglong>()));
        }
        update.execSql();
    }
    transaction.commit();
}

// Counts this page's lines only, since each page numbers its sheets by itself.
int SheetEditorData::highestSheet(int person, int year, int month, int page) const
{
    Query q(db_, QStringLiteral("SELECT MAX(lap) FROM zrk_0608_j WHERE ") + personMonth +
                     QStringLiteral(" AND ") + pageRows);
    bindPage(q, person, year, month, page);
    q.open();
    return q.field(0).asInt();
}

int SheetEditorData::addSheet(int person, int year, int month, int page) const
{
    platform::TransactionGuard transaction(db_);
    // The number is read inside the transaction that uses it. With sheets 1 and 2 stored, the new
    // one is 3.
    const int sheet = highestSheet(person, year, month, page) + 1;
    Query first(db_, QStringLiteral("SELECT MIN(sor) FROM zrk_0608_b b WHERE b.ev = :ev AND b.lap = :page"));
    first.bind(QStringLiteral("ev"), year).bind(QStringLiteral("page"), page).open();
    // MIN over no lines is null. Without a catalogue line there is no row number to store the
    // sheet under, so the call ends before the insert.
    if (first.field(0).isNull())
        throw ReturnError(
            QStringLiteral("A(z) %1. év lapjának nincs sora a 08-as sorok katalógusában; új lap nem "
                           "vehető fel.")
                .arg(year));
    Query insert(db_,
                 QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, sor, lap) VALUES (:p, :ev, :ho, "
                                ":sor, :lap)"));
    // One record with only its key is enough to make the sheet appear in sheets(); the page's
    // lowest row number is used for it.
    bindKey(insert, {person, year, month, first.field(0).asInt(), sheet});
    insert.execSql();
    transaction.commit();
    return sheet;
}

bool SheetEditorData::deleteSheet(int person, int year, int month, int page, int sheet) const
{
    if (sheet <= 1)
        return false;
    platform::TransactionGuard transaction(db_);
    // The page condition confines the delete to this page; other pages keep their sheet of the
    // same number.
    Query remove(db_, QStringLiteral("DELETE FROM zrk_0608_j WHERE ") + personMonth +
                          QStringLiteral(" AND lap = :lap AND ") + pageRows);
    bindPage(remove, person, year, month, page);
    remove.bind(QStringLiteral("lap"), sheet).execSql();
    // The later sheets move down one by one, so no two copies of a line ever share a number.
    const int highest = highestSheet(person, year, month, page);
    // Ascending order matters: each move goes to the number just freed. Deleting sheet 2 of 4
    // turns 3 into 2 and then 4 into 3. If the deleted sheet was the last one, the loop does not
    // run.
    for (int later = sheet + 1; later <= highest; ++later) {
        Query move(db_, QStringLiteral("UPDATE zrk_0608_j SET lap = :to WHERE ") + personMonth +
                            QStringLiteral(" AND lap = :lap AND ") + pageRows);
        bindPage(move, person, year, month, page);
        move.bind(QStringLiteral("lap"), later).bind(QStringLiteral("to"), later - 1).execSql();
    }
    transaction.commit();
    return true;
}

} // namespace efiling
