// Figures of the linear engine on generated demands of 100 to 10,000 pieces:
// wall time, peak memory, bars used, waste and, for one bar length, how far
// the result lies above the trivial lower bound. Every result is also judged
// by the layout checker, so a fast wrong answer shows as violations.
//
// SAWRILL_BENCH_SECONDS (default 60) bounds one run: past it the engine is
// asked to stop from its progress events and hands over what it has.

#include "bench/linear_instances.h"
#include "engine1d/tests/tcut1d_checker.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

double runBudgetSeconds()
{
    if (const char* text = std::getenv("SAWRILL_BENCH_SECONDS")) {
        double v = 0.0;
        const auto read = std::from_chars(text, text + std::strlen(text), v);
        if (read.ec == std::errc() && v > 0)
            return v;
    }
    return 60.0;
}

// Lets the peak resident size start again from the current size, so that
// each case reports its own peak; false where the kernel does not allow it.
// The heap kept from earlier cases is handed back first, or it would stay in
// the current size and so in every later peak.
bool resetPeakMemory()
{
    malloc_trim(0);
    std::ofstream clear("/proc/self/clear_refs");
    if (!clear)
        return false;
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

double peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Also notes the longest time between two events: how long a caller that
// answers its window from them would leave it unanswered.
struct Deadline {
    TCut1D* engine = nullptr;
    std::chrono::steady_clock::time_point end;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longestGap{};
    int32_t methods = 0;       // next-method events so far
    int32_t longestMethod = 0; // of them, before the longest gap ended
    bool stopped = false;

    static void nextMethod(void* context)
    {
        ++static_cast<Deadline*>(context)->methods;
        check(context);
    }

    static void check(void* context)
    {
        Deadline* d = static_cast<Deadline*>(context);
        const auto now = std::chrono::steady_clock::now();
        if (now - d->last > d->longestGap) {
            d->longestGap = now - d->last;
            d->longestMethod = d->methods;
        }
        d->last = now;
        if (!d->stopped && now > d->end) {
            d->stopped = true;
            d->engine->Stop();
        }
    }
};

void linearCase(benchmark::State& state, LinearInstanceSpec spec)
{
    const LinearInput input = spec.cuttingStockKinds > 0 ? MakeCuttingStockInstance(spec.cuttingStockKinds)
                                                         : MakeLinearInstance(spec);
    std::chrono::steady_clock::duration longestGap{};
    int32_t longestMethod = 0;
    const bool resetOk = resetPeakMemory();
    LinearResult result;
    bool stopped = false;
    for (auto _ : state) {
        TCut1D engine;
        Deadline deadline;
        deadline.engine = &engine;
        deadline.end = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(runBudgetSeconds()));
        engine.OnProgress = {&Deadline::check, &deadline};
        engine.OnNextMethod = {&Deadline::nextMethod, &deadline};
        deadline.last = std::chrono::steady_clock::now();
        result = RunLinearEngine(engine, input);
        // The time from the last event to the finish counts as a gap too.
        Deadline::check(&deadline);
        if (deadline.longestGap > longestGap) {
            longestGap = deadline.longestGap;
            longestMethod = deadline.longestMethod;
        }
        stopped = stopped || deadline.stopped;
        benchmark::DoNotOptimize(result);
    }

    LinearCheckOptions options;
    options.requireComplete = !stopped;
    const std::vector<std::string> violations = CheckLinearLayout(input, result, options);
    for (size_t i = 0; i < violations.size() && i < 5; ++i)
        std::fprintf(stderr, "%s: %s\n", spec.name().c_str(), violations[i].c_str());

    const LinearSummary s = SummarizeLinearResult(input, result);
    state.counters["bars"] = s.bars;
    state.counters["uncut"] = s.piecesUncut;
    state.counters["waste_pct"] = s.wastePercent;
    state.counters["peak_rss_mb"] = peakMemoryMb();
    state.counters["rss_per_case"] = resetOk ? 1 : 0;
    state.counters["stopped"] = stopped ? 1 : 0;
    state.counters["violations"] = static_cast<double>(violations.size());
    state.counters["max_event_gap_ms"] = std::chrono::duration<double, std::milli>(longestGap).count();
    // Which method was at work then: the count of next-method events before.
    state.counters["gap_after_method"] = longestMethod;
    if (spec.stockLengths == 1) {
        const int64_t bound =
            LinearLowerBound(input, spec.cuttingStockKinds > 0 ? kCuttingStockBarLength : kBenchBarLength);
        state.counters["lower_bound"] = static_cast<double>(bound);
        state.counters["over_bound"] = static_cast<double>(s.bars - bound);
    }
}

void registerLinearBenchmarks()
{
    for (int32_t pieces : {100, 1000, 10000})
        for (int32_t lengths : {1, 3})
            for (int32_t kerf : {0, 4})
                for (bool angled : {false, true}) {
                    LinearInstanceSpec spec{pieces, lengths, kerf, angled};
                    benchmark::internal::Benchmark* b =
                        benchmark::RegisterBenchmark(spec.name().c_str(), linearCase, spec);
                    b->Unit(benchmark::kMillisecond)->UseRealTime();
                    // A large run takes seconds; once tells enough.
                    if (pieces >= 1000)
                        b->Iterations(1);
                }
    // The window benchmark's bar orders, and a classic cutting-stock order
    // that keeps column generation busy.
    for (int32_t pieces : {500, 2000}) {
        LinearInstanceSpec spec{pieces, 3, 0, false};
        benchmark::RegisterBenchmark(spec.name().c_str(), linearCase, spec)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    LinearInstanceSpec cuttingStock;
    cuttingStock.cuttingStockKinds = 125;
    benchmark::RegisterBenchmark(cuttingStock.name().c_str(), linearCase, cuttingStock)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv)
{
    registerLinearBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
