// The single-bar optimiser's run: candidate selection, the choice of filler,
// and the search for identical copies of the pattern among the remaining pieces.
#include "engine1d/single_bar_optimization.h"

#include "engine1d/angled_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TSingleBarOptimization::TSingleBarOptimization() = default;

TSingleBarOptimization::~TSingleBarOptimization()
{
    m_parts.clear();
}

void TSingleBarOptimization::SetPartCount(int32_t count)
{
    if (!m_idle) return;
    if (count > 0) {
        m_parts.allocate(count);
    } else {
        m_parts.clear();
        m_pattern.clear();
        m_pieceCount = 0;
    }
}

void TSingleBarOptimization::SetExactFillerLimit(int32_t limit)
{
    m_exactLimit = limit;
}

void TSingleBarOptimization::Stop()
{
    m_idle = 1;
}

int32_t TSingleBarOptimization::GetPieceCount() const
{
    return m_idle ? m_pieceCount : 0;
}

int32_t TSingleBarOptimization::GetCopyCount() const
{
    return m_copyCount;
}

void TSingleBarOptimization::GetCopyPiece(int32_t piece, int32_t row, bar_piece& out) const
{
    if (!m_idle || m_parts.count <= 0) return;
    if (row < 0 || row >= m_copyCount || row >= static_cast<int32_t>(m_copies.size())) return;
    const std::vector<bar_piece>& r = m_copies[static_cast<size_t>(row)];
    if (piece < 0 || piece >= m_pieceCount || piece >= static_cast<int32_t>(r.size())) return;
    out = r[static_cast<size_t>(piece)];
}

double TSingleBarOptimization::GetLeftover() const
{
    return m_leftover;
}

double TSingleBarOptimization::GetWeight() const
{
    return m_idle ? m_weight : 0.0;
}

uint8_t TSingleBarOptimization::GetImproved() const
{
    return m_improved;
}

bool TSingleBarOptimization::acceptable(int64_t leftover) const
{
    return (m_scrapLimit == 0 && m_remnantLimit == 0) || leftover <= m_scrapLimit || leftover >= m_remnantLimit;
}

void TSingleBarOptimization::take(part1d_array& local, int32_t position)
{
    local[position].placed = 1;
    bar_piece p;
    p.part = position;
    m_pattern[static_cast<size_t>(m_pieceCount++)] = p;
    m_weight += local[position].weight;
}

void TSingleBarOptimization::discardPattern(part1d_array& local)
{
    for (int32_t j = 0; j < m_pieceCount; ++j) local[m_pattern[static_cast<size_t>(j)].part].placed = 0;
    m_pieceCount = 0;
    m_weight = 0.0;
    m_endCut = 0;
    m_leftover = 0.0;
    m_grossWaste = 0.0;
}

void TSingleBarOptimization::selectCandidates(part1d_array& local, std::vector<int32_t>& positions) const
{
    // A run of equal pieces offers only as many as could lie on the bar nested
    // against each other, which keeps the fillers' inputs small.
    const int32_t count = std::min<int32_t>(m_parts.count, static_cast<int32_t>(m_parts.items.size()));
    local.allocate(count);
    local.count = 0;
    positions.clear();
    if (m_barLength < 0) return;
    double accumulated = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const part1d& p = m_parts[i];
        double allowance = 0.0;
        for (double angle : {p.angle1, p.angle2}) {
            const double folded = foldAngle(angle);
            if (std::fabs(folded - 90.0) > m_tolerance)
                allowance += m_profileWidth / std::tan(folded * std::numbers::pi / 180.0);
        }
        if (i == 0 || !p.SameAs(m_parts[i - 1])) accumulated = 0.0;
        accumulated += p.length - allowance;
        // A negative length is no piece to cut; it would only corrupt the fillers' sums.
        if (p.length >= 0 && accumulated <= m_barLength) {
            local[local.count++] = p;
            positions.push_back(i);
        }
    }
}

void TSingleBarOptimization::Optimize()
{
    const int32_t partCount = std::min<int32_t>(m_parts.count, static_cast<int32_t>(m_parts.items.size()));
    for (int32_t i = 0; i < partCount; ++i) m_parts[i].placed = 0;
    m_copies.clear();
    m_copyCount = 0;
    m_pieceCount = 0;
    m_idle = 0;
    m_pattern.assign(static_cast<size_t>(std::max(partCount, 0)), bar_piece{});
    m_leftover = 0.0;
    m_weight = 0.0;
    m_grossWaste = 0.0;
    m_endCut = 0;

    part1d_array local;
    std::vector<int32_t> positions;
    selectCandidates(local, positions);
    if (local.count > 0) {
        bool square = true;
        for (int32_t i = 0; i < local.count && square; ++i)
            square = std::fabs(local[i].angle1 - 90.0) <= m_tolerance && std::fabs(local[i].angle2 - 90.0) <= m_tolerance;
        if (square) {
            if (m_barLength > m_exactLimit || !exactFillerFits(m_barLength)) {
                greedyFill(local);
            } else {
                exactFill(local);
                if (m_maxPieces > 0 && m_maxPieces < m_pieceCount) {
                    discardPattern(local);
                    greedyFill(local);
                }
            }
        } else {
            geneticSearch(local);
        }
        for (int32_t i = 0; i < local.count; ++i) m_parts[positions[static_cast<size_t>(i)]].placed = local[i].placed;
        for (int32_t j = 0; j < m_pieceCount; ++j) {
            bar_piece& p = m_pattern[static_cast<size_t>(j)];
            p.part = positions[static_cast<size_t>(p.part)];
        }
    }

    m_idle = 1;
    findCopies();
    if (m_onResult.m_function) m_onResult.m_function(m_onResult.m_engine, m_onResult.m_context);
    m_pattern.clear();
    m_copies.clear();
}

void TSingleBarOptimization::findCopies()
{
    if (m_pieceCount <= 0) {
        m_copyCount = 0;
        return;
    }
    // Taken parts become 0, the others -1; a part of copy row r is marked r.
    const int32_t partCount = std::min<int32_t>(m_parts.count, static_cast<int32_t>(m_parts.items.size()));
    for (int32_t i = 0; i < partCount; ++i) m_parts[i].placed -= 1;

    m_copies.clear();
    m_copies.reserve(static_cast<size_t>(partCount / m_pieceCount + 1));
    m_copies.emplace_back(m_pattern.begin(), m_pattern.begin() + m_pieceCount);
    m_copyCount = 1;
    // Where each pattern piece's search resumes. Every matching part before
    // it is already marked and stays marked (only the failing last row is
    // taken back, and the search ends there), so resuming finds the same
    // first unmarked match as a search from the table's start.
    std::vector<int32_t> resume(static_cast<size_t>(m_pieceCount), 0);

    for (;;) {
        const int32_t row = m_copyCount;
        std::vector<bar_piece> copy;
        copy.reserve(static_cast<size_t>(m_pieceCount));
        bool complete = true;
        for (int32_t j = 0; j < m_pieceCount && complete; ++j) {
            const bar_piece& source = m_pattern[static_cast<size_t>(j)];
            const part1d& kind = m_parts[source.part];
            int32_t found = -1;
            for (int32_t i = resume[static_cast<size_t>(j)]; i < partCount; ++i) {
                const part1d& p = m_parts[i];
                if (p.placed == -1 && p.length == kind.length && std::fabs(p.angle1 - kind.angle1) <= m_tolerance
                    && std::fabs(p.angle2 - kind.angle2) <= m_tolerance) {
                    found = i;
                    break;
                }
            }
            if (found < 0) {
                complete = false;
                break;
            }
            m_parts[found].placed = row;
            resume[static_cast<size_t>(j)] = found + 1;
            bar_piece piece = source;
            piece.part = found;
            copy.push_back(piece);
        }
        if (!complete) {
            for (int32_t i = 0; i < partCount; ++i)
                if (m_parts[i].placed == row) m_parts[i].placed = -1;
            return;
        }
        m_copies.push_back(std::move(copy));
        ++m_copyCount;
    }
}
