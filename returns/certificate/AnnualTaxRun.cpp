/*
 * Turns a job letter and a year into stored procedure calls, runs them person by person over a
 * selection, and hands the work list id to a printer callback. setUp has to come before run, since
 * it supplies the letter, the selection, the third text and the current period; selectedYear is a
 * public member that setUp leaves as it is. run tests the year first, then walks the rows through
 * runPerson, which gets its calls from the static stepCalls. An exception from a call ends the
 * walk with succeeded() still false and personsDone() at the last finished person.
 */
#include "returns/certificate/AnnualTaxRun.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/DateRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <optional>

namespace returns {

namespace {

bool inRange(int year, int from, int to)
{
    return year >= from && year <= to;
}

// The years of the jobs whose work depends on a year; 0 for the jobs that work in any year.
bool yearHasWork(QChar letter, int thirdYear, int selectedYear)
{
    // Both hasWork and stepCalls ask here, so the runner and the call builder agree on the years.
    // 'a' goes by the third year, the other limited letters by the selected one: with third year
    // 2022 and selected year 2013, 'a' and 'f' have work, 'b' has none.
    switch (letter.unicode()) {
    case u'a':
        return inRange(thirdYear, 2020, 2023);
    case u'b':
        return inRange(selectedYear, 2020, 2023);
    case u'f':
        return selectedYear == 2013;
    case u't':
        return selectedYear == 2011;
    default:
        return true;
    }
}

// Shared by stepCalls, which builds the procedure name with it, and runPerson, which recognises a
// collection by it and reads a text back.
const QString collectionPrefix = QStringLiteral("ZRK_ado_m30_gyujt_");

} // namespace

void AnnualTaxRun::setUp(const QString& jobText, const query::Select& selection, const QString& thirdText)
{
    jobText_ = jobText;
    selection_ = selection;
    thirdText_ = thirdText;
    const InstanceSettings settings(instance_);
    // The period is read once here, so a later change of the settings reaches the job with the
    // next setUp. Text that is not a number gives 0.
    currentYear_ = settings.read(QStringLiteral("PWNAPEV")).toInt();
    currentMonth_ = settings.read(QStringLiteral("PWNAPHO")).toInt();
    listId_ = 0;
    done_ = 0;
    succeeded_ = false;
    notices_.clear();
}

QString AnnualTaxRun::caption() const
{
    switch (letter().unicode()) {
    case u'a':
        return thirdText_ + QStringLiteral("/M30-as nyomtatvány gyűjtése");
    case u'b':
        return thirdText_ + QStringLiteral("/M30-as nyomtatása");
    case u'c':
        return QStringLiteral("ADÓ nyilatkozat");
    case u'd':
        return QStringLiteral("M30 feladása txt-ben");
    case u'e':
        return QStringLiteral("Igazolás különadóról 2008");
    case u'f':
        return QStringLiteral("/M29-es nyomtatása");
    case u't':
        return QStringLiteral("/T29-es nyomtatása");
    case u'J':
        return QStringLiteral("Jogcím analitika");
    case u'L':
        return QStringLiteral("Újrahalmozás");
    default:
        return {};
    }
}

QList<AnnualCall> AnnualTaxRun::stepCalls(QChar letter, const StepInput& in)
{
    if (!yearHasWork(letter, in.thirdYear, in.selectedYear))
        return {};
    const int sy = in.selectedYear;
    switch (letter.unicode()) {
    case u'a':
        return {{collectionPrefix + QString::number(in.thirdYear), {in.thirdYear, in.person}}};
    case u'b':
        // 2021 gives ZRK_lista_ado_21M30_nyomtat; the year check above keeps the remainder between
        // 20 and 23.
        return {{QStringLiteral("ZRK_lista_ado_%1M30_nyomtat").arg(sy % 100), {in.listId, in.person}}};
    case u'c':
        return {{QStringLiteral("ZRK_lista_ado_2008_ny1"), {in.listId, in.person}}};
    case u'd':
        return {{QStringLiteral("ZRK_diak_m30_feladas"), {sy, in.person}}};
    case u'e':
        return {{QStringLiteral("ZRK_lista_kulonado_igazolas"), {in.listId, in.person}}};
    case u'f':
        return {{QStringLiteral("ZRK_lista_ado_12M29_nyomtat_2"), {in.listId, in.person}}};
    case u't':
        return {{QStringLiteral("ZRK_lista_ado_11T29_nyomtat"), {in.listId, in.person}}};
    case u'L': {
        QList<AnnualCall> calls{{QStringLiteral("ZRK_ghhalm00"), {in.person, sy}}};
        // A past year is redone in full, any other up to the current month. With a current period
        // of 2024/5, year 2023 gives 1 + 12 * 2 = 25 calls and year 2024 gives 1 + 5 * 2 = 11, in
        // rising month order.
        const int months = sy < in.currentYear ? 12 : in.currentMonth;
        for (int m = 1; m <= months; ++m) {
            calls.append({QStringLiteral("ZRK_ghhavitorlese"), {in.person, sy, m}});
            calls.append({QStringLiteral("ZRK_gkhalm"), {in.person, sy, m}});
        }
        return calls;
    }
    default:
        return {};
    }
}

bool AnnualTaxRun::hasWork() const
{
    return yearHasWork(letter(), thirdYear(), selectedYear);
}

int AnnualTaxRun::workYear() const
{
    return letter() == u'a' ? thirdYear() : selectedYear;
}

void AnnualTaxRun::run(closing::RunProgress& progress, const AnnualPrinters& printers)
{
    succeeded_ = false;
    done_ = 0;
    notices_.clear();
    if (!hasWork()) {
        // The progress still gets its begin and finished pair, but succeeded_ stays false and no
        // list id is drawn.
        progress.begin(0);
        progress.finished();
        notices_ << QStringLiteral(
                        "A(z) %1. évre ez a futtatás nem végez munkát: egyetlen dolgozónál sem történt "
                        "változás, nyomtatás sem készült.")
                        .arg(workYear());
        return;
    }
    platform::Query rows(instance_);
    selection_.render().applyTo(rows);
    rows.open();
    const int total = rows.recordCount();
    // One id serves the whole run: the list procedures receive it for each person, and printout
    // passes the same id on, which is how the printer finds their rows.
    listId_ = nextId_();
    progress.begin(total);
    const QDateTime start = platform::Clock::now();
    for (rows.first(); !rows.eof(); rows.next()) {
        // For 'd' the columns szemely and nev are not read.
        const QString label = letter() == u'd'
                                  ? rows[QStringLiteral("szem_id")].asString()
                                  : rows[QStringLiteral("szemely")].asString() + QLatin1Char(' ') +
                                        rows[QStringLiteral("nev")].asString();
        progress.person(done_ + 1, label);
        runPerson(rows[QStringLiteral("szem_id")].asInt());
        // Counted after runPerson returns, so a person whose call throws is not included.
        ++done_;
        progress.remaining(RemainingTimeText(total, done_, start));
    }
    progress.finished();
    printout(printers);
    // Set last, so an exception from a printer also leaves the run unsuccessful, although the
    // persons' work is already committed.
    succeeded_ = true;
}

// One person's calls in one transaction: a failure leaves the person as it was. A single call is a
// transaction of its own already.
void AnnualTaxRun::runPerson(int person)
{
    const QList<AnnualCall> calls =
        stepCalls(letter(), {listId_, person, thirdYear(), selectedYear, currentYear_, currentMonth_});
    if (calls.isEmpty())
        return;
    std::optional<platform::TransactionGuard> transaction;
    // Of the letters, 'L' is the one that can give several calls. An exception on the way destroys
    // the guard before commit is reached.
    if (calls.size() > 1)
        transaction.emplace(instance_);
    for (const AnnualCall& c : calls) {
        platform::StoredProc proc(instance_, c.procedure);
        proc.declareParameters();
        // Values go to the parameters from index 1 on; index 0 is left alone. The second bound
        // stops at the procedure's own parameter count.
        for (int i = 0; i < c.values.size() && i + 1 < proc.paramCount(); ++i)
            proc.param(i + 1).setValue(c.values.at(i));
        proc.execProc();
        // A collection may declare one parameter more than the values it is given: with two values
        // that is index 3, read after execution as lines of text. Equal lines from several persons
        // are kept once.
        if (c.procedure.startsWith(collectionPrefix) && proc.paramCount() > c.values.size() + 1) {
            const QString skipped = proc.param(c.values.size() + 1).asString().trimmed();
            if (!skipped.isEmpty()) {
                for (const QString& line : skipped.split(QLatin1Char('\n'))) {
                    if (!notices_.contains(line))
                        notices_ << line;
                }
            }
        }
    }
    if (transaction)
        transaction->commit();
}

void AnnualTaxRun::printout(const AnnualPrinters& printers) const
{
    // The form names and kinds are those that CertificateReport::openData and
    // DeclarationReport::build tell apart. Letters without a case here end without a printout.
    switch (letter().unicode()) {
    case u'b':
        if (printers.certificates)
            printers.certificates(listId_, QStringLiteral("M30"), selectedYear);
        break;
    case u'c':
        if (printers.declarations)
            printers.declarations(listId_, 1);
        break;
    case u'e':
        if (printers.declarations)
            printers.declarations(listId_, 2);
        break;
    case u'f':
        if (printers.certificates)
            printers.certificates(listId_, QStringLiteral("XXX"), selectedYear);
        break;
    case u't':
        if (printers.certificates)
            printers.certificates(listId_, QStringLiteral("T29"), selectedYear);
        break;
    default:
        break;
    }
}

} // namespace returns
