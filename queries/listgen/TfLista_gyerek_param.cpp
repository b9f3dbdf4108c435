/*
 * Translates a list's page parameters into two pairs of radio buttons and an indent field, and
 * back again on accept. Init reads the stored values and must come before the window is shown, as
 * it also sets the listId_ used for saving. No copy of the loaded values is kept, so the widgets
 * are the only state between reading and saving.
 */
#include "queries/listgen/TfLista_gyerek_param.h"

#include "core/ui/KeyFilter.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListParameters.h"
#include "queries/listgen/TdataSzerk.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui = listgen::ui;

namespace {

// The box becomes the parent of both buttons, which makes them exclusive within the pair. Under
// one common parent all four would exclude each other, and orientation and type could not be
// chosen separately.
QGroupBox* choice(const QString& title, const QString& name, QRadioButton* first, QRadioButton* second)
{
    auto* box = new QGroupBox(title);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

// Created without a parent; the layout in choice() hands the button over to its group box.
QRadioButton* radio(const QString& text, const QString& name)
{
    auto* rb = new QRadioButton(text);
    rb->setObjectName(name);
    return rb;
}

} // namespace

TfLista_gyerek_param::TfLista_gyerek_param(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), rbAllo_(radio(QStringLiteral("Álló"), QStringLiteral("rbAllo"))),
      rbFekvo_(radio(QStringLiteral("Fekvő"), QStringLiteral("rbFekvo"))),
      rbTeteles_(radio(QStringLiteral("Tételes"), QStringLiteral("rbTeteles"))),
      rbOsszesen_(radio(QStringLiteral("Összesen"), QStringLiteral("rbOsszesen"))), eBal_(new QLineEdit)
{
    setObjectName(QStringLiteral("TfLista_gyerek_param"));
    setWindowTitle(QStringLiteral("Paraméterek"));
    eBal_->setObjectName(QStringLiteral("eBal"));
    // Two characters limit a typed number to 99.
    eBal_->setMaxLength(2);
    eBal_->setFixedWidth(48);
    KeyFilter::install(eBal_, KeyFilter::digits, true);
    auto* lines = new QGroupBox(QStringLiteral(" Több soros kijelzés "));
    lines->setObjectName(QStringLiteral("gbTobbsor"));
    auto* linesLayout = new QFormLayout(lines);
    linesLayout->addRow(QStringLiteral("Bal oldali eltolás"), eBal_);
    auto* panel = new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { bRendbenClick(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    // Adding the boxes to this layout gives them, and the buttons inside them, to the window,
    // which then deletes them.
    layout->addWidget(choice(QStringLiteral(" Tájolás "), QStringLiteral("rgTajol"), rbAllo_, rbFekvo_));
    layout->addWidget(choice(QStringLiteral(" Típus "), QStringLiteral("rgTipus"), rbTeteles_, rbOsszesen_));
    layout->addWidget(lines);
    layout->addWidget(panel);
}

void TfLista_gyerek_param::Init(int listId)
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    listId_ = listId;
    const listgen::ListParams params = listgen::ListParameters(engine.connection()).read(listId);
    // "Fekvő" only for 'F': the run prints every other orientation portrait.
    (params.landscape ? rbFekvo_ : rbAllo_)->setChecked(true);
    (params.totalsOnly ? rbOsszesen_ : rbTeteles_)->setChecked(true);
    eBal_->setText(QString::number(params.indent));
}

void TfLista_gyerek_param::bRendbenClick()
{
    // The order is landscape, totalsOnly, indent, matching the fields Init reads. Asking one
    // button of each pair is enough, since the other is its opposite. An empty indent converts to
    // 0, and "07" is saved as 7.
    listgen::ListParameters(ui::Engine(context_).connection())
        .save(listId_, {rbFekvo_->isChecked(), rbOsszesen_->isChecked(), eBal_->text().trimmed().toInt()});
    // Comes after the save, so a save that throws keeps the window and its settings on screen.
    close();
}
