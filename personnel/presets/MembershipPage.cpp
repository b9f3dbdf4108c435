/*
 * Joins the page's widgets, looked up by name in the window, to the membership store. When the
 * window shows a person, load fetches the rows, fills the grid and calls showRow, which copies one
 * row to the fields; moving in the grid calls showRow directly. On the window's save, entered
 * reads the fields back and the row mode decides what the store does. The grid's row number is the
 * index into rows_, so both must keep the same order.
 */
#include "personnel/presets/MembershipPage.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/presets/ListPageRows.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "platform/text/DateEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using namedfields::child;

// An invalid date formats to an empty text, so a missing start or end shows as blank in the grid
// and the fields.
const QString dateFormat = QStringLiteral("yyyy.MM.dd");

} // namespace

MembershipPage::MembershipPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    grid_ = child<QTableWidget>(window, QStringLiteral("dbgTagsag"));
    fund_ = child<QComboBox>(window, QStringLiteral("cbPenztar"));
    kind_ = child<QComboBox>(window, QStringLiteral("cbTagTipus"));
    code_ = child<QLineEdit>(window, QStringLiteral("eTagKod"));
    from_ = child<QLineEdit>(window, QStringLiteral("eTagBelep"));
    to_ = child<QLineEdit>(window, QStringLiteral("eTagKilep"));
    percent_ = child<QLineEdit>(window, QStringLiteral("eTagSzazalek"));
    amount_ = child<QLineEdit>(window, QStringLiteral("eTagOsszeg"));
    connect(&window, &TfSzt1::personShown, this, [this] { load(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // The edit state opens the page's fields together; the fund combo is closed again in modify mode.
    fund_->installEventFilter(this);
    window.setPageSave(TfSzt1::SavePage::Membership, [this] { return save(); });
}

// Closing the combo raises a second EnabledChange, but by then it is disabled and the inner test
// fails, so this does not run in circles. The event itself goes on to the combo.
bool MembershipPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        auto* fund = static_cast<QWidget*>(watched);
        if (fund->isEnabled() && window_.editState().rowMode() == EditState::RowMode::ModifyRow)
            fund->setEnabled(false);
    }
    return QObject::eventFilter(watched, event);
}

// Built anew for each use, so the user id stamped on rows is the one valid at that moment.
FundMemberships MembershipPage::memberships()
{
    TDataModule1& dm = *context_.dataModule;
    return FundMemberships(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
}

void MembershipPage::load()
{
    // Has to come before the grid is filled: for another person it sets the kept row back to 0, so
    // row 4 of the last person is not selected here.
    kept_.personShown(window_.personId());
    const int person = window_.personId();
    rows_ = person > 0 ? memberships().list(person) : QList<FundMembership>();
    QList<QStringList> cells;
    for (const FundMembership& m : std::as_const(rows_)) {
        // A fund without a name in the register is shown by its code.
        cells << QStringList{m.fundName.isEmpty() ? m.fund : m.fundName, m.from.toString(dateFormat),
                             m.to.toString(dateFormat)};
    }
    // The grid's signals are blocked while it is filled, so the fields follow only through the
    // explicit showRow. With no rows the current row is -1 and the fields are emptied.
    window_.loadQuietly([&] { showListRows(grid_, cells, kept_); });
    showRow(grid_->currentRow());
}

void MembershipPage::showRow(int row)
{
    kept_.shown(row);
    window_.loadQuietly([&] {
        if (row < 0 || row >= rows_.size()) {
            // No membership: empty fields, no fund.
            fund_->setCurrentIndex(-1);
            kind_->setCurrentIndex(0);
            for (QLineEdit* e : {code_, from_, to_, percent_, amount_})
                e->setText(QString());
            return;
        }
        const FundMembership& m = rows_.at(row);
        // Only an empty fund leaves the combo without a selection; a fund that no item carries
        // shows the first item. A modify does not depend on this, because save takes the fund from
        // rows_.
        int index = m.fund.isEmpty() ? -1 : 0;
        for (int i = 0; i < fund_->count() && !m.fund.isEmpty(); ++i) {
            if (FundMemberships::fundOfItem(fund_->itemText(i)) == m.fund) {
                index = i;
                break;
            }
        }
        fund_->setCurrentIndex(index);
        // The stored kind is used as the combo index; a value outside the list, such as 7 among
        // four items, shows the first one.
        kind_->setCurrentIndex(m.kind >= 0 && m.kind < kind_->count() ? m.kind : 0);
        code_->setText(m.code);
        from_->setText(m.from.toString(dateFormat));
        to_->setText(m.to.toString(dateFormat));
        percent_->setText(m.percent);
        amount_->setText(m.amount);
    });
}

// The kind is the bare combo index, so the order of its items has to match the stored numbers. A
// date that comes out invalid is later stored as null.
FundMembership MembershipPage::entered() const
{
    FundMembership m;
    m.fund = FundMemberships::fundOfItem(fund_->currentText());
    m.kind = kind_->currentIndex();
    m.code = code_->text();
    m.from = platform::DateEntry::read(from_->text()).date();
    m.to = platform::DateEntry::read(to_->text()).date();
    m.percent = percent_->text();
    m.amount = amount_->text();
    return m;
}

bool MembershipPage::save()
{
    const int person = window_.personId();
    const int row = grid_->currentRow();
    FundMembership m = entered();
    // Id 0 stands for "no stored row selected"; modify and delete then leave the table alone. A
    // new row ignores it, since add draws its own id.
    m.id = row >= 0 && row < rows_.size() ? rows_.at(row).id : 0;

    FundMemberships store = memberships();
    switch (window_.editState().rowMode()) {
    case EditState::RowMode::NewRow:
        store.add(person, m);
        break;
    case EditState::RowMode::ModifyRow:
        // The store's update also matches on the fund, so a code taken from the combo could match
        // no row; the loaded one is put back before the call.
        if (m.id != 0) {
            // The fund of a stored membership does not change.
            m.fund = rows_.at(row).fund;
            store.modify(person, m);
            kept_.shown(row);
        }
        break;
    case EditState::RowMode::DeleteRow:
        if (m.id != 0)
            store.remove(person, m.id);
        break;
    // Outside the three editing modes nothing is stored and the user only hears a beep.
    default:
        QApplication::beep();
        break;
    }
    return true;
}
