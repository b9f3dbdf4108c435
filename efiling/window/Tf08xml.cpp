/*
 * Runs one authority file job from a window: Init derives the target names from mode, text and
 * period, and the start button looks up the writer registered for the mode and hands it a job. The
 * writer calls back into the window while it works: progress moves the bar, stage changes the
 * text, and saving announces the target name. The return kind has to be set before Init, which
 * uses it for the names; the other period fields are read only when the run starts. ReturnError
 * and DbError end a run with a message and leave the window open.
 */
#include "efiling/window/Tf08xml.h"

#include "core/registry/AuthorityFiles.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "efiling/returns/ReturnError.h"
#include "efiling/returns/WriterModes.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString remainingCaption = QStringLiteral("Hátra lévő idő: ");

} // namespace

Tf08xml::Tf08xml(const WindowContext& context, const AuthorityFiles& files, QWidget* parent)
    : TaskWindow(parent), context_(context), files_(files), eFile_(new QLineEdit(this)),
      lNev_(new QLabel(this)), pbFolyam_(new QProgressBar(this)), lHatra_(new QLabel(remainingCaption, this)),
      bRendben_(new QPushButton(QStringLiteral("Indít"), this)),
      bKilep_(new QPushButton(QStringLiteral("Kilép"), this))
{
    setObjectName(QStringLiteral("Tf08xml"));
    setWindowTitle(QStringLiteral("XML irás"));
    eFile_->setObjectName(QStringLiteral("eFile"));
    eFile_->setReadOnly(true);
    eFile_->setMinimumWidth(520);
    lNev_->setObjectName(QStringLiteral("lNev"));
    lNev_->setMinimumWidth(460);
    pbFolyam_->setObjectName(QStringLiteral("pbFolyam"));
    pbFolyam_->setTextVisible(false);
    lHatra_->setObjectName(QStringLiteral("lHatra"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bKilep_->setObjectName(QStringLiteral("bKilep"));

    auto* layout = new QGridLayout(this);
    auto* hova = new QLabel(QStringLiteral("Hova"), this);
    hova->setBuddy(eFile_);
    layout->addWidget(hova, 0, 0);
    layout->addWidget(eFile_, 0, 1);
    layout->addWidget(lNev_, 1, 1);
    layout->addWidget(pbFolyam_, 2, 0, 1, 2);
    layout->addWidget(lHatra_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bKilep_);
    layout->addLayout(buttons, 4, 0, 1, 2);

    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { startClicked(); }));
    connect(bKilep_, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces the arguments and names of an earlier use, so one window can serve several jobs in
// turn. The period fields set by callers are left alone.
void Tf08xml::Init(QChar mode, const QString& text, const QString& period)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
    beginSetUp();
    mode_ = mode;
    paramText_ = text;
    periodText_ = period;
    pbFolyam_->setRange(0, 0);
    // The maximum of 1 gives an idle bar; Qt shows a moving busy indicator while minimum and
    // maximum are both 0.
    pbFolyam_->setRange(0, 1);
    pbFolyam_->setValue(0);
    lHatra_->setText(remainingCaption);
    lNev_->clear();

    const efiling::WriterTargets targets = efiling::WriterTargets::build(
        mode, text, period, ReturnKind, dm.GetSetting(QStringLiteral("PW08_XML_ELOTAG")),
        dm.GetSetting(QStringLiteral("PW12_XML_ELOTAG")));
    returnFileName_ = targets.returnFile;
    form1212FileName_ = targets.form1212File;
    hoursFileName_ = targets.hoursFile;
    rehabFileName_ = targets.rehabFile;
    // Padding before the cut makes the result exactly ten characters: a setting of "12345" gives
    // those five digits and five spaces, an empty one ten spaces.
    individualTaxId_ = (dm.GetSetting(QStringLiteral("PWADOJEL")) + QString(12, QLatin1Char(' '))).left(10);
    eFile_->setEnabled(true);
    targetFile_ = targets.shownFile;
    eFile_->setText(targets.shownFile);
    eFile_->setToolTip(targets.shownFile); // a long path shows its end; the hint shows it whole
    // When set, the start button only closes the window, and aRendbenExecute refuses to run even
    // if called directly.
    startCloses_ = targets.serviceMenuPrefix;
    UpdateStartAction();
    const QString caption = efiling::WriterCaption(mode);
    // A mode without a caption of its own keeps the title the window already has.
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void Tf08xml::UpdateStartAction()
{
    bRendben_->setText(startCloses_ ? QStringLiteral("Kilép") : QStringLiteral("Indít"));
}

void Tf08xml::startClicked()
{
    if (startCloses_) {
        close();
        return;
    }
    aRendbenExecute();
}

// Period fields must be filled before this call, because the run happens inside the modal window
// and reads them there.
void Tf08xml::writeFile(QChar mode, const QString& text, const QString& period)
{
    Init(mode, text, period);
    showModal();
}

// Returns false without touching savedFileName_ when the button only closes, when the mode has no
// writer, or when the writer fails with one of the two caught errors. Other exceptions leave the
// method.
bool Tf08xml::aRendbenExecute()
{
    if (startCloses_)
        return false;
    lNev_->clear();
    const AuthorityFiles::Writer* writer = files_.writer(mode_);
    if (!writer) {
        context_.dialogs().warning(
            QStringLiteral("Ehhez a feladathoz (%1, mód: %2) a program még nem tud állományt írni; fájl nem "
                           "készült.")
                .arg(windowTitle(), QString(mode_)));
        return false;
    }
    try {
        TDataModule1& dm =
            context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
        // Taken before the writer starts, as the base for the remaining time estimate.
        const QDateTime start = platform::Clock::now();
        AuthorityFileJob job;
        job.mode = mode_;
        job.text = paramText_;
        job.period = periodText_;
        // Comes from Init and not from the text box, which collected() may since have changed to
        // another name.
        job.file = targetFile_;
        job.returnKind = ReturnKind;
        job.year = Year;
        job.month = Month;
        job.firstDay = FirstDay;
        job.lastDay = LastDay;
        job.periodFrom = PeriodFrom;
        job.periodTo = PeriodTo;
        // Capturing start by reference holds because the writer is called within this same block.
        job.progress = [this, &start](int done, int total, const QString& name) {
            return progress(done, total, name, start);
        };
        job.stage = [this](const QString& stage) {
            lHatra_->setText(stage);
            // Repaints the label during the run while user input is held back, so a click cannot
            // start a second run or close the window in the middle of this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        job.saving = [this](const QString& target) { collected(target); };
        // The writer returns the path it really saved, which can differ from job.file, as with the
        // person forms.
        savedFileName_ = (*writer)(dm, job);
        finishRun(savedFileName_);
        return true;
    } catch (const efiling::ReturnError& e) {
        lHatra_->setText(remainingCaption);
        context_.dialogs().error(e.message());
    } catch (const platform::DbError& e) {
        lHatra_->setText(remainingCaption);
        context_.dialogs().error(e.message());
    }
    return false;
}

bool Tf08xml::progress(int done, int total, const QString& name, const QDateTime& start)
{
    // One step more than total: with total 10, done 0 shows 1 of 11 and done 10 fills the bar. A
    // total of 0 still gives a range of 0 to 1, not the busy indicator.
    pbFolyam_->setRange(0, total + 1);
    pbFolyam_->setValue(done + 1);
    lNev_->setText(name);
    // Until one item is done there is no pace to estimate from, so the label keeps its text.
    if (done > 0)
        lHatra_->setText(RemainingTimeText(total, done, start));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

// Called before the file is written. The events are processed here so that the new name and text
// are painted before the save holds up the thread.
void Tf08xml::collected(const QString& target)
{
    eFile_->setText(target);
    eFile_->setToolTip(target);
    // Fills the bar whatever the last progress call reported; some writers report none.
    pbFolyam_->setValue(pbFolyam_->maximum());
    lNev_->clear();
    lHatra_->setText(QStringLiteral("A gyűjtés vége, az xml fájl felírása folyik"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tf08xml::finishRun(const QString& target)
{
    lHatra_->setText(QStringLiteral("Rendben végetért a művelet"));
    QApplication::beep();
    context_.dialogs().information(QStringLiteral("A file a(z) ") + target +
                                   QStringLiteral(" néven elmentve !"));
    // Greys the name box once its file is saved; the next Init enables it again.
    eFile_->setEnabled(false);
    UpdateStartAction();
}
