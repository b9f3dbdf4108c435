/*
 * Lets the user pick a payment closing, shows its persons and prints the reconciliation list.
 * Init() must run after construction: it loads the closings into closings_ and the journal table,
 * whose rows correspond by index. Each change of the current cell then goes through
 * closingChanged(), which fills the read-only fields and calls refresh() for the person list. The
 * start button fills a work list under a new id, refreshes the persons and opens the preview.
 * chosen() is the one place that turns the current row into a closing.
 */
#include "queries/reconciliation/TfEgyezteto_lista.h"

#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/PersonSelectionParts.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ListTable.h"
#include "queries/reconciliation/ReconciliationReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Az egyeztető listához nincs adatkapcsolat.");

QLineEdit* readOnlyField(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// Members are initialised in the order of their declaration in the class, so pnlGombok_ must stay
// declared before the two buttons that take it as their parent.
TfEgyezteto_lista::TfEgyezteto_lista(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), PageControl1_(new QTabWidget(this)),
      dbgJt_(MakePersonGrid(QStringLiteral("dbgJt"), this)), pnlGombok_(new QWidget(this)),
      btnOkKifh_(new QPushButton(QStringLiteral("Lista indul"), pnlGombok_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_))
{
    setObjectName(QStringLiteral("TfEgyezteto_lista"));
    auto* title = new QLabel(QStringLiteral("Egyeztető lista"), this);
    StyleSelectionHeading(title);

    auto* choice = new QWidget(PageControl1_);
    choice->setObjectName(QStringLiteral("tsKivalasztas"));
    auto* group = new QGroupBox(QStringLiteral("Kifizetés választása"), choice);
    dbgNaplo_ = platform::MakeListTable(QStringLiteral("dbgNaplo"),
                                        {QStringLiteral("Sorszám"), QStringLiteral("Megjegyzés")}, group);
    dbgNaplo_->setColumnWidth(0, 60);
    // The handler uses the fields and radio buttons created further down, so nothing in the
    // constructor may change the current cell before they exist.
    connect(dbgNaplo_, &QTableWidget::currentCellChanged, this,
            platform::guarded([this] { closingChanged(); }));
    eIdoszak_ = readOnlyField(QStringLiteral("eIdoszak"), group);
    eKifizetes_ = readOnlyField(QStringLiteral("eKifizetes"), group);
    eMegjegyzes_ = readOnlyField(QStringLiteral("eMegjegyzes"), group);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Időszak :"), group), 0, 0);
    fields->addWidget(eIdoszak_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Kifizetés :"), group), 1, 0);
    fields->addWidget(eKifizetes_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("A kifizetés megjegyzése :"), group), 2, 0);
    fields->addWidget(eMegjegyzes_, 2, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(dbgNaplo_, 1);
    groupLayout->addLayout(fields);
    auto* choiceLayout = new QVBoxLayout(choice);
    choiceLayout->addWidget(group);
    PageControl1_->addTab(choice, QStringLiteral(" Kiválasztás "));

    auto* order = new QWidget(PageControl1_);
    // The radio buttons get no signal connection here, so a new ordering shows only at the next
    // refresh(), after another closing is chosen or the list is started.
    const OrderButtons orderButtons = BuildOrderPage(order);
    rbAzonosito_ = orderButtons.byNumber;
    rbNev_ = orderButtons.byName;
    PageControl1_->addTab(order, QStringLiteral(" Rendezettség "));
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));

    LayOutStartPanel(pnlGombok_, btnOkKifh_, btnNemKifh_);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });

    LayOutBesidePersons(this, title, PageControl1_, dbgJt_, {pnlGombok_});
}

TDataModule1& TfEgyezteto_lista::dm()
{
    return context_.requireDataModule(noConnection);
}

void TfEgyezteto_lista::Init()
{
    // The ordering is set before closingChanged() runs at the end, because refresh() reads rbNev_.
    // The start panel stays hidden until refresh() finds a chosen closing.
    beginSetUp();
    setWindowTitle(FunctionCaption(38));
    rbAzonosito_->setChecked(true);
    PageControl1_->setCurrentIndex(0);
    pnlGombok_->hide();
    closings_ = queries::ReconciliationData(dm().adoPeldany).closings();
    // Signals are blocked while the table is rebuilt, so that closingChanged() does not run on a
    // half-filled table. Setting the row count to 0 first drops the old items and the old current
    // cell.
    dbgNaplo_->blockSignals(true);
    dbgNaplo_->setRowCount(0);
    dbgNaplo_->setRowCount(static_cast<int>(closings_.size()));
    for (int row = 0; row < closings_.size(); ++row) {
        dbgNaplo_->setItem(row, 0, new QTableWidgetItem(QString::number(closings_.at(row).number)));
        dbgNaplo_->setItem(row, 1, new QTableWidgetItem(closings_.at(row).remark));
    }
    dbgNaplo_->blockSignals(false);
    // The closings come in ascending order, so the last row is the latest one: with 12 closings,
    // row 11 is selected.
    if (!closings_.isEmpty())
        dbgNaplo_->setCurrentCell(static_cast<int>(closings_.size()) - 1, 0);
    // Called directly as well, because an empty journal selects no cell and sends no signal, yet
    // the fields and the person list must still be cleared.
    closingChanged();
}

std::optional<queries::ReconciliationClosing> TfEgyezteto_lista::chosen() const
{
    // The table reports row -1 when no cell is current; that and a row beyond closings_ give no
    // closing, which the callers must test for.
    const int row = dbgNaplo_->currentRow();
    if (row < 0 || row >= closings_.size())
        return std::nullopt;
    return closings_.at(row);
}

void TfEgyezteto_lista::closingChanged()
{
    const std::optional<queries::ReconciliationClosing> closing = chosen();
    // The month is padded to two digits: year 2024 and month 3 show as "2024.03".
    eIdoszak_->setText(
        closing ? QStringLiteral("%1.%2").arg(closing->year).arg(closing->month, 2, 10, QLatin1Char('0'))
                : QString());
    eKifizetes_->setText(closing ? QString::number(closing->number) : QString());
    eMegjegyzes_->setText(closing ? closing->remark : QString());
    refresh();
}

// With no closing in the journal there is nobody to list and nothing to run.
void TfEgyezteto_lista::refresh()
{
    const std::optional<queries::ReconciliationClosing> closing = chosen();
    // The old persons and their count go first, so they do not remain beside a new closing if the
    // query below fails.
    dbgJt_->setRowCount(0);
    personCount_ = 0;
    if (!closing) {
        pnlGombok_->hide();
        return;
    }
    TDataModule1& module = dm();
    // The year and month are those of the current payroll period, not of the closing. toInt()
    // gives 0 for an empty or non-numeric setting.
    const query::Select persons = queries::ReconciliationData::persons(
        *closing, module.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt(),
        module.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt(), rbNev_->isChecked());
    personCount_ = ShowPersons(dbgJt_, module.adoPeldany, persons);
    // The panel appears for a chosen closing even when the query finds no person.
    pnlGombok_->show();
}

void TfEgyezteto_lista::btnOkKifhClick()
{
    const std::optional<queries::ReconciliationClosing> closing = chosen();
    if (!closing)
        return;
    TDataModule1& module = dm();
    // Each run takes a new list id, and fill() must finish before the report reads the rows under
    // it. lastListId_ is set only after fill() returns, so a run that throws there leaves the
    // previous id in place.
    const int listId = module.NextId();
    queries::ReconciliationData(module.adoPeldany).fill(listId, *closing);
    lastListId_ = listId;
    // Reads the persons again, so that an ordering chosen since the last refresh takes effect.
    refresh();
    platform::ReportPreview::showReport(queries::ReconciliationReport::build(module.adoPeldany, listId));
}
