/*
 * Asks for a source list and a new name, then has the catalogue make the copy. Init() must run
 * before the window is shown, since it fills the choice and clears the last outcome. The caller
 * reads that outcome through ResultId() after closing; it is the copy's id only when the copy
 * succeeded.
 */
#include "queries/listgen/TfLista_fej_masol.h"

#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListCatalogue.h"
#include "queries/listgen/TdataSzerk.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using listgen::ListCatalogue;
namespace ui = listgen::ui;

TfLista_fej_masol::TfLista_fej_masol(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), cbMit_(new QComboBox(this)),
      eMire_(ui::UpperCaseField(QStringLiteral("eMire"), QStringLiteral("zrk_lista_fej"),
                                QStringLiteral("nev"), this)),
      lId_(ui::IdLabel(QStringLiteral("lId"), this))
{
    setObjectName(QStringLiteral("TfLista_fej_masol"));
    setWindowTitle(QStringLiteral("Lista másolása"));
    cbMit_->setObjectName(QStringLiteral("cbMit"));
    cbMit_->setMinimumWidth(460);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Mit"), cbMit_);
    form->addRow(QStringLiteral("Mire"), eMire_);
    auto* panel = new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { bRendbenClick(); }));
    // No copy is made, and ResultId() gives back the caller's default.
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] {
        confirmed_ = false;
        close();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lId_);
    layout->addWidget(panel);
}

void TfLista_fej_masol::Init()
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    // Cleared at every start, so closing the window by other means than the buttons also counts as
    // not confirmed.
    confirmed_ = false;
    copyId_ = 0;
    ui::ShowId(lId_, 0, context_);
    cbMit_->clear();
    // listIds_ runs parallel to the entries of the box: the entry at index i belongs to
    // listIds_.at(i), so both are cleared and filled together.
    listIds_.clear();
    for (const listgen::CatalogueRow& row : ListCatalogue(engine.connection(), engine.idSource()).lists()) {
        cbMit_->addItem(row.name);
        listIds_ << row.id;
    }
    cbMit_->setCurrentIndex(listIds_.isEmpty() ? -1 : 0);
    eMire_->clear();
    SafeFocus(cbMit_);
}

// Each failed check shows a message, moves the focus to the field concerned and leaves the window
// open for another try.
void TfLista_fej_masol::bRendbenClick()
{
    TdataSzerk& engine = ui::Engine(context_);
    ListCatalogue lists(engine.connection(), engine.idSource());
    platform::Dialogs& dialogs = context_.dialogs();
    const int chosen = cbMit_->currentIndex();
    if (chosen < 0 || chosen >= listIds_.size()) {
        dialogs.information(ui::required);
        SafeFocus(cbMit_);
        return;
    }
    // The name is brought to its stored form before the checks, so " alap " is looked up and saved
    // as "ALAP", and blanks alone count as missing.
    const QString name = eMire_->text().trimmed().toUpper();
    if (name.isEmpty()) {
        dialogs.information(ui::required);
        SafeFocus(eMire_);
        return;
    }
    if (lists.nameTaken(name, 0)) {
        dialogs.information(ListCatalogue::duplicateName);
        SafeFocus(eMire_);
        return;
    }
    // confirmed_ is set only after the copy: if copying throws, the window stays open and
    // ResultId() still gives the default.
    copyId_ = lists.copy(listIds_.at(chosen), name);
    ui::ShowId(lId_, copyId_, context_);
    confirmed_ = true;
    close();
}
