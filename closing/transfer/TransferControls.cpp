/*
 * Builds the widgets of a transfer window with fixed object names and a common look. Nothing here
 * gives the outermost widgets and layouts a parent, so the caller has to put them into its own
 * layout, which then passes them to the window. BankChoice does not keep the banks: fill and show
 * receive the list on each call, and the row index is the only link between them, so both need the
 * same list in the same order.
 */
#include "closing/transfer/TransferControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace transfer {

QLabel* newTransferHeading(const QString& text)
{
    auto* heading = new QLabel(text);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);
    return heading;
}

QTableView* newTransferGrid(const QString& name)
{
    auto* grid = new QTableView;
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(false);
    return grid;
}

BankChoice::BankChoice(int listWidth) : list(new QComboBox), code(new QLabel), name(new QLabel)
{
    list->setObjectName(QStringLiteral("cbBankKivalasztas"));
    list->setMinimumWidth(listWidth);
    code->setObjectName(QStringLiteral("lBankKod"));
    name->setObjectName(QStringLiteral("lBankNev"));
}

void BankChoice::fill(const QList<TaxPaymentList::Bank>& banks)
{
    // Clearing the list and adding the first row both change the combo's current index, so a
    // connected index handler can run in the middle of the fill.
    list->clear();
    for (const TaxPaymentList::Bank& b : banks)
        list->addItem(b.text);
}

int BankChoice::show(const QList<TaxPaymentList::Bank>& banks, int index)
{
    // A QComboBox without a selection reports index -1, so that value has to be accepted here.
    // With three banks, index 2 is the last valid one.
    const bool valid = index >= 0 && index < banks.size();
    const int chosen = valid ? banks.at(index).code : 0;
    code->setText(valid ? QString::number(chosen) : QString());
    name->setText(valid ? banks.at(index).name : QString());
    return chosen;
}

TransferDates::TransferDates() : debit(new QDateEdit), credit(new QDateEdit)
{
    debit->setObjectName(QStringLiteral("deTerheles"));
    credit->setObjectName(QStringLiteral("deJovairas"));
    for (QDateEdit* d : {debit, credit}) {
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        d->setCalendarPopup(true);
    }
}

// Both buttons become children of the panel, so disabling or hiding the panel acts on the two
// together and leaves the back button alone.
QWidget* newButtonPanel(QPushButton* first, QPushButton* second)
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlGombok"));
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(first);
    buttons->addWidget(second);
    buttons->addStretch();
    return panel;
}

QHBoxLayout* newBottomRow(QWidget* panel, QPushButton* back)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(panel, 1);
    bottom->addWidget(back);
    return bottom;
}

} // namespace transfer
