/*
 * Collects year, identifier and name for a new calendar and passes them to CalendarData. The OK
 * button acts as the gate: Init closes it, yearChanged alone can open it, and create runs from its
 * click. Only the year's signal starts the check, so the identifier and the name have to be filled
 * in before the year is changed.
 */
#include "reference/calendar/TfPszakFelv.h"

#include "core/session/DataModule.h"
#include "platform/ui/ErrorGuard.h"
#include "reference/calendar/CalendarData.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TfPszakFelv::TfPszakFelv(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), eEv_(new QSpinBox(this)), eAzonosito_(new QSpinBox(this)),
      eNev_(new QLineEdit(this)), lLetezo_(new QLabel(this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("TfPszakFelv"));
    setWindowTitle(QStringLiteral("fPszakFelv"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    eEv_->setObjectName(QStringLiteral("eEv"));
    eEv_->setRange(2005, 9999);
    eAzonosito_->setObjectName(QStringLiteral("eAzonosito"));
    eAzonosito_->setRange(0, 999999);
    eNev_->setObjectName(QStringLiteral("eNev"));
    eNev_->setMaxLength(60);
    lLetezo_->setObjectName(QStringLiteral("lLetezo"));
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Év"), this), 0, 0);
    layout->addWidget(eEv_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Azonosító :"), this), 1, 0);
    layout->addWidget(eAzonosito_, 1, 1);
    layout->addWidget(lLetezo_, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("A munkarend megnevezése :"), this), 2, 0);
    layout->addWidget(eNev_, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    layout->addLayout(buttons, 3, 0, 1, 3);

    connect(eEv_, &QSpinBox::valueChanged, this, platform::guarded([this] { yearChanged(); }));
    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { create(); }));
    connect(bMegsem_, &QPushButton::clicked, this, &QDialog::reject);
    Init();
}

void TfPszakFelv::Init()
{
    {
        // The block keeps yearChanged from running here, where a reused dialog would still hold
        // the identifier and name of its last use and could start a lookup with them.
        const QSignalBlocker block(eEv_);
        eEv_->setValue(2005);
    }
    eAzonosito_->setValue(0);
    eNev_->setText(QStringLiteral("Munkarend neve"));
    eNev_->setEnabled(true);
    lLetezo_->clear();
    bRendben_->setEnabled(false);
}

void TfPszakFelv::yearChanged()
{
    // Closed first, so every early return below leaves it disabled.
    bRendben_->setEnabled(false);
    lLetezo_->clear();
    const int year = eEv_->value();
    const int id = eAzonosito_->value();
    // The name needs at least 5 characters; the default text set by Init, with 14, passes
    // unchanged. Without a data module the check can't be made and the button stays off.
    if (year <= 2004 || id <= 0 || eNev_->text().length() <= 4 || !context_.dataModule)
        return;
    const CalendarData calendar(context_.dataModule->adoPeldany);
    if (calendar.calendarExists(year, id)) {
        // The name of the calendar holding the identifier is shown, and the name field stays
        // locked until a later check finds the identifier free or Init runs.
        lLetezo_->setText(calendar.calendarName(year, id));
        eNev_->setEnabled(false);
        return;
    }
    eNev_->setEnabled(true);
    bRendben_->setEnabled(true);
}

void TfPszakFelv::create()
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("A munkarend felviteléhez nincs adatkapcsolat."));
    // NextId goes in as a callable, so this method draws no id itself. An exception from the
    // creation skips accept.
    CalendarData(dm.adoPeldany)
        .createNamedCalendar(eEv_->value(), eAzonosito_->value(), eNev_->text(),
                             [&dm] { return dm.NextId(); });
    accept();
}
