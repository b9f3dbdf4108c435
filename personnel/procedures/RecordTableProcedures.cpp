// Stand-ins of the procedures behind the person record's table pages: the absence fee per hour, the
// collection of non-regular income, the income certificate and the supplement of non-regular income.
// The printouts are work-list layout rows (zrk_wlista1) that the list printer lays out.
#include "personnel/procedures/RecordTableProcedures.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDateTime>

#include <cmath>

namespace database {

namespace recordtables {

QString regularIncomeCondition()
{
    return QStringLiteral("SUBSTR(t.dio, 2, 1) = 'I' AND t.admod = 1");
}

QString nonRegularIncomeCondition()
{
    return QStringLiteral("SUBSTR(t.dio2, 1, 1) = 'I'");
}

QString monthlyIncomeSql()
{
    const QString sum =
        QStringLiteral("COALESCE(SUM(CASE WHEN j.ev = %1 AND %2 THEN j.osszeg ELSE 0 END), 0)");
    return QStringLiteral("SELECT m.ho AS ho, m.honev AS honev, ") +
           sum.arg(QStringLiteral(":prev1"), regularIncomeCondition()) + QStringLiteral(" AS rend1, ") +
           sum.arg(QStringLiteral(":cur1"), regularIncomeCondition()) + QStringLiteral(" AS rend2, ") +
           sum.arg(QStringLiteral(":prev2"), nonRegularIncomeCondition()) + QStringLiteral(" AS nrend1, ") +
           sum.arg(QStringLiteral(":cur2"), nonRegularIncomeCondition()) +
           QStringLiteral(" AS nrend2 FROM zrk_pszak m "
                          "LEFT JOIN zrk_jogc j ON j.honap = m.ho AND j.szem_id = :szem "
                          "AND j.ev IN (:prev3, :cur3) "
                          "LEFT JOIN zrk_jt t ON t.jogcim = j.jogcim AND t.tipus = 1 "
                          "WHERE m.ev = :ev AND m.azonosito = 0 GROUP BY m.ho, m.honev ORDER BY m.ho");
}

int absenceFeePerHour(platform::Connection& db, int person)
{
    using platform::Query;
    Query latest(db, QStringLiteral("SELECT MAX(ev) FROM zrk_havi WHERE szem_id = :p "
                                    "AND COALESCE(atlidou, tavbai, 0) > 0"));
    latest.bind(QStringLiteral("p"), person).open();
    Query who(db, QStringLiteral("SELECT tavtelj, torzsber FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    const double multiplier = who.isEmpty() || who.field(0).asFloat() <= 0 ? 1.0 : who.field(0).asFloat();
    double fee = 0;
    if (!latest.isEmpty() && !latest.field(0).isNull()) {
        const int year = latest.field(0).asInt();
        Query sums(
            db, QStringLiteral("SELECT SUM(COALESCE(atloszu, tavbao, 0)), SUM(COALESCE(atlidou, tavbai, 0)) "
                               "FROM zrk_havi WHERE szem_id = :p AND ev BETWEEN :from AND :to"));
        sums.bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("from"), year - 1)
            .bind(QStringLiteral("to"), year)
            .open();
        const double amount = platform::PlainNumberText(sums.field(0).value()).toDouble();
        const double hours = platform::PlainNumberText(sums.field(1).value()).toDouble();
        if (hours > 0)
            fee = amount / hours * multiplier;
    } else if (!who.isEmpty()) {
        fee = platform::PlainNumberText(who.field(1).value()).toDouble() / 174.0 * multiplier;
    }
    return static_cast<int>(std::llround(fee));
}

} // namespace recordtables

namespace {

using platform::ParamDirection;
using platform::ParamType;
using platform::ProcedureContext;
using platform::ProcParameter;
using platform::Query;

// Binds the years and the person of monthlyIncomeSql().
void bindMonthlyIncome(Query& q, int year, int person)
{
    for (const char* name : {"prev1", "prev2", "prev3"})
        q.bind(QString::fromLatin1(name), year - 1);
    for (const char* name : {"cur1", "cur2", "cur3"})
        q.bind(QString::fromLatin1(name), year);
    q.bind(QStringLiteral("szem"), person).bind(QStringLiteral("ev"), year);
}

// An amount as whole forints (half away from zero), as text.
QString wholeAmountSql(const QString& expression)
{
    return QStringLiteral("CAST(CAST(ROUND(%1) AS BIGINT) AS TEXT)").arg(expression);
}

// A text padded with blanks on the right, or on the left, to n characters (cut when longer).
QString rightPadSql(const QString& expression, int n)
{
    return QStringLiteral("SUBSTR(COALESCE(%1, '') || '%2', 1, %3)").arg(expression, QString(n, u' ')).arg(n);
}

QString leftPadSql(const QString& expression, int n)
{
    const QString padded = QStringLiteral("('%1' || COALESCE(%2, ''))").arg(QString(n, u' '), expression);
    return QStringLiteral("SUBSTR(%1, LENGTH(%1) - %2, %3)").arg(padded).arg(n - 1).arg(n);
}

// A date column as yyyy.mm.dd (empty when Null).
QString dateTextSql(const QString& column)
{
    return QStringLiteral("COALESCE(REPLACE(SUBSTR(CAST(%1 AS TEXT), 1, 10), '-', '.'), '')").arg(column);
}

// Name, personnel number, tax id and insurance number of a person; empty texts when missing.
struct PersonTexts {
    QString name;
    QString number;
    QString taxId;
    QString insuranceId;
};

PersonTexts personTexts(platform::Connection& db, int person)
{
    Query q(db, QStringLiteral("SELECT nev, szemely, adosz, tajsz FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return {};
    return {q.field(0).asString().trimmed(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
            q.field(3).asString().trimmed()};
}

// One layout row of a work list: a title (blokk1 0), heading (1), line (10) or footer (2; apa_id 0).
void layoutRow(platform::Connection& db, int listId, int ssz, int blokk1, const QString& lista,
               int fontStyle = 0)
{
    Query q(db,
            QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, "
                           "oszlop2, fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, :apa, :ssz, "
                           ":lista, :b1, 0, '', '', :fs1, 0, :fs2, 0)"));
    q.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("apa"), blokk1 == 2 ? 0 : 1)
        .bind(QStringLiteral("ssz"), ssz)
        .bind(QStringLiteral("lista"), lista)
        .bind(QStringLiteral("b1"), blokk1)
        .bind(QStringLiteral("fs1"), fontStyle)
        .bind(QStringLiteral("fs2"), fontStyle)
        .execSql();
}

// The person line and the two footers of a certificate.
void personFooters(platform::Connection& db, int listId, const PersonTexts& p, const QDateTime& now)
{
    layoutRow(db, listId, 1, 2,
              QStringLiteral("Adóazonosító jel: %1   TAJ szám: %2").arg(p.taxId, p.insuranceId));
    layoutRow(db, listId, 2, 2,
              QStringLiteral("Készült: %1").arg(now.toString(QStringLiteral("yyyy.MM.dd HH:mm"))));
}

// ZRK_bf_Tavdij_2013: the person's absence fee per hour (recordtables::absenceFeePerHour) into @tavora.
void absenceFeePerHourProc(ProcedureContext& ctx)
{
    ctx.setOut(QStringLiteral("@tavora"),
               recordtables::absenceFeePerHour(ctx.connection(), ctx.inInt(QStringLiteral("@szem_id"))));
}

// ZRK_list_nr: (re)writes the person's non-regular income items of the year in zrk_list_nrjov: one row
// per pay item of the year whose pay element is non-regular income (tipus 1, 'I' at position 1 of
// dio2), with the item's id, month, element and amount and the paid month (yyyy.mm). Items that are
// gone lose their row; rows of items still there keep the period the user gave them.
void collectNonRegularIncome(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int person = ctx.inText(QStringLiteral("@szem_id")).trimmed().toInt();
    const int year = ctx.inInt(QStringLiteral("@ev"));
    const QString items = QStringLiteral("SELECT j.id FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim "
                                         "WHERE j.szem_id = :p2 AND j.ev = :e2 AND t.tipus = 1 AND ") +
                          recordtables::nonRegularIncomeCondition();
    Query gone(db,
               QStringLiteral("DELETE FROM zrk_list_nrjov WHERE szem_id = :p1 AND ev = :e1 AND id NOT IN (") +
                   items + QLatin1Char(')'));
    gone.bind(QStringLiteral("p1"), person)
        .bind(QStringLiteral("e1"), year)
        .bind(QStringLiteral("p2"), person)
        .bind(QStringLiteral("e2"), year)
        .execSql();
    Query kept(db,
               QStringLiteral("UPDATE zrk_list_nrjov SET osszeg = (SELECT j.osszeg FROM zrk_jogc j "
                              "WHERE j.id = zrk_list_nrjov.id), jogcim = (SELECT j.jogcim FROM zrk_jogc j "
                              "WHERE j.id = zrk_list_nrjov.id) WHERE szem_id = :p AND ev = :e"));
    kept.bind(QStringLiteral("p"), person).bind(QStringLiteral("e"), year).execSql();
    Query added(db,
                QStringLiteral("INSERT INTO zrk_list_nrjov (id, szem_id, ev, honap, osszeg, jogcim, kifiz) "
                               "SELECT j.id, j.szem_id, j.ev, j.honap, j.osszeg, j.jogcim, "
                               "CAST(j.ev AS TEXT) || '.' || CASE WHEN j.honap < 10 THEN '0' ELSE '' END || "
                               "CAST(j.honap AS TEXT) FROM zrk_jogc j JOIN zrk_jt t ON t.jogcim = j.jogcim "
                               "WHERE j.szem_id = :p AND j.ev = :e AND t.tipus = 1 AND ") +
                    recordtables::nonRegularIncomeCondition() +
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM zrk_list_nrjov n WHERE n.id = j.id)"));
    added.bind(QStringLiteral("p"), person).bind(QStringLiteral("e"), year).execSql();
}

// A whole amount with its thousands separated by a blank ("-1 234 567"); other text unchanged.
QString groupedThousands(const QString& text)
{
    bool whole = false;
    const qint64 value = text.trimmed().toLongLong(&whole);
    if (!whole)
        return text;
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The amounts of a certificate's lines (oszlop2 of block 10) grouped by thousands.
void groupAmountColumn(platform::Connection& db, int listId)
{
    Query amounts(db, QStringLiteral("SELECT ssz, oszlop2 FROM zrk_wlista1 WHERE id = :id AND blokk1 = 10 "
                                     "ORDER BY ssz"));
    amounts.bind(QStringLiteral("id"), listId).open();
    Query grouped(
        db, QStringLiteral(
                "UPDATE zrk_wlista1 SET oszlop2 = :text WHERE id = :id AND blokk1 = 10 AND ssz = :ssz"));
    for (amounts.first(); !amounts.eof(); amounts.next()) {
        const QString text = amounts.field(1).asString();
        const QString shown = groupedThousands(text);
        if (shown != text)
            grouped.bind(QStringLiteral("text"), shown)
                .bind(QStringLiteral("id"), listId)
                .bind(QStringLiteral("ssz"), amounts.field(0).asInt())
                .execSql();
    }
}

// ZRK_lista_jovig: the income certificate of a person for the list printer's layout '2': the title
// with the person, the heading, four blocks (regular income of the previous year and of the year,
// non-regular income of both) of twelve calendar months with their total, and the footers.
void incomeCertificate(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@id"));
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const int year = ctx.inText(QStringLiteral("@ev")).trimmed().toInt();
    const PersonTexts p = personTexts(db, person);
    layoutRow(db, listId, 1, 0, QStringLiteral("Jövedelemigazolás - %1 (%2)").arg(p.name, p.number), 1);
    layoutRow(db, listId, 2, 1, QStringLiteral("Hónap  Jövedelem (Ft)"), 1);
    // Blocks k = 1..4, rows per block: its title (0), the months (1..12), the total (13).
    const QString amountOf =
        QStringLiteral("CASE k.k WHEN 1 THEN s.rend1 WHEN 2 THEN s.rend2 WHEN 3 THEN s.nrend1 "
                       "ELSE s.nrend2 END");
    Query q(db, QStringLiteral(
                    "WITH k AS (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4), "
                    "s AS (%1) "
                    "INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, oszlop2, "
                    "fontstyle1, fontsize1, fontstyle2, fontsize2) "
                    "SELECT CAST(:id AS INTEGER), 1, 2 + ROW_NUMBER() OVER (ORDER BY r.k, r.pos), '', 10, 0, "
                    "r.o1, r.o2, "
                    "r.fs, 0, r.fs, 0 FROM ("
                    "SELECT k.k AS k, 0 AS pos, CASE k.k WHEN 1 THEN CAST(:t1 AS VARCHAR(80)) "
                    "WHEN 2 THEN CAST(:t2 AS VARCHAR(80)) WHEN 3 THEN CAST(:t3 AS VARCHAR(80)) "
                    "ELSE CAST(:t4 AS VARCHAR(80)) END AS o1, '' AS o2, 1 AS fs FROM k "
                    "UNION ALL SELECT k.k, s.ho, s.honev, %2, 0 FROM k CROSS JOIN s "
                    "UNION ALL SELECT k.k, 13, 'Összesen', %3, 1 FROM k CROSS JOIN s GROUP BY k.k) r")
                    .arg(recordtables::monthlyIncomeSql(), wholeAmountSql(amountOf),
                         wholeAmountSql(QStringLiteral("SUM(") + amountOf + QLatin1Char(')'))));
    q.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("t1"), QStringLiteral("Rendszeres jövedelem %1").arg(year - 1))
        .bind(QStringLiteral("t2"), QStringLiteral("Rendszeres jövedelem %1").arg(year))
        .bind(QStringLiteral("t3"), QStringLiteral("Nem rendszeres jövedelem %1").arg(year - 1))
        .bind(QStringLiteral("t4"), QStringLiteral("Nem rendszeres jövedelem %1").arg(year));
    bindMonthlyIncome(q, year, person);
    q.execSql();
    groupAmountColumn(db, listId);
    personFooters(db, listId, p, ctx.in(QStringLiteral("@mainap")).toDateTime());
}

// ZRK_lista_nrjov_igazolas: the supplement of the employer certificate for the list printer's layout
// '1': the heading Pótlap a "Foglalkoztatói igazoláshoz", the person, and one blank-aligned line per
// non-regular income item of the year and of the year before (year, month, pay element and its name,
// amount, paid, the item's period), then the total.
void supplementSheet(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@id"));
    const int person = ctx.inInt(QStringLiteral("@szem_id"));
    const int year = ctx.inText(QStringLiteral("@ev")).trimmed().toInt();
    const PersonTexts p = personTexts(db, person);
    layoutRow(db, listId, 1, 0, QStringLiteral("Pótlap a \"Foglalkoztatói igazoláshoz\""), 1);
    layoutRow(db, listId, 2, 1, QStringLiteral("%1 (%2)").arg(p.name, p.number), 1);
    // The heading over the columns of the lines below (4, 3, 4 + 24, 12, 10 characters).
    layoutRow(db, listId, 3, 1,
              QStringLiteral("Év").rightJustified(4) + QLatin1Char(' ') +
                  QStringLiteral("Hó").rightJustified(3) + QStringLiteral("  ") +
                  QStringLiteral("Jogcím").leftJustified(29) + QLatin1Char(' ') +
                  QStringLiteral("Összeg").rightJustified(12) + QStringLiteral("  ") +
                  QStringLiteral("Kifizetve").leftJustified(10) + QStringLiteral(" Időszak kezdete - vége"),
              1);
    const QString line =
        leftPadSql(QStringLiteral("CAST(n.ev AS TEXT)"), 4) + QStringLiteral(" || ' ' || ") +
        leftPadSql(QStringLiteral("CAST(n.honap AS TEXT)"), 3) + QStringLiteral(" || '  ' || ") +
        leftPadSql(QStringLiteral("CAST(n.jogcim AS TEXT)"), 4) + QStringLiteral(" || ' ' || ") +
        rightPadSql(QStringLiteral("t.nev"), 24) + QStringLiteral(" || ' ' || ") +
        leftPadSql(wholeAmountSql(QStringLiteral("n.osszeg")), 12) + QStringLiteral(" || '  ' || ") +
        rightPadSql(QStringLiteral("n.kifiz"), 10) + QStringLiteral(" || ' ' || ") +
        dateTextSql(QStringLiteral("n.iszaktol")) + QStringLiteral(" || ' - ' || ") +
        dateTextSql(QStringLiteral("n.iszakig"));
    Query lines(db, QStringLiteral(
                        "INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, oszlop2, "
                        "fontstyle1, fontsize1, fontstyle2, fontsize2) "
                        "SELECT CAST(:id AS INTEGER), 1, 3 + ROW_NUMBER() OVER (ORDER BY n.ev, n.honap, "
                        "n.jogcim, n.id), ") +
                        line +
                        QStringLiteral(", 10, 0, '', '', 0, 0, 0, 0 FROM zrk_list_nrjov n "
                                       "LEFT JOIN zrk_jt t ON t.jogcim = n.jogcim "
                                       "WHERE n.szem_id = :p AND n.ev BETWEEN :from AND :to"));
    lines.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("from"), year - 1)
        .bind(QStringLiteral("to"), year)
        .execSql();
    Query total(db, QStringLiteral("SELECT COUNT(*), SUM(osszeg) FROM zrk_list_nrjov "
                                   "WHERE szem_id = :p AND ev BETWEEN :from AND :to"));
    total.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("from"), year - 1)
        .bind(QStringLiteral("to"), year)
        .open();
    const int count = total.field(0).asInt();
    const qint64 sum = std::llround(platform::PlainNumberText(total.field(1).value()).toDouble());
    layoutRow(db, listId, 4 + count, 10,
              QStringLiteral("Összesen").leftJustified(40) + QStringLiteral("%1").arg(sum, 12), 1);
    personFooters(db, listId, p, ctx.in(QStringLiteral("@mainap")).toDateTime());
}

ProcParameter param(const QString& name, ParamType type, ParamDirection direction = ParamDirection::Input)
{
    ProcParameter p;
    p.name = name;
    p.type = type;
    p.direction = direction;
    return p;
}

} // namespace

void registerRecordTableProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_bf_Tavdij_2013"),
                  {param(QStringLiteral("@szem_id"), ParamType::Integer),
                   param(QStringLiteral("@tavora"), ParamType::Integer, ParamDirection::InputOutput)},
                  &absenceFeePerHourProc});
    registry.add({QStringLiteral("ZRK_list_nr"),
                  {param(QStringLiteral("@szem_id"), ParamType::Text),
                   param(QStringLiteral("@ev"), ParamType::Integer)},
                  &collectNonRegularIncome});
    const QList<ProcParameter> certificate{param(QStringLiteral("@id"), ParamType::Integer),
                                           param(QStringLiteral("@szem_id"), ParamType::Integer),
                                           param(QStringLiteral("@ev"), ParamType::Text),
                                           param(QStringLiteral("@mainap"), ParamType::DateTime)};
    registry.add({QStringLiteral("ZRK_lista_jovig"), certificate, &incomeCertificate});
    registry.add({QStringLiteral("ZRK_lista_nrjov_igazolas"), certificate, &supplementSheet});
}

} // namespace database
