/*
 * Builds the lines of a leaver's letters as plain text lists and stores them as rows for a
 * printer. The constructor loads the person's master data once, and each letter method then starts
 * with the common heading, adds its own facts from further queries and closes with the dated
 * footer. The static writers take a finished list and rely on its first entry being the title,
 * which one skips and the other styles differently. AverageEarnings stands apart from the class
 * because it also serves callers that need only the figure. The letter methods only read; the
 * writers insert.
 */
#include "returns/procedures/LeaverLetters.h"

#include "core/settings/InstanceSettings.h"
#include "core/text/AmountInWords.h"
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "returns/leaver/ContributionSums.h"

#include <QMap>

#include <cmath>

namespace returns {

namespace {

using platform::Query;

// An invalid date gives an empty text, so a person without an exit date gets a period that ends
// after the dash.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// A whole amount with its thousands separated by blanks.
QString grouped(qint64 value)
{
    return platform::GroupedWholeNumber(value);
}

// Null counts as 0 and halves round away from zero: 1234.5 becomes 1235 and -1234.5 becomes -1235.
qint64 whole(const platform::Field& f)
{
    return f.isNull() ? 0 : std::llround(f.asFloat());
}

// Only a capital I, with or without blanks around it, means yes; a blank or any other letter
// prints as no.
QString yesNo(const QString& flag)
{
    return flag.trimmed() == QLatin1String("I") ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString inWords(qint64 amount)
{
    // An amount that makes AmountInWords throw std::out_of_range gives an empty text, so the
    // letter is still produced with the figures alone.
    try {
        return AmountInWords(amount) + QStringLiteral(" Ft.-");
    } catch (const std::out_of_range&) {
        return QString();
    }
}

} // namespace

qint64 AverageEarnings(platform::Connection& db, int person)
{
    Query who(db, QStringLiteral("SELECT kilep FROM zrk_kszt WHERE szem_id = :p"));
    who.bind(QStringLiteral("p"), person).open();
    if (who.isEmpty())
        return 0;
    // Without an exit date the limit becomes 999912 in the query below, which lets every month up
    // to the latest one count.
    const QDate exit = who.field(0).isNull() ? QDate(9999, 12, 31) : who.field(0).asDate();
    Query stored(
        db, QStringLiteral("SELECT atlkero FROM zrk_havi WHERE szem_id = :p AND ev = :ev AND honap = :ho"));
    stored.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("ev"), exit.year())
        .bind(QStringLiteral("ho"), exit.month())
        .open();
    // A stored average of null or 0 counts as not stored and falls through to the calculation.
    if (!stored.isEmpty() && whole(stored.field(0)) != 0)
        return whole(stored.field(0));
    // Year and month are joined into one comparable number: for an exit in March 2023 the limit is
    // 202303, so 202212 passes and 202304 does not. HAVING drops months that sum to 0, which would
    // otherwise use up one of the twelve places and lower the average.
    Query months(db,
                 QStringLiteral("SELECT j.ev, j.honap, SUM(j.osszeg) FROM zrk_jogc j JOIN zrk_jt t ON "
                                "t.jogcim = j.jogcim WHERE j.szem_id = :p AND t.tipus = 1 AND SUBSTR(t.dio, "
                                "2, 1) = 'I' AND t.admod = 1 AND j.ev * 100 + j.honap <= :upto GROUP BY "
                                "j.ev, j.honap HAVING SUM(j.osszeg) <> 0 ORDER BY j.ev DESC, j.honap DESC"));
    months.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("upto"), exit.year() * 100 + exit.month())
        .open();
    double total = 0;
    int count = 0;
    // Rows come newest first, so stopping at twelve keeps the latest months with income, even if
    // there are gaps between them. The divisor is the number of months found: 300000, 310000 and
    // 320000 give 930000 / 3 = 310000.
    for (months.first(); !months.eof() && count < 12; months.next(), ++count)
        total += months.field(2).asFloat();
    return count == 0 ? 0 : std::llround(total / count);
}

LeaverLetters::LeaverLetters(platform::Connection& db, int person, const QDate& listDate)
    : db_(db), person_(person), listDate_(listDate)
{
    // An unknown person leaves the name and number empty, which is what personExists() tests;
    // callers check it before asking for lines.
    Query q(db_,
            QStringLiteral("SELECT nev, szemely, adosz, belep, kilep, kilepkod, vegkiegho, vasut50, tartozik "
                           "FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        return;
    name_ = q.field(0).asString().trimmed();
    number_ = platform::PlainNumberText(q.field(1).value());
    taxId_ = q.field(2).asString().trimmed();
    entry_ = q.field(3).isNull() ? QDate() : q.field(3).asDate();
    exit_ = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    reason_ = q.field(5).asInt();
    severanceMonths_ = q.field(6).asInt();
    railway_ = q.field(7).asString();
    debts_ = q.field(8).asString();
}

QString LeaverLetters::employer() const
{
    const InstanceSettings s(db_);
    QStringList street;
    // Empty parts are left out so that no double blanks appear, and the comma comes only when some
    // street part exists. With A and B in the first two address settings below and C, nothing and
    // D in these three, the address reads "A B, C D".
    for (const char* key : {"PWCIMUTCA", "PWCIMKJ", "PWCIMHSZ"}) {
        const QString part = s.read(QString::fromLatin1(key)).trimmed();
        if (!part.isEmpty())
            street << part;
    }
    QString address = (s.read(QStringLiteral("PWCIMI")).trimmed() + QLatin1Char(' ') +
                       s.read(QStringLiteral("PWCIMV")).trimmed())
                          .trimmed();
    if (!street.isEmpty())
        address += QStringLiteral(", ") + street.join(QLatin1Char(' '));
    return QStringLiteral("Munkáltató: %1, %2, adószám: %3")
        .arg(s.read(QStringLiteral("PWHN")).trimmed(), address, s.read(QStringLiteral("PWADO")).trimmed());
}

// The title has to stay the first entry, since writeLines leaves out index 0 and writeLayout gives
// it the title's style.
QStringList LeaverLetters::heading(const QString& title) const
{
    return {title, QStringLiteral("Név: %1 (%2)").arg(name_, number_),
            QStringLiteral("Adóazonosító jel: ") + taxId_, employer(),
            QStringLiteral("Munkaviszony: %1 - %2").arg(dateText(entry_), dateText(exit_))};
}

QString LeaverLetters::footer() const
{
    return QStringLiteral("Kelt: ") + dateText(listDate_);
}

QStringList LeaverLetters::contributionLines(int year)
{
    QStringList lines = heading(QStringLiteral("Járulékok, járulék alapok %1").arg(year));
    const ContributionSums sums = ContributionSums::read(db_, person_, year);
    // The order of this list is the order of the printed lines. The first text of a pair is the
    // key looked up in the sums, the second the label; labels hold accented letters and are
    // therefore read as UTF-8.
    static const QList<std::pair<const char*, const char*>> labels{
        {"nyjalape", "Egészségbiztosítási járulék alap"},
        {"nyjleve", "Levont egészségbiztosítási járulék"},
        {"nyjalapp", "Egészségbiztosítási jár alap pénz"},
        {"nyjlevp", "Levont egészségbiz.járulék pénz"},
        {"nyjalapn", "Nyugdíjbiztosítási járulék alap"},
        {"nyjlevn", "Levont nyugdíjbiztosítási járulék"},
        {"nyjalapt", "Nyugdíjpénztári tagdíj alap"},
        {"nyjlevt", "Levont nyugdíjpénztári tagdíj"},
        {"mvjalap", "Munkavállalói járulék alap"},
        {"mvjlev", "Levont munkavállalói járulék"},
        {"dtbjalap", "Társadalombiztosítási járulék alap"},
        {"dtbjlev", "Levont társadalombiztosítási járulék"},
        {"euh", "Átutalt egészségügyi hozzájárulás"}};
    for (const auto& [column, label] : labels)
        lines << QStringLiteral("%1: %2 Ft")
                     .arg(QString::fromUtf8(label), grouped(sums.value(QString::fromLatin1(column))));
    lines << footer();
    return lines;
}

QStringList LeaverLetters::employmentLines()
{
    QStringList lines = heading(QStringLiteral("Igazolólap"));
    Query reasons(db_, QStringLiteral("SELECT nev FROM zrk_kod WHERE tipus = 'KI' ORDER BY kod"));
    reasons.open();
    QString reason;
    int position = 0;
    // The stored reason is a position in the list sorted by kod, not the kod itself: 3 picks the
    // third row. Adding or removing a 'KI' code thus shifts the reasons after it. A position of 0
    // or past the end leaves the reason empty.
    for (reasons.first(); !reasons.eof(); reasons.next())
        if (++position == reason_)
            reason = reasons.field(0).asString().trimmed();
    lines << QStringLiteral("A munkaviszony megszűnésének jogcíme: ") + reason;
    const qint64 average = AverageEarnings(db_, person_);
    lines << QStringLiteral("Átlagkereset: %1 Ft").arg(grouped(average)) << inWords(average);
    lines << QStringLiteral("Végkielégítés hónapjainak száma: %1").arg(severanceMonths_);
    // Only the first row by id is used, and the line is left out when its text is blank.
    Query row20(
        db_, QStringLiteral("SELECT kodch2 FROM zrk_kszt3 WHERE szem_id = :p AND tipus = 'HI' ORDER BY id"));
    row20.bind(QStringLiteral("p"), person_).open();
    if (!row20.isEmpty() && !row20.field(0).asString().trimmed().isEmpty())
        lines << QStringLiteral("20. sor: ") + row20.field(0).asString().trimmed();
    // The LEFT JOIN keeps a lost time whose code has no name in zrk_kod; it is then listed without
    // one.
    Query lost(
        db_, QStringLiteral("SELECT t.ev, t.honap, t.tol, t.ig, t.nap1, k.nev FROM zrk_tido t LEFT JOIN "
                            "zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod WHERE t.szem_id = :p AND t.kod IN "
                            "(19, 22, 23, 24, 25, 26, 27, 28, 83, 84, 95, 42) ORDER BY t.ev, t.honap, t.tol, "
                            "t.id"));
    lost.bind(QStringLiteral("p"), person_).open();
    if (!lost.isEmpty())
        lines << QStringLiteral("Kieső idők:");
    for (lost.first(); !lost.eof(); lost.next()) {
        // The from and to values are day numbers counted from 1 on the first of this month, hence
        // the minus 1 below: 5 gives the 5th, and 35 in January gives 4 February. A month of 0 is
        // raised to 1 to keep the date valid, so its days count from 1 January.
        const QDate month(lost.field(0).asInt(), std::max(1, lost.field(1).asInt()), 1);
        lines << QStringLiteral("%1 - %2 %3 nap %4")
                     .arg(dateText(month.addDays(lost.field(2).asInt() - 1)),
                          dateText(month.addDays(lost.field(3).asInt() - 1)),
                          platform::PlainNumberText(lost.field(4).value()),
                          lost.field(5).asString().trimmed());
    }
    lines << footer();
    return lines;
}

QStringList LeaverLetters::employerLines(int year)
{
    QStringList lines = heading(QStringLiteral("Munkáltatói igazolás"));
    Query leave(db_, QStringLiteral("SELECT edkbetn FROM zrk_pszab WHERE szem_id = :p AND ev = :ev"));
    leave.bind(QStringLiteral("p"), person_).bind(QStringLiteral("ev"), year).open();
    // A person without a row for the year is shown with 0 days.
    lines << QStringLiteral("A tárgyévben igénybe vett betegszabadság: %1 nap")
                 .arg(leave.isEmpty() ? 0 : leave.field(0).asInt());
    lines << QStringLiteral("Az 50%-os vasúti kedvezményt igénybe vette: ") + yesNo(railway_);
    lines << QStringLiteral("Levonandó tartozás fennáll: ") + yesNo(debts_);
    // The description depends on this text alone, not on the debt flag printed above it.
    Query text(db_,
               QStringLiteral("SELECT kodch3 FROM zrk_kszt3 WHERE szem_id = :p AND UPPER(tipus) = 'KI41' AND "
                              "kodch IS NULL ORDER BY id"));
    text.bind(QStringLiteral("p"), person_).open();
    if (!text.isEmpty() && !text.field(0).asString().trimmed().isEmpty())
        lines << QStringLiteral("A tartozás leírása: ") + text.field(0).asString().trimmed();
    lines << footer();
    return lines;
}

QStringList LeaverLetters::debtLines(bool attachedPerPayee)
{
    QStringList lines = heading(attachedPerPayee ? QStringLiteral("Tartozások kedvezményezettenként")
                                                 : QStringLiteral("Tartozások"));
    // Nulls count as 0 in the filter, and only orders whose amount equals the deducted sum are
    // dropped. An order deducted beyond its amount stays in and shows a negative remainder.
    Query q(db_,
            QStringLiteral("SELECT a.hat_kiado, a.hat_szam, b.kod, b.nev, a.osszeg, a.torlesztve FROM "
                           "zrk_bvmtk a JOIN zrk_utalas b ON b.szem_id = a.szem_id AND b.id = a.utalas_id "
                           "WHERE a.szem_id = :p AND COALESCE(a.osszeg, 0) - COALESCE(a.torlesztve, 0) <> 0 "
                           "ORDER BY b.kod, a.hat_szam, a.id"));
    q.bind(QStringLiteral("p"), person_).open();
    struct Payee {
        QString name;
        QStringList orders;
        qint64 total = 0, deducted = 0;
    };
    // Keeps the payees in the order in which the query first delivers them, while the map would
    // iterate by code.
    QList<int> order;
    QMap<int, Payee> payees;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 total = whole(q.field(4));
        const qint64 deducted = whole(q.field(5));
        const QString issuer = q.field(0).asString().trimmed();
        const QString number = q.field(1).asString().trimmed();
        const QString payee = q.field(3).asString().trimmed();
        if (!attachedPerPayee) {
            lines << QStringLiteral("Határozat kiadó: %1; Hat. szám: %2").arg(issuer, number)
                  << QStringLiteral("Kedvezményezett: ") + payee
                  << QStringLiteral("Teljes összeg: %1 Ft; Levont: %2 Ft; Még levonandó: %3 Ft")
                         .arg(grouped(total), grouped(deducted), grouped(total - deducted));
            // In the one-by-one form the map stays empty, so the loop after this one adds nothing.
            continue;
        }
        const int code = q.field(2).asInt();
        if (!payees.contains(code))
            order << code;
        // The first access creates the payee with zero totals. Orders of 100000 with 40000
        // deducted and 50000 with 10000 deducted add up to 150000, 50000 and a remainder of
        // 100000.
        Payee& p = payees[code];
        p.name = payee;
        p.orders << QStringLiteral("%1 (%2)").arg(number, issuer);
        p.total += total;
        p.deducted += deducted;
    }
    for (int code : order) {
        const Payee& p = payees.value(code);
        lines << QStringLiteral("Kedvezményezett: ") + p.name
              << QStringLiteral("Határozatok: ") + p.orders.join(QStringLiteral(", "))
              << QStringLiteral("Teljes összeg: %1 Ft; Levont: %2 Ft; Még levonandó: %3 Ft")
                     .arg(grouped(p.total), grouped(p.deducted), grouped(p.total - p.deducted));
    }
    lines << footer();
    return lines;
}

// Existing rows of the list id are not removed and no transaction is opened here; leaverLetter
// wraps the call in one, so a failed insert does not leave half a letter.
void LeaverLetters::writeLines(platform::Connection& db, int listId, int person, const QStringList& lines)
{
    // The printer's layout carries the document's title: the lines start under it.
    Query insert(db,
                 QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, ch0) VALUES (:id, :ssz, :p, :t)"));
    // Starting at 1 both skips the title and makes the index serve as ssz.
    for (int i = 1; i < lines.size(); ++i)
        insert.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), i)
            .bind(QStringLiteral("p"), person)
            .bind(QStringLiteral("t"), lines.at(i))
            .execSql();
}

void LeaverLetters::writeLayout(platform::Connection& db, int listId, const QStringList& lines)
{
    Query insert(
        db, QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, "
                           "oszlop2, fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, 1, :ssz, "
                           ":lista, :b, 0, '', '', :fs, 0, :fs2, 0)"));
    for (int i = 0; i < lines.size(); ++i)
        insert.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), i + 1)
            .bind(QStringLiteral("lista"), lines.at(i))
            .bind(QStringLiteral("b"), i == 0 ? 0 : 10)
            .bind(QStringLiteral("fs"), i == 0 ? 1 : 0)
            .bind(QStringLiteral("fs2"), i == 0 ? 1 : 0)
            .execSql();
}

} // namespace returns
