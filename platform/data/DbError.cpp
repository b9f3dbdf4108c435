#include "platform/data/DbError.h"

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

QString engineMessage(const QSqlError& error)
{
    QString text = tidyEngineText(error.databaseText());
    if (text.isEmpty())
        text = tidyEngineText(error.text());
    return text;
}

} // namespace platform
