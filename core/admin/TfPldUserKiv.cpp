/*
 * Lets the user mark several records and link them to one parent, an instance or a user. Init sets
 * the parent and empties the marks, toggle changes them, and reopen runs the query again with
 * them. The marks are kept as text in marked_ and not in the grid, so they outlast each reload and
 * the row colour is worked out from them. add links the chosen rows and sets accepted_, which the
 * caller reads once the window has closed.
 */
#include "core/admin/TfPldUserKiv.h"

#include "core/session/DataModule.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using Kind = InstanceUserLinks::Kind;

TfPldUserKiv::TfPldUserKiv(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), gKeres_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this)), bRendben_(new QPushButton(QStringLiteral("Hozzáad"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfPldUserKiv"));
    setWindowTitle(QStringLiteral("Felhasználó kiválasztás"));
    gKeres_->setObjectName(QStringLiteral("gKeres"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));

    // The order matters to reopen, which sorts by column 1, the name, and places the cursor there;
    // column 0 is the mark.
    model_->setColumns({{QStringLiteral("jelol"), QString()},
                        {QStringLiteral("nev"), QStringLiteral("Név")},
                        {QStringLiteral("fiznev"), QStringLiteral("Fizikai név")},
                        {QStringLiteral("tilt"), QStringLiteral("Tilt")}});
    // A marked row is sky blue.
    model_->setRowColour([this](int row) {
        return isMarked(model_->value(row, QStringLiteral("id")).toInt()) ? QVariant(QColor(0xa6, 0xca, 0xf0))
                                                                          : QVariant();
    });
    gKeres_->setQueryModel(model_);
    gKeres_->verticalHeader()->hide();
    gKeres_->horizontalHeader()->setStretchLastSection(true);
    gKeres_->setWordWrap(false);
    gKeres_->setColumnWidth(0, 24);
    gKeres_->setColumnWidth(1, 330);
    gKeres_->setColumnWidth(2, 220);
    gKeres_->setMinimumSize(680, 280);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gKeres_, 1);
    layout->addLayout(buttons);

    connect(gKeres_, &QAbstractItemView::doubleClicked, this,
            platform::guarded([this] { toggle(gKeres_->currentRow()); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { add(); }));
    connect(bMegsem_, &QPushButton::clicked, this, [this] {
        accepted_ = false;
        close();
    });
}

void TfPldUserKiv::Init(QChar mode, int parentId)
{
    TDataModule1& dm = context_.requireDataModule(QStringLiteral("A kiválasztáshoz nincs adatkapcsolat."));
    beginSetUp();
    dm_ = &dm;
    // Any letter other than F is taken as an instance parent.
    parentKind_ = mode == u'F' ? Kind::User : Kind::Instance;
    parentId_ = parentId;
    // The window may be reused, so the result and marks of the previous round must go. The mark
    // list starts as a single semicolon so that the first id also has one on each side.
    accepted_ = false;
    marked_ = QStringLiteral(";");
    // The title names what is being picked, which is the opposite kind to the parent.
    setWindowTitle(parentKind_ == Kind::Instance ? QStringLiteral("Felhasználó kiválasztás")
                                                 : QStringLiteral("Példány kiválasztás"));
    reopen(0);
}

bool TfPldUserKiv::isMarked(int id) const
{
    // The semicolons on both sides prevent partial matches: in ";12;7;" the id 7 is found, but 1
    // and 2 are not.
    return marked_.contains(QStringLiteral(";%1;").arg(id));
}

void TfPldUserKiv::reopen(int row)
{
    platform::Query q(dm_->adoKozos);
    InstanceUserLinks(dm_->adoKozos).openUnlinked(q, parentKind_, parentId_, marked_);
    model_->setQuery(q);
    model_->sort(1);
    // Keeps the cursor at about the same position after a reload, moved back to the last row if
    // the list became shorter. An empty list is skipped because its upper bound would be -1.
    if (model_->rowCount() > 0)
        gKeres_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount() - 1), 1));
}

void TfPldUserKiv::toggle(int row)
{
    if (!dm_ || row < 0 || row >= model_->rowCount())
        return;
    const int id = model_->value(row, QStringLiteral("id")).toInt();
    const QString entry = QStringLiteral(";%1;").arg(id);
    // Unmarking puts one semicolon in place of the entry, so the neighbours stay separated:
    // removing 12 from ";12;7;" leaves ";7;". Marking 5 then appends to give ";7;5;".
    if (isMarked(id))
        marked_.replace(marked_.indexOf(entry), entry.size(), QStringLiteral(";"));
    else
        marked_ += QStringLiteral("%1;").arg(id);
    reopen(row);
}

void TfPldUserKiv::add()
{
    if (!dm_)
        return;
    QList<int> ids;
    for (int r = 0; r < model_->rowCount(); ++r) {
        // Goes through the listed rows instead of splitting marked_, so the ids come in grid order
        // and a mark whose row is no longer listed is not linked.
        const int id = model_->value(r, QStringLiteral("id")).toInt();
        if (isMarked(id))
            ids << id;
    }
    if (ids.isEmpty() && gKeres_->currentRow() >= 0)
        ids << model_->value(gKeres_->currentRow(), QStringLiteral("id")).toInt();
    InstanceUserLinks(dm_->adoKozos).link(parentKind_, parentId_, ids);
    // Set only after link has returned; if it throws, the flag stays false and the window stays
    // open. With an empty grid link receives an empty list and the result still counts as
    // accepted.
    accepted_ = true;
    close();
}
