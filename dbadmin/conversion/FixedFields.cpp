/*
 * Cuts fields out of fixed-width lines and turns their text into values for database columns. A
 * FieldTable pairs each field with its column's definition when it is built; for a line, fieldText
 * then cuts the characters, ruledValue applies the field's rule and columnValue converts by the
 * column's type. An empty optional means that the column is left out of the row, while text that
 * cannot be read throws a ConversionError.
 */
#include "dbadmin/conversion/FixedFields.h"

#include <QDate>
#include <QRegularExpression>

namespace conversion {

ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

QString fieldText(const QString& line, int start, int length)
{
    // A start beyond the end gives a null string, which columnValue turns into empty text. A field
    // that the line cuts short is shortened by mid itself.
    if (start < 1 || length <= 0 || start > line.size())
        return {};
    return line.mid(start - 1, length);
}

std::optional<QString> decimalText(const QString& text)
{
    // Digits may be missing on one side of the separator but not on both: ",5" gives "0.5", "5."
    // gives "5" and "+3" gives "3", while "." and "-" give nothing.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:[.,](\\d*))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    QString digits = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    if (!m.captured(3).isEmpty())
        digits += QLatin1Char('.') + m.captured(3);
    return m.captured(1) == QLatin1String("-") ? QLatin1Char('-') + digits : digits;
}

QDate fieldDate(const QString& text, const QString& column)
{
    if (text.trimmed().isEmpty())
        return QDate(9999, 12, 31);
    // The whole text must match the pattern, so a partly filled field such as "200901  " is
    // refused and not treated as blank.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        throw ConversionError(
            QStringLiteral("A(z) %1 mezőben nem érvényes dátum áll: „%2”.").arg(column, text));
    return date;
}

std::optional<QVariant> columnValue(const database::ColumnDef& column, const QString& text)
{
    switch (column.type) {
    case platform::ColumnType::Text: {
        // A field beyond the line's end is empty text, not a missing value.
        QString value = text.isNull() ? QStringLiteral("") : text;
        // Only blanks are cut, and only down to the width: with a size of 4, "abc   " becomes "abc
        // ", while "abcdef" keeps its six characters.
        while (column.size > 0 && value.size() > column.size && value.endsWith(QLatin1Char(' ')))
            value.chop(1);
        return QVariant(value);
    }
    case platform::ColumnType::Integer:
    case platform::ColumnType::BigInt: {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        bool ok = false;
        qlonglong whole = trimmed.toLongLong(&ok);
        // A whole number written with a zero fraction ("0.00") reads as well.
        if (const std::optional<QString> decimal = ok ? std::nullopt : decimalText(trimmed)) {
            // For "12.00" the point is at index 2 and both characters after it are zeros, so the
            // part before it gives 12. "12.50" has only one zero among two characters, so ok stays
            // false and the run stops. "5." arrives here as "5", without a point, and is read
            // whole. A number too large for qlonglong fails again here and is refused.
            const qsizetype point = decimal->indexOf(QLatin1Char('.'));
            if (point < 0 ||
                QStringView(*decimal).mid(point + 1).count(QLatin1Char('0')) == decimal->size() - point - 1)
                whole = QStringView(*decimal).left(point < 0 ? decimal->size() : point).toLongLong(&ok);
        }
        if (!ok)
            throw ConversionError(
                QStringLiteral("A(z) %1 mezőben nem egész szám áll: „%2”.").arg(column.name, text));
        return QVariant(whole);
    }
    case platform::ColumnType::Decimal: {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<QString> value = decimalText(text);
        if (!value)
            throw ConversionError(
                QStringLiteral("A(z) %1 mezőben nem szám áll: „%2”.").arg(column.name, text));
        return QVariant(*value);
    }
    case platform::ColumnType::Date:
        return QVariant(fieldDate(text, column.name));
    case platform::ColumnType::DateTime:
    case platform::ColumnType::Blob:
        break;
    }
    throw ConversionError(QStringLiteral("A(z) %1 oszlop nem tölthető fájlból.").arg(column.name));
}

FieldTable::FieldTable(const QString& table, QList<FieldSpec> fields) : table_(table)
{
    const database::TableDef definition = database::instanceSchema().table(table);
    QStringList missing;
    // The loop goes through all fields before anything is thrown, so the message names every
    // unknown column at once.
    for (FieldSpec& f : fields) {
        if (const database::ColumnDef* column = definition.column(f.column))
            fields_.append({std::move(f), *column});
        else
            missing << f.column;
    }
    if (!missing.isEmpty())
        throw ConversionError(QStringLiteral("A(z) %1 táblának nincs %2 nevű oszlopa.")
                                  .arg(table, missing.join(QStringLiteral(", "))));
}

namespace {

std::optional<QVariant> ruledValue(const FieldSpec& field, const database::ColumnDef& column,
                                   const QString& text)
{
    switch (field.rule) {
    case FieldRule::AsColumn:
        break;
    case FieldRule::WholeNumber: {
        // This is stricter than columnValue, which for a whole-number column would skip a blank
        // field and take "0.00" as 0; here both stop the run.
        static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
        if (!whole.match(text.trimmed()).hasMatch())
            throw ConversionError(
                QStringLiteral("A(z) %1 mezőben nem egész szám áll: „%2”.").arg(column.name, text));
        break;
    }
    case FieldRule::OptionalNumber:
        // With a length of 5, five blanks give nothing, but two blanks at a cut-off line end go on
        // to decimalText and stop the run.
        if (text.size() == field.length && text.trimmed().isEmpty())
            return std::nullopt;
        // The text is only checked here and still converted by columnValue, so "1.5" passes this
        // test but is then refused by a whole-number column.
        if (!decimalText(text))
            throw ConversionError(
                QStringLiteral("A(z) %1 mezőben nem szám áll: „%2”.").arg(column.name, text));
        break;
    }
    return columnValue(column, text);
}

} // namespace

void FieldTable::appendValues(const QString& line, database::RowValues& values) const
{
    for (qsizetype i = 0; i < fields_.size(); ++i)
        appendValue(line, i, values);
}

void FieldTable::appendValue(const QString& line, qsizetype index, database::RowValues& values) const
{
    const auto& [field, column] = fields_.at(index);
    if (const std::optional<QVariant> value =
            ruledValue(field, column, fieldText(line, field.start, field.length)))
        values.append({column.name, *value});
}

} // namespace conversion
