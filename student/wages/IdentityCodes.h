#pragma once

#include <QDate>
#include <QString>

namespace platform {
class Connection;
}

// The database's identity checks as the intake uses them: the error code of ZRK_ell_adoazon or
// ZRK_ell_tajsz, 0 for a valid value; a call that fails counts as 7 and shows nothing.
namespace student {

class IdentityCodes {
public:
    static constexpr int FailedCall = 7;

    explicit IdentityCodes(platform::Connection& instance) : db_(instance) {}

    int taxIdCode(const QString& taxId, const QDate& birthDate) const;
    int tajCode(const QString& taj) const;

private:
    platform::Connection& db_;
};

// A birth date text of the staging table ("1990.03.01", "1990-03-01", with or without a time).
QDate BirthDateOf(const QString& text);

} // namespace student
