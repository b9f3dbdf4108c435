/*
 * Builds the person selections for the annual certificate and reads and stores the certificate's
 * data for one person. personList() is the base: runnerSelection() and markedSelection() narrow
 * whatever list they are given, keeping its conditions and order. lines() joins the catalogue with
 * the person's stored values, and saveLine() uses the row id found there to choose between insert
 * and update. The declaration table zrk_ado_45 is filled by takeOverMasterData(), while the
 * methods about marks only read it, always among its rows of type '0'. Nothing is cached, so each
 * call sees the state of the database.
 */
#include "returns/certificate/AnnualCertificate.h"

#include "core/text/NameRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"

#include <QDate>

#include <exception>

namespace returns {

using query::Collation;
using query::Column;
using query::Compare;
using query::Condition;

namespace {

// Shared by both queries of lines(), so that the count and the list look at the same catalogue
// lines. A hh of '10' passes, '01' does not, and a null becomes an empty text and fails. The query
// must name the catalogue g.
const QString certificateLineCondition = QStringLiteral("SUBSTR(COALESCE(g.hh, ''), 1, 1) = '1'");

Condition personIs(int personId)
{
    return Condition::equals(Column::person(QStringLiteral("szem_id")), personId);
}

// An EXISTS test and not a join, so a person with several marked rows still appears once in the
// list.
Condition markedForDeclaration()
{
    query::Select marks;
    marks.column(QStringLiteral("1"))
        .from(QStringLiteral("zrk_ado_45 d"))
        .where(
            Condition::compareColumns(Column::of(QStringLiteral("d"), QStringLiteral("szem_id")),
                                      Compare::Equal, Column::person(QStringLiteral("szem_id"))) &&
            Condition::equals(Column::of(QStringLiteral("d"), QStringLiteral("tipus")),
                              QStringLiteral("0")) &&
            Condition::equals(Column::of(QStringLiteral("d"), QStringLiteral("e123")), QStringLiteral("I")));
    return Condition::exists(marks);
}

// Reduces the list to three columns but takes over its source, person alias, conditions and order,
// so a run goes through the persons in the order of the list. The column names are written with
// the alias s, so the list passed in must use that alias for the person table.
query::Select narrowed(const query::Select& list, const Condition& extra)
{
    query::Select s;
    s.columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev")})
        .from(list.fromClause())
        .personAlias(list.personAliasName())
        .where(list.condition())
        .where(extra)
        .replaceOrder(list.order());
    return s;
}

} // namespace

query::Select AnnualCertificate::personList(int year, PersonListChoice choice)
{
    // Persons without a zrk_jogc row in the year are left out; the subquery selects a constant
    // because only the existence of a row matters.
    query::Select items;
    items.column(QStringLiteral("1"))
        .from(QStringLiteral("zrk_jogc j"))
        .where(Condition::compareColumns(Column::of(QStringLiteral("j"), QStringLiteral("szem_id")),
                                         Compare::Equal, Column::person(QStringLiteral("szem_id"))) &&
               Condition::equals(Column::of(QStringLiteral("j"), QStringLiteral("ev")), year));
    // The exit date must be later than this day. For 2023, Everyone compares with 2022-12-31 and
    // so includes those who left during 2023; the other choice compares with 2023-12-31 and leaves
    // them out.
    const QDate lastDay =
        choice == PersonListChoice::Everyone ? QDate(year - 1, 12, 31) : QDate(year, 12, 31);
    query::Select s;
    s.columns({QStringLiteral("s.szem_id"), QStringLiteral("s.szemely"), QStringLiteral("s.nev"),
               QStringLiteral("s.enev"), QStringLiteral("s.lnev"), QStringLiteral("s.anev"),
               QStringLiteral("s.neme"), QStringLiteral("s.adosz"), QStringLiteral("s.allamp"),
               QStringLiteral("s.szulh"), QStringLiteral("s.acimi"), QStringLiteral("s.acimv"),
               QStringLiteral("s.acimu"), QStringLiteral("s.szuldat"), QStringLiteral("s.kilep")})
        .column(QStringLiteral("COALESCE(SUBSTR(s.hozott, 1, 1), 'N')"), QStringLiteral("kilaprol"))
        .from(QStringLiteral("zrk_kszt s"))
        .personAlias(QStringLiteral("s"))
        .where(Condition::compare(Column::person(QStringLiteral("kilep")), Compare::Greater, lastDay) &&
               Condition::exists(items))
        .orderBy(QStringLiteral("s.nev"), false, Collation::Hungarian)
        .orderBy(QStringLiteral("s.szem_id"));
    return s;
}

// personId counts only when the scope is not AllListed. A single person must still meet the list's
// own conditions, so the selection can be empty.
query::Select AnnualCertificate::runnerSelection(const query::Select& list, RunScope scope, int personId)
{
    return narrowed(list, scope == RunScope::AllListed ? Condition::always() : personIs(personId));
}

// The mark is required only for a run over the whole list; a person chosen singly is taken with or
// without it.
query::Select AnnualCertificate::markedSelection(const query::Select& list, RunScope scope, int personId)
{
    return narrowed(list, scope == RunScope::AllListed ? markedForDeclaration() : personIs(personId));
}

QList<CertificateLine> AnnualCertificate::lines(int year, int personId, bool filledOnly) const
{
    // Counts the person's stored rows for the year first, because filledOnly gives way when there
    // are none: the caller then gets the whole catalogue and not an empty list.
    platform::Query any(instance_,
                        QStringLiteral("SELECT COUNT(*) FROM zrk_ado_tetel t JOIN zrk_ado_gyf g ON g.id = "
                                       "t.gyf_id WHERE t.szem_id = :p AND g.ev = :y AND ") +
                            certificateLineCondition);
    any.bind(QStringLiteral("p"), personId).bind(QStringLiteral("y"), year).open();
    const bool onlyFilled = filledOnly && any.field(0).asInt() > 0;

    // The person is tested in the join and not in WHERE, so catalogue lines without a stored row
    // stay in the result with empty values. Moving the test to WHERE would drop them.
    platform::Query q(
        instance_,
        QStringLiteral("SELECT g.id, t.id, g.sor, g.megjelen_sor, g.szoveg, g.m1_kell, g.m2_kell, g.m3_kell, "
                       "g.m4_kell, g.ho_kell, t.ho, t.o1, t.o2, t.o3, t.o4 FROM zrk_ado_gyf g LEFT JOIN "
                       "zrk_ado_tetel t ON t.gyf_id = g.id AND t.szem_id = :p WHERE g.ev = :y AND ") +
            certificateLineCondition + (onlyFilled ? QStringLiteral(" AND t.id IS NOT NULL") : QString()) +
            QStringLiteral(" ORDER BY g.sorrend, g.sor, g.id"));
    q.bind(QStringLiteral("p"), personId).bind(QStringLiteral("y"), year).open();
    QList<CertificateLine> lines;
    for (q.first(); !q.eof(); q.next()) {
        CertificateLine l;
        l.lineId = q.field(0).asInt();
        // saveLine() takes 0 as "no stored row yet" and inserts.
        l.rowId = q.field(1).asInt();
        l.line = q.field(2).asInt();
        l.label = q.field(3).asString().trimmed();
        l.text = q.field(4).asString().trimmed();
        // The flags start at column 5 and the values at column 11 of the SELECT: for c = 2 these
        // are 7 (m3_kell) and 13 (o3). A column added to the query in front of them shifts these
        // numbers.
        for (int c = 0; c < 4; ++c) {
            l.takes[c] = q.field(5 + c).asString().trimmed() == QStringLiteral("I");
            l.values[c] = q.field(11 + c).asInt();
        }
        l.takesMonths = q.field(9).asString().trimmed() == QStringLiteral("I");
        l.months = q.field(10).asInt();
        lines << l;
    }
    return lines;
}

// Inserts or updates the person's row for one catalogue line, depending on the row id that lines()
// delivered. A new id is not handed back, so the lines must be read again before the same line is
// saved a second time; otherwise a second row is inserted.
void AnnualCertificate::saveLine(const CertificateLine& line, int personId, const LineValues& typed) const
{
    // Values for columns the line does not take are stored as 0, whatever was typed. With columns
    // 1 and 3 taken, 5, 6, 7, 8 is stored as 5, 0, 7, 0.
    int values[4];
    for (int c = 0; c < 4; ++c)
        values[c] = line.takes[c] ? typed.values[c] : 0;
    const int months = line.takesMonths ? typed.months : 0;
    platform::Query q(instance_);
    if (line.rowId == 0) {
        q.setSql(
            QStringLiteral("INSERT INTO zrk_ado_tetel (id, gyf_id, szem_id, ho, o1, o2, o3, o4) VALUES (:id, "
                           ":g, :p, :ho, :o1, :o2, :o3, :o4)"));
        q.bind(QStringLiteral("id"), nextId_())
            .bind(QStringLiteral("g"), line.lineId)
            .bind(QStringLiteral("p"), personId);
    } else {
        q.setSql(QStringLiteral(
            "UPDATE zrk_ado_tetel SET ho = :ho, o1 = :o1, o2 = :o2, o3 = :o3, o4 = :o4 WHERE id "
            "= :id"));
        q.bind(QStringLiteral("id"), line.rowId);
    }
    // Both statements use the same names for the months and the four values, so these are bound
    // once for either case.
    q.bind(QStringLiteral("ho"), months);
    for (int c = 0; c < 4; ++c)
        q.bind(QStringLiteral("o%1").arg(c + 1), values[c]);
    q.execSql();
}

std::pair<QString, QString> AnnualCertificate::hints(int line, int o2)
{
    switch (line) {
    case 653:
        if (o2 > 0)
            return {QString(), QStringLiteral("A dolgozónak ") + QString::number(o2) +
                                   QStringLiteral(" Ft adótúlfizetése van")};
        // Widened before the sign is turned, since the smallest int has no positive counterpart in
        // int.
        if (o2 < 0)
            return {QString(), QStringLiteral("A dolgozó ") + QString::number(-static_cast<qint64>(o2)) +
                                   QStringLiteral(" Ft adóhátraléka van")};
        return {};
    case 655:
        return {
            QStringLiteral("Irjon ide >1<-t ha adónyilatkozatra jogosult és a 2. mezőbe >0<-t ha nem"),
            QStringLiteral("Irjon ide >1<-t ha adónyilatkozatra nem jogosult és az 1. mezőbe >0<-t ha igen")};
    case 657:
        return {QStringLiteral("Irjon ide >1<-t ha érvényesített és a 2. mezőbe >0<-t ha nem"),
                QStringLiteral("Irjon ide >1<-t ha nem érvényesített és az 1. mezőbe >0<-t ha igen")};
    case 658:
        return {QStringLiteral("Irjon ide >1<-t ha nyilatkozott és a 2. mezőbe >0<-t ha nem"),
                QStringLiteral("Irjon ide >1<-t ha nem nyilatkozott és az 1. mezőbe >0<-t ha igen")};
    default:
        return {};
    }
}

// Reads the flag that setBroughtOver() writes. A null, another letter or an unknown person gives
// false; the row check comes first so that no field is read from an empty result.
bool AnnualCertificate::broughtOver(int personId) const
{
    platform::Query q(instance_, QStringLiteral("SELECT hozott FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    return !q.isEmpty() && q.field(0).asString().trimmed().startsWith(QLatin1Char('I'));
}

void AnnualCertificate::setBroughtOver(int personId, bool on) const
{
    platform::Query q(instance_, QStringLiteral("UPDATE zrk_kszt SET hozott = :h WHERE szem_id = :p"));
    q.bind(QStringLiteral("h"), on ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("p"), personId)
        .execSql();
}

// Counts persons, not rows. Neither the year nor a person list limits it, so the number can be
// higher than the number of persons a markedSelection() run finds.
int AnnualCertificate::markedPersons() const
{
    platform::Query q(instance_,
                      QStringLiteral("SELECT COUNT(DISTINCT szem_id) FROM zrk_ado_45 WHERE tipus = '0' AND "
                                     "e123 = 'I'"));
    q.open();
    return q.field(0).asInt();
}

// Tests the same type and mark as markedForDeclaration(), so the two have to change together.
bool AnnualCertificate::isMarked(int personId) const
{
    platform::Query q(instance_,
                      QStringLiteral("SELECT COUNT(*) FROM zrk_ado_45 WHERE tipus = '0' AND e123 = 'I' "
                                     "AND szem_id = :p"));
    q.bind(QStringLiteral("p"), personId).open();
    return q.field(0).asInt() > 0;
}

// True as soon as there is a row of type '0', even if no person is marked.
bool AnnualCertificate::hasDeclarationRows() const
{
    platform::Query q(instance_, QStringLiteral("SELECT COUNT(*) FROM zrk_ado_45 WHERE tipus = '0'"));
    q.open();
    return q.field(0).asInt() > 0;
}

// Rebuilds the type '0' declaration row of every person in zrk_kszt from the master data, keeping
// the mark already set. Each person is handled in a separate transaction, so one failure does not
// undo or stop the others; the result lists the failed ids with the error text and is empty when
// all went well. The year is used only for the income test behind e1551.
QList<std::pair<int, QString>> AnnualCertificate::takeOverMasterData(int year) const
{
    // The address join can return a person twice, and the order by szem_id puts such rows next to
    // each other for the duplicate check below. The column hozott is here a count of the year's
    // 'B' rows whose four amounts do not add up to zero, not the flag of the same name in
    // zrk_kszt; amounts of 100 and -100 cancel out and do not count.
    platform::Query persons(
        instance_,
        QStringLiteral(
            "SELECT k.szem_id, k.adosz, k.neme, k.allamp, k.nev, k.lnev, k.anev, k.szulh, k.szuldat, "
            "COALESCE(c.irsz, '') AS irsz, COALESCE(c.varos, '') AS varos, COALESCE(c.utca, '') AS "
            "utca, COALESCE(c.jelleg, '') AS jelleg, COALESCE(c.hazszam, '') AS hazszam, (SELECT "
            "COUNT(*) FROM zrk_belap b WHERE b.szem_id = k.szem_id AND b.ev = :y AND b.rtip = 'B' AND "
            "COALESCE(b.osszeg_a, 0) + COALESCE(b.osszeg_b, 0) + COALESCE(b.osszeg_c, 0) + "
            "COALESCE(b.osszeg_d, 0) <> 0) AS hozott, (SELECT MAX(d.e123) FROM zrk_ado_45 d WHERE "
            "d.szem_id = k.szem_id AND d.tipus = '0') AS e123 FROM zrk_kszt k LEFT JOIN zrk_cim c ON "
            "c.szem_id = k.szem_id AND c.tipus = 'AL' ORDER BY k.szem_id"));
    persons.bind(QStringLiteral("y"), year).open();
    platform::Query remove(instance_,
                           QStringLiteral("DELETE FROM zrk_ado_45 WHERE szem_id = :p AND tipus = '0'"));
    platform::Query insert(
        instance_,
        QStringLiteral(
            "INSERT INTO zrk_ado_45 (tipus, szem_id, adosz, neme, allamp, nev1, nev2, lnev1, lnev2, anev1, "
            "anev2, szulh, szuldat, irsz, varos, utca, utcaj, hsz, e121, e1551, e123) VALUES ('0', :p, "
            ":adosz, :neme, :allamp, :nev1, :nev2, :lnev1, :lnev2, :anev1, :anev2, :szulh, :szuldat, "
            ":irsz, :varos, :utca, :utcaj, :hsz, '0000', :e1551, :e123)"));
    QList<std::pair<int, QString>> failed;
    int previous = -1;
    for (persons.first(); !persons.eof(); persons.next()) {
        const int person = persons.field(QStringLiteral("szem_id")).asInt();
        if (person == previous)
            continue; // a second permanent address of the person: the first one counts
        previous = person;
        const auto text = [&persons](const char* column) {
            return persons.field(QString::fromLatin1(column)).asString().trimmed();
        };
        // The cut comes after the split, so each part of the name has 40 characters of its own.
        const auto half = [](const QString& name, char part) {
            return NamePart(name, QLatin1Char(part)).left(40);
        };
        // Stored as text without separators: 5 March 1980 becomes 19800305, and a missing date an
        // empty text.
        const QDate born = persons.field(QStringLiteral("szuldat")).asDate();
        // Taken from the query's result before the old row is deleted, which is how the mark
        // survives the rebuild. It stays a QVariant so that a null is written back as null and not
        // as an empty text.
        const QVariant mark = persons.field(QStringLiteral("e123")).value();
        try {
            // Delete and insert belong together: if the insert throws, the guard is left without a
            // commit and the person keeps the old row.
            platform::TransactionGuard transaction(instance_);
            remove.bind(QStringLiteral("p"), person).execSql();
            insert.bind(QStringLiteral("p"), person)
                .bind(QStringLiteral("adosz"), text("adosz"))
                .bind(QStringLiteral("neme"), text("neme"))
                .bind(QStringLiteral("allamp"), text("allamp").left(3))
                .bind(QStringLiteral("nev1"), half(text("nev"), 'V'))
                .bind(QStringLiteral("nev2"), half(text("nev"), 'K'))
                .bind(QStringLiteral("lnev1"), half(text("lnev"), 'V'))
                .bind(QStringLiteral("lnev2"), half(text("lnev"), 'K'))
                .bind(QStringLiteral("anev1"), half(text("anev"), 'V'))
                .bind(QStringLiteral("anev2"), half(text("anev"), 'K'))
                .bind(QStringLiteral("szulh"), text("szulh"))
                .bind(QStringLiteral("szuldat"),
                      born.isValid() ? born.toString(QStringLiteral("yyyyMMdd")) : QString())
                .bind(QStringLiteral("irsz"), text("irsz"))
                .bind(QStringLiteral("varos"), text("varos"))
                .bind(QStringLiteral("utca"), text("utca"))
                .bind(QStringLiteral("utcaj"), text("jelleg"))
                .bind(QStringLiteral("hsz"), text("hazszam").left(10))
                .bind(QStringLiteral("e1551"), persons.field(QStringLiteral("hozott")).asInt() > 0
                                                   ? QStringLiteral("1")
                                                   : QStringLiteral("0"))
                .bind(QStringLiteral("e123"),
                      mark.isNull() ? QVariant() : QVariant(mark.toString().trimmed()))
                .execSql();
            transaction.commit();
        } catch (const std::exception& e) {
            // Only notes the failure; the loop goes on with the next person.
            failed.append({person, QString::fromUtf8(e.what())});
        }
    }
    return failed;
}

} // namespace returns
