#pragma once
// After a run that left pieces unplaced: the demand rows whose quantity the
// sheet and bar plans did not use up are painted magenta.

class TLista;
class project;

namespace gui {
class DataGrid;
}

// solutions1D and solutions2D hold Solution1D and Solution2D plans; each
// placed piece counts against the demand row it came from, once per sheet
// or bar its plan stands for. Rows not in use took no part in the run and
// are painted too.
void MarkUnplacedDemandRows(gui::DataGrid& grid, const TLista& solutions1D, const TLista& solutions2D,
                            const class project& settings);
