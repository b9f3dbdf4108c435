/*
 * Turns the posting items of a period into the text lines of three bookkeeping imports and into
 * work-list rows. SboFiles works on the PostingRow list handed to it, while LedgerRows queries
 * zrk_pftet by posting date, itemised or merged, and yields the LedgerRow list that KontirLines()
 * and VarialLines() take. Those two number the rows from 1 as they come, so the sequence rests on
 * the order of the query. The v field of the Varial records is read only when varial_ is set.
 */
#include "posting/ledgers/LedgerFiles.h"

#include "core/text/DateRoutines.h"
#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "posting/items/PostingPeriod.h"
#include "posting/run/PostingFileSaver.h"
#include "posting/run/PostingFiles.h"

namespace posting {

namespace {

// Keeps the last two digits: 2024 gives 24, 3 gives 03 and 105 gives 05.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

const QString SboFiles::header =
    QStringLiteral("Főkönyv/ÜP-kód;Tartozik;Követel;Megjegyzések;Esedékességi dátum;Könyvelési dátum;"
                   "Bizonylatdátum;Ellenszámla;ÁFA-dátum;üzletág;costcenter");

// Writes two lines for a row, debit then credit, and starts a new file at the eleventh change of
// person, so consecutive rows of one person stay together and a file holds at most eleven persons.
// An empty list still gives one file with the header alone.
QList<QStringList> SboFiles::build(const QList<PostingRow>& rows) const
{
    QList<QStringList> files;
    QStringList lines{header};
    int changes = 0;
    int previous = rows.isEmpty() ? 0 : rows.first().person;
    for (const PostingRow& row : rows) {
        // Skipped before the person check, so a person with nothing but zero amounts does not
        // count towards the split.
        if (PostingFiles::wholeForints(row.amount) == 0)
            continue;
        const QString d = DateText(row.date);
        const QString debit = row.debit().trimmed();
        const QString credit = row.credit().trimmed();
        const QString text = row.text.trimmed();
        const QString amount = row.amount.trimmed();
        const QString line3 = row.accounts[4].trimmed();
        // Only a debit account beginning with 5 and a filled accounts[4] bring the last columns
        // into use; the person's second cost centre is asked for in that case alone.
        const bool businessLine = debit.startsWith(QLatin1Char('5')) && !line3.isEmpty();
        if (row.person != previous) {
            previous = row.person;
            // The row in hand opens the new file, so the count restarts at 0 with its person as
            // the first.
            if (++changes > 10) {
                files.append(lines);
                lines = QStringList{header};
                changes = 0;
            }
        }
        QStringList debitFields{debit, amount, QString(), text, d, d, d, credit, d};
        if (businessLine)
            debitFields << line3 << costCentre2_(row.person) << QString();
        else
            debitFields << QString() << QString();
        lines << debitFields.join(QLatin1Char(';'));
        lines << QStringList{credit, QString(), amount, text,      d,         d,
                             d,      debit,     d,      QString(), QString(), QString()}
                     .join(QLatin1Char(';'));
    }
    files.append(lines);
    return files;
}

// The month is not padded: March 2024 with number 2 gives Bérfeladás_20243_2.txt, to which the
// prefix is then applied.
QString SboFiles::fileName(const QString& prefix, const QDate& period, int number)
{
    return PostingFileSaver::prefixedName(
        prefix, QStringLiteral("Bérfeladás_%1%2_%3.txt").arg(period.year()).arg(period.month()).arg(number));
}

// A person without a row in zrk_kszt gives an empty string, not an error.
QString SboFiles::storedCostCentre2(platform::Connection& instance, int person)
{
    platform::Query q(instance, QStringLiteral("SELECT kolts2 FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// The ordering is added here and not in select(), because writeWorkList() wraps the same select as
// a subquery and orders through ROW_NUMBER().
QString LedgerRows::sql(Grouping grouping) const
{
    const QString extra = varial_ ? QStringLiteral(", v, ve") : QString();
    return select(grouping) + QStringLiteral(" ORDER BY szla DESC, eszla") + extra;
}

// Copies the rows inside the database, numbered from 1 in the order that sql() uses, so the two
// orderings have to be changed together. The :telj parameter belongs to the inner select.
int LedgerRows::writeWorkList(const QDate& period, Grouping grouping, int listId, const QDate& today) const
{
    const QString extra = varial_ ? QStringLiteral(", r.v, r.ve") : QString();
    platform::Query q(
        instance_,
        QStringLiteral("INSERT INTO zrk_wlist (id, ssz, ch0, ch1, ch2, n0, dat1, dat2, tipus) SELECT :id, "
                       "ROW_NUMBER() OVER (ORDER BY r.szla DESC, r.eszla%1), TRIM(r.szoveg), TRIM(r.szla), "
                       "TRIM(r.eszla), r.tartozik, r.telj, :today, 'T' FROM (%2) r")
            .arg(extra, select(grouping)));
    q.bind(QStringLiteral("id"), listId)
        .bind(QStringLiteral("today"), QDateTime(today, QTime(0, 0)))
        .bind(QStringLiteral("telj"), period);
    return q.execSql();
}

// The three groupings yield the same column names, so rows() and the work list need not know which
// one ran. A merged row can span several persons, hence szem_id 0. With varial_ set, v and ve join
// the GROUP BY too, as a grouped select requires of plain columns; items that differ in them then
// stay on separate rows.
QString LedgerRows::select(Grouping grouping) const
{
    const QString extra = varial_ ? QStringLiteral(", v, ve") : QString();
    const QString from = QStringLiteral(" FROM zrk_pftet WHERE telj = :telj");
    QString statement;
    switch (grouping) {
    case Grouping::Itemised:
        statement =
            QStringLiteral("SELECT telj, szoveg, szla, eszla, tartozik, kovetel, bizonylat, szem_id, id") +
            extra + from;
        break;
    case Grouping::Merged:
        statement =
            QStringLiteral("SELECT MAX(telj) AS telj, 'Összevont feladási tétel' AS szoveg, szla, eszla, "
                           "SUM(tartozik) AS tartozik, SUM(kovetel) AS kovetel, 'BIZONYLAT' AS bizonylat, "
                           "0 AS szem_id, MAX(id) AS id") +
            extra + from + QStringLiteral(" GROUP BY szla, eszla") + extra;
        break;
    case Grouping::ByElement: {
        // The last four characters of the text: at a length of 30 the cut starts at 27.
        const QString code = QStringLiteral("SUBSTR(szoveg, LENGTH(szoveg) - 3, 4)");
        statement =
            QStringLiteral("SELECT MAX(telj) AS telj, 'Összevont feladási tétel - ' || %1 AS szoveg, szla, "
                           "eszla, SUM(tartozik) AS tartozik, SUM(kovetel) AS kovetel, 'BIZONYLAT' AS "
                           "bizonylat, 0 AS szem_id, MAX(id) AS id")
                .arg(code) +
            extra + from + QStringLiteral(" GROUP BY %1, szla, eszla").arg(code) + extra;
        break;
    }
    }
    return statement;
}

QList<LedgerRow> LedgerRows::rows(const QDate& period, Grouping grouping) const
{
    platform::Query q(instance_, sql(grouping));
    q.bind(QStringLiteral("telj"), period).open();
    QList<LedgerRow> result;
    for (; !q.eof(); q.next()) {
        LedgerRow row;
        row.date = q[QStringLiteral("telj")].asDate();
        row.text = q[QStringLiteral("szoveg")].asString();
        row.debit = q[QStringLiteral("szla")].asString();
        row.credit = q[QStringLiteral("eszla")].asString();
        row.amount = platform::PlainNumberText(q[QStringLiteral("tartozik")].value());
        // Without the flag the select has no such column, so it must not be asked for.
        if (varial_)
            row.v = q[QStringLiteral("v")].asString();
        result.append(row);
    }
    return result;
}

// 12.5 becomes 12,50 and 1200 becomes 1200,00, while text that already has a comma is returned as
// it is. Padding does not cut, so 1.234 becomes 1,234.
QString KontirAmount(const QString& plainAmount)
{
    QString text = plainAmount.trimmed();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // Fractions in forints and fillér, with the decimal comma.
        text = text.left(point) + QLatin1Char(',') + text.mid(point + 1).leftJustified(2, QLatin1Char('0'));
        return text;
    }
    return text.contains(QLatin1Char(',')) ? text : text + QStringLiteral(",00");
}

// The times in the header and in the closing stamp are fixed text, so the same rows and dates give
// the same lines. The row number stands in full in Sorszam but with two digits in s35: row 105 of
// March 2024 gives BÉR/2024.03/05.
QStringList KontirLines(const QList<LedgerRow>& rows, const QDate& period, const QDate& today,
                        const QString& companyName)
{
    const QString year = QString::number(period.year());
    const QString month = twoDigits(period.month());
    QStringList lines{QStringLiteral("^programname  Kontir 2000 Win32"),
                      QStringLiteral("^version      2.0"),
                      QStringLiteral("^codepage     W"),
                      QStringLiteral("^date         ") + DateText(today) + QLatin1Char('.'),
                      QStringLiteral("^time         11:11"),
                      QStringLiteral("^firmname     ") + companyName,
                      QStringLiteral("^user")};
    int n = 0;
    for (const LedgerRow& row : rows) {
        ++n;
        lines << QStringLiteral("^startrecord") << QStringLiteral("^type  5")
              << QStringLiteral("^field Sorszam  ") + QString::number(n)
              << QStringLiteral("^field s05       ") + month
              << QStringLiteral("^field s10       ") + twoDigits(period.day())
              << QStringLiteral("^field s25       ") + row.debit.trimmed()
              << QStringLiteral("^field s27       ") + row.credit.trimmed()
              << QStringLiteral("^field s35       BÉR/") + year + QLatin1Char('.') + month +
                     QLatin1Char('/') + twoDigits(n)
              << QStringLiteral("^field s50       ") + row.text.trimmed()
              << QStringLiteral("^field s60       ") + KontirAmount(row.amount)
              << QStringLiteral("^field s85       ") + DateText(row.date) << QStringLiteral("^endrecord");
    }
    lines << QStringLiteral(" ")
          << QStringLiteral("^betoltve Zeko      ") + year + QLatin1Char('.') + month + QLatin1Char('.') +
                 twoDigits(period.day()) + QStringLiteral(" 11:11:11");
    return lines;
}

namespace {

// An account or `v` in eight places, zero-padded on the left.
QString eightPlaces(const QString& value, int row, const QString& field)
{
    // The record has fixed places, so a longer value would shift all that follows; it is refused
    // and not cut. 5411 becomes 00005411, and an empty value becomes eight zeros.
    const QString text = value.trimmed();
    if (text.size() > 8)
        throw PostingFileError(QStringLiteral("A(z) %1. tétel %2 mezője (\"%3\") nyolc karakternél hosszabb; "
                                              "a Varial állomány nem készült el.")
                                   .arg(row)
                                   .arg(field, text));
    return text.rightJustified(8, QLatin1Char('0'));
}

} // namespace

// Builds one fixed-width record for a row, so a changed piece has to keep its length. The first
// row that does not fit throws, and the caller gets no partial list.
QStringList VarialLines(const QList<LedgerRow>& rows, const QDate& period)
{
    const QString yy = twoDigits(period.year());
    const QString mm = twoDigits(period.month());
    const QString dd = twoDigits(period.day());
    const QString yymmdd = yy + mm + dd;
    QStringList lines;
    int n = 0;
    for (const LedgerRow& row : rows) {
        ++n;
        const qint64 forints = PostingFiles::wholeForints(row.amount);
        const qint64 magnitude = forints < 0 ? -forints : forints;
        // The amount has nine places and its sign is written apart, so the limit applies to the
        // magnitude.
        if (magnitude > 999999999)
            throw PostingFileError(QStringLiteral("A(z) %1. tétel összege (%2) kilenc számjegynél hosszabb; "
                                                  "a Varial állomány nem készült el.")
                                       .arg(n)
                                       .arg(row.amount.trimmed()));
        // 1250 forints give the digit 1, 000001250 and 00+; -1250 gives 2, the same nine digits
        // and 00-. Zero falls on the second branch.
        const bool positive = forints >= 1;
        // The label with its date is 18 characters long and is filled with spaces to 25, which
        // keeps the places after it fixed.
        QString line =
            QStringLiteral("100") + yymmdd + QStringLiteral("10001") + yy + mm + QStringLiteral(" 201") +
            QLatin1Char('0') + eightPlaces(row.debit, n, QStringLiteral("számla")) + QLatin1Char('0') +
            eightPlaces(row.credit, n, QStringLiteral("ellenszámla")) + QLatin1Char(' ') +
            (positive ? QLatin1Char('1') : QLatin1Char('2')) +
            QString::number(magnitude).rightJustified(9, QLatin1Char('0')) +
            (positive ? QStringLiteral("00+") : QStringLiteral("00-")) +
            QStringLiteral("00000000000+0000000000000+000") +
            (QStringLiteral("Bérfeladás  ") + yymmdd).leftJustified(25, QLatin1Char(' ')) + QLatin1Char('0') +
            QStringLiteral("0000000000+00000000") + yymmdd + yy + mm + QLatin1Char('0') + mm +
            QStringLiteral("000000000000000000+") + QStringLiteral("00000000000+000000000BUC0") +
            QLatin1Char('1') + eightPlaces(row.v, n, QStringLiteral("v")) + QStringLiteral(" 000000000") +
            QStringLiteral("  ");
        lines << line;
    }
    return lines;
}

} // namespace posting
