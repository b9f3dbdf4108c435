/*
 * Holds the fixed table of the dialog's modes and finds one by its letter. mode() sets the four
 * values that each entry starts from, buildModes() then changes the flags that differ from the
 * defaults in SummaryMode, and findSummaryMode() searches the finished table.
 */
#include "queries/summaries/SummaryModes.h"

#include <array>

namespace queries {

namespace {

// The flags not set here keep the member defaults, so a new mode shows the unit lists unless
// showsUnits is turned off. The title must be UTF-8 text.
SummaryMode mode(QChar letter, int function, const char* title, SummaryOutput output)
{
    SummaryMode m;
    m.letter = letter;
    m.function = function;
    m.title = QString::fromUtf8(title);
    m.output = output;
    return m;
}

std::array<SummaryMode, 11> buildModes()
{
    SummaryMode o = mode(u'O', 30, "Havi összesítő", SummaryOutput::MonthlySummary);
    o.showsEnd = true;
    o.personPageBySetting = true;
    o.personsByPeriod = true;

    SummaryMode b = mode(u'B', 33, "Havi bértáblázat", SummaryOutput::WageTable);
    b.showsUnits = false;
    b.showsPayPoint = true;

    SummaryMode j = mode(u'j', 90, "Jogcím analitika", SummaryOutput::ElementAnalytics);
    j.showsEnd = true;
    j.codesPage = true;
    j.personPageBySetting = true;
    j.personsByPeriod = true;

    // Copies j after its flags are set, so both analytics share the pages and period rules; a flag
    // added to j below this line would not reach i.
    SummaryMode i = j;
    i.letter = u'i';
    i.function = 89;
    i.title = QStringLiteral("Időadat analitika");
    i.output = SummaryOutput::None;

    SummaryMode v = mode(u'v', 80, "Járulékalapok bontása (2009)", SummaryOutput::ContributionBases);
    v.personPage = true;

    SummaryMode s = mode(u's', 85, "Startkártyások havi összesítője", SummaryOutput::StartCards);
    s.showsUnits = false;

    SummaryMode S = mode(u'S', 34, "Havi statisztika", SummaryOutput::Statistics);
    S.analytics = true;

    // S and T share the function number and the title; the letter and the output tell them apart.
    SummaryMode T = mode(u'T', 34, "Havi statisztika", SummaryOutput::Statistics2008);
    T.analytics = true;

    SummaryMode U = mode(u'U', 79, "Statisztika", SummaryOutput::Statistics);
    U.showsEnd = true;

    SummaryMode J = mode(u'J', 65, "Havi jelenléti ív összesítő", SummaryOutput::AttendanceSheet);

    SummaryMode e = mode(u'e', 94, "Éves béradatok exportja excelbe", SummaryOutput::WageLines);
    e.showsEnd = true;
    e.showsUnits = false;

    // The array size must follow the number of modes: a missing entry would leave a default mode
    // with a null letter in the table.
    return {o, b, j, i, v, s, S, T, U, J, e};
}

} // namespace

const SummaryMode* findSummaryMode(QChar letter)
{
    // The table is built once and lives until the program ends, so callers may keep the returned
    // pointer. The comparison is case-sensitive: 's' and 'S' are different modes.
    static const std::array<SummaryMode, 11> modes = buildModes();
    for (const SummaryMode& m : modes)
        if (m.letter == letter)
            return &m;
    return nullptr;
}

} // namespace queries
