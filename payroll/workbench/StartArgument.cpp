/*
 * Turns a filter text from the command line into a structured condition, or into a refusal with
 * its reason. parse() reads the text from left to right in rounds of column, sign and value, each
 * round adding one condition; the word "and" starts another round. The whitelist decides both
 * whether a column may appear and how its value is read. The condition is set only after the last
 * round, so one bad part refuses the whole argument and no partial filter gets out.
 */
#include "payroll/workbench/StartArgument.h"

#include "platform/text/ConditionScanner.h"

#include <QDate>
#include <QHash>

#include <limits>

namespace payroll {

namespace {

// Decides how a value is written and bound: Number unquoted as an int, Text quoted as a string,
// Date quoted as a QDate.
enum class Kind { Number, Text, Date };

// The person columns a start argument may compare.
const QHash<QString, Kind>& whitelist()
{
    // The keys are lower case because parse() lowers the typed name before looking it up.
    static const QHash<QString, Kind> columns{
        {QStringLiteral("szem_id"), Kind::Number}, {QStringLiteral("szemely"), Kind::Number},
        {QStringLiteral("szerv"), Kind::Number},   {QStringLiteral("kifh"), Kind::Number},
        {QStringLiteral("allom"), Kind::Number},   {QStringLiteral("munkarend"), Kind::Number},
        {QStringLiteral("jogvi"), Kind::Number},   {QStringLiteral("bszamf"), Kind::Number},
        {QStringLiteral("aktkif"), Kind::Number},  {QStringLiteral("nev"), Kind::Text},
        {QStringLiteral("enev"), Kind::Text},      {QStringLiteral("adosz"), Kind::Text},
        {QStringLiteral("tajsz"), Kind::Text},     {QStringLiteral("szamfa"), Kind::Text},
        {QStringLiteral("szamfb"), Kind::Text},    {QStringLiteral("feor"), Kind::Text},
        {QStringLiteral("szuldat"), Kind::Date},   {QStringLiteral("belep"), Kind::Date},
        {QStringLiteral("kilep"), Kind::Date}};
    return columns;
}

query::Compare compareOf(const QString& op)
{
    if (op == QLatin1String("="))
        return query::Compare::Equal;
    if (op == QLatin1String("<>") || op == QLatin1String("!="))
        return query::Compare::NotEqual;
    if (op == QLatin1String("<"))
        return query::Compare::Less;
    if (op == QLatin1String("<="))
        return query::Compare::LessOrEqual;
    if (op == QLatin1String(">"))
        return query::Compare::Greater;
    // Whatever was not matched above counts as ">=", so a further sign accepted by the scanner
    // needs its own test here.
    return query::Compare::GreaterOrEqual;
}

} // namespace

StartArgument::Result StartArgument::parse(const QString& argument)
{
    Result result;
    // A blank argument leaves both the condition and the refusal empty, which tells it apart from
    // a refused one.
    if (argument.trimmed().isEmpty())
        return result;
    const auto refuse = [&result](const QString& reason) {
        result.condition.reset();
        result.refusal = refusalHeading + reason;
        return result;
    };
    platform::ConditionScanner scan(argument);
    QList<query::Condition> parts;
    while (true) {
        QString column = scan.word(true).toLower();
        // Lowering comes first, so "S.NEV" becomes "s.nev" and then "nev".
        if (column.startsWith(QLatin1String("s.")))
            column = column.mid(2);
        if (column.isEmpty())
            return refuse(QStringLiteral("oszlopnév hiányzik."));
        const auto kind = whitelist().constFind(column);
        if (kind == whitelist().constEnd())
            return refuse(QStringLiteral("a(z) \"%1\" oszlop nem szerepelhet a feltételben.").arg(column));
        const QString op = scan.op();
        if (op.isEmpty())
            return refuse(QStringLiteral("a(z) \"%1\" oszlop után összehasonlító jel kell.").arg(column));
        QVariant value;
        if (*kind == Kind::Number) {
            bool whole = false;
            // Reading 64 bits separates the two refusals: 3000000000 is a whole number and gets
            // the range message, while a text that does not convert at all gets the message about
            // whole numbers.
            const qint64 typed = scan.numberText(false).toLongLong(&whole);
            const std::optional<qint64> n = whole ? std::optional<qint64>(typed) : std::nullopt;
            if (!n)
                return refuse(QStringLiteral("a(z) \"%1\" oszlop egész számmal hasonlítható.").arg(column));
            // The number columns hold 32-bit whole numbers: a larger value would fail in the database.
            if (*n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
                return refuse(QStringLiteral("a(z) \"%1\" oszlop értéke %2 és %3 közé eshet.")
                                  .arg(column)
                                  .arg(std::numeric_limits<qint32>::min())
                                  .arg(std::numeric_limits<qint32>::max()));
            value = static_cast<int>(*n);
        } else {
            const std::optional<QString> text = scan.quoted();
            if (!text)
                return refuse(QStringLiteral("a(z) \"%1\" oszlop aposztrófok közti értékkel hasonlítható.")
                                  .arg(column));
            if (*kind == Kind::Date) {
                // Both notations need two-digit months and days. A date missing from the calendar,
                // such as 2024.02.30, is invalid in both and is refused.
                QDate date = QDate::fromString(*text, QStringLiteral("yyyy.MM.dd"));
                if (!date.isValid())
                    date = QDate::fromString(*text, QStringLiteral("yyyy-MM-dd"));
                if (!date.isValid())
                    return refuse(
                        QStringLiteral("a(z) \"%1\" oszlop dátummal (éééé.hh.nn) hasonlítható.").arg(column));
                value = date;
            } else {
                value = *text;
            }
        }
        // The column name comes from the whitelist and the value is already typed, so no raw piece
        // of the argument enters the condition.
        parts.append(query::Condition::compare(query::Column::person(column), compareOf(op), value));
        if (scan.atEnd())
            break;
        // For "szerv = 1 and nev >= 'K'" the first round ends here on "and", and the second ends
        // at the end of the text with two parts. After an "and" the next round requires a column
        // name again.
        if (scan.word(true).toLower() != QLatin1String("and"))
            return refuse(QStringLiteral("a feltételeket csak \"and\" kapcsolhatja össze."));
    }
    result.condition = query::Condition::allOf(parts);
    return result;
}

} // namespace payroll
