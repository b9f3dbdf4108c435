/*
 * Lets the user pick a code type, narrow it by code and name, and print the result. Init loads the
 * types and must run before there is anything to choose; typeChanged then loads the entries of the
 * current type, sets the ranges to their full width and calls applyFilter, which fills the result
 * grid. Grid rows and combo positions are indexes into types_, byCode_ and byName_, so widgets and
 * lists must be refilled together and in the same order. filter() turns those positions into the
 * values that both the grid and the report use.
 */
#include "reference/codelists/TfKodtarlista.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A kódlistához nincs adatkapcsolat.");

// The object name is set here so that each of the four range combos can be found by name; their
// entries come later, from typeChanged.
QComboBox* makeRange(const QString& name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(260);
    combo->setMaxVisibleItems(20);
    return combo;
}

} // namespace

TfKodtarlista::TfKodtarlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgLista_(platform::MakeListTable(QStringLiteral("dbgLista"),
                                        {QStringLiteral("Kód"), QStringLiteral("Megnevezés")}, this)),
      dbgTipus_(platform::MakeListTable(QStringLiteral("dbgTipus"),
                                        {QStringLiteral("Kód"), QStringLiteral("Típus")}, this)),
      cbKodTol_(makeRange(QStringLiteral("cbKodTol"), this)),
      cbKodIg_(makeRange(QStringLiteral("cbKodIg"), this)),
      cbNevTol_(makeRange(QStringLiteral("cbNevTol"), this)),
      cbNevIg_(makeRange(QStringLiteral("cbNevIg"), this)),
      rbKod_(new QRadioButton(QStringLiteral("Kód"), this)),
      rbNev_(new QRadioButton(QStringLiteral("Megnevezés"), this)),
      btnLista_(new QPushButton(QStringLiteral("Lista indul"), this))
{
    setObjectName(QStringLiteral("TfKodtarlista"));
    // This title stands until Init replaces it with FunctionCaption for the same number.
    setWindowTitle(FunctionTitle(8));
    rbKod_->setObjectName(QStringLiteral("rbKod"));
    rbNev_->setObjectName(QStringLiteral("rbNev"));
    btnLista_->setObjectName(QStringLiteral("btnLista"));
    dbgLista_->setColumnWidth(0, 80);
    dbgLista_->setMinimumWidth(420);
    dbgTipus_->setColumnWidth(0, 220);
    dbgTipus_->setMinimumHeight(180);

    auto* heading = new QLabel(QStringLiteral("Kódállományok listái"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* filterPage = new QWidget(pages);
    auto* filterLayout = new QVBoxLayout(filterPage);
    filterLayout->addWidget(dbgTipus_, 1);
    auto* ranges = new QGridLayout;
    ranges->addWidget(new QLabel(QStringLiteral("Szűrés :"), filterPage), 0, 0);
    ranges->addWidget(new QLabel(QStringLiteral("- tól"), filterPage), 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("- ig"), filterPage), 0, 2);
    ranges->addWidget(new QLabel(QStringLiteral("Kód : "), filterPage), 1, 0);
    ranges->addWidget(cbKodTol_, 1, 1);
    ranges->addWidget(cbKodIg_, 1, 2);
    ranges->addWidget(new QLabel(QStringLiteral("Név :"), filterPage), 2, 0);
    ranges->addWidget(cbNevTol_, 2, 1);
    ranges->addWidget(cbNevIg_, 2, 2);
    filterLayout->addLayout(ranges);
    pages->addTab(filterPage, QStringLiteral("Szűrési feltételek"));
    auto* orderPage = new QWidget(pages);
    auto* orderLayout = new QVBoxLayout(orderPage);
    orderLayout->addWidget(new QLabel(QStringLiteral("Rendezés :"), orderPage));
    // The radio buttons were created with the window as parent and move to the page that shows
    // them. The button group below keeps the two exclusive.
    rbKod_->setParent(orderPage);
    rbNev_->setParent(orderPage);
    orderLayout->addWidget(rbKod_);
    orderLayout->addWidget(rbNev_);
    orderLayout->addStretch();
    auto* order = new QButtonGroup(this);
    order->addButton(rbKod_);
    order->addButton(rbNev_);
    // Checked before the toggled signal is connected, so building the window runs no query.
    rbKod_->setChecked(true);
    pages->addTab(orderPage, QStringLiteral("Rendezettség"));

    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("btnMegsem"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnLista_);
    buttons->addWidget(cancel);

    auto* columns = new QHBoxLayout;
    columns->addWidget(dbgLista_, 1);
    columns->addWidget(pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1000, 520);

    // The signal also comes when the current cell moves between the two columns of one row.
    // Comparing the rows keeps such a move from resetting the ranges and the order the user has
    // chosen.
    connect(dbgTipus_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this](int row, int, int previous) {
                if (row != previous)
                    typeChanged();
            }));
    // activated is sent for a choice by the user and not for setCurrentIndex, so refilling the
    // combos in code does not start a query for each of them.
    for (QComboBox* combo : {cbKodTol_, cbKodIg_, cbNevTol_, cbNevIg_})
        connect(combo, &QComboBox::activated, this, platform::guarded([this] { applyFilter(); }));
    // One button is enough: choosing rbNev_ unchecks rbKod_, so its toggled signal reports a
    // change in either direction. Connecting both would run the query twice.
    connect(rbKod_, &QRadioButton::toggled, this, platform::guarded([this] { applyFilter(); }));
    connect(dbgLista_, &QTableWidget::currentCellChanged, this,
            [this](int row) { btnLista_->setEnabled(row >= 0); });
    connect(btnLista_, &QPushButton::clicked, this, platform::guarded([this] { printList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

// Loads the types into types_ and the grid, then opens the first one. With no visible types the
// current row stays -1, and typeChanged clears the ranges and the result.
void TfKodtarlista::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(8));
    types_ = CodeTableList(dm.adoPeldany).types();
    {
        // Blocked while the rows go in, since the cell change would start typeChanged early; the
        // call after this block runs it once, whether or not there are types.
        const QSignalBlocker block(dbgTipus_);
        dbgTipus_->setRowCount(0);
        for (const CodeTableList::Type& t : types_) {
            const int row = dbgTipus_->rowCount();
            dbgTipus_->insertRow(row);
            dbgTipus_->setItem(row, 0, new QTableWidgetItem(t.name));
            dbgTipus_->setItem(row, 1, new QTableWidgetItem(t.type));
        }
        if (!types_.isEmpty())
            dbgTipus_->setCurrentCell(0, 0);
    }
    typeChanged();
}

QString TfKodtarlista::currentTypeName() const
{
    // Row n of the type grid is types_.at(n), because Init inserts the rows in list order. Without
    // a current row the name is empty.
    const int row = dbgTipus_->currentRow();
    return row >= 0 && row < types_.size() ? types_.at(row).name : QString();
}

// Resets all choices for the newly current type: both ranges go to their full width and the order
// goes back to code. The single applyFilter at the end then sees a consistent set, so it must stay
// after the fills.
void TfKodtarlista::typeChanged()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int row = dbgTipus_->currentRow();
    const QString type = row >= 0 && row < types_.size() ? types_.at(row).type : QString();
    const bool funds = type == CodeTableList::fundType;
    dbgLista_->horizontalHeaderItem(0)->setText(funds ? QStringLiteral("Pénztár") : QStringLiteral("Kód"));
    const CodeTableList list(dm.adoPeldany);
    byCode_ = list.byCode(type);
    byName_ = list.byName(type);
    // Combo position i must stand for entries.at(i), as filter() looks the value up by position
    // and never parses the shown text.
    const auto fill = [](QComboBox* combo, const QList<CodeTableList::Entry>& entries, bool last) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (const CodeTableList::Entry& e : entries)
            combo->addItem(e.text);
        // The lower ends start at the first entry and the upper ends at the last: with 5 entries
        // these are positions 0 and 4, which selects everything. An empty list has no position,
        // hence -1.
        combo->setCurrentIndex(entries.isEmpty() ? -1 : last ? combo->count() - 1 : 0);
    };
    fill(cbKodTol_, byCode_, false);
    fill(cbKodIg_, byCode_, true);
    fill(cbNevTol_, byName_, false);
    fill(cbNevIg_, byName_, true);
    {
        // Unblocked, a return from name order would send toggled and run applyFilter here as well
        // as below.
        const QSignalBlocker block(rbKod_);
        rbKod_->setChecked(true);
    }
    // For the funds the order choice is locked at code, which the step above has just selected.
    rbKod_->setEnabled(!funds);
    rbNev_->setEnabled(!funds);
    applyFilter();
}

CodeTableList::Filter TfKodtarlista::filter() const
{
    CodeTableList::Filter f;
    const int row = dbgTipus_->currentRow();
    f.type = row >= 0 && row < types_.size() ? types_.at(row).type : QString();
    // A combo without a selection gives a default entry, that is code 0 and an empty name.
    const auto entry = [](const QList<CodeTableList::Entry>& list, const QComboBox* combo) {
        const int i = combo->currentIndex();
        return i >= 0 && i < list.size() ? list.at(i) : CodeTableList::Entry{};
    };
    f.codeFrom = entry(byCode_, cbKodTol_).code;
    f.codeTo = entry(byCode_, cbKodIg_).code;
    f.nameFrom = entry(byName_, cbNevTol_).name;
    f.nameTo = entry(byName_, cbNevIg_).name;
    f.byName = rbNev_->isChecked();
    return f;
}

// Rebuilds the result grid from the current choices and puts the cursor on its first row. Every
// change of type, range or order ends here, and so does printing.
void TfKodtarlista::applyFilter()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    dbgLista_->setRowCount(0);
    const CodeTableList::Filter f = filter();
    // Without a type or without entries there are no range ends to query with, so the grid stays
    // empty.
    if (!f.type.isEmpty() && !byCode_.isEmpty())
        for (const CodeTableList::Row& r : CodeTableList(dm.adoPeldany).rows(f)) {
            const int row = dbgLista_->rowCount();
            dbgLista_->insertRow(row);
            dbgLista_->setItem(row, 0, new QTableWidgetItem(r.code));
            dbgLista_->setItem(row, 1, new QTableWidgetItem(r.name));
        }
    if (dbgLista_->rowCount() > 0)
        dbgLista_->setCurrentCell(0, 0);
    // Set directly as well as by the cell change handler: a grid that was empty and stays empty
    // has no cell change to report, and the button would keep its former state.
    btnLista_->setEnabled(dbgLista_->currentRow() >= 0);
}

void TfKodtarlista::printList()
{
    if (dbgLista_->currentRow() < 0)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // Queries again so that the grid shows the data as it is at printing; the report is built from
    // the same choices through filter().
    applyFilter();
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    platform::ReportPreview::showReport(
        CodeTableList(dm.adoPeldany).report(filter(), currentTypeName(), options), this);
}
