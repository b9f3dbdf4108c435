/*
 * Maps a screen state letter to its mask of switches and answers whether one position in it is on.
 */
#include "payroll/sickpay/ScreenMask.h"

namespace payroll::sickpay::ScreenMask {

QString of(QChar state)
{
    switch (state.unicode()) {
    case '1':
    case '2':
        return QStringLiteral("NNNIIIIIIIIIIIIIININNNNNNNNNNN");
    case '5':
        return QStringLiteral("NNNINNNNNNNNNNNNNNNIIIINNNNINN");
    case '6':
        return QStringLiteral("NNNIINNNNNNNIINNNNNIIIINNNNINN");
    case '7':
        return QStringLiteral("NNNNIIIIIIIIIIIIIIIIIIINNNNINN");
    case '8':
        return QStringLiteral("NNNIIIIIIIIIIINNNNNIIIINNNNINN");
    default:
        return QStringLiteral("IIIINNNNNNNNNNNNNNNNNNNNNNNNNN");
    }
}

bool on(QChar state, int position)
{
    const QString mask = of(state);
    // Position 1 is the mask's character 0, so for state '5' position 4 reads index 3, an 'I'; a
    // position outside the mask counts as off.
    return position >= 1 && position <= mask.size() && mask.at(position - 1) == QLatin1Char('I');
}

} // namespace payroll::sickpay::ScreenMask
