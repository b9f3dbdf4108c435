/*
 * Reads and writes the ledger accounts and posting flags of pay elements in zrk_jt. The list and
 * the single record are read here by SQL over the given connection, while saves and account-name
 * lookups go to master_, which is built on the same connection. The dio column carries the flags
 * by position, so load() splits it into booleans and save() hands those on.
 */
#include "posting/accounts/PayElementAccounts.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace posting {

using platform::Query;

PayElementAccounts::PayElementAccounts(platform::Connection& instance, PayElements::Stamp stamp)
    : instance_(instance), master_(instance, std::move(stamp))
{
}

QList<PayElementAccounts::Element> PayElementAccounts::elements() const
{
    Query q(instance_, QStringLiteral("SELECT jogcim, nev FROM zrk_jt ORDER BY jogcim"));
    q.open();
    QList<Element> result;
    for (; !q.eof(); q.next())
        result.append({q.field(0).asInt(), q.field(1).asString()});
    return result;
}

PayElementAccounts::Posting PayElementAccounts::load(int code) const
{
    Query q(instance_, QStringLiteral("SELECT szla, eszla, dio FROM zrk_jt WHERE jogcim = :j"));
    q.bind(QStringLiteral("j"), code).open();
    Posting p;
    if (q.isEmpty())
        return p;
    p.debit = q[QStringLiteral("szla")].asString().trimmed();
    p.credit = q[QStringLiteral("eszla")].asString().trimmed();
    const QString dio = q[QStringLiteral("dio")].asString();
    p.flags = dio.trimmed();
    // Positions count from 1, so position 20 reads index 19. The untrimmed dio is used because
    // removing leading blanks would shift the flags. Past the end mid() gives an empty string,
    // which reads as false.
    const auto at = [&dio](int position) { return dio.mid(position - 1, 1) == QLatin1String("I"); };
    p.itemised = at(20);
    p.distributed = at(21);
    p.ledger = at(22);
    return p;
}

void PayElementAccounts::save(int code, const Posting& values) const
{
    const auto account = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
    };
    master_.savePosting(code, values.itemised, values.distributed, values.ledger, account(values.debit),
                        account(values.credit));
}

std::optional<QString> PayElementAccounts::accountName(const QString& number) const
{
    return master_.accountName(number.trimmed());
}

} // namespace posting
