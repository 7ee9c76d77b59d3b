#pragma once
// What the main window's data commands reach in parts of the window that
// live outside this library: the results display, the toolbar and menus,
// the accept history, the controller's extra components, the settings
// dialog. Each hook may stay empty; an empty hook does nothing, and the
// query hooks then answer "off".
//
// The window that owns those parts fills these in once it builds them.

#include <functional>

class PlansMayGo;

// The steps of Tf2D::InvalidateResults that act outside the grids. Those
// that take plans or Accept away are lent the leave InvalidateResults was
// given: nothing can call them without having asked.
struct ResultsHooks {
    std::function<void(const PlansMayGo&)> disableAccept; // Plans::withdrawAccept
    std::function<void()> clearStatistics;          // ClearStatistics: every statistics and report grid
    std::function<void(const PlansMayGo&)> clearResults2D; // ClearResults2D with the controller's solutions_2d
    std::function<void(const PlansMayGo&)> clearResults1D; // ClearResults1D with the controller's solutions_1d
    std::function<void()> saveHistory1D;            // SaveHistory1D: writes and empties the pending 1D rows
    std::function<void()> saveHistory2D;            // SaveHistory2D
    std::function<void()> clearDemandExtraComponents; // ClearExtraComponentsList on demand_extra_components
    std::function<void()> disableComputePrice;      // miComputePrice
    std::function<void(const PlansMayGo&)> disableUndoAccept; // Plans::withdrawUndoAccept
    std::function<void()> clearRunMenu;             // ClearRunMenu: numbered Run items and the run counter
    std::function<void()> updateResultsToolbar;     // UpdateResultsToolbar
};

// The interface settings of the settings dialog that cell editing follows.
struct EditingSettingsHooks {
    std::function<bool()> sameTrimForAllEdges;      // cbSetTheSameTrimForAllEdges
    std::function<bool()> sameEdgeBandForAllEdges;  // cbSetTheSameEdgeBandForAllEdges
    std::function<bool()> sameGrindingForAllEdges;  // cbSetTheSameGrindingForAllEdges
};

// The commands the grids' keys reach in other parts of the window.
struct GridCommandHooks {
    std::function<void()> start;            // F9: the Start command
    std::function<void()> demandNew;        // Ctrl+N in the demand grid: "New"
    std::function<void()> demandOpen;       // Ctrl+O in the demand grid: "Open..."
    std::function<void()> demandPrint;      // Ctrl+P in the demand grid: "Print"
    std::function<void()> demandSave;       // Ctrl+S in the demand grid: "Save..."
    std::function<void()> stockClearAll;    // Ctrl+N in the stock grid: "Clear all"
    std::function<void()> stockPrint;       // Ctrl+P in the stock grid: "Print..."
    std::function<void()> saveStockGrid;    // Ctrl+S in the stock grid: Tf2D::SaveStockGrid
};
