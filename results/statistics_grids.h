#pragma once
// The grids of the statistics tabs, filled from the controller's result and
// statistics lists. The grids belong to the main window; these functions
// take them as arguments so that they can be filled (and tested) on their
// own.
//
// Sizes, areas and lengths are written as fraction texts, counts as
// integers and prices as real numbers. Row 0 is the title row.

#include "model/lista.h"
#include "model/parameters_2d.h"
#include "model/plan_lists.h"
#include "model/run_statistics.h"

#include <QString>

#include <functional>
#include <vector>

class _cutting_software_2d;
class PlansKey;
class Solution1D;
class Solution2D;

namespace gui {
class DataGrid;
}

// --- Titles, in the current language: column counts, one title row and the
// titles; the miscellaneous grids also get their fixed rows and parameter
// names. Run again after a change of language, they keep the data rows; the
// disposed lists and the sheet list also name their rows' kinds of waste
// anew (WriteWasteKindWords).
void SetWasteGridTitles2D(gui::DataGrid& grid);
// The disposed list's titles: the waste grid's and a column naming what
// each row is (WasteKindName).
void SetDisposedWasteTitles2D(gui::DataGrid& grid);
void SetWasteGridTitles1D(gui::DataGrid& grid);
// The bar disposed list's titles: the waste grid's and the kind's column.
void SetDisposedWasteTitles1D(gui::DataGrid& grid);
void SetMaterialStatisticsTitles2D(gui::DataGrid& grid);
void SetMaterialStatisticsTitles1D(gui::DataGrid& grid);
void SetCuttingListTitles2D(gui::DataGrid& grid);
void SetCuttingListTitles1D(gui::DataGrid& grid);
void SetSheetListTitles(gui::DataGrid& grid);
void SetMiscellaneousTitles2D(gui::DataGrid& grid);
// The sheet list's own widths: its parts and wastes texts need more room
// than the sizes. The widths are not kept between runs, so the window
// gives them at every start.
void SetSheetListWidths(gui::DataGrid& grid);
void SetMiscellaneousTitles1D(gui::DataGrid& grid);

// --- 2D fills.
void FillReusedWaste2D(gui::DataGrid& grid, const reused_waste_list& wastes);
void FillGarbageWaste2D(gui::DataGrid& grid, const garbage_waste_list& wastes);
void FillMaterialStatistics2D(gui::DataGrid& grid, const material_utilization_list& materials);
// `parameters` may be null (no cut levels then).
void FillCuttingList2D(gui::DataGrid& grid, PlanListView<Solution2D> sheets, const parameters_as_number_2d* parameters);
// Adds up the material grid; run it after FillMaterialStatistics2D.
void FillMiscellaneous2D(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds);
// The wastes text names what becomes of each waste (SheetWastesText).
void FillSheetList(gui::DataGrid& grid, PlanListView<Solution2D> sheets, const fractional_double& minimalUsefulSize);

// --- 1D fills.
// Merges bar plans of the same layout into the first, adding up their
// counts. Changes the list for good.
void MergeIdenticalBarPlans(TLista& bars);
void FillReusedWaste1D(gui::DataGrid& grid, const reused_waste_list& wastes);
void FillGarbageWaste1D(gui::DataGrid& grid, const garbage_waste_list& wastes);
void FillMaterialStatistics1D(gui::DataGrid& grid, const material_utilization_list& materials);
void FillCuttingList1D(gui::DataGrid& grid, PlanListView<Solution1D> bars, bool groupIdenticalParts);
void FillMiscellaneous1D(gui::DataGrid& grid, const gui::DataGrid& materialGrid, double seconds);

// The texts of single cells, shared with the reports.
std::u16string CutsText2D(const Solution2D& sheet, bool withLevels);
std::u16string PiecesText1D(const Solution1D& bar, bool groupIdenticalParts);
std::u16string SheetPartsText(const Solution2D& sheet);
// The sheet's wastes, a line per distinct size and kind, each marked with
// what becomes of the waste: an offcut Accept returns, a trim strip, or a
// waste thrown away.
struct WasteKindLine {
    QString before; // "2x - 300x200"
    WasteKind kind;
};
std::vector<WasteKindLine> SheetWasteLines(const Solution2D& sheet, const fractional_double& minimalUsefulSize);
std::u16string SheetWastesText(const Solution2D& sheet, const fractional_double& minimalUsefulSize);

// --- Cells that name a kind of waste. They remember the kinds they name,
// so that a change of language gives them their words without computing the
// figures again.
// What the statistics and the sheet list call a kind of waste.
QString WasteKindName(WasteKind kind);
// The lines, each followed by its kind's name in brackets, one to a line.
QString WasteKindLinesText(const std::vector<WasteKindLine>& lines);
// The kind's name, in a disposed list's kind column.
void WriteWasteKindCell(gui::DataGrid& grid, int col, int row, WasteKind kind);
// The lines, in a sheet list's wastes column.
void WriteWasteKindLines(gui::DataGrid& grid, int col, int row, std::vector<WasteKindLine> lines);
// Every such cell of the grid names its kinds in the current language; the
// columns then widen to the new words, up to `maxColumnWidth`, so that none
// is cut short.
void WriteWasteKindWords(gui::DataGrid& grid, int maxColumnWidth);
// The widest the columns of a disposed list and of the sheet list grow to
// show their texts; a longer text is cut with an ellipsis.
constexpr int kDisposedListColumnMaxWidth = 300;
constexpr int kSheetListColumnMaxWidth = 360;

// --- The grids of one statistics tab, and the fills that refill them in
// the order the miscellaneous sums need. The used-parts and used-stock
// grids take the demand and stock grids' layout, which the main window
// owns: it hands in the writers (and, for bars, the picture fill).
struct StatisticsGrids2D {
    gui::DataGrid* reusedWaste = nullptr;       // pgReusedWaste2D
    gui::DataGrid* garbageWaste = nullptr;      // pgGarbageWaste2D
    gui::DataGrid* materialStatistics = nullptr; // pgMaterialStatistics2D
    gui::DataGrid* cuttingList = nullptr;       // pgTaieturi2D
    gui::DataGrid* miscellaneous = nullptr;     // pgMiscel2D
    gui::DataGrid* sheetList = nullptr;         // pgDiagram
    std::function<void()> fillUsedStock;
    std::function<void()> fillUsedParts;
};

struct StatisticsGrids1D {
    gui::DataGrid* reusedWaste = nullptr;       // pgReusedWaste1D
    gui::DataGrid* garbageWaste = nullptr;      // pgGarbageWaste1D
    gui::DataGrid* materialStatistics = nullptr; // pgMaterialStatistics1D
    gui::DataGrid* cuttingList = nullptr;       // pgTaieturi1D
    gui::DataGrid* miscellaneous = nullptr;     // pgMiscel1D
    std::function<void()> fillGraphic;
    std::function<void()> fillUsedStock;
    std::function<void()> fillUsedParts;
};

void SetStatisticsTitles2D(const StatisticsGrids2D& grids);
void SetStatisticsTitles1D(const StatisticsGrids1D& grids);
// A grid left null is skipped.
void FillStatistics2D(const StatisticsGrids2D& grids, const _cutting_software_2d& controller);
void FillStatistics1D(const StatisticsGrids1D& grids, _cutting_software_2d& controller, const PlansKey& key,
                      bool groupIdenticalParts);
// Cuts the grids back to their title rows and empties the miscellaneous
// values. The sheet list is refilled whole and is left alone.
void ClearStatistics2D(const StatisticsGrids2D& grids);
void ClearStatistics1D(const StatisticsGrids1D& grids);
