/*
 * Composes a list's SQL from its filter snapshot in fixed stages: source view, field list,
 * conditions, sort list. Column names pass through a catalogue loaded from the database, which
 * turns them into quoted names or reports them missing. Messages gather in one error text, and the
 * build stops at the end of a stage that added any, so the statement is filled in only after all
 * stages succeed. Conditions keeps two parallel texts, one with parameters to run and one with
 * literals to read.
 */
#include "queries/listgen/ListSelect.h"

#include "core/text/DateRoutines.h"
#include "core/text/SqlLiteral.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "queries/listgen/ListValues.h"
#include "queries/listgen/SnapshotRows.h"

#include <QHash>

namespace listgen {

namespace {

using platform::Query;

// The database's own names of a source view's columns, by their name in lower case.
class SourceCatalogue {
public:
    // A view the database does not know leaves found_ false and the column map empty, so each
    // later column lookup fails too.
    SourceCatalogue(platform::Connection& db, const QString& view) : db_(db)
    {
        Query exists(db_, db_.dialect().tableExistsQuery());
        exists.bind(QStringLiteral("table"), view);
        exists.open();
        if (exists.isEmpty())
            return;
        found_ = true;
        name_ = exists.field(0).asString();
        Query columns(db_, db_.dialect().columnNamesQuery());
        columns.bind(QStringLiteral("table"), view);
        columns.open();
        for (columns.first(); !columns.eof(); columns.next()) {
            const QString name = columns.field(QStringLiteral("name")).asString();
            // Keys are in lower case and values keep the database's spelling: a definition may
            // write a name in any case, yet the quoted name matches exactly.
            columns_.insert(name.toLower(), name);
        }
    }

    bool found() const { return found_; }
    // The view's name as the database spells it, quoted.
    QString quotedName() const { return platform::Dialect::quoteIdentifier(name_); }
    // The quoted name of a column of the view; empty when the view has no such column.
    QString column(const QString& name) const
    {
        const auto it = columns_.constFind(name.trimmed().toLower());
        return it == columns_.constEnd() ? QString() : platform::Dialect::quoteIdentifier(*it);
    }

private:
    platform::Connection& db_;
    bool found_ = false;
    QString name_;
    QHash<QString, QString> columns_;
};

QString sourceViewOf(platform::Connection& db, int listId)
{
    // The list head points to its source, whose fiz_nev names the view. A missing head or source
    // gives an empty name, which build reports as noView.
    Query q(db, QStringLiteral("SELECT l.fiz_nev FROM zrk_lista_fej f JOIN zrk_lista l ON l.id = f.lista_id "
                               "WHERE f.id = :id"));
    q.bind(QStringLiteral("id"), listId);
    q.open();
    return q.isEmpty() ? QString() : q.field(QStringLiteral("fiz_nev")).asString().trimmed();
}

// Makes a text of the column for the grid. Text types pass unchanged, a date is cut to its first
// 10 characters (2024-03-05 00:00:00 becomes 2024-03-05), and other types are cast. An empty
// column name still yields an expression, but build has noted the error by then and drops the
// result.
QString previewExpression(const QString& column, const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("V") || t == QLatin1String("VARCHAR"))
        return column;
    if (t == QLatin1String("D") || t == QLatin1String("DATE"))
        return QStringLiteral("SUBSTR(CAST(%1 AS VARCHAR(30)), 1, 10)").arg(column);
    return QStringLiteral("CAST(%1 AS VARCHAR(100))").arg(column);
}

void addError(QString& error, const QString& message)
{
    // The line break goes before a message, not after it, so the text never ends in an empty line.
    if (!error.isEmpty())
        error += QLatin1Char('\n');
    error += message;
}

// The conditions of the snapshot's filters, values bound.
class Conditions {
public:
    // Both references are kept, so the catalogue and the error text must outlive this object.
    Conditions(const SourceCatalogue& catalogue, QString& error) : catalogue_(catalogue), error_(error) {}

    // Adds one filter to both texts. An unknown operator or a missing column is an error even when
    // the filter has no value, because these are tested first. A filter left empty is no error: it
    // adds no condition and so does not narrow the list.
    void add(const SnapshotRow& filter, const QString& columnName, const QString& fieldName, int year,
             int month)
    {
        const QString column = catalogue_.column(columnName);
        const QString named = filter.caption.isEmpty() ? fieldName : filter.caption;
        const QString sql = OperatorSql(filter.op);
        if (sql.isEmpty()) {
            addError(error_,
                     QStringLiteral("A(z) „%1” szűrés műveleti jele ismeretlen: %2").arg(named, filter.op));
            return;
        }
        if (column.isEmpty()) {
            addError(error_,
                     QStringLiteral("A(z) „%1” szűrés mezője (%2) nincs a nézetben.").arg(named, columnName));
            return;
        }
        // A range needs both ends; with one end empty the whole filter is left out. Both ends are
        // read before either is bound, so two bad values give two messages and a bad one leaves no
        // unused parameter behind.
        if (sql == QLatin1String("between")) {
            if (filter.from.isEmpty() || filter.to.isEmpty())
                return;
            const FilterValue from = value(filter, filter.from, named);
            const FilterValue to = value(filter, filter.to, named);
            if (from.ok() && to.ok())
                between(column, from, to);
            return;
        }
        // This operator is a marker, not SQL. The period code in from is turned into a first and a
        // last day, using the payroll year and month, and becomes an ordinary between. A code that
        // gives no range leaves the filter out without a message.
        if (sql == QLatin1String("between_d")) {
            if (!IsMacroType(filter.type))
                return;
            const auto range = PeriodMacroRange(filter.from, year, month);
            if (!range)
                return;
            between(column, dateValue(range->first), dateValue(range->second));
            return;
        }
        if (filter.from.isEmpty())
            return;
        const FilterValue v = value(filter, filter.from, named);
        if (!v.ok())
            return;
        // For the first value with operator = this appends "and column = :f1" to text_, and the
        // same with the literal to readable_.
        const QString name = bind(v.value);
        text_ += QStringLiteral(" and %1 %2 :%3").arg(column, sql, name);
        readable_ += QStringLiteral(" and %1 %2 %3").arg(column, sql, v.readable);
    }

    // The neutral 1=1 lets each condition start with " and ", and keeps the where clause valid
    // when there are no filters.
    QString text_ = QStringLiteral("1=1");
    QString readable_ = QStringLiteral("1=1");
    QList<std::pair<QString, QVariant>> bindings_;

private:
    const SourceCatalogue& catalogue_;
    QString& error_;

    // The date itself is bound; its quoted text serves the readable statement.
    static FilterValue dateValue(const QDate& date) { return {QVariant(date), QuoteSqlText(DateText(date))}; }

    FilterValue value(const SnapshotRow& filter, const QString& text, const QString& named)
    {
        // A value that cannot be read is reported here, so callers just test ok() and add nothing.
        FilterValue v = ReadFilterValue(filter.type, text);
        if (!v.ok())
            addError(error_, IsDateFilterType(filter.type)
                                 ? QStringLiteral("A(z) „%1” szűrés értéke nem dátum: %2").arg(named, text)
                                 : QStringLiteral("A(z) „%1” szűrés értéke nem szám: %2").arg(named, text));
        return v;
    }

    QString bind(const QVariant& value)
    {
        // The number follows the count of values bound so far: f1, f2, f3. A name is therefore
        // unique within the statement, and a range takes two in a row.
        const QString name = QStringLiteral("f%1").arg(bindings_.size() + 1);
        bindings_.append({name, value});
        return name;
    }

    void between(const QString& column, const FilterValue& from, const FilterValue& to)
    {
        const QString a = bind(from.value);
        const QString b = bind(to.value);
        text_ += QStringLiteral(" and %1 between :%2 and :%3").arg(column, a, b);
        readable_ += QStringLiteral(" and %1 between %2 and %3").arg(column, from.readable, to.readable);
    }
};

} // namespace

void ListSelect::bindTo(platform::Query& query) const
{
    for (const auto& [name, value] : bindings)
        query.bind(name, value);
}

ListSelectBuilder::ListSelectBuilder(platform::Connection& db, std::function<QString(const QString&)> setting)
    : db_(db), setting_(std::move(setting))
{
}

// Returns either a complete statement or the messages, with the select left empty. Missing columns
// do not stop a stage at once, so one run can report several of them.
ListSelect ListSelectBuilder::build(int snapshotId, SelectMode mode) const
{
    ListSelect result;
    const SnapshotRows snapshot(db_, {});
    const QList<SnapshotRow> filters = snapshot.rows(snapshotId);
    // The list is known from the snapshot's first row, even if that row is later skipped as a
    // filter. An empty snapshot goes on with list 0.
    const int listId = filters.isEmpty() ? 0 : filters.first().listId;
    const ListDefinition definition = ListDefinition::read(db_, listId);

    const QString view = sourceViewOf(db_, listId);
    if (view.isEmpty()) {
        addError(result.error, noView);
        return result;
    }
    const SourceCatalogue catalogue(db_, view);
    // The name must both exist and pass the identifier check; either failure gives the same
    // message.
    if (!catalogue.found() || !platform::Dialect::isSafeIdentifier(view)) {
        addError(result.error, QStringLiteral("A(z) %1 nézet nincs az adatbázisban.").arg(view));
        return result;
    }
    // Returns the quoted column, or notes the error and returns an empty text so the caller's loop
    // can go on to the next column.
    const auto checked = [&](const ListColumn& c) {
        const QString column = catalogue.column(c.column);
        if (column.isEmpty())
            addError(result.error, QStringLiteral("A(z) „%1” oszlop (%2) nincs a(z) %3 nézetben.")
                                       .arg(c.caption, c.column, view));
        return column;
    };

    // Field list.
    QStringList fields;
    if (mode == SelectMode::Rows) {
        for (const ListColumn& c : definition.columns)
            fields << checked(c);
    } else if (mode == SelectMode::Text) {
        for (const ListColumn& c : definition.shownByPosition())
            fields << checked(c);
    } else if (mode == SelectMode::Preview) {
        QStringList expressions;
        for (const ListColumn& c : definition.shownByPosition()) {
            if (c.preview)
                expressions << previewExpression(checked(c), c.type);
        }
        // Pads the fields to at least 30 by repeating the first expression. With 3 preview
        // columns, mz1 to mz3 are their own and mz4 to mz30 repeat mz1's; with 32 there are 32
        // fields and no padding.
        for (int n = 1; n <= std::max<qsizetype>(30, expressions.size()); ++n) {
            const QString e = n <= expressions.size() ? expressions.at(n - 1) : expressions.value(0);
            fields << QStringLiteral("%1 mz%2").arg(e).arg(n);
        }
        // Without preview columns the loop made 30 fields with no expression; clearing them leads
        // to the noColumns message below.
        if (expressions.isEmpty())
            fields.clear();
    } else {
        // Counting needs no column of the definition, so a list with none can still be counted.
        fields << QStringLiteral("Count(*) db");
    }
    if (!result.error.isEmpty())
        return result;
    if (fields.isEmpty()) {
        addError(result.error, noColumns);
        return result;
    }

    // Conditions.
    const auto periodNumber = [this](const char* key) {
        // A missing setting function, or a value that is not a number, gives 0.
        bool ok = false;
        const int n = setting_ ? setting_(QString::fromLatin1(key)).trimmed().toInt(&ok) : 0;
        return ok ? n : 0;
    };
    const int year = periodNumber("PWNAPEV");
    const int month = periodNumber("PWNAPHO");
    QHash<int, std::pair<QString, QString>> fieldsById; // the snapshot's fields: column and name
    {
        // Field ids are looked up within the list's own source, so a filter on a field of another
        // source is not found and is skipped below.
        Query q(db_, QStringLiteral("SELECT id, fiz_nev, nev FROM zrk_lista_mezo WHERE lista_id = :source"));
        q.bind(QStringLiteral("source"), definition.head.sourceId);
        q.open();
        for (q.first(); !q.eof(); q.next())
            fieldsById.insert(q.field(QStringLiteral("id")).asInt(),
                              {q.field(QStringLiteral("fiz_nev")).asString().trimmed(),
                               q.field(QStringLiteral("nev")).asString().trimmed()});
    }
    Conditions conditions(catalogue, result.error);
    for (const SnapshotRow& filter : filters) {
        const auto field = fieldsById.constFind(filter.fieldId);
        // Rows with a negative sor are not conditions.
        if (filter.sor < 0 || field == fieldsById.constEnd())
            continue;
        conditions.add(filter, field->first, field->second, year, month);
    }
    if (!result.error.isEmpty())
        return result;

    // Sort list: every sort level, shown or not.
    QStringList sorts;
    // Sort columns are checked in each mode, even for a count, and may be ones the field list left
    // out. A missing one fails the build here.
    for (const ListColumn& c : definition.sortKeys()) {
        const QString column = checked(c);
        sorts << (c.descending ? column + QStringLiteral(" desc") : column);
    }
    if (!result.error.isEmpty())
        return result;

    const QString from = catalogue.quotedName();
    const QString fieldList = fields.join(QLatin1Char(','));
    // All three parts go into one arg call, which replaces them in a single pass. Chained calls
    // would also replace a %1 or %2 inside a filter literal.
    result.select =
        QStringLiteral("select %1\r\n from %2\r\n where %3").arg(fieldList, from, conditions.text_);
    result.readable =
        QStringLiteral("select %1\r\n from %2\r\n where %3").arg(fieldList, from, conditions.readable_);
    result.bindings = conditions.bindings_;
    // The order stays apart from the select, so a caller can run the statement with or without it.
    if (!sorts.isEmpty())
        result.orderBy = QStringLiteral(" order by ") + sorts.join(QStringLiteral(", "));
    return result;
}

QString ListSelectBuilder::test(const ListSelect& select) const
{
    // A failed build has no statement to run, so its own messages are the answer.
    if (!select.ok())
        return select.error;
    try {
        Query q(db_, select.select);
        select.bindTo(q);
        // Opening makes the database run the statement with its real values, which brings out
        // errors the name checks cannot see. The order is not part of this test.
        q.open();
        q.close();
        return {};
    } catch (const platform::DbError& e) {
        return e.message();
    }
}

} // namespace listgen
