#include "platform/data/DbError.h"

#include <QSqlError>

namespace platform {

DbError::DbError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), message_(message), statement_(statement)
{
}

QString engineMessage(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

} // namespace platform
