/*
 * Builds the lines of two text exports, a tab-separated attendance sheet and a semicolon-separated
 * yearly statistic, and encodes finished lines for saving. Both writers start with a header line,
 * turn the caller's text key into a whole number and throw ReturnError before any query when it is
 * none. They then add one line per database row, with each cell passing through valueText. The
 * order of the selected columns has to match the titles, and a column's index decides whether it
 * is written as a number. Saving is left to the caller.
 */
#include "efiling/files/StatisticsFiles.h"

#include "efiling/files/FileText.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "platform/data/Connection.h"
#include "platform/data/Query.h"

namespace efiling {

namespace {

// A value of a row as the text files write it: numbers without trailing zeros (whatever form the engine
// gives them in), texts as stored, null as empty.
QString valueText(const platform::Query& q, int column, bool number)
{
    const platform::Field field = q.field(column);
    // Null is caught before the conversion, so an absent number stays an empty cell and does not
    // turn into a 0.
    if (field.isNull())
        return {};
    return number ? NumberText(field.value()) : field.asString();
}

} // namespace

QStringList AttendanceSheetWriter::write(const QString& listId)
{
    // The titles must stay in step with the columns selected below: 2 for the person, 31 days and
    // 7 closing values, 40 on both sides.
    QStringList titles{QStringLiteral("Személy"), QStringLiteral("Név"), QStringLiteral(" 1 ")};
    for (int day = 2; day <= 31; ++day)
        titles << QString::number(day) + QLatin1Char(' ');
    titles << QStringLiteral("tulóra1 ") << QStringLiteral("tulóra2 ") << QStringLiteral("tulóra3 ")
           << QStringLiteral("műszak1 ") << QStringLiteral("műszak2 ") << QStringLiteral("műszak3 ")
           << QStringLiteral("korrekció");
    QStringList lines{titles.join(QLatin1Char('\t'))};

    bool ok = false;
    // An empty text fails the conversion too, so a missing list id ends in the error below and not
    // in a query for list 0.
    const int id = listId.trimmed().toInt(&ok);
    if (!ok)
        throw ReturnError(QStringLiteral("A jelenléti ív listájának azonosítója (%1) nem szám; a fájl nem "
                                         "készült el.")
                              .arg(listId.trimmed()));
    QStringList columns{QStringLiteral("k.szemely"), QStringLiteral("k.nev")};
    for (int day = 1; day <= 31; ++day)
        columns << QStringLiteral("j.n%1").arg(day);
    for (const char* name : {"tulo1", "tulo2", "tulo3", "musz1", "musz2", "musz3", "korr"})
        columns << QStringLiteral("j.") + QString::fromLatin1(name);
    // The inner join leaves out attendance rows whose szem_id has no record in zrk_kszt. Only the
    // fixed column names go into the statement text; the id is bound.
    platform::Query q(instance_, QStringLiteral("SELECT %1 FROM zrk_jiv j JOIN zrk_kszt k ON k.szem_id = "
                                                "j.szem_id WHERE j.id = :id ORDER BY j.ssz")
                                     .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("id"), id).open();
    for (q.first(); !q.eof(); q.next()) {
        // Columns 0 to 39: 0 is the personnel number, 1 the name, 2 to 32 the days, 33 to 39 the
        // closing values. Hence only 0 and those above 32 are written as numbers.
        QStringList values;
        // Personnel number, name, 31 day texts, then the hours.
        for (int c = 0; c < q.fieldCount(); ++c)
            values << valueText(q, c, c == 0 || c > 32);
        lines << values.join(QLatin1Char('\t'));
    }
    return lines;
}

QStringList RehabStatisticWriter::write(const QString& year)
{
    QStringList lines{QStringLiteral("Megnevezés; Január; Február; Március; Április; Május; Június; Július; "
                                     "Augusztus; Szeptember; Október; November; December; Összesem")};
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    if (!ok)
        throw ReturnError(
            QStringLiteral("A statisztika éve (%1) nem szám; a fájl nem készült el.").arg(year.trimmed()));
    QStringList columns{QStringLiteral("nev")};
    // Two digits with a leading zero give h01 to h12.
    for (int month = 1; month <= 12; ++month)
        columns << QStringLiteral("h%1").arg(month, 2, 10, QLatin1Char('0'));
    columns << QStringLiteral("h_eves");
    platform::Query q(instance_, QStringLiteral("SELECT %1 FROM zrk_stat_rehab WHERE ev = :ev ORDER BY "
                                                "tipus, nev COLLATE hu")
                                     .arg(columns.join(QStringLiteral(", "))));
    q.bind(QStringLiteral("ev"), y).open();
    for (q.first(); !q.eof(); q.next()) {
        QStringList values;
        // Column 0 is the name and stays text; the twelve months and the year's value are numbers.
        for (int c = 0; c < q.fieldCount(); ++c)
            values << valueText(q, c, c > 0);
        lines << values.join(QLatin1Char(';'));
    }
    return lines;
}

QByteArray TextFileBytes(const QStringList& lines)
{
    return EncodeLines(lines, FileEncoding::Windows1250);
}

} // namespace efiling
