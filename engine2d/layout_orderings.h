#pragma once
// The orderings that decide which of two sheet layouts, or two whole
// solutions, is better. Layout comparisons return -1 when the first is better,
// 1 when the second is, 0 when they are equal.

#include <cstdint>

class Chromosome;
class TGlobalSolution;

// The options every comparison takes: which engine made the layouts, the
// waste type (1 switches the position rule on) and the first direction.
struct LayoutOrderOptions {
    bool guillotine = false;
    bool nested = false;
    // Not consulted: the position rule of the N-stage engine applies whenever
    // neither of the other two is in use.
    bool nStages = false;
    int32_t wasteType = 0;
    int32_t firstDirection = 0;
};

int CompareSheetLayouts(const Chromosome& a, const Chromosome& b, const LayoutOrderOptions& options);
int CompareSheetLayoutsByArea(const Chromosome& a, const Chromosome& b,
                              const LayoutOrderOptions& options);
int ComparePriorityCoverage(const Chromosome& a, const Chromosome& b);
// True when a is the better solution.
bool CompareSolutions2D(const TGlobalSolution& a, const TGlobalSolution& b,
                        const LayoutOrderOptions& options);
