#pragma once

#include "core/query/Select.h"

// What a click on a column title of the grid search does to the statement's ordering: the
// statement is then ordered by that column alone, ascending, unless its ordering already begins
// with that column ascending, when it becomes descending. Expressions compare without regard to
// letter case, as SQL does. Returns true when the new ordering is descending.
bool OrderByTitleClick(query::Select& statement, const QString& expression, query::Collation collation);
