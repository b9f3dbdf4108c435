/*
 * Writes the address page to the person row and hands its contacts and qualification slots to
 * `PersonContacts`, all under one transaction. `save` builds a single UPDATE whose text depends on
 * whether the full name is to be written, then binds exactly the parameters that text contains.
 * `nameChangeMessage` compares the same trimmed names but touches no data, so it can be asked
 * before saving.
 */
#include "personnel/saves/AddressSave.h"

#include "personnel/saves/PageValues.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

using platform::Query;

namespace {

constexpr int nameWidth = 40;
constexpr int namePartWidth = 20;
// Width limits for postcode, city and street line, reused for each group of three summary columns:
// index 4 (`icimv`) gives 4 % 3 = 1, so 20.
const int summaryWidths[] = {5, 20, 30};

// Turns an empty text into a typed null, so a cleared name part is stored as NULL and not as an
// empty string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace

const QStringList AddressSave::summaryColumns{
    QStringLiteral("acimi"), QStringLiteral("acimv"), QStringLiteral("acimu"),
    QStringLiteral("icimi"), QStringLiteral("icimv"), QStringLiteral("icimu"),
    QStringLiteral("lcimi"), QStringLiteral("lcimv"), QStringLiteral("lcimu")};

AddressSave::AddressSave(platform::Connection& db, std::function<int()> nextId, QString user)
    : db_(db), nextId_(std::move(nextId)), user_(std::move(user))
{
}

QString AddressSave::nameChangeMessage(const AddressPage& page)
{
    const QString name = page.name.trimmed();
    const QString old = page.headerName.trimmed();
    if (name == old)
        return {};
    return QStringLiteral("Figyelem név változás: >>") + old + QStringLiteral("<<   -->   >>") + name +
           QStringLiteral("<<");
}

void AddressSave::save(int personId, const AddressPage& page)
{
    platform::TransactionGuard transaction(db_);
    QString sql = QStringLiteral("UPDATE zrk_kszt SET ");
    for (const QString& column : summaryColumns)
        sql += column + QStringLiteral(" = :") + column + QStringLiteral(", ");
    const QString name = page.name.trimmed();
    // The length is taken after trimming: a changed "Anna" is written, while "Ann" leaves the
    // stored `nev` as it is.
    const bool writeName = name != page.headerName.trimmed() && name.size() > 3;
    if (writeName)
        sql += QStringLiteral("nev = :nev, ");
    sql += QStringLiteral("nev_vez = :vez, nev_ker1 = :ker1, nev_ker2 = :ker2, lmd = :now, lmu = :user "
                          "WHERE szem_id = :p");
    Query q(db_, sql);
    // `value(i)` yields an empty string past the end of the list, so a short `summary` clears the
    // remaining columns.
    for (int i = 0; i < summaryColumns.size(); ++i)
        q.bind(summaryColumns.at(i), pagevalues::Cut(page.summary.value(i), summaryWidths[i % 3]));
    // The `:nev` placeholder exists only under this condition, so the bind has to be guarded by
    // the same flag.
    if (writeName)
        q.bind(QStringLiteral("nev"), name.left(nameWidth));
    q.bind(QStringLiteral("vez"), textOrNull(pagevalues::Cut(page.familyName, namePartWidth)))
        .bind(QStringLiteral("ker1"), textOrNull(pagevalues::Cut(page.givenName1, namePartWidth)))
        .bind(QStringLiteral("ker2"), textOrNull(pagevalues::Cut(page.givenName2, namePartWidth)))
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), user_)
        .bind(QStringLiteral("p"), personId);
    q.execSql();

    // Works on the same connection while the transaction is open, so a throw in the contact steps
    // also keeps the person update from being committed.
    PersonContacts contacts(db_, nextId_, user_);
    contacts.storeTypedText(personId, page.phone, PersonContacts::phoneLabel, PersonContacts::phoneType);
    contacts.storeTypedText(personId, page.email, PersonContacts::emailLabel, PersonContacts::emailType);
    contacts.saveSlots(personId, page.slots);
    transaction.commit();
}
