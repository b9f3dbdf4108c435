/*
 * Turns one line into one zrk_csp row: the person is found by the key in columns 1 to 11, the
 * field table gives the plain columns, and the birth date is added separately before the insert.
 */
#include "dbadmin/conversion/DependantImport.h"

#include <QDate>

namespace conversion {

DependantImport::DependantImport(ConversionContext& context)
    : PersonRowImport(context, FieldTable(QStringLiteral("zrk_csp"),
                                          {{12, 50, QStringLiteral("nev")},
                                           {62, 9, QStringLiteral("tajszam")},
                                           {79, 1, QStringLiteral("kod")},
                                           {80, 6, QStringLiteral("ver"), FieldRule::OptionalNumber}}))
{
}

void DependantImport::importLine(const QString& line)
{
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    database::RowValues row{{QStringLiteral("id"), id}, {QStringLiteral("szem_id"), *person}};
    fields_.appendValues(line, row);
    const QString born = fieldText(line, 71, 8);
    // The blank test has to come first, because fieldDate would turn a blank field into 9999.12.31
    // instead of 2000.01.01.
    row.append({QStringLiteral("szuldat"),
                born.trimmed().isEmpty() ? QDate(2000, 1, 1) : fieldDate(born, QStringLiteral("szuldat"))});
    writer_.insert(row);
}

} // namespace conversion
