// Builds the benchmark's demands: kinds of piece lengths with quantities, as a
// workshop's order list looks, and enough stock to cut them with room to spare.

#include "linear_instances.h"

#include "bench/bench_random.h"

#include <algorithm>
#include <cmath>

namespace {

struct EndPair {
    double a1;
    double a2;
};

// Mitres and bevels a frame or a railing asks for.
constexpr EndPair kEnds[] = {{45, 45}, {45, 135}, {90, 45}, {60, 120}, {90, 30}, {135, 90}};

} // namespace

std::string LinearInstanceSpec::name() const
{
    if (cuttingStockKinds > 0)
        return "linear/cutting_stock_kinds:" + std::to_string(cuttingStockKinds);
    return "linear/pieces:" + std::to_string(pieces) + "/stock_lengths:" + std::to_string(stockLengths) +
           "/kerf:" + std::to_string(kerf) + "/angled:" + (angled ? "1" : "0") +
           (generatorSeed != 0 ? "/seed:" + std::to_string(generatorSeed) : "");
}

uint64_t LinearInstanceSpec::seed() const
{
    if (generatorSeed != 0)
        return generatorSeed;
    return 1000003ull * static_cast<uint64_t>(pieces);
}

LinearInput MakeLinearInstance(const LinearInstanceSpec& spec)
{
    // The lengths depend on the piece count alone and the ends come from a
    // stream of their own, so that the kerf, the stock and the slanted ends
    // are the only differences between the variants of one size.
    BenchRandom random(spec.seed());
    BenchRandom endRandom(spec.seed() ^ 0x5EEDull);
    LinearInput in;
    in.kerf = spec.kerf;
    in.optimizationLevel = 1;
    in.randomSeed = 1;

    // Kinds with random quantities that add up to the piece count.
    const int32_t kinds = std::clamp(spec.pieces / 10, 5, 200);
    std::vector<int32_t> quantity(static_cast<size_t>(kinds), 1);
    for (int32_t left = spec.pieces - kinds; left > 0; --left)
        ++quantity[static_cast<size_t>(random.between(0, kinds - 1))];
    int64_t demand = 0;
    for (int32_t k = 0; k < kinds; ++k) {
        LinearPiece p;
        p.length = random.between(150, 2400);
        p.quantity = quantity[static_cast<size_t>(k)];
        const bool slanted = endRandom.between(0, 3) == 0;
        const EndPair& e = kEnds[endRandom.between(0, static_cast<int32_t>(std::size(kEnds)) - 1)];
        if (spec.angled && slanted) {
            p.angle1 = e.a1;
            p.angle2 = e.a2;
        }
        demand += static_cast<int64_t>(p.quantity) * (p.length + 4);
        in.pieces.push_back(p);
    }

    // About 40% more bar length than the pieces need.
    const double wanted = 1.4 * static_cast<double>(demand);
    if (spec.stockLengths == 1) {
        in.stock.push_back({kBenchBarLength, static_cast<int32_t>(std::ceil(wanted / kBenchBarLength)) + 2});
    } else {
        const int32_t lengths[] = {4500, 6000, 7200};
        for (int32_t L : lengths)
            in.stock.push_back({L, static_cast<int32_t>(std::ceil(wanted / 3 / L)) + 2});
    }
    return in;
}

LinearInput MakeCuttingStockInstance(int32_t kinds)
{
    constexpr int32_t kBar = kCuttingStockBarLength;
    BenchRandom random(7000003ull * static_cast<uint64_t>(kinds));
    LinearInput in;
    in.optimizationLevel = 1;
    in.randomSeed = 1;
    int64_t demand = 0;
    for (int32_t k = 0; k < kinds; ++k) {
        LinearPiece p;
        p.length = random.between(kBar / 20, kBar / 4);
        p.quantity = random.between(1, 100);
        demand += static_cast<int64_t>(p.quantity) * p.length;
        in.pieces.push_back(p);
    }
    in.stock.push_back({kBar, static_cast<int32_t>(2 * demand / kBar) + 10});
    return in;
}

LinearInput MakeSingleLongBarsInstance(uint64_t seed)
{
    BenchRandom random(seed);
    LinearInput in;
    in.optimizationLevel = 100;
    in.randomSeed = 1;
    const int32_t kinds = random.between(10, 14);
    for (int32_t k = 0; k < kinds; ++k) {
        LinearPiece p;
        p.length = random.between(12000, 18000);
        p.quantity = random.between(1, 50);
        in.pieces.push_back(p);
    }
    LinearPiece shortPiece;
    shortPiece.length = 4570;
    shortPiece.quantity = 30;
    in.pieces.push_back(shortPiece);
    in.stock.push_back({28000, 100});
    const int32_t singles = random.between(2, 4);
    for (int32_t s = 0; s < singles; ++s)
        in.stock.push_back({random.between(34790, 48710), 1});
    return in;
}

LinearInput MakeShortPiecesOnMixedBarsInstance(uint64_t seed)
{
    BenchRandom random(seed);
    LinearInput in;
    in.kerf = 3;
    in.optimizationLevel = 100;
    in.randomSeed = 1;
    const int32_t kinds = random.between(9, 17);
    int64_t demand = 0;
    for (int32_t k = 0; k < kinds; ++k) {
        LinearPiece p;
        p.length = random.between(0, 2) == 0 ? random.between(500, 1000) : random.between(60, 220);
        p.quantity = random.between(1, 50);
        demand += static_cast<int64_t>(p.quantity) * (p.length + in.kerf);
        in.pieces.push_back(p);
    }
    in.stock.push_back({6000, static_cast<int32_t>(demand / 6000) + 3});
    const int32_t others = random.between(2, 5);
    for (int32_t s = 0; s < others; ++s)
        in.stock.push_back({random.between(4800, 9400), random.between(1, 4)});
    return in;
}
