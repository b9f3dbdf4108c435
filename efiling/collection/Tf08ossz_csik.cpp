/*
 * Runs one month-level step of the 08 return from a window with a single button. Init() reads
 * year, month and step from a work-list row, and Button1Click() acts on runState_: "A" runs the
 * step, "91" opens the hours summary, and any other value closes the window. Collecting and
 * accumulating go through a CollectionRun built anew for each use, which reports back through the
 * progress overrides at the end. Until Init() has succeeded runState_ is empty, so a click merely
 * closes the window.
 */
#include "efiling/collection/Tf08ossz_csik.h"

#include "core/session/DataModule.h"
#include "efiling/collection/ReturnCheck.h"
#include "efiling/collection/ReturnHandOver.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/window/Tf08xml.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/Query.h"
#include "platform/report_ui/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString noConnection = QStringLiteral("A 08-as bevallás futtatásához nincs adatkapcsolat.");

// Steps run inside the click handler, so the normal event loop cannot paint until they end. User
// input is held back here, so no click or key press can re-enter the window while a step is under
// way.
void repaintNow(QWidget* widget)
{
    widget->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString captionOf(int step)
{
    switch (step) {
    case 1:
        return QStringLiteral("Gyüjtés");
    case 2:
        return QStringLiteral("Halmozás");
    case 3:
        return QStringLiteral("Ellenőr");
    case 4:
        return QStringLiteral("Xml");
    case 91:
        return QStringLiteral("Óra össezsítő");
    default:
        return {};
    }
}

} // namespace

Tf08ossz_csik::Tf08ossz_csik(const WindowContext& context, efiling::ReturnCollectors collectors,
                             QWidget* parent)
    : TaskWindow(parent), context_(context), collectors_(std::move(collectors)), lId_(new QLabel(this)),
      lEv_(new QLabel(this)), lHo_(new QLabel(this)), lNev_(new QLabel(this)),
      ProgressBar1_(new QProgressBar(this)), lHatra_(new QLabel(this)),
      Button1_(new QPushButton(QStringLiteral("Indit"), this))
{
    setObjectName(QStringLiteral("Tf08ossz_csik"));
    setWindowTitle(QStringLiteral("Gyüjtés"));
    lId_->setObjectName(QStringLiteral("lId"));
    lId_->hide();
    lEv_->setObjectName(QStringLiteral("lEv"));
    lHo_->setObjectName(QStringLiteral("lHo"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    lNev_->setMinimumWidth(360);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // Qt shows a bar with the range 0 to 0 as busy; Init() replaces it with the number of persons.
    ProgressBar1_->setRange(0, 0);
    ProgressBar1_->setValue(0);
    lHatra_->setObjectName(QStringLiteral("lHatra"));
    Button1_->setObjectName(QStringLiteral("Button1"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Év :"), this), 0, 0);
    layout->addWidget(lEv_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Hónap :"), this), 0, 2);
    layout->addWidget(lHo_, 0, 3);
    layout->addWidget(lId_, 0, 4);
    layout->addWidget(lNev_, 1, 0, 1, 5);
    layout->addWidget(ProgressBar1_, 2, 0, 1, 5);
    layout->addWidget(lHatra_, 3, 0, 1, 5);
    layout->addWidget(Button1_, 4, 0, 1, 5, Qt::AlignHCenter);
    connect(Button1_, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
}

Tf08ossz_csik::Tf08ossz_csik(const WindowContext& context, QWidget* parent)
    : Tf08ossz_csik(context, efiling::ProgramCollectors(), parent)
{
}

// A missing or unusable row is reported before any member changes, so a fresh window keeps
// workListId_ at 0 and windowClosed() then deletes nothing. When several rows share the id, the
// one with the lowest ssz counts.
void Tf08ossz_csik::Init(int workListId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    platform::Query q(dm.adoPeldany,
                      QStringLiteral("SELECT ch0, ch1, n1 FROM zrk_wlist WHERE id = :id ORDER BY ssz"));
    q.bind(QStringLiteral("id"), workListId).open();
    // toInt() clears its flag on blank or non-numeric text: " 03 " is trimmed and read as month 3,
    // while "3a" is refused.
    bool yearOk = false;
    bool monthOk = false;
    const int year = q.isEmpty() ? 0 : q.field(0).asString().trimmed().toInt(&yearOk);
    const int month = q.isEmpty() ? 0 : q.field(1).asString().trimmed().toInt(&monthOk);
    if (q.isEmpty() || !yearOk || !monthOk || month < 1 || month > 12 || year < 1900) {
        context_.dialogs().error(
            QStringLiteral("A 08-as bevallás futtatásának sora (%1) hiányzik, vagy nem érvényes "
                           "évet és hónapot ad meg; a futtatás nem indítható.")
                .arg(workListId));
        return;
    }
    beginSetUp();
    workListId_ = workListId;
    month_ = {year, month};
    step_ = q.field(2).asInt();
    lId_->setText(QString::number(workListId));
    lEv_->setText(month_.yearText());
    lHo_->setText(month_.monthText());
    lNev_->clear();
    lHatra_->clear();
    // A step without a caption of its own leaves the window title as it was.
    const QString caption = captionOf(step_);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    Button1_->setText(QStringLiteral("Indit"));
    Button1_->setEnabled(true);
    // Step 91 never passes through runStep(), so its state stays "91" and the summary can be
    // opened again with another click.
    runState_ = step_ == 91 ? QStringLiteral("91") : QStringLiteral("A");
    personCount_ = static_cast<int>(collectionRun().persons().size());
    ProgressBar1_->setRange(0, personCount_);
    ProgressBar1_->setValue(0);
}

// The warning callback captures this, so a run must not outlive the window; the callers here hold
// it as a temporary or a local.
efiling::CollectionRun Tf08ossz_csik::collectionRun()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    return efiling::CollectionRun(dm.adoPeldany, month_, collectors_,
                                  [this](const QString& text) { context_.dialogs().warning(text); });
}

// A step that ran, well or badly, leaves the state at "B", so it cannot be repeated without a new
// Init(); the next click closes the window.
void Tf08ossz_csik::Button1Click()
{
    if (runState_ == QLatin1String("91")) {
        openHoursSummary();
        return;
    }
    if (runState_ != QLatin1String("A")) {
        close();
        return;
    }
    // The question comes before the button and running_ change, so a declined collection leaves
    // the window ready to start.
    if (step_ == 1 && !collectionMayStart())
        return;
    Button1_->setText(QStringLiteral("OK"));
    Button1_->setEnabled(false);
    // While this is set canClose() refuses, so the window cannot go away under a run that still
    // reports to it.
    running_ = true;
    bool closeAfter = false;
    try {
        runStep();
        // Asked inside the try, so a failure here is reported like one of the step itself; after
        // any exception closeAfter stays false and the window remains open.
        closeAfter = step_ == 1 && runState_ == QLatin1String("B") && collectionRun().closesRunWindow();
    } catch (const efiling::ReturnError& e) {
        context_.dialogs().error(e.message());
        runState_ = QStringLiteral("B");
    } catch (...) {
        context_.dialogs().error(platform::uncaughtErrorText(std::current_exception()));
        runState_ = QStringLiteral("B");
    }
    // Whatever happened, the window can be closed with its button.
    running_ = false;
    Button1_->setEnabled(true);
    // The close has to wait until running_ is false again, otherwise canClose() would turn it
    // down.
    if (closeAfter)
        close();
}

void Tf08ossz_csik::runStep()
{
    switch (step_) {
    case 1:
        collect();
        break;
    case 2:
        collectionRun().accumulate(*this);
        break;
    case 3:
        runCheck();
        break;
    case 4:
        handOver();
        break;
    default:
        break;
    }
    // Reached only when the step did not throw; on an exception Button1Click() sets the same
    // state. An unknown step number does nothing and also ends here.
    runState_ = QStringLiteral("B");
}

bool Tf08ossz_csik::collectionMayStart()
{
    efiling::CollectionRun run = collectionRun();
    const QString refused = run.refusal();
    if (!refused.isEmpty()) {
        context_.dialogs().error(refused);
        // A refused year is final for this window: with "B" the next click closes it instead of
        // asking again.
        runState_ = QStringLiteral("B");
        Button1_->setText(QStringLiteral("OK"));
        return false;
    }
    // On "Nem" nothing is deleted and the run may start again.
    return !run.monthHasRows() ||
           context_.dialogs().confirm(
               QStringLiteral("A(z) %1.%2. hónap 08-as sorai, a kézzel felvitt lapokkal "
                              "együtt, törlődnek, és a gyűjtés újra elkészíti őket. "
                              "Folytatja ?")
                   .arg(month_.year)
                   .arg(month_.month, 2, 10, QLatin1Char('0')));
}

void Tf08ossz_csik::collect()
{
    collectionRun().collect(*this);
}

void Tf08ossz_csik::runCheck()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    efiling::ReturnCheck check(dm.adoPeldany, [&dm] { return dm.NextId(); });
    // The check must run before the report, because the report is built from the list id that
    // run() returns.
    checkListId_ = check.run(month_);
    platform::ReportRunOptions options;
    options.now = platform::Clock::now();
    platform::ReportPreview::showReport(check.report(checkListId_, options), this);
}

void Tf08ossz_csik::handOver()
{
    // ReturnKind is read only now, at the click, so the caller can still set it after Init().
    const efiling::ReturnHandOver plan = efiling::ReturnHandOver::of(month_, ReturnKind);
    auto* writer = context_.find<Tf08xml>(QStringLiteral("Tf08xml"));
    // The exception is caught in Button1Click(), which shows its message and lets the window be
    // closed.
    if (!writer)
        throw efiling::ReturnError(
            QStringLiteral("A hatósági állományok írásának ablaka nem érhető el; az xml "
                           "fájl nem készült el."));
    writer->ReturnKind = ReturnKind;
    writer->Init(plan.mode, QStringLiteral(" "), plan.periodText);
    writer->Year = plan.period.year;
    writer->Month = plan.period.month;
    writer->FirstDay = plan.period.firstDay;
    writer->LastDay = plan.period.lastDay;
    writer->PeriodFrom = plan.period.periodFrom;
    writer->PeriodTo = plan.period.periodTo;
    writer->showModal();
}

// Called outside the try block of Button1Click(), so a missing writer window is reported here
// rather than thrown.
void Tf08ossz_csik::openHoursSummary()
{
    auto* writer = context_.find<Tf08xml>(QStringLiteral("Tf08xml"));
    if (!writer) {
        context_.dialogs().error(QStringLiteral(
            "A hatósági állományok írásának ablaka nem érhető el; az óra összesítő nem készült el."));
        return;
    }
    // The month is padded to two digits, so March is appended to the year text as "03".
    writer->Init(QLatin1Char('o'), QStringLiteral(" "),
                 month_.yearText() + QStringLiteral("%1").arg(month_.month, 2, 10, QLatin1Char('0')));
    writer->showModal();
}

// Without a successful Init() or a data module there is no row to remove.
void Tf08ossz_csik::windowClosed()
{
    if (workListId_ <= 0 || !context_.dataModule)
        return;
    platform::Query q(context_.dataModule->adoPeldany,
                      QStringLiteral("DELETE FROM zrk_wlist WHERE id = :id"));
    q.bind(QStringLiteral("id"), workListId_);
    q.execSql();
    // Reset after the delete, so a second call does not run the statement again.
    workListId_ = 0;
}

// The total given by the run replaces the count that Init() took, as the list of persons may have
// changed since.
void Tf08ossz_csik::begin(int total)
{
    personCount_ = total;
    ProgressBar1_->setRange(0, total);
    ProgressBar1_->setValue(0);
    repaintNow(ProgressBar1_);
}

void Tf08ossz_csik::person(int done, const QString& name)
{
    ProgressBar1_->setValue(done);
    lNev_->setText(name);
    repaintNow(lNev_);
}

// An empty text means no new estimate, and the last one stays on show.
void Tf08ossz_csik::remaining(const QString& text)
{
    if (text.isEmpty())
        return;
    lHatra_->setText(text);
    repaintNow(lHatra_);
}

// Only shows the message; the progress and runState_ are left alone, so a run that carries on
// after a failed person still ends normally.
void Tf08ossz_csik::personFailed(const QString& message)
{
    context_.dialogs().error(message);
}

// Fills the bar even if the last reported count fell short of the total.
void Tf08ossz_csik::finished()
{
    ProgressBar1_->setValue(ProgressBar1_->maximum());
    lNev_->clear();
    repaintNow(lNev_);
}
