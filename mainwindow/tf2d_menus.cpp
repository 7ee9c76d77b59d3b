// The Materials, Products and History menus and the demand's "Extra" button:
// each opens its dialog over the catalog, product list, library or history
// it edits, and carries the result back into the window. What a dialog does
// with its own files is the dialog's command; what happens to the window
// afterwards (combo boxes refilled, results dropped) is decided here.
//
// Also the layouts the products dialog and the inventory history borrow
// from the window, so their grids follow the demand and stock option boxes.

#include "dialogs/catalog_grid_records.h"
#include "dialogs/choose_product.h"
#include "dialogs/extra_components.h"
#include "dialogs/extra_components_from_demand.h"
#include "dialogs/extra_components_library.h"
#include "dialogs/history_commands.h"
#include "dialogs/history_dialogs.h"
#include "dialogs/inventory_history.h"
#include "dialogs/predefined_products.h"
#include "dialogs/product_commands.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_layout.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/stock_grid_records.h"
#include "mainwindow/run_inputs.h"
#include "mainwindow/tf2d.h"
#include "model/extra_components.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "model/stock_history_files.h"
#include "output/legacy_stock_files.h"
#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>

namespace {

// Every command here reads or writes files of the working folder. Without
// one (no documents folder could be found) the person chooses it first;
// nothing is written beside the program instead.
bool haveWorkingFolder(Tf2D& w)
{
    if (project.WorkingDir.empty() && w.ChooseWorkingFolder)
        w.ChooseWorkingFolder();
    return !project.WorkingDir.empty();
}

} // namespace

// --- catalogs ---

std::function<bool()> Tf2D::keepCatalogChange()
{
    // A catalog belongs to neither grid: neither is marked changed for it.
    return [this] { return plansFollowChange(DataGridKind::Demand, ivAll & ~ivChangedFlag); };
}

void Tf2D::miSheetBarTypesClick()
{
    if (RunInProgress || !fMaterialsTypes2D || !haveWorkingFolder(*this))
        return;
    // Asked before the editor opens, so that no edit is typed for nothing.
    if (!mayWriteDataFiles({catalogFiles().front()}))
        return;
    // The demand grid's list follows the catalog whatever the editor
    // returned; the results keep the material names they were made with.
    EditMaterialTypes(*fMaterialsTypes2D, project,
                      {[this] { FillMaterialCombo(*cbTipuriMateriale, project); }, {}, keepCatalogChange(),
                       refusalTeller()});
}

void Tf2D::miCantTypesClick()
{
    if (RunInProgress || !fCantTypes || !haveWorkingFolder(*this))
        return;
    if (!mayWriteDataFiles({catalogFiles().back()}))
        return;
    // A band's thickness is read into every piece that carries it.
    EditEdgeBandTypes(*fCantTypes, project,
                      {[this] { FillEdgeBandCombo(*cbEdgeBand, project); }, {}, keepCatalogChange(), refusalTeller()});
}

void Tf2D::miExtraComponentsClick()
{
    if (RunInProgress || !fExtraComponents || !m_extraComponentsLibrary || !haveWorkingFolder(*this))
        return;
    // Asked before the editor opens, so that no edit is typed for nothing.
    if (!mayWriteDataFiles({libraryFile()}))
        return;
    if (EditExtraComponents(*fExtraComponents, project, *m_extraComponentsLibrary, keepCatalogChange(),
                            refusalTeller()) == gui::ModalResult::Ok) {
        project.store_extra_components_path(registryKey());
        guardDataFiles();
    }
}

// --- simple products ---

void Tf2D::miShowSimpleProductsClick()
{
    if (RunInProgress || !fPredefinedProducts || !haveWorkingFolder(*this))
        return;
    TfPredefinedProducts& editor = *fPredefinedProducts;
    EditSimpleProducts(
        editor, project.WorkingDir,
        [this, &editor] {
            FillMaterialCombo(*editor.cbTipuriMateriale, project);
            if (m_extraComponentsLibrary)
                FillExtraComponentsCombo(*editor.cbComponenteExtra, *m_extraComponentsLibrary);
            FillEdgeBandCombo(*editor.cbeCant, project);
        },
        refusalTeller());
}

void Tf2D::miAddSimpleProductToDemandClick()
{
    if (RunInProgress || !fChooseProduct || !fPredefinedProducts || !haveWorkingFolder(*this))
        return;
    TfChooseProduct& chooser = *fChooseProduct;
    product chosen;
    const bool chose = ChooseSimpleProduct(chooser, *fPredefinedProducts, project.WorkingDir, chosen, [&chooser] {
        FillEdgeBandCombo(*chooser.cbTipuriCant, project);
        FillMaterialCombo(*chooser.cbTipuriMateriale, project);
    }, refusalTeller());
    if (!chose)
        return;
    ifPlansMayGo([&](PlansMayGo&& go) {
        AppendPartsToDemandGrid(chosen.parts, *sgParts, mainDemandColumns(project), imGrain);
        if (m_demandExtraComponents)
            AddProductComponentsToDemand(*m_demandExtraComponents, chosen);
        // A change of the demand like any other; the results tool bar stays.
        InvalidateResults(std::move(go), DataGridKind::Demand, ivAll & ~ivUpdateResultsToolbar);
    });
}

// --- the demand's own extra components ---

void Tf2D::tbExtraComponentsClick()
{
    if (RunInProgress || !fExtraComponentsFromDemand || !m_demandExtraComponents || !m_extraComponentsLibrary)
        return;
    // Asked once OK has shown what changed: a list left as it was drops
    // nothing, and a No gives the list back as it was.
    const TSimpleExtraComponentsList before = *m_demandExtraComponents;
    if (EditDemandExtraComponents(*fExtraComponentsFromDemand, *m_demandExtraComponents, *m_extraComponentsLibrary) !=
        gui::ModalResult::Ok)
        return;
    if (RunInputsDigest({.demandComponents = &before}) ==
        RunInputsDigest({.demandComponents = m_demandExtraComponents.get()}))
        return;
    const bool kept = ifPlansMayGo([this](PlansMayGo&& go) {
        InvalidateResults(std::move(go), DataGridKind::Demand,
                          ivDisableAccept | ivClearStatistics | ivClearResults2D | ivClearResults1D |
                              ivSaveHistory1D | ivSaveHistory2D | ivClearGridColors | ivChangedFlag |
                              ivDisableUndoAccept | ivClearRunMenu);
    });
    if (!kept) {
        *m_demandExtraComponents = before;
        return;
    }
    // Back at the demand's last row, where the person was adding.
    const int last = sgParts->rowCount() - 1;
    int first = sgParts->fixedCols();
    while (first < sgParts->colCount() && !sgParts->isColVisible(first))
        ++first;
    if (sgParts->isDataRow(last) && first < sgParts->colCount()) {
        sgParts->setFocusCell(first, last);
        sgParts->scrollToCell(first, last);
        sgParts->setFocus();
    }
    RefreshAfterChange(DataGridKind::Demand, ivUpdateButtons | ivUpdateResultsToolbar);
}

// --- used-and-waste histories ---

void Tf2D::miUsedWaste2DClick()
{
    if (RunInProgress || !fHistory2D || !PendingHistory2D || !haveWorkingFolder(*this))
        return;
    // Its OK writes the history: asked before any comment is typed.
    if (!mayWriteDataFiles({historyFile(true)}))
        return;
    ShowUsedWaste2D(*fHistory2D, project.WorkingDir, *PendingHistory2D, refusalTeller());
}

void Tf2D::miUsedWaste1DClick()
{
    if (RunInProgress || !fHistory1D || !PendingHistory1D || !haveWorkingFolder(*this))
        return;
    if (!mayWriteDataFiles({historyFile(false)}))
        return;
    ShowUsedWaste1D(*fHistory1D, project.WorkingDir, *PendingHistory1D, refusalTeller());
}

// --- the dialogs' grids in the window's layouts ---

void Tf2D::layoutProductDefinitionGrid(gui::DataGrid& grid)
{
    SetupDemandGridColumns(grid, cbDemandIndex->isChecked(), cbDemandGrainDirection->isChecked(), cbCant->isChecked(),
                           cbGrinding->isChecked(), cbAngles->isChecked(), cbCustomerName->isChecked(),
                           g_gridColumnFlags2D);
}

void Tf2D::layoutInventoryPreviewGrid(gui::DataGrid& grid)
{
    grid.unmergeAll();
    grid.setColCount(project::kStockFieldCount);
    grid.setRowCount(std::max(grid.rowCount(), 3));
    grid.setFixedRows(2);
    grid.setFixedCols(0);
    const StockColumnMap map = mainStockColumns(project);
    if (map.has(sfIndex))
        grid.setColCheckBoxes(map[sfIndex], true, Qt::AlignLeft | Qt::AlignVCenter);
    SetupStockGridColumns(grid, cbInventoryIndex->isChecked(), cbInventoryGrainDirection->isChecked(),
                          cbTrim->isChecked(), cbRepositoryPriority->isChecked(), cbDefects->isChecked(),
                          g_gridColumnFlags2D);
    WriteStockHeaderTexts(grid, map);
}

void Tf2D::connectDialogLayouts()
{
    // The dialogs outlive no main window: they are destroyed before it.
    if (fPredefinedProducts) {
        fPredefinedProducts->imGrain = imGrain;
        fPredefinedProducts->setDefinitionLayout([this](gui::DataGrid& grid) { layoutProductDefinitionGrid(grid); });
    }
    if (fInventoryHistory) {
        fInventoryHistory->imGrain = imGrain;
        InventoryPreviewHooks hooks;
        hooks.layoutGrid = [this](gui::DataGrid& grid) { layoutInventoryPreviewGrid(grid); };
        hooks.stockToGrid = [](const stock_array_2d& stock, gui::DataGrid& grid, const QList<QPixmap>& grainImages) {
            StockToStockGrid(stock, grid, project, grainImages);
        };
        hooks.freeStockDefects = [](gui::DataGrid& grid) { FreeStockDefects(grid, project.stock_defects_col); };
        // The backups are stock XML files. A preview says nothing of a copy
        // it cannot read: the Restore of that copy does.
        hooks.loadStockFile = [](stock_array_2d& stock, const std::u16string& path) {
            const QString ext = QString::fromStdString(platform::extractFileExt(platform::utf16ToUtf8(path)));
            return ext.compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0 && LoadStockXmlFile(stock, path);
        };
        hooks.readLegacyStockFile = [](stock_array_2d& stock, const std::u16string& path) {
            return ReadLegacyStockFile(stock, platform::utf16ToUtf8(path)).ok();
        };
        fInventoryHistory->setPreviewHooks(std::move(hooks));
    }
}
