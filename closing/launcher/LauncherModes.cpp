/*
 * Holds the launcher's mode table and the rules that turn a mode's settings into a concrete date
 * and list index. The entry that FindLauncherMode returns supplies the kind for ExitDateDefault
 * and the pick for PickYear. Those two depend on their arguments alone: today and the payroll year
 * come from the caller, not from a clock.
 */
#include "closing/launcher/LauncherModes.h"

namespace launcher {

// The table is built on the first call and lives until the program ends, so references and
// pointers to its entries stay valid.
const QList<LauncherMode>& LauncherModes()
{
    using E = ExitDefault;
    using Y = YearSource;
    using P = YearPick;
    const QString list = QStringLiteral("Lista indítása");
    const QString run = QStringLiteral("Az eljárás indítása");
    // Entries are filled by position, and flags left off the end stay false. In S the five last
    // values are remark, database, direction, oldPayCard and sickLeave, of which only the last is
    // true. A new member placed in the middle of LauncherMode would shift the values after it.
    static const QList<LauncherMode> modes{
        {u'B', 60, QStringLiteral("Kifizetés zárása"), false, QStringLiteral("Zárás indítása"), E::Hidden,
         Y::None, P::Latest, true},
        {u'E', 61, QStringLiteral("Eseti kifizetés zárása"), false, QStringLiteral("Zárás indítása"),
         E::Hidden, Y::None, P::Latest, true},
        {u'L', 59, QStringLiteral("Újrahalmozás"), false, QStringLiteral("Halmozás indítása"), E::YearStart,
         Y::Calendar, P::LatestBeforeNow, false, true},
        {u'R', 35, QStringLiteral("Értesítő a szabadságokról"), true, list, E::Yesterday, Y::None, P::Latest},
        {u'S', 86, QStringLiteral("Szabadságanalitika I."), true, list, E::Yesterday, Y::Calendar,
         P::LatestBeforeNow, false, false, false, false, true},
        {u'T', 86, QStringLiteral("Távolléti díj"), true, list, E::Yesterday, Y::None, P::Latest, false,
         false, false, false, true},
        {u'U', 93, QStringLiteral("Elvárt béremelés 2012"), true, list, E::Yesterday, Y::None, P::Latest},
        {u'C', 69, QStringLiteral("Nyilatkozat családi kedvezmény érvényesítéséről"), true, list,
         E::Yesterday, Y::Calendar, P::LatestBeforeNow},
        {u'D', 91, QStringLiteral("Nyilatkozat személyi kedvezmény érvényesítéséről"), true, list,
         E::Yesterday, Y::Calendar, P::Latest},
        {u'M', 82, QStringLiteral("Nyilatkozat M29/M30-as választásáról"), true, list, E::Yesterday,
         Y::Calendar, P::Latest},
        {u'J', 70, QStringLiteral("Nyilatkozat adójóváírás érvényesítéséről"), true, list, E::Yesterday,
         Y::Calendar, P::Latest},
        {u'n', 75, QStringLiteral("Nyilatkozat egyéb jövedelmekről - az adóelőlegszámfejtéshez"), true, list,
         E::Yesterday, Y::Calendar, P::Latest},
        {u'o', 92, QStringLiteral("Adóelőleg-nyilatkozat 2012"), true, list, E::Yesterday, Y::Calendar,
         P::Latest},
        {u'p', 92, QStringLiteral("Egyszerüsített adóelőleg-nyilatkozat 2012"), true, list, E::Yesterday,
         Y::Calendar, P::Latest},
        {u'd', 71, QStringLiteral("M30 feladása txt-ben"), true, QStringLiteral("Feladás indítása"),
         E::Hidden, Y::Certificates, P::Latest},
        {u'm', 29, QStringLiteral("Munkáltatói igazolás a járulékokról"), true, list, E::PreviousYearEnd,
         Y::Calendar, P::BeforeLatest, false, false, true},
        {u'K', 29, QStringLiteral("Bérkarton"), true, list, E::Today, Y::Calendar, P::LatestBeforeNow, false,
         false, true, true},
        {u'u', 79, QStringLiteral("2009. év 1-6 hó adójának újraszámolása"), true, run, E::Yesterday, Y::None,
         P::Latest},
        {u's', 79, QStringLiteral("Nevek szóköztelenítése"), true, run, E::Yesterday, Y::None, P::Latest},
        {u'v', 80, QStringLiteral("2009. év 1-6 hó visszaadott adójának újragyűjtése"), true, run,
         E::Yesterday, Y::None, P::Latest},
    };
    return modes;
}

// Case matters: m and M are different modes.
const LauncherMode* FindLauncherMode(QChar letter)
{
    // The loop variable must remain a reference, since its address is returned; a copy would be
    // gone after the loop.
    for (const LauncherMode& mode : LauncherModes()) {
        if (mode.letter == letter)
            return &mode;
    }
    return nullptr;
}

// Year-based defaults follow currentYear, which may differ from the year of today: 2012 gives
// 2012-01-01 for YearStart and 2011-12-31 for PreviousYearEnd.
QDate ExitDateDefault(ExitDefault kind, const QDate& today, int currentYear)
{
    switch (kind) {
    case ExitDefault::Hidden:
        return {};
    case ExitDefault::Yesterday:
        return today.addDays(-1);
    case ExitDefault::Today:
        return today;
    case ExitDefault::YearStart:
        return QDate(currentYear, 1, 1);
    case ExitDefault::PreviousYearEnd:
        return QDate(currentYear - 1, 12, 31);
    }
    return {};
}

// For 2010, 2011, 2012 and a current year of 2011, Latest gives index 2, while LatestBeforeNow and
// BeforeLatest both give 1.
int PickYear(const QList<int>& years, YearPick pick, int currentYear)
{
    if (years.isEmpty())
        return -1;
    const int last = static_cast<int>(years.size()) - 1;
    switch (pick) {
    case YearPick::Latest:
        return last;
    case YearPick::LatestBeforeNow:
        // A last year equal to the current one is kept. The step back is a single one, and a list
        // with one year keeps index 0 even if that year lies ahead.
        return years.at(last) > currentYear && last > 0 ? last - 1 : last;
    case YearPick::BeforeLatest:
        return last > 0 ? last - 1 : last;
    }
    return last;
}

} // namespace launcher
