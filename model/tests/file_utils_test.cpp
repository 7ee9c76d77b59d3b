/*
 * Tests the model's file helpers: the write-access probe, the time-stamp suffix for backup copies
 * and its parsing back into fields, the working folder read from a registry key, and the size of a
 * file. Each test that touches disk or registry runs under a temporary HOME from
 * platform::test::TempHome. The probe test seeds the engine's random source, records the first
 * draw and seeds again, then checks the draw after the probe is unchanged. The time-stamp test
 * pins local time and releases the pin at its end.
 */
#include "model/file_utils.h"

#include "platform/files.h"
#include "platform/localtime.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Converts the UTF-8 test paths to the UTF-16 strings the model's file functions take.
std::u16string wide(const std::string& s)
{
    return platform::utf8ToUtf16(s);
}

} // namespace

TEST(TestWriteAccess, CreatesAndRemovesOnlyItsOwnFile)
{
    platform::test::TempHome home;
    const std::string folder = home.file("work/");
    ASSERT_TRUE(platform::makeFolders(folder));
    // Every name the probe could pick is already taken by a file of the
    // user's: the probe must leave all of them as they were.
    for (int i = 0; i < 32768; i += 1) {
        // Only odd numbers get a file, so the 16384 names test1.txt to test32767.txt are occupied
        // and the even ones stay free for the probe.
        if (i % 2 == 0) continue; // leave some names free
        std::ofstream(folder + "test" + std::to_string(i) + ".txt") << "keep";
    }
    // The seed is set, the first draw after it is recorded inside the lambda, and the seed is set
    // again, so the generator stands at the same point when the probe starts.
    platform::engineSrand(1234);
    const int expectedDraw = [] {
        platform::engineSrand(1234);
        return platform::engineRand();
    }();
    platform::engineSrand(1234);

    // Both calls run before the draw is checked, so neither may consume a value from the engine's
    // sequence.
    EXPECT_TRUE(TestWriteAccess(wide(folder)));
    EXPECT_TRUE(TestWriteAccess(wide(home.file("work")))); // without the trailing separator

    // The engines' sequence is untouched.
    EXPECT_EQ(platform::engineRand(), expectedDraw);
    // Nothing new is left behind and no file of the user's was removed.
    const auto names = platform::listFiles(folder);
    // 16384 is exactly the number of odd values below 32768, the files written above; a leftover
    // probe file or a removed user file changes the count.
    EXPECT_EQ(names.size(), 16384u);
    std::string kept;
    // One pre-existing file is read back to confirm its content was not overwritten.
    ASSERT_TRUE(platform::readFile(folder + "test1.txt", kept));
    EXPECT_EQ(kept, "keep");
}

TEST(TestWriteAccess, RefusesMissingAndReadOnlyFolders)
{
    platform::test::TempHome home;
    // A folder that does not exist and an empty path both report no write access.
    EXPECT_FALSE(TestWriteAccess(wide(home.file("missing/"))));
    EXPECT_FALSE(TestWriteAccess(u""));
    const std::string locked = home.file("locked/");
    ASSERT_TRUE(platform::makeFolders(locked));
    ::chmod(locked.c_str(), 0555);
    // If access() still grants W_OK after chmod 0555, permission bits are not enforced for this
    // process; the mode is put back to 0755 before skipping, as it is at the end.
    if (::access(locked.c_str(), W_OK) == 0) {
        ::chmod(locked.c_str(), 0755);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    EXPECT_FALSE(TestWriteAccess(wide(locked)));
    ::chmod(locked.c_str(), 0755);
}

TEST(FileUtils, TimestampSuffix)
{
    // Local time is pinned through setFixedLocalTime so the suffix is deterministic; passing
    // std::nullopt at the end releases the pin for later tests.
    platform::LocalDateTime t;
    t.year = 2017;
    t.month = 1;
    t.day = 15;
    t.hour = 9;
    t.minute = 5;
    t.second = 7;
    platform::setFixedLocalTime(t);
    // Each of the six fields (year, month, day, hour, minute, second) is written in decimal
    // without zero padding and preceded by an underscore.
    EXPECT_EQ(MakeTimestampSuffix(), u"_2017_1_15_9_5_7");
    t.year = 2024;
    t.month = 12;
    t.day = 31;
    t.hour = 23;
    t.minute = 59;
    t.second = 0;
    platform::setFixedLocalTime(t);
    // A zero second is still written as 0, not dropped.
    EXPECT_EQ(MakeTimestampSuffix(), u"_2024_12_31_23_59_0");
    platform::setFixedLocalTime(std::nullopt);
}

TEST(FileUtils, ParseBackupFileName)
{
    // Outputs start at -1 so a refused name can be seen to leave them untouched.
    int32_t y = -1, mo = -1, d = -1, h = -1, mi = -1, s = -1;
    std::u16string base;
    // The base name is what precedes the six underscore-led numbers; the extension is dropped.
    EXPECT_TRUE(ParseBackupFileName(u"stock2d_2017_1_15_9_5_7.xml", y, mo, d, h, mi, s, base));
    EXPECT_EQ(base, u"stock2d");
    EXPECT_EQ(y, 2017);
    EXPECT_EQ(mo, 1);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(mi, 5);
    EXPECT_EQ(s, 7);

    // The name's own underscores stay in the base name; blanks around it go.
    EXPECT_TRUE(ParseBackupFileName(u" my_stock_a _2024_3_3_14_5_9.csv", y, mo, d, h, mi, s, base));
    EXPECT_EQ(base, u"my_stock_a");
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(s, 9);

    // A later copy of the same second carries its number after the seconds.
    int32_t copy = 0;
    // With the copy pointer supplied, a name with no '-n' tail reports copy 1.
    EXPECT_TRUE(ParseBackupFileName(u"stock2d_2017_1_15_9_5_7.xml", y, mo, d, h, mi, s, base, &copy));
    EXPECT_EQ(copy, 1);
    // The '-12' after the seconds is read as the copy number and leaves the seconds field at 7.
    EXPECT_TRUE(ParseBackupFileName(u"stock2d_2017_1_15_9_5_7-12.xml", y, mo, d, h, mi, s, base, &copy));
    EXPECT_EQ(base, u"stock2d");
    EXPECT_EQ(s, 7);
    EXPECT_EQ(copy, 12);

    y = -1;
    // A name without a time stamp returns false but still fills base with the name less its
    // extension, while the date fields stay at -1.
    EXPECT_FALSE(ParseBackupFileName(u"stock2d.xml", y, mo, d, h, mi, s, base));
    EXPECT_EQ(base, u"stock2d");
    EXPECT_EQ(y, -1);

    // Six fields that are not all numbers: no time stamp, and no failure.
    for (const char16_t* name : {u"a_b_c_d_e_f_g.xml", u"stock_2017_1_15_9_5_x.xml",
                                 u"stock_2017_1__9_5_7.xml", u"stock_2017_1_15_9_5_7z.xml",
                                 u"stock_2017_1_1_1_1_99999999999.xml", u"stock_2017_1_1_1_1_1-1.xml",
                                 u"stock_2017_1_1_1_1_1-x.xml", u"stock_2017_1_1_1_1_1-.xml"}) {
        // The cases cover a non-digit field, an empty field, trailing letters, a seconds field too
        // large for int32, and the tails '-1', '-x' and a bare '-'; each is refused.
        EXPECT_FALSE(ParseBackupFileName(name, y, mo, d, h, mi, s, base));
        EXPECT_EQ(y, -1);
    }
    // base is written even on refusal: after the last case it holds that name up to the dot.
    EXPECT_EQ(base, u"stock_2017_1_1_1_1_1-");
}

TEST(FileUtils, ReadWorkingDirFromRegistry)
{
    platform::test::TempHome home;
    const std::string key = "Software\\Brenvik\\Tavrenos";
    // Before the key exists the result is empty.
    EXPECT_EQ(ReadWorkingDirFromRegistry(key), u"");
    {
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        r.writeString("WorkingDir", "/home/u/Work");
        r.closeKey();
    }
    // A stored value without a trailing separator comes back with one added.
    EXPECT_EQ(ReadWorkingDirFromRegistry(key), u"/home/u/Work/");
    {
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        r.writeString("WorkingDir", "/data/\u00e9t\u00e9/");
        r.closeKey();
    }
    // Non-ASCII characters stored as UTF-8 come back as the same characters in UTF-16, and a value
    // already ending in the separator gets no second one.
    EXPECT_EQ(ReadWorkingDirFromRegistry(key), u"/data/\u00e9t\u00e9/");
    {
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        r.writeString("WorkingDir", "   ");
        r.closeKey();
    }
    // A value of only blanks is returned as stored: no trimming and no separator added.
    EXPECT_EQ(ReadWorkingDirFromRegistry(key), u"   ");
    {
        // A value of the wrong kind is read as nothing, not as an error.
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        r.writeInteger("WorkingDir", 5);
        r.closeKey();
    }
    EXPECT_EQ(ReadWorkingDirFromRegistry(key), u"");
}

TEST(FileUtils, GetFileSizeOf)
{
    platform::test::TempHome home;
    // The name holds a non-ASCII character so the UTF-16 to UTF-8 path conversion is exercised.
    const std::string path = home.file("size \u00e9.bin");
    std::ofstream(path, std::ios::binary) << std::string(1234, 'x');
    EXPECT_EQ(GetFileSizeOf(wide(path)), 1234);
    // Flushing a temporary stream creates the file with nothing in it.
    std::ofstream(home.file("empty"), std::ios::binary).flush();
    EXPECT_EQ(GetFileSizeOf(wide(home.file("empty"))), 0);
    // A missing file and a folder both report 0, the same as an empty file, so 0 alone does not
    // tell them apart.
    EXPECT_EQ(GetFileSizeOf(wide(home.file("missing"))), 0);
    EXPECT_EQ(GetFileSizeOf(wide(home.path())), 0);
}
