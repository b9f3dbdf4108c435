#pragma once

#include <QString>

#include <stdexcept>

namespace efiling {

// A return that cannot be written as asked (a missing field-map row, a value of the wrong kind, a
// mode without a writer). The run stops and saves nothing; the message says why, in the user's words.
class ReturnError : public std::runtime_error {
public:
    explicit ReturnError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace efiling
