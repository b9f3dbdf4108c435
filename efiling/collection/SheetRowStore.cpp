/*
 * Stores the rows of a person's monthly return in zrk_0608_j, choosing the columns of each row
 * code from a rule table. storeRow picks the rule, writes the values and then calls itself through
 * followUps for the rows derived from them. Two shared maps steer the writes: known_ holds the row
 * codes a person is known to have, and pending_ the part of those rows that is still only in
 * memory. Each method keeps the two in step, since a known row that is not pending counts as
 * written. With deferred writes, rows reach the database at flush, which must run before the
 * database is to see them.
 */
#include "efiling/collection/SheetRowStore.h"

#include "database/SchemaModel.h"
#include "efiling/returns/ReturnError.h"
#include "platform/data/CommandDeadline.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <initializer_list>
#include <limits>
#include <utility>

namespace efiling {

namespace {

using platform::Query;

// Where a column's new value comes from.
enum class Source {
    // The first five sources hand on the call's values unchanged; the rest are computed from them
    // or taken from the person's month.
    Amount,
    Second,
    Third,
    Fourth,
    Fifth,
    Share,           // the fourth value when above 100, else amount x fourth / 100, truncated
    AmountLessShare, // amount - share
    Amount90,        // amount x 90 / 100, truncated
    Amount15,        // amount x 15 / 100 in whole numbers
    WindowFirst,     // the employment window's first and last day
    WindowLast,
    DaySecond, // year x 10000 + month x 100 + second value
    DayThird,  // ... + third value
    TaxAdvance,
};

// Set replaces what the column holds; Add sums onto it and counts an empty column as 0.
enum class Op { Set, Add };

struct Assign {
    // The number in ertek_N, and also the index of the cell in a pending row.
    int column;
    Op op;
    Source source;
};

// When a rule writes its first list of columns; otherwise it writes the second.
enum class Guard { Always, FourthNonZero, AmountNonZero, ThirdIsOne, FourthIsZero };

struct Rule {
    Guard guard = Guard::Always;
    QList<Assign> then;
    // When the guard fails and this list is empty, storeRow still makes the row but writes no
    // value: code 301 with a fourth value of 0 leaves a blank row.
    QList<Assign> otherwise;
};

// Both ends belong to the range, so a single code is written as {301, 301}.
struct Codes {
    int from;
    int to;
};

struct RuleRow {
    QList<Codes> codes;
    Rule rule;
};

constexpr Op Set = Op::Set;
constexpr Op Add = Op::Add;

// The rule of each row code; a code that no row names sets column 3 to the amount.
const QList<RuleRow>& ruleTable()
{
    using S = Source;
    // The ranges do not overlap, so the order of the entries does not matter; keep it so, because
    // ruleFor takes the first match. No list names a column twice, which the INSERT and UPDATE
    // built from it rely on.
    static const QList<RuleRow> table{
        {{{0, 19}}, {Guard::Always, {{2, Set, S::Amount}}, {}}},
        {{{300, 300}, {303, 304}}, {Guard::Always, {{4, Add, S::Amount}, {5, Set, S::TaxAdvance}}, {}}},
        {{{301, 301}},
         {Guard::FourthNonZero, {{1, Set, S::Fifth}, {2, Add, S::Fourth}, {3, Add, S::Share}}, {}}},
        {{{302, 302}},
         {Guard::AmountNonZero, {{1, Set, S::Fifth}, {2, Add, S::Amount}, {3, Add, S::Share}}, {}}},
        {{{305, 306}}, {Guard::Always, {{1, Set, S::Fifth}, {2, Add, S::Amount}, {3, Add, S::Share}}, {}}},
        {{{307, 307}, {312, 312}}, {Guard::Always, {{2, Add, S::Amount}, {3, Add, S::Share}}, {}}},
        {{{313, 313}}, {Guard::Always, {{2, Set, S::Amount}, {3, Add, S::Share}}, {}}},
        {{{314, 317}}, {Guard::Always, {{1, Set, S::Amount}, {4, Set, S::Fourth}}, {}}},
        {{{318, 322}}, {Guard::Always, {{1, Set, S::Amount}, {2, Set, S::Fourth}}, {}}},
        {{{330, 331}, {360, 362}, {3308, 3308}}, {Guard::Always, {{2, Add, S::Amount}}, {}}},
        {{{363, 367}},
         {Guard::ThirdIsOne, {{2, Add, S::Amount}}, {{4, Add, S::Amount}, {5, Add, S::Amount}}}},
        {{{3367, 3367}},
         {Guard::ThirdIsOne, {{2, Add, S::Amount}, {4, Add, S::Amount90}}, {{5, Add, S::Amount}}}},
        {{{395, 395}}, {Guard::Always, {{1, Set, S::Amount}}, {}}},
        {{{396, 408}}, {Guard::Always, {{1, Add, S::Amount}}, {}}},
        {{{465, 465}}, {Guard::FourthIsZero, {{1, Add, S::Amount}}, {{1, Add, S::AmountLessShare}}}},
        {{{520, 524}, {539, 539}},
         {Guard::Always, {{1, Set, S::Amount}, {2, Set, S::WindowFirst}, {3, Set, S::WindowLast}}, {}}},
        {{{540, 540}},
         {Guard::Always, {{1, Set, S::Amount}, {2, Set, S::Second}, {3, Set, S::WindowLast}}, {}}},
        {{{526, 538}},
         {Guard::Always, {{1, Set, S::Amount}, {2, Set, S::DaySecond}, {3, Set, S::DayThird}}, {}}},
        {{{541, 541}}, {Guard::Always, {{2, Set, S::Second}}, {}}},
        {{{542, 543}}, {Guard::Always, {{2, Set, S::Second}, {3, Set, S::Third}}, {}}},
        {{{555, 555}}, {Guard::Always, {{1, Set, S::WindowFirst}, {2, Set, S::WindowLast}}, {}}},
        {{{560, 563},
          {565, 566},
          {570, 570},
          {578, 578},
          {598, 599},
          {604, 604},
          {612, 612},
          {620, 623},
          {630, 630},
          {657, 657}},
         {Guard::Always, {{3, Add, S::Third}}, {}}},
        {{{564, 564}, {568, 569}, {572, 574}, {577, 577}}, {Guard::Always, {{3, Add, S::Amount}}, {}}},
        {{{643, 643}}, {Guard::Always, {{1, Set, S::Amount}, {3, Set, S::Third}}, {}}},
        {{{651, 652}}, {Guard::Always, {{1, Add, S::Amount}, {3, Add, S::Third}}, {}}},
        {{{653, 653}}, {Guard::Always, {{1, Add, S::Amount}, {3, Add, S::Amount15}}, {}}},
        {{{654, 655}}, {Guard::Always, {{3, Set, S::Amount}}, {}}},
        {{{656, 656}}, {Guard::Always, {{3, Set, S::Third}}, {}}},
        {{{672, 672}, {690, 690}},
         {Guard::Always, {{1, Set, S::WindowFirst}, {2, Set, S::Second}, {3, Set, S::WindowLast}}, {}}},
        {{{3560, 3566}, {3568, 3570}, {3578, 3578}}, {Guard::Always, {{4, Add, S::Fourth}}, {}}},
    };
    return table;
}

const Rule& ruleFor(int rowCode)
{
    // Static because the function returns a reference, which must outlive the call. Code 525, for
    // example, lies between two listed ranges and ends up here.
    static const Rule otherRows{Guard::Always, {{3, Set, Source::Amount}}, {}};
    for (const RuleRow& row : ruleTable()) {
        for (const Codes& c : row.codes) {
            if (rowCode >= c.from && rowCode <= c.to)
                return row.rule;
        }
    }
    return otherRows;
}

bool guardHolds(Guard guard, const RowValues& v)
{
    switch (guard) {
    case Guard::Always:
        return true;
    case Guard::FourthNonZero:
        return v.fourth != 0;
    case Guard::AmountNonZero:
        return v.amount != 0;
    case Guard::ThirdIsOne:
        return v.third == 1;
    case Guard::FourthIsZero:
        return v.fourth == 0;
    }
    return true;
}

qint64 share(const RowValues& v)
{
    // An amount of 1001 with a fourth value of 50 gives 500, the half being cut off. A fourth
    // value of 100 still counts as a percentage and gives the whole amount, while 30000 is taken
    // as the share itself.
    return v.fourth > 100 ? v.fourth : v.amount * v.fourth / 100;
}

qint64 valueOf(Source source, const RowValues& v, const PersonMonth& p, const ReturnMonth& m)
{
    switch (source) {
    case Source::Amount:
        return v.amount;
    case Source::Second:
        return v.second;
    case Source::Third:
        return v.third;
    case Source::Fourth:
        return v.fourth;
    case Source::Fifth:
        return v.fifth;
    case Source::Share:
        return share(v);
    case Source::AmountLessShare:
        // With an amount of 1000 and a fourth value of 30 this is 1000 - 300 = 700.
        return v.amount - share(v);
    case Source::Amount90:
        return v.amount * 90 / 100;
    case Source::Amount15:
        // The multiplication comes first so that only the final result is truncated: 999 gives
        // 14985 / 100 = 149.
        return v.amount * 15 / 100;
    case Source::WindowFirst:
        return p.windowFirst;
    case Source::WindowLast:
        return p.windowLast;
    case Source::DaySecond:
        // Day 0 leaves the last two digits free for the day: March 2024 gives 20240300, and a
        // second value of 15 makes it 20240315.
        return m.date(0) + v.second;
    case Source::DayThird:
        return m.date(0) + v.third;
    case Source::TaxAdvance:
        return p.taxAdvance;
    }
    return 0;
}

// Row codes that write into another row: the blank row of the call keeps the code of the call.
int targetRow(int rowCode)
{
    // Code 3560 files into row 560. Codes 3564, 3568 to 3570 and 3578 share its rule but are
    // absent here, so they fill column 4 of their own rows.
    switch (rowCode) {
    case 3560:
    case 3561:
    case 3562:
    case 3563:
    case 3565:
    case 3566:
        return rowCode - 3000;
    default:
        return rowCode;
    }
}

// Every insert here writes lap 1 as well, so this condition finds the rows that this class makes.
// The parameters are filled by bindKey.
const QString rowKey = QStringLiteral("szem_id = :p AND ev = :ev AND ho = :ho AND sor = :sor AND lap = 1");

void bindKey(Query& q, int person, const ReturnMonth& m, int rowCode)
{
    // The range deletes also use this binding, with :sor as their upper bound instead of a single
    // row code.
    bindPersonMonth(q, person, m).bind(QStringLiteral("sor"), rowCode);
}

QString valueColumn(int column)
{
    return QStringLiteral("ertek_%1").arg(column);
}

// The amount columns of zrk_havi: the only names a month total may use.
const QSet<QString>& monthTotalColumns()
{
    // Built from the schema model at the first use and kept, so a new numeric column of zrk_havi
    // is accepted without a change here.
    static const QSet<QString> columns = [] {
        QSet<QString> names;
        const QSet<QString> keys{QStringLiteral("id"),  QStringLiteral("szem_id"),
                                 QStringLiteral("ev"),  QStringLiteral("honap"),
                                 QStringLiteral("ver"), QStringLiteral("kezelo")};
        for (const database::ColumnDef& c :
             database::instanceSchema().table(QStringLiteral("zrk_havi")).columns) {
            const QString name = c.name.toLower();
            // The keys are dropped by name because the type test below would let through those
            // that are numbers, and a sum over an id or a year means nothing.
            if (keys.contains(name))
                continue;
            if (c.type == platform::ColumnType::Decimal || c.type == platform::ColumnType::Integer ||
                c.type == platform::ColumnType::BigInt)
                names.insert(name);
        }
        return names;
    }();
    return columns;
}

QString sumOf(const QStringList& columns)
{
    // Joining no columns would give "()", which is not a valid SQL expression, so the call is
    // refused here with a readable message.
    if (columns.isEmpty())
        throw ReturnError(QStringLiteral("A havi összesítőből számolt értékhez nincs megadva oszlop."));
    QStringList parts;
    for (const QString& column : columns) {
        const QString name = column.trimmed().toLower();
        // Column names cannot be bound as parameters and become part of the SQL text, so a name
        // outside the schema's amount columns stops the call.
        if (!monthTotalColumns().contains(name))
            throw ReturnError(QStringLiteral("A(z) \"%1\" nem a havi összesítők (zrk_havi) összeg-oszlopa; a "
                                             "bevallás sora nem számolható.")
                                  .arg(column));
        // A NULL in one column would make the whole sum NULL; as 0 it leaves the other columns'
        // amounts standing.
        parts << QStringLiteral("COALESCE(%1, 0)").arg(name);
    }
    // The brackets keep the sum whole inside a larger expression: columns a and b give
    // "(COALESCE(a, 0) + COALESCE(b, 0))", which rate can multiply as one value.
    return QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" + ")));
}

} // namespace

MonthTotal MonthTotal::sum(const QStringList& columns)
{
    return MonthTotal(sumOf(columns));
}

MonthTotal MonthTotal::constant(qint64 value)
{
    // The expression names no column but is still selected from zrk_havi, so storeFromMonthTotals
    // files the constant only where the source person has a row for the month.
    return MonthTotal(QStringLiteral("CAST(%1 AS BIGINT)").arg(value));
}

MonthTotal MonthTotal::rate(const QStringList& columns, const QString& percent)
{
    // The percentage goes into the SQL text, so its form is fixed: "15" and "18.5" pass, while
    // "1,5", "-5" and ".5" are refused.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,4})?$"));
    if (!number.match(percent).hasMatch())
        throw ReturnError(
            QStringLiteral("A(z) \"%1\" nem érvényes százalék a bevallás sorához.").arg(percent));
    // A literal with a decimal point: both engines multiply exactly enough and ROUND halves away from 0.
    const QString factor = percent.contains(QLatin1Char('.')) ? percent : percent + QStringLiteral(".0");
    // With "18.5" and a sum of 33333 the product is 6166.605, stored as 6167. Rounding comes
    // before the cast so that the cast has no fraction left to deal with.
    return MonthTotal(QStringLiteral("CAST(ROUND(%1 * %2 / 100, 0) AS BIGINT)").arg(sumOf(columns), factor));
}

MonthTotal MonthTotal::difference(const MonthTotal& total, const MonthTotal& less)
{
    // The outer brackets let differences nest: 10 less (7 - 2) stays 5, where 10 - 7 - 2 would
    // give 1.
    return MonthTotal(QStringLiteral("(%1 - %2)").arg(total.sql(), less.sql()));
}

// Returns the person's known row codes, or null when the database may hold rows this object has
// not seen. Callers must then ask the database or write a statement that works in both cases.
QSet<int>* SheetRowStore::knownRows(int person)
{
    auto it = known_.find(person);
    if (it == known_.end()) {
        if (!monthEmpty_)
            return nullptr;
        // In a month that started empty, a person without an entry has no rows, so an empty set is
        // a true answer and needs no query.
        it = known_.insert(person, {});
    }
    return &it.value();
}

bool SheetRowStore::rowExists(int person, int rowCode)
{
    // Pending rows are in this set too, so a row counts as existing before it is written.
    if (const QSet<int>* rows = knownRows(person))
        return rows->contains(rowCode);
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_0608_j WHERE ") + rowKey);
    bindKey(q, person, month_, rowCode);
    q.open();
    return q.field(0).asInt() > 0;
}

// Makes a blank row unless there is one, so it can be called repeatedly for the same code.
void SheetRowStore::ensureRow(int person, int rowCode)
{
    if (QSet<int>* rows = knownRows(person)) {
        if (rows->contains(rowCode))
            return;
        if (deferWrites_) {
            // The blank row waits in memory with all cells null; values stored later fill it
            // there, and flush writes it once.
            pending_[person].insert(rowCode, {});
            rows->insert(rowCode);
            return;
        }
        Query insert(db_,
                     QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor) VALUES (:p, :ev, "
                                    ":ho, 1, :sor)"));
        bindKey(insert, person, month_, rowCode);
        insert.execSql();
        rows->insert(rowCode);
        return;
    }
    // Without a known set the test and the insert go in one statement, so an existing row is left
    // as it is.
    Query q(db_,
            QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor) SELECT CAST(:p AS INTEGER), "
                           "CAST(:ev AS INTEGER), CAST(:ho AS INTEGER), 1, CAST(:sor AS INTEGER) WHERE NOT "
                           "EXISTS (SELECT 1 FROM zrk_0608_j WHERE ") +
                rowKey + QLatin1Char(')'));
    bindKey(q, person, month_, rowCode);
    q.execSql();
}

// Files one set of values under a row code. A row known to be missing is created complete;
// otherwise the row is ensured first and then changed, in memory if it is pending and by UPDATE if
// not.
void SheetRowStore::storeRow(const PersonMonth& person, int rowCode, const RowValues& values)
{
    // This leaves before anything is made, so such a call creates neither a blank row nor
    // follow-up rows.
    if (person.quality == QLatin1String("41") && values.allZero())
        return;
    // For these years the row is only marked as present: no values are written and no follow-up
    // rows arise.
    if (month_.year < 2020) {
        ensureRow(person.person, rowCode);
        return;
    }

    const Rule& rule = ruleFor(rowCode);
    const QList<Assign>& assigns = guardHolds(rule.guard, values) ? rule.then : rule.otherwise;
    // The rule is looked up by the code of the call, not by the target: 3560 adds its fourth value
    // to column 4 of row 560, whereas 560 itself adds the third value to column 3.
    const int target = targetRow(rowCode);
    QSet<int>* known = knownRows(person.person);
    if (known && !assigns.isEmpty() && !known->contains(target)) {
        // A row known to be missing is inserted with its values at once: an added value starts from 0.
        if (target != rowCode)
            ensureRow(person.person, rowCode);
        if (deferWrites_) {
            PendingRow& row = pending_[person.person][target];
            // Set and Add come to the same here, because the new row's cells are all empty.
            for (const Assign& a : assigns)
                row[static_cast<size_t>(a.column)] = valueOf(a.source, values, person, month_);
            known->insert(target);
            followUps(person, rowCode, values);
            return;
        }
        QString columns = QStringLiteral("szem_id, ev, ho, lap, sor");
        QString placeholders = QStringLiteral(":p, :ev, :ho, 1, :sor");
        // The placeholders are numbered by position in the list, :v0, :v1 and on, and the binding
        // loop below must run over the same list.
        for (int i = 0; i < assigns.size(); ++i) {
            columns += QStringLiteral(", ") + valueColumn(assigns.at(i).column);
            placeholders += QStringLiteral(", CAST(:v%1 AS BIGINT)").arg(i);
        }
        Query insert(db_,
                     QStringLiteral("INSERT INTO zrk_0608_j (%1) VALUES (%2)").arg(columns, placeholders));
        bindKey(insert, person.person, month_, target);
        for (int i = 0; i < assigns.size(); ++i)
            insert.bind(QStringLiteral("v%1").arg(i), valueOf(assigns.at(i).source, values, person, month_));
        insert.execSql();
        // Recorded before followUps, which stores further rows of the same person and consults the
        // same set.
        known->insert(target);
        followUps(person, rowCode, values);
        return;
    }
    // A blank row for the call's own code is made even when the rule assigns nothing or the values
    // go to another row.
    ensureRow(person.person, rowCode);
    if (!assigns.isEmpty()) {
        // The row that a code of another row files into is made when missing, so no value is lost.
        if (target != rowCode)
            ensureRow(person.person, target);
        if (PendingRow* row = pendingRow(person.person, target)) {
            // As the update below: an added value starts from 0 where the column is empty.
            for (const Assign& a : assigns) {
                QVariant& cell = (*row)[static_cast<size_t>(a.column)];
                const qint64 value = valueOf(a.source, values, person, month_);
                // An empty cell plus 500 gives 500, and a second call with 200 gives 700; Set
                // would leave 200.
                cell = a.op == Op::Add ? (cell.isNull() ? 0 : cell.toLongLong()) + value : value;
            }
            followUps(person, rowCode, values);
            return;
        }
        QStringList set;
        for (int i = 0; i < assigns.size(); ++i) {
            const Assign& a = assigns.at(i);
            const QString column = valueColumn(a.column);
            set << (a.op == Op::Add ? QStringLiteral("%1 = COALESCE(%1, 0) + CAST(:v%2 AS BIGINT)")
                                    : QStringLiteral("%1 = CAST(:v%2 AS BIGINT)"))
                       .arg(column)
                       .arg(i);
        }
        Query update(db_,
                     QStringLiteral("UPDATE zrk_0608_j SET %1 WHERE ").arg(set.join(QStringLiteral(", "))) +
                         rowKey);
        for (int i = 0; i < assigns.size(); ++i)
            update.bind(QStringLiteral("v%1").arg(i), valueOf(assigns.at(i).source, values, person, month_));
        bindKey(update, person.person, month_, target);
        update.execSql();
    }
    followUps(person, rowCode, values);
}

// Derives further rows from the one just stored. Each goes through storeRow again, so its own rule
// and follow-ups apply; the chain ends because no derived code leads back to an earlier one.
void SheetRowStore::followUps(const PersonMonth& person, int rowCode, const RowValues& values)
{
    switch (rowCode) {
    case 575:
        // The negated amount is added to column 3 of row 574, while row 575 itself holds the
        // amount in its column 3.
        storeRow(person, 574, {-values.amount});
        break;
    case 627:
        storeRow(person, 626, {-values.amount});
        break;
    case 600:
        // A tenth with halves to the even number: 25 gives 2 and 35 gives 4.
        storeRow(person, 603, {DivideHalfEven(values.amount, 10)});
        break;
    case 653:
        // An amount of 10000 in row 653 gives 950 here. Storing 654 then triggers the next case,
        // so 655 is filled without being named here.
        storeRow(person, 654, {DivideHalfEven(values.amount * 95, 1000)});
        break;
    case 654:
        // The amount is now that of row 654, already 9.5 percent of the first one: 950 x 55 / 95
        // gives 550, which is 5.5 percent of the original 10000.
        storeRow(person, 655, {DivideHalfEven(values.amount * 55, 95)});
        break;
    default:
        break;
    }
}

// Adds a figure computed by the database from the source person's month totals to one column of
// the target person's row. The two persons may differ, so :src is bound apart from the row key.
void SheetRowStore::storeFromMonthTotals(const PersonMonth& target, int sourcePerson, int rowCode, int column,
                                         const MonthTotal& total)
{
    if (column != 1 && column != 3 && column != 4)
        throw ReturnError(QStringLiteral("A havi összesítőből számolt érték csak az 1., 3. vagy 4. oszlopba "
                                         "kerülhet (kért oszlop: %1).")
                              .arg(column));
    const QString valueColumnName = valueColumn(column);
    // If the source has several total rows for the month, the one with the lowest id counts; they
    // are not summed.
    const QString sourceValue =
        QStringLiteral("SELECT %1 FROM zrk_havi h WHERE h.szem_id = :src AND h.ev = :ev "
                       "AND h.honap = :ho ORDER BY h.id LIMIT 1")
            .arg(total.sql());
    // For these rows and qualities a total of zero or less neither changes an existing row nor
    // creates one.
    const bool positiveOnly =
        rowCode >= 555 && rowCode <= 596 &&
        (target.quality == QLatin1String("41") || target.quality == QLatin1String("46"));
    const bool exists = rowExists(target.person, rowCode);
    // The database adds the total to the row: a row still in memory is written first.
    if (exists && pendingRow(target.person, rowCode))
        flush();
    if (exists) {
        // A source without totals adds nothing, and the stored value stays.
        QString sql = QStringLiteral("UPDATE zrk_0608_j SET %1 = COALESCE(%1, 0) + COALESCE((%2), 0) WHERE ")
                          .arg(valueColumnName, sourceValue) +
                      rowKey;
        if (positiveOnly)
            sql += QStringLiteral(" AND COALESCE((%1), 0) > 0").arg(sourceValue);
        Query update(db_, sql);
        bindKey(update, target.person, month_, rowCode);
        update.bind(QStringLiteral("src"), sourcePerson);
        update.execSql();
        return;
    }
    // The SELECT yields no line when the source has no totals, so no row is made. The outer query
    // names the value v.ertek so that the condition below can test it.
    QString sql =
        QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor, %1) SELECT CAST(:p AS INTEGER), "
                       "CAST(:ev AS INTEGER), CAST(:ho AS INTEGER), 1, CAST(:sor AS INTEGER), v.ertek FROM "
                       "(SELECT %2 AS ertek FROM zrk_havi h WHERE h.szem_id = :src AND h.ev = :ev AND "
                       "h.honap = :ho ORDER BY h.id LIMIT 1) v")
            .arg(valueColumnName, total.sql());
    if (positiveOnly)
        sql += QStringLiteral(" WHERE v.ertek > 0");
    Query insert(db_, sql);
    bindKey(insert, target.person, month_, rowCode);
    insert.bind(QStringLiteral("src"), sourcePerson);
    // The count decides whether the row becomes known. Recording a row that was not inserted would
    // send later values to an UPDATE that finds nothing.
    const int inserted = insert.execSql();
    if (QSet<int>* rows = knownRows(target.person); rows && inserted > 0)
        rows->insert(rowCode);
}

// Stores given column values without the rule table, the year test or follow-ups. The code must
// not have a row yet, and each column may appear once.
void SheetRowStore::insertRow(int person, int rowCode, const QList<std::pair<int, QVariant>>& values)
{
    if (deferWrites_) {
        if (QSet<int>* rows = knownRows(person)) {
            if (!rows->contains(rowCode)) {
                PendingRow& row = pending_[person][rowCode];
                for (const auto& [column, value] : values)
                    row[static_cast<size_t>(column)] = value;
                rows->insert(rowCode);
                return;
            }
            // A second row of the code: the database refuses it as before.
            flush();
        }
    }
    QString columns = QStringLiteral("szem_id, ev, ho, lap, sor");
    QString placeholders = QStringLiteral(":p, :ev, :ho, 1, :sor");
    for (const auto& [column, value] : values) {
        Q_UNUSED(value)
        columns += QStringLiteral(", ") + valueColumn(column);
        // Placeholders carry the column number here, not the list position, and the binding below
        // follows the same numbering.
        placeholders += QStringLiteral(", :v%1").arg(column);
    }
    Query q(db_, QStringLiteral("INSERT INTO zrk_0608_j (%1) VALUES (%2)").arg(columns, placeholders));
    bindKey(q, person, month_, rowCode);
    for (const auto& [column, value] : values)
        q.bind(QStringLiteral("v%1").arg(column), value);
    q.execSql();
    if (QSet<int>* rows = knownRows(person))
        rows->insert(rowCode);
}

void SheetRowStore::deletePersonMonth(int person)
{
    // Only page-1 rows are written here: a person known to have none in the database has no rows at all.
    if (QSet<int>* rows = knownRows(person)) {
        // Taking the pending rows drops them from memory and tells how many known rows were never
        // written.
        const qsizetype unwritten = pending_.take(person).size();
        // With 5 known rows and 5 unwritten the database has nothing to delete; with 3 unwritten,
        // two rows are stored there and the DELETE must run.
        if (rows->size() == unwritten) {
            rows->clear();
            return;
        }
    }
    Query q(db_, QStringLiteral("DELETE FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = :ho"));
    bindPersonMonth(q, person, month_);
    q.execSql();
    // This also creates the entry for a person not known before. After the DELETE the empty set is
    // the full truth, so later rows can be inserted directly or deferred.
    known_[person].clear();
}

void SheetRowStore::deleteRows(int person, const QList<int>& rowCodes)
{
    Query q(db_, QStringLiteral(
                     "DELETE FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = :ho AND sor = :sor"));
    QSet<int>* rows = knownRows(person);
    for (int rowCode : rowCodes) {
        // A code known to be missing costs no statement; without a known set each code goes to the
        // database.
        if (rows && !rows->contains(rowCode))
            continue;
        if (pendingRow(person, rowCode)) {
            // The row was never written, so removing it from both maps is the whole deletion.
            pending_[person].remove(rowCode);
            rows->remove(rowCode);
            continue;
        }
        bindKey(q, person, month_, rowCode);
        q.execSql();
        if (rows)
            rows->remove(rowCode);
    }
}

void SheetRowStore::deleteRowsUpTo(int person, int lastRowCode)
{
    if (QSet<int>* rows = knownRows(person); rows && deferWrites_) {
        // Asked before the maps are trimmed, because the answer comes from comparing them;
        // afterwards the rows in question would be gone from both.
        const bool written = writtenRowsIn(person, *rows, std::numeric_limits<int>::min(), lastRowCode);
        if (auto it = pending_.find(person); it != pending_.end())
            it->removeIf([lastRowCode](const auto& row) { return row.key() <= lastRowCode; });
        rows->removeIf([lastRowCode](int rowCode) { return rowCode <= lastRowCode; });
        if (!written)
            return;
    }
    Query q(db_, QStringLiteral(
                     "DELETE FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = :ho AND sor <= :sor"));
    bindKey(q, person, month_, lastRowCode);
    q.execSql();
    // Needed for writes that are not deferred, where the block above did not run; after that block
    // it finds nothing left to remove.
    if (QSet<int>* rows = knownRows(person))
        rows->removeIf([lastRowCode](int rowCode) { return rowCode <= lastRowCode; });
}

void SheetRowStore::deleteRowsBetween(int person, int firstRowCode, int lastRowCode)
{
    if (QSet<int>* rows = knownRows(person); rows && deferWrites_) {
        const auto inRange = [&](int rowCode) { return rowCode >= firstRowCode && rowCode <= lastRowCode; };
        // Both bounds are inclusive. As in deleteRowsUpTo, the test must precede the trimming, and
        // the DELETE is left out when the range held only pending rows.
        const bool written = writtenRowsIn(person, *rows, firstRowCode, lastRowCode);
        if (auto it = pending_.find(person); it != pending_.end())
            it->removeIf([&](const auto& row) { return inRange(row.key()); });
        rows->removeIf(inRange);
        if (!written)
            return;
    }
    Query q(db_,
            QStringLiteral("DELETE FROM zrk_0608_j WHERE szem_id = :p AND ev = :ev AND ho = :ho AND sor >= "
                           ":first AND sor <= :sor"));
    bindKey(q, person, month_, lastRowCode);
    q.bind(QStringLiteral("first"), firstRowCode);
    q.execSql();
    if (QSet<int>* rows = knownRows(person))
        rows->removeIf([&](int rowCode) { return rowCode >= firstRowCode && rowCode <= lastRowCode; });
}

void SheetRowStore::renameRow(int person, int fromRowCode, int toRowCode)
{
    if (PendingRow* row = pendingRow(person, fromRowCode)) {
        QSet<int>* rows = knownRows(person);
        if (!rows->contains(toRowCode)) {
            // Copied first, because row points into the map entry that the next line removes.
            const PendingRow moved = *row;
            pending_[person].remove(fromRowCode);
            pending_[person].insert(toRowCode, moved);
            rows->remove(fromRowCode);
            rows->insert(toRowCode);
            return;
        }
        // The code is taken: the database refuses the rename as before.
        flush();
    }
    Query q(db_, QStringLiteral("UPDATE zrk_0608_j SET sor = :to WHERE ") + rowKey);
    // :sor in the key is the old code; the new one has its own parameter, as both stand in the
    // same statement.
    bindKey(q, person, month_, fromRowCode);
    q.bind(QStringLiteral("to"), toRowCode);
    q.execSql();
    // The new code becomes known only if the old one was, so renaming a missing row does not
    // invent one.
    if (QSet<int>* rows = knownRows(person); rows && rows->remove(fromRowCode))
        rows->insert(toRowCode);
}

// Gives write access to a row still in memory, or null when it is written or missing. The pointer
// ends with the row's removal or with flush, so fetch it anew after either.
SheetRowStore::PendingRow* SheetRowStore::pendingRow(int person, int rowCode)
{
    const auto it = pending_.find(person);
    if (it == pending_.end())
        return nullptr;
    const auto row = it->find(rowCode);
    return row == it->end() ? nullptr : &row.value();
}

bool SheetRowStore::writtenRowsIn(int person, const QSet<int>& rows, int firstRowCode, int lastRowCode) const
{
    const auto unwritten = pending_.constFind(person);
    for (int rowCode : rows) {
        if (rowCode < firstRowCode || rowCode > lastRowCode)
            continue;
        // Known but not pending means stored: with rows 560 and 561 known and only 561 pending, a
        // range of 560 to 565 gives true because of 560.
        if (unwritten == pending_.constEnd() || !unwritten->contains(rowCode))
            return true;
    }
    return false;
}

void SheetRowStore::flush()
{
    // Up to this many rows in one insert: the statements of each size are prepared once a run.
    constexpr int rowsAtATime = 40;
    // pending_ is emptied before the first insert, and the loop works on the rows taken out. If a
    // statement fails, the rows are not put back.
    const QHash<int, QMap<int, PendingRow>> rows = std::exchange(pending_, {});
    for (auto person = rows.cbegin(); person != rows.cend(); ++person) {
        QList<std::pair<int, const PendingRow*>> list;
        for (auto row = person->cbegin(); row != person->cend(); ++row)
            list.append({row.key(), &row.value()});
        for (qsizetype from = 0; from < list.size(); from += rowsAtATime) {
            // A person with 95 rows gets inserts of 40, 40 and 15; rows of two persons never share
            // a statement.
            const qsizetype count = std::min<qsizetype>(rowsAtATime, list.size() - from);
            QStringList marks;
            // Each row takes 16 values: person, year, month and row code, then the 12 columns; lap
            // is the literal 1. A full insert therefore has 640 parameters.
            for (qsizetype i = 0; i < count; ++i)
                marks << QStringLiteral("(?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            QString sql = QStringLiteral("INSERT INTO zrk_0608_j (szem_id, ev, ho, lap, sor");
            for (int column = 1; column <= 12; ++column)
                sql += QStringLiteral(", ") + valueColumn(column);
            sql += QStringLiteral(") VALUES ") + marks.join(QStringLiteral(", "));
            // The text depends only on the number of rows, so there are at most 40 different
            // statements to prepare.
            platform::Connection::Prepared& prepared = db_.prepared(sql);
            QSqlQuery& q = *prepared.query;
            int at = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                // Binding is by position, so the order here must match the column list: person,
                // year, month, row code, columns 1 to 12.
                q.bindValue(at++, person.key());
                q.bindValue(at++, month_.year);
                q.bindValue(at++, month_.month);
                q.bindValue(at++, list.at(i).first);
                // A cell that was never assigned is a null QVariant, which Qt binds as NULL, so
                // the column stays empty instead of becoming 0.
                for (int column = 1; column <= 12; ++column)
                    q.bindValue(at++, list.at(i).second->at(static_cast<size_t>(column)));
            }
            const platform::CommandDeadline bound = db_.deadline();
            if (!q.exec()) {
                // The error is read from q before the statement is forgotten, because q refers to
                // the query held by that prepared entry.
                const QString message = db_.callError(q.lastError(), bound);
                db_.forgetPrepared(sql);
                throw platform::DbError(message, sql);
            }
            // Ends the executed statement so that the next insert of the same size can bind and
            // run it again.
            q.finish();
        }
    }
}

} // namespace efiling
