/*
 * Loads one pay item together with its element's name and kinds, and turns its amounts into up to
 * two Hungarian text lines. read() fills the numbers first and calls fillLines() last, because the
 * lines are chosen by type and base kind and quote the amounts.
 */
#include "payroll/time/ItemInfo.h"

#include "platform/data/Query.h"

namespace payroll {

std::optional<ItemInfo> ItemInfo::read(platform::Connection& instance, int itemId)
{
    // The LEFT JOIN keeps an item whose element has no row in zrk_jt, so an empty result means
    // that the item id itself was not found.
    platform::Query q(instance,
                      QStringLiteral("SELECT j.ev, j.honap, j.kifsz, j.jogcim, j.keret, j.hatralek, "
                                     "j.korrekcio, t.nev, t.tipus, t.szalap FROM zrk_jogc j LEFT JOIN "
                                     "zrk_jt t ON t.jogcim = j.jogcim WHERE j.id = :id"));
    q.bind(QStringLiteral("id"), itemId).open();
    if (q.isEmpty())
        return std::nullopt;
    ItemInfo i;
    i.year = q.field(QStringLiteral("ev")).asInt();
    i.month = q.field(QStringLiteral("honap")).asInt();
    i.payment = q.field(QStringLiteral("kifsz")).asInt();
    i.element = q.field(QStringLiteral("jogcim")).asInt();
    i.elementName = q.field(QStringLiteral("nev")).asString().trimmed();
    i.type = q.field(QStringLiteral("tipus")).asInt();
    i.baseKind = q.field(QStringLiteral("szalap")).asInt();
    // The cast drops the fraction toward zero: 1234.9 becomes 1234. The same holds for the two
    // amounts below.
    i.frame = static_cast<qint64>(q.field(QStringLiteral("keret")).asFloat());
    i.remainder = static_cast<qint64>(q.field(QStringLiteral("hatralek")).asFloat());
    i.correction = static_cast<qint64>(q.field(QStringLiteral("korrekcio")).asFloat());
    i.fillLines();
    return i;
}

// Both lines are cleared first, so a repeated call after a change of type leaves no old text.
// Types other than 2 and 3, and type 3 with a base kind not listed here, end with empty lines.
void ItemInfo::fillLines()
{
    line1.clear();
    line2.clear();
    if (type == 2) {
        line1 =
            QStringLiteral("Éves várható adóalap : %1       Éves várható adó : %2").arg(frame).arg(remainder);
        line2 = QStringLiteral("Figyelembe vett adójóváírás : %1").arg(correction);
    } else if (type == 3) {
        if (baseKind == 7 || baseKind == 12 || baseKind == 15)
            line1 = QStringLiteral("Járulékalap a számfejtésben : %1").arg(frame);
        else if (baseKind == 13)
            line1 = QStringLiteral("Eddigi járulékalap (halmozott) : %1").arg(frame);
        else if (baseKind == 14)
            line1 = QStringLiteral("Eddigi járulékalap : %1").arg(frame);
    }
}

} // namespace payroll
