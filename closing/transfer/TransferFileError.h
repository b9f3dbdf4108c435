#pragma once

#include <QString>

#include <stdexcept>

namespace transfer {

// A transfer file that cannot be written as its layout demands (a value wider than its field, a date
// outside the layout's range, an unwritable path). The message is the user's; nothing was written.
class TransferFileError : public std::runtime_error {
public:
    explicit TransferFileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace transfer
