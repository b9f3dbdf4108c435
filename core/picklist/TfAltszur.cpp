/*
 * Fills a modal grid with the rows of one list kind and hands back a single value as text. Pick
 * runs the whole sequence: Init resets the choice and loads the rows, showModal lets the user act,
 * and GetChoice reads the outcome. The handlers of the buttons, the double click and the heading
 * pass that outcome on through chosen_ and value_ before they close the window. Because a window
 * may be reused, Init has to run before each showing.
 */
#include "core/picklist/TfAltszur.h"

#include "core/session/DataModule.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using platform::guarded;

TfAltszur::TfAltszur(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), heading_(new QPushButton(this)),
      grid_(new platform::DataGrid(this)), model_(new platform::QueryModel(this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfAltszur"));
    heading_->setObjectName(QStringLiteral("lFejlec"));
    grid_->setObjectName(QStringLiteral("gAltszur"));
    ok_->setObjectName(QStringLiteral("bOK"));
    cancel_->setObjectName(QStringLiteral("bMegsem"));

    // The heading looks like a label; for the partner-firm list a click on it picks every firm.
    heading_->setFlat(true);
    heading_->setFocusPolicy(Qt::NoFocus);
    heading_->setFixedWidth(321);
    QFont font = heading_->font();
    font.setBold(true);
    heading_->setFont(font);

    grid_->setQueryModel(model_);
    grid_->verticalHeader()->hide();
    grid_->setMinimumSize(321, 300);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_, 0, Qt::AlignHCenter);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, guarded([this] { chooseCurrentRow(); }));
    connect(grid_, &QAbstractItemView::doubleClicked, this, guarded([this] { chooseCurrentRow(); }));
    connect(cancel_, &QPushButton::clicked, this, guarded([this] { cancel(); }));
    connect(heading_, &QPushButton::clicked, this, guarded([this] { headingClicked(); }));
}

void TfAltszur::Init(const QString& kind)
{
    kind_ = FindPickListKind(kind);
    // A reused window still carries the last pick. With the flag reset, closing the window without
    // choosing leaves the caller's default in force.
    chosen_ = false;
    // Rows first: when they cannot be read the window is not counted as open, as it will not show.
    loadRows();
    beginSetUp();
    const QString heading = kind_ ? kind_->heading : QString();
    heading_->setText(heading);
    setWindowTitle(heading);
    SafeFocus(grid_);
}

void TfAltszur::loadRows()
{
    platform::Query q(
        context_.requireDataModule(QStringLiteral("A lista nem olvasható: nincs adatkapcsolat.")).adoPeldany);
    // The previous kind's columns and rows go first, so that an unknown kind, which returns just
    // below, leaves an empty grid and not the last list.
    model_->setColumns({});
    model_->setQuery(q); // no fields, no rows
    if (!kind_)
        return;
    kind_->rows.render().applyTo(q);
    q.open();
    model_->setQuery(q);
    QList<platform::QueryModel::Column> columns;
    for (const PickListColumn& c : kind_->columns)
        columns.append({c.field, c.title});
    model_->setColumns(columns);
    // Widths are set by position, so this must follow setColumns, which received the columns in
    // the same order.
    for (int i = 0; i < kind_->columns.size(); ++i)
        grid_->setColumnWidth(i, kind_->columns.at(i).width);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

QString TfAltszur::GetChoice(const QString& defaultValue) const
{
    // The flag decides, not the text: a chosen empty value is returned as empty, and a value_ left
    // from an earlier showing is ignored.
    return chosen_ ? value_ : defaultValue;
}

QString TfAltszur::Pick(const WindowContext& context, const QString& kind, const QString& current)
{
    std::unique_ptr<TfAltszur> own;
    // When a window has to be made, own keeps it alive until the choice has been copied into the
    // return value.
    TfAltszur* list = context.findOrMake(own);
    list->Init(kind);
    list->showModal();
    return list->GetChoice(current);
}

void TfAltszur::chooseCurrentRow()
{
    chosen_ = true;
    const int row = grid_->currentRow();
    // Cleared first, so OK without a current row, or on a row whose result field is null, yields
    // empty text and not the caller's default.
    value_.clear();
    if (kind_ && row >= 0) {
        const QVariant v = model_->value(row, kind_->resultField);
        value_ = v.isNull() ? QString() : v.toString();
    }
    close();
}

void TfAltszur::cancel()
{
    chosen_ = false;
    close();
}

void TfAltszur::headingClicked()
{
    // The heading is a clickable button for every kind, so this test keeps a click from closing
    // the lists that have no pick-all choice.
    if (!kind_ || !kind_->headingPicksAll)
        return;
    chosen_ = true;
    value_ = PickAllPartners;
    close();
}

void TfAltszur::windowShown()
{
    SafeFocus(grid_);
}

void TfAltszur::windowClosed()
{
    // Only the rows are dropped here; the choice sits in value_, so GetChoice still works after
    // closing.
    model_->clear();
}
