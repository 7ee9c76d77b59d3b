// What one write costs the system: the plans it asks (platform/write_plan.h)
// and the files it syncs. A writer asks its plan once, before the first
// byte, and hands the answer down to the helpers it calls; only the
// placing (the rename, or a batch's commit) asks again, under the locks,
// where the file may have changed since. A batch syncs each new content
// once, when it has its rights, before the journal. A plan asks the system
// only what its answer depends on.

#include "platform/file_batch.h"
#include "platform/file_rights.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/as_person.h"
#include "platform/tests/system_calls.h"
#include "platform/tests/temp_home.h"
#include "platform/write_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Every plan of a file the person may write reads the file's attributes
// once (append-only, immutable): counted through that seam, which leaves
// the answer as the system gives it (none of them set).
int g_plansAsked = 0;

FileAttributes attributesCountingPlans(const std::string&)
{
    ++g_plansAsked;
    return FileAttributes();
}

// The plans asked by `write` of files that are there.
int plansAskedBy(const std::function<void()>& write)
{
    g_plansAsked = 0;
    setFileAttributesForTests(&attributesCountingPlans);
    write();
    setFileAttributesForTests(nullptr);
    return g_plansAsked;
}

} // namespace

TEST(WriteCosts, AWriteAsksItsPlanOnceAndAgainOnlyAtItsPlacing)
{
    test::TempHome home;
    const std::string file = home.file("stock2d.xml");
    const std::string copy = home.file("stock2d.bak");
    const std::string journal = home.file("batch.journal");
    ASSERT_TRUE(writeFileAtomic(file, "old"));
    ASSERT_TRUE(writeFileAtomic(copy, "older"));
    struct Case {
        const char* write;
        std::function<void()> run;
        int plans;
    };
    const Case cases[] = {
        {"an atomic write", [&] { EXPECT_TRUE(writeFileAtomic(file, "new")); }, 2},
        {"a copy over an older one", [&] { EXPECT_TRUE(copyFile(file, copy, false)); }, 2},
        {"a copy put back", [&] { EXPECT_TRUE(restoreFile(copy, file)); }, 2},
        {"a file set aside", [&] { EXPECT_FALSE(moveAside(copy, ".damaged").empty()); }, 1},
        {"a write in a batch, and its commit",
         [&] {
             FileBatch batch(journal);
             EXPECT_TRUE(writeFileAtomic(file, "batched"));
             EXPECT_TRUE(batch.commit());
         },
         2},
        {"a writer's own temporary placed with the plan it asked",
         [&] {
             const WritePlan plan = planWrite(file);
             const std::string temporary = temporaryNameFor(file, plan);
             ASSERT_TRUE(createFileExclusive(temporary));
             EXPECT_TRUE(placeFile(temporary, file, plan));
         },
         2},
    };
    for (const Case& c : cases) {
        if (!fileExists(copy)) {
            ASSERT_TRUE(writeFileAtomic(copy, "older"));
        }
        EXPECT_EQ(plansAskedBy(c.run), c.plans) << c.write;
    }
}

// Written in place (a rename would need the folder, which the person may
// not write): the plan decides where the new content waits, and is asked
// again only when it goes into the file.
TEST(WriteCosts, AWriteInPlaceAsksItsPlanOnceAndAgainAtItsPlacing)
{
    test::TempHome home;
    const std::string state = home.file("person-state");
    const std::string shared = home.file("shared");
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
    ASSERT_EQ(::chown(state.c_str(), platform_tests::kPerson, platform_tests::kPersonGroup), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    const std::string file = shared + "/stock2d.xml";
    ASSERT_TRUE(writeFileAtomic(file, "old"));
    ASSERT_EQ(::chown(file.c_str(), platform_tests::kPerson, platform_tests::kPersonGroup), 0);
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const int plans = platform_tests::runAsPerson(state, [&] {
        if (planWrite(file).way != WriteWay::InPlace)
            return 90;
        return plansAskedBy([&] {
            if (!writeFileAtomic(file, "new"))
                g_plansAsked = 91;
        });
    });
    EXPECT_EQ(plans, 2);
    std::string bytes;
    EXPECT_TRUE(readFile(file, bytes) && bytes == "new");
}

// Each file a batch writes is synced once, with its rights, before the
// journal (synced as well); a write alone syncs its file once; a writer's
// own temporary is synced before it takes the file's place.
TEST(WriteCosts, EachNewContentIsSyncedOnce)
{
    test::TempHome home;
    const std::vector<std::string> files{home.file("stock2d.xml"), home.file("history.xml"), home.file("new.xml")};
    ASSERT_TRUE(writeFileAtomic(files[0], "old stock"));
    ASSERT_TRUE(writeFileAtomic(files[1], "old history"));

    long long before = fileSyncs();
    {
        FileBatch batch(home.file("batch.journal"));
        for (const std::string& file : files)
            ASSERT_TRUE(writeFileAtomic(file, "batched " + file));
        ASSERT_TRUE(batch.commit());
    }
    EXPECT_EQ(fileSyncs() - before, static_cast<long long>(files.size()) + 1) << "the files and the journal";
    std::string bytes;
    EXPECT_TRUE(readFile(files[2], bytes) && bytes == "batched " + files[2]);

    before = fileSyncs();
    ASSERT_TRUE(writeFileAtomic(files[0], "alone"));
    EXPECT_EQ(fileSyncs() - before, 1) << "a write alone";

    before = fileSyncs();
    const std::string temporary = temporaryNameFor(files[1]);
    ASSERT_TRUE(createFileExclusive(temporary));
    ASSERT_TRUE(placeFile(temporary, files[1]));
    EXPECT_EQ(fileSyncs() - before, 1) << "a writer's own temporary";
}

// Call by call: a plan of a write by a rename looks at the name, the file
// and its folder once each (no ACL, no umask: a new file's rights are asked
// only by setting a file aside), and a write asks its plan and writes,
// syncs and places its file once. The umask is one read of the process's
// status, and a file that says it holds nothing (as the system's own
// files do) is read in real blocks, not a byte and then twice as many.
// Any call added to these shows here.
TEST(WriteCosts, APlanAWriteAndAReadMakeOnlyTheSystemCallsTheirAnswerNeeds)
{
    test::TempHome home;
    const std::string file = home.file("stock2d.xml");
    const std::string absent = home.file("new.xml");
    ASSERT_TRUE(writeFileAtomic(file, "old"));
    struct Case {
        const char* work;
        std::function<void()> run;
        size_t calls;
    };
    const Case cases[] = {
        {"a plan over the person's own file", [&] { planWrite(file); }, 7},
        {"a plan of a new file", [&] { planWrite(absent); }, 3},
        {"a write over the file", [&] { writeFileAtomic(file, "new"); }, 26},
        {"the umask", [] { currentUmask(); }, 3},
        {"a file that says no size",
         [] {
             std::string status;
             readFile("/proc/self/status", status);
         },
         5},
    };
    for (const Case& c : cases) {
        const test::SystemCalls made = test::systemCallsOf(c.run);
        ASSERT_TRUE(made.traced) << c.work;
        EXPECT_EQ(made.count(), c.calls) << c.work << ", the calls made: " << made.numbers();
    }
    EXPECT_FALSE(fileExists(absent));
    std::string status;
    ASSERT_TRUE(readFile("/proc/self/status", status));
    EXPECT_NE(status.find("\nnonvoluntary_ctxt_switches:"), std::string::npos) << "read to its end";
}
