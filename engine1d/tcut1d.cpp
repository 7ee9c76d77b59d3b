// The linear engine's tables and settings: construction, the setters with
// their guards and bounds, the stop request and the raising of events.
#include "engine1d/tcut1d.h"

#include "engine1d/single_bar_optimization.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace {

int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr double kAngleLow = 0.000001;
constexpr double kAngleHigh = 179.999999;

bool angleInRange(double a)
{
    return a > kAngleLow && a < kAngleHigh;
}

} // namespace

TCut1D::TCut1D()
    : m_singleBar(std::make_unique<TSingleBarOptimization>())
{
    m_fields.m_optimizer = m_singleBar.get();
    // The single-bar optimiser ends its search when the run was stopped,
    // and keeps the progress event going during a long search.
    m_fields.m_engineIdle = &m_stop;
    m_fields.m_engine = this;
    m_fields.m_stagnationLimit = 10;
}

TCut1D::~TCut1D()
{
    m_solution.Clear();
    m_demand.clear();
    m_stock.clear();
    m_stockGroups.clear();
}

void TCut1D::set_NumberOfDemandPieces(int32_t n)
{
    if (m_running) return;
    try {
        m_demand.allocate(n);
    } catch (const std::bad_alloc&) {
        m_demand.clear();
    }
}

void TCut1D::SetDemandPiece3(int32_t index, int32_t length, double angle1, double angle2, double weight,
                             int32_t value, intptr_t data)
{
    if (m_running) return;
    if (index < 0 || index >= m_demand.count || index >= static_cast<int32_t>(m_demand.items.size())) return;
    part1d& p = m_demand[index];
    p.length = length > 0 ? length : 0;
    if (angleInRange(angle1) && angleInRange(angle2)) {
        p.angle1 = angle1;
        p.angle2 = angle2;
    } else {
        p.angle1 = 90.0;
        p.angle2 = 90.0;
    }
    p.data = data;
    p.weight = weight < 0.0 ? 0.0 : weight;
    p.value = value;
    p.index = index;
}

void TCut1D::SetDemandPieceLengthAndAngles(int32_t index, int32_t length, double angle1, double angle2,
                                           intptr_t data)
{
    SetDemandPiece3(index, length, angle1, angle2, 0.0, 0, data);
}

void TCut1D::set_NumberOfRepositoryPieces(int32_t n)
{
    if (m_running) return;
    try {
        m_stock.allocate(n);
    } catch (const std::bad_alloc&) {
        m_stock.clear();
    }
}

void TCut1D::SetRepositoryPiece2(int32_t index, int32_t length, double price, int32_t group, intptr_t data)
{
    if (m_running) return;
    if (index < 0 || index >= m_stock.count || index >= static_cast<int32_t>(m_stock.items.size())) return;
    stock1d& s = m_stock[index];
    s.length = length > 0 ? length : 0;
    s.data = data;
    s.price = price;
    s.group = group;
    s.index = index;
}

void TCut1D::set_OptimizationLevel(int32_t level)
{
    if (m_running || level <= 0) return;
    m_level = std::min(level, kMaxOptimizationLevel);
}

void TCut1D::set_Width(int32_t width)
{
    if (m_running) return;
    m_width = width < 1 ? 0 : width;
}

void TCut1D::set_BladeWidth(int32_t width)
{
    if (m_running) return;
    m_kerf = std::max(width, 0);
}

void TCut1D::set_RandomSeed(int32_t seed)
{
    m_seed = seed;
}

void TCut1D::set_MaxPiecesPerBar(int32_t n)
{
    if (m_running) return;
    m_maxPieces = std::max(n, 0);
}

void TCut1D::set_MaxGarbageWaste(int32_t length)
{
    if (m_running) return;
    m_scrapLimit = std::max(length, 0);
}

void TCut1D::set_MinReusedWaste(int32_t length)
{
    if (m_running) return;
    m_remnantLimit = std::max(length, 0);
}

void TCut1D::SetStockLengthRange(int32_t from, int32_t to, int32_t step)
{
    if (from < 0 || from > to || step < 1) return;
    m_sweepFrom = from;
    m_sweepTo = to;
    m_sweepStep = step;
}

void TCut1D::stockLengthRange(int32_t* from, int32_t* to, int32_t* step) const
{
    if (from) *from = m_sweepFrom;
    if (to) *to = m_sweepTo;
    if (step) *step = m_sweepStep;
}

void TCut1D::Stop()
{
    // Only the stop flag: the guard that keeps the setters out stays up
    // until the run has ended.
    m_stop = 1;
}

void TCut1D::raise(const TCut1DEvent& event)
{
    if (event.m_function) event.m_function(event.m_context);
}

void TCut1D::raiseProgress()
{
    m_lastProgressNs = steadyNs();
    raise(OnProgress);
}

void TCut1D::pulse()
{
    // A stopped run is winding down: it raises nothing more than it did
    // before pulses existed.
    if (m_stop) return;
    if (steadyNs() - m_lastProgressNs >= kPulseMs * 1000000) raiseProgress();
}

void TCut1D::startPulses()
{
    m_lastProgressNs = steadyNs();
}

void TCut1D::raiseNextMethod()
{
    raise(OnNextMethod);
}
