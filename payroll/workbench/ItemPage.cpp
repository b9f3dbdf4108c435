/*
 * Shows the items of one payroll run in a three-column grid and turns buttons, popup entries and a
 * key shortcut into signals, without changing data itself. showItems replaces the list, the grid
 * and the state line together; currentItem, currentRowNumber and colourRows then rely on grid row
 * r showing items_[r]. setTransferCheck supplies the data for colouring and has to come before the
 * showItems call that should use it. setChangesAllowed governs the buttons, most of the popup and
 * the shortcut alike.
 */
#include "payroll/workbench/ItemPage.h"

#include "payroll/workbench/PayrollRuns.h"
#include "platform/ui/ListTable.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor missingPartner(255, 196, 196);
const QColor unknownPartner(255, 100, 100);

} // namespace

ItemPage::ItemPage(payroll::Run run, QWidget* parent)
    : QWidget(parent), run_(run), lSzamf_(new QLabel(this)),
      lKifiz_(new QLabel(QStringLiteral("Kifizetendő :"), this)), lNetto_(new QLabel(this)),
      lVarjon_(new QLabel(QStringLiteral("Kis türelmet"), this)),
      grid_(platform::MakeListTable(
          {}, {QStringLiteral("Jogcím"), QStringLiteral("Jogcím neve"), QStringLiteral("Összeg")}, this)),
      popup_(new QMenu(this))
{
    // The suffix keeps the object names of the two runs' pages apart where both use the same base
    // name; the grid gets a whole name of its own instead.
    const QString suffix = payroll::RunLetter(run);
    setObjectName(QStringLiteral("ItemPage") + suffix);
    grid_->setObjectName(run == payroll::Run::MonthEnd ? QStringLiteral("dbgJogc")
                                                       : QStringLiteral("dbgEseti"));
    lSzamf_->setObjectName(QStringLiteral("lSzamf") + suffix);
    lKifiz_->setObjectName(QStringLiteral("lKifiz") + suffix);
    lNetto_->setObjectName(QStringLiteral("lNetto") + suffix);
    lVarjon_->setObjectName(QStringLiteral("lVarjon") + suffix);
    QFont bold = lSzamf_->font();
    bold.setBold(true);
    lSzamf_->setFont(bold);
    lNetto_->setFont(bold);
    QFont big = lVarjon_->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    lVarjon_->setFont(big);
    lVarjon_->setAlignment(Qt::AlignCenter);
    // The waiting label shares the layout with the grid and starts hidden; setWaiting shows one of
    // the two at a time.
    lVarjon_->hide();
    grid_->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->horizontalHeader()->setStretchLastSection(false);

    // Capturing suffix by reference is fine only because this lambda is called within the
    // constructor and never stored.
    const auto button = [this, &suffix](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name + suffix);
        // A click on a button leaves the keyboard focus in the grid, so the grid keeps receiving
        // keys such as Alt+M.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    QPushButton* add = button(QStringLiteral("Felvitel"), QStringLiteral("bFelvitel"));
    QPushButton* change = button(QStringLiteral("Módosítás"), QStringLiteral("bModositas"));
    QPushButton* remove = button(QStringLiteral("Törlés"), QStringLiteral("bTorles"));
    QPushButton* calc = button(QStringLiteral("Számfejtés"), QStringLiteral("bSzamfejt"));
    // The first entry matters: eventFilter reads its enabled state to learn whether changes are
    // allowed.
    changeButtons_ = {add, change, remove, calc};
    connect(add, &QPushButton::clicked, this, [this] { Q_EMIT itemActionRequested(QLatin1Char('F')); });
    connect(change, &QPushButton::clicked, this, [this] { Q_EMIT itemActionRequested(QLatin1Char('M')); });
    connect(remove, &QPushButton::clicked, this, [this] { Q_EMIT itemActionRequested(QLatin1Char('T')); });
    connect(calc, &QPushButton::clicked, this, [this] { Q_EMIT calculationRequested(false); });

    // The popup, in its order.
    popup_->setObjectName(QStringLiteral("pSzamf") + suffix);
    // The slot parameter is auto because each lambda passed in has its own type.
    const auto action = [this](const QString& caption, const QString& name, auto slot) {
        QAction* a = popup_->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* aSzamf = action(QStringLiteral("Számfejtés"), QStringLiteral("aMindSzamfejt"),
                             [this] { Q_EMIT calculationRequested(false); });
    popup_->addSeparator();
    QAction* aProba = action(QStringLiteral("Próba számfejtés"), QStringLiteral("aMindProba"),
                             [this] { Q_EMIT calculationRequested(true); });
    popup_->addSeparator();
    QAction* aFel = action(QStringLiteral("Felvitel"), QStringLiteral("aMindFelvitel"),
                           [this] { Q_EMIT itemActionRequested(QLatin1Char('F')); });
    QAction* aMod = action(QStringLiteral("Módosítás"), QStringLiteral("aMindModositas"),
                           [this] { Q_EMIT itemActionRequested(QLatin1Char('M')); });
    QAction* aTor = action(QStringLiteral("Törlés"), QStringLiteral("aMindTorles"),
                           [this] { Q_EMIT itemActionRequested(QLatin1Char('T')); });
    popup_->addSeparator();
    // Info changes no data, so it is kept out of changeActions_ and stays usable when changes are
    // not allowed. openPopup sets its enabled state from the current row.
    aInfo_ = action(QStringLiteral("Info"), QStringLiteral("aMindInfo"), [this] { Q_EMIT infoRequested(); });
    popup_->addSeparator();
    QAction* aCsomag = action(QStringLiteral("Jogcímcsomag törlése"), QStringLiteral("aCsomagTorles"),
                              [this] { Q_EMIT packageDeletionRequested(); });
    QAction* aOsszeg = action(QStringLiteral("Összeg Módosítása"), QStringLiteral("aOsszegModositas"),
                              [this] { Q_EMIT itemActionRequested(QLatin1Char('Y')); });
    // An action that changes data has to be added here as well, or setChangesAllowed(false) would
    // leave it enabled.
    changeActions_ = {aSzamf, aProba, aFel, aMod, aTor, aCsomag, aOsszeg};

    auto* layout = new QVBoxLayout(this);
    auto* state = new QHBoxLayout;
    state->addWidget(lSzamf_);
    state->addStretch();
    state->addWidget(lKifiz_);
    state->addWidget(lNetto_);
    layout->addLayout(state);
    layout->addWidget(grid_, 1);
    layout->addWidget(lVarjon_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : changeButtons_)
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ItemPage::setTransferCheck(int bankElement, std::function<bool(int)> knownPartner)
{
    // Rows already on display are not recoloured here; the new check takes effect with the next
    // showItems.
    bankElement_ = bankElement;
    knownPartner_ = std::move(knownPartner);
}

void ItemPage::showItems(const QList<payroll::PayItem>& items, int row, bool calculated)
{
    // The list is stored before the grid is rebuilt, because colourRows and currentItem work from
    // items_ and not from the cells.
    items_ = items;
    calculated_ = calculated;
    grid_->setRowCount(0);
    for (const payroll::PayItem& item : items) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        grid_->setItem(r, 0, new QTableWidgetItem(QString::number(item.element)));
        grid_->setItem(r, 1, new QTableWidgetItem(item.elementName));
        auto* amount = new QTableWidgetItem(payroll::AmountText(item.values.amount));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, 2, amount);
    }
    grid_->resizeColumnToContents(0);
    grid_->resizeColumnToContents(2);
    // Runs only after the fill, since colourRows uses each cell without testing for null.
    colourRows();
    // Rows count from 1 here and from 0 in the grid: with five items, row 3 selects grid row 2.
    // Row 0, a row past the end, and -1 with no item or several items all clear the selection.
    if (row == -1 && items.size() == 1)
        grid_->setCurrentCell(0, 0);
    else if (row >= 1 && row <= items.size())
        grid_->setCurrentCell(row - 1, 0);
    else
        grid_->setCurrentCell(-1, -1);

    lSzamf_->setText(calculated ? QStringLiteral("Számfejtett") : QStringLiteral("Nem számfejtett"));
    lKifiz_->setVisible(calculated);
    lNetto_->setVisible(calculated);
    lNetto_->setText(payroll::AmountText(payroll::NetPayable(items)));
}

const payroll::PayItem* ItemPage::currentItem() const
{
    // The bounds are checked against items_, not the grid. The returned pointer goes into items_
    // and is no longer valid after the next showItems, so callers must not keep it.
    const int row = grid_->currentRow();
    if (!grid_->currentItem() || row < 0 || row >= items_.size())
        return nullptr;
    return &items_.at(row);
}

int ItemPage::currentRowNumber() const
{
    // Gives the numbering that showItems accepts, so a caller can save the row, reload and pass it
    // back; 0 then selects nothing again.
    return currentItem() ? grid_->currentRow() + 1 : 0;
}

void ItemPage::colourRows()
{
    for (int r = 0; r < items_.size(); ++r) {
        const payroll::PayItem& item = items_.at(r);
        QVariant colour;
        QString hint;
        // While bankElement_ is 0 no row is checked. Without a knownPartner_ function only a
        // missing partner code is coloured, since an unknown one cannot be told.
        if (bankElement_ != 0 && item.element == bankElement_) {
            if (item.values.partner == 0) {
                colour = missingPartner;
                hint = QStringLiteral("A partnerkód nincs kitöltve");
            } else if (knownPartner_ && !knownPartner_(item.values.partner)) {
                colour = unknownPartner;
                hint = QStringLiteral("A partnerkód hibás");
            }
        }
        for (int c = 0; c < grid_->columnCount(); ++c) {
            QTableWidgetItem* cell = grid_->item(r, c);
            // For a row without a problem, colour is an invalid QVariant and hint is empty, which
            // resets the cell to the default background and no tooltip.
            cell->setData(Qt::BackgroundRole, colour);
            cell->setToolTip(hint);
        }
    }
}

void ItemPage::setWaiting(bool waiting)
{
    grid_->setVisible(!waiting);
    lVarjon_->setVisible(waiting);
    // repaint draws at once. A caller that starts long work without returning to the event loop
    // would otherwise leave the label undrawn until the work ends.
    if (waiting)
        repaint();
}

void ItemPage::setChangesAllowed(bool allowed)
{
    for (QPushButton* b : changeButtons_)
        b->setEnabled(allowed);
    for (QAction* a : changeActions_)
        a->setEnabled(allowed);
}

void ItemPage::openPopup(const QPoint& at)
{
    const payroll::PayItem* item = currentItem();
    // Decided at each opening because it depends on the current row: only an item with element
    // type 2 or 3 has Info, and with no current item it is off.
    aInfo_->setEnabled(item && (item->elementType == 2 || item->elementType == 3));
    popup_->popup(at);
}

bool ItemPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true marks the event as handled, so the grid does not process it as well.
    if (watched == grid_ && event->type() == QEvent::ContextMenu) {
        openPopup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Alt, so Ctrl+Alt+M passes through. Alt+M itself is
        // swallowed even when no signal is sent, that is, when the run is not calculated or
        // changes are not allowed.
        if (key->key() == Qt::Key_M && key->modifiers() == Qt::AltModifier) {
            // The amount change of a calculated run.
            if (calculated_ && changeButtons_.first()->isEnabled())
                Q_EMIT itemActionRequested(QLatin1Char('Y'));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
