/*
 * Connects the address, contribution, tax and qualification pages of the person window to their
 * saves, and the address buttons and postcode fields to their handlers. A page's callback reads
 * the values from the window when it is called, builds a short-lived save object on the shared
 * connection and returns whether the page was accepted. ConnectPageSaves checks the data module
 * once, and the callbacks then use it without a further check.
 */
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

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Copies the data module's pointer into the function, so the result does not depend on the context
// reference; the module itself must outlive it.
std::function<int()> idSource(const WindowContext& context)
{
    TDataModule1* dm = context.dataModule;
    return [dm] { return dm->NextId(); };
}

bool saveAddress(TfSzt1& window, const WindowContext& context)
{
    const AddressPage page = window.addressValues();
    const QString change = AddressSave::nameChangeMessage(page);
    // This is a notice, not a question: the save follows whatever the text says.
    if (!change.isEmpty())
        context.dialogs().information(change);
    AddressSave(context.dataModule->adoPeldany, idSource(context), UserIdText())
        .save(window.personId(), page);
    return true;
}

bool saveContributions(TfSzt1& window, const WindowContext& context)
{
    ContributionSave(context.dataModule->adoPeldany, UserIdText())
        .save(window.personId(), window.year(), window.month(), window.contributionValues());
    return true;
}

bool saveTax(TfSzt1& window, const WindowContext& context)
{
    const QStringList failures =
        TaxSave(context.dataModule->adoPeldany, idSource(context), UserIdText())
            .save(window.personId(), window.year(), window.month(), window.taxValues());
    // The failures are shown after the save has returned and do not refuse the page.
    for (const QString& failure : failures)
        context.dialogs().error(failure);
    return true;
}

// "Rendben" of "Szakképzettség": a complete entry is inserted or updates its row; "Törlés" removes
// the selected row after the question.
bool saveQualification(TfSzt1& window, const WindowContext& context)
{
    PersonContacts contacts(context.dataModule->adoPeldany, idSource(context), UserIdText());
    const int person = window.personId();
    Qualification entry = window.qualificationValues();
    const int rowId = entry.id;
    const EditState::RowMode mode = window.editState().rowMode();
    if (mode == EditState::RowMode::DeleteRow) {
        // Without a selected row, or when the question is declined, nothing is removed and the
        // page still counts as handled.
        if (rowId != 0 && context.dialogs().confirm(QStringLiteral("Valóban töröljem ?")))
            contacts.removeQualification(person, rowId);
        return true;
    }
    // The fields may still carry the id of the row selected before; clearing it makes the entry a
    // new row instead of an update of that one.
    if (mode == EditState::RowMode::NewRow)
        entry.id = 0;
    // A negative result means complete; otherwise it is an index into the array below, whose order
    // must therefore match the one firstMissing checks in.
    const int missing = PersonContacts::firstMissing(entry);
    if (missing >= 0) {
        const RecordFields& f = window.fields();
        QLineEdit* const fields[] = {f.qualification, f.institution, f.document};
        window.refuseField(fields[missing], PersonContacts::requiredMessage);
        return false;
    }
    contacts.storeQualification(person, entry);
    return true;
}

// The "..." buttons of the address page: the address dialog for the person (the reserved id while a
// new person is entered), then the person again with the new summary.
void openAddress(TfSzt1& window, const WindowContext& context, const QString& kind)
{
    const bool newPerson = window.editState().isNewPerson();
    // A person still being entered has no saved id yet, so the addresses are attached to the
    // reserved one. For the same reason the reload at the end is skipped.
    const int person = newPerson ? window.reservedPersonId() : window.personId();
    // Declared ahead of the dialog pointer so that a dialog placed in it stays alive until the
    // function ends.
    std::unique_ptr<TfCimkarb> own;
    TfCimkarb* dialog = context.findOrMake(own);
    dialog->Init(person, kind, window.fields().headerName->text(), window.fields().headerNumber->text());
    dialog->showModal();
    if (!newPerson)
        window.ReloadPerson();
}

// A postcode field fills its city field as the user changes it; a person's load fills the postcode
// before the city, so a stored city always wins.
void connectPostcode(const WindowContext& context, QLineEdit* code, QLineEdit* city)
{
    // textEdited is emitted for typing but not for setText, so filling the fields from code starts
    // no lookup. With the city field as context object, the connection ends when either field is
    // destroyed.
    QObject::connect(code, &QLineEdit::textEdited, city, [code, city, context] {
        platform::runGuarded([&] {
            PostcodeRegister postcodes(context.dataModule->adoPeldany);
            const QString shown = PostcodeRegister::cityForRecord(
                code->text(), city->text(), [&postcodes](const QString& c) { return postcodes.city(c); });
            // Setting an unchanged text would still reset the field's cursor and undo history.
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
    const RecordFields& f = window.fields();
    // The kinds run parallel to the address buttons, so the order of both has to change together.
    const char* const kinds[] = {"AL", "ID", "LE"};
    for (int i = 0; i < 3; ++i) {
        const QString k = QString::fromLatin1(kinds[i]);
        QObject::connect(f.addressButtons[i], &QPushButton::clicked, &window, [&window, context, k] {
            platform::runGuarded([&] { openAddress(window, context, k); });
        });
    }
    const std::pair<const char*, const char*> postcodes[] = {
        {"acimi", "acimv"}, {"icimi", "icimv"}, {"lcimi", "lcimv"}};
    // Fields are looked up by column name, postcode first and city second; swapping a pair would
    // make the city field drive the postcode.
    for (const auto& [code, city] : postcodes)
        connectPostcode(context, f.address.value(QString::fromLatin1(code)),
                        f.address.value(QString::fromLatin1(city)));
    // The birth fields are not in the address map but get the same behaviour.
    connectPostcode(context, f.birthPostcode, f.birthPlace);
}
