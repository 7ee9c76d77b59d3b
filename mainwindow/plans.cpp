/*
 * Carries out the Plans work that touches the controller's lists. Every list change passes the
 * controller the key that only Plans makes. The drops and replacements take a PlansMayGo without
 * reading it, so a caller needs the leave to reach them. AcceptedOnly narrows the lists in its
 * constructor and, in its destructor, puts back every pointer it saved, in its old order.
 */
#include "mainwindow/plans.h"

#include "control/cutting_software_2d.h"
#include "mainwindow/plans_may_go.h"
#include "mainwindow/run_inputs.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "results/statistics_grids.h"

#include <algorithm>
#include <utility>

// The one maker of the controller's leave in the program: the tests' key is
// out of this library's reach.
#if __has_include(<plans_key_for_tests.h>)
#error "the program makes no key the tests' way"
#endif

namespace {

bool emptySheet(const Solution2D& s)
{
    // A sheet plan with no piece array, or a piece count of zero or less, cuts nothing;
    // AcceptedOnly leaves such plans out.
    return !s.pieces || s.num_pieces <= 0;
}

} // namespace

void Plans::showOffersOn(OfferView accept, OfferView undoAccept)
{
    m_acceptView = std::move(accept);
    m_undoView = std::move(undoAccept);
    // The views take the flags as they stand, so controls handed over after an offer changed still
    // match it.
    showOffers();
}

void Plans::showOffers() const
{
    if (m_acceptView)
        m_acceptView(m_acceptOffered);
    if (m_undoView)
        m_undoView(m_undoOffered);
}

void Plans::offerAccept(bool offered)
{
    // The flag is kept even with no view yet, so showOffers can show it later.
    m_acceptOffered = offered;
    if (m_acceptView)
        m_acceptView(offered);
}

void Plans::offerUndo(bool offered)
{
    m_undoOffered = offered;
    if (m_undoView)
        m_undoView(offered);
}

TError_ce Plans::run(_cutting_software_2d& engine, const PlansMayGo&, std::function<void()> progress)
{
    // What the plans are made from, read from what the controller was
    // handed, before the run touches it.
    m_inputs = RunInputsDigest({engine.parts.get(), engine.stock.get(), engine.parameters.get(),
                                engine.demand_extra_components, engine.extra_components});
    // A new run is checked again, even when earlier plans were kept as outdated.
    m_stale = false;
    const TError_ce outcome = engine.run_optimization(key(), std::move(progress));
    // The lists are read after the run; when both are empty, Accept stays as it was.
    if (engine.solutions_2d().count() > 0 || engine.solutions_1d().count() > 0)
        offerAccept(true);
    return outcome;
}

void Plans::drop(_cutting_software_2d& engine, const PlansMayGo& go)
{
    // The flag and the record are forgotten first, then the lists are cleared.
    dropped(go);
    engine.delete_solutions(key());
}

void Plans::dropSheets(_cutting_software_2d& engine, const PlansMayGo&)
{
    PlanLists::clear<Solution2D>(engine.solutions_2d(key()));
}

void Plans::dropBars(_cutting_software_2d& engine, const PlansMayGo&)
{
    PlanLists::clear<Solution1D>(engine.solutions_1d(key()));
}

void Plans::adopt(_cutting_software_2d& engine, TLista& sheets, TLista& bars, const PlansMayGo&)
{
    // Each plan moves from the source list to the end of the controller's list, so `sheets` and
    // `bars` end empty.
    while (sheets.count > 0) {
        engine.solutions_2d(key()).Append(sheets.head->data);
        sheets.RemoveFirst();
    }
    while (bars.count > 0) {
        engine.solutions_1d(key()).Append(bars.head->data);
        bars.RemoveFirst();
    }
}

bool Plans::regroup(_cutting_software_2d& engine, bool grouped)
{
    return grouped ? engine.group_identical_layouts(key()) : engine.ungroup_layouts(key());
}

void Plans::fillStatistics1D(const StatisticsGrids1D& grids, _cutting_software_2d& engine, bool groupIdenticalParts)
{
    ::FillStatistics1D(grids, engine, key(), groupIdenticalParts);
}

Solution2D* Plans::sheetToEdit(_cutting_software_2d& engine, int index) const
{
    const TLista& sheets = engine.solutions_2d(key());
    // For a list of 3, indices 0 to 2 give a plan; -1 or 3 give null.
    return index >= 0 && index < sheets.count ? static_cast<Solution2D*>(sheets.GetAt(index)) : nullptr;
}

Plans::AcceptedOnly::AcceptedOnly(_cutting_software_2d& engine, Solution2D* plan) : m_engine(engine)
{
    const PlanListView<Solution2D> shown = engine.solutions_2d();
    const bool anyEmpty = std::any_of(shown.begin(), shown.end(), emptySheet);
    // With no single plan and no empty sheet, the lists already hold what an Accept takes: nothing
    // is saved, and the destructor restores nothing.
    if (!plan && !anyEmpty)
        return;
    m_active = true;
    TLista& sheets = engine.solutions_2d(key());
    TLista& bars = engine.solutions_1d(key());
    // The empty sheet plans are saved too, so the destructor can restore them.
    for (const TListaNode* n = sheets.head; n; n = n->next)
        m_sheets.push_back(n->data);
    for (const TListaNode* n = bars.head; n; n = n->next)
        m_bars.push_back(n->data);
    sheets.Clear();
    bars.Clear();
    m_components = engine.demand_extra_components;
    // One plan alone: no bars, and the demand's extra components set aside. An empty plan leaves
    // both lists empty.
    if (plan) {
        if (!emptySheet(*plan))
            sheets.Append(plan);
        engine.demand_extra_components = nullptr;
        return;
    }
    // Sheets A, empty B and C give A and C; every bar plan goes back.
    for (void* sheet : m_sheets)
        if (!emptySheet(*static_cast<const Solution2D*>(sheet)))
            sheets.Append(sheet);
    for (void* bar : m_bars)
        bars.Append(bar);
}

Plans::AcceptedOnly::~AcceptedOnly()
{
    if (!m_active)
        return;
    TLista& sheets = m_engine.solutions_2d(key());
    TLista& bars = m_engine.solutions_1d(key());
    // Whatever the lists hold now is dropped before the saved pointers return.
    sheets.Clear();
    bars.Clear();
    for (void* sheet : m_sheets)
        sheets.Append(sheet);
    for (void* bar : m_bars)
        bars.Append(bar);
    m_engine.demand_extra_components = m_components;
}
