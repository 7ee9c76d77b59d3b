#pragma once
// The main window. For now it holds what its grids need: the demand grid
// sgParts and the stock grid sgStock, the option boxes that lay them out,
// the combo boxes their cells edit with and the grain pictures, with the
// handlers of these controls and the main grids' record conversions. The
// rest of the window (menus, toolbar, results, files, the run) joins it
// later.

#include "mainwindow/grid_columns.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"
#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class Tf2D : public QWidget {
public:
    explicit Tf2D(QWidget* parent = nullptr);
    ~Tf2D() override;

    gui::DataGrid* sgParts = nullptr;
    gui::DataGrid* sgStock = nullptr;

    // Demand options.
    gui::CheckBox* cbDemandIndex = nullptr;
    gui::CheckBox* cbDemandGrainDirection = nullptr;
    gui::CheckBox* cbCant = nullptr;
    gui::CheckBox* cbGrinding = nullptr;
    gui::CheckBox* cbAngles = nullptr;
    gui::CheckBox* cbCustomerName = nullptr;
    // Stock options.
    gui::CheckBox* cbInventoryIndex = nullptr;
    gui::CheckBox* cbInventoryGrainDirection = nullptr;
    gui::CheckBox* cbTrim = nullptr;
    gui::CheckBox* cbRepositoryPriority = nullptr;
    gui::CheckBox* cbDefects = nullptr;

    // The in-cell editors' lists.
    gui::ComboBox* cbTipuriMateriale = nullptr;
    gui::ComboBox* cbEdgeBand = nullptr;
    gui::ComboBox* cbGrain = nullptr;
    QList<QPixmap> imGrain;

    bool DemandChanged = false;
    bool StockChanged = false;

    // Option box handlers: each lays out the grids of its family again.
    void cbDemandIndexClick();
    void cbDemandGrainDirectionClick();
    void cbCantClick();
    void cbGrindingClick();
    void cbAnglesClick();
    void cbCustomerNameClick();
    void cbInventoryIndexClick();
    void cbInventoryGrainDirectionClick();
    void cbTrimClick();
    void cbRepositoryPriorityClick();
    void cbDefectsClick();
    // Runs the option handlers once, stock first, to build the layouts.
    void ApplyOptionLayouts();

    // In-cell editors (absolute columns).
    void sgPartsGetEditControl(gui::DataGrid& grid, int col, int row, gui::GridEditor& editor);
    void sgStockGetEditControl(gui::DataGrid& grid, int col, int row, gui::GridEditor& editor);
    void sgPartsGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex);
    void sgStockGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex);
    int sgPartsCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2);
    int sgStockCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2);

    // The main grids' records. The readers throw what the grid conversions
    // throw; the writers are the fill and clear functions Accept uses.
    void PartsFromMainDemandGrid(parts_array_2d& parts);
    void PartsFromMainDemandGridForRun(parts_array_2d& parts);
    void PartsToMainDemandGrid(parts_array_2d* parts);
    void ClearMainDemandGrid();
    void StockFromMainStockGrid(stock_array_2d& stock);
    void StockFromMainStockGridForRun(stock_array_2d& stock);
    void StockToMainStockGrid(stock_array_2d* stock);
    void ClearMainStockGrid();

private:
    void layoutDemandGrids();
    void layoutStockGrids();
    void applyLanguageTexts();
    void setGrainFromEditor(gui::DataGrid& grid, int grainCol, int col, int row, QString& text, int itemIndex);
};
