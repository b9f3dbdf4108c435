/*
 * Turns the grid and first field already present in the person window into the entry sheet page,
 * then keeps the grid, the fields below it and `rows_` in step. When a person is shown, `load`
 * reads the rows and fills the grid; a change of the current cell leads to `showRow`, which puts
 * that row's values into the fields. The window's save calls `save`, which stores the selected row
 * only. Grid row n stands for `rows_[n]` throughout, so the two must keep the same order.
 */
#include "personnel/presets/EntrySheetPage.h"

#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/presets/ListPageRows.h"
#include "personnel/record/NamedFields.h"
#include "personnel/record/TfSzt1.h"
#include "platform/ui/ErrorGuard.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The grid is looked up by name on each use, and callers handle a null result.
QTableWidget* sheetGrid(TfSzt1& window)
{
    return namedfields::child<QTableWidget>(window, QStringLiteral("dbgBelepo"));
}

} // namespace

EntrySheetPage::EntrySheetPage(TfSzt1& window, const WindowContext& context)
    : QObject(&window), window_(window), context_(context)
{
    // The fields must exist before the signals are connected, because `load` and `showRow` write
    // to them.
    build();
    connect(&window, &TfSzt1::personShown, this, platform::guarded([this] { load(); }));
    if (QTableWidget* grid = sheetGrid(window))
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    window.setPageSave(TfSzt1::SavePage::EntrySheet, [this] { return save(); });
}

// Creates a fresh `EntrySheet` per use, so connection and user id are those of the moment of the
// call.
EntrySheet EntrySheetPage::sheet()
{
    return EntrySheet(context_.dataModule->adoPeldany, UserIdText());
}

void EntrySheetPage::build()
{
    QTableWidget* grid = sheetGrid(window_);
    auto* layout = grid ? qobject_cast<QGridLayout*>(grid->parentWidget()->layout()) : nullptr;
    auto* first = namedfields::child<QLineEdit>(window_, QStringLiteral("eABelep"));
    // Without the grid layout or the first field nothing is built. `fields_` then stays empty,
    // which makes `save` return without storing.
    if (!layout || !first)
        return;
    grid->setColumnCount(6);
    grid->setHorizontalHeaderLabels({QStringLiteral("Sor"), QStringLiteral("Szöveg"), QStringLiteral("A"),
                                     QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    for (int c = 2; c < 6; ++c)
        grid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The grid goes first, the row's fields below it.
    layout->removeWidget(grid);
    // Grid and first field are taken out of their old cells because both get a new place in the
    // same layout; the widgets themselves live on.
    layout->removeWidget(first);
    if (auto* label = window_.findChild<QLabel*>(QStringLiteral("lABelep")))
        layout->removeWidget(label);
    grid->setMinimumWidth(640);
    layout->addWidget(grid, 0, 0, 1, 4);

    // Adds a title and, beside it, an empty label that it returns for the value. The value label's
    // name is derived from the title's: "lSorBelep" gives "lSorBelepErtek".
    const auto caption = [&](const QString& text, const QString& name, int row) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        layout->addWidget(l, row, 0);
        auto* value = new QLabel;
        value->setObjectName(name + QStringLiteral("Ertek"));
        layout->addWidget(value, row, 1, 1, 3);
        return value;
    };
    code_ = caption(QStringLiteral("Sor :"), QStringLiteral("lSorBelep"), 1);
    text_ = caption(QStringLiteral("Szöveg :"), QStringLiteral("lSzovegBelep"), 2);
    const std::pair<const char*, const char*> columns[] = {{"A oszlop :", "eABelep"},
                                                           {"B oszlop :", "eBBelep"},
                                                           {"C oszlop :", "eCBelep"},
                                                           {"D oszlop :", "eDBelep"},
                                                           {"Hónap :", "eHoBelep"}};
    // Row 0 holds the grid and rows 1 and 2 the captions, so the five fields take rows 3 to 7.
    int row = 3;
    for (const auto& [title, name] : columns) {
        // Column A reuses the field the window already has; the other four fields are created
        // here.
        QLineEdit* field = QString::fromLatin1(name) == QLatin1String("eABelep") ? first : new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setMaxLength(QString::fromLatin1(name) == QLatin1String("eHoBelep") ? 2 : 12);
        field->setAlignment(Qt::AlignRight);
        auto* label = field == first ? window_.findChild<QLabel*>(QStringLiteral("lABelep")) : new QLabel;
        if (!label)
            label = new QLabel;
        label->setText(QString::fromUtf8(title));
        auto* status = new QLabel;
        // Drops the leading "e" of the field's name, so "eABelep" gets the status label
        // "lAllapotABelep".
        status->setObjectName(QStringLiteral("lAllapot") + QString::fromLatin1(name).mid(1));
        layout->addWidget(label, row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(status, row, 2);
        if (field != first) {
            // The sheet's own fields start the edit as the record's tracked fields do.
            connect(field, &QLineEdit::textEdited, this, [this] {
                if (window_.editState().fieldChanged())
                    window_.ApplyEditState();
            });
        }
        // The order matters: index 0 to 3 are the amounts A to D and index 4 is the month, and
        // both `showRow` and `save` address the fields by these positions.
        fields_ << field;
        statuses_ << status;
        ++row;
    }
    // The loop leaves `row` at 8, the first free row, which takes up the spare height and keeps
    // the fields together at the top.
    layout->setRowStretch(row, 1);
}

void EntrySheetPage::load()
{
    kept_.personShown(window_.personId());
    QTableWidget* grid = sheetGrid(window_);
    if (!grid)
        return;
    const int person = window_.personId();
    // With no stored person the list is emptied, so rows of the person shown before do not remain.
    rows_ = person > 0 ? sheet().rows(person, window_.year()) : QList<EntrySheetRow>();
    QList<QStringList> cells;
    for (const EntrySheetRow& s : std::as_const(rows_))
        cells << QStringList{s.code, s.text, s.amounts[0], s.amounts[1], s.amounts[2], s.amounts[3]};
    // The amounts right-aligned.
    window_.loadQuietly([&] { showListRows(grid, cells, kept_, 2); });
    // Called directly because the grid signals only a change of the current cell. If the same cell
    // stays current after a reload, the fields would otherwise keep the old values.
    showRow(grid->currentRow());
}

// Accepts any row number: -1 or one past the list clears the texts and disables the fields. The
// fields are set inside `loadQuietly`, as the grid is in `load`.
void EntrySheetPage::showRow(int row)
{
    kept_.shown(row);
    window_.loadQuietly([&] {
        const bool has = row >= 0 && row < rows_.size();
        const EntrySheetRow s = has ? rows_.at(row) : EntrySheetRow{};
        if (code_)
            code_->setText(s.code);
        if (text_)
            text_->setText(s.text);
        for (int i = 0; i < fields_.size(); ++i) {
            // A default `EntrySheetRow` has its flags set to true, so `has` must be tested as
            // well; otherwise the fields would be open with no row selected.
            const bool fillable = has && (i < 4 ? s.fillable[i] : s.monthFillable);
            fields_.at(i)->setText(i < 4 ? s.amounts[i] : s.month);
            fields_.at(i)->setEnabled(fillable);
            statuses_.at(i)->setText(has ? EntrySheet::statusText(fillable) : QString());
        }
    });
}

// Having no row selected, or no fields built, is not a failure: it returns true and stores
// nothing.
bool EntrySheetPage::save()
{
    QTableWidget* grid = sheetGrid(window_);
    const int row = grid ? grid->currentRow() : -1;
    if (row < 0 || row >= rows_.size() || fields_.size() < 5)
        return true;
    // Sends the text of all five fields, disabled ones included, because `store` overwrites every
    // column. A disabled field still holds the value `showRow` loaded, so that value is written
    // back.
    sheet().store(window_.personId(), window_.year(), rows_.at(row).code,
                  {fields_[0]->text(), fields_[1]->text(), fields_[2]->text(), fields_[3]->text()},
                  fields_[4]->text());
    kept_.shown(row);
    return true;
}
