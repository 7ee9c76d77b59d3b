// The linear engine's processor time on a fixed set of orders, for a
// comparison of two builds that the clock of a shared machine can bear:
// every line gives one run's processor time and a digest of its plans, so
// that a script can interleave the runs of two executables round by round,
// take medians, and see that both made the very same plans.
//
//   sawrill_engine1d_bench [--rounds N] [--only NAME]
//
// prints "<name> <processor seconds> <plans digest>" for each order, N times
// over (default 1). The set: orders of 300 and 1,000 pieces on three bar
// lengths with a kerf, each from four generator seeds (the optimization
// level changes neither the plans nor the time of these orders), and two
// orders of long pieces on a hundred bars and a few single longer offcuts
// at the default effort, where the cover search of column generation walks
// its full budget of leaves, and two orders of short pieces on 6,000 mm bars
// and a few bars of other lengths at the default effort, where pricing new
// patterns on bars of several lengths takes most of the time.

#include "bench/linear_instances.h"
#include "engine1d/tests/tcut1d_checker.h"

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Order {
    std::string name;
    LinearInput input;
};

std::vector<Order> fixedSet()
{
    std::vector<Order> set;
    for (const int32_t pieces : {300, 1000})
        for (const uint64_t seed : {11ull, 23ull, 37ull, 41ull}) {
            LinearInstanceSpec spec{pieces, 3, 4, false};
            spec.generatorSeed = seed;
            set.push_back({spec.name(), MakeLinearInstance(spec)});
        }
    for (const uint64_t seed : {14ull, 37ull})
        set.push_back({"linear/single_long_bars/seed:" + std::to_string(seed), MakeSingleLongBarsInstance(seed)});
    for (const uint64_t seed : {9ull, 137ull})
        set.push_back({"linear/short_pieces_mixed_bars/seed:" + std::to_string(seed),
                       MakeShortPiecesOnMixedBarsInstance(seed)});
    return set;
}

double processSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// FNV-1a over every bar's stock and pieces and every piece's placement.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void add(int64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

uint64_t plansDigest(const LinearResult& r)
{
    Digest d;
    for (const LinearBar& bar : r.bars) {
        d.add(bar.stock);
        d.add(static_cast<int64_t>(bar.waste * 1000.0));
        for (const LinearBarPiece& p : bar.pieces) {
            d.add(p.part);
            d.add(p.turnOx);
        }
    }
    for (const LinearPlacement& p : r.placements) {
        d.add(p.bar);
        d.add(p.stock);
    }
    d.add(r.cutPieces);
    return d.value;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 1;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--only NAME]\n", argv[0]);
            return 2;
        }
    }
    const std::vector<Order> set = fixedSet();
    for (int round = 0; round < rounds; ++round)
        for (const Order& order : set) {
            if (!only.empty() && order.name != only)
                continue;
            TCut1D engine;
            const double start = processSeconds();
            const LinearResult result = RunLinearEngine(engine, order.input);
            const double spent = processSeconds() - start;
            std::printf("%s %.6f %016llx\n", order.name.c_str(), spent,
                        static_cast<unsigned long long>(plansDigest(result)));
            std::fflush(stdout);
        }
    return 0;
}
