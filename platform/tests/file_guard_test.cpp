#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/forged_records.h"
#include "platform/tests/temp_home.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

using namespace platform;
using platform_tests::contents;

namespace {

std::string hex(const std::array<uint8_t, 32>& digest)
{
    std::string text;
    char two[3];
    for (uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

// Another program's write: straight to the file, past this process's guard.
void writtenByAnother(const std::string& path, const std::string& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(bytes.c_str(), f);
    std::fclose(f);
}

class FileGuard : public ::testing::Test {
protected:
    void TearDown() override
    {
        unguardAllFiles();
        setWriteHold({});
    }
    test::TempHome home;
};

} // namespace

// The digest of the standard's examples, the last one padded into a second
// block.
TEST(Sha256, GivesTheStandardsDigests)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000, 'a'), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(hex(sha256(text.data(), text.size())), digest) << text.size() << " bytes";
        // Fed in uneven pieces, as a file is read block by block: the same.
        Sha256 pieces;
        for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 + 1)
            pieces.add(std::string_view(text).substr(at, step));
        EXPECT_EQ(hex(pieces.finish()), digest) << text.size() << " bytes in pieces";
    }
}

// The change digest fed in pieces is the digest of the whole, and one byte
// changed anywhere, or one more, changes it.
TEST(ChangeDigest, FedInPiecesIsTheWholeAndSeesEveryChange)
{
    const std::string text = std::string(5000, 'a') + "stock" + std::string(3000, 'b');
    const auto whole = changeDigest(text.data(), text.size());
    ChangeDigest pieces;
    for (size_t at = 0, step = 1; at < text.size(); at += step, step = step * 3 + 1)
        pieces.add(std::string_view(text).substr(at, step));
    EXPECT_EQ(pieces.finish(), whole);
    for (const size_t at : {size_t(0), size_t(4999), size_t(5002), text.size() - 1}) {
        std::string changed = text;
        changed[at] ^= 1;
        EXPECT_NE(changeDigest(changed.data(), changed.size()), whole) << at;
    }
    const std::string longer = text + "a";
    EXPECT_NE(changeDigest(longer.data(), longer.size()), whole);
    EXPECT_NE(changeDigest("", 0), changeDigest("\0", 1));
}

// A file another program changed since it was stamped is not written over,
// by any route, even when the change keeps its size and falls in the same
// second; this process's own writes keep the stamp up to date.
TEST_F(FileGuard, AFileChangedByAnotherIsNotWrittenOver)
{
    const std::string file = home.file("stock2d.xml");
    ASSERT_TRUE(writeFileAtomic(file, "ten sheets"));
    guardFile(file);
    ASSERT_TRUE(writeFileAtomic(file, "nine sheet"));
    EXPECT_EQ(writeRefusal(file), WriteRefusal::None);

    writtenByAnother(file, "six sheets");
    EXPECT_EQ(writeRefusal(file), WriteRefusal::Changed);
    EXPECT_FALSE(writeFileAtomic(file, "nine sheet"));
    EXPECT_FALSE(copyFile(home.file("stock2d.xml"), file, false));
    EXPECT_EQ(moveAside(file, ".damaged"), "");
    EXPECT_EQ(contents(file), "six sheets");
    EXPECT_TRUE(listFiles(home.path()) == std::vector<std::string>{"stock2d.xml"});

    // Written back with the bytes this process knew: nothing of anyone's
    // is lost by a write now.
    writtenByAnother(file, "nine sheet");
    EXPECT_EQ(writeRefusal(file), WriteRefusal::None);
    // Stamped again (the file read anew): written over at last.
    writtenByAnother(file, "six sheets");
    guardFile(file);
    EXPECT_TRUE(writeFileAtomic(file, "five sheet"));
    EXPECT_EQ(contents(file), "five sheet");

    // Missing when stamped, made by another since; set aside by this
    // process, then made by another.
    const std::string history = home.file("history2d.xml");
    guardFile(history);
    writtenByAnother(history, "<data/>");
    EXPECT_FALSE(writeFileAtomic(history, "<data><row/></data>"));
    guardFile(history);
    EXPECT_NE(moveAside(history, ".damaged"), "");
    EXPECT_EQ(writeRefusal(history), WriteRefusal::None);
    writtenByAnother(history, "<data/>");
    EXPECT_EQ(writeRefusal(history), WriteRefusal::Changed);

    // guardFileOnce takes no second stamp of a file known already.
    guardFileOnce(history);
    EXPECT_EQ(writeRefusal(history), WriteRefusal::Changed);
    // Files never stamped are anyone's to write.
    EXPECT_TRUE(writeFileAtomic(home.file("notes.txt"), "notes"));
}

// In a batch the check is made again at the commit: a target changed since
// its write was prepared fails the commit, named, and no file of the batch
// changes. A batch put in place leaves every guarded target stamped as
// written.
TEST_F(FileGuard, ABatchWithAChangedTargetChangesNoFile)
{
    const std::string stock = home.file("stock2d.xml");
    const std::string history = home.file("history2d.xml");
    ASSERT_TRUE(writeFileAtomic(stock, "stock before"));
    ASSERT_TRUE(writeFileAtomic(history, "history before"));
    guardFile(stock);
    guardFile(history);
    std::string failed;
    {
        FileBatch batch(home.file("accept.journal"));
        ASSERT_TRUE(writeFileAtomic(stock, "stock after"));
        ASSERT_TRUE(writeFileAtomic(history, "history after"));
        writtenByAnother(history, "history of another");
        EXPECT_FALSE(batch.commit(&failed));
        EXPECT_TRUE(batch.unchanged());
    }
    EXPECT_EQ(failed, history);
    EXPECT_EQ(contents(stock), "stock before");
    EXPECT_EQ(contents(history), "history of another");
    EXPECT_EQ(listFiles(home.path()).size(), 2u);

    guardFile(history);
    {
        FileBatch batch(home.file("accept.journal"));
        ASSERT_TRUE(writeFileAtomic(stock, "stock after"));
        ASSERT_TRUE(writeFileAtomic(history, "history after"));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(contents(stock), "stock after");
    EXPECT_EQ(writeRefusal(stock), WriteRefusal::None);
    EXPECT_EQ(writeRefusal(history), WriteRefusal::None);
}

// A name pointed at another file since it was stamped, or since a batch
// prepared its write, is refused as a change naming both ends, and neither
// file is written: the window read the one, and its save belongs to no
// other. The same contents at both ends change nothing of that. Stamped
// again (read afresh), the name is written where it now leads.
TEST_F(FileGuard, ANamePointedElsewhereIsRefusedAndNothingIsWritten)
{
    struct Case {
        const char* what;
        bool guarded;   // the name stamped when the file was read
        bool inBatch;   // written inside a batch
        bool afterWrite; // pointed elsewhere once the batch's write is prepared
        const char* otherHolds;
    };
    const std::vector<Case> cases{
        {"a save through a name pointed elsewhere", true, false, false, "B's rows"},
        {"the same bytes at the other end", true, false, false, "A's rows"},
        {"a batch's write, pointed elsewhere before it", true, true, false, "B's rows"},
        {"a batch's write, pointed elsewhere before the commit", true, true, true, "B's rows"},
        {"an unstamped name in a batch, pointed elsewhere before the commit", false, true, true, "B's rows"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unguardAllFiles();
        const std::string dir = home.file("case" + std::to_string(++n) + "/");
        ASSERT_TRUE(makeFolders(dir));
        const std::string a = dir + "DA.xml";
        const std::string b = dir + "DB.xml";
        const std::string name = dir + "D.xml";
        ASSERT_TRUE(writeFileAtomic(a, "A's rows"));
        ASSERT_TRUE(writeFileAtomic(b, c.otherHolds));
        ASSERT_EQ(::symlink("DA.xml", name.c_str()), 0);
        if (c.guarded)
            guardFile(name);
        const auto pointElsewhere = [&] {
            ASSERT_EQ(::unlink(name.c_str()), 0);
            ASSERT_EQ(::symlink("DB.xml", name.c_str()), 0);
        };
        if (!c.afterWrite)
            pointElsewhere();
        if (c.inBatch) {
            std::string failed;
            FileBatch batch(dir + "batch.journal");
            writeFileAtomic(name, "typed rows");
            if (c.afterWrite)
                pointElsewhere();
            EXPECT_FALSE(batch.commit(&failed));
            EXPECT_EQ(batch.refusal(), WriteRefusal::Changed);
            EXPECT_TRUE(batch.unchanged());
            EXPECT_EQ(failed, name);
        } else {
            const WriteResult written = writeFileAtomic(name, "typed rows");
            EXPECT_FALSE(written);
            EXPECT_EQ(written.refusal, WriteRefusal::Changed);
            EXPECT_EQ(written.path, name);
        }
        std::string was;
        std::string now;
        EXPECT_EQ(leadsElsewhere(name, &was, &now), c.guarded);
        if (c.guarded) {
            EXPECT_EQ(was, resolvedPath(a));
            EXPECT_EQ(now, resolvedPath(b));
            EXPECT_EQ(quickRefusal(name), WriteRefusal::Changed);
        }
        EXPECT_EQ(contents(a), "A's rows");
        EXPECT_EQ(contents(b), c.otherHolds);
        EXPECT_EQ(listFiles(dir), (std::vector<std::string>{"D.xml", "DA.xml", "DB.xml"}));
        EXPECT_TRUE(std::filesystem::is_symlink(name));

        guardFile(name);
        EXPECT_TRUE(writeFileAtomic(name, "typed rows"));
        EXPECT_EQ(contents(b), "typed rows");
        EXPECT_EQ(contents(a), "A's rows");
        EXPECT_FALSE(leadsElsewhere(name, nullptr, nullptr));
    }
}

// A held file is written by no route, guarded or not, until the hold ends.
TEST_F(FileGuard, AHeldFileIsNotWrittenOver)
{
    const std::string stock = home.file("stock2d.xml");
    ASSERT_TRUE(writeFileAtomic(stock, "stock before"));
    bool journalKept = true;
    setWriteHold([&](const std::string& path) { return journalKept && path == stock; });
    EXPECT_EQ(writeRefusal(stock), WriteRefusal::Held);
    EXPECT_FALSE(writeFileAtomic(stock, "stock after"));
    EXPECT_EQ(moveAside(stock, ".damaged"), "");
    // Held between the write and the commit of a batch.
    {
        journalKept = false;
        FileBatch batch(home.file("accept.journal"));
        EXPECT_TRUE(writeFileAtomic(stock, "stock after"));
        journalKept = true;
        EXPECT_FALSE(batch.commit());
    }
    EXPECT_EQ(contents(stock), "stock before");
    EXPECT_EQ(listFiles(home.path()), std::vector<std::string>{"stock2d.xml"});
    journalKept = false;
    EXPECT_TRUE(writeFileAtomic(stock, "stock after"));
}

// A file whose loss takes nothing from anyone (a copy, a catalog) is made
// again once it is gone, by a plain write and by a batch, and written over
// when it comes back after being stamped as not there; another file gone is
// a change, and so is either one written by another.
TEST_F(FileGuard, AGoneFileIsMadeAgainOnlyWhereItsLossLosesNothing)
{
    struct Case {
        const char* what;
        bool madeAgain;
        std::function<void(const std::string&)> meanwhile;
        bool refused;
    };
    // Its drive away while the window stamped it, then back.
    const auto awayWhenStamped = [](const std::string& f) {
        std::filesystem::rename(f, f + ".away");
        guardFile(f);
        std::filesystem::rename(f + ".away", f);
    };
    const Case cases[] = {
        {"a copy deleted", true, [](const std::string& f) { std::remove(f.c_str()); }, false},
        {"a copy with a folder in its place", true,
         [](const std::string& f) {
             std::remove(f.c_str());
             ::mkdir(f.c_str(), 0700);
         },
         false},
        {"a copy written by another", true, [](const std::string& f) { writtenByAnother(f, "another's"); }, true},
        {"a copy stamped while away, back", true, awayWhenStamped, false},
        {"a stock file stamped while away, back", false, awayWhenStamped, true},
        {"a stock file deleted", false, [](const std::string& f) { std::remove(f.c_str()); }, true},
    };
    for (const bool inBatch : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inBatch ? ", in a batch" : ""));
            const std::string file = home.file(inBatch ? "batch.csv" : "plain.csv");
            std::filesystem::remove_all(file);
            ASSERT_TRUE(writeFileAtomic(file, "ours"));
            unguardAllFiles();
            guardFile(file);
            if (c.madeAgain)
                writeAgainWhenGone(file);
            c.meanwhile(file);
            const bool folder = std::filesystem::is_directory(file);
            EXPECT_EQ(quickRefusal(file) != WriteRefusal::None, c.refused);
            EXPECT_EQ(writeRefusal(file) != WriteRefusal::None, c.refused);
            if (folder)
                continue; // nothing renames over a folder; the check alone tells
            WriteResult written;
            if (inBatch) {
                FileBatch batch(home.file("accept.journal"));
                ASSERT_TRUE(writeFileAtomic(file, "again"));
                written = WriteResult(batch.commit());
                EXPECT_EQ(batch.refusal() != WriteRefusal::None, c.refused);
            } else {
                written = writeFileAtomic(file, "again");
                EXPECT_EQ(written.wasRefused(), c.refused);
            }
            EXPECT_EQ(bool(written), !c.refused);
            if (!c.refused) {
                EXPECT_EQ(contents(file), "again");
            }
        }
}

namespace {

// Sets a file's time of last change, as a copy that keeps times does (the
// inode's change time moves to now all the same).
void setModified(const std::string& path, const struct timespec& when)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct timespec modifiedOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mtim;
}

// Long enough for the coarse clock to tick past what was just written.
void letTheClockTick()
{
    ::usleep(30000);
}

} // namespace

// A commit takes a target's old content from its stamp, without reading the
// target, only while the target shows the stamp's identity, size and times
// and the stamp was settled when taken. Anything else is read under the
// lock, and a change found there refuses the commit as before, every file
// left as it is.
TEST_F(FileGuard, ACommitReadsEveryTargetItsStampCannotVouchFor)
{
    const std::string stock = home.file("stock2d.xml");
    const std::string journal = home.file("accept.journal");
    const auto hour = [](int sign) { return timespec{::time(nullptr) + sign * 3600, 0}; };
    struct Case {
        const char* what;
        struct timespec stamped;              // the target's time as stamped
        std::function<void()> meanwhile;      // after the stamp, before the commit
        bool read;
        bool refused;
    };
    const std::vector<Case> cases{
        {"settled and unchanged", hour(-1), [] {}, false, false},
        {"changed in place, same size, its time set back", hour(-1),
         [&] {
             const struct timespec was = modifiedOf(stock);
             writtenByAnother(stock, "stock BEFORE");
             setModified(stock, was);
         },
         true, true},
        {"stamped within the tick of a write (its time ahead of the clock)", hour(+1), [] {}, true, false},
        {"replaced by another file of the same size and time", hour(-1),
         [&] {
             writtenByAnother(stock + ".other", "stock BEFORE");
             setModified(stock + ".other", modifiedOf(stock));
             ASSERT_EQ(::rename((stock + ".other").c_str(), stock.c_str()), 0);
         },
         true, true},
        {"kept as a copy, where the file system has no hard links", hour(-1),
         [] { keepFileBatchCopies(true); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFileAtomic(stock, "stock before"));
        setModified(stock, c.stamped);
        letTheClockTick();
        guardFile(stock);
        c.meanwhile();
        const std::string found = contents(stock);
        const long long reads = oldContentsRead();
        std::string journalText;
        {
            FileBatch batch(journal);
            // The journal as written: the old content it records.
            runAfterFileBatchSteps(2, [&] { journalText = contents(journal); });
            ASSERT_TRUE(writeFileAtomic(stock, "stock after!"));
            EXPECT_EQ(batch.commit(), !c.refused);
            EXPECT_EQ(batch.refusal(), c.refused ? WriteRefusal::Changed : WriteRefusal::None);
        }
        runAfterFileBatchSteps(0, {});
        keepFileBatchCopies(false);
        EXPECT_EQ(oldContentsRead() - reads, c.read ? 1 : 0);
        EXPECT_EQ(contents(stock), c.refused ? found : std::string("stock after!"));
        EXPECT_EQ(listFiles(home.path()), std::vector<std::string>{"stock2d.xml"});
        if (!c.refused) {
            EXPECT_NE(journalText.find(platform_tests::contentText(found)), std::string::npos);
        }
        unguardAllFiles();
    }
}

// A stamp is settled once the clock is past the file's time by the finest
// unit that time could have been rounded to: 2 s for a time in whole
// seconds (file systems that keep whole or even seconds).
TEST(FileStamp, IsSettledOnceTheClockIsPastWhatAWriteCouldGive)
{
    constexpr int64_t s = 1000000000;
    struct Case {
        int64_t modified;
        int64_t clock;
        bool settled;
    };
    for (const Case& c : {Case{100 * s + 123456789, 100 * s + 123456789, false},
                          Case{100 * s + 123456789, 100 * s + 123456790, true},
                          Case{100 * s + 123456700, 100 * s + 123456750, false}, // kept in 100 ns
                          Case{100 * s + 123456700, 100 * s + 123456800, true},
                          Case{100 * s, 101 * s + 999999999, false},             // whole or even seconds
                          Case{100 * s, 102 * s, true},
                          Case{100 * s + 5, 90 * s, false}})                      // ahead of the clock
        EXPECT_EQ(settledStamp(c.modified, c.clock), c.settled) << c.modified << " at " << c.clock;
}
