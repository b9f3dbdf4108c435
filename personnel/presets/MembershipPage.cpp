#include "personnel/presets/MembershipPage.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/presets/ListPageRows.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using namedfields::child;
using namedfields::lineText;
using namedfields::setLineText;

const QString dateFormat = QStringLiteral("yyyy.MM.dd");

} // namespace

MembershipPage::MembershipPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    connect(&window, &TfSzt1::personShown, this, [this] { load(); });
    if (auto* grid = child<QTableWidget>(window, QStringLiteral("dbgTagsag")))
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // The edit state opens the page's fields together; the fund combo is closed again in modify mode.
    if (auto* fund = child<QComboBox>(window, QStringLiteral("cbPenztar")))
        fund->installEventFilter(this);
    window.setPageSave(TfSzt1::SavePage::Membership, [this] { return save(); });
}

bool MembershipPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        auto* fund = static_cast<QWidget*>(watched);
        if (fund->isEnabled() && window_.editState().rowMode() == EditState::RowMode::ModifyRow)
            fund->setEnabled(false);
    }
    return QObject::eventFilter(watched, event);
}

FundMemberships MembershipPage::memberships()
{
    TDataModule1& dm = *context_.dataModule;
    return FundMemberships(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
}

void MembershipPage::load()
{
    kept_.personShown(window_.personIdText().toInt());
    const int person = window_.personIdText().toInt();
    rows_ = person > 0 ? memberships().list(person) : QList<FundMembership>();
    auto* grid = child<QTableWidget>(window_, QStringLiteral("dbgTagsag"));
    if (!grid)
        return;
    QList<QStringList> cells;
    for (const FundMembership& m : std::as_const(rows_)) {
        cells << QStringList{m.fundName.isEmpty() ? m.fund : m.fundName,
                             m.code,
                             m.from.toString(dateFormat),
                             m.to.toString(dateFormat),
                             m.percent,
                             m.amount,
                             kinds.value(m.kind)};
    }
    window_.loadQuietly([&] { showListRows(grid, cells, kept_); });
    showRow(grid->currentRow());
}

void MembershipPage::showRow(int row)
{
    kept_.shown(row);
    window_.loadQuietly([&] {
        auto* fund = child<QComboBox>(window_, QStringLiteral("cbPenztar"));
        auto* kind = child<QComboBox>(window_, QStringLiteral("cbTagTipus"));
        if (row < 0 || row >= rows_.size()) {
            // No membership: empty fields, no fund.
            if (fund)
                fund->setCurrentIndex(-1);
            if (kind)
                kind->setCurrentIndex(0);
            for (const char* name : {"eTagKod", "eTagBelep", "eTagKilep", "eTagSzazalek", "eTagOsszeg"})
                setLineText(window_, QString::fromLatin1(name), QString());
            return;
        }
        const FundMembership& m = rows_.at(row);
        if (fund) {
            int index = m.fund.isEmpty() ? -1 : 0;
            for (int i = 0; i < fund->count() && !m.fund.isEmpty(); ++i) {
                if (FundMemberships::fundOfItem(fund->itemText(i)) == m.fund) {
                    index = i;
                    break;
                }
            }
            fund->setCurrentIndex(index);
        }
        if (kind)
            kind->setCurrentIndex(m.kind >= 0 && m.kind < kind->count() ? m.kind : 0);
        setLineText(window_, QStringLiteral("eTagKod"), m.code);
        setLineText(window_, QStringLiteral("eTagBelep"), m.from.toString(dateFormat));
        setLineText(window_, QStringLiteral("eTagKilep"), m.to.toString(dateFormat));
        setLineText(window_, QStringLiteral("eTagSzazalek"), m.percent);
        setLineText(window_, QStringLiteral("eTagOsszeg"), m.amount);
    });
}

bool MembershipPage::save()
{
    const int person = window_.personIdText().toInt();
    auto* grid = child<QTableWidget>(window_, QStringLiteral("dbgTagsag"));
    const int row = grid ? grid->currentRow() : -1;
    const auto* fund = child<QComboBox>(window_, QStringLiteral("cbPenztar"));
    const auto* kind = child<QComboBox>(window_, QStringLiteral("cbTagTipus"));
    FundMembership m;
    m.id = row >= 0 && row < rows_.size() ? rows_.at(row).id : 0;
    m.fund = fund ? FundMemberships::fundOfItem(fund->currentText()) : QString();
    m.kind = kind ? kind->currentIndex() : 0;
    m.code = lineText(window_, QStringLiteral("eTagKod"));
    m.from = QDate::fromString(lineText(window_, QStringLiteral("eTagBelep")).trimmed(), dateFormat);
    m.to = QDate::fromString(lineText(window_, QStringLiteral("eTagKilep")).trimmed(), dateFormat);
    m.percent = lineText(window_, QStringLiteral("eTagSzazalek"));
    m.amount = lineText(window_, QStringLiteral("eTagOsszeg"));

    FundMemberships store = memberships();
    switch (window_.editState().rowMode()) {
    case EditState::RowMode::NewRow:
        store.add(person, m);
        break;
    case EditState::RowMode::ModifyRow:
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
    default:
        QApplication::beep();
        break;
    }
    return true;
}
