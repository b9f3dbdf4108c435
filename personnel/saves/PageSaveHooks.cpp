#include "personnel/saves/PageSaveHooks.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/AddressSave.h"
#include "personnel/saves/ContributionSave.h"
#include "personnel/saves/PostcodeRegister.h"
#include "personnel/saves/TaxSave.h"
#include "personnel/saves/TfCimkarb.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

// The record's controls by name; a missing control reads as empty.
class Controls {
public:
    explicit Controls(TfSzt1& window) : window_(window) {}

    QString text(const QString& name) const
    {
        if (auto* e = window_.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* l = window_.findChild<QLabel*>(name))
            return l->text();
        return {};
    }
    bool checked(const QString& name) const
    {
        auto* b = window_.findChild<QAbstractButton*>(name);
        return b && b->isChecked();
    }
    int index(const QString& name) const
    {
        auto* c = window_.findChild<QComboBox*>(name);
        return c ? c->currentIndex() : -1;
    }

private:
    TfSzt1& window_;
};

// The name of a field of a column: "e" and the column with a capital first letter.
QString fieldOf(const QString& column)
{
    return QStringLiteral("e") + column.left(1).toUpper() + column.mid(1);
}

pagevalues::MonthFlagInput monthFlags(const Controls& c)
{
    pagevalues::MonthFlagInput f;
    f.kata = c.checked(QStringLiteral("cbKata"));
    f.fourChildren = c.checked(QStringLiteral("cbNegygyerekes"));
    for (int i = 0; i < 3; ++i) {
        if (c.checked(QStringLiteral("rgCsk_Esetibe") + QString::number(i)))
            f.familyChoice = i;
    }
    f.rehab = c.text(QStringLiteral("eRehab")).trimmed() == QLatin1String("I");
    f.noMinimumBase = c.checked(QStringLiteral("cb301kell"));
    f.under25 = c.checked(QStringLiteral("cb25evalatti"));
    f.mothersUnder30 = c.checked(QStringLiteral("cb30evalattianyak"));
    return f;
}

std::function<int()> idSource(const WindowContext& context)
{
    TDataModule1* dm = context.dataModule;
    return [dm] { return dm->NextId(); };
}

bool saveAddress(TfSzt1& window, const WindowContext& context)
{
    const Controls c(window);
    AddressPage page;
    for (int i = 0; i < AddressSave::summaryColumns.size(); ++i)
        page.summary[i] = c.text(fieldOf(AddressSave::summaryColumns.at(i)));
    page.headerName = c.text(QStringLiteral("lNev"));
    page.name = c.text(QStringLiteral("e2Nev"));
    page.familyName = c.text(QStringLiteral("e2Nev_Vez"));
    page.givenName1 = c.text(QStringLiteral("e2Nev_Ker1"));
    page.givenName2 = c.text(QStringLiteral("e2Nev_Ker2"));
    page.phone = c.text(QStringLiteral("eTel1"));
    page.email = c.text(QStringLiteral("eEmail"));
    for (int slot = 1; slot <= PersonContacts::slotCount; ++slot) {
        const QString n = QString::number(slot);
        page.slots << Qualification{c.text(QStringLiteral("lSzakkId") + n).trimmed().toInt(),
                                    c.text(QStringLiteral("eSzakkepesites") + n),
                                    c.text(QStringLiteral("eIntezmeny") + n),
                                    c.text(QStringLiteral("eOkiratSzam") + n)};
    }
    const QString change = AddressSave::nameChangeMessage(page);
    if (!change.isEmpty())
        context.dialogs().information(change);
    AddressSave(context.dataModule->adoPeldany, idSource(context), UserIdText())
        .save(window.personIdText().toInt(), page);
    return true;
}

bool saveContributions(TfSzt1& window, const WindowContext& context)
{
    const Controls c(window);
    ContributionPage page;
    for (const QString& column : ContributionSave::rateColumns)
        page.rates.insert(column, c.text(fieldOf(column)));
    page.flags = monthFlags(c);
    page.minimumWageBase = c.checked(QStringLiteral("cbJfizmin"));
    page.earlyRetirement = c.checked(QStringLiteral("cbJkorkedv"));
    page.healthService = c.checked(QStringLiteral("cbEuh4"));
    page.healthContribution = c.text(QStringLiteral("eEuh"));
    page.allowanceType = std::max(0, c.index(QStringLiteral("cbStartTipus")));
    page.allowanceFrom = c.text(QStringLiteral("eStartTol"));
    page.allowanceCard = c.text(QStringLiteral("eStartTol2"));
    page.allowanceTo = c.text(QStringLiteral("eStartIg"));
    page.ekho = c.text(QStringLiteral("eEkho"));
    page.taj = c.text(QStringLiteral("eTajsz"));
    ContributionSave(context.dataModule->adoPeldany, UserIdText())
        .save(window.personIdText().toInt(), window.year(), window.month(), page);
    return true;
}

bool saveTax(TfSzt1& window, const WindowContext& context)
{
    const Controls c(window);
    TaxPage page;
    page.taxAdvanceIndex = c.index(QStringLiteral("cbAdomod"));
    page.taxCreditIndex = c.index(QStringLiteral("cbAdojo"));
    page.taxCredit3Index = c.index(QStringLiteral("cbAdojo5"));
    page.lastRegularIncome = c.text(QStringLiteral("eUtsor"));
    page.outsideIncome = c.text(QStringLiteral("eAkado"));
    page.outsideRate = c.text(QStringLiteral("eAkado2012"));
    page.familyAllowance = c.text(QStringLiteral("eK_gyerek"));
    page.disability = c.text(QStringLiteral("eTesti"));
    page.disabilityBase = c.text(QStringLiteral("eTesti_Alap"));
    page.freshMarriageBase = c.text(QStringLiteral("eFrisshazas_alap"));
    page.freshMarriageYear = c.text(QStringLiteral("eFrissEv"));
    page.freshMarriageMonth = c.text(QStringLiteral("eFrissHo"));
    page.creditLimit = c.text(QStringLiteral("eAk100ig"));
    page.flags = monthFlags(c);
    page.taxId = c.text(QStringLiteral("eAdosz"));
    page.pensionNumber = c.text(QStringLiteral("eNytszam"));
    page.producerNumber = c.text(QStringLiteral("eOsterm_ig"));
    page.pregnancy = {c.text(QStringLiteral("e15430")), c.text(QStringLiteral("e15410")),
                      c.text(QStringLiteral("e15411")), c.text(QStringLiteral("e15412")),
                      c.text(QStringLiteral("e15420")), c.text(QStringLiteral("e15421")),
                      c.text(QStringLiteral("e15422"))};
    const QStringList failures =
        TaxSave(context.dataModule->adoPeldany, idSource(context), UserIdText())
            .save(window.personIdText().toInt(), window.year(), window.month(), page);
    for (const QString& failure : failures)
        context.dialogs().error(failure);
    return true;
}

// "Rendben" of "Szakképzettség": a complete entry is inserted or updates its row; "Törlés" removes
// the selected row after the question.
bool saveQualification(TfSzt1& window, const WindowContext& context)
{
    const Controls c(window);
    PersonContacts contacts(context.dataModule->adoPeldany, idSource(context), UserIdText());
    const int person = window.personIdText().toInt();
    const int rowId = c.text(QStringLiteral("lSzakkId")).trimmed().toInt();
    const EditState::RowMode mode = window.editState().rowMode();
    if (mode == EditState::RowMode::DeleteRow) {
        if (rowId != 0 && context.dialogs().confirm(QStringLiteral("Valóban töröljem ?")))
            contacts.removeQualification(person, rowId);
        return true;
    }
    const Qualification entry{mode == EditState::RowMode::NewRow ? 0 : rowId,
                              c.text(QStringLiteral("eSzakkepesites")), c.text(QStringLiteral("eIntezmeny")),
                              c.text(QStringLiteral("eOkiratSzam"))};
    const int missing = PersonContacts::firstMissing(entry);
    if (missing >= 0) {
        context.dialogs().information(PersonContacts::requiredMessage);
        const char* const names[] = {"eSzakkepesites", "eIntezmeny", "eOkiratSzam"};
        if (auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(names[missing])))
            field->setFocus();
        return false;
    }
    contacts.storeQualification(person, entry);
    return true;
}

// The "..." buttons of the address page: the address dialog for the person (the reserved id while a
// new person is entered), then the person again with the new summary.
void openAddress(TfSzt1& window, const WindowContext& context, const QString& kind)
{
    const Controls c(window);
    const bool newPerson = window.editState().isNewPerson();
    const int person = newPerson ? c.text(QStringLiteral("lFoglalt")).toInt() : window.personIdText().toInt();
    std::unique_ptr<TfCimkarb> own;
    TfCimkarb* dialog = context.findOrMake(own);
    dialog->Init(person, kind, c.text(QStringLiteral("lNev")), c.text(QStringLiteral("lKod")));
    dialog->showModal();
    if (!newPerson)
        window.ReloadPerson();
}

// A postcode field fills its city field as the user changes it; a person's load fills the postcode
// before the city, so a stored city always wins.
void connectPostcode(TfSzt1& window, const WindowContext& context, const QString& codeName,
                     const QString& cityName)
{
    auto* code = window.findChild<QLineEdit*>(codeName);
    auto* city = window.findChild<QLineEdit*>(cityName);
    if (!code || !city)
        return;
    QObject::connect(code, &QLineEdit::textEdited, city, [code, city, context] {
        platform::runGuarded([&] {
            PostcodeRegister postcodes(context.dataModule->adoPeldany);
            const QString shown = PostcodeRegister::cityForRecord(
                code->text(), city->text(), [&postcodes](const QString& c) { return postcodes.city(c); });
            if (shown != city->text())
                city->setText(shown);
        });
    });
}

} // namespace

void ConnectPageSaves(TfSzt1& window, const WindowContext& context)
{
    if (!context.dataModule)
        return;
    window.setPageSave(TfSzt1::SavePage::Address,
                       [&window, context] { return saveAddress(window, context); });
    window.setPageSave(TfSzt1::SavePage::Contribution,
                       [&window, context] { return saveContributions(window, context); });
    window.setPageSave(TfSzt1::SavePage::Tax, [&window, context] { return saveTax(window, context); });
    window.setPageSave(TfSzt1::SavePage::Qualifications,
                       [&window, context] { return saveQualification(window, context); });
    const std::pair<const char*, const char*> buttons[] = {{"bAcim", "AL"}, {"bIcim", "ID"}, {"bLcim", "LE"}};
    for (const auto& [name, kind] : buttons) {
        if (auto* b = window.findChild<QPushButton*>(QString::fromLatin1(name))) {
            const QString k = QString::fromLatin1(kind);
            QObject::connect(b, &QPushButton::clicked, &window, [&window, context, k] {
                platform::runGuarded([&] { openAddress(window, context, k); });
            });
        }
    }
    const std::pair<const char*, const char*> postcodes[] = {
        {"eAcimi", "eAcimv"}, {"eIcimi", "eIcimv"}, {"eLcimi", "eLcimv"}, {"eSzulhirsz", "eSzulh"}};
    for (const auto& [code, city] : postcodes)
        connectPostcode(window, context, QString::fromLatin1(code), QString::fromLatin1(city));
}
