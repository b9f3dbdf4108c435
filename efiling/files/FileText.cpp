/*
 * Formats numbers, dates and the opening XML lines for the file writers. Database numbers pass
 * through whole hundredths, from ToFiller to HundredthsText, so no floating-point digits reach a
 * file.
 */
#include "efiling/files/FileText.h"

#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/SheetContext.h"

namespace efiling {

QString NumberText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    return HundredthsText(ToFiller(value));
}

QString HundredthsText(qint64 hundredths)
{
    // The sign comes off first, because / and % would each carry the minus: -1225 splits into 12
    // and 25.
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    QString text = QString::number(magnitude / 100);
    const qint64 fraction = magnitude % 100;
    if (fraction != 0) {
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
        // 750 gives 7.50 and loses one zero; a nonzero fraction cannot end in two.
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return hundredths < 0 ? QLatin1Char('-') + text : text;
}

qint64 WholeUnits(qint64 hundredths)
{
    // Integer division truncates, so the half is added to the magnitude: 150 gives 2, -150 gives
    // -2.
    return hundredths < 0 ? -((-hundredths + 50) / 100) : (hundredths + 50) / 100;
}

QString DateDigits(const QDate& date, const QString& format)
{
    return date.isValid() ? date.toString(format) : QString();
}

QString ZeroFilled(qint64 value, int width)
{
    // The sign takes one place of the width: -5 in width 4 gives -005.
    if (value < 0)
        return QLatin1Char('-') + QStringLiteral("%1").arg(-value, width - 1, 10, QLatin1Char('0'));
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString Windows1250Prologue()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
}

QString RootStartTag(const QString& formNamespace)
{
    return QStringLiteral("<nyomtatvanyok xmlns=\"%1\">").arg(XmlEscape(formNamespace));
}

} // namespace efiling
