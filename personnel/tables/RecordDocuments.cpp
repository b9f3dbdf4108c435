/*
 * Prepares the database rows and work lists behind a person's documents, and counts pay items and
 * requests. Methods that fill a work list draw a new id from nextId_, pass it to the insert or the
 * stored procedure and return it, so that the caller can find the rows again. Requests are
 * zrk_kszt3 rows of type '08', which addRequest writes and requestCount counts.
 */
#include "personnel/tables/RecordDocuments.h"

#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

using platform::Query;

RecordDocuments::RecordDocuments(platform::Connection& instance, std::function<int()> nextId, QString userId)
    : db_(instance), nextId_(std::move(nextId)), userId_(std::move(userId))
{
}

int RecordDocuments::payItemCount(int person)
{
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_jogc WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    // COUNT returns one row even when nothing matches, so the field is read without an empty test.
    return q.field(0).asInt();
}

int RecordDocuments::certificateRow(int person, const QString& dateText)
{
    const int listId = nextId_();
    Query q(db_, QStringLiteral(
                     "INSERT INTO zrk_wlist (id, ssz, n1, n2, ch1, ch2) VALUES (:id, 1, 1, 1, :ch1, :ch2)"));
    // The person's id is stored as text, and "2016.05.31" becomes " 2016.05.31 ".
    q.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("ch1"), QString::number(person))
        .bind(QStringLiteral("ch2"), QLatin1Char(' ') + dateText + QLatin1Char(' '))
        .execSql();
    return listId;
}

int RecordDocuments::requestCount(int person)
{
    // Counts the requests of every period, not those of one month. The type must stay the same as
    // in addRequest.
    Query q(db_, QStringLiteral("SELECT COUNT(*) FROM zrk_kszt3 WHERE szem_id = :p AND tipus = '08'"));
    q.bind(QStringLiteral("p"), person).open();
    return q.field(0).asInt();
}

void RecordDocuments::addRequest(int person, int year, int month)
{
    Query q(db_, QStringLiteral("INSERT INTO zrk_kszt3 (id, szem_id, tipus, kodch, kodch2, crd, cru) "
                                "VALUES (:id, :p, '08', :period, :text, :now, :user)"));
    // The month is padded to two digits: 2016 and 3 give "2016.03". Existing requests are not
    // looked at, so a second call for the same period adds a second row.
    q.bind(QStringLiteral("id"), nextId_())
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("period"), QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0')))
        .bind(QStringLiteral("text"), requestText)
        .bind(QStringLiteral("now"), platform::Clock::now())
        .bind(QStringLiteral("user"), userId_)
        .execSql();
}

int RecordDocuments::declarationList(const QString& procedure, int person, int year)
{
    // Drawn before the run because the procedure receives it twice, as @id and as @n13.
    const int listId = nextId_();
    platform::StoredProc proc(db_, procedure);
    // Comes before the param calls, which address the parameters by name.
    proc.declareParameters();
    proc.param(QStringLiteral("@id")).setValue(listId);
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    proc.param(QStringLiteral("@ev")).setValue(year);
    proc.param(QStringLiteral("@mainap")).setValue(platform::Clock::now());
    proc.param(QStringLiteral("@nt0")).setValue(1);
    proc.param(QStringLiteral("@n13")).setValue(listId);
    proc.execProc();
    return listId;
}

int RecordDocuments::leaveNoticeList(int person, int year)
{
    // Same pattern as declarationList, but with a fixed procedure that gets neither @nt0 nor @n13.
    const int listId = nextId_();
    platform::StoredProc proc(db_, QStringLiteral("ZRK_lista_szab_igazolas"));
    proc.declareParameters();
    proc.param(QStringLiteral("@id")).setValue(listId);
    proc.param(QStringLiteral("@szem_id")).setValue(person);
    proc.param(QStringLiteral("@ev")).setValue(year);
    proc.param(QStringLiteral("@mainap")).setValue(platform::Clock::now());
    proc.execProc();
    return listId;
}
