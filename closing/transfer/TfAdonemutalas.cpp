/*
 * Runs the window in which a closed month's tax payments are collected, corrected, printed and
 * written to a bank file. The chosen period and bank lead to a run id, whose rows fill the grid,
 * and the grid's current row fills the edit fields. That run id is then what correcting, printing
 * and file writing work on. The two lower buttons have double roles, decided by editState_: '0'
 * offers list and file, '1' accepts or cancels a correction. Init must run after construction, as
 * it fills the banks, periods and dates.
 */
#include "closing/transfer/TfAdonemutalas.h"

#include "closing/transfer/TaxPaymentFile.h"
#include "closing/transfer/TaxPaymentReport.h"
#include "closing/transfer/TaxPaymentRows.h"
#include "closing/transfer/TransferControls.h"
#include "closing/transfer/TransferFileBytes.h"
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/settings/InstanceSettings.h"
#include "core/ui/FunctionCaption.h"
#include "platform/clock/Clock.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>

#include <QDateEdit>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

namespace {

using transfer::TaxPaymentList;

// The model is set here, before the caller connects to the selection model, because setModel gives
// the view a new selection model.
QTableView* readOnlyGrid(const QString& name, platform::QueryModel* model)
{
    QTableView* grid = transfer::newTransferGrid(name);
    grid->setModel(model);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QLineEdit* field(const QString& name, bool readOnly)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

// A whole amount with its thousands separated by a blank: "1 234 500".
QString grouped(qint64 amount)
{
    QString digits = QString::number(amount);
    // Blanks go in from the right so that earlier positions stay valid: "1234500" becomes "1234
    // 500" at 4, then "1 234 500" at 1. The lower bound of 1 for negatives avoids a blank straight
    // after the sign, so -123 stays "-123".
    for (qsizetype i = digits.size() - 3; i > (amount < 0 ? 1 : 0); i -= 3)
        digits.insert(i, QLatin1Char(' '));
    return digits;
}

// Reverses grouped: "1 234 500" gives 1234500. An empty field gives 0, because a failed conversion
// returns 0.
qint64 amountOf(const QLineEdit* edit)
{
    QString digits = edit->text();
    digits.remove(QLatin1Char(' '));
    return digits.toLongLong();
}

} // namespace

TfAdonemutalas::TfAdonemutalas(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context), rows_(new platform::QueryModel(this)),
      history_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("fAdonemutalas"));
    setWindowTitle(QStringLiteral("Adónem utalás"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(transfer::newTransferHeading(QStringLiteral("Adónemek utalása APEH felé")));

    auto* choices = new QGridLayout;
    cbIdoszak_ = new QComboBox;
    cbIdoszak_->setObjectName(QStringLiteral("cbIdoszak"));
    cbIdoszak_->setMinimumWidth(180);
    const transfer::TransferDates dates;
    deTerheles_ = dates.debit;
    deJovairas_ = dates.credit;
    bitBtn1_ = new QPushButton(QStringLiteral("&Gyűjtés"));
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    choices->addWidget(new QLabel(QStringLiteral("Időszak :")), 0, 0);
    choices->addWidget(cbIdoszak_, 0, 1);
    choices->addWidget(new QLabel(QStringLiteral("Bank :")), 0, 2);
    choices->addWidget(bankChoice_.list, 0, 3);
    choices->addWidget(bankChoice_.code, 0, 4);
    choices->addWidget(bankChoice_.name, 0, 5);
    choices->addWidget(new QLabel(QStringLiteral("Terhelés dátuma :")), 1, 0);
    choices->addWidget(deTerheles_, 1, 1);
    choices->addWidget(new QLabel(QStringLiteral("Jóváírás dátuma :")), 1, 2);
    choices->addWidget(deJovairas_, 1, 3);
    choices->addWidget(bitBtn1_, 1, 5);
    choices->setColumnStretch(5, 1);
    root->addLayout(choices);

    rows_->setColumns({{QStringLiteral("partner"), QStringLiteral("Adónem")},
                       {QStringLiteral("osszeg"), QStringLiteral("Összeg")},
                       {QStringLiteral("nev"), QStringLiteral("Megnevezés")},
                       {QStringLiteral("bszam"), QStringLiteral("Bankszámlaszám")}});
    dbgUgiro_ = readOnlyGrid(QStringLiteral("dbgUgiro"), rows_);
    dbgUgiro_->setColumnWidth(2, 300);
    dbgUgiro_->setMinimumSize(720, 220);
    root->addWidget(dbgUgiro_, 1);
    // Moving to another row reloads the edit fields, so they follow the grid without a separate
    // button.
    connect(dbgUgiro_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { LoadEditFields(); }));

    auto* edit = new QGridLayout;
    eAdonemkod_ = field(QStringLiteral("eAdonemkod"), true);
    eMegnevezes_ = field(QStringLiteral("eMegnevezes"), true);
    eOsszeg_ = field(QStringLiteral("eOsszeg"), false);
    eBankszamla_ = field(QStringLiteral("eBankszamla"), false);
    eOsszeg100_ = field(QStringLiteral("eOsszeg100"), false);
    for (QLineEdit* amount : {eOsszeg_, eOsszeg100_}) {
        // Ten digits at most, shown with their thousands separated.
        amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,3}( ?[0-9]{3}){0,3}|[0-9]{0,10}")), amount));
        // Room for ten digits and three blanks, as in "1 234 567 890". The limit on the amount
        // itself is kept by TaxPaymentRows::correct, which throws above 999 999 999.
        amount->setMaxLength(13);
        amount->setAlignment(Qt::AlignRight);
        // Lets eventFilter see mouse presses in the amount fields, which is how a correction
        // starts.
        amount->installEventFilter(this);
    }
    edit->addWidget(new QLabel(QStringLiteral("Adónemkód :")), 0, 0);
    edit->addWidget(eAdonemkod_, 0, 1);
    edit->addWidget(new QLabel(QStringLiteral("Megnevezés :")), 0, 2);
    edit->addWidget(eMegnevezes_, 0, 3);
    edit->addWidget(new QLabel(QStringLiteral("Összeg :")), 1, 0);
    edit->addWidget(eOsszeg_, 1, 1);
    edit->addWidget(new QLabel(QStringLiteral("Bankszámlaszám :")), 1, 2);
    edit->addWidget(eBankszamla_, 1, 3);
    edit->addWidget(new QLabel(QStringLiteral("Összeg (100Ft): :")), 2, 0);
    edit->addWidget(eOsszeg100_, 2, 1);
    edit->setColumnStretch(3, 1);
    root->addLayout(edit);

    btnOkKifh_ = new QPushButton;
    btnOkKifh_->setObjectName(QStringLiteral("btnOkKifh"));
    btnNemKifh_ = new QPushButton;
    btnNemKifh_->setObjectName(QStringLiteral("btnNemKifh"));
    pnlGombok_ = transfer::newButtonPanel(btnOkKifh_, btnNemKifh_);
    auto* back = new QPushButton(QStringLiteral("Vissza"));
    back->setObjectName(QStringLiteral("bVissza"));
    root->addLayout(transfer::newBottomRow(pnlGombok_, back));

    history_->setColumns({{QStringLiteral("ev"), QStringLiteral("Év")},
                          {QStringLiteral("honap"), QStringLiteral("Hónap")},
                          {QStringLiteral("osszesen"), QStringLiteral("Összesen")},
                          {QStringLiteral("pontos"), QStringLiteral("Pontos összeg")}});
    dbgTortenet_ = readOnlyGrid(QStringLiteral("dbgTortenet"), history_);
    dbgTortenet_->setMinimumHeight(120);
    root->addWidget(dbgTortenet_);

    // The activated signal comes only from a choice by the user, so filling the boxes in Init does
    // not trigger these handlers.
    connect(cbIdoszak_, &QComboBox::activated, this, platform::guarded([this](int i) { periodChosen(i); }));
    connect(bankChoice_.list, &QComboBox::activated, this,
            platform::guarded([this](int i) { bankChosen(i); }));
    connect(bitBtn1_, &QPushButton::clicked, this, platform::guarded([this] { collect(); }));
    connect(btnOkKifh_, &QPushButton::clicked, this, platform::guarded([this] { okClicked(); }));
    connect(btnNemKifh_, &QPushButton::clicked, this, platform::guarded([this] { noClicked(); }));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
    ShowButtons();
}

transfer::TaxPaymentList TfAdonemutalas::list() const
{
    // A light object holding just a connection reference, made anew for each use, so the window
    // keeps no state in it.
    return TaxPaymentList(context_.requireDataModule({}).adoPeldany);
}

void TfAdonemutalas::Init()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az adónemek utalásához nincs adatkapcsolat."));
    beginSetUp();
    setWindowTitle(FunctionCaption(37));
    // Any correction left open is dropped, and the buttons return to list and file.
    editState_ = QLatin1Char('0');
    ShowButtons();
    // A missing or broken format setting writes the ".pay" file.
    bool ok = false;
    fileFormat_ = dm.GetSetting(QStringLiteral("PWLI_BANK_FAJLFORMA")).trimmed().toInt(&ok);
    if (!ok)
        fileFormat_ = 0;

    const TaxPaymentList payments = list();
    banks_ = payments.banks();
    bankChoice_.fill(banks_);
    // The run's bank is the last of the list; the list box shows it.
    bankChosen(static_cast<int>(banks_.size()) - 1);
    reloadHistory();

    const QDate today = platform::Clock::today();
    // Counted in calendar days: on the 10th the debit date becomes the 11th and the credit date
    // the 13th. The user can change both before collecting.
    deTerheles_->setDate(today.addDays(1));
    deJovairas_->setDate(today.addDays(3));

    periods_ = payments.periods(dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt(),
                                dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt());
    // Cleared first so that a repeated Init does not list the periods twice.
    cbIdoszak_->clear();
    for (const TaxPaymentList::Period& p : periods_)
        cbIdoszak_->addItem(p.text);
    // The periods come in ascending order, so the last is the newest closed month. With none, last
    // is -1, the box shows no choice and the texts stay empty, which later convert to year 0 and
    // month 0.
    const int last = static_cast<int>(periods_.size()) - 1;
    cbIdoszak_->setCurrentIndex(last);
    year_ = last >= 0 ? periods_.at(last).yearText : QString();
    month_ = last >= 0 ? periods_.at(last).monthText : QString();
    // bankChosen above already refreshed once, but before the period was known; this refresh shows
    // the rows for the final choice.
    RefreshRows();
}

void TfAdonemutalas::periodChosen(int index)
{
    if (index < 0 || index >= periods_.size())
        return;
    year_ = periods_.at(index).yearText;
    month_ = periods_.at(index).monthText;
    RefreshRows();
}

void TfAdonemutalas::bankChosen(int index)
{
    // The bank code has to be set before RefreshRows, which looks up the run by it.
    bank_ = bankChoice_.show(banks_, index);
    bankChoice_.list->setCurrentIndex(index);
    RefreshRows();
}

void TfAdonemutalas::RefreshRows()
{
    // When no run exists latestRun gives 0, and showRun then handles the empty result.
    showRun(list().latestRun(year_.toInt(), month_.trimmed().toInt(), bank_));
}

// The rows of one tax-payment run: the one just collected, or the latest of the period and bank.
void TfAdonemutalas::showRun(int runId)
{
    // Keeps the row change below from loading the edit fields; they are loaded once at the end,
    // also when the run is empty and no row becomes current.
    const QSignalBlocker block(dbgUgiro_->selectionModel());
    rows_->setQuery(list().rows(runId));
    const bool any = rows_->rowCount() > 0;
    pnlGombok_->setVisible(any);
    // A run without rows is remembered as 0, which writeFile takes as nothing to pay.
    runId_ = any ? runId : 0;
    if (any)
        dbgUgiro_->setCurrentIndex(rows_->index(0, 0));
    LoadEditFields();
}

void TfAdonemutalas::reloadHistory()
{
    history_->setQuery(list().history());
}

void TfAdonemutalas::ShowButtons()
{
    const bool correcting = editState_ == QLatin1Char('1');
    btnOkKifh_->setText(correcting ? QStringLiteral("Rendben") : QStringLiteral("Lista &indul"));
    btnNemKifh_->setText(correcting ? QStringLiteral("Mégsem") : QStringLiteral("&Lemezreírás"));
}

// Gives an invalid QVariant when no row is current, which converts to an empty text, so callers
// need no check of their own.
QVariant TfAdonemutalas::currentValue(const QString& name) const
{
    const QModelIndex current = dbgUgiro_->currentIndex();
    return current.isValid() ? rows_->value(current.row(), name) : QVariant();
}

void TfAdonemutalas::LoadEditFields()
{
    const bool any = dbgUgiro_->currentIndex().isValid();
    eAdonemkod_->setText(currentValue(QStringLiteral("partner")).toString().trimmed());
    eMegnevezes_->setText(currentValue(QStringLiteral("nev")).toString().trimmed());
    // The shown amount comes from jogcim and the transferred one from osszeg, each rounded to a
    // whole number. The check on any leaves the field blank without a row, where the conversion
    // would otherwise show "0".
    eOsszeg_->setText(any ? grouped(std::llround(currentValue(QStringLiteral("jogcim")).toDouble()))
                          : QString());
    eBankszamla_->setText(currentValue(QStringLiteral("bszam2")).toString().trimmed());
    eOsszeg100_->setText(any ? grouped(std::llround(currentValue(QStringLiteral("osszeg")).toDouble()))
                             : QString());
}

bool TfAdonemutalas::eventFilter(QObject* watched, QEvent* event)
{
    // A press in either amount field switches to correction; the event is still passed on below to
    // the base class.
    if ((watched == eOsszeg_ || watched == eOsszeg100_) && event->type() == QEvent::MouseButtonPress) {
        editState_ = QLatin1Char('1');
        ShowButtons();
    }
    return platform::TaskWindow::eventFilter(watched, event);
}

void TfAdonemutalas::collect()
{
    TDataModule1& dm = context_.requireDataModule({});
    // The new id is drawn before collecting and marks the rows of this collection, so showRun can
    // display exactly these instead of searching for the latest run.
    const int id = dm.NextId();
    list().collect(id, year_, month_.trimmed().toInt(), bank_, deTerheles_->date(), deJovairas_->date());
    showRun(id);
    // A collection can change the month amounts, so the history is queried again.
    reloadHistory();
    // showRun hides the panel for a run without rows; after a collection it is shown regardless,
    // and writing a file then reports that there is nothing to pay.
    pnlGombok_->setVisible(true);
}

void TfAdonemutalas::okClicked()
{
    // The same button accepts a correction or prints the list, matching the caption set by
    // ShowButtons.
    if (editState_ == QLatin1Char('1'))
        storeCorrection();
    else
        printList();
}

void TfAdonemutalas::noClicked()
{
    if (editState_ == QLatin1Char('1')) {
        // Cancelling puts back the values of the grid's current row; nothing was stored yet, so
        // the database is not touched.
        LoadEditFields();
        editState_ = QLatin1Char('0');
        ShowButtons();
    } else {
        writeFile();
    }
}

void TfAdonemutalas::storeCorrection()
{
    // Without a current row the index is -1; nothing is stored then, but the window still leaves
    // correction mode.
    const int row = dbgUgiro_->currentIndex().row();
    if (row >= 0) {
        transfer::TaxPaymentRows rows(context_.requireDataModule({}).adoPeldany, runId_, year_.toInt(),
                                      month_.trimmed().toInt(), bank_);
        // The account text serves as a key that finds the row and is not itself stored. An amount
        // out of range throws here, before editState_ is reset, so the correction stays open with
        // the typed values.
        rows.correct(eBankszamla_->text(), currentValue(QStringLiteral("ssz")).toInt(),
                     currentValue(QStringLiteral("szemely")), amountOf(eOsszeg_), amountOf(eOsszeg100_));
    }
    editState_ = QLatin1Char('0');
    ShowButtons();
    showRun(runId_);
    // showRun makes the first row current, so the corrected row is selected again by its position,
    // provided the reloaded run still reaches that far.
    if (row >= 0 && row < rows_->rowCount())
        dbgUgiro_->setCurrentIndex(rows_->index(row, 0));
    LoadEditFields();
}

void TfAdonemutalas::printList()
{
    std::optional<platform::ReportDocument> document =
        transfer::TaxPaymentReport::build(context_.requireDataModule({}).adoPeldany, runId_);
    // A run without items, or a missing layout, yields no document; preview_ is then null and no
    // window opens.
    preview_ = document ? platform::ReportPreview::showReport(std::move(*document), this) : nullptr;
}

void TfAdonemutalas::writeFile()
{
    // Tested before the file dialog, so the user is not asked for a name when no file would
    // follow. Id 0 stands for no displayed run.
    if (runId_ <= 0 || list().itemCount(runId_) == 0) {
        context_.dialogs().information(nothingToPay);
        return;
    }
    platform::FileRequest request;
    request.filter = QStringLiteral(".PAY file (*.pay);;Minden filel (*.*)");
    QString path = context_.dialogs().saveFile(request);
    // An empty path means the dialog was cancelled; nothing is written and the remembered file
    // name stays.
    if (path.isEmpty())
        return;
    // "utalas" becomes "utalas.pay", while a name with its own extension, such as "utalas.txt", is
    // kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pay");
    const TaxPaymentList payments = list();
    // Only the batch format builds its lines here, from the run's rows and the credit date now in
    // the window. Any other setting value writes the ready lines stored with the run, so a date
    // changed after collecting has no effect on them.
    const QStringList lines =
        fileFormat_ == static_cast<int>(transfer::TransferFormat::BatchRecord)
            ? transfer::TaxPaymentFile::batchLines(payments.batchRun(runId_), deJovairas_->date())
            : transfer::TaxPaymentFile::payLines(payments.readyLines(runId_));
    // Written before the path is remembered, so an exception while saving leaves the setting
    // unchanged.
    transfer::SaveTransferFile(path, transfer::TaxPaymentFile::bytes(lines));
    // The last ".pay" file is remembered in its settings row (none is added).
    if (fileFormat_ != static_cast<int>(transfer::TransferFormat::BatchRecord))
        InstanceSettings(context_.requireDataModule({}).adoPeldany)
            .update(QStringLiteral("PWOTPADONEMFILE"), path);
}
