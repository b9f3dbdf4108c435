/*
 * Finds the lowest and highest personnel number, unit and payment place in use, looks up the name
 * behind a typed end, and turns three pairs of ends into a list condition. The Range value is the
 * index shared by the bounds, the columns and the code types. condition converts the texts without
 * checking them, so acceptable has to pass first.
 */
#include "personnel/tables/RangeFilter.h"

#include "platform/data/Query.h"

using platform::Query;

namespace {

// Indexed by Range, as is codeTypes; the order of both must follow the enum.
const char* const columns[3] = {"szemely", "szerv", "kifh"};
// The Person entry is only a filler: persons are looked up in zrk_kszt, not by a code type in
// zrk_kod.
const char* const codeTypes[3] = {"", "S", "K"};

// Blank text, "12.5" or a number beyond 64 bits returns false; " 12 " gives 12.
bool wholeNumber(const QString& text, qint64* value)
{
    bool ok = false;
    *value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

RangeFilter::RangeFilter(platform::Connection& instance) : db_(instance) {}

RangeFilter::End RangeFilter::person(bool highest)
{
    // With no personnel numbers the inner MIN or MAX is Null, which matches no row, so the End
    // stays empty.
    Query q(db_, QStringLiteral(
                     "SELECT szemely, nev FROM zrk_kszt WHERE szemely = (SELECT %1(szemely) FROM zrk_kszt)")
                     .arg(highest ? QStringLiteral("MAX") : QStringLiteral("MIN")));
    q.open();
    if (q.isEmpty())
        return {};
    return {QString::number(q.field(0).asInt()), q.field(1).asString().trimmed()};
}

RangeFilter::End RangeFilter::code(const QString& column, const QString& type, bool highest)
{
    // A column name cannot be a bound value, so it is put into the text; bounds passes names from
    // the fixed list.
    Query q(db_, QStringLiteral("SELECT %1(%2) FROM zrk_kszt")
                     .arg(highest ? QStringLiteral("MAX") : QStringLiteral("MIN"), column));
    q.open();
    // An aggregate returns a row even for an empty table, hence the Null test.
    if (q.isEmpty() || q.field(0).isNull())
        return {};
    const QString value = QString::number(q.field(0).asInt());
    Query name(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :k"));
    name.bind(QStringLiteral("t"), type).bind(QStringLiteral("k"), value.toInt()).open();
    // A code without a zrk_kod row keeps its value and gets an empty name.
    return {value, name.isEmpty() ? QString() : name.field(0).asString().trimmed()};
}

RangeFilter::Bounds RangeFilter::bounds()
{
    Bounds b;
    b.low[Person] = person(false);
    b.high[Person] = person(true);
    for (int r : {Unit, PayPlace}) {
        b.low[r] = code(QString::fromLatin1(columns[r]), QString::fromLatin1(codeTypes[r]), false);
        b.high[r] = code(QString::fromLatin1(columns[r]), QString::fromLatin1(codeTypes[r]), true);
    }
    return b;
}

std::optional<QString> RangeFilter::nameOf(Range range, const QString& value)
{
    qint64 n = 0;
    if (!wholeNumber(value, &n))
        return std::nullopt;
    Query q(db_, range == Person ? QStringLiteral("SELECT nev FROM zrk_kszt WHERE szemely = :v")
                                 : QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = :t AND kod = :v"));
    q.bind(QStringLiteral("v"), n);
    // Only the zrk_kod statement has the :t placeholder.
    if (range != Person)
        q.bind(QStringLiteral("t"), QString::fromLatin1(codeTypes[range]));
    q.open();
    int rows = 0;
    QString name;
    for (q.first(); !q.eof(); q.next()) {
        ++rows;
        name = q.field(0).asString().trimmed();
    }
    // The rows are counted because a duplicate number makes the name ambiguous. A single row with
    // a blank name still counts as found and returns an empty text.
    if (rows != 1)
        return std::nullopt;
    return name;
}

bool RangeFilter::acceptable(const QString (&low)[3], const QString (&high)[3], const bool (&valid)[6])
{
    for (bool v : valid) {
        if (!v)
            return false;
    }
    for (int r = 0; r < 3; ++r) {
        qint64 a = 0;
        qint64 b = 0;
        // Compared as numbers: "9" to "10" passes, though as text "10" sorts first. Equal ends
        // pass too.
        if (!wholeNumber(low[r], &a) || !wholeNumber(high[r], &b) || b < a)
            return false;
    }
    return true;
}

query::Condition RangeFilter::condition(const QString (&low)[3], const QString (&high)[3])
{
    QList<query::Condition> parts;
    for (int r = 0; r < 3; ++r) {
        const query::Column c = query::Column::person(QString::fromLatin1(columns[r]));
        // Both ends are inclusive: "5" and "9" give >= 5 and <= 9.
        parts << query::Condition::compare(c, query::Compare::GreaterOrEqual, low[r].trimmed().toLongLong())
              << query::Condition::compare(c, query::Compare::LessOrEqual, high[r].trimmed().toLongLong());
    }
    return query::Condition::allOf(parts);
}
