/*
 * Turns an AuthorityFileJob into a saved file, with one function for each kind of file. Each takes
 * its inputs from the job, lets a writer class or function collect the content from the database,
 * and returns the path saved. Text and XML results share two save helpers, while the monthly
 * return is streamed to its file as it is made. The job's saving callback is called before the
 * file is saved or, for the monthly return, before it is opened. Unusable periods are refused with
 * a ReturnError before any file is opened.
 */
#include "efiling/writers/AuthorityFileWriters.h"

#include "core/procedures/PersonNames.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "efiling/files/HoursSummary.h"
#include "efiling/files/Nyenyi2008.h"
#include "efiling/files/NyenyiImport.h"
#include "efiling/files/PersonForms.h"
#include "efiling/files/StatisticsFiles.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/StoredProc.h"

namespace efiling {

namespace {

// Tells the job that the lines are collected and the file is saved next.
void announceSaving(const AuthorityFileJob& job, const QString& file)
{
    // The callback is optional; a job without one is saved unannounced.
    if (job.saving)
        job.saving(file);
}

// The caller's lines are complete before this is entered, since arguments are evaluated first; so
// the announcement comes after the collecting.
QString saveText(const AuthorityFileJob& job, const QStringList& lines)
{
    announceSaving(job, job.file);
    SaveBytes(job.file, TextFileBytes(lines));
    return job.file;
}

// Takes the file name separately from the job because a person form brings its own. Windows-1250
// applies unless the caller names another encoding.
QString saveXml(const AuthorityFileJob& job, const QString& file, const QStringList& lines,
                FileEncoding encoding = FileEncoding::Windows1250)
{
    announceSaving(job, file);
    SaveCheckedXml(file, lines, encoding);
    return file;
}

// The monthly return's period from the job's fields; where a caller left a day field empty the month
// gives it.
ReturnPeriod MonthlyReturnPeriod(const AuthorityFileJob& job)
{
    bool yearOk = false;
    bool monthOk = false;
    const int year = job.year.toInt(&yearOk);
    const int month = job.month.toInt(&monthOk);
    // toInt reports failure for empty or non-numeric text, so "13", "0" and "" are all refused as
    // months.
    if (!yearOk || !monthOk || year < 1900 || month < 1 || month > 12)
        throw ReturnError(QStringLiteral("A bevallás éve és hónapja nincs megadva; fájl nem készült."));
    // Only 'H' is kept; any other kind, the blank default included, counts as 'N'.
    const QChar kind = job.returnKind == QLatin1Char('H') ? QLatin1Char('H') : QLatin1Char('N');
    ReturnPeriod period = ReturnPeriod::of(year, month, kind);
    // Overrides a computed value only with text that is more than blanks: " 05 " is stored as
    // "05", while "  " leaves the value from ReturnPeriod::of.
    auto use = [](QString& target, const QString& given) {
        if (!given.trimmed().isEmpty())
            target = given.trimmed();
    };
    use(period.firstDay, job.firstDay);
    use(period.lastDay, job.lastDay);
    use(period.periodFrom, job.periodFrom);
    use(period.periodTo, job.periodTo);
    return period;
}

} // namespace

QString WriteMonthlyReturnFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    MonthlyReturnRequest request;
    ReturnForm::forMode(job.mode, &request.form);
    // Has to stay ahead of the stream below: a bad year or month throws here, before the target is
    // opened.
    request.period = MonthlyReturnPeriod(job);
    // Each employee's names read once for the six name parts of the sheet.
    database::PersonNamePartReader names(dm.adoPeldany);
    const NamePartSource namePart = [&names](int personId, const QString& which, const QString& part) {
        return names.part(personId, which, part);
    };
    // Written as it is made: the file's memory does not grow with the number of employees.
    announceSaving(job, job.file);
    CheckedXmlStream file(job.file);
    WriteMonthlyReturn(
        dm.adoPeldany, namePart, request, [&file](const QStringList& lines) { file.write(lines); },
        job.progress);
    // Reached only when the whole return was written; an exception from the writer skips both the
    // commit and the log entry.
    file.commit();

    // Logged after the commit, so the log names only returns whose file was finished. If the
    // procedure fails, the error goes to the caller although the file is already in place.
    platform::StoredProc log(dm.adoPeldany, QStringLiteral("ZRK_naplo_monitor"));
    log.declareParameters();
    log.param(QStringLiteral("@xt")).setValue(QStringLiteral("08"));
    log.param(QStringLiteral("@nev")).setValue(ReturnLogText(request.form, request.period));
    log.param(QStringLiteral("@cru")).setValue(SessionUser());
    log.execProc();
    return job.file;
}

QString WriteAttendanceSheetFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    return saveText(job, AttendanceSheetWriter(dm.adoPeldany).write(job.text));
}

// The period text picks the format: "2009" gives XML for whichever mode was passed, "2008" gives a
// text file for mode 'N' only. Mode 'n' with "2008" therefore ends in the error, which then names
// 2009 as the one possible year.
QString WriteNyenyiFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    const QString period = job.period.trimmed();
    if (period == QStringLiteral("2009")) {
        NyenyiImportWriter writer(dm.adoPeldany, [&dm] { return dm.NextId(); });
        // Passes the writer's stage texts on to the job, and so to the window's label.
        writer.onStage = job.stage;
        // The one XML file here saved as UTF-8.
        return saveXml(job, job.file, writer.write(job.mode, period, job.progress), FileEncoding::Utf8);
    }
    if (period == QStringLiteral("2008") && job.mode == QLatin1Char('N'))
        return saveText(job, Nyenyi2008Writer(dm.adoPeldany).write(2008, job.progress));
    throw ReturnError(QStringLiteral("A NYENYI adatállomány a(z) \"%1\" időszakra nem írható (%2); "
                                     "fájl nem készült.")
                          .arg(period, job.mode == QLatin1Char('n') ? QStringLiteral("csak 2009")
                                                                    : QStringLiteral("csak 2008 és 2009")));
}

QString WritePersonFormFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    PersonFormWriter writer(dm.adoPeldany);
    // 'O' and 'E' choose their forms; every other mode falls through to the incapacity record, so
    // a new mode needs its own branch here.
    const PersonForm form = job.mode == QLatin1Char('O')   ? writer.writeEmployerCertificate(job.text)
                            : job.mode == QLatin1Char('E') ? writer.writeSimplifiedEmployment(job.text)
                                                           : writer.writeIncapacityRecord(job.text);
    // The form's own name is used instead of job.file; announcing it lets the window show the real
    // target.
    return saveXml(job, form.fileName, form.lines);
}

QString WriteRehabStatisticFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    return saveText(job, RehabStatisticWriter(dm.adoPeldany).write(job.text));
}

QString WriteHoursSummaryFile(TDataModule1& dm, const AuthorityFileJob& job)
{
    // Reads the period, unlike the attendance and rehabilitation files, which take their input
    // from job.text.
    return saveText(job, HoursSummaryWriter(dm.adoPeldany).write(job.period));
}

} // namespace efiling
