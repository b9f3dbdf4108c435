/*
 * Lets the user choose a range of persons, shows the matching ones in a grid and starts the
 * printed list. The constructor only builds and connects the widgets; Init must follow to load the
 * lists and set the starting choices. Every refresh goes through ApplyFilter, which turns the
 * widgets into a range and the range into the grid's query. Starting the list keeps that same
 * range under a new list id, and the printer class reads it back by this id, so the id is all that
 * passes between the two windows.
 */
#include "personnel/lists/TfSztlista.h"

#include "core/listreport/ListPrinter.h"
#include "core/listreport/ListWindowFrame.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "personnel/lists/PersonRangeLists.h"
#include "personnel/lists/PersonnelListReport.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString borderHint =
    QStringLiteral("Azok kerülnek a listára, kiknek kilépési dátuma, nagyobb mint a határnap!");

// The parent given here owns the field; its date stays at the Qt default until Init sets the
// border.
QDateEdit* borderField(const QString& name, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    edit->setCalendarPopup(true);
    edit->setToolTip(borderHint);
    return edit;
}

} // namespace

TfSztlista::TfSztlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgSzt_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("TfSztlista"));
    setWindowTitle(QStringLiteral("Személytörzs lista"));
    const ListWindowFrame frame =
        ListWindowFrame::build(*this, QStringLiteral("Személytörzs lista"), *dbgSzt_);

    dbgSzt_->setObjectName(QStringLiteral("dbgSzt"));
    model_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                        {QStringLiteral("nev"), QStringLiteral("Név")}});
    dbgSzt_->setQueryModel(model_);
    dbgSzt_->verticalHeader()->hide();
    dbgSzt_->horizontalHeader()->setStretchLastSection(true);
    dbgSzt_->setColumnWidth(0, 60);
    dbgSzt_->setMinimumSize(360, 380);
    dbgSzt_->setWordWrap(false);
    // With this policy Qt builds the context menu from the actions added to the grid, so addAction
    // below is enough to show the entry.
    dbgSzt_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* queryText = new QAction(QStringLiteral("QueryT"), dbgSzt_);
    queryText->setObjectName(QStringLiteral("QueryT"));
    dbgSzt_->addAction(queryText);
    // The lambda reads gridSql_ when the action is triggered, so it shows the statement of the
    // latest ApplyFilter and not the one known at connection time.
    connect(queryText, &QAction::triggered, this,
            platform::guarded([this] { context_.dialogs().information(gridSql_); }));

    QTabWidget* tabs = frame.tabs;
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    ranges_ = std::make_unique<PersonRangeLists>(filter, *grid, 260, this, [this] { ApplyFilter(); });
    // The range lists occupy the upper rows of the grid layout. The borders go into the first free
    // row, and the row after it takes up the spare height.
    const int row = ranges_->nextRow();
    deKilep_ = borderField(QStringLiteral("deKilep"), filter);
    deBelep_ = borderField(QStringLiteral("deBelep"), filter);
    auto* exitCaption = new QLabel(QStringLiteral("Kilépési határnap :"), filter);
    exitCaption->setToolTip(borderHint);
    auto* entryCaption = new QLabel(QStringLiteral("Belépési határnap :"), filter);
    entryCaption->setToolTip(borderHint);
    auto* borders = new QHBoxLayout;
    borders->addWidget(exitCaption);
    borders->addWidget(deKilep_);
    borders->addSpacing(12);
    borders->addWidget(entryCaption);
    borders->addWidget(deBelep_);
    borders->addStretch();
    grid->addLayout(borders, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    // editingFinished fires when the user presses Enter or leaves the field, so half-typed dates
    // do not query the database, and setDate in Init does not either.
    connect(deKilep_, &QDateEdit::editingFinished, this, platform::guarded([this] { ApplyFilter(); }));
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    rgRendezes_ = frame.addChoiceTab(QStringLiteral("Rendezettség"), QStringLiteral("rbRendezes"),
                                     {QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név")});
    rgTartalom_ = frame.addChoiceTab(QStringLiteral("Tartalom"), QStringLiteral("rbTartalom"),
                                     {QStringLiteral("Alap"), QStringLiteral("Bővített")});
    // idClicked reports clicks only. Checking a button from code, as Init does, starts no query.
    connect(rgRendezes_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));
    connect(rgTartalom_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));

    bListaIndul_ = frame.start;
    connect(bListaIndul_, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
}

// Defined here because the unique_ptr member needs the complete PersonRangeLists type to delete
// it, while the header only declares that class.
TfSztlista::~TfSztlista() = default;

// The data module is required first, as the settings and the lists are read through it.
// ApplyFilter has to stay last: it reads the lists, borders and buttons set above it.
void TfSztlista::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A személytörzs listához nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(5));
    const int year = dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt();
    ranges_->load(dm.adoPeldany);
    deKilep_->setDate(PersonnelList::defaultExitBorder(year));
    deBelep_->setDate(PersonnelList::defaultEntryBorder(year));
    // The PersonnelList constants serve as button ids here, and range() reads the same ids back
    // through checkedId.
    rgRendezes_->button(PersonnelList::ByNumber)->setChecked(true);
    rgTartalom_->button(PersonnelList::Basic)->setChecked(true);
    ApplyFilter();
}

// Takes a snapshot of the widgets. Both the grid query and the kept list are made from it, so a
// new condition has to be added here to reach either of them.
PersonnelList::Range TfSztlista::range() const
{
    const PersonRangeLists::Bounds b = ranges_->bounds();
    PersonnelList::Range r;
    r.numberFrom = b.numberFrom;
    r.numberTo = b.numberTo;
    r.nameFrom = b.nameFrom;
    r.nameTo = b.nameTo;
    r.unit = b.unit;
    r.payment = b.payment;
    // checkedId gives -1 when no button is checked; max turns that into choice 0.
    r.order = std::max(0, rgRendezes_->checkedId());
    r.content = std::max(0, rgTartalom_->checkedId());
    r.exitBorder = deKilep_->date();
    r.entryBorder = deBelep_->date();
    return r;
}

// Besides filling the grid, it keeps the SQL for the "QueryT" action, selects the first person and
// updates the count in the tooltip. With no match the start button is disabled, so an empty list
// cannot be started from it.
void TfSztlista::ApplyFilter()
{
    TDataModule1& dm = context_.requireDataModule({});
    const platform::Query persons = PersonnelList(dm.adoPeldany).persons(range());
    gridSql_ = persons.sql();
    model_->setQuery(persons);
    const int count = model_->rowCount();
    if (count > 0)
        dbgSzt_->setCurrentIndex(model_->index(0, 0));
    dbgSzt_->setToolTip(QString::number(count) + QStringLiteral(" kiválasztott dolgozó"));
    bListaIndul_->setEnabled(count > 0);
}

void TfSztlista::startList()
{
    // The range is read inside the callback and written on the connection handed to it. If keeping
    // fails with an exception, lastListId_ still holds the previous id.
    lastListId_ = ListPrinter::keepUnderNewId(
        context_, [this](platform::Connection& db, int id) { PersonnelList(db).keep(id, range()); });
    // The grid is queried again from the current widgets, the entry border included, before the
    // printer opens.
    ApplyFilter();
    ListPrinter::show<TfSztlista_rep>(context_, lastListId_);
}

// The builder passed on here calls PersonnelListReport::build with the default run options; an id
// with no kept row yields no document.
TfSztlista_rep::TfSztlista_rep(const WindowContext& context, QWidget* parent)
    : ListPrinter(
          QStringLiteral("TfSztlista_rep"), context,
          [](platform::Connection& db, int listId) { return PersonnelListReport::build(db, listId); }, parent)
{
}
