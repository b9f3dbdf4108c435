/*
 * Drives one AnnualTaxRun from a window: Init prepares it, a click or the showing of the window
 * starts it, and the run reports back through the RunProgress overrides, which update the labels
 * and the bar. The run is called straight from the event handler, so the screen changes during it
 * only through repaintNow. Two flags hold the state: notStarted_ lets the window start the job
 * once after an Init, and running_ blocks closing. Init has to come before Run, which does nothing
 * without it.
 */
#include "returns/certificate/TfKifzar_tarolt2.h"

#include "core/session/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "returns/certificate/TfAdotetel_rep1.h"
#include "returns/certificate/Tflista_ado_07M30_nyomtat.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void repaintNow(QWidget* widget)
{
    widget->repaint();
    // User input stays queued here, so a click cannot re-enter the window's handlers in the middle
    // of a run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfKifzar_tarolt2::TfKifzar_tarolt2(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lSzemely_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)), lHatra_(new QLabel(this)),
      bOk_(new QPushButton(QStringLiteral("Indítás"), this))
{
    setObjectName(QStringLiteral("TfKifzar_tarolt2"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lSzemely_->setMinimumWidth(420);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
    lHatra_->setObjectName(QStringLiteral("lHatra"));
    lHatra_->setAlignment(Qt::AlignCenter);
    bOk_->setObjectName(QStringLiteral("bOk"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lSzemely_);
    layout->addWidget(ProgressBar1_);
    layout->addWidget(lHatra_);
    layout->addWidget(bOk_, 0, Qt::AlignHCenter);
    connect(bOk_, &QPushButton::clicked, this, platform::guarded([this] { bOkClick(); }));
}

TfKifzar_tarolt2::~TfKifzar_tarolt2() = default;

void TfKifzar_tarolt2::Init(const QString& jobText, const query::Select& selection, const QString& thirdText)
{
    beginSetUp();
    running_ = false;
    notStarted_ = true;
    // The run object is made by the first Init and reused by later ones. Its id callback holds a
    // reference to the data module, which must therefore outlive it.
    if (!run_) {
        TDataModule1& dm = context_.requireDataModule(QStringLiteral("A futtatáshoz nincs adatkapcsolat."));
        run_ = std::make_unique<returns::AnnualTaxRun>(dm.adoPeldany, [&dm] { return dm.NextId(); });
    }
    run_->setUp(jobText, selection, thirdText);
    const QString caption = run_->caption();
    if (!caption.isEmpty())
        setWindowTitle(caption);
    lSzemely_->clear();
    lHatra_->clear();
    bOk_->setText(QStringLiteral("Indítás"));
    bOk_->setEnabled(true);
    // Qt draws the range 0 to 0 as a busy bar; begin replaces it once the total is known.
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
}

void TfKifzar_tarolt2::windowShown()
{
    // The zero timer lets the show event finish before the long run begins.
    if (run_ && notStarted_ && returns::AnnualTaxRun::startsOnActivation(run_->letter()))
        QTimer::singleShot(0, this, platform::guarded([this] { startOnActivation(); }));
}

void TfKifzar_tarolt2::startOnActivation()
{
    // Two showings can queue two timers before the first one fires, so the flags are tested again
    // here.
    if (!notStarted_ || running_)
        return;
    notStarted_ = false;
    bOk_->setText(QStringLiteral("Mégsem"));
    bOk_->setEnabled(false);
    runGuarded();
    // runGuarded has lowered running_ by now, even after an error, so canClose lets this through.
    close();
}

void TfKifzar_tarolt2::bOkClick()
{
    // The same button starts the job and later closes the window: after the first click
    // notStarted_ is false, so the next one ends up here.
    if (!notStarted_ || !run_) {
        close();
        return;
    }
    bOk_->setText(QStringLiteral("Rendben"));
    bOk_->setEnabled(false);
    notStarted_ = false;
    runGuarded();
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    lSzemely_->setText(QStringLiteral("Kész"));
    // runGuarded keeps the error to itself, so a failed run reaches this line too and the button
    // can then close the window.
    bOk_->setEnabled(true);
}

// The run with its error shown: the persons done keep their results and the window can be closed.
void TfKifzar_tarolt2::runGuarded()
{
    try {
        Run();
    } catch (...) {
        running_ = false;
        context_.dialogs().error(platform::uncaughtErrorText(std::current_exception()));
        return;
    }
    // Notices are told only after a run without an error; the catch branch returns before them.
    tellNotices();
}

void TfKifzar_tarolt2::Run()
{
    if (!run_)
        return;
    running_ = true;
    // Copied at the start and not in Init, because callers write SelectedYear after Init.
    run_->selectedYear = SelectedYear;
    try {
        run_->run(*this, printers());
    } catch (...) {
        // Direct callers of Run get the exception, so the flag must drop before it leaves, or the
        // window could never be closed.
        running_ = false;
        throw;
    }
    running_ = false;
    raise();
}

void TfKifzar_tarolt2::tellNotices()
{
    if (run_ && !run_->notices().isEmpty())
        context_.dialogs().information(run_->notices().join(QLatin1Char('\n')));
}

// A callback is set only when its print window is found in the context. The lambdas keep plain
// pointers, so those windows must live until the run ends.
returns::AnnualPrinters TfKifzar_tarolt2::printers() const
{
    returns::AnnualPrinters p;
    if (auto* certificates =
            context_.find<Tflista_ado_07M30_nyomtat>(QStringLiteral("Tflista_ado_07M30_nyomtat")))
        p.certificates = [certificates](int listId, const QString& form, int year) {
            certificates->PrintCertificates(listId, form, year);
        };
    if (auto* declarations = context_.find<TfAdotetel_rep1>(QStringLiteral("TfAdotetel_rep1")))
        p.declarations = [declarations](int listId, int kind) { declarations->PrintList(listId, kind); };
    return p;
}

void TfKifzar_tarolt2::begin(int total)
{
    // A total of 0 gives the range 0 to 0 and leaves the bar in its busy state.
    ProgressBar1_->setRange(0, total);
    ProgressBar1_->setValue(0);
    repaintNow(ProgressBar1_);
}

void TfKifzar_tarolt2::person(int done, const QString& label)
{
    ProgressBar1_->setValue(done);
    lSzemely_->setText(label);
    repaintNow(lSzemely_);
}

void TfKifzar_tarolt2::remaining(const QString& text)
{
    lHatra_->setText(text);
    repaintNow(lHatra_);
}

void TfKifzar_tarolt2::finished()
{
    lHatra_->setText(QStringLiteral("Végzett"));
    repaintNow(lHatra_);
}
