#include "reference/payelements/TfJtlista.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/report_ui/ReportPreview.h"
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
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

} // namespace

TfJtlista::TfJtlista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgJt_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("TfJtlista"));
    setWindowTitle(QStringLiteral("Jogcímtörzs lista"));

    auto* heading = new QLabel(QStringLiteral("Jogcímtörzs lista"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);

    dbgJt_->setObjectName(QStringLiteral("dbgJt"));
    model_->setColumns({{QStringLiteral("jogcim"), QStringLiteral("Jogcím")},
                        {QStringLiteral("nev"), QStringLiteral("Név")}});
    dbgJt_->setQueryModel(model_);
    dbgJt_->verticalHeader()->hide();
    dbgJt_->horizontalHeader()->setStretchLastSection(true);
    dbgJt_->setColumnWidth(0, 60);
    dbgJt_->setMinimumSize(300, 360);
    dbgJt_->setWordWrap(false);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcLista"));
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    cbJogcimtol_ = platform::newRangeList(QStringLiteral("cbJogcimtol"), filter, 230);
    cbJogcimig_ = platform::newRangeList(QStringLiteral("cbJogcimig"), filter, 230);
    cbNevtol_ = platform::newRangeList(QStringLiteral("cbNevtol"), filter, 230);
    cbNevig_ = platform::newRangeList(QStringLiteral("cbNevig"), filter, 230);
    cbSorrendtol_ = platform::newRangeList(QStringLiteral("cbSorrendtol"), filter, 230);
    cbSorrendig_ = platform::newRangeList(QStringLiteral("cbSorrendig"), filter, 230);
    const QList<platform::RangePair> pairs{
        {QStringLiteral("Jogcím :"), cbJogcimtol_, cbJogcimig_},
        {QStringLiteral("Név : "), cbNevtol_, cbNevig_},
        {QStringLiteral("Számfejtési sorrend :"), cbSorrendtol_, cbSorrendig_}};
    const int row = platform::addRangeRows(*grid, filter, pairs, 3);
    for (const platform::RangePair& pair : pairs) {
        for (QComboBox* combo : {pair.from, pair.to})
            connect(combo, &QComboBox::activated, this, platform::guarded([this] { ApplyFilter(); }));
    }
    grid->setRowStretch(row, 1);
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    auto* order = new QWidget(tabs);
    auto* orderLayout = new QVBoxLayout(order);
    rgRendezes_ = new QButtonGroup(order);
    const QStringList choices{QStringLiteral("Jogcim kódja"), QStringLiteral("Jogcím neve"),
                              QStringLiteral("Számfejtési sorrend")};
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices.at(i), order);
        button->setObjectName(QStringLiteral("rbRendezes%1").arg(i));
        rgRendezes_->addButton(button, i);
        orderLayout->addWidget(button);
    }
    orderLayout->addStretch();
    tabs->addTab(order, QStringLiteral("Rendezettség"));
    connect(rgRendezes_, &QButtonGroup::idClicked, this, platform::guarded([this] { ApplyFilter(); }));

    bListaIndul_ = new QPushButton(QStringLiteral("Lista indul"), this);
    bListaIndul_->setObjectName(QStringLiteral("bListaIndul"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    cancel->setObjectName(QStringLiteral("bMegsem"));
    connect(bListaIndul_, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* middle = new QHBoxLayout;
    middle->addWidget(dbgJt_, 1);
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
    rgRendezes_->button(PayElementList::ByCode)->setChecked(true);
    ApplyFilter();
}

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
        return i >= 0 && i < entries.size() ? entries.at(i) : PayElementList::Entry{};
    };
    PayElementList::Range r;
    r.codeFrom = entry(codes_, cbJogcimtol_).code;
    r.codeTo = entry(codes_, cbJogcimig_).code;
    r.nameFrom = entry(names_, cbNevtol_).name;
    r.nameTo = entry(names_, cbNevig_).name;
    r.placeFrom = entry(places_, cbSorrendtol_).place;
    r.placeTo = entry(places_, cbSorrendig_).place;
    r.order = std::max(0, rgRendezes_->checkedId());
    return r;
}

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
    TDataModule1& dm = context_.requireDataModule({});
    const int id = dm.NextId();
    PayElementList(dm.adoPeldany).keep(id, range());
    lastListId_ = id;
    ApplyFilter();
    std::unique_ptr<TfJtlista_rep> own;
    context_.findOrMake(own)->Print(id);
}

TfJtlista_rep::TfJtlista_rep(const WindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("TfJtlista_rep"));
}

platform::ReportPreview* TfJtlista_rep::Print(int listId)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A lista nem nyomtatható: nincs adatkapcsolat."));
    std::optional<platform::ReportDocument> document = PayElementListReport::build(dm, listId);
    if (!document)
        return nullptr;
    return platform::ReportPreview::showReport(std::move(*document));
}
