/*
 * Supplies the analytics dialog with its runs, range defaults and person statement, and starts the
 * list procedures. A row from the run list travels on unchanged: persons() turns it into a filter
 * on the items, and the list run and timeAnalyticsChoices() send its year and period. The person
 * statement is only built here, and the caller opens it. A list run takes whole-number bounds, so
 * bounds() has to convert the range texts first. Apart from the connection reference no state is
 * kept between calls.
 */
#include "queries/analytics/AnalyticsData.h"

#include "core/filter/EmployeeFilterData.h"
#include "core/query/CodeRange.h"
#include "core/text/TextRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "queries/analytics/AnalyticsModes.h"
#include "queries/common/CodeList.h"

#include <stdexcept>

namespace queries {

using platform::Query;
using query::Column;
using query::Compare;
using query::Condition;

namespace {

// The order follows RangeTexts: kind i owns the texts 2 * i and 2 * i + 1. Reordering one without
// the other would set a bound on the wrong column.
const std::array<query::RangeKind, 4> rangeKinds{query::RangeKind::Person, query::RangeKind::PersonName,
                                                 query::RangeKind::Unit, query::RangeKind::PayingPlace};
// Three names for four ranges, because the name range has no whole-number bounds.
const std::array<const char*, 3> numberFields{"Dolgozó", "Szervezeti egység", "Kifizető hely"};

// Trimming comes after the fallback, so a default is trimmed as well.
QString bound(const RangeTexts& ranges, const RangeTexts& defaults, int index)
{
    return DefaultIfBlank(ranges[index], defaults[index]).trimmed();
}

// An EXISTS and not a join, so a person with many matching items still appears once. The
// conditions passed in must name their columns through the alias x.
Condition itemsOf(const Condition& items)
{
    return Condition::exists(
        query::Select()
            .column(QStringLiteral("1"))
            .from(QStringLiteral("zrk_jogc x"))
            .where(Condition::compareColumns(Column::of(QStringLiteral("x"), QStringLiteral("szem_id")),
                                             Compare::Equal, Column::person(QStringLiteral("szem_id"))) &&
                   items));
}

} // namespace

QList<RunRow> AnalyticsData::runList(bool byClosing) const
{
    // Both statements give six columns of the same types in the same order, so one loop reads them
    // by position. By month, ho stands in both m5 and m6, which lets a list run send m6 as its
    // period for either kind.
    Query q(instance_,
            byClosing ? QStringLiteral(
                            "SELECT fokifsz AS m1, megjegyzes AS m2, megjegyzes AS m3, ev AS m4, ho AS m5, "
                            "fokifsz AS m6 FROM zrk_naplo ORDER BY m4 DESC, m5 DESC, m6")
                      : QStringLiteral(
                            "SELECT ev AS m1, CAST(ho AS VARCHAR(2)) AS m2, honev AS m3, ev AS m4, ho AS m5, "
                            "ho AS m6 FROM zrk_pszak WHERE azonosito = 0 AND hohatar > 0 "
                            "ORDER BY m4 DESC, m5 DESC, m6"));
    q.open();
    QList<RunRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        rows << RunRow{q.field(0).asInt(),
                       q.field(1).asString().trimmed(),
                       q.field(2).asString().trimmed(),
                       q.field(3).asInt(),
                       q.field(4).asInt(),
                       q.field(5).asInt()};
    }
    return rows;
}

RangeTexts AnalyticsData::defaults() const
{
    return EmployeeFilterData(instance_).rangeDefaults();
}

query::Select AnalyticsData::persons(const AnalyticsFilter& f)
{
    Condition c = Condition::compare(Column::person(QStringLiteral("szemely")), Compare::Greater, 0);
    for (int i = 0; i < 4; ++i) {
        query::CodeRange range{rangeKinds[i], bound(f.ranges, f.defaults, 2 * i),
                               bound(f.ranges, f.defaults, 2 * i + 1)};
        c &= range.condition();
    }
    // A missing exit date is ruled out explicitly, so both directions drop persons who have none.
    // Mode 'N' ignores a cut-off even if the filter carries one.
    if (f.mode != u'N' && f.cutOff) {
        const Column kilep = Column::person(QStringLiteral("kilep"));
        c &=
            Condition::isNotNull(kilep) &&
            Condition::compare(kilep, f.exitedBy ? Compare::LessOrEqual : Compare::GreaterOrEqual, *f.cutOff);
    }
    const auto item = [](const char* name) {
        return Column::of(QStringLiteral("x"), QString::fromLatin1(name));
    };
    if (f.byClosing)
        c &= itemsOf(Condition::equals(item("fokifsz"), f.run.m6) && Condition::equals(item("ev"), f.run.m4));
    else
        c &= itemsOf(Condition::equals(item("ev"), f.run.m4) && Condition::equals(item("honap"), f.run.m5));

    query::Select select;
    select.columns({QStringLiteral("k.szem_id"), QStringLiteral("k.szemely"), QStringLiteral("k.nev")})
        .from(QStringLiteral("zrk_kszt k"))
        .personAlias(QStringLiteral("k"))
        .where(c);
    if (f.byName)
        select.orderBy(QStringLiteral("k.nev"), false, query::Collation::Hungarian);
    // Added in both orders: after the name it decides between persons of the same name, otherwise
    // it is the only key.
    select.orderBy(QStringLiteral("k.szemely"));
    return select;
}

std::array<int, 6> AnalyticsData::bounds(const RangeTexts& ranges, const RangeTexts& defaults)
{
    // Positions 2 and 3, the name range, are skipped. Value 3, for instance, is text 5, the upper
    // unit bound, and 3 / 2 = 1 picks the unit's name for the error message.
    const std::array<int, 6> positions{0, 1, 4, 5, 6, 7};
    std::array<int, 6> values{};
    for (int i = 0; i < 6; ++i) {
        const QString text = bound(ranges, defaults, positions[i]);
        bool ok = false;
        // An empty text fails here too, so a range whose text and default are both blank throws.
        values[i] = text.toInt(&ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("A(z) „%1” mező értéke nem egész szám: „%2”.")
                                            .arg(QString::fromUtf8(numberFields[i / 2]), text)
                                            .toStdString());
    }
    return values;
}

void AnalyticsData::runList(QChar mode, const AnalyticsRun& r) const
{
    // A mode without a procedure ends here silently, as an unknown letter does; the caller has to
    // route such a mode elsewhere.
    const AnalyticsMode* m = FindAnalyticsMode(mode);
    if (!m || m->procedure.isEmpty())
        return;
    platform::StoredProc proc(instance_, m->procedure);
    proc.declareParameters();
    // Mode 'E' is sent as a monthly run whatever the flag in the run says.
    const bool byClosing = mode != u'E' && r.byClosing;
    // The values are assigned by position from parameter 1 on, so this order must stay that of the
    // procedure's parameters.
    const QVariantList values{r.listId,         r.run.m4,
                              r.run.m6,         r.bounds[0],
                              r.bounds[1],      r.bounds[2],
                              r.bounds[3],      r.bounds[4],
                              r.bounds[5],      CodeList::sent(r.codes),
                              r.byName ? 1 : 0, byClosing ? QStringLiteral("K") : QStringLiteral("H")};
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    // Set by name and only for these two modes; the procedure of 'J' and 'A' gets just the
    // positional values.
    if (mode == u'N')
        proc.param(QStringLiteral("@HideZeros")).setValue(QStringLiteral("I"));
    else if (mode == u'E')
        proc.param(QStringLiteral("@HideZeros")).setValue(QString());
    proc.execProc();
}

TimeAnalyticsChoices AnalyticsData::timeAnalyticsChoices(bool byClosing, const RunRow& run,
                                                         const QString& codes)
{
    TimeAnalyticsChoices c;
    c.kind = byClosing ? u'K' : u'H';
    c.year = run.m4;
    c.period = byClosing ? run.m6 : run.m5;
    c.codes = CodeList::sent(codes);
    return c;
}

} // namespace queries
