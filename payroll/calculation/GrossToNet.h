#pragma once

#include "payroll/calculation/Money.h"
#include "payroll/calculation/PayElement.h"
#include "payroll/calculation/YearRules.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The gross-to-net calculation of one person, one month and one run, on values only: the pay items
// entered, the person's allowances, dependants and court orders, the year's figures and the roles of the
// pay elements in; every computed item and the month's bases out. What counts where comes from the
// pay element's own flags:
// - an item of an element of `tipus` 1 is an earning; it is paid out when `dio` position 15 is 'I';
// - an earning is taxable when the element's tax mode `admod` is 1 (regular) or 2 (not regular);
// - it is in the base of the employee's social-security contribution when `dio` position 8 is 'I' and
//   in the base of the employer's social contribution tax when `dio` position 7 is 'I';
// - an earning outside that base with `dio` position 3 'I' (pension contribution) bears the pension
//   part of the contribution only (sick pay does);
// - an entered item of any other `tipus` is a deduction, taken from the net when `dio` position 15 is
//   'I'; so are the computed tax, contribution and garnishment when their elements say so.
namespace payroll {

struct EnteredItem {
    PayElement element;
    Money amount = 0;
};

// A court order (zrk_bvmtk): a fixed monthly amount, or a per cent of the net; never more than what is
// still owed (the debt less what the closed payouts have repaid) and never leaving less net than the
// protected amount.
struct CourtOrder {
    int id = 0;
    Money fixedAmount = 0;
    int rate = 0; // hundredths of a per cent of the net before garnishments
    Money protectedNet = 0;
    Money owed = 0;            // hatralek: the debt; 0: no limit
    int payee = 0;             // the payee's transfer target code (zrk_utalas.kod)
    Money repaid = 0;          // torlesztve: what the closed payouts have taken for it
    Money repaidThisMonth = 0; // of that, what the month's closed payouts took

    bool limited() const { return owed > 0; }
    // What may still be taken when the order is limited.
    Money stillOwed() const { return qMax<Money>(0, owed - repaid); }
};

// The month's other runs that have been calculated (the other run's open items and the month's closed
// payouts, each with its computed items): their entered items and what their computed items bore.
struct EarlierRuns {
    QList<EnteredItem> items;
    Money taxBase = 0;            // levalap of their tax items
    Money tax = 0;                // osszeg of their tax items
    Money taxCredit = 0;          // korrekcio of their tax items
    Money contribution = 0;       // osszeg of their contribution items
    Money familyCredit = 0;       // korrekcio of their contribution items
    Money employerTax = 0;        // osszeg of their employer's tax items
    Money garnished = 0;          // osszeg of their garnishment items
    Money computedDeductions = 0; // their computed items taken from the net
};

struct PersonMonth {
    int year = 0;
    int month = 0;
    QDate birthDate;
    // Month codes of the person's dependants (zrk_csp.honapok): character m is the code of month m:
    // '1' eligible, '2' dependant only (counts in the number), '3' alternately cared for (half),
    // '4' ill child, '5' alternately cared for ill child (half), anything else not counted.
    QStringList dependantMonths;
    bool firstMarriage = false;      // claims the first-marriage allowance this month
    bool personalAllowance = false;  // claims the personal allowance (severe disability)
    bool fourChildrenMother = false; // claims the allowance of mothers of four or more children
    // The family allowance shared with another claimant: the base reduction agreed for this person
    // (zrk_kszt2.k_gyerek), at most the allowance the dependants give; the rest is the other claimant's.
    std::optional<Money> familyAllowanceShare;
    QList<EnteredItem> items;
    QList<CourtOrder> courtOrders;
    int transferTarget = 0; // the person's own account's target code; 0: paid in cash
    Money priorTaxBase = 0; // the tax bases of the year's earlier months
    EarlierRuns earlierRuns;
};

// One item the calculation leaves behind (zrk_jogc columns in brackets).
struct ComputedItem {
    int element = 0;
    Money amount = 0;    // osszeg
    Money base = 0;      // alap: what the figure is computed from
    Money netBase = 0;   // levalap: the base after reductions
    Money frame = 0;     // keret: tax: expected annual base; employee contribution: the pension
                         // part's base (the whole base and the pension-only earnings); others: the base
    Money remainder = 0; // hatralek: tax: expected annual tax
    Money credit = 0;    // korrekcio: tax: the tax the allowances saved; contribution: the family credit
    int sign = 0;        // elojel: +1 adds to, -1 takes from the net, 0 neither
    int partner = 0;     // partner: the transfer target of a garnishment or of the net
};

// The month's bases and results (zrk_havi columns in brackets).
struct MonthBases {
    Money gross = 0;              // brutto: every earning
    Money regularIncome = 0;      // rend: taxable earnings of tax mode 1
    Money irregularIncome = 0;    // nrend: of tax mode 2
    Money fourChildrenExempt = 0; // anya4mentes: the employment income of a mother of four or more
    Money under25Exempt = 0;      // u25mentes
    Money personalAllowance = 0;  // szemkedv (base reduction taken)
    Money firstMarriage = 0;      // frisshkedv
    Money familyAllowance = 0;    // csaladkedv (base reduction taken)
    Money familyCredit = 0;       // csjkedv: the contribution allowance from the unused family allowance
    Money taxBase = 0;            // the tax base after reductions
    Money tax = 0;                // adoelo: the tax advance
    Money regularTax = 0;         // adoelr: its part on the regular income
    Money irregularTax = 0;       // adoelnr: its part on the income that is not regular
    Money contributionBase = 0;   // dtbjalap: the base of the whole contribution
    Money pensionOnlyBase = 0;    // earnings that bear the pension part only (sick pay)
    Money contribution = 0;       // dtbjlev
    Money employerTaxBase = 0;    // tbjalapn
    Money employerTax = 0;        // tbjlevn
    Money deductions = 0;         // levonas: every deduction taken from the net, garnishments included
    Money garnished = 0;          // letiltas
    Money net = 0;                // netto: what the person receives
    int dependants = 0;           // csp1
};

struct GrossToNetResult {
    QList<ComputedItem> items; // in the order of the roles: tax, contribution, employer tax, garnishment,
                               // transfer (only the roles that have an element)
    MonthBases bases;          // the run's own figures (the base reductions are kept for the month only)
    MonthBases month;          // the month's: the earlier runs' figures and this run's together
};

class GrossToNet {
public:
    GrossToNet(const YearRules& rules, const PayrollRoles& roles, const QList<PayElement>& roleElements)
        : rules_(rules), roles_(roles), roleElements_(roleElements)
    {
    }

    GrossToNetResult calculate(const PersonMonth& person) const;

    // Whether the person is under 25 in the month: up to and including the month of the 25th birthday.
    static bool under25(const QDate& birthDate, int year, int month);

    // What each court order takes, in their order, from the net before garnishments.
    static QList<Money> garnish(Money netBeforeGarnishment, const QList<CourtOrder>& orders,
                                Rounding rounding);
    // What each court order takes in this run of the month: the month's due of each on the month's net
    // before garnishments, less what the month's earlier runs garnished, within the run's own net.
    static QList<Money> garnishForRun(Money runNet, Money monthNet, Money earlierGarnished,
                                      const QList<CourtOrder>& orders, Rounding rounding);

private:
    const PayElement* roleElement(int code) const;

    YearRules rules_;
    PayrollRoles roles_;
    QList<PayElement> roleElements_;
};

} // namespace payroll
