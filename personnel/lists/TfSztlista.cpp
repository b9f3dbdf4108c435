#include "personnel/lists/TfSztlista.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "personnel/lists/PersonRangeLists.h"
#include "personnel/lists/PersonnelListReport.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/report_ui/ReportPreview.h"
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
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString borderHint =
    QStringLiteral("Azok kerülnek a listára, kiknek kilépési dátuma, nagyobb mint a határnap!");

QDateEdit* borderField(const QString& name, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    edit->setCalendarPopup(true);
    edit->setToolTip(borderHint);
    return edit;
}

QButtonGroup* choice(const QString& prefix, const QStringList& captions, QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), page);
        button->setObjectName(prefix + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

} // namespace

TfSztlista::TfSztlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgSzt_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("TfSztlista"));
    setWindowTitle(QStringLiteral("Személytörzs lista"));

    auto* heading = new QLabel(QStringLiteral("Személytörzs lista"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);

    dbgSzt_->setObjectName(QStringLiteral("dbgSzt"));
    model_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                        {QStringLiteral("nev"), QStringLiteral("Név")}});
    dbgSzt_->setQueryModel(model_);
    dbgSzt_->verticalHeader()->hide();
    dbgSzt_->horizontalHeader()->setStretchLastSection(true);
    dbgSzt_->setColumnWidth(0, 60);
    dbgSzt_->setMinimumSize(360, 380);
    dbgSzt_->setWordWrap(false);
    dbgSzt_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* queryText = new QAction(QStringLiteral("QueryT"), dbgSzt_);
    queryText->setObjectName(QStringLiteral("QueryT"));
    dbgSzt_->addAction(queryText);
    connect(queryText, &QAction::triggered, this,
            platform::guarded([this] { context_.dialogs().information(gridSql_); }));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcLista"));
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    ranges_ = std::make_unique<PersonRangeLists>(filter, *grid, 260, this, [this] { ApplyFilter(); });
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
    connect(deKilep_, &QDateEdit::editingFinished, this, platform::guarded([this] { ApplyFilter(); }));
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    auto* order = new QWidget(tabs);
    rgRendezes_ = choice(QStringLiteral("rbRendezes"),
                         {QStringLiteral("Dolgozó azonosító"), QStringLiteral("Név")}, order);
    tabs->addTab(order, QStringLiteral("Rendezettség"));
    auto* content = new QWidget(tabs);
    rgTartalom_ =
        choice(QStringLiteral("rbTartalom"), {QStringLiteral("Alap"), QStringLiteral("Bővített")}, content);
    tabs->addTab(content, QStringLiteral("Tartalom"));
    connect(rgRendezes_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));
    connect(rgTartalom_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));

    bListaIndul_ = new QPushButton(QStringLiteral("Lista indul"), this);
    bListaIndul_->setObjectName(QStringLiteral("bListaIndul"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("bMegsem"));
    connect(bListaIndul_, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* middle = new QHBoxLayout;
    middle->addWidget(dbgSzt_, 1);
    middle->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bListaIndul_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

TfSztlista::~TfSztlista() = default;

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
    rgRendezes_->button(PersonnelList::ByNumber)->setChecked(true);
    rgTartalom_->button(PersonnelList::Basic)->setChecked(true);
    ApplyFilter();
}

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
    r.order = std::max(0, rgRendezes_->checkedId());
    r.content = std::max(0, rgTartalom_->checkedId());
    r.exitBorder = deKilep_->date();
    r.entryBorder = deBelep_->date();
    return r;
}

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
    TDataModule1& dm = context_.requireDataModule({});
    const int id = dm.NextId();
    PersonnelList(dm.adoPeldany).keep(id, range());
    lastListId_ = id;
    ApplyFilter();
    std::unique_ptr<TfSztlista_rep> own;
    context_.findOrMake(own)->PrintList(id);
}

TfSztlista_rep::TfSztlista_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfSztlista_rep"));
}

platform::ReportPreview* TfSztlista_rep::PrintList(int listId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    std::optional<platform::ReportDocument> document = PersonnelListReport::build(dm, listId);
    if (!document)
        return nullptr;
    return platform::ReportPreview::showReport(std::move(*document));
}
