// The sheet-cutting engine's life cycle: construction, the run around the
// search (state guard, breakages of the run, finish event, clean-up) and the
// stop request.

#include "engine2d/tcut2d.h"

#include "engine2d/sheet_layout.h"

#include <chrono>

namespace {

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TCut2D::TCut2D()
    : m_singleSheet(std::make_unique<TCutSingleSheet2D>())
{
}

TCut2D::~TCut2D()
{
    m_result.Clear();
    m_best.Clear();
    releaseTables();
}

void TCut2D::StartNStages()
{
    run(Engine::NStages);
}

void TCut2D::StartGuillotine()
{
    run(Engine::Guillotine);
}

void TCut2D::StartNested()
{
    run(Engine::Nested);
}

void TCut2D::Stop()
{
    // Outside a run there is nothing to stop; a request left standing would
    // only be wiped by the next start anyway.
    if (m_running) m_stopRequested = 1;
}

void TCut2D::raise(const TCut2DEvent& event)
{
    if (event.m_function) event.m_function(event.m_context);
}

void TCut2D::raiseProgress()
{
    m_lastEventNs = steadyNs();
    raise(OnProgress);
}

void TCut2D::pulse()
{
    // A stopped run is winding down: it raises nothing more than it did
    // before pulses existed.
    if (m_stopRequested || !OnPulse.m_function) return;
    const int64_t now = steadyNs();
    if (now - m_lastEventNs < m_pulseNs) return;
    m_lastEventNs = now;
    raise(OnPulse);
}

void TCut2D::run(Engine engine)
{
    // A start from inside the events would work on the tables of the run in
    // progress.
    if (m_running) return;
    if (!m_demand.items || m_demand.count < 1 || !m_stock.items || m_stock.count < 1) return;

    m_running = 1;
    m_ready = 0;
    m_stopRequested = 0;
    m_lastEventNs = steadyNs();
    m_placedCount = 0;
    m_guillotine = engine == Engine::Guillotine;
    m_nStages = engine == Engine::NStages;
    m_nested = engine == Engine::Nested;

    // One given breakage serves both axes; none given means none.
    m_givenWidthBreakage = m_minimalWidthBreakage;
    m_givenLengthBreakage = m_minimalLengthBreakage;
    if (m_minimalWidthBreakage < 0 && m_minimalLengthBreakage < 0) {
        m_minimalWidthBreakage = 0;
        m_minimalLengthBreakage = 0;
    } else if (m_minimalWidthBreakage < 0) {
        m_minimalWidthBreakage = m_minimalLengthBreakage;
    } else if (m_minimalLengthBreakage < 0) {
        m_minimalLengthBreakage = m_minimalWidthBreakage;
    }

    // Back to idle however the run ends, a throwing handler or an allocation
    // failure of the search included.
    struct EndOfRun {
        TCut2D* engine;
        ~EndOfRun() { engine->endRun(); }
    } endOfRun{this};

    runMultiSheetDriver();
    finishRun();
}

void TCut2D::endRun()
{
    m_sheetIndex.clear();
    m_result.Clear();
    m_best.Clear();
    // The demand count stays readable; the stock count goes with its table.
    m_demand.release();
    m_demandUserData.clear();
    m_stock.release();
    m_stockUserData.clear();
    m_minimalWidthBreakage = m_givenWidthBreakage;
    m_minimalLengthBreakage = m_givenLengthBreakage;
    m_guillotine = m_nStages = m_nested = 0;
    m_ready = 1;
    m_running = 0;
}

void TCut2D::finishRun()
{
    m_ready = 1;
    m_placedCount = 0;
    m_sheetIndex.clear();
    for (const TSheetListNode* node = m_result.sheets.head; node; node = node->next) {
        m_sheetIndex.push_back(node->item);
        if (node->item) m_placedCount += node->item->pieceCount;
    }
    raise(OnFinish);
}

void TCut2D::releaseTables()
{
    m_demand.release();
    m_demandUserData.clear();
    m_demandCount = 0;
    m_stock.release();
    m_stockUserData.clear();
}
