/*
 * Edits a single day row of a work schedule. Init reads the day, reaches the schedule through it
 * for the heading labels, and remembers the row's id; save writes the kind, hours and budget back
 * to that id and accepts the dialog. Init must therefore come before each showing. Nothing is kept
 * between the two but the id and the contents of the fields.
 */
#include "reference/schedules/TfMunkarend_upd.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/KeyFilter.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/WorkSchedules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString noConnection = QStringLiteral("A munkarendhez nincs adatkapcsolat.");
}

TfMunkarend_upd::TfMunkarend_upd(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), lKod_(new QLabel(this)), lNev_(new QLabel(this)),
      lDatum_(new QLabel(this)), cbJelleg_(new QComboBox(this)), eOra_(new QLineEdit(this)),
      eKeret_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfMunkarend_upd"));
    setWindowTitle(QStringLiteral("Munkarend napjának módosítása"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    lKod_->setObjectName(QStringLiteral("lKod"));
    lNev_->setObjectName(QStringLiteral("lNev"));
    lDatum_->setObjectName(QStringLiteral("lDatum"));
    cbJelleg_->setObjectName(QStringLiteral("cbJelleg"));
    eOra_->setObjectName(QStringLiteral("eOra"));
    eOra_->setMaxLength(3);
    // Comma and dot are both let through, since save turns a comma into a dot before converting.
    KeyFilter::install(eOra_, KeyFilter::digits + QStringLiteral(".,"), true);
    eKeret_->setObjectName(QStringLiteral("eKeret"));
    eKeret_->setMaxLength(3);
    KeyFilter::install(eKeret_, KeyFilter::digits, true);

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("Kód"), lKod_},     {QStringLiteral("Név"), lNev_},
        {QStringLiteral("Dátum"), lDatum_}, {QStringLiteral("Jelleg"), cbJelleg_},
        {QStringLiteral("Óra"), eOra_},     {QStringLiteral("Keret (Óra)"), eKeret_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    lNev_->setMinimumWidth(300);
    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk"), QStringLiteral("btnMegsem"), this);
    buttons->acceptButton()->setAutoDefault(false);
    // The six captioned rows take 0 to 5, so the buttons go to row 6 and span both columns.
    grid->addWidget(buttons, row, 0, 1, 2);
    setLayout(grid);
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QDialog::reject);
}

void TfMunkarend_upd::Init(int dayId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const WorkSchedules schedules(dm.adoPeldany, [&dm] { return dm.NextId(); });
    id_ = dayId;
    const WorkSchedules::Day day = schedules.day(dayId);
    // The dialog is given only a day id, so the schedule can be looked up only after the day has
    // been read.
    const WorkSchedules::Schedule schedule = schedules.schedule(day.scheduleId);
    lKod_->setText(QString::number(schedule.number));
    lNev_->setText(schedule.name);
    lDatum_->setText(DateText(day.date));
    cbJelleg_->clear();
    // Stays 0 when no kind matches the day's, which selects the first entry.
    int current = 0;
    for (const WorkSchedules::Kind& kind : schedules.kinds()) {
        // The day keeps its kind as text and the list has numeric codes, so the comparison is made
        // on trimmed text: code 2 matches "2 ". The count is taken before the entry is added and
        // so equals the index it is about to get; a match on the third kind gives 2.
        if (QString::number(kind.code) == day.kind.trimmed())
            current = cbJelleg_->count();
        cbJelleg_->addItem(kind.entry());
    }
    // An index of -1 means no selection, the only valid choice for an empty list.
    cbJelleg_->setCurrentIndex(cbJelleg_->count() > 0 ? current : -1);
    eOra_->setText(schedules::hoursText(day.hours));
    eKeret_->setText(QString::number(day.budget.toInt()));
    // The budget belongs to the schedule as a whole and is changed on its first day only; on other
    // days the field just shows the figure.
    eKeret_->setEnabled(day.first);
    cbJelleg_->setFocus();
}

void TfMunkarend_upd::save()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const WorkSchedules schedules(dm.adoPeldany, [&dm] { return dm.NextId(); });
    // The kind is recovered from the entry text that Init put in the list. Hours of "7,5" become
    // 7.5, and an empty hours or budget field is passed on as 0.
    schedules.updateDay(id_, WorkSchedules::kindOfEntry(cbJelleg_->currentText()),
                        QString(eOra_->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                        eKeret_->text().toInt());
    // Reached only when the update did not throw, so after an error the dialog stays open with the
    // entries intact.
    accept();
}
