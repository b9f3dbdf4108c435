/*
 * Turns the launcher's typed bounds and mode letter into documents in three stages.
 * BuildYearEndSelection checks the bounds and yields either the persons or a refusal with an empty
 * selection, and YearEndStatementFor picks the stored procedure for the mode and year. YearEndRun
 * then draws a list id, calls the procedure under that id and passes the same id to the host for
 * printing. The pay-card run differs: it hands the selection itself to the host's batch runner and
 * draws no id.
 */
#include "closing/launcher/YearEndLauncher.h"

#include "core/text/TextRoutines.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QDate>

namespace launcher {

namespace {

const QList<YearEndMode>& modes()
{
    static const QList<YearEndMode> table{
        {u'3', 95, QStringLiteral("2022-es évkezdés beállításaihoz segédlet"), QStringLiteral("Lista indul"),
         false, false},
        {u'G', 69, QStringLiteral("Nyilatkozat családi kedvezmény érvényesítéséről"),
         QStringLiteral("Lista indítása"), true, false},
        {u'M', 82, QStringLiteral("Nyilatkozat M29/M30-as választásáról"), QStringLiteral("Lista indítása"),
         true, false},
        {u'm', 96, QStringLiteral("Munkáltatói igazolás a járulékokról 2012"),
         QStringLiteral("Lista indítása"), true, true},
    };
    return table;
}

YearEndStatement copies(const QString& procedure, int year)
{
    return {procedure, year, true};
}

const QString dateFormat = QStringLiteral("yyyy.MM.dd");

// Text outside the int range fails as well as text that is no number: "12.5" and "3000000000" are
// both refused. Empty text also fails, so the caller tests for that first.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

} // namespace

const YearEndMode* FindYearEndMode(QChar letter)
{
    // The match is case-sensitive, since 'M' and 'm' are different modes. The returned pointer
    // stays valid for the whole program run because the table is static and constant.
    for (const YearEndMode& m : modes()) {
        if (m.letter == letter)
            return &m;
    }
    return nullptr;
}

std::optional<YearEndStatement> YearEndStatementFor(QChar mode, int year)
{
    switch (mode.unicode()) {
    case u'G': {
        const QString family = QStringLiteral("ZRK_lista_csaladikedv_%1");
        // 2016 and 2017 fall between the two ranges and get no procedure, like the years before
        // 2015.
        if (year == 2015 || (year >= 2018 && year <= 2021))
            return copies(family.arg(year), year);
        // Later years share the procedure of 2022 but still pass their own year: 2024 calls
        // ZRK_lista_csaladikedv_2022 with 2024.
        if (year >= 2022)
            return copies(family.arg(2022), year);
        return std::nullopt;
    }
    case u'M': {
        const QString choice = QStringLiteral("ZRK_lista_%1_M30_M29");
        if (year >= 2017)
            return copies(choice.arg(2017), 2016); // the statement of 2017 on reads the year 2016
        if (year >= 2012)
            return copies(choice.arg(year), year);
        // Years before 2012 share the procedure of 2009, which takes neither copy number nor copy
        // id: 2010 calls ZRK_lista_2009_M30_M29 with the year 2010.
        return YearEndStatement{choice.arg(2009), year, false};
    }
    case u'm': {
        const QString certificate = QStringLiteral("ZRK_lista_jarulek_ig_%1");
        if (year < 2020)
            return std::nullopt;
        // The procedure name stops at 2023 while the year goes on: 2021 uses the _2021 procedure,
        // 2025 the _2023 one with 2025 as its year.
        return copies(certificate.arg(qMin(year, 2023)), year);
    }
    default:
        return std::nullopt;
    }
}

QString RangeFieldCaption(int field)
{
    static const QStringList rows{QStringLiteral("Dolgozó"), QStringLiteral("Név"),
                                  QStringLiteral("Szervezeti egység"), QStringLiteral("Kifizető hely")};
    if (field == 8)
        return QStringLiteral("Kilépési határnap");
    // Fields come in pairs, the even one being the lower bound: field 5 gives 5 / 2 = 2, so
    // "Szervezeti egység - ig". Field 8 has to be handled before this, as it has no row in the
    // list.
    return rows.value(field / 2) + (field % 2 == 0 ? QStringLiteral(" - tól") : QStringLiteral(" - ig"));
}

YearEndSelection BuildYearEndSelection(const YearEndBounds& b)
{
    YearEndSelection result;
    // A refusal keeps the usual columns with a condition that never holds, so the selection can
    // still be rendered and run but finds nobody.
    const auto refuse = [&result](int field, const QString& error) {
        result.error = error;
        result.errorField = field;
        result.persons =
            query::Select()
                .columns({QStringLiteral("k.szemely"), QStringLiteral("k.nev"), QStringLiteral("k.szem_id")})
                .from(QStringLiteral("zrk_kszt k"))
                .personAlias(QStringLiteral("k"))
                .where(query::Condition::never());
        return result;
    };
    // Fields 2 and 3 are the name bounds and may hold any text. The first bad field ends the
    // check, so only one error is reported at a time. A field whose text and default are both
    // blank passes.
    for (int field : {0, 1, 4, 5, 6, 7}) {
        const QString text = DefaultIfBlank(b.ranges[field], b.defaults[field]).trimmed();
        if (!text.isEmpty() && !isWholeNumber(text))
            return refuse(field, QStringLiteral("A(z) \"%1\" mezőben nem egész szám áll: \"%2\". Amíg ki nem "
                                                "javítja, a lista üres.")
                                     .arg(RangeFieldCaption(field), text));
    }
    PersonFilter filter;
    filter.mode = u'G'; // the persons within the ranges, by the exit-date limit when one is given
    filter.ranges = b.ranges;
    filter.defaults = b.defaults;
    filter.byName = b.byName || b.mode == u'3';
    // Mode 3 has no exit-date limit and leaves the filter's date unset. In the other modes blank
    // text is refused too, because it does not parse as a date.
    if (b.mode != u'3') {
        filter.exitDate = QDate::fromString(b.exitText.trimmed(), dateFormat);
        if (!filter.exitDate.isValid())
            return refuse(8,
                          QStringLiteral("A kilépési határnap nem érvényes dátum (éééé.hh.nn): \"%1\". Amíg "
                                         "ki nem javítja, a lista üres.")
                              .arg(b.exitText.trimmed()));
    }
    result.persons = LauncherData::persons(filter);
    return result;
}

void YearEndRun::call(const QString& procedure, const QVariantList& values)
{
    platform::StoredProc proc(instance_, procedure);
    proc.declareParameters();
    // Values go to the parameters from index 1 on, and index 0 is left alone. The loop ends at the
    // shorter of the two lists, so surplus values are dropped and surplus parameters get no value
    // from here.
    for (int i = 0; i < values.size() && i + 1 < proc.paramCount(); ++i)
        proc.param(i + 1).setValue(values.at(i));
    proc.execProc();
}

void YearEndRun::statements(int listId, const YearEndStatement& statement, const YearEndValues& v)
{
    // Taken once before the loop so that all rows of one run carry the same time.
    const QDateTime now = platform::Clock::now();
    platform::Query rows(instance_);
    v.persons.render().applyTo(rows);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int person = rows[QStringLiteral("szem_id")].asInt();
        if (!statement.copies) {
            call(statement.procedure, {listId, person, statement.year, now});
            continue;
        }
        // The copies share the list id, but each draws its own id: three persons with two copies
        // make six calls and use six ids besides the list's.
        for (int copy = 1; copy <= (v.twoCopies ? 2 : 1); ++copy)
            call(statement.procedure, {listId, person, statement.year, now, copy, nextId_()});
    }
}

int YearEndRun::mainRun(const YearEndValues& v)
{
    // Comes before the check for persons because this list does not depend on the selection. Its
    // order flag is fixed at 0.
    if (v.mode == u'3') {
        const int listId = nextId_();
        call(QStringLiteral("ZRK_lista_2022_nyitashoz"), {listId});
        host_.printDocuments(listId, 0, u'3');
        return listId;
    }
    if (v.personCount == 0)
        return 0;
    const int listId = nextId_();
    if (const std::optional<YearEndStatement> statement = YearEndStatementFor(v.mode, v.year))
        statements(listId, *statement, v);
    host_.printDocuments(listId, v.orderFlag, v.mode);
    return listId;
}

int YearEndRun::sideList(const QString& procedure, const YearEndValues& v)
{
    const int listId = nextId_();
    // The year comes before the list id here, unlike the per-person calls, which start with the
    // list id.
    call(procedure, {v.year, listId});
    host_.printDocuments(listId, v.orderFlag, u'e');
    return listId;
}

int YearEndRun::testRun(const YearEndValues& v)
{
    if (v.personCount == 0)
        return 0;
    const int listId = nextId_();
    // 2019 passes 2017 and 2016 passes 2016, both to the procedure of 2017, whereas mode M passes
    // 2016 for the years from 2017 on. Before 2016 no statement runs, yet the list is still
    // printed.
    if (v.year >= 2016)
        statements(listId, copies(QStringLiteral("ZRK_lista_2017_M30_M29"), v.year > 2016 ? 2017 : 2016), v);
    host_.printWorkList(listId, u'1');
    return listId;
}

void YearEndRun::payCards(const QString& job, const YearEndValues& v)
{
    if (v.personCount == 0)
        return;
    host_.runBatch(job, v.persons, v.year);
}

} // namespace launcher
