#include "payroll/calculation/GrossToNet.h"

namespace payroll {

namespace {

bool flagAt(const QString& flags, int position)
{
    return position >= 1 && position <= flags.size() && flags.at(position - 1) == QLatin1Char('I');
}

// Flag positions of `dio` that the calculation reads.
constexpr int pensionContributionFlag = 3;
constexpr int employerTaxFlag = 7;
constexpr int contributionFlag = 8;
constexpr int paidOutFlag = 15;

Money atMost(Money wanted, Money available)
{
    return qMax<Money>(0, qMin(wanted, available));
}

// Adds entered items to the bases, to what they pay out and to what they take from the net.
void addEntered(const QList<EnteredItem>& items, MonthBases& b, Money& paidEarnings, Money& enteredDeductions)
{
    for (const EnteredItem& item : items) {
        const PayElement& e = item.element;
        if (e.kind == 1) {
            b.gross += item.amount;
            if (e.taxable())
                (e.taxMode == 1 ? b.regularIncome : b.irregularIncome) += item.amount;
            if (e.inContributionBase())
                b.contributionBase += item.amount;
            else if (e.inPensionOnlyBase())
                b.pensionOnlyBase += item.amount;
            if (e.inEmployerTaxBase())
                b.employerTaxBase += item.amount;
            if (e.paidOut())
                paidEarnings += item.amount;
        } else if (e.paidOut()) {
            enteredDeductions += item.amount;
        }
    }
}

} // namespace

bool PayElement::paidOut() const
{
    return flagAt(flags, paidOutFlag);
}

bool PayElement::inContributionBase() const
{
    return kind == 1 && flagAt(flags, contributionFlag);
}

bool PayElement::inPensionOnlyBase() const
{
    return kind == 1 && !flagAt(flags, contributionFlag) && flagAt(flags, pensionContributionFlag);
}

bool PayElement::inEmployerTaxBase() const
{
    return kind == 1 && flagAt(flags, employerTaxFlag);
}

bool GrossToNet::under25(const QDate& birthDate, int year, int month)
{
    if (!birthDate.isValid())
        return false;
    return year * 12 + month <= (birthDate.year() + 25) * 12 + birthDate.month();
}

const PayElement* GrossToNet::roleElement(int code) const
{
    if (code <= 0)
        return nullptr;
    for (const PayElement& e : roleElements_) {
        if (e.code == code)
            return &e;
    }
    return nullptr;
}

// A fixed amount or a per cent of the net, within what is still owed, and never below the protected
// net.
QList<Money> GrossToNet::garnish(Money netBeforeGarnishment, const QList<CourtOrder>& orders,
                                 Rounding rounding)
{
    QList<Money> taken;
    Money netLeft = netBeforeGarnishment;
    for (const CourtOrder& order : orders) {
        Money wanted =
            order.fixedAmount > 0 ? order.fixedAmount : percentOf(netBeforeGarnishment, order.rate, rounding);
        if (order.limited())
            wanted = qMin(wanted, order.stillOwed());
        const Money amount = atMost(wanted, netLeft - order.protectedNet);
        taken << amount;
        netLeft -= amount;
    }
    return taken;
}

// The orders garnish the month as a whole: what each is due of the month's net before garnishments,
// within what it still owed when the month began and above the protected net of the month, less what
// the month's earlier runs took for it (their garnishments shared out over the orders in order); the
// run gives no more than its own net.
QList<Money> GrossToNet::garnishForRun(Money runNet, Money monthNet, Money earlierGarnished,
                                       const QList<CourtOrder>& orders, Rounding rounding)
{
    QList<CourtOrder> atMonthStart = orders;
    for (CourtOrder& order : atMonthStart)
        order.repaid -= order.repaidThisMonth;
    const QList<Money> due = garnish(monthNet, atMonthStart, rounding);
    QList<Money> taken;
    Money earlierLeft = qMax<Money>(0, earlierGarnished);
    Money runLeft = qMax<Money>(0, runNet);
    for (const Money monthDue : due) {
        const Money earlierShare = qMin(earlierLeft, monthDue);
        earlierLeft -= earlierShare;
        const Money amount = atMost(monthDue - earlierShare, runLeft);
        runLeft -= amount;
        taken << amount;
    }
    return taken;
}

GrossToNetResult GrossToNet::calculate(const PersonMonth& person) const
{
    GrossToNetResult result;
    MonthBases& b = result.bases;
    const Rounding rounding = rules_.rounding;

    Money paidEarnings = 0;
    Money enteredDeductions = 0;
    addEntered(person.items, b, paidEarnings, enteredDeductions);

    // The month is taxed as a whole: its base reductions, tax and contributions are figured on the bases
    // of its calculated runs together, and this run bears what the month owes beyond what the earlier
    // runs bore. So a later run uses what the earlier ones left of each allowance, a run calculated again
    // gives back what it had taken, and the month comes to the same whichever run is calculated first.
    const EarlierRuns& earlier = person.earlierRuns;
    MonthBases& m = result.month;
    Money monthPaidEarnings = 0;
    Money monthEnteredDeductions = 0;
    addEntered(earlier.items, m, monthPaidEarnings, monthEnteredDeductions);
    addEntered(person.items, m, monthPaidEarnings, monthEnteredDeductions);

    // Base reductions in their statutory order on the consolidated tax base: the allowance of mothers of
    // four or more children (the whole income), the under-25 exemption up to its monthly limit, the
    // personal allowance, the first-marriage allowance, the family allowance.
    const Money taxable = b.regularIncome + b.irregularIncome;
    Money left = qMax<Money>(0, m.regularIncome + m.irregularIncome);
    if (person.fourChildrenMother)
        m.fourChildrenExempt = left;
    left -= m.fourChildrenExempt;
    if (under25(person.birthDate, person.year, person.month))
        m.under25Exempt = atMost(rules_.under25Limit, left);
    left -= m.under25Exempt;
    if (person.personalAllowance)
        m.personalAllowance = atMost(rules_.personalAllowance, left);
    left -= m.personalAllowance;
    if (person.firstMarriage)
        m.firstMarriage = atMost(rules_.firstMarriage, left);
    left -= m.firstMarriage;

    // The family allowance: every dependant counts in their number; eligible ones bring the amount per
    // dependant, those cared for alternately half of it.
    int halves = 0;
    for (const QString& months : person.dependantMonths) {
        const QChar code = person.month >= 1 && person.month <= months.size() ? months.at(person.month - 1)
                                                                              : QLatin1Char(' ');
        if (code == QLatin1Char('1') || code == QLatin1Char('4'))
            halves += 2;
        else if (code == QLatin1Char('3') || code == QLatin1Char('5'))
            halves += 1;
        if (code >= QLatin1Char('1') && code <= QLatin1Char('5'))
            ++m.dependants;
    }
    Money familyFull = rules_.familyAllowancePerDependant(m.dependants) * halves / 2;
    if (person.familyAllowanceShare)
        familyFull = qMin(familyFull, *person.familyAllowanceShare);
    m.familyAllowance = atMost(familyFull, left);
    left -= m.familyAllowance;
    m.taxBase = left;
    m.tax = percentOf(m.taxBase, rules_.taxRate, rounding);
    // The tax advance falls on the regular and the other income in proportion to them.
    const Money income = m.regularIncome + m.irregularIncome;
    m.irregularTax = income > 0 && m.irregularIncome > 0
                         ? divideRounded(m.tax / forint * m.irregularIncome, income, rounding) * forint
                         : 0;
    m.regularTax = m.tax - m.irregularTax;

    // The whole contribution on its base and the pension part on the pension-only earnings; the tax on
    // the family allowance that the base could not absorb reduces the two together.
    const Money contributionDue = percentOf(m.contributionBase, rules_.contributionRate, rounding) +
                                  percentOf(m.pensionOnlyBase, rules_.pensionRate, rounding);
    const Money familyCreditDue = percentOf(familyFull - m.familyAllowance, rules_.taxRate, rounding);
    m.familyCredit = atMost(familyCreditDue, contributionDue);
    m.contribution = contributionDue - m.familyCredit;
    m.employerTax = percentOf(m.employerTaxBase, rules_.employerTaxRate, rounding);

    // This run's share: what the month owes beyond what the earlier runs bore (less than nothing gives
    // back what they took beyond the month's due).
    b.dependants = m.dependants;
    b.taxBase = m.taxBase - earlier.taxBase;
    b.tax = m.tax - earlier.tax;
    b.familyCredit = m.familyCredit - earlier.familyCredit;
    b.contribution = m.contribution - earlier.contribution;
    b.employerTax = m.employerTax - earlier.employerTax;

    const PayElement* tax = roleElement(roles_.tax);
    const PayElement* contribution = roleElement(roles_.contribution);
    const PayElement* employerTax = roleElement(roles_.employerTax);
    const PayElement* garnishment = roleElement(roles_.garnishment);
    const PayElement* transfer = roleElement(roles_.transfer);
    const auto takenFromNet = [](const PayElement* e, Money amount) {
        return e && e->paidOut() ? amount : Money(0);
    };
    b.deductions = enteredDeductions + takenFromNet(tax, b.tax) + takenFromNet(contribution, b.contribution) +
                   takenFromNet(employerTax, b.employerTax);
    const Money netBeforeGarnishment = paidEarnings - b.deductions;

    // Court orders in their order; the payee is the first one's that takes something.
    const Money earlierGarnishedFromNet = takenFromNet(garnishment, earlier.garnished);
    const Money monthNetBeforeGarnishment = monthPaidEarnings - (monthEnteredDeductions - enteredDeductions) -
                                            (earlier.computedDeductions - earlierGarnishedFromNet) -
                                            b.deductions;
    const QList<Money> taken = garnishForRun(netBeforeGarnishment, monthNetBeforeGarnishment,
                                             earlier.garnished, person.courtOrders, rounding);
    int payee = 0;
    for (qsizetype n = 0; n < taken.size(); ++n) {
        if (taken.at(n) > 0 && payee == 0)
            payee = person.courtOrders.at(n).payee;
        b.garnished += taken.at(n);
    }
    if (payee == 0 && !person.courtOrders.isEmpty())
        payee = person.courtOrders.first().payee;
    const Money garnishedFromNet = takenFromNet(garnishment, b.garnished);
    b.deductions += garnishedFromNet;
    b.net = netBeforeGarnishment - garnishedFromNet;
    m.garnished = earlier.garnished + b.garnished;
    m.deductions = monthEnteredDeductions + earlier.computedDeductions + b.deductions - enteredDeductions;
    m.net = monthPaidEarnings - m.deductions;

    const auto sign = [](const PayElement& e) { return e.paidOut() ? -1 : 0; };
    if (tax) {
        ComputedItem i;
        i.element = tax->code;
        i.amount = b.tax;
        i.base = taxable;
        i.netBase = b.taxBase;
        // The expected annual base: the earlier months' bases and this month's for the rest of the year.
        i.frame = person.priorTaxBase + m.taxBase * (13 - person.month);
        i.remainder = percentOf(i.frame, rules_.taxRate, rounding);
        i.credit =
            percentOf(m.personalAllowance + m.firstMarriage + m.familyAllowance, rules_.taxRate, rounding) -
            earlier.taxCredit;
        i.sign = sign(*tax);
        result.items << i;
    }
    if (contribution) {
        ComputedItem i;
        i.element = contribution->code;
        i.amount = b.contribution;
        i.base = i.netBase = b.contributionBase;
        i.frame = b.contributionBase + b.pensionOnlyBase;
        i.credit = b.familyCredit;
        i.sign = sign(*contribution);
        result.items << i;
    }
    if (employerTax) {
        ComputedItem i;
        i.element = employerTax->code;
        i.amount = b.employerTax;
        i.base = i.netBase = i.frame = b.employerTaxBase;
        i.sign = sign(*employerTax);
        result.items << i;
    }
    if (garnishment && !person.courtOrders.isEmpty()) {
        ComputedItem i;
        i.element = garnishment->code;
        i.amount = b.garnished;
        i.base = i.netBase = netBeforeGarnishment;
        i.sign = sign(*garnishment);
        i.partner = payee;
        result.items << i;
    }
    if (transfer && person.transferTarget != 0) {
        ComputedItem i;
        i.element = transfer->code;
        i.amount = qMax<Money>(0, b.net);
        i.base = i.netBase = b.net;
        i.sign = sign(*transfer);
        i.partner = person.transferTarget;
        result.items << i;
    }
    return result;
}

} // namespace payroll
