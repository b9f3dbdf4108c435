/*
 * Turns the rows of a posting run into finished text lines in memory; writing them to disk is left
 * to the caller. build() clears the lists, adds the headers and hands each row with a non-zero
 * whole amount to addRow(), which checks amount and accounts before appending to the lists that
 * letter and grouping call for. Fixed-width records are padded fields joined in order, so the
 * sequence and widths of the pieces are the record layout. A PostingFileError can leave the lists
 * partly filled; use them only after build() returns. SemicolonExport stands apart: it queries the
 * items itself and uses none of these lists.
 */
#include "posting/run/PostingFiles.h"

#include "platform/data/Connection.h"
#include "platform/data/NumberText.h"
#include "platform/data/Query.h"
#include "platform/text/CodePage.h"
#include "posting/items/PostingPeriod.h"

namespace posting {

namespace {

struct SideFlags {
    bool second = false;
    bool third = false;
    bool fourth = false;
};

// Cuts as well as pads, so a long text cannot push later columns to the right: "ABCDE" in 3 gives
// "ABC".
QString fit(const QString& text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// Pads only: a text longer than the width is kept whole and widens the line.
QString right(const QString& text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '));
}

QString zeroPadded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// Five zero amounts in fields of 18, 18, 24, 24 and 21, three blanks and "T".
QString closingBlock()
{
    const QString zero = QStringLiteral("0.00");
    return right(zero, 18) + right(zero, 18) + right(zero, 24) + right(zero, 24) + right(zero, 21) +
           QStringLiteral("   T");
}

// Columns 1-23 of every header: a zero in seven, eight blanks, the source word.
const QString headerStart = QStringLiteral("      0        TRIVALON");

int headerColumn(Grouping grouping)
{
    switch (grouping) {
    case Grouping::Merged:
        return 144;
    case Grouping::ByElement:
        return 134;
    case Grouping::Itemised:
        break;
    }
    return 126;
}

// How the clerk finds the row of an error: the item's text, or the accounts of a group.
QString itemName(const PostingRow& row)
{
    if (!row.text.trimmed().isEmpty())
        return row.text.trimmed();
    return QStringLiteral("%1 / %2").arg(row.debit().trimmed(), row.credit().trimmed());
}

} // namespace

std::optional<QString> PostingFiles::amount15(qint64 forints)
{
    const qint64 magnitude = forints < 0 ? -forints : forints;
    // 999999999 is the largest magnitude nine digits hold; zeroPadded would not cut a tenth digit
    // but lengthen the record.
    if (magnitude >= 1000000000)
        return std::nullopt;
    return (forints < 0 ? QStringLiteral("     -") : QStringLiteral("      ")) + zeroPadded(magnitude, 9);
}

std::optional<QString> PostingFiles::amount18(qint64 forints)
{
    const std::optional<QString> s = amount15(forints);
    if (!s)
        return std::nullopt;
    return *s + QStringLiteral(".00");
}

// The sign comes off first and goes back last, which makes the rounding symmetrical: "-1234.5"
// becomes 1234, then 1235, then -1235. An empty text gives 0 and ".5" gives 1.
qint64 PostingFiles::wholeForints(const QString& amount)
{
    QString text = amount.trimmed();
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
    // The first decimal alone decides: .49 is below one half and .50 reaches it, whatever digits
    // follow.
    if (!fraction.isEmpty() && fraction.at(0) >= QLatin1Char('5'))
        ++value;
    return negative ? -value : value;
}

// Padding to one column short of headerColumn() puts the "1" exactly on it: itemised, the "1" is
// in column 126 and the count ends in column 144.
QString PostingFiles::libraHeader(Grouping grouping, int rowCount)
{
    return headerStart.leftJustified(headerColumn(grouping) - 1, QLatin1Char(' ')) + QLatin1Char('1') +
           right(QString::number(rowCount), 18);
}

QString PostingFiles::libraComHeader(Grouping grouping, int rowCount)
{
    if (grouping == Grouping::Itemised)
        return libraHeader(Grouping::Itemised, rowCount) + right(QString::number(rowCount), 18) +
               QString(93, QLatin1Char(' ')) + QStringLiteral("FF");
    // 143 columns, the "1", 18 for the count, 101 blanks and "FF" make 265 characters, the length
    // of a LibraCom row from addRow().
    return libraHeader(Grouping::Merged, rowCount) + QString(101, QLatin1Char(' ')) + QStringLiteral("FF");
}

QByteArray PostingFiles::bytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Windows-1250 has one byte per character, so widths counted in characters are also byte
    // positions in the file.
    return CodePage::windows1250().encode(text);
}

// Accounts come in pairs, debit at the even index and credit at the odd one: 0-1 main, 2-3 second,
// 4-5 third, 6-7 fourth. The class of one deciding account per side chooses which of that side's
// dimensions are filled.
AccountFields PostingFiles::accountFields(const PostingRow& row) const
{
    const auto& a = row.accounts;
    const auto classOf = [&](const QString& account) { return accountClass(account.trimmed()); };
    const auto flagsOf = [&](const QString& deciding) {
        // Without a deciding account there is no class to look up, so every dimension is kept.
        if (deciding.trimmed().isEmpty())
            return SideFlags{true, true, true};
        const int c = classOf(deciding);
        if (c < 0)
            throw PostingFileError(
                QStringLiteral("A(z) \"%1\" tétel \"%2\" számlája nem számjeggyel kezdődik, "
                               "így nem dönthető el, mely dimenziói kellenek. Javítsa a "
                               "számlát, majd könyveljen újra.")
                    .arg(itemName(row), deciding.trimmed()));
        return SideFlags{classRequires(settings_.dimension2Classes, c),
                         classRequires(settings_.dimension3Classes, c),
                         classRequires(settings_.dimension4Classes, c)};
    };
    const bool debitClass5 = classOf(a[0]) == 5;
    const bool creditClass5 = classOf(a[1]) == 5;
    // With primaryClass6 a class 5 debit account gives way to its second account, which then also
    // decides the flags: 511 with 61 beside it is judged by 61.
    const QString debitDeciding = settings_.primaryClass6 && debitClass5 ? a[2] : a[0];
    const SideFlags debit = flagsOf(debitDeciding);
    SideFlags credit;
    if (settings_.primaryClass6) {
        // Every grouping takes the credit flags by the rule of the merged grouping.
        credit = debitDeciding.trimmed().isEmpty() ? SideFlags{true, true, true}
                                                   : flagsOf(debitClass5 ? a[3] : a[1]);
    } else if (letter_ == QLatin1Char('B') || letter_ == QLatin1Char('D')) {
        // For letters other than B and D the credit flags stay false here, so the second, third
        // and fourth credit dimensions come out blank.
        credit = flagsOf(a[1]);
    }
    AccountFields f;
    if (settings_.primaryClass6) {
        // Main and second account trade places on a side whose main account is of class 5: debit
        // 511 with second account 61 puts 61 in the first column and 511 in the third. The flags
        // for the second dimension are not consulted in this branch.
        f.columns = {debitClass5 ? a[2] : a[0], creditClass5 ? a[3] : a[1], debitClass5 ? a[0] : a[2],
                     creditClass5 ? a[1] : a[3]};
    } else {
        f.columns = {a[0], a[1], debit.second ? a[2] : QString(), credit.second ? a[3] : QString()};
    }
    f.debit3 = debit.third ? a[4] : QString();
    f.credit3 = credit.third ? a[5] : QString();
    f.debit4 = debit.fourth ? a[6] : QString();
    f.credit4 = credit.fourth ? a[7] : QString();
    return f;
}

const QStringList& PostingFiles::singleFile() const
{
    // The by-element grouping fills no LibraCom list, so 'C' falls back to the Libra list there.
    if (letter_ == QLatin1Char('C') && grouping_ != Grouping::ByElement)
        return libraCom_;
    return libra_;
}

void PostingFiles::build(const QList<PostingRow>& rows)
{
    libra_.clear();
    libraCom_.clear();
    vouchers_.clear();
    lines_.clear();
    closings_.clear();
    const int count = static_cast<int>(rows.size());
    if (letter_ != QLatin1Char('D'))
        libra_ << libraHeader(grouping_, count);
    if (grouping_ != Grouping::ByElement)
        libraCom_ << libraComHeader(grouping_, count);
    // Counts written rows only, so the numbers run without gaps even when a row between them
    // rounds to 0.
    int number = 0;
    for (const PostingRow& row : rows) {
        const qint64 forints = wholeForints(row.amount);
        if (forints == 0)
            continue;
        addRow(++number, row, forints);
    }
}

// Both refusals, of the amount here and of the account in accountFields(), come before the first
// append, so a refused row never stands in one list and is missing from another.
void PostingFiles::addRow(int number, const PostingRow& row, qint64 forints)
{
    const std::optional<QString> amount = amount18(forints);
    if (!amount)
        throw PostingFileError(QStringLiteral("A(z) \"%1\" tétel összege (%2 Ft) nem fér el a feladási fájl "
                                              "kilenc számjegyén; a fájl nem készült el.")
                                   .arg(itemName(row))
                                   .arg(forints));
    // amount18 is built on amount15, so the short form has a value whenever the long one does.
    const QString shortAmount = *amount15(forints);
    const AccountFields f = accountFields(row);
    const QString no = zeroPadded(number, 7);
    const QString date = row.date.toString(QStringLiteral("yyyyMMdd"));
    const QString month = zeroPadded(row.date.month(), 2);
    const QString text = grouping_ == Grouping::Itemised ? row.text : QStringLiteral("Összevont bérfeladás");
    QString accounts;
    for (const QString& column : f.columns)
        accounts += fit(column, 9);

    if (grouping_ == Grouping::ByElement) {
        QString dims;
        for (const QString& d : {f.debit3, f.credit3, f.debit4, f.credit4})
            dims += fit(d, 9);
        const QString head = no + date + QStringLiteral("Bérfeladás ") + month + QStringLiteral(" .hó ") +
                             fit(QStringLiteral("Könyvelt jogcím: ") + row.element, 22) + accounts + dims;
        libra_ << (letter_ == QLatin1Char('D') ? head + shortAmount : head + *amount + closingBlock());
    } else {
        QString dims;
        for (const QString& d : {f.debit3, f.credit3, f.debit4, f.credit4})
            dims += fit(d, 12);
        QString comDims;
        for (const QString& d : {f.debit3, f.credit3, f.debit4, f.credit4})
            comDims += fit(d, 9);
        if (letter_ == QLatin1Char('D') && grouping_ == Grouping::Merged) {
            libra_ << no + QLatin1Char(' ') + date + QLatin1Char(' ') + month + QStringLiteral("_.hó   ") +
                          QStringLiteral("Összevont_bérfeladás ") + accounts + dims + shortAmount;
        } else {
            const QString head = no + date + QStringLiteral("Bérfeladás ") + month +
                                 QStringLiteral(" .hó   ") + fit(text, 40) + accounts + dims;
            libra_ << (letter_ == QLatin1Char('D') ? head + shortAmount : head + *amount + closingBlock());
        }
        // The first 108 characters of the closing block leave out its final "T"; the two-letter
        // mark follows instead, FT on odd and TF on even running numbers.
        libraCom_ << no + date + QStringLiteral("Bér. ") + month + QStringLiteral(".hó") + fit(text, 40) +
                         accounts + comDims + *amount + closingBlock().left(108) +
                         (number % 2 == 1 ? QStringLiteral("FT") : QStringLiteral("TF"));
    }

    // The Kulcs files: voucher number, line key, dotted date, trimmed accounts and amount.
    const QString voucher = QStringLiteral("KULCS") + no;
    // Ties the three Kulcs lists together: voucher, line and closing of a row carry the same key,
    // 10000001 for the first.
    const QString key = QString::number(10000000 + number);
    const QString dotted = row.date.toString(QStringLiteral("yyyy.MM.dd"));
    // Kulcs amounts keep their decimals: "1234.5" stays as it is, while the fixed-width field
    // shows 1235.
    const QString plain = row.amount.trimmed();
    QString kulcsText = text.trimmed();
    if (grouping_ == Grouping::ByElement)
        kulcsText = (QStringLiteral("Könyvelt jogcím: ") + row.element).trimmed();
    const QString empty;
    QStringList v{QStringLiteral("5"),
                  empty,
                  row.credit().trimmed(),
                  voucher,
                  empty,
                  kulcsText,
                  empty,
                  grouping_ == Grouping::Itemised ? dotted : empty,
                  dotted,
                  empty,
                  empty,
                  plain,
                  QStringLiteral("HUF"),
                  QStringLiteral("1"),
                  empty,
                  empty,
                  empty,
                  empty,
                  QStringLiteral("0")};
    // Counts field numbers from 1, not list indexes: fields 20 to 27 are empty, so the key lands
    // in field 28 of 32.
    for (int i = 20; i <= 27; ++i)
        v << empty;
    v << key << QStringLiteral("0") << QStringLiteral("0") << empty << empty;
    vouchers_ << v.join(QLatin1Char(';'));
    QStringList l{key, row.debit().trimmed(), plain, QStringLiteral("0"), voucher};
    for (int i = 6; i <= 13; ++i)
        l << empty;
    l << QStringLiteral("0") << empty << empty << empty;
    lines_ << l.join(QLatin1Char(';'));
    closings_ << key + QString(9, QLatin1Char(';'));
}

QStringList SemicolonExport(platform::Connection& instance, const QDate& period, Grouping grouping)
{
    const QString accounts = QStringLiteral("szla, eszla, szla2, eszla2, szla3, eszla3, szla4, eszla4");
    QString sql;
    switch (grouping) {
    case Grouping::Itemised:
        sql = QStringLiteral("SELECT szoveg AS t, %1, tartozik AS osszeg FROM zrk_pftet WHERE telj = :telj "
                             "ORDER BY szla, eszla, id")
                  .arg(accounts);
        break;
    case Grouping::Merged:
        sql =
            QStringLiteral("SELECT '. ' AS t, %1, SUM(tartozik) AS osszeg FROM zrk_pftet WHERE telj = :telj "
                           "GROUP BY %1 ORDER BY %1")
                .arg(accounts);
        break;
    case Grouping::ByElement: {
        // COALESCE keeps a missing name from turning the whole expression, and with it the element
        // code, into NULL.
        const QString element = QStringLiteral("SUBSTR(szoveg, 27, 4) || ' ' || COALESCE(jnev, '')");
        sql = QStringLiteral("SELECT %2 AS t, %1, SUM(tartozik) AS osszeg FROM zrk_pftet WHERE telj = :telj "
                             "GROUP BY %2, %1 ORDER BY %2, %1")
                  .arg(accounts, element);
        break;
    }
    }
    platform::Query q(instance, sql);
    q.bind(QStringLiteral("telj"), period).open();
    QStringList lines;
    for (; !q.eof(); q.next()) {
        QStringList fields;
        // Each of the three statements yields the text, eight accounts and the amount in this
        // order, so one loop serves them all; column 9 is the amount.
        for (int i = 0; i < 9; ++i)
            fields << q.field(i).asString();
        fields << platform::PlainNumberText(q.field(9).value());
        lines << fields.join(QLatin1Char(';'));
    }
    return lines;
}

} // namespace posting
