/*
 * Shows the links of a selected row and lets the user add or remove them. In the assignment
 * window, control runs down a chain: the instance choice reloads the left list, the left list
 * selects its first row, and the selected row loads the linked rows on the right. Adding opens a
 * modal picker that lists the rows not yet linked, writes the chosen links itself and reports
 * through accepted() whether the right list has to be reloaded. Grid rows are matched to ids by
 * position, so a grid and its list have to be filled together.
 */
#include "core/admin/AssignmentWindows.h"

#include "core/session/DataModule.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Nincs kapcsolat a közös adatbázissal.");

// Fills a grid with the items (name, second column) and keeps no ids in it: the caller keeps the list.
void fillGrid(QTableWidget* grid, const QList<AssignmentLinks::Item>& items, int firstColumn = 0)
{
    // Without the block, clearing and refilling the left grid could move its current cell and
    // start dsBalDataChange in the middle of the fill.
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(static_cast<int>(items.size()));
    for (int r = 0; r < items.size(); ++r)
        for (int c = 0; c < items.at(r).texts.size(); ++c) {
            // The grid takes ownership of the item in setItem. With firstColumn 1, as in the
            // picker, the two texts go to columns 1 and 2 and column 0 stays free for the mark.
            auto* item = new QTableWidgetItem(items.at(r).texts.at(c));
            item->setToolTip(items.at(r).texts.at(c));
            grid->setItem(r, firstColumn + c, item);
        }
    // The last column keeps stretching to the grid's width.
    for (int c = 0; c + 1 < grid->columnCount(); ++c)
        grid->resizeColumnToContents(c);
}

// The titles follow the order of Item::texts, and the second one depends on the same distinction
// as AssignmentLinks::secondColumn.
QStringList titlesOf(AssignmentLinks::Kind kind)
{
    return {QStringLiteral("Név"),
            kind == AssignmentLinks::Kind::Users ? QStringLiteral("User név") : QStringLiteral("Leírás")};
}

} // namespace

// The picker.

AssignmentPicker::AssignmentPicker(const WindowContext& context, AssignmentLinks::Pair pair,
                                   const QString& className, QWidget* parent)
    : TaskWindow(parent), context_(context), pair_(pair),
      gKeres_(platform::MakeListTable(QStringLiteral("gKeres"),
                                      {QStringLiteral(" "), QStringLiteral("Név"), QStringLiteral("Leírás")},
                                      this)),
      bRendben_(new QPushButton(QStringLiteral("Hozzáad"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(className);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));
    gKeres_->horizontalHeaderItem(0)->setData(Qt::UserRole, QStringLiteral("jelol"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gKeres_, 1);
    layout->addLayout(buttons);
    connect(gKeres_, &QTableWidget::cellDoubleClicked, this, platform::guarded([this] { gKeresDblClick(); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { bRendbenClick(); }));
    connect(bMegsem_, &QPushButton::clicked, this, platform::guarded([this] { bMegsemClick(); }));
    resize(480, 400);
}

AssignmentPicker::~AssignmentPicker() = default;

// Created at the first use, so the window can be constructed before there is a data module;
// noConnection is the message handed over for the case that it is missing.
AssignmentLinks& AssignmentPicker::links()
{
    if (!links_)
        links_ = std::make_unique<AssignmentLinks>(context_.requireDataModule(noConnection).adoKozos, pair_);
    return *links_;
}

// Mode P means that the parent row belongs to the first kind of the pair, any other letter to the
// second. The picker lists the opposite kind.
AssignmentLinks::Kind AssignmentPicker::parentKind()
{
    return mode_ == u'P' ? links().firstKind() : links().secondKind();
}

// Has to run before each showing, since the picker object is reused: it drops the marks and the
// accepted state of the previous use. mode_ must be set before parentKind() is called, because the
// caption, titles and rows depend on it.
void AssignmentPicker::setUp(QChar mode, int parentId, std::optional<int> instance)
{
    beginSetUp();
    mode_ = mode;
    parentId_ = parentId;
    instance_ = instance;
    accepted_ = false;
    // Marked ids are kept as text with a separator on both sides: a lone separator means no marks,
    // and marking 12 and then 7 gives ;12;7;
    marked_ = QStringLiteral(";");
    const AssignmentLinks::Kind listed = links().otherKind(parentKind());
    static const QHash<AssignmentLinks::Kind, QString> captions{
        {AssignmentLinks::Kind::Rights, QStringLiteral("Elemi jog kiválasztás")},
        {AssignmentLinks::Kind::Groups, QStringLiteral("Csoport kiválasztás")},
        {AssignmentLinks::Kind::Users, QStringLiteral("User kiválasztás")}};
    setWindowTitle(captions.value(listed));
    gKeres_->setHorizontalHeaderLabels(QStringList{QStringLiteral(" ")} + titlesOf(listed));
    reload(0);
}

// The separators are part of the search, so id 1 isn't found in ;12;
bool AssignmentPicker::isMarked(int id) const
{
    return marked_.contains(QLatin1Char(';') + QString::number(id) + QLatin1Char(';'));
}

// Queries the unlinked rows again and paints the marks from marked_, which is kept apart from the
// grid and so survives the refill.
void AssignmentPicker::reload(int position)
{
    rows_ = links().linked(parentKind(), parentId_, instance_, false);
    fillGrid(gKeres_, rows_, 1);
    const QColor skyBlue(0xA6, 0xCA, 0xF0);
    for (int r = 0; r < rows_.size(); ++r) {
        const bool on = isMarked(rows_.at(r).id);
        // Set before the colouring loop, so the mark cell gets the background as well.
        gKeres_->setItem(r, 0, new QTableWidgetItem(on ? QStringLiteral("*") : QString()));
        for (int c = 0; c < gKeres_->columnCount(); ++c)
            if (QTableWidgetItem* item = gKeres_->item(r, c))
                item->setBackground(on ? QBrush(skyBlue) : QBrush());
    }
    if (!rows_.isEmpty()) {
        // The position is limited to the new list: 9 with 4 rows becomes 3. An empty list is
        // skipped because it has no valid row to select.
        const QSignalBlocker block(gKeres_);
        gKeres_->setCurrentCell(qBound(0, position, static_cast<int>(rows_.size()) - 1), 1);
    }
}

// Toggles the mark of the current row, then reloads at the same position.
void AssignmentPicker::gKeresDblClick()
{
    const int row = gKeres_->currentRow();
    if (row < 0 || row >= rows_.size())
        return;
    const QString id = QString::number(rows_.at(row).id);
    const QString entry = QLatin1Char(';') + id + QLatin1Char(';');
    const qsizetype at = marked_.indexOf(entry);
    // In ;12;7; the entry ;12; is found at 0 and has 4 characters; removing 3 of them leaves ;7;
    // with its leading separator intact.
    if (at >= 0)
        marked_.remove(at, entry.size() - 1); // the id and one of its two separators
    else
        marked_ += id + QLatin1Char(';');
    reload(row);
}

// With no marks set, the current row is taken as the choice, so a single row can be added without
// marking it first.
void AssignmentPicker::bRendbenClick()
{
    const int current = gKeres_->currentRow();
    if (marked_ == QLatin1String(";") && current >= 0 && current < rows_.size())
        marked_ += QString::number(rows_.at(current).id) + QLatin1Char(';');
    // Collected from the listed rows and not from the text, so a marked id that is no longer in
    // the list is left out.
    QList<int> chosen;
    for (const AssignmentLinks::Item& row : std::as_const(rows_))
        if (isMarked(row.id))
            chosen << row.id;
    // On a database error the picker stays open and accepted_ keeps the false from setUp, so the
    // calling window sees no change.
    try {
        links().link(parentKind(), parentId_, chosen, instance_);
    } catch (const platform::DbError&) {
        context_.dialogs().error(QStringLiteral("A kijelölt sorok hozzárendelése nem sikerült, mert közben "
                                                "valaki más már hozzárendelte valamelyiket. "
                                                "Semmi sem változott; nyissa meg újra a listát."));
        return;
    }
    // Set before closing, because the caller reads accepted() as soon as showModal() returns.
    accepted_ = true;
    close();
}

void AssignmentPicker::bMegsemClick()
{
    accepted_ = false;
    close();
}

TfEjogCsoportKiv::TfEjogCsoportKiv(const WindowContext& context, QWidget* parent)
    : AssignmentPicker(context, AssignmentLinks::Pair::RightGroup, QStringLiteral("TfEjogCsoportKiv"), parent)
{
}

TfCsoportUserKiv::TfCsoportUserKiv(const WindowContext& context, QWidget* parent)
    : AssignmentPicker(context, AssignmentLinks::Pair::GroupUser, QStringLiteral("TfCsoportUserKiv"), parent)
{
}

// The assignment window.

AssignmentWindow::AssignmentWindow(const WindowContext& context, AssignmentLinks::Pair pair,
                                   const QString& className, const QString& caption,
                                   const QStringList& kindNames, QWidget* parent)
    : TaskWindow(parent), context_(context), pair_(pair), kindNames_(kindNames), cbBal_(new QComboBox(this)),
      gBal_(platform::MakeListTable(QStringLiteral("gBal"), {QStringLiteral("Név"), QStringLiteral("Leírás")},
                                    this)),
      gJobb_(platform::MakeListTable(QStringLiteral("gJobb"),
                                     {QStringLiteral("Név"), QStringLiteral("Leírás")}, this)),
      label1_(new QLabel(this))
{
    setObjectName(className);
    setWindowTitle(caption);
    cbBal_->setObjectName(QStringLiteral("cbBal"));
    // The names have to come in the order first kind, second kind: leftKind() and the label text
    // in cbBalChange() work with these indexes.
    cbBal_->addItems(kindNames);
    label1_->setObjectName(QStringLiteral("Label1"));
    auto* felvitel = new QPushButton(QStringLiteral("Felvitel"), this);
    felvitel->setObjectName(QStringLiteral("aFelvitel"));
    auto* torol = new QPushButton(QStringLiteral("Törlés"), this);
    torol->setObjectName(QStringLiteral("aTorol"));

    auto* layout = new QVBoxLayout(this);
    // The instance controls exist only for the group-user pair; Init and cbPldChange test the
    // pointers to tell the two layouts apart.
    if (pair == AssignmentLinks::Pair::GroupUser) {
        cbPld_ = new QComboBox(this);
        cbPld_->setObjectName(QStringLiteral("cbPld"));
        cbPld_->setMinimumContentsLength(30);
        lPldNev_ = new QLabel(this);
        lPldNev_->setObjectName(QStringLiteral("lPldNev"));
        QFont bold = lPldNev_->font();
        bold.setBold(true);
        lPldNev_->setFont(bold);
        lPldId_ = new QLabel(this);
        lPldId_->setObjectName(QStringLiteral("lPldId"));
        lPldId_->hide();
        auto* instanceRow = new QHBoxLayout;
        instanceRow->addWidget(new QLabel(QStringLiteral("Példány"), this));
        instanceRow->addWidget(cbPld_);
        instanceRow->addStretch(1);
        layout->addLayout(instanceRow);
        layout->addWidget(lPldNev_);
        // activated is sent for a choice by the user, not for changes made in code, so Init has to
        // call the handler itself.
        connect(cbPld_, &QComboBox::activated, this, platform::guarded([this] { cbPldChange(); }));
    }
    auto* top = new QHBoxLayout;
    top->addWidget(cbBal_);
    top->addStretch(1);
    top->addWidget(label1_);
    top->addStretch(1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(gBal_, 1);
    grids->addWidget(gJobb_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(felvitel);
    buttons->addWidget(torol);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    connect(cbBal_, &QComboBox::activated, this, platform::guarded([this] { cbBalChange(); }));
    // Moving between columns of the same row also sends this signal; comparing the rows avoids a
    // needless query.
    connect(gBal_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous, int) {
                if (row != previous)
                    dsBalDataChange();
            }));
    connect(felvitel, &QPushButton::clicked, this, platform::guarded([this] { aFelvitelExecute(); }));
    connect(torol, &QPushButton::clicked, this, platform::guarded([this] { aTorolExecute(); }));
    resize(760, 460);
}

AssignmentWindow::~AssignmentWindow() = default;

AssignmentLinks& AssignmentWindow::links()
{
    if (!links_)
        links_ = std::make_unique<AssignmentLinks>(context_.requireDataModule(noConnection).adoKozos, pair_);
    return *links_;
}

// Gives the same kinds as firstKind() and secondKind() of the links, but needs no connection.
// Index -1, an empty selection, counts as the first kind.
AssignmentLinks::Kind AssignmentWindow::leftKind() const
{
    const bool first = cbBal_->currentIndex() <= 0;
    if (pair_ == AssignmentLinks::Pair::RightGroup)
        return first ? AssignmentLinks::Kind::Rights : AssignmentLinks::Kind::Groups;
    return first ? AssignmentLinks::Kind::Groups : AssignmentLinks::Kind::Users;
}

// The grid row is used as an index into left_, so the range check also covers the case of no
// current row (-1).
std::optional<int> AssignmentWindow::leftId() const
{
    const int row = gBal_->currentRow();
    if (row < 0 || row >= left_.size())
        return std::nullopt;
    return left_.at(row).id;
}

// Loads the instances first where there are any to choose from, because the links shown on the
// right depend on the chosen one.
void AssignmentWindow::Init()
{
    beginSetUp();
    cbBal_->setCurrentIndex(0);
    if (cbPld_) {
        instances_ = links().instances();
        cbPld_->clear();
        for (const AssignmentLinks::Instance& instance : std::as_const(instances_))
            cbPld_->addItem(instance.pld);
        // With no instances the index is -1, and cbPldChange then clears instance_ and still loads
        // the left list.
        cbPld_->setCurrentIndex(instances_.isEmpty() ? -1 : 0);
        cbPldChange(); // loads the left list
        return;
    }
    cbBalChange();
}

// Takes over the id and name of the chosen instance, or clears them, before the lists are loaded,
// since dsBalDataChange passes instance_ to the query.
void AssignmentWindow::cbPldChange()
{
    const int index = cbPld_ ? cbPld_->currentIndex() : -1;
    if (index >= 0 && index < instances_.size()) {
        instance_ = instances_.at(index).id;
        lPldNev_->setText(instances_.at(index).fiznev);
        lPldId_->setText(QString::number(*instance_));
    } else {
        instance_.reset();
        if (lPldNev_)
            lPldNev_->clear();
    }
    cbBalChange();
}

// Reloads the left side for the chosen kind and gives both grids matching titles. The selection
// falls back to the first row.
void AssignmentWindow::cbBalChange()
{
    const AssignmentLinks::Kind kind = leftKind();
    const AssignmentLinks::Kind other = links().otherKind(kind);
    left_ = links().all(kind);
    gBal_->setHorizontalHeaderLabels(titlesOf(kind));
    gJobb_->setHorizontalHeaderLabels(titlesOf(other));
    // The label names the kind on the right: with the first kind on the left it shows entry 1,
    // otherwise entry 0.
    label1_->setText(kindNames_.value(kind == links().firstKind() ? 1 : 0));
    fillGrid(gBal_, left_);
    if (!left_.isEmpty()) {
        // The selection is made silently and followed by one direct call, which also runs for an
        // empty list and then empties the right grid.
        const QSignalBlocker block(gBal_);
        gBal_->setCurrentCell(0, 0);
    }
    dsBalDataChange();
}

// Without a selected left row the right list is emptied and no query is run, so links of an
// earlier selection don't stay visible.
void AssignmentWindow::dsBalDataChange()
{
    const std::optional<int> id = leftId();
    right_ = id ? links().linked(leftKind(), *id, instance_, true) : QList<AssignmentLinks::Item>{};
    fillGrid(gJobb_, right_);
    if (!right_.isEmpty()) {
        const QSignalBlocker block(gJobb_);
        gJobb_->setCurrentCell(0, 0);
    }
}

void AssignmentWindow::aFelvitelExecute()
{
    const std::optional<int> id = leftId();
    if (!id)
        return;
    // A group-user link needs an instance; without this return the picker would work with -1 in
    // its place.
    if (links().perInstance() && !instance_)
        return;
    // The letter tells the picker which side the parent row is on, and parentKind() turns it back
    // into the same kind: a group on the left of the right-group pair gives F, the second kind.
    AssignmentPicker& picker = setUpPicker(leftKind() == links().firstKind() ? u'P' : u'F', *id);
    picker.showModal();
    if (picker.accepted())
        dsBalDataChange();
}

// Removes one link, the current row on the right, after a confirmation. The right list is then
// read again, which moves its selection to the first row.
void AssignmentWindow::aTorolExecute()
{
    const std::optional<int> id = leftId();
    const int row = gJobb_->currentRow();
    if (!id || row < 0 || row >= right_.size())
        return;
    if (!context_.dialogs().confirm(QStringLiteral("Valóban töröljem ?")))
        return;
    links().unlink(leftKind(), *id, right_.at(row).id, instance_);
    dsBalDataChange();
}

TfEjogCsoport::TfEjogCsoport(const WindowContext& context, QWidget* parent)
    : AssignmentWindow(context, AssignmentLinks::Pair::RightGroup, QStringLiteral("TfEjogCsoport"),
                       QStringLiteral("Elemi jog - Csoport összerendelés"),
                       {QStringLiteral("Elemi jog"), QStringLiteral("Csoport")}, parent)
{
}

TfEjogCsoport::~TfEjogCsoport() = default;

// Prefers the picker found in the context; otherwise it creates its own at the first use and keeps
// it for later calls. Init runs in both cases, so the returned picker is ready to be shown.
AssignmentPicker& TfEjogCsoport::setUpPicker(QChar mode, int parentId)
{
    TfEjogCsoportKiv* picker = context().find<TfEjogCsoportKiv>(QStringLiteral("TfEjogCsoportKiv"));
    if (!picker) {
        if (!ownPicker_)
            ownPicker_ = std::make_unique<TfEjogCsoportKiv>(context());
        picker = ownPicker_.get();
    }
    picker->Init(mode, parentId);
    return *picker;
}

TfCsoportUser::TfCsoportUser(const WindowContext& context, QWidget* parent)
    : AssignmentWindow(context, AssignmentLinks::Pair::GroupUser, QStringLiteral("TfCsoportUser"),
                       QStringLiteral("Csoport - User összerendelés"),
                       {QStringLiteral("Csoport"), QStringLiteral("User")}, parent)
{
}

TfCsoportUser::~TfCsoportUser() = default;

// Works like the right-group variant, but also hands over the instance. aFelvitelExecute returns
// earlier when there is none, so the -1 isn't reached from there.
AssignmentPicker& TfCsoportUser::setUpPicker(QChar mode, int parentId)
{
    TfCsoportUserKiv* picker = context().find<TfCsoportUserKiv>(QStringLiteral("TfCsoportUserKiv"));
    if (!picker) {
        if (!ownPicker_)
            ownPicker_ = std::make_unique<TfCsoportUserKiv>(context());
        picker = ownPicker_.get();
    }
    picker->Init(mode, parentId, instanceId().value_or(-1));
    return *picker;
}
