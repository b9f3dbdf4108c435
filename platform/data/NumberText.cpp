/*
 * Converts between numbers and the text people read or type. Typed text first loses its blanks,
 * then must match a strict pattern before Qt converts it, so trailing letters or a second decimal
 * sign refuse the whole text. The parsers report failure as an empty optional; RequireWholeNumber
 * turns that into a DbError carrying one of the messages built at the end.
 */
#include "platform/data/NumberText.h"

#include "platform/data/DbError.h"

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
        // Fixed notation avoids an exponent, which the pattern below would not match; 18.5 becomes
        // "18.500000" and is then cut to "18.5".
        text = QString::number(value.toDouble(), 'f', 6);
        break;
    default:
        text = value.toString().trimmed();
    }
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    // Zeros are cut only after a decimal point, so "1200" keeps its own while "1200.00" becomes
    // "1200".
    if (decimal.match(text).hasMatch()) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

namespace {
// The text without its blanks (a thousands separator may be a no-break or narrow no-break space).
QString withoutBlanks(const QString& text)
{
    QString t;
    for (const QChar c : text) {
        if (!c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F))
            t.append(c);
    }
    return t;
}
} // namespace

QString GroupedWholeNumber(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right, so an insertion does not shift the places still to come: "1234567"
    // gets blanks at 4 and 1. Stopping at 0 keeps "123456" from starting with a blank.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

std::optional<double> NumberFromText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = withoutBlanks(text);
    if (!number.match(t).hasMatch())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

std::optional<qint64> WholeNumberFromText(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = withoutBlanks(text);
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Digits alone can still exceed 64 bits; such a number is refused like any other unreadable
    // text.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 RequireWholeNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    const std::optional<qint64> n = WholeNumberFromText(text);
    if (!n)
        throw DbError(NotWholeNumberMessage(text));
    return *n;
}

QString NotWholeNumberMessage(const QString& text)
{
    return QStringLiteral("'%1' nem egész szám.").arg(text.trimmed());
}

QString NotNumberMessage(const QString& text)
{
    return QStringLiteral("'%1' nem szám.").arg(text.trimmed());
}

QString NotNumberInFieldMessage(const QString& caption, const QString& typed)
{
    // Passing both texts in one arg call keeps a "%2" inside the caption from being taken for a
    // placeholder.
    return QStringLiteral("A(z) „%1” mezőbe csak szám írható, de ez áll benne: „%2”.")
        .arg(caption, typed.trimmed());
}

QString NotWholeNumberInFieldMessage(const QString& caption, const QString& typed)
{
    return QStringLiteral("A(z) „%1” mezőbe csak egész szám írható, de ez áll benne: „%2”.")
        .arg(caption, typed.trimmed());
}

} // namespace platform
