/*
 * Loads a worker's items marked 'A' once at construction, weighs stored data against a staged
 * record, and keeps the verdict in two flags that apply() turns into updates. The compare calls
 * only raise flags, so their results add up in either order, but they have to run before the
 * worker's rows are overwritten, or the record would be compared with itself. apply() comes last:
 * it queues the outside updates and runs the local one at once. Without pending items the flags
 * stay false and apply() does nothing.
 */
#include "student/takeover/PendingTransfers.h"

#include "core/text/TextRoutines.h"
#include "platform/data/Query.h"

namespace student {

using platform::Query;

namespace {

// Gives the record's text the same cut and trim as the insert into zrk_utalas, so a value
// shortened to the column's width does not look changed. The null that Fitted returns for blank
// text becomes an empty string.
QString fittedText(const char* column, const QString& text)
{
    return Fitted(QStringLiteral("zrk_utalas"), QString::fromLatin1(column), text).toString();
}

} // namespace

PendingTransfers::PendingTransfers(platform::Connection& instance, int personId)
    : db_(instance), personId_(personId)
{
    Query q(db_, QStringLiteral("SELECT id FROM zrk_jogc WHERE szem_id = :s AND mf = 'A' ORDER BY id"));
    q.bind(QStringLiteral("s"), personId).open();
    for (q.first(); !q.eof(); q.next())
        items_.append(q.field(0).asInt());
}

QStringList PendingTransfers::storedAddress(platform::Connection& instance, int personId)
{
    Query q(instance, QStringLiteral("SELECT acimi, acimv, acimu FROM zrk_kszt WHERE szem_id = :s"));
    q.bind(QStringLiteral("s"), personId).open();
    // Three empty entries keep the list as long as the record's in compareAddress, so a missing
    // person row equals a record with a blank address.
    if (q.isEmpty())
        return {QString(), QString(), QString()};
    return {q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
            q.field(2).asString().trimmed()};
}

void PendingTransfers::compareAddress(const QStringList& stored, const StagedRecord& r)
{
    if (!any())
        return;
    const QString kszt = QStringLiteral("zrk_kszt");
    const QStringList record{Fitted(kszt, QStringLiteral("acimi"), r.postcode).toString(),
                             Fitted(kszt, QStringLiteral("acimv"), r.town, 20).toString(),
                             Fitted(kszt, QStringLiteral("acimu"), r.street, 30).toString()};
    if (stored == record)
        confirm_ = true;
    else
        reflag_ = true;
}

int PendingTransfers::compareTransferRow(const StagedRecord& r, NameMatch match)
{
    Query q(db_, QStringLiteral("SELECT nev, acimi, acimv, acimu, bszam, szoveg, bank FROM zrk_utalas WHERE "
                                "szem_id = :s ORDER BY kod, id"));
    q.bind(QStringLiteral("s"), personId_).open();
    const int rows = q.recordCount();
    if (rows == 0 || !any())
        return rows;
    const auto name = [match](const QString& text) {
        return match == NameMatch::CollapsedBlanks ? CollapseSpaces(text).trimmed() : text.trimmed();
    };
    // Only the first target by kod and id counts. The town is cut to 20 characters because
    // replaceTransferRow stores it that way.
    const bool same = name(q.field(0).asString()) == name(fittedText("nev", r.name)) &&
                      q.field(1).asString().trimmed() == fittedText("acimi", r.postcode) &&
                      q.field(2).asString().trimmed() == fittedText("acimv", r.town.left(20)) &&
                      q.field(3).asString().trimmed() == fittedText("acimu", r.street) &&
                      q.field(4).asString().trimmed() == fittedText("bszam", r.account) &&
                      q.field(5).asString().trimmed() == QStringLiteral("munkabér") &&
                      q.field(6).asInt() == PartnerCode(r.paymentMethod);
    if (same)
        confirm_ = true;
    else
        reflag_ = true;
    return rows;
}

void PendingTransfers::reflagWhenPending()
{
    if (any())
        reflag_ = true;
}

void PendingTransfers::apply(int partner, OutsideWrites& outside, const Tell& tell)
{
    if (!any())
        return;
    // Re-flag outranks confirm when both were raised. A status 'ABCDE' becomes '1BCDE' on re-flag
    // and 'AB0DE' otherwise; both forms keep at most 32 characters.
    const QString status =
        reflag_ ? QStringLiteral("'1' || SUBSTR(tulajdonsagok, 2, 31)")
                : QStringLiteral("SUBSTR(tulajdonsagok, 1, 2) || '0' || SUBSTR(tulajdonsagok, 4, 29)");
    for (const int item : items_)
        outside.add({QStringLiteral("UPDATE adok_kapok_fnvb SET tulajdonsagok = ") + status +
                         QStringLiteral(" WHERE jogc_id = :j"),
                     {{QStringLiteral("j"), item}},
                     OutsideWrites::OnFailure::Titled,
                     QStringLiteral("Update hiba"),
                     {}});
    if (!reflag_)
        return;
    // The mark 'B' also takes the items out of the set that the constructor selects, so a later
    // takeover does not find them pending.
    Query q(db_, QStringLiteral(
                     "UPDATE zrk_jogc SET mf = 'B', partner = :partner WHERE szem_id = :s AND mf = 'A'"));
    q.bind(QStringLiteral("partner"), partner).bind(QStringLiteral("s"), personId_);
    RunTitled(q, QStringLiteral("Utalas hiba"), tell);
}

} // namespace student
