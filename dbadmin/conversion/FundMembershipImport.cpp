#include "dbadmin/conversion/FundMembershipImport.h"

#include "platform/text/DateEntry.h"

#include <QDate>

namespace conversion {

namespace {

QString shownValue(const database::RowValues& row, const QString& column)
{
    for (const auto& [name, value] : row) {
        if (name == column)
            return value.typeId() == QMetaType::QDate ? platform::DateEntry::shown(value.toDate())
                                                      : value.toString();
    }
    return {};
}

} // namespace

QString FundMembershipImport::kindText(const QString& line)
{
    const QString kind = fieldText(line, 12, 1);
    if (kind.isEmpty() || kind.at(0) < QLatin1Char('A'))
        return kind;
    return QStringLiteral("1");
}

FundMembershipImport::FundMembershipImport(ConversionContext& context)
    : context_(context), persons_(context.db),
      fields_(QStringLiteral("zrk_ptag"), {{1, 11, QStringLiteral("szemely")},
                                           {13, 2, QStringLiteral("jvk")},
                                           {15, 4, QStringLiteral("penztar")},
                                           {19, 15, QStringLiteral("kod")},
                                           {34, 8, QStringLiteral("belep")},
                                           {42, 8, QStringLiteral("kilep")},
                                           {68, 10, QStringLiteral("osszeg")}}),
      writer_(context.db, QStringLiteral("zrk_ptag"))
{
}

void FundMembershipImport::importLine(const QString& line)
{
    const int id = context_.nextId();
    const std::optional<int> person = persons_.find(fieldText(line, 1, 11));
    if (!person)
        return;
    database::RowValues row{{QStringLiteral("id"), id}};
    QString sql;
    const bool written = runRefusable(context_.db, [&] {
        static const FieldTable kind(QStringLiteral("zrk_ptag"), {{1, 1, QStringLiteral("tip")}});
        kind.appendValues(kindText(line), row);
        fields_.appendValues(line, row);
        row.append({QStringLiteral("rsorsz"), 0});
        row.append({QStringLiteral("ver"), QStringLiteral("1.01")});
        row.append({QStringLiteral("szem_id"), *person});
        row.append({QStringLiteral("elso"), 0});
        row.append({QStringLiteral("crd"), context_.now});
        row.append({QStringLiteral("cru"), context_.user});
        sql = writer_.insertSql(row);
        writer_.insert(row);
    });
    if (written)
        return;
    context_.inform(QString::number(*person));
    context_.inform(sql);
    context_.inform(line);
    for (const char* column : {"tip", "jvk", "penztar", "kod", "belep", "kilep", "id", "osszeg"})
        context_.inform(shownValue(row, QString::fromLatin1(column)));
}

} // namespace conversion
