#pragma once

#include "platform/ui/GridTitles.h"

namespace payroll {

// The list grids' title order lives with the platform's grids.
using platform::MarkSortedTitle;
using platform::SortByTitleClicks;

} // namespace payroll
