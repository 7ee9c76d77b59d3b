/*
 * Tests runIsolated, which runs a piece of work apart from this process and returns a status with
 * the work's string output, and the xls encode/decode pair that carries a read's Outcome across as
 * bytes. The isolation tests check that a result larger than one pipe read arrives whole, and that
 * a crash, an exception, runaway memory, an endless loop or an oversized result each ends in a
 * failing status with empty output. They also check that this process keeps working afterwards and
 * that its stdio buffers are left alone. The transfer tests round-trip an Outcome and refuse every
 * cut-short or patched byte string.
 */
#include "platform/gui/spreadsheet_isolation.h"
#include "platform/gui/spreadsheet_xls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::IsolationLimits;
using platform::IsolationStatus;
using platform::runIsolated;

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Isolation, ResultComesBackWhole)
{
    // 196,625 characters: three full 64 KiB chunks and 17 more, so a reader that stopped after one
    // read or lost the partial last chunk fails the comparison.
    const std::string big(3 * 65536 + 17, 'z'); // more than one pipe's worth
    const auto run = runIsolated([&] { return "head" + big; });
    ASSERT_EQ(run.status, IsolationStatus::Finished);
    EXPECT_EQ(run.output, "head" + big);
}

TEST(Isolation, FaultsOfTheWorkEndInAFailureHere)
{
    struct Case {
        const char* name;
        std::function<std::string()> work;
        IsolationLimits limits;
        IsolationStatus expected;
    };
    // Default limits serve the crash and exception cases; these two tighten memory to 64 MiB and
    // output to 1024 bytes, and time to 300 ms.
    IsolationLimits small;
    small.memoryBytes = 64ull * 1024 * 1024;
    small.outputBytes = 1024;
    IsolationLimits brief;
    brief.time = std::chrono::milliseconds(300);
    const Case cases[] = {
        {"crash", [] { std::abort(); return std::string(); }, {}, IsolationStatus::Failed},
        {"exception", []() -> std::string { throw std::runtime_error("no"); }, {}, IsolationStatus::Failed},
        {"memory without bound",
         [] {
             std::vector<std::vector<char>> hoard;
             while (true) hoard.emplace_back(16 * 1024 * 1024, 'm'); // touched, so it is really taken
             return std::string();
         },
         small, IsolationStatus::Failed},
        {"endless loop",
         [] {
             // volatile keeps each write to spin, so the compiler cannot drop the loop and it runs
             // until the 300 ms limit ends it.
             volatile unsigned long spin = 0;
             while (true) spin = spin + 1;
             return std::string();
         },
         brief, IsolationStatus::TimedOut},
        {"result too large", [] { return std::string(4096, 'r'); }, small, IsolationStatus::OutputTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto started = std::chrono::steady_clock::now();
        const auto run = runIsolated(c.work, c.limits);
        EXPECT_EQ(run.status, c.expected);
        // A failed run gives back no partial output, whatever the cause.
        EXPECT_TRUE(run.output.empty());
        // Each fault must be ended by its limit, not left to hang the test.
        EXPECT_LT(secondsSince(started), 10.0);
    }
    // And this process goes on as before.
    EXPECT_EQ(runIsolated([] { return std::string("still here"); }).output, "still here");
}

// The child ends with _exit: output this process buffered but has not
// written yet is written once, by this process, not again by the child.
TEST(Isolation, ChildLeavesThisProcessBuffersAlone)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Full buffering keeps "once" unwritten in this process across runIsolated; a child that
    // flushed its inherited copy on exit would make the file read "onceonce".
    std::setvbuf(file, nullptr, _IOFBF, 4096);
    std::fputs("once", file);
    EXPECT_EQ(runIsolated([] { return std::string("x"); }).status, IsolationStatus::Finished);
    std::fflush(file);
    std::rewind(file);
    char text[16] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "once");
}

platform::xls::Outcome sampleOutcome()
{
    platform::xls::Outcome outcome;
    outcome.status = platform::xls::Status::Ok;
    // A character outside the BMP becomes a surrogate pair in the UTF-16 text, so the encoding
    // must carry both halves.
    outcome.table.setText(0, 0, u"Länge \U0001F600");
    outcome.table.setNumber(0, 2, -600.5);
    outcome.table.setText(4, 1, u"x");
    outcome.formulaCells = {{1, 1}, {3, 0}};
    outcome.strayFormulas = 2;
    return outcome;
}

TEST(XlsTransfer, OutcomeCrossesWhole)
{
    const std::string bytes = platform::xls::encode(sampleOutcome());
    platform::xls::Outcome back;
    ASSERT_TRUE(platform::xls::decode(bytes, back));
    EXPECT_EQ(back.status, platform::xls::Status::Ok);
    // The counts follow the furthest cells set, (4,1) and (0,2): five rows, three columns.
    EXPECT_EQ(back.table.rowCount(), 5);
    EXPECT_EQ(back.table.columnCount(), 3);
    EXPECT_EQ(back.table.cell(0, 0).text, u"Länge \U0001F600");
    EXPECT_EQ(back.table.cell(0, 2).number, -600.5);
    EXPECT_EQ(back.table.cell(4, 1).text, u"x");
    EXPECT_TRUE(back.table.cell(1, 1).isEmpty());
    EXPECT_EQ(back.formulaCells, (std::vector<platform::SpreadsheetCellRef>{{1, 1}, {3, 0}}));
    EXPECT_EQ(back.strayFormulas, 2u);

    // Decoding into the same `back` must replace its earlier five-row table, so a refusal arrives
    // with no rows.
    platform::xls::Outcome refused;
    refused.status = platform::xls::Status::Password;
    ASSERT_TRUE(platform::xls::decode(platform::xls::encode(refused), back));
    EXPECT_EQ(back.status, platform::xls::Status::Password);
    EXPECT_EQ(back.table.rowCount(), 0);
}

// What comes from the child is outside input: anything cut short or out of
// bounds is refused.
TEST(XlsTransfer, MalformedBytesAreRefused)
{
    const std::string bytes = platform::xls::encode(sampleOutcome());
    platform::xls::Outcome back;
    // Every proper prefix, from empty to one byte short, must be refused.
    for (size_t length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(platform::xls::decode(bytes.substr(0, length), back)) << length;

    auto patched = [&](size_t at, std::string with) {
        std::string b = bytes;
        b.replace(at, with.size(), with);
        return b;
    };
    // Each case overwrites bytes at the offset its name describes, leaving the rest valid so only
    // that field is at fault.
    const std::pair<const char*, std::string> cases[] = {
        {"trailing bytes", bytes + "x"},
        {"another magic", patched(0, "SXT2")},
        {"unknown status", patched(4, "\x7F")},
        {"a cell count beyond the bytes", patched(5, std::string("\xFF\xFF\xFF\x0F", 4))},
        {"a row past a sheet's limit", patched(9, std::string("\x00\x00\x10\x00", 4))},
        {"a column past a sheet's limit", patched(13, std::string("\x00\x40\x00\x00", 4))},
        {"an unknown kind", patched(17, "\x09")},
        {"a text longer than the bytes", patched(18, std::string("\xFF\xFF\xFF\x7F", 4))},
    };
    for (const auto& [name, b] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::xls::decode(b, back));
    }
}

} // namespace
