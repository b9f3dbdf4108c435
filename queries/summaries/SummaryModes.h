#pragma once

#include <QChar>
#include <QString>

namespace queries {

// What a run of the summaries dialog hands its list to.
enum class SummaryOutput {
    None,              // the time-data analytics: set up, no run
    MonthlySummary,    // TfOsszesito_rep
    WageTable,         // TfLista_bertabla_dyx, kind "B"
    StartCards,        // TfLista_bertabla_dyx, kind "s"
    ElementAnalytics,  // the list printer, layout 'J'
    ContributionBases, // the list printer, layout 'v'
    Statistics,        // TfStatisztika_havi_rep, layout 'S'
    Statistics2008,    // TfStatisztika_havi_rep, layout 'T'
    AttendanceSheet,   // the authority file writer, mode 'J'
    WageLines,         // the text file of the yearly wage data
};

// One mode of the summaries and statistics dialog.
struct SummaryMode {
    QChar letter;
    int function = 0;                 // the window caption's function number
    QString title;                    // the title label
    bool showsEnd = false;            // the end of the period can be chosen
    bool showsUnits = true;           // the organisation-unit and pay-point lists
    bool showsPayPoint = false;       // only the pay point's from-list (the student lists)
    bool analytics = false;           // the button "Analitika"
    bool codesPage = false;           // the pages "Jogcím" and "Rendezés" with the exit cut-off
    bool personPage = false;          // the page "Szűrés dolgozóra" always
    bool personPageBySetting = false; // ... or when PWLI_HAVI_SZEMELYRE is 'I'
    bool personsByPeriod = false;     // the person list takes pay items of the whole period
    SummaryOutput output = SummaryOutput::None;
};

// The mode of a letter; nullptr for a letter the dialog does not know.
const SummaryMode* findSummaryMode(QChar letter);

} // namespace queries
