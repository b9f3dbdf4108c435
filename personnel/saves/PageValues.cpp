/*
 * Turns the text typed into page fields into the values that saves write, using functions that
 * keep no state between calls. IsNumberText is the test for a number field and DecimalText the
 * conversion, which falls back to "0" instead of reporting an error.
 */
#include "personnel/saves/PageValues.h"

#include "platform/data/NumberText.h"

#include <QRegularExpression>

namespace pagevalues {

QString DecimalText(const QString& typed)
{
    QString text = typed;
    // "1 234,50" becomes "1234.50", while "1,2,3" has two points after the replacement, fails the
    // pattern and gives "0".
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(text).hasMatch() ? text : QStringLiteral("0");
}

bool IsNumberText(const QString& typed)
{
    QString text = typed;
    text.remove(QLatin1Char(' '));
    if (text.isEmpty())
        return true;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return number.match(text).hasMatch();
}

QString NotANumberMessage(const QString& caption, const QString& typed)
{
    return platform::NotNumberInFieldMessage(caption, typed);
}

bool IsFilled(const QString& typed)
{
    for (const QChar c : typed) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('.'))
            return true;
    }
    return false;
}

QString Cut(const QString& typed, int width)
{
    return typed.trimmed().left(width);
}

QString MonthFlagText(const QString& stored, const MonthFlagInput& flags)
{
    const auto yes = [](bool on) { return on ? QLatin1Char('I') : QLatin1Char('N'); };
    // Stored "IN" with only kata set and familyChoice 2 gives "IIN2NNNN". familyChoice must stay a
    // single digit, or the flags after it move out of position.
    QString dio = stored.isEmpty() ? QStringLiteral("N") : stored.left(1);
    dio += yes(flags.kata);
    dio += yes(flags.fourChildren);
    dio += QString::number(flags.familyChoice);
    dio += yes(flags.rehab);
    dio += yes(flags.noMinimumBase);
    dio += yes(flags.under25);
    dio += yes(flags.mothersUnder30);
    return dio;
}

} // namespace pagevalues
