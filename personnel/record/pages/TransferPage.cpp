/*
 * Edits the transfer targets of one person: a grid lists them, the form beneath shows the selected
 * one, and save() adds, changes or deletes a single target. load() fills rows_ and the grid in the
 * same order, so a grid row is an index into rows_; showRow() carries that entry into the fields
 * and entered() carries the fields back into a TransferTarget. The row buttons set the row mode
 * through startRow(), and save() refuses to work without one. loading_ is raised while code writes
 * the fields, so that the change signals neither look up a city nor judge a half-filled form.
 */
#include "personnel/record/pages/TransferPage.h"

#include "core/session/DataModule.h"
#include "database/SchemaModel.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/record/pages/PayeeStores.h"
#include "personnel/record/pages/ReadWhenShown.h"
#include "personnel/saves/PostcodeRegister.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString table = QStringLiteral("zrk_utalas");

// A field as wide as its characters, taking no more than the page allows and the column holds.
QLineEdit* field(const QString& name, const QString& hint, int chars, const QString& column = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setToolTip(hint);
    // A width of 0, from a missing column name or an unknown width, leaves the limit at chars;
    // otherwise the smaller one wins, so 30 characters on a column of 25 allow 25.
    const int width = column.isEmpty() ? 0 : database::columnWidth(table, column);
    e->setMaxLength(width > 0 ? std::min(chars, width) : chars);
    // Multiplying before dividing keeps the integer rounding below one pixel: with an "n" of 7
    // pixels and 24 characters, 7 * 24 * 6 / 5 gives 201, plus 14 makes 215. Beyond 30 characters
    // the field grows no wider.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('n')) * std::min(chars, 30) * 6 / 5 +
                       14);
    return e;
}

// The button is found by its object name, "btnOk" followed by the numeric value of
// SavePage::Transfer, so the enum value and the name in the window must change together.
QWidget* acceptButton(TfSzt1& window)
{
    return namedfields::child<QWidget>(
        window, QStringLiteral("btnOk") + QString::number(static_cast<int>(TfSzt1::SavePage::Transfer)));
}

} // namespace

TransferPage::TransferPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    // Must come first: reads_ is handed content_, which build() creates.
    build();
    reads_ = new recordpage::ReadWhenShown(content_, [this] { load(); });
    connect(&window, &TfSzt1::personShown, this, platform::guarded([this] { reads_->personShown(); }));
    window.setPageSave(TfSzt1::SavePage::Transfer, [this] { return save(); });
}

QList<QWidget*> TransferPage::fields() const
{
    QList<QWidget*> f{code_, name_, bank_, account_, postcode_, city_, street_, purpose_, purpose2_};
    for (QPushButton* b : copyButtons_)
        f << b;
    return f;
}

TransferTargets TransferPage::targets() const
{
    return recordpage::transferTargets(context_);
}

int TransferPage::person() const
{
    return window_.personId();
}

void TransferPage::build()
{
    QGridLayout* g = nullptr;
    content_ = recordpage::gridPage(g);
    grid_ = recordpage::listGrid(
        QStringLiteral("DBGrid4"),
        {QStringLiteral("Kód"), QStringLiteral("Kedvezményezett"), QStringLiteral("Számlaszáma")});
    g->addWidget(grid_, 0, 0, 1, 5);

    code_ = field(QStringLiteral("eKodUtalas"), QString(), 4);
    // Owned by code_ and deleted with it. The upper bound 9999 matches the four characters the
    // field accepts.
    code_->setValidator(new QIntValidator(0, 9999, code_));
    name_ =
        field(QStringLiteral("eNevUtalas"), QStringLiteral("Utalási cél : Név"), 30, QStringLiteral("nev"));
    bank_ = new QComboBox;
    bank_->setObjectName(QStringLiteral("cbBankUtalas"));
    // Visible while no entry is current, which is the case when the list of banks is empty and the
    // index is -1.
    bank_->setPlaceholderText(QStringLiteral("Vegyen fel bankot a kódok közé"));
    bank_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    account_ = field(QStringLiteral("eBszamUtalas"), accountHint, 24, QStringLiteral("bszam"));
    postcode_ = field(QStringLiteral("eAcimiUtalas"), QStringLiteral("Utalási cím : Irányító szám"), 5,
                      QStringLiteral("acimi"));
    city_ = field(QStringLiteral("eAcimvUtalas"), QStringLiteral("Utalási cím : Város"), 20,
                  QStringLiteral("acimv"));
    street_ = field(QStringLiteral("eAcimuUtalas"), QStringLiteral("Utalási cím : utca, házszám"), 30,
                    QStringLiteral("acimu"));
    purpose_ = field(QStringLiteral("eSzovegUtalas"), QStringLiteral("Az utalás jogcíme"), 27,
                     QStringLiteral("szoveg"));
    purpose2_ = field(QStringLiteral("eSzoveg2Utalas"), QStringLiteral("Az utalás jogcíme"), 27,
                      QStringLiteral("szoveg2"));

    const auto label = [g](const QString& caption, const QString& name, int row) {
        auto* l = new QLabel(caption);
        l->setObjectName(name);
        g->addWidget(l, row, 0);
    };
    label(QStringLiteral("Kód :"), QStringLiteral("lKodUtalas"), 1);
    g->addWidget(code_, 1, 1);
    label(QStringLiteral("Kedvezményezett :"), QStringLiteral("lNevUtalas"), 2);
    g->addWidget(name_, 2, 1, 1, 2);
    label(QStringLiteral("Bank kód :"), QStringLiteral("lBankUtalas"), 3);
    g->addWidget(bank_, 3, 1, 1, 2);
    label(QStringLiteral("Számlaszám :"), QStringLiteral("lBszamUtalas"), 4);
    g->addWidget(account_, 4, 1, 1, 2);
    label(QStringLiteral("Cím :"), QStringLiteral("lCimUtalas"), 5);
    g->addWidget(postcode_, 5, 1);
    g->addWidget(city_, 5, 2);
    g->addWidget(street_, 6, 1, 1, 2);
    label(QStringLiteral("Közlemény :"), QStringLiteral("lSzovegUtalas"), 7);
    g->addWidget(purpose_, 7, 1, 1, 2);
    g->addWidget(purpose2_, 8, 1, 1, 2);

    // The person's own addresses into the payee address.
    auto* copies = new QWidget;
    auto* copyRow = new QVBoxLayout(copies);
    copyRow->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, const char*> kinds[] = {
        {"Állandó", "AL"}, {"Ideiglenes", "ID"}, {"Levelezési", "LE"}};
    // Paired with kinds by index, so both arrays need the same order and length as the loop's
    // three steps.
    const char* const names[] = {"butalascim_allando", "butalascim_ideiglenes", "butalascim_levelezesi"};
    for (int i = 0; i < 3; ++i) {
        auto* b = recordpage::namedButton(QString::fromUtf8(kinds[i].first), QString::fromLatin1(names[i]));
        // Captured by value below, because the click comes long after this loop variable is gone.
        const QString kind = QString::fromLatin1(kinds[i].second);
        connect(b, &QPushButton::clicked, this, platform::guarded([this, kind] { copyAddress(kind); }));
        copyButtons_ << b;
        copyRow->addWidget(b);
    }
    g->addWidget(copies, 5, 3, 3, 1, Qt::AlignTop);
    // Row 9 and column 4 hold no form field; they take up the spare space so that the fields stay
    // together at the top left.
    g->setRowStretch(9, 1);
    g->setColumnStretch(4, 1);

    buttons_ =
        recordpage::rowActions(QStringLiteral("pGombokUtalas"),
                               {QStringLiteral("bFelvitelUtalas"), QStringLiteral("bModositasUtalas"),
                                QStringLiteral("bTorlesUtalas")},
                               this, platform::guarded([this](EditState::RowMode mode) { startRow(mode); }));

    // The first argument is the new row, -1 when no cell is current, and showRow() then blanks the
    // form.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r) { showRow(r); });
    connect(account_, &QLineEdit::textChanged, this, platform::guarded([this] { checkAccount(); }));
    // These edits go through the city lookup, which ends in checkComplete(). The city field itself
    // is connected to the check alone, so typing a city does not start a lookup that could replace
    // it at once.
    for (QLineEdit* e : {name_, postcode_, street_, purpose_, purpose2_})
        connect(e, &QLineEdit::textChanged, this, platform::guarded([this] { postcodeHelp(); }));
    for (QLineEdit* e : {code_, city_})
        connect(e, &QLineEdit::textChanged, this, [this] { checkComplete(); });
    connect(bank_, &QComboBox::currentIndexChanged, this, [this] { checkComplete(); });
}

void TransferPage::load()
{
    const int shown = person();
    // The remembered target belongs to the previous person; reading the same person again keeps
    // it, so the selection survives a reload.
    if (shown != shownPerson_)
        keepId_ = 0;
    shownPerson_ = shown;
    // Stays empty without a person or without a data module, which leads to an empty grid and a
    // blank form.
    rows_.clear();
    // The targets came with the person's load; a person whose load is not the window's is read here.
    const PersonRecord& record = window_.currentRecord();
    if (shown > 0 && context_.dataModule && record.person.number(QStringLiteral("szem_id")) == shown) {
        for (const RowValues& row : record.transfers)
            rows_ << recordpage::transferTargetOf(row);
    } else if (shown > 0 && context_.dataModule) {
        rows_ = targets().list(shown);
    }
    int current = 0;
    {
        // Filling the grid and moving its current cell would otherwise run showRow() on
        // intermediate states. With the signals held back, the one call after this block is what
        // fills the form.
        QSignalBlocker block(grid_);
        QList<QStringList> cells;
        for (int r = 0; r < rows_.size(); ++r) {
            const TransferTarget& t = rows_.at(r);
            cells << QStringList{QString::number(t.code), t.name, t.account};
            // Matched by id, not by position, since rows may have come or gone: with ids 5, 8, 9
            // and keepId_ 8 the current row becomes 1. An id no longer in the list leaves row 0.
            if (t.id == keepId_)
                current = r;
        }
        if (recordpage::showRows(grid_, cells))
            grid_->resizeColumnsToContents();
        grid_->setCurrentCell(rows_.isEmpty() ? -1 : current, 0);
    }
    showRow(grid_->currentRow());
}

void TransferPage::showRow(int row)
{
    const bool has = row >= 0 && row < rows_.size();
    const TransferTarget t = has ? rows_.at(row) : TransferTarget{};
    // An empty selection leaves keepId_ untouched, so a later load() can still return to that
    // target.
    if (has)
        keepId_ = t.id;
    loading_ = true;
    window_.loadQuietly([&] {
        recordpage::showText(code_, has ? QString::number(t.code) : QString());
        recordpage::showText(name_, t.name);
        recordpage::showText(postcode_, t.postcode);
        recordpage::showText(city_, t.city);
        recordpage::showText(street_, t.street);
        recordpage::showText(account_, t.account);
        recordpage::showText(purpose_, t.purpose);
        recordpage::showText(purpose2_, t.purpose2);
        // The first bank, or the bank of the target's code.
        int index = bank_->count() > 0 ? 0 : -1;
        if (t.bank) {
            const int found = bank_->findData(*t.bank);
            if (found >= 0)
                index = found;
        }
        bank_->setCurrentIndex(index);
    });
    loading_ = false;
    // Called outright because setting an identical text emits no textChanged. For a number already
    // checked it costs no database call.
    checkAccount();
    // Needed separately: checkAccount() returns before its own completeness check when there is no
    // data module.
    checkComplete();
}

// The id comes from the grid's current row, not from a field, so the selection must stay on the
// target between pressing a row button and saving. Without a current row the id keeps its default.
TransferTarget TransferPage::entered() const
{
    TransferTarget t;
    const int row = grid_->currentRow();
    if (row >= 0 && row < rows_.size())
        t.id = rows_.at(row).id;
    t.personId = person();
    // Empty or non-numeric text becomes 0, as toInt() reports failure that way.
    t.code = code_->text().trimmed().toInt();
    t.name = name_->text();
    t.postcode = postcode_->text();
    t.city = city_->text();
    t.street = street_->text();
    t.account = account_->text();
    t.purpose = purpose_->text();
    t.purpose2 = purpose2_->text();
    // The bank stays unset when nothing is selected or the entry carries no data.
    if (bank_->currentIndex() >= 0 && bank_->currentData().isValid())
        t.bank = bank_->currentData().toInt();
    return t;
}

void TransferPage::startRow(EditState::RowMode mode)
{
    if (window_.isReadOnly())
        return;
    // The list has to belong to the person now shown before its current row is tested or used.
    reads_->ensureRead();
    // Changing and deleting need a selected target; a new row can start from an empty list.
    if (mode != EditState::RowMode::NewRow && grid_->currentRow() < 0)
        return;
    // The other two modes keep what showRow() put into the fields.
    if (mode == EditState::RowMode::NewRow) {
        loading_ = true;
        window_.loadQuietly([this] {
            for (QLineEdit* e : {code_, name_, account_, postcode_, city_, street_, purpose_, purpose2_})
                e->clear();
            bank_->setCurrentIndex(bank_->count() > 0 ? 0 : -1);
        });
        loading_ = false;
        checkAccount();
    }
    // checkComplete() reads the row mode, so it has to follow this call; a deletion enables the
    // button whatever the fields hold.
    window_.startPageRow(mode);
    checkComplete();
    if (mode != EditState::RowMode::DeleteRow)
        code_->setFocus();
}

// Runs on each change of the account text, even while loading_ is set, and turns the procedure's
// answer into the field's marking and tooltip.
void TransferPage::checkAccount()
{
    account_->setToolTip(accountHint);
    if (!context_.dataModule)
        return;
    // The answer depends on the number alone: a number shown again (the next person's or row's) keeps it.
    if (!checkedAccount_ || *checkedAccount_ != account_->text()) {
        platform::StoredProc check(context_.dataModule->adoPeldany, QStringLiteral("ZRK_ell_bankszamlaszam"));
        check.declareParameters();
        check.param(QStringLiteral("@bszam")).setValue(account_->text());
        check.param(QStringLiteral("@hibakod")).setValue(0);
        check.param(QStringLiteral("@hiba")).setValue(QString());
        check.execProc();
        // Remembered only once the call has come back: if it throws, the old number stays and the
        // next check asks again.
        checkedAccount_ = account_->text();
        accountCode_ = check.param(QStringLiteral("@hibakod")).value.toInt();
        accountFault_ = check.param(QStringLiteral("@hiba")).value.toString().trimmed();
    }
    // Answer 0 removes the marking, the listed fault codes mark the field with the procedure's own
    // text, and other codes leave the marking as it was.
    switch (accountCode_) {
    case 0:
        window_.clearInvalid(account_);
        account_->setToolTip(validAccountHint);
        break;
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
        window_.markInvalid(account_, accountFault_);
        break;
    default:
        break;
    }
    checkComplete();
}

// While a stored target is being shown the lookup is skipped, so its city appears as saved even if
// the register has another one for the postcode.
void TransferPage::postcodeHelp()
{
    if (!loading_ && context_.dataModule) {
        PostcodeRegister postcodes(context_.dataModule->adoPeldany);
        const QString city = PostcodeRegister::cityForDialog(
            postcode_->text(), city_->text(), [&postcodes](const QString& p) { return postcodes.city(p); });
        if (city != city_->text()) {
            // Keeps the city's own change signal from running the completeness check; the single
            // call at the end covers it.
            loading_ = true;
            window_.loadQuietly([&] { city_->setText(city.left(city_->maxLength())); });
            loading_ = false;
        }
    }
    checkComplete();
}

void TransferPage::checkComplete()
{
    if (loading_)
        return;
    // Looked up on first need and kept, since this method runs on nearly every keystroke in the
    // form.
    if (!accept_)
        accept_ = acceptButton(window_);
    QWidget* accept = accept_;
    // A deletion needs no complete row: it only names the selected target.
    accept->setEnabled(window_.editState().rowMode() == EditState::RowMode::DeleteRow ||
                       entered().isComplete());
}

void TransferPage::copyAddress(const QString& kind)
{
    const int p = person();
    if (p <= 0 || !context_.dataModule)
        return;
    // Reading has to happen before the address is written, because a later load() would put the
    // selected target's address back over it.
    reads_->ensureRead();
    // The temporary and the mailing address only for a person who already has a transfer target.
    if (kind != QLatin1String("AL") && !targets().hasTargets(p))
        return;
    const QStringList address = targets().ownAddress(p, kind);
    // Without the flag, setting the postcode would start the city lookup before the person's own
    // city has been copied.
    loading_ = true;
    // value() yields an empty string for a missing part, so an address with fewer than three parts
    // clears the remaining fields.
    postcode_->setText(address.value(0).left(postcode_->maxLength()));
    city_->setText(address.value(1).left(city_->maxLength()));
    street_->setText(address.value(2).left(street_->maxLength()));
    loading_ = false;
    checkComplete();
}

// Returns false only when no row action was started. The selection after the next load() follows
// keepId_: a changed target stays selected, while 0 after an addition or deletion matches no
// earlier target.
bool TransferPage::save()
{
    reads_->ensureRead();
    const EditState::RowMode mode = window_.editState().rowMode();
    if (mode == EditState::RowMode::None) {
        QApplication::beep();
        return false;
    }
    TransferTargets store = targets();
    const TransferTarget t = entered();
    TransferTargets::Outcome outcome = TransferTargets::Outcome::Stored;
    if (mode == EditState::RowMode::NewRow) {
        outcome = store.add(t);
        keepId_ = 0;
    } else if (mode == EditState::RowMode::ModifyRow) {
        outcome = store.modify(t);
        keepId_ = t.id;
    } else {
        // A deletion uses the id alone; the other entered values are ignored.
        outcome = store.remove(t.id);
        keepId_ = 0;
    }
    if (outcome == TransferTargets::Outcome::DuplicateCode)
        context_.dialogs().information(TransferTargets::duplicateMessage);
    else if (outcome == TransferTargets::Outcome::Referenced)
        context_.dialogs().information(TransferTargets::referencedMessage);
    // The entries of a refused add or change are discarded: the page shows the list's target again.
    return true;
}
