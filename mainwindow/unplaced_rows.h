#pragma once
// After a run that left pieces unplaced: the demand rows whose quantity the
// sheet and bar plans did not use up are painted magenta.

#include "model/plan_lists.h"

class Solution1D;
class Solution2D;
class project;

namespace gui {
class DataGrid;
}

// solutions1D and solutions2D hold Solution1D and Solution2D plans; each
// placed piece counts against the demand row it came from, once per sheet
// or bar its plan stands for. Rows not in use took no part in the run and
// are painted too.
void MarkUnplacedDemandRows(gui::DataGrid& grid, PlanListView<Solution1D> solutions1D,
                            PlanListView<Solution2D> solutions2D, const class project& settings);
