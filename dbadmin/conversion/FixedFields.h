#include <QStringList>
#pragma once

#include "database/RowWriter.h"
#include "database/SchemaModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

// Reading the fixed-width lines of the older program's export files.
namespace conversion {

// A failure that stops the conversion, with the Hungarian message the clerk is shown.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// The characters of a line from a start column (counted from 1) for a length: fewer where the line
// ends earlier, none where it ends before the start column.
QString fieldText(const QString& line, int start, int length);

// A decimal number written with a point or a comma ("  12.50", "1,01", "-3") as the text that both
// engines store exactly ("12.50", "1.01", "-3"); nothing for a blank or malformed text.
std::optional<QString> decimalText(const QString& text);

// The date of an 8-character field (year, month, day); a blank field gives 9999.12.31. Anything else
// that is not a date stops the run, naming the column.
QDate fieldDate(const QString& text, const QString& column);

// The value a field's text gives its column, by the column's type: a text as it stands (trailing
// blanks beyond the column's width dropped), a whole or decimal number read without its blanks, a
// date as fieldDate reads it. A blank number gives nothing, so the column keeps its default; a number
// that does not read stops the run, naming the column.
std::optional<QVariant> columnValue(const database::ColumnDef& column, const QString& text);

// How a field's text is read beyond its column's type.
enum class FieldRule {
    // By the column's type (columnValue).
    AsColumn,
    // A whole number, optionally signed, blanks around it allowed; a blank field stops the run.
    WholeNumber,
    // A decimal number; blank only when the line holds all of its characters as blanks: a field that
    // the line's end cuts short is read as a number, and one beyond the line stops the run.
    OptionalNumber,
};

// One field of a line: its start column, its length, the column it fills and how it is read.
struct FieldSpec {
    int start = 0;
    int length = 0;
    QString column;
    FieldRule rule = FieldRule::AsColumn;
};

// The fields of a file's lines that go straight into one table's columns.
class FieldTable {
public:
    // The columns are looked up in the instance schema; an unknown one is a fault of the program.
    FieldTable(const QString& table, QList<FieldSpec> fields);

    const QString& table() const { return table_; }
    qsizetype size() const { return fields_.size(); }
    // Appends the value of every field of the line that gives one.
    void appendValues(const QString& line, database::RowValues& values) const;
    // Appends the value of the field at the index, when it gives one.
    void appendValue(const QString& line, qsizetype index, database::RowValues& values) const;

private:
    QString table_;
    QList<std::pair<FieldSpec, database::ColumnDef>> fields_;
};

} // namespace conversion
