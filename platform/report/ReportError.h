#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A fault of a report template or of the data handed to it: a malformed template, an unknown
// dataset, field or variable, or a failed export. The message names the place (line of the
// template, field name) so that the template can be mended.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace platform
