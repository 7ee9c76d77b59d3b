// The start after a kill repairs only what the killed write left: its own
// file, reached without a link, holding its own bytes, from the person's
// own records. A colleague's save after the kill is never written over.
// Two ordinary users in child processes, as in a workshop: the person (bin)
// who saves and is killed, and the colleague (daemon) who saves after.

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_batch_parts.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/cut_write.h"
#include "platform/kept_names.h"
#include "platform/kept_record.h"
#include "platform/tests/as_person.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/forged_records.h"
#include "platform/tests/temp_home.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

// Named apart: the tests are compiled in batches with the other tables.
namespace kept_repair_tests {

namespace {

using platform_tests::contents;
using platform_tests::contentText;
using platform_tests::kColleague;
using platform_tests::kColleagueGroup;
using platform_tests::kPerson;
using platform_tests::kPersonGroup;
using platform_tests::kSharedGroup;
using platform_tests::make;
using platform_tests::makeFolder;
using platform_tests::runAs;
using platform_tests::testFiles;

// A stock of a few pages, as a workshop's is: a write into it is cut at a
// page, and a kill at the writer's step leaves the new first page over the
// old rest. Its first row's quantity `first`, a second row's `second` in
// the same disk block, a row further on the first page `third`, the last
// row's `last`; `rows` rows of stock between.
std::string stockOf(const std::string& first, const std::string& second = "30", const std::string& third = "50",
                    const std::string& last = "1", int rows = 300)
{
    std::string text = "<stock>\n<row qty=\"" + first + "\"/>\n<row qty=\"" + second + "\"/>\n";
    for (int i = 0; i < rows; ++i) {
        if (i == 40)
            text += "<row qty=\"" + third + "\"/>\n";
        text += "<row n=\"" + std::to_string(i) + "\" length=\"2800\" qty=\"4\"/>\n";
    }
    return text + "<row qty=\"" + last + "\"/>\n</stock>\n";
}

const std::string kOld = stockOf("10");
const std::string kNew = stockOf("25", "30", "50", "2", 320);
const std::string kTheirs = "<stock>the colleague's row, saved after the kill</stock>\n";

// What a start said, as a child's answer: one bit each.
enum Said {
    PutBack = 1,
    Changed = 2,
    KeptNamed = 4,
    NotOwn = 8,
    JournalChanged = 16, // the journal set aside: a file it names changed
    JournalOther = 32,   // any other journal outcome but none, finished, put back
};

int answerOf(const JournalResult& journal, const InterruptedWrites& found)
{
    int said = (found.putBack.empty() ? 0 : PutBack) | (found.changed.empty() ? 0 : Changed) |
               (found.kept.empty() ? 0 : KeptNamed) | (found.notOwn.empty() ? 0 : NotOwn);
    if (journal.outcome == JournalOutcome::SetAside && journal.problem == JournalProblem::Changed)
        said |= JournalChanged;
    else if (journal.outcome != JournalOutcome::None && journal.outcome != JournalOutcome::Finished &&
             journal.outcome != JournalOutcome::RolledBack)
        said |= JournalOther;
    return said;
}

// The workshop: the person's and the colleague's own folders with their
// state folders, the person's working folder with a journal and a history
// there, and a shared sticky folder of the group with the colleague's
// stock, which the person may write only in place.
struct Shop : platform_tests::TwoPersons {
    std::string work = person + "/work";
    std::string journal = work + "/batch.journal";
    std::string history = work + "/history.xml";
    std::string shared = home.file("shared");
    std::string stock = shared + "/stock.xml";
    Shop() { makeFolder(shared, 01775, 0, kSharedGroup); }
    int asPerson(const std::function<int()>& what) const
    {
        return runAs(kPerson, kPersonGroup, personState, what);
    }
    // The colleague's saves are plain system calls on the stock: made with
    // the colleague's rights in a thread, not a process of its own.
    int asColleague(const std::function<int()>& what) const
    {
        return platform_tests::inThreadAs(kColleague, kColleagueGroup, what);
    }
    // Everything as before the person's save, `target` holding `older`.
    void reset(const std::string& target, const std::string& older = kOld) const
    {
        std::filesystem::remove_all(kept());
        std::filesystem::remove_all(work);
        makeFolder(work, 0755, kPerson, kPersonGroup);
        make(history, "history before", 0644, kPerson, kPersonGroup);
        make(target, older, 0664, kColleague, kSharedGroup);
    }
    // The person's save of `newer` over `older` in the stock by `write`
    // (a Writer's), killed after its n-th step: kFileBatchExitCode, or 0
    // once it ran to its end.
    template <typename Write>
    int killedAfter(int step, const Write& write, const std::string& older, const std::string& newer) const
    {
        reset(stock, older);
        return asPerson([&] {
            exitAfterFileBatchSteps(step);
            return write(*this, stock, newer);
        });
    }
    // The person's next start: the journal, then what was written in place.
    int start(uid_t uid = kPerson, gid_t gid = kPersonGroup,
              const std::function<void()>& first = std::function<void()>()) const
    {
        return runAs(uid, gid, personState, [&] {
            if (first)
                first();
            FinishOptions options;
            options.outside = {stock};
            const JournalResult journalFound = finishFileBatch(journal, testFiles(), options);
            removeWriteLeftovers(work, std::string(), batchIdsOfJournals(journal));
            const InterruptedWrites found = restoreInterruptedWrites();
            removeKeptLeftovers({journal});
            return answerOf(journalFound, found);
        });
    }
    // Whether some kept file holds the stock as it was.
    bool oldKept(const std::string& older = kOld) const
    {
        for (const std::string& name : listFiles(kept()))
            if (contents(joinPath(kept(), name)) == older)
                return true;
        return false;
    }
    // A finished record or (`orJournal`) a journal: the kill left a write
    // for a start.
    bool writeLeft(bool orJournal = true) const
    {
        struct stat st;
        if (orJournal && ::lstat(journal.c_str(), &st) == 0)
            return true;
        for (const std::string& name : listFiles(kept()))
            if (extractFileExt(name) == ".record" && ::lstat(joinPath(kept(), name).c_str(), &st) == 0 &&
                st.st_size > 0)
                return true;
        return false;
    }
};

struct Writer {
    const char* what;
    // Answer 0 once it ran to its end.
    std::function<int(const Shop&, const std::string& target, const std::string& bytes)> write;
};

std::vector<Writer> writers()
{
    return {
        {"a single write", [](const Shop&, const std::string& target, const std::string& bytes) {
             return writeFileAtomic(target, bytes) ? 0 : 1;
         }},
        {"a batch, forward", [](const Shop& shop, const std::string& target, const std::string& bytes) {
             FileBatch batch(shop.journal);
             if (!writeFileAtomic(target, bytes) || !writeFileAtomic(shop.history, "history after"))
                 return 1;
             return batch.commit() ? 0 : 2;
         }},
        {"a batch, back", [](const Shop& shop, const std::string& target, const std::string& bytes) {
             // The rename after the write in place refused: every file goes
             // back.
             refuseFileBatchRename(2);
             FileBatch batch(shop.journal);
             if (!writeFileAtomic(target, bytes) || !writeFileAtomic(shop.history, "history after"))
                 return 1;
             return !batch.commit() && batch.unchanged() ? 0 : 2;
         }},
    };
}

struct Since {
    const char* what;
    std::function<int(const Shop&)> save; // as the colleague; 0 done
};

// The colleague's save into the file itself: 0 done.
int saveInPlace(const std::string& file, const std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return fd >= 0 && ::close(fd) == 0 && written ? 0 : 1;
}

std::vector<Since> sinceKill()
{
    return {
        {"nothing since", nullptr},
        {"the colleague's save in place", [](const Shop& shop) { return saveInPlace(shop.stock, kTheirs); }},
        {"the colleague's save by rename", [](const Shop& shop) {
             const std::string temporary = shop.shared + "/.stock.xml.new";
             const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
             const bool written = fd >= 0 && ::write(fd, kTheirs.data(), kTheirs.size()) == ssize_t(kTheirs.size());
             return fd >= 0 && ::close(fd) == 0 && written && ::rename(temporary.c_str(), shop.stock.c_str()) == 0
                        ? 0
                        : 1;
         }},
    };
}

} // namespace

// The person's save killed after every step (before the file is touched,
// halfway, after the sync, before the copies are removed), alone or in a
// batch going forward or back; then nothing, or the colleague's save in
// place or by a new file; then the person's start. With nothing since, the
// file is all before or all after, named only where it was cut short. With
// the colleague's save, the file stays the colleague's, the earlier stock
// stays in the kept folder, and the person is told once.
TEST(KeptRepair, AStartAfterAKillTouchesOnlyWhatTheKilledWriteLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    for (const Writer& writer : writers()) {
        for (const Since& since : sinceKill()) {
            std::set<std::string> seen;
            for (int step = 1;; ++step) {
                SCOPED_TRACE(std::string(writer.what) + ", " + since.what + ", killed after step " +
                             std::to_string(step));
                const int answer = shop.killedAfter(step, writer.write, kOld, kNew);
                if (answer == 0)
                    break;
                ASSERT_EQ(answer, kFileBatchExitCode);
                ASSERT_LT(step, 40);
                const std::string atKill = contents(shop.stock);
                const bool left = shop.writeLeft();
                const bool recordLeft = shop.writeLeft(false);
                const std::string state = atKill == kOld ? "untouched" : atKill == kNew ? "written" : "halfway";
                if (left)
                    seen.insert(state);
                if (since.save) {
                    ASSERT_EQ(shop.asColleague([&] { return since.save(shop); }), 0);
                }
                const int said = shop.start();
                EXPECT_EQ(shop.start(), 0) << "said again";
                const std::string now = contents(shop.stock);
                if (!since.save) {
                    EXPECT_TRUE(now == kOld || now == kNew) << now;
                    EXPECT_EQ(said & ~PutBack, 0);
                    if (said & PutBack) {
                        EXPECT_EQ(state, "halfway");
                        EXPECT_EQ(now, kOld);
                    }
                    EXPECT_EQ(listFiles(shop.kept()), std::vector<std::string>{});
                    continue;
                }
                // Never written over: the colleague's save stays, and the
                // stock as it was before stays in the person's kept folder,
                // said once.
                EXPECT_EQ(now, kTheirs);
                EXPECT_EQ(said & PutBack, 0);
                if (left) {
                    EXPECT_NE(said & (Changed | JournalChanged), 0) << said;
                    // (A batch put back whole before the kill has no copy
                    // left: the file held the old stock when it was saved.)
                    EXPECT_EQ(shop.oldKept(), recordLeft);
                } else {
                    EXPECT_EQ(said, 0);
                }
                EXPECT_EQ(said & ~(Changed | JournalChanged), 0) << said;
            }
            SCOPED_TRACE(std::string(writer.what) + ", " + since.what);
            EXPECT_EQ(seen, (std::set<std::string>{"untouched", "halfway", "written"}));
        }
    }
}

namespace {

// A colleague's save after the kill, each a content every byte of which is
// the old one's or the person's at its place: a judge by the byte takes it
// for the person's cut write and writes over it.
struct LaterSave {
    const char* what;
    std::string older;
    std::string newer; // the person's
    std::string theirs;
};

std::vector<LaterSave> laterSaves()
{
    return {
        {"the same value: 10 typed 25, the colleague's 20", stockOf("10"), stockOf("25", "30", "50", "2"), stockOf("20")},
        {"a different value: of two the person changed, the colleague's one as the person's", stockOf("10", "30"),
         stockOf("25", "45", "50", "2"), stockOf("25", "30")},
        {"a longer file: 10 typed 123456, the colleague's 12", stockOf("10"), stockOf("123456", "30", "50", "2"),
         stockOf("12")},
        {"a shorter file: 1000 typed 25, the colleague's 2000", stockOf("1000"), stockOf("25", "30", "50", "2"),
         stockOf("2000")},
        {"the same page: the colleague's 20 and the person's third row", stockOf("10"), stockOf("25", "30", "65", "2"),
         stockOf("20", "30", "65")},
    };
}

// Whether each file the start names is there, holding what its words say:
// the earlier content in the copy of a changed file, the person's save in
// the copy of their own save, and the files a set-aside journal leaves.
bool namedFilesHold(const JournalResult& journal, const InterruptedWrites& found, const std::string& older,
                    const std::string& newer)
{
    const auto copyOf = [](const std::string& line) {
        const size_t colon = line.find(": ");
        return colon == std::string::npos ? std::string() : line.substr(colon + 2);
    };
    for (const std::string& line : found.changed)
        if (!copyOf(line).empty() && contents(copyOf(line)) != older)
            return false;
    for (const std::string& line : found.ownSaves)
        if (contents(copyOf(line)) != newer)
            return false;
    for (const std::string& line : found.kept)
        if (!fileExists(copyOf(line).empty() ? line : copyOf(line)))
            return false;
    for (const std::string& file : journal.batchFiles)
        if (!fileExists(file))
            return false;
    return journal.file.empty() || fileExists(journal.file);
}

} // namespace

// A colleague's save after the kill whose every byte is the old or the
// person's at its place (the same value changed, another one, the file made
// longer or shorter, the same page) is never taken for the person's cut
// write: killed before the first byte, at the writer's step or after the
// sync, alone or in a batch going forward or back, the colleague's save
// stays, both the earlier content and the person's own save stay kept and
// named, and each named file holds what the start says.
TEST(KeptRepair, AColleaguesSaveOfTheSameBytesIsNeverTakenForACutWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    for (const LaterSave& later : laterSaves()) {
        for (const Writer& writer : writers()) {
            std::set<std::string> seen;
            for (int step = 1;; ++step) {
                SCOPED_TRACE(std::string(later.what) + ", " + writer.what + ", killed after step " + std::to_string(step));
                const int answer = shop.killedAfter(step, writer.write, later.older, later.newer);
                if (answer == 0)
                    break;
                ASSERT_EQ(answer, kFileBatchExitCode);
                ASSERT_LT(step, 40);
                const std::string atKill = contents(shop.stock);
                // A record left, or a batch's journal alone (killed as it
                // removed its kept files): its start names what it leaves.
                const bool recordLeft = shop.writeLeft(false);
                if (!shop.writeLeft())
                    continue;
                const std::string kill = !recordLeft             ? "with the journal alone"
                                         : atKill == later.older ? "before the first byte"
                                         : atKill == later.newer ? "after the sync"
                                                                 : "at the writer's step";
                seen.insert(kill);
                SCOPED_TRACE(kill);
                // Saved in place, as the colleague's program saves a file it
                // owns in a shared folder: the same file, the same inode.
                ASSERT_EQ(shop.asColleague([&] { return saveInPlace(shop.stock, later.theirs); }), 0);
                const int said = shop.asPerson([&] {
                    FinishOptions options;
                    options.outside = {shop.stock};
                    const JournalResult journal = finishFileBatch(shop.journal, testFiles(), options);
                    const InterruptedWrites found = restoreInterruptedWrites();
                    removeKeptLeftovers({shop.journal});
                    return answerOf(journal, found) | (namedFilesHold(journal, found, later.older, later.newer) ? 0 : 64) |
                           (found.ownSaves.empty() ? 0 : 128);
                });
                EXPECT_EQ(contents(shop.stock), later.theirs);
                EXPECT_EQ(said & (PutBack | 64), 0) << said;
                EXPECT_NE(said & (Changed | JournalChanged), 0) << said;
                // The person's save, whole in its copy, is named with the
                // earlier content, by the record or the journal set aside.
                EXPECT_NE(said & (128 | JournalChanged), 0) << said;
                EXPECT_EQ(shop.oldKept(later.older), recordLeft);
                EXPECT_EQ(shop.start(), 0) << "said again";
            }
            SCOPED_TRACE(std::string(later.what) + ", " + writer.what);
            seen.erase("with the journal alone");
            EXPECT_EQ(seen, (std::set<std::string>{"before the first byte", "at the writer's step", "after the sync"}));
        }
    }
}

namespace {

// The person's single write of `target` killed halfway: the record and both
// copies left, the file half old, half new.
void killHalfway(const Shop& shop, const std::string& target)
{
    for (int step = 1; step < 10; ++step) {
        shop.reset(target);
        const int answer = shop.asPerson([&] {
            exitAfterFileBatchSteps(step);
            return writeFileAtomic(target, kNew) ? 0 : 1;
        });
        ASSERT_EQ(answer, kFileBatchExitCode);
        const std::string now = contents(target);
        if (now != kOld && now != kNew)
            return;
    }
    FAIL() << "no step leaves the file half written";
}

std::string recordIn(const std::string& kept)
{
    for (const std::string& name : listFiles(kept))
        if (extractFileExt(name) == ".record")
            return joinPath(kept, name);
    return std::string();
}

// Renames a stem's files to the process id `pid`.
void renameStem(const std::string& record, long long pid)
{
    const std::string name = extractFileName(record);
    const std::string folder = extractFilePath(record);
    const std::string stem = name.substr(0, name.rfind('.'));
    const std::string other = std::to_string(pid) + stem.substr(stem.find('-'));
    for (const char* kind : {".record", ".old", ".new"})
        ::rename((folder + stem + kind).c_str(), (folder + other + kind).c_str());
}

// A first version's record: no device and inode, no new content kept.
std::string firstVersionRecord(const std::string& target, const std::string& before, const std::string& after)
{
    std::string text = "sawrill kept copy 1\n";
    for (const std::string& f : {target, contentText(before), contentText(after), std::string(), std::string()}) {
        text += f;
        text += '\0';
    }
    return text + "end " + sha256Hex(text) + "\n";
}

} // namespace

// Whose records, which writer, which file: the start acts only on the
// person's own private folder and records whose writer holds no lock, and
// writes only into the file the record names, reached without a link.
TEST(KeptRepair, TheStartActsOnlyOnThePersonsOwnRecordsOfADeadWriter)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    // A folder of the colleague's in the shared one, and a decoy of the
    // person's own where a link may lead.
    const std::string sub = shop.shared + "/sub";
    const std::string deep = sub + "/stock.xml";
    const std::string decoy = shop.person + "/decoy";
    struct Case {
        const char* what;
        std::string target;
        std::function<void()> then; // as root, after the kill
        uid_t starter;              // who starts
        std::function<void()> first; // in the start's process, before it looks
        int said;
        bool putBack; // else the file stays as the kill left it
    };
    const std::string torn = "torn";
    const Case cases[] = {
        {"the start's own process id in the record's name", shop.stock, nullptr, kPerson,
         [&] { renameStem(recordIn(keptCopiesFolder()), ::getpid()); }, PutBack, true},
        {"a live unrelated process's id", shop.stock, [&] { renameStem(recordIn(shop.kept()), 1); }, kPerson, nullptr,
         PutBack, true},
        {"a writer that still holds its record", shop.stock, nullptr, kPerson,
         [&] {
             const int fd = ::open(recordIn(keptCopiesFolder()).c_str(), O_RDONLY | O_CLOEXEC);
             ::flock(fd, LOCK_EX); // kept open: this process's other writer
         },
         0, false},
        // Each readable by the person: only whose it is stops the start.
        {"a record another person's", shop.stock,
         [&] {
             ASSERT_EQ(::chown(recordIn(shop.kept()).c_str(), kColleague, kColleagueGroup), 0);
             ASSERT_EQ(::chmod(recordIn(shop.kept()).c_str(), 0644), 0);
         },
         kPerson, nullptr, NotOwn, false},
        {"a record forged by root", shop.stock,
         [&] {
             ASSERT_EQ(::chown(recordIn(shop.kept()).c_str(), 0, 0), 0);
             ASSERT_EQ(::chmod(recordIn(shop.kept()).c_str(), 0644), 0);
         },
         kPerson, nullptr, NotOwn, false},
        {"the kept folder another person's", shop.stock,
         [&] {
             ASSERT_EQ(::chown(shop.kept().c_str(), kColleague, kColleagueGroup), 0);
             ASSERT_EQ(::chmod(shop.kept().c_str(), 0755), 0);
         },
         kPerson, nullptr, NotOwn, false},
        {"the kept folder group-writable", shop.stock, [&] { ASSERT_EQ(::chmod(shop.kept().c_str(), 0770), 0); },
         kPerson, nullptr, NotOwn, false},
        {"root started with the person's state folder", shop.stock, nullptr, 0, nullptr, NotOwn, false},
        {"a folder on the record's way made a link to the person's own", deep,
         [&] {
             make(decoy + "/stock.xml", "the person's unrelated file", 0644, kPerson, kPersonGroup);
             ASSERT_EQ(::rename(sub.c_str(), (sub + ".real").c_str()), 0);
             ASSERT_EQ(::symlink(decoy.c_str(), sub.c_str()), 0);
         },
         kPerson, nullptr, KeptNamed, false},
        {"a first version's record of a file cut short", shop.stock,
         [&] {
             const std::string record = recordIn(shop.kept());
             std::ofstream(record, std::ios::trunc) << firstVersionRecord(shop.stock, kOld, kNew);
         },
         kPerson, nullptr, PutBack, true},
        {"a record the kill cut short", shop.stock,
         [&] {
             // Its file not touched yet, as its writer leaves it.
             make(shop.stock, kOld, 0664, kColleague, kSharedGroup);
             const std::string record = recordIn(shop.kept());
             ASSERT_EQ(::truncate(record.c_str(), 40), 0);
         },
         kPerson, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(sub);
        std::filesystem::remove_all(sub + ".real");
        std::filesystem::remove_all(decoy);
        makeFolder(sub, 0775, kColleague, kSharedGroup);
        makeFolder(decoy, 0755, kPerson, kPersonGroup);
        killHalfway(shop, c.target);
        if (c.then)
            c.then();
        const std::string left = contents(c.target);
        const std::string decoyBefore = contents(decoy + "/stock.xml");
        const int said = shop.start(c.starter, c.starter == 0 ? 0 : kPersonGroup, c.first);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(contents(c.target), c.putBack ? kOld : left);
        EXPECT_EQ(contents(decoy + "/stock.xml"), decoyBefore);
        // Put back or not, the root's start left the person's folder as it
        // was: nothing made there that is not theirs.
        for (const std::string& name : listFiles(shop.kept())) {
            struct stat st;
            ASSERT_EQ(::lstat(joinPath(shop.kept(), name).c_str(), &st), 0);
            if (std::string(c.what) != "a record another person's" && std::string(c.what) != "a record forged by root") {
                EXPECT_EQ(st.st_uid, kPerson) << name;
            }
        }
        ::chmod(shop.kept().c_str(), 0700);
        ::chown(shop.kept().c_str(), kPerson, kPersonGroup);
        ::unlink(sub.c_str());
    }
}

// A journal whose in-place entry names kept files outside the person's own
// kept folder (a colleague's, of the same name) is no commit's: set aside,
// nothing written from those files.
TEST(KeptRepair, AJournalNamesKeptFilesOnlyInThePersonsOwnFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    shop.reset(shop.stock);
    ASSERT_EQ(::chmod(shop.colleagueState.c_str(), 0755), 0);
    const std::string theirs = shop.colleagueState + "/sawrill/kept";
    makeFolder(theirs, 0700, kColleague, kColleagueGroup);
    ASSERT_EQ(::chmod(theirs.c_str(), 0755), 0);
    const std::string stem = theirs + "/4242-0123456789abcdef";
    make(stem + ".new", "the colleague's history", 0644, kColleague, kColleagueGroup);
    make(stem + ".old", "history before", 0644, kColleague, kColleagueGroup);
    batch::Entry e;
    e.target = shop.history;
    e.temporary = stem + ".new";
    e.kept = stem + ".old";
    e.inPlace = true;
    ASSERT_TRUE(batch::contentOf(shop.history, e.before));
    ASSERT_TRUE(batch::contentOf(e.temporary, e.after));
    make(shop.journal, batch::journalText({e}, "4242-0123456789abcdef", shop.work + "/"), 0600, kPerson,
         kPersonGroup);
    const int said = shop.start();
    EXPECT_EQ(said, JournalOther);
    EXPECT_EQ(contents(shop.history), "history before");
}

// A batch killed as it removed its kept files (its record gone first, its
// copies and journal still there), then the colleague's save: the journal
// set aside names the kept new and old contents as left for the person,
// and the same start's sweep of leftovers keeps them.
TEST(KeptRepair, TheSweepKeepsWhatAJournalSetAsideNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    const LaterSave later = laterSaves().front();
    const Writer forward = writers()[1];
    bool ran = false;
    for (int step = 1; step < 40 && !ran; ++step) {
        SCOPED_TRACE(step);
        const int answer = shop.killedAfter(step, forward.write, later.older, later.newer);
        ASSERT_EQ(answer, kFileBatchExitCode) << "no step leaves the file written and its record";
        const std::string record = recordIn(shop.kept());
        if (contents(shop.stock) != later.newer || record.empty() || !fileExists(shop.journal))
            continue;
        ran = true;
        ASSERT_EQ(::unlink(record.c_str()), 0);
        ASSERT_EQ(shop.asColleague([&] { return saveInPlace(shop.stock, later.theirs); }), 0);
        const int said = shop.asPerson([&] {
            FinishOptions options;
            options.outside = {shop.stock};
            const JournalResult journal = finishFileBatch(shop.journal, testFiles(), options);
            const InterruptedWrites found = restoreInterruptedWrites();
            removeKeptLeftovers({shop.journal});
            return answerOf(journal, found) | (namedFilesHold(journal, found, later.older, later.newer) ? 0 : 64) |
                   (journal.batchFiles.empty() ? 128 : 0);
        });
        EXPECT_EQ(said, JournalChanged);
        EXPECT_EQ(contents(shop.stock), later.theirs);
        EXPECT_TRUE(shop.oldKept(later.older));
        // A later start's sweep, the journal still set aside, keeps them too.
        EXPECT_EQ(shop.start(), 0);
        EXPECT_TRUE(shop.oldKept(later.older));
    }
    EXPECT_TRUE(ran);
}

namespace {

// The record of the person's kept write stamped a second before now: the
// colleague's save that follows comes a second after the person's writer
// stopped, as a save typed by hand does.
void stampedASecondAgo(const Shop& shop)
{
    for (const std::string& name : listFiles(shop.kept()))
        if (extractFileExt(name) == ".record") {
            struct timespec times[2];
            ::clock_gettime(CLOCK_REALTIME, &times[0]);
            times[0].tv_sec -= 1;
            times[1] = times[0];
            ASSERT_EQ(::utimensat(AT_FDCWD, joinPath(shop.kept(), name).c_str(), times, 0), 0);
        }
}

// The record of the person's kept write made to say another run of the
// machine: the start comes after a restart.
void fromAnotherRun(const Shop& shop)
{
    for (const std::string& name : listFiles(shop.kept()))
        if (extractFileExt(name) == ".record") {
            const std::string path = joinPath(shop.kept(), name);
            KeptRecord record;
            ASSERT_TRUE(parseKeptRecord(contents(path), record));
            record.machineRun = "a run before this one";
            std::ofstream(path, std::ios::trunc) << keptRecordText(record);
        }
}

// A colleague's save by a new file renamed over the stock.
int saveByRename(const Shop& shop, const std::string& bytes)
{
    const std::string temporary = shop.shared + "/.stock.xml.new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
    const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return fd >= 0 && ::close(fd) == 0 && written && ::rename(temporary.c_str(), shop.stock.c_str()) == 0 ? 0 : 1;
}

} // namespace

// The person types a new first and last value (first and last page) and is
// killed at any step; the colleague then saves, a second later, the bytes a
// cut of that write leaves: the person's first value alone (the new first
// page over the old rest, as a kill leaves), the person's last value alone
// (the old content up to a page, the new after it, which only a write going
// back leaves), or the person's whole save. No content test tells these
// from a cut write; the time does. Alone, in a batch forward and back; in
// place and by rename; within a run and after a restart: the colleague's
// save stays, the person is told once with the earlier content kept.
TEST(KeptRepair, AColleaguesSaveOfACutsBytesIsToldByItsTime)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    const std::string older = stockOf("10");
    const std::string newer = stockOf("25", "30", "50", "2");
    ASSERT_EQ(older.size(), newer.size());
    ASSERT_GT(older.size(), 2 * kWritePage);
    const std::string firstOnly = stockOf("25");
    const std::string lastOnly = stockOf("10", "30", "50", "2");
    // Each of them, by its bytes alone, a cut write of the person's.
    ASSERT_TRUE(cutShortWrite(firstOnly, older, newer, false, false));
    ASSERT_TRUE(cutShortWrite(lastOnly, older, newer, true, false));
    struct Row {
        const char* what;
        std::string theirs;
        bool byRename;
        bool restart;
    };
    const Row rows[] = {
        {"the person's first value alone, in place", firstOnly, false, false},
        {"the person's first value alone, by rename", firstOnly, true, false},
        {"the person's last value alone, in place", lastOnly, false, false},
        {"the person's whole save, in place", newer, false, false},
        {"the person's whole save, by rename", newer, true, false},
        {"the person's first value alone, after a restart", firstOnly, false, true},
    };
    // Every row kills the same write after the same steps. A kill that
    // leaves nothing for a start (or the write run to its end) is the same
    // for every row, so it is made once, for the first; a kill that leaves
    // a write is made again for each row, whose save and start use it up.
    enum Known { RanToItsEnd, LeftNothing };
    std::map<std::pair<std::string, int>, Known> known; // the writer's, the step
    for (const Row& row : rows) {
        for (const Writer& writer : writers()) {
            for (int step = 1;; ++step) {
                SCOPED_TRACE(std::string(row.what) + ", " + writer.what + ", killed after step " + std::to_string(step));
                const auto seen = known.find({writer.what, step});
                if (seen != known.end() && seen->second == RanToItsEnd)
                    break;
                if (seen != known.end())
                    continue;
                const int answer = shop.killedAfter(step, writer.write, older, newer);
                if (answer == 0) {
                    known[{writer.what, step}] = RanToItsEnd;
                    break;
                }
                ASSERT_EQ(answer, kFileBatchExitCode);
                ASSERT_LT(step, 40);
                const bool recordLeft = shop.writeLeft(false);
                if (!shop.writeLeft()) {
                    known[{writer.what, step}] = LeftNothing;
                    continue;
                }
                if (row.restart)
                    fromAnotherRun(shop);
                else
                    stampedASecondAgo(shop);
                ASSERT_EQ(shop.asColleague([&] {
                    return row.byRename ? saveByRename(shop, row.theirs) : saveInPlace(shop.stock, row.theirs);
                }),
                          0);
                const int said = shop.start();
                EXPECT_EQ(contents(shop.stock), row.theirs);
                EXPECT_EQ(said & PutBack, 0) << said;
                // The person's whole save in the file is no loss: nothing
                // need be said of it (a journal going back is set aside, as
                // it cannot be put back); anything else is told, the
                // earlier content kept.
                if (row.theirs != newer) {
                    EXPECT_NE(said & (Changed | JournalChanged), 0) << said;
                    EXPECT_EQ(shop.oldKept(older), recordLeft);
                }
                // Said once, and no journal stays for a later start.
                EXPECT_EQ(shop.start(), 0) << "said again";
                EXPECT_FALSE(fileExists(shop.journal));
            }
        }
    }
}

// A repair killed inside its own write (two kills in a row) leaves the old
// content up to a page, the person's new one on a band of pages, the old
// one after: the next start puts it right, as it does the first kill.
TEST(KeptRepair, ARepairKilledInItsOwnWriteIsPutRightByTheNextStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    const std::string older = stockOf("10");
    // Every row of it changed: each page of the two contents differs.
    std::string newer = stockOf("25", "30", "50", "2", 500);
    for (size_t at = newer.find("2800"); at != std::string::npos; at = newer.find("2800", at))
        newer.replace(at, 4, "2900");
    // The write's step a page further than the repair's: a band between.
    ASSERT_GT(writeStepAt(newer.size()), writeStepAt(older.size()));
    bool ran = false;
    for (int step = 1; step < 10 && !ran; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(shop.killedAfter(step, writers()[0].write, older, newer), kFileBatchExitCode);
        const std::string torn = contents(shop.stock);
        if (torn == older || torn == newer)
            continue;
        ran = true;
        // The repair killed after its first step.
        EXPECT_EQ(shop.start(kPerson, kPersonGroup, [] { exitAfterFileBatchSteps(1); }), kFileBatchExitCode);
        const std::string band = contents(shop.stock);
        ASSERT_EQ(band.substr(0, writeStepAt(older.size())), older.substr(0, writeStepAt(older.size())));
        ASSERT_TRUE(band != older && band != torn);
        EXPECT_EQ(shop.start(), PutBack);
        EXPECT_EQ(contents(shop.stock), older);
        EXPECT_EQ(listFiles(shop.kept()), std::vector<std::string>{});
    }
    EXPECT_TRUE(ran);
}

// A batch going back, its kept record already gone (killed as it removed
// its kept files), then the colleague's save of the batch's own new content,
// in place or by rename: the put-back cannot be done, and the journal is set
// aside naming its files rather than kept for a start that can never do
// it; the colleague's save stays, and the stock can be saved again.
TEST(KeptRepair, AJournalWhosePutBackCannotBeDoneIsSetAsideNamingItsFiles)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by other users, which only root may start";
    Shop shop;
    const Writer back = writers()[2];
    for (const bool byRename : {false, true}) {
        SCOPED_TRACE(byRename ? "by rename" : "in place");
        bool ran = false;
        for (int step = 1; step < 40 && !ran; ++step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(shop.killedAfter(step, back.write, kOld, kNew), kFileBatchExitCode);
            // Killed going back, the stock still written: its record goes
            // (below), as a kill at its removal leaves it.
            const std::string record = recordIn(shop.kept());
            const std::string text = fileExists(shop.journal) ? contents(shop.journal) : std::string();
            if (contents(shop.stock) != kNew || record.empty() || text.find("\nB\n") == std::string::npos)
                continue;
            ran = true;
            ASSERT_EQ(::unlink(record.c_str()), 0);
            ASSERT_EQ(shop.asColleague([&] { return byRename ? saveByRename(shop, kNew) : saveInPlace(shop.stock, kNew); }),
                      0);
            const int said = shop.asPerson([&] {
                FinishOptions options;
                options.outside = {shop.stock};
                const JournalResult journal = finishFileBatch(shop.journal, testFiles(), options);
                bool named = journal.outcome == JournalOutcome::SetAside && fileExists(journal.file);
                for (const std::string& file : journal.batchFiles)
                    named = named && fileExists(file);
                return named ? 0 : 1;
            });
            EXPECT_EQ(said, 0);
            EXPECT_EQ(contents(shop.stock), kNew);
            EXPECT_FALSE(fileExists(shop.journal));
            EXPECT_EQ(shop.start(), 0) << "said again";
            // Savable again: no journal waits at the batch's name.
            EXPECT_EQ(shop.asPerson([&] {
                FileBatch batch(shop.journal);
                return writeFileAtomic(shop.history, "history again") && batch.commit() ? 0 : 1;
            }),
                      0);
            EXPECT_EQ(contents(shop.history), "history again");
        }
        EXPECT_TRUE(ran);
    }
}

} // namespace kept_repair_tests
