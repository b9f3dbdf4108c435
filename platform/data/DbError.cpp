#include "platform/data/DbError.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace platform {

DbError::DbError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), statement_(statement)
{
}

QString tidyEngineText(const QString& text)
{
    // The PostgreSQL driver appends the SQL state in parentheses, "()" when there is none, and the
    // client library indents its hint lines with a tab.
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString tidy = line.trimmed();
        while (tidy.endsWith(QLatin1String("()"))) {
            tidy.chop(2);
            tidy = tidy.trimmed();
        }
        if (!tidy.isEmpty())
            lines << tidy;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {

// The value PostgreSQL quotes in a conversion error, or empty.
QString quotedValue(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral("\"(.*)\""));
    const QRegularExpressionMatch match = quoted.match(text.section(QLatin1Char('\n'), 0, 0));
    return match.hasMatch() ? match.captured(1) : QString();
}

// A value the server could not take as a number or a date, said in the program's words: the clerk
// sees what was wrong instead of the server's conversion message.
QString conversionMessage(const QString& state, const QString& text)
{
    const QString value = quotedValue(text);
    const bool aboutDate = text.contains(QLatin1String("date")) || text.contains(QLatin1String("time"));
    if (state == QLatin1String("22P02") || state == QLatin1String("22007") ||
        state == QLatin1String("22008")) {
        if (aboutDate)
            return value.isEmpty() ? QStringLiteral("Egy dátum nem érvényes.")
                                   : QStringLiteral("A(z) „%1” nem érvényes dátum.").arg(value);
        return value.isEmpty() ? QStringLiteral("Egy érték nem olvasható számként.")
                               : QStringLiteral("A(z) „%1” nem szám.").arg(value);
    }
    if (state == QLatin1String("22003"))
        return value.isEmpty() ? QStringLiteral("Egy szám túl nagy az adatbázis mezőjéhez.")
                               : QStringLiteral("A(z) „%1” túl nagy szám az adatbázis mezőjéhez.").arg(value);
    return {};
}

} // namespace

QString engineMessage(const QSqlError& error)
{
    QString text = tidyEngineText(error.databaseText());
    if (text.isEmpty())
        text = tidyEngineText(error.text());
    const QString converted = conversionMessage(error.nativeErrorCode(), text);
    return converted.isEmpty() ? text : converted;
}

} // namespace platform
