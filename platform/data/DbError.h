#pragma once

#include <QString>

#include <stdexcept>

class QSqlError;

namespace platform {

// A database error: the engine's own message and the statement that raised it.
// It never carries a connection string or a password.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& statement = {});

    QString message() const { return message_; }
    QString statement() const { return statement_; }

private:
    QString message_;
    QString statement_;
};

// The engine's own text of a Qt Sql error, tidied.
QString engineMessage(const QSqlError& error);
// An engine's text with blank lines, indentation and an empty "()" (a missing SQL state) removed.
QString tidyEngineText(const QString& text);

} // namespace platform
