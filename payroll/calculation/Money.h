#pragma once

#include <QString>
#include <QVariant>

#include <QtGlobal>

// Exact money and rates of the payroll calculation: amounts are whole fillér (a hundredth of a forint)
// in 64-bit integers, rates are hundredths of a per cent (18.5 % is 1850). Nothing passes through
// binary floating point.
namespace payroll {

using Money = qint64; // fillér

inline constexpr Money forint = 100;

// How an amount is brought to whole forints.
enum class Rounding {
    HalfUp,   // to the nearest forint, a half away from zero ('K')
    HalfEven, // to the nearest forint, a half to the even forint ('B')
    Down,     // the fillér dropped, towards zero ('L')
};

// The setting's letter: 'B' and 'L' as above, anything else (and empty) the nearest with halves up.
Rounding roundingFromSetting(const QString& letter);

// A decimal text ("612000.5", "-12", "18.50") as fillér, or as hundredths of a per cent for a rate;
// ok is false for anything else. At most two decimals; more are refused.
Money parseMoney(const QString& text, bool* ok = nullptr);
int parseRate(const QString& text, bool* ok = nullptr);
// A database value (numeric text, integer or a double of two decimals) as fillér; NULL is 0.
Money moneyFromValue(const QVariant& value);
// Fillér as the decimal text that both engines take for a NUMERIC(15, 2) parameter ("1234.50").
QString moneyText(Money amount);

// numerator / denominator brought to a whole number by the rounding rule.
qint64 divideRounded(qint64 numerator, qint64 denominator, Rounding rounding);
// The amount brought to whole forints (in fillér).
Money wholeForints(Money amount, Rounding rounding);
// rate % of the amount, in whole forints (in fillér).
Money percentOf(Money amount, int rate, Rounding rounding);

} // namespace payroll
