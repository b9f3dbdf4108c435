/*
 * Lets the user narrow the persons by ranges, year and order, and starts the pay cards for them.
 * Changing a range or the order rebuilds the person list through choice(), which gathers the state
 * of the controls into one value. The start button passes that same value to the stored procedure
 * under a fresh list id and then gives the id to the printer. Init must run before the window is
 * used, since it fills the lists that choice() reads.
 */
#include "queries/paycard/TfBerkarton.h"

#include "closing/payment/PaymentDocuments.h"
#include "core/session/DataModule.h"
#include "core/ui/FunctionCaption.h"
#include "core/ui/PersonSelectionParts.h"
#include "personnel/lists/PersonRangeLists.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

const QString noConnection = QStringLiteral("A bér- és adókartonhoz nincs adatkapcsolat.");

} // namespace

TfBerkarton::TfBerkarton(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), dbgJt_(MakePersonGrid(QStringLiteral("dbgJt"), this)),
      pnlGombok_(new QWidget(this)), btnOkKifh_(new QPushButton(QStringLiteral("Lista indul"), pnlGombok_)),
      btnNemKifh_(new QPushButton(QStringLiteral("Mégsem"), pnlGombok_))
{
    setObjectName(QStringLiteral("TfBerkarton"));
    auto* title = new QLabel(QStringLiteral("Bér- és adókarton"), this);
    title->setObjectName(QStringLiteral("lCim"));
    StyleSelectionHeading(title);

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    auto* filter = new QWidget(pages);
    filter->setObjectName(QStringLiteral("tsSzures"));
    auto* grid = new QGridLayout(filter);
    // The callback leads to choice(), which reads cbEv_ and rbNev_, so it relies on no range
    // changing before the constructor has created them.
    ranges_ = std::make_unique<PersonRangeLists>(filter, *grid, 200, this, [this] { rangeChosen(); });
    // The range lists fill the upper rows of the same grid; the year goes into the first free one.
    const int row = ranges_->nextRow();
    cbEv_ = new QComboBox(filter);
    cbEv_->setObjectName(QStringLiteral("cbEv"));
    grid->addWidget(new QLabel(QStringLiteral("Időszak :"), filter), row, 0);
    grid->addWidget(cbEv_, row, 1);
    grid->setRowStretch(row + 1, 1);
    pages->addTab(filter, QStringLiteral("Szűrési feltételek"));

    auto* order = new QWidget(pages);
    const OrderButtons buttons = BuildOrderPage(order);
    rbAzonosito_ = buttons.byNumber;
    rbNev_ = buttons.byName;
    pages->addTab(order, QStringLiteral("Rendezettség"));
    // clicked comes from the user and not from setChecked, so Init builds the person list itself
    // after presetting the order.
    connect(rbAzonosito_, &QRadioButton::clicked, this,
            platform::guarded([this] { BuildPersonSelection(); }));
    connect(rbNev_, &QRadioButton::clicked, this, platform::guarded([this] { BuildPersonSelection(); }));

    lKis_ = new QLabel(QStringLiteral("Kis türelmet ..."), this);
    lKis_->setObjectName(QStringLiteral("lKis"));
    QFont bold = lKis_->font();
    bold.setBold(true);
    lKis_->setFont(bold);
    lKis_->setStyleSheet(QStringLiteral("color: red"));
    lKis_->hide();

    LayOutStartPanel(pnlGombok_, btnOkKifh_, btnNemKifh_);
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { btnOkKifhClick(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, [this] { close(); });

    LayOutBesidePersons(this, title, pages, dbgJt_, {lKis_, pnlGombok_});
}

TfBerkarton::~TfBerkarton() = default;

TDataModule1& TfBerkarton::dm()
{
    return context_.requireDataModule(noConnection);
}

void TfBerkarton::Init()
{
    beginSetUp();
    TDataModule1& module = dm();
    setWindowTitle(QStringLiteral("Bér- és adókarton"));
    const QList<int> years = queries::PayCardSelection(module.adoPeldany).years();
    cbEv_->clear();
    for (int year : years)
        cbEv_->addItem(QString::number(year));
    const int current = cbEv_->findText(module.GetSetting(QStringLiteral("PWNAPEV")).trimmed());
    // Falls back to the last year, the latest since they are ascending: with 2021 to 2023 listed
    // and 2025 in the setting, 2023 is chosen. Without years the index becomes -1, which
    // btnOkKifhClick checks.
    cbEv_->setCurrentIndex(current >= 0 ? current : static_cast<int>(years.size()) - 1);
    ranges_->load(module.adoPeldany);
    rbAzonosito_->setChecked(true);
    // An earlier range in the wrong order may have left the panel hidden.
    pnlGombok_->show();
    // Comes last because choice() reads the years, ranges and order set above.
    BuildPersonSelection();
}

queries::PayCardChoice TfBerkarton::choice() const
{
    const PersonRangeLists::Bounds b = ranges_->bounds();
    queries::PayCardChoice c;
    c.year = cbEv_->currentText().toInt();
    c.numberFrom = b.numberFrom;
    c.numberTo = b.numberTo;
    c.nameFrom = b.nameFrom;
    c.nameTo = b.nameTo;
    // A code list without entries does not narrow.
    c.unitFrom = b.unit.from.value_or(INT_MIN);
    // With INT_MIN and INT_MAX as bounds the comparisons in persons() hold for every integer code;
    // a person whose code is null is still left out.
    c.unitTo = b.unit.to.value_or(INT_MAX);
    c.placeFrom = b.payment.from.value_or(INT_MIN);
    c.placeTo = b.payment.to.value_or(INT_MAX);
    c.byName = rbNev_->isChecked();
    return c;
}

// Every pair must run from its "from" entry to a "to" entry at or after it.
void TfBerkarton::rangeChosen()
{
    // Compares positions in the lists, not values. Equal positions are a valid range of one entry,
    // and two empty lists pass as -1 and -1; "from" at 3 with "to" at 2 fails.
    const std::array<std::pair<QComboBox*, QComboBox*>, 4> pairs{
        std::pair{ranges_->cbDolgozotol, ranges_->cbDolgozoig},
        std::pair{ranges_->cbNevtol, ranges_->cbNevig}, std::pair{ranges_->cbSzervtol, ranges_->cbSzervig},
        std::pair{ranges_->cbKifhtol, ranges_->cbKifhig}};
    bool ordered = true;
    for (const auto& [from, to] : pairs)
        ordered = ordered && from->currentIndex() <= to->currentIndex();
    // Hides the start button together with its panel, so a reversed range cannot be started. The
    // person list is rebuilt in either case.
    pnlGombok_->setVisible(ordered);
    // The callback given to ranges_ is not wrapped like the button handlers, so the guard is
    // placed here.
    platform::runGuarded([this] { BuildPersonSelection(); });
}

void TfBerkarton::BuildPersonSelection()
{
    personCount_ = ShowPersons(dbgJt_, dm().adoPeldany, queries::PayCardSelection::persons(choice()));
}

void TfBerkarton::btnOkKifhClick()
{
    if (cbEv_->currentIndex() < 0) {
        context_.dialogs().information(QStringLiteral(
            "Nincs választható év: a naptárban nincs egy év sem, ezért a karton nem készül el."));
        return;
    }
    lKis_->show();
    // Paints the wait label at once, as the procedure call below blocks the event loop.
    repaint();
    TDataModule1& module = dm();
    // This id links the rows the procedure writes to the printer that reads them.
    const int listId = module.NextId();
    // The result is false when fill() fails; the label is then still hidden, nothing is printed
    // and the window stays open for another try.
    const bool filled =
        platform::runGuarded([&] { queries::PayCardSelection(module.adoPeldany).fill(listId, choice()); });
    lKis_->hide();
    BuildPersonSelection();
    if (!filled)
        return;
    // The printer is looked up at run time and may be absent; the window closes afterwards in both
    // cases.
    if (auto* printer =
            closing::findPaymentPrinter<closing::PayCardPrinter>(context_, closing::PayCardPrinterWindow))
        printer->PrintPayCard(listId);
    close();
}
