/*
 * Picks the collector for a year and holds the fallback for years before 2020. ReturnCollectors
 * looks in its own table first, and refusal() rests on the same lookup, so a year is refused
 * exactly when forYear() gives nullptr. The fallback clears the person's month, runs the shared
 * steps, then adds occupation and hours rows from the zrk_kszt record.
 */
#include "efiling/collection/YearCollector.h"

#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

namespace {

const std::shared_ptr<const YearCollector>& olderYears()
{
    static const std::shared_ptr<const YearCollector> collector = std::make_shared<OlderYearCollector>();
    return collector;
}

bool isOneOf(const QString& value, std::initializer_list<const char*> values)
{
    for (const char* v : values)
        if (value == QLatin1String(v))
            return true;
    return false;
}

} // namespace

// The pointer stays owned by the table or by the static fallback, so callers must not delete it.
const YearCollector* ReturnCollectors::forYear(int year) const
{
    if (const auto it = years_.constFind(year); it != years_.constEnd())
        return it->get();
    return year < 2020 ? olderYears().get() : nullptr;
}

QString ReturnCollectors::refusal(int year) const
{
    if (forYear(year))
        return {};
    return QStringLiteral(
               "A(z) %1. évi 08-as bevallás gyűjtését a program nem ismeri, a bevallás szinte üres "
               "maradna; a hónap sorai nem változtak.")
        .arg(year);
}

void OlderYearCollector::collect(PersonCollection& c) const
{
    PersonMonth& person = c.person;
    c.store.deletePersonMonth(person.person);
    person.code25 = false;
    c.steps.storePeriodRows(person);
    c.steps.readAllowanceKinds(person);

    platform::Query q(c.db,
                      QStringLiteral("SELECT allom, feor, mrendn, mrendr, alkmin1, jogvi FROM zrk_kszt WHERE "
                                     "szem_id = :p"));
    q.bind(QStringLiteral("p"), person.person).open();
    if (q.isEmpty())
        return;
    const int staff = q.field(0).asInt();
    bool numeric = false;
    const qint64 occupation = q.field(1).asString().left(4).trimmed().toLongLong(&numeric);
    const qint64 feor = numeric ? occupation : 0;
    // Rounding comes before the comparison with 35: 4 * 8.75 + 0 gives 35 and takes the lower row
    // code, while 35.5 becomes 36 and takes the higher.
    const qint64 weeklyHours = qRound64(4 * q.field(2).asFloat() + q.field(3).asFloat());
    const QString quality = q.field(4).asString().trimmed();
    const int jogvi = q.field(5).asInt();
    const int year = c.month.year;

    if (year == 2007) {
        c.store.storeRow(person, 531, {feor});
        c.store.storeRow(person, weeklyHours > 35 ? 536 : 534, {weeklyHours});
        return;
    }
    if (year >= 2008 && year <= 2012 && jogvi == 1 && staff != 4) {
        if (!isOneOf(quality, {"41", "60", "76"}))
            c.store.storeRow(person, 520, {feor});
        if (!isOneOf(quality, {"30", "41", "60", "76"}))
            c.store.storeRow(person, weeklyHours > 35 ? 524 : 523, {weeklyHours});
        // This can bring back row 520 for codes 41, 60 and 76, which the first test left out; for
        // other codes the row already exists.
        if (person.simplifiedTax)
            c.store.storeRow(person, 520, {feor});
    }
}

} // namespace efiling
