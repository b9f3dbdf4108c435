#pragma once

class QTableWidget;

namespace platform {

// The title fonts of a list grid ordered by a column: that title bold (bold italic when descending),
// the others normal; column -1 sets every title normal.
void MarkSortedTitle(QTableWidget* grid, int column, bool descending);

// A click on a title orders the rows by that column, ascending, and again descending when the column
// was already ordered ascending.
void SortByTitleClicks(QTableWidget* grid);

} // namespace platform
