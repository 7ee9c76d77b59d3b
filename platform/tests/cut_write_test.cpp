// The judge of a cut write: what a kill (a cut at a page, or at the new
// content's end) or a power cut (each disk block written or not) can leave
// of a write from the first byte, and nothing looser.

#include "platform/cut_write.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using namespace platform;

namespace cut_write_tests {

namespace {

// `size` bytes of a content of its own: `mark` in every line, so that no
// block of one equals the other's.
std::string content(size_t size, char mark)
{
    std::string text;
    for (int line = 0; text.size() < size; ++line)
        text += std::string("row ") + mark + std::to_string(line) + "\n";
    text.resize(size);
    return text;
}

std::string cut(const std::string& written, const std::string& under, size_t at)
{
    return written.substr(0, at) + (at < under.size() ? under.substr(at) : std::string());
}

} // namespace

TEST(CutWrite, TheWritersStepIsOnAPage)
{
    EXPECT_EQ(writeStepAt(100), 100u);
    EXPECT_EQ(writeStepAt(8191), 8191u);
    EXPECT_EQ(writeStepAt(8192), 4096u);
    EXPECT_EQ(writeStepAt(20000), 8192u);
}

TEST(CutWrite, OnlyWhatAKillOrAPowerCutLeavesIsACutWrite)
{
    const std::string older = content(10000, 'o');
    const std::string newer = content(13000, 'n');
    const std::string shorter = content(5000, 's');
    // The old "10" of a quantity, the person's "25", a colleague's "20".
    std::string ten = content(3000, 'o');
    ten.replace(100, 2, "10");
    std::string twentyFive = ten;
    twentyFive.replace(100, 2, "25");
    std::string twenty = ten;
    twenty.replace(100, 2, "20");
    // 123456 typed over 12, a colleague's 12 kept at the old length.
    std::string twelve = content(3000, 'o');
    twelve.replace(100, 2, "10");
    std::string longer = twelve;
    longer.replace(100, 2, "123456");
    std::string colleagues = twelve;
    colleagues.replace(100, 2, "12");
    struct Case {
        const char* what;
        std::string now;
        std::string older;
        std::string newer;
        bool cut;
        // Only a write of the old content back leaves it (a batch going
        // back, a start's repair killed in its own write).
        bool back = false;
    };
    // A repair killed in its own write: the old content back up to a page,
    // over a cut of the new one two pages further, the old after that.
    const std::string repairKilled = older.substr(0, 4096) + newer.substr(4096, 4096) + older.substr(8192);
    const Case cases[] = {
        {"killed at the first page", cut(newer, older, 4096), older, newer, true},
        {"killed at the second page", cut(newer, older, 8192), older, newer, true},
        {"killed at a page past the old end", newer.substr(0, 12288), older, newer, true},
        {"the new content whole, before the cut to length", cut(shorter, older, shorter.size()), older, shorter, true},
        {"killed at a page of a shorter new content", cut(shorter, older, 4096), older, shorter, true},
        {"going back: the old content killed at a page", cut(older, newer, 4096), older, newer, true, true},
        {"going back: the old content whole, before the cut", cut(older, newer, older.size()), older, newer, true, true},
        {"a repair killed in its own write", repairKilled, older, newer, true, true},
        {"a repair of a shorter new content killed", older.substr(0, 4096) + shorter.substr(4096) + older.substr(5000),
         older, shorter, true, true},
        {"a power cut: blocks of each", newer.substr(0, 512) + older.substr(512, 1024) + newer.substr(1536, 512) +
                                            older.substr(2048),
         older, newer, true},
        {"a power cut: the new end's block new up to that end", shorter.substr(0, 4096) + older.substr(4096, 512) +
                                                                    shorter.substr(4608) + older.substr(5000),
         older, shorter, true},
        {"cut between pages, not on one", cut(newer, older, 4000), older, newer, false},
        {"a block of each byte at will", cut(newer, older, 700), older, newer, false},
        {"a colleague's 20 over the person's 25 and the old 10", twenty, ten, twentyFive, false},
        {"a colleague's 12 over the person's 123456 and the old 10", colleagues, twelve, longer, false},
        {"a length no write gives", cut(newer, older, 4096).substr(0, 9000), older, newer, false},
        {"longer than either", newer + "x", older, newer, false},
        {"a page boundary's length past both", newer.substr(0, 8192) + older.substr(8192) + std::string(6384, 'x'), older,
         newer, false},
        {"a block of neither", older.substr(0, 1024) + std::string(512, 'x') + older.substr(1536), older, newer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cutShortWrite(c.now, c.older, c.newer, true, c.back), c.cut);
        // Within the machine's run the write began in, only a kill: no
        // power cut's mix of blocks.
        const bool powerCut = std::string(c.what).find("power cut") != std::string::npos;
        EXPECT_EQ(cutShortWrite(c.now, c.older, c.newer, false, c.back), c.cut && !powerCut);
        // A write that never went back: the old content over the new one
        // is no kill of it (a colleague who kept the old first page and
        // repeated the person's second).
        if (c.back) {
            EXPECT_FALSE(cutShortWrite(c.now, c.older, c.newer, false, false));
        }
    }
    // Two cells in two blocks, the colleague's save giving the second the
    // person's value: a mix of blocks, which no kill leaves.
    std::string two = content(3000, 'o');
    two.replace(100, 2, "10");
    two.replace(1100, 2, "10");
    std::string persons = two;
    persons.replace(100, 2, "25");
    persons.replace(1100, 2, "25");
    std::string colleagues2 = two;
    colleagues2.replace(1100, 2, "25");
    EXPECT_FALSE(cutShortWrite(colleagues2, two, persons, false));
    // The record keeps the machine's run: this system gives one.
    EXPECT_FALSE(machineRunId().empty());
}

// When a file last changed against its writer's last stamp: a kill leaves
// it at most a tick past the stamp; anything later, a tick or a second, is a
// save after the writer stopped, whatever its bytes. After a restart the
// stamp may be lost with the power: the machine's start decides.
TEST(CutWrite, TimeTellsAKillFromALaterSave)
{
    constexpr long long tick = 4000000; // 4 ms: a kernel ticking at 250 Hz
    const FileTime stamped{1000, 500000000};
    const FileTime booted{2000, 0};
    const auto at = [](FileTime t, long long ns) {
        const long long all = t.nanoseconds + ns;
        return FileTime{t.seconds + all / 1000000000 - (all < 0 ? 1 : 0), (all % 1000000000 + 1000000000) % 1000000000};
    };
    struct Case {
        const char* what;
        FileTime changed;
        bool restarted;
        bool saved;
    };
    const Case cases[] = {
        {"killed before the first byte: untouched since before the stamp", at(stamped, -2000000000), false, false},
        {"killed in a step: the stamp's own tick", stamped, false, false},
        {"killed in a step: within a tick of the stamp", at(stamped, tick), false, false},
        {"a colleague's save a tick later", at(stamped, tick + 1000000), false, true},
        {"a colleague's save a second later", at(stamped, 1000000000), false, true},
        {"after a restart: the kill before the machine started", at(stamped, 1000000000), true, false},
        {"after a restart: a save since the machine started", at(booted, 1), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(savedAfterWriter(c.changed, stamped, c.restarted, booted, tick), c.saved);
    }
    // This run of the machine began before now, and its file clock ticks.
    EXPECT_GT(machineStartTime().seconds, 0);
    EXPECT_LT(machineStartTime().seconds, static_cast<long long>(std::time(nullptr)));
    EXPECT_GT(fileClockTickNs(), 0);
}

} // namespace cut_write_tests
