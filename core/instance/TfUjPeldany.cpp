/*
 * Lets the user pick another instance and hands the move to InstanceSwitch. Init reads the
 * permitted instances into pairs_ and fills the combo box in the same order, so a combo index is
 * also an index into pairs_. updateChoice enables the button for a permitted choice, and choose
 * performs the switch and records its result for Switched. OpenInstanceSwitch runs the whole
 * sequence and refuses while other forms are open.
 */
#include "core/instance/TfUjPeldany.h"

#include "core/instance/InstanceSwitch.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "core/ui/OpenForms.h"
#include "platform/data/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfUjPeldany::TfUjPeldany(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), eJelenlegi_(new QLineEdit(this)), cbUj_(new QComboBox(this)),
      bKilepes_(new QPushButton(QStringLiteral("Kilépés"), this)),
      bKivalasztas_(new QPushButton(QStringLiteral("Kiválasztás"), this))
{
    setObjectName(QStringLiteral("TfUjPeldany"));
    setWindowTitle(QStringLiteral("Példány váltás"));

    auto* lJelenlegi = new QLabel(QStringLiteral("Jelenlegi példány :"), this);
    lJelenlegi->setObjectName(QStringLiteral("lJelenlegi"));
    auto* lUj = new QLabel(QStringLiteral("Új példány :"), this);
    lUj->setObjectName(QStringLiteral("lUj"));
    eJelenlegi_->setObjectName(QStringLiteral("eJelenlegi"));
    eJelenlegi_->setReadOnly(true);
    eJelenlegi_->setMinimumWidth(260);
    cbUj_->setObjectName(QStringLiteral("cbUj"));
    lUj->setBuddy(cbUj_);
    bKilepes_->setObjectName(QStringLiteral("bKilepes"));
    bKivalasztas_->setObjectName(QStringLiteral("bKivalasztas"));
    bKivalasztas_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bKivalasztas_);
    buttons->addWidget(bKilepes_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lJelenlegi, 0, 0);
    layout->addWidget(eJelenlegi_, 0, 1);
    layout->addWidget(lUj, 1, 0);
    layout->addWidget(cbUj_, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);

    connect(cbUj_, &QComboBox::currentIndexChanged, this, &TfUjPeldany::updateChoice);
    connect(bKilepes_, &QPushButton::clicked, this, &TfUjPeldany::close);
    connect(bKivalasztas_, &QPushButton::clicked, this, platform::guarded([this] { choose(); }));
    // No instances are loaded yet, so this starts the button disabled.
    updateChoice();
}

void TfUjPeldany::Init()
{
    Init(context_.requireDataModule(QStringLiteral("A példányváltáshoz nincs adatkapcsolat.")));
}

void TfUjPeldany::Init(TDataModule1& dm)
{
    // The list is read before the window counts as open, so a failed read leaves no count behind.
    QList<InstancePair> pairs = InstanceSwitch(dm).instances();
    beginSetUp();
    dm_ = &dm;
    switched_ = false;
    // Replaced before the combo box is refilled, because clearing and adding items can trigger
    // updateChoice, which reads pairs_ by the combo index.
    pairs_ = std::move(pairs);
    cbUj_->clear();
    for (const InstancePair& pair : std::as_const(pairs_))
        cbUj_->addItem(pair.name);
    eJelenlegi_->setText(InstanceName());
    cbUj_->setCurrentIndex(pairs_.isEmpty() ? -1 : 0);
    // Called explicitly because the index may not have changed and then no signal comes, as when
    // the list was empty before and still is.
    updateChoice();
}

void TfUjPeldany::updateChoice()
{
    const int index = cbUj_->currentIndex();
    bKivalasztas_->setEnabled(index >= 0 && index < pairs_.size() &&
                              InstanceSwitch::mayChoose(pairs_.at(index)));
}

// Checks again what the button state already implies, so a call before Init or with a stale index
// does nothing. An outcome with a message still closes the window, with switched_ false. If
// switchTo throws, the lines after it are skipped: the window stays open and switched_ keeps the
// false set by Init.
void TfUjPeldany::choose()
{
    const int index = cbUj_->currentIndex();
    if (!dm_ || index < 0 || index >= pairs_.size() || !InstanceSwitch::mayChoose(pairs_.at(index)))
        return;
    const InstanceSwitch::Outcome outcome = InstanceSwitch(*dm_).switchTo(pairs_.at(index));
    if (!outcome.message.isEmpty())
        context_.dialogs().error(outcome.message);
    switched_ = outcome.switched;
    close();
}

// The check must precede Init, which counts this window as open itself.
bool OpenInstanceSwitch(TfUjPeldany& window)
{
    if (!NoOpenForms()) {
        window.context().dialogs().information(QStringLiteral("Átlépéshez zárja be az összes formot !"));
        return false;
    }
    window.Init();
    window.showModal();
    return window.Switched();
}
