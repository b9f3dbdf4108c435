// Stand-ins of the wage-cost allocation's procedures: the allocated items of a period and the templates
// taken over from the received time records.
#include "posting/procedures/AllocationProcedures.h"

#include "core/procedures/CoreProcedures.h"
#include "database/ProcParameters.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QMap>
#include <QStringList>

#include <cmath>

namespace database {

namespace {

using platform::Query;

// One row of a template: the debit account and dimensions of its share, and the share's fraction.
struct Share {
    QString accounts[4]; // szla, f, d3, d4
    double part = 0;
    double whole = 0;
};

const QString lineColumns = QStringLiteral("ev, ho, telj, crd, bizonylat, szoveg, szla, eszla, szla2, "
                                           "eszla2, szla3, eszla3, szla4, eszla4, tartozik, "
                                           "kovetel");

// The templates of the period by person and code, each code's rows in id order.
QMap<std::pair<int, int>, QList<Share>> periodTemplates(platform::Connection& c, int year, int month)
{
    Query q(c, QStringLiteral("SELECT szem_id, kod, tipus, szla, f, d3, d4, ido, idoo, osszeg, osszeg2 FROM "
                              "zrk_pfelo WHERE ev = :ev AND ho = :ho AND kod > 0 ORDER BY szem_id, kod, id"));
    q.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    QMap<std::pair<int, int>, QList<Share>> result;
    for (; !q.eof(); q.next()) {
        Share share;
        const char* accounts[] = {"szla", "f", "d3", "d4"};
        for (int i = 0; i < 4; ++i)
            share.accounts[i] = q[QString::fromLatin1(accounts[i])].asString();
        const bool byTime = q[QStringLiteral("tipus")].asString() == QLatin1String("I");
        share.part = q[byTime ? QStringLiteral("idoo") : QStringLiteral("osszeg2")].asFloat();
        share.whole = q[byTime ? QStringLiteral("ido") : QStringLiteral("osszeg")].asFloat();
        result[{q[QStringLiteral("szem_id")].asInt(), q[QStringLiteral("kod")].asInt()}].append(share);
    }
    return result;
}

// ZRK_berfelosztashoz_felad: replaces the period's allocated items. An item tied to a template code of
// its person is split over the code's rows: each row's share (idoo / ido for time, osszeg2 / osszeg for
// amount) in whole forints on the row's account and dimensions as debit, the item's credit side kept,
// the remainder on the last row; the other items pass unchanged. Rows are numbered 1..n.
void allocatePeriod(platform::ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    Query remove(c, QStringLiteral("DELETE FROM zrk_pftet_felo WHERE ev = :ev AND ho = :ho"));
    remove.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).execSql();
    const auto templates = periodTemplates(c, year, month);
    Query items(c, QStringLiteral("SELECT szem_id, pfelo_kod, ") + lineColumns +
                       QStringLiteral(" FROM zrk_pftet WHERE ev = :ev AND ho = :ho ORDER BY id"));
    items.bind(QStringLiteral("ev"), year).bind(QStringLiteral("ho"), month).open();
    Query insert(c,
                 QStringLiteral("INSERT INTO zrk_pftet_felo (sorszam, %1) VALUES (:sorszam, :ev, :ho, :telj, "
                                ":crd, :bizonylat, :szoveg, :szla, :eszla, :szla2, :eszla2, :szla3, :eszla3, "
                                ":szla4, :eszla4, :tartozik, :kovetel)")
                     .arg(lineColumns));
    const QStringList columns = lineColumns.split(QStringLiteral(", "));
    int number = 0;
    for (; !items.eof(); items.next()) {
        for (const QString& column : columns) {
            const platform::Field field = items[column];
            if (field.isNull())
                insert.bind(column, QVariant());
            else if (column == QLatin1String("telj"))
                insert.bind(column, field.asDate());
            else if (column == QLatin1String("crd"))
                insert.bind(column, field.asDateTime());
            else if (column == QLatin1String("ev") || column == QLatin1String("ho"))
                insert.bind(column, field.asInt());
            else if (column == QLatin1String("tartozik") || column == QLatin1String("kovetel"))
                insert.bind(column, field.asFloat());
            else
                insert.bind(column, field.asString());
        }
        const auto found = templates.constFind(
            {items[QStringLiteral("szem_id")].asInt(), items[QStringLiteral("pfelo_kod")].asInt()});
        if (found == templates.constEnd()) {
            insert.bind(QStringLiteral("sorszam"), ++number);
            insert.execSql();
            continue;
        }
        const double amount = items[QStringLiteral("tartozik")].asFloat();
        double given = 0;
        const QList<Share>& shares = found.value();
        for (int i = 0; i < shares.size(); ++i) {
            const Share& share = shares.at(i);
            double part = 0;
            if (i + 1 == shares.size())
                part = amount - given;
            else if (share.whole != 0)
                part = std::round(amount * share.part / share.whole);
            given += part;
            insert.bind(QStringLiteral("sorszam"), ++number)
                .bind(QStringLiteral("szla"), share.accounts[0])
                .bind(QStringLiteral("szla2"), share.accounts[1])
                .bind(QStringLiteral("szla3"), share.accounts[2])
                .bind(QStringLiteral("szla4"), share.accounts[3])
                .bind(QStringLiteral("tartozik"), part);
            insert.execSql();
        }
    }
}

// ZRK_berfelosztashoz_fogad_kvd: per person of the period's valid received rows, template code 1 of the
// time type with one row per `uzem`: `ido` the person's hours, `idoo` that `uzem`'s, `f` the `uzem`.
void takeOverReceived(platform::ProcedureContext& ctx)
{
    platform::Connection& c = ctx.connection();
    const int year = ctx.inInt(QStringLiteral("@xbev"));
    const int month = ctx.inInt(QStringLiteral("@xbho"));
    Query received(
        c, QStringLiteral(
               "SELECT k.szem_id, r.uzem, SUM(r.ora) AS ora, MAX(p.ora) AS osszes FROM zrk_fogad_kvd r "
               "JOIN zrk_kszt k ON k.szemely = r.szemely JOIN (SELECT szemely, SUM(ora) AS ora FROM "
               "zrk_fogad_kvd WHERE ev = :ev2 AND ho = :ho2 AND ok = 'I' GROUP BY szemely) p ON "
               "p.szemely = r.szemely WHERE r.ev = :ev AND r.ho = :ho AND r.ok = 'I' "
               "GROUP BY k.szem_id, r.uzem ORDER BY k.szem_id, r.uzem"));
    received.bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("ho"), month)
        .bind(QStringLiteral("ev2"), year)
        .bind(QStringLiteral("ho2"), month)
        .open();
    Query insert(
        c, QStringLiteral("INSERT INTO zrk_pfelo (id, szem_id, ev, ho, kod, tipus, f, ido, idoo, osszeg, "
                          "osszeg2) VALUES (:id, :p, :ev, :ho, 1, 'I', :f, :ido, :idoo, 0, 0)"));
    for (; !received.eof(); received.next()) {
        insert.bind(QStringLiteral("id"), drawNextId(c))
            .bind(QStringLiteral("p"), received[QStringLiteral("szem_id")].asInt())
            .bind(QStringLiteral("ev"), year)
            .bind(QStringLiteral("ho"), month)
            .bind(QStringLiteral("f"), platform::PlainNumberText(received[QStringLiteral("uzem")].value()))
            .bind(QStringLiteral("ido"), received[QStringLiteral("osszes")].asFloat())
            .bind(QStringLiteral("idoo"), received[QStringLiteral("ora")].asFloat());
        insert.execSql();
    }
}

} // namespace

void registerAllocationProcedures(platform::ProcedureRegistry& registry)
{
    using platform::ParamType;
    using procparams::in;
    const QList<platform::ProcParameter> period{in(QStringLiteral("@xbev"), ParamType::Integer),
                                                in(QStringLiteral("@xbho"), ParamType::Integer)};
    registry.add({QStringLiteral("ZRK_berfelosztashoz_felad"), period, &allocatePeriod});
    registry.add({QStringLiteral("ZRK_berfelosztashoz_fogad_kvd"), period, &takeOverReceived});
}

} // namespace database
