// The judge of a cut write: what a kill (a cut at a page, or at the new
// content's end) or a power cut (each disk block written or not) can leave
// of a write from the first byte, and nothing looser.

#include "platform/cut_write.h"

#include <gtest/gtest.h>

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
    };
    const Case cases[] = {
        {"killed at the first page", cut(newer, older, 4096), older, newer, true},
        {"killed at the second page", cut(newer, older, 8192), older, newer, true},
        {"killed at a page past the old end", newer.substr(0, 12288), older, newer, true},
        {"the new content whole, before the cut to length", cut(shorter, older, shorter.size()), older, shorter, true},
        {"killed at a page of a shorter new content", cut(shorter, older, 4096), older, shorter, true},
        {"going back: the old content killed at a page", cut(older, newer, 4096), older, newer, true},
        {"going back: the old content whole, before the cut", cut(shorter, older, shorter.size()), older, shorter, true},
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
        EXPECT_EQ(cutShortWrite(c.now, c.older, c.newer), c.cut);
        // Within the machine's run the write began in, only a kill: no
        // power cut's mix of blocks.
        const bool powerCut = std::string(c.what).find("power cut") != std::string::npos;
        EXPECT_EQ(cutShortWrite(c.now, c.older, c.newer, false), c.cut && !powerCut);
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

} // namespace cut_write_tests
