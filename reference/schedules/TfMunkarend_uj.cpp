/*
 * Serves two jobs with one form, told apart by id_: 0 creates a schedule with its days, another
 * value renames that schedule. Init has to run before each showing, as it sets id_, resets the
 * fields and locks those that a rename does not write. Saving checks the fields, then the
 * uniqueness of the number, and writes only when both pass. The dialog is accepted after the
 * write, so the caller can take Accepted as the sign to reload.
 */
#include "reference/schedules/TfMunkarend_uj.h"

#include "core/session/DataModule.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/WorkSchedules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString noConnection = QStringLiteral("A munkarendhez nincs adatkapcsolat.");
const QString required = QStringLiteral("Kötelező kitölteni !");

double fieldNumber(const QLineEdit* field)
{
    return QString(field->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

} // namespace

TfMunkarend_uj::TfMunkarend_uj(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), eAzonosito_(new QLineEdit(this)), eNev_(new QLineEdit(this)),
      cbHasznalt_(new QCheckBox(this)), deKezdet_(new QDateEdit(this)), cbJelleg_(new QComboBox(this)),
      eOra_(new QLineEdit(this)), eKeret_(new QLineEdit(this)), eNapok_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfMunkarend_uj"));
    setWindowTitle(QStringLiteral("Új munkarend felvitele"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    eAzonosito_->setObjectName(QStringLiteral("eAzonosito"));
    // Ten digits go beyond the range of a 32-bit int, so save reads this field with toLongLong.
    eAzonosito_->setMaxLength(10);
    KeyFilter::install(eAzonosito_, KeyFilter::digits, true);
    eNev_->setObjectName(QStringLiteral("eNev"));
    eNev_->setMaxLength(60);
    eNev_->setMinimumWidth(320);
    cbHasznalt_->setObjectName(QStringLiteral("cbHasznalt"));
    deKezdet_->setObjectName(QStringLiteral("deKezdet"));
    deKezdet_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    deKezdet_->setCalendarPopup(true);
    cbJelleg_->setObjectName(QStringLiteral("cbJelleg"));
    eOra_->setObjectName(QStringLiteral("eOra"));
    eOra_->setMaxLength(4);
    // Both decimal signs may be typed because fieldNumber accepts either.
    KeyFilter::install(eOra_, KeyFilter::digits + QStringLiteral(".,"), true);
    // These two take whole numbers only, as save reads them with toInt.
    for (QLineEdit* e : {eKeret_, eNapok_}) {
        e->setMaxLength(3);
        KeyFilter::install(e, KeyFilter::digits, true);
    }
    eKeret_->setObjectName(QStringLiteral("eKeret"));
    eNapok_->setObjectName(QStringLiteral("eNapok"));

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{
        {QStringLiteral("Azonositó :"), eAzonosito_}, {QStringLiteral("Név :"), eNev_},
        {QStringLiteral("Használt :"), cbHasznalt_},  {QStringLiteral("Kezdet"), deKezdet_},
        {QStringLiteral("Jelleg"), cbJelleg_},        {QStringLiteral("Óra (1 napra)"), eOra_},
        {QStringLiteral("Keret (Óra)"), eKeret_},     {QStringLiteral("Keret (Nap)"), eNapok_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk"), QStringLiteral("btnMegsem"), this);
    // Takes the button out of Qt's auto-default handling, by which Enter in a field could press it
    // and save a half-filled form.
    buttons->acceptButton()->setAutoDefault(false);
    // After the eight fields in rows 0 to 7 the counter stands at 8, so the panel lands below
    // them, across both columns.
    grid->addWidget(buttons, row, 0, 1, 2);
    setLayout(grid);
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QDialog::reject);
}

void TfMunkarend_uj::Init(int scheduleId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // The id source refers to dm by reference, which is fine here because the schedules object
    // does not outlive this call.
    const WorkSchedules schedules(dm.adoPeldany, [&dm] { return dm.NextId(); });
    id_ = scheduleId;
    setWindowTitle(id_ == 0 ? QStringLiteral("Új munkarend felvitele")
                            : QStringLiteral("Munkarend módosítása"));
    // The same dialog object may be used again, so the fields are reset before anything is loaded
    // and nothing of the previous schedule remains.
    eAzonosito_->clear();
    eNev_->clear();
    cbHasznalt_->setChecked(false);
    // Proposes the first day of the month held in the settings: 2024 and 3 give 2024.03.01.
    // QDateEdit ignores an invalid date, so settings that do not form one leave the previous date
    // in place.
    deKezdet_->setDate(QDate(dm.GetSetting(QStringLiteral("PWNAPEV")).toInt(),
                             dm.GetSetting(QStringLiteral("PWNAPHO")).toInt(), 1));
    // A 0 counts as missing in save, so a new schedule cannot be stored until real figures are
    // entered.
    for (QLineEdit* e : {eOra_, eKeret_, eNapok_})
        e->setText(QStringLiteral("0"));
    // Without the clearing, each Init would add the kinds once more.
    cbJelleg_->clear();
    for (const WorkSchedules::Kind& kind : schedules.kinds())
        cbJelleg_->addItem(kind.entry());
    cbJelleg_->setCurrentIndex(cbJelleg_->count() > 0 ? 0 : -1);
    if (id_ != 0) {
        const WorkSchedules::Schedule s = schedules.schedule(id_);
        eAzonosito_->setText(QString::number(s.number));
        eNev_->setText(s.name);
        cbHasznalt_->setChecked(s.used == QLatin1String("I"));
        const WorkSchedules::Day first = schedules.firstDay(id_);
        // An id of 0 means that the schedule has no first day; the defaults set above then stay.
        if (first.id != 0) {
            deKezdet_->setDate(first.date);
            eOra_->setText(schedules::hoursText(first.hours));
            eKeret_->setText(QString::number(first.budget.toInt()));
            eNapok_->setText(QString::number(first.length.toInt()));
        }
    }
    // A rename passes only the number, the name and the used flag to the database. The other
    // fields are therefore open for a new schedule only and otherwise just show values.
    const bool isNew = id_ == 0;
    for (QWidget* w :
         {static_cast<QWidget*>(deKezdet_), static_cast<QWidget*>(cbJelleg_), static_cast<QWidget*>(eOra_),
          static_cast<QWidget*>(eKeret_), static_cast<QWidget*>(eNapok_)})
        w->setEnabled(isNew);
    eAzonosito_->setFocus();
}

void TfMunkarend_uj::save()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    const WorkSchedules schedules(dm.adoPeldany, [&dm] { return dm.NextId(); });
    platform::Dialogs& dialogs = context_.dialogs();
    // The order is that of the form, and the loop stops at the first missing field, so the user
    // gets one message at a time with the focus where the entry is needed. For the hours, budget
    // and length an empty field and a 0 are the same.
    const QList<std::pair<QWidget*, bool>> checks{
        {eAzonosito_, eAzonosito_->text().trimmed().isEmpty()},
        {eNev_, eNev_->text().trimmed().isEmpty()},
        {deKezdet_, !deKezdet_->date().isValid()},
        {eOra_, fieldNumber(eOra_) == 0},
        {eKeret_, eKeret_->text().toInt() == 0},
        {eNapok_, eNapok_->text().toInt() == 0},
    };
    for (const auto& [field, missing] : checks)
        if (missing) {
            dialogs.information(required);
            SafeFocus(field);
            return;
        }
    const qint64 code = eAzonosito_->text().toLongLong();
    // The schedule's own id goes along so that keeping its number in a rename is not taken for a
    // clash with itself.
    if (schedules.numberTaken(code, id_)) {
        dialogs.information(QStringLiteral("Már van ilyen azonosítójú munkarend !"));
        SafeFocus(eAzonosito_);
        return;
    }
    if (id_ == 0) {
        WorkSchedules::NewSchedule s;
        s.number = code;
        s.name = eNev_->text();
        s.used = cbHasznalt_->isChecked();
        s.start = deKezdet_->date();
        // The combo box holds only texts made by entry() in Init, and kindOfEntry turns the chosen
        // one back into the kind.
        s.kind = WorkSchedules::kindOfEntry(cbJelleg_->currentText());
        s.hours = fieldNumber(eOra_);
        s.budget = eKeret_->text().toInt();
        s.length = eNapok_->text().toInt();
        // Should create throw, id_ stays 0 and accept is not reached, so the dialog remains a
        // creating one and the user can try again.
        id_ = schedules.create(s);
    } else {
        schedules.rename(id_, code, eNev_->text(), cbHasznalt_->isChecked());
    }
    accept();
}
