#include "platform/data/NumberText.h"

#include <QRegularExpression>

namespace platform {

QString PlainNumberText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        text = QString::number(value.toDouble(), 'f', 6);
        break;
    default:
        text = value.toString().trimmed();
    }
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    if (decimal.match(text).hasMatch()) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

} // namespace platform
