/*
 * Turns a mode letter, an element's calculation settings or a transfer target into what the
 * pay-item dialog does and shows. The functions here are independent of each other, read no
 * database and keep no state, so equal arguments give equal results.
 */
#include "payroll/workbench/PayItemForm.h"

namespace payroll {

PayItemMode PayItemMode::of(QChar letter)
{
    PayItemMode mode;
    // 'U' and 'H' are matched before the case is folded: they keep the default month-end run, and
    // a lower-case 'u' or 'h' falls through to the switch and ends as Invalid.
    if (letter == QLatin1Char('U')) {
        mode.action = Action::Partner;
        mode.caption = QStringLiteral("Kedvezményezett módosítás");
        return mode;
    }
    if (letter == QLatin1Char('H')) {
        mode.action = Action::FailedTransfer;
        mode.caption = QStringLiteral("Meghiúsult utalás bejegyzése (Lezárt)");
        return mode;
    }
    const bool adHoc = letter.isLower();
    mode.run = adHoc ? Run::AdHoc : Run::MonthEnd;
    const QString suffix = adHoc ? QStringLiteral(" (Eseti)") : QStringLiteral(" (Havi)");
    // A letter outside Latin-1 becomes 0 here and so Invalid, with an empty caption; 'm' gives
    // Change, ad hoc, with the "(Eseti)" suffix.
    switch (letter.toUpper().toLatin1()) {
    case 'F':
        mode.action = Action::New;
        mode.caption = QStringLiteral("Új tétel felvitele") + suffix;
        break;
    case 'M':
        mode.action = Action::Change;
        mode.caption = QStringLiteral("Tétel módosítása") + suffix;
        break;
    case 'T':
        mode.action = Action::Delete;
        mode.caption = QStringLiteral("Tétel törlése") + suffix;
        break;
    case 'Y':
        mode.action = Action::Amount;
        mode.caption = QStringLiteral("Módosítás") + suffix;
        break;
    default:
        mode.action = Action::Invalid;
        break;
    }
    return mode;
}

PayItemFields PayItemFields::of(int calcMode, int type, int taxBase)
{
    PayItemFields f;
    switch (calcMode) {
    // Type 0 shows the correction unless the tax base is 1. Other types show the partner, except
    // type 1 with tax base 3: (1, 1, 3) gives the correction, (1, 1, 2) the partner, (1, 0, 1)
    // neither.
    case 1:
        if (type != 0) {
            if (type == 1 && taxBase == 3)
                f.correction = true;
            else
                f.partner = true;
        } else if (taxBase != 1) {
            f.correction = true;
        }
        break;
    case 2:
    case 10:
        f.correction = true;
        f.correctionLabel = QStringLiteral("Korrekció :");
        break;
    case 4:
        f.partner = type != 0;
        break;
    case 5:
        f.low = f.high = f.correction = f.frame = f.remainder = f.partner = true;
        break;
    default:
        break;
    }
    return f;
}

// Code 0 stands for no target and ignores the account. Otherwise characters 1-8, 9-16 and 17-24
// form the groups, and anything after them is not shown.
QString BeneficiaryHint(int code, const QString& account)
{
    if (code == 0)
        return QStringLiteral("Utalási cél nincs megadva!");
    return QStringLiteral("Bankszámlaszám: ") + account.mid(0, 8) + QLatin1Char('-') + account.mid(8, 8) +
           QLatin1Char('-') + account.mid(16, 8);
}

} // namespace payroll
