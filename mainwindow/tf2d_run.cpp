// The one road into an optimisation: Start clears the old results, tidies
// the grids, enters the run state, refuses what cannot be run, hands the
// grids to the controller, runs it with a progress call that keeps the window
// alive, and shows the results. Stop raises the controller's flag. The Run
// menu repeats an earlier run by its seed.

#include "control/cutting_software_2d.h"
#include "control/sheet_defects.h"
#include "dialogs/setari_interfata.h"
#include "languages/own_text_plans.h"
#include "mainwindow/app_forms.h"
#include "mainwindow/demand_grid_records.h"
#include "mainwindow/grid_cells.h"
#include "mainwindow/grid_rows.h"
#include "mainwindow/grid_utils.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "mainwindow/tf2d_shell.h"
#include "mainwindow/unplaced_rows.h"
#include "languages/own_text_catalogs.h"
#include "mainwindow/window_texts.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/parameters_2d.h"
#include "model/project_settings.h"
#include "model/sheet_plan_items.h"
#include "model/solution2d.h"
#include "platform/gui/application.h"
#include "platform/gui/cell_value.h"
#include "platform/gui/interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

bool hasBand(const cant& band)
{
    return !band.top_name.text.empty() || !band.left_name.text.empty() || !band.bottom_name.text.empty() ||
           !band.right_name.text.empty();
}

} // namespace

namespace {

// When the asterisks were last written and the messages last pumped; both
// invalid before a run's first call.
QElapsedTimer g_progressShown;
QElapsedTimer g_messagesPumped;
// Four times a second: at twenty, the repaints alone cost a bar run a tenth
// of its time more than the run on its own, though each takes a fraction of
// a millisecond; at four the difference is gone.
constexpr qint64 kProgressRepaintMs = 250;
// A sheet run calls every few microseconds, and even with nothing pending a
// pump costs a few (the event dispatcher asks the system for new input
// each time): pumped on every call, a small job took twice as long in the
// window as alone. Pumped every 2 ms, a click or a repaint still waits no
// longer than a person can tell.
constexpr qint64 kPumpIntervalNs = 2'000'000;

void showProgressCount()
{
    f2D->StatusBar1->setPanelText(4, QString(f2D->ProgressCount % 20, QLatin1Char('*')));
    g_progressShown.start();
}

} // namespace

// The controller's progress call: one more asterisk (0 to 19 of them), then
// the window's pending messages, so it repaints and Stop can act. A run makes
// thousands of calls, so the asterisks are written at most four times a
// second and the messages pumped at most every 2 ms (always on a run's
// first call): either done on every call would cost more than the run.
void ShowRunProgress()
{
    if (!f2D)
        return;
    ++f2D->ProgressCount;
    // A stop asked before the controller began (while the grids were
    // tidied, say) would be wiped by its start; told again, it holds.
    if (f2D->m_runStopAsked && g_engine)
        g_engine->stop();
    if (!g_progressShown.isValid() || g_progressShown.elapsed() >= kProgressRepaintMs)
        showProgressCount();
    if (!g_messagesPumped.isValid() || g_messagesPumped.nsecsElapsed() >= kPumpIntervalNs) {
        gui::processMessages();
        g_messagesPumped.start();
    }
}

bool DemandAndStockShareMaterial(const gui::DataGrid& demand, const gui::DataGrid& stock, const class project& p)
{
    for (int d = demand.fixedRows(); d < demand.rowCount(); ++d) {
        const QString material = demand.cellText(p.parts_material_col, d).toLower();
        for (int s = stock.fixedRows(); s < stock.rowCount(); ++s)
            if (material == stock.cellText(p.stock_material_col, s).toLower())
                return true;
    }
    return false;
}

namespace {

// A run that left pieces out, or found no material in common, names the
// demand's materials that no stock row has, each in brackets with what
// shows nothing of itself made visible: "gl<U+200B>ass" is never the
// stock's "glass", and looks the same in both grids.
QString withMaterialsNotInStock(const QString& said, const gui::DataGrid& demand, const gui::DataGrid& stock)
{
    const QStringList missing = DemandMaterialsNotInStock(demand, stock, project);
    if (missing.isEmpty())
        return said;
    constexpr qsizetype kNamed = 20;
    QStringList shown;
    for (qsizetype i = 0; i < missing.size() && i < kNamed; ++i)
        shown << QLatin1Char('[') + gui::showControlCharacters(missing[i]) + QLatin1Char(']');
    if (missing.size() > kNamed)
        shown << QStringLiteral("…");
    return said + QStringLiteral("\n\n") + lt(ownTxtMaterialsNotInStock).arg(shown.join(QStringLiteral(", ")));
}

} // namespace

bool AnyPieceHasEdgeBand(PlanListView<Solution2D> solutions2D, bool edgeBandOption)
{
    if (!edgeBandOption)
        return false;
    for (const Solution2D& plan : solutions2D)
        for (int k = 0; k < plan.num_pieces; ++k)
            if (hasBand(plan.pieces[k].edge_band))
                return true;
    return false;
}

namespace {

// What the run state turns off, and back on when the run ends: everything
// through which the run's input could change under it, from the list the
// run's record of what it read is taken through; then the commands that
// would start another run, or save, print or export what is half made.
void setRunStateControls(Tf2D& w, bool enabled)
{
    // What a run reads cannot change under it.
    for (const Tf2D::RunInputControl& input : w.runInputControls()) {
        if (auto* menu = qobject_cast<QMenu*>(input.control))
            menu->menuAction()->setEnabled(enabled);
        else if (auto* control = qobject_cast<QWidget*>(input.control))
            control->setEnabled(enabled);
    }
    // Nor the commands that change the rows or their grids' layout, which
    // the run's plans are mapped back through, or start another run.
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.btnStart, w.tbPrintDiagrams, w.tbSaveDiagrams, w.tbMirror, w.btnAdaugaBucataComanda,
             w.btnStergeBucataComanda, w.btnIncarcaComanda, w.btnSalveazaComanda, w.btnComandaNoua,
             w.btnTiparesteComanda, w.tbDemandLabel, w.btnAdaugaBucataDepozit, w.btnStergeBucataDepozit,
             w.btnStergeDepozit, w.btnTiparesteDepozit, w.tbInventoryLabel, w.cbTwoPanels, w.cbCustomerName,
             w.cbDemandIndex, w.cbInventoryIndex, w.cbCant, w.cbGrinding, w.cbAngles, w.cbTrim, w.cbRepositoryPriority})
        if (c)
            c->setEnabled(enabled);
    for (QMenu* m : {w.miEdit, w.tbSetariAlg, w.miHistory, w.Run1})
        m->menuAction()->setEnabled(enabled);
    // Commands whose handlers the window does not have yet stay off.
    for (QAction* a : {w.tbOptiuni, w.Directordelucru1, w.Exit1})
        a->setEnabled(enabled && a->property("hasHandler").toBool());
    w.btnStop->setEnabled(!enabled);
}

// The rows where a size was typed and still nothing is there to cut: both
// sizes 0 (a bar or a sheet typed with length 0) or below. The tidying would
// drop them without a word; kept, they are named below with the reason, as
// a size below 0 is, and the person corrects them.
std::vector<int> typedRowsWithoutSize(const gui::DataGrid& grid, int lengthCol, int widthCol, int quantityCol)
{
    std::vector<int> rows;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        const bool typed = !grid.cellText(lengthCol, row).trimmed().isEmpty() ||
                           !grid.cellText(widthCol, row).trimmed().isEmpty();
        const QString quantity = grid.cellText(quantityCol, row).trimmed();
        // A quantity of 0 asks for nothing: such a row goes, as it always did.
        const bool wanted = quantity.isEmpty() || quantity.toLongLong() > 0;
        if (typed && wanted && cellFraction(grid, lengthCol, row) <= 0.0 && cellFraction(grid, widthCol, row) <= 0.0)
            rows.push_back(row);
    }
    return rows;
}

RowFilter keepRows(std::vector<int> rows)
{
    return [rows = std::move(rows)](int row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
}

} // namespace

void Tf2D::EnterRunState()
{
    setRunStateControls(*this, false);
}

void Tf2D::LeaveRunState()
{
    setRunStateControls(*this, true);
    UpdateDemandButtons();
    UpdateInventoryButtons();
}

void Tf2D::btnStopClick()
{
    if (g_engine && RunInProgress) {
        m_runStopAsked = true;
        g_engine->stop();
    }
}

void Tf2D::ClearRunMenu()
{
    while (!Run1->actions().isEmpty()) {
        QAction* item = Run1->actions().first();
        Run1->removeAction(item);
        delete item;
    }
    RunNumber = 0;
}

void Tf2D::RunMenuClick(QAction* item)
{
    if (RunInProgress || !item || !g_engine)
        return;
    const bool rerun = ifPlansMayGo(
        [&](PlansMayGo&& go) {
            QString digits;
            for (QChar c : item->text())
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    digits += c;
            const int n = digits.toInt();
            SavedRunNumber = RunNumber;
            RunNumber = n - 1;
            for (QAction* other : Run1->actions())
                other->setChecked(other == item);
            RepeatRun = true;
            startRun(std::move(go));
        },
        PlansDroppedBy::Run);
    // On a No the click has toggled the item's mark; the plans shown are
    // still those of the run marked before.
    if (!rerun)
        item->setChecked(!item->isChecked());
}

void Tf2D::FormKeyDown(int key)
{
    if (key == Qt::Key_F9)
        btnStartClick();
}

void Tf2D::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key());
    QMainWindow::keyPressEvent(event);
}

bool Tf2D::hasHandEdits() const
{
    return m_plans.editedByHand() || !parkedLabels().isEmpty();
}

bool Tf2D::ifPlansMayGo(const std::function<void(PlansMayGo&&)>& change, PlansDroppedBy by)
{
    if (hasHandEdits()) {
        const QString question =
            lt(by == PlansDroppedBy::Run ? ownTxtRunReplacesHandEdits : ownTxtCommandDropsHandEdits);
        if (gui::Interaction::ask(question, gui::MessageButtons::YesNo, gui::Answer::No) != gui::Answer::Yes)
            return false;
    }
    PlansMayGo go(PlansMayGo::Key(), true);
    change(std::move(go));
    return true;
}

void Tf2D::withLeaveKeepingPlans(const std::function<void(PlansMayGo&&)>& change)
{
    PlansMayGo go(PlansMayGo::Key(), false);
    change(std::move(go));
}

void Tf2D::withLeaveAtClose(const std::function<void(PlansMayGo&&)>& change)
{
    PlansMayGo go(PlansMayGo::Key(), true);
    change(std::move(go));
}

void Tf2D::btnStartClick()
{
    // One run at a time: F9 or a Run menu item pressed while the progress
    // call pumps messages would start a second run over the first one's data.
    if (RunInProgress || !g_engine)
        return;
    // The program keeps no copy of plans edited by hand: the run would
    // replace them for good.
    ifPlansMayGo([this](PlansMayGo&& go) { startRun(std::move(go)); }, PlansDroppedBy::Run);
}

bool Tf2D::runRowsRefused(const parts_array_2d& parts, const stock_array_2d& stock)
{
    // A size below 0, or a piece, sheet or bar with no length, cannot be
    // cut: such a row is named, and nothing runs.
    const auto uncuttable = [](const auto& rows, const QString& grid, int fixedRows) {
        for (int i = 0; i < rows.count; ++i) {
            const auto& r = rows.items[i];
            if (r.useit && (FractionToDouble(r.length) <= 0.0 || FractionToDouble(r.width) < 0.0)) {
                gui::Interaction::information(grid + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                                              QString::number(r.source_row - fixedRows + 1) + QStringLiteral(": ") +
                                              lt(txtValueMustBeGreaterThanZero));
                return true;
            }
        }
        return false;
    };
    if (uncuttable(parts, lt(txtDEMAND), sgParts->fixedRows()) ||
        uncuttable(stock, lt(txtSTOCK), sgStock->fixedRows()))
        return true;
    // A defect wholly off its sheet is a typing error: the row is
    // named, and nothing runs. One partly off is cut to the sheet.
    for (int i = 0; i < stock.count; ++i) {
        const stock_as_number_2d& s = stock.items[i];
        if (!s.useit || !s.is_rectangular())
            continue;
        for (std::size_t k = 0; k < s.defects.size(); ++k) {
            const hole& d = s.defects[k];
            if (!DefectOffSheet(s, d))
                continue;
            // The defect as the defects dialog lists it, and the
            // sheet it misses, so the wrong number can be found.
            const auto size = [](const fractional_double& v) {
                return QString::fromStdU16String(FormatFraction(v));
            };
            const QString sides = lt(txtTop) + QLatin1Char(' ') + size(d.top) + QStringLiteral(", ") +
                                  lt(txtLeft) + QLatin1Char(' ') + size(d.left) + QStringLiteral(", ") +
                                  lt(txtBottom) + QLatin1Char(' ') + size(d.bottom) + QStringLiteral(", ") +
                                  lt(txtRight) + QLatin1Char(' ') + size(d.right);
            const QString sheet = size(s.length) + QStringLiteral(" x ") + size(s.width);
            gui::Interaction::information(
                lt(txtSTOCK) + QLatin1Char(' ') + lt(txtRow) + QStringLiteral(" # ") +
                QString::number(s.source_row - sgStock->fixedRows() + 1) + QStringLiteral(": ") +
                lt(ownTxtDefectOffSheet).arg(QString::number(k + 1), sides, sheet));
            return true;
        }
    }
    return false;
}

bool Tf2D::runNotationsRefused(bool& decimal1D)
{
    // 10. One notation per phase.
    int decimalRow2D = 0, fractionalRow2D = 0, decimalRow1D = 0, fractionalRow1D = 0;
    double decimalValue2D = 0.0, decimalValue1D = 0.0;
    fractional_double fractionalValue2D, fractionalValue1D;
    Decimal2D = FindDecimalEntry2D(decimalRow2D, decimalValue2D);
    FindFractionalEntry2D(fractionalRow2D, fractionalValue2D);
    decimal1D = FindDecimalEntry1D(decimalRow1D, decimalValue1D);
    FindFractionalEntry1D(fractionalRow1D, fractionalValue1D);
    if (decimalRow2D != 0 && fractionalRow2D != 0) {
        ReportMixedNumberModes2D(decimalRow2D, decimalValue2D, fractionalRow2D, fractionalValue2D);
        return true;
    }
    if (decimalRow1D != 0 && fractionalRow1D != 0) {
        ReportMixedNumberModes1D(decimalRow1D, decimalValue1D, fractionalRow1D, fractionalValue1D);
        return true;
    }
    return false;
}

void Tf2D::showRunResults(const TError_ce& outcome)
{
    // 13. One tab per sheet plan, then the 2D statistics.
    if (g_engine->solutions_2d().count() > 0) {
        if (fSetariInterfata && !fSetariInterfata->cbGroupSimilarLayouts->isChecked())
            m_plans.regroup(*g_engine, false);
        {
            const gui::LongPageControl::Batch batch(*PageC);
            bool first = true;
            for (const Solution2D& plan : g_engine->solutions_2d()) {
                AddSheetTab(plan.quantity);
                if (first)
                    CreatePlanPanel();
                first = false;
            }
        }
        PageCChange();
        // The sheets' tabs and the first plan are shown and the window
        // heard once before the statistics are worked out: built in one go,
        // the results were the longest the window went unserviced in a
        // whole run. The run state still refuses every command meanwhile.
        gui::processMessages();
        showStatisticsTab(ts2D, lt(txtStatistics) + QStringLiteral(": 2D"));
        StatisticsPageCount = 1;
        FillStatistics2D();
    }
    // 14. The bar pictures and the 1D statistics.
    if (g_engine->solutions_1d().count() > 0) {
        showStatisticsTab(tsGraphic, lt(txtGraphic) + QStringLiteral(": 1D"));
        showStatisticsTab(ts1D, lt(txtStatistics) + QStringLiteral(": 1D"));
        ++StatisticsPageCount;
        FillStatistics1D();
    }
    // 15. The outcome.
    if (outcome.code == 1) {
        gui::Interaction::information(lt(txtValueTooLarge) + QStringLiteral(": ") +
                                      QString::fromStdU16String(FormatFraction(outcome.values[0])));
    } else if (outcome.code == 2) {
        gui::Interaction::information(
            withMaterialsNotInStock(lt(txtNotAllPiecesHaveBeenOptimized), *sgParts, *sgStock));
        MarkUnplacedDemandRows(*sgParts, g_engine->solutions_1d(), g_engine->solutions_2d(), project);
    }
    // 16. The extra reports when there is something to report.
    const bool extras = m_demandExtraComponents && m_demandExtraComponents->count > 0;
    if (extras || AnyPieceHasEdgeBand(g_engine->solutions_2d(), cbCant->isChecked())) {
        showStatisticsTab(tsExtra, lt(txtReportsExtra));
        ++StatisticsPageCount;
        FillExtraReports();
    }
    // 17. The Run menu.
    if (!RepeatRun) {
        QAction* item = Run1->addAction(QString::number(RunNumber));
        item->setCheckable(true);
        item->setChecked(true);
        for (QAction* other : Run1->actions())
            if (other != item)
                other->setChecked(false);
        connect(item, &QAction::triggered, this, [this, item] { RunMenuClick(item); });
    } else {
        RunNumber = SavedRunNumber;
    }
    // 18. The results page in front.
    if (g_engine->solutions_2d().count() > 0 || g_engine->solutions_1d().count() > 0)
        pcMain->setActivePageIndex(1);
    miComputePrice->setEnabled(true);
}

void Tf2D::startRun(PlansMayGo&& go)
{
    if (RunInProgress || !g_engine)
        return;

    // 1. The run state's flags, raised for the whole command. A stop is
    // heard from here on, so none asked for this run is lost.
    m_runStopAsked = false;
    m_demandCellChangeSuppressed = true;
    m_stockCellChangeSuppressed = true;
    RunInProgress = true;
    StatusBar1->repaint();

    // 2. The previous results go, and the queued history is written.
    InvalidateResults(std::move(go), DataGridKind::Demand,
                      ivClearStatistics | ivClearResults2D | ivClearResults1D | ivSaveHistory1D | ivSaveHistory2D |
                          ivClearGridColors | ivFreeResults);

    // A cell the tidying or the conversions cannot read (one that reached
    // the grid past the cell checks) ends the command with its message; whatever
    // happens, the closing steps below bring the window out of its run state.
    try {
        // 3.-5. Tidy grids; Undo Accept; results are the run's own now.
        NormalizeDemandGrid(*sgParts, project,
                            keepRows(typedRowsWithoutSize(*sgParts, project.parts_length_col, project.parts_width_col,
                                                          project.parts_quantity_col)));
        NormalizeStockGrid(*sgStock, project,
                           keepRows(typedRowsWithoutSize(*sgStock, project.stock_length_col, project.stock_width_col,
                                                         project.stock_quantity_col)));
        if (AllDemandMaterialsInStock(*sgParts, *sgStock, project))
            m_plans.withdrawUndoAccept(go);
        ResultsFromFile = false;

        // 6. The run number is the seed.
        UpdateResultsToolbar(*this);
        ++RunNumber;
        project.parameters.random_seed = RunNumber;
        EnterRunState();
        gui::processMessages();

        bool refused = true;
        TError_ce outcome;
        [&] {
            // 7.-9. Nothing to cut, nothing to cut from, no common material.
            if (IsDemandGridEmpty(*sgParts, project)) {
                gui::Interaction::information(lt(txtAtLeastOnePieceMustBe));
                if (sgParts->rowCount() == sgParts->fixedRows())
                    ResetGridToOneRow(*sgParts);
                return;
            }
            if (IsStockGridEmpty(*sgStock, project)) {
                gui::Interaction::information(lt(txtNotAllPiecesHaveBeenOptimized));
                return;
            }
            if (!DemandAndStockShareMaterial(*sgParts, *sgStock, project)) {
                gui::Interaction::information(
                    withMaterialsNotInStock(lt(txtTheCuttingWasNotPerformedPieces), *sgParts, *sgStock));
                return;
            }
            // 10. One notation per phase.
            bool decimal1D = true;
            if (runNotationsRefused(decimal1D))
                return;
            // 11. The controller's input. A row the grid conversion cannot
            // read (a quantity past its limit, say) refuses the run with its
            // message; the grids keep what was typed.
            auto parts = std::make_unique<parts_array_2d>();
            auto stock = std::make_unique<stock_array_2d>();
            try {
                PartsFromMainDemandGridForRun(*parts);
                StockFromMainStockGridForRun(*stock);
            } catch (const std::exception& e) {
                gui::Interaction::error(QString::fromUtf8(e.what()));
                return;
            } catch (...) {
                gui::Interaction::error(lt(txtInvalidNumber));
                return;
            }
            if (runRowsRefused(*parts, *stock))
                return;
            g_engine->parts = std::move(parts);
            g_engine->stock = std::move(stock);
            const int32_t seed = project.parameters.random_seed;
            ReadTechnicalSettings(project.parameters);
            project.parameters.random_seed = seed;
            g_engine->parameters = std::make_unique<parameters_as_number_2d>(project.parameters);
            g_engine->decimal_2d = Decimal2D ? 1 : 0;
            g_engine->decimal_1d = decimal1D ? 1 : 0;
            // 12. The run, with the window kept alive by its progress calls.
            // The asterisks end as the last call left them.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            g_progressShown.invalidate();
            g_messagesPumped.invalidate();
            outcome = m_plans.run(*g_engine, go, ShowRunProgress);
            showProgressCount();
            QApplication::restoreOverrideCursor();
            refused = false;
        }();

        if (!refused)
            showRunResults(outcome);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        gui::Interaction::error(QString::fromUtf8(e.what()));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        gui::Interaction::error(lt(txtInvalidNumber));
    }

    // 19.-22. Every path out of Start comes through here.
    LeaveRunState();
    RepeatRun = false;
    // Plans the run made were offered to Accept by the run itself.
    const bool anyResult = g_engine->solutions_2d().count() > 0 || g_engine->solutions_1d().count() > 0;
    if (!anyResult) {
        m_plans.noPlans(go);
        m_plans.withdrawAccept(go);
    }
    RunInProgress = false;
    PageCChange();
    m_demandCellChangeSuppressed = false;
    m_stockCellChangeSuppressed = false;
    UpdateResultsToolbar(*this);
    if (g_engine->solutions_2d().count() > 0)
        cbScale->setFocus();
    if (!cbTwoPanels->isChecked())
        sgParts->setFocus();
    // The close the person asked for during the run, once the command is
    // over and nothing of it is on the stack.
    if (std::exchange(m_closeAfterRun, false))
        QTimer::singleShot(0, this, [this] { close(); });
}
