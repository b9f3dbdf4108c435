/*
 * Shows one day row, looked up by its id, and writes back a single value, the hours to post. Init
 * loads the row and remembers the id in id_; save sends the edited text with that id and closes.
 * Init must therefore come before save, while cancelling closes the window without writing.
 */
#include "reference/schedules/TfIdokeret_sor.h"

#include "core/session/DataModule.h"
#include "core/text/DateRoutines.h"
#include "core/ui/KeyFilter.h"
#include "platform/data/Query.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/schedules/ScheduleWidgets.h"
#include "reference/schedules/TimeFrames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString noConnection = QStringLiteral("Az időkerethez nincs adatkapcsolat.");
}

TfIdokeret_sor::TfIdokeret_sor(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), lDolgozo_(new QLabel(this)), lNev_(new QLabel(this)),
      lKeret_(new QLabel(this)), lDatum_(new QLabel(this)), lTervezett_(new QLabel(this)),
      lLedolgozott_(new QLabel(this)), eOrateny_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfIdokeret_sor"));
    setWindowTitle(QStringLiteral("Időkeret napja"));
    eOrateny_->setObjectName(QStringLiteral("eOrateny"));
    eOrateny_->setMaxLength(8);
    // Both separators are listed because save turns a comma into a point, while Init fills the
    // field with a point.
    KeyFilter::install(eOrateny_, KeyFilter::digits + QStringLiteral(".,"), true);
    auto* grid = new QGridLayout(this);
    const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("Dolgozó :"), lDolgozo_},
                                                   {QStringLiteral("Név :"), lNev_},
                                                   {QStringLiteral("Időkeret :"), lKeret_},
                                                   {QStringLiteral("Dátum :"), lDatum_},
                                                   {QStringLiteral("Tervezett óra :"), lTervezett_},
                                                   {QStringLiteral("Ledolgozott óra :"), lLedolgozott_},
                                                   {QString(), eOrateny_}};
    // After the loop row holds the next free line, 7 for the seven entries, and the button panel
    // goes there across both columns.
    int row = 0;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    lNev_->setMinimumWidth(260);
    auto* buttons = new platform::AcceptPanel(QStringLiteral("btnOk"), QStringLiteral("btnMegsem"), this);
    grid->addWidget(buttons, row, 0, 1, 2);
    connect(buttons, &platform::AcceptPanel::acceptClicked, this, platform::guarded([this] { save(); }));
    connect(buttons, &platform::AcceptPanel::cancelClicked, this, &QWidget::close);
}

// Loads the row with one query. An id that finds nothing leaves the labels and the editor as they
// were.
void TfIdokeret_sor::Init(int dayRowId)
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    beginSetUp();
    id_ = dayRowId;
    // The LEFT JOINs keep the day row in the result even when its person, frame or zrk_tido row is
    // absent. The fields are read by position below, so a change to the column list has to be
    // carried over to the indexes.
    platform::Query q(
        dm.adoPeldany,
        QStringLiteral("SELECT k.szemely, k.nev, a.azonosito, a.azonosito_nev, w.ev, w.honap, w.nap, "
                       "w.ora, w.orateny, t.ora FROM zrk_wtido w LEFT JOIN zrk_kszt k ON k.szem_id = "
                       "w.szem_id LEFT JOIN zrk_ik_apa a ON a.id = w.ik_apa_id LEFT JOIN zrk_tido t ON "
                       "t.id = w.tido_id WHERE w.id = :id"));
    q.bind(QStringLiteral("id"), dayRowId);
    q.open();
    if (q.isEmpty())
        return;
    lDolgozo_->setText(q.field(0).asString());
    lNev_->setText(q.field(1).asString());
    lKeret_->setText(q.field(2).asString() + QLatin1Char(' ') + q.field(3).asString());
    lDatum_->setText(DateText(QDate(q.field(4).asInt(), q.field(5).asInt(), q.field(6).asInt())));
    // Three hour values lie close together: 7 is w.ora, 8 is w.orateny, the editable one, and 9 is
    // t.ora from the joined row.
    lTervezett_->setText(schedules::hoursText(q.field(7).asFloat()));
    lLedolgozott_->setText(schedules::hoursText(q.field(9).asFloat()));
    // The editor shows two decimals even for whole hours: 8 appears as "8.00" here but as "8" in
    // the labels.
    eOrateny_->setText(QString::number(q.field(8).asFloat(), 'f', 2));
    eOrateny_->setFocus();
}

void TfIdokeret_sor::save()
{
    TDataModule1& dm = context_.requireDataModule(noConnection);
    // No id source is passed, unlike in the other frame windows, so setHoursToPost can't count on
    // drawing new ids here.
    TimeFrames(dm.adoPeldany, {})
        .setHoursToPost(id_,
                        QString(eOrateny_->text()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    close();
}
