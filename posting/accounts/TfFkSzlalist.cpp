/*
 * Lets the user pick a range of account numbers and an order, shows the matching accounts and
 * turns them into a report preview. Init() fills the range from the chart's bounds; after that a
 * change in either bound runs checkBound(), whose verdict is kept in lowValid_ or highValid_, and
 * then okmegnez(), which refills gSzamlak_ or empties it. list() prints from the grid's cells, so
 * okmegnez() decides what reaches the report.
 */
#include "posting/accounts/TfFkSzlalist.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "database/SchemaModel.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "posting/accounts/ChartOfAccounts.h"
#include "posting/lists/PeripheryReports.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A számlarend listájához nincs adatkapcsolat.");

} // namespace

// The two buttons are created as children of pLista_, so pLista_ has to stay declared ahead of
// them, and hiding that panel hides both.
TfFkSzlalist::TfFkSzlalist(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), eTol_(new QLineEdit(this)), eIg_(new QLineEdit(this)),
      lTolNev_(new QLabel(this)), lIgNev_(new QLabel(this)), order_(new QButtonGroup(this)),
      gSzamlak_(platform::MakeListTable(QStringLiteral("gSzamlak"),
                                        {QStringLiteral("Számla"), QStringLiteral("Megnevezés")}, this)),
      pLista_(new QFrame(this)), btnLista_(new QPushButton(QStringLiteral("Lista indul"), pLista_)),
      btnMegsem_(new QPushButton(QStringLiteral("Mégsem"), pLista_))
{
    setObjectName(QStringLiteral("TfFkSzlalist"));
    setWindowTitle(QStringLiteral("Számlarend lista"));
    eTol_->setObjectName(QStringLiteral("eTol"));
    eIg_->setObjectName(QStringLiteral("eIg"));
    lTolNev_->setObjectName(QStringLiteral("lTolNev"));
    lIgNev_->setObjectName(QStringLiteral("lIgNev"));
    pLista_->setObjectName(QStringLiteral("pLista"));
    btnLista_->setObjectName(QStringLiteral("btnLista"));
    btnMegsem_->setObjectName(QStringLiteral("btnMegsem"));
    const int width = database::columnWidth(QStringLiteral("zrk_pszlatuk"), QStringLiteral("szlaszam"));
    eTol_->setMaxLength(width);
    eIg_->setMaxLength(width);
    gSzamlak_->setMinimumSize(520, 300);

    auto* filter = new QWidget(this);
    auto* range = new QFormLayout(filter);
    auto* low = new QHBoxLayout;
    low->addWidget(eTol_);
    low->addWidget(new QLabel(QStringLiteral("- tól"), filter));
    low->addWidget(lTolNev_, 1);
    auto* high = new QHBoxLayout;
    high->addWidget(eIg_);
    high->addWidget(new QLabel(QStringLiteral("- ig"), filter));
    high->addWidget(lIgNev_, 1);
    range->addRow(QStringLiteral("Főkönyvi szám :"), low);
    range->addRow(QString(), high);
    auto* sorting = new QWidget(this);
    auto* choices = new QVBoxLayout(sorting);
    const QStringList orders{QStringLiteral("Számla"), QStringLiteral("Megnevezés")};
    for (int i = 0; i < orders.size(); ++i) {
        auto* choice = new QRadioButton(orders.at(i), sorting);
        choice->setObjectName(i == 0 ? QStringLiteral("rbSzamla") : QStringLiteral("rbMegnevezes"));
        // The id is the loop index: 0 orders by number and 1 by name, which okmegnez() reads back
        // through checkedId().
        order_->addButton(choice, i);
        choices->addWidget(choice);
    }
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addTab(filter, QStringLiteral("Szűrési feltételek"));
    pages->addTab(sorting, QStringLiteral("Rendezettség"));
    auto* panel = new QHBoxLayout(pLista_);
    panel->addStretch();
    panel->addWidget(btnLista_);
    panel->addWidget(btnMegsem_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(gSzamlak_);
    layout->addWidget(pLista_);

    connect(eTol_, &QLineEdit::textChanged, this, platform::guarded([this] {
                lowValid_ = checkBound(eTol_, lTolNev_);
                okmegnez();
            }));
    connect(eIg_, &QLineEdit::textChanged, this, platform::guarded([this] {
                highValid_ = checkBound(eIg_, lIgNev_);
                okmegnez();
            }));
    // idClicked comes from a user's click, not from setChecked(), so Init() can preselect an order
    // without starting a query.
    connect(order_, &QButtonGroup::idClicked, this, platform::guarded([this] { okmegnez(); }));
    connect(btnLista_, &QPushButton::clicked, this, platform::guarded([this] { list(); }));
    connect(btnMegsem_, &QPushButton::clicked, this, &QWidget::close);
}

void TfFkSzlalist::Init()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    setWindowTitle(FunctionCaption(24));
    order_->button(0)->setChecked(true);
    const std::optional<std::pair<QString, QString>> bounds =
        posting::ChartOfAccounts(dm.adoPeldany, [&dm] { return dm.NextId(); }).bounds();
    {
        // Blocked signals keep the first setText() from checking one new bound against the other's
        // old text. The two checkBound() calls below do the work instead, also when a text stays
        // the same and no signal would come. An empty chart leaves both fields empty and so both
        // bounds invalid.
        const QSignalBlocker low(eTol_);
        const QSignalBlocker high(eIg_);
        eTol_->setText(bounds ? bounds->first : QString());
        eIg_->setText(bounds ? bounds->second : QString());
    }
    lowValid_ = checkBound(eTol_, lTolNev_);
    highValid_ = checkBound(eIg_, lIgNev_);
    okmegnez();
}

// Resolves one bound to its account name and returns whether exactly one account carries the
// number. An empty field is rejected without a query; a number held by two accounts counts as not
// found, because uniqueName() then gives nothing.
bool TfFkSzlalist::checkBound(QLineEdit* bound, QLabel* name)
{
    if (bound->text().isEmpty()) {
        name->clear();
        return false;
    }
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const std::optional<QString> found =
        posting::ChartOfAccounts(dm.adoPeldany, [&dm] { return dm.NextId(); }).uniqueName(bound->text());
    if (found)
        name->setText(*found);
    return found.has_value();
}

void TfFkSzlalist::okmegnez()
{
    // Emptied first, so a refused range leaves no rows of the earlier one behind.
    gSzamlak_->setRowCount(0);
    // The bounds compare as text, like ChartOfAccounts::range(): "38" to "381" passes, while "999"
    // to "1000" is refused because '9' sorts after '1'.
    if (!lowValid_ || !highValid_ || eTol_->text() > eIg_->text()) {
        pLista_->hide();
        return;
    }
    pLista_->show();
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const QList<posting::ChartOfAccounts::Account> accounts =
        posting::ChartOfAccounts(dm.adoPeldany, [&dm] {
            return dm.NextId();
        }).range(eTol_->text(), eIg_->text(), order_->checkedId() == 1);
    gSzamlak_->setRowCount(static_cast<int>(accounts.size()));
    for (int i = 0; i < accounts.size(); ++i)
        platform::SetRowTexts(gSzamlak_, i, {accounts.at(i).number, accounts.at(i).name});
}

// Takes the rows from the grid rather than from a new query, so the report has the accounts and
// the order on screen. Without a document no preview opens, and preview_ keeps pointing at the
// earlier one if that still exists.
void TfFkSzlalist::list()
{
    QList<posting::PeripheryReports::ChartRow> rows;
    for (int i = 0; i < gSzamlak_->rowCount(); ++i)
        rows.append({gSzamlak_->item(i, 0)->text(), gSzamlak_->item(i, 1)->text()});
    std::optional<platform::ReportDocument> document =
        posting::PeripheryReports::chartList(context_.requireDataModule(noConnection).adoPeldany, rows);
    if (document)
        preview_ = platform::ReportPreview::showReport(std::move(*document));
}

platform::ReportPreview* TfFkSzlalist::lastPreview() const
{
    return preview_;
}
