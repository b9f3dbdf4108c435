/*
 * Asks the database's own procedures whether a tax number or a TAJ number is valid and returns
 * their error code, turning a failed call into a code as well. BirthDateOf supplies the date that
 * the tax number check needs.
 */
#include "student/wages/IdentityCodes.h"

#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"

#include <QVariant>

namespace student {

int IdentityCodes::taxIdCode(const QString& taxId, const QDate& birthDate) const
{
    try {
        platform::StoredProc check(db_, QStringLiteral("ZRK_ell_adoazon"));
        check.declareParameters();
        check.param(QStringLiteral("@adosz")).setValue(taxId.left(11));
        // An unreadable birth date goes in as null, so the procedure still runs and decides.
        check.param(QStringLiteral("@szuldat"))
            .setValue(birthDate.isValid() ? QVariant(birthDate) : QVariant());
        check.param(QStringLiteral("@hibakod")).setValue(0);
        check.param(QStringLiteral("@hiba")).setValue(QString());
        check.execProc();
        return check.param(QStringLiteral("@hibakod")).asInt();
    } catch (const platform::DbError&) {
        // Since 7 is above 0, a caller that tests for a positive code treats a failed call like an
        // invalid number.
        return FailedCall;
    }
}

int IdentityCodes::tajCode(const QString& taj) const
{
    try {
        platform::StoredProc check(db_, QStringLiteral("ZRK_ell_tajsz"));
        check.declareParameters();
        check.param(QStringLiteral("@tajsz")).setValue(taj.left(10));
        check.param(QStringLiteral("@hibakod")).setValue(0);
        check.param(QStringLiteral("@hiba")).setValue(QString());
        check.execProc();
        return check.param(QStringLiteral("@hibakod")).asInt();
    } catch (const platform::DbError&) {
        return FailedCall;
    }
}

QDate BirthDateOf(const QString& text)
{
    // Cutting to 10 characters drops a time part: "1990-03-01 08:00" becomes "1990-03-01", then
    // "1990.03.01". Text that does not fit the format gives an invalid date.
    QString t = text.trimmed().left(10);
    t.replace(QLatin1Char('-'), QLatin1Char('.'));
    t.replace(QLatin1Char('/'), QLatin1Char('.'));
    return QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
}

} // namespace student
