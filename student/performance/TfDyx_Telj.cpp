/*
 * Shows the selected person's open and closed performance rows and lets the user enter a new row
 * or delete an open one. Picking a person leads through personChanged() and reloadRows() to
 * showCurrentRow(), which fills the entry fields. Two buttons share their work by mode_: in Browse
 * they start a new row or a deletion, in NewRow and Delete they confirm or cancel it. editing_ is
 * true exactly while mode_ is not Browse. It locks the lists and stops showCurrentRow() from
 * overwriting the fields, so it must be cleared before rows are shown again.
 */
#include "student/performance/TfDyx_Telj.h"

#include "core/persons/PersonPanel.h"
#include "core/search/TfrmFullKeres.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/text/TextRoutines.h"
#include "core/ui/FunctionCaption.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "student/wages/StudentFigures.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using student::PerformanceEntry;
using student::PerformanceRow;

namespace {

// width limits the widget in pixels, not the length of the text.
QLineEdit* edit(const QString& name, int width)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

void digitsOnly(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// Fills either grid; withMark adds the seventh column, the payroll star, which the closed grid
// doesn't have.
void fillGrid(QTableWidget* grid, const QList<PerformanceRow>& rows, bool withMark)
{
    // Keeps the open grid from calling showCurrentRow() while its rows are being replaced.
    const QSignalBlocker block(grid);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const PerformanceRow& row = rows.at(r);
        // This order must match the column headers given to both grids in the constructor.
        QStringList cells{row.firmName,
                          QString::number(row.year),
                          QString::number(row.month),
                          student::HoursText(row.hundredths),
                          QString::number(row.amount),
                          QString::number(row.hourlyWage)};
        if (withMark)
            cells << (row.forPayroll ? QStringLiteral("*") : QString());
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Columns 1 to 5 hold numbers and are aligned right; the firm name in 0 and the star
            // in 6 keep the default alignment.
            if (c > 0 && c < 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

} // namespace

// Builds and connects the widgets. Persons and rows are loaded by Init().
TfDyx_Telj::TfDyx_Telj(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("TfDyx_Telj"));
    setWindowTitle(QStringLiteral("Teljesítésadatok felvitele"));
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    bSzures_ = platform::NamedButton(QStringLiteral("Szűrés"), QStringLiteral("bSzures"));
    auto* leftTop = new QHBoxLayout;
    leftTop->addWidget(bSzures_);
    leftTop->addStretch();
    left->addLayout(leftTop);
    // The position of the columns matters: Init() shows or hides the birth date by its index, 2.
    persons_ = new PersonPanel(context_, QStringLiteral("DBGrid1"),
                               {{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                                {QStringLiteral("nev"), QStringLiteral("Név")},
                                {QStringLiteral("szuldat"), QStringLiteral("Szül.dat.")}},
                               {});
    persons_->grid()->setColumnWidth(0, 70);
    persons_->grid()->setColumnWidth(1, 250);
    persons_->grid()->horizontalHeader()->setStretchLastSection(true);
    persons_->setMinimumWidth(380);
    left->addWidget(persons_, 1);
    bVege_ = platform::NamedButton(QStringLiteral("Vége"), QStringLiteral("bVege"));
    auto* leftBottom = new QHBoxLayout;
    leftBottom->addStretch();
    leftBottom->addWidget(bVege_);
    left->addLayout(leftBottom);
    root->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    lSzemely_ = new QLabel;
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_ = new QLabel;
    lNev_->setObjectName(QStringLiteral("lNev"));
    QFont bold = lNev_->font();
    bold.setBold(true);
    lSzemely_->setFont(bold);
    lNev_->setFont(bold);
    head->addWidget(lSzemely_);
    head->addSpacing(12);
    head->addWidget(lNev_, 1);
    right->addLayout(head);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    auto* openPage = new QWidget;
    auto* openLayout = new QVBoxLayout(openPage);
    openGrid_ = platform::MakeListTable(QStringLiteral("DBGrid2"),
                                        {QStringLiteral("Cég"), QStringLiteral("Év"), QStringLiteral("Hó"),
                                         QStringLiteral("Óra"), QStringLiteral("Összeg"),
                                         QStringLiteral("Bér"), QString()},
                                        nullptr);
    openGrid_->setColumnWidth(0, 240);
    for (int c = 1; c <= 6; ++c)
        openGrid_->setColumnWidth(c, c <= 2 ? 50 : 80);
    // With this policy the grid's own actions form its context menu, so adding aSzKi_ to the grid
    // is all the menu needs.
    openGrid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    aSzKi_ = new QAction(QStringLiteral("Számfejtésbe"), openGrid_);
    aSzKi_->setObjectName(QStringLiteral("aSzKi"));
    openGrid_->addAction(aSzKi_);
    openLayout->addWidget(openGrid_, 1);

    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("Panel1"));
    auto* form = new QFormLayout(fields);
    eCeg_ = edit(QStringLiteral("eCeg"), 420);
    eCeg_->setMinimumWidth(360);
    // The name can't be typed. It comes from pickFirm(), which sets the name, the id and the wage
    // together.
    eCeg_->setReadOnly(true);
    bCeg_ = platform::NamedButton(QStringLiteral("..."), QStringLiteral("bCeg"));
    bCeg_->setMaximumWidth(32);
    // This hidden label carries the id of the firm shown in eCeg_; "0" stands for no firm.
    lCegId_ = new QLabel(QStringLiteral("0"));
    lCegId_->setObjectName(QStringLiteral("lCegId"));
    lCegId_->hide();
    auto* firmRow = new QHBoxLayout;
    firmRow->addWidget(eCeg_, 1);
    firmRow->addWidget(bCeg_);
    firmRow->addWidget(lCegId_);
    form->addRow(QStringLiteral("Cég : "), firmRow);
    eHonap_ = edit(QStringLiteral("eHonap"), 60);
    // The pattern limits the month to two digits but lets 0 or 13 through. insert() checks the
    // range from 1 to 12.
    eHonap_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), eHonap_));
    form->addRow(QStringLiteral("Hónap : "), eHonap_);
    eEv_ = edit(QStringLiteral("eEv"), 80);
    digitsOnly(eEv_);
    form->addRow(QStringLiteral("Év : "), eEv_);
    eOra_ = edit(QStringLiteral("eOra"), 100);
    // Two decimals at most, as hours are kept in hundredths: "160,25" can be typed, "7,125" can't.
    // Comma and point are both accepted.
    eOra_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}([.,][0-9]{0,2})?")), eOra_));
    form->addRow(QStringLiteral("Óra : "), eOra_);
    eOsszeg_ = edit(QStringLiteral("eOsszeg"), 140);
    eOsszeg_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,12}([.,][0-9]{0,2})?")), eOsszeg_));
    form->addRow(QStringLiteral("Bér : "), eOsszeg_);
    eOraber_ = edit(QStringLiteral("eOraber"), 140);
    digitsOnly(eOraber_);
    form->addRow(QStringLiteral("Órabér : "), eOraber_);
    cbSzamfejtesbe_ = new QCheckBox(QStringLiteral("Számfejtésbe"));
    cbSzamfejtesbe_->setObjectName(QStringLiteral("cbSzamfejtesbe"));
    form->addRow(QString(), cbSzamfejtesbe_);
    openLayout->addWidget(fields);
    pages_->addTab(openPage, QStringLiteral("Bér adatok"));

    auto* closedPage = new QWidget;
    auto* closedLayout = new QVBoxLayout(closedPage);
    closedGrid_ =
        platform::MakeListTable(QStringLiteral("DBGrid3"),
                                {QStringLiteral("Cég"), QStringLiteral("Év"), QStringLiteral("Hó"),
                                 QStringLiteral("Óra"), QStringLiteral("Összeg"), QStringLiteral("Órabér")},
                                nullptr);
    closedGrid_->setColumnWidth(0, 240);
    for (int c = 1; c <= 5; ++c)
        closedGrid_->setColumnWidth(c, c <= 2 ? 50 : 80);
    closedLayout->addWidget(closedGrid_, 1);
    pages_->addTab(closedPage, QStringLiteral("Lezárt teljesítések"));
    pages_->setMinimumWidth(680);
    right->addWidget(pages_, 1);

    bRendben_ = platform::NamedButton(QStringLiteral("Felvitel"), QStringLiteral("bRendben"));
    bRendben_->setDefault(true);
    bMegsem_ = platform::NamedButton(QStringLiteral("Törlés"), QStringLiteral("bMegsem"));
    button1_ = platform::NamedButton(QStringLiteral("Lezárom!"), QStringLiteral("Button1"));
    button1_->hide();
    button1_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    buttons->addWidget(button1_);
    buttons->addStretch();
    right->addLayout(buttons);
    root->addLayout(right, 1);

    connect(persons_, &PersonPanel::personChanged, this, platform::guarded([this] { personChanged(); }));
    connect(bSzures_, &QPushButton::clicked, this,
            platform::guarded([this] { persons_->filter(QStringLiteral("UDYX_TELJ")); }));
    connect(bVege_, &QPushButton::clicked, this, [this] { close(); });
    connect(openGrid_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { showCurrentRow(); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { bRendbenClick(); }));
    connect(bMegsem_, &QPushButton::clicked, this, platform::guarded([this] { bMegsemClick(); }));
    connect(button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    connect(bCeg_, &QPushButton::clicked, this, platform::guarded([this] { pickFirm(); }));
    connect(aSzKi_, &QAction::triggered, this, platform::guarded([this] { aSzKiExecute(); }));
    // textEdited fires for typing but not for setText(), so showing a stored row doesn't
    // recalculate its amount.
    connect(eOra_, &QLineEdit::textEdited, this, platform::guarded([this] { hoursChanged(); }));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape does whatever bMegsem_ does at that moment. While a new row or a deletion is pending
    // it cancels; in Browse it puts the deletion of the current row pending, and a second press
    // takes that back.
    connect(escape, &QShortcut::activated, this, [this] {
        if (bMegsem_->isEnabled())
            bMegsem_->click();
    });
}

TDataModule1& TfDyx_Telj::dm()
{
    return context_.requireDataModule(QStringLiteral("A teljesítésadatok ablakához nincs adatkapcsolat."));
}

// Makes a new PerformanceEntry for each use. It refers to the data module and its connection, so
// it must not be kept longer than the module.
student::PerformanceEntry TfDyx_Telj::entry()
{
    TDataModule1& module = dm();
    return PerformanceEntry(module.adoPeldany, [&module] { return module.NextId(); });
}

// Can be called again on a window in use: it resets the mode and the page and loads the persons
// anew.
void TfDyx_Telj::Init()
{
    TDataModule1& module = dm();
    beginSetUp();
    setWindowTitle(FunctionCaption(44));
    // The payroll year and month are the preset values of a new row. A setting that isn't a number
    // gives 0.
    payrollYear_ = module.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    payrollMonth_ = module.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt();
    // The birth date column is shown just when the setting is "I".
    persons_->grid()->setColumnHidden(2, module.GetSetting(QStringLiteral("PWGRSZEM")) != QLatin1String("I"));
    // The mode is reset before the persons are loaded, because a person change handled with
    // editing_ still true would leave the old values in the fields.
    mode_ = Mode::Browse;
    editing_ = false;
    pages_->setCurrentIndex(0);
    persons_->reload();
    updateControls();
}

// Returns -1 for no usable row, so callers can index open_ with any result from 0 up without a
// further check.
int TfDyx_Telj::currentOpenRow() const
{
    const int row = openGrid_->currentRow();
    return row >= 0 && row < open_.size() ? row : -1;
}

// An id of 0 or less means no person is selected; the labels are then blanked and reloadRows()
// empties both lists.
void TfDyx_Telj::personChanged()
{
    const int id = persons_->currentPersonId();
    lSzemely_->setText(id > 0 ? persons_->value(QStringLiteral("szemely")).toString() : QString());
    lNev_->setText(id > 0 ? CollapseSpaces(persons_->value(QStringLiteral("nev")).toString()).trimmed()
                          : QString());
    reloadRows(0);
}

// Reads both lists of the current person and makes openRow current, moved into range if needed: 4
// in a list of three rows becomes 2, a negative number becomes 0.
void TfDyx_Telj::reloadRows(int openRow)
{
    const int person = persons_->currentPersonId();
    const PerformanceEntry rows = entry();
    open_ = person > 0 ? rows.openRows(person) : QList<PerformanceRow>();
    closed_ = person > 0 ? rows.closedRows(person) : QList<PerformanceRow>();
    fillGrid(openGrid_, open_, true);
    fillGrid(closedGrid_, closed_, false);
    // An empty list must be skipped, as std::clamp requires an upper bound that is not below the
    // lower one, and here it would be -1.
    if (!open_.isEmpty()) {
        // The move is silent because showCurrentRow() is called once at the end, which also covers
        // the case of no rows.
        const QSignalBlocker block(openGrid_);
        openGrid_->setCurrentCell(std::clamp(openRow, 0, static_cast<int>(open_.size()) - 1), 0);
    }
    if (!closed_.isEmpty())
        closedGrid_->setCurrentCell(0, 0);
    showCurrentRow();
}

// Copies the current open row into the entry fields. While something is pending it does nothing,
// which protects a half-typed entry.
void TfDyx_Telj::showCurrentRow()
{
    if (editing_)
        return;
    const int row = currentOpenRow();
    // With no row the fields get neutral values: amount 0, firm id 0 and the payroll box ticked.
    if (row < 0) {
        eCeg_->clear();
        eHonap_->clear();
        eEv_->clear();
        eOra_->clear();
        eOsszeg_->setText(QStringLiteral("0"));
        eOraber_->clear();
        lCegId_->setText(QStringLiteral("0"));
        cbSzamfejtesbe_->setChecked(true);
        return;
    }
    const PerformanceRow& r = open_.at(row);
    eCeg_->setText(r.firmName);
    lCegId_->setText(QString::number(r.firmId));
    eEv_->setText(QString::number(r.year));
    eHonap_->setText(QString::number(r.month));
    eOra_->setText(student::HoursText(r.hundredths));
    eOsszeg_->setText(QString::number(r.amount));
    eOraber_->setText(QString::number(r.hourlyWage));
    cbSzamfejtesbe_->setChecked(r.forPayroll);
}

// Sets the controls from mode_ and editing_, so both must be up to date before the call.
void TfDyx_Telj::updateControls()
{
    const bool browse = mode_ == Mode::Browse;
    bSzures_->setEnabled(!editing_);
    persons_->setEnabled(!editing_);
    openGrid_->setEnabled(!editing_);
    bVege_->setEnabled(!editing_);
    pages_->tabBar()->setEnabled(!editing_);
    bRendben_->setText(browse ? QStringLiteral("Felvitel") : QStringLiteral("Rendben"));
    bMegsem_->setText(browse ? QStringLiteral("Törlés") : QStringLiteral("Mégsem"));
    // The entry fields open for a new row only. In Delete mode they stay locked and show the row
    // that is about to go.
    const bool newRow = mode_ == Mode::NewRow;
    eCeg_->setEnabled(newRow);
    bCeg_->setEnabled(newRow);
    eHonap_->setEnabled(newRow);
    eOra_->setEnabled(newRow);
    eOsszeg_->setEnabled(newRow);
    cbSzamfejtesbe_->setEnabled(newRow);
    // Year and hourly wage stay locked in every mode: the year is preset from the payroll setting
    // and the wage is looked up by pickFirm().
    eEv_->setEnabled(false);
    eOraber_->setEnabled(false);
    if (editing_)
        eCeg_->setFocus();
    else
        persons_->grid()->setFocus();
}

// Ends a pending action without touching the rows. Callers run it before reloadRows() or
// showCurrentRow(), which would otherwise find editing_ true and leave the fields as they were.
void TfDyx_Telj::backToBrowse()
{
    mode_ = Mode::Browse;
    editing_ = false;
    updateControls();
}

// One button with three tasks: in Browse it opens a new row, in NewRow it saves it, and in Delete
// it carries out the deletion.
void TfDyx_Telj::bRendbenClick()
{
    if (mode_ == Mode::Browse) {
        if (persons_->currentPersonId() <= 0)
            return;
        eCeg_->clear();
        // A new row starts from the current payroll month and year. The month can be changed, the
        // year can't.
        eHonap_->setText(QString::number(payrollMonth_));
        eEv_->setText(QString::number(payrollYear_));
        eOra_->clear();
        eOsszeg_->setText(QStringLiteral("0"));
        eOraber_->clear();
        lCegId_->setText(QStringLiteral("0"));
        cbSzamfejtesbe_->setChecked(true);
        mode_ = Mode::NewRow;
        editing_ = true;
        updateControls();
        return;
    }
    if (mode_ == Mode::NewRow) {
        // The values are matched to Entry's members by position, so their order must follow the
        // struct.
        const PerformanceEntry::Entry typed{
            eCeg_->text(), lCegId_->text().toInt(), eHonap_->text(),  eEv_->text(),
            eOra_->text(), eOsszeg_->text(),        eOraber_->text(), cbSzamfejtesbe_->isChecked()};
        if (const std::optional<QString> missing = PerformanceEntry::firstMissing(typed)) {
            context_.dialogs().warning(PerformanceEntry::requiredMessage);
            // The message is the same for every missing field, so the focus is what shows the user
            // which one is meant.
            QLineEdit* field = *missing == QLatin1String("firm")    ? eCeg_
                               : *missing == QLatin1String("month") ? eHonap_
                               : *missing == QLatin1String("hours") ? eOra_
                                                                    : eOsszeg_;
            field->setFocus();
            return;
        }
        // If insert() throws, the lines below are not reached: the mode stays NewRow and the typed
        // text is still there to be corrected.
        const int id = entry().insert(persons_->currentPersonId(), typed);
        backToBrowse();
        reloadRows(0);
        // The new row's position is not known until the list has been read again. It is then found
        // by id and made current by a second reload. The loop counts by index because reloadRows()
        // replaces open_ while it runs.
        for (int r = 0; r < open_.size(); ++r) {
            if (open_.at(r).id == id)
                reloadRows(r);
        }
        return;
    }
    // This is Delete mode. The open grid has been locked since the deletion was started, so its
    // current row is still the one the user was shown.
    const int row = currentOpenRow();
    if (row >= 0)
        entry().remove(open_.at(row).id);
    backToBrowse();
    reloadRows(0);
}

// In Browse it puts a deletion pending, which needs a current open row; nothing is removed until
// bRendben_ is pressed. In the other two modes it cancels.
void TfDyx_Telj::bMegsemClick()
{
    if (mode_ == Mode::Browse) {
        if (currentOpenRow() < 0)
            return;
        mode_ = Mode::Delete;
        editing_ = true;
        updateControls();
        return;
    }
    backToBrowse();
    // Puts the stored values back over anything typed.
    showCurrentRow();
}

// Does nothing while an entry or deletion is pending. The flag plays no part in the order of the
// open rows, so the same row number still finds the row after the reload.
void TfDyx_Telj::aSzKiExecute()
{
    const int row = currentOpenRow();
    if (row < 0 || editing_)
        return;
    entry().toggleForPayroll(open_.at(row).id);
    reloadRows(row);
}

// The closed row leaves the open list, so its old number no longer belongs to it and the selection
// returns to the first row.
void TfDyx_Telj::Button1Click()
{
    const int row = currentOpenRow();
    if (row < 0 || editing_)
        return;
    entry().close(open_.at(row).id);
    reloadRows(0);
}

// Lets the user choose among the firms for which the person has wage rows, then fills in the name,
// the id and the hourly wage.
void TfDyx_Telj::pickFirm()
{
    const int person = persons_->currentPersonId();
    // Declared before the search so that a window stored in it stays alive until GetChoice() has
    // been read.
    std::unique_ptr<TfrmFullKeres> own;
    TfrmFullKeres* search = context_.findOrMake(own);
    search->Init(PerformanceEntry::firmsOfPerson(person), QStringLiteral("Név$Székhely"), QString(), 1);
    search->exec();
    const QString chosen = search->GetChoice().trimmed();
    // An empty choice leaves the firm set earlier in place.
    if (chosen.isEmpty())
        return;
    eCeg_->setText(chosen);
    const PerformanceEntry rows = entry();
    // The search returns text, so the id is looked up by the firm's name. If the name isn't found,
    // the id becomes "0" and the wage stays blank.
    const std::optional<int> firm = rows.firmIdByName(chosen);
    lCegId_->setText(firm ? QString::number(*firm) : QStringLiteral("0"));
    const std::optional<qint64> wage = firm ? rows.wageAt(person, *firm) : std::nullopt;
    eOraber_->setText(wage ? QString::number(*wage) : QString());
}

// Recalculates the amount while hours are typed: a wage of 1500 with "7,5" gives 11250. Without a
// wage the amount is left for the user to type. If the hours can't be read as a number, the last
// amount stays.
void TfDyx_Telj::hoursChanged()
{
    if (mode_ == Mode::Browse || eOraber_->text().trimmed().isEmpty())
        return;
    if (const std::optional<qint64> amount = PerformanceEntry::amountOf(eOraber_->text(), eOra_->text()))
        eOsszeg_->setText(QString::number(*amount));
}

// Asks just when something is pending. Once closing is agreed the pending entry or deletion is
// dropped and the window returns to Browse.
bool TfDyx_Telj::canClose()
{
    if (editing_ && !context_.dialogs().confirm(closeQuestion))
        return false;
    backToBrowse();
    return true;
}
