// Stand-ins of the posting subsystem's procedures: the build of a closed period's posting items.
#include "posting/procedures/PostingProcedures.h"

#include "core/procedures/CoreProcedures.h"
#include "core/settings/InstanceSettings.h"
#include "database/ProcParameters.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "posting/items/PostingPeriod.h"
#include "posting/procedures/AllocationProcedures.h"

#include <QRegularExpression>

namespace database {

namespace {

using platform::ParamType;
using platform::ProcedureContext;
using platform::Query;

using procparams::in;

// The posting text: the name in 25 places, a blank, then the code that closes it.
const QString namePart =
    QStringLiteral("SUBSTR(COALESCE(k.nev, '') || '                         ', 1, 25) || ' ' || ");
// The pay element's number right-aligned in four places.
const QString elementCode = QStringLiteral("SUBSTR('    ' || CAST(src.jogcim AS VARCHAR(10)), "
                                           "LENGTH(CAST(src.jogcim AS VARCHAR(10))) + 1, 4)");

// The dimension settings the build reads: per dimension 2-4 whether it is in use and the classes of
// account that require it.
struct DimensionRules {
    bool used[5] = {};
    QString classes[5];

    explicit DimensionRules(const InstanceSettings& settings)
    {
        for (int n = 2; n <= 4; ++n) {
            used[n] = settings.read(QStringLiteral("PWDIM%1").arg(n)) == QLatin1String("I");
            classes[n] = settings.read(QStringLiteral("PWDIM%1SOR").arg(n));
        }
    }
    bool applies(int dimension, int accountClass) const
    {
        return used[dimension] && posting::classRequires(classes[dimension], accountClass);
    }
    // The condition that an account column's class requires the dimension, written from the digits of
    // the classes only, so no setting's text reaches the statement.
    QString condition(int dimension, const QString& account) const
    {
        QStringList digits;
        for (int c = 0; c <= 9; ++c) {
            if (applies(dimension, c))
                digits << QStringLiteral("'%1'").arg(c);
        }
        if (digits.isEmpty())
            return QStringLiteral("1 = 0");
        return QStringLiteral("SUBSTR(%1, 1, 1) IN (%2)").arg(account, digits.join(QLatin1Char(',')));
    }
};

// The value of a dimension on one side: the item's own where it has one, else the person's.
QString dimensionValue(int dimension, bool credit)
{
    if (dimension == 2)
        return QStringLiteral("k.kolts");
    const QString own =
        QStringLiteral("src.d%1%2").arg(dimension).arg(credit ? QStringLiteral("e") : QString());
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), k.d%2)").arg(own).arg(dimension);
}

QString dimensionColumns(const QString& condition2d, const QString& condition2c, const QString& condition3d,
                         const QString& condition3c, const QString& condition4d, const QString& condition4c)
{
    const auto when = [](const QString& condition, const QString& value) {
        return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condition, value);
    };
    return QStringList{
        when(condition2d, dimensionValue(2, false)), when(condition2c, dimensionValue(2, true)),
        when(condition3d, dimensionValue(3, false)), when(condition3c, dimensionValue(3, true)),
        when(condition4d, dimensionValue(4, false)), when(condition4c, dimensionValue(4, true))}
        .join(QStringLiteral(", "));
}

const QString insertColumns = QStringLiteral(
    "INSERT INTO zrk_pftet (id, szem_id, ev, ho, telj, crd, bizonylat, szoveg, jkod, jnev, szla, eszla, "
    "szla2, eszla2, szla3, eszla3, szla4, eszla4, tartozik, kovetel, pfelo_kod, apa_id) ");

// Inserts the rows of a SELECT whose first column is the row number: the ids follow the sequence's
// current value, which the first draw locks until the call ends, and the sequence is moved past them.
void insertNumbered(platform::Connection& c, Query& insert)
{
    const int base = drawNextId(c, 0);
    insert.bind(QStringLiteral("base"), base);
    const int rows = insert.execSql();
    if (rows > 0)
        drawNextId(c, rows);
}

// The rate of the employer's social contribution tax of the year, in hundredths of a per cent.
int employerTaxRate(const InstanceSettings& settings, int year)
{
    const QString key = QStringLiteral("PWBR%1_SZOCHO").arg(year);
    const QString value = settings.read(key).replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression rate(QStringLiteral("^(\\d{1,3})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = rate.match(value);
    if (!m.hasMatch())
        throw platform::DbError(
            QStringLiteral("A %1. év szociális hozzájárulási adójának kulcsa (%2) hiányzik "
                           "vagy hibás: \"%3\". Adja meg a bérszámfejtési beállításokban.")
                .arg(year)
                .arg(key, value));
    return m.captured(1).toInt() * 100 + m.captured(2).leftJustified(2, QLatin1Char('0')).toInt();
}

} // namespace

// Elements posted to the ledger (`dio` position 22 'I') give one item per person and element with the
// sum of the person's closed items, or one per pay item when the element is posted item by item
// (position 20 'I'); the accounts are the element's, the text the person's name and the element's
// number. Every item in the base of the employer's social contribution tax (a kind 1 element with
// position 7 'I') gives an "MNJ" item on the row-3 accounts (PWNYJT, PWNYJK) at the year's rate in whole
// forints, derived from the pay item; the difference of a person's items from the month's tax
// (zrk_havi.tbjlevn) goes on the person's largest. The second dimension is the person's cost centre, the
// third and fourth the item's own values or the person's, each where the dimension is in use and the
// account's class requires it (the contribution row also where its own third or fourth flag is on).
void buildPostingItems(platform::Connection& c, const PostingBuildRequest& request)
{
    const posting::PostingPeriod period{request.year, request.month};
    const QDate end = request.performance.isValid() ? request.performance : period.date();
    if (!period.date().isValid())
        throw platform::DbError(
            QStringLiteral("Hibás könyvelési időszak: %1. év %2. hónap.").arg(period.year).arg(period.month));
    const InstanceSettings settings(c);
    const DimensionRules rules(settings);
    const QDateTime now = request.created.isValid() ? request.created : platform::Clock::now();
    // One person's build narrows every statement to the person.
    const QString personCondition = request.person > 0 ? QStringLiteral(" AND j.szem_id = :p") : QString();
    const auto bindPerson = [&](Query& q) {
        if (request.person > 0)
            q.bind(QStringLiteral("p"), request.person);
    };
    const auto bindPeriod = [&](Query& q) {
        bindPerson(q);
        q.bind(QStringLiteral("ev"), period.year)
            .bind(QStringLiteral("ho"), period.month)
            .bind(QStringLiteral("pev"), period.year)
            .bind(QStringLiteral("pho"), period.month)
            .bind(QStringLiteral("telj"), end)
            .bind(QStringLiteral("crd"), now)
            .bind(QStringLiteral("biz"), period.documentNumber());
    };
    const QString closedItems =
        QStringLiteral("FROM zrk_jogc j WHERE j.ev = :ev AND j.honap = :ho AND j.fokifsz > 0") +
        personCondition;
    const QString elementDimensions = dimensionColumns(
        rules.condition(2, QStringLiteral("e.szla")), rules.condition(2, QStringLiteral("e.eszla")),
        rules.condition(3, QStringLiteral("e.szla")), rules.condition(3, QStringLiteral("e.eszla")),
        rules.condition(4, QStringLiteral("e.szla")), rules.condition(4, QStringLiteral("e.eszla")));
    const QString elementSelect =
        QStringLiteral("SELECT CAST(:base AS INTEGER) + ROW_NUMBER() OVER (ORDER BY src.szem_id, src.jogcim, "
                       "src.src_id), src.szem_id, :pev, :pho, :telj, :crd, :biz, ") +
        namePart + elementCode +
        QStringLiteral(", CAST(src.jogcim AS VARCHAR(10)), e.nev, e.szla, e.eszla, ") + elementDimensions +
        QStringLiteral(
            ", src.osszeg, 0, 0, %1 FROM (%2) src JOIN zrk_jt e ON e.jogcim = src.jogcim "
            "JOIN zrk_kszt k ON k.szem_id = src.szem_id "
            "WHERE COALESCE(SUBSTR(e.dio, 22, 1), '') = 'I' AND COALESCE(SUBSTR(e.dio, 20, 1), '') %3 'I'");

    // Elements posted item by item: one item per pay item.
    Query itemised(
        c, insertColumns +
               elementSelect.arg(QStringLiteral("src.src_id"),
                                 QStringLiteral("SELECT j.id AS src_id, j.szem_id, j.jogcim, j.osszeg, "
                                                "j.d3, j.d3e, j.d4, j.d4e ") +
                                     closedItems,
                                 QStringLiteral("=")));
    bindPeriod(itemised);
    insertNumbered(c, itemised);

    // The other elements: one item per person and element.
    Query merged(
        c, insertColumns +
               elementSelect.arg(QStringLiteral("0"),
                                 QStringLiteral("SELECT MIN(j.id) AS src_id, j.szem_id, j.jogcim, "
                                                "SUM(j.osszeg) AS osszeg, MAX(j.d3) AS d3, MAX(j.d3e) AS "
                                                "d3e, MAX(j.d4) AS d4, MAX(j.d4e) AS d4e ") +
                                     closedItems + QStringLiteral(" GROUP BY j.szem_id, j.jogcim"),
                                 QStringLiteral("<>")));
    bindPeriod(merged);
    insertNumbered(c, merged);

    // The employer's social contribution tax of every item in its base.
    Query inBase(c, QStringLiteral("SELECT COUNT(*) FROM zrk_jogc j JOIN zrk_jt e ON e.jogcim = j.jogcim "
                                   "WHERE j.ev = :ev AND j.honap = :ho AND j.fokifsz > 0 AND e.tipus = 1 "
                                   "AND COALESCE(SUBSTR(e.dio, 7, 1), '') = 'I' AND j.osszeg <> 0") +
                        personCondition);
    bindPerson(inBase);
    inBase.bind(QStringLiteral("ev"), period.year).bind(QStringLiteral("ho"), period.month).open();
    if (inBase.field(0).asInt() == 0)
        return;
    const int rate = employerTaxRate(settings, period.year);
    const QString debit = settings.read(QStringLiteral("PWNYJT"));
    const QString credit = settings.read(QStringLiteral("PWNYJK"));
    const auto constant = [&](int dimension, const QString& account) {
        const bool own =
            dimension == 2 || settings.read(QStringLiteral("PWNYJ%1").arg(dimension)) == QLatin1String("I");
        return own && rules.applies(dimension, posting::accountClass(account)) ? QStringLiteral("1 = 1")
                                                                               : QStringLiteral("1 = 0");
    };
    // Each item's tax in whole forints; the person's largest also takes the difference of the person's
    // taxes from the month's tax (zrk_havi.tbjlevn), where the month row holds one.
    const QString taxes =
        QStringLiteral(
            "SELECT i.*, SUM(i.tax) OVER (PARTITION BY i.szem_id) AS person_tax, ROW_NUMBER() OVER "
            "(PARTITION BY "
            "i.szem_id ORDER BY i.tax DESC, i.item_id) AS rn FROM (SELECT j.id AS item_id, j.szem_id, "
            "j.jogcim, "
            "j.d3, "
            "j.d3e, j.d4, j.d4e, ROUND(j.osszeg * CAST(:rate AS INTEGER) / 10000.0) AS tax FROM zrk_jogc j "
            "JOIN zrk_jt e ON e.jogcim = j.jogcim WHERE j.ev = :ev AND j.honap = :ho AND j.fokifsz > 0 AND "
            "e.tipus = 1 "
            "AND COALESCE(SUBSTR(e.dio, 7, 1), '') = 'I' AND j.osszeg <> 0") +
        personCondition + QStringLiteral(") i");
    Query contributions(
        c, insertColumns +
               QStringLiteral(
                   "SELECT CAST(:base AS INTEGER) + ROW_NUMBER() OVER (ORDER BY src.szem_id, src.jogcim, "
                   "src.item_id), src.szem_id, :pev, :pho, :telj, :crd, :biz, ") +
               namePart + QStringLiteral("'MNJ', 'MNJ', 'Szociális hozzájárulási adó', :szla, :eszla, ") +
               dimensionColumns(constant(2, debit), constant(2, credit), constant(3, debit),
                                constant(3, credit), constant(4, debit), constant(4, credit)) +
               QStringLiteral(
                   ", src.tax + CASE WHEN src.rn = 1 AND h.lev IS NOT NULL THEN h.lev - src.person_tax "
                   "ELSE 0 END, 0, 0, src.item_id FROM (%1) src JOIN zrk_kszt k ON k.szem_id = src.szem_id "
                   "LEFT JOIN (SELECT szem_id, SUM(tbjlevn) AS lev FROM zrk_havi WHERE ev = :hev AND "
                   "honap = :hho AND tbjlevn IS NOT NULL GROUP BY szem_id) h ON h.szem_id = src.szem_id")
                   .arg(taxes));
    bindPeriod(contributions);
    contributions.bind(QStringLiteral("szla"), debit.isEmpty() ? QVariant() : QVariant(debit))
        .bind(QStringLiteral("eszla"), credit.isEmpty() ? QVariant() : QVariant(credit))
        .bind(QStringLiteral("rate"), rate)
        .bind(QStringLiteral("hev"), period.year)
        .bind(QStringLiteral("hho"), period.month);
    insertNumbered(c, contributions);
}

namespace {

// ZRK_konyvel: builds the posting items of every person for the period @xbev, @xbho from the period's
// closed pay items (the caller has deleted the period's items before); every item has `telj` the
// month's end, `crd` now, `bizonylat` yyyymm.
void buildPeriodItems(ProcedureContext& ctx)
{
    buildPostingItems(ctx.connection(),
                      {ctx.inInt(QStringLiteral("@xbev")), ctx.inInt(QStringLiteral("@xbho")), 0, {}, {}});
}

// ZRK_konyvel_szemely: builds the posting items of the person @xbszem_id for the period @xbev, @xbho,
// dated @xbtelj and stamped @xbcrd (the person has none of the period yet).
void buildPersonItems(ProcedureContext& ctx)
{
    buildPostingItems(ctx.connection(),
                      {ctx.inInt(QStringLiteral("@xbev")), ctx.inInt(QStringLiteral("@xbho")),
                       ctx.inInt(QStringLiteral("@xbszem_id")), ctx.inDate(QStringLiteral("@xbtelj")),
                       platform::variantToDateTime(ctx.in(QStringLiteral("@xbcrd")))});
}

} // namespace

void registerPostingProcedures(platform::ProcedureRegistry& registry)
{
    registry.add(
        {QStringLiteral("ZRK_konyvel"),
         {in(QStringLiteral("@xbev"), ParamType::Integer), in(QStringLiteral("@xbho"), ParamType::Integer)},
         &buildPeriodItems});
    registry.add(
        {QStringLiteral("ZRK_konyvel_szemely"),
         {in(QStringLiteral("@xbszem_id"), ParamType::Integer),
          in(QStringLiteral("@xbev"), ParamType::Integer), in(QStringLiteral("@xbho"), ParamType::Integer),
          in(QStringLiteral("@xbdim2"), ParamType::Text), in(QStringLiteral("@xbtelj"), ParamType::Date),
          in(QStringLiteral("@xbcrd"), ParamType::DateTime)},
         &buildPersonItems});
    registerAllocationProcedures(registry);
}

} // namespace database
