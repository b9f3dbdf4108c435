/*
 * Turns each settings line into either an insert or a value-only update of `zrk_puy`. `importLine`
 * draws an id, lets the PWNAPHO line set the run's month, then counts the rows under the line's
 * key to choose between the two writes. `key` and `value` work from the line alone and keep no
 * state.
 */
#include "dbadmin/conversion/SettingImport.h"

#include "platform/data/Query.h"

namespace conversion {

namespace {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

QString SettingImport::key(const QString& line)
{
    // Only one character after the head is used: a line starting "TU3" gives "PWTULO3", and a
    // blank there leaves the bare prefix.
    const QString head = fieldText(line, 1, 2);
    if (head == QLatin1String("TU"))
        return QStringLiteral("PWTULO") + withoutTrailingBlanks(fieldText(line, 3, 1));
    if (head == QLatin1String("MU"))
        return QStringLiteral("PWMUPO") + withoutTrailingBlanks(fieldText(line, 3, 1));
    return withoutTrailingBlanks(QStringLiteral("PW") + fieldText(line, 1, 12));
}

QString SettingImport::value(const QString& line)
{
    const QString text = fieldText(line, 14, 80);
    return fieldText(line, 13, 1) == QLatin1String("N") ? text.trimmed() : text;
}

SettingImport::SettingImport(ConversionContext& context)
    : context_(context), writer_(context.db, QStringLiteral("zrk_puy"))
{
}

void SettingImport::importLine(const QString& line)
{
    // Drawn before the lookup, so a line that only updates uses up a number too.
    const int id = context_.nextId();
    // This line sets the month whether its key is new or already held.
    if ((QStringLiteral("PW") + fieldText(line, 1, 12)).trimmed() == QLatin1String("PWNAPHO"))
        context_.currentMonth = fieldText(line, 114, 3);
    const QString name = key(line);
    platform::Query existing(context_.db, QStringLiteral("SELECT COUNT(*) FROM zrk_puy WHERE nev = :nev"));
    existing.bind(QStringLiteral("nev"), name);
    existing.open();
    if (existing.field(0).asInt() > 0) {
        writer_.update({{QStringLiteral("nev"), name}}, {{QStringLiteral("kod"), value(line)}});
        return;
    }
    static const FieldTable length(QStringLiteral("zrk_puy"), {{114, 3, QStringLiteral("hossz")}});
    database::RowValues row{{QStringLiteral("nev"), name},
                            {QStringLiteral("tipus"), fieldText(line, 13, 1)},
                            {QStringLiteral("kod"), value(line)},
                            {QStringLiteral("id"), id}};
    length.appendValues(line, row);
    writer_.insert(row);
}

} // namespace conversion
