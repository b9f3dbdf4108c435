/*
 * Window for sending transfers to a bank, as a printed list or as a file. In mode 'A' the user
 * works from the payouts of the current period; in any other mode the payout group is hidden and
 * the list is queried without a payout. Init leads to reloadPayouts, then payoutChanged, then
 * RefreshPersonList, and the fields eEv_ and eFokifsz_ carry the payout's key from one step to the
 * next. Printing and writing both start with runProcedure, which prepares the rows under a new
 * runId_, and the later steps find them by that number.
 */
#include "closing/transfer/TfOtpgiro.h"

#include "closing/transfer/TfOtpgiro_file.h"
#include "closing/transfer/TransferControls.h"
#include "closing/transfer/TransferFormats.h"
#include "closing/transfer/TransferList.h"
#include "core/session/DataModule.h"
#include "core/session/SessionCaption.h"
#include "core/ui/FunctionCaption.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/data/QueryModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

using transfer::TransferSending;

// A display field that can be neither edited nor focused. It has no parent until a layout takes it
// in.
QLineEdit* shownField(const QString& name, int width)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMinimumWidth(width);
    return e;
}

// Returns an invalid QColor for a payout not yet sent; the caller tests isValid() and then keeps
// the normal background.
QColor sentColour(int sentCount)
{
    switch (TransferSending::sentMark(sentCount)) {
    case TransferSending::SentMark::Again:
        return QColor(255, 100, 100);
    case TransferSending::SentMark::Once:
        return QColor(255, 196, 196);
    case TransferSending::SentMark::None:
        break;
    }
    return {};
}

} // namespace

// Builds and connects the widgets without touching the database. Init has to follow before the
// window is of use, since it sets the mode, the banks and the file format.
TfOtpgiro::TfOtpgiro(const WindowContext& context, QWidget* parent)
    : platform::TaskWindow(parent), context_(context), payoutModel_(new QStandardItemModel(this)),
      persons_(new platform::QueryModel(this))
{
    setObjectName(QStringLiteral("fOtpgiro"));
    setWindowTitle(FunctionCaption(21));
    auto* root = new QVBoxLayout(this);
    root->addWidget(transfer::newTransferHeading(QStringLiteral("Feladás pénzintézetnek")));

    auto* bank = new QGridLayout;
    bankChoice_.name->setMinimumWidth(300);
    // Only the two pointers are taken from this local object; the date fields belong to the window
    // once they are in its layout.
    const transfer::TransferDates dates;
    deTerheles_ = dates.debit;
    deJovairas_ = dates.credit;
    seSorszam_ = new QSpinBox;
    seSorszam_->setObjectName(QStringLiteral("seSorszam"));
    seSorszam_->setRange(1, 9999);
    seSorszam_->setGroupSeparatorShown(true);
    lFormatum_ = new QLabel;
    lFormatum_->setObjectName(QStringLiteral("lFormatum"));
    bank->addWidget(new QLabel(QStringLiteral("Bank")), 0, 0);
    bank->addWidget(bankChoice_.list, 0, 1, 1, 3);
    bank->addWidget(bankChoice_.code, 1, 1);
    bank->addWidget(new QLabel(QStringLiteral("Bank neve")), 1, 2);
    bank->addWidget(bankChoice_.name, 1, 3);
    bank->addWidget(new QLabel(QStringLiteral("Terhelés dátuma :")), 2, 0);
    bank->addWidget(deTerheles_, 2, 1);
    bank->addWidget(new QLabel(QStringLiteral("Jóváírás dátuma :")), 2, 2);
    bank->addWidget(deJovairas_, 2, 3, Qt::AlignLeft);
    bank->addWidget(new QLabel(QStringLiteral("Feladási sorszám :")), 3, 0);
    bank->addWidget(seSorszam_, 3, 1);
    bank->addWidget(lFormatum_, 3, 2, 1, 2);
    bank->setColumnStretch(3, 1);
    root->addLayout(bank);

    gbKifizetes_ = new QGroupBox(QStringLiteral("Kifizetés választása"));
    gbKifizetes_->setObjectName(QStringLiteral("gbKifizetes"));
    auto* payout = new QGridLayout(gbKifizetes_);
    payoutModel_->setHorizontalHeaderLabels({QStringLiteral("Sorszám"), QStringLiteral("Megjegyzés")});
    DBGrid5_ = transfer::newTransferGrid(QStringLiteral("DBGrid5"));
    DBGrid5_->setModel(payoutModel_);
    // Current row and selected rows mean different things here. The current row fills the fields
    // and the person list, while the selected rows are the payouts that a batch-record run takes
    // in.
    DBGrid5_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid5_->setMinimumSize(300, 120);
    eEv_ = shownField(QStringLiteral("eEv"), 50);
    eHo_ = shownField(QStringLiteral("eHo"), 30);
    eHonev_ = shownField(QStringLiteral("eHonev"), 100);
    eFokifsz_ = shownField(QStringLiteral("eFokifsz"), 50);
    eMegjegyzes_ = shownField(QStringLiteral("eMegjegyzes"), 260);
    eDatum_ = shownField(QStringLiteral("eDatum"), 140);
    auto* period = new QHBoxLayout;
    period->addWidget(eEv_);
    period->addWidget(eHo_);
    period->addWidget(eHonev_, 1);
    payout->addWidget(DBGrid5_, 0, 0, 5, 1);
    payout->addWidget(new QLabel(QStringLiteral("Időszak :")), 0, 1);
    payout->addLayout(period, 0, 2);
    payout->addWidget(new QLabel(QStringLiteral("Kifizetés :")), 1, 1);
    payout->addWidget(eFokifsz_, 1, 2, Qt::AlignLeft);
    payout->addWidget(new QLabel(QStringLiteral("A kifizetés megjegyzése :")), 2, 1);
    payout->addWidget(eMegjegyzes_, 2, 2);
    payout->addWidget(new QLabel(QStringLiteral("Zárás dátuma : ")), 3, 1);
    payout->addWidget(eDatum_, 3, 2, Qt::AlignLeft);
    payout->setRowStretch(4, 1);
    payout->setColumnStretch(2, 1);
    root->addWidget(gbKifizetes_);

    persons_->setColumns({{QStringLiteral("szemely"), QStringLiteral("Dolgozó")},
                          {QStringLiteral("nev"), QStringLiteral("Név")},
                          {QStringLiteral("osszeg"), QStringLiteral("Összeg")},
                          {QStringLiteral("jogcim"), QStringLiteral("Jogcím")}});
    dbgJt_ = transfer::newTransferGrid(QStringLiteral("dbgJt"));
    dbgJt_->setModel(persons_);
    dbgJt_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgJt_->setColumnWidth(1, 320);
    dbgJt_->setMinimumSize(720, 220);
    // A title click sorts by its column, a second click the other way round.
    dbgJt_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's indicator. With the indicator at -1
    // beforehand, the rows keep the order of the query.
    dbgJt_->setSortingEnabled(true);
    root->addWidget(dbgJt_, 1);

    auto* print = new QPushButton(QStringLiteral("Lista &indul"));
    print->setObjectName(QStringLiteral("btnOkKifh"));
    print->setToolTip(QStringLiteral("Nyomtatványok előállítása"));
    auto* write = new QPushButton(QStringLiteral("&Lemezre írás"));
    write->setObjectName(QStringLiteral("btnNemKifh"));
    write->setToolTip(QStringLiteral("Lemezes állomány előállítása"));
    pnlGombok_ = transfer::newButtonPanel(print, write);
    auto* back = new QPushButton(QStringLiteral("&Vissza"));
    back->setObjectName(QStringLiteral("btnVissza"));
    back->setToolTip(QStringLiteral("Vissza a főmenübe (ESC)"));
    back->setShortcut(Qt::Key_Escape);
    root->addLayout(transfer::newBottomRow(pnlGombok_, back));
    // Stays hidden until RefreshPersonList finds at least one line.
    pnlGombok_->hide();

    // activated is sent for a choice by the user only, so Init can set the index without a refresh
    // and assigns bank_ itself.
    connect(bankChoice_.list, &QComboBox::activated, this,
            platform::guarded([this](int i) { bankChosen(i); }));
    // The selection model exists only after setModel, and setting another model would replace it
    // and lose this connection.
    connect(DBGrid5_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            platform::guarded([this] { payoutChanged(); }));
    connect(print, &QPushButton::clicked, this, platform::guarded([this] { printList(); }));
    connect(write, &QPushButton::clicked, this, platform::guarded([this] { writeFile(); }));
    connect(back, &QPushButton::clicked, this, &QWidget::close);
}

// Made anew for each use, so the window keeps no such object between calls.
transfer::TransferSending TfOtpgiro::sending() const
{
    return TransferSending(context_.requireDataModule({}).adoPeldany);
}

// Mode 'A' works with payouts, any other value without them. The settings are read before
// beginSetUp, so a failure there leaves the window's state untouched.
void TfOtpgiro::Init(QChar mode)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A pénzintézeti feladáshoz nincs adatkapcsolat."));
    // Both settings are read first: text that is not a whole number stops the opening.
    const QString formatText = dm.GetSetting(QStringLiteral("PWLI_BANK_FAJLFORMA")).trimmed();
    // An empty setting is allowed and means format 0; the day setting below falls back to 1 in the
    // same way.
    const int format = formatText.isEmpty() ? 0 : dm.GetSettingInt(QStringLiteral("PWLI_BANK_FAJLFORMA"));
    const QString daysText = dm.GetSetting(QStringLiteral("PWLI_BANK_NAPJA")).trimmed();
    const int days = daysText.isEmpty() ? 1 : dm.GetSettingInt(QStringLiteral("PWLI_BANK_NAPJA"));

    beginSetUp();
    mode_ = mode;
    const bool payout = mode_ == QLatin1Char('A');
    const QDate today = platform::Clock::today();
    setWindowTitle(FunctionCaption(payout ? 21 : 84));
    gbKifizetes_->setVisible(payout);
    // In mode 'A' both dates move ahead by the set number of calendar days, weekends included: a
    // setting of 3 gives today plus three. In the other mode both are today.
    deTerheles_->setDate(payout ? today.addDays(days) : today);
    deJovairas_->setDate(payout ? today.addDays(days) : today);

    const TransferSending send = sending();
    banks_ = send.banks();
    bankChoice_.fill(banks_);
    const int chosen = TransferSending::preferredBank(banks_);
    bankChoice_.list->setCurrentIndex(chosen);
    // show fills the bank fields for the chosen entry and returns the value that the queries and
    // prepare later receive as the bank.
    bank_ = bankChoice_.show(banks_, chosen);

    seSorszam_->setValue(1);
    fileFormat_ = format;
    lFormatum_->setText(QStringLiteral("Formátum: ") + transfer::TransferFormatLabel(format));
    // Has to come last, because it runs on to the person list and needs mode_ and bank_ already
    // set.
    reloadPayouts();
}

// Reads the payouts of the period named by PWNAPEV and PWNAPHO. Payout i of payouts_ becomes row i
// of the grid, and payoutChanged and runProcedure rely on that match.
void TfOtpgiro::reloadPayouts()
{
    TDataModule1& dm = context_.requireDataModule({});
    payouts_ = mode_ == QLatin1Char('A')
                   ? sending().payouts(dm.GetSetting(QStringLiteral("PWNAPEV")).trimmed().toInt(),
                                       dm.GetSetting(QStringLiteral("PWNAPHO")).trimmed().toInt())
                   : QList<TransferSending::Payout>();
    {
        // Removing and adding rows moves the current row. With the signals blocked, payoutChanged
        // does not run on a half-filled list; it is called once after this block.
        const QSignalBlocker block(DBGrid5_->selectionModel());
        payoutModel_->removeRows(0, payoutModel_->rowCount());
        for (const TransferSending::Payout& p : payouts_) {
            QList<QStandardItem*> row{new QStandardItem(QString::number(p.closing)),
                                      new QStandardItem(p.note)};
            const QColor colour = sentColour(p.sentCount);
            for (QStandardItem* item : row) {
                if (colour.isValid())
                    item->setBackground(colour);
            }
            payoutModel_->appendRow(row);
        }
        DBGrid5_->clearSelection();
        // The newest payout of the period is the current one; none is selected for the batch file.
        if (!payouts_.isEmpty())
            DBGrid5_->selectionModel()->setCurrentIndex(
                payoutModel_->index(static_cast<int>(payouts_.size()) - 1, 0), QItemSelectionModel::NoUpdate);
    }
    payoutChanged();
}

// Shows the current payout, or blanks when there is none. The year, month and closing number
// depend on any, so that a default Payout does not show up as numbers.
void TfOtpgiro::payoutChanged()
{
    const int row = DBGrid5_->currentIndex().row();
    const bool any = row >= 0 && row < payouts_.size();
    const TransferSending::Payout p = any ? payouts_.at(row) : TransferSending::Payout();
    eEv_->setText(any ? QString::number(p.year) : QString());
    eHo_->setText(any ? QString::number(p.month) : QString());
    eHonev_->setText(p.monthName);
    eFokifsz_->setText(any ? QString::number(p.closing) : QString());
    eMegjegyzes_->setText(p.note);
    eDatum_->setText(p.closedAt.isValid() ? p.closedAt.toString(QStringLiteral("yyyy.MM.dd HH:mm"))
                                          : QString());
    RefreshPersonList();
}

// The payout stays as chosen; only the person list depends on the bank.
void TfOtpgiro::bankChosen(int index)
{
    if (index < 0 || index >= banks_.size())
        return;
    bank_ = bankChoice_.show(banks_, index);
    RefreshPersonList();
}

// Takes year and closing number from the fields, not from payouts_, so those fields must be filled
// before the call.
void TfOtpgiro::RefreshPersonList()
{
    const bool payout = mode_ == QLatin1Char('A');
    if (payout) {
        // No payout in the period yet: the fields name none, and so no item matches.
        if (eEv_->text().isEmpty())
            eEv_->setText(QStringLiteral("2017"));
        if (eFokifsz_->text().isEmpty())
            eFokifsz_->setText(QStringLiteral("0"));
    }
    // Clears the sorting chosen for the previous list, so the header does not show an order that
    // the new query does not have.
    dbgJt_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Outside mode 'A' both fields are blank and toInt gives 0 for each; the first argument tells
    // the query that no payout is meant.
    persons_->setQuery(sending().persons(!payout, eEv_->text().toInt(), eFokifsz_->text().toInt(), bank_));
    const int lines = persons_->rowCount();
    dbgJt_->setToolTip(QString::number(lines) + QStringLiteral(" kiválasztott dolgozó"));
    pnlGombok_->setVisible(lines > 0);
}

// selectedRows() promises no order. Sorting makes the payouts enter the run in list order: rows
// clicked as 3, then 1, are prepared as 1, 3.
QList<int> TfOtpgiro::selectedPayoutRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : DBGrid5_->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Prepares one run and leaves its number in runId_. False comes back only when a single-payout
// preparation failed and singleError was shown. For the batch-record format the result is always
// true, even if a payout failed, so the outcome of each one has to be read from calls.
bool TfOtpgiro::runProcedure(const QString& singleError, const QString& multiError, QList<Call>* calls)
{
    // Each print or write gets its own number, so its rows do not mix with those of an earlier
    // run.
    runId_ = context_.requireDataModule({}).NextId();
    TransferSending send = sending();
    if (fileFormat_ != static_cast<int>(transfer::TransferFormat::BatchRecord)) {
        const int year = mode_ == QLatin1Char('A') ? eEv_->text().toInt() : 0;
        try {
            send.prepare(runId_, year, eFokifsz_->text().toInt(), bank_);
        } catch (const platform::DbError&) {
            // An empty message means that the caller wants the exception itself, which ends the
            // caller's work too.
            if (singleError.isEmpty())
                throw;
            context_.dialogs().error(singleError);
            return false;
        }
        return true;
    }
    // The batch-record format takes every selected payout of the list into the one run.
    const QList<int> rows = selectedPayoutRows();
    // The row numbers were collected before the loop, and NoUpdate moves the current row without
    // changing the selection. Moving it also refreshes the fields and the person list for the
    // payout being prepared.
    for (int row : rows) {
        DBGrid5_->selectionModel()->setCurrentIndex(payoutModel_->index(row, 0),
                                                    QItemSelectionModel::NoUpdate);
        // ok starts as false and is set only after prepare returns, so a failed payout can be told
        // apart later.
        Call call{payouts_.at(row).year, payouts_.at(row).closing, false};
        try {
            send.prepare(runId_, call.year, call.closing, bank_);
            call.ok = true;
        } catch (const platform::DbError&) {
            // The error is reported and the loop goes on, so one failing payout does not keep the
            // others out of the run.
            context_.dialogs().error(multiError);
        }
        if (calls)
            calls->append(call);
    }
    return true;
}

void TfOtpgiro::printList()
{
    if (!runProcedure(QStringLiteral("OT_012-es hiba"), QStringLiteral("OT_013-as hiba"), nullptr))
        return;
    // The list is written under runId_ first, because PrintWorkList receives only that number and
    // not the data.
    transfer::TransferList(context_.requireDataModule({}).adoPeldany)
        .write(runId_, bankChoice_.list->currentText());
    std::unique_ptr<TfJcAnal_rep> own;
    TfJcAnal_rep* printer = context_.findOrMake(own);
    preview_ = printer->PrintWorkList(runId_, QLatin1Char('1'));
}

// The order matters: file name, preparation, run parameters, then the writer window. The writer is
// handed just the run number and the format, so whatever else it needs must be stored before it
// opens.
void TfOtpgiro::writeFile()
{
    const bool batch = fileFormat_ == static_cast<int>(transfer::TransferFormat::BatchRecord);
    TransferSending send = sending();
    // The name is asked for before anything is prepared, so cancelling the dialog leaves nothing
    // behind. The batch-record format skips this step.
    if (!batch) {
        platform::FileRequest request;
        request.filter = QStringLiteral(".CAT file (*.cat);;Minden file (*.*)");
        QString path = context_.dialogs().saveFile(request);
        if (path.isEmpty())
            return;
        // Only a name without a suffix is completed: "utalas" becomes "utalas.cat", while
        // "utalas.txt" stays as typed.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".cat");
        send.storeFileName(path);
    }
    QList<Call> calls;
    // With the empty first message a failed single preparation throws, so neither the parameters
    // nor the writer window follow. That is also why the result needs no test here.
    runProcedure({}, QStringLiteral("OT_014-es hiba"), &calls);
    send.storeRunParameters(runId_, seSorszam_->value(), deTerheles_->date(), deJovairas_->date());

    // A writer set in fileWindow_ comes first, then one found through the context. Otherwise one
    // is made here, and own keeps it alive until its result has been read.
    TfOtpgiro_file* writer =
        fileWindow_ ? fileWindow_ : context_.find<TfOtpgiro_file>(QStringLiteral("TfOtpgiro_file"));
    std::unique_ptr<TfOtpgiro_file> own;
    if (!writer) {
        own = std::make_unique<TfOtpgiro_file>(context_);
        writer = own.get();
    }
    writer->SetRun(runId_, fileFormat_);
    writer->showModal();
    // A payout counts as sent only when its rows went into a file that was written whole.
    if (batch && writer->FileWritten()) {
        // Payouts that failed in prepare have no part in the file and stay unmarked: if the second
        // of three failed, the first and third are marked.
        for (const Call& call : calls) {
            if (call.ok)
                send.markSent(call.year, call.closing);
        }
        // Reads the payouts again so that the rows show the new sent colour. This also clears the
        // selection and makes the last row current.
        reloadPayouts();
    }
}
