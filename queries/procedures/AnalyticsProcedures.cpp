// Stand-ins of the analytics, the reconciliation list and the pay-card selection: each writes the
// work-list rows its printer reads under the list id it is given, in one call (one transaction).
#include "queries/procedures/AnalyticsProcedures.h"

#include "closing/procedures/run/RunListProcedures.h"
#include "core/procedures/CoreProcedures.h"
#include "core/query/Select.h"
#include "core/settings/InstanceSettings.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "queries/common/CodeList.h"
#include "queries/procedures/WorkListSql.h"

#include <QStringList>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;
using procparams::in;
using query::Column;
using query::Condition;
using worklistsql::groupedWhole;
using worklistsql::LineColumn;
using worklistsql::ListScope;
using worklistsql::wholeSum;

ListScope scopeOf(ProcedureContext& ctx, const QString& periodParameter)
{
    ListScope s;
    s.listId = ctx.inInt(QStringLiteral("@xbid"));
    s.year = ctx.inInt(QStringLiteral("@xbev"));
    s.period = ctx.inInt(periodParameter);
    s.byClosing = ctx.inText(QStringLiteral("@tipus")).trimmed() == QLatin1String("K");
    s.personFrom = ctx.inInt(QStringLiteral("@xbszemtol"));
    s.personTo = ctx.inInt(QStringLiteral("@xbszemig"));
    s.unitFrom = ctx.inInt(QStringLiteral("@xbszervtol"));
    s.unitTo = ctx.inInt(QStringLiteral("@xbszervig"));
    s.placeFrom = ctx.inInt(QStringLiteral("@xbkifhtol"));
    s.placeTo = ctx.inInt(QStringLiteral("@xbkifhig"));
    s.byName = ctx.inInt(QStringLiteral("@xborder")) == 1;
    return s;
}

QString codesText(const std::optional<QList<int>>& codes)
{
    if (!codes)
        return QStringLiteral("mind");
    QStringList texts;
    for (int code : *codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral(", "));
}

QVariantList variants(const QList<int>& values)
{
    QVariantList list;
    for (int v : values)
        list << v;
    return list;
}

const Column ItemElement = Column::of(QStringLiteral("j"), QStringLiteral("jogcim"));

const QString ItemsOfPersons =
    QStringLiteral("FROM zrk_jogc j JOIN zrk_kszt k ON k.szem_id = j.szem_id WHERE ");
const QString ElementName =
    QStringLiteral("COALESCE((SELECT MIN(e.nev) FROM zrk_jt e WHERE e.jogcim = j.jogcim), '')");

// Per element of the condition and person: the person row (amount the sum of osszeg, base the sum
// of alap); then per element a total row of the persons listed. The items are read once.
QString elementRows(const QString& where, const QString& having)
{
    return QStringLiteral(
               "WITH d AS MATERIALIZED (SELECT j.jogcim AS code, k.szem_id AS szem_id, k.szemely AS "
               "szemely, k.nev AS nev, %1 AS amount, %2 AS base %3%4 GROUP BY j.jogcim, k.szem_id, "
               "k.szemely, k.nev %5) "
               "SELECT d.code, 0 AS total, d.szem_id, d.szemely, d.nev, d.amount, d.base FROM d "
               "UNION ALL SELECT d.code, 1, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), "
               "COALESCE((SELECT MIN(e.nev) FROM zrk_jt e WHERE e.jogcim = d.code), '') || ' összesen:', "
               "CAST(SUM(d.amount) AS BIGINT), CAST(SUM(d.base) AS BIGINT) FROM d GROUP BY d.code")
        .arg(wholeSum(QStringLiteral("j.osszeg")), wholeSum(QStringLiteral("j.alap")), ItemsOfPersons, where,
             having);
}

QString rowNumber(const ListScope& s)
{
    return QStringLiteral("ROW_NUMBER() OVER (ORDER BY r.code, r.total, %1)")
        .arg(s.personOrder(QStringLiteral("r")));
}

const QString CodeText = QStringLiteral("CAST(CAST(w.n0 AS INTEGER) AS VARCHAR(10))");
const QString PersonText = QStringLiteral("CAST(w.szemely AS VARCHAR(10))");

// ZRK_jcanal: the pay-element analytics of one closing or month. Headers: the title with the period
// and the codes; per element of the code list (",##," every element) and person its amount (ch0), and
// the element's total row ("<element> összesen:").
void payElementAnalytics(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const ListScope s = scopeOf(ctx, QStringLiteral("@xbfokifsz"));
    const std::optional<QList<int>> codes =
        queries::CodeList::codes(ctx.inText(QStringLiteral("@xbjogcimek")));
    Condition c = s.items();
    if (codes)
        c &= Condition::in(ItemElement, variants(*codes));
    worklistsql::writeHeaders(db, s.listId,
                              {QStringLiteral("Jogcím analitika – ") + s.periodText(),
                               QStringLiteral("Jogcímek: ") + codesText(codes)});

    query::Parameters parameters(QStringLiteral("a"));
    query::Writer writer(QStringLiteral("k"), parameters);
    const QString where = c.write(writer);
    Query rows(
        db, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n1, n2, ch0) "
                           "SELECT CAST(:id AS INTEGER), %1, r.szem_id, r.szemely, r.nev, r.code, r.code, "
                           "r.amount, %2 FROM (%3) r")
                .arg(rowNumber(s), groupedWhole(QStringLiteral("r.amount")), elementRows(where, QString())));
    rows.bind(QStringLiteral("id"), s.listId);
    worklistsql::bindAll(rows, parameters);
    rows.execSql();

    worklistsql::writeOneColumnCopy(
        db, s.listId, QStringLiteral("Jogcím analitika"),
        {LineColumn{QStringLiteral("Jogcím"), CodeText, 6, true},
         LineColumn{QStringLiteral("Dolgozó"), PersonText, 8, true},
         LineColumn{QStringLiteral("Név"), QStringLiteral("w.nev"), 40, false},
         LineColumn{QStringLiteral("Összeg"), QStringLiteral("w.ch0"), 16, true}});
}

// The contributions by code of code table 'K1': the contribution element (type 3) that the payroll
// role setting names, and the year's rate figure (PWBR<year>_<figure>) that the check list applies.
struct Contribution {
    int code;
    const char* roleSetting;
    const char* rateFigure;
};
const Contribution Contributions[] = {
    {1, "PWTBJ300", "TBJ"}, // the employee's social-security contribution
    {2, "PWNYB8LE", "NYJ"}, // its pension part, where booked as an element of its own
    {3, "PWEULE", "EMJ"},   // its health and labour-market part, where booked as an element of its own
};

struct ContributionElement {
    int element = 0;
    const Contribution* contribution = nullptr;
};

// The elements of the chosen contribution codes whose role setting names one.
QList<ContributionElement> contributionElements(platform::Connection& db,
                                                const std::optional<QList<int>>& codes)
{
    const InstanceSettings settings(db);
    QList<ContributionElement> elements;
    for (const Contribution& c : Contributions) {
        if (codes && !codes->contains(c.code))
            continue;
        bool ok = false;
        const int element = settings.read(QString::fromLatin1(c.roleSetting)).trimmed().toInt(&ok);
        if (ok && element > 0)
            elements << ContributionElement{element, &c};
    }
    return elements;
}

Condition contributionItems(const QList<ContributionElement>& elements)
{
    QVariantList codes;
    for (const ContributionElement& e : elements)
        codes << e.element;
    return Condition::in(ItemElement, codes) &&
           Condition::in(ItemElement, query::Select()
                                          .column(QStringLiteral("t.jogcim"))
                                          .from(QStringLiteral("zrk_jt t"))
                                          .where(Condition::equals(
                                              Column::of(QStringLiteral("t"), QStringLiteral("tipus")), 3)));
}

// ZRK_jarulekanal: the contribution analytics, as ZRK_jcanal over the contribution items of the K1
// codes of the list, with the base (ch0) beside the amount (ch1). @HideZeros 'I' leaves out the
// persons whose amount is 0.
void contributionAnalytics(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const ListScope s = scopeOf(ctx, QStringLiteral("@xbfokifsz"));
    const std::optional<QList<int>> codes =
        queries::CodeList::codes(ctx.inText(QStringLiteral("@xbjogcimek")));
    const bool hideZeros = ctx.inText(QStringLiteral("@HideZeros")).trimmed() == QLatin1String("I");
    const Condition c = s.items() && contributionItems(contributionElements(db, codes));
    worklistsql::writeHeaders(db, s.listId,
                              {QStringLiteral("Járulék analitika – ") + s.periodText(),
                               QStringLiteral("Járulékok: ") + codesText(codes)});

    query::Parameters parameters(QStringLiteral("a"));
    query::Writer writer(QStringLiteral("k"), parameters);
    const QString where = c.write(writer);
    const QString having = hideZeros ? QStringLiteral("HAVING SUM(j.osszeg) <> 0") : QString();
    Query rows(db,
               QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n1, n2, n3, ch0, "
                              "ch1) SELECT CAST(:id AS INTEGER), %1, r.szem_id, r.szemely, r.nev, r.code, "
                              "r.code, r.amount, r.base, %2, %3 FROM (%4) r")
                   .arg(rowNumber(s), groupedWhole(QStringLiteral("r.base")),
                        groupedWhole(QStringLiteral("r.amount")), elementRows(where, having)));
    rows.bind(QStringLiteral("id"), s.listId);
    worklistsql::bindAll(rows, parameters);
    rows.execSql();

    worklistsql::writeOneColumnCopy(
        db, s.listId, QStringLiteral("Járulék analitika"),
        {LineColumn{QStringLiteral("Jogcím"), CodeText, 6, true},
         LineColumn{QStringLiteral("Dolgozó"), PersonText, 8, true},
         LineColumn{QStringLiteral("Név"), QStringLiteral("w.nev"), 36, false},
         LineColumn{QStringLiteral("Alap"), QStringLiteral("w.ch0"), 14, true},
         LineColumn{QStringLiteral("Járulék"), QStringLiteral("w.ch1"), 14, true}});
}

// A rate figure ("18.5") in hundredths of a per cent, or nothing when it is not a number.
std::optional<int> hundredths(const QString& text)
{
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return qRound(value * 100);
}

QString percentText(int hundredthsValue)
{
    QString text = QString::number(hundredthsValue / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

// ZRK_jarulekEll: the contribution check list of one month. Per element and person one line (ch0):
// personnel number and name, the base, the booked amount and the amount at the year's rate (the base
// times the rate in whole forints, halves up), then each element's total line. The rates are read
// first; a year without the rate of a chosen contribution is refused.
void contributionCheck(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const ListScope s = scopeOf(ctx, QStringLiteral("@xbho"));
    const std::optional<QList<int>> codes =
        queries::CodeList::codes(ctx.inText(QStringLiteral("@xbjogcimek")));
    const bool hideZeros = ctx.inText(QStringLiteral("@HideZeros")).trimmed() == QLatin1String("I");
    const QList<ContributionElement> elements = contributionElements(db, codes);
    const InstanceSettings settings(db);

    query::Parameters parameters(QStringLiteral("a"));
    query::Writer writer(QStringLiteral("k"), parameters);
    QString rate = QStringLiteral("CASE q.code");
    QString rateText = QStringLiteral("CASE q.code");
    for (const ContributionElement& e : elements) {
        const QString key =
            QStringLiteral("PWBR%1_%2").arg(s.year).arg(QString::fromLatin1(e.contribution->rateFigure));
        const std::optional<int> value = hundredths(settings.read(key));
        if (!value)
            throw platform::DbError(
                QStringLiteral("A(z) %1. év járulékkulcsa (%2) nincs megadva a beállítások "
                               "között, ezért az ellenőrző lista nem készült el.")
                    .arg(s.year)
                    .arg(key));
        rate += QStringLiteral(" WHEN %1 THEN CAST(%2 AS BIGINT)")
                    .arg(writer.bind(e.element), writer.bind(*value));
        rateText +=
            QStringLiteral(" WHEN %1 THEN %2").arg(writer.bind(e.element), writer.bind(percentText(*value)));
    }
    rate += QStringLiteral(" ELSE CAST(0 AS BIGINT) END");
    rateText += QStringLiteral(" ELSE '' END");

    const Condition c = s.items() && contributionItems(elements);
    worklistsql::writeHeaders(db, s.listId,
                              {QStringLiteral("Ellenőrző lista – ") + s.periodText(),
                               QStringLiteral("Járulékok: ") + codesText(codes)});
    const QString where = c.write(writer);
    const QString having = hideZeros ? QStringLiteral("HAVING SUM(j.osszeg) <> 0") : QString();
    // The rate of each row's element, then the amount at that rate.
    const QString rated = QStringLiteral("SELECT q.*, %1 AS rate, %2 AS ratetext FROM (%3) q")
                              .arg(rate, rateText, elementRows(where, having));
    const QString computed =
        QStringLiteral("SELECT p.*, CASE WHEN p.base >= 0 THEN (p.base * p.rate + 5000) / "
                       "10000 ELSE -((-p.base * p.rate + 5000) / 10000) END AS computed "
                       "FROM (%1) p")
            .arg(rated);
    const QString line =
        QStringLiteral("COALESCE(CAST(r.szemely AS VARCHAR(10)) || ' ', '') || r.nev || "
                       "' alap: ' || %1 || ' Ft, levont: ' || %2 || ' Ft, ' || r.ratetext || "
                       "' szerint: ' || %3 || ' Ft'")
            .arg(groupedWhole(QStringLiteral("r.base")), groupedWhole(QStringLiteral("r.amount")),
                 groupedWhole(QStringLiteral("r.computed")));
    Query rows(
        db, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, n1, n2, n3, n4, "
                           "ch0, ch1, ch2, ch3) SELECT CAST(:id AS INTEGER), %1, r.szem_id, r.szemely, "
                           "r.nev, r.code, r.code, r.amount, r.base, r.computed, %2, %3, %4, %5 FROM (%6) r")
                .arg(rowNumber(s), line, groupedWhole(QStringLiteral("r.base")),
                     groupedWhole(QStringLiteral("r.amount")), groupedWhole(QStringLiteral("r.computed")),
                     computed));
    rows.bind(QStringLiteral("id"), s.listId);
    worklistsql::bindAll(rows, parameters);
    rows.execSql();
}

// A list of codes of a reconciliation setting ("12,34" or ",12,34,"): the CASE that takes an item's
// amount when its element is in the list.
QString amountOfCodes(query::Writer& writer, const QString& setting)
{
    const std::optional<QList<int>> codes = queries::CodeList::codes(setting);
    if (!codes || codes->isEmpty())
        return QStringLiteral("0");
    QStringList placeholders;
    for (int code : *codes)
        placeholders << writer.bind(code);
    return QStringLiteral("CASE WHEN j.jogcim IN (%1) THEN j.osszeg ELSE 0 END")
        .arg(placeholders.join(QStringLiteral(", ")));
}

// ZRK_egyeztetolista: the reconciliation list of one closing (year @xbev, closing number @xbfokifsz).
// Per person with items of the closing: ch0 the personnel number, nev the name, ch1 to ch3 the sums
// of the elements of the settings PWEGYEZLIS1 to 3 (entitlements, taxes and contributions, transfers),
// n1 to n3 the same as numbers; then a total row "Összesen:". @xborder 1 orders the persons by name,
// 0 by personnel number.
void reconciliationList(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const InstanceSettings settings(db);
    query::Parameters parameters(QStringLiteral("a"));
    query::Writer writer(QStringLiteral("k"), parameters);
    // Each part of the statement binds its own values.
    QStringList sums;
    for (int part = 0; part < 2; ++part) {
        for (int i = 1; i <= 3; ++i)
            sums << wholeSum(amountOfCodes(writer, settings.read(QStringLiteral("PWEGYEZLIS%1").arg(i))));
    }
    const QString items = QStringLiteral("j.ev = %1 AND j.fokifsz = %2 AND k.szemely > 0");
    const QString personItems = items.arg(writer.bind(ctx.inInt(QStringLiteral("@xbev"))),
                                          writer.bind(ctx.inInt(QStringLiteral("@xbfokifsz"))));
    const QString totalItems = items.arg(writer.bind(ctx.inInt(QStringLiteral("@xbev"))),
                                         writer.bind(ctx.inInt(QStringLiteral("@xbfokifsz"))));
    const QString order = ctx.inInt(QStringLiteral("@xborder")) == 1
                              ? QStringLiteral("r.nev COLLATE hu, r.szemely")
                              : QStringLiteral("r.szemely");
    Query rows(db,
               QStringLiteral(
                   "INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n1, n2, n3, ch0, ch1, ch2, ch3) "
                   "SELECT CAST(:id AS INTEGER), ROW_NUMBER() OVER (ORDER BY r.total, %1), r.szem_id, "
                   "r.szemely, r.nev, r.s1, r.s2, r.s3, COALESCE(CAST(r.szemely AS VARCHAR(10)), ''), "
                   "%2, %3, %4 FROM ("
                   "SELECT 0 AS total, k.szem_id AS szem_id, k.szemely AS szemely, k.nev AS nev, %5 AS s1, "
                   "%6 AS s2, %7 AS s3 %8%9 GROUP BY k.szem_id, k.szemely, k.nev "
                   "UNION ALL SELECT 1, CAST(NULL AS INTEGER), CAST(NULL AS INTEGER), 'Összesen:', %10, "
                   "%11, %12 %8%13) r")
                   .arg(order, groupedWhole(QStringLiteral("r.s1")), groupedWhole(QStringLiteral("r.s2")),
                        groupedWhole(QStringLiteral("r.s3")), sums.at(0), sums.at(1), sums.at(2),
                        ItemsOfPersons, personItems)
                   .arg(sums.at(3), sums.at(4), sums.at(5), totalItems));
    rows.bind(QStringLiteral("id"), listId);
    worklistsql::bindAll(rows, parameters);
    rows.execSql();
}

// ZRK_bak3: the pay cards of the year @xbev of the persons within the ranges (personnel numbers,
// whole names in Hungarian order, organisation units, pay points) whose legal relation and staff
// category are in the code tables 'S1' and 'S2', in the order @xborder (0 personnel number, 1 name):
// each person's card rows under an inner list, and the card's header row under @xbid (n1 the inner
// list, n2 the year, ch1 'N').
void payCards(ProcedureContext& ctx)
{
    platform::Connection& db = ctx.connection();
    const int listId = ctx.inInt(QStringLiteral("@xbid"));
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const auto person = [](const char* name) { return Column::person(QString::fromLatin1(name)); };
    const auto between = [&](const char* column, const QVariant& from, const QVariant& to,
                             query::Collation collation = query::Collation::None) {
        return Condition::compare(person(column), query::Compare::GreaterOrEqual, from, collation) &&
               Condition::compare(person(column), query::Compare::LessOrEqual, to, collation);
    };
    const auto coded = [&](const char* column, const char* type) {
        return Condition::in(person(column), query::Select()
                                                 .column(QStringLiteral("c.kod"))
                                                 .from(QStringLiteral("zrk_kod c"))
                                                 .where(Condition::equals(
                                                     Column::of(QStringLiteral("c"), QStringLiteral("tipus")),
                                                     QString::fromLatin1(type))));
    };
    const Condition c =
        Condition::compare(person("szemely"), query::Compare::Greater, 0) &&
        between("szemely", ctx.inInt(QStringLiteral("@xbszemtol")), ctx.inInt(QStringLiteral("@xbszemig"))) &&
        between("nev", ctx.inText(QStringLiteral("@xbnevtol")), ctx.inText(QStringLiteral("@xbnevig")),
                query::Collation::Hungarian) &&
        between("szerv", ctx.inInt(QStringLiteral("@xbszervtol")), ctx.inInt(QStringLiteral("@xbszervig"))) &&
        between("kifh", ctx.inInt(QStringLiteral("@xbkifhtol")), ctx.inInt(QStringLiteral("@xbkifhig"))) &&
        coded("jogvi", "S1") && coded("allom", "S2");
    query::Select persons;
    persons.column(QStringLiteral("k.szem_id"))
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(c);
    if (ctx.inInt(QStringLiteral("@xborder")) == 1)
        persons.orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian);
    persons.orderBy(QStringLiteral("k.szemely"));
    Query rows(db);
    persons.render().applyTo(rows);
    rows.open();

    const int inner = drawNextId(db);
    int running = 0;
    for (rows.first(); !rows.eof(); rows.next())
        writePayCardRows(db, inner, year, rows.field(0).asInt(), ++running);
    Query header(
        db, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, n1, n2, ch1) VALUES (:id, -1, :n1, :n2, 'N')"));
    header.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("n1"), inner)
        .bind(QStringLiteral("n2"), year)
        .execSql();
}

QList<platform::ProcParameter> analyticsParameters(const QString& period)
{
    return {in(QStringLiteral("@xbid")),
            in(QStringLiteral("@xbev")),
            in(period),
            in(QStringLiteral("@xbszemtol")),
            in(QStringLiteral("@xbszemig")),
            in(QStringLiteral("@xbszervtol")),
            in(QStringLiteral("@xbszervig")),
            in(QStringLiteral("@xbkifhtol")),
            in(QStringLiteral("@xbkifhig")),
            in(QStringLiteral("@xbjogcimek"), ParamType::Text, 80),
            in(QStringLiteral("@xborder")),
            in(QStringLiteral("@tipus"), ParamType::Text, 1)};
}

} // namespace

void registerAnalyticsProcedures(platform::ProcedureRegistry& registry)
{
    registry.add({QStringLiteral("ZRK_jcanal"), analyticsParameters(QStringLiteral("@xbfokifsz")),
                  &payElementAnalytics});
    QList<platform::ProcParameter> contributions = analyticsParameters(QStringLiteral("@xbfokifsz"));
    contributions << in(QStringLiteral("@HideZeros"), ParamType::Text, 1);
    registry.add({QStringLiteral("ZRK_jarulekanal"), contributions, &contributionAnalytics});
    QList<platform::ProcParameter> check = analyticsParameters(QStringLiteral("@xbho"));
    check << in(QStringLiteral("@HideZeros"), ParamType::Text, 1);
    registry.add({QStringLiteral("ZRK_jarulekEll"), check, &contributionCheck});
    registry.add({QStringLiteral("ZRK_egyeztetolista"),
                  {in(QStringLiteral("@xbid")), in(QStringLiteral("@xbev")), in(QStringLiteral("@xbho")),
                   in(QStringLiteral("@xbfokifsz")), in(QStringLiteral("@xborder"))},
                  &reconciliationList});
    registry.add({QStringLiteral("ZRK_bak3"),
                  {in(QStringLiteral("@xbid")), in(QStringLiteral("@xbev")), in(QStringLiteral("@xbszemtol")),
                   in(QStringLiteral("@xbszemig")), in(QStringLiteral("@xbnevtol"), ParamType::Text, 80),
                   in(QStringLiteral("@xbnevig"), ParamType::Text, 80), in(QStringLiteral("@xbszervtol")),
                   in(QStringLiteral("@xbszervig")), in(QStringLiteral("@xbkifhtol")),
                   in(QStringLiteral("@xbkifhig")), in(QStringLiteral("@xborder"))},
                  &payCards});
}

} // namespace database
