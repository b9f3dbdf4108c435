/*
 * Holds whether an edit is pending, derives from it what the record's controls may do, and builds
 * the allowance texts. An edit begins through fieldChanged or startRow and ends in finish, which
 * clears the pending mark and the row mode together. The result of controls is a snapshot, so it
 * has to be asked for again after any of these calls.
 */
#include "personnel/record/EditState.h"

#include <QRegularExpression>

bool EditState::fieldChanged()
{
    if (!isTrackingArmed())
        return false;
    editing_ = true;
    return true;
}

void EditState::startRow(RowMode mode)
{
    rowMode_ = mode;
    editing_ = true;
}

void EditState::finish()
{
    editing_ = false;
    rowMode_ = RowMode::None;
}

EditState::Controls EditState::controls(int page) const
{
    Controls c;
    c.listsEnabled = !editing_;
    c.actionsEnabled = !editing_;
    c.star = editing_;
    c.acceptPanel = editing_;
    c.buttonPanels = !editing_;
    // A row about to be deleted keeps its fields locked; an edit begun by a field change has row
    // mode None and leaves them open.
    c.pageFieldsEnabled = editing_ && rowMode_ != RowMode::DeleteRow;
    if (editing_ && newPerson_ && page >= EmploymentPage && page <= TaxPage)
        c.hiddenTabs = {AddressPage, MembershipPage, PresetPage, TransferPage, FormsPage, SeriesPage};
    return c;
}

namespace allowance {

qint64 Tax(const QString& base)
{
    const QString text = base.trimmed();
    // This compares text, not numbers: "0,5" passes because it is longer than "0", while an empty
    // text, "-5" and ",5" sort lower and give 0.
    if (!(text > QStringLiteral("0")))
        return 0;
    static const QRegularExpression number(QStringLiteral("^([0-9]+)(?:[.,]([0-9]{0,4}))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // The base in ten-thousandths, times 15, over 100 * 10,000; exact, rounded half to even.
    QString fraction = m.captured(2);
    while (fraction.size() < 4)
        fraction += QLatin1Char('0');
    const qint64 scaled = m.captured(1).toLongLong() * 10000 + fraction.toLongLong();
    const qint64 numerator = scaled * 15;
    const qint64 denominator = 100 * 10000;
    qint64 quotient = numerator / denominator;
    const qint64 remainder = numerator % denominator;
    // Base "10" gives 1.5, a tie on the odd 1, so 2; base "30" gives 4.5, a tie on the even 4, so
    // 4.
    if (remainder * 2 > denominator || (remainder * 2 == denominator && quotient % 2 == 1))
        ++quotient;
    return quotient;
}

QString TaxLabel(const QString& base)
{
    return QStringLiteral("(") + QString::number(Tax(base)) + QStringLiteral(" Ft szja)");
}

QString FourChildrenCaption(bool checked)
{
    return checked ? QStringLiteral("SZJA 29/D. § (1) kedvezményt kéri")
                   : QStringLiteral("SZJA 29/D. § (1) kedvezményt nem kéri");
}

QString Under25Caption(bool checked)
{
    return checked ? QStringLiteral("25 év alattiak szja kedvezményét igényli")
                   : QStringLiteral("25 év alattiak szja kedvezményét nem  kéri");
}

QString MothersUnder30Caption(bool checked)
{
    return checked ? QStringLiteral("30 év alatti anyák kedvezményét kéri")
                   : QStringLiteral("30 év alatti anyák kedvezményét nem  kéri");
}

} // namespace allowance
