#include "mainwindow/tf2d.h"

#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grain_images.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/texts.h"

namespace {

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
    : QWidget(parent)
{
    imGrain = makeGrainImages();

    sgParts = new gui::DataGrid(this);
    sgStock = new gui::DataGrid(this);
    shapeGrid(*sgParts, project::kDemandFieldCount);
    shapeGrid(*sgStock, project::kStockFieldCount);

    const DemandColumnMap dm = mainDemandColumns(project);
    const StockColumnMap sm = mainStockColumns(project);
    sgParts->setColCheckBoxes(dm[dfIndex], true, Qt::AlignLeft | Qt::AlignVCenter);
    sgParts->setColChecked(dm[dfIndex], true);
    sgParts->setColCheckBoxes(dm[dfRotation], true);
    sgParts->setCellCheckBox(dm[dfRotation], 1, true);
    sgStock->setColCheckBoxes(sm[sfIndex], true, Qt::AlignLeft | Qt::AlignVCenter);
    sgStock->setColChecked(sm[sfIndex], true);
    sgStock->setColButtons(sm[sfDefects], true);
    RenumberGridRows(*sgParts, sgParts->firstDataRow());
    RenumberGridRows(*sgStock, sgStock->firstDataRow());

    cbTipuriMateriale = new gui::ComboBox(this);
    cbTipuriMateriale->setSorted(true);
    cbTipuriMateriale->hide();
    cbEdgeBand = new gui::ComboBox(this);
    cbEdgeBand->setSorted(true);
    cbEdgeBand->hide();
    cbGrain = new gui::ComboBox(this);
    for (int i = 0; i < imGrain.size(); ++i)
        cbGrain->addItem(QIcon(imGrain.at(i)), QString());
    cbGrain->setMaxVisibleItems(3);
    cbGrain->hide();

    auto box = [this](const QString& caption, bool checked, void (Tf2D::*handler)()) {
        auto* b = new gui::CheckBox(caption, this);
        b->setChecked(checked);
        b->onClick = [this, handler] { (this->*handler)(); };
        return b;
    };
    cbDemandIndex = box(mwtext::optIndex(), false, &Tf2D::cbDemandIndexClick);
    cbDemandGrainDirection = box(mwtext::optGrain(), true, &Tf2D::cbDemandGrainDirectionClick);
    cbCant = box(mwtext::optEdgeBand(), false, &Tf2D::cbCantClick);
    cbGrinding = box(mwtext::optGrinding(), false, &Tf2D::cbGrindingClick);
    cbAngles = box(mwtext::optAngles(), false, &Tf2D::cbAnglesClick);
    cbAngles->hide();
    cbCustomerName = box(mwtext::optCustomerName(), true, &Tf2D::cbCustomerNameClick);
    cbInventoryIndex = box(mwtext::optIndex(), false, &Tf2D::cbInventoryIndexClick);
    cbInventoryGrainDirection = box(mwtext::optGrain(), true, &Tf2D::cbInventoryGrainDirectionClick);
    cbTrim = box(mwtext::optTrim(), false, &Tf2D::cbTrimClick);
    cbRepositoryPriority = box(mwtext::optPriority(), false, &Tf2D::cbRepositoryPriorityClick);
    cbDefects = box(mwtext::optDefects(), false, &Tf2D::cbDefectsClick);
    cbDefects->hide();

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
    sgParts->onSetEditText = [this](gui::DataGrid& g, int col, int row, const QString& text) {
        sgPartsSetEditText(g, col, row, text);
    };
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
    sgStock->onStartSort = [this](gui::DataGrid& g, int col) { sgStockStartSort(g, col); };
    sgParts->onEndSort = [this](gui::DataGrid& g, int col) { sgPartsEndSort(g, col); };
    sgStock->onEndSort = [this](gui::DataGrid& g, int col) { sgStockEndSort(g, col); };
    sgParts->onEndPaste = [this](gui::DataGrid& g) { sgPartsEndPaste(g); };
    sgStock->onEndPaste = [this](gui::DataGrid& g) { sgStockEndPaste(g); };
    applyLanguageTexts();
}

Tf2D::~Tf2D() = default;

// --- layouts ---

void Tf2D::layoutDemandGrids()
{
    SetupDemandGridColumns(*sgParts, cbDemandIndex->isChecked(), cbDemandGrainDirection->isChecked(),
                           cbCant->isChecked(), cbGrinding->isChecked(), cbAngles->isChecked(),
                           cbCustomerName->isChecked(), g_gridColumnFlags2D);
}

void Tf2D::layoutStockGrids()
{
    SetupStockGridColumns(*sgStock, cbInventoryIndex->isChecked(), cbInventoryGrainDirection->isChecked(),
                          cbTrim->isChecked(), cbRepositoryPriority->isChecked(), cbDefects->isChecked(),
                          g_gridColumnFlags2D);
}

void Tf2D::applyLanguageTexts()
{
    WriteDemandHeaderTexts(*sgParts, mainDemandColumns(project));
    WriteStockHeaderTexts(*sgStock, mainStockColumns(project));
}

void Tf2D::cbDemandIndexClick()
{
    layoutDemandGrids();
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    applyLanguageTexts();
}

void Tf2D::cbCustomerNameClick()
{
    layoutDemandGrids();
    applyLanguageTexts();
}

void Tf2D::cbCantClick()
{
    layoutDemandGrids();
    applyLanguageTexts();
}

void Tf2D::cbGrindingClick()
{
    layoutDemandGrids();
    applyLanguageTexts();
}

void Tf2D::cbAnglesClick()
{
    layoutDemandGrids();
    applyLanguageTexts();
}

void Tf2D::cbDemandGrainDirectionClick()
{
    cbInventoryGrainDirection->setChecked(cbDemandGrainDirection->isChecked());
    layoutDemandGrids();
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    applyLanguageTexts();
}

void Tf2D::cbInventoryIndexClick()
{
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    applyLanguageTexts();
}

void Tf2D::cbRepositoryPriorityClick()
{
    layoutStockGrids();
    applyLanguageTexts();
}

void Tf2D::cbDefectsClick()
{
    layoutStockGrids();
    applyLanguageTexts();
}

void Tf2D::cbTrimClick()
{
    layoutStockGrids();
    applyLanguageTexts();
}

void Tf2D::cbInventoryGrainDirectionClick()
{
    cbDemandGrainDirection->setChecked(cbInventoryGrainDirection->isChecked());
    layoutStockGrids();
    sgStock->setFixedCols(cbInventoryIndex->isChecked() ? 1 : 0);
    layoutDemandGrids();
    sgParts->setFixedCols(cbDemandIndex->isChecked() ? 1 : 0);
    applyLanguageTexts();
}

void Tf2D::ApplyOptionLayouts()
{
    cbInventoryIndexClick();
    cbTrimClick();
    cbRepositoryPriorityClick();
    cbDefectsClick();
    cbInventoryGrainDirectionClick();
    cbDemandIndexClick();
    cbCantClick();
    cbCustomerNameClick();
    cbGrindingClick();
    cbAnglesClick();
    cbDemandGrainDirectionClick();
}

// --- editors ---

void Tf2D::sgPartsGetEditControl(gui::DataGrid&, int col, int, gui::GridEditor& editor)
{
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

void Tf2D::setGrainFromEditor(gui::DataGrid& grid, int grainCol, int col, int row, QString& text, int itemIndex)
{
    if (col != grainCol)
        return;
    text.clear();
    if (itemIndex >= 0 && itemIndex < imGrain.size()) {
        grid.setCellPicture(col, row, imGrain.at(itemIndex), Qt::AlignCenter);
        grid.setCellData(col, row, itemIndex);
    }
}

void Tf2D::sgPartsGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex)
{
    const int grainCol = project.parts_grain_col;
    setGrainFromEditor(grid, grainCol, col, row, text, itemIndex);
    if (col == grainCol)
        InvalidateResults(DataGridKind::Demand, ivAll);
}

void Tf2D::sgStockGetEditControlResult(gui::DataGrid& grid, int col, int row, QString& text, int itemIndex)
{
    const int grainCol = project.stock_grain_col;
    setGrainFromEditor(grid, grainCol, col, row, text, itemIndex);
    if (col == grainCol)
        InvalidateResults(DataGridKind::Stock, ivAll);
}

int Tf2D::sgPartsCompareCells(const gui::DataGrid& grid, const gui::GridCoord& cell1, const gui::GridCoord& cell2)
{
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
    ReadDemandGridForRun(parts, *sgParts, mainDemandColumns(project), cbDemandGrainDirection->isChecked());
}

void Tf2D::PartsToMainDemandGrid(parts_array_2d* parts)
{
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
    ReadStockGridForRun(stock, *sgStock, mainStockColumns(project), cbInventoryGrainDirection->isChecked());
}

void Tf2D::StockToMainStockGrid(stock_array_2d* stock)
{
    if (stock)
        StockToStockGrid(*stock, *sgStock, project, imGrain);
}

void Tf2D::ClearMainStockGrid()
{
    ResetStockGridToOneRow(*sgStock, project);
}
