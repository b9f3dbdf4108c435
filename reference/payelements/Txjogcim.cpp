/*
 * Lists persons or their pay items in one grid by switching the query behind a single model.
 * Showing the window loads the persons. An edit of a person field runs checkPersons, which keeps
 * the valid range in range_ and shows the start panel while there is one; startList turns that
 * range into the item query and opens the report preview. listingItems_ records which of the two
 * queries the grid holds, so that showStatement can show the matching text.
 */
#include "reference/payelements/Txjogcim.h"

#include "core/session/DataModule.h"
#include "core/ui/WindowPlacement.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/payelements/PayItemsByPerson.h"
#include "reference/payelements/PayItemsReport.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A listához nincs adatkapcsolat.");

} // namespace

Txjogcim::Txjogcim(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgLista_(new platform::DataGrid(this)),
      model_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("Txjogcim"));
    setWindowTitle(QStringLiteral("xjogcim"));

    model_->setColumns({{QStringLiteral("nev"), QStringLiteral("Név")},
                        {QStringLiteral("jogcim"), QStringLiteral("Jogcím")},
                        {QStringLiteral("osszeg"), QStringLiteral("osszeg")}});
    dbgLista_->setObjectName(QStringLiteral("dbgLista"));
    dbgLista_->setQueryModel(model_);
    dbgLista_->verticalHeader()->hide();
    dbgLista_->setColumnWidth(0, 220);
    dbgLista_->setMinimumSize(420, 300);

    auto* tabs = new QTabWidget(this);
    auto* filter = new QWidget(tabs);
    auto* grid = new QGridLayout(filter);
    eSzemelytol_ = new QLineEdit(filter);
    eSzemelytol_->setObjectName(QStringLiteral("eSzemelytol"));
    eSzemelyig_ = new QLineEdit(filter);
    eSzemelyig_->setObjectName(QStringLiteral("eSzemelyig"));
    lNevtol_ = new QLabel(filter);
    lNevtol_->setObjectName(QStringLiteral("lNevtol"));
    lNevig_ = new QLabel(filter);
    lNevig_->setObjectName(QStringLiteral("lNevig"));
    // Both fields share one handler because the range depends on the two together: a change in
    // either can make it valid or void.
    for (QLineEdit* edit : {eSzemelytol_, eSzemelyig_}) {
        edit->setMaximumWidth(90);
        connect(edit, &QLineEdit::textChanged, this, platform::guarded([this] { checkPersons(); }));
    }
    for (QLabel* name : {lNevtol_, lNevig_})
        name->setMinimumWidth(220);
    grid->addWidget(new QLabel(QStringLiteral("Személy :"), filter), 0, 0, 1, 3);
    grid->addWidget(eSzemelytol_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("- tól"), filter), 1, 1);
    grid->addWidget(lNevtol_, 1, 2);
    grid->addWidget(eSzemelyig_, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("- ig"), filter), 2, 1);
    grid->addWidget(lNevig_, 2, 2);
    grid->setRowStretch(3, 1);
    tabs->addTab(filter, QStringLiteral("Szűrési feltételek"));

    auto* order = new QWidget(tabs);
    auto* orderLayout = new QVBoxLayout(order);
    rgRendezettseg_ = new QButtonGroup(order);
    const QStringList choices{QStringLiteral("Jogcim"), QStringLiteral("Név"), QStringLiteral("Kezelés")};
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices.at(i), order);
        button->setObjectName(QStringLiteral("rbRendezettseg%1").arg(i));
        rgRendezettseg_->addButton(button, i);
        orderLayout->addWidget(button);
    }
    rgRendezettseg_->button(0)->setChecked(true);
    orderLayout->addStretch();
    tabs->addTab(order, QStringLiteral("Rendezettség"));

    pnlRendben_ = new QWidget(this);
    pnlRendben_->setObjectName(QStringLiteral("pnlRendben"));
    auto* start = new QPushButton(QStringLiteral("Lista indul"), pnlRendben_);
    start->setObjectName(QStringLiteral("bListaIndul"));
    auto* cancel = new QPushButton(QStringLiteral("Mégsem"), pnlRendben_);
    cancel->setObjectName(QStringLiteral("bMegsem"));
    auto* panel = new QHBoxLayout(pnlRendben_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addStretch();
    panel->addWidget(start);
    panel->addWidget(cancel);
    // Hidden until checkPersons finds a valid range. Mégsem sits on the same panel and so appears
    // and disappears with Lista indul.
    pnlRendben_->hide();
    auto* statement = new QPushButton(QStringLiteral("Button1"), this);
    statement->setObjectName(QStringLiteral("Button1"));
    connect(start, &QPushButton::clicked, this, platform::guarded([this] { startList(); }));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(statement, &QPushButton::clicked, this, platform::guarded([this] { showStatement(); }));

    auto* middle = new QHBoxLayout;
    middle->addWidget(dbgLista_, 1);
    middle->addWidget(tabs);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(statement);
    buttons->addWidget(pnlRendben_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
}

void Txjogcim::windowShown()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // When no main window is found, the position is left as it is.
    if (QWidget* main = context_.findWindow(QStringLiteral("TfZolvatrix")))
        PlaceBeside(*this, *main, {});
    // Each showing goes back to the person list, while the person fields and range_ keep what an
    // earlier showing left, so the start panel can still be visible beneath it.
    listingItems_ = false;
    model_->setQuery(PayItemsByPerson(dm.adoPeldany).persons());
}

void Txjogcim::checkPersons()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const PayItemsByPerson list(dm.adoPeldany);
    // Both names are looked up before either is judged, so each label follows its own field even
    // while the other is invalid; a field without a match gets an empty label.
    const std::optional<QString> from = list.personName(eSzemelytol_->text());
    const std::optional<QString> to = list.personName(eSzemelyig_->text());
    lNevtol_->setText(from.value_or(QString()));
    lNevig_->setText(to.value_or(QString()));
    // Dropped first, so that an unknown person or a falling range leaves no old range behind. With
    // both persons known, fields 12 and 30 give {12, 30}, 12 and 12 give a range of one person,
    // and 30 and 12 give nothing and hide the panel.
    range_.reset();
    if (from && to) {
        const int low = eSzemelytol_->text().trimmed().toInt();
        const int high = eSzemelyig_->text().trimmed().toInt();
        if (high >= low)
            range_ = std::pair{low, high};
    }
    pnlRendben_->setVisible(range_.has_value());
}

void Txjogcim::startList()
{
    // startList is public and can be called while the panel is hidden, so the range is checked
    // here too.
    if (!range_)
        return;
    TDataModule1& dm = context_.requireDataModule(noConnection);
    model_->setQuery(PayItemsByPerson(dm.adoPeldany).items(range_->first, range_->second));
    // Set after the query is in place: if setQuery throws, showStatement goes on naming the
    // previous list.
    listingItems_ = true;
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    // The report is built from the run options alone; neither the range nor the grid's rows are
    // passed to it.
    platform::ReportPreview::showReport(PayItemsReport::build(options), this);
}

void Txjogcim::showStatement()
{
    context_.dialogs().information(listingItems_ ? PayItemsByPerson::itemsStatement()
                                                 : PayItemsByPerson::personsStatement());
}
