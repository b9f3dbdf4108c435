/*
 * Turns a job letter into its caption, person selection and procedures by scanning one fixed
 * table. The lookup hands out a pointer into that table, so callers share the entry and must not
 * free it. The check for jobs that start on activation compares the job text by itself and does
 * not consult the table, so a new job of that kind has to be entered in both places.
 */
#include "closing/run/RunJobs.h"

#include <QList>

namespace closing {

const RunJob* FindRunJob(QChar letter)
{
    using S = RunJob::Selection;
    const QString log = QStringLiteral("ZRK_naplo_monitor");
    // Built on the first call and kept until the program ends, which keeps returned pointers
    // valid; changing the list later could move its entries. Job 'J' has an empty procedure list,
    // so a caller has to cope with a job that names none.
    static const QList<RunJob> jobs{
        {u'A', QStringLiteral("Hóvégi kifizetés zárása"), S::Caller, {QStringLiteral("ZRK_kifzar"), log}},
        {u'B', QStringLiteral("Eseti kifizetés zárása"), S::Caller, {QStringLiteral("ZRK_kifzar"), log}},
        {u'E',
         QStringLiteral("2024. év előkészítése "),
         S::AllPersonsByName,
         {QStringLiteral("ZRK_evzar"), log}},
        {u'F',
         QStringLiteral("Felkészülés a 2010-es évre"),
         S::AllPersonsByName,
         {QStringLiteral("ZRK_evzar")}},
        {u'G',
         QStringLiteral("2010-es évre felkészítés"),
         S::AllPersonsByName,
         {QStringLiteral("ZRK_evpot")}},
        {u'H',
         QStringLiteral("Hónap zárása"),
         S::AllPersonsByName,
         {QStringLiteral("ZRK_hozar"), QStringLiteral("ZRK_lista_havistat_zaraskor"),
          QStringLiteral("ZRK_www_tavollet"), log}},
        {u'I', QStringLiteral("Időadat analitika"), S::Caller, {QStringLiteral("ZRK_Idoanal2")}},
        {u'J', QStringLiteral("Jogcím analitika"), S::Caller, {}},
        {u'K', QStringLiteral("Bérkarton"), S::Caller, {QStringLiteral("ZRK_bak5")}},
        {u'k', QStringLiteral("Bérkarton"), S::Caller, {QStringLiteral("ZRK_bak4")}},
        {u's', QStringLiteral("Bérkarton sűrített"), S::Caller, {QStringLiteral("ZRK_bak5")}},
        {u'L',
         QStringLiteral("Újrahalmozás"),
         S::Caller,
         {QStringLiteral("ZRK_ghhalm00"), QStringLiteral("ZRK_ghhavitorlese"), QStringLiteral("ZRK_gkhalm"),
          log}},
        {u'S',
         QStringLiteral("Szabadság analitika"),
         S::Caller,
         {QStringLiteral("ZRK_lista_szabadsaganalitika1")}},
        {u'T',
         QStringLiteral("Távolléti díj analitika"),
         S::Caller,
         {QStringLiteral("ZRK_lista_2013_tavolleti_dij")}},
        {u'U',
         QStringLiteral("Adatbázis rekordok vizsgálata"),
         S::Caller,
         {QStringLiteral("ZRK_adatbazis_szt"), log}},
        {u'd', QStringLiteral("M30 feladása txt-ben"), S::Caller, {QStringLiteral("ZRK_diak_m30_feladas")}},
        {u'g',
         QStringLiteral("2010-es évi alapszabadságok megállapítása"),
         S::LeaversAfter2010,
         {QStringLiteral("ZRK_www_2010_szab")}},
        {u'm',
         QStringLiteral("Munkáltatói igazolás a járulékokról"),
         S::Caller,
         {QStringLiteral("ZRK_lista_jarulek_igazolas")}},
    };
    for (const RunJob& job : jobs) {
        // Letter case matters: 'K' finds the entry with ZRK_bak5 and 'k' the one with ZRK_bak4,
        // while 'S' and 's' are different jobs.
        if (job.letter == letter)
            return &job;
    }
    return nullptr;
}

bool StartsOnActivation(const QString& jobText)
{
    return jobText == QLatin1String("K") || jobText == QLatin1String("k") || jobText == QLatin1String("s") ||
           jobText == QLatin1String("L");
}

} // namespace closing
