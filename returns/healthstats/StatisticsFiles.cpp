/*
 * Turns benefit cases and monthly form lines into fixed-width text, works out the file names and
 * writes the files. A field's place in a record is given only by the widths of the fields before
 * it, so the small helpers either return text of the agreed width or throw FileRefusal; one short
 * field would shift everything behind it. The line builders check the employer codes first, since
 * these open each record, and then join the helpers' results. Building touches no file; only save
 * does.
 */
#include "returns/healthstats/StatisticsFiles.h"

#include "closing/files/FixedWidthField.h"
#include "platform/text/CodePage.h"
#include "platform/text/OutputPath.h"

#include <QDir>
#include <QSaveFile>

#include <cmath>

namespace returns::healthstats {

namespace {

// How a case is named in a refusal: its person, TAJ number and first day.
QString caseName(const StatCase& c)
{
    // A case without a name is still recognisable in the message by its TAJ number.
    const QString who = c.name.trimmed().isEmpty()
                            ? QStringLiteral("TAJ %1").arg(c.taj)
                            : QStringLiteral("%1 (TAJ %2)").arg(c.name.trimmed(), c.taj);
    return QStringLiteral("%1 %2 kezdetű esete").arg(who, c.firstDay);
}

// Gives the value with leading zeros, 7 in width 3 as "007". The refusal names the case and the
// field, so that the clerk can find the entry to correct.
QString number(qint64 value, int width, const StatCase& c, const QString& field)
{
    if (const auto text = closing::fixedwidth::zeroPadded(value, width))
        return *text;
    throw FileRefusal(
        QStringLiteral("%1: a(z) \"%2\" értéke (%3) nem fér el %4 számjegyen; a fájl nem készült el.")
            .arg(caseName(c), field)
            .arg(value)
            .arg(width));
}

// A field written as it is stored, which must fill its width exactly.
QString stored(const QString& value, int width, const StatCase& c, const QString& field)
{
    // The length is compared untrimmed and nothing is padded, so a first day typed as "2024" is
    // refused where 8 characters are due.
    if (value.size() != width)
        throw FileRefusal(
            QStringLiteral("%1: a(z) \"%2\" mező (\"%3\") nem %4 karakteres; a fájl nem készült el.")
                .arg(caseName(c), field, value)
                .arg(width));
    return value;
}

// The category of an ordinary case: its first character counts; without one every later field would
// move.
QString category(const StatCase& c)
{
    const QString text = c.category.trimmed();
    if (text.isEmpty())
        throw FileRefusal(
            QStringLiteral("%1: a \"Kat.\" mező üres; a fájl nem készült el.").arg(caseName(c)));
    // The whole trimmed text is returned, possibly longer than one character; quarterlyRecord cuts
    // it down.
    return text;
}

QString blankPadded(const QString& value, int width)
{
    // The last argument lets leftJustified cut as well as pad, so the result has the asked width
    // for a longer value too. These fields may be empty and then become blanks, with no refusal.
    return value.leftJustified(width, QLatin1Char(' '), true);
}

QString prefix(const EmployerCodes& codes, int quarter)
{
    // Comes to 39 characters: 11 for the tax number, 10 for the identifier, 17 for the statistical
    // number and 1 for the quarter. The cut at 61 in quarterlyRecord counts on this length.
    return codes.taxNumber + StatisticsFiles::statisticsId + codes.statisticalNumber +
           QString::number(quarter);
}

// A monthly value: "0" and the number of its width; the form's lines hold no negative or wider values.
QString monthlyValue(qint64 value, int width, int line, const QString& column)
{
    // The extra zero makes the field one wider than its number: 123 in width 5 becomes "000123".
    // The limit stays at the number's width, so 100000 is refused there.
    if (const auto text = closing::fixedwidth::zeroPadded(value, width))
        return QLatin1Char('0') + *text;
    throw FileRefusal(
        QStringLiteral("A havi statisztika %1. sorának \"%2\" értéke (%3) nem fér el %4 számjegyen; "
                       "a fájl nem készült el.")
            .arg(line)
            .arg(column)
            .arg(value)
            .arg(width));
}

QString monthlySegment(const MonthlyFormLine& l)
{
    const auto v = [&l](qint64 value, int width, const char* column) {
        return monthlyValue(value, width, l.line, QString::fromLatin1(column));
    };
    if (l.line >= 5 && l.line <= 7)
        return v(l.e, 6, "E");
    if ((l.line >= 8 && l.line <= 25) || l.line == 30)
        return v(l.a, 5, "A") + v(l.b, 4, "B") + v(l.c, 4, "C") + v(l.e, 8, "E");
    if (l.line >= 26 && l.line <= 28)
        return v(l.a, 5, "A") + v(l.b, 4, "B") + v(l.c, 4, "C") + v(l.d, 4, "D") + v(l.e, 8, "E");
    if (l.line == 29)
        return v(l.a, 5, "A");
    if (l.line == 31)
        return v(l.a, 5, "A") + v(l.d, 4, "D") + v(l.e, 8, "E");
    if (l.line >= 32 && l.line <= 37)
        return v(l.a, 5, "A") + v(l.c, 4, "C") + v(l.d, 4, "D") + v(l.e, 8, "E");
    // Reached only for a line outside 5 to 37, which monthlyLine filters out beforehand.
    return {};
}

QString twoDigits(int value)
{
    // The remainder serves years and months alike: 2024 gives "24" and 7 gives "07".
    return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

void StatisticsFiles::checkEmployer(const EmployerCodes& codes)
{
    // Only the length is checked, not the characters. A tax number typed with hyphens, such as
    // 12345678-1-42, has 13 characters and is refused.
    if (codes.taxNumber.size() != 11)
        throw FileRefusal(
            QStringLiteral("A cég adószáma (PWADO: \"%1\") nem 11 karakteres (kötőjelek nélkül kell "
                           "megadni); a fájl nem készült el.")
                .arg(codes.taxNumber));
    if (codes.statisticalNumber.size() != 17)
        throw FileRefusal(
            QStringLiteral("A cég statisztikai számjele (PWKSH: \"%1\") nem 17 karakteres (kötőjelek "
                           "nélkül kell megadni); a fájl nem készült el.")
                .arg(codes.statisticalNumber));
}

QString StatisticsFiles::dailyBaseText(double value, const StatCase& c)
{
    // Rounding to whole hundredths first keeps both parts consistent: 12345.6 gives 1234560, which
    // splits into 012345 and 60. Splitting the double itself could round the decimals up to 100
    // without a carry.
    const qint64 cents = std::llround(value * 100.0);
    // The limit is tested after rounding, so 999999.99 passes while 999999.996 becomes 100000000
    // and is refused. The sign is tested on the value itself, since -0.001 would round to 0.
    if (value < 0 || cents >= 100000000)
        throw FileRefusal(
            QStringLiteral("%1: a napi alap (%2) nem fér el hat egész jegyen; a fájl nem készült el.")
                .arg(caseName(c))
                .arg(value, 0, 'f', 2));
    return QStringLiteral("%1,%2")
        .arg(cents / 100, 6, 10, QLatin1Char('0'))
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

QString StatisticsFiles::quarterlyRecord(const EmployerCodes& codes, int quarter, int recordNumber,
                                         const StatCase& c)
{
    // Up to the type the head has exactly 60 characters: the prefix of 39, then 5, 9, 1, 4 and 2.
    QString head = prefix(codes, quarter) + number(recordNumber, 5, c, QStringLiteral("sorszám")) +
                   stored(c.taj, 9, c, QStringLiteral("TAJ szám")) +
                   stored(c.sex, 1, c, QStringLiteral("neme")) +
                   stored(c.birthYear, 4, c, QStringLiteral("születési év")) +
                   number(c.type, 2, c, QStringLiteral("Tipus")) + category(c);
    // The category therefore starts at character 61, and the cut keeps its first character alone:
    // "12" leaves "1". The four blanks bring the head to 65, and the complete record has 143
    // characters.
    head = head.left(61) + QString(4, QLatin1Char(' '));
    return head + stored(c.firstDay, 8, c, QStringLiteral("Kezdet")) +
           stored(c.lastDay, 8, c, QStringLiteral("Vége")) +
           number(c.sickLeaveDays, 2, c, QStringLiteral("Bsz")) +
           number(c.days50, 3, c, QStringLiteral("50%")) + number(c.days60, 3, c, QStringLiteral("60%")) +
           number(c.hospitalDays, 3, c, QStringLiteral("Korház")) +
           number(c.accidentDays, 3, c, QStringLiteral("Baleset")) +
           number(c.sickLeaveAmount, 7, c, QStringLiteral("Betegszab")) +
           stored(c.activePassive, 1, c, QStringLiteral("A/P")) +
           number(c.passiveDays, 3, c, QStringLiteral("passzív napok")) +
           stored(c.nature, 1, c, QStringLiteral("Jelleg")) + blankPadded(c.childTaj, 9) +
           blankPadded(c.childBirth, 8) + stored(c.relation, 1, c, QStringLiteral("Jogvisz")) +
           dailyBaseText(c.dailyBase, c) + stored(c.incomeKind, 1, c, QStringLiteral("jövedelem tipusa")) +
           number(c.sickPay, 8, c, QStringLiteral("Brutto"));
}

QString StatisticsFiles::csedRecord(const EmployerCodes& codes, int quarter, int recordNumber,
                                    const StatCase& c)
{
    // This record has a layout of its own, 116 characters long: the birth month and day follow the
    // year, the sex comes after them, and the category and the day counts are absent. A change to
    // quarterlyRecord does not carry over to it.
    return prefix(codes, quarter) + number(recordNumber, 5, c, QStringLiteral("sorszám")) +
           stored(c.taj, 9, c, QStringLiteral("TAJ szám")) +
           stored(c.birthYear, 4, c, QStringLiteral("születési év")) +
           stored(c.birthMonthDay, 4, c, QStringLiteral("születési hó, nap")) +
           stored(c.sex, 1, c, QStringLiteral("neme")) + number(c.type, 2, c, QStringLiteral("Tipus")) +
           stored(c.relation, 1, c, QStringLiteral("Jogvisz")) + blankPadded(c.childTaj, 8) +
           blankPadded(c.childBirth, 8) + QStringLiteral("2") +
           stored(c.firstDay, 8, c, QStringLiteral("Kezdet")) +
           stored(c.lastDay, 8, c, QStringLiteral("Vége")) + dailyBaseText(c.dailyBase, c) +
           stored(c.incomeKind, 1, c, QStringLiteral("jövedelem tipusa")) +
           number(c.sickPay, 8, c, QStringLiteral("Brutto"));
}

QStringList StatisticsFiles::quarterlyLines(const EmployerCodes& codes, int quarter,
                                            const QList<StatCase>& cases)
{
    checkEmployer(codes);
    QStringList lines;
    // The number comes from the position in the full list: with an ordinary, a CSED and another
    // ordinary case this file holds records 1 and 3, and csedLines writes record 2. Both files
    // must be built from the same list order for the numbers to fit together.
    for (int i = 0; i < cases.size(); ++i)
        if (!cases.at(i).isCsed())
            lines << quarterlyRecord(codes, quarter, i + 1, cases.at(i));
    return lines;
}

QStringList StatisticsFiles::csedLines(const EmployerCodes& codes, int quarter, const QList<StatCase>& cases)
{
    checkEmployer(codes);
    QStringList lines;
    for (int i = 0; i < cases.size(); ++i)
        if (cases.at(i).isCsed())
            lines << csedRecord(codes, quarter, i + 1, cases.at(i));
    return lines;
}

QString StatisticsFiles::monthlyLine(const EmployerCodes& codes, int year, int month,
                                     const QList<MonthlyFormLine>& lines)
{
    checkEmployer(codes);
    // A second row of one line replaces the first's segment.
    QMap<int, QString> segments;
    // Lines outside the range are dropped before monthlySegment runs, so their values cannot
    // refuse the file.
    for (const MonthlyFormLine& l : lines)
        if (l.line >= 5 && l.line <= 37)
            segments.insert(l.line, monthlySegment(l));
    // The header has 45 characters: 11, 10 and 17 for the codes, 4 for the year, 2 for the month
    // and the closing "1".
    QString text = codes.taxNumber + statisticsId + codes.statisticalNumber +
                   QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) + twoDigits(month) +
                   QStringLiteral("1");
    // QMap runs through its keys in ascending order, so the segments follow the line numbers
    // whatever the order of the rows passed in.
    for (const QString& segment : std::as_const(segments))
        text += segment;
    return text;
}

QString StatisticsFiles::quarterlyFileName(int year, int quarter)
{
    // The third quarter of 2024 gives 2403_0159841810.txt; the prefix from the setting is put
    // before it by quarterlyPath.
    return twoDigits(year) + QStringLiteral("0") + QString::number(quarter) + QStringLiteral("_") +
           statisticsId + QStringLiteral(".txt");
}

QString StatisticsFiles::monthlyFileName(int year, int month)
{
    // July 2024 gives ES24071_0159841810.txt.
    return QStringLiteral("ES") + twoDigits(year) + twoDigits(month) + QStringLiteral("1_") + statisticsId +
           QStringLiteral(".txt");
}

QString StatisticsFiles::quarterlyPath(const QString& prefixSetting, int year, int quarter)
{
    const QString setting = prefixSetting.trimmed();
    // Both kinds of slash are accepted, and the later one divides the folder from the name prefix.
    // Without a slash both searches give -1, and the whole setting counts as a prefix with an
    // empty folder.
    const qsizetype cut =
        std::max(setting.lastIndexOf(QLatin1Char('/')), setting.lastIndexOf(QLatin1Char('\\')));
    const QString folder = cut >= 0 ? setting.left(cut + 1) : QString();
    const QString namePrefix = cut >= 0 ? setting.mid(cut + 1) : setting;
    const platform::OutputPath::Result path =
        platform::OutputPath::inFolder(folder, namePrefix + quarterlyFileName(year, quarter));
    if (!path.ok())
        throw FileRefusal(path.error);
    return path.path;
}

QString StatisticsFiles::monthlyPath(const QString& folderSetting, int year, int month)
{
    const platform::OutputPath::Result path =
        platform::OutputPath::inFolder(folderSetting.trimmed(), monthlyFileName(year, month));
    if (!path.ok())
        throw FileRefusal(path.error);
    return path.path;
}

void StatisticsFiles::save(const QString& path, const QStringList& lines)
{
    // The line ends are added as bytes and the file is opened without the text flag, so CR LF is
    // written exactly once on each platform. No lines give an empty file.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += CodePage::windows1250().encode(line) + QByteArrayLiteral("\r\n");
    // QSaveFile writes to a temporary file and puts it in place on commit. When a step fails, an
    // earlier file of the same name keeps its content.
    QSaveFile file(path);
    // The order matters: commit is reached only after a complete write, so a partly written file
    // never takes the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileRefusal(QStringLiteral("A(z) %1 fájl nem írható: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace returns::healthstats
