#pragma once
// Fills one stock bar as well as it can from a set of pieces, then finds
// further identical copies of that pattern among the remaining pieces. Square
// pieces are filled exactly (a reachability table over lengths) or greedily
// on long bars; pieces with angled ends by a genetic search over piece orders,
// each order laid out by the angled layout.

#include "engine1d/bar_utilization.h"
#include "engine1d/chromosome1d.h"
#include "engine1d/part1d.h"

#include <array>
#include <cstdint>
#include <vector>

// A callback with its two context values: the engine and the driver's
// context record.
struct SingleBarCallback {
    void (*m_function)(void* engine, void* context) = nullptr;
    void* m_engine = nullptr;
    void* m_context = nullptr;
};

class TSingleBarOptimization {
public:
    static constexpr int32_t kPopulationSize = 8;
    static constexpr int32_t kDefaultExactFillerLimit = 200000;
    // The exact filler's tables take 9 bytes per unit of bar length. A bar
    // whose tables would exceed this budget is filled greedily instead.
    static constexpr int64_t kExactFillerMemoryBudget = int64_t{256} * 1024 * 1024;
    static constexpr int64_t kExactFillerBytesPerUnit = 9;

    TSingleBarOptimization();
    ~TSingleBarOptimization();
    TSingleBarOptimization(const TSingleBarOptimization&) = delete;
    TSingleBarOptimization& operator=(const TSingleBarOptimization&) = delete;

    // Only while idle: count > 0 makes that many default parts; otherwise the
    // part table is emptied and the pattern freed.
    void SetPartCount(int32_t count);
    void Optimize();
    void SetExactFillerLimit(int32_t limit);
    void Stop();

    int32_t GetPieceCount() const;
    int32_t GetCopyCount() const;
    // Writes the piece of one copy row (part position in the part table and
    // turn flags); leaves out unchanged when not idle or out of range.
    void GetCopyPiece(int32_t piece, int32_t row, bar_piece& out) const;
    double GetLeftover() const;
    double GetWeight() const;
    uint8_t GetImproved() const;

    // What the result callbacks need beyond the getters above.
    int32_t endCut() const { return m_endCut; }
    double grossWaste() const { return m_grossWaste; }
    int32_t exactFillerLimit() const { return m_exactLimit; }
    bool idle() const { return m_idle != 0; }

    // Set by the caller before every use; the optimiser copies nothing from
    // the engine by itself.
    part1d_array m_parts;       // the pieces offered for this bar
    double m_price = 0.0;
    int32_t m_seed = 0;
    int32_t m_maxPieces = 0;    // 0 = no limit
    int32_t m_barLength = 0;
    int32_t m_profileWidth = 0;
    int32_t m_kerf = 0;
    int32_t m_scrapLimit = 0;   // a leftover up to this is scrap
    int32_t m_remnantLimit = 0; // a leftover from this on is a usable remnant
    SingleBarCallback m_onGeneration;
    SingleBarCallback m_onResult;

private:
    void selectCandidates(part1d_array& local, std::vector<int32_t>& positions) const;
    bool exactFillerFits(int32_t barLength) const;
    void greedyFill(part1d_array& local);
    void exactFill(part1d_array& local);
    void geneticSearch(part1d_array& local);
    void findCopies();
    void take(part1d_array& local, int32_t position);
    void discardPattern(part1d_array& local);
    bool acceptable(int64_t leftover) const;
    void layOut(const part1d_array& local, Chromosome1D& individual);
    void adoptBest(const Chromosome1D& individual);

    // exact filler
    std::vector<uint8_t> m_reach;
    std::vector<int32_t> m_predecessor;
    std::vector<int32_t> m_reached;
    int32_t m_reachedCount = 0;
    int32_t m_tableSize = -1;

    int32_t m_copyCount = 0;
    int32_t m_pieceCount = 0;
    int32_t m_exactLimit = kDefaultExactFillerLimit;
    std::vector<bar_piece> m_layoutBuffer;
    int32_t m_layoutCount = 0;
    std::vector<bar_piece> m_pattern;
    std::vector<std::vector<bar_piece>> m_copies;
    uint8_t m_improved = 0;
    std::array<Chromosome1D, kPopulationSize> m_population;
    uint8_t m_idle = 1;
    double m_leftover = 0.0;
    double m_weight = 0.0;
    double m_tolerance = 0.000001;
    double m_grossWaste = 0.0;
    int32_t m_endCut = 0;
    // the best individual so far of a genetic search
    int64_t m_bestLaid = 0;
    double m_bestUsed = 0.0;
};
