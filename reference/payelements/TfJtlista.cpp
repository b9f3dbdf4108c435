/*
 * Shows the pay elements that match three ranges (code, name and calculation place) in a chosen
 * order, and starts a printed list of the same selection. Init() has to run after construction: it
 * loads the three entry lists, fills the combo boxes and runs the first query. The combo boxes
 * hold just the texts, so range() turns their indexes back into values through `codes_`, `names_`
 * and `places_`. Both the grid query and the stored print list take their limits from range(),
 * which keeps them in agreement.
 */
#include "reference/payelements/TfJtlista.h"

#include "core/listreport/ListWindowFrame.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/RangeRows.h"
#include "reference/payelements/PayElementListReport.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the window without touching the database; the combo boxes stay empty and the grid has no
// query until Init().
TfJtlista::TfJtlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgJt_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("TfJtlista"));
    setWindowTitle(QStringLiteral("Jogcímtörzs lista"));
    const ListWindowFrame frame = ListWindowFrame::build(*this, QStringLiteral("Jogcímtörzs lista"), *dbgJt_);

    dbgJt_->setObjectName(QStringLiteral("dbgJt"));
    model_->setColumns({{QStringLiteral("jogcim"), QStringLiteral("Jogcím")},
                        {QStringLiteral("nev"), QStringLiteral("Név")}});
    dbgJt_->setQueryModel(model_);
    dbgJt_->verticalHeader()->hide();
    dbgJt_->horizontalHeader()->setStretchLastSection(true);
    dbgJt_->setColumnWidth(0, 60);
    dbgJt_->setMinimumSize(300, 360);
    dbgJt_->setWordWrap(false);

    QTabWidget* tabs = frame.tabs;
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    cbJogcimtol_ = platform::newRangeList(QStringLiteral("cbJogcimtol"), filter, 230);
    cbJogcimig_ = platform::newRangeList(QStringLiteral("cbJogcimig"), filter, 230);
    cbNevtol_ = platform::newRangeList(QStringLiteral("cbNevtol"), filter, 230);
    cbNevig_ = platform::newRangeList(QStringLiteral("cbNevig"), filter, 230);
    cbSorrendtol_ = platform::newRangeList(QStringLiteral("cbSorrendtol"), filter, 230);
    cbSorrendig_ = platform::newRangeList(QStringLiteral("cbSorrendig"), filter, 230);
    // Each pair must join the two ends of the same range, as range() reads them that way.
    const QList<platform::RangePair> pairs{
        {QStringLiteral("Jogcím :"), cbJogcimtol_, cbJogcimig_},
        {QStringLiteral("Név : "), cbNevtol_, cbNevig_},
        {QStringLiteral("Számfejtési sorrend :"), cbSorrendtol_, cbSorrendig_}};
    // The returned row receives the stretch below, which keeps the range rows together at the top.
    const int row = platform::addRangeRows(*grid, filter, pairs, 3);
    for (const platform::RangePair& pair : pairs) {
        // activated is emitted for a user's choice and not for setCurrentIndex(), so filling the
        // lists in fill() does not start a query for every combo box.
        for (QComboBox* combo : {pair.from, pair.to})
            connect(combo, &QComboBox::activated, this, platform::guarded([this] { ApplyFilter(); }));
    }
    grid->setRowStretch(row, 1);
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    rgRendezes_ = frame.addChoiceTab(QStringLiteral("Rendezettség"), QStringLiteral("rbRendezes"),
                                     {QStringLiteral("Jogcim kódja"), QStringLiteral("Jogcím neve"),
                                      QStringLiteral("Számfejtési sorrend")});
    // idClicked likewise reacts to clicks, not to setChecked().
    connect(rgRendezes_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));

    bListaIndul_ = frame.start;
    connect(bListaIndul_, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
}

// Loads the lists and shows the unfiltered selection ordered by code. The order matters:
// ApplyFilter() needs the entry lists, the filled combo boxes and a checked order button.
void TfJtlista::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A jogcímtörzs listához nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(6));
    dbgJt_->hide();
    PayElementList list(dm.adoPeldany);
    codes_ = list.byCode();
    names_ = list.byName();
    places_ = list.byPlace();
    fill(cbJogcimtol_, cbJogcimig_, codes_);
    fill(cbNevtol_, cbNevig_, names_);
    fill(cbSorrendtol_, cbSorrendig_, places_);
    dbgJt_->show();
    // Checking the button from code does not emit idClicked, so the first query has to be started
    // explicitly.
    rgRendezes_->button(PayElementList::ByCode)->setChecked(true);
    ApplyFilter();
}

// Selects the widest range: with 3 entries `from` stands at index 0 and `to` at 2. With no entries
// both get -1, meaning no selection. Items are added in the order of `entries`, which range()
// depends on when it looks up by index.
void TfJtlista::fill(QComboBox* from, QComboBox* to, const QList<PayElementList::Entry>& entries)
{
    for (QComboBox* combo : {from, to}) {
        combo->clear();
        for (const PayElementList::Entry& entry : entries)
            combo->addItem(entry.text);
    }
    from->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    to->setCurrentIndex(static_cast<int>(entries.size()) - 1);
}

PayElementList::Range TfJtlista::range() const
{
    const auto entry = [](const QList<PayElementList::Entry>& entries, const QComboBox* combo) {
        const int i = combo->currentIndex();
        // An unselected combo box has index -1 and yields a default-constructed entry instead of
        // an access outside the list.
        return i >= 0 && i < entries.size() ? entries.at(i) : PayElementList::Entry{};
    };
    PayElementList::Range r;
    r.codeFrom = entry(codes_, cbJogcimtol_).code;
    r.codeTo = entry(codes_, cbJogcimig_).code;
    r.nameFrom = entry(names_, cbNevtol_).name;
    r.nameTo = entry(names_, cbNevig_).name;
    r.placeFrom = entry(places_, cbSorrendtol_).place;
    r.placeTo = entry(places_, cbSorrendig_).place;
    // checkedId() is -1 while no button is checked; that becomes 0 here.
    r.order = std::max(0, rgRendezes_->checkedId());
    return r;
}

// Reads the current range, replaces the query and selects the first row. With an empty result the
// start button is disabled, so an empty list cannot be started from it.
void TfJtlista::ApplyFilter()
{
    TDataModule1& dm = context_.requireDataModule({});
    model_->setQuery(PayElementList(dm.adoPeldany).elements(range()));
    if (model_->rowCount() > 0)
        dbgJt_->setCurrentIndex(model_->index(0, 0));
    bListaIndul_->setEnabled(model_->rowCount() > 0);
}

void TfJtlista::startList()
{
    // The selection is stored under a new id, and the id is what the report receives. Storing
    // therefore has to come before show().
    lastListId_ = ListPrinter::keepUnderNewId(
        context_, [this](platform::Connection& db, int id) { PayElementList(db).keep(id, range()); });
    ApplyFilter();
    ListPrinter::show<TfJtlista_rep>(context_, lastListId_);
}

// Adds no state of its own: it gives ListPrinter a function that builds the report from a
// connection and a list id, so the report does not depend on the window's combo boxes.
TfJtlista_rep::TfJtlista_rep(const WindowContext& context, QWidget* parent)
    : ListPrinter(
          QStringLiteral("TfJtlista_rep"), context,
          [](platform::Connection& db, int listId) { return PayElementListReport::build(db, listId); },
          parent)
{
}
