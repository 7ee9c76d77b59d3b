// Materials > "Find optimal size of materials": the stock-size finder is
// filled from the demand grid and shown; the size chosen there becomes a new
// stock row.

#include "mainwindow/app_forms.h"
#include "mainwindow/find_optimal_size.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d.h"
#include "model/project_settings.h"

void Tf2D::miFindOptimalSizeClick()
{
    // A run works on the demand the finder would tidy and read.
    if (RunInProgress || !fFindOptimalSizeOfStock)
        return;
    TfFindOptimalSizeOfStock& finder = *fFindOptimalSizeOfStock;
    finder.fillFromDemand();
    const int result = finder.showModal();

    QString length, width, quantity;
    const bool chosen =
        result == gui::ModalResult::Ok && !RunInProgress && finder.selectedResult(length, width, quantity);
    if (chosen) {
        ifPlansMayGo([&](PlansMayGo&& go) {
            gui::DataGrid& grid = *sgStock;
            const int row = grid.appendRow();
            // The sizes and count as the finder shows them, number or fraction.
            grid.setCellText(project.stock_length_col, row, length);
            grid.setCellText(project.stock_width_col, row, width);
            grid.setCellText(project.stock_quantity_col, row, quantity);
            grid.setCellText(project.stock_material_col, row, finder.cbMaterialName->currentText());
            grid.setCellReal(project.stock_price_col, row, 0.0);
            // The row's own start, no change the person made: the box is put on
            // quietly and the results are invalidated below.
            m_settingNewRowBox = true;
            grid.setChecked(project.stock_index_col, row, true);
            m_settingNewRowBox = false;
            InitStockDefectsCell(grid, row, project.stock_defects_col);
            SetGridRowFontColor(&grid, row, true);
            RenumberGridRows(grid, row);

            InvalidateResults(std::move(go), DataGridKind::Stock,
                              ivDisableUndoAccept | ivClearStatistics | ivClearResults2D | ivClearResults1D |
                                  ivSaveHistory1D | ivSaveHistory2D | ivClearGridColors | ivChangedFlag);
            const int col = grid.firstVisibleDataCol() >= 0 ? grid.firstVisibleDataCol() : 0;
            grid.setFocusCell(col, row);
            grid.setSelection(gui::GridRect{col, row, col, row});
            grid.scrollToCell(col, row);
            grid.setFocus();
            RefreshAfterChange(DataGridKind::Stock, ivUpdateButtons | ivUpdateResultsToolbar);
        });
    }
    // The entries and the type each carries go; the next opening fills the
    // combo again.
    finder.cbMaterialName->clear();
}
