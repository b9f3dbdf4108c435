/*
 * Lets the user choose a range and an order, shows the matching persons and starts the printed
 * list. Each change of a filter or of the order runs RefreshPersonList(), which reads the controls
 * through range() and decides whether printing is possible. Starting the list stores the same
 * range under a new id, and the printer window gets only that id. Init() must run before the
 * window is used, since it fills the filter lists.
 */
#include "closing/checks/TfBankszamos.h"

#include "closing/checks/TfBankszamos_rep.h"
#include "core/listreport/ListWindowFrame.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "personnel/lists/PersonRangeLists.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A bankszámos listához nincs adatkapcsolat.");

} // namespace

TfBankszamos::TfBankszamos(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), DBGrid1_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this)), aListaIndul_(new QAction(QStringLiteral("Lista indul"), this))
{
    setObjectName(QStringLiteral("TfBankszamos"));
    setWindowTitle(FunctionTitle(7));
    ListWindowFrame::Names names;
    names.tabs = QStringLiteral("PageControl1");
    names.cancel = QStringLiteral("bNem");
    names.heading = QStringLiteral("lCim");
    const ListWindowFrame frame =
        ListWindowFrame::build(*this, QStringLiteral("Bankszámos ellenörző lista"), *DBGrid1_, names);
    bListaIndul_ = frame.start;

    DBGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    model_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                        {QStringLiteral("nev"), QStringLiteral("Név")}});
    // Set before the connection below, because a Qt view gets its selection model together with
    // its model.
    DBGrid1_->setQueryModel(model_);
    // dsKsztDataChange: the current person changed.
    connect(DBGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { dsKsztDataChange(); });
    DBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1_->verticalHeader()->hide();
    DBGrid1_->horizontalHeader()->setStretchLastSection(true);
    DBGrid1_->setColumnWidth(0, 60);
    DBGrid1_->setMinimumSize(360, 380);
    DBGrid1_->setWordWrap(false);

    QTabWidget* tabs = frame.tabs;
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    // A personnel number and a name of up to 40 characters.
    ranges_ = std::make_unique<PersonRangeLists>(filter, *grid, fontMetrics().averageCharWidth() * 50, this,
                                                 [this] { RefreshPersonList(); });
    // The empty row under the filter lists takes the spare height and keeps them at the top.
    const int row = ranges_->nextRow();
    grid->setRowStretch(row, 1);
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    RadioGroup1_ = frame.addChoiceTab(QStringLiteral("Rendezettség"), QStringLiteral("RadioGroup1_"),
                                      {QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név")});
    RadioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    // idClicked comes from the user's clicks only. Checking a button in code does not emit it, so
    // Init() refreshes the list itself.
    connect(RadioGroup1_, &QButtonGroup::idClicked, this, platform::guarded([this] { RefreshPersonList(); }));

    aListaIndul_->setObjectName(QStringLiteral("aListaIndul"));
    connect(aListaIndul_, &QAction::triggered, this, platform::guarded([this] { aListaIndulExecute(); }));
    // The button only triggers the action, so the action's enabled state decides for both, and the
    // changed signal copies that state to the button.
    connect(bListaIndul_, &QPushButton::clicked, aListaIndul_, &QAction::trigger);
    connect(aListaIndul_, &QAction::changed, this,
            [this] { bListaIndul_->setEnabled(aListaIndul_->isEnabled()); });
}

// Defined here, where PersonRangeLists is a complete type, as the unique_ptr needs it for
// deletion; the header only declares the class.
TfBankszamos::~TfBankszamos() = default;

void TfBankszamos::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(7));
    ranges_->load(dm.adoPeldany);
    // The lists and the order must be set before the refresh, because range() reads both.
    RadioGroup1_->button(closing::BankCheckList::ByNumber)->setChecked(true);
    RefreshPersonList();
}

closing::BankCheckList::Range TfBankszamos::range() const
{
    const PersonRangeLists::Bounds b = ranges_->bounds();
    closing::BankCheckList::Range r;
    r.numberFrom = b.numberFrom;
    r.numberTo = b.numberTo;
    r.nameFrom = b.nameFrom;
    r.nameTo = b.nameTo;
    r.unit = b.unit;
    r.payment = b.payment;
    // checkedId() is -1 while no button is checked; max turns that into 0, the order by number.
    r.order = std::max(0, RadioGroup1_->checkedId());
    return r;
}

void TfBankszamos::RefreshPersonList()
{
    platform::Query persons(context_.requireDataModule(noConnection).adoPeldany);
    closing::BankCheckList::persons(range()).render().applyTo(persons);
    persons.open();
    model_->setQuery(persons);
    const int count = model_->rowCount();
    // An empty result has no row to select, and the start action is then disabled below.
    if (count > 0)
        DBGrid1_->setCurrentIndex(model_->index(0, 0));
    DBGrid1_->setToolTip(QString::number(count) + QStringLiteral(" kiválasztott dolgozó"));
    // Called directly as well, since the current row need not change on a refresh, for instance
    // when the list was empty and stays empty.
    dsKsztDataChange();
}

// "Lista indul" is enabled while the current row of the person list holds a person.
void TfBankszamos::dsKsztDataChange()
{
    aListaIndul_->setEnabled(model_->rowCount() > 0 && DBGrid1_->currentIndex().isValid());
    bListaIndul_->setEnabled(aListaIndul_->isEnabled());
}

void TfBankszamos::aListaIndulExecute()
{
    // This method is public and can be called without the action, so the disabled state is checked
    // here too.
    if (!aListaIndul_->isEnabled())
        return;
    // range() is evaluated inside the callback, so the controls are read when the range is stored
    // under the new id.
    lastListId_ = ListPrinter::keepUnderNewId(
        context_, [this](platform::Connection& db, int id) { closing::BankCheckList(db).keep(id, range()); },
        noConnection);
    // Queries the persons again, so the window shows current data for the range just stored.
    RefreshPersonList();
    ListPrinter::show<TfBankszamos_rep>(context_, lastListId_);
}
