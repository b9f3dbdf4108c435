/*
 * Loads and stores the certificate templates, and turns a template plus a person's data into the
 * content of a printed certificate. CertificateTemplates keeps one row per key and fills it with
 * built-in texts on first use. PersonCertificates replaces the bracketed placeholders, sums the
 * chosen months for the income certificate, and packs the results into named report data sets.
 * Input that cannot give a certificate, such as an unknown person, a malformed code list or no
 * chosen month, ends in a DbError before any report data is built.
 */
#include "returns/leaver/IncomeCertificate.h"
#include "platform/data/NumberText.h"

#include "core/settings/InstanceSettings.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

#include <QMap>
#include <QRegularExpression>

#include <cmath>
#include <memory>

using platform::Query;

namespace {

// An invalid date becomes an empty text, so nothing is printed in its place; 5 March 2024 becomes
// "2024.03.05".
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// Windows line ends are reduced to "\n" first, since otherwise each line would keep a trailing
// carriage return. Empty lines are kept, and an empty text gives one empty line, not an empty
// list.
QStringList linesOf(const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.split(QLatin1Char('\n'));
}

QString grouped(qint64 value)
{
    return platform::GroupedWholeNumber(value);
}

// One row per line in the single column "sor". Blank lines become rows too, which preserves the
// vertical spacing of the text.
std::shared_ptr<platform::MemoryDataSet> lineSet(const QStringList& lines)
{
    auto set = std::make_shared<platform::MemoryDataSet>(QStringList{QStringLiteral("sor")});
    for (const QString& line : lines)
        set->addRow({line});
    return set;
}

std::shared_ptr<platform::MemoryDataSet> oneValue(const QString& field, const QString& value)
{
    auto set = std::make_shared<platform::MemoryDataSet>(QStringList{field});
    set->addRow({value});
    return set;
}

} // namespace

CertificateTemplates::CertificateTemplates(platform::Connection& instance, std::function<int()> nextId)
    : db_(instance), nextId_(std::move(nextId))
{
}

// Any key other than incomeKey gets the commuting statement. Only the two texts are set here;
// signer, position, date flag and code lists stay as a new template has them. Placeholders in
// square brackets are filled per person by PersonCertificates::fill, while those in braces stay in
// the text for the clerk to overwrite.
CertificateTemplate CertificateTemplates::builtIn(const QString& key)
{
    CertificateTemplate t;
    if (key == incomeKey) {
        t.text =
            QStringList{QStringLiteral("Alulírott {ALAIRO} az {CEGNEV} ({CEGCIM}) {BEOSZTAS} igazolom, "),
                        QStringLiteral("hogy [NEV].  (született: [SZULH].,[SZULDAT], anyja neve: [ANEV], "
                                       "lakcím: "),
                        QStringLiteral("[LCIM]) [BELEP].-tól  {CEGNEV} {JOGVISZONY}.")}
                .join(QLatin1Char('\n'));
        t.closing =
            QStringList{QStringLiteral("Ezen jövedelmek tagi jogviszonyban szerzett jövedelemnek minősül, "
                                       "járulékfizetési "),
                        QStringLiteral("kötelezettség alá nem tartozik. Nem minősül biztosítási "
                                       "jogviszonynak.")}
                .join(QLatin1Char('\n'));
        return t;
    }
    QStringList statement{
        QStringLiteral("Alulírott [NEV]"),
        QStringLiteral("Nyilatkozom, hogy"),
        QStringLiteral("Lakóhelyem : [LCIM]"),
        QStringLiteral("(a törvény alapján annal a lakásnak a címe, amelyben a munkavállaló"),
        QStringLiteral("életvitelszerűen lakik, amelyet a munkavállaló a lakcímkártyával igazolni tud)"),
        QString(),
        QStringLiteral("Tartózkodási helyem:  [ICIM]"),
        QStringLiteral("(annak a lakásnak a címe, ahol - lakóhelye végleges elhagyásának szándéka nélkül"),
        QStringLiteral("- a munkavállaló három hónapnál hosszabb ideig tartózkodik)"),
        QString(),
        QStringLiteral("A munkábajárással kapcsolatos utazási költségtérítést"),
        QString(),
        QStringLiteral("    Lakóhelyemről / tartózkodási helyemről"),
        QStringLiteral("        (a megfelelő aláhuzandó)"),
        QString(),
        QStringLiteral("        ________ km viszonlatban veszem igénybe."),
        QString(),
        QString(),
        QStringLiteral("Büntetőjogi felelősségem tudatában kijelentem, hogy a nyilatkozatban szereplő"),
        QStringLiteral("adatok valósak."),
        QString(),
        QStringLiteral("Tudomásul veszem, hogy amennyiben fenti adataimban változás következik be, úgy"),
        QStringLiteral("Munkáltatóm felé bejelentési kötelezettségem áll fenn.")};
    // Thirteen blank lines follow the statement; joined with line breaks, each of them later
    // becomes an empty report row.
    for (int i = 0; i < 13; ++i)
        statement << QString();
    t.text = statement.join(QLatin1Char('\n'));
    t.closing =
        QStringList{QString(),
                    QString(),
                    QString(),
                    QStringLiteral("............................................."),
                    QStringLiteral("Munkavállaló aláírása"),
                    QString(),
                    QString(),
                    QStringLiteral(
                        "A Kormány 39/2010. számú, a munkábajárássak kapcsolatos utazási költségtérítésről "),
                    QStringLiteral("szóló Kormányrendelete előírja,")}
            .join(QLatin1Char('\n'));
    return t;
}

// Reading can write: the first load of a key creates its row. From then on the stored texts count,
// even if they were emptied, because the built-in ones are used only when there is no row.
CertificateTemplate CertificateTemplates::load(const QString& key)
{
    Query q(db_, QStringLiteral("SELECT c1, c2, c3, c4, c5, c8, c9 FROM zrk_szd WHERE kod = :k"));
    q.bind(QStringLiteral("k"), key).open();
    if (q.isEmpty()) {
        // The built-in texts are stored with the new row, so that they are there at the next set-up.
        const CertificateTemplate t = builtIn(key);
        // The row has to exist before save is called, since save is a plain UPDATE and would
        // otherwise change nothing. It holds just the id and the key until then.
        Query insert(db_, QStringLiteral("INSERT INTO zrk_szd (id, kod) VALUES (:id, :k)"));
        insert.bind(QStringLiteral("id"), nextId_()).bind(QStringLiteral("k"), key).execSql();
        save(key, t);
        return t;
    }
    CertificateTemplate t;
    t.text = q.field(0).asString();
    t.closing = q.field(1).asString();
    t.signer = q.field(2).asString();
    t.position = q.field(3).asString();
    // Only "I" means dated; "N", an empty value or anything else reads as not dated.
    t.dated = q.field(4).asString().trimmed() == QLatin1String("I");
    t.incomeElements = q.field(5).asString();
    t.deductionElements = q.field(6).asString();
    return t;
}

// Expects the row of the key to exist, which load sees to. Signer, position and the code lists are
// written for the income key only, so saving another template leaves those columns as they are.
void CertificateTemplates::save(const QString& key, const CertificateTemplate& t)
{
    const bool income = key == incomeKey;
    Query q(db_, income
                     ? QStringLiteral("UPDATE zrk_szd SET c1 = :c1, c2 = :c2, c3 = :c3, c4 = :c4, c5 = :c5, "
                                      "c8 = :c8, c9 = :c9 WHERE kod = :k")
                     : QStringLiteral("UPDATE zrk_szd SET c1 = :c1, c2 = :c2, c5 = :c5 WHERE kod = :k"));
    q.bind(QStringLiteral("c1"), t.text)
        .bind(QStringLiteral("c2"), t.closing)
        .bind(QStringLiteral("c5"), t.dated ? QStringLiteral("I") : QStringLiteral("N"))
        .bind(QStringLiteral("k"), key);
    // These four parameters occur only in the income statement's SQL, so they are bound only for
    // it. Longer texts are cut to 100 or 200 characters without a message.
    if (income)
        q.bind(QStringLiteral("c3"), t.signer.left(100))
            .bind(QStringLiteral("c4"), t.position.left(100))
            .bind(QStringLiteral("c8"), t.incomeElements.left(200))
            .bind(QStringLiteral("c9"), t.deductionElements.left(200));
    q.execSql();
}

PersonCertificates::PersonCertificates(platform::Connection& instance) : db_(instance) {}

// Parses a comma-separated code list: "12, 30" gives 12 and 30. A blank text gives an empty list,
// but an empty item within a list, as in "12,,30" or "12,", is an error. The caption goes in front
// of the message so that the clerk can tell which of the two fields is meant.
QList<int> PersonCertificates::elementList(const QString& text, const QString& caption)
{
    QList<int> codes;
    // At most nine digits are accepted, so the largest value is 999999999 and the later toInt
    // cannot overflow. Signs and decimals do not match.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (code.isEmpty() && text.trimmed().isEmpty())
            continue;
        if (!whole.match(code).hasMatch())
            throw platform::DbError(QStringLiteral("%1a(z) \"%2\" nem vesszővel elválasztott egész számok "
                                                   "listája; a nyomtatás nem készült el.")
                                        .arg(caption, text.trimmed()),
                                    {});
        codes << code.toInt();
    }
    return codes;
}

// Gives row and month pairs for the three months before the current one, nearest first, with row 0
// for the year before and row 1 for the year. For February that is (1, 1), (0, 12), (0, 11):
// counting back gives 1, 0 and -1, and values below 1 move to the earlier year by adding 12.
QList<std::pair<int, int>> PersonCertificates::lastThreeMonths(int currentMonth)
{
    QList<std::pair<int, int>> boxes;
    for (int back = 1; back <= 3; ++back) {
        const int m = currentMonth - back;
        boxes << (m >= 1 ? std::pair{1, m} : std::pair{0, m + 12});
    }
    return boxes;
}

// Replaces the square-bracket placeholders with the person's data and leaves all other text alone,
// including brackets it does not know. A missing person is an error, so that no certificate is
// printed with blanks for a name.
QString PersonCertificates::fill(const QString& text, int person)
{
    Query q(db_, QStringLiteral(
                     "SELECT nev, anev, szulh, szuldat, belep, acimi, acimv, acimu, icimi, icimv, icimu "
                     "FROM zrk_kszt WHERE szem_id = :p"));
    q.bind(QStringLiteral("p"), person).open();
    if (q.isEmpty())
        throw platform::DbError(QStringLiteral("A kijelölt dolgozó nem található."), {});
    // A null date is caught before it is read as a date and replaces its placeholder with nothing.
    const auto date = [&q](int i) { return q.field(i).isNull() ? QString() : dateText(q.field(i).asDate()); };
    // Takes three neighbouring columns starting at the given index: postcode, town, street. If one
    // of them is blank the whole address is left empty, so half an address never gets into the
    // text.
    const auto address = [&q](int first) {
        const QString postcode = q.field(first).asString();
        const QString town = q.field(first + 1).asString().trimmed();
        const QString street = q.field(first + 2).asString().trimmed();
        if (postcode.trimmed().isEmpty() || town.isEmpty() || street.isEmpty())
            return QString();
        return postcode + QStringLiteral("  ") + town + QLatin1Char(' ') + street;
    };
    // The indexes follow the SELECT list above, so a column added there in the middle would shift
    // them. The brackets are part of the search text, which keeps [NEV] from matching inside
    // [ANEV].
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("[NEV]"), q.field(0).asString().trimmed()},
        {QStringLiteral("[ANEV]"), q.field(1).asString().trimmed()},
        {QStringLiteral("[SZULH]"), q.field(2).asString().trimmed()},
        {QStringLiteral("[SZULDAT]"), date(3)},
        {QStringLiteral("[LCIM]"), address(5)},
        {QStringLiteral("[ICIM]"), address(8)},
        {QStringLiteral("[BELEP]"), date(4)}};
    QString filled = text;
    // Every occurrence is replaced, so a template may use a placeholder more than once. An empty
    // value removes the placeholder from the text.
    for (const auto& [placeholder, value] : values)
        filled.replace(placeholder, value);
    return filled;
}

// Gives an empty text when the template is not dated; otherwise the town from the `PWCIMV`
// setting, a comma, two blanks and the date. Only leading white space of the town is removed.
QString PersonCertificates::placeAndDate(bool dated, const QDate& today)
{
    if (!dated)
        return {};
    QString town = InstanceSettings(db_).read(QStringLiteral("PWCIMV"));
    while (!town.isEmpty() && town.at(0).isSpace())
        town.remove(0, 1);
    return town + QStringLiteral(",  ") + dateText(today);
}

// The two month lists are the chosen boxes of the year before and of the year. All checks and the
// filling of the text come before the sums are queried, so a wrong input stops the work early.
PersonCertificates::Income PersonCertificates::income(int person, int year,
                                                      const QList<int>& previousYearMonths,
                                                      const QList<int>& yearMonths,
                                                      const CertificateTemplate& t, const QDate& today)
{
    // This count is the divisor of both averages, so zero has to be refused here.
    const int chosen = int(previousYearMonths.size() + yearMonths.size());
    if (chosen == 0)
        throw platform::DbError(QStringLiteral("Figyelembe vett időszak : nincs kijelölt hónap; az átlag nem "
                                               "számítható, a nyomtatás nem készült el."),
                                {});
    const QList<int> incomeCodes = elementList(t.incomeElements, QStringLiteral("Jövedelem jogcímek : "));
    const QList<int> deductionCodes = elementList(t.deductionElements, QStringLiteral("Levonás jogcímek : "));
    Income out;
    out.opening = linesOf(fill(t.text, person));
    out.closing = linesOf(t.closing);
    out.signer = t.signer;
    out.position = t.position;
    out.placeAndDate = placeAndDate(t.dated, today);

    // Builds the month condition for one year with a numbered parameter per month: two months with
    // prefix "pm" give "honap IN (:pm0, :pm1)". An empty IN list is not valid in standard SQL, so
    // a year without chosen months gets a condition that is never true. The prefixes keep the
    // parameters of the two years apart.
    const auto monthList = [](const QString& prefix, const QList<int>& months) {
        QStringList names;
        for (int i = 0; i < months.size(); ++i)
            names << QStringLiteral(":%1%2").arg(prefix).arg(i);
        return months.isEmpty() ? QStringLiteral("1 = 0")
                                : QStringLiteral("honap IN (%1)").arg(names.join(QStringLiteral(", ")));
    };
    // Each result row is the total of one pay element in one month. The filter on elements is
    // applied below in code, and the ordering makes the months come out by date across both years.
    Query q(db_, QStringLiteral(
                     "SELECT ev, honap, jogcim, SUM(osszeg) FROM zrk_jogc WHERE szem_id = :p AND ((ev = "
                     ":prev AND %1) OR (ev = :cur AND %2)) GROUP BY ev, honap, jogcim ORDER BY ev, honap")
                     .arg(monthList(QStringLiteral("pm"), previousYearMonths),
                          monthList(QStringLiteral("cm"), yearMonths)));
    // The loops bind exactly the names monthList generated, so prefix and numbering must stay the
    // same in both places.
    for (int i = 0; i < previousYearMonths.size(); ++i)
        q.bind(QStringLiteral("pm%1").arg(i), previousYearMonths.at(i));
    for (int i = 0; i < yearMonths.size(); ++i)
        q.bind(QStringLiteral("cm%1").arg(i), yearMonths.at(i));
    q.bind(QStringLiteral("p"), person)
        .bind(QStringLiteral("prev"), year - 1)
        .bind(QStringLiteral("cur"), year)
        .open();
    // Per month the income and the deductions; a month without such items has no row.
    QList<std::pair<int, int>> order;
    // Keyed by year and month, because the same month number can be chosen in both years. The
    // separate order list records each key when it first appears.
    QMap<std::pair<int, int>, std::pair<double, double>> sums;
    for (q.first(); !q.eof(); q.next()) {
        const int code = q.field(2).asInt();
        const bool isIncome = incomeCodes.contains(code);
        const bool isDeduction = deductionCodes.contains(code);
        // Elements in neither list are skipped before a key is made, so a month that has only such
        // elements gets no row.
        if (!isIncome && !isDeduction)
            continue;
        const std::pair<int, int> key{q.field(0).asInt(), q.field(1).asInt()};
        // This test has to come before sums[key] below, which inserts the missing key with both
        // totals at 0 and would make the test true.
        if (!sums.contains(key))
            order << key;
        const double amount = q.field(3).asFloat();
        auto& [g, d] = sums[key];
        // The two tests are independent: a code in both lists raises income and deductions alike,
        // and so changes the gross but not the net.
        if (isIncome)
            g += amount;
        if (isDeduction)
            d += amount;
    }
    double gross = 0;
    double deducted = 0;
    for (const auto& key : order) {
        const auto [g, d] = sums.value(key);
        gross += g;
        deducted += d;
        // The net is rounded from the exact difference, not from the rounded gross. With 100.5
        // income and 50.2 deductions the row shows 101 and 50, since the difference is 50.3.
        out.months << Month{key.first, key.second, std::llround(g), std::llround(g - d)};
    }
    // Averages use the unrounded totals and divide by the months chosen, including those without a
    // row. With three months chosen, two of them with 300000 income and 45000 deductions each, the
    // gross average is 600000 / 3 = 200000 and the net average 510000 / 3 = 170000.
    out.averageGross = std::llround(gross / chosen);
    out.averageNet = std::llround((gross - deducted) / chosen);
    return out;
}

// Returns the filled statement as lines together with the place and date. The template's closing
// text is not included; commutingData takes it as a separate argument.
std::pair<QStringList, QString> PersonCertificates::commuting(int person, const CertificateTemplate& t,
                                                              const QDate& today)
{
    return {linesOf(fill(t.text, person)), placeAndDate(t.dated, today)};
}

// Only packs finished values; nothing is calculated here. Amounts go in as grouped text, while
// year and month stay numbers. The order of the values in each addRow must follow the column names
// given when its data set was made.
platform::ReportData PersonCertificates::incomeData(const Income& income)
{
    platform::ReportData data;
    data.addDataSet(QStringLiteral("frxNyito"), lineSet(income.opening));
    auto months = std::make_shared<platform::MemoryDataSet>(QStringList{
        QStringLiteral("ev"), QStringLiteral("honap"), QStringLiteral("o1"), QStringLiteral("o2")});
    // Without matching items this data set stays without rows, while the average still gets its
    // one row, with zeros.
    for (const Month& m : income.months)
        months->addRow({m.year, m.month, grouped(m.gross), grouped(m.net)});
    data.addDataSet(QStringLiteral("frxHavi"), months);
    auto average =
        std::make_shared<platform::MemoryDataSet>(QStringList{QStringLiteral("o1"), QStringLiteral("o2")});
    average->addRow({grouped(income.averageGross), grouped(income.averageNet)});
    data.addDataSet(QStringLiteral("frxAtlag"), average);
    data.addDataSet(QStringLiteral("frxZaro"), lineSet(income.closing));
    auto signature = std::make_shared<platform::MemoryDataSet>(
        QStringList{QStringLiteral("ec3"), QStringLiteral("ec4"), QStringLiteral("c6")});
    signature->addRow({income.signer, income.position, income.placeAndDate});
    data.addDataSet(QStringLiteral("frxAlairo"), signature);
    return data;
}

// The signature is passed as raw text and split here, whereas the statement arrives already filled
// and split by commuting. Placeholders in the signature are therefore not replaced.
platform::ReportData PersonCertificates::commutingData(const QStringList& statement,
                                                       const QString& placeAndDate, const QString& signature)
{
    platform::ReportData data;
    data.addDataSet(QStringLiteral("frxNyilatkozat"), lineSet(statement));
    // The data set has its one row even for an undated statement, with an empty text in it.
    data.addDataSet(QStringLiteral("frxKelt"), oneValue(QStringLiteral("d2"), placeAndDate));
    data.addDataSet(QStringLiteral("frxAlairas"), lineSet(linesOf(signature)));
    return data;
}
