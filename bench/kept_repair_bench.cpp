// The start after a kill over many stale records: 100 writes in place of
// 1 MiB files, each killed after its file was written whole and before its
// copies went (the commonest thing a kill leaves). The start must judge
// each file by its own digest and read no kept content. And the same over
// 100 files torn on a page, each put back from its kept old content. Run
// it in Release; under callgrind the start alone is counted, as the dumps
// "kept_repair_start" and "kept_repair_torn":
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no
//     bench/sawrill_kept_repair_bench   (one command line)
// Only what every version of the writer has is used, so that the same
// source measures an older one too.

#include "bench/callgrind_marks.h"
#include "platform/digest.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRecords = 100;
constexpr size_t kFileBytes = 1 << 20;

std::string contentOf(size_t size, char mark)
{
    std::string text;
    text.reserve(size + 32);
    for (int line = 0; text.size() < size; ++line)
        text += std::string("<row n=\"") + std::to_string(line) + "\" mark=\"" + mark + "\"/>\n";
    text.resize(size);
    return text;
}

bool writeWhole(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return fd >= 0 && ::close(fd) == 0 && written;
}

// In a child that then ends, as a killed writer does: each file written
// in place (whole, or `torn` where given: killed on a page), its record and
// copies left, stamped after the write as the writer stamps it.
bool leaveStaleRecords(const std::string& folder, const std::string& older, const std::string& newer,
                       const std::string& torn = std::string())
{
    const pid_t child = ::fork();
    if (child == 0) {
        for (int i = 0; i < kRecords; ++i) {
            const std::string file = folder + "/stock" + std::to_string(i) + ".xml";
            const std::string stem = platform::newKeptStem();
            if (!writeWhole(file, older) || stem.empty() || !writeWhole(platform::keptNewOf(stem), newer))
                ::_exit(1);
            platform::KeptRecord record;
            record.target = file;
            record.after.exists = true;
            record.after.size = static_cast<int64_t>(newer.size());
            record.after.digest = platform::changeDigest(newer.data(), newer.size());
            if (platform::keepOldContent(stem, record) != 0 ||
                platform::writeIntoFile(file, torn.empty() ? newer : torn) != 0 ||
                ::utimensat(AT_FDCWD, (stem + ".record").c_str(), nullptr, 0) != 0)
                ::_exit(2);
        }
        ::_exit(0);
    }
    int status = -1;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The start over the records left, each file whole (`torn` false) or torn
// on a page (the new content's first page over the old rest), counted as
// the dump "kept_repair_start" or "kept_repair_torn": a whole file is
// judged by its own digest, and the start says nothing of it; each torn one
// is judged a cut write and its old content put back.
void startOverRecords(benchmark::State& state, bool torn)
{
    const std::string root = std::filesystem::temp_directory_path() / ("sawrill-kept-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root + "/files");
    ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    const std::string older = contentOf(kFileBytes, 'o');
    const std::string newer = contentOf(kFileBytes, 'n');
    const std::string cut = torn ? newer.substr(0, 4096) + older.substr(4096) : std::string();
    for (auto _ : state) {
        state.PauseTiming();
        if (!leaveStaleRecords(root + "/files", older, newer, cut)) {
            state.SkipWithError("the records could not be left");
            break;
        }
        state.ResumeTiming();
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        const platform::InterruptedWrites found = platform::restoreInterruptedWrites();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(torn ? "kept_repair_torn" : "kept_repair_start");
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        if (!torn && (!found.empty() || !std::filesystem::is_empty(root + "/state/sawrill/kept")))
            state.SkipWithError("the start left or said something of a write that was whole");
        if (torn && found.putBack.size() != static_cast<size_t>(kRecords))
            state.SkipWithError("the start did not put back every torn file");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(root);
}

void BM_StartOverStaleRecords(benchmark::State& state)
{
    startOverRecords(state, false);
}
BENCHMARK(BM_StartOverStaleRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_StartOverTornRecords(benchmark::State& state)
{
    startOverRecords(state, true);
}
BENCHMARK(BM_StartOverTornRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

} // namespace

BENCHMARK_MAIN();
