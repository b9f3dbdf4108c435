/*
 * Lets the user edit a person's name in parts, puts the whole name together while they type, and
 * saves the result through NameChange with the chosen reason and date. ConnectNameChange hooks the
 * dialog to the record window, where each use runs Init, a modal showing and a reload of the
 * person. Init stores the person id that accept saves under, so it must come first. The whole name
 * also steers the accept panel, which is visible only while NameChange finds the name long enough.
 */
#include "personnel/record/dialogs/TfSztnevmod.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/tables/NameChange.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The length limit and the width on screen are separate: a field of 30 characters accepts all 30
// but asks for the width of 24 letters "n" plus 14 pixels. The field is made without a parent and
// gets one when it is added to the layout.
QLineEdit* lineEdit(const QString& name, int width, const QString& hint = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(width);
    e->setToolTip(hint);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('n')) * std::min(width, 24) + 14);
    return e;
}

} // namespace

TfSztnevmod::TfSztnevmod(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfSztnevmod"));
    setWindowTitle(QStringLiteral("Dolgozó nevének módosítása"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Dolgozó : ")), 0, 0);
    eKod_ = lineEdit(QStringLiteral("eKod"), 10, QStringLiteral("Azonosító kód"));
    eKod_->setReadOnly(true);
    g->addWidget(eKod_, 0, 1);
    eEnev_ = lineEdit(QStringLiteral("eEnev"), 5, QStringLiteral("Előnév"));
    g->addWidget(eEnev_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Vezetéknév :")), 2, 0);
    eVez_ = lineEdit(QStringLiteral("eVez"), 20);
    g->addWidget(eVez_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Keresztnév :")), 3, 0);
    eKer1_ = lineEdit(QStringLiteral("eKer1"), 20);
    eKer2_ = lineEdit(QStringLiteral("eKer2"), 20);
    g->addWidget(eKer1_, 3, 1);
    g->addWidget(eKer2_, 4, 1);
    eNev_ = lineEdit(QStringLiteral("eNev"), 30, QStringLiteral("A dolgozó neve"));
    eNev_->setReadOnly(true);
    g->addWidget(eNev_, 5, 1);
    auto* reason = new QGroupBox(QStringLiteral("A módosítás oka : "));
    reason->setObjectName(QStringLiteral("rgOk"));
    auto* row = new QHBoxLayout(reason);
    correction_ = new QRadioButton(QStringLiteral("Hibás rögzítés javítása"));
    correction_->setObjectName(QStringLiteral("rbJavitas"));
    change_ = new QRadioButton(QStringLiteral("Névváltoztatás"));
    change_->setObjectName(QStringLiteral("rbNevvaltozas"));
    auto* group = new QButtonGroup(reason);
    group->addButton(correction_);
    group->addButton(change_);
    row->addWidget(correction_);
    row->addWidget(change_);
    g->addWidget(reason, 6, 0, 1, 2);
    dateLabel_ = new QLabel(QStringLiteral("A Névváltoztatás időpontja :"));
    dateLabel_->setObjectName(QStringLiteral("lKezdete"));
    deKezdete_ = new QDateEdit;
    deKezdete_->setObjectName(QStringLiteral("deKezdete"));
    deKezdete_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    deKezdete_->setCalendarPopup(true);
    g->addWidget(dateLabel_, 7, 0);
    g->addWidget(deKezdete_, 7, 1);
    panel_ = new platform::AcceptPanel(QStringLiteral("btnOk1"), QStringLiteral("btnMegsem1"));
    panel_->setObjectName(QStringLiteral("pRendben"));
    g->addWidget(panel_, 8, 0, 1, 2);
    // textEdited fires for typing but not for setText, so the whole name loaded by Init stays as
    // stored until the user edits a part. The prefix field is left out because composedName does
    // not use it.
    for (QLineEdit* e : {eVez_, eKer1_, eKer2_})
        connect(e, &QLineEdit::textEdited, this, &TfSztnevmod::composeName);
    // textChanged, unlike textEdited, also fires when composeName sets the text, so the panel
    // follows the composed name although the field is read-only.
    connect(eNev_, &QLineEdit::textChanged, this,
            [this] { panel_->setVisible(NameChange::nameLongEnough(eNev_->text())); });
    connect(correction_, &QRadioButton::clicked, this, &TfSztnevmod::showReason);
    connect(change_, &QRadioButton::clicked, this, &TfSztnevmod::showReason);
    // The dialog closes only after a successful save; otherwise it stays open with the entries.
    connect(panel_, &platform::AcceptPanel::acceptClicked, this, [this] {
        if (accept())
            close();
    });
    connect(panel_, &platform::AcceptPanel::cancelClicked, this, [this] { close(); });
    dateLabel_->hide();
    panel_->hide();
}

void TfSztnevmod::Init(const QString& personId)
{
    beginSetUp();
    saved_ = false;
    person_ = personId.trimmed().toInt();
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A névmódosításhoz nincs adatkapcsolat."));
    // The names are read anew at each set-up, which overwrites whatever an earlier use of the same
    // dialog left in the fields.
    const NameChange::Names n = NameChange(
                                    dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
                                    .load(person_);
    eKod_->setText(n.number);
    eEnev_->setText(n.prefix);
    eVez_->setText(n.family);
    eKer1_->setText(n.given1);
    eKer2_->setText(n.given2);
    eNev_->setText(n.name);
    // Needed besides the signal: setting a text equal to the present one emits no textChanged, and
    // the panel would keep its earlier state.
    panel_->setVisible(NameChange::nameLongEnough(eNev_->text()));
    // 2000.01.01 is the date a new QDateEdit starts with, so it is taken as "not set yet" and
    // replaced by today. Any other date stays, including one chosen for an earlier person.
    if (!deKezdete_->date().isValid() || deKezdete_->date() == QDate(2000, 1, 1))
        deKezdete_->setDate(platform::Clock::today());
    eVez_->setFocus();
}

// A family name and a given name of 20 characters each already exceed the field's limit of 30, so
// the composed name is cut to its first 30 characters.
void TfSztnevmod::composeName()
{
    eNev_->setText(
        NameChange::composedName(eVez_->text(), eKer1_->text(), eKer2_->text()).left(eNev_->maxLength()));
}

void TfSztnevmod::showReason()
{
    // The date belongs to every case but the correction. The clicked signal comes after the
    // button's state has changed, so isChecked already gives the new choice.
    const bool dated = !correction_->isChecked();
    dateLabel_->setVisible(dated);
    deKezdete_->setVisible(dated);
}

// A database error is shown and answered with false, and saved_ stays as it was. Other exceptions
// are not caught here and go on to the caller.
bool TfSztnevmod::accept()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A névmódosításhoz nincs adatkapcsolat."));
    // The values are matched by position: number, prefix, whole name, family name, then the two
    // given names. The whole name stands before its parts, unlike the order on the window.
    const NameChange::Names n{eKod_->text(), eEnev_->text(), eNev_->text(),
                              eVez_->text(), eKer1_->text(), eKer2_->text()};
    try {
        NameChange(
            dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText())
            .save(person_, n, change_->isChecked(), deKezdete_->date());
    } catch (const platform::DbError& e) {
        context_.dialogs().error(e.message());
        return false;
    }
    saved_ = true;
    return true;
}

void ConnectNameChange(TfSzt1& window)
{
    // The callback keeps a reference to the window, so it must not be called once the window is
    // gone.
    window.setNameChange([&window] {
        if (window.personId() == 0)
            return;
        // The start-up's dialog; a window without the start-up list makes one of its own once.
        auto* dialog = window.context().find<TfSztnevmod>(QStringLiteral("TfSztnevmod"));
        if (!dialog)
            dialog = window.findChild<TfSztnevmod*>(QStringLiteral("TfSztnevmod"));
        if (!dialog) {
            // With the window as parent, the dialog is found by findChild at the next use and is
            // deleted with the window. The window flag keeps it a separate window in spite of its
            // parent.
            dialog = new TfSztnevmod(window.context(), &window);
            dialog->setWindowFlag(Qt::Window);
        }
        // The order matters: Init loads the person before the dialog shows, and the reload runs
        // after it closes, after a cancel too. If Init throws, the dialog is neither shown nor the
        // person reloaded.
        platform::runGuarded([&window, dialog] {
            dialog->Init(QString::number(window.personId()));
            dialog->showModal();
            window.ReloadPerson();
        });
    });
}
