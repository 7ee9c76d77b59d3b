// What the shown plans were made from: recorded when a run reads its input,
// checked by Accept and by every hand edit, and by the commands that change
// what a run reads without going through a grid's cells (the option boxes,
// the catalogs, the dialogs). Plans that no longer belong to the data are
// treated as those of a cell changed under them: dropped once the question
// over hand edits lets them go, Accept off either way.

#include "mainwindow/run_inputs.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "model/parameters_2d.h"
#include "model/part_as_number_2d.h"
#include "model/project_settings.h"
#include "model/stock_as_number_2d.h"

#include <utility>

QByteArray Tf2D::currentRunInputs()
{
    stock_array_2d stock;
    try {
        StockFromMainStockGrid(stock);
    } catch (...) {
        return currentRunInputs(nullptr);
    }
    return currentRunInputs(&stock);
}

QByteArray Tf2D::currentRunInputs(const stock_array_2d* savedStock)
{
    // A row no run could read: no plan was made from that.
    const QByteArray unreadable("unreadable");
    if (!savedStock)
        return unreadable;
    parts_array_2d parts;
    try {
        PartsFromMainDemandGridForRun(parts);
    } catch (...) {
        return unreadable;
    }
    // A run reads a stock row as a save does, but for the grain and the
    // defects, which it takes only when their boxes say so; both readers
    // refuse the same cells.
    stock_array_2d stock = *savedStock;
    const bool grain = cbInventoryGrainDirection->isChecked();
    const bool defects = cbDefects->isChecked();
    for (int32_t i = 0; i < stock.count; ++i) {
        if (!grain)
            stock.items[i].grain = 255;
        if (!defects)
            stock.items[i].defects.clear();
    }
    parameters_as_number_2d parameters = project.parameters;
    ReadTechnicalSettings(parameters);
    return RunInputsDigest(
        {&parts, &stock, &parameters, m_demandExtraComponents.get(), m_extraComponentsLibrary.get()});
}

void Tf2D::followHandEdit()
{
    if (m_plans.checked())
        m_plans.follow(currentRunInputs());
}

bool Tf2D::plansFollowChange(DataGridKind grid, unsigned steps)
{
    if (!m_plans.checked() || m_plans.madeFrom(currentRunInputs()))
        return true;
    return ifPlansMayGo([&](PlansMayGo&& go) { InvalidateResults(std::move(go), grid, steps); });
}

bool Tf2D::plansOutdated()
{
    return m_plans.checked() && plansOutdated(currentRunInputs());
}

bool Tf2D::plansOutdated(const QByteArray& current)
{
    if (!m_plans.checked() || m_plans.madeFrom(current))
        return false;
    // What changed is not known here: the plans go, and neither grid is
    // marked changed for it.
    const bool dropped = ifPlansMayGo(
        [this](PlansMayGo&& go) { InvalidateResults(std::move(go), DataGridKind::Demand, ivAll & ~ivChangedFlag); });
    if (!dropped) {
        // Kept on screen at the person's word, for what they show; but
        // nothing of them is taken into a stock they do not belong to.
        withLeaveKeepingPlans([this](PlansMayGo&& kept) {
            m_plans.keepOutdated(kept);
            InvalidateResults(std::move(kept), DataGridKind::Demand,
                              ivDisableAccept | ivDisableUndoAccept | ivUpdateResultsToolbar);
        });
    }
    return true;
}

Tf2D::RunInputControls Tf2D::runInputControls() const
{
    RunInputControls c;
    // The boxes read with the rows (grain), or through the column maps
    // they lay out (bands, grinding, angles, trims, priority, defects).
    c.boxes = {{cbDemandGrainDirection, DataGridKind::Demand}, {cbCant, DataGridKind::Demand},
               {cbGrinding, DataGridKind::Demand},           {cbAngles, DataGridKind::Demand},
               {cbInventoryGrainDirection, DataGridKind::Stock}, {cbTrim, DataGridKind::Stock},
               {cbRepositoryPriority, DataGridKind::Stock},  {cbDefects, DataGridKind::Stock}};
    // The rows themselves, and the demand's extra components.
    c.widgets = {sgParts, sgStock, tbExtraComponents};
    // The technical settings and Default Interface; the catalogs and the
    // library; a product's pieces and components added to the demand; the
    // files that replace the demand, the stock or the settings.
    c.menus = {Setari1, Materials1, Products1, miFisier, miResults, miService};
    return c;
}

void Tf2D::connectRunInputBoxes()
{
    for (const auto& [box, grid] : runInputControls().boxes) {
        std::function<void()> layout = std::move(box->onClick);
        box->onClick = [this, box = box, grid = grid, layout = std::move(layout)] {
            if (layout)
                layout();
            runOptionChanged(*box, grid);
        };
    }
}

void Tf2D::runOptionChanged(gui::CheckBox& box, DataGridKind grid)
{
    // Set from code (a file's options, the start's layouts, a box set back
    // or following its twin): whoever set it answers for the plans.
    if (m_boxesQuiet || RunInProgress || LoadingDemand || GridsRefilling)
        return;
    if (plansFollowChange(grid, ivAll & ~ivChangedFlag))
        return;
    const bool quiet = std::exchange(m_boxesQuiet, true);
    box.setChecked(!box.isChecked());
    m_boxesQuiet = quiet;
}
