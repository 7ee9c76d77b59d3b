/*
 * Tf2D is the main window, which builds its pages, toolbar and menus and shapes two editable
 * grids: sgParts for the demanded pieces and sgStock for the inventory. Every grid event is
 * forwarded to a member handler, and hidden combo boxes serve as the drop-down editors of the
 * cells. The option check boxes rebuild the columns of the main grids and their utilized copies,
 * then write the language texts again. LanguageAfterOptions uses a file-scope counter and flag so
 * that nested option handlers write those texts once, when the outermost guard ends. The record
 * methods read and write the main grids through helpers, each given the column map built from
 * project.
 */
#include "mainwindow/tf2d.h"
#include "dialogs/inventory_history.h"
#include "dialogs/paste_checks.h"
#include "dialogs/predefined_products.h"
#include "mainwindow/app_forms.h"

#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grain_images.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/language_after_options.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/tf2d_shell.h"
#include <QLayout>
#include <QPrinter>
#include "mainwindow/stock_defects_cell.h"
#include "control/cutting_software_2d.h"
#include "layouteditor/manual_arrange.h"
#include "model/extra_components.h"
#include "model/history_records.h"
#include "model/project_settings.h"
#include "platform/file_guard.h"
#include "platform/gui/interaction.h"

namespace {

// Only two rows are fixed out of three, which leaves one empty data row for input. Sorting on a
// title click goes through the onCompareCells handlers.
void shapeGrid(gui::DataGrid& grid, int columns)
{
    grid.setColCount(columns);
    grid.setRowCount(3);
    grid.setFixedRows(2);
    grid.setSortOnTitleClick(true);
    grid.setMultiSelect(true); // rows are deleted by the range selected
}

} // namespace

Tf2D::Tf2D(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Sawrill"));
    // The grain pictures must exist before cbGrain is filled and before the paste kinds are set,
    // because both use imGrain.
    imGrain = makeGrainImages();

    buildToolBar();
    buildMenus();
    buildDataPage();
    buildResultsPage();
    buildStatisticsPages();
    // pData and PageC are made by the build calls above, so this step must come after them.
    tsData->layout()->addWidget(pData);
    tsResults->layout()->addWidget(PageC);

    // The column counts are set before any check box or button is placed on a column index from
    // the maps.
    shapeGrid(*sgParts, project::kDemandFieldCount);
    shapeGrid(*sgStock, project::kStockFieldCount);
    const DemandColumnMap dm = mainDemandColumns(project);
    const StockColumnMap sm = mainStockColumns(project);
    sgParts->setColCheckBoxes(dm[dfIndex], true, Qt::AlignLeft | Qt::AlignVCenter);
    sgParts->setColChecked(dm[dfIndex], true);
    sgParts->setColCheckBoxes(dm[dfRotation], true);
    // The rotation column's check box also sits in row 1, which is the second fixed row.
    sgParts->setCellCheckBox(dm[dfRotation], 1, true);
    sgStock->setColCheckBoxes(sm[sfIndex], true, Qt::AlignLeft | Qt::AlignVCenter);
    sgStock->setColChecked(sm[sfIndex], true);
    sgStock->setColButtons(sm[sfDefects], true);
    // Numbering starts at the first data row, so the two fixed rows get no number.
    RenumberGridRows(*sgParts, sgParts->firstDataRow());
    RenumberGridRows(*sgStock, sgStock->firstDataRow());

    cbTipuriMateriale = new gui::ComboBox(this);
    cbTipuriMateriale->setSorted(true);
    // A material or band the catalog lacks can be typed; it joins the catalog.
    cbTipuriMateriale->setEditable(true);
    cbTipuriMateriale->hide();
    cbEdgeBand = new gui::ComboBox(this);
    cbEdgeBand->setSorted(true);
    cbEdgeBand->setEditable(true);
    cbEdgeBand->hide();
    cbGrain = new gui::ComboBox(this);
    for (int i = 0; i < imGrain.size(); ++i)
        cbGrain->addItem(QIcon(imGrain.at(i)), QString());
    cbGrain->setMaxVisibleItems(3);
    cbGrain->hide();

    connectGridHandlers();

    // What the window owns besides its controls: the controller, the layout
    // editor, the extra-component lists the controller is handed, the
    // queued history rows.
    g_engine = new _cutting_software_2d();
    LayoutEditor = std::make_unique<TCut2DXManualArrange>();
    m_demandExtraComponents = std::make_unique<TSimpleExtraComponentsList>();
    // The engine holds raw pointers to lists that the window owns through unique_ptr, so the
    // destructor clears these pointers before it deletes the engine.
    g_engine->demand_extra_components = m_demandExtraComponents.get();
    PendingHistory1D = std::make_unique<TLista>();
    PendingHistory2D = std::make_unique<TLista>();
    m_extraComponentsLibrary = std::make_unique<TExtraComponentsList>();
    g_engine->extra_components = m_extraComponentsLibrary.get();
    // The data files this window reads are stamped from its first show on;
    // those a kept Accept journal holds are written by no save, nor are the
    // settings that tell the next start where they are.
    platform::unguardAllFiles();
    platform::setWriteHold(&Tf2D::acceptJournalHolds);
    project.data_file_path_held = &Tf2D::acceptJournalHoldsSetting;
    SetUpWorkingFolder();
    fillHooks();
    connectRunInputBoxes();

    // The texts are applied last, once every grid and box they name exists.
    ApplyLanguageTexts();
}

void Tf2D::connectGridHandlers()
{
    // Each grid gets its own handler for every event, so the two grids can keep different column
    // maps and rules.
    sgParts->onGetEditor = [this](gui::DataGrid& g, int col, int row, gui::GridEditor& e) {
        sgPartsGetEditControl(g, col, row, e);
    };
    sgStock->onGetEditor = [this](gui::DataGrid& g, int col, int row, gui::GridEditor& e) {
        sgStockGetEditControl(g, col, row, e);
    };
    sgParts->onEditorResult = [this](gui::DataGrid& g, int col, int row, QString& text, int index) {
        sgPartsGetEditControlResult(g, col, row, text, index);
    };
    sgStock->onEditorResult = [this](gui::DataGrid& g, int col, int row, QString& text, int index) {
        sgStockGetEditControlResult(g, col, row, text, index);
    };
    sgParts->onCompareCells = [this](const gui::DataGrid& g, const gui::GridCoord& a, const gui::GridCoord& b) {
        return sgPartsCompareCells(g, a, b);
    };
    sgStock->onCompareCells = [this](const gui::DataGrid& g, const gui::GridCoord& a, const gui::GridCoord& b) {
        return sgStockCompareCells(g, a, b);
    };
    sgParts->onCellChanged = [this](gui::DataGrid& g, int col, int row, const QString& oldText, QString& newText,
                                    bool& allowExit) { sgPartsCellChanged(g, col, row, oldText, newText, allowExit); };
    sgStock->onCellChanged = [this](gui::DataGrid& g, int col, int row, const QString& oldText, QString& newText,
                                    bool& allowExit) { sgStockCellChanged(g, col, row, oldText, newText, allowExit); };
    sgParts->onCheckBoxChanged = [this](gui::DataGrid& g, int col, int row, bool checked) {
        sgPartsCheckBoxChanged(g, col, row, checked);
    };
    sgStock->onCheckBoxChanged = [this](gui::DataGrid& g, int col, int row, bool checked) {
        sgStockCheckBoxChanged(g, col, row, checked);
    };
    sgParts->onCellCleared = [this](gui::DataGrid& g, int col, int row) { sgPartsCellCleared(g, col, row); };
    sgStock->onCellCleared = [this](gui::DataGrid& g, int col, int row) { sgStockCellCleared(g, col, row); };
    sgParts->onKeyDown = [this](gui::DataGrid& g, int& key, Qt::KeyboardModifiers m) { sgPartsKeyDown(g, key, m); };
    sgStock->onKeyDown = [this](gui::DataGrid& g, int& key, Qt::KeyboardModifiers m) { sgStockKeyDown(g, key, m); };
    sgParts->onGetEditText = [this](gui::DataGrid& g, int col, int row, QString& text) {
        sgPartsGetEditText(g, col, row, text);
    };
    sgStock->onGetEditText = [this](gui::DataGrid& g, int col, int row, QString& text) {
        sgStockGetEditText(g, col, row, text);
    };
    sgParts->onCellExit = [this](gui::DataGrid& g, int col, int row) { sgPartsCellExit(g, col, row); };
    sgStock->onCellExit = [this](gui::DataGrid& g, int col, int row) { sgStockCellExit(g, col, row); };
    sgParts->onEndSort = [this](gui::DataGrid& g, int col) { sgPartsEndSort(g, col); };
    sgStock->onEndSort = [this](gui::DataGrid& g, int col) { sgStockEndSort(g, col); };
    // A pasted cell passes the check a typed one does.
    checkPastesLikeTyping(*sgParts, [this](int col, int, QString& text) { return demandCellRefusal(col, text); });
    checkPastesLikeTyping(*sgStock, [this](int col, int, QString& text) { return stockCellRefusal(col, text); });
    // These kinds come from the column map at this moment and are set again whenever an option
    // moves the columns.
    pasteDemandCellsByKind(*sgParts);
    pasteStockCellsByKind(*sgStock);
    sgParts->onEndPaste = [this](gui::DataGrid& g) { sgPartsEndPaste(g); };
    sgStock->onEndPaste = [this](gui::DataGrid& g) { sgStockEndPaste(g); };
    sgParts->onSelectCell = [this](gui::DataGrid&, int col, int row, bool&) { sgPartsSelectCell(col, row); };
    sgStock->onSelectCell = [this](gui::DataGrid&, int col, int row, bool&) { sgStockSelectCell(col, row); };
    // Only the stock grid gets a button handler, to match the buttons placed on its defects column
    // in the constructor.
    sgStock->onButtonClicked = [this](gui::DataGrid&, int col, int row) { sgStockButtonClicked(col, row); };
}

Tf2D::~Tf2D()
{
    // The stamps were this window's knowledge of the files, and the files
    // its saves refuse were the files it held.
    platform::unguardAllFiles();
    gui::Interaction::setSaveRefusal(nullptr);
    // A window destroyed without the program's teardown (a test, an early
    // failure) still frees what it made.
    if (g_engine) {
        // The lists are freed after this body, when their unique_ptr members are destroyed, so the
        // engine must not keep pointers to them.
        g_engine->demand_extra_components = nullptr;
        g_engine->extra_components = nullptr;
        delete g_engine;
        g_engine = nullptr;
    }
    // The defects column must be freed while sgStock still exists, using the column stored in
    // project.
    if (sgStock)
        FreeStockDefects(*sgStock, project.stock_defects_col);
    // The rows are stored as void*, and the list they came from tells their type. Each head's data
    // is read before RemoveFirst drops it.
    for (TLista* pending : {PendingHistory1D.get(), PendingHistory2D.get()}) {
        while (pending && pending->count > 0) {
            void* row = pending->head->data;
            pending->RemoveFirst();
            if (pending == PendingHistory1D.get())
                delete static_cast<what_to_save_to_history_1d*>(row);
            else
                delete static_cast<what_to_save_to_history_2d*>(row);
        }
    }
}


// --- layouts ---

void Tf2D::pasteDemandCellsByKind(gui::DataGrid& grid)
{
    const DemandColumnMap m = mainDemandColumns(project);
    // The map is captured by value, so the callback keeps the layout it was given until this is
    // called again.
    pasteCellsByKind(grid, [m](int col) { return demandColumnKindAt(m, col).kind; }, imGrain);
}

void Tf2D::pasteStockCellsByKind(gui::DataGrid& grid)
{
    const StockColumnMap m = mainStockColumns(project);
    pasteCellsByKind(grid, [m](int col) { return stockColumnKindAt(m, col).kind; }, imGrain);
}

// The main demand grid and both utilized copies get the same option choices; the 1D copy uses the
// 1D column flags. Null grids are skipped. The callers set the fixed columns of sgParts
// themselves, because this loop leaves them alone.
void Tf2D::layoutDemandGrids()
{
    for (gui::DataGrid* grid : {sgParts, pgUtilizedParts2D, pgUtilizedParts1D}) {
        if (!grid)
            continue;
        SetupDemandGridColumns(*grid, cbDemandIndex->isChecked(), cbDemandGrainDirection->isChecked(),
                               cbCant->isChecked(), cbGrinding->isChecked(), cbAngles->isChecked(),
                               cbCustomerName->isChecked(),
                               grid == pgUtilizedParts1D ? g_gridColumnFlags1D : g_gridColumnFlags2D);
        if (grid != sgParts)
            grid->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
        pasteDemandCellsByKind(*grid);
    }
    if (fPredefinedProducts)
        fPredefinedProducts->LayOutDefinitionGrid();
}

void Tf2D::layoutStockGrids()
{
    // This mirrors layoutDemandGrids for the stock grids, and the inventory history dialog is laid
    // out again if it exists.
    for (gui::DataGrid* grid : {sgStock, pgUtilizedStock2D, pgUtilizedStock1D}) {
        if (!grid)
            continue;
        SetupStockGridColumns(*grid, cbInventoryIndex->isChecked(), cbInventoryGrainDirection->isChecked(),
                              cbTrim->isChecked(), cbRepositoryPriority->isChecked(), cbDefects->isChecked(),
                              grid == pgUtilizedStock1D ? g_gridColumnFlags1D : g_gridColumnFlags2D);
        if (grid != sgStock)
            grid->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
        pasteStockCellsByKind(*grid);
    }
    if (fInventoryHistory)
        fInventoryHistory->applyLanguageTexts(); // lays its preview out again, with the titles
}

namespace {

// The option handlers running under a LanguageAfterOptions, and whether one
// of them asked for the texts.
int g_optionHandlersTaken = 0;
bool g_languageOwed = false;

} // namespace

// Each live guard raises the count, so any option handler that runs inside it puts off the
// language texts.
LanguageAfterOptions::LanguageAfterOptions(Tf2D& window)
    : m_window(window)
{
    ++g_optionHandlersTaken;
}

LanguageAfterOptions::~LanguageAfterOptions()
{
    // Only the guard whose end brings the count to zero applies the texts, and only if a handler
    // asked for them. std::exchange clears the request first. For example, ApplyOptionLayouts
    // holds three nested guards: the two inner ones return at counts 1 and 2, and the outer one
    // writes the texts once for all eleven handlers.
    if (--g_optionHandlersTaken > 0 || !std::exchange(g_languageOwed, false))
        return;
    SelectProgramLanguage(m_window.LanguageName);
    m_window.ApplyLanguageTexts();
}

bool LanguageAfterOptions::deferred()
{
    // With no guard alive, false tells the caller to apply the texts at once.
    if (g_optionHandlersTaken == 0)
        return false;
    g_languageOwed = true;
    return true;
}

void Tf2D::reapplyLanguage()
{
    // A column option rebuilds its grids' columns; the current language's
    // titles go onto them again, with every other caption.
    if (LanguageAfterOptions::deferred())
        return;
    SelectProgramLanguage(LanguageName);
    ApplyLanguageTexts();
}

void Tf2D::writeGridTitles()
{
    for (gui::DataGrid* grid : {sgParts, pgUtilizedParts2D, pgUtilizedParts1D})
        if (grid)
            WriteDemandHeaderTexts(*grid, mainDemandColumns(project), grid == sgParts);
    for (gui::DataGrid* grid : {sgStock, pgUtilizedStock2D, pgUtilizedStock1D})
        if (grid)
            WriteStockHeaderTexts(*grid, mainStockColumns(project), true);
}

// Edge bands, grinding and trims are typed into the columns the box has
// just shown, so the data page comes forward; with data and results side by
// side (the pages hidden) it is the page shown once they are pages again.
void Tf2D::showDataPageFor(const QCheckBox& box)
{
    // Unchecking the box leaves the current page as it is.
    if (!box.isChecked())
        return;
    pcMain->setActivePage(tsData);
    UpdateResultsToolbar(*this);
}

void Tf2D::cbDemandIndexClick()
{
    layoutDemandGrids();
    // With the index box checked, the index column is frozen as one fixed column; unchecked, none
    // is.
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    reapplyLanguage();
}

void Tf2D::cbCustomerNameClick()
{
    layoutDemandGrids();
    reapplyLanguage();
}

void Tf2D::cbCantClick()
{
    showDataPageFor(*cbCant);
    layoutDemandGrids();
    reapplyLanguage();
}

void Tf2D::cbGrindingClick()
{
    showDataPageFor(*cbGrinding);
    layoutDemandGrids();
    reapplyLanguage();
}

void Tf2D::cbAnglesClick()
{
    layoutDemandGrids();
    reapplyLanguage();
}

void Tf2D::cbDemandGrainDirectionClick()
{
    {
        // One choice shown in two places: the other box follows quietly.
        const bool quiet = std::exchange(m_boxesQuiet, true);
        cbInventoryGrainDirection->setChecked(cbDemandGrainDirection->isChecked());
        m_boxesQuiet = quiet;
    }
    layoutDemandGrids();
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    reapplyLanguage();
}

void Tf2D::cbInventoryIndexClick()
{
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    reapplyLanguage();
}

void Tf2D::cbRepositoryPriorityClick()
{
    layoutStockGrids();
    reapplyLanguage();
}

void Tf2D::cbDefectsClick()
{
    layoutStockGrids();
    reapplyLanguage();
}

void Tf2D::cbTrimClick()
{
    showDataPageFor(*cbTrim);
    layoutStockGrids();
    reapplyLanguage();
}

void Tf2D::cbInventoryGrainDirectionClick()
{
    {
        const bool quiet = std::exchange(m_boxesQuiet, true);
        cbDemandGrainDirection->setChecked(cbInventoryGrainDirection->isChecked());
        m_boxesQuiet = quiet;
    }
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    layoutDemandGrids();
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    reapplyLanguage();
}

void applyStockOptionLayouts(Tf2D& window)
{
    // One guard covers every stock option handler, so the texts are written once at its end. When
    // trim is checked, cbTrimClick also brings the data page forward.
    const LanguageAfterOptions texts(window);
    window.cbInventoryIndexClick();
    window.cbTrimClick();
    window.cbRepositoryPriorityClick();
    window.cbDefectsClick();
    window.cbInventoryGrainDirectionClick();
}

void applyDemandOptionLayouts(Tf2D& window)
{
    // The grain handler run here lays out the stock grids again as well, so together with
    // applyStockOptionLayouts both grain handlers run.
    const LanguageAfterOptions texts(window);
    window.cbDemandIndexClick();
    window.cbCantClick();
    window.cbCustomerNameClick();
    window.cbGrindingClick();
    window.cbAnglesClick();
    window.cbDemandGrainDirectionClick();
}

void Tf2D::ApplyOptionLayouts()
{
    // The outer guard keeps the two inner groups from writing the texts between them.
    const LanguageAfterOptions texts(*this);
    applyStockOptionLayouts(*this);
    applyDemandOptionLayouts(*this);
}

// --- editors ---

void Tf2D::sgPartsGetEditControl(gui::DataGrid&, int col, int, gui::GridEditor& editor)
{
    // The material column shares one combo box with the stock grid. Every column from the top band
    // to the right band uses the band box. Any other column keeps the editor the grid passed in.
    const DemandColumnMap m = mainDemandColumns(project);
    if (col == m[dfMaterial]) {
        editor = gui::GridEditor::fromComboBox(*cbTipuriMateriale);
    } else if (col == m[dfGrain]) {
        editor = gui::GridEditor::pictureList(imGrain);
        editor.dropDownCount = 3;
    } else if (col >= m[dfBandTop] && col <= m[dfBandRight]) {
        editor = gui::GridEditor::fromComboBox(*cbEdgeBand);
    }
}

void Tf2D::sgStockGetEditControl(gui::DataGrid&, int col, int, gui::GridEditor& editor)
{
    const StockColumnMap m = mainStockColumns(project);
    if (col == m[sfMaterial]) {
        editor = gui::GridEditor::fromComboBox(*cbTipuriMateriale);
    } else if (col == m[sfGrain]) {
        editor = gui::GridEditor::pictureList(imGrain);
        editor.dropDownCount = 3;
    }
}

void Tf2D::chooseGrain(gui::DataGrid& grid, DataGridKind kind, int col, int row, QString& text, int itemIndex)
{
    // The cell shows a picture, never a text; a No or the grain it had
    // already leaves the cell as it was and the plans with it.
    text = grid.cellText(col, row);
    if (itemIndex < 0 || itemIndex >= imGrain.size())
        return;
    if (!grid.cellPicture(col, row).isNull() && grid.cellData(col, row) == itemIndex)
        return;
    // The picture, its index and the invalidation of results happen only if ifPlansMayGo runs the
    // callback.
    ifPlansMayGo([&](PlansMayGo&& go) {
        text.clear();
        grid.setCellPicture(col, row, imGrain.at(itemIndex), Qt::AlignCenter);
        grid.setCellData(col, row, itemIndex);
        InvalidateResults(std::move(go), kind, ivAll);
    });
}

void Tf2D::sgPartsGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex)
{
    // Only the grain column takes a result, found through project.parts_grain_col rather than
    // through the column map.
    if (col == project.parts_grain_col)
        chooseGrain(grid, DataGridKind::Demand, col, row, text, itemIndex);
}

void Tf2D::sgStockGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex)
{
    if (col == project.stock_grain_col)
        chooseGrain(grid, DataGridKind::Stock, col, row, text, itemIndex);
}

int Tf2D::sgPartsCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2)
{
    // The map is built on each call, so sorting follows the current column layout.
    return CompareDemandCells(grid, mainDemandColumns(project), cell1, cell2);
}

int Tf2D::sgStockCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2)
{
    return CompareStockCells(grid, mainStockColumns(project), cell1, cell2);
}

// --- records of the main grids ---

void Tf2D::PartsFromMainDemandGrid(parts_array_2d& parts)
{
    ReadDemandGridForSave(parts, *sgParts, mainDemandColumns(project));
}

void Tf2D::PartsFromMainDemandGridForRun(parts_array_2d& parts)
{
    // The run read also takes the grain option, while the save read does not.
    ReadDemandGridForRun(parts, *sgParts, mainDemandColumns(project), cbDemandGrainDirection->isChecked());
}

void Tf2D::PartsToMainDemandGrid(parts_array_2d* parts)
{
    // A null array leaves the grid unchanged.
    if (parts)
        PartsToDemandGrid(*parts, *sgParts, mainDemandColumns(project), imGrain);
}

void Tf2D::ClearMainDemandGrid()
{
    ResetGridToOneRow(*sgParts);
}

void Tf2D::StockFromMainStockGrid(stock_array_2d& stock)
{
    ReadStockGridForSave(stock, *sgStock, mainStockColumns(project));
}

void Tf2D::StockFromMainStockGridForRun(stock_array_2d& stock)
{
    // The run read of the stock also takes the defects option, so the defects count only when that
    // column is shown.
    ReadStockGridForRun(stock, *sgStock, mainStockColumns(project), cbInventoryGrainDirection->isChecked(),
                        cbDefects->isChecked());
}

void Tf2D::StockToMainStockGrid(stock_array_2d* stock)
{
    if (stock)
        StockToStockGrid(*stock, *sgStock, project, imGrain);
}

void Tf2D::ClearMainStockGrid()
{
    // Unlike the demand grid, the stock reset is given project, which it needs for its column
    // layout.
    ResetStockGridToOneRow(*sgStock, project);
}

