// The rows of the main grids: adding and deleting them from the toolbars and
// the keyboard, and keeping the grids tidy and numbered after a paste or a
// sort.

#include "mainwindow/tf2d.h"

#include "dialogs/paste_checks.h"

#include "mainwindow/grid_cell_writers.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/window_texts.h"
#include "platform/gui/editor_gate.h"
#include "platform/gui/interaction.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

void call(const std::function<void()>* hook)
{
    if (hook && *hook)
        (*hook)();
}

// The first cell a person can select in a row: the first shown column right
// of the fixed ones.
int firstCellCol(const gui::DataGrid& grid)
{
    const int col = grid.firstVisibleDataCol();
    return col >= 0 ? col : 0;
}

void selectCell(gui::DataGrid& grid, int col, int row)
{
    // A refused cell stays where it is, and says so once.
    if (!grid.setFocusCell(col, row))
        return;
    grid.setSelection(gui::GridRect{col, row, col, row});
    grid.scrollToCell(col, row);
}

// What a paste, a cut or a clear can alter in a grid: its rows and every
// cell's value, box and data. A paste of what a cell held already, or a
// clear of cells already empty, alters none of it.
struct GridContents {
    int rows = 0;
    std::vector<gui::CellValue> values;
    std::vector<bool> checked;
    std::vector<qint64> data;
    bool operator==(const GridContents&) const = default;
};

GridContents contentsOf(const gui::DataGrid& grid)
{
    GridContents c;
    c.rows = grid.rowCount();
    const std::size_t cells = static_cast<std::size_t>(grid.rowCount()) * static_cast<std::size_t>(grid.colCount());
    c.values.reserve(cells);
    c.checked.reserve(cells);
    c.data.reserve(cells);
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col) {
            c.values.push_back(grid.cellValue(col, row));
            c.checked.push_back(grid.isChecked(col, row));
            c.data.push_back(grid.cellData(col, row));
        }
    return c;
}

} // namespace

// --- adding and deleting rows ---

void Tf2D::addRow(gui::DataGrid& grid, DataGridKind kind)
{
    // A refused text stays in its cell for correction, with no row behind it.
    if (grid.isEditing() && !grid.commitEdit())
        return;
    int row = -1;
    const bool added = ifPlansMayGo([&](PlansMayGo&& go) {
        row = grid.appendRow();
        // A new row takes part in the next run, as its black text says; the
        // box is the row's own start, no change the person made.
        m_settingNewRowBox = true;
        grid.setChecked(kind == DataGridKind::Demand ? project.parts_index_col : project.stock_index_col, row, true);
        m_settingNewRowBox = false;
        if (kind == DataGridKind::Stock)
            InitStockDefectsCell(grid, row, project.stock_defects_col);
        SetGridRowFontColor(&grid, row, true);
        if (kind == DataGridKind::Demand)
            InvalidateResults(std::move(go), kind, ivAll & ~ivDisableComputePrice);
        else
            InvalidateResults(std::move(go), kind, ivAll & ~(ivDisableComputePrice | ivClearRunMenu));
    });
    if (!added)
        return;
    selectCell(grid, firstCellCol(grid), row);
    RenumberGridRows(grid, row);
    RefreshAfterChange(kind, ivUpdateButtons | ivUpdateResultsToolbar);
    // What the person types next belongs to the new row, whichever grid
    // held the keyboard before.
    if (!grid.isEditing())
        grid.setFocus(Qt::OtherFocusReason);
}

void Tf2D::deleteRows(gui::DataGrid& grid, DataGridKind kind)
{
    const gui::GridRect selected = grid.selection();
    if (selected.top < 0)
        return;
    // No keeps the rows, and with them everything they were: the plans,
    // Accept and an accept that may still be undone. Only Yes changes data.
    if (gui::Interaction::ask(lt(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNoCancel, gui::Answer::No) !=
        gui::Answer::Yes)
        return;
    ifPlansMayGo([&](PlansMayGo&& go) {
        bool& suppressed =
            kind == DataGridKind::Demand ? m_demandCellChangeSuppressed : m_stockCellChangeSuppressed;
        suppressed = true;
        // An edit still open belongs to a row that may go: it is dropped.
        grid.cancelEdit();
        // The rows below move up into the selection's top row; a stock
        // row's defect list goes with its row.
        for (int i = selected.top; i <= selected.bottom; ++i) {
            if (!grid.isDataRow(selected.top))
                break;
            grid.deleteRow(selected.top);
        }
        suppressed = false;
        if (kind == DataGridKind::Demand && grid.isDataRow(selected.top))
            selectCell(grid, selected.left, selected.top);
        InvalidateResults(std::move(go), kind, ivAll);
        if (grid.isDataRow(selected.top))
            RenumberGridRows(grid, selected.top);
    });
}

void Tf2D::btnAdaugaBucataComandaClick()
{
    addRow(*sgParts, DataGridKind::Demand);
}

void Tf2D::btnAdaugaBucataDepozitClick()
{
    addRow(*sgStock, DataGridKind::Stock);
}

void Tf2D::btnStergeBucataComandaClick()
{
    deleteRows(*sgParts, DataGridKind::Demand);
}

void Tf2D::btnStergeBucataDepozitClick()
{
    deleteRows(*sgStock, DataGridKind::Stock);
}

// --- keys ---

void Tf2D::gridKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers,
                       const GridKeyCommands& commands)
{
    const gui::GridRect sel = grid.selection();
    const int lastRow = grid.rowCount() - 1;
    const int lastCol = grid.lastVisibleCol();
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Shift+Tab goes backwards, as everywhere else.
    const bool forward = key == Qt::Key_Right || (key == Qt::Key_Tab && !modifiers.testFlag(Qt::ShiftModifier));

    if (sel.top >= 0 && !ctrl && forward && sel.left == lastCol) {
        if (sel.top != lastRow)
            selectCell(grid, firstCellCol(grid), sel.top + 1);
        else
            (this->*commands.add)();
        key = 0;
        return;
    }
    if (key == Qt::Key_Left && !ctrl && commands.editorClosed && sel.top >= 0 && sel.left == firstCellCol(grid) &&
        grid.isDataRow(sel.top - 1)) {
        selectCell(grid, lastCol, sel.top - 1);
        key = 0;
        return;
    }
    // Alt+Down opens a cell's list; only a plain Down past the last row adds
    // one. In an open list editor Down picks the next item instead.
    if (key == Qt::Key_Down && !ctrl && !modifiers.testFlag(Qt::AltModifier) && sel.top >= 0 &&
        sel.top == lastRow && !grid.editorOwnsVerticalKeys()) {
        (this->*commands.add)();
        key = 0;
        return;
    }
    if (key == Qt::Key_Insert || (key == Qt::Key_Plus && modifiers.testFlag(Qt::KeypadModifier))) {
        // The key is the command's: passed on, the grid would open the cell
        // with a "+" in it (or the old row's, after a No).
        key = 0;
        (this->*commands.add)();
        return;
    }
    if (key == Qt::Key_F9) {
        // The key is spent on this one run: passed on, the window would
        // start another. What is typed in an open editor goes into the run.
        key = 0;
        if (gui::commitOpenEditors(window()))
            call(&m_commandHooks.start);
        return;
    }
    // A paste, a cut or cells cleared change the data the plans were made
    // from. In an open editor the same keys only edit its text.
    const bool changesCells =
        !grid.isEditing() && (ctrl ? key == Qt::Key_V || key == Qt::Key_X : key == Qt::Key_Delete);
    if (changesCells) {
        const int changing = key;
        key = 0;
        changeCellsByKey(grid, commands.kind, changing);
        return;
    }
    if (!ctrl)
        return;
    // The commands below reach the window from inside an open editor, past
    // the gate its controls have: what was typed is taken (or refused, and
    // the command with it) first, as Return would take it.
    const bool command = key == Qt::Key_Delete || key == Qt::Key_N || key == Qt::Key_O || key == Qt::Key_P ||
                         key == Qt::Key_S;
    if (command && !gui::commitOpenEditors(window())) {
        key = 0;
        return;
    }
    switch (key) {
    case Qt::Key_Delete:
        key = 0;
        (this->*commands.remove)();
        break;
    case Qt::Key_N:
        key = 0;
        call(commands.ctrlN);
        break;
    case Qt::Key_O:
        key = 0;
        call(commands.ctrlO);
        break;
    case Qt::Key_P:
        key = 0;
        call(commands.ctrlP);
        break;
    case Qt::Key_S:
        key = 0;
        call(commands.ctrlS);
        break;
    default:
        break;
    }
}

void Tf2D::sgPartsKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers)
{
    const GridCommandHooks& h = m_commandHooks;
    gridKeyDown(grid, key, modifiers,
                {DataGridKind::Demand, m_demandEditorClosed, &Tf2D::btnAdaugaBucataComandaClick,
                 &Tf2D::btnStergeBucataComandaClick, &h.demandNew, &h.demandOpen, &h.demandPrint, &h.demandSave});
}

void Tf2D::sgStockKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers)
{
    const GridCommandHooks& h = m_commandHooks;
    gridKeyDown(grid, key, modifiers,
                {DataGridKind::Stock, m_stockEditorClosed, &Tf2D::btnAdaugaBucataDepozitClick,
                 &Tf2D::btnStergeBucataDepozitClick, &h.stockClearAll, nullptr, &h.stockPrint, &h.saveStockGrid});
}

void Tf2D::sgPartsGetEditText(gui::DataGrid&, int, int, QString&)
{
    m_demandEditorClosed = false;
}

void Tf2D::sgStockGetEditText(gui::DataGrid&, int, int, QString&)
{
    m_stockEditorClosed = false;
}

void Tf2D::sgPartsCellExit(gui::DataGrid&, int, int)
{
    m_demandEditorClosed = true;
}

void Tf2D::sgStockCellExit(gui::DataGrid&, int, int)
{
    m_stockEditorClosed = true;
}

// --- sorting ---

// A click on a column title puts the same rows in another order: no change
// of data in either grid. Accept finds the rows of the run by their
// contents, and Undo Accept brings back the rows as they were before the
// accept, so both stay as they are.

void Tf2D::sgPartsEndSort(gui::DataGrid& grid, int)
{
    RenumberGridRows(grid, grid.firstDataRow());
}

void Tf2D::sgStockEndSort(gui::DataGrid& grid, int)
{
    RenumberGridRows(grid, grid.firstDataRow());
}

void Tf2D::sortStockByArea(bool ascending)
{
    NormalizeStockGrid(*sgStock, project);
    stock_array_2d stock;
    StockFromMainStockGrid(stock);
    if (ascending)
        SortStockByAreaAscending(stock);
    else
        SortStockByAreaDescending(stock);
    // The same rows in another order: no change of data.
    m_rewritingStock = true;
    StockToMainStockGrid(&stock);
    m_rewritingStock = false;
}

void Tf2D::miSortAscendingByAreaClick()
{
    sortStockByArea(true);
}

void Tf2D::miSortDescendingByAreaClick()
{
    sortStockByArea(false);
}

// --- paste ---

void Tf2D::endPaste(gui::DataGrid& grid, DataGridKind kind)
{
    // Every pasted cell passed the check a typed one passes. The tidying
    // puts the defaults into blank cells and rounds, but does not take away
    // a row the paste has just written, which the person has not yet seen:
    // a pasted line without a size stays as typed rows do until the next tidy.
    const std::vector<int> pasted = grid.pastedRows();
    // Read before the tidying, which may take rows away above them.
    addPastedNamesToCatalogs(grid, kind, pasted);
    if (kind == DataGridKind::Demand) {
        // Made by the paste: a row that held nothing (known when the paste
        // came through changeCellsByKey), or one the paste added (not
        // numbered yet).
        std::vector<int> made;
        const std::vector<bool>& empty = m_demandRowsEmptyBeforePaste;
        for (int row : pasted) {
            const size_t at = static_cast<size_t>(row - grid.firstDataRow());
            if (at < empty.size() ? empty[at] : grid.isCellUnset(project.parts_index_col, row))
                made.push_back(row);
        }
        defaultHiddenFlag(grid, made);
    }
    const RowFilter keep = [&pasted](int row) { return std::binary_search(pasted.begin(), pasted.end(), row); };
    try {
        if (kind == DataGridKind::Demand)
            NormalizeDemandGrid(grid, project, keep);
        else
            NormalizeStockGrid(grid, project, keep);
    } catch (const GridConversionError& e) {
        // A cell that reached the grid some other way than typing or
        // pasting stops the tidying; the person sees which and fixes it.
        gui::Interaction::error(QString::fromStdString(e.what()));
    }
    // Each box ticked here is part of one change, the paste, invalidated once
    // below: a box's own handler would clear the results and the grid's
    // colours once per row, which made a long paste freeze the window.
    const int useCol = kind == DataGridKind::Demand ? project.parts_index_col : project.stock_index_col;
    m_settingNewRowBox = true;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        if (useCol >= 0 && useCol < grid.colCount())
            grid.setChecked(useCol, row, true);
        SetGridRowFontColor(&grid, row, true);
    }
    m_settingNewRowBox = false;
    // The paste came by Ctrl+V, which asked before the grid pasted and
    // invalidates once it is done (changeCellsByKey).
    ++m_gridCellChanges;
}

void Tf2D::defaultHiddenFlag(gui::DataGrid& grid, const std::vector<int>& rows)
{
    // The hidden flag is no blank: an unticked Rotation made under the Grain
    // box would read as "may not turn" once the box is off, a grain left in
    // a row made without it would stay with the piece unseen.
    const DemandColumnMap m = mainDemandColumns(project);
    const bool grainShown = cbDemandGrainDirection->isChecked();
    const int hidden = grainShown ? m[dfRotation] : m[dfGrain];
    if (hidden < 0 || hidden >= grid.colCount())
        return;
    const bool quiet = std::exchange(m_settingNewRowBox, true);
    for (int row : rows) {
        if (!grid.isDataRow(row))
            continue;
        if (grainShown)
            writeCheckBox(grid, hidden, row, true);
        else if (grid.cellData(hidden, row) != 0)
            showGrain(grid, hidden, row, 0, imGrain);
    }
    m_settingNewRowBox = quiet;
}

void Tf2D::changeCellsByKey(gui::DataGrid& grid, DataGridKind kind, int key)
{
    // The grid hands the change over only when it would alter a cell, and
    // it is asked about then, before the grid acts: a paste of what the
    // cells hold, or a clear of empty cells, asks nothing and keeps the
    // plans. A No leaves every cell as it was; the leave is this key's
    // alone and goes with it.
    const gui::DataGrid::ChangeOfCells change = [&](const std::function<void()>& apply) {
        ifPlansMayGo([&](PlansMayGo&& go) {
            const int before = m_gridCellChanges;
            const GridContents contents = contentsOf(grid);
            if (key == Qt::Key_V) {
                m_demandRowsEmptyBeforePaste.clear();
                for (int row = grid.firstDataRow(); kind == DataGridKind::Demand && row < grid.rowCount(); ++row)
                    m_demandRowsEmptyBeforePaste.push_back(IsDemandRowEmpty(grid, row, project));
            }
            apply();
            m_demandRowsEmptyBeforePaste.clear();
            // What the tidying of a paste put back as it was changed nothing.
            if (m_gridCellChanges == before || contentsOf(grid) == contents)
                return;
            const bool pasted = key == Qt::Key_V;
            unsigned steps = ivAll;
            if (kind == DataGridKind::Demand)
                steps &= pasted ? ~ivDisableComputePrice : ~(ivDisableComputePrice | ivUpdateResultsToolbar);
            else if (!pasted)
                steps &= ~ivUpdateResultsToolbar;
            InvalidateResults(std::move(go), kind, steps);
        });
    };
    if (key == Qt::Key_V)
        grid.pasteFromClipboard(change);
    else if (key == Qt::Key_X)
        grid.cutToClipboard(change);
    else
        grid.clearSelectedCells(change);
}

void Tf2D::sgPartsEndPaste(gui::DataGrid& grid)
{
    endPaste(grid, DataGridKind::Demand);
}

void Tf2D::sgStockEndPaste(gui::DataGrid& grid)
{
    endPaste(grid, DataGridKind::Stock);
}
