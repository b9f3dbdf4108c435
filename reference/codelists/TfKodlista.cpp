/*
 * Fills a window of three grids and previews a report of one code type. Each showing reloads the
 * types and the funds, then listCodes fills the code grid for the current type, as it does again
 * whenever the current type cell changes. The type grid itself holds the state: column 0 is the
 * type's name and column 1 its key, and both listCodes and printList read the key back from there.
 * Database access goes through a CodeTableList made on the data module's connection at the time of
 * use.
 */
#include "reference/codelists/TfKodlista.h"

#include "core/session/DataModule.h"
#include "core/ui/WindowPlacement.h"
#include "platform/clock/Clock.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "reference/codelists/CodeTableList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A kódlistához nincs adatkapcsolat.");

// Replaces the grid's rows and keeps its headers. Column c of a row takes text c, so each list
// must follow the grid's column order; the grid owns the items it is given.
void fill(QTableWidget* grid, const QList<QStringList>& rows)
{
    grid->setRowCount(0);
    for (const QStringList& texts : rows) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        for (int c = 0; c < texts.size(); ++c)
            grid->setItem(row, c, new QTableWidgetItem(texts.at(c)));
    }
}

} // namespace

TfKodlista::TfKodlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      dbgTipus_(platform::MakeListTable(QStringLiteral("dbgTipus"),
                                        {QStringLiteral("Kód"), QStringLiteral("Típus")}, this)),
      dbgKod_(platform::MakeListTable(QStringLiteral("dbgKod"),
                                      {QStringLiteral("Kód"), QStringLiteral("Megnevezés")}, this)),
      dbgPenztar_(platform::MakeListTable(QStringLiteral("dbgPenztar"),
                                          {QStringLiteral("Pénztár"), QStringLiteral("Megnevezés")}, this))
{
    setObjectName(QStringLiteral("TfKodlista"));
    setWindowTitle(QStringLiteral("Kódlista"));
    auto* pages = new QTabWidget(this);
    pages->addTab(dbgKod_, QStringLiteral("Kifizető hely"));
    pages->addTab(dbgPenztar_, QStringLiteral("Nyugdíjpénztárak"));
    auto* print = new QPushButton(QStringLiteral("Lista indul"), this);
    print->setObjectName(QStringLiteral("btnLista"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("btnMegsem"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    auto* columns = new QHBoxLayout;
    columns->addWidget(dbgTipus_, 1);
    columns->addWidget(pages, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    // Moving to another type lists its codes through this signal; windowShown blocks it while it
    // refills the type grid.
    connect(dbgTipus_, &QTableWidget::currentCellChanged, this, platform::guarded([this] { listCodes(); }));
    connect(print, &QPushButton::clicked, this, platform::guarded([this] { printList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void TfKodlista::windowShown()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // Without a main window the placement is skipped and the lists still load.
    if (QWidget* main = context_.findWindow(QStringLiteral("TfZolvatrix")))
        PlaceBeside(*this, *main, {});
    const CodeTableList list(dm.adoPeldany);
    {
        // Refilling and selecting row 0 would otherwise run listCodes through currentCellChanged
        // while the grid is still being built. The single call at the end of this method does that
        // work once.
        const QSignalBlocker block(dbgTipus_);
        QList<QStringList> rows;
        for (const CodeTableList::Type& t : list.types())
            rows.append({t.name, t.type});
        fill(dbgTipus_, rows);
        if (!rows.isEmpty())
            dbgTipus_->setCurrentCell(0, 0);
    }
    // The funds do not depend on the selected type, so they are read once for each showing and not
    // in listCodes.
    QList<QStringList> funds;
    for (const CodeTableList::Entry& e : list.byCode(CodeTableList::fundType))
        funds.append({QString::number(e.code), e.name});
    fill(dbgPenztar_, funds);
    listCodes();
}

void TfKodlista::listCodes()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int row = dbgTipus_->currentRow();
    QList<QStringList> rows;
    // With no current type the list stays empty, and the fill below then clears the codes of an
    // earlier one.
    if (row >= 0)
        for (const CodeTableList::Entry& e :
             CodeTableList(dm.adoPeldany).byCode(dbgTipus_->item(row, 1)->text()))
            rows.append({QString::number(e.code), e.name});
    fill(dbgKod_, rows);
}

void TfKodlista::printList()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const int row = dbgTipus_->currentRow();
    if (row < 0)
        return;
    const CodeTableList list(dm.adoPeldany);
    CodeTableList::Filter f;
    f.type = dbgTipus_->item(row, 1)->text();
    const QList<CodeTableList::Entry> byCode = list.byCode(f.type);
    const QList<CodeTableList::Entry> byName = list.byName(f.type);
    // first() and last() need a list that is not empty, so a type without codes opens no preview.
    if (byCode.isEmpty())
        return;
    // The ranges run from the first to the last entry and so take in the whole type: codes 1, 4
    // and 9 give 1 to 9. byName keeps its default of false, which leaves the report in code order.
    f.codeFrom = byCode.first().code;
    f.codeTo = byCode.last().code;
    f.nameFrom = byName.first().name;
    f.nameTo = byName.last().name;
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    platform::ReportPreview::showReport(list.report(f, dbgTipus_->item(row, 0)->text(), options), this);
}
