#include "closing/run/RunJobs.h"

#include <QList>

namespace closing {

const RunJob* FindRunJob(QChar letter)
{
    using S = RunJob::Selection;
    static const QList<RunJob> jobs{
        {u'A', QStringLiteral("Hóvégi kifizetés zárása"), S::Caller},
        {u'B', QStringLiteral("Eseti kifizetés zárása"), S::Caller},
        {u'E', QStringLiteral("2024. év előkészítése "), S::AllPersonsByName},
        {u'F', QStringLiteral("Felkészülés a 2010-es évre"), S::AllPersonsByName},
        {u'G', QStringLiteral("2010-es évre felkészítés"), S::AllPersonsByName},
        {u'H', QStringLiteral("Hónap zárása"), S::AllPersonsByName},
        {u'I', QStringLiteral("Időadat analitika"), S::Caller},
        {u'J', QStringLiteral("Jogcím analitika"), S::Caller},
        {u'K', QStringLiteral("Bérkarton"), S::Caller},
        {u'k', QStringLiteral("Bérkarton"), S::Caller},
        {u's', QStringLiteral("Bérkarton sűrített"), S::Caller},
        {u'L', QStringLiteral("Újrahalmozás"), S::Caller},
        {u'S', QStringLiteral("Szabadság analitika"), S::Caller},
        {u'T', QStringLiteral("Távolléti díj analitika"), S::Caller},
        {u'U', QStringLiteral("Adatbázis rekordok vizsgálata"), S::Caller},
        {u'd', QStringLiteral("M30 feladása txt-ben"), S::Caller},
        {u'g', QStringLiteral("2010-es évi alapszabadságok megállapítása"), S::LeaversAfter2010},
        {u'm', QStringLiteral("Munkáltatói igazolás a járulékokról"), S::Caller},
    };
    for (const RunJob& job : jobs) {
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
