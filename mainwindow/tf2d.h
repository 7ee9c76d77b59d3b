#pragma once
// The main window. For now it holds what its grids need: the demand grid
// sgParts and the stock grid sgStock, the option boxes that lay them out,
// the combo boxes their cells edit with and the grain pictures, with the
// handlers of these controls and the main grids' record conversions. The
// rest of the window (menus, toolbar, results, files, the run) joins it
// later.

#include "mainwindow/grid_columns.h"
#include "mainwindow/tf2d_seams.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"
#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"

#include <QAction>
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

    // The demand check-box handler returns at once while any of these is
    // raised: the grid is being filled from a file, a plan action is adding
    // or removing demand rows, an accept or its undo refills the grids.
    bool LoadingDemand = false;
    bool GridsRefilling = false;
    bool m_planChangingDemandRows = false;
    // The cell handlers do nothing while raised (row deletion, the run).
    bool m_demandCellChangeSuppressed = false;
    bool m_stockCellChangeSuppressed = false;

    // Outside parts the commands reach; see tf2d_seams.h.
    ResultsHooks m_resultsHooks;
    EditingSettingsHooks m_editingSettings;

    // --- keeping results true to the data ---
    // The steps of InvalidateResults, by their number in its usual order.
    enum InvalidateStep : unsigned {
        ivDisableAccept = 1u << 1,
        ivClearStatistics = 1u << 2,
        ivClearResults2D = 1u << 3,
        ivClearResults1D = 1u << 4,
        ivSaveHistory1D = 1u << 5,
        ivSaveHistory2D = 1u << 6,
        ivClearExtraComponents = 1u << 7,
        ivClearGridColors = 1u << 8,
        ivDisableComputePrice = 1u << 9,
        ivChangedFlag = 1u << 10,
        ivDisableUndoAccept = 1u << 11,
        ivClearRunMenu = 1u << 12,
        ivUpdateButtons = 1u << 13,
        ivUpdateResultsToolbar = 1u << 14,
        // Steps 1-6 and 8-14: what "all" means.
        ivAll = 0x7FFEu & ~ivClearExtraComponents,
    };
    enum class DataGridKind { Demand, Stock };
    // Runs the chosen steps in their usual order. The changed flag (step 10)
    // and the buttons (step 13) are the grid's; the flag is set, or cleared
    // when `clearFlag` (after a load or New).
    void InvalidateResults(DataGridKind grid, unsigned steps, bool clearFlag = false);

    // --- cell editing ---
    void sgPartsCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                            bool& allowExit);
    void sgStockCellChanged(gui::DataGrid& grid, int col, int row, const QString& oldText, QString& newText,
                            bool& allowExit);
    void sgPartsSetEditText(gui::DataGrid& grid, int col, int row, const QString& text);
    void sgPartsCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked);
    void sgStockCheckBoxChanged(gui::DataGrid& grid, int col, int row, bool checked);
    void sgPartsCellCleared(gui::DataGrid& grid, int col, int row);
    void sgStockCellCleared(gui::DataGrid& grid, int col, int row);

    // --- row commands, keys, paste and sorting ---
    GridCommandHooks m_commandHooks;
    // True while no in-place editor is open on the grid: Left wraps only then.
    bool m_demandEditorClosed = true;
    bool m_stockEditorClosed = true;

    void btnAdaugaBucataComandaClick();
    void btnStergeBucataComandaClick();
    void btnAdaugaBucataDepozitClick();
    void btnStergeBucataDepozitClick();
    void sgPartsKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers);
    void sgStockKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers);
    void sgPartsGetEditText(gui::DataGrid& grid, int col, int row, QString& text);
    void sgStockGetEditText(gui::DataGrid& grid, int col, int row, QString& text);
    void sgPartsCellExit(gui::DataGrid& grid, int col, int row);
    void sgStockCellExit(gui::DataGrid& grid, int col, int row);
    void sgStockStartSort(gui::DataGrid& grid, int col);
    void sgPartsEndSort(gui::DataGrid& grid, int col);
    void sgStockEndSort(gui::DataGrid& grid, int col);
    void sgPartsEndPaste(gui::DataGrid& grid);
    void sgStockEndPaste(gui::DataGrid& grid);
    void miSortAscendingByAreaClick();
    void miSortDescendingByAreaClick();

    // The toolbar buttons of each grid, by its contents.
    void UpdateDemandButtons();
    void UpdateInventoryButtons();
    // The grids' toolbar buttons and the demand Save menu item belong to the
    // window's toolbar and menus, built elsewhere; until they are attached
    // here they stay null and the update routines skip them.
    QWidget* btnTiparesteComanda = nullptr;   // demand "Print"
    QWidget* btnSalveazaComanda = nullptr;    // demand "Save..."
    QWidget* tbDemandLabel = nullptr;         // demand "Label"
    QWidget* tbExtraComponents = nullptr;     // demand "Extra"
    QWidget* btnStergeBucataComanda = nullptr; // demand "Delete"
    QWidget* btnComandaNoua = nullptr;        // demand "New"
    QAction* miSaveDemandToFile = nullptr;    // demand "Save" menu item
    QWidget* btnTiparesteDepozit = nullptr;   // stock "Print..."
    QWidget* tbInventoryLabel = nullptr;      // stock "Label"
    QWidget* btnStergeBucataDepozit = nullptr; // stock "Delete"
    QWidget* btnStergeDepozit = nullptr;      // stock "Clear all"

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
    // The rules of both grids' keys; each grid brings its flag and commands.
    struct GridKeyCommands {
        bool editorClosed;
        void (Tf2D::*add)();
        void (Tf2D::*remove)();
        const std::function<void()>* ctrlN;
        const std::function<void()>* ctrlO;
        const std::function<void()>* ctrlP;
        const std::function<void()>* ctrlS;
    };
    void gridKeyDown(gui::DataGrid& grid, int& key, Qt::KeyboardModifiers modifiers, const GridKeyCommands& commands);
    void addRow(gui::DataGrid& grid, DataGridKind kind);
    void deleteRows(gui::DataGrid& grid, DataGridKind kind);
    void endPaste(gui::DataGrid& grid, DataGridKind kind);
    void sortStockByArea(bool ascending);
    // Raised while the stock grid is rewritten by a command that is no
    // change of data (sorting by area): its use boxes then report nothing.
    bool m_rewritingStock = false;

    // A material (both grids) or edge band typed that the catalog lacks.
    void addMaterialIfNew(const QString& name);
    void addEdgeBandIfNew(const QString& name);
    void setGrainFromEditor(gui::DataGrid& grid, int grainCol, int col, int row, QString& text, int itemIndex);
};
