/*
 * Writes one zrk_ptag row per line of a known person and lets the run go on when a single row
 * fails. The line is read and inserted inside runRefusable; if that reports failure, importLine
 * tells the clerk what had been read so far. The row is therefore built up outside the guarded
 * part, and the statement text shown is prepared once in the constructor.
 */
#include "dbadmin/conversion/FundMembershipImport.h"

#include "platform/text/DateEntry.h"

#include <QDate>

#include <algorithm>

namespace conversion {

namespace {

QString shownValue(const database::RowValues& row, const QString& column)
{
    // A column that the row does not hold yet is shown as empty text, which happens when reading
    // stopped before it.
    for (const auto& [name, value] : row) {
        if (name == column)
            return value.typeId() == QMetaType::QDate ? platform::DateEntry::shown(value.toDate())
                                                      : value.toString();
    }
    return {};
}

// The row with every column of the statement, those without a value as nulls, so that every line
// runs the one statement.
database::RowValues withEveryColumn(database::RowValues row)
{
    for (const char* name : {"id", "tip", "szemely", "jvk", "penztar", "kod", "belep", "kilep", "osszeg",
                             "rsorsz", "ver", "szem_id", "elso", "crd", "cru"}) {
        const QString column = QString::fromLatin1(name);
        if (std::none_of(row.cbegin(), row.cend(), [&](const auto& value) { return value.first == column; }))
            row.append({column, QVariant()});
    }
    return row;
}

} // namespace

QString FundMembershipImport::kindText(const QString& line)
{
    const QString kind = fieldText(line, 12, 1);
    // The empty test protects at(0). A "3" is kept as it is, while "B" or "a" becomes "1".
    if (kind.isEmpty() || kind.at(0) < QLatin1Char('A'))
        return kind;
    return QStringLiteral("1");
}

// The statement text is made by writer_ from a row of nulls, so sql_ has to stay declared after
// writer_ in the class.
FundMembershipImport::FundMembershipImport(ConversionContext& context)
    : context_(context), persons_(context.db),
      fields_(QStringLiteral("zrk_ptag"), {{1, 11, QStringLiteral("szemely")},
                                           {13, 2, QStringLiteral("jvk")},
                                           {15, 4, QStringLiteral("penztar")},
                                           {19, 15, QStringLiteral("kod")},
                                           {34, 8, QStringLiteral("belep")},
                                           {42, 8, QStringLiteral("kilep")},
                                           {68, 10, QStringLiteral("osszeg")}}),
      writer_(context.db, QStringLiteral("zrk_ptag")), sql_(writer_.insertSql(withEveryColumn({})))
{
}

void FundMembershipImport::importLine(const QString& line)
{
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    // Values are added to this row one by one, so after a failure it still holds those before the
    // failing field. If kilep does not read, belep is shown, but kilep and osszeg are empty.
    database::RowValues row{{QStringLiteral("id"), id}};
    const bool written = runRefusable(context_.db, [&] {
        // The table reads column 1 because kindText hands over the kind alone, as a line of its
        // own, and not the file's line.
        static const FieldTable kind(QStringLiteral("zrk_ptag"), {{1, 1, QStringLiteral("tip")}});
        kind.appendValues(kindText(line), row);
        fields_.appendValues(line, row);
        row.append({QStringLiteral("rsorsz"), 0});
        row.append({QStringLiteral("ver"), QStringLiteral("1.01")});
        row.append({QStringLiteral("szem_id"), *person});
        row.append({QStringLiteral("elso"), 0});
        row.append({QStringLiteral("crd"), context_.now});
        row.append({QStringLiteral("cru"), context_.user});
        // The nulls go into a copy, so row itself keeps only what was really read or set.
        writer_.insert(withEveryColumn(row));
    });
    if (written)
        return;
    context_.inform(QString::number(*person));
    context_.inform(sql_);
    context_.inform(line);
    for (const char* column : {"tip", "jvk", "penztar", "kod", "belep", "kilep", "id", "osszeg"})
        context_.inform(shownValue(row, QString::fromLatin1(column)));
}

} // namespace conversion
