/*
 * Turns a return month into the mode, period text and period of the file writer, and refuses a
 * year that has no matching form before it fills in anything.
 */
#include "efiling/collection/ReturnHandOver.h"

#include "efiling/returns/ReturnError.h"

namespace efiling {

QChar ReturnHandOver::modeOf(int year)
{
    if (year < 2008 || year > 2025)
        return {};
    // 2010 gives '0' and 2024 gives '4'; 2014 gives '4' too, so of also compares the form's year.
    return QChar(u'0' + year % 10);
}

QString ReturnHandOver::periodTextOf(int year, int month)
{
    // March gives "20103" in 2010 and "201103" in 2011.
    const QString monthText =
        year <= 2010 ? QString::number(month) : QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    return QString::number(year) + monthText;
}

ReturnHandOver ReturnHandOver::of(const ReturnMonth& month, QChar kind)
{
    const QChar mode = modeOf(month.year);
    ReturnForm form = ReturnForm::year2024();
    if (mode.isNull() || !ReturnForm::forMode(mode, &form) || 2000 + form.code() != month.year)
        throw ReturnError(
            QStringLiteral("A(z) %1. évi 08-as bevallás nyomtatványát a program nem tudja megírni; "
                           "az xml fájl nem készült el.")
                .arg(month.year));
    ReturnHandOver h;
    h.mode = mode;
    h.periodText = periodTextOf(month.year, month.month);
    h.period = ReturnPeriod::of(month.year, month.month, kind);
    return h;
}

} // namespace efiling
