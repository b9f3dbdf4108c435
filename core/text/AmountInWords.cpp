#include "core/text/AmountInWords.h"

#include <QStringList>
#include <array>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace
{

const std::array<QString, 10> unitWords = {
    QString(), u"egy"_s, u"kettő"_s, u"három"_s, u"négy"_s,
    u"öt"_s,   u"hat"_s, u"hét"_s,   u"nyolc"_s, u"kilenc"_s,
};

const std::array<QString, 10> tensWords = {
    QString(),  u"tíz"_s,    u"húsz"_s,   u"harminc"_s,  u"negyven"_s,
    u"ötven"_s, u"hatvan"_s, u"hetven"_s, u"nyolcvan"_s, u"kilencven"_s,
};

// Words of a group of three digits (1-999).
QString groupWords(int group)
{
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    QString words;
    if (hundreds > 0)
        words += unitWords[hundreds] + u"száz"_s;
    if (tens > 0) {
        // 11-19 and 21-29 take the combining forms "tizen" and "huszon".
        if (units > 0 && tens == 1)
            words += u"tizen"_s;
        else if (units > 0 && tens == 2)
            words += u"huszon"_s;
        else
            words += tensWords[tens];
    }
    if (units > 0)
        words += unitWords[units];
    return words;
}

} // namespace

QString AmountInWords(qint64 amount)
{
    if (amount < 0 || amount > 999'999'999)
        throw std::out_of_range("AmountInWords: amount outside 0..999999999");
    if (amount == 0)
        return u"nulla"_s;

    const int millions = int(amount / 1'000'000);
    const int thousands = int(amount / 1000 % 1000);
    const int units = int(amount % 1000);
    QStringList groups;
    if (millions > 0)
        groups << groupWords(millions) + u"millió"_s;
    if (thousands > 0)
        groups << groupWords(thousands) + u"ezer"_s;
    if (units > 0)
        groups << groupWords(units);
    return u"azaz "_s + groups.join(u'-');
}
