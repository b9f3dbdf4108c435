/*
 * Reads and writes the wage-cost allocation of one year and month through bound SQL statements and
 * two stored procedures. Typed template input is checked by read() and stored through bindInput(),
 * so inserting and changing treat the figures alike. Posting items refer to a template by its
 * code, kept in pfelo_kod, where 0 stands for no tie; the methods that set a tie first look
 * whether the person has a template in the period. The period-wide delete and the procedure calls
 * open a transaction, the other writes here do not.
 */
#include "posting/allocation/WageAllocation.h"

#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace posting {

using platform::Query;

namespace {

// The contribution codes whose items take part in the allocation.
const QString contributionCodes =
    QStringLiteral("'EUH', 'MAJ', 'MEP', 'MSH', 'MNJ', 'MEJ', 'E11', 'E14', 'E25', 'SZO', 'BRN'");

// Fills :ev and :ho, so it fits only statements that name both; the query is handed back so that
// open() or execSql() can be chained on.
Query& bindPeriod(Query& q, const WageAllocation::Period& period)
{
    return q.bind(QStringLiteral("ev"), period.year).bind(QStringLiteral("ho"), period.month);
}

struct Values {
    int code = 0;
    double whole = 0;
    double part = 0;
};

// A blank field counts as 0, while text that is no number throws with the field's label in front,
// so a typing error is not stored as zero.
double figure(const QString& text, const QString& field)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<double> value = platform::NumberFromText(text);
    if (!value)
        throw platform::DbError(
            QStringLiteral("%1: %2").arg(field, platform::NotNumberMessage(text.trimmed())));
    return *value;
}

// Parses code, whole and part in this order and throws at the first bad one. The range of the code
// is left to the callers, which refuse 0 and below.
Values read(const WageAllocation::Input& input)
{
    Values v;
    const std::optional<qint64> code = platform::WholeNumberFromText(input.code);
    if (!code)
        throw platform::DbError(
            QStringLiteral("Kód: %1").arg(platform::NotWholeNumberMessage(input.code.trimmed())));
    v.code = static_cast<int>(*code);
    v.whole = figure(input.whole, input.byTime ? QStringLiteral("Idő") : QStringLiteral("Összeg"));
    v.part = figure(input.part,
                    input.byTime ? QStringLiteral("Felosztott idő") : QStringLiteral("Felosztott Összeg"));
    return v;
}

// Binds the two figures to the columns of the chosen type and 0 to the other pair: by time, 168
// and 120 give ido 168, idoo 120, osszeg 0 and osszeg2 0. Changing a template from time to amount
// therefore also clears its old times.
void bindInput(Query& q, const WageAllocation::Input& input, const Values& v)
{
    q.bind(QStringLiteral("kod"), v.code)
        .bind(QStringLiteral("tipus"), input.byTime ? QStringLiteral("I") : QStringLiteral("O"))
        .bind(QStringLiteral("szla"), input.account)
        .bind(QStringLiteral("f"), input.dimension2)
        .bind(QStringLiteral("d3"), input.dimension3)
        .bind(QStringLiteral("d4"), input.dimension4)
        .bind(QStringLiteral("ido"), input.byTime ? v.whole : 0.0)
        .bind(QStringLiteral("idoo"), input.byTime ? v.part : 0.0)
        .bind(QStringLiteral("osszeg"), input.byTime ? 0.0 : v.whole)
        .bind(QStringLiteral("osszeg2"), input.byTime ? 0.0 : v.part);
}

} // namespace

WageAllocation::Period WageAllocation::startPeriod(int payrollYear, int payrollMonth)
{
    return {payrollYear, payrollMonth > 1 ? payrollMonth - 1 : 1};
}

QList<WageAllocation::Person> WageAllocation::persons() const
{
    // The columns are read by position below, so their order has to match the members of Person.
    Query q(instance_,
            QStringLiteral("SELECT szem_id, szemely, nev FROM zrk_kszt ORDER BY szemely, szem_id"));
    q.open();
    QList<Person> result;
    for (; !q.eof(); q.next())
        result.append({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asString()});
    return result;
}

QList<WageAllocation::Template> WageAllocation::templates(int person, const Period& period) const
{
    Query q(instance_,
            QStringLiteral("SELECT id, kod, tipus, ido, idoo, osszeg, osszeg2, szla, f, d3, d4 FROM "
                           "zrk_pfelo WHERE szem_id = :p AND ev = :ev AND ho = :ho ORDER BY kod, "
                           "tipus, id"));
    q.bind(QStringLiteral("p"), person);
    bindPeriod(q, period).open();
    QList<Template> result;
    for (; !q.eof(); q.next()) {
        Template t;
        t.id = q[QStringLiteral("id")].asInt();
        t.code = q[QStringLiteral("kod")].asInt();
        // A type other than 'I' is read as an amount; the flag then chooses which pair of columns
        // fills whole and part.
        t.byTime = q[QStringLiteral("tipus")].asString() == QLatin1String("I");
        t.whole =
            platform::PlainNumberText(q[t.byTime ? QStringLiteral("ido") : QStringLiteral("osszeg")].value());
        t.part = platform::PlainNumberText(
            q[t.byTime ? QStringLiteral("idoo") : QStringLiteral("osszeg2")].value());
        t.account = q[QStringLiteral("szla")].asString();
        t.dimension2 = q[QStringLiteral("f")].asString();
        t.dimension3 = q[QStringLiteral("d3")].asString();
        t.dimension4 = q[QStringLiteral("d4")].asString();
        result.append(t);
    }
    return result;
}

QList<WageAllocation::Item> WageAllocation::items(int person, const Period& period) const
{
    // Right-aligns the pay element in four places, as the comparison with szoveg needs: 123 is
    // padded to seven characters and cut from position 4, leaving ' 123'; 1234 is cut from
    // position 5 and stays '1234'.
    const QString element = QStringLiteral("SUBSTR('    ' || CAST(e.jogcim AS VARCHAR(10)), "
                                           "LENGTH(CAST(e.jogcim AS VARCHAR(10))) + 1, 4)");
    // An item is listed when characters 27-30 of its text match a pay element with 'I' at position
    // 21 of dio, or characters 27-29 are a contribution code. EXISTS keeps the item to one row
    // even if several elements match, and the brackets around the OR hold both branches to the
    // person and period.
    Query q(instance_,
            QStringLiteral(
                "SELECT id, pfelo_kod, szoveg, tartozik, szla, szla2, szla3, szla4 FROM zrk_pftet t WHERE "
                "t.szem_id = :p AND t.ev = :ev AND t.ho = :ho AND (EXISTS (SELECT 1 FROM zrk_jt e WHERE "
                "SUBSTR(e.dio, 21, 1) = 'I' AND %1 = SUBSTR(t.szoveg, 27, 4)) OR SUBSTR(t.szoveg, 27, 3) "
                "IN (%2)) ORDER BY szoveg, id")
                .arg(element, contributionCodes));
    q.bind(QStringLiteral("p"), person);
    bindPeriod(q, period).open();
    QList<Item> result;
    for (; !q.eof(); q.next()) {
        Item item;
        item.id = q[QStringLiteral("id")].asInt();
        item.code = q[QStringLiteral("pfelo_kod")].asInt();
        item.text = q[QStringLiteral("szoveg")].asString();
        item.amount = platform::PlainNumberText(q[QStringLiteral("tartozik")].value());
        const char* accounts[] = {"szla", "szla2", "szla3", "szla4"};
        for (int i = 0; i < 4; ++i)
            item.accounts[i] = q[QString::fromLatin1(accounts[i])].asString();
        result.append(item);
    }
    return result;
}

bool WageAllocation::insertTemplate(int person, const Period& period, const Input& input) const
{
    // Reading comes before nextId_(), so input that throws or has a code of 0 or below uses up no
    // id.
    const Values v = read(input);
    // Since 0 in pfelo_kod means untied, a template with that code could not be told from no tie.
    if (v.code <= 0)
        return false;
    Query q(instance_,
            QStringLiteral("INSERT INTO zrk_pfelo (id, szem_id, ev, ho, kod, tipus, szla, f, d3, d4, ido, "
                           "idoo, osszeg, osszeg2) VALUES (:id, :p, :ev, :ho, :kod, :tipus, :szla, :f, "
                           ":d3, :d4, :ido, :idoo, :osszeg, :osszeg2)"));
    q.bind(QStringLiteral("id"), nextId_()).bind(QStringLiteral("p"), person);
    bindPeriod(q, period);
    bindInput(q, input, v);
    q.execSql();
    return true;
}

// Rewrites the typed fields only; person, year and month stay as inserted, and the ties in
// zrk_pftet are not touched.
bool WageAllocation::changeTemplate(int id, const Input& input) const
{
    const Values v = read(input);
    if (v.code <= 0)
        return false;
    Query q(instance_,
            QStringLiteral("UPDATE zrk_pfelo SET kod = :kod, tipus = :tipus, szla = :szla, f = :f, d3 = "
                           ":d3, d4 = :d4, ido = :ido, idoo = :idoo, osszeg = :osszeg, osszeg2 = "
                           ":osszeg2 WHERE id = :id"));
    bindInput(q, input, v);
    q.bind(QStringLiteral("id"), id).execSql();
    return true;
}

void WageAllocation::deleteTemplate(int id) const
{
    Query q(instance_, QStringLiteral("DELETE FROM zrk_pfelo WHERE id = :id"));
    q.bind(QStringLiteral("id"), id).execSql();
}

int WageAllocation::deletePeriodTemplates(const Period& period) const
{
    platform::TransactionGuard transaction(instance_);
    Query q(instance_, QStringLiteral("DELETE FROM zrk_pfelo WHERE ev = :ev AND ho = :ho"));
    const int deleted = bindPeriod(q, period).execSql();
    transaction.commit();
    return deleted;
}

bool WageAllocation::hasTemplates(int person, const Period& period) const
{
    Query q(instance_,
            QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo WHERE szem_id = :p AND ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("p"), person);
    bindPeriod(q, period).open();
    return q.field(0).asInt() > 0;
}

// Only the presence of some template is checked, not of one with this code, so the caller has to
// pass a fitting code.
void WageAllocation::assignAll(int person, const Period& period, int code) const
{
    if (!hasTemplates(person, period))
        return;
    Query q(
        instance_,
        QStringLiteral("UPDATE zrk_pftet SET pfelo_kod = :kod WHERE szem_id = :p AND ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("kod"), code).bind(QStringLiteral("p"), person);
    bindPeriod(q, period).execSql();
}

void WageAllocation::assignItem(int person, const Period& period, int item, int code, bool inherit) const
{
    if (!hasTemplates(person, period))
        return;
    // The inheriting form also reaches the rows whose apa_id is this item, one level down. Both
    // parameters carry the item's id, and :apa is bound only where the statement has it.
    Query q(instance_,
            inherit ? QStringLiteral("UPDATE zrk_pftet SET pfelo_kod = :kod WHERE id = :id OR apa_id = :apa")
                    : QStringLiteral("UPDATE zrk_pftet SET pfelo_kod = :kod WHERE id = :id"));
    q.bind(QStringLiteral("kod"), code).bind(QStringLiteral("id"), item);
    if (inherit)
        q.bind(QStringLiteral("apa"), item);
    q.execSql();
}

// Asks for no template, unlike the two methods above, so ties can still be dropped after the
// person's last template is gone.
void WageAllocation::clearAll(int person, const Period& period) const
{
    Query q(
        instance_,
        QStringLiteral("UPDATE zrk_pftet SET pfelo_kod = 0 WHERE szem_id = :p AND ev = :ev AND ho = :ho"));
    q.bind(QStringLiteral("p"), person);
    bindPeriod(q, period).execSql();
}

int WageAllocation::receivedCount(const Period& period) const
{
    Query q(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_fogad_kvd WHERE ev = :ev AND ho = :ho"));
    bindPeriod(q, period).open();
    return q.field(0).asInt();
}

int WageAllocation::templateCount(const Period& period) const
{
    Query q(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_pfelo WHERE ev = :ev AND ho = :ho"));
    bindPeriod(q, period).open();
    return q.field(0).asInt();
}

// With 12 received rows and no template this is true; a single template of any person in the
// period makes it false. takeOver() does not check it, so the caller has to ask first.
bool WageAllocation::takeOverMode(const Period& period) const
{
    return receivedCount(period) > 0 && templateCount(period) == 0;
}

// Both procedures take the year and month under the same parameter names. The commit follows
// execProc(), so a call that throws does not reach it.
void WageAllocation::callProcedure(const QString& name, const Period& period) const
{
    platform::TransactionGuard transaction(instance_);
    platform::StoredProc proc(instance_, name);
    proc.declareParameters();
    proc.param(QStringLiteral("@xbev")).setValue(period.year);
    proc.param(QStringLiteral("@xbho")).setValue(period.month);
    proc.execProc();
    transaction.commit();
}

void WageAllocation::takeOver(const Period& period) const
{
    callProcedure(QStringLiteral("ZRK_berfelosztashoz_fogad_kvd"), period);
}

void WageAllocation::allocate(const Period& period) const
{
    callProcedure(QStringLiteral("ZRK_berfelosztashoz_felad"), period);
}

} // namespace posting
