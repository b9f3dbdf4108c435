/*
 * Lists client firms in a grid and lets one be added, changed or deleted through the fields beside
 * it. The grid mirrors firms_ row by row, so a grid row number doubles as an index into that list.
 * start() puts an action pending, accept() writes it through a FirmRegister or cancel() drops it,
 * and both end with editing_ false and action_ None. editing_ and action_ drive what
 * updateEditState() enables, so they are set before it is called. After a write the list is read
 * again, not patched in place.
 */
#include "student/firms/TfCegtorzs.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/data/DbError.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using student::Firm;
using student::FirmRegister;

namespace {

// The length limit is the smaller of the column's width and fallback: a column of 60 with fallback
// 80 gives 60, a column of 120 gives 80. A width of 0 or less counts as not known and leaves the
// fallback alone.
QLineEdit* field(const QString& name, const QString& column, int fallback)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    const int width = database::columnWidth(QStringLiteral("zrk_ceg"), column);
    e->setMaxLength(width > 0 ? std::min(width, fallback) : fallback);
    return e;
}

// Digits only (the firm number and the registry number).
void digitsOnly(QLineEdit* e)
{
    // The pattern has to match the whole text, and it also accepts an empty one. The edit is the
    // validator's parent and deletes it along with itself.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// Puts a space between groups of three digits, working from the right so that earlier insertions
// don't shift the positions still to come. 1234567 has seven digits: the first space goes in at 4,
// the next at 1, giving "1 234 567". With 123 the loop starts at 0 and inserts nothing.
QString groupedAmount(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(' '));
    // The sign goes on after the grouping; counted as a digit it would turn -123 into "- 123".
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Reverses groupedAmount(): "1 234 567" becomes 1234567. The non-breaking space is removed too, as
// pasted numbers can contain it. toLongLong() gives 0 for text it can't read, so an empty field or
// a lone minus sign counts as 0.
qint64 amountOf(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    return t.toLongLong();
}

} // namespace

// Builds the widgets and connects them; the firms are not read until Init() runs.
TfCegtorzs::TfCegtorzs(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfCegtorzs"));
    setWindowTitle(QStringLiteral("Cégtörzs"));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    grid_ = platform::MakeListTable(QStringLiteral("DBGrid1"),
                                    {QStringLiteral("Adószám"), QStringLiteral("Megnevezés")}, nullptr);
    grid_->setColumnWidth(0, 110);
    grid_->setMinimumWidth(360);
    // Moving through the list refreshes the fields on the right. reload() blocks this signal while
    // it rebuilds the rows and calls loadFields() itself.
    connect(grid_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { loadFields(); }));
    left->addWidget(grid_, 1);
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    bSzures_->setEnabled(false);
    bVege_ = platform::NamedButton(QStringLiteral("Vége"), QStringLiteral("bVege"));
    connect(bVege_, &QPushButton::clicked, this, [this] { close(); });
    auto* leftButtons = new QHBoxLayout;
    leftButtons->addWidget(bSzures_);
    leftButtons->addStretch();
    leftButtons->addWidget(bVege_);
    left->addLayout(leftButtons);
    root->addLayout(left);

    auto* right = new QVBoxLayout;
    lAdoszam_ = new QLabel;
    lAdoszam_->setObjectName(QStringLiteral("lAdoszam"));
    lMegnevezes_ = new QLabel;
    lMegnevezes_->setObjectName(QStringLiteral("lMegnevezes"));
    QFont bold = lMegnevezes_->font();
    bold.setBold(true);
    lAdoszam_->setFont(bold);
    lMegnevezes_->setFont(bold);
    auto* head = new QHBoxLayout;
    head->addWidget(lAdoszam_);
    head->addSpacing(12);
    head->addWidget(lMegnevezes_, 1);
    right->addLayout(head);

    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    eMegnevezes_ = field(QStringLiteral("eMegnevezes"), QStringLiteral("megnevezes"), 80);
    eSzekhely_ = field(QStringLiteral("eSzekhely"), QStringLiteral("szekhely"), 80);
    eTelephely_ = field(QStringLiteral("eTelephely"), QStringLiteral("telephely"), 80);
    eNytszam_ = field(QStringLiteral("eNytszam"), QStringLiteral("nytszam"), 40);
    eAdoszam_ = new QLineEdit;
    eAdoszam_->setObjectName(QStringLiteral("eAdoszam"));
    // Eleven digits at most stay far inside the range of qint64, so the toLongLong() in accept()
    // can't overflow.
    eAdoszam_->setMaxLength(11);
    eUgyintezo_ = field(QStringLiteral("eUgyintezo"), QStringLiteral("ugyintezo"), 50);
    eTelefon_ = field(QStringLiteral("eTelefon"), QStringLiteral("telefon_ugyintezo"), 30);
    eErtekhatar_ = new QLineEdit;
    eErtekhatar_->setObjectName(QStringLiteral("eErtekhatar"));
    eErtekhatar_->setAlignment(Qt::AlignRight);
    // The limit counts the grouping spaces and the sign as well, so whatever fits in the field
    // also fits in a qint64.
    eErtekhatar_->setMaxLength(18);
    eErtekhatar_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9 ]*")), eErtekhatar_));
    digitsOnly(eNytszam_);
    digitsOnly(eAdoszam_);
    form->addRow(QStringLiteral("Megnevezése :"), eMegnevezes_);
    form->addRow(QStringLiteral("Székhelye:"), eSzekhely_);
    form->addRow(QStringLiteral("Telephelye :"), eTelephely_);
    form->addRow(QStringLiteral("Nyilvántartási száma :"), eNytszam_);
    form->addRow(QStringLiteral("Adószáma :"), eAdoszam_);
    form->addRow(QStringLiteral("Ügyintéző neve :"), eUgyintezo_);
    form->addRow(QStringLiteral("Telefonszám :"), eTelefon_);
    form->addRow(QStringLiteral("Értékhatár :"), eErtekhatar_);
    eMegnevezes_->setMinimumWidth(460);
    pages->addTab(page, QStringLiteral("Idegen cég adatok"));
    right->addWidget(pages, 1);

    bFelvitel_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bFelvitelmunk"));
    bModosit_ = platform::NamedButton(QStringLiteral("Módosítás"), QStringLiteral("bModositmunk"));
    bTorles_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bTorlesmunk"));
    bOk_ = platform::NamedButton(QStringLiteral("Rendben"), QStringLiteral("btnok1"));
    bNem_ = platform::NamedButton(QStringLiteral("Mégsem"), QStringLiteral("btnnem1"));
    actionPanel_ = platform::ButtonRow({bFelvitel_, bModosit_, bTorles_});
    acceptPanel_ = platform::ButtonRow({bOk_, bNem_});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(actionPanel_);
    bottom->addWidget(acceptPanel_);
    right->addLayout(bottom);
    root->addLayout(right, 1);
    connect(bFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { start(Insert); }));
    connect(bModosit_, &QPushButton::clicked, this, platform::guarded([this] { start(Change); }));
    connect(bTorles_, &QPushButton::clicked, this, platform::guarded([this] { start(Delete); }));
    connect(bOk_, &QPushButton::clicked, this, platform::guarded([this] { accept(); }));
    connect(bNem_, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    updateEditState();
}

// The entry fields as one group, for the steps that treat them alike: clearing them for a new firm
// and switching them on or off. A field left out here would keep the previous firm's text on
// insert.
QList<QLineEdit*> TfCegtorzs::fields() const
{
    return {eMegnevezes_, eSzekhely_,  eTelephely_, eNytszam_,
            eAdoszam_,    eUgyintezo_, eTelefon_,   eErtekhatar_};
}

// Makes a new register on each call. The id lambda holds the data module by reference, so the
// register must not outlive that module; callers use it within one function.
FirmRegister TfCegtorzs::store()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A cégtörzshöz nincs adatkapcsolat."));
    return FirmRegister(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

void TfCegtorzs::Init()
{
    // The result is dropped: the call is here so that the data module is demanded before any state
    // of the window changes.
    store();
    beginSetUp();
    setWindowTitle(FunctionCaption(43));
    action_ = None;
    editing_ = false;
    reload(0);
    updateEditState();
}

int TfCegtorzs::currentRow() const
{
    return grid_->currentRow();
}

// Reads the firms again and makes the given row current. A row outside the new list falls back to
// the first: row 7 of a list of 5 selects row 0.
void TfCegtorzs::reload(int row)
{
    firms_ = store().list();
    // Without the block, resizing the grid and moving its current cell would run loadFields() in
    // the middle of the rebuild. It runs once at the end instead.
    const QSignalBlocker block(grid_);
    grid_->setRowCount(static_cast<int>(firms_.size()));
    for (int r = 0; r < firms_.size(); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(QString::number(firms_.at(r).number)));
        grid_->setItem(r, 1, new QTableWidgetItem(firms_.at(r).name));
    }
    if (!firms_.isEmpty())
        grid_->setCurrentCell(row >= 0 && row < firms_.size() ? row : 0, 0);
    loadFields();
}

// Shows the firm of the current row. With no valid row a default Firm fills the fields, and the
// number is left blank instead of showing that default's number.
void TfCegtorzs::loadFields()
{
    const int row = grid_->currentRow();
    const Firm firm = row >= 0 && row < firms_.size() ? firms_.at(row) : Firm{};
    const bool has = row >= 0 && row < firms_.size();
    lAdoszam_->setText(has ? QString::number(firm.number) : QString());
    lMegnevezes_->setText(firm.name);
    eMegnevezes_->setText(firm.name);
    eSzekhely_->setText(firm.seat);
    eTelephely_->setText(firm.site);
    eNytszam_->setText(firm.registry);
    eAdoszam_->setText(has ? QString::number(firm.number) : QString());
    eUgyintezo_->setText(firm.contact);
    eTelefon_->setText(firm.phone);
    eErtekhatar_->setText(groupedAmount(firm.valueLimit));
}

// Derives the whole state of the controls from editing_ and action_. During a pending Delete the
// fields stay disabled, so the user sees the firm about to go but can't edit it.
void TfCegtorzs::updateEditState()
{
    // The list is locked while an action is pending because accept() takes the firm to change or
    // delete from the current row.
    grid_->setEnabled(!editing_);
    bVege_->setEnabled(!editing_);
    acceptPanel_->setVisible(editing_);
    acceptPanel_->setEnabled(editing_);
    actionPanel_->setVisible(!editing_);
    for (QLineEdit* e : fields())
        e->setEnabled(editing_ && action_ != Delete);
    if (editing_ && action_ != Delete)
        eMegnevezes_->setFocus();
    else
        grid_->setFocus();
}

// Puts an action pending without writing anything. Change and Delete need a current row, while
// Insert also works on an empty list.
void TfCegtorzs::start(Action action)
{
    if (action != Insert && grid_->currentRow() < 0)
        return;
    action_ = action;
    if (action == Insert) {
        for (QLineEdit* e : fields())
            e->clear();
        eErtekhatar_->setText(QStringLiteral("0"));
        TDataModule1& dm = context_.requireDataModule(QStringLiteral("A cégtörzshöz nincs adatkapcsolat."));
        // With this setting at "I" the next firm number is filled in ahead, worked out from the
        // second setting. It is a proposal: the field is enabled for Insert and can be
        // overwritten.
        if (dm.GetSetting(QStringLiteral("PWCEGAUTOT")) == QLatin1String("I")) {
            try {
                eAdoszam_->setText(
                    QString::number(store().nextFirmNumber(dm.GetSetting(QStringLiteral("PWCEGAUTOTTOL")))));
            } catch (const std::invalid_argument& e) {
                // action_ already holds Insert here, so it is put back to None. editing_ has not
                // been set yet, which leaves the window in browsing state.
                action_ = None;
                context_.dialogs().error(QString::fromUtf8(e.what()));
                return;
            }
        }
    }
    editing_ = true;
    updateEditState();
}

// Carries out the pending action. A refusal or a failed check returns early with editing_ and
// action_ untouched, so the user can correct the entry or cancel.
void TfCegtorzs::accept()
{
    FirmRegister firms = store();
    const int row = grid_->currentRow();
    const int id = row >= 0 && row < firms_.size() ? firms_.at(row).id : 0;
    if (action_ == Delete) {
        // An empty text means the firm may be deleted; otherwise the text is the reason shown to
        // the user.
        const QString refusal = firms.deleteRefusal(id);
        if (!refusal.isEmpty()) {
            context_.dialogs().warning(refusal);
            return;
        }
        firms.remove(id);
        action_ = None;
        editing_ = false;
        reload(0);
        updateEditState();
        return;
    }
    // The check sees the texts as typed, before the number is converted. Change passes the firm's
    // own id, Insert passes 0.
    if (const auto problem = firms.check(eMegnevezes_->text(), eSzekhely_->text(), eAdoszam_->text(),
                                         action_ == Change ? id : 0)) {
        // The problem names a column; a column other than these two puts the focus on the name
        // field.
        QLineEdit* target = problem->column == QLatin1String("szekhely")  ? eSzekhely_
                            : problem->column == QLatin1String("adoszam") ? eAdoszam_
                                                                          : eMegnevezes_;
        context_.dialogs().warning(problem->message);
        target->setFocus();
        return;
    }
    // The values are matched to Firm's members by position, so this order must follow the struct's
    // declaration.
    Firm firm{action_ == Change ? id : 0,    eAdoszam_->text().trimmed().toLongLong(),
              eMegnevezes_->text(),          eSzekhely_->text(),
              eTelephely_->text(),           eNytszam_->text(),
              eUgyintezo_->text(),           eTelefon_->text(),
              amountOf(eErtekhatar_->text())};
    int keep = row;
    // The register decides the order of the list, so the new firm's row is found by its id. If the
    // id isn't in the list, the earlier row number is kept.
    if (action_ == Insert) {
        const int newId = firms.insert(firm);
        const QList<Firm> after = firms.list();
        for (int r = 0; r < after.size(); ++r)
            if (after.at(r).id == newId)
                keep = r;
    } else {
        firms.update(firm);
    }
    action_ = None;
    editing_ = false;
    reload(keep);
    updateEditState();
}

// Nothing has been written while an action is pending, so filling the fields again from firms_ is
// enough to undo the typing.
void TfCegtorzs::cancel()
{
    action_ = None;
    editing_ = false;
    loadFields();
    updateEditState();
}

// Asks just when an action is pending. Refusing keeps the typed text and the action; agreeing
// drops them.
bool TfCegtorzs::canClose()
{
    if (editing_ && !context_.dialogs().confirm(closeQuestion))
        return false;
    editing_ = false;
    action_ = None;
    return true;
}
