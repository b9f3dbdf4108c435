/*
 * Hooks the saves of the person record's pages to its window and holds the logic of the dated
 * series page. A series save reads the typed entry and the row mode from the window, then either
 * deletes a row or validates, stores and recomputes through DatedSeries. The hire and page saves
 * are connected by their own functions from the same entry point.
 */
#include "personnel/saves/RecordSaveHooks.h"

#include "core/picklist/TfAltszur.h"
#include "core/session/DataModule.h"
#include "core/session/SessionState.h"
#include "personnel/record/TfSzt1.h"
#include "personnel/saves/DatedSeries.h"
#include "personnel/saves/HireHooks.h"
#include "personnel/saves/PageSaveHooks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// "Rendben" of the "Idősoros" page: adds, modifies or deletes a row of the chosen series and
// recomputes the series.
bool saveSeries(TfSzt1& window, const WindowContext& context)
{
    TDataModule1& dm = *context.dataModule;
    DatedSeries series(
        dm.adoPeldany, [&dm] { return dm.NextId(); }, UserIdText());
    const int person = window.personId();
    const SeriesEntry entry = window.seriesValues();
    const QString type = DatedSeries::typeOf(entry.typeIndex);
    const EditState::RowMode mode = window.editState().rowMode();
    const int rowId = entry.rowId;

    if (mode == EditState::RowMode::DeleteRow) {
        // The last row of a series is not deleted: with one row left the count test fails before
        // the question is asked. A refused or declined deletion still returns true, as a finished
        // one does.
        if (rowId != 0 && series.count(person, type) > 1 &&
            context.dialogs().confirm(DatedSeries::confirmDeleteMessage))
            series.remove(person, type, rowId);
        return true;
    }

    const QString& codeText = entry.code;
    const QDate& start = entry.from;
    // Any mode other than delete and modify counts as adding.
    const bool adding = mode != EditState::RowMode::ModifyRow;
    const DatedSeries::Check check = series.validate(
        person, type, codeText, start, window.currentRecord().person.date(QStringLiteral("belep")), adding);
    if (check != DatedSeries::Check::Ok) {
        // The check's result picks the field to refuse: a missing or unknown code points to the
        // code field, any other result to the start date.
        const bool codeWrong =
            check == DatedSeries::Check::CodeMissing || check == DatedSeries::Check::UnknownCode;
        window.refuseField(codeWrong ? window.fields().seriesCode : window.fields().seriesFrom,
                           DatedSeries::messageOf(check));
        return false;
    }
    // Row id 0 asks for a new row, so adding passes 0 even when the entry carries the id of a
    // chosen row.
    const QString failure = series.store(person, type, adding ? 0 : rowId, codeText.trimmed().toInt(), start);
    if (!failure.isEmpty())
        context.dialogs().error(failure);
    // Runs after a reported store failure too, so the series is recomputed on both paths.
    series.recompute(person, type);
    return true;
}

// "..." of the code field: the pick list of the chosen series' codes.
void pickSeriesCode(TfSzt1& window, const WindowContext& context)
{
    static const QString kinds[] = {QStringLiteral("KIFH"), QStringLiteral("SZERV"), QStringLiteral("FEOR")};
    const int type = window.fields().seriesType->currentIndex();
    QLineEdit* code = window.fields().seriesCode;
    // A combo box with nothing chosen has index -1; that and any index above 2 fall back to the
    // first kind, which keeps the array access in range.
    code->setText(TfAltszur::Pick(context, kinds[type >= 0 && type < 3 ? type : 0], code->text()));
}

} // namespace

void ConnectRecordSaves(TfSzt1& window, const WindowContext& context)
{
    // Without a data module no save is connected, which is why saveSeries can dereference it
    // unchecked.
    if (!context.dataModule)
        return;
    // The context is captured by value because the hook outlives this call; the window is captured
    // by reference and has to outlive its hooks.
    window.setPageSave(TfSzt1::SavePage::Series, [&window, context] { return saveSeries(window, context); });
    QObject::connect(window.fields().seriesPick, &QPushButton::clicked, &window,
                     [&window, context] { platform::runGuarded([&] { pickSeriesCode(window, context); }); });
    ConnectHireSaves(window, context);
    ConnectPageSaves(window, context);
}
