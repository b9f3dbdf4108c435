/*
 * Shows the header and footer of a list in two text fields and, on accept, hands the new texts to
 * ListHeaderFooter together with the state that was loaded. Init must run first, since it sets
 * listId_ and fills loaded_, and both are needed by the save. Cancel closes without writing.
 */
#include "queries/listgen/TfLista_gyerek_fejl.h"

#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListHeaderFooter.h"
#include "queries/listgen/TdataSzerk.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui = listgen::ui;

// loaded_ is allocated at once, so Init can assign through the pointer and it is never null. Both
// fields are set up from the same table column, zrk_lista_lec.szoveg.
TfLista_gyerek_fejl::TfLista_gyerek_fejl(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), loaded_(std::make_unique<listgen::HeaderFooter>()),
      eFejlec_(ui::TextField(QStringLiteral("eFejlec"), QStringLiteral("zrk_lista_lec"),
                             QStringLiteral("szoveg"), this)),
      eLablec_(ui::TextField(QStringLiteral("eLablec"), QStringLiteral("zrk_lista_lec"),
                             QStringLiteral("szoveg"), this)),
      lFejId_(ui::IdLabel(QStringLiteral("lFejId"), this)),
      lLabId_(ui::IdLabel(QStringLiteral("lLabId"), this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_fejl"));
    setWindowTitle(QStringLiteral("Fejléc / Lábléc"));
    for (QLineEdit* e : {eFejlec_, eLablec_})
        e->setMinimumWidth(640);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Fejléc"), this), 0, 0);
    grid->addWidget(eFejlec_, 0, 1);
    grid->addWidget(lFejId_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Lábléc"), this), 1, 0);
    grid->addWidget(eLablec_, 1, 1);
    grid->addWidget(lLabId_, 1, 2);
    auto* panel = new platform::AcceptPanel(QStringLiteral("Button1"), QStringLiteral("Button2"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { Button1Click(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] { close(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(panel);
}

// Must be defined where HeaderFooter is complete, because unique_ptr cannot delete a type that is
// only forward-declared.
TfLista_gyerek_fejl::~TfLista_gyerek_fejl() = default;

void TfLista_gyerek_fejl::Init(int listId)
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    listId_ = listId;
    *loaded_ = listgen::ListHeaderFooter(engine.connection(), engine.idSource()).read(listId);
    eFejlec_->setText(loaded_->header.text);
    eLablec_->setText(loaded_->footer.text);
    // Header and footer each have an id of their own, shown beside their fields.
    ui::ShowId(lFejId_, loaded_->header.id, context_);
    ui::ShowId(lLabId_, loaded_->footer.id, context_);
}

void TfLista_gyerek_fejl::Button1Click()
{
    TdataSzerk& engine = ui::Engine(context_);
    // loaded_ still holds the texts and ids as read by Init, so save receives the old state and
    // the new texts side by side.
    listgen::ListHeaderFooter(engine.connection(), engine.idSource())
        .save(listId_, *loaded_, eFejlec_->text(), eLablec_->text());
    // Skipped if save throws, which leaves the window open with the typed texts in place.
    close();
}
