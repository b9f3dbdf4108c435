/*
 * Shows a person's court orders as a list with entry fields below it, and writes new, changed and
 * deleted orders. load() reads the orders into rows_ and fills the grid, and showOrder() copies
 * the current one into the fields. A row action goes through startRow(), which prepares the fields
 * and puts the window into a row mode; save(), registered with the window, then checks the entry
 * and writes it according to that mode. Grid row numbers are used directly as indexes into rows_,
 * so the two must stay in the same order. keepId_ carries the selected order from one load to the
 * next.
 */
#include "personnel/record/pages/CourtOrderPage.h"

#include "database/SchemaModel.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/record/pages/PageParts.h"
#include "personnel/record/pages/PayeeStores.h"
#include "personnel/record/pages/ReadWhenShown.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include <algorithm>

namespace {

const QString table = QStringLiteral("zrk_bvmtk");

QLineEdit* field(const QString& name, int chars)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaxLength(chars);
    // The width allows for at most 34 characters, plus a fifth and 14 pixels. With an "n" 7 pixels
    // wide, a 40-character column gives 7 * 34 * 6 / 5 + 14 = 299 pixels. The multiplication comes
    // before the integer division, so little is lost to rounding.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('n')) * std::min(chars, 34) * 6 / 5 +
                       14);
    return e;
}

// A whole amount: digits only, at most the given number of them.
QLineEdit* amountField(const QString& name, int digits)
{
    auto* e = field(name, digits);
    // The lower bound of 0 digits lets the field be emptied; amountOf() then reads it as 0.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('8')) * 14 + 14);
    return e;
}

qint64 amountOf(const QLineEdit* e)
{
    // toLongLong() gives 0 for an empty text, so a blank amount and a typed 0 are the same to the
    // caller. Twelve digits, the longest amount here, fit easily into 64 bits.
    return e->text().trimmed().toLongLong();
}

} // namespace

CourtOrderPage::CourtOrderPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    // The widgets have to exist first: the reader on the next line is given content_, and load()
    // fills the grid and the fields.
    build();
    reads_ = new recordpage::ReadWhenShown(content_, [this] { load(); });
    connect(&window, &TfSzt1::personShown, this, platform::guarded([this] { reads_->personShown(); }));
    window.setPageSave(TfSzt1::SavePage::CourtOrder, [this] { return save(); });
}

QList<QWidget*> CourtOrderPage::fields() const
{
    return {issuer_, decision_, total_, minimum_, percent_, arrears_, payee_, kind_};
}

CourtOrders CourtOrderPage::orders() const
{
    return recordpage::courtOrders(context_);
}

TransferTargets CourtOrderPage::targets() const
{
    return recordpage::transferTargets(context_);
}

int CourtOrderPage::person() const
{
    return window_.personId();
}

void CourtOrderPage::build()
{
    QGridLayout* g = nullptr;
    content_ = recordpage::gridPage(g);
    grid_ = recordpage::listGrid(QStringLiteral("dbgVegzes"),
                                 {QStringLiteral("Határozat száma"), QStringLiteral("Határozat kiadó"),
                                  QStringLiteral("Teljes összeg"), QStringLiteral("Havi minimum"),
                                  QStringLiteral("Százalék"), QStringLiteral("Hátralék"),
                                  QStringLiteral("Kedvezményezett")});
    g->addWidget(grid_, 0, 0, 1, 5);

    issuer_ = field(QStringLiteral("eHatKiado"), database::columnWidth(table, QStringLiteral("hat_kiado")));
    // Replaces the width set by field(), whose 34-character limit is too narrow for an issuer's
    // name.
    issuer_->setMinimumWidth(issuer_->fontMetrics().averageCharWidth() * 64);
    decision_ = field(QStringLiteral("eHatSzam"), database::columnWidth(table, QStringLiteral("hat_szam")));
    total_ = amountField(QStringLiteral("eVegOsszeg"), 12);
    minimum_ = amountField(QStringLiteral("eVegAlso"), 12);
    percent_ = amountField(QStringLiteral("eVegSzazalek"), 3);
    arrears_ = amountField(QStringLiteral("eVegHatralek"), 12);
    payee_ = new QComboBox;
    payee_->setObjectName(QStringLiteral("cbVegzesKod"));
    payee_->setMinimumWidth(payee_->fontMetrics().horizontalAdvance(QStringLiteral("88888")) + 40);
    payeeName_ = new QLabel;
    payeeName_->setObjectName(QStringLiteral("lVegzesNev"));
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("cbVegzesTipus"));
    // The position in this combo is the order's kind itself: entered() stores the index and
    // showOrder() selects by it. Reordering the names would change the meaning of stored orders.
    kind_->addItems(CourtOrders::kindNames);

    const auto add = [g](const QString& caption, const QString& name, QWidget* w, int row, int column,
                         int span = 1) {
        auto* l = new QLabel(caption);
        l->setObjectName(name);
        g->addWidget(l, row, column);
        g->addWidget(w, row, column + 1, 1, span);
    };
    add(QStringLiteral("Határozat kiadó :"), QStringLiteral("lHatKiado"), issuer_, 1, 0, 3);
    add(QStringLiteral("Határozat száma :"), QStringLiteral("lHatSzam"), decision_, 2, 0);
    add(QStringLiteral("Teljes összeg :"), QStringLiteral("lVegOsszeg"), total_, 3, 0);
    add(QStringLiteral("Havi minimum összeg :"), QStringLiteral("lVegAlso"), minimum_, 4, 0);
    add(QStringLiteral("Szazalékérték :"), QStringLiteral("lVegSzazalek"), percent_, 3, 2);
    add(QStringLiteral("Hátralék összege :"), QStringLiteral("lVegHatralek"), arrears_, 4, 2);
    add(QStringLiteral("Kedvezményezett :"), QStringLiteral("lVegzesKod"), payee_, 5, 0);
    g->addWidget(payeeName_, 5, 2, 1, 3);
    add(QStringLiteral("Jogcím :"), QStringLiteral("lVegzesTipus"), kind_, 6, 0, 2);
    g->setRowStretch(7, 1);
    g->setColumnStretch(4, 1);

    buttons_ = recordpage::rowActions(
        QStringLiteral("pGombokVegzes"),
        {QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("Button4")}, this,
        platform::guarded([this](EditState::RowMode mode) { startRow(mode); }));

    // The signal's first argument is the new row; it is -1 when the grid has no current cell,
    // which showOrder() answers with blank fields.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r) { showOrder(r); });
    connect(payee_, &QComboBox::currentIndexChanged, this, [this] { showPayeeName(); });
}

void CourtOrderPage::load()
{
    const int shown = person();
    // A selection kept from another person must not carry over, so the list then starts on its
    // first row.
    if (shown != shownPerson_)
        keepId_ = 0;
    shownPerson_ = shown;
    rows_ = shown > 0 && context_.dataModule ? orders().list(shown) : QList<CourtOrder>();
    int current = 0;
    {
        // Filling the grid moves its current cell. With the signals held back, showOrder() does
        // not run for passing states and runs just once, after the block.
        QSignalBlocker block(grid_);
        QList<QStringList> cells;
        for (int r = 0; r < rows_.size(); ++r) {
            const CourtOrder& o = rows_.at(r);
            cells << QStringList{o.decision,
                                 o.issuer,
                                 QString::number(o.total),
                                 QString::number(o.minimum),
                                 QString::number(o.percent),
                                 QString::number(o.arrears),
                                 QString::number(o.payeeCode)};
            // If the kept order is no longer in the list, current stays 0 and the first row is
            // selected.
            if (o.id == keepId_)
                current = r;
        }
        if (recordpage::showRows(grid_, cells, 2)) {
            grid_->resizeColumnsToContents();
            // A long issuer is cut in the list (the field below shows it whole), so the amounts stay in
            // view.
            grid_->setColumnWidth(
                1, std::min(grid_->columnWidth(1), grid_->fontMetrics().averageCharWidth() * 36));
        }
        grid_->setCurrentCell(rows_.isEmpty() ? -1 : current, 0);
    }
    showOrder(grid_->currentRow());
}

// Fills the fields from rows_, or blanks them when the row is outside the list. Only a real row
// updates keepId_; a blank display leaves it as it was.
void CourtOrderPage::showOrder(int row)
{
    const bool has = row >= 0 && row < rows_.size();
    const CourtOrder o = has ? rows_.at(row) : CourtOrder{};
    if (has)
        keepId_ = o.id;
    window_.loadQuietly([&] {
        issuer_->setText(o.issuer);
        // Puts the cursor at the start, so that a long issuer shows its beginning and not its end.
        issuer_->setCursorPosition(0);
        decision_->setText(o.decision);
        total_->setText(has ? QString::number(o.total) : QString());
        minimum_->setText(has ? QString::number(o.minimum) : QString());
        percent_->setText(has ? QString::number(o.percent) : QString());
        arrears_->setText(has ? QString::number(o.arrears) : QString());
        // The payee combo holds only the order's payee until a change opens the others.
        payees_.clear();
        payee_->clear();
        if (has) {
            // The target goes into payees_ before its number goes into the combo, because the
            // first item added becomes current and showPayeeName() looks it up in payees_.
            TransferTarget t;
            t.id = o.payeeId;
            t.code = o.payeeCode;
            t.name = o.payeeName;
            payees_ << t;
            payee_->addItem(QString::number(o.payeeCode));
        }
        // A stored kind outside the list of names is shown as the nearest one that exists; a
        // negative kind appears as index 0.
        kind_->setCurrentIndex(std::clamp(o.kind, 0, static_cast<int>(CourtOrders::kindNames.size()) - 1));
        payeeName_->setText(o.payeeName);
    });
}

void CourtOrderPage::fillPayeeList(int targetId)
{
    payees_ = targets().list(person());
    window_.loadQuietly([&] {
        payee_->clear();
        int selected = 0;
        for (int i = 0; i < payees_.size(); ++i) {
            payee_->addItem(QString::number(payees_.at(i).code));
            if (payees_.at(i).id == targetId)
                selected = i;
        }
        payee_->setCurrentIndex(payees_.isEmpty() ? -1 : selected);
    });
    showPayeeName();
}

// Finds the target by the number shown in the combo, not by its position. When several targets
// have the same number, the first in payees_ is taken; 0 means that none matches.
int CourtOrderPage::payeeId() const
{
    const QString code = payee_->currentText().trimmed();
    for (const TransferTarget& t : payees_) {
        if (QString::number(t.code) == code)
            return t.id;
    }
    return 0;
}

void CourtOrderPage::showPayeeName()
{
    const int id = payeeId();
    QString name;
    for (const TransferTarget& t : std::as_const(payees_)) {
        if (t.id == id)
            name = t.name.trimmed();
    }
    payeeName_->setText(name);
}

// Collects the fields into an order. The id is that of the row selected in the grid, which suits a
// change or a deletion; save() clears it for a new order.
CourtOrder CourtOrderPage::entered() const
{
    CourtOrder o;
    const int row = grid_->currentRow();
    if (row >= 0 && row < rows_.size())
        o.id = rows_.at(row).id;
    o.personId = person();
    o.issuer = issuer_->text();
    o.decision = decision_->text();
    o.total = amountOf(total_);
    o.minimum = amountOf(minimum_);
    o.percent = amountOf(percent_);
    o.arrears = amountOf(arrears_);
    o.payeeId = payeeId();
    // A combo without a selection has index -1, which is stored as kind 0.
    o.kind = std::max(0, kind_->currentIndex());
    return o;
}

void CourtOrderPage::startRow(EditState::RowMode mode)
{
    if (window_.isReadOnly() || !context_.dataModule || person() <= 0)
        return;
    // The selected row and rows_ are used just below, so the list has to be read before they are
    // looked at.
    reads_->ensureRead();
    const int row = grid_->currentRow();
    const bool selected = row >= 0 && row < rows_.size();
    if (mode == EditState::RowMode::NewRow) {
        // An order is paid to one of the person's transfer targets, so without any target the new
        // row is refused before a field is touched.
        if (!targets().hasTargets(person())) {
            context_.dialogs().information(CourtOrders::noTargetMessage);
            return;
        }
        window_.loadQuietly([this] {
            issuer_->clear();
            decision_->clear();
            for (QLineEdit* e : {total_, minimum_, percent_, arrears_})
                e->setText(QStringLiteral("0"));
            kind_->setCurrentIndex(1);
        });
        // An id of 0 is meant to match no target, which leaves the first one selected.
        fillPayeeList(0);
    } else if (!selected) {
        return;
    } else if (mode == EditState::RowMode::ModifyRow) {
        // Opens the full choice in place of the order's single payee. If that payee is no longer
        // among the person's targets, the first target is selected instead.
        fillPayeeList(rows_.at(row).payeeId);
    }
    // The window enters the row mode only after the fields are prepared and each refusal above has
    // had its chance to return. A deletion arrives here with the fields as shown.
    window_.startPageRow(mode);
    if (mode != EditState::RowMode::DeleteRow)
        issuer_->setFocus();
}

// Returns true once the order is added, changed or removed, and false when no row mode is active
// or the check refuses the entry.
bool CourtOrderPage::save()
{
    reads_->ensureRead();
    const EditState::RowMode mode = window_.editState().rowMode();
    if (mode == EditState::RowMode::None)
        return false;
    CourtOrders store = orders();
    CourtOrder o = entered();
    // entered() took the id of the row still selected in the grid, which is not the order being
    // added.
    if (mode == EditState::RowMode::NewRow)
        o.id = 0;
    // A new order and a changed one are both compared with the person's other orders.
    bool zeroTotal = false;
    const CourtOrders::Check check = store.validate(o, mode != EditState::RowMode::DeleteRow, &zeroTotal);
    // A zero total only brings a warning; whether the save goes on depends on check alone.
    if (zeroTotal)
        context_.dialogs().warning(CourtOrders::zeroTotalWarning);
    if (check != CourtOrders::Check::Ok) {
        // Picks the field the refusal points to. Each result other than a missing issuer or a zero
        // kind leads to the decision number, including any added to Check later.
        QWidget* field = check == CourtOrders::Check::IssuerMissing ? static_cast<QWidget*>(issuer_)
                         : check == CourtOrders::Check::KindZero    ? static_cast<QWidget*>(kind_)
                                                                    : static_cast<QWidget*>(decision_);
        window_.refuseField(field, CourtOrders::messageOf(check));
        return false;
    }
    if (mode == EditState::RowMode::NewRow) {
        store.add(o);
        // The new order's id is not taken over here, so the next load starts on the first row;
        // after a change the same order is selected again.
        keepId_ = 0;
    } else if (mode == EditState::RowMode::ModifyRow) {
        store.modify(o);
        keepId_ = o.id;
    } else {
        store.remove(o.id);
        keepId_ = 0;
    }
    return true;
}
