// The main grids' cell editing: every committed edit is checked and tidied
// before it reaches the grid, and every change of data invalidates the
// results so that nothing shown describes data that has since changed.

#include "mainwindow/tf2d.h"

#include "dialogs/paste_checks.h"
#include "output/cell_refusal.h"

#include "mainwindow/grid_columns.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/window_texts.h"
#include "model/cell_checks.h"
#include "output/report_files.h"
#include "platform/files.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/interaction.h"
#include "platform/gui/cell_value.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void call(const std::function<void(const PlansMayGo&)>& hook, const PlansMayGo& go)
{
    if (hook)
        hook(go);
}

bool ask(const std::function<bool()>& hook)
{
    return hook && hook();
}

bool isOneOf(int col, std::initializer_list<int> cols)
{
    for (int c : cols) {
        if (c >= 0 && c == col)
            return true;
    }
    return false;
}

constexpr int32_t kWhite = 0xFFFFFF;

} // namespace

// --- invalidation ---

void Tf2D::InvalidateResults(PlansMayGo&& go, DataGridKind grid, unsigned steps, bool clearFlag)
{
    const ResultsHooks& h = m_resultsHooks;
    if (!go.spend())
        steps &= ~ivStepsNeedingLeave;
    if (!go.dropsPlans())
        steps &= ~(ivClearResults2D | ivClearResults1D | ivFreeResults);
    // 2 panels stays on whatever the plans do, so nothing else would say
    // that its press, over a value still open in a cell, took them.
    if (cbTwoPanels && (steps & (ivClearResults2D | ivClearResults1D | ivFreeResults)) &&
        (sheetPlanCount() > 0 || barPlanCount() > 0))
        sayWhenThePressLostItsPlans(cbTwoPanels, false);
    if (steps & ivDisableAccept)
        call(h.disableAccept, go);
    if (steps & ivClearStatistics)
        call(h.clearStatistics);
    if (steps & ivClearResults2D)
        call(h.clearResults2D, go);
    if (steps & ivClearResults1D)
        call(h.clearResults1D, go);
    if (steps & ivSaveHistory1D)
        call(h.saveHistory1D);
    if (steps & ivSaveHistory2D)
        call(h.saveHistory2D);
    if (steps & ivClearExtraComponents)
        call(h.clearDemandExtraComponents);
    if (steps & ivClearGridColors)
        ClearGridColors(*sgParts); // the unplaced marks live on the demand, whichever grid changed
    if (steps & ivDisableComputePrice)
        call(h.disableComputePrice);
    if (steps & ivChangedFlag) {
        (grid == DataGridKind::Demand ? DemandChanged : StockChanged) = !clearFlag;
        if (grid != DataGridKind::Demand) {
            m_stockAsWritten = false;
            m_stockCopyAloneOwed = false;
            m_stockSavedElsewhere = false;
        }
    }
    if (steps & ivDisableUndoAccept)
        call(h.disableUndoAccept, go);
    if (steps & ivClearRunMenu)
        call(h.clearRunMenu);
    RefreshAfterChange(grid, steps & (ivUpdateButtons | ivUpdateResultsToolbar));
    if (steps & ivFreeResults) {
        StatisticsPageCount = 0;
        FreeResults(go);
    }
}

void Tf2D::RefreshAfterChange(DataGridKind grid, unsigned steps)
{
    if (steps & ivDisableComputePrice)
        call(m_resultsHooks.disableComputePrice);
    if (steps & ivUpdateButtons) {
        if (grid == DataGridKind::Demand)
            UpdateDemandButtons();
        else
            UpdateInventoryButtons();
    }
    if (steps & ivUpdateResultsToolbar)
        call(m_resultsHooks.updateResultsToolbar);
}

// --- catalogs ---

bool Tf2D::addMaterialIfNew(const QString& name, bool save)
{
    if (name.isEmpty() || cbTipuriMateriale->findNoCase(name) >= 0)
        return false;
    cbTipuriMateriale->addItem(name);
    material_as_number_2d material;
    material.name.text = name.toStdU16String();
    material.color = kWhite;
    project.materials_catalog.add(material);
    if (save)
        saveCatalog(&project::save_materials_catalog, u"materials.xml");
    return true;
}

bool Tf2D::addEdgeBandIfNew(const QString& name, bool save)
{
    if (name.isEmpty() || cbEdgeBand->findNoCase(name) >= 0)
        return false;
    cbEdgeBand->addItem(name);
    edgeband_as_number band;
    band.name.text = name.toStdU16String();
    band.color = kWhite;
    project.edge_band_catalog.add(band);
    if (save)
        saveCatalog(&project::save_edge_bands_catalog, u"edgebands.xml");
    return true;
}

void Tf2D::addPastedNamesToCatalogs(const gui::DataGrid& grid, DataGridKind kind, const std::vector<int>& rows)
{
    // A pasted material or band is kept in its catalog as a typed one is.
    // A name already known (in any case) is passed over, so many rows
    // carrying one name add it once; each catalog that gained names is
    // written once, and a failure told once.
    bool materialsAdded = false;
    bool bandsAdded = false;
    auto add = [this, &grid](bool (Tf2D::*addIfNew)(const QString&, bool), bool& added, int col, int row) {
        if (col >= 0 && col < grid.colCount() && (this->*addIfNew)(grid.cellText(col, row), false))
            added = true;
    };
    if (kind == DataGridKind::Demand) {
        const DemandColumnMap m = mainDemandColumns(project);
        for (int row : rows) {
            add(&Tf2D::addMaterialIfNew, materialsAdded, m[dfMaterial], row);
            if (cbCant->isChecked())
                for (DemandField f : {dfBandTop, dfBandLeft, dfBandBottom, dfBandRight})
                    add(&Tf2D::addEdgeBandIfNew, bandsAdded, m[f], row);
        }
    } else {
        const StockColumnMap m = mainStockColumns(project);
        for (int row : rows)
            add(&Tf2D::addMaterialIfNew, materialsAdded, m[sfMaterial], row);
    }
    if (materialsAdded)
        saveCatalog(&project::save_materials_catalog, u"materials.xml");
    if (bandsAdded)
        saveCatalog(&project::save_edge_bands_catalog, u"edgebands.xml");
}

// --- checks of typed and pasted cells ---

// A typed or pasted cell passes the one check of its column's kind, in
// typing's words; `text` becomes what the cell keeps (trimmed, a size
// rounded and in canonical form). An empty text is always taken.
QString Tf2D::demandCellRefusal(int col, QString& text) const
{
    return cellKindRefusal(demandColumnKindAt(mainDemandColumns(project), col), text, fractionDenominator(project));
}

QString Tf2D::stockCellRefusal(int col, QString& text) const
{
    return cellKindRefusal(stockColumnKindAt(mainStockColumns(project), col), text, fractionDenominator(project));
}

// --- committed edits ---

// The text is checked before anything else: a text the check refuses is
// said and stays in its editor with nothing asked and nothing dropped, and
// one the check turns back into the cell's own value (a size typed another
// way) changes nothing either. Only a real change asks over the plans; a No
// keeps the typed text in its editor, as a refused text is kept, so the
// person may still take it back (Escape) and lose nothing.
bool Tf2D::cellEditMayGo(DataGridKind kind, const QString& refusal, const QString& oldText, const QString& newText,
                         bool& allowExit)
{
    if (!refusal.isEmpty()) {
        gui::Interaction::message(gui::MessageIcon::None, refusal);
        allowExit = false;
        return false;
    }
    allowExit = true;
    if (newText == oldText)
        return false;
    const unsigned steps = kind == DataGridKind::Demand
                               ? ivDisableAccept | ivClearStatistics | ivClearResults2D | ivClearResults1D |
                                     ivSaveHistory1D | ivSaveHistory2D | ivClearGridColors | ivChangedFlag |
                                     ivUpdateButtons | ivDisableUndoAccept | ivClearRunMenu
                               : ivAll & ~ivUpdateResultsToolbar;
    allowExit = ifPlansMayGo([&](PlansMayGo&& go) { InvalidateResults(std::move(go), kind, steps); });
    return allowExit;
}

void Tf2D::sgPartsCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                              bool& allowExit)
{
    if (m_demandCellChangeSuppressed)
        return;
    if (!cellEditMayGo(DataGridKind::Demand, demandCellRefusal(col, newText), oldText, newText, allowExit))
        return;
    // The first text of a row that held nothing makes the row.
    if (IsDemandRowEmpty(grid, row, project))
        defaultHiddenFlag(grid, {row});
    const DemandColumnMap m = mainDemandColumns(project);
    // "Same for all edges" writes the text taken, checked and rounded,
    // into the row's four cells, as the stock's trims are: copied as it
    // was typed, a No or an Escape would have left the other three
    // changed under the plans.
    auto copyToAll = [&](DemandField first) {
        for (int f = first; f < first + 4; ++f)
            if (m[DemandField(f)] >= 0)
                grid.setCellText(m[DemandField(f)], row, newText);
    };
    if (isOneOf(col, {m[dfMaterial]})) {
        addMaterialIfNew(newText);
    } else if (cbCant->isChecked() &&
               isOneOf(col, {m[dfBandTop], m[dfBandLeft], m[dfBandBottom], m[dfBandRight]})) {
        addEdgeBandIfNew(newText);
        if (ask(m_editingSettings.sameEdgeBandForAllEdges))
            copyToAll(dfBandTop);
    } else if (cbGrinding->isChecked() &&
               isOneOf(col, {m[dfGrindingTop], m[dfGrindingLeft], m[dfGrindingBottom], m[dfGrindingRight]}) &&
               ask(m_editingSettings.sameGrindingForAllEdges)) {
        copyToAll(dfGrindingTop);
    }
    RefreshAfterChange(DataGridKind::Demand, ivDisableComputePrice | ivUpdateResultsToolbar);
}

void Tf2D::sgStockCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                              bool& allowExit)
{
    if (m_stockCellChangeSuppressed)
        return;
    if (!cellEditMayGo(DataGridKind::Stock, stockCellRefusal(col, newText), oldText, newText, allowExit))
        return;
    const StockColumnMap m = mainStockColumns(project);
    if (isOneOf(col, {m[sfMaterial]})) {
        addMaterialIfNew(newText);
    } else if (cbTrim->isChecked() &&
               isOneOf(col, {m[sfTrimTop], m[sfTrimLeft], m[sfTrimBottom], m[sfTrimRight]}) &&
               ask(m_editingSettings.sameTrimForAllEdges)) {
        for (StockField f : {sfTrimTop, sfTrimLeft, sfTrimBottom, sfTrimRight})
            grid.setCellText(m[f], row, newText);
    }
    RefreshAfterChange(DataGridKind::Stock, ivUpdateResultsToolbar);
}

// --- check boxes and cleared cells ---

void Tf2D::setBoxBack(gui::DataGrid& grid, int col, int row, bool checked)
{
    // The box goes back as it was; nothing else of the click stays.
    const bool quiet = std::exchange(m_settingNewRowBox, true);
    grid.setChecked(col, row, !checked);
    m_settingNewRowBox = quiet;
}

void Tf2D::sgPartsCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked)
{
    if (LoadingDemand || m_planChangingDemandRows || GridsRefilling || RunInProgress || m_settingNewRowBox)
        return;
    const bool changed = ifPlansMayGo([&](PlansMayGo&& go) {
        if (row == grid.firstDataRow() - 1) {
            // A header box stands for its whole column; each row box it
            // turns reports back here as a change of its own. The plans go
            // first, so that the question is asked once for the whole column.
            InvalidateResults(std::move(go), DataGridKind::Demand, ivAll & ~ivDisableComputePrice);
            const int target = grid.toVisibleCol(col) == 0 ? project.parts_index_col : project.parts_rotation_col;
            if (target >= 0 && target < grid.colCount())
                grid.setColChecked(target, checked);
            return;
        }
        if (grid.isDataRow(row) && col == project.parts_index_col) {
            SetGridRowFontColor(&grid, row, checked);
        }
        InvalidateResults(std::move(go), DataGridKind::Demand, ivAll & ~ivDisableComputePrice);
    });
    if (!changed)
        setBoxBack(grid, col, row, checked);
}

void Tf2D::sgStockCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked)
{
    // A run tidies and refills the grids itself; that is no change of data.
    if (m_rewritingStock || RunInProgress || m_settingNewRowBox)
        return;
    const bool changed = ifPlansMayGo([&](PlansMayGo&& go) {
        if (grid.isDataRow(row) && col == project.stock_index_col)
            SetGridRowFontColor(&grid, row, checked);
        InvalidateResults(std::move(go), DataGridKind::Stock, ivAll);
    });
    if (!changed)
        setBoxBack(grid, col, row, checked);
}

// Cells are cleared only by the keys the window handles for the grids
// (changeCellsByKey), which asked before and invalidate once the grid is
// done: each cleared cell is counted here.
void Tf2D::sgPartsCellCleared(gui::DataGrid&, int, int)
{
    ++m_gridCellChanges;
}

void Tf2D::sgStockCellCleared(gui::DataGrid&, int, int)
{
    ++m_gridCellChanges;
}
