/*
 * Builds the lines of a yearly data file about persons. write puts two opening records into a
 * list, picks the persons of the year and hands each to writePerson, which appends that person's
 * block to the same list. The helpers before them read amounts, month-and-day dates and the
 * zrk_nyedat rows of one kind. The list is what links the two methods: the order of appending is
 * the order of the records, and each block's closing count is taken from how far the list has
 * grown.
 */
#include "efiling/files/Nyenyi2008.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/TextRoutines.h"
#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QDate>

namespace efiling {

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A money amount of the records: whole forints, zero-filled.
QString amount(const platform::Query& q, const char* column, int width)
{
    return ZeroFilled(WholeUnits(ToFiller(q.field(QString::fromLatin1(column)).value())), width);
}

// Leaves the value unconverted, so that several columns can be added up before WholeUnits is
// applied once to the sum; amount converts each column by itself.
qint64 hundredths(const platform::Query& q, const char* column)
{
    return ToFiller(q.field(QString::fromLatin1(column)).value());
}

// Four digits without the year, which record 01 carries for the whole file: 1 March gives 0301.
QString monthDay(const platform::Query& q, const char* column)
{
    return DateDigits(q.field(QString::fromLatin1(column)).asDate(), QStringLiteral("MMdd"));
}

// The rows of one record kind of the person's year, ordered by the given column.
platform::Query kindRows(platform::Connection& db, int personId, int year, const char* kind,
                         const char* order)
{
    // The sort column goes into the text through arg because a bound value cannot name a column.
    // Callers pass literals for it, while person, year and kind are bound.
    platform::Query q(db,
                      QStringLiteral("SELECT * FROM zrk_nyedat WHERE szem_id = :szem AND ev = :ev AND rjel = "
                                     ":rjel ORDER BY %1")
                          .arg(QString::fromLatin1(order)));
    q.bind(QStringLiteral("szem"), personId)
        .bind(QStringLiteral("ev"), year)
        .bind(QStringLiteral("rjel"), QString::fromLatin1(kind));
    q.open();
    return q;
}

} // namespace

QStringList Nyenyi2008Writer::write(int year, const ReturnProgress& progress)
{
    // Pads to the given width so that the next value starts at its fixed position: a setting of 5
    // characters read at width 8 gets 3 blanks.
    auto setting = [this](const char* key, int width) {
        return PadRight(InstanceSettings(instance_).read(QString::fromLatin1(key)), width, QLatin1Char(' '));
    };
    QStringList lines;
    lines << QStringLiteral("01%1|").arg(year);
    lines << QStringLiteral("02") + setting("PWTBSZ", 8) + setting("PWADO", 11) + blanks(10) +
                 QLatin1Char('|');

    // Persons entered before the end of the year, still reported in it, with NYENYI data of the year.
    platform::Query persons(instance_,
                            QStringLiteral("SELECT k.szem_id, k.nev FROM zrk_kszt k WHERE k.belep < :kov AND "
                                           "k.anyeba > :elozo AND EXISTS (SELECT 1 FROM zrk_nyedat d WHERE "
                                           "d.szem_id = k.szem_id AND d.ev = :ev) ORDER BY k.szem_id"));
    // For 2008 this means entry before 1 January 2009, so a hire on 31 December counts, and an
    // anyeba of 2008 or later. EXISTS keeps a person from being repeated when there are several
    // zrk_nyedat rows.
    persons.bind(QStringLiteral("kov"), QDate(year + 1, 1, 1))
        .bind(QStringLiteral("elozo"), year - 1)
        .bind(QStringLiteral("ev"), year);
    persons.open();
    int done = 0;
    for (persons.first(); !persons.eof(); persons.next()) {
        // Called before the person is written, with the number already finished, so the first call
        // reports 0. A false answer ends the run by exception, and the lines gathered so far go
        // with the local list.
        if (progress &&
            !progress(done, persons.recordCount(), persons.field(QStringLiteral("nev")).asString()))
            throw ReturnError(QStringLiteral("Az állomány írása megszakítva; a fájl nem készült el."));
        writePerson(lines, persons.field(QStringLiteral("szem_id")).asInt(), year);
        ++done;
    }
    return lines;
}

void Nyenyi2008Writer::writePerson(QStringList& lines, int personId, int year)
{
    // Marks where this person's block starts, since the list already holds earlier records.
    const qsizetype first = lines.size();
    platform::Query person(
        instance_, QStringLiteral("SELECT tajsz, nev, lnev, anev, szulh, szuldat, neme, allamp, alkmin1 "
                                  "FROM zrk_kszt WHERE szem_id = :szem"));
    person.bind(QStringLiteral("szem"), personId).open();
    // Without a master row no record is written, not even a trailer, and the list stays as it was.
    if (person.isEmpty())
        return;
    auto text = [&person](const char* column) {
        return person.field(QString::fromLatin1(column)).asString();
    };
    auto padded = [&text](const char* column) { return PadRight(text(column), 40, QLatin1Char(' ')); };
    const QString taj = text("tajsz");
    // A null column falls back to HUN; an empty text does not, and becomes three blanks.
    const QString citizenship =
        person.field(QStringLiteral("allamp")).isNull() ? QStringLiteral("HUN") : text("allamp");
    lines << QStringLiteral("04") + taj + blanks(6) + padded("nev") + padded("lnev") + padded("anev") +
                 padded("szulh") +
                 DateDigits(person.field(QStringLiteral("szuldat")).asDate(), QStringLiteral("yyyyMMdd")) +
                 (person.field(QStringLiteral("neme")).asInt() == 1 ? QStringLiteral("F")
                                                                    : QStringLiteral("N")) +
                 PadRight(citizenship, 3, QLatin1Char(' ')) + QLatin1Char('|');
    const QString quality = text("alkmin1");
    lines << QStringLiteral("0700001") + quality + QLatin1Char('|');

    // There is no loop here: of several T rows, just the first in pbelep order gives a record 08.
    // The J and S rows are treated the same way, while each K row gets its own record.
    platform::Query fund = kindRows(instance_, personId, year, "T", "pbelep");
    if (!fund.isEmpty())
        lines << QStringLiteral("0800001") + ZeroFilled(fund.field(QStringLiteral("penztar")).asInt(), 4) +
                     DateDigits(fund.field(QStringLiteral("pbelep")).asDate(), QStringLiteral("yyyyMMdd")) +
                     blanks(8) + QLatin1Char('|');

    platform::Query pay = kindRows(instance_, personId, year, "J", "enap");
    if (!pay.isEmpty()) {
        // Decides both whether the k15 and k25 values are added to the totals and whether the mark
        // is 01 or two blanks. With tbjalapn 100000, k15_alap 30000 and k25_alap 20000, the total
        // base is 150000 and the mark is 01.
        const bool preferential = hundredths(pay, "k15_alap") + hundredths(pay, "k25_alap") != 0;
        qint64 base = hundredths(pay, "tbjalapn");
        qint64 contribution = hundredths(pay, "tbjlevn");
        if (preferential) {
            base += hundredths(pay, "k15_alap") + hundredths(pay, "k25_alap");
            contribution += hundredths(pay, "k15_lev") + hundredths(pay, "k25_lev");
        }
        QString record = QStringLiteral("0900001") + monthDay(pay, "enap") + monthDay(pay, "unap") +
                         ZeroFilled(pay.field(QStringLiteral("napok")).asInt(), 3);
        // The order of the column names is the order of the amounts in the record, so moving a
        // name shifts values to other positions. Amounts of width 7 are led by one blank, those of
        // width 8 by two.
        for (const char* column : {"nyjalap1", "nyjalap2", "nyjlev", "nyjbef"})
            record += QLatin1Char(' ') + amount(pay, column, 7);
        record += QStringLiteral("  ") + ZeroFilled(WholeUnits(base), 8);
        record += QStringLiteral("  ") + ZeroFilled(WholeUnits(contribution), 8);
        record += preferential ? QStringLiteral("01") : QStringLiteral("  ");
        for (const char* column : {"k15_alap", "k15_lev", "k15_bef"})
            record += QLatin1Char(' ') + amount(pay, column, 7);
        record += QStringLiteral("  ") + amount(pay, "k25_alap", 8);
        for (const char* column : {"k25_lev", "k25_bef"})
            record += QLatin1Char(' ') + amount(pay, column, 7);
        lines << record + QLatin1Char('|');
    }

    platform::Query excluded = kindRows(instance_, personId, year, "K", "kiestol");
    for (excluded.first(); !excluded.eof(); excluded.next())
        lines << QStringLiteral("1000001") + monthDay(excluded, "kiestol") + monthDay(excluded, "kiesig") +
                     QString::number(excluded.field(QStringLiteral("kiesok")).asInt()) + QLatin1Char('|');

    // Records 11 and 12 depend on the code that record 07 carries as stored; it is trimmed here so
    // that padding does not spoil the comparison.
    if (quality.trimmed() == QStringLiteral("20")) {
        platform::Query base = kindRows(instance_, personId, year, "S", "mtol");
        if (!base.isEmpty()) {
            // A working time or an hour count left blank (or missing) gives no record 11.
            const QString workingTime = base.field(QStringLiteral("munkaido")).asString();
            const QString hours = base.field(QStringLiteral("oraszam")).asString();
            if (!workingTime.trimmed().isEmpty() && !hours.trimmed().isEmpty())
                lines << QStringLiteral("1100001") + workingTime +
                             PadLeft(hours.trimmed(), 2, QLatin1Char('0')) + monthDay(base, "mtol") +
                             monthDay(base, "mig") + QLatin1Char('|');
            // Tested apart from record 11, so either record can appear without the other. A
            // shorter code is filled from the left: 110 becomes 0110.
            const QString occupation = base.field(QStringLiteral("feor")).asString();
            if (!occupation.trimmed().isEmpty())
                lines << QStringLiteral("1200001") + monthDay(base, "feortol") + monthDay(base, "feorig") +
                             PadLeft(occupation.trimmed(), 4, QLatin1Char('0')) +
                             PadRight(base.field(QStringLiteral("feornev")).asString(), 60,
                                      QLatin1Char(' ')) +
                             QLatin1Char('|');
        }
    }
    // The added 1 is the trailer itself, which is not in the list yet: records 04, 07 and 09 make
    // the list grow by 3, so the trailer carries 00004.
    const qsizetype count = lines.size() - first + 1;
    lines << QStringLiteral("90") + taj + ZeroFilled(count, 5) + QLatin1Char('|');
}

} // namespace efiling
