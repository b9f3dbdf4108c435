/*
 * Builds a two-page tab dialog and loads its version data anew whenever it is shown. The
 * constructor lays out the widgets and installs the dialog as event filter on the areas where a
 * click closes it. showEvent then loads the data if the context has a data module, goes to the
 * first page, sets the picture and centres the box. Later window activations pass through event to
 * the same activated step, which resets the page and picture but does not reload the data.
 */
#include "core/status/TfNevjegy.h"

#include "core/session/DataModule.h"
#include "core/status/AboutFigures.h"
#include "core/status/Pictures.h"
#include "core/ui/WindowPlacement.h"
#include "platform/ui/ErrorGuard.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Each value follows its caption after one blank.
QString valueText(const QString& value)
{
    return QLatin1Char(' ') + value;
}

} // namespace

// panel_ has to be initialised before the picture and the value labels, which take it as parent;
// members are initialised in the order the header declares them, so that order matters. panel_ and
// lbValtozasok_ start without a parent and get their owner when the tab and the layout take them
// in.
TfNevjegy::TfNevjegy(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), pages_(new QTabWidget(this)), panel_(new QFrame),
      picture_(new QLabel(panel_)), eProgramVerzio_(namedLabel("eProgramVerzio", {}, panel_)),
      eKiadas_(namedLabel("eKiadas", {}, panel_)),
      eAdatbazisVerzio_(namedLabel("eAdatbazisVerzio", {}, panel_)),
      eValtasIdeje_(namedLabel("eValtasIdeje", {}, panel_)), lbValtozasok_(new QListWidget)
{
    setObjectName(QStringLiteral("TfNevjegy"));
    setWindowTitle(QStringLiteral("Névjegy"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    pages_->setObjectName(QStringLiteral("pcNevjegy"));
    panel_->setObjectName(QStringLiteral("pNevjegy"));
    picture_->setObjectName(QStringLiteral("iKep"));
    lbValtozasok_->setObjectName(QStringLiteral("lbValtozasok"));

    auto* maker = new QVBoxLayout;
    maker->addWidget(namedLabel("lKeszito", makerName, panel_));
    maker->addWidget(namedLabel("lKeszitoCim", makerAddress, panel_));
    maker->addWidget(namedLabel("lKeszitoTelefon", makerPhone, panel_));
    maker->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture_);
    top->addLayout(maker, 1);

    auto* versions = new QGridLayout;
    versions->addWidget(
        namedLabel("lProgramVerzio", QStringLiteral("Zolvatrix1.exe verziószáma :  "), panel_), 0, 0);
    versions->addWidget(eProgramVerzio_, 0, 1);
    versions->addWidget(namedLabel("lKiadas", QStringLiteral("A verzió kiadás ideje :  "), panel_), 1, 0);
    versions->addWidget(eKiadas_, 1, 1);
    versions->addWidget(namedLabel("lAdatbazisVerzio", QStringLiteral("Az adabázis verziószáma :  "), panel_),
                        2, 0);
    versions->addWidget(eAdatbazisVerzio_, 2, 1);
    versions->addWidget(namedLabel("lValtasIdeje", QStringLiteral("A verzióváltás ideje :"), panel_), 3, 0);
    versions->addWidget(eValtasIdeje_, 3, 1);
    versions->setColumnStretch(1, 1);

    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->addLayout(top);
    panelLayout->addLayout(versions);

    auto* changesPage = new QWidget;
    changesPage->setObjectName(QStringLiteral("tsValtozasok"));
    auto* changesLayout = new QVBoxLayout(changesPage);
    changesLayout->addWidget(lbValtozasok_);
    pages_->addTab(panel_, QStringLiteral("Névjegy"));
    pages_->addTab(changesPage, QStringLiteral("Verziós változások"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    // The window follows its layout's size hint and cannot be resized by the user, so this minimum
    // also sets a lower bound for the size of the whole box.
    lbValtozasok_->setMinimumSize(420, 220);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a dialog border: no resizing

    closeOnClick(panel_);
    // findChildren searches the whole panel, so it covers the picture, the maker's lines, the
    // captions and the values. It must run after all of them exist; a label added to the panel
    // later would not react to a click.
    for (QLabel* label : panel_->findChildren<QLabel*>())
        closeOnClick(label);
    // Mouse presses on the entries of a list go to its viewport, not to the list widget itself.
    // The scroll bars are separate widgets without the filter, so a long list can still be
    // scrolled without closing the box.
    closeOnClick(lbValtozasok_->viewport());
}

void TfNevjegy::closeOnClick(QWidget* widget)
{
    widget->installEventFilter(this);
}

// Handles a press of any mouse button on a widget given to closeOnClick. Returning true stops the
// event there, so a press on the list selects no entry; other events go on as usual.
bool TfNevjegy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// All figures are read before the first label changes, so a thrown error leaves the previous texts
// and list in place.
void TfNevjegy::Load(TDataModule1& dm)
{
    const AboutFigures f = ReadAboutFigures(dm.adoPeldany);
    eProgramVerzio_->setText(valueText(f.programVersion));
    eKiadas_->setText(valueText(f.versionDate));
    eAdatbazisVerzio_->setText(valueText(f.databaseVersion));
    eValtasIdeje_->setText(valueText(f.versionTime));
    // Each showing loads again, and addItems appends, so without clearing the changes would be
    // listed twice the second time.
    lbValtozasok_->clear();
    lbValtozasok_->addItems(f.changes);
}

// Without a data module the box still opens, with the version fields and the list unfilled. Load
// can throw, and an exception must not escape from a Qt event handler, so it runs inside
// runGuarded.
void TfNevjegy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (TDataModule1* dm = context_.dataModule)
        platform::runGuarded([this, dm] { Load(*dm); });
    // Centred once the versions, the list and the picture are in: they decide its size.
    activated();
    CentreOnScreen(*this);
}

// Returning to the box from another window counts as an activation too, so a user who was reading
// the change list finds the first page again. The event still goes to QDialog for its normal
// handling.
bool TfNevjegy::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QDialog::event(event);
}

// Called from showEvent as well as on activation, because the picture has to be in place before
// the box is measured for centring.
void TfNevjegy::activated()
{
    pages_->setCurrentIndex(0);
    picture_->setPixmap(AboutPicture());
}
