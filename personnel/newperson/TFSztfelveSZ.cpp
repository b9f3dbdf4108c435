/*
 * Asks for the identity of a new employee and keeps the answer until the caller fetches it. A
 * caller runs Init(), shows the window modally and then reads GetResult(), whose accepted flag
 * tells whether the rest may be used. While the user types, the name is put together from its
 * parts and the tax id and TAJ number are checked and coloured. The accept button runs the rules
 * of NewEmployeeForm, offers the data of a person with the same tax id, and closes the window only
 * when no rule failed.
 */
#include "personnel/newperson/TFSztfelveSZ.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/ui/KeyFilter.h"
#include "personnel/newperson/IdentityChecks.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldColours.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

// Makes a field that holds at most width characters. The visible width stops at 22 letters: a name
// field of 30 is drawn as wide as 22 and scrolls, yet still accepts 30. The field has no parent
// until a layout of the dialog takes it in.
QLineEdit* lineEdit(const QString& name, int width, const QString& hint = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(width);
    e->setToolTip(hint);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * std::min(width, 22) + 14);
    return e;
}

QLabel* caption(const QString& text)
{
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TFSztfelveSZ::TFSztfelveSZ(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TFSztfelveSZ"));
    setWindowTitle(QStringLiteral("Új dolgozó felvitele"));
    auto* g = new QGridLayout(this);
    cbElovalaszt_ = new QComboBox;
    cbElovalaszt_->setObjectName(QStringLiteral("cbElovalaszt"));
    cbElovalaszt_->addItems(NewEmployeeForm::categories);
    cbElovalaszt_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g->addWidget(cbElovalaszt_, 0, 0, 1, 3);

    g->addWidget(caption(QStringLiteral("Dolgozó :")), 1, 0);
    eKod_ = lineEdit(QStringLiteral("eKod"), 9, QStringLiteral("Azonosító kód"));
    eEnev_ = lineEdit(QStringLiteral("eEnev"), 5, QStringLiteral("Előnév"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(eKod_);
    numberRow->addWidget(eEnev_);
    numberRow->addStretch();
    g->addLayout(numberRow, 1, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Vezetéknév :")), 2, 0);
    eVez_ = lineEdit(QStringLiteral("eVez"), 20);
    g->addWidget(eVez_, 2, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Keresztnév :")), 3, 0);
    eKer1_ = lineEdit(QStringLiteral("eKer1"), 20);
    eKer2_ = lineEdit(QStringLiteral("eKer2"), 20);
    g->addWidget(eKer1_, 3, 1, 1, 2);
    g->addWidget(eKer2_, 4, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Név :")), 5, 0);
    eNev_ = lineEdit(QStringLiteral("eNev"), 30, QStringLiteral("A dolgozó neve"));
    // The user cannot type here; the text comes from the name parts or from a copied person.
    // Disabling stops input only, so setText() still works.
    eNev_->setEnabled(false);
    g->addWidget(eNev_, 5, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("Adóazonosító jel :")), 6, 0);
    eAdosz_ = lineEdit(QStringLiteral("eAdosz"), 10, identity::taxIdHint);
    g->addWidget(eAdosz_, 6, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("TAJ szám :")), 7, 0);
    eTAJsz_ = lineEdit(QStringLiteral("eTAJsz"), 9, identity::tajHint);
    g->addWidget(eTAJsz_, 7, 1, 1, 2);
    g->addWidget(caption(QStringLiteral("FEOR szám :")), 8, 0);
    eFeor_ = lineEdit(QStringLiteral("eFeor"), 10);
    bFeor_ = new QPushButton(QStringLiteral("..."));
    bFeor_->setObjectName(QStringLiteral("bFeor"));
    bFeor_->setFixedWidth(bFeor_->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    // The button is left out of the Tab order, and a click on it does not take the focus from the
    // field being edited.
    bFeor_->setFocusPolicy(Qt::NoFocus);
    auto* feorRow = new QHBoxLayout;
    feorRow->addWidget(eFeor_);
    feorRow->addWidget(bFeor_);
    feorRow->addStretch();
    g->addLayout(feorRow, 8, 1, 1, 2);
    panel_ = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnNem1"));
    panel_->setObjectName(QStringLiteral("pRendben"));
    g->addWidget(panel_, 9, 0, 1, 3);
    g->setColumnStretch(2, 1);

    for (QLineEdit* digits : {eKod_, eAdosz_, eTAJsz_})
        KeyFilter::install(digits, KeyFilter::digits, true);
    // Leaving the tax id or the TAJ number gives it back the window colour; the FEOR field keeps it.
    fieldColours().setMarkClearedOnLeave(eAdosz_);
    fieldColours().setMarkClearedOnLeave(eTAJsz_);
    fieldColours().exclude(eFeor_);
    // textEdited reports typing only, so a name that offerCopy() writes is not composed anew from
    // the parts.
    for (QLineEdit* e : {eVez_, eKer1_, eKer2_})
        connect(e, &QLineEdit::textEdited, this, &TFSztfelveSZ::composeName);
    // textChanged also reports changes made by the program, so a copied TAJ number is checked like
    // a typed one. The checks use the database and may throw, and an exception must not leave a Qt
    // slot, hence the guard around each handler.
    connect(eAdosz_, &QLineEdit::textChanged, this,
            [this] { platform::runGuarded([this] { checkTaxId(); }); });
    connect(eTAJsz_, &QLineEdit::textChanged, this, [this] { platform::runGuarded([this] { checkTaj(); }); });
    connect(bFeor_, &QPushButton::clicked, this, [this] { platform::runGuarded([this] { pickFeor(); }); });
    connect(panel_, &platform::AcceptPanel::acceptClicked, this,
            [this] { platform::runGuarded([this] { accept(); }); });
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, [this] {
        accepted_ = false;
        close();
    });
}

// Puts the dialog back to its start for the next entry. With accepted_ reset here, a window closed
// by its frame counts as cancelled, because only accept() sets the flag.
void TFSztfelveSZ::Init(const QString& proposedNumber)
{
    beginSetUp();
    accepted_ = false;
    copied_.reset();
    cbElovalaszt_->setCurrentIndex(0);
    const QString number = proposedNumber.trimmed();
    eKod_->setText(number);
    // A proposed number is fixed; without one the user has to type it.
    eKod_->setEnabled(number.isEmpty());
    for (QLineEdit* e : {eEnev_, eNev_, eAdosz_, eTAJsz_, eFeor_, eVez_, eKer1_, eKer2_})
        e->clear();
    // Has to follow the clearing above: emptying a field that held text runs its check, which may
    // mark it as invalid again.
    for (QLineEdit* e : {eAdosz_, eTAJsz_})
        clearInvalid(e);
    cbElovalaszt_->setFocus();
}

// Sets the focus once more when the window is shown, since Init() ran before that.
void TFSztfelveSZ::windowShown()
{
    cbElovalaszt_->setFocus();
}

// Returns the fields as they stand even after a cancel, so the caller must look at accepted first.
TFSztfelveSZ::Result TFSztfelveSZ::GetResult() const
{
    return {accepted_, entry(), copied_};
}

NewEmployeeEntry TFSztfelveSZ::entry() const
{
    NewEmployeeEntry e;
    // The index is used as the category itself, so the order of NewEmployeeForm::categories is
    // fixed, with the item for "nothing chosen" at 0.
    e.category = cbElovalaszt_->currentIndex();
    e.number = eKod_->text();
    e.prefix = eEnev_->text();
    e.name = eNev_->text();
    e.taxId = eAdosz_->text();
    e.taj = eTAJsz_->text();
    e.feor = eFeor_->text();
    e.familyName = eVez_->text();
    e.givenName1 = eKer1_->text();
    e.givenName2 = eKer2_->text();
    return e;
}

// Three parts of 20 characters and two blanks can reach 62 characters, while the name field takes
// 30, so the end is cut off.
void TFSztfelveSZ::composeName()
{
    eNev_->setText(
        NewEmployeeForm::joinedName(eVez_->text(), eKer1_->text(), eKer2_->text()).left(eNev_->maxLength()));
}

// Colours the field by the verdict and shows its hint in both cases. The dialog has no birth date
// to compare with, so a placeholder is passed. Without a data module the field stays as it is.
void TFSztfelveSZ::checkTaxId()
{
    if (!context_.dataModule)
        return;
    const identity::Verdict v =
        identity::checkTaxId(context_.dataModule->adoPeldany, eAdosz_->text(), identity::placeholderBirth,
                             identity::TaxIdPlace::NewEmployee);
    if (v.shade == identity::Shade::Invalid) {
        markInvalid(eAdosz_, v.hint);
    } else {
        clearInvalid(eAdosz_);
        eAdosz_->setToolTip(v.hint);
    }
}

// Works like checkTaxId(), but the verdict depends on the number alone.
void TFSztfelveSZ::checkTaj()
{
    if (!context_.dataModule)
        return;
    const identity::Verdict v = identity::checkTaj(context_.dataModule->adoPeldany, eTAJsz_->text());
    if (v.shade == identity::Shade::Invalid) {
        markInvalid(eTAJsz_, v.hint);
    } else {
        clearInvalid(eTAJsz_);
        eTAJsz_->setToolTip(v.hint);
    }
}

// The current code is handed to the pick list, and whatever that returns replaces it, cut to the
// field's 10 characters.
void TFSztfelveSZ::pickFeor()
{
    eFeor_->setText(
        TfAltszur::Pick(context_, QStringLiteral("FEOR"), eFeor_->text()).left(eFeor_->maxLength()));
}

// Shows every message of the check in order. An advice is only shown, while a failure marks its
// field and keeps the window open with the input intact.
void TFSztfelveSZ::accept()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az új dolgozó felviteléhez nincs adatkapcsolat."));
    NewEmployeeForm form(dm.adoPeldany);
    bool failed = false;
    for (const NewEmployeeForm::Message& m : form.check(entry())) {
        context_.dialogs().information(m.text);
        if (!m.failure)
            continue;
        failed = true;
        // A failure that names neither the category nor the number is shown at the name field.
        QWidget* focus = m.focus == NewEmployeeForm::Field::Category ? static_cast<QWidget*>(cbElovalaszt_)
                         : m.focus == NewEmployeeForm::Field::Number ? static_cast<QWidget*>(eKod_)
                                                                     : static_cast<QWidget*>(eNev_);
        markInvalid(focus, m.text);
        fieldColours().setMarkClearedOnLeave(focus);
        // A disabled widget cannot take the focus. This concerns the name field and a number fixed
        // by Init(); they are only marked.
        if (focus->isEnabled())
            focus->setFocus();
    }
    // Runs even after a failed check, so the question about a known tax id does not wait for the
    // correction.
    offerCopy(form);
    if (failed)
        return;
    // Set before closing, because the caller reads the flag as soon as the modal window has ended.
    accepted_ = true;
    close();
}

// A tax id that is already stored does not block the entry: the owner is named, and the user may
// decline the copy and still go on.
void TFSztfelveSZ::offerCopy(NewEmployeeForm& form)
{
    // An empty tax id names nobody: stored persons without a tax id are no duplicates.
    const QString owner = form.taxIdOwner(eAdosz_->text());
    if (owner.isEmpty())
        return;
    context_.dialogs().information(NewEmployeeForm::taxIdTakenPrefix + owner);
    if (!context_.dialogs().confirm(NewEmployeeForm::copyQuestion))
        return;
    // A second query fetches the data. If it finds nobody, copied_ stays empty and the typed
    // values remain.
    copied_ = form.personalData(eAdosz_->text());
    if (!copied_)
        return;
    // Only the name and the TAJ number are visible in this dialog; the rest of the copy travels in
    // copied_ to the record window. The fields for the name parts keep what was typed.
    eNev_->setText(copied_->name.left(eNev_->maxLength()));
    eTAJsz_->setText(copied_->taj.left(eTAJsz_->maxLength()));
}
