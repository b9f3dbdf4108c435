/*
 * Carries out what the launcher starts, either as a batch through host_.runBatch or as stored
 * procedure calls made here. The printing methods draw a list id, pass it to the procedure calls
 * and then give the same id to host_.printDocuments, so printing must come last. A result of 0
 * from them means that no list was printed here.
 */
#include "closing/launcher/LauncherRun.h"

#include "closing/run/ClosedPayout.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

namespace launcher {

// Values are matched by position, starting at parameter 1; parameter 0 is left alone. With a
// paramCount of 3, two values go to parameters 1 and 2, and a third would be dropped without an
// error. The parameters must be declared first, because the loop relies on their count.
void LauncherRun::call(const QString& procedure, const QVariantList& values)
{
    platform::StoredProc proc(instance_, procedure);
    proc.declareParameters();
    for (int i = 0; i < values.size() && i + 1 < proc.paramCount(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

// The selection must contain szem_id. Its query stays open while action runs for each row.
void LauncherRun::forEachPerson(const query::Select& persons, const std::function<void(int person)>& action)
{
    platform::Query rows(instance_);
    persons.render().applyTo(rows);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next())
        action(rows[QStringLiteral("szem_id")].asInt());
}

bool LauncherRun::closePayments(const StartValues& v)
{
    const bool monthEnd = v.mode == u'B';
    // The batch letter differs from the mode letter: mode B runs batch A, and mode E runs batch B.
    const bool succeeded =
        host_.runBatch(monthEnd ? QStringLiteral("A") : QStringLiteral("B"), v.persons, {}, 0);
    // A run that stopped at an error is a payout of the persons it closed and is recorded as such.
    const int number = host_.mainPaymentNumber();
    // If 200 persons were chosen and the run stopped after 120, closed is 120: the journal row is
    // still written, with both numbers going into its remark, and the method returns false.
    const int closed =
        succeeded ? v.personCount : closing::ClosedPayout(instance_, v.currentYear, number).persons();
    // Nothing was closed, so there is no payout to record.
    if (!succeeded && closed == 0)
        return false;
    LauncherData::JournalEntry entry;
    entry.year = v.currentYear;
    entry.month = v.currentMonth;
    entry.mainPaymentNumber = number;
    entry.ranges = v.ranges;
    entry.remark = succeeded ? v.remark : closing::ClosedPayout::remark(v.remark, closed, v.personCount);
    entry.withVersions = monthEnd;
    LauncherData(instance_, nextId_).writeJournal(entry);
    return succeeded;
}

// year and code start from the chosen values and are overridden where a form needs it: o and p fix
// the year at 2012 and print under J, and R takes the payroll year, as its mode has no year list.
// An unknown mode leaves before a list id is drawn.
int LauncherRun::printStatements(const StartValues& v)
{
    QString procedure;
    int year = v.year;
    QChar code = v.mode;
    switch (v.mode.unicode()) {
    case u'C':
        procedure = QStringLiteral("ZRK_lista_csaladikedv_nyilat");
        break;
    case u'D':
        procedure = QStringLiteral("ZRK_lista_szemelyikedv_nyilat");
        break;
    case u'J':
        procedure = QStringLiteral("ZRK_lista_adojovairas_nyilat10");
        break;
    case u'o':
        procedure = QStringLiteral("ZRK_lista_adojovairas_nyilat10");
        year = 2012;
        code = u'J';
        break;
    case u'p':
        procedure = QStringLiteral("ZRK_lista_adojovairas_ny10_x");
        year = 2012;
        code = u'J';
        break;
    case u'n':
        procedure = QStringLiteral("ZRK_lista_egyebjov_nyilat");
        break;
    case u'R':
        procedure = QStringLiteral("ZRK_lista_szab_igazolas");
        year = v.currentYear;
        break;
    // The procedure stays empty here, because the loop below chooses it by year.
    case u'M':
        break;
    default:
        return 0;
    }
    // One id and one time are shared by all persons of the list.
    const int listId = nextId_();
    const QDateTime now = platform::Clock::now();
    forEachPerson(v.persons, [&](int person) {
        if (v.mode != u'M') {
            call(procedure, {listId, person, year, now});
        } else if (year == 2013) {
            // A copiesSetting of 2 gives two calls for each person, any other value one. Each copy
            // draws its own id besides the shared listId, so three persons with two copies use six
            // more numbers.
            for (int copy = 1; copy <= (v.copiesSetting == 2 ? 2 : 1); ++copy)
                call(QStringLiteral("ZRK_lista_2012_M30_M29"), {listId, person, 2013, now, copy, nextId_()});
        } else {
            call(QStringLiteral("ZRK_lista_2009_M30_M29"), {listId, person, year, now});
        }
    });
    host_.printDocuments(listId, v.orderFlag, code);
    return listId;
}

// One call covers the whole list; the chosen persons and order are not passed on.
int LauncherRun::printExpectedRise(const StartValues&)
{
    const int listId = nextId_();
    call(QStringLiteral("ZRK_lista_elvart_emeles_2012"), {listId});
    host_.printDocuments(listId, 0, u'U');
    return listId;
}

int LauncherRun::certifyContributions(const StartValues& v)
{
    // From the threshold upwards the work goes to the batch, and 0 is returned whether or not it
    // succeeded.
    if (v.personCount >= runnerThreshold) {
        host_.runBatch(QStringLiteral("m"), v.persons, QString::number(v.year), v.year);
        return 0;
    }
    const int listId = nextId_();
    const QDateTime now = platform::Clock::now();
    forEachPerson(v.persons, [&](int person) {
        QVariantList values{listId, person, v.year, now};
        // The elements follow the four fixed values, so the first one lands in parameter 5 and
        // their order must match the procedure's.
        for (int element : v.elements)
            values << element;
        call(QStringLiteral("ZRK_lista_jarulek_igazolas"), values);
    });
    host_.printDocuments(listId, v.orderFlag, u'y');
    return listId;
}

bool LauncherRun::runJob(const StartValues& v)
{
    switch (v.mode.unicode()) {
    case u'K':
        return host_.runBatch(QStringLiteral("K"), v.persons, QString::number(v.year), 0);
    case u'L':
        return host_.runBatch(QStringLiteral("L"), v.persons, {}, v.year);
    case u'S':
        // Year and sick-leave choice share one number: 2012 with choice 1 becomes 20121. The
        // choice must stay a single digit to keep the year readable.
        return host_.runBatch(QStringLiteral("S"), v.persons, QString::number(v.year * 10 + v.sickLeave), 0);
    case u'T':
        return host_.runBatch(QStringLiteral("T"), v.persons, QString::number(v.currentYear), 0);
    default:
        return false;
    }
}

// Works on certificatePersons, not on v.persons. No value means that the batch failed, while an
// empty list means that it succeeded without producing lines.
std::optional<QStringList> LauncherRun::studentM30Lines(const StartValues& v)
{
    const LauncherData data(instance_, nextId_);
    data.clearM30Lines();
    if (!host_.runBatch(QStringLiteral("d"), LauncherData::certificatePersons(), QString::number(v.year),
                        v.year))
        return std::nullopt;
    return data.m30Lines();
}

void LauncherRun::recalculate2009(const StartValues& v)
{
    // Every mode other than u takes the second procedure.
    const QString procedure =
        v.mode == u'u' ? QStringLiteral("ZRK_2009_6_ho") : QStringLiteral("ZRK_2009_6_visszado_gyujt");
    forEachPerson(v.persons, [&](int person) { call(procedure, {person}); });
}

} // namespace launcher
