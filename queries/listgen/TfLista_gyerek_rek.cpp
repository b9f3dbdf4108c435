/*
 * Edits one column of a list and hands the result to ListColumns for saving. Init() reads the
 * record into loaded_ and copies it to the widgets; from then on the widgets carry the edits while
 * loaded_ keeps the state as read, and accepting passes both to save(). Resetting puts default
 * values into some widgets but writes nothing. The caller learns from result() whether a save went
 * through, and since Init() is what clears that flag, it has to run again before the window is
 * reused.
 */
#include "queries/listgen/TfLista_gyerek_rek.h"

#include "core/text/TextRoutines.h"
#include "core/ui/KeyFilter.h"
#include "core/ui/WidgetRoutines.h"
#include "platform/ui/AcceptPanel.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "queries/listgen/EditorWindows.h"
#include "queries/listgen/ListColumns.h"
#include "queries/listgen/TdataSzerk.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using listgen::ColumnInput;
namespace ui = listgen::ui;

// loaded_ starts as an empty record, not a null pointer, because Init() assigns into it with
// *loaded_. The widgets are children of the window, so Qt deletes them with it and the raw
// pointers need no cleanup.
TfLista_gyerek_rek::TfLista_gyerek_rek(const WindowContext& context, QWidget* parent)
    : TaskWindow(parent), context_(context), loaded_(std::make_unique<listgen::ColumnRecord>()),
      lLista_(ui::BoldLabel(QStringLiteral("lLista"), this)),
      lForras_(ui::BoldLabel(QStringLiteral("lForras"), this)),
      lMezo_(ui::BoldLabel(QStringLiteral("lMezo"), this)),
      cbLathat_(new QCheckBox(QStringLiteral("Listán látszik"), this)),
      cbNyom_(new QCheckBox(QStringLiteral("Nyomtatási előnézeten látszik"), this)),
      cbOsszes_(new QCheckBox(QStringLiteral("Öszesen"), this)),
      cbJobbra_(new QCheckBox(QStringLiteral("Jobbra igazít"), this)),
      cbUjsor_(new QCheckBox(QStringLiteral("Új sorba"), this)),
      eFejlec_(ui::TextField(QStringLiteral("eFejlec"), QStringLiteral("zrk_lista_gyerek"),
                             QStringLiteral("fejlec"), this)),
      eHossz_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TfLista_gyerek_rek"));
    setWindowTitle(QStringLiteral("Lista mező"));
    cbLathat_->setObjectName(QStringLiteral("cbLathat"));
    cbNyom_->setObjectName(QStringLiteral("cbNyom"));
    cbOsszes_->setObjectName(QStringLiteral("cbOsszes"));
    cbJobbra_->setObjectName(QStringLiteral("cbJobbra"));
    cbUjsor_->setObjectName(QStringLiteral("cbUjsor"));
    eFejlec_->setMinimumWidth(260);
    eHossz_->setObjectName(QStringLiteral("eHossz"));
    // Two characters and digits only, so the largest width that can be entered is 99.
    eHossz_->setMaxLength(2);
    eHossz_->setFixedWidth(48);
    // The width takes digits only; Delete and typing over a selection still change it.
    KeyFilter::install(eHossz_, KeyFilter::digits, false);

    auto* names = new QFormLayout;
    names->addRow(QStringLiteral("Lista :"), lLista_);
    names->addRow(QStringLiteral("Forrás :"), lForras_);
    names->addRow(QStringLiteral("Mező :"), lMezo_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fejlec"), eFejlec_);
    form->addRow(QStringLiteral("Szélesség"), eHossz_);

    QPushButton* reset = platform::NamedButton(QStringLiteral("Alapállapot"), QStringLiteral("Button3"));
    connect(reset, &QPushButton::clicked, this, platform::guarded([this] { Button3Click(); }));
    auto* panel = new platform::AcceptPanel(QStringLiteral("bRendben"), QStringLiteral("bMegsem"), this);
    connect(panel, &platform::AcceptPanel::acceptClicked, this,
            platform::guarded([this] { bRendbenClick(); }));
    connect(panel, &platform::AcceptPanel::cancelClicked, this, [this] {
        result_ = false;
        close();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(reset);
    bottom->addWidget(panel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    for (QCheckBox* box : {cbLathat_, cbNyom_, cbOsszes_})
        layout->addWidget(box);
    layout->addLayout(form);
    layout->addWidget(cbJobbra_);
    layout->addWidget(cbUjsor_);
    layout->addLayout(bottom);
}

// Defined here and not in the header: the unique_ptr needs the complete ColumnRecord to delete it,
// and the header only forward-declares that type.
TfLista_gyerek_rek::~TfLista_gyerek_rek() = default;

void TfLista_gyerek_rek::Init(int listId, int columnId)
{
    TdataSzerk& engine = ui::Engine(context_);
    beginSetUp();
    result_ = false;
    *loaded_ = listgen::ListColumns(engine.connection()).column(columnId);
    // A record that carries no list id takes the caller's, so that save() gets a record tied to a
    // list. An id that was read wins over the parameter.
    if (loaded_->listId == 0)
        loaded_->listId = listId;
    lLista_->setText(loaded_->listName);
    lForras_->setText(loaded_->sourceName);
    lMezo_->setText(loaded_->fieldName);
    cbLathat_->setChecked(loaded_->shown);
    cbNyom_->setChecked(loaded_->preview);
    cbOsszes_->setChecked(loaded_->totalled);
    cbUjsor_->setChecked(loaded_->wrap);
    cbJobbra_->setChecked(loaded_->right);
    eFejlec_->setText(loaded_->caption);
    // Cut to the two characters the field holds: a stored "120" would show as "12".
    eHossz_->setText(loaded_->width.left(2));
    // Only numeric fields can be totalled; a disabled box keeps (and saves) its loaded state.
    cbOsszes_->setEnabled(IsNumericType(loaded_->fieldType));
}

void TfLista_gyerek_rek::bRendbenClick()
{
    // With no column loaded there is nothing to update, so accepting just closes, and result_
    // stays false from Init().
    if (loaded_->id == 0) {
        close();
        return;
    }
    ColumnInput input;
    input.shown = cbLathat_->isChecked();
    input.preview = cbNyom_->isChecked();
    input.totalled = cbOsszes_->isChecked();
    input.right = cbJobbra_->isChecked();
    input.wrap = cbUjsor_->isChecked();
    input.caption = eFejlec_->text();
    input.width = eHossz_->text();
    // A missing caption or width keeps the window open, with the cursor in the field to fill in
    // and nothing saved.
    switch (input.missing()) {
    case ColumnInput::Missing::Caption:
        context_.dialogs().information(ui::required);
        SafeFocus(eFejlec_);
        return;
    case ColumnInput::Missing::Width:
        context_.dialogs().information(ui::required);
        SafeFocus(eHossz_);
        return;
    case ColumnInput::Missing::None:
        break;
    }
    listgen::ListColumns(ui::Engine(context_).connection()).save(*loaded_, input);
    // Set after save() has returned: if it throws, result_ stays false and the window stays open
    // with the edits.
    result_ = true;
    close();
}

void TfLista_gyerek_rek::Button3Click()
{
    // The defaults are looked up by the column's id. Caption, width and the two layout boxes are
    // replaced, while shown, preview and totalled keep what the user set. Nothing is stored until
    // the window is accepted.
    const listgen::ColumnDefaults d =
        listgen::ListColumns(ui::Engine(context_).connection()).defaults(loaded_->id);
    eFejlec_->setText(d.caption);
    eHossz_->setText(d.width.left(2));
    cbJobbra_->setChecked(d.right);
    // Wrapping is switched off outright; it is not taken from the defaults.
    cbUjsor_->setChecked(false);
}
