/*
 * Builds a year's summary of hours and headcount as semicolon-separated lines. write sets fixed
 * titles and empty lines around the rows of hoursRow, which runs one query per row over the time
 * data and spreads the result over twelve months and a total. The sections follow in a fixed
 * order: hours by unit, absences by group of units, headcount of the units together, then
 * headcount by unit. No row builds on another, so the group of all three units is queried afresh
 * instead of being added up.
 */
#include "efiling/files/HoursSummary.h"

#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

#include <QMap>

namespace efiling {

namespace {

QString heading()
{
    return QStringLiteral("Megnev;jan;febr;márc;ápr;máj;jun;júl;aug;szept;okt;nov;dec;összesen");
}

// A person counts in a month with at least one row of these codes; a month with nothing but
// overtime (61, 62) or code 19 does not count.
const QList<int> headcountCodes{10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 31};

// Gives ":u0, :u1, :u2" for the prefix u and three units; hoursRow binds the same names by index.
QString marks(const QString& prefix, qsizetype count)
{
    QStringList list;
    for (qsizetype i = 0; i < count; ++i)
        list << QStringLiteral(":%1%2").arg(prefix).arg(i);
    return list.join(QStringLiteral(", "));
}

} // namespace

QString HoursSummaryWriter::hoursRow(Kind kind, const QList<int>& codes, const QList<int>& units,
                                     const QString& title, int year, int staffCategory)
{
    // DISTINCT counts a person once a month, however many time rows the month holds.
    const QString value =
        kind == Kind::Hours ? QStringLiteral("SUM(t.ora)") : QStringLiteral("COUNT(DISTINCT t.szem_id)");
    // Unit and staff category come from the person's row and not from the time row, so a change
    // there moves the person's earlier months too.
    QString sql =
        QStringLiteral("SELECT t.honap, %1 FROM zrk_tido t JOIN zrk_kszt k ON k.szem_id = t.szem_id "
                       "WHERE t.ev = :ev AND k.szerv IN (%2) AND t.kod IN (%3)")
            .arg(value, marks(QStringLiteral("u"), units.size()), marks(QStringLiteral("c"), codes.size()));
    // A negative category takes in all staff. The bind below needs the same test, because the
    // placeholder exists only when this clause is added.
    if (staffCategory >= 0)
        sql += QStringLiteral(" AND k.allom = :allom");
    sql += QStringLiteral(" GROUP BY t.honap");
    platform::Query q(instance_, sql);
    q.bind(QStringLiteral("ev"), year);
    for (int i = 0; i < units.size(); ++i)
        q.bind(QStringLiteral("u%1").arg(i), units.at(i));
    for (int i = 0; i < codes.size(); ++i)
        q.bind(QStringLiteral("c%1").arg(i), codes.at(i));
    if (staffCategory >= 0)
        q.bind(QStringLiteral("allom"), staffCategory);
    q.open();
    QMap<int, QVariant> months;
    for (q.first(); !q.eof(); q.next())
        months.insert(q.field(0).asInt(), q.field(1).value());

    // The title must bring its own semicolon, since each cell adds one only behind itself.
    QString row = title;
    qint64 total = 0;
    for (int month = 1; month <= 12; ++month) {
        // An hours row without data in the whole year gets twelve empty cells and the total 0;
        // once one month has data, the missing months show 0.
        if (kind == Kind::Hours && months.isEmpty()) {
            row += QLatin1Char(';');
            continue;
        }
        const QVariant v = months.value(month, QVariant(0));
        const qint64 hundredths = ToFiller(v);
        // Each month's hours are rounded before they are added, while the cell keeps its fraction:
        // 7.5 and 8.25 hours add 8 + 8 = 16. Counts are whole, so dividing their hundredths by 100
        // is exact.
        total += kind == Kind::Hours ? WholeUnits(hundredths) : hundredths / 100;
        row += NumberText(v) + QLatin1Char(';');
    }
    return row + QString::number(total) + QLatin1Char(';');
}

QStringList HoursSummaryWriter::write(const QString& periodText)
{
    const QString y = periodText.left(4);
    bool ok = false;
    const int year = y.toInt(&ok);
    // Thrown before the first query; an empty period text ends here too.
    if (!ok)
        throw ReturnError(
            QStringLiteral("Az óra összesítő éve (%1) nem szám; a fájl nem készült el.").arg(y.trimmed()));
    const QString h = heading();
    QStringList lines{y + QStringLiteral(".évi ledolgozott óra+túlóra+jutalomban teljesítmény"),
                      QString(),
                      h,
                      QStringLiteral("Veltra"),
                      QStringLiteral("Darvel"),
                      QStringLiteral("Fenwa"),
                      QStringLiteral("Tervolin"),
                      QStringLiteral("összesen"),
                      h};

    struct UnitRows {
        int unit;
        const char* first;
    };
    const UnitRows unitRows[] = {
        {101, "Fizikai ledolgozott;"}, {103, "Fizikai inp;"}, {102, "Nem fizikai ;"}};
    for (const UnitRows& u : unitRows) {
        lines << hoursRow(Kind::Hours, {10}, {u.unit}, QString::fromUtf8(u.first), year, 1);
        lines << hoursRow(Kind::Hours, {10}, {u.unit}, QStringLiteral("Nemteljes mi fiz led;"), year, 2);
        // Overtime is not split by staff category, unlike the two rows above.
        lines << hoursRow(Kind::Hours, {61, 62}, {u.unit}, QStringLiteral("Túlóra;"), year);
        lines << QString() << QStringLiteral("Összesen.;");
        // Two empty lines part the units; 102 comes last in the list and gets none.
        if (u.unit != 102)
            lines << QString() << QString();
    }

    struct Group {
        const char* title;
        QList<int> units;
    };
    const Group groups[] = {
        {"FIZIKAI", {101}}, {"FIZIKAI INPR", {103}}, {"NEM FIZIKAI", {102}}, {"ÖSSZESEN", {101, 102, 103}}};
    struct GroupRow {
        const char* title;
        QList<int> codes;
    };
    const GroupRow groupRows[] = {{"Ünnep", {32}},     {"szabadság", {11, 12, 13, 14, 15, 16, 17, 18}},
                                  {"betegszab", {21}}, {"fiz nélk", {19}},
                                  {"táppénz", {22}},   {"hosszútp", {222}}};
    for (const Group& g : groups) {
        // The titles are narrow literals with accented letters, so they are read as UTF-8; reading
        // them as Latin-1 would garble them.
        lines << QString::fromUtf8(g.title);
        for (const GroupRow& r : groupRows)
            lines << hoursRow(Kind::Hours, r.codes, g.units, QString::fromUtf8(r.title) + QLatin1Char(';'),
                              year);
        lines << QStringLiteral("Összesen.;");
    }

    lines << QString() << QString() << QString();
    lines << QStringLiteral("ÁTLAGOS LÉTSZÁM ") + y + QStringLiteral(" ÉV;") << h;
    // One query covers the three units, so a person is counted once a month across them.
    lines << hoursRow(Kind::Persons, headcountCodes, {101, 102, 103}, QStringLiteral("Veltra;"), year);
    lines << QStringLiteral("Fenwa") << QStringLiteral("Darvel") << QStringLiteral("TERVOLIN")
          << QStringLiteral("Összesen.;");

    lines << QString() << QString() << QString();
    lines << QStringLiteral("ÁTLAGOS LÉTSZÁM ") + y + QStringLiteral(" ÉV BONTÁSA;") << h;
    const Group breakdown[] = {{"FIZIKAI", {101}}, {"FIZIKAI INPR", {103}}, {"NEM FIZIKAI", {102}}};
    for (const Group& g : breakdown) {
        lines << hoursRow(Kind::Persons, headcountCodes, g.units,
                          QString::fromUtf8(g.title) + QLatin1Char(';'), year);
        lines << QString() << QString();
    }
    return lines;
}

} // namespace efiling
