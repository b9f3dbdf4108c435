/*
 * Writes the rows from which a sick-pay case's settlement sheet and payment voucher are printed.
 * Both start by reading the case into one set of figures and, if the case holds no amount of its
 * own, deriving amount, percentage and daily average from the month's pay item. Only then are the
 * figures turned into text and written as numbered rows. The sheet replaces its earlier rows under
 * the case's id, while the voucher adds rows under a list id given by the caller.
 */
#include "payroll/procedures/sickbase/SickCaseLists.h"

#include "payroll/calculation/TimeDataItems.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/report/ReportFormat.h"

#include <QDate>

#include <QList>
#include <QPair>
#include <algorithm>
#include <cmath>

namespace database::sickbase {

using platform::Query;

namespace {

// What the printouts show of a case row, with its person and the name of its kind.
struct CaseFigures {
    int personId = 0;
    int szemely = 0;
    QString name;
    QString kind;
    int year = 0;
    int month = 0;
    QDate first;
    QDate last;
    int days = 0;
    // The figures are kept as variants so that an empty field stays distinct from 0: empty prints
    // as nothing, 0 prints as a number.
    QVariant amount;
    QDate referenceFrom, referenceTo, calculationFrom, calculationTo;
    QVariant regularIncome, otherIncome, lostDays, divisorDays, dailyAverage, rate;
    // The payout number of the case; 0 while the case is open.
    int closing = 0;
    int timeCode = 0;
    // True if the case row refers to a pay item (jogc_id above 0); its figures are then printed as
    // stored.
    bool hasItem = false;
};

// Returns false, with `c` untouched, if there is no such case. The person and the kind are joined
// loosely, so a case without either is still read, with empty texts in their place.
bool readCase(platform::Connection& db, int caseId, CaseFigures& c)
{
    Query q(db,
            QStringLiteral(
                "SELECT t.szem_id, s.szemely, s.nev, k.nev AS kodnev, t.ev, t.honap, t.nap, t.x, t.osszeg, "
                "t.irtol, t.irig, t.szamtol, t.szamig, t.rjov, t.nrjov, t.kiesoo, t.osztonap, t.ratlag, "
                "t.szazalek, t.fokifsz, t.kod, t.jogc_id FROM zrk_tp_kiido t LEFT JOIN zrk_kszt s ON "
                "s.szem_id = t.szem_id "
                "LEFT JOIN zrk_kod k ON k.tipus = 'I' AND k.kod = t.kod WHERE t.id = :id"));
    q.bind(QStringLiteral("id"), caseId).open();
    if (q.isEmpty())
        return false;
    c.personId = q[QStringLiteral("szem_id")].asInt();
    c.szemely = q[QStringLiteral("szemely")].asInt();
    c.name = q[QStringLiteral("nev")].asString().trimmed();
    c.kind = q[QStringLiteral("kodnev")].asString().trimmed();
    c.year = q[QStringLiteral("ev")].asInt();
    c.month = q[QStringLiteral("honap")].asInt();
    c.days = q[QStringLiteral("x")].asInt();
    // An empty or zero start day counts as the first of the month.
    c.first = QDate(c.year, c.month, std::max(1, q[QStringLiteral("nap")].asInt()));
    // The last day is included: 5 days from the 10th end on the 14th. With 0 days the period is
    // the first day alone, and a long case may end in a later month.
    c.last = c.first.addDays(std::max(0, c.days - 1));
    c.amount = q.value(0, q.fieldIndex(QStringLiteral("osszeg")));
    c.referenceFrom = q[QStringLiteral("irtol")].asDate();
    c.referenceTo = q[QStringLiteral("irig")].asDate();
    c.calculationFrom = q[QStringLiteral("szamtol")].asDate();
    c.calculationTo = q[QStringLiteral("szamig")].asDate();
    // Hands over the raw value; a conversion to a number at this point would lose the difference
    // between empty and 0.
    const auto value = [&q](const char* field) {
        return q.value(0, q.fieldIndex(QString::fromLatin1(field)));
    };
    c.regularIncome = value("rjov");
    c.otherIncome = value("nrjov");
    c.lostDays = value("kiesoo");
    c.divisorDays = value("osztonap");
    c.dailyAverage = value("ratlag");
    c.rate = value("szazalek");
    c.closing = q[QStringLiteral("fokifsz")].asInt();
    c.timeCode = q[QStringLiteral("kod")].asInt();
    c.hasItem = q[QStringLiteral("jogc_id")].asInt() > 0;
    return true;
}

double plainNumber(const QVariant& v)
{
    return platform::PlainNumberText(v).toDouble();
}

// A case without a base of its own (sick leave) is paid by the month-end calculation from the time data,
// at the absence fee: its figures are those of the pay item of the element that takes its time code, the
// item's share of the case's days among the days of the element's codes in that month; the daily
// average is the paid amount a day before the element's percentage.
void takePaidFigures(platform::Connection& db, CaseFigures& c)
{
    // Besides leaving stored figures alone, this keeps the number of days above 0 for the division
    // at the end.
    if (c.hasItem || plainNumber(c.amount) != 0 || c.days <= 0)
        return;
    Query element(db, QStringLiteral("SELECT jogcim, szszaz, idoadat FROM zrk_jt WHERE szmod = :method AND "
                                     "szalap = :fee AND idoadat IS NOT NULL ORDER BY jogcim"));
    element.bind(QStringLiteral("method"), payroll::TimeDataItems::timeDataMethod)
        .bind(QStringLiteral("fee"), payroll::TimeDataItems::absenceFeeBase)
        .open();
    int code = 0;
    double percent = 0;
    QList<int> codes;
    // The first element in the order of its code that takes the time code wins; the loop condition
    // ends the search once `code` is set.
    for (element.first(); !element.eof() && code == 0; element.next()) {
        const QString takes = element.field(2).asString();
        // The text holds one flag per time code, with code 1 at position 0, so code 22 is looked
        // up at index 21. A code beyond the text's length is not taken.
        if (c.timeCode < 1 || c.timeCode > takes.size() || takes.at(c.timeCode - 1) != QLatin1Char('I'))
            continue;
        code = element.field(0).asInt();
        percent = plainNumber(element.field(1).value());
        // Gathers the other time codes of the element too, because its pay item covers the days of
        // them all.
        for (int i = 0; i < takes.size(); ++i) {
            if (takes.at(i) == QLatin1Char('I'))
                codes << i + 1;
        }
    }
    // Without an element there is nothing to look up, and a percentage of 0 would be a divisor
    // below. The case then prints with the figures it has.
    if (code == 0 || percent <= 0)
        return;
    // The month-end item of the case's payout, or while the case is open its open item, else the latest
    // payout of the month.
    Query item(db, QStringLiteral("SELECT osszeg, fokifsz FROM zrk_jogc WHERE szem_id = :p AND ev = :ev AND "
                                  "honap = :ho AND jogcim = :j AND ab = 'A' ORDER BY CASE WHEN fokifsz = :f "
                                  "THEN 0 ELSE 1 END, fokifsz DESC, id"));
    // The case's own payout number is preferred; failing that the highest number comes first, and
    // among equals the lowest id.
    item.bind(QStringLiteral("p"), c.personId)
        .bind(QStringLiteral("ev"), c.year)
        .bind(QStringLiteral("ho"), c.month)
        .bind(QStringLiteral("j"), code)
        .bind(QStringLiteral("f"), c.closing)
        .open();
    if (item.isEmpty())
        return;
    const double paid = plainNumber(item.field(0).value());
    // From here on the item's payout number counts, not the case's. The two differ when the query
    // fell back to another payout, and the days have to come from the payout that the amount
    // belongs to.
    const int closing = item.field(1).asInt();
    QStringList taken;
    for (int timeCode : codes)
        taken << QString::number(timeCode);
    // Adds up the days of all rows with one of the element's codes, both ends included: a row from
    // 3 to 7 counts 5. Month-level rows (tol 0) are left out.
    Query days(db,
               QStringLiteral("SELECT COALESCE(SUM(ig - tol + 1), 0) FROM zrk_tido WHERE szem_id = :p AND "
                              "ev = :ev AND honap = :ho AND tol > 0 AND ig >= tol AND "
                              "COALESCE(fokifsz, 0) = :f AND kod IN (%1)")
                   .arg(taken.join(QLatin1Char(','))));
    days.bind(QStringLiteral("p"), c.personId)
        .bind(QStringLiteral("ev"), c.year)
        .bind(QStringLiteral("ho"), c.month)
        .bind(QStringLiteral("f"), closing)
        .open();
    const int allDays = days.isEmpty() ? 0 : days.field(0).asInt();
    // The item is divided only if it covers more days than the case; with equal, fewer or no days
    // found the case gets the whole amount.
    const double share = allDays > c.days ? static_cast<double>(c.days) / allDays : 1.0;
    const double amount = std::round(paid * share);
    c.amount = amount;
    c.rate = percent;
    // Worked through: 50000 paid for 10 days, 4 of them in the case, gives a share of 0.4 and an
    // amount of 20000. At 70 percent the daily average is 20000 * 100 / 70 / 4 = 7142.86, rounded
    // to two decimals.
    c.dailyAverage = std::round(amount * 100.0 / percent / c.days * 100.0) / 100.0;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// One valid end is enough for a range, and the other side then stays blank, as in "2023.05.01 - ".
// With neither end valid the text is empty.
QString rangeText(const QDate& from, const QDate& to)
{
    return from.isValid() || to.isValid() ? dateText(from) + QStringLiteral(" - ") + dateText(to) : QString();
}

QString forints(const QVariant& v)
{
    return v.isNull() ? QString() : platform::ReportFormat::amount(v, 0) + QStringLiteral(" Ft");
}

QString number(const QVariant& v, int decimals)
{
    return v.isNull() ? QString() : platform::ReportFormat::number(v, decimals);
}

QString grouped(const QVariant& v, int decimals)
{
    return v.isNull() ? QString() : platform::ReportFormat::amount(v, decimals);
}

// The month always has two digits: 2023 and 5 give "2023.05".
QString periodText(int year, int month)
{
    return QStringLiteral("%1.%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

void SickCaseLists::settlementSheet(platform::Connection& db, int caseId)
{
    CaseFigures c;
    // The old rows go before the case is read, so a case that no longer exists does not leave its
    // last sheet behind.
    Query(db, QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"))
        .bind(QStringLiteral("id"), caseId)
        .execSql();
    if (!readCase(db, caseId, c))
        return;
    // Has to run before the lines are built, since they copy amount, rate and daily average as
    // text.
    takePaidFigures(db, c);
    Query row(db, QStringLiteral("INSERT INTO zrk_wlist (id, ssz, szem_id, szemely, nev, n0, k0, ch0, ch1) "
                                 "VALUES (:id, :ssz, :p, :sz, :nev, :n0, :k0, :ch0, :ch1)"));
    // Writes one row through the shared statement. `kind` is 1 for the title, 2 for the person and
    // 0 for a labelled line, and k0 sets the first two apart from the lines. The texts are cut to
    // 80 and 255 characters.
    const auto write = [&](int ssz, int kind, const QString& ch0, const QString& ch1) {
        row.bind(QStringLiteral("id"), caseId)
            .bind(QStringLiteral("ssz"), ssz)
            .bind(QStringLiteral("p"), c.personId)
            .bind(QStringLiteral("sz"), c.szemely)
            .bind(QStringLiteral("nev"), c.name.left(80))
            .bind(QStringLiteral("n0"), kind)
            .bind(QStringLiteral("k0"), kind == 0 ? 0 : 1)
            .bind(QStringLiteral("ch0"), ch0.left(255))
            .bind(QStringLiteral("ch1"), ch1.left(255))
            .execSql();
    };
    // A case whose time code has no name is printed under the general name; the voucher uses the
    // same fallback.
    const QString kind = c.kind.isEmpty() ? QStringLiteral("Táppénz") : c.kind;
    write(1, 1, kind + QStringLiteral(" elszámoló lap"), {});
    write(2, 2, QString::number(c.szemely), c.name);
    const QList<QPair<QString, QString>> lines{
        {QStringLiteral("Év, hónap"), periodText(c.year, c.month)},
        {QStringLiteral("Ellátás"), kind},
        {QStringLiteral("Időszak"), rangeText(c.first, c.last)},
        {QStringLiteral("Naptári napok száma"), QString::number(c.days)},
        {QStringLiteral("Irányadó időszak"), rangeText(c.referenceFrom, c.referenceTo)},
        {QStringLiteral("Számítási időszak"), rangeText(c.calculationFrom, c.calculationTo)},
        {QStringLiteral("Rendszeres jövedelem"), forints(c.regularIncome)},
        {QStringLiteral("Nem rendszeres jövedelem"), forints(c.otherIncome)},
        {QStringLiteral("Kieső idő"), number(c.lostDays, 0)},
        {QStringLiteral("Osztónapok száma"), number(c.divisorDays, 2)},
        {QStringLiteral("Napi átlag"), grouped(c.dailyAverage, 2)},
        {QStringLiteral("Százalék"), number(c.rate, 2)},
        {QStringLiteral("Összeg"), forints(c.amount)},
        {QStringLiteral("Kifizetés száma"), c.closing > 0 ? QString::number(c.closing) : QString()},
    };
    // Numbers 1 and 2 are the title and the person, so the fourteen lines get 3 to 16. A line
    // without a value is written too, which keeps each label at the same number on every sheet.
    int ssz = 3;
    for (const auto& [text, value] : lines)
        write(ssz++, 0, text, value);
}

// Nothing is deleted under `listId` here, unlike in the sheet, so the caller has to bring an id
// whose list is still empty. An unknown case writes no rows.
void SickCaseLists::paymentVoucher(platform::Connection& db, int listId, int caseId)
{
    CaseFigures c;
    if (!readCase(db, caseId, c))
        return;
    takePaidFigures(db, c);
    Query row(db,
              QStringLiteral("INSERT INTO zrk_wlista1 (id, apa_id, ssz, lista, blokk1, blokk2, oszlop1, "
                             "oszlop2, fontstyle1, fontsize1, fontstyle2, fontsize2) VALUES (:id, 1, :ssz, "
                             ":lista, :b1, 0, '', '', :fs, :size, 0, 0)"));
    int ssz = 0;
    // The number is raised before it is bound, so the rows count from 1 in the order of the calls
    // below; moving a call moves its line in the printout. Style and size are 0 unless given.
    const auto write = [&](int block, const QString& text, int style = 0, int size = 0) {
        row.bind(QStringLiteral("id"), listId)
            .bind(QStringLiteral("ssz"), ++ssz)
            .bind(QStringLiteral("lista"), text.left(255))
            .bind(QStringLiteral("b1"), block)
            .bind(QStringLiteral("fs"), style)
            .bind(QStringLiteral("size"), size)
            .execSql();
    };
    const QString kind = c.kind.isEmpty() ? QStringLiteral("Táppénz") : c.kind;
    // Pads the label to 24 characters so that the values start in one column: "Naptári napok
    // száma" has 19 and gets 5 spaces. A longer label would not be cut but would push its value to
    // the right.
    const auto line = [&](const QString& label, const QString& value) {
        write(10, label.leftJustified(24, QLatin1Char(' ')) + value);
    };
    write(0, QStringLiteral("Kifizetési utalvány"), 1, 14);
    write(1, QStringLiteral("Dolgozó: %1  %2").arg(c.szemely).arg(c.name));
    write(1, QStringLiteral("Jogcím : %1, %2").arg(kind, periodText(c.year, c.month)));
    line(QStringLiteral("Időszak"), rangeText(c.first, c.last));
    line(QStringLiteral("Naptári napok száma"), QString::number(c.days));
    line(QStringLiteral("Napi átlag"), grouped(c.dailyAverage, 2));
    line(QStringLiteral("Százalék"), number(c.rate, 2));
    line(QStringLiteral("Kifizetendő összeg"), forints(c.amount));
    // Two empty rows in the same block as the lines leave room above the signatures.
    write(10, QString());
    write(10, QString());
    line(QStringLiteral("Kifizette:"), QStringLiteral("......................"));
    line(QStringLiteral("Átvette:"), QStringLiteral("......................"));
}

} // namespace database::sickbase
