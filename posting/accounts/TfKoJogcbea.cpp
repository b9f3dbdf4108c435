/*
 * Edits the posting accounts and flags of one pay element at a time beside a list of them. Init()
 * fills elements_ and the grid in the same order, and betolt() loads the record of the current row
 * into the fields. A user's change goes through markRecordChanged(), which sets changed_ and lets
 * setButtons() lock the list, so the user cannot move away from unsaved input. save() and cancel()
 * both end by reloading through betolt(), which clears changed_ and unlocks the list; loading_
 * keeps the filling of the fields from counting as a change.
 */
#include "posting/accounts/TfKoJogcbea.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A jogcímek könyvelési adataihoz nincs adatkapcsolat.");
const QString unknownAccount = QStringLiteral("A számlarendben nincs ilyen számlaszám.");

QLineEdit* accountField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(database::columnWidth(QStringLiteral("zrk_jt"), QStringLiteral("szla")));
    return field;
}

QLabel* namedLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QCheckBox* flagBox(const QString& name, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TfKoJogcbea::TfKoJogcbea(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gJogcim_(platform::MakeListTable(QStringLiteral("gJogcim"),
                                       {QStringLiteral("Jogcím"), QStringLiteral("Név")}, this)),
      lJogcim_(namedLabel(QStringLiteral("lJogcim"), this)), lNev_(namedLabel(QStringLiteral("lNev"), this)),
      eSzla_(accountField(QStringLiteral("eSzla"), this)),
      eEszla_(accountField(QStringLiteral("eEszla"), this)),
      lSzlaNev_(namedLabel(QStringLiteral("lSzlaNev"), this)),
      lEszlaNev_(namedLabel(QStringLiteral("lEszlaNev"), this)),
      cbFokonyv_(
          flagBox(QStringLiteral("cbFokonyv"), QStringLiteral("Főkönyvi könyvelési feladásba kerül"), this)),
      cbTetel_(flagBox(QStringLiteral("cbTetel"), QStringLiteral("Tételes feladás"), this)),
      cbFelo_(flagBox(QStringLiteral("cbFelo"), QStringLiteral("Bérfelosztásban szerepel"), this)),
      lDio_(namedLabel(QStringLiteral("lDio"), this)),
      btnRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      btnMegsem_(new QPushButton(QStringLiteral("Mégsem"), this)),
      btnVissza_(new QPushButton(QStringLiteral("&Vissza"), this))
{
    setObjectName(QStringLiteral("TfKoJogcbea"));
    setWindowTitle(QStringLiteral("Könyvelés / jogcímek karbantartása"));
    btnRendben_->setObjectName(QStringLiteral("btnRendben"));
    btnMegsem_->setObjectName(QStringLiteral("btnMegsem"));
    btnVissza_->setObjectName(QStringLiteral("btnVissza"));
    QFont bold = lJogcim_->font();
    bold.setBold(true);
    lJogcim_->setFont(bold);
    lNev_->setFont(bold);
    gJogcim_->setMinimumSize(320, 380);

    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(lJogcim_);
    title->addWidget(lNev_, 1);
    form->addRow(title);
    form->addRow(QStringLiteral("Tartozik :"), eSzla_);
    form->addRow(QString(), lSzlaNev_);
    form->addRow(QStringLiteral("Követel :"), eEszla_);
    form->addRow(QString(), lEszlaNev_);
    form->addRow(cbFokonyv_);
    form->addRow(cbTetel_);
    form->addRow(cbFelo_);
    form->addRow(lDio_);
    auto* accept = new QHBoxLayout;
    accept->addStretch();
    accept->addWidget(btnRendben_);
    accept->addWidget(btnMegsem_);
    form->addRow(accept);
    page->setLayout(form);
    auto* pages = new QTabWidget(this);
    pages->addTab(page, QStringLiteral("Könyvelés"));
    pages->setMinimumWidth(420);

    auto* body = new QHBoxLayout;
    body->addWidget(gJogcim_);
    body->addWidget(pages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnVissza_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(bottom);

    eSzla_->installEventFilter(this);
    eEszla_->installEventFilter(this);
    connect(gJogcim_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { betolt(); }));
    // textChanged also fires for the setText() calls of betolt(), so a loaded account gets its
    // name and its mark by the same path as a typed one. When the next element has the same
    // account no signal comes, and the name already shown still fits.
    connect(eSzla_, &QLineEdit::textChanged, this, [this] { lookUp(eSzla_, lSzlaNev_); });
    connect(eEszla_, &QLineEdit::textChanged, this, [this] { lookUp(eEszla_, lEszlaNev_); });
    // Typing in either account field marks the record changed.
    connect(eSzla_, &QLineEdit::textEdited, this, [this] { markRecordChanged(); });
    connect(eEszla_, &QLineEdit::textEdited, this, [this] { markRecordChanged(); });
    // clicked, unlike toggled, does not fire on setChecked(), so loading a record leaves it
    // unchanged.
    for (QCheckBox* box : {cbFokonyv_, cbTetel_, cbFelo_})
        connect(box, &QCheckBox::clicked, this, [this] { markRecordChanged(); });
    connect(btnRendben_, &QPushButton::clicked, this, platform::guarded([this] { save(); }));
    connect(btnMegsem_, &QPushButton::clicked, this, platform::guarded([this] { cancel(); }));
    connect(btnVissza_, &QPushButton::clicked, this, &QWidget::close);
}

// Builds a new accessor for each call. The last lambda holds dm by reference, so the result must
// not outlive the data module; the user's id and name are read when their lambdas run, not here.
posting::PayElementAccounts TfKoJogcbea::accounts() const
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return posting::PayElementAccounts(dm.adoPeldany, {[] { return UserIdText(); }, [] { return UserName(); },
                                                       [&dm] { return dm.NextId(); }});
}

// A mouse press in an account field marks the record changed before anything is typed. The event
// then goes to the base class, whose answer decides whether the field receives it.
bool TfKoJogcbea::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == eSzla_ || watched == eEszla_) && event->type() == QEvent::MouseButtonPress)
        markRecordChanged();
    return TaskWindow::eventFilter(watched, event);
}

void TfKoJogcbea::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(25));
    lDio_->setVisible(dm.IdebeEnabled());
    loading_ = false;
    changed_ = false;
    elements_ = accounts().elements();
    // With the grid silent, setCurrentCell() does not load the first record; the explicit betolt()
    // below does so once, also for an empty list, where row -1 blanks the fields.
    const QSignalBlocker block(gJogcim_);
    gJogcim_->setRowCount(static_cast<int>(elements_.size()));
    for (int i = 0; i < elements_.size(); ++i)
        platform::SetRowTexts(gJogcim_, i, {QString::number(elements_.at(i).code), elements_.at(i).name});
    gJogcim_->setCurrentCell(elements_.isEmpty() ? -1 : 0, 0);
    betolt();
}

// Grid rows index elements_ directly, so the grid must keep the order of that list. 0 stands for
// no current row, and markRecordChanged() and save() stop on it.
int TfKoJogcbea::currentCode() const
{
    const int row = gJogcim_->currentRow();
    return row >= 0 && row < elements_.size() ? elements_.at(row).code : 0;
}

void TfKoJogcbea::betolt()
{
    loading_ = true;
    const int row = gJogcim_->currentRow();
    const bool any = row >= 0 && row < elements_.size();
    lJogcim_->setText(any ? QString::number(elements_.at(row).code) : QString());
    lNev_->setText(any ? elements_.at(row).name : QString());
    const posting::PayElementAccounts::Posting p =
        any ? accounts().load(elements_.at(row).code) : posting::PayElementAccounts::Posting{};
    eSzla_->setText(p.debit);
    eEszla_->setText(p.credit);
    lDio_->setText(p.flags);
    cbTetel_->setChecked(p.itemised);
    cbFelo_->setChecked(p.distributed);
    cbFokonyv_->setChecked(p.ledger);
    // Both flags are reset before setButtons(), which returns at once while loading_ is set and
    // unlocks the list only when changed_ is false.
    changed_ = false;
    loading_ = false;
    setButtons();
}

void TfKoJogcbea::lookUp(QLineEdit* field, QLabel* name)
{
    if (!context_.dataModule)
        return;
    const std::optional<QString> found = accounts().accountName(field->text());
    name->setText(found.value_or(QString()));
    // A blank field counts as no account, not as an unknown one, so it is not marked. The mark is
    // a warning only: save() does not look at it.
    if (found || field->text().trimmed().isEmpty())
        clearInvalid(field);
    else
        markInvalid(field, unknownAccount);
}

void TfKoJogcbea::markRecordChanged()
{
    if (loading_ || isReadOnly() || currentCode() == 0)
        return;
    changed_ = true;
    setButtons();
}

void TfKoJogcbea::setButtons()
{
    if (loading_)
        return;
    btnRendben_->setEnabled(changed_);
    btnMegsem_->setEnabled(changed_);
    gJogcim_->setEnabled(!changed_);
}

void TfKoJogcbea::save()
{
    const int code = currentCode();
    if (!changed_ || code == 0)
        return;
    // flags stays empty, because PayElementAccounts::save() passes on the three booleans and not
    // the text.
    posting::PayElementAccounts::Posting p;
    p.debit = eSzla_->text();
    p.credit = eEszla_->text();
    p.itemised = cbTetel_->isChecked();
    p.distributed = cbFelo_->isChecked();
    p.ledger = cbFokonyv_->isChecked();
    // A failed save leaves the record changed and the list locked until "Mégsem".
    accounts().save(code, p);
    changed_ = false;
    // Reading the record back shows the accounts trimmed, as load() delivers them, along with the
    // stored flag text. It also enables the list, which has to happen before setFocus(), as a
    // disabled widget does not take the focus.
    betolt();
    gJogcim_->setFocus();
}

// Discards the input by loading the stored record again; nothing is written.
void TfKoJogcbea::cancel()
{
    changed_ = false;
    betolt();
    gJogcim_->setFocus();
}
