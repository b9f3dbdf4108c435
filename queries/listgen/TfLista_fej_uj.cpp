/*
 * Creates a list over a chosen source, or renames and redescribes an existing one, depending on
 * whether Init received 0 or a list id. Init has to run before the window is shown, because it
 * loads the sources, fills the fields and clears the outcome of the previous use. Accepting checks
 * the input, writes through ListCatalogue and only then sets confirmed_, which is what makes
 * ResultId return listId_ instead of the caller's default.
 */
#include "queries/listgen/TfLista_fej_uj.h"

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

TfLista_fej_uj::TfLista_fej_uj(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context),
      eNev_(ui::UpperCaseField(QStringLiteral("eNev"), QStringLiteral("zrk_lista_fej"), QStringLiteral("nev"),
                               this)),
      cbForras_(new QComboBox(this)),
      eLeiras_(ui::TextField(QStringLiteral("eLeiras"), QStringLiteral("zrk_lista_fej"),
                             QStringLiteral("leiras"), this)),
      lId_(ui::IdLabel(QStringLiteral("lId"), this))
{
    setObjectName(QStringLiteral("TfLista_fej_uj"));
    setWindowTitle(QStringLiteral("Új lista felvitele"));
    cbForras_->setObjectName(QStringLiteral("cbForras"));
    eNev_->setMinimumWidth(460);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Név"), eNev_);
    form->addRow(QStringLiteral("Forrás"), cbForras_);
    form->addRow(QStringLiteral("Leírás"), eLeiras_);
    auto* panel = new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { bRendbenClick(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] {
        confirmed_ = false;
        close();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lId_);
    layout->addWidget(panel);
}

// Defined here because the header only forward-declares ListSource, and destroying sources_ needs
// the complete type.
TfLista_fej_uj::~TfLista_fej_uj() = default;

ListCatalogue TfLista_fej_uj::catalogue() const
{
    TdataSzerk& engine = ui::Engine(context_);
    return ListCatalogue(engine.connection(), engine.idSource());
}

void TfLista_fej_uj::Init(int listId)
{
    ListCatalogue lists = catalogue();
    beginSetUp();
    confirmed_ = false;
    listId_ = listId;
    ui::ShowId(lId_, listId, context_);
    setWindowTitle(listId != 0 ? QStringLiteral("Lista módosítása") : QStringLiteral("Új lista felvitele"));
    // The combo shows names only, so its index is the link back to sources_; both must keep the
    // same order and length.
    sources_ = lists.sources();
    cbForras_->clear();
    for (const listgen::ListSource& s : sources_)
        cbForras_->addItem(s.name);
    cbForras_->setCurrentIndex(sources_.isEmpty() ? -1 : 0);
    eNev_->clear();
    eLeiras_->clear();
    cbForras_->setEnabled(listId == 0);
    if (listId != 0) {
        const listgen::CatalogueRow row = lists.list(listId);
        eNev_->setText(row.name);
        eLeiras_->setText(row.description);
        for (int i = 0; i < sources_.size(); ++i) {
            if (sources_.at(i).id == row.sourceId)
                cbForras_->setCurrentIndex(i);
        }
    }
    SafeFocus(eNev_);
}

void TfLista_fej_uj::bRendbenClick()
{
    ListCatalogue lists = catalogue();
    platform::Dialogs& dialogs = context_.dialogs();
    // The same trimmed, upper-case form is tested for duplicates and stored, so " abc " is
    // compared and saved as "ABC".
    const QString name = eNev_->text().trimmed().toUpper();
    // The name comes first in this list, so when both fields are blank the focus goes to the name.
    for (QLineEdit* field : {eNev_, eLeiras_}) {
        if (field->text().trimmed().isEmpty()) {
            dialogs.information(ui::required);
            SafeFocus(field);
            return;
        }
    }
    if (lists.nameTaken(name, listId_)) {
        dialogs.information(ListCatalogue::duplicateName);
        SafeFocus(eNev_);
        return;
    }
    if (listId_ != 0) {
        lists.rename(listId_, name, eLeiras_->text());
    } else {
        // The index is -1 when Init found no sources, and this test keeps it away from
        // sources_.at().
        const int source = cbForras_->currentIndex();
        if (source < 0 || source >= sources_.size()) {
            dialogs.information(QStringLiteral("Nincs választható forrás, a lista nem vehető fel."));
            return;
        }
        // Keeping the new id here lets ResultId hand it to the caller after the window has closed.
        listId_ = lists.create(name, sources_.at(source).id, eLeiras_->text());
        ui::ShowId(lId_, listId_, context_);
    }
    // Reached only after the write has returned; an exception from rename or create leaves
    // confirmed_ false and the window open.
    confirmed_ = true;
    close();
}
