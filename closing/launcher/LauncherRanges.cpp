/*
 * Lays out the range rows and the exit-date field in a grid and carries the range texts between
 * the widgets and a RangeTexts. Row r holds its ends at 2r and 2r + 1, so the units in row 2 have
 * texts 4 and 5. The members of LauncherRangeRows use their pointers unchecked and need an object
 * that AddLauncherRanges has filled.
 */
#include "closing/launcher/LauncherRanges.h"

#include "core/picklist/CodeRangeRow.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace launcher {

void LauncherRangeRows::setDefaults(const RangeTexts& defaults) const
{
    for (int row = 0; row < 4; ++row)
        rows[row]->setDefaults(defaults[2 * row], defaults[2 * row + 1]);
}

RangeTexts LauncherRangeRows::texts() const
{
    RangeTexts texts;
    for (int i = 0; i < 8; ++i)
        texts[i] = edits[i]->text();
    return texts;
}

// The index 2 depends on the order in which AddLauncherRanges stores the rows.
void LauncherRangeRows::setUnitsEnabled(bool enabled) const
{
    const CodeRangeRow& units = *rows[2];
    units.fromEdit()->setEnabled(enabled);
    units.toEdit()->setEnabled(enabled);
    units.fromButton()->setEnabled(enabled);
    units.toButton()->setEnabled(enabled);
}

LauncherRangeRows AddLauncherRanges(const WindowContext& context, QGridLayout& grid, bool rangeWords,
                                    const std::function<void()>& edited)
{
    CodeRangeRow::Look look;
    look.rangeWords = rangeWords;
    look.pushButtons = true;
    look.defaultLabels = false;
    look.fixedNumberWidth = false;
    look.nameChars = 40;
    int row = 0;
    const PersonRangeRows added =
        PersonRangeRows::add(context, grid, row, look, platform::guarded(edited), 4);
    LauncherRangeRows built;
    built.rows = {added.persons, added.names, added.units, added.places};
    // The edits are the rows' own widgets, not further ones, so a change through either array
    // shows in both.
    for (int i = 0; i < 4; ++i) {
        built.edits[2 * i] = built.rows[i]->fromEdit();
        built.edits[2 * i + 1] = built.rows[i]->toEdit();
    }
    return built;
}

// The returned struct only points at the widgets; their Qt parent deletes them.
ExitDateRow AddExitDateRow(QGridLayout& grid, QWidget* parent)
{
    ExitDateRow exit{new QLabel(QStringLiteral("Kilépési határnap :"), parent), new QLineEdit(parent)};
    exit.label->setObjectName(QStringLiteral("lKilep"));
    exit.edit->setObjectName(QStringLiteral("eKilep"));
    exit.edit->setMaxLength(10);
    exit.edit->setToolTip(
        QStringLiteral("Azok kerülnek a listára, kiknek kilépési dátuma, nagyobb mint a határnap!"));
    grid.addWidget(exit.label, 4, 0);
    grid.addWidget(exit.edit, 4, 1);
    return exit;
}

} // namespace launcher
