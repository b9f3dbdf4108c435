/*
 * Turns a filter snapshot into the finished lines of a list, stored in the work table under a new
 * render id. Title, header and detail rows go in first, the details with their sort and total
 * values beside the line; subtotals and the grand total are then summed in SQL from those rows.
 * After the closing lines one UPDATE numbers the rows in print order, and a print run may split
 * lines in two at a wrap column. Two kind letters per row steer the sums, the order and the split.
 * Everything after drawing the id runs in one transaction.
 */
#include "queries/listgen/ListRenderer.h"

#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "queries/listgen/ListDefinition.h"
#include "queries/listgen/ListSelect.h"
#include "queries/listgen/ListValues.h"
#include "queries/listgen/SnapshotRows.h"

#include <QHash>

#include <algorithm>

namespace listgen {

namespace {

using platform::Query;

constexpr int ColumnSlots = 30;
// The keys go into numbered columns, nine to a group (ch1.., num1.., num11..), so sort keys or
// totals past the ninth are dropped.
constexpr int KeySlots = 9;
constexpr int LineWidth = 400;

// A null that still has the text type; a default QVariant would carry no type to the bind.
QVariant nullText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// A line as it is stored: cut to the work table's width, NULL when blank.
QVariant storedLine(const QString& line)
{
    return line.trimmed().isEmpty() ? nullText() : QVariant(LineCut(line));
}

// A number of the work table read back (a server gives NUMERIC as text) as a line shows it.
QString numberText(const QVariant& value)
{
    // 1234.5 shows as 1234,5 and a NULL as nothing.
    return value.isNull() ? QString() : platform::PlainNumberText(value).replace(u'.', u',');
}

// A value written into a number column: NULL when blank, else the number as the database takes it.
QVariant storedNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QVariant(QMetaType(QMetaType::Double));
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value;
    default:
        break;
    }
    // The parsed double serves as the test alone; what gets bound is the text form from
    // PlainNumberText. Text that is no number is stored as NULL, which SUM skips.
    const std::optional<double> n = platform::NumberFromText(value.toString());
    if (!n)
        return QVariant(QMetaType(QMetaType::Double));
    return QVariant(platform::PlainNumberText(value));
}

// Puts text over the line from a start counted from 1: start 5 with three characters replaces
// indexes 4 to 6. A start of 0 means the column has no place and leaves the line alone; what would
// pass character 400 is cut.
QString overwrite(QString line, int start, const QString& text)
{
    if (start < 1)
        return line;
    line.replace(start - 1, text.size(), text);
    return line.left(LineWidth);
}

// One shown column of the layout, at its position, with its start once a detail row has set it.
struct ColumnSlot {
    ListColumn column;
    int start = 0;
};

// A sort level or total column with the work-table column that carries its values.
struct KeySlot {
    ListColumn column;
    QString key; // ch1..ch9, num1..num9, num11..num19
    bool numeric = false;
};

// Appends rows to one render. seged_id counts up from 1 in the order of insertion and later serves
// as the last sort key and as the row's identity when the print order is written; sor stays unset
// until then.
class Run {
public:
    Run(platform::Connection& db, int renderId) : db_(db), renderId_(renderId) {}

    void insert(const QString& kind, const QVariant& line,
                const QList<std::pair<QString, QVariant>>& keys = {})
    {
        QString columns = QStringLiteral("id, seged_id, seged_kod, seged_kod2, ch400");
        QString values = QStringLiteral(":id, :seged_id, :k1, :k2, :ch400");
        // The key names become part of the SQL text, so they must be the column names that
        // render() builds, while the values go in as parameters.
        for (const auto& [key, value] : keys) {
            columns += QStringLiteral(", ") + key;
            values += QStringLiteral(", :") + key;
        }
        Query q(db_, QStringLiteral("INSERT INTO zrk_lista_tmp (%1) VALUES (%2)").arg(columns, values));
        q.bind(QStringLiteral("id"), renderId_)
            .bind(QStringLiteral("seged_id"), ++rowNumber_)
            .bind(QStringLiteral("k1"), kind.left(1))
            .bind(QStringLiteral("k2"), kind.mid(1, 1))
            .bind(QStringLiteral("ch400"), line);
        for (const auto& [key, value] : keys)
            q.bind(key, value);
        q.execSql();
    }

    int rowNumber() const { return rowNumber_; }
    int renderId() const { return renderId_; }

private:
    platform::Connection& db_;
    int renderId_;
    int rowNumber_ = 0;
};

// Builds an ORDER BY term that treats NULL as the lowest value: first when ascending, last when
// descending, since DESC applies to both parts. For num2 descending it gives "CASE WHEN num2 IS
// NULL THEN 0 ELSE 1 END DESC, num2 DESC"; text keys also get the hu collation.
QString nullsFirst(const QString& expression, bool text, bool descending)
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END%2, %1%3%2")
        .arg(expression, dir, text ? QStringLiteral(" COLLATE hu") : QString());
}

} // namespace

ListRenderer::ListRenderer(platform::Connection& db, std::function<int()> nextId,
                           std::function<QString(const QString&)> setting)
    : db_(db), nextId_(std::move(nextId)), setting_(std::move(setting))
{
}

int ListRenderer::render(int snapshotId, RenderMode mode)
{
    // The id first: the sequence is not held while the run writes.
    const int renderId = nextId_();
    platform::TransactionGuard transaction(db_);

    const SnapshotRows snapshot(db_, {});
    const QList<SnapshotRow> filters = snapshot.rows(snapshotId);
    // The list is known through the snapshot's first row. A snapshot without rows gives list id 0,
    // which ends in the exception below.
    const int listId = filters.isEmpty() ? 0 : filters.first().listId;
    const ListDefinition definition = ListDefinition::read(db_, listId);
    if (definition.head.id == 0)
        throw platform::DbError(QStringLiteral("A lista nem található (azonosító: %1).").arg(listId));
    const ListHead& head = definition.head;
    // Used for centring the end marker; it does not limit the lines themselves.
    const int lineWidth = head.landscape() ? 162 : 89;
    const int indent = std::clamp(head.indent, 0, 200);
    const QString separator = mode == RenderMode::File ? QStringLiteral("\t") : QString();

    Run run(db_, renderId);
    run.insert(QStringLiteral("AA"), storedLine(head.name));

    // The layout: the first 30 shown columns, placed by position.
    QList<ColumnSlot> slots;
    for (const ListColumn& c : definition.shownByPosition()) {
        if (slots.size() == ColumnSlots)
            break;
        // The width fixes both the cell and the start of the columns after it, so a column without
        // one stops the run.
        if (c.width <= 0)
            throw platform::DbError(
                QStringLiteral("A(z) „%1” oszlop szélessége nincs megadva.").arg(c.caption));
        slots << ColumnSlot{c};
    }
    // Indexed by position from 1, with entry 0 unused. The pointers aim into slots, so slots must
    // not grow from here on. If two columns share a position, the later one takes it; a column
    // whose position is outside 1..30 is not printed and keeps start 0.
    QList<ColumnSlot*> byPosition(ColumnSlots + 1, nullptr);
    for (ColumnSlot& s : slots) {
        if (s.column.position >= 1 && s.column.position <= ColumnSlots)
            byPosition[s.column.position] = &s;
    }
    QList<KeySlot> sorts;
    for (const ListColumn& c : definition.sortKeys()) {
        if (sorts.size() == KeySlots)
            break;
        // Keys are numbered by their turn, not by the stored level, so levels 1 and 3 become keys
        // 1 and 2. A text key followed by a numeric one uses ch1 and num2.
        const int level = static_cast<int>(sorts.size()) + 1;
        const bool numeric = IsNumericType(c.type);
        sorts << KeySlot{c, (numeric ? QStringLiteral("num%1") : QStringLiteral("ch%1")).arg(level), numeric};
    }
    QList<KeySlot> totals;
    for (const ListColumn& c : definition.totalled()) {
        if (totals.size() == KeySlots)
            break;
        // The first total gets num11 and the ninth num19, clear of num1..num9, so a column can be
        // sort key and total at once.
        totals << KeySlot{c, QStringLiteral("num%1").arg(totals.size() + 11), true};
    }

    QString header;
    for (int position = 1; position <= ColumnSlots; ++position) {
        if (const ColumnSlot* s = byPosition[position]) {
            // The test is on the position: with position 1 free the line starts with a blank. The
            // detail lines follow the same rule, which keeps captions above their values.
            if (position > 1)
                header += u' ';
            header += separator + CellText(s->column.caption, s->column.alignment, s->column.width);
        }
    }
    run.insert(QStringLiteral("AC"), storedLine(header));

    // Detail rows.
    const ListSelect select = ListSelectBuilder(db_, setting_).build(snapshotId, SelectMode::Rows);
    if (!select.ok())
        throw platform::DbError(select.error);
    Query rows(db_, select.select);
    select.bindTo(rows);
    rows.open();
    QHash<QString, int> fieldIndex; // the select's fields are the list's columns in definition order
    for (int i = 0; i < definition.columns.size(); ++i)
        fieldIndex.insert(definition.columns.at(i).column.toLower(), i);
    // Names are matched in lower case; -1 marks a column the select does not have, which then
    // reads as a null value and an empty text.
    const auto indexOf = [&](const ListColumn& c) { return fieldIndex.value(c.column.toLower(), -1); };
    const auto valueOf = [&](const ListColumn& c) {
        const int i = indexOf(c);
        return i < 0 ? QVariant() : rows.value(rows.recNo(), i);
    };
    const auto textOf = [&](const ListColumn& c) {
        const int i = indexOf(c);
        if (i < 0)
            return QString();
        const QVariant v = rows.value(rows.recNo(), i);
        return rows.numericFields().value(i) ? numberText(v) : ValueText(v);
    };
    int details = 0;
    for (rows.first(); !rows.eof(); rows.next()) {
        QString line;
        int p = 1;
        for (int position = 1; position <= ColumnSlots; ++position) {
            ColumnSlot* s = byPosition[position];
            if (!s)
                continue;
            if (position > 1) {
                ++p;
                line += u' ';
            }
            line += separator + CellText(textOf(s->column), s->column.alignment, s->column.width);
            // p runs along the printed line from 1. Widths 5 and 8 at positions 1 and 2 give
            // starts 1 and 7, with the blank at 6. Each row sets the same starts again; without a
            // detail row they stay 0, and the total lines then place no values.
            s->start = p;
            p += s->column.width;
        }
        QList<std::pair<QString, QVariant>> keys;
        for (const KeySlot& k : sorts) {
            if (k.numeric) {
                keys.append({k.key, storedNumber(valueOf(k.column))});
            } else {
                // The key is cut to 200 characters, and a blank one becomes NULL so that blank and
                // missing values sort and group together.
                const QString t = textOf(k.column).left(200);
                keys.append({k.key, t.trimmed().isEmpty() ? nullText() : QVariant(t)});
            }
        }
        for (const KeySlot& k : totals)
            keys.append({k.key, storedNumber(valueOf(k.column))});
        run.insert(QStringLiteral("BB"), line.isEmpty() ? nullText() : QVariant(LineCut(line)), keys);
        ++details;
    }

    // Finds where a column was printed by its source name. It gives 0 and leaves the width
    // untouched when the column is not shown or no detail row has set a start.
    const auto startOf = [&](const ListColumn& c, int* width) {
        int start = 0;
        for (const ColumnSlot& s : slots) {
            if (s.column.column.compare(c.column, Qt::CaseInsensitive) == 0) {
                start = s.start;
                *width = s.column.width;
            }
        }
        return start;
    };
    // Subtotal rows carry sums in the same num11.. columns, so without this restriction the grand
    // total would count them again.
    const QString detailRows =
        QStringLiteral("FROM zrk_lista_tmp WHERE id = :id AND seged_kod = 'B' AND seged_kod2 = 'B'");

    // Subtotals: one group per value of the break keys.
    QList<const KeySlot*> breaks;
    for (const KeySlot& k : sorts) {
        if (k.column.subtotal)
            breaks << &k;
    }
    if (!breaks.isEmpty() && !totals.isEmpty()) {
        QStringList keyList, sumList;
        for (const KeySlot* k : breaks)
            keyList << k->key;
        for (const KeySlot& t : totals)
            sumList << QStringLiteral("SUM(%1) AS %1").arg(t.key);
        // With ch1 as the break and one total this reads "SELECT ch1, SUM(num11) AS num11 ...
        // GROUP BY ch1". The result fields keep the key names, by which place() looks them up.
        Query groups(db_, QStringLiteral("SELECT %1, %2 %3 GROUP BY %1")
                              .arg(keyList.join(QStringLiteral(", ")), sumList.join(QStringLiteral(", ")),
                                   detailRows));
        groups.bind(QStringLiteral("id"), renderId);
        groups.open();
        for (groups.first(); !groups.eof(); groups.next()) {
            QString values(LineWidth, u' ');
            QString rule(LineWidth, u' ');
            QList<std::pair<QString, QVariant>> keys;
            // Collects each key for storing even when its column is not shown, since the subtotal
            // rows need the break values to sort next to their group. Break values are printed
            // without a rule; totals get dashes as wide as their column.
            const auto place = [&](const KeySlot& k, bool total) {
                const QVariant v = groups.field(k.key).value();
                const QString shown = k.numeric ? numberText(v) : v.toString().trimmed();
                keys.append({k.key, k.numeric ? storedNumber(v)
                                              : (shown.isEmpty() ? nullText() : QVariant(shown.left(200)))});
                int width = 0;
                const int start = startOf(k.column, &width);
                if (start > 0) {
                    values = overwrite(values, start, CellText(shown, k.column.alignment, width));
                    if (total)
                        rule = overwrite(rule, start, QString(width, u'-'));
                }
            };
            for (const KeySlot* k : breaks)
                place(*k, false);
            for (const KeySlot& t : totals)
                place(t, true);
            // The second letters D, F and H sort after the B of the details, giving the rule, the
            // sums and an empty line below each group.
            run.insert(QStringLiteral("BD"), storedLine(rule), keys);
            run.insert(QStringLiteral("BF"), storedLine(values), keys);
            run.insert(QStringLiteral("BH"), nullText(), keys);
        }
    }

    // Grand total.
    if (!totals.isEmpty()) {
        QStringList sumList;
        for (const KeySlot& t : totals)
            sumList << QStringLiteral("SUM(%1) AS %1").arg(t.key);
        Query sums(db_, QStringLiteral("SELECT %1 %2").arg(sumList.join(QStringLiteral(", ")), detailRows));
        sums.bind(QStringLiteral("id"), renderId);
        sums.open();
        QString rule(LineWidth, u' ');
        QString values(LineWidth, u' ');
        int leftmost = LineWidth;
        for (const KeySlot& t : totals) {
            int width = 0;
            const int start = startOf(t.column, &width);
            if (start <= 0)
                continue;
            leftmost = std::min(leftmost, start);
            rule = overwrite(rule, start, QString(width, u'-'));
            const QString sum = sums.isEmpty() ? QString() : numberText(sums.field(t.key).value());
            values = overwrite(values, start, CellText(sum, t.column.alignment, width));
        }
        run.insert(QStringLiteral("DD"), storedLine(rule));
        // The label goes in when the first total starts at 14 or later; at 13 or less the line
        // holds the sums alone. If no total has a place, leftmost is still 400 and the label
        // stands by itself.
        if (leftmost > 13)
            values.replace(0, grandTotalLabel.size(), grandTotalLabel);
        run.insert(QStringLiteral("FF"), storedLine(values));
    }

    run.insert(QStringLiteral("LA"), nullText());
    if (mode == RenderMode::Print) {
        // The marker is indented by 35 blanks in portrait, (89 - 19) / 2, and by 71 in landscape.
        run.insert(QStringLiteral("LB"), storedLine(QString((lineWidth - 19) / 2, u' ') + endMarker));
        // A first row with a negative sor means that the snapshot has no filters; the row still
        // has to exist to name the list.
        const bool hasFilters = !filters.isEmpty() && filters.first().sor >= 0;
        if (hasFilters) {
            run.insert(QStringLiteral("LC"), nullText());
            run.insert(QStringLiteral("LD"), storedLine(filterHeading));
        }
        qsizetype captionWidth = 0;
        for (const SnapshotRow& f : filters)
            captionWidth = std::max(captionWidth, f.caption.size());
        // The rule under the heading is at least 11 characters long and grows with the longest
        // filter line.
        qsizetype widest = 11;
        QStringList echo;
        for (const SnapshotRow& f : filters) {
            QString line =
                PadLeft(f.caption, static_cast<int>(captionWidth), u' ') + u' ' + f.op + u' ' + f.from;
            // From 10 to 20 reads "10-tól 20-ig".
            if (f.op.toUpper() == QLatin1String("BETWEEN"))
                line += QStringLiteral("-tól ") + f.to + QStringLiteral("-ig");
            widest = std::max(widest, line.size());
            echo << line;
        }
        // The rule under the heading comes before the filter lines in the print order (L E, L L).
        if (hasFilters)
            run.insert(QStringLiteral("LE"), storedLine(QString(widest, u'-')));
        for (const QString& line : echo)
            run.insert(QStringLiteral("LL"), storedLine(line));
    }

    // The detail rows had to exist until now, as the sums and column starts come from them.
    // Dropping them before the numbering leaves no gaps in sor.
    if (head.totalsOnly()) {
        Query drop(db_, QStringLiteral("DELETE ") + detailRows);
        drop.bind(QStringLiteral("id"), renderId);
        drop.execSql();
    }

    // The print order: row kind, then the sort keys, the second kind letter before the first key that
    // is no subtotal break (so each group's rows precede its subtotal), the row number last.
    QStringList order{QStringLiteral("seged_kod")};
    bool kindTwo = false;
    // With a break key ch1 and a plain key ch2 the order is seged_kod, ch1, seged_kod2, ch2,
    // seged_id. Were seged_kod2 placed before ch1, the subtotals would gather behind the details
    // of all groups.
    for (const KeySlot& k : sorts) {
        if (!k.column.subtotal && !kindTwo) {
            order << QStringLiteral("seged_kod2");
            kindTwo = true;
        }
        order << nullsFirst(k.key, !k.numeric, k.column.descending);
    }
    if (!kindTwo)
        order << QStringLiteral("seged_kod2");
    order << QStringLiteral("seged_id");
    // The start of the first wrap column in position order, or 0 for no splitting. It relies on
    // starts set by detail rows, hence the test on details, which still counts rows deleted for a
    // totals-only list.
    int wrapAt = 0;
    if (mode == RenderMode::Print && details > 0) {
        for (const ColumnSlot& s : slots) {
            if (s.column.wrap) {
                wrapAt = s.start;
                break;
            }
        }
    }
    // Without a wrap the rows get 1, 2, 3; with one they get 1, 3, 5, leaving each even number
    // free for a continuation line.
    Query number(
        db_, QStringLiteral("UPDATE zrk_lista_tmp AS t SET sor = %1 FROM (SELECT seged_id, "
                            "ROW_NUMBER() OVER (ORDER BY %2) AS rn FROM zrk_lista_tmp WHERE id = :id) AS o "
                            "WHERE t.id = :id2 AND t.seged_id = o.seged_id")
                 .arg(wrapAt > 0 ? QStringLiteral("2 * o.rn - 1") : QStringLiteral("o.rn"),
                      order.join(QStringLiteral(", "))));
    number.bind(QStringLiteral("id"), renderId).bind(QStringLiteral("id2"), renderId);
    number.execSql();

    if (wrapAt > 0) {
        const QString wrapped =
            QStringLiteral("id = :id AND seged_kod || seged_kod2 IN ('AC', 'BB', 'BD', 'BF', 'DD', 'FF')");
        // Copies the part from the wrap column on into a new row just below, before the originals
        // are shortened, because it reads their full text. With wrapAt 41 and indent 4, the row at
        // sor 3 gains a row 4 holding four blanks and characters 41 onward. A blank remainder
        // still makes a row, with a NULL line.
        Query rest(
            db_, QStringLiteral("INSERT INTO zrk_lista_tmp (id, sor, seged_id, seged_kod, seged_kod2, ch400) "
                                "SELECT id, sor + 1, seged_id, seged_kod, seged_kod2, "
                                "CASE WHEN TRIM(SUBSTR(ch400, :a1)) = '' THEN NULL "
                                "ELSE SUBSTR(:indent || SUBSTR(ch400, :a2), 1, 400) END "
                                "FROM zrk_lista_tmp WHERE ") +
                     wrapped);
        rest.bind(QStringLiteral("a1"), wrapAt)
            .bind(QStringLiteral("indent"), QString(indent, u' '))
            .bind(QStringLiteral("a2"), wrapAt)
            .bind(QStringLiteral("id"), renderId);
        rest.execSql();
        // Cuts the originals to the characters before the wrap column, 1 to 40 in that case. The
        // odd sor picks them out, since the continuation rows share their kind letters and
        // seged_id.
        Query first(
            db_, QStringLiteral("UPDATE zrk_lista_tmp SET ch400 = CASE WHEN TRIM(SUBSTR(ch400, 1, :n1)) = '' "
                                "THEN NULL ELSE SUBSTR(ch400, 1, :n2) END WHERE sor % 2 = 1 AND ") +
                     wrapped);
        first.bind(QStringLiteral("n1"), wrapAt - 1)
            .bind(QStringLiteral("n2"), wrapAt - 1)
            .bind(QStringLiteral("id"), renderId);
        first.execSql();
    }

    // An exception anywhere above skips this commit, so a half-built render is never committed
    // here.
    transaction.commit();
    return renderId;
}

} // namespace listgen
