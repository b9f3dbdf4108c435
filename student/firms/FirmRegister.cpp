/*
 * Reads and writes the client firms in zrk_ceg over a connection it only borrows, which must
 * therefore outlive the register. The writes do not run the entry check themselves, so a caller
 * asks for it first and writes only when it finds nothing. Deleting is different: it looks for
 * rows that still name the firm on its own and throws if there are some. The automatic number is
 * only worked out from the stored rows and is not reserved until a firm is saved with it.
 */
#include "student/firms/FirmRegister.h"

#include "database/RowWriter.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QSet>
#include <QVariant>

#include <stdexcept>

namespace student {

using platform::Query;

namespace {

// Blank text becomes an invalid QVariant, which stands for NULL, so a field of spaces is not
// stored as an empty string.
QVariant textOrNull(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Shared by insert and update so that both write the same columns. The id is left out because
// insert adds it itself and update uses it as the key.
database::RowValues columnsOf(const Firm& firm)
{
    return {{QStringLiteral("adoszam"), firm.number},
            {QStringLiteral("ugyintezo"), textOrNull(firm.contact)},
            {QStringLiteral("telefon_ugyintezo"), textOrNull(firm.phone)},
            {QStringLiteral("telephely"), textOrNull(firm.site)},
            {QStringLiteral("szekhely"), textOrNull(firm.seat)},
            {QStringLiteral("megnevezes"), textOrNull(firm.name)},
            {QStringLiteral("nytszam"), textOrNull(firm.registry)},
            {QStringLiteral("ertekhatar"), firm.valueLimit}};
}

} // namespace

FirmRegister::FirmRegister(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

QList<Firm> FirmRegister::list() const
{
    Query q(db_, QStringLiteral(
                     "SELECT id, adoszam, ugyintezo, telefon_ugyintezo, szekhely, telephely, "
                     "megnevezes, nytszam, ertekhatar FROM zrk_ceg ORDER BY megnevezes COLLATE hu, id"));
    q.open();
    QList<Firm> firms;
    // Fields are read by their position in the SELECT, which differs from the member order of
    // Firm: field 6, megnevezes, fills the third member. A change to either order must be matched
    // here.
    for (q.first(); !q.eof(); q.next())
        firms << Firm{q.field(0).asInt(),
                      q.field(1).asInt64(),
                      q.field(6).asString().trimmed(),
                      q.field(4).asString().trimmed(),
                      q.field(5).asString().trimmed(),
                      q.field(7).asString().trimmed(),
                      q.field(2).asString().trimmed(),
                      q.field(3).asString().trimmed(),
                      q.field(8).asInt64()};
    return firms;
}

std::optional<FirmProblem> FirmRegister::check(const QString& name, const QString& seat,
                                               const QString& numberText, int changingId) const
{
    if (name.trimmed().isEmpty())
        return FirmProblem{QStringLiteral("megnevezes"), RequiredMessage};
    if (seat.trimmed().isEmpty())
        return FirmProblem{QStringLiteral("szekhely"), RequiredMessage};
    if (numberText.trimmed().isEmpty())
        return FirmProblem{QStringLiteral("adoszam"), RequiredMessage};
    // Compared here rather than by the database, so that both engines ignore the case of accented
    // letters alike.
    Query q(db_, QStringLiteral("SELECT id, megnevezes FROM zrk_ceg"));
    q.open();
    const QString wanted = name.trimmed();
    for (q.first(); !q.eof(); q.next()) {
        // Skipping the firm's own row lets it be saved again under an unchanged name.
        if (q.field(0).asInt() != changingId &&
            q.field(1).asString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return FirmProblem{QStringLiteral("megnevezes"), SameNameMessage};
    }
    return std::nullopt;
}

int FirmRegister::insert(const Firm& firm) const
{
    const int id = nextId_();
    database::RowValues row{{QStringLiteral("id"), id}};
    row << columnsOf(firm);
    database::RowWriter(db_, QStringLiteral("zrk_ceg")).insert(row);
    return id;
}

void FirmRegister::update(const Firm& firm) const
{
    database::RowWriter(db_, QStringLiteral("zrk_ceg"))
        .update({{QStringLiteral("id"), firm.id}}, columnsOf(firm));
}

QString FirmRegister::deleteRefusal(int id) const
{
    // The table name goes into the SQL text because a placeholder cannot stand for one, so these
    // must remain fixed literals. The label has accents and is decoded as UTF-8.
    struct User {
        const char* table;
        const char* what;
    };
    QStringList named;
    for (const User& user : {User{"zrk_dyx_kszt", "diákbér"}, User{"zrk_dyx_telj", "teljesítés"},
                             User{"zrk_tp_emh", "előző munkahely (táppénzalap)"}}) {
        Query q(db_, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ceg_id = :id")
                         .arg(QString::fromLatin1(user.table)));
        q.bind(QStringLiteral("id"), id).open();
        // COUNT yields a row even when nothing matches, so the field is read without an end test.
        // Two performance rows add "2 teljesítés" to the message.
        if (const int count = q.field(0).asInt(); count > 0)
            named << QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(user.what));
    }
    if (named.isEmpty())
        return {};
    return QStringLiteral("A cég nem törölhető, mert még hivatkozik rá: %1.")
        .arg(named.join(QStringLiteral(", ")));
}

void FirmRegister::remove(int id) const
{
    const QString refusal = deleteRefusal(id);
    if (!refusal.isEmpty())
        throw platform::DbError(refusal);
    Query(db_, QStringLiteral("DELETE FROM zrk_ceg WHERE id = :id")).bind(QStringLiteral("id"), id).execSql();
}

qint64 FirmRegister::nextFirmNumber(const QString& startSetting) const
{
    const QString text = startSetting.trimmed();
    // Starts as true because a blank setting skips the conversion that would set it.
    bool ok = true;
    const qint64 start = text.isEmpty() ? 1 : text.toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("A PWCEGAUTOTTOL beállítás értéke nem egész szám: \"%1\".")
                                        .arg(text)
                                        .toStdString());
    // Numbers below the start cannot clash with a candidate, so they are not fetched.
    Query q(db_, QStringLiteral("SELECT adoszam FROM zrk_ceg WHERE adoszam >= :start"));
    q.bind(QStringLiteral("start"), start).open();
    QSet<qint64> taken;
    for (const QVariantList& row : q.rows())
        taken.insert(row.at(0).toLongLong());
    qint64 candidate = start;
    // With start 5 and 5, 6 and 8 taken, this stops at 7; with 5, 6 and 7 taken, at 8.
    while (taken.contains(candidate))
        ++candidate;
    return candidate;
}

} // namespace student
