#include "efiling/window/Tf08xml.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/text/DateRoutines.h"
#include "efiling/files/Form1212.h"
#include "efiling/files/HoursSummary.h"
#include "efiling/files/Nyenyi2008.h"
#include "efiling/files/NyenyiImport.h"
#include "efiling/files/PersonForms.h"
#include "efiling/files/StatisticsFiles.h"
#include "efiling/returns/MonthlyReturn.h"
#include "efiling/returns/ReturnFile.h"
#include "efiling/returns/ReturnXml.h"
#include "efiling/returns/WriterModes.h"
#include "platform/clock/Clock.h"
#include "platform/data/DbError.h"
#include "platform/data/StoredProc.h"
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

Tf08xml::Tf08xml(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), eFile_(new QLineEdit(this)), lNev_(new QLabel(this)),
      pbFolyam_(new QProgressBar(this)), lHatra_(new QLabel(remainingCaption, this)),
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

void Tf08xml::Init(QChar mode, const QString& text, const QString& period)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
    beginSetUp();
    mode_ = mode;
    paramText_ = text;
    periodText_ = period;
    pbFolyam_->setRange(0, 0);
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
    individualTaxId_ = (dm.GetSetting(QStringLiteral("PWADOJEL")) + QString(12, QLatin1Char(' '))).left(10);
    eFile_->setEnabled(true);
    eFile_->setText(targets.shownFile);
    eFile_->setToolTip(targets.shownFile); // a long path shows its end; the hint shows it whole
    startCloses_ = targets.serviceMenuPrefix;
    UpdateStartAction();
    const QString caption = efiling::WriterCaption(mode);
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

bool Tf08xml::aRendbenExecute()
{
    if (startCloses_)
        return false;
    lNev_->clear();
    if (!efiling::WriterModeHasWriter(mode_)) {
        context_.dialogs().warning(
            QStringLiteral("Ehhez a feladathoz (%1, mód: %2) a program még nem tud állományt írni; fájl nem "
                           "készült.")
                .arg(windowTitle(), QString(mode_)));
        return false;
    }
    try {
        if (mode_ == QLatin1Char('2') || mode_ == QLatin1Char('3') || mode_ == QLatin1Char('4'))
            return writeMonthlyReturn();
        return writeFile();
    } catch (const efiling::ReturnError& e) {
        lHatra_->setText(remainingCaption);
        context_.dialogs().error(e.message());
    } catch (const platform::DbError& e) {
        lHatra_->setText(remainingCaption);
        context_.dialogs().error(e.message());
    }
    return false;
}

bool Tf08xml::writeMonthlyReturn()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
    efiling::MonthlyReturnRequest request;
    efiling::ReturnForm::forMode(mode_, &request.form);
    bool yearOk = false;
    bool monthOk = false;
    const int year = Year.toInt(&yearOk);
    const int month = Month.toInt(&monthOk);
    if (!yearOk || !monthOk || year < 1900 || month < 1 || month > 12)
        throw efiling::ReturnError(
            QStringLiteral("A bevallás éve és hónapja nincs megadva; fájl nem készült."));
    const QChar kind = ReturnKind == QLatin1Char('H') ? QLatin1Char('H') : QLatin1Char('N');
    request.period = efiling::ReturnPeriod::of(year, month, kind);
    // The callers' day fields are the period's; where a caller left one empty the month gives it.
    auto use = [](QString& target, const QString& given) {
        if (!given.trimmed().isEmpty())
            target = given.trimmed();
    };
    use(request.period.firstDay, FirstDay);
    use(request.period.lastDay, LastDay);
    use(request.period.periodFrom, PeriodFrom);
    use(request.period.periodTo, PeriodTo);

    const QDateTime start = platform::Clock::now();
    const efiling::NamePartSource namePart = [&dm](int personId, const QString& which, const QString& part) {
        return dm.PersonNamePart(personId, which, part);
    };
    const QStringList lines = efiling::WriteMonthlyReturn(
        dm.adoPeldany, namePart, request, [this, &start](int done, int total, const QString& name) {
            return progress(done, total, name, start);
        });
    pbFolyam_->setValue(pbFolyam_->maximum());
    lNev_->clear();
    lHatra_->setText(QStringLiteral("A gyűjtés vége, az xml fájl felírása folyik"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    efiling::SaveCheckedXml(returnFileName_, lines);

    platform::StoredProc log(dm.adoPeldany, QStringLiteral("ZRK_naplo_monitor"));
    log.declareParameters();
    log.param(QStringLiteral("@xt")).setValue(QStringLiteral("08"));
    log.param(QStringLiteral("@nev")).setValue(efiling::ReturnLogText(request.form, request.period));
    log.param(QStringLiteral("@cru")).setValue(SessionUser());
    log.execProc();

    finishRun(returnFileName_);
    return true;
}

bool Tf08xml::progress(int done, int total, const QString& name, const QDateTime& start)
{
    pbFolyam_->setRange(0, total + 1);
    pbFolyam_->setValue(done + 1);
    lNev_->setText(name);
    if (done > 0)
        lHatra_->setText(RemainingTimeText(total, done, start));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void Tf08xml::finishRun(const QString& target)
{
    lHatra_->setText(QStringLiteral("Rendben végetért a művelet"));
    QApplication::beep();
    context_.dialogs().information(QStringLiteral("A file a(z) ") + target +
                                   QStringLiteral(" néven elmentve !"));
    eFile_->setEnabled(false);
    UpdateStartAction();
}

bool Tf08xml::writeFile()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
    const QDateTime start = platform::Clock::now();
    const efiling::ReturnProgress report = [this, &start](int done, int total, const QString& name) {
        return progress(done, total, name, start);
    };
    enum class Kind { Xml, Utf8Xml, Text };
    Kind kind = Kind::Text;
    QStringList lines;
    QString target = returnFileName_;
    const QString period = periodText_.trimmed();
    switch (mode_.unicode()) {
    case u'J':
        lines = efiling::AttendanceSheetWriter(dm.adoPeldany).write(paramText_);
        break;
    case u'N':
    case u'n':
        if (period == QStringLiteral("2009")) {
            efiling::NyenyiImportWriter writer(dm.adoPeldany, [&dm] { return dm.NextId(); });
            writer.onStage = [this](const QString& stage) {
                lHatra_->setText(stage);
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            };
            lines = writer.write(mode_, period, report);
            kind = Kind::Utf8Xml;
        } else if (period == QStringLiteral("2008") && mode_ == QLatin1Char('N')) {
            lines = efiling::Nyenyi2008Writer(dm.adoPeldany).write(2008, report);
        } else {
            throw efiling::ReturnError(
                QStringLiteral("A NYENYI adatállomány a(z) \"%1\" időszakra nem írható (%2); "
                               "fájl nem készült.")
                    .arg(period, mode_ == QLatin1Char('n') ? QStringLiteral("csak 2009")
                                                           : QStringLiteral("csak 2008 és 2009")));
        }
        break;
    case u'O':
    case u'E':
    case u'F': {
        efiling::PersonFormWriter writer(dm.adoPeldany);
        const efiling::PersonForm form =
            mode_ == QLatin1Char('O')   ? writer.writeEmployerCertificate(paramText_)
            : mode_ == QLatin1Char('E') ? writer.writeSimplifiedEmployment(paramText_)
                                        : writer.writeIncapacityRecord(paramText_);
        lines = form.lines;
        personFormFileName_ = form.fileName;
        target = personFormFileName_;
        eFile_->setText(target);
        eFile_->setToolTip(target);
        kind = Kind::Xml;
        break;
    }
    case u'S':
        lines = efiling::RehabStatisticWriter(dm.adoPeldany).write(paramText_);
        target = rehabFileName_;
        break;
    case u'o':
        lines = efiling::HoursSummaryWriter(dm.adoPeldany).write(periodText_);
        target = hoursFileName_;
        break;
    default:
        throw efiling::ReturnError(QStringLiteral("Ehhez a módhoz nincs író; fájl nem készült."));
    }
    pbFolyam_->setValue(pbFolyam_->maximum());
    lNev_->clear();
    lHatra_->setText(QStringLiteral("A gyűjtés vége, az xml fájl felírása folyik"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (kind == Kind::Text)
        efiling::SaveBytes(target, efiling::TextFileBytes(lines));
    else
        efiling::SaveCheckedXml(target, lines,
                                kind == Kind::Utf8Xml ? efiling::FileEncoding::Utf8
                                                      : efiling::FileEncoding::Windows1250);
    finishRun(target);
    return true;
}

void Tf08xml::Write1212(QStringList& lines)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az állomány írásához nincs adatkapcsolat."));
    bool yearOk = false;
    bool monthOk = false;
    const int year = Year.toInt(&yearOk);
    const int month = Month.toInt(&monthOk);
    if (!yearOk || !monthOk || year < 1900 || month < 1 || month > 12)
        throw efiling::ReturnError(QStringLiteral("Az 1212-es bevallás éve és hónapja nincs megadva."));
    efiling::ReturnPeriod period = efiling::ReturnPeriod::of(year, month);
    if (!FirstDay.trimmed().isEmpty())
        period.firstDay = FirstDay.trimmed();
    if (!LastDay.trimmed().isEmpty())
        period.lastDay = LastDay.trimmed();
    efiling::Form1212Writer(dm.adoPeldany).write(lines, period);
}
