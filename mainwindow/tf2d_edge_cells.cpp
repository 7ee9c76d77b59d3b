// The cells that carry one value per edge (edge bands and grinding of a
// piece, trims of a sheet), edited all four at once in a small dialog when
// the interface settings ask for it, and the defects of a stock sheet edited
// through the button of its Defects cell. Also the hooks through which the
// window's commands reach the dialogs and the results.

#include "control/cutting_software_2d.h"
#include "dialogs/defect_list.h"
#include "dialogs/defects_manager.h"
#include "dialogs/set_edge_band.h"
#include "dialogs/set_grinding.h"
#include "dialogs/set_trim_edge.h"
#include "dialogs/setari_interfata.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/stock_defects_cell.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "model/project_settings.h"
#include "results/statistics_grids.h"

namespace {

bool checked(gui::CheckBox* TfSetariInterfata::*box)
{
    return fSetariInterfata && (fSetariInterfata->*box)->isChecked();
}

// The four per-edge texts of a row, top, left, bottom, right.
void readSides(const gui::DataGrid& grid, int row, int firstCol, QString (&texts)[4])
{
    for (int i = 0; i < 4; ++i)
        texts[i] = grid.cellText(firstCol + i, row);
}

// The dialog's texts, trimmed, differ from what the row holds.
bool sidesDiffer(const gui::DataGrid& grid, int row, int firstCol, const QString (&texts)[4])
{
    for (int i = 0; i < 4; ++i)
        if (texts[i].trimmed() != grid.cellText(firstCol + i, row))
            return true;
    return false;
}

void writeSides(gui::DataGrid& grid, int row, int firstCol, const QString (&texts)[4])
{
    for (int i = 0; i < 4; ++i)
        grid.setCellText(firstCol + i, row, texts[i].trimmed());
}

} // namespace

// The three per-side dialogs and the defects dialog change the data the
// plans were made from, as typing into the cells does: a change is asked
// about over plans edited by hand once OK has closed the dialog and before
// it reaches the row, and then invalidates the results as a typed cell
// does. A No leaves the row (and the dialog's "Same for all" setting) as
// they were, as Cancel does; OK with nothing changed asks nothing.

bool Tf2D::changeSides(gui::DataGrid& grid, DataGridKind kind, int row, int firstCol, const QString (&texts)[4])
{
    if (!sidesDiffer(grid, row, firstCol, texts))
        return true;
    return ifPlansMayGo([&](PlansMayGo&& go) {
        writeSides(grid, row, firstCol, texts);
        InvalidateResults(std::move(go), kind, ivAll);
    });
}

void Tf2D::sgPartsSelectCell(int col, int row)
{
    if (RunInProgress || !sgParts->isDataRow(row))
        return;
    const DemandColumnMap m = mainDemandColumns(project);
    if (cbCant->isChecked() && col >= m[dfBandTop] && col <= m[dfBandRight]) {
        if (!checked(&TfSetariInterfata::cbShowEdgeBandSettingsInANewWindow) || !fSetEdgeBand)
            return; // and the grinding rule is not looked at
        fSetEdgeBand->lLength->setText(sgParts->cellText(m[dfLength], row));
        fSetEdgeBand->lWidth->setText(sgParts->cellText(m[dfWidth], row));
        gui::ComboBox* boxes[4] = {fSetEdgeBand->cbCant1, fSetEdgeBand->cbCant2, fSetEdgeBand->cbCant3,
                                   fSetEdgeBand->cbCant4};
        QString texts[4];
        readSides(*sgParts, row, m[dfBandTop], texts);
        for (int i = 0; i < 4; ++i) {
            FillEdgeBandImageCombo(*boxes[i], ilCantTypes, project);
            boxes[i]->setEditText(texts[i]);
        }
        fSetEdgeBand->cbSameForAll->setChecked(checked(&TfSetariInterfata::cbSetTheSameEdgeBandForAllEdges));
        if (fSetEdgeBand->showModal() != gui::ModalResult::Ok)
            return;
        for (int i = 0; i < 4; ++i)
            texts[i] = boxes[i]->currentText();
        if (!changeSides(*sgParts, DataGridKind::Demand, row, m[dfBandTop], texts))
            return;
        if (fSetariInterfata)
            fSetariInterfata->cbSetTheSameEdgeBandForAllEdges->setChecked(fSetEdgeBand->cbSameForAll->isChecked());
        return;
    }
    if (cbGrinding->isChecked() && col >= m[dfGrindingTop] && col <= m[dfGrindingRight] &&
        checked(&TfSetariInterfata::cbShowGrindingSettingsInANewWindow) && fSetGrinding) {
        gui::Edit* edits[4] = {fSetGrinding->eEdge1, fSetGrinding->eEdge2, fSetGrinding->eEdge3, fSetGrinding->eEdge4};
        QString texts[4];
        readSides(*sgParts, row, m[dfGrindingTop], texts);
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(texts[i]);
        fSetGrinding->cbSameForAll->setChecked(checked(&TfSetariInterfata::cbSetTheSameGrindingForAllEdges));
        if (fSetGrinding->showModal() != gui::ModalResult::Ok)
            return;
        for (int i = 0; i < 4; ++i)
            texts[i] = edits[i]->text();
        if (!changeSides(*sgParts, DataGridKind::Demand, row, m[dfGrindingTop], texts))
            return;
        if (fSetariInterfata)
            fSetariInterfata->cbSetTheSameGrindingForAllEdges->setChecked(fSetGrinding->cbSameForAll->isChecked());
    }
}

void Tf2D::sgStockSelectCell(int col, int row)
{
    if (RunInProgress || !sgStock->isDataRow(row) || !fSetTrimEdge)
        return;
    const StockColumnMap m = mainStockColumns(project);
    if (!checked(&TfSetariInterfata::cbShowTrimMarginSettingsInANewWindow) || !cbTrim->isChecked() ||
        col < m[sfTrimTop] || col > m[sfTrimRight])
        return;
    gui::Edit* edits[4] = {fSetTrimEdge->eEdge1, fSetTrimEdge->eEdge2, fSetTrimEdge->eEdge3, fSetTrimEdge->eEdge4};
    QString texts[4];
    readSides(*sgStock, row, m[sfTrimTop], texts);
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(texts[i]);
    fSetTrimEdge->cbSameForAll->setChecked(checked(&TfSetariInterfata::cbSetTheSameTrimForAllEdges));
    if (fSetTrimEdge->showModal() != gui::ModalResult::Ok)
        return;
    for (int i = 0; i < 4; ++i)
        texts[i] = edits[i]->text();
    changeSides(*sgStock, DataGridKind::Stock, row, m[sfTrimTop], texts);
}

void Tf2D::sgStockButtonClicked(int col, int row)
{
    const int defectsCol = project.stock_defects_col;
    if (RunInProgress || col != defectsCol || !sgStock->isDataRow(row) || !fDefectsManager)
        return;
    InitStockDefectsCell(*sgStock, row, defectsCol);
    StockDefectsCellData* list = stockDefects(*sgStock, row, defectsCol);
    if (!list)
        return;
    dialogs::DefectsToGrid(list->holes, *fDefectsManager->pgDefects);
    if (fDefectsManager->showModal() != gui::ModalResult::Ok)
        return;
    std::vector<hole> edited = dialogs::DefectsFromGrid(*fDefectsManager->pgDefects);
    if (edited == list->holes)
        return;
    // The defects are kept in the stock file: a change is a change of the
    // stock, to be saved like any other, and the plans cut around the old
    // defects no longer fit the sheet.
    ifPlansMayGo([&](PlansMayGo&& go) {
        // Looked up again rather than held across the question, which waits
        // for the person.
        list = stockDefects(*sgStock, row, defectsCol);
        if (!list)
            return;
        list->holes = std::move(edited);
        ShowStockDefectsCell(*sgStock, row, defectsCol);
        InvalidateResults(std::move(go), DataGridKind::Stock, ivAll);
    });
}

void Tf2D::fillHooks()
{
    m_resultsHooks.disableAccept = [this](const PlansMayGo& go) { m_plans.withdrawAccept(go); };
    m_resultsHooks.clearStatistics = [this] { ClearStatistics(); };
    m_resultsHooks.saveHistory1D = [this] { SaveHistory1D(); };
    m_resultsHooks.saveHistory2D = [this] { SaveHistory2D(); };
    m_resultsHooks.clearDemandExtraComponents = [this] {
        if (m_demandExtraComponents)
            m_demandExtraComponents->Clear();
    };
    m_resultsHooks.disableComputePrice = [this] { miComputePrice->setEnabled(false); };
    m_resultsHooks.disableUndoAccept = [this](const PlansMayGo& go) { m_plans.withdrawUndoAccept(go); };
    m_resultsHooks.updateResultsToolbar = [this] { UpdateResultsToolbar(*this); };
    m_editingSettings.sameTrimForAllEdges = [] { return checked(&TfSetariInterfata::cbSetTheSameTrimForAllEdges); };
    m_editingSettings.sameEdgeBandForAllEdges = [] {
        return checked(&TfSetariInterfata::cbSetTheSameEdgeBandForAllEdges);
    };
    m_editingSettings.sameGrindingForAllEdges = [] {
        return checked(&TfSetariInterfata::cbSetTheSameGrindingForAllEdges);
    };
    m_commandHooks.saveStockGrid = [this] { SaveStockGrid(); };
    m_commandHooks.demandNew = [this] { btnComandaNouaClick(); };
    m_commandHooks.demandOpen = [this] { btnIncarcaComandaClick(); };
    m_commandHooks.demandSave = [this] { btnSalveazaComandaClick(); };
    m_commandHooks.stockClearAll = [this] { btnStergeDepozitClick(); };
    m_commandHooks.demandPrint = [this] { btnTiparesteComandaClick(); };
    m_commandHooks.stockPrint = [this] { btnTiparesteDepozitClick(); };
    m_commandHooks.start = [this] { btnStartClick(); };
    m_resultsHooks.clearResults2D = [this](const PlansMayGo& go) { ClearResults2D(go); };
    m_resultsHooks.clearResults1D = [this](const PlansMayGo& go) { ClearResults1D(go); };
    m_resultsHooks.clearRunMenu = [this] { ClearRunMenu(); };
}
