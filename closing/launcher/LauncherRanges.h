#pragma once

#include "closing/launcher/LauncherData.h"

#include <array>
#include <functional>

class CodeRangeRow;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class WindowContext;

namespace launcher {

// The launchers' four code ranges (personnel number, name, unit, paying place) and their edits, from
// and to in turn.
struct LauncherRangeRows {
    std::array<CodeRangeRow*, 4> rows{};
    std::array<QLineEdit*, 8> edits{};

    void setDefaults(const RangeTexts& defaults) const;
    RangeTexts texts() const;
    // The unit range's edits and pick buttons.
    void setUnitsEnabled(bool enabled) const;
};

// Builds the ranges (PersonRangeRows, on the grid's widget) into the grid's rows 0 to 3, each caption in
// column 0 and its row over columns 1 to 4; edited runs, guarded, on every change of an end.
LauncherRangeRows AddLauncherRanges(const WindowContext& context, QGridLayout& grid, bool rangeWords,
                                    const std::function<void()>& edited);

// The exit cut-off of a launcher's filter page: "Kilépési határnap :" and its edit in the grid's row 4.
struct ExitDateRow {
    QLabel* label;
    QLineEdit* edit;
};
ExitDateRow AddExitDateRow(QGridLayout& grid, QWidget* parent);

} // namespace launcher
