/*
 * Leads the record window through the entry of a new person, from the identity dialog to the
 * stored record. The constructor puts accept() in place of the window's page saves and keeps the
 * former ones, so the same buttons serve both kinds of person; the edit state's new-person flag
 * decides which path runs. start() gets the dialog's result and fillAccepted() turns it into
 * filled fields, a reserved id and that flag. The accept buttons then move from page to page until
 * create() writes the person, runs the kept saves and clears the flag. entry_ and the hidden name
 * fields carry the identity from the dialog to create().
 */
#include "personnel/newperson/NewPersonEntry.h"

#include "core/filter/Tfksztszures.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/newperson/NewPersonDefaults.h"
#include "personnel/newperson/TFSztfelveSZ.h"
#include "personnel/record/NamedFields.h"
#include "personnel/saves/AddressBook.h"
#include "personnel/saves/EmploymentSave.h"
#include "personnel/saves/NewPersonAccept.h"
#include "personnel/saves/SaveFailure.h"
#include "platform/clock/Clock.h"
#include "platform/data/Connection.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <utility>

namespace {

using namedfields::child;

// Both the birth date fields' text and its default "1900.01.01" follow this pattern, without a
// closing dot.
const QString dateFormat = QStringLiteral("yyyy.MM.dd");

// Writes to a line edit or, when no line edit has the name, to a label, so the name must belong to
// one of the two. A line edit's text is cut to the field's own length because setText() of a
// program would otherwise rely on the field to shorten it; a label takes the text whole.
void setText(TfSzt1& window, const QString& name, const QString& text)
{
    if (auto* e = window.findChild<QLineEdit*>(name))
        e->setText(text.left(e->maxLength()));
    else
        child<QLabel>(window, name)->setText(text);
}

// An index past the end falls back to the last item: index 1 in a combo with one item selects item
// 0. In an empty combo the result is -1, which is Qt's "nothing selected".
void setIndex(TfSzt1& window, const QString& name, int index)
{
    if (auto* c = child<QComboBox>(window, name))
        c->setCurrentIndex(c->count() > index ? index : c->count() - 1);
}

} // namespace

NewPersonEntry::NewPersonEntry(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    setObjectName(QStringLiteral("NewPersonEntry"));
    // The name parts of the new person, kept hidden as the record keeps them.
    const char* const nameParts[] = {"eNev_Elo", "eNev_Ker1", "eNev_Ker2"};
    // The length of 20 equals that of the dialog's name fields, so a part passes through uncut.
    // The window is the parent and deletes the fields; nameParts_ only points to them.
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(&window);
        e->setObjectName(QString::fromLatin1(nameParts[i]));
        e->setMaxLength(20);
        e->hide();
        nameParts_[i] = e;
    }
    window.setNewPersonEntry([this] { start(); });
    const TfSzt1::SavePage pages[] = {TfSzt1::SavePage::Employment, TfSzt1::SavePage::Address,
                                      TfSzt1::SavePage::Contribution, TfSzt1::SavePage::Tax};
    // The former save has to be fetched before it is replaced, or accept() would end up calling
    // itself for a stored person. The position in pages[] is also the number accept() compares
    // with the edit state's page constants and the index into storedSaves_, so the order of the
    // array must not change alone.
    for (int page = 0; page < 4; ++page) {
        storedSaves_[page] = window.pageSave(pages[page]);
        window.setPageSave(pages[page], [this, page] { return accept(page); });
    }
    // The contribution fields open the contribution page's accept panel on a click, before any change.
    for (const char* name : {"eDej_s", "eDep_s", "eDnj_s", "eDtb_s", "eDtd_s",    "eMvj_s",     "eDtk_s",
                             "eVaj_s", "eMej_s", "eMep_s", "eMnj_s", "eMmj_s",    "eMsh_s",     "eKiva_s",
                             "eEuh",   "eEkho",  "eTajsz", "cbEuh4", "cbJfizmin", "cbJkorkedv", "cbKata"}) {
        if (auto* field = child<QWidget>(window, QString::fromLatin1(name)))
            field->installEventFilter(this);
    }
    // A stored person shown again (after a creation or a cancelled entry) has its birth date open.
    connect(&window, &TfSzt1::personShown, this, [this] {
        // During the entry of a new person the field is left as it is, because fillAccepted()
        // locks it when the tax id has given the date.
        if (!window_.editState().isNewPerson())
            if (auto* birth = child<QLineEdit>(window_, QStringLiteral("dtSzuldat")))
                birth->setEnabled(true);
    });
}

bool NewPersonEntry::eventFilter(QObject* watched, QEvent* event)
{
    // The click is only watched, not used up: the base class gets the event afterwards, so the
    // field still receives the cursor or toggles as usual.
    if (event->type() == QEvent::MouseButtonPress)
        openContributionPanel();
    return QObject::eventFilter(watched, event);
}

// Gives the contribution page its accept button at the first click. A read-only window and one
// whose change tracking is not armed are left alone.
void NewPersonEntry::openContributionPanel()
{
    if (window_.isReadOnly() || !window_.editState().isTrackingArmed())
        return;
    // Editing starts and the panel shows; the edit state is not applied, so the list stays usable until
    // a change applies it.
    if (!window_.editState().isEditing())
        window_.editState().startRow(EditState::RowMode::None);
    // The panel is found by name, "pRendben" followed by the numeric value of the page in
    // SavePage, so renumbering that enum would break the look-up.
    const QString panel =
        QStringLiteral("pRendben") + QString::number(static_cast<int>(TfSzt1::SavePage::Contribution));
    if (auto* p = child<QWidget>(window_, panel)) {
        p->setVisible(true);
        p->setEnabled(true);
    }
}

// Prefers the dialog the context knows; otherwise the record window gets one of its own, made on
// the first call and found by its object name on later ones. Since the same dialog serves many
// entries, start() has to call Init() each time to remove the previous input.
TFSztfelveSZ& NewPersonEntry::dialog()
{
    if (auto* d = context_.find<TFSztfelveSZ>(QStringLiteral("TFSztfelveSZ")))
        return *d;
    auto* own = window_.findChild<TFSztfelveSZ*>(QStringLiteral("TFSztfelveSZ"));
    if (!own) {
        own = new TFSztfelveSZ(context_, &window_);
        // A widget with a parent would be drawn inside it; this flag makes the dialog a window of
        // its own while the record window still owns it.
        own->setWindowFlag(Qt::Window);
    }
    return *own;
}

bool NewPersonEntry::autoNumbering() const
{
    return context_.dataModule->GetSetting(QStringLiteral("PWAUTOT")).trimmed() == QLatin1String("I");
}

// The lowest number automatic numbering may give. An empty, non-numeric, zero or negative setting
// yields 1, so the result is at least 1, and create() can use 0 to say that numbering is manual.
int NewPersonEntry::autoNumberFrom() const
{
    const int from = context_.dataModule->GetSetting(QStringLiteral("PWAUTOTTOL")).trimmed().toInt();
    return from > 0 ? from : 1;
}

// Checks what an entry needs, asks for the identity and hands an accepted result on. Each early
// return comes before fillAccepted(), so neither the fields nor the new-person flag have been
// touched by then.
void NewPersonEntry::start()
{
    // A read-only session enters nobody (drawing the reserved id would already write).
    if (window_.isReadOnly())
        return;
    TDataModule1& dm = *context_.dataModule;
    // The insurance-relationship code is checked here and written only once the dialog is accepted, so
    // a cancelled entry leaves the shown person's fields as they were.
    const QString relationCode = dm.GetSetting(QStringLiteral("PW1ALKMIN2"));
    if (relationCode.trimmed().isEmpty()) {
        context_.dialogs().information(noRelationCodeMessage);
        window_.ApplyEditState();
        return;
    }
    if (auto* pages = child<QTabWidget>(window_, QStringLiteral("PageControl1")))
        pages->setCurrentIndex(EditState::EmploymentPage);
    TFSztfelveSZ& d = dialog();
    d.move(window_.pos());
    // With automatic numbering the dialog receives a number and locks its number field; an empty
    // proposal leaves the field open for typing. The number is a proposal only: create() shows the
    // one that the creation returns.
    const QString proposed =
        autoNumbering()
            ? QString::number(PersonCreation::nextPersonnelNumber(dm.adoPeldany, autoNumberFrom()))
            : QString();
    d.Init(proposed);
    d.showModal();
    // The result is read after the modal dialog has closed and is a copy, so a later Init() of the
    // dialog does not change it.
    const TFSztfelveSZ::Result result = d.GetResult();
    if (!result.accepted)
        return;
    fillAccepted(result.entry, result.copied);
}

// Turns the accepted dialog into an open entry. The order matters: the identity is kept first, the
// fields are filled next, the birth date is settled after that, and only then is the person marked
// as new and the row started.
void NewPersonEntry::fillAccepted(const NewEmployeeEntry& entry, const std::optional<PersonalData>& copied)
{
    TDataModule1& dm = *context_.dataModule;
    // create() takes the number, prefix, name and FEOR code from entry_, and applyDefaults()
    // further down reads category_, so both are set before any field is filled.
    entry_ = entry;
    category_ = entry.category;
    // Drawn before the first field is written: if this call throws, the fields of the person shown
    // until now are still intact.
    const int reserved = dm.NextId();
    window_.loadQuietly([&] {
        // The personal fields start empty, or with the data taken over from the stored person.
        const PersonalData none;
        // Without a copy an empty PersonalData is used, so the same lines that fill the fields
        // also clear what the previous person left in them.
        const PersonalData& d = copied ? *copied : none;
        // A date that is missing or cannot be read is invalid in Qt and becomes 1900.01.01, so the
        // field holds a readable date in either case.
        setText(window_, QStringLiteral("dtSzuldat"),
                d.birth.isValid() ? d.birth.toString(dateFormat) : QStringLiteral("1900.01.01"));
        setText(window_, QStringLiteral("eSzulhirsz"), d.birthPostcode);
        setText(window_, QStringLiteral("eSzulh"), d.birthPlace);
        setText(window_, QStringLiteral("eAnev"), d.motherName);
        setText(window_, QStringLiteral("eLnev"), d.birthName);
        setText(window_, QStringLiteral("eAllamp"), d.citizenship);
        const char* const mother[] = {"eAnev_vez", "eAnev_Ker1", "eAnev_Ker2"};
        const char* const birthName[] = {"eLnev_Vez", "eLnev_Ker1", "eLnev_Ker2"};
        for (int i = 0; i < 3; ++i) {
            setText(window_, QString::fromLatin1(mother[i]), d.motherNameParts[i]);
            setText(window_, QString::fromLatin1(birthName[i]), d.birthNameParts[i]);
        }
        // The stored value counts from 1 and the combo from 0: sex 2 selects item 1. A stored 0 is
        // skipped, as it would give -1 and clear the selection.
        if (copied && d.sex > 0)
            setIndex(window_, QStringLiteral("cbNeme"), d.sex - 1);

        // The window keeps the reserved id from here on; showEnteredAddresses() looks for the
        // addresses under it and create() gives it to the person.
        window_.startNewPersonIds(reserved);
        setText(window_, QStringLiteral("lKod"), entry.number.trimmed());
        setText(window_, QStringLiteral("lEnev"), entry.prefix);
        setText(window_, QStringLiteral("lNev"), entry.name);
        setText(window_, QStringLiteral("eAdosz"), entry.taxId);
        setText(window_, QStringLiteral("eTajsz"), entry.taj);
        setText(window_, QStringLiteral("eFeor"), entry.feor);
        const QString parts[] = {entry.familyName, entry.givenName1, entry.givenName2};
        const char* const address[] = {"e2Nev_Vez", "e2Nev_Ker1", "e2Nev_Ker2"};
        // Each part goes to two places: the hidden field, from which create() builds the person,
        // and the visible field of the address page.
        for (int i = 0; i < 3; ++i) {
            nameParts_[i]->setText(parts[i].left(nameParts_[i]->maxLength()));
            setText(window_, QString::fromLatin1(address[i]), parts[i]);
        }
        setText(window_, QStringLiteral("e2Nev"), entry.name);
        if (auto* euh4 = child<QCheckBox>(window_, QStringLiteral("cbEuh4")))
            euh4->setChecked(false);
        setText(window_, QStringLiteral("eNytszam"), QString());
        setText(window_, QStringLiteral("eOsterm_ig"), QString());
        setText(window_, QStringLiteral("eAlkmin2"), dm.GetSetting(QStringLiteral("PW1ALKMIN2")));
        applyDefaults();
    });
    // A tax id of ten characters gives the birth date; the date then follows the tax id.
    auto* birth = child<QLineEdit>(window_, QStringLiteral("dtSzuldat"));
    // An earlier entry may have locked the field, so it is opened first and locked again only if
    // this tax id gives a date.
    if (birth)
        birth->setEnabled(true);
    // A shorter tax id is not sent to the procedure; the birth date then stays as filled above and
    // can be edited.
    if (entry.taxId.trimmed().size() == 10 && birth) {
        platform::StoredProc derive(dm.adoPeldany, QStringLiteral("ZRK_bf_adosztoszuldat"));
        derive.declareParameters();
        derive.param(QStringLiteral("@adosz")).setValue(entry.taxId);
        derive.param(QStringLiteral("@szuldat")).setValue(QStringLiteral("2011.01.01"));
        derive.execProc();
        // The added dot makes the procedure's text fit the pattern, which ends in one:
        // "1980.05.17" becomes "1980.05.17." and is read. Text that is no date gives an invalid
        // QDate, and the field keeps its former value and stays open.
        const QDate derived = QDate::fromString(
            derive.param(QStringLiteral("@szuldat")).asString().trimmed() + QLatin1Char('.'),
            QStringLiteral("yyyy.MM.dd."));
        if (derived.isValid()) {
            // The derived date replaces one copied from the stored person, because this step runs
            // after the copy.
            window_.loadQuietly([&] { birth->setText(derived.toString(dateFormat)); });
            birth->setEnabled(false);
        }
    }
    // From this line on accept() steps through the pages instead of running the stored saves, so
    // it comes after the filling is complete.
    window_.editState().setNewPerson(true);
    window_.startPageRow(EditState::RowMode::None);
    if (auto* relation = child<QComboBox>(window_, QStringLiteral("cbjogvi")))
        relation->setFocus();
}

// Sets the start values of the employment, address, contribution and tax fields. It runs inside
// the quiet load of fillAccepted() and needs category_ to be set, since the contribution rates are
// read for that kind of employee.
void NewPersonEntry::applyDefaults()
{
    // Employment: first relation, staff category 1, entry 1919.01.01, open exit, wage 0 per the first unit.
    setIndex(window_, QStringLiteral("cbjogvi"), 0);
    setIndex(window_, QStringLiteral("cballom"), 1);
    setText(window_, QStringLiteral("dtBelep"), QStringLiteral("1919.01.01"));
    setText(window_, QStringLiteral("dtKilep"), QStringLiteral("9999.12.31"));
    setText(window_, QStringLiteral("eBesbero"), QStringLiteral("0"));
    setIndex(window_, QStringLiteral("cbBesberj"), 0);
    setIndex(window_, QStringLiteral("cbMunkarend"), 0);
    setText(window_, QStringLiteral("eMrendn"), QStringLiteral("0"));
    setText(window_, QStringLiteral("eMrendr"), QStringLiteral("0"));
    for (const char* name : {"eAcimi", "eAcimv", "eAcimu", "eIcimi", "eIcimv", "eIcimu", "eLcimi", "eLcimv",
                             "eLcimu", "eTel1", "eEmail"})
        setText(window_, QString::fromLatin1(name), QString());
    // The rates of the kind of new employee.
    TDataModule1& dm = *context_.dataModule;
    const NewPersonDefaults d =
        NewPersonDefaults::read([&dm](const QString& key) { return dm.GetSetting(key); }, category_);
    // A setting that comes back empty empties its field, so no rate of the person shown before is
    // carried into the new record.
    for (const auto& [field, value] : d.fields)
        setText(window_, field, value);
    // Taxation.
    setIndex(window_, QStringLiteral("cbAdomod"), 1);
    for (const char* name : {"eUtsor", "eAkado", "eAkado2012", "eNyugdij", "eK_gyerek", "eTesti",
                             "eTesti_Alap", "eFrisshazas_alap", "eAk100ig"})
        setText(window_, QString::fromLatin1(name), QString());
    setIndex(window_, QStringLiteral("cbAdojo"), d.taxCreditIndex);
    setIndex(window_, QStringLiteral("cbAdojo5"), d.taxCredit3Index);
}

// Stands behind the accept buttons of all four pages and answers whether something was saved. For
// a new person the employment and the address page both lead to contributions, contributions lead
// to taxation, and the remaining page creates the person. For a stored person the kept save
// decides, and a page without one reports that it is not available.
bool NewPersonEntry::accept(int page)
{
    if (!window_.editState().isNewPerson()) {
        if (!storedSaves_[page]) {
            context_.dialogs().information(TfSzt1::notAvailableMessage);
            return false;
        }
        return storedSaves_[page]();
    }
    switch (page) {
    case EditState::EmploymentPage:
    case EditState::AddressPage:
        return stepTo(EditState::ContributionPage);
    case EditState::ContributionPage:
        return stepTo(EditState::TaxPage);
    default:
        return create();
    }
}

// Moves a new person's entry on to the given page.
bool NewPersonEntry::stepTo(int page)
{
    if (auto* pages = child<QTabWidget>(window_, QStringLiteral("PageControl1")))
        pages->setCurrentIndex(page);
    window_.ApplyEditState();
    // Nothing is saved yet: the entry stays open.
    return false;
}

// Writes the new person and reports true only after the commit. The address summaries come first
// because the later saves read them from the page's fields; a failed read stops here, before a
// transaction exists, and the entry stays open.
bool NewPersonEntry::create()
{
    TDataModule1& dm = *context_.dataModule;
    if (!showEnteredAddresses())
        return false;
    const EmploymentInput employment = window_.employmentValues();
    NewPerson p;
    p.personId = window_.reservedPersonId();
    // The identity comes from the accepted dialog, while the entry, exit and birth dates come from
    // the record's fields and so include changes made since. toInt() gives 0 for text that is no
    // number, here and for the FEOR code below.
    p.number = entry_.number.trimmed().toInt();
    p.prefix = entry_.prefix;
    p.name = entry_.name;
    p.nameLast = nameParts_[0]->text();
    p.nameFirst1 = nameParts_[1]->text();
    p.nameFirst2 = nameParts_[2]->text();
    p.entry = employment.entry;
    p.exit = employment.exit;
    p.birth = employment.birth;
    // The two qualities are read from the visible fields, so what was changed on the contribution
    // page after the defaults is what gets stored.
    const Occupation occupation{window_.fields().quality1->text(), window_.fields().relationCode->text(),
                                entry_.feor.trimmed().toInt()};

    // The person and every page of it, or nothing: the pages' saves join the creation's transaction.
    NewPersonAccept::Result result;
    bool created = false;
    {
        // The guard must outlive every save below. commit() is reached only at the end of the try
        // block; both catch branches leave the scope without it.
        platform::TransactionGuard transaction(dm.adoPeldany);
        try {
            // The last argument is the number to start from, at least 1, or 0 when the typed
            // number is to be used.
            result = NewPersonAccept(
                         dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText(), UserName(),
                         window_.year(), window_.month())
                         .run(p, employment, occupation, autoNumbering() ? autoNumberFrom() : 0);
            // The page saves work on the created person.
            window_.setCreatedPersonId(p.personId);
            setText(window_, QStringLiteral("lKod"), QString::number(result.number));
            window_.loadQuietly([&] { setText(window_, QStringLiteral("e2Nev"), p.name); });
            // These failures are shown but do not end the creation: the page saves and the commit
            // still follow.
            for (const QString& failure : std::as_const(result.failures))
                context_.dialogs().error(failure);
            // The employment page is not in the list because its values already went into run()
            // above.
            for (int page : {EditState::AddressPage, EditState::ContributionPage, EditState::TaxPage}) {
                if (storedSaves_[page])
                    storedSaves_[page]();
            }
            transaction.commit();
            created = true;
        } catch (const PersonCreation::CreationError& e) {
            context_.dialogs().error(e.message);
        } catch (...) {
            window_.setCreatedPersonId(0);
            throw;
        }
    }
    // The window must not keep the id of a person that was not committed. The new-person flag
    // stays set, so the next accept on the tax page comes back to create().
    if (!created) {
        window_.setCreatedPersonId(0);
        return false;
    }
    // Cleared before the list is shown: from now on the buttons run the stored saves, and the
    // handler for a shown person opens the birth date again.
    window_.editState().setNewPerson(false);
    category_ = 0;
    showInList(result.number);
    return true;
}

// Brings the three kinds of address from the database into the address page's fields, one kind at
// a time. A read error is reported with the kind and the time and ends the method with false, so
// create() stores nothing.
bool NewPersonEntry::showEnteredAddresses()
{
    // The address dialog wrote the new person's addresses under the reserved id; the person row
    // takes their summaries from the address page's fields.
    AddressBook book(context_.dataModule->adoPeldany, UserIdText());
    for (const QString& kind : {QStringLiteral("AL"), QStringLiteral("ID"), QStringLiteral("LE")}) {
        Address a;
        try {
            a = book.read(window_.reservedPersonId(), kind);
        } catch (const platform::DbError& e) {
            context_.dialogs().error(savefailure::prefix + QStringLiteral("A1/2") + kind +
                                     savefailure::twoMessages + QLatin1Char('\n') +
                                     platform::Clock::now().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")) +
                                     QLatin1Char('\n') + e.message());
            return false;
        }
        // Joins the non-empty parts with single blanks, so a missing one leaves no gap: street
        // "Fő", kind "utca", number "12" and door "3" give "Fő utca 12 3". The joined text is cut
        // to 30 characters.
        QStringList parts;
        for (const QString& part : {a.street, a.kind, a.number, a.building, a.stair, a.floor, a.door}) {
            if (!part.trimmed().isEmpty())
                parts << part.trimmed();
        }
        const QStringList columns = AddressBook::summaryColumns(kind);
        // These values stand in the order of the column names: postcode, city, rest of the
        // address. summaryColumns() must supply three names, each known to the address fields.
        const QString values[] = {a.postcode.trimmed(), a.city.trimmed(),
                                  parts.join(QLatin1Char(' ')).left(30)};
        window_.loadQuietly([&] {
            for (int i = 0; i < 3; ++i)
                window_.fields().address.value(columns.at(i))->setText(values[i]);
        });
    }
    return true;
}

// Selects the new person in the refreshed list. If the row is missing, the filter window's ticks
// and the list's condition are both reset, so that they agree, and the search is repeated; if it
// is still missing, the selection is left alone.
void NewPersonEntry::showInList(int number)
{
    window_.refreshList();
    int row = lastListRowOf(number);
    if (row < 0) {
        // The list is filtered so that the new person is not in it: all persons again.
        if (auto* filter = context_.find<Tfksztszures>(QStringLiteral("Tfksztszures")))
            filter->ClearCallerChecks(QStringLiteral("USZT1"));
        window_.applyFilterCondition(query::Condition());
        row = lastListRowOf(number);
    }
    if (row >= 0)
        window_.selectListRow(row);
}

// Searches the whole first column and keeps the last match, since one number can stand in several
// rows. The text has to be the plain decimal form: "12" matches 12, "0012" does not. The answer is
// -1 for no match or no list.
int NewPersonEntry::lastListRowOf(int number) const
{
    auto* grid = child<QTableView>(window_, QStringLiteral("DBGrid1"));
    if (!grid || !grid->model())
        return -1;
    const QAbstractItemModel* model = grid->model();
    int found = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString().trimmed() == QString::number(number))
            found = row;
    }
    return found;
}

void ConnectNewPersonEntry(TfSzt1& window, const WindowContext& context)
{
    // The entry works through the data module without testing it again, so without one the window
    // keeps its own page saves.
    if (!context.dataModule)
        return;
    // The constructor makes the window the parent, which deletes the object; no pointer needs to
    // be kept.
    new NewPersonEntry(window, context);
}
