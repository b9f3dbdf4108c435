/*
 * Builds a read-only grid of captions and bold value labels and fills it from one StatusFigures
 * snapshot. The constructor creates the labels with no text and files each value label in values_
 * under its object name. Init reads the figures through the data module's adoPeldany connection,
 * calls beginSetUp and then lets fill write the texts by those same names. The label names are
 * therefore the link between constructor and fill, and a change on one side needs the same change
 * on the other. The figures are not refreshed while the window is open; another Init is needed for
 * that.
 */
#include "core/status/TfAllapot.h"

#include "core/session/DataModule.h"
#include "core/ui/WindowPlacement.h"
#include "platform/data/DbError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QLabel* caption(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TfAllapot::TfAllapot(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), bVissza_(new QPushButton(QStringLiteral("Vissza"), this))
{
    setObjectName(QStringLiteral("TfAllapot"));
    setWindowTitle(QStringLiteral("Állapot"));
    bVissza_->setObjectName(QStringLiteral("bVissza"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    // Adds one full row: the caption in column 0 and the value across columns 1 to 3. It captures
    // row by reference and advances it, so rows placed by hand between two calls must advance the
    // same counter or the next call lands on top of them.
    const auto line = [&](const QString& captionName, const QString& text, const QString& valueName) {
        grid->addWidget(caption(captionName, text, this), row, 0);
        grid->addWidget(addValue(valueName), row, 1, 1, 3);
        ++row;
    };
    line(QStringLiteral("lCegnev"), QStringLiteral("Cégnév : "), QStringLiteral("eCegnev"));
    line(QStringLiteral("lCim"), QStringLiteral("Cím : "), QStringLiteral("eCim"));
    // The period takes two rows built by hand, because year and month have a second caption in
    // column 1 and their value in column 2. The year shares row 2 with the period caption, the
    // month follows in row 3, and the helper continues at row 4.
    grid->addWidget(caption(QStringLiteral("lIdoszak"), QStringLiteral("Számfejtés időszaka : "), this), row,
                    0);
    grid->addWidget(caption(QStringLiteral("lEv"), QStringLiteral("Év : "), this), row, 1);
    grid->addWidget(addValue(QStringLiteral("eEv")), row, 2);
    ++row;
    grid->addWidget(caption(QStringLiteral("lHonap"), QStringLiteral("Hónap : "), this), row, 1);
    grid->addWidget(addValue(QStringLiteral("eHonap")), row, 2);
    ++row;
    line(QStringLiteral("lFelvett"), QStringLiteral("Felvett munkavállalók száma : "),
         QStringLiteral("eFelvett"));
    line(QStringLiteral("lAktiv"), QStringLiteral("Aktív állományon belüliek"), QStringLiteral("eAktiv"));
    line(QStringLiteral("lSzamfejtett"), QStringLiteral("ebből számfejtett : "),
         QStringLiteral("eSzamfejtett"));
    line(QStringLiteral("lNemSzamfejtett"), QStringLiteral("nem számfejtett :"),
         QStringLiteral("eNemSzamfejtett"));
    line(QStringLiteral("lEsetiben"), QStringLiteral("esetiben számfejtett : "), QStringLiteral("eEsetiben"));
    line(QStringLiteral("lUtolsoKifsz"), QStringLiteral("Utolsó lezárt kifizetés szám : "),
         QStringLiteral("eUtolsoKifsz"));
    line(QStringLiteral("lLezaratlan"), QStringLiteral("Lezáratlan jogcímek száma : "),
         QStringLiteral("eLezaratlan"));
    line(QStringLiteral("lLezaratlanEseti"), QStringLiteral("Lezáratlan - esetiben : "),
         QStringLiteral("eLezaratlanEseti"));
    line(QStringLiteral("lAdatbazisNev"), QStringLiteral("Adadtbázis neve : "),
         QStringLiteral("eAdatbazisNev"));
    line(QStringLiteral("lAdatbazisMeret"), QStringLiteral("Adadtbázis mérete : "),
         QStringLiteral("eAdatbazisMeret"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bVissza_);
    grid->addLayout(buttons, row, 0, 1, 4);
    // Column 3 holds no widget of its own, just the ends of the spanning values, so without a
    // minimum width it would add no room for long names and addresses.
    grid->setColumnMinimumWidth(3, 160);

    connect(bVissza_, &QPushButton::clicked, this, &TfAllapot::close);
}

// Creates a value label and registers it in values_ under the name it also carries as object name.
// Names must be unique, since a second insert under the same name would replace the first label
// and leave it without text. The window owns the label; the hash holds a plain pointer.
QLabel* TfAllapot::addValue(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    values_.insert(name, label);
    return label;
}

// Takes the data module from the context and passes it to the other overload. The text handed over
// says that the state cannot be read because there is no data connection.
void TfAllapot::Init()
{
    Init(context_.requireDataModule(QStringLiteral("Az állapot nem olvasható: nincs adatkapcsolat.")));
}

void TfAllapot::Init(TDataModule1& dm)
{
    // Read before the window counts as open: a failed read leaves no open window behind.
    const StatusFigures figures = ReadStatusFigures(dm.adoPeldany);
    beginSetUp();
    fill(figures);
}

// Copies the snapshot into the labels; counts are written as plain digits without grouping. An
// empty lastClosedPayment leaves its field blank, while a count of zero shows as 0.
void TfAllapot::fill(const StatusFigures& f)
{
    // The name must be one the constructor gave to addValue: value() returns a null pointer for an
    // unknown key, and setText is called on it unchecked.
    const auto set = [this](const char* name, const QString& text) {
        values_.value(QString::fromLatin1(name))->setText(text);
    };
    set("eCegnev", f.companyName);
    set("eCim", f.address);
    set("eEv", f.year);
    set("eHonap", f.month);
    set("eFelvett", QString::number(f.persons));
    set("eAktiv", QString::number(f.active));
    set("eSzamfejtett", QString::number(f.calculated));
    set("eNemSzamfejtett", QString::number(f.notCalculated));
    set("eEsetiben", QString::number(f.adHocCalculated));
    set("eUtolsoKifsz", f.lastClosedPayment);
    set("eLezaratlan", QString::number(f.openItems));
    set("eLezaratlanEseti", QString::number(f.openAdHocItems));
    set("eAdatbazisNev", f.databaseName);
    set("eAdatbazisMeret", f.databaseSize);
}

// Plain text labels pass a mouse press on to their parent, so a click on a caption or a value
// arrives here as well as one on the background. The button handles its own press and closes the
// window through its clicked signal instead.
void TfAllapot::mousePressEvent(QMouseEvent* event)
{
    TaskWindow::mousePressEvent(event);
    close();
}

// Centring needs the final frame size, which depends on the texts fill has set, so it is done here
// and not in the constructor.
void TfAllapot::windowShown()
{
    CentreOnScreen(*this);
}
