// The one ordered list of versions of each database. A version joins the parts that the subsystems add
// at it (database/schema/<Subsystem>Schema.cpp), in the order of the subsystems' folders. A change of
// the schema is a new version at the end of its list: databases may already stand at every version
// listed, so a listed version never changes.
#include "database/SchemaModel.h"
#include "database/schema/ClosingRunSchema.h"
#include "database/schema/ClosingSchema.h"
#include "database/schema/ContactSchema.h"
#include "database/schema/CoreSchema.h"
#include "database/schema/DbadminSchema.h"
#include "database/schema/EfilingSchema.h"
#include "database/schema/LauncherSchema.h"
#include "database/schema/ListsSchema.h"
#include "database/schema/PayrollSchema.h"
#include "database/schema/PersonnelSchema.h"
#include "database/schema/PostingSchema.h"
#include "database/schema/PresetSchema.h"
#include "database/schema/QueriesSchema.h"
#include "database/schema/RecordTablesSchema.h"
#include "database/schema/ReferenceSchema.h"
#include "database/schema/ReturnsSchema.h"
#include "database/schema/SettingsSchema.h"
#include "database/schema/SickBaseSchema.h"
#include "database/schema/StudentSchema.h"
#include "database/schema/TransferSchema.h"

namespace database {

namespace {

using namespace schema;

// Builds the common database's versions 1 to 4 in order. The numbers are written by hand and not
// derived from the position, so a new entry must take the next number itself.
QList<SchemaStep> commonSteps()
{
    QList<SchemaStep> steps{
        joinParts(1, QStringLiteral("users, instances, parameters, login log"), {coreCommon1()}),
        joinParts(2, QStringLiteral("rights, groups, rights of a group, group members per instance"),
                  {coreCommon2()}),
    };
    // The argument is evaluated before the result is appended, so lengthChecks receives versions 1
    // and 2 and not its own step. The help texts of version 4 come later and are outside what it
    // was given.
    steps << lengthChecks(3, steps);
    steps << joinParts(4, QStringLiteral("help texts"), {coreCommonHelpTexts()});
    return steps;
}

// Builds the instance database's versions 1 to 49 one after another, and the order of the
// statements matters beyond numbering. Where a part is given tablesAfter(steps), its content is
// computed from the versions appended so far. Moving such a line, or inserting a version before
// it, can change which columns it adds, and so alter a version that databases already have.
QList<SchemaStep> instanceSteps()
{
    // The first three versions stand in the initialiser, where the list does not exist yet, so a
    // part that needs the earlier tables cannot be placed here.
    QList<SchemaStep> steps{
        joinParts(1,
                  QStringLiteral("settings, id sequence, work list, codes, persons, pay elements and items"),
                  {coreInstance1()}),
        joinParts(2,
                  QStringLiteral("client firms, student wages, staging records; person codes, month names, "
                                 "version changes"),
                  {coreInstance2()}),
        joinParts(3, QStringLiteral("person names in Hungarian order"), {coreInstance3()}),
    };
    // This call sees versions 1 to 3. It is not repeated further down, so tables and columns of
    // later versions are not in the list it works from.
    steps << lengthChecks(4, steps);
    // This part also adds columns to zrk_pszak and rows to zrk_kod, neither of which it creates,
    // so it has to follow the versions that do. The seeded codes are partly computed: overtime
    // entry 3 gets code 63 and shift-allowance entry 3 gets code 73.
    steps << joinParts(5,
                       QStringLiteral("code catalogue and value lists, pension funds, calendar columns, "
                                      "pay-element history, event log"),
                       {referenceInstance1()});
    // The seeds go into zrk_kod and zrk_puy, which this part does not create either; both must
    // exist by now.
    steps << joinParts(6,
                       QStringLiteral("work schedules, working-time frames and their time rows, payroll time "
                                      "rows, schedule day kinds, settings rows of the settings windows"),
                       {referenceInstance2()});
    // The list passed here holds versions 1 to 6. The settings part takes no list, so what it adds
    // is the same whatever came before.
    steps << joinParts(
        7,
        QStringLiteral("person tables: every person column, month rows, dated attributes, bases, "
                       "identity history, addresses, transfer targets, court orders; the "
                       "contribution defaults of new employees"),
        {personnelInstance1(tablesAfter(steps)), settingsInstance1()});
    // The list is computed before this version is appended, so efilingReadColumns1 does not see
    // the tables that efilingInstance1 adds beside it in the same version.
    steps << joinParts(8,
                       QStringLiteral("monthly return sheet rows, row catalogue and field map, tax-kind "
                                      "differences; the dependants and month columns the return reads"),
                       {efilingInstance1(), efilingReadColumns1(tablesAfter(steps))});
    // The digit at the end of a part's name counts the steps of its own subsystem and not the
    // database version: the third reference part belongs to version 9, the fourth to version 27.
    steps << joinParts(9, QStringLiteral("chart of ledger accounts"), {referenceInstance3()});
    steps << joinParts(10,
                       QStringLiteral("NYENYI data of a person and year, attendance rows, rehabilitation "
                                      "statistic"),
                       {efilingInstance2()});
    steps << joinParts(11,
                       QStringLiteral("pension-fund memberships; the private pension fund return's head and "
                                      "member lines"),
                       {personnelFundMemberships1(), closingPensionReturn1()});
    // By now the list includes the columns added at versions 7 and 8, so it must be taken here and
    // not reused from an earlier call.
    steps << joinParts(12,
                       QStringLiteral("every pay-item column, the month results of the calculation, "
                                      "cumulative totals, the year's payroll rates and limits"),
                       {payrollInstance1(tablesAfter(steps))});
    steps << joinParts(13,
                       QStringLiteral("transfer rows of bank, postal and tax-payment runs; transfer file "
                                      "paths and tax-type account settings"),
                       {transferInstance1()});
    steps << joinParts(14,
                       QStringLiteral("dependants: row id, identifiers, birth data, parents, address, audit "
                                      "moments"),
                       {personnelDependants1()});
    steps << joinParts(15, QStringLiteral("person-month time headers"), {payrollTimeHeader1()});
    steps << joinParts(16, QStringLiteral("leave entitlement of a person and year"), {personnelLeave1()});
    steps << joinParts(17, QStringLiteral("postcode register"), {personnelPostcodes1()});
    steps << joinParts(18,
                       QStringLiteral("closing journal columns of zrk_naplo, reservation of the main payment "
                                      "numbers"),
                       {closingRunInstance1()});
    steps << joinParts(19, QStringLiteral("payment documents: pay element and year total of work-list rows"),
                       {closingPaymentLists1()});
    steps << joinParts(20,
                       QStringLiteral("person record tables: non-regular income items, notes and warnings, "
                                      "the month row's tax and SZOCHO columns, the SZOCHO month view"),
                       {personnelRecordTables1(tablesAfter(steps))});
    // Both calls return the same tables, those after version 20. Neither part can notice what the
    // other adds, so the two must not add the same column.
    steps << joinParts(
        21, QStringLiteral("a row id for every dependant, the tax payments' month amounts per tax kind"),
        {personnelListsInstance1(tablesAfter(steps)), transferTaxPayments1(tablesAfter(steps))});
    steps << joinParts(22,
                       QStringLiteral("preset pay elements of a person; the entry data sheet's template per "
                                      "year and the persons' sheet rows"),
                       {personnelPresets1()});
    steps << joinParts(23, QStringLiteral("the incapacity case rows of the sick-pay window"),
                       {payrollSickPay1()});
    steps << joinParts(
        24, QStringLiteral("earlier employers of a person and their time rows for the sick-pay base"),
        {payrollSickBase1()});
    steps << joinParts(25,
                       QStringLiteral("per-person values of the annual certificate lines, the student M30 "
                                      "file's lines"),
                       {launcherInstance1()});
    steps << joinParts(26,
                       QStringLiteral("the pension and the health and labour-market parts of the employee's "
                                      "contribution per year, the repayments of court orders by payouts"),
                       {payrollInstance2()});
    // The rules are generated from the same array of time codes that seeds version 5, so an edit
    // to that array changes both versions. Code 21 gets 'I' and code 31 gets 'N'; the computed
    // overtime and shift-allowance codes 61 to 68 and 71 to 78 get no rule row.
    steps << joinParts(27, QStringLiteral("the rule table of the time codes that reduce a monthly base wage"),
                       {referenceInstance4()});
    steps << joinParts(28,
                       QStringLiteral("the month row's income exempted by the allowance of mothers of four "
                                      "or more children"),
                       {payrollInstance3()});
    // zrk_ado_gyf has to be among the tables of versions 1 to 28, because this part extends it and
    // renumbers its rows but does not create it.
    steps << joinParts(
        29,
        QStringLiteral("the annual certificate's line catalogue, the per-person declaration data, "
                       "the M29 form's field map"),
        {returnsInstance1(tablesAfter(steps))});
    steps << joinParts(30,
                       QStringLiteral("the calculated tax advance and tax or contribution amount of a pay "
                                      "item"),
                       {payrollCalculatedAmounts1()});
    steps << joinParts(31,
                       QStringLiteral("the version tool's object tables and the record of its runs' target"),
                       {dbadminInstance1()});
    steps << joinParts(
        32,
        QStringLiteral("posting items, allocated items and allocation templates, the date of a "
                       "month's closing, the rows of the posting settings"),
        {postingInstance1()});
    steps << joinParts(33,
                       QStringLiteral("the user-defined lists: sources and their fields, list definitions, "
                                      "the runs' work rows and the filter snapshot view"),
                       {queriesInstance1()});
    steps << joinParts(
        34,
        QStringLiteral("student performance per firm and month; the outside key, bank account and "
                       "citizenship columns of the staging records"),
        {studentInstance1()});
    steps << joinParts(35, QStringLiteral("the person row's save number; dependants' names of 50 characters"),
                       {personnelRecordSaves1()});
    // One version can carry parts of two subsystems; they share its number and description, so a
    // database has no version number that stands between them.
    steps << joinParts(36,
                       QStringLiteral("the received time and travel items of the time-data exchange; the "
                                      "setting of the cost-centre rule of a person's SBO items"),
                       {dbadminInstance2(), postingInstance2()});
    steps << joinParts(37, QStringLiteral("the stamps of a converted leave entitlement"),
                       {dbadminConversion1()});
    // The column goes into zrk_kszt, which an earlier version must have created.
    steps << joinParts(38, QStringLiteral("the person's brought-over mark of the annual certificate"),
                       {returnsInstance2()});
    steps << joinParts(39, QStringLiteral("the student takeovers' trace"), {studentInstance2()});
    steps << joinParts(40,
                       QStringLiteral("the unfinished mark and run kind of a payment closing's journal row; "
                                      "the closings running now"),
                       {closingRunInstance2()});
    steps << joinParts(
        41,
        QStringLiteral("the employer tax number of the monthly return's allowance-base rule, the index of "
                       "the records linked to a person"),
        {efilingInstance3()});
    steps << joinParts(42, QStringLiteral("the index of a work list's rows by person"), {coreInstance4()});
    steps << joinParts(
        43,
        QStringLiteral("the older program's figures of a person month; the address id, versions, "
                       "handling code, operator, personnel number, kind code and order of "
                       "converted rows"),
        {dbadminConversion2()});
    // Taken this late, the list also covers what the conversion columns of version 43 added, so
    // this line must stay behind it.
    steps << joinParts(44,
                       QStringLiteral("the NYENYI rows' id, employment-quality code, sex and fund leaving "
                                      "date; the rehabilitation rows' personnel number and text row type"),
                       {efilingInstance4(tablesAfter(steps))});
    steps << joinParts(45, QStringLiteral("the income certificate's and the commuting statement's templates"),
                       {returnsInstance3()});
    steps << joinParts(46,
                       QStringLiteral("the health-insurance statistics' quarterly cases and monthly lines"),
                       {returnsInstance4()});
    steps << joinParts(47,
                       QStringLiteral("the monthly labour statistics: per-person month rows, row titles and "
                                      "the later form's rows"),
                       {queriesInstance2()});
    steps << joinParts(48, QStringLiteral("the settings rows of the reconciliation list's pay-element lists"),
                       {queriesInstance3()});
    steps << joinParts(49,
                       QStringLiteral("the staged lines of a received pay-item file, the processed mark of "
                                      "received time items, the backup's settings"),
                       {dbadminExchange1()});
    // The next version takes number 50 and is appended directly above this line, calling
    // tablesAfter(steps) there if it has to know the existing columns.
    return steps;
}

} // namespace

// The definition is built on the first call and kept until the program ends; later calls return
// the same object, so callers hold a reference and do not own it. The language makes this first
// initialisation safe when several threads call at once.
const SchemaDefinition& commonSchema()
{
    static const SchemaDefinition schema(QStringLiteral("common"), commonSteps());
    return schema;
}

const SchemaDefinition& instanceSchema()
{
    // No part may call instanceSchema() while the list is being built, since re-entering the
    // initialisation of a local static is undefined. Parts get the tables through their argument
    // instead.
    static const SchemaDefinition schema(QStringLiteral("instance"), instanceSteps());
    return schema;
}

} // namespace database
