/*
 * Converts between day type numbers, their letters and their captions, and counts or edits the
 * string that holds one letter per day of a month. Day 1 is at index 0 of that string. The
 * functions keep no state and return new values.
 */
#include "reference/calendar/DayTypes.h"

namespace daytypes {

namespace {

// The position gives the type, starting at 1: 'M' is 1, 'P' is 3 and 'F' is 8. Reordering would
// change the meaning of the numbers in caption() and cellText().
const QString letters = QStringLiteral("MRPU123F");

} // namespace

QChar letterOf(int type)
{
    return type >= 1 && type <= letters.size() ? letters.at(type - 1) : QChar(u' ');
}

int typeOf(QChar letter)
{
    // An unknown letter, including the space from letterOf(), gives 0.
    const qsizetype index = letters.indexOf(letter);
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

QString caption(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("Munkanap (normál)");
    case 2:
        return QStringLiteral("Munkanap (rövidebb)");
    case 3:
        return QStringLiteral("Pihenőnap");
    case 4:
        return QStringLiteral("Ünnepnap");
    case 5:
        return QStringLiteral("1. műszak");
    case 6:
        return QStringLiteral("2. műszak");
    case 7:
        return QStringLiteral("3. műszak");
    case 8:
        return QStringLiteral("Folytonos műszak");
    default:
        return {};
    }
}

QString cellText(int type)
{
    // Shift days show their caption in the cell; the continuous shift a shorter one.
    if (type == 8)
        return QStringLiteral("Folytonos");
    return type >= 5 && type <= 7 ? caption(type) : QString();
}

// Shift letters count as normal days, and unknown characters count nowhere: "M1PU " gives normal
// 2, rest 1, holiday 1.
DayCounts count(const QString& munkarend, int days)
{
    DayCounts counts;
    for (int i = 0; i < days && i < munkarend.size(); ++i) {
        switch (munkarend.at(i).unicode()) {
        case u'M':
        case u'1':
        case u'2':
        case u'3':
        case u'F':
            ++counts.normal;
            break;
        case u'R':
            ++counts.shorter;
            break;
        case u'P':
            ++counts.rest;
            break;
        case u'U':
            ++counts.holiday;
            break;
        default:
            break;
        }
    }
    return counts;
}

QString retype(const QString& munkarend, int day, QChar letter)
{
    // Pads a short string so the letter lands on its day: "MM" with day 5 and 'P' becomes "MM  P".
    // The day must be at least 1.
    const QString before = munkarend.left(day - 1).leftJustified(day - 1, QLatin1Char(' '));
    return before + letter + munkarend.mid(day, 31);
}

} // namespace daytypes
