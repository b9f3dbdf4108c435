// The person record's values: the controls the saves read, found once, and the pages' value structs
// filled from them.
#include "personnel/record/TfSzt1.h"

#include "personnel/fields/OtherDataSave.h"
#include "personnel/record/PersonFlags.h"
#include "personnel/saves/AddressSave.h"
#include "personnel/saves/ContributionSave.h"
#include "personnel/saves/DatedSeries.h"
#include "personnel/saves/EmploymentSave.h"
#include "personnel/saves/PageValues.h"
#include "personnel/saves/PersonContacts.h"
#include "personnel/saves/TaxSave.h"
#include "platform/text/DateEntry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <stdexcept>

namespace {

// The field of a column: "e" and the column with a capital first letter.
QString fieldOf(const QString& column)
{
    // Only the first letter is raised and the rest keeps its case, so a column "abCd" gives
    // "eAbCd". The result must match a control's object name exactly, because bindFields looks up
    // the address and rate fields by it.
    return QStringLiteral("e") + column.left(1).toUpper() + column.mid(1);
}

// A date field's date; an invalid date when empty (a text that is no date is refused before a save).
QDate dateOf(const QLineEdit* field)
{
    return platform::DateEntry::read(field->text()).date();
}

// A date kept as text: the program's form of a typed date, the text itself otherwise.
QString dateTextOf(const QLineEdit* field)
{
    // Text that does not read as a date goes on unchanged, where dateOf would turn it into an
    // invalid date and lose what was typed.
    const platform::DateEntry typed = platform::DateEntry::read(field->text());
    return typed.isDate() ? platform::DateEntry::shown(typed.date()) : field->text();
}

// A combo's position, the first when nothing is chosen.
int positionOf(const QComboBox* box)
{
    // Qt gives -1 for a combo without a choice and this lifts it to 0, so a caller cannot tell
    // "nothing chosen" from "first item chosen". Where that difference has to survive, the value
    // methods read currentIndex directly.
    return std::max(box->currentIndex(), 0);
}

} // namespace

// Never returns: it throws a logic_error whose text holds the name that was looked for, so a wrong
// name in the binding shows up by name. The message is kept as UTF-8, which is what toStdString
// gives.
void TfSzt1::missingControl(const QString& name)
{
    throw std::logic_error(
        QStringLiteral("A személytörzs ablakában nincs „%1” nevű mező.").arg(name).toStdString());
}

// Looks up the controls by object name and keeps the pointers in fields_. The value methods below
// use those pointers without a check, so this must run after the window's controls exist and
// before the first value is read. A control that is deleted and made again later needs a new
// binding, since the old pointer would dangle.
void TfSzt1::bindFields()
{
    // The helpers fix the widget class as well as the name: changing a control from a line edit to
    // a combo means changing its helper here too. The label helper takes a QString because some of
    // its names are built with a slot number.
    const auto line = [this](const char* name) { return control<QLineEdit>(QString::fromLatin1(name)); };
    const auto box = [this](const char* name) { return control<QComboBox>(QString::fromLatin1(name)); };
    const auto tick = [this](const char* name) { return control<QCheckBox>(QString::fromLatin1(name)); };
    const auto label = [this](const QString& name) { return control<QLabel>(name); };
    RecordFields& f = fields_;

    f.legalRelation = box("cbjogvi");
    f.staffCategory = box("cballom");
    f.entry = line("dtBelep");
    f.exit = line("dtKilep");
    f.dailyHours = line("eMrendn");
    f.shortDayHours = line("eMrendr");
    f.schedule = box("cbMunkarend");
    f.birth = line("dtSzuldat");
    f.sex = box("cbNeme");
    f.birthPostcode = line("eSzulhirsz");
    f.birthPlace = line("eSzulh");
    // The order is whole name, family name, first given name, second given name. employmentValues
    // and addressValues read these arrays by index 0 to 3, so the order must stay the same here
    // and in the other name arrays.
    f.motherName = {line("eAnev"), line("eAnev_vez"), line("eAnev_Ker1"), line("eAnev_Ker2")};
    f.birthName = {line("eLnev"), line("eLnev_Vez"), line("eLnev_Ker1"), line("eLnev_Ker2")};
    f.citizenship = line("eAllamp");

    // The map's key is the column name itself. The readers fetch each field with value() over the
    // same summaryColumns list and use the result at once; a column without an entry here would
    // give them a null pointer.
    for (const QString& column : AddressSave::summaryColumns)
        f.address.insert(column, control<QLineEdit>(fieldOf(column)));
    f.addressButtons = {control<QPushButton>(QStringLiteral("bAcim")),
                        control<QPushButton>(QStringLiteral("bIcim")),
                        control<QPushButton>(QStringLiteral("bLcim"))};
    // These two are members of the window already and are copied rather than looked up, so they
    // must be set before the binding runs.
    f.headerName = lNev_;
    f.headerNumber = lKod_;
    f.name = {line("e2Nev"), line("e2Nev_Vez"), line("e2Nev_Ker1"), line("e2Nev_Ker2")};
    f.phone = line("eTel1");
    f.email = line("eEmail");
    // The array counts from 0 and the control names from 1: slot 0 is bound to eSzakkepesites1,
    // eIntezmeny1, eOkiratSzam1 and lSzakkId1. The same names without a number are a separate set,
    // bound near the end for qualificationValues.
    for (int slot = 0; slot < int(f.slots.size()); ++slot) {
        const QString n = QString::number(slot + 1);
        f.slots[slot] = {control<QLineEdit>(QStringLiteral("eSzakkepesites") + n),
                         control<QLineEdit>(QStringLiteral("eIntezmeny") + n),
                         control<QLineEdit>(QStringLiteral("eOkiratSzam") + n),
                         label(QStringLiteral("lSzakkId") + n)};
    }

    // Keyed by column like the address, but contributionValues walks the map itself, so a column
    // added to rateColumns reaches the page without a change there. It does need a line edit named
    // by fieldOf.
    for (const QString& column : ContributionSave::rateColumns)
        f.rates.insert(column, control<QLineEdit>(fieldOf(column)));
    f.taj = line("eTajsz");
    f.wageUnit = box("cbBesberj");
    f.wage = line("eBesbero");
    f.healthContribution = line("eEuh");
    f.minimumWageBase = tick("cbJfizmin");
    f.earlyRetirement = tick("cbJkorkedv");
    f.healthService = tick("cbEuh4");
    f.allowanceType = box("cbStartTipus");
    f.allowanceFrom = line("eStartTol");
    f.allowanceCard = line("eStartTol2");
    f.allowanceTo = line("eStartIg");

    f.taxId = line("eAdosz");
    f.pensionNumber = line("eNytszam");
    f.producerNumber = line("eOsterm_ig");
    f.lastRegularIncome = line("eUtsor");
    f.taxAdvance = box("cbAdomod");
    f.outsideIncome = line("eAkado");
    f.outsideRate = line("eAkado2012");
    f.taxCredit = box("cbAdojo");
    f.taxCredit3 = box("cbAdojo5");
    f.creditLimit = line("eAk100ig");
    f.familyAllowance = line("eK_gyerek");
    f.disabilityBase = line("eTesti_Alap");
    f.disability = line("eTesti");
    f.freshMarriageBase = line("eFrisshazas_alap");
    f.freshMarriageYear = line("eFrissEv");
    f.freshMarriageMonth = line("eFrissHo");
    f.kata = tick("cbKata");
    f.fourChildren = tick("cbNegygyerekes");
    f.noMinimumBase = tick("cb301kell");
    f.under25 = tick("cb25evalatti");
    f.mothersUnder30 = tick("cb30evalattianyak");
    // taxValues copies this list by index into the page's pregnancy array, so the position carries
    // the meaning. The order is not that of the numbers: e15430 stands at index 0, before e15410.
    f.pregnancy = {line("e15430"), line("e15410"), line("e15411"), line("e15412"),
                   line("e15420"), line("e15421"), line("e15422")};

    f.quality = box("cbAlkmin0");
    f.quality1 = line("eAlkmin1");
    f.relationCode = line("eAlkmin2");
    f.feor = line("eFeorsz");
    f.outsideId = line("eSzemely2");
    f.earlyRetirementCode = line("eJkorkedv_kod");
    f.severanceMonths = line("eVegkiegHo");
    f.monthlyReturn = line("eA08ba");
    f.payrollKind = line("eBszamf");
    f.fatherNumber = line("eSzemely08_apa");
    f.debt = box("cbTartozik");
    f.sheet0809 = line("eA08_10");
    f.simplifiedKind = line("eEgyszFogl");
    f.simplifiedColumnG = line("eEgyszFogl_G");
    f.guaranteedMinimum = box("cbGarBere");
    f.assessmentChoice = line("eBerkompenzacio");
    f.noEmployerAssessment = tick("cbMunkAdomegall");
    // The number at the end of the name is the choice's value: monthFlagValues returns the index
    // of the checked button. Looking them up as QAbstractButton leaves open which kind of button
    // the window uses.
    for (int i = 0; i < int(f.familyChoice.size()); ++i)
        f.familyChoice[i] = control<QAbstractButton>(QStringLiteral("rgCsk_Esetibe") + QString::number(i));
    f.rehab = line("eRehab");
    f.timeFrame = control<QPushButton>(QStringLiteral("bIdoKeret"));
    f.relationship = tick("cb08M04");
    f.ekho = line("eEkho");

    f.costCentre = line("eKolts");
    f.dimension3 = line("eD3");
    f.dimension4 = line("eD4");
    f.varial = line("eVarial");
    f.costCentre2 = line("eKolts2");
    f.costCentre3 = line("eKolts3");
    f.postingTaxNumber = line("eTvBsz");
    f.postingCompany = line("eTvNeve");

    f.seriesType = box("cbSorTipus");
    f.seriesGrid = control<QTableWidget>(QStringLiteral("dbgSorok"));
    f.seriesCode = line("eSorKod");
    f.seriesFrom = line("eSorTol");
    f.seriesPick = control<QPushButton>(QStringLiteral("bSorKod"));
    f.seriesId = label(QStringLiteral("lSorId"));

    f.qualification = line("eSzakkepesites");
    f.institution = line("eIntezmeny");
    f.document = line("eOkiratSzam");
    f.qualificationId = label(QStringLiteral("lSzakkId"));

    // The amount, rate and hours fields, named in a refusal by their label's caption.
    const auto captionOf = [this](QLineEdit* field) {
        // The label is found by swapping the leading "e" for "l", so eMrendn looks for lMrendn.
        // Without such a label the field's own name serves, less its first letter: "Mrendn".
        const QString name = field->objectName();
        auto* l = findChild<QLabel*>(QStringLiteral("l") + name.mid(1));
        QString caption = l ? l->text().trimmed() : name.mid(1);
        // The text was trimmed first so that a colon is really its last character; the second trim
        // removes a space that stood before it. " Bér : " becomes "Bér :", then "Bér ", then
        // "Bér".
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption.trimmed();
    };
    // The list copies the pointers, so it must come after the fields and the rates are bound. A
    // field added to the record that holds a number has to be added here as well to be handled by
    // numberField.
    QList<QLineEdit*> numbers{f.dailyHours,         f.shortDayHours,     f.wage,
                              f.healthContribution, f.lastRegularIncome, f.outsideIncome,
                              f.outsideRate,        f.creditLimit,       f.familyAllowance,
                              f.disabilityBase,     f.freshMarriageBase};
    // as_const keeps the range loop from detaching, and so copying, the shared Qt container.
    for (QLineEdit* rate : std::as_const(f.rates))
        numbers << rate;
    for (QLineEdit* field : std::as_const(numbers))
        numberField(field, captionOf(field));
}

// Puts the window in the state of a person not yet created: the person id is 0, while the reserved
// id is kept and shown apart from it. setCreatedPersonId later replaces the 0.
void TfSzt1::startNewPersonIds(int reserved)
{
    record_.personId = 0;
    reservedId_ = reserved;
    lId_->setText(QStringLiteral("0"));
    lFoglalt_->setText(QString::number(reserved));
}

void TfSzt1::setCreatedPersonId(int personId)
{
    // The record and its label change together so that the window shows the id it works with. The
    // reserved id and its label keep their values.
    record_.personId = personId;
    lId_->setText(QString::number(personId));
}

// Reads the controls as they stand and changes nothing. Texts are passed as typed, without
// trimming or conversion to numbers; dates become QDate values, invalid when the field is empty;
// combos give a position that is never negative.
EmploymentInput TfSzt1::employmentValues() const
{
    const RecordFields& f = fields_;
    EmploymentInput in;
    in.entry = dateOf(f.entry);
    in.exit = dateOf(f.exit);
    in.birth = dateOf(f.birth);
    in.birthPlace = f.birthPlace->text();
    in.birthPostcode = f.birthPostcode->text();
    in.taxId = f.taxId->text();
    in.pensionerNumber = f.pensionNumber->text();
    in.producerCard = f.producerNumber->text();
    in.taj = f.taj->text();
    in.motherName = f.motherName[0]->text();
    in.motherLast = f.motherName[1]->text();
    in.motherFirst1 = f.motherName[2]->text();
    in.motherFirst2 = f.motherName[3]->text();
    in.birthName = f.birthName[0]->text();
    in.birthLast = f.birthName[1]->text();
    in.birthFirst1 = f.birthName[2]->text();
    in.birthFirst2 = f.birthName[3]->text();
    in.citizenship = f.citizenship->text();
    in.dailyHours = f.dailyHours->text();
    in.shortDayHours = f.shortDayHours->text();
    // The combo's position is not the stored value: scheduleIdAt turns it into the schedule's id.
    // With nothing chosen, the id at position 0 is used.
    in.workSchedule = scheduleIdAt(positionOf(f.schedule));
    // Element i belongs to column i of summaryColumns, so reordering that list reorders the
    // values, and the array must have room for all its columns. addressValues fills its summary
    // the same way.
    for (int i = 0; i < AddressSave::summaryColumns.size(); ++i)
        in.address[i] = f.address.value(AddressSave::summaryColumns.at(i))->text();
    in.sexIndex = positionOf(f.sex);
    in.legalRelationIndex = positionOf(f.legalRelation);
    in.staffCategoryIndex = positionOf(f.staffCategory);
    in.wage = f.wage->text();
    in.wageUnitIndex = positionOf(f.wageUnit);
    return in;
}

// Gathers the address page together with the name, contacts and qualification slots. The header's
// name and the page's own name come from different controls and are passed separately, so they may
// differ here.
AddressPage TfSzt1::addressValues() const
{
    const RecordFields& f = fields_;
    AddressPage page;
    for (int i = 0; i < AddressSave::summaryColumns.size(); ++i)
        page.summary[i] = f.address.value(AddressSave::summaryColumns.at(i))->text();
    page.headerName = f.headerName->text();
    page.name = f.name[0]->text();
    page.familyName = f.name[1]->text();
    page.givenName1 = f.name[2]->text();
    page.givenName2 = f.name[3]->text();
    page.phone = f.phone->text();
    page.email = f.email->text();
    // Each slot is added even when it is empty, which keeps the entries in the order of the
    // window. An id label that is empty or holds no number gives 0.
    for (const RecordFields::Slot& slot : f.slots)
        page.slots << Qualification{slot.id->text().trimmed().toInt(), slot.qualification->text(),
                                    slot.institution->text(), slot.document->text()};
    return page;
}

// The single reading of these flags, used by contributionValues, taxValues and otherDataValues, so
// the three carry the same values as long as the controls do not change between the calls.
pagevalues::MonthFlagInput TfSzt1::monthFlagValues() const
{
    const RecordFields& f = fields_;
    pagevalues::MonthFlagInput flags;
    flags.kata = f.kata->isChecked();
    flags.fourChildren = f.fourChildren->isChecked();
    // The loop does not stop at a hit: if more than one button were checked, the last would count.
    // With none checked, familyChoice keeps the value MonthFlagInput starts with.
    for (int i = 0; i < int(f.familyChoice.size()); ++i) {
        if (f.familyChoice[i]->isChecked())
            flags.familyChoice = i;
    }
    flags.rehab = f.rehab->text().trimmed() == QLatin1String("I");
    flags.noMinimumBase = f.noMinimumBase->isChecked();
    flags.under25 = f.under25->isChecked();
    flags.mothersUnder30 = f.mothersUnder30->isChecked();
    return flags;
}

// The wage, its unit and the taj come from the same controls that employmentValues reads, so a
// change to how one method reads them belongs in the other too.
ContributionPage TfSzt1::contributionValues() const
{
    const RecordFields& f = fields_;
    ContributionPage page;
    for (auto it = f.rates.cbegin(); it != f.rates.cend(); ++it)
        page.rates.insert(it.key(), it.value()->text());
    page.flags = monthFlagValues();
    page.minimumWageBase = f.minimumWageBase->isChecked();
    page.earlyRetirement = f.earlyRetirement->isChecked();
    page.healthService = f.healthService->isChecked();
    page.healthContribution = f.healthContribution->text();
    page.wage = f.wage->text();
    page.wageUnitIndex = positionOf(f.wageUnit);
    page.allowanceType = positionOf(f.allowanceType);
    // The allowance's two dates stay text on this page, unlike the dates of employmentValues. The
    // card between them is plain text and does not go through the date form.
    page.allowanceFrom = dateTextOf(f.allowanceFrom);
    page.allowanceCard = f.allowanceCard->text();
    page.allowanceTo = dateTextOf(f.allowanceTo);
    page.ekho = f.ekho->text();
    page.taj = f.taj->text();
    return page;
}

TaxPage TfSzt1::taxValues() const
{
    const RecordFields& f = fields_;
    TaxPage page;
    // These three positions are taken raw, so a combo without a choice passes -1 on to the page
    // instead of the 0 that positionOf would give.
    page.taxAdvanceIndex = f.taxAdvance->currentIndex();
    page.taxCreditIndex = f.taxCredit->currentIndex();
    page.taxCredit3Index = f.taxCredit3->currentIndex();
    page.lastRegularIncome = f.lastRegularIncome->text();
    page.outsideIncome = f.outsideIncome->text();
    page.outsideRate = f.outsideRate->text();
    page.familyAllowance = f.familyAllowance->text();
    page.disability = f.disability->text();
    page.disabilityBase = f.disabilityBase->text();
    page.freshMarriageBase = f.freshMarriageBase->text();
    page.freshMarriageYear = f.freshMarriageYear->text();
    page.freshMarriageMonth = f.freshMarriageMonth->text();
    page.creditLimit = f.creditLimit->text();
    page.flags = monthFlagValues();
    page.taxId = f.taxId->text();
    page.pensionNumber = f.pensionNumber->text();
    page.producerNumber = f.producerNumber->text();
    for (int i = 0; i < int(f.pregnancy.size()); ++i)
        page.pregnancy[i] = f.pregnancy[i]->text();
    return page;
}

// Collects the other data and two sets of flags, one for the person and one for the month. Two of
// the flags are found by comparing a combo's text with a fixed caption, so renaming such an item
// in the window changes what is read here.
OtherData TfSzt1::otherDataValues() const
{
    const RecordFields& f = fields_;
    OtherData d;
    d.alkmin0 = positionOf(f.quality);
    d.alkmin1 = f.quality1->text();
    d.alkmin2 = f.relationCode->text();
    d.feor = f.feor->text();
    d.szemely2 = f.outsideId->text();
    d.jkorkedvKod = f.earlyRetirementCode->text();
    d.vegkiegho = f.severanceMonths->text();
    d.a08ba = f.monthlyReturn->text();
    d.bszamf = f.payrollKind->text();
    d.szemely08Apa = f.fatherNumber->text();
    // Any text but exactly "Igen", an empty one included, counts as no debt.
    d.debt = f.debt->currentText() == QLatin1String("Igen");
    d.sheet0809 = f.sheet0809->text();
    d.simplifiedKind = f.simplifiedKind->text();
    d.simplifiedColumnG = f.simplifiedColumnG->text();

    // Whether the time frame is used is read back from the button's caption. A sample with the
    // flag set supplies the caption to compare with, so the wording lives in PersonFlags alone.
    PersonFlags timeFrameUsed;
    timeFrameUsed.usesTimeFrame = true;
    // Read once for both sets: the family choice and rehab go into the person's flags and the
    // month's flags, and so cannot differ.
    const pagevalues::MonthFlagInput month = monthFlagValues();
    d.personFlags.guaranteedMinimum =
        f.guaranteedMinimum->currentText() == QStringLiteral("Garantált bérminimum");
    d.personFlags.assessmentChoice = f.assessmentChoice->text();
    d.personFlags.employerAssessment = f.noEmployerAssessment->isChecked();
    d.personFlags.adHocFamilyChoice = month.familyChoice;
    d.personFlags.rehab = month.rehab;
    d.personFlags.usesTimeFrame = f.timeFrame->text() == timeFrameUsed.timeFrameCaption();
    d.personFlags.relationship = f.relationship->isChecked();

    d.monthFlags.kata = month.kata;
    d.monthFlags.fourChildren = month.fourChildren;
    d.monthFlags.adHocFamilyChoice = month.familyChoice;
    d.monthFlags.rehab = month.rehab;
    d.monthFlags.noMinimumBase = month.noMinimumBase;
    d.monthFlags.under25 = month.under25;
    d.monthFlags.mothersUnder30 = month.mothersUnder30;
    return d;
}

// The type is -1 when none is chosen and the date is invalid when the field is empty. The row id
// comes from a label and is 0 when that holds no number.
SeriesEntry TfSzt1::seriesValues() const
{
    const RecordFields& f = fields_;
    SeriesEntry entry;
    entry.typeIndex = f.seriesType->currentIndex();
    entry.code = f.seriesCode->text();
    entry.from = dateOf(f.seriesFrom);
    entry.rowId = f.seriesId->text().trimmed().toInt();
    return entry;
}

// Reads the set of qualification fields without a slot number, in the same form as a slot of
// addressValues: id first, 0 when its label holds no number, then the three texts as typed.
Qualification TfSzt1::qualificationValues() const
{
    const RecordFields& f = fields_;
    return Qualification{f.qualificationId->text().trimmed().toInt(), f.qualification->text(),
                         f.institution->text(), f.document->text()};
}
