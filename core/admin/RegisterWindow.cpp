/*
 * Runs the browse and edit cycle that the concrete registers share. Init lists the rows and enters
 * browsing; the two buttons then trigger the action that fits state_, and setState adjusts the
 * grid, the fields and the button texts together. The subclass supplies the data through loadRows,
 * showRow, emptyFields and save. Grid signals are blocked while code fills or positions the grid,
 * so the fields are refreshed by an explicit showCurrent afterwards.
 */
#include "core/admin/RegisterWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

RegisterWindow::RegisterWindow(const WindowContext& context, const QString& className, const QString& caption,
                               const QStringList& titles, QWidget* parent)
    : TaskWindow(parent), context_(context),
      gAlap_(
          platform::MakeListTable(QStringLiteral("gAlap"), titles + QStringList{QStringLiteral("id")}, this)),
      editPanel_(new QVBoxLayout), bElso_(new QPushButton(this)), bMasodik_(new QPushButton(this)),
      aUj_(new QAction(QStringLiteral("Új"), this)), aModosit_(new QAction(QStringLiteral("Módosít"), this)),
      aRendben_(new QAction(QStringLiteral("Rendben"), this)),
      aMegsem_(new QAction(QStringLiteral("Mégsem"), this))
{
    setObjectName(className);
    setWindowTitle(caption);

    // The id column follows the titles, so its index equals their number: with two titles it is
    // column 2.
    gAlap_->setColumnHidden(static_cast<int>(titles.size()), true);
    gAlap_->setMinimumHeight(220);

    aUj_->setObjectName(QStringLiteral("aUj"));
    aModosit_->setObjectName(QStringLiteral("aModosit"));
    aRendben_->setObjectName(QStringLiteral("aRendben"));
    aMegsem_->setObjectName(QStringLiteral("aMegsem"));
    connect(aUj_, &QAction::triggered, this, platform::guarded([this] { aUjExecute(); }));
    connect(aModosit_, &QAction::triggered, this, platform::guarded([this] { aModositExecute(); }));
    connect(aRendben_, &QAction::triggered, this, platform::guarded([this] { aRendbenExecute(); }));
    connect(aMegsem_, &QAction::triggered, this, platform::guarded([this] { aMegsemExecute(); }));

    bElso_->setObjectName(QStringLiteral("bElso"));
    bMasodik_->setObjectName(QStringLiteral("bMasodik"));
    // The state is read at the moment of the click, so the connection never has to change with it.
    connect(bElso_, &QPushButton::clicked, this, [this] { (state_ == u'Q' ? aUj_ : aRendben_)->trigger(); });
    connect(bMasodik_, &QPushButton::clicked, this,
            [this] { (state_ == u'Q' ? aModosit_ : aMegsem_)->trigger(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bElso_);
    buttons->addWidget(bMasodik_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gAlap_, 1);
    layout->addLayout(editPanel_);
    layout->addLayout(buttons);

    // Moving sideways within a row also raises this signal; comparing the rows avoids filling the
    // fields again.
    connect(gAlap_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous, int) {
                if (row != previous)
                    showRow(row);
            }));
}

// Setting state_ first makes the window count as browsing during the load; setState then brings
// the widgets into line.
void RegisterWindow::Init()
{
    beginSetUp();
    state_ = u'Q';
    reload();
    setState(u'Q');
}

std::optional<int> RegisterWindow::currentId() const
{
    const int row = gAlap_->currentRow();
    if (row < 0 || row >= gAlap_->rowCount())
        return std::nullopt;
    // The id is read back from the text of the hidden last column, where setRows put it.
    return gAlap_->item(row, gAlap_->columnCount() - 1)->text().toInt();
}

void RegisterWindow::setRows(const QList<QStringList>& rows, const QList<int>& ids)
{
    // Changing the row count can move the current cell, which would call showRow while the grid is
    // only half filled.
    const QSignalBlocker block(gAlap_);
    gAlap_->clearContents();
    gAlap_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).at(c));
            item->setToolTip(rows.at(r).at(c)); // the whole text of a cut cell
            gAlap_->setItem(r, c, item);
        }
        gAlap_->setItem(r, gAlap_->columnCount() - 1, new QTableWidgetItem(QString::number(ids.at(r))));
    }
    // The last shown column keeps stretching to the grid's width (the id column after it is hidden).
    for (int c = 0; c + 2 < gAlap_->columnCount(); ++c)
        gAlap_->resizeColumnToContents(c);
}

void RegisterWindow::reload()
{
    loadRows();
    if (gAlap_->rowCount() > 0) {
        // The signal is blocked because showCurrent below fills the fields in any case, even when
        // the current cell was already 0, 0.
        const QSignalBlocker block(gAlap_);
        gAlap_->setCurrentCell(0, 0);
    }
    showCurrent();
}

void RegisterWindow::showCurrent()
{
    // An empty grid is reported as -1, which tells the subclass to empty its fields.
    showRow(gAlap_->rowCount() > 0 ? gAlap_->currentRow() : -1);
}

void RegisterWindow::setState(QChar state)
{
    state_ = state;
    const bool browsing = state == u'Q';
    // The disabled grid also holds the current row still while editing, so currentId at saving
    // time is the row the user began to change.
    gAlap_->setEnabled(browsing);
    for (QWidget* field : editFields_)
        field->setEnabled(!browsing);
    // The captions come from the same actions that the click handlers trigger, so text and effect
    // stay in step.
    bElso_->setText((browsing ? aUj_ : aRendben_)->text());
    bMasodik_->setText((browsing ? aModosit_ : aMegsem_)->text());
    stateChanged();
}

void RegisterWindow::focusFirstField()
{
    if (!editFields_.isEmpty())
        editFields_.first()->setFocus();
}

// The grid keeps its current row while a new one is entered, which lets a cancel return to it.
void RegisterWindow::aUjExecute()
{
    emptyFields();
    setState(u'I');
    focusFirstField();
}

void RegisterWindow::aModositExecute()
{
    // With no current row there is nothing to change, and the window stays in browsing.
    if (!currentId())
        return;
    setState(u'U');
    focusFirstField();
}

void RegisterWindow::aRendbenExecute()
{
    if (state_ == u'Q')
        return;
    // A refused save ends here, still editing. The id is none for a new row, which is how the
    // subclass tells an insert from an update.
    if (!save(state_ == u'I' ? std::nullopt : currentId()))
        return;
    // The position is taken before the reload, which may change the current row.
    const int position = gAlap_->currentRow();
    state_ = u'Q';
    loadRows();
    if (gAlap_->rowCount() > 0) {
        const QSignalBlocker block(gAlap_);
        // The position is kept within the new list: position 4 with three rows left gives 2, and
        // -1 from a formerly empty grid gives 0. It is the position that is kept, not the saved
        // row's id.
        gAlap_->setCurrentCell(position > 0 ? qMin(position, gAlap_->rowCount() - 1) : 0, 0);
    }
    showCurrent();
    setState(u'Q');
}

// Showing the current row again overwrites the typed text with the loaded values, so nothing needs
// to be undone.
void RegisterWindow::aMegsemExecute()
{
    setState(u'Q');
    showCurrent();
}

void RegisterWindow::refuse(const QString& message, const QString& field)
{
    context_.dialogs().information(message);
    if (field.isEmpty())
        return;
    // The lookup goes by object name, so the field names used in refusals must match the names set
    // on the widgets.
    if (auto* widget = findChild<QWidget*>(field))
        widget->setFocus();
}

bool RegisterWindow::canClose()
{
    if (state_ == u'Q')
        return true;
    // Answering no keeps the window open with its state and edits untouched.
    if (!context_.dialogs().confirm(closeQuestion))
        return false;
    // The window is returned to browsing before it closes, so a further close request would not
    // ask again.
    setState(u'Q');
    showCurrent();
    return true;
}
