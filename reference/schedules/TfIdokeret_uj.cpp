/*
 * Creates a working-time frame for one person from a kind and a start date. Choosing or typing a
 * code loads the kind's name and length, and from these recompute derives the end date, hours and
 * days; a new start date repeats that last step. save looks up the kind and plans the days again
 * from what the fields hold, so the figures on show are for the user and aren't what gets stored.
 * Init must come first, as planning and saving use the person it sets.
 */
#include "reference/schedules/TfIdokeret_uj.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/TimeFrames.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString noConnection = QStringLiteral("Az időkerethez nincs adatkapcsolat.");

// Gives TimeFrames the data module's id source. The lambda refers to dm, so the object is meant
// for use within one call and not for keeping.
TimeFrames frames(TDataModule1& dm)
{
    return TimeFrames(dm.adoPeldany, [&dm] { return dm.NextId(); });
}

} // namespace

// The code field starts with a word, not a number, so its toInt fails and save refuses until a
// kind has been given.
TfIdokeret_uj::TfIdokeret_uj(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lSzemely_(new QLabel(this)), lNev_(new QLabel(this)),
      dbgKeretek_(schedules::makeGrid(QStringLiteral("dbgKeretek"),
                                      {QStringLiteral("Kód"), QStringLiteral("Név"), QStringLiteral("Kezdet"),
                                       QStringLiteral("Vég"), QStringLiteral("Napok"), QStringLiteral("Óra")},
                                      this)),
      eKod_(new QLineEdit(QStringLiteral("Válasszon"), this)), eKodNev_(new QLineEdit(this)),
      eHonap_(new QLineEdit(this)), deKezdet_(new QDateEdit(this)), deVege_(new QDateEdit(this)),
      eKeretOra_(new QLineEdit(this)), eKeretNap_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfIdokeret_uj"));
    setWindowTitle(QStringLiteral("Új időkeret"));
    lSzemely_->setObjectName(QStringLiteral("lSzemely"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    eKod_->setObjectName(QStringLiteral("eKod"));
    eKodNev_->setObjectName(QStringLiteral("eKodNev"));
    eHonap_->setObjectName(QStringLiteral("eHonap"));
    deKezdet_->setObjectName(QStringLiteral("deKezdet"));
    deVege_->setObjectName(QStringLiteral("deVege"));
    eKeretOra_->setObjectName(QStringLiteral("eKeretOra"));
    eKeretNap_->setObjectName(QStringLiteral("eKeretNap"));
    for (QDateEdit* d : {deKezdet_, deVege_}) {
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        d->setCalendarPopup(true);
    }
    // These four are filled from the kind or the plan and can't be typed into. The code and both
    // dates remain editable.
    for (QLineEdit* e : {eKodNev_, eHonap_, eKeretOra_, eKeretNap_})
        e->setReadOnly(true);
    eKodNev_->setMinimumWidth(260);
    eHonap_->setFixedWidth(50);
    dbgKeretek_->setMinimumSize(560, 150);
    dbgKeretek_->setColumnWidth(1, 180);

    auto* pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("btnKod"));
    pick->setFixedWidth(30);
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one captioned line and moves row on; the lambda works on the local grid and row, so
    // lines appear in the order of the calls. The length line needs a layout in place of a widget
    // and is therefore added by hand, with its own ++row.
    const auto add = [&](const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    add(QStringLiteral("Kód  "), eKod_, pick);
    add(QStringLiteral("Név  "), eKodNev_);
    auto* months = new QHBoxLayout;
    months->addWidget(eHonap_);
    months->addWidget(new QLabel(QStringLiteral("hónap"), this));
    months->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Az időszak hossza : "), this), row, 0);
    grid->addLayout(months, row, 1);
    ++row;
    add(QStringLiteral("Kezdet  "), deKezdet_);
    add(QStringLiteral("Vég  "), deVege_);
    add(QStringLiteral("Keret (Óra)  "), eKeretOra_);
    add(QStringLiteral("Keret (Nap)  "), eKeretNap_);

    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk"), QStringLiteral("btnMegsem"), this);
    auto* person = new QHBoxLayout;
    person->addWidget(lSzemely_);
    person->addWidget(lNev_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(person);
    layout->addWidget(dbgKeretek_);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(pick, &QPushButton::clicked, this, platform::guarded([this] { chooseKind(); }));
    connect(eKod_, &QLineEdit::editingFinished, this, platform::guarded([this] { kindChanged(); }));
    // Just the start date is watched. recompute sets the end date itself, so watching that too
    // would make it call itself.
    connect(deKezdet_, &QDateEdit::dateChanged, this, platform::guarded([this] { recompute(); }));
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

// Prepares the dialog for a person and can run again on the same object: saved_ is reset and the
// list is cleared before it is filled.
void TfIdokeret_uj::Init(int personId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    personId_ = personId;
    saved_ = false;
    // 2000-01-01 is what an untouched QDateEdit holds, so the default is set on first use and a
    // start date chosen earlier is kept. Settings of 2024 and 5 would give 2024-05-01.
    if (!deKezdet_->date().isValid() || deKezdet_->date() == QDate(2000, 1, 1)) {
        // Without the block, dateChanged would run recompute, which reports an error while the
        // length field is still empty.
        const QSignalBlocker block(deKezdet_);
        deKezdet_->setDate(QDate(dm.GetSetting(QStringLiteral("PWNAPEV")).toInt(),
                                 dm.GetSetting(QStringLiteral("PWNAPHO")).toInt(), 1));
    }
    dbgKeretek_->setRowCount(0);
    QList<TimeFrames::Frame> list = frames(dm).frames(personId);
    for (const TimeFrames::Frame& f : list)
        schedules::addRow(
            dbgKeretek_, f.id,
            {QString::number(f.code), f.name, f.startDate.toString(QStringLiteral("yyyy.MM.dd.")),
             DateText(f.startDate.addDays(f.days)), QString::number(f.days), schedules::hoursText(f.hours)});
}

void TfIdokeret_uj::setPerson(int number, const QString& name)
{
    lSzemely_->setText(QString::number(number));
    lNev_->setText(name);
}

// setText doesn't emit editingFinished, so the kind has to be loaded by an explicit call after the
// pick.
void TfIdokeret_uj::chooseKind()
{
    eKod_->setText(TfAltszur::Pick(context_, QStringLiteral("IDOKERET"), eKod_->text()));
    kindChanged();
}

// Runs after a pick and when the user leaves the code field. Text that isn't a number keeps the
// former name and length, and recompute then works with those.
void TfIdokeret_uj::kindChanged()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    bool ok = false;
    const int code = eKod_->text().trimmed().toInt(&ok);
    if (ok) {
        const TimeFrames::Kind kind = frames(dm).kind(code);
        eKodNev_->setText(kind.name);
        eHonap_->setText(kind.months);
    }
    recompute();
}

// Needs a whole number in the length field; otherwise it shows an error and leaves the end date
// and the figures alone. An end date set by hand is overwritten here.
void TfIdokeret_uj::recompute()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    bool ok = false;
    const int months = eHonap_->text().trimmed().toInt(&ok);
    if (!ok) {
        context_.dialogs().error(QStringLiteral("'%1' nem érvényes egész szám.").arg(eHonap_->text()));
        return;
    }
    const QDate end = MonthEnd(months, deKezdet_->date());
    deVege_->setDate(end);
    const auto plan = frames(dm).plan(personId_, deKezdet_->date(), end);
    eKeretOra_->setText(schedules::hoursText(plan.hours));
    eKeretNap_->setText(QString::number(plan.dayCount()));
}

// Stores the frame and closes, or reports the lack of a kind and leaves the dialog open with its
// input.
void TfIdokeret_uj::save()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    bool ok = false;
    const int code = eKod_->text().trimmed().toInt(&ok);
    const TimeFrames timeFrames = frames(dm);
    // A code that isn't a number gives an empty Kind, so one test for code 0 covers both cases.
    const TimeFrames::Kind kind = ok ? timeFrames.kind(code) : TimeFrames::Kind{};
    if (kind.code == 0) {
        context_.dialogs().error(QStringLiteral("Nincs kiválasztva az időkeret fajtája."));
        return;
    }
    const QDate end = deVege_->date();
    // Planned anew for the dates now in the fields, because the end date can be edited without
    // recompute running.
    timeFrames.create(personId_, kind, deKezdet_->date(), end,
                      timeFrames.plan(personId_, deKezdet_->date(), end));
    // Set after create has returned: if that throws, saved_ stays false and the dialog isn't
    // closed.
    saved_ = true;
    close();
}
