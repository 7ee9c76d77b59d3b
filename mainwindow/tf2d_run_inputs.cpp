// What the shown plans were made from: recorded when a run reads its input,
// checked by Accept and by every hand edit, and by the commands that change
// what a run reads without going through a grid's cells (the option boxes,
// the catalogs, the dialogs). Plans that no longer belong to the data are
// treated as those of a cell changed under them: dropped once the question
// over hand edits lets them go, Accept off either way.

#include "languages/own_text_plans.h"
#include "languages/slot_qstring.h"
#include "mainwindow/run_inputs.h"
#include "mainwindow/settings_records.h"
#include "mainwindow/tf2d.h"
#include "model/parameters_2d.h"
#include "model/part_as_number_2d.h"
#include "model/project_settings.h"
#include "model/stock_as_number_2d.h"
#include "platform/gui/after_click.h"
#include "platform/gui/editor_gate.h"
#include "platform/gui/interaction.h"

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
    // Only what the controls below supply is read: a control that changes
    // what a run reads is off during the run because it is listed there.
    unsigned supplied = 0;
    for (const RunInputControl& c : runInputControls())
        supplied |= c.supplies;
    RunInputs inputs;
    parts_array_2d parts;
    if (supplied & riDemandRows) {
        try {
            PartsFromMainDemandGridForRun(parts);
        } catch (...) {
            return unreadable;
        }
        inputs.parts = &parts;
    }
    stock_array_2d stock;
    if (supplied & riStockRows) {
        if (!savedStock)
            return unreadable;
        // A run reads a stock row as a save does, but for the grain and the
        // defects, which it takes only when their boxes say so; both readers
        // refuse the same cells.
        stock = *savedStock;
        const bool grain = cbInventoryGrainDirection->isChecked();
        const bool defects = cbDefects->isChecked();
        for (int32_t i = 0; i < stock.count; ++i) {
            if (!grain)
                stock.items[i].grain = 255;
            if (!defects)
                stock.items[i].defects.clear();
        }
        inputs.stock = &stock;
    }
    parameters_as_number_2d parameters = project.parameters;
    if (supplied & riTechnicalSettings) {
        ReadTechnicalSettings(parameters);
        inputs.parameters = &parameters;
    }
    if (supplied & riDemandComponents)
        inputs.demandComponents = m_demandExtraComponents.get();
    if (supplied & riLibrary)
        inputs.library = m_extraComponentsLibrary.get();
    return RunInputsDigest(inputs);
}

void Tf2D::sayWhenThePressLostItsPlans(const QWidget* control, bool offered)
{
    // A command pressed (Accept or its arrow, a command of the plan tool
    // bar) with a value still open in a cell: the gate takes the value
    // first, and plans made from the old one go with it, the question over
    // hand edits answered. The press then finds its command off and would
    // do nothing without a word: the word comes once the click is over, its
    // release included, so that 2 panels, which stays on and switches on
    // the release, still switches. The zoom box is pressed on its text or
    // on its arrow, a part of its own. Only Accept's word says that nothing
    // left the stock: the plan tool bar takes nothing from it whatever it
    // does.
    const auto* aimed = qobject_cast<const QWidget*>(gui::commandAimedAt());
    if (!offered && aimed && control->isEnabled() && (aimed == control || control->isAncestorOf(aimed))) {
        const auto* text = control == btnAccept ? &ownTxtPlansFromOtherValues : &ownTxtPlansWentWithTheValue;
        gui::afterTheClick(this, [text] { gui::Interaction::information(lt(*text)); });
    }
}

void Tf2D::showAcceptOffer(bool offered)
{
    sayWhenThePressLostItsPlans(btnAccept, offered);
    btnAccept->setEnabled(offered);
    miAcceptAll->setEnabled(offered);
    miAcceptCurrent->setEnabled(offered);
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

std::vector<Tf2D::RunInputControl> Tf2D::runInputControls() const
{
    constexpr unsigned everything =
        riDemandRows | riStockRows | riTechnicalSettings | riDemandComponents | riLibrary;
    return {
        // The rows, and the boxes that decide what of them a run takes.
        {sgParts, riDemandRows},
        {cbDemandGrainDirection, riDemandRows},
        {sgStock, riStockRows},
        {cbInventoryGrainDirection, riStockRows},
        {cbDefects, riStockRows},
        // The demand's extra components.
        {tbExtraComponents, riDemandComponents},
        // The technical settings, and Default Interface, which resets them
        // and the boxes.
        {Setari1, riTechnicalSettings | riDemandRows | riStockRows},
        // The catalogs: a band's thickness is read with the rows that name
        // it; the library of extra components.
        {Materials1, riDemandRows | riStockRows | riLibrary},
        // A product's pieces and components added to the demand.
        {Products1, riDemandRows | riDemandComponents},
        // The files that replace the demand, the stock, a project or all
        // the settings.
        {miFisier, riDemandRows | riStockRows | riDemandComponents},
        {miResults, everything},
        {miService, everything},
    };
}

std::vector<std::pair<gui::CheckBox*, Tf2D::DataGridKind>> Tf2D::runInputBoxes() const
{
    std::vector<std::pair<gui::CheckBox*, DataGridKind>> boxes;
    for (const RunInputControl& c : runInputControls())
        if (auto* box = qobject_cast<gui::CheckBox*>(c.control))
            boxes.emplace_back(box, c.supplies & riStockRows ? DataGridKind::Stock : DataGridKind::Demand);
    return boxes;
}

void Tf2D::connectRunInputBoxes()
{
    for (const auto& [box, grid] : runInputBoxes()) {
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
