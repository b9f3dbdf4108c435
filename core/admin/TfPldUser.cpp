/*
 * Links instances and users through two grids: the left lists one kind, the right lists the
 * records of the other kind linked to the current left row. cbBal_ chooses the left kind, and
 * leftKind and leftId read it and the current row when needed, so no copy has to be kept in step.
 * loadLeft fills the left grid and ends with loadRight, which also runs alone when the left row or
 * the links change. New links come from the picker window; removal goes straight to
 * InstanceUserLinks.
 */
#include "core/admin/TfPldUser.h"

#include "core/admin/TfPldUserKiv.h"
#include "core/session/DataModule.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

using Kind = InstanceUserLinks::Kind;

namespace {

void setUpGrid(platform::DataGrid& grid, platform::QueryModel& model, const QString& name)
{
    grid.setObjectName(name);
    // The id is not a displayed column, yet leftId and removeLink read it from the model by name,
    // so the queries must supply it.
    model.setColumns({{QStringLiteral("nev"), QStringLiteral("Név")},
                      {QStringLiteral("fiznev"), QStringLiteral("Fizikai név")},
                      {QStringLiteral("tilt"), QStringLiteral("Tilt")}});
    grid.setQueryModel(&model);
    grid.verticalHeader()->hide();
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.setWordWrap(false);
    grid.setColumnWidth(0, 230);
    grid.setColumnWidth(1, 160);
    grid.setMinimumSize(480, 300);
}

} // namespace

TfPldUser::TfPldUser(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), cbBal_(new QComboBox(this)), gBal_(new platform::DataGrid(this)),
      balModel_(new platform::QueryModel(this)), label1_(new QLabel(QStringLiteral("Felhasználó"), this)),
      gJobb_(new platform::DataGrid(this)), jobbModel_(new platform::QueryModel(this)),
      aFelvitel_(new QPushButton(QStringLiteral("Felvitel"), this)),
      aTorol_(new QPushButton(QStringLiteral("Törlés"), this))
{
    setObjectName(QStringLiteral("TfPldUser"));
    setWindowTitle(QStringLiteral("Példány - Felhasználó összerendelés"));
    cbBal_->setObjectName(QStringLiteral("cbBal"));
    // leftKind depends on this order: index 0 is the instances, index 1 the users.
    cbBal_->addItems({QStringLiteral("Példány"), QStringLiteral("Felhasználó")});
    label1_->setObjectName(QStringLiteral("Label1"));
    aFelvitel_->setObjectName(QStringLiteral("aFelvitel"));
    aTorol_->setObjectName(QStringLiteral("aTorol"));
    setUpGrid(*gBal_, *balModel_, QStringLiteral("gBal"));
    setUpGrid(*gJobb_, *jobbModel_, QStringLiteral("gJobb"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(aFelvitel_);
    buttons->addWidget(aTorol_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(cbBal_, 0, 0);
    layout->addWidget(label1_, 0, 1);
    layout->addWidget(gBal_, 1, 0);
    layout->addWidget(gJobb_, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(cbBal_, &QComboBox::currentIndexChanged, this, platform::guarded([this] { loadLeft(); }));
    // Connected after setUpGrid, since setting the model gives the view a new selection model.
    connect(gBal_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { loadRight(); }));
    connect(aFelvitel_, &QPushButton::clicked, this, platform::guarded([this] { addLinks(); }));
    connect(aTorol_, &QPushButton::clicked, this, platform::guarded([this] { removeLink(); }));
}

void TfPldUser::Init()
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("Az összerendeléshez nincs adatkapcsolat."));
    beginSetUp();
    dm_ = &dm;
    // Going from index 1 to 0 would trigger loadLeft by signal, while staying at 0 would not.
    // Blocking the signal and calling it directly gives one load in both cases.
    const QSignalBlocker block(cbBal_);
    cbBal_->setCurrentIndex(0);
    loadLeft();
}

Kind TfPldUser::leftKind() const
{
    return cbBal_->currentIndex() == 1 ? Kind::User : Kind::Instance;
}

int TfPldUser::leftId() const
{
    const int row = gBal_->currentRow();
    // -1 means no current row; addLinks and removeLink stop on it.
    return row < 0 ? -1 : balModel_->value(row, QStringLiteral("id")).toInt();
}

void TfPldUser::loadLeft()
{
    if (!dm_)
        return;
    // The label heads the right grid, so it names the kind that is not on the left.
    label1_->setText(leftKind() == Kind::Instance ? QStringLiteral("Felhasználó")
                                                  : QStringLiteral("Példány"));
    platform::Query q(dm_->adoKozos);
    InstanceUserLinks(dm_->adoKozos).openAll(q, leftKind());
    {
        // Filling, sorting and selecting can each move the current row and so start loadRight. The
        // signals are held until the block ends, and the right grid is then read once for the
        // final row.
        const QSignalBlocker block(gBal_->selectionModel());
        balModel_->setQuery(q);
        balModel_->sort(0);
        if (balModel_->rowCount() > 0)
            gBal_->setCurrentIndex(balModel_->index(0, 0));
    }
    loadRight();
}

void TfPldUser::loadRight()
{
    if (!dm_)
        return;
    platform::Query q(dm_->adoKozos);
    InstanceUserLinks(dm_->adoKozos).openLinked(q, leftKind(), leftId());
    jobbModel_->setQuery(q);
    jobbModel_->sort(0);
    // Each reload makes the first row current, so after a removal the next one would apply to the
    // top row unless the user picks another.
    if (jobbModel_->rowCount() > 0)
        gJobb_->setCurrentIndex(jobbModel_->index(0, 0));
}

TfPldUserKiv& TfPldUser::picker()
{
    // A picker known to the context is preferred. Otherwise one is made at first need and kept for
    // later calls; as a child of this window it is deleted with it.
    if (auto* shared = context_.find<TfPldUserKiv>(QStringLiteral("TfPldUserKiv")))
        return *shared;
    if (!ownPicker_) {
        ownPicker_ = new TfPldUserKiv(context_, this);
        // Makes the picker a window of its own although it has a parent.
        ownPicker_->setWindowFlags(Qt::Window);
    }
    return *ownPicker_;
}

void TfPldUser::addLinks()
{
    if (!dm_ || leftId() < 0)
        return;
    TfPldUserKiv& kiv = picker();
    // The letter names the kind of the id passed along: with instance 12 on the left, P and 12
    // offer the users not yet linked to it.
    kiv.Init(leftKind() == Kind::Instance ? u'P' : u'F', leftId());
    kiv.showModal();
    // Init clears the picker's accepted flag, so closing it without adding leaves the right grid
    // unread.
    if (kiv.accepted())
        loadRight();
}

void TfPldUser::removeLink()
{
    const int row = gJobb_->currentRow();
    if (!dm_ || row < 0 || leftId() < 0)
        return;
    if (!context_.dialogs().confirm(QStringLiteral("Valóban töröljem ?")))
        return;
    // leftKind tells which id is which: with users on the left, leftId is the user and the right
    // row gives the instance.
    InstanceUserLinks(dm_->adoKozos)
        .unlink(leftKind(), leftId(), jobbModel_->value(row, QStringLiteral("id")).toInt());
    loadRight();
}
