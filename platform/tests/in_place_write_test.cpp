// A file its person may write but a rename would take over or cannot
// replace is written into itself, after a copy of its old content is kept
// in the person's own kept copies' folder; one that cannot be written even
// so is refused before anything is written. The saves are made by an
// ordinary user in a child process, as a workshop's person makes them.

#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/registry.h"
#include "platform/set_aside.h"
#include "platform/tests/as_person.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/forged_records.h"
#include "platform/tests/temp_home.h"
#include "platform/write_plan.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <map>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

// Every unlink of the process, counted by name on its way to the kernel
// while a test watches: a second unlink of a file already gone leaves no
// trace on the disk.
namespace {
std::map<std::string, int>* g_unlinks = nullptr;
}

extern "C" int unlink(const char* path)
{
    if (g_unlinks)
        ++(*g_unlinks)[path];
    return static_cast<int>(::syscall(SYS_unlink, path));
}

// Named apart: the tests are compiled in batches with the other tables.
namespace in_place_tests {

namespace {

using platform_tests::answerOf;
using platform_tests::contents;
using platform_tests::kColleague;
using platform_tests::kColleagueGroup;
using platform_tests::kPerson;
using platform_tests::kPersonGroup;
using platform_tests::kSharedGroup;
using platform_tests::make;
using platform_tests::makeFolder;
using platform_tests::testFiles;

const std::string kOld = "<?xml version=\"1.0\"?>\n<settings><key name=\"Old\"/></settings>\n";
const std::string kNew = "the new content, longer than the old one was, so that the file grows as it is written";

struct Rights {
    unsigned mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    ino_t inode = 0;
    bool operator==(const Rights&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rights& r)
{
    return out << std::oct << "0" << r.mode << std::dec << " " << r.uid << ":" << r.gid << " inode " << r.inode;
}

Rights rightsOf(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return Rights{};
    return Rights{static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid, st.st_ino};
}

std::string aclOf(const std::string& path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "no ACL";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    const std::string shown = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return shown;
}

// 0, or the errno of a file system that refuses it.
int setAcl(const std::string& path, const char* text)
{
    acl_t acl = acl_from_text(text);
    const int done = acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl);
    const int error = errno;
    acl_free(acl);
    return done == 0 ? 0 : error;
}

// chattr's a and i, set by root; false where the drive keeps no such
// attributes.
bool setFlags(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

// The workshop: a home others may pass through, and the person's own
// folder with their state folder (where their kept copies go) in it.
struct Workshop {
    test::TempHome home;
    std::string own = home.file("person");
    std::string state = home.file("person/state");
    Workshop()
    {
        EXPECT_EQ(::chmod(home.path().c_str(), 0755), 0);
        makeFolder(own, 0755, kPerson, kPersonGroup);
        makeFolder(state, 0700, kPerson, kPersonGroup);
    }
    std::string kept() const { return state + "/sawrill/kept"; }
    // "stock.xml" in a sticky shared folder of the workshop's group, the
    // folder made: a colleague's file there the person writes only in place.
    std::string sharedStock() const
    {
        const std::string shared = home.file("shared");
        makeFolder(shared, 01775, 0, kSharedGroup);
        return joinPath(shared, "stock.xml");
    }
    // Runs `what` as the person in a child process, their kept copies in
    // their state folder; its answer (0 to 97) is the child's exit status.
    int asPerson(const std::function<int()>& what) const { return platform_tests::runAsPerson(state, what); }
};

int refusedFor(NotWritableBecause because)
{
    return 10 + static_cast<int>(because);
}

// What the tables below find the person writing: each file a settings file
// in a folder "sawrill", so that the settings store writes it too.
struct Situation {
    const char* what;
    unsigned folderMode;
    uid_t folderOwner;
    gid_t folderGroup;
    unsigned mode;
    uid_t owner;
    gid_t group;
    const char* acl;   // an access ACL given after the mode, or none
    int flags;         // chattr's attributes, or none
    int refusal;       // 0: written in place; else the answer of its refusal
};

FileAttributes g_attributes;
FileAttributes seamAttributes(const std::string& path)
{
    return extractFileName(path) == "settings.xml" ? g_attributes : FileAttributes();
}

struct Writer {
    const char* what;
    std::function<int(const Workshop&, const std::string& path)> write;
};

std::vector<Writer> writers()
{
    return {
        {"writeFileAtomic", [](const Workshop&, const std::string& path) {
             return answerOf(writeFileAtomic(path, kNew));
         }},
        {"placeFile", [](const Workshop&, const std::string& path) {
             // Its own temporary, filled as the spreadsheet writer fills it.
             const std::string temporary = temporaryNameFor(path);
             // Where none can be made, the plan's refusal, which that
             // writer asks for first.
             if (temporary.empty() || !createFileExclusive(temporary)) {
                 const NotWritableBecause why = whyNotWritable(path);
                 return why == NotWritableBecause::None ? 2 : answerOf(notWritableRefusal(path, why));
             }
             FILE* file = std::fopen(temporary.c_str(), "wb");
             const bool written = file && std::fwrite(kNew.data(), 1, kNew.size(), file) == kNew.size();
             if (file)
                 std::fclose(file);
             return written ? answerOf(placeFile(temporary, path)) : 3;
         }},
        {"copyFile over a copy", [](const Workshop& w, const std::string& path) {
             const std::string from = joinPath(w.own, "original.xml");
             if (!writeFileAtomic(from, kNew))
                 return 2;
             const int answer = answerOf(copyFile(from, path, false));
             deleteFile(from);
             return answer;
         }},
        {"the settings store", [](const Workshop&, const std::string& path) {
             // Its own file: the folder above "sawrill" is its settings
             // folder.
             const std::string folder = extractFilePath(path);
             const std::string config = extractFilePath(folder.substr(0, folder.size() - 1));
             ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
             if (Registry::storePath() != path)
                 return 2;
             bool written = false;
             {
                 Registry reg;
                 written = reg.openKey("Software\\Brenvik\\Sawrill\\5.9", true);
                 if (written)
                     reg.writeString("Saved", kNew);
                 reg.closeKey();
             }
             return Registry::flush() && written ? 0 : 1;
         }},
        {"a file batch's commit", [](const Workshop& w, const std::string& path) {
             FileBatch batch(joinPath(w.own, "batch.journal"));
             if (const WriteResult prepared = writeFileAtomic(path, kNew); !prepared)
                 return answerOf(prepared);
             std::string failed;
             if (batch.commit(&failed))
                 return 0;
             if (batch.refusal() != WriteRefusal::NotWritable || failed != path)
                 return 1;
             return refusedFor(batch.notWritableBecause());
         }},
    };
}

} // namespace

// Every writer, over each file as the person meets it: written into the
// file itself, which keeps its content's owner, group, mode, ACL and inode,
// or refused with the true reason before anything is written. Nothing is
// ever left in the file's folder, nor in the kept copies' folder.
TEST(InPlaceWrite, EveryWriterWritesIntoAFileItMayNotReplaceOrRefusesItFirst)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    const Situation situations[] = {
        {"the person's own file in a folder they may not write", 0755, 0, 0, 0644, kPerson, kPersonGroup, nullptr, 0,
         0},
        {"a colleague's group file in a sticky shared folder", 01775, 0, kSharedGroup, 0664, kColleague, kSharedGroup,
         nullptr, 0, 0},
        {"a colleague's file the person may write by a named ACL entry", 0775, 0, kSharedGroup, 0644, kColleague,
         kColleagueGroup, "user::rw-,user:2:rw-,group::r--,mask::rw-,other::r--", 0, 0},
        {"a colleague's file the person may write but not read: no copy to keep", 0775, 0, kSharedGroup, 0640,
         kColleague, kColleagueGroup, "user::rw-,user:2:-w-,group::r--,mask::rw-,other::---", 0,
         refusedFor(NotWritableBecause::NotReadable)},
        {"a colleague's group file (0620) in a sticky shared folder, not readable", 01775, 0, kSharedGroup, 0620,
         kColleague, kSharedGroup, nullptr, 0, refusedFor(NotWritableBecause::NotReadable)},
        {"the person's own write-only file (0200) in a folder they may not write", 0755, 0, 0, 0200, kPerson,
         kPersonGroup, nullptr, 0, refusedFor(NotWritableBecause::NotReadable)},
        {"the person's own file in a folder they may not enter", 0700, 0, 0, 0644, kPerson, kPersonGroup, nullptr, 0,
         refusedFor(NotWritableBecause::FolderNotSearchable)},
        {"the person's own file made append-only", 0755, kPerson, kPersonGroup, 0644, kPerson, kPersonGroup, nullptr,
         FS_APPEND_FL, refusedFor(NotWritableBecause::AppendOnly)},
        {"the person's own file made immutable", 0755, kPerson, kPersonGroup, 0644, kPerson, kPersonGroup, nullptr,
         FS_IMMUTABLE_FL, refusedFor(NotWritableBecause::Immutable)},
    };
    Workshop w;
    int run = 0;
    for (const Writer& writer : writers()) {
        for (const Situation& s : situations) {
            SCOPED_TRACE(std::string(writer.what) + ", " + s.what);
            const std::string config = w.home.file("config" + std::to_string(++run));
            makeFolder(config, 0755, 0, 0);
            const std::string folder = joinPath(config, "sawrill");
            makeFolder(folder, 0755, 0, 0);
            const std::string file = joinPath(folder, "settings.xml");
            make(file, kOld, s.mode, s.owner, s.group);
            ASSERT_EQ(::chown(folder.c_str(), s.folderOwner, s.folderGroup), 0);
            ASSERT_EQ(::chmod(folder.c_str(), s.folderMode), 0);
            if (s.acl) {
                const int error = setAcl(file, s.acl);
                if (error == ENOTSUP || error == EOPNOTSUPP)
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            // The drive's own attributes where it keeps them, else the
            // seam's: the plan reads them either way.
            const bool flagged = s.flags != 0 && setFlags(file, s.flags);
            g_attributes.appendOnly = s.flags == FS_APPEND_FL;
            g_attributes.immutable = s.flags == FS_IMMUTABLE_FL;
            const Rights before = rightsOf(file);
            const std::string aclBefore = aclOf(file);
            const int answer = w.asPerson([&] {
                if (s.flags != 0 && !flagged)
                    setFileAttributesForTests(&seamAttributes);
                return writer.write(w, file);
            });
            if (flagged) {
                ASSERT_TRUE(setFlags(file, 0));
            }
            const bool settings = std::string(writer.what) == "the settings store";
            // The settings store says no more than that it was not saved.
            EXPECT_EQ(answer, s.refusal != 0 && settings ? 1 : s.refusal);
            const std::string now = contents(file);
            if (s.refusal != 0) {
                EXPECT_EQ(now, kOld);
            } else if (settings) {
                EXPECT_NE(now.find(kNew), std::string::npos) << now;
            } else {
                EXPECT_EQ(now, kNew);
            }
            EXPECT_EQ(rightsOf(file), before);
            EXPECT_EQ(aclOf(file), aclBefore);
            EXPECT_EQ(listFiles(folder), std::vector<std::string>{"settings.xml"});
            EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
            EXPECT_EQ(listFiles(w.own), std::vector<std::string>{});
        }
    }
}

namespace {

// A colleague's file in a sticky shared folder, which the person writes in
// place, and the person's own history beside their journal, which they
// replace: the two files of the batch tests below.
struct BatchFiles {
    std::string shared;
    std::string stock;
    std::string history;
    std::string journal;
    explicit BatchFiles(const Workshop& w, int run)
        : shared(w.home.file("shared" + std::to_string(run))), stock(joinPath(shared, "stock.xml")),
          journal(joinPath(w.own, "batch" + std::to_string(run) + "/batch.journal"))
    {
        makeFolder(shared, 01775, 0, kSharedGroup);
        make(stock, "stock before", 0664, kColleague, kSharedGroup);
        makeFolder(extractFilePath(journal), 0755, kPerson, kPersonGroup);
        history = joinPath(extractFilePath(journal), "history.xml");
        make(history, "history before", 0644, kPerson, kPersonGroup);
    }
    // The batch, written by the person.
    int write(const Workshop&) const
    {
        FileBatch batch(journal);
        if (!writeFileAtomic(stock, "stock after, longer than before") || !writeFileAtomic(history, "history after"))
            return 1;
        return batch.commit() ? 0 : 2;
    }
    // The next start, as the person: the journal finished, then what was
    // written in place and left. 0, or 10 plus what the start found.
    int start(const Workshop& w) const
    {
        return w.asPerson([&] {
            FinishOptions options;
            options.outside = {stock};
            const JournalResult found = finishFileBatch(journal, testFiles(), options);
            if (found.outcome != JournalOutcome::None && found.outcome != JournalOutcome::Finished &&
                found.outcome != JournalOutcome::RolledBack)
                return 10 + static_cast<int>(found.outcome);
            removeWriteLeftovers(extractFilePath(journal), std::string(), batchIdsOfJournals(journal));
            const bool said = !restoreInterruptedWrites().empty();
            removeKeptLeftovers({journal});
            return said ? 3 : 0;
        });
    }
    std::string state() const { return contents(stock) + " | " + contents(history); }
};

} // namespace

// A process killed right after each step of a write in place, alone and in
// a batch: once the next start has looked, the file holds all of its old
// content or all of the new, keeps its owner, group, mode and inode, and
// nothing is left in its folder or the kept copies' folder. A file cut
// short by the kill is given its old content back and named once.
TEST(InPlaceWrite, AKillAtAnyStepLeavesTheFileAllBeforeOrAllAfter)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    const std::string file = w.sharedStock();
    const std::string shared = extractFilePath(file);
    int before = 0;
    int after = 0;
    int putBack = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        make(file, "stock before, longer than after", 0664, kColleague, kSharedGroup);
        const Rights rights = rightsOf(file);
        const int answer = w.asPerson([&] {
            exitAfterFileBatchSteps(step);
            return writeFileAtomic(file, "stock after") ? 0 : 1;
        });
        ASSERT_TRUE(answer == kFileBatchExitCode || answer == 0) << answer;
        // The start: 0 nothing to do, 1 this file put back and named, 2
        // anything else; the second start has nothing to say.
        const auto start = [&] {
            return w.asPerson([&] {
                const InterruptedWrites found = restoreInterruptedWrites();
                removeKeptLeftovers({});
                if (found.empty())
                    return 0;
                return found.putBack == std::vector<std::string>{file} && found.kept.empty() ? 1 : 2;
            });
        };
        const int first = start();
        EXPECT_NE(first, 2);
        EXPECT_EQ(start(), 0);
        const std::string now = contents(file);
        if (now == "stock before, longer than after")
            ++before;
        else if (now == "stock after")
            ++after;
        else
            ADD_FAILURE() << "half written: " << now;
        // Named only when the kill cut the write short.
        if (first == 1) {
            ++putBack;
            EXPECT_EQ(now, "stock before, longer than after");
        }
        EXPECT_EQ(rightsOf(file), rights);
        EXPECT_EQ(listFiles(shared), std::vector<std::string>{"stock.xml"});
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
        if (answer == 0)
            break;
        ASSERT_LT(step, 20);
    }
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
    EXPECT_EQ(putBack, 1);

    // In a batch with a file replaced: both files before or both after.
    int unchanged = 0;
    int changed = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("in a batch, step " + std::to_string(step));
        const BatchFiles batch(w, step);
        const Rights rights = rightsOf(batch.stock);
        const int answer = w.asPerson([&] {
            exitAfterFileBatchSteps(step);
            return batch.write(w);
        });
        ASSERT_TRUE(answer == kFileBatchExitCode || answer == 0) << answer;
        EXPECT_EQ(batch.start(w), 0);
        const std::string state = batch.state();
        if (state == "stock before | history before")
            ++unchanged;
        else if (state == "stock after, longer than before | history after")
            ++changed;
        else
            ADD_FAILURE() << "a batch half written: " << state;
        EXPECT_EQ(rightsOf(batch.stock), rights);
        EXPECT_EQ(listFiles(batch.shared), std::vector<std::string>{"stock.xml"});
        EXPECT_EQ(listFiles(extractFilePath(batch.journal)), std::vector<std::string>{"history.xml"});
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
        if (answer == 0)
            break;
        ASSERT_LT(step, 40);
    }
    EXPECT_GT(unchanged, 0);
    EXPECT_GT(changed, 1);
}

// A write refused at the commit, the one in place or the rename after it:
// the file written in place gets its old content back from its copy, and
// the commit says that nothing changed.
TEST(InPlaceWrite, ABatchThatFailsPutsTheFileWrittenInPlaceBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    for (const int refused : {1, 2}) {
        SCOPED_TRACE(refused);
        const BatchFiles batch(w, refused);
        const Rights rights = rightsOf(batch.stock);
        const int answer = w.asPerson([&] {
            refuseFileBatchRename(refused);
            FileBatch files(batch.journal);
            if (!writeFileAtomic(batch.stock, "stock after, longer") || !writeFileAtomic(batch.history, "history after"))
                return 1;
            return !files.commit() && files.unchanged() ? 0 : 2;
        });
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(batch.state(), "stock before | history before");
        EXPECT_EQ(rightsOf(batch.stock), rights);
        EXPECT_EQ(listFiles(batch.shared), std::vector<std::string>{"stock.xml"});
        EXPECT_EQ(listFiles(extractFilePath(batch.journal)), std::vector<std::string>{"history.xml"});
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
    }
}

// A file that cannot be renamed cannot be set aside by a rename either: its
// content is copied aside where its folder may be written (the file stays,
// its owner's, for the write that follows), and where not, to the person's
// own private place, where it was said to go; then the file is written in
// place. In a batch the commit does the same.
TEST(InPlaceWrite, AFileThatCannotBeRenamedIsCopiedAside)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    const std::string locked = w.home.file("locked");
    makeFolder(locked, 0755, kPerson, kPersonGroup);
    ASSERT_EQ(::chown(locked.c_str(), 0, 0), 0);
    const std::string ownPlace = w.state + "/sawrill/set aside";
    for (const bool inBatch : {false, true}) {
        SCOPED_TRACE(inBatch ? "in a batch" : "alone");
        const std::string own = joinPath(locked, "history.xml");
        make(own, "damaged", 0644, kPerson, kPersonGroup);
        const std::string journal = w.own + "/accept.journal";
        EXPECT_EQ(w.asPerson([&] {
                      const std::string said = setAsideName(own, ".damaged");
                      FileBatch files(inBatch ? journal : std::string());
                      if (said != ownPlace + "/history.xml.damaged" || moveAside(own, ".damaged") != said)
                          return 1;
                      if (!writeFileAtomic(own, "history after"))
                          return 2;
                      return files.commit() ? 0 : 3;
                  }),
                  0);
        EXPECT_EQ(listFiles(locked), std::vector<std::string>{"history.xml"});
        EXPECT_EQ(contents(own), "history after");
        EXPECT_EQ(contents(ownPlace + "/history.xml.damaged"), "damaged");
        // The place and the copy are the person's alone.
        EXPECT_EQ(rightsOf(ownPlace).mode, 0700u);
        EXPECT_EQ(rightsOf(ownPlace).uid, kPerson);
        EXPECT_EQ(rightsOf(ownPlace + "/history.xml.damaged").mode, 0600u);
        EXPECT_EQ(rightsOf(ownPlace + "/history.xml.damaged").uid, kPerson);
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
        ::unlink((ownPlace + "/history.xml.damaged").c_str());
    }
    // A place there that is not the person's alone is not written into.
    make(joinPath(locked, "history.xml"), "damaged", 0644, kPerson, kPersonGroup);
    ASSERT_EQ(::chown(ownPlace.c_str(), kColleague, kColleagueGroup), 0);
    EXPECT_EQ(w.asPerson([&] { return moveAside(joinPath(locked, "history.xml"), ".damaged").empty() ? 0 : 1; }), 0);
    EXPECT_EQ(listFiles(ownPlace), std::vector<std::string>{});

    for (const bool inBatch : {false, true}) {
        SCOPED_TRACE(inBatch ? "in a batch" : "alone");
        const BatchFiles batch(w, inBatch ? 11 : 10);
        make(batch.stock, "damaged", 0664, kColleague, kSharedGroup);
        const Rights rights = rightsOf(batch.stock);
        const int answer = w.asPerson([&] {
            FileBatch files(inBatch ? batch.journal : std::string());
            if (moveAside(batch.stock, ".damaged") != batch.stock + ".damaged")
                return 1;
            if (!writeFileAtomic(batch.stock, "stock after"))
                return 2;
            return files.commit() ? 0 : 3;
        });
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(contents(batch.stock), "stock after");
        EXPECT_EQ(rightsOf(batch.stock), rights);
        EXPECT_EQ(contents(batch.stock + ".damaged"), "damaged");
        // The copy is the person's, no more open than the file.
        const Rights aside = rightsOf(batch.stock + ".damaged");
        EXPECT_EQ(aside.uid, kPerson);
        EXPECT_EQ(aside.mode, 0644u);
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
        ::unlink((batch.stock + ".damaged").c_str());
    }
}

// A batch that would set a file aside alone, with nothing written in its
// place, would remove it: a file the person may only write into is
// refused at the commit with the true reason, whose it is or which group a
// file of theirs cannot have, and nothing changes.
TEST(InPlaceWrite, ASetAsideAloneOfAFileWrittenOnlyInPlaceSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    struct Alone {
        const char* what;
        unsigned folderMode;
        uid_t folderOwner;
        gid_t folderGroup;
        unsigned mode;
        uid_t owner;
        gid_t group;
        NotWritableBecause because;
    };
    const Alone cases[] = {
        {"a colleague's group file in a sticky shared folder", 01775, 0, kSharedGroup, 0664, kColleague,
         kSharedGroup, NotWritableBecause::OnlyInPlaceOwner},
        {"a colleague's file the person may write, in a folder of theirs", 0755, kPerson, kPersonGroup, 0666,
         kColleague, kColleagueGroup, NotWritableBecause::OnlyInPlaceOwner},
        {"the person's own file of a group they are not in", 0755, kPerson, kPersonGroup, 0664, kPerson,
         kColleagueGroup, NotWritableBecause::OnlyInPlaceGroup},
    };
    Workshop w;
    int run = 0;
    for (const Alone& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = w.home.file("alone" + std::to_string(++run));
        makeFolder(folder, c.folderMode, c.folderOwner, c.folderGroup);
        const std::string file = joinPath(folder, "history.xml");
        make(file, "damaged", c.mode, c.owner, c.group);
        const Rights before = rightsOf(file);
        const std::string journal = joinPath(w.own, "alone" + std::to_string(run) + ".journal");
        EXPECT_EQ(w.asPerson([&] {
                      FileBatch files(journal);
                      if (moveAside(file, ".damaged").empty())
                          return 1;
                      if (files.commit() || files.refusal() != WriteRefusal::NotWritable)
                          return 2;
                      return refusedFor(files.notWritableBecause());
                  }),
                  refusedFor(c.because));
        EXPECT_EQ(contents(file), "damaged");
        EXPECT_EQ(rightsOf(file), before);
        EXPECT_EQ(listFiles(folder), std::vector<std::string>{"history.xml"});
        EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
    }
}

// With no room to keep the copy (a kept copies' folder the person may not
// write), a file only a write in place could change is refused for that,
// and one they may not read for its own reason, whatever the room.
TEST(InPlaceWrite, NoRoomForTheCopyIsToldApartFromAFileThatDoesNotRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    makeFolder(w.kept(), 0700, 0, 0);
    const std::string locked = w.home.file("locked");
    makeFolder(locked, 0755, 0, 0);
    for (const auto& [mode, because] : {std::pair{0644u, NotWritableBecause::NoRoomForCopy},
                                        std::pair{0200u, NotWritableBecause::NotReadable}}) {
        SCOPED_TRACE(mode);
        const std::string file = joinPath(locked, "stock.xml");
        make(file, "before", mode, kPerson, kPersonGroup);
        EXPECT_EQ(w.asPerson([&] { return answerOf(writeFileAtomic(file, "after")); }), refusedFor(because));
        EXPECT_EQ(contents(file), "before");
    }
}

// A full drive: a write in place fails on the copy it keeps first, in the
// kept copies' folder (on a drive of its own, maybe), and says so, naming
// that folder; a write by a rename failed in the file's own folder, and
// names no other.
TEST(InPlaceWrite, AWriteThatFailsOnItsKeptCopyNamesTheKeptFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    const std::string locked = w.home.file("locked");
    makeFolder(locked, 0755, 0, 0);
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "by a rename");
        const std::string file = joinPath(inPlace ? locked : w.own, "stock.xml");
        make(file, "before", 0644, kPerson, kPersonGroup);
        EXPECT_EQ(w.asPerson([&] {
                      std::signal(SIGXFSZ, SIG_IGN);
                      const rlimit full{0, RLIM_INFINITY};
                      ::setrlimit(RLIMIT_FSIZE, &full);
                      const WriteResult written = writeFileAtomic(file, "after, longer than before");
                      if (written || written.error != EFBIG)
                          return 1;
                      return written.keptFolder == (inPlace ? keptCopiesFolder() : std::string()) ? 0 : 2;
                  }),
                  0);
        EXPECT_EQ(contents(file), "before");
        ::unlink(file.c_str());
    }
}

// What the start does with each record it finds: a live writer's and one
// its batch's journal still holds are left; a file that holds either
// content loses its copies without a word; one cut short by the write gets
// the old content back and is named; one that holds anything else was
// saved since: left, its copy kept and named once; one that is gone keeps
// its copy, named. What a dead writer left without a record goes.
TEST(InPlaceWrite, TheStartPutsBackOnlyWhatAKilledWriterCutShort)
{
    test::TempHome home;
    const std::string journal = home.file("batch.journal");
    const std::string id = std::to_string(test::goneProcessId()) + "-0123456789abcdef";
    struct Case {
        const char* what;
        const char* now; // what the file holds; null: gone
        bool live;
        const char* journalAs; // a batch's journal under that name: "" its own, ".damaged" set aside
        const char* after; // what the file holds after the start
        bool putBack;
        bool keptNamed;
        bool changedNamed;
        bool recordStays;
        bool copyStays;
    };
    const Case cases[] = {
        {"a live writer's", "ned bytes", true, nullptr, "ned bytes", false, false, false, true, true},
        {"the new content in place", "new bytes", false, nullptr, "new bytes", false, false, false, false, false},
        {"the old content still in place", "old bytes", false, nullptr, "old bytes", false, false, false, false, false},
        {"a byte of each at will: saved since", "ned bytes", false, nullptr, "ned bytes", false, false, true, false, true},
        {"cut short before its end was cut to length", "new bytes and", false, nullptr, "old bytes and", true, false, false,
         false, false},
        {"saved since", "new b", false, nullptr, "new b", false, false, true, false, true},
        {"the file gone", nullptr, false, nullptr, nullptr, false, true, false, true, true},
        {"a batch's whose journal lies there", "ned bytes", false, "", "ned bytes", false, false, false, true, true},
        // A journal set aside finishes nothing: the record acts.
        {"a batch's whose journal was set aside", "new bytes and", false, ".damaged", "old bytes and", true, false, false,
         false, false},
        // The person's own at its name that others may write is one no
        // start acts on: it holds all it may name until it is theirs alone.
        {"a batch's whose journal others may write", "new bytes and", false, "+w", "new bytes and", false, false, false,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = home.file("stock.xml");
        ASSERT_TRUE(writeFileAtomic(file, std::string(c.now && std::string(c.now).size() > 9 ? "old bytes and" : "old bytes")));
        if (c.journalAs) {
            const bool othersMayWrite = std::string(c.journalAs) == "+w";
            const std::string at = othersMayWrite ? journal : journal + c.journalAs;
            ASSERT_TRUE(writeFileAtomic(at, "sawrill file batch 5\nF\n" + id + "\n1\n"));
            if (othersMayWrite) {
                ASSERT_EQ(::chmod(at.c_str(), 0666), 0);
            }
        }
        // The old and new contents kept for the file, which then holds
        // `now`; the writer dead unless `live`.
        std::string stem;
        platform_tests::leaveWrite({file, "new bytes", c.now ? c.now : "", c.live, c.journalAs ? journal : "",
                                    c.journalAs ? id : ""},
                                   stem);
        if (!c.now)
            ::unlink(file.c_str());
        const InterruptedWrites found = restoreInterruptedWrites();
        EXPECT_EQ(found.putBack, c.putBack ? std::vector<std::string>{file} : std::vector<std::string>{});
        EXPECT_EQ(found.kept, c.keptNamed ? std::vector<std::string>{file + ": " + keptOldOf(stem)}
                                          : std::vector<std::string>{});
        EXPECT_EQ(found.changed, c.changedNamed ? std::vector<std::string>{file + ": " + keptOldOf(stem)}
                                                : std::vector<std::string>{});
        EXPECT_EQ(contents(file), c.after ? c.after : "(none)");
        EXPECT_EQ(fileExists(keptRecordOf(stem)), c.recordStays);
        EXPECT_EQ(fileExists(keptOldOf(stem)), c.copyStays);
        // Said once: the next start has nothing to say of it.
        if (!c.live && !c.journalAs && c.now) {
            EXPECT_TRUE(restoreInterruptedWrites().empty());
        }
        dropKept(stem);
        ::unlink((stem + ".told").c_str());
        ::unlink(journal.c_str());
        ::unlink((journal + ".damaged").c_str());
    }
    // Left without a record, whatever process id its name has (the start's
    // own among them): a dead writer's temporary and copy go. A live
    // writer's stem keeps its record locked, and stays.
    const std::string folder = keptCopiesFolder();
    for (const long long pid : {test::goneProcessId(), static_cast<long long>(::getpid())})
        for (const char* kind : {".new", ".old"})
            ASSERT_TRUE(writeFileAtomic(joinPath(folder, std::to_string(pid) + "-0123456789abcdef" + kind), "x"));
    const std::string live = newKeptStem();
    ASSERT_TRUE(writeFileAtomic(keptNewOf(live), "x"));
    EXPECT_TRUE(restoreInterruptedWrites().empty());
    removeKeptLeftovers({});
    const std::string name = extractFileName(live);
    EXPECT_EQ(listFiles(folder), (std::vector<std::string>{name + ".new", name + ".record"}));
    dropKept(live);
}

// A kept old content that does not read as its record says, over a file
// its write cut short: nothing is put back, and the start names the file
// alone, neither that copy as the earlier content nor the record it
// renames.
TEST(InPlaceWrite, AKeptCopyThatDoesNotMatchItsRecordIsNotNamedAsTheEarlierContent)
{
    test::TempHome home;
    const std::string file = home.file("stock.xml");
    ASSERT_TRUE(writeFileAtomic(file, "old bytes and"));
    std::string stem;
    platform_tests::leaveWrite({file, "new bytes", "new bytes and"}, stem);
    std::ofstream(keptOldOf(stem), std::ios::trunc) << "old bytes, damaged";
    const InterruptedWrites found = restoreInterruptedWrites();
    EXPECT_EQ(found.changed, std::vector<std::string>{file});
    EXPECT_EQ(found.putBack, std::vector<std::string>{});
    EXPECT_EQ(contents(file), "new bytes and");
    EXPECT_TRUE(fileExists(stem + ".told"));
    EXPECT_TRUE(fileExists(keptOldOf(stem)));
    dropKept(stem);
    ::unlink((stem + ".told").c_str());
}

// A save in place removes each of its kept files (the record, the old and
// the new content) once.
TEST(InPlaceWrite, ASaveInPlaceRemovesEachOfItsFilesOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop w;
    const std::string file = w.sharedStock();
    make(file, "stock before", 0664, kColleague, kSharedGroup);
    EXPECT_EQ(w.asPerson([&] {
                  std::map<std::string, int> unlinks;
                  g_unlinks = &unlinks;
                  const bool written = writeFileAtomic(file, "stock after");
                  g_unlinks = nullptr;
                  if (!written)
                      return 1;
                  int kept = 0;
                  for (const auto& [path, times] : unlinks) {
                      if (!isKeptFile(path))
                          continue;
                      if (times != 1)
                          return 2;
                      ++kept;
                  }
                  return kept == 3 ? 0 : 3;
              }),
              0);
    EXPECT_EQ(contents(file), "stock after");
    EXPECT_EQ(listFiles(w.kept()), std::vector<std::string>{});
}

} // namespace in_place_tests
