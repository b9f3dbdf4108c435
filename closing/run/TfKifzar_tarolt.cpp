/*
 * Puts a window round one BatchRun. Init() prepares the run and puts the controls back to their
 * starting state; then either the button or the showing of the window starts it, both through
 * runGuarded(), and the run reports back through begin(), person(), remaining() and finished().
 * Two flags steer this: notStarted_ allows one start per Init(), and running_ keeps the window
 * from closing. The results are read from the same BatchRun afterwards, so they last until the
 * next set-up.
 */
#include "closing/run/TfKifzar_tarolt.h"

#include "closing/payment/PaymentDocuments.h"
#include "closing/run/RunJobs.h"
#include "core/session/DataModule.h"
#include "core/worklist/TfJcAnal_rep.h"
#include "core/worklist/TfSzt1_rep.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("A futtatáshoz nincs adatkapcsolat.");

// The run blocks the event loop, so the widget is painted directly and the waiting events are
// handled here. User input is held back, so no click can reach the window between two persons.
void repaintNow(QWidget* widget)
{
    widget->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfKifzar_tarolt::TfKifzar_tarolt(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lSzemely_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)), lHatra_(new QLabel(this)),
      bOk_(new QPushButton(QStringLiteral("Indítás"), this))
{
    setObjectName(QStringLiteral("TfKifzar_tarolt"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 shows a busy bar; begin() replaces it once the total is known.
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
    lHatra_->setObjectName(QStringLiteral("lHatra"));
    lHatra_->setAlignment(Qt::AlignCenter);
    bOk_->setObjectName(QStringLiteral("bOk"));
    lSzemely_->setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSzemely_);
    layout->addWidget(ProgressBar1_);
    layout->addWidget(lHatra_);
    layout->addWidget(bOk_, 0, Qt::AlignHCenter);
    connect(bOk_, &QPushButton::clicked, this, platform::guarded([this] { bOkClick(); }));
}

TfKifzar_tarolt::~TfKifzar_tarolt() = default;

void TfKifzar_tarolt::Init(const QString& jobText, const query::Select& selection, const QString& yearText)
{
    beginSetUp();
    running_ = false;
    notStarted_ = true;
    // Created at the first Init() and reused later. The id callback keeps a reference to the data
    // module, which must therefore outlive the run object.
    if (!batch_) {
        TDataModule1& dm = context_.requireDataModule(noConnection);
        batch_ = std::make_unique<closing::BatchRun>(dm.adoPeldany, [&dm] { return dm.NextId(); });
    }
    batch_->setUp(jobText, selection, yearText);
    const QString caption = batch_->caption();
    // With an empty caption the window keeps the title it had.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    lSzemely_->clear();
    lHatra_->clear();
    bOk_->setText(QStringLiteral("Indítás"));
    bOk_->setEnabled(true);
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setMaximum(0);
}

int TfKifzar_tarolt::GetMainPaymentNumber() const
{
    return batch_ ? batch_->mainPaymentNumber() : 0;
}

bool TfKifzar_tarolt::runJob(const QString& jobText, const query::Select& selection, int year)
{
    Init(jobText, selection, QString());
    // Has to be set before showModal(): a job that starts on activation runs inside that call, and
    // Run() copies the year at its start.
    SelectedYear = year;
    showModal();
    return RunSucceeded();
}

bool TfKifzar_tarolt::runTimeAnalytics(const query::Select& selection, const TimeAnalyticsChoices& choices)
{
    // The choices are copied into the callback, so it doesn't depend on the caller's object. It
    // stays set for later runs until it is replaced.
    setAnalyticsChoices([choices] { return choices; });
    Init(QStringLiteral("I"), selection, QString());
    showModal();
    return RunSucceeded();
}

bool TfKifzar_tarolt::RunSucceeded() const
{
    return batch_ && batch_->succeeded();
}

int TfKifzar_tarolt::PersonsSelected() const
{
    return batch_ ? batch_->personsSelected() : 0;
}

int TfKifzar_tarolt::PersonsClosed() const
{
    return batch_ ? batch_->personsClosed() : 0;
}

void TfKifzar_tarolt::windowShown()
{
    // The zero timer lets showing finish before the blocking run begins. If the window is shown
    // twice before the timer fires, two starts are queued, and the second returns because
    // notStarted_ is already false.
    if (batch_ && notStarted_ && closing::StartsOnActivation(batch_->jobText()))
        QTimer::singleShot(0, this, platform::guarded([this] { startOnActivation(); }));
}

void TfKifzar_tarolt::startOnActivation()
{
    if (!notStarted_ || running_)
        return;
    notStarted_ = false;
    bOk_->setText(QStringLiteral("Mégsem"));
    bOk_->setEnabled(false);
    runGuarded();
    // Job 'L' keeps the disabled "Mégsem" button. For the others, such as 'K', the button becomes
    // "Kész" and the next click closes the window, because notStarted_ is false by then.
    if (batch_->letter() != u'L')
        bOk_->setText(QStringLiteral("Kész"));
    bOk_->setEnabled(batch_->letter() != u'L');
}

void TfKifzar_tarolt::bOkClick()
{
    // After a start the same button closes the window; it also does so when Init() was never
    // called.
    if (!notStarted_ || !batch_) {
        close();
        return;
    }
    bOk_->setText(QStringLiteral("Rendben"));
    bOk_->setEnabled(false);
    // Cleared before the run, so a job that fails can't be started again without a new Init().
    notStarted_ = false;
    runGuarded();
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    lSzemely_->setText(QStringLiteral("Kész"));
    bOk_->setEnabled(true);
    // Jobs 'A' and 'B' close the window themselves, which returns control to a modal caller at
    // once. This works only because runGuarded() has already cleared running_, which canClose()
    // checks.
    const QChar job = batch_->letter();
    if (job == u'A' || job == u'B')
        close();
}

// The run with its error shown: the persons done keep their results and the window can be closed.
void TfKifzar_tarolt::runGuarded()
{
    running_ = true;
    try {
        Run();
    } catch (...) {
        // Cleared on the error path too; left set, canClose() would go on refusing.
        running_ = false;
        context_.dialogs().error(platform::uncaughtErrorText(std::current_exception()));
        return;
    }
    running_ = false;
}

void TfKifzar_tarolt::Run()
{
    if (!batch_)
        return;
    // Run() may be called directly or from runGuarded(). Restoring the earlier value leaves the
    // flag set for runGuarded() to clear, and clears it after a direct call.
    const bool wasRunning = running_;
    running_ = true;
    batch_->selectedYear = SelectedYear;
    try {
        batch_->run(*this, printers(), analytics_);
    } catch (...) {
        running_ = wasRunning;
        throw;
    }
    running_ = wasRunning;
    raise();
}

// Built anew for each run from the printer windows that can be found. A callback whose window
// isn't found stays empty, and the others hold plain pointers, so those windows must live until
// the run ends.
closing::RunPrinters TfKifzar_tarolt::printers() const
{
    closing::RunPrinters p;
    if (auto* card =
            closing::findPaymentPrinter<closing::PayCardPrinter>(context_, closing::PayCardPrinterWindow))
        p.payCard = [card](int listId) { card->PrintPayCard(listId); };
    if (auto* list = closing::findPaymentPrinter<closing::PaymentListPrinter>(
            context_, closing::PaymentListPrinterWindow))
        p.paymentList = [list](int listId, QChar letter) { list->PrintList(listId, letter); };
    if (auto* work = context_.find<TfJcAnal_rep>(QStringLiteral("TfJcAnal_rep")))
        p.workList = [work](int listId, QChar code) { work->PrintWorkList(listId, code); };
    if (auto* documents = context_.find<TfSzt1_rep>(QStringLiteral("TfSzt1_rep")))
        p.personDocuments = [documents](int listId, int order, QChar code) {
            documents->PrintPersonDocuments(listId, order, code);
        };
    return p;
}

void TfKifzar_tarolt::begin(int total)
{
    // With 40 persons the bar runs from 0 to 40; a total of 0 leaves it in its busy state.
    ProgressBar1_->setRange(0, total);
    ProgressBar1_->setValue(0);
    repaintNow(ProgressBar1_);
}

void TfKifzar_tarolt::person(int done, const QString& label)
{
    ProgressBar1_->setValue(done);
    lSzemely_->setText(label);
    repaintNow(lSzemely_);
}

void TfKifzar_tarolt::remaining(const QString& text)
{
    lHatra_->setText(text);
    repaintNow(lHatra_);
}

void TfKifzar_tarolt::finished()
{
    lHatra_->setText(QStringLiteral("Végzett"));
    repaintNow(lHatra_);
}
