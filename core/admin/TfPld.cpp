#include "core/admin/TfPld.h"

#include "core/session/DataModule.h"
#include "database/SchemaModel.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfPld::TfPld(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), gAlap_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this)), eNev_(new QLineEdit(this)), eFizNev_(new QLineEdit(this)),
      cbEler_(new QCheckBox(QStringLiteral("Tilt"), this)), bElso_(new QPushButton(this)),
      bMasodik_(new QPushButton(this)), aTeszt_(new QPushButton(QStringLiteral("Teszt"), this))
{
    setObjectName(QStringLiteral("TfPld"));
    setWindowTitle(QStringLiteral("Példányok karbantartása"));

    gAlap_->setObjectName(QStringLiteral("gAlap"));
    model_->setColumns({{QStringLiteral("pld"), QStringLiteral("Név")},
                        {QStringLiteral("fiznev"), QStringLiteral("Fizikai név")},
                        {QStringLiteral("tilt"), QStringLiteral("Tilt")}});
    gAlap_->setQueryModel(model_);
    gAlap_->verticalHeader()->hide();
    gAlap_->horizontalHeader()->setStretchLastSection(true);
    gAlap_->setWordWrap(false);
    gAlap_->setColumnWidth(0, 380);
    gAlap_->setColumnWidth(1, 290);
    gAlap_->setMinimumSize(740, 240);
    // A Qt view gets a new selection model when its model is set, so this connection has to come
    // after setQueryModel.
    connect(gAlap_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { showCurrent(); }));

    eNev_->setObjectName(QStringLiteral("eNev"));
    // The input limit follows the schema's column width, so typed text cannot outgrow the column.
    eNev_->setMaxLength(database::columnWidth(QStringLiteral("zrk_peldany"), QStringLiteral("pld")));
    eFizNev_->setObjectName(QStringLiteral("eFizNev"));
    eFizNev_->setMaxLength(database::columnWidth(QStringLiteral("zrk_peldany"), QStringLiteral("fiznev")));
    cbEler_->setObjectName(QStringLiteral("cbEler"));
    bElso_->setObjectName(QStringLiteral("bElso"));
    bMasodik_->setObjectName(QStringLiteral("bMasodik"));
    aTeszt_->setObjectName(QStringLiteral("aTeszt"));

    auto* lNev = new QLabel(QStringLiteral("Név"), this);
    lNev->setBuddy(eNev_);
    auto* lFizNev = new QLabel(QStringLiteral("Fizikai név"), this);
    lFizNev->setBuddy(eFizNev_);

    auto* fields = new QGridLayout;
    fields->addWidget(lNev, 0, 0);
    fields->addWidget(eNev_, 0, 1);
    fields->addWidget(lFizNev, 1, 0);
    fields->addWidget(eFizNev_, 1, 1);
    fields->addWidget(aTeszt_, 1, 2);
    fields->addWidget(cbEler_, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bElso_);
    buttons->addWidget(bMasodik_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gAlap_, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(bElso_, &QPushButton::clicked, this, platform::guarded([this] { first(); }));
    connect(bMasodik_, &QPushButton::clicked, this, platform::guarded([this] { second(); }));
    connect(aTeszt_, &QPushButton::clicked, this, platform::guarded([this] { test(); }));
    // The two main buttons were created without text and get their first captions here.
    setControls();
}

void TfPld::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A példányok karbantartásához nincs adatkapcsolat."));
    beginSetUp();
    // reopen uses dm_ without a check, so it is set first. The state goes back to Q as well,
    // because a reused window could otherwise keep an unfinished edit and showCurrent would skip
    // the fields.
    dm_ = &dm;
    state_ = u'Q';
    reopen(0);
    setControls();
}

InstanceRegister TfPld::instances() const
{
    TDataModule1& dm = *dm_;
    // The lambda refers to the data module itself, not to this function's local name, so the
    // register stays usable after the return for as long as the module lives.
    return InstanceRegister(dm.adoKozos, [&dm] { return dm.NextCommonId(); });
}

void TfPld::reopen(int row)
{
    platform::Query q(dm_->adoKozos, QStringLiteral("SELECT pld, fiznev, tilt, id FROM zrk_peldany"));
    q.open();
    model_->setQuery(q);
    model_->sort(0); // by name, in Hungarian order
    // Keeps the wanted row within the list: row 7 of 5 rows becomes row 4. An empty list must be
    // left out, since std::clamp with an upper bound of -1 below 0 is undefined.
    if (model_->rowCount() > 0)
        gAlap_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount() - 1), 0));
    // Called directly because the grid sends no row change when the list is empty or the current
    // row stays the same.
    showCurrent();
}

void TfPld::showCurrent()
{
    // During an insert or update a row change must not overwrite what the user has typed. Callers
    // that want the fields refreshed therefore set state_ to Q first.
    if (state_ != u'Q')
        return;
    const int row = gAlap_->currentRow();
    const auto value = [this, row](const char* field) {
        // Without a current row each value is empty, which clears both names and unticks the box.
        return row < 0 ? QString() : model_->value(row, QString::fromLatin1(field)).toString().trimmed();
    };
    eNev_->setText(value("pld"));
    eFizNev_->setText(value("fiznev"));
    cbEler_->setChecked(value("tilt") == QLatin1String("I"));
}

void TfPld::setControls()
{
    const bool browsing = state_ == u'Q';
    // Locking the grid during an edit keeps the current row in place; accept takes the id to
    // update from it.
    gAlap_->setEnabled(browsing);
    eNev_->setEnabled(!browsing);
    eFizNev_->setEnabled(state_ == u'I');
    cbEler_->setEnabled(!browsing);
    aTeszt_->setVisible(state_ == u'I');
    bElso_->setText(browsing ? QStringLiteral("Új") : QStringLiteral("Rendben"));
    bMasodik_->setText(browsing ? QStringLiteral("Módosít") : QStringLiteral("Mégsem"));
}

void TfPld::first()
{
    if (!dm_)
        return;
    if (state_ != u'Q') {
        accept();
        return;
    }
    state_ = u'I';
    eNev_->clear();
    eFizNev_->clear();
    cbEler_->setChecked(false);
    setControls();
    // Qt gives no focus to a disabled field, so setControls has to enable it first.
    eNev_->setFocus();
}

void TfPld::second()
{
    if (!dm_)
        return;
    if (state_ == u'Q') {
        // With no rows the fields stay empty and the check refuses the save.
        state_ = u'U';
        // The fields already hold the current row from browsing, so an update only has to unlock
        // them.
        setControls();
        eNev_->setFocus();
        return;
    }
    // Cancelling reads the row again over the typed values, which works only once the state is Q.
    state_ = u'Q';
    showCurrent();
    setControls();
}

void TfPld::accept()
{
    const int row = gAlap_->currentRow();
    const InstanceRegister::Mode mode =
        state_ == u'I' ? InstanceRegister::Mode::Insert : InstanceRegister::Mode::Update;
    InstanceRegister::Entry entry;
    // Holds the current row's id even for an insert, or 0 without a row. The row to return to is
    // therefore found by the id that save returns, not by this one.
    entry.id = row < 0 ? 0 : model_->value(row, QStringLiteral("id")).toInt();
    entry.name = eNev_->text();
    entry.physical = eFizNev_->text();
    entry.barred = cbEler_->isChecked();

    const InstanceRegister instanceRegister = instances();
    const InstanceRegister::Refusal refusal = instanceRegister.validate(mode, entry);
    if (!refusal.ok()) {
        // A refusal leaves the state and the typed values as they are, so the user can correct the
        // named field and try again.
        context_.dialogs().information(refusal.message);
        if (refusal.field == InstanceRegister::Field::Name)
            eNev_->setFocus();
        else if (refusal.field == InstanceRegister::Field::Physical)
            eFizNev_->setFocus();
        return;
    }
    const int id = instanceRegister.save(mode, entry);
    // Must precede reopen, whose showCurrent ignores the call in any other state. If save throws,
    // this is not reached and the edit stays open.
    state_ = u'Q';
    reopen(0);
    // Back on the saved row.
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Searched by id because the name sort can move the row: renaming the first entry may put
        // it last. If the id is not in the list, the first row stays current.
        if (model_->value(r, QStringLiteral("id")).toInt() == id) {
            gAlap_->setCurrentIndex(model_->index(r, 0));
            break;
        }
    }
    showCurrent();
    setControls();
}

void TfPld::test()
{
    if (!dm_)
        return;
    // Tests the text as typed, before anything is saved; the button is visible only while a new
    // instance is entered.
    context_.dialogs().information(instances().testMessage(eFizNev_->text()));
}

bool TfPld::canClose()
{
    if (state_ == u'Q')
        return true;
    if (!context_.dialogs().confirm(TaskWindow::closeQuestion))
        return false;
    // A confirmed close drops the edit and brings the fields and buttons back to browsing, with
    // the state set first so that showCurrent takes effect.
    state_ = u'Q';
    showCurrent();
    setControls();
    return true;
}
