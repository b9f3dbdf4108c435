/*
 * Fills a year list and a period list from PeriodYears and keeps the pair the user accepts. Init
 * must run before each showing, because it reloads both lists and clears the confirmation flag.
 * Accepting stores the choice and closes the window, after which choosePeriod returns the stored
 * values together with the flag.
 */
#include "efiling/picker/Tf08datum.h"

#include "core/session/DataModule.h"
#include "efiling/picker/PeriodYears.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

Tf08datum::Tf08datum(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), cbEv_(new QComboBox(this)), cbHo_(new QComboBox(this)),
      bRendben_(new QPushButton(QStringLiteral("Rendben"), this)),
      bMegsem_(new QPushButton(QStringLiteral("Mégsem"), this))
{
    setObjectName(QStringLiteral("Tf08datum"));
    setWindowTitle(QStringLiteral("Dátum"));
    cbEv_->setObjectName(QStringLiteral("cbEv"));
    cbHo_->setObjectName(QStringLiteral("cbHo"));
    cbEv_->setEditable(false);
    cbHo_->setEditable(false);
    cbEv_->setMinimumWidth(90);
    cbHo_->setMinimumWidth(140);
    bRendben_->setObjectName(QStringLiteral("bRendben"));
    bMegsem_->setObjectName(QStringLiteral("bMegsem"));

    auto* layout = new QGridLayout(this);
    auto* ev = new QLabel(QStringLiteral("Év"), this);
    ev->setBuddy(cbEv_);
    auto* ho = new QLabel(QStringLiteral("Hónap"), this);
    ho->setBuddy(cbHo_);
    layout->addWidget(ev, 0, 0);
    layout->addWidget(cbEv_, 0, 1);
    layout->addWidget(ho, 1, 0);
    layout->addWidget(cbHo_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bRendben_);
    buttons->addWidget(bMegsem_);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(bRendben_, &QPushButton::clicked, this, platform::guarded([this] { bRendbenClick(); }));
    connect(bMegsem_, &QPushButton::clicked, this, &QWidget::close);
}

void Tf08datum::Init(int year, int period, int kind)
{
    TDataModule1& dm =
        context_.requireDataModule(QStringLiteral("Az időszak választásához nincs adatkapcsolat."));
    beginSetUp();
    // Only the flag is reset; year_ and period_ keep the last accepted choice. Closing the window
    // without "Rendben" therefore leaves the flag false.
    confirmed_ = false;
    cbEv_->clear();
    cbHo_->clear();
    const QList<int> years = efiling::PeriodYears::years(dm.adoPeldany, kind);
    for (int y : years)
        cbEv_->addItem(QString::number(y));
    if (!years.isEmpty())
        cbEv_->setCurrentIndex(efiling::PeriodYears::yearIndex(years, year));
    // periods() would return month names for an unknown kind, so the period list is left empty
    // here and "Rendben" can only warn.
    if (kind < 0 || kind > 3)
        return;
    cbHo_->addItems(efiling::PeriodYears::periods(kind));
    cbHo_->setCurrentIndex(efiling::PeriodYears::periodIndex(kind, period));
}

void Tf08datum::bRendbenClick()
{
    bool ok = false;
    const int year = cbEv_->currentText().trimmed().toInt(&ok);
    // An empty year list gives an empty text, which toInt rejects. The window then stays open and
    // the stored choice is unchanged.
    if (!ok || cbHo_->currentIndex() < 0) {
        context_.dialogs().warning(QStringLiteral("Az \"Év\" listában nincs választható év: ehhez a "
                                                  "feladathoz még nincs adat az adatbázisban."));
        return;
    }
    year_ = year;
    // List positions count from 0 and periods from 1: the third entry, position 2, is stored as 3,
    // whether quarter or month.
    period_ = cbHo_->currentIndex() + 1;
    confirmed_ = true;
    close();
}

PeriodChoice Tf08datum::choosePeriod(int year, int period, int kind)
{
    Init(year, period, kind);
    showModal();
    // After a cancelled showing the year and period are those of an earlier confirmation, or 0, so
    // the caller must test the flag first.
    return {confirmed_, year_, period_};
}
