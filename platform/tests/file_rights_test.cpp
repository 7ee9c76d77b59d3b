// A save replaces a file with a new one: the new one keeps who may read and
// write it (its mode, owner and group), whichever writer makes it, and what
// is written on the way there is never readable by more than the file it
// replaces.

#include "platform/file_batch.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/registry.h"
#include "platform/tests/as_person.h"
#include "platform/tests/rights_seen.h"
#include "platform/tests/temp_home.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

using platform_tests::answerOf;
using platform_tests::kPerson;
using platform_tests::kPersonGroup;
using platform_tests::kSharedGroup;
using platform_tests::aclOf;
using platform_tests::Rights;
using platform_tests::rightsOf;

// A user and group every system has, neither root's, beside the person and
// the workshop's group (users).
constexpr uid_t kOtherUser = 1;  // daemon
constexpr gid_t kOtherGroup = 1; // daemon

void makeFile(const std::string& path, const std::string& bytes, const Rights& rights)
{
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    ASSERT_EQ(::chown(path.c_str(), rights.uid, rights.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), rights.mode), 0);
}

// 0, or the errno of a file system that refuses it.
int setAcl(const std::string& path, const char* text)
{
    acl_t acl = acl_from_text(text);
    if (!acl)
        return EINVAL;
    const int done = acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl);
    const int error = errno;
    acl_free(acl);
    return done == 0 ? 0 : error;
}

bool aclsUnsupported(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

// Gives `to` the rights of `from` as far as this process may: its owner and
// group, its mode and its ACL.
void mirrorRights(const std::string& from, const std::string& to)
{
    struct stat st;
    if (::stat(from.c_str(), &st) != 0)
        return;
    if (::chown(to.c_str(), st.st_uid, st.st_gid) != 0 && ::chown(to.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) {
        // Not this person's to give: the mode alone.
    }
    ::chmod(to.c_str(), st.st_mode & 07777);
    if (acl_t acl = acl_get_file(from.c_str(), ACL_TYPE_ACCESS)) {
        acl_set_file(to.c_str(), ACL_TYPE_ACCESS, acl);
        acl_free(acl);
    }
}

// A user's own state folder, where their kept copies go while a file is
// written in place: made for them in the test's home, as their own home
// holds one. Named by XDG_STATE_HOME in their process.
std::string stateFolderOf(uid_t uid, gid_t gid)
{
    const std::string folder = joinPath(homeFolder(), "state of " + std::to_string(uid));
    makeFolders(folder);
    EXPECT_EQ(::chown(folder.c_str(), uid, gid), 0);
    EXPECT_EQ(::chmod(folder.c_str(), 0700), 0);
    return folder;
}

// Runs `what` as the person (one of users unless told) in a child
// process, in their own state folder; its answer (0 to 97) is the child's
// exit status.
int asPerson(const std::function<int()>& what, bool ofUsers = true)
{
    return platform_tests::runAsPerson(stateFolderOf(kPerson, kPersonGroup), what, ofUsers);
}

// The write leftovers in a folder: a batch's temporaries before its commit.
std::vector<std::string> temporariesIn(const std::string& folder)
{
    std::vector<std::string> found;
    for (const std::string& name : listFiles(folder))
        if (isWriteLeftoverName(name))
            found.push_back(joinPath(folder, name));
    return found;
}

// What lies in this process's kept copies' folder: new contents waiting
// to be written in place, kept old contents and their records.
std::vector<std::string> keptFiles()
{
    std::vector<std::string> found;
    for (const std::string& name : listFiles(keptCopiesFolder()))
        found.push_back(joinPath(keptCopiesFolder(), name));
    return found;
}

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

// Every writer that replaces a file, writing `bytes` to the name given.
struct Writer {
    const char* what;
    std::function<WriteResult(const std::string& path, const std::string& bytes)> write;
};

// A batch's commit as a write's result: its refusal and the file it names.
WriteResult committed(FileBatch& batch)
{
    std::string failed;
    if (batch.commit(&failed))
        return WriteResult(true);
    WriteResult result = WriteResult::refused(batch.refusal(), failed);
    result.because = batch.notWritableBecause();
    return result;
}

std::vector<Writer> writers(const test::TempHome& home)
{
    return {
        {"writeFileAtomic", [](const std::string& path, const std::string& bytes) {
             return writeFileAtomic(path, bytes);
         }},
        {"placeFile", [](const std::string& path, const std::string& bytes) {
             const std::string temporary = temporaryNameFor(path);
             if (!createFileExclusive(temporary))
                 return WriteResult();
             FILE* file = std::fopen(temporary.c_str(), "wb");
             const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
             if (file)
                 std::fclose(file);
             return written ? placeFile(temporary, path) : WriteResult();
         }},
        {"copyFile over it", [&home](const std::string& path, const std::string& bytes) {
             // The original is as open as the file it replaces.
             const std::string from = home.file("copied from");
             if (!writeFileAtomic(from, bytes))
                 return WriteResult();
             mirrorRights(path, from);
             const WriteResult copied = copyFile(from, path, false);
             deleteFile(from);
             return copied;
         }},
        {"a file batch's commit", [&home](const std::string& path, const std::string& bytes) {
             FileBatch batch(home.file("batch.journal"));
             if (const WriteResult prepared = writeFileAtomic(path, bytes); !prepared)
                 return prepared;
             // Its temporary waits beside the file for the commit (or, for a
             // file written in place, in the kept copies' folder), private to
             // its writer until then: the commit gives it the rights.
             // (The record its writer holds from then on is empty.)
             auto waiting = temporariesIn(extractFilePath(linkedFile(path).path));
             for (const std::string& kept : keptFiles())
                 if (extractFileExt(kept) != ".record")
                     waiting.push_back(kept);
             EXPECT_EQ(waiting.size(), 1u);
             for (const std::string& temporary : waiting) {
                 const Rights rights = rightsOf(temporary);
                 EXPECT_EQ(rights, (Rights{0600, ::geteuid(), rights.gid})) << temporary;
                 if (rights != Rights{0600, ::geteuid(), rights.gid})
                     return WriteResult();
             }
             return committed(batch);
         }},
        {"a file batch put back from copies", [&home](const std::string& path, const std::string& bytes) {
             // The old content is kept as a copy and renamed back over the
             // file when a rename fails: the old rights with it.
             std::string old;
             if (!readFile(path, old))
                 return WriteResult();
             keepFileBatchCopies(true);
             {
                 FileBatch batch(home.file("batch.journal"));
                 EXPECT_TRUE(writeFileAtomic(path, bytes));
                 EXPECT_TRUE(writeFileAtomic(home.file("other.xml"), "other"));
                 refuseFileBatchRename(2);
                 EXPECT_FALSE(batch.commit());
                 EXPECT_TRUE(batch.unchanged());
             }
             refuseFileBatchRename(0);
             keepFileBatchCopies(false);
             std::string now;
             EXPECT_TRUE(readFile(path, now) && now == old);
             deleteFile(home.file("other.xml"));
             return WriteResult(true);
         }},
        {"the settings store", [](const std::string& path, const std::string& bytes) {
             // Its own file, the case's file made its store: settings it
             // reads, written in place.
             {
                 std::ofstream settings(path, std::ios::binary | std::ios::trunc);
                 settings << "<?xml version=\"1.0\"?>\n<settings/>\n";
             }
             const std::string store = Registry::storePath();
             makeFolders(extractFilePath(store));
             ::unlink(store.c_str());
             if (::symlink(path.c_str(), store.c_str()) != 0)
                 return WriteResult();
             bool written = false;
             {
                 Registry reg;
                 written = reg.openKey("Software\\Brenvik\\Sawrill\\5.9", true);
                 if (written)
                     reg.writeString("Saved", bytes);
                 reg.closeKey();
             }
             written = written && Registry::flush();
             ::unlink(store.c_str());
             return WriteResult(written);
         }},
    };
}

} // namespace

// The table: a private file, a workshop's shared file of another user and
// group, each named directly and through a link, by every writer. The new
// file keeps the mode, the owner and the group; the link stays a link.
TEST(FileRights, EveryWriterKeepsTheModeOwnerAndGroupOfTheFileItReplaces)
{
    test::TempHome home;
    ASSERT_TRUE(makeFolders(home.file("shared")));
    struct Case {
        const char* what;
        Rights rights;
        bool throughLink;
    };
    const Case cases[] = {
        {"a private file", {0600, 0, 0}, false},
        {"a shared file of another user and group", {0664, kOtherUser, kSharedGroup}, false},
        {"a private file through a link", {0600, 0, 0}, true},
        {"a shared file through a link", {0664, kOtherUser, kSharedGroup}, true},
        {"a file none may read", {0, kOtherUser, kOtherGroup}, false},
    };
    for (const Writer& writer : writers(home)) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
            const std::string file = home.file("shared/stock.xml");
            makeFile(file, "<old/>", c.rights);
            const std::string name = c.throughLink ? home.file("stock link.xml") : file;
            if (c.throughLink) {
                ASSERT_EQ(::symlink(file.c_str(), name.c_str()), 0);
            }
            EXPECT_TRUE(writer.write(name, "<new/>"));
            EXPECT_EQ(rightsOf(file), c.rights);
            EXPECT_EQ(std::filesystem::is_symlink(name), c.throughLink);
            EXPECT_EQ(temporariesIn(home.file("shared")), std::vector<std::string>{});
            ::unlink(name.c_str());
            ::unlink(file.c_str());
        }
    }
}

// A new file gets the mode the person's umask gives new files; a new copy
// is no more open than what it copies.
TEST(FileRights, ANewFileHasTheUsualModeAndANewCopyNoMoreThanItsOriginal)
{
    test::TempHome home;
    const ScopedUmask mask(027);
    for (const Writer& writer : writers(home)) {
        // These two replace a file that is there.
        const std::string what = writer.what;
        if (what == "a file batch put back from copies" || what == "the settings store")
            continue;
        SCOPED_TRACE(writer.what);
        const std::string file = home.file("new.xml");
        ASSERT_TRUE(writer.write(file, "new"));
        EXPECT_EQ(rightsOf(file).mode, 0640u);
        ::unlink(file.c_str());
    }
    makeFile(home.file("private.xml"), "private", {0600, 0, 0});
    ASSERT_TRUE(copyFile(home.file("private.xml"), home.file("backup.xml"), true));
    EXPECT_EQ(rightsOf(home.file("backup.xml")).mode, 0600u);
    makeFile(home.file("open.xml"), "open", {0666, 0, 0});
    ASSERT_TRUE(copyFile(home.file("open.xml"), home.file("open backup.xml"), true));
    EXPECT_EQ(rightsOf(home.file("open backup.xml")).mode, 0640u);
}

// A writer who is not root cannot give a file away, nor give it a group
// it is not one of: a rename would make the file the writer's, or of the
// writer's group. So such a file is written into itself, after its old
// content is kept: it keeps its owner, group, mode and inode, and nothing
// is left beside it or in the kept copies' folder. A file the writer may
// not write at all (root's, open to its group or to everyone only for
// reading) is refused: nothing of it changes.
TEST(FileRights, AWriterWhoCannotGiveBackTheOwnerOrGroupWritesIntoTheFile)
{
    test::TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const std::string shared = home.file("shared");
    ASSERT_TRUE(makeFolders(shared));
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const std::string state = stateFolderOf(kOtherUser, kOtherGroup);
    struct Case {
        const char* what;
        Rights before;
        bool member;
        bool throughLink;
        bool written;
    };
    const Case cases[] = {
        {"its own 0664, not of its group", {0664, kOtherUser, kSharedGroup}, false, false, true},
        {"its own 0660, not of its group", {0660, kOtherUser, kSharedGroup}, false, false, true},
        {"its own 0660, not of its group, through a link", {0660, kOtherUser, kSharedGroup}, false, true, true},
        {"root's 0664, one of its group", {0664, 0, kSharedGroup}, true, false, true},
        {"root's 0664, not of its group: refused", {0664, 0, kSharedGroup}, false, false, false},
        {"root's 0660, not of its group: refused", {0660, 0, kSharedGroup}, false, false, false},
        {"root's 0640, one of its group, through a link: refused", {0640, 0, kSharedGroup}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = joinPath(shared, "demand.xml");
        makeFile(file, "<old/>", c.before);
        struct stat before;
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const std::string name = c.throughLink ? joinPath(shared, "link.xml") : file;
        if (c.throughLink) {
            ASSERT_EQ(::symlink(file.c_str(), name.c_str()), 0);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {kOtherGroup, kSharedGroup};
            const bool became = ::setgroups(c.member ? 2 : 1, groups) == 0 && ::setgid(kOtherGroup) == 0 &&
                                ::setuid(kOtherUser) == 0;
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            const WriteResult written = became ? writeFileAtomic(name, "<new, longer than the old/>") : WriteResult();
            const bool keptNothing = listFiles(keptCopiesFolder()).empty();
            ::_exit(!keptNothing ? 3 : written ? 0 : written.refusal == WriteRefusal::NotWritable ? 2 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (c.written ? 0 : 2)) << status;
        std::string bytes;
        EXPECT_TRUE(readFile(file, bytes) && bytes == (c.written ? "<new, longer than the old/>" : "<old/>")) << bytes;
        EXPECT_EQ(rightsOf(file), c.before);
        struct stat after;
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(temporariesIn(shared), std::vector<std::string>{});
        ::unlink(name.c_str());
        ::unlink(file.c_str());
    }
}

namespace {

// A workshop as the tables below find it: a home and a shared folder
// (root:users 0775) the person may write in, and a settings folder the
// person's settings store may use. Root may write every file, so the saves
// are made by the person in a child process.
struct Workshop {
    test::TempHome home;
    std::string shared = home.file("shared");
    Workshop()
    {
        EXPECT_EQ(::chmod(home.path().c_str(), 0777), 0);
        EXPECT_TRUE(makeFolders(shared));
        EXPECT_EQ(::chown(shared.c_str(), 0, kSharedGroup), 0);
        EXPECT_EQ(::chmod(shared.c_str(), 0775), 0);
        const std::string settings = extractFilePath(Registry::storePath());
        EXPECT_TRUE(makeFolders(settings));
        EXPECT_EQ(::chmod(home.file(".config").c_str(), 0777), 0);
        EXPECT_EQ(::chmod(settings.c_str(), 0777), 0);
    }
};

// The writers of the table that write the name they are given once.
std::vector<Writer> savingWriters(const test::TempHome& home)
{
    std::vector<Writer> all = writers(home);
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const Writer& w) { return std::string(w.what) == "a file batch put back from copies"; }),
              all.end());
    return all;
}

// Every writer of a copy of `original`: its own writers writing the copy
// again (CopyTakesRightsOf), and copyFile, new or over an older, open copy.
std::vector<Writer> copiersOf(const Workshop& workshop, const std::string& original)
{
    std::vector<Writer> copiers;
    for (const Writer& writer : savingWriters(workshop.home)) {
        const std::string what = writer.what;
        // The original's own writers, writing the copy again.
        if (what == "the settings store" || what == "copyFile over it")
            continue;
        copiers.push_back({writer.what, [original, write = writer.write](const std::string& copy, const std::string&) {
                               const CopyTakesRightsOf rights(copy, original);
                               return write(copy, "<copy/>");
                           }});
    }
    copiers.push_back({"copyFile, a new copy", [original](const std::string& copy, const std::string&) {
                           return copyFile(original, copy, true);
                       }});
    // The copy a damaged file is set aside as where it may not be renamed
    // away, taken to the copy's name.
    copiers.push_back({"moveAside's copy", [original](const std::string& copy, const std::string&) {
                           const std::string aside = moveAside(original, ".damaged");
                           return WriteResult(!aside.empty() && renameFile(aside, copy));
                       }});
    copiers.push_back({"copyFile over an older, open copy", [original](const std::string& copy, const std::string&) {
                           if (!writeFileAtomic(copy, "<older copy/>") || ::chmod(copy.c_str(), 0666) != 0)
                               return WriteResult();
                           return copyFile(original, copy, false);
                       }});
    return copiers;
}

} // namespace

// The table of what a save may replace, as an ordinary user of a shared
// workshop folder makes it: a file the person may not write (made read-only,
// a colleague's, root's) is refused before anything is written, and nothing
// of it changes; a file the person may write through its group is saved,
// its mode and group kept; an access ACL is kept entry by entry.
TEST(FileRights, ASaveReplacesOnlyAFileItsPersonMayWriteAndKeepsItsAcl)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop workshop;
    constexpr const char* kAcl = "user::rw-,user:1:r--,group::---,mask::r--,other::---";
    constexpr auto none = NotWritableBecause::None;
    struct Situation {
        const char* what;
        Rights before;
        const char* acl; // an access ACL given after the mode, or none
        bool written;
        NotWritableBecause because;
        Rights after;
    };
    const Situation situations[] = {
        {"the person's own file made read-only", {0444, kPerson, kPersonGroup}, nullptr, false,
         NotWritableBecause::ReadOnly, {0444, kPerson, kPersonGroup}},
        {"a colleague's file in the shared folder", {0644, kOtherUser, kSharedGroup}, nullptr, false,
         NotWritableBecause::OtherUsers, {0644, kOtherUser, kSharedGroup}},
        {"root's file", {0644, 0, 0}, nullptr, false, NotWritableBecause::OtherUsers, {0644, 0, 0}},
        {"a shared file the group may write, written in place", {0664, kOtherUser, kSharedGroup}, nullptr, true,
         none, {0664, kOtherUser, kSharedGroup}},
        {"the person's file with an access ACL", {0640, kPerson, kSharedGroup}, kAcl, true, none,
         {0640, kPerson, kSharedGroup}},
    };
    for (const Writer& writer : savingWriters(workshop.home)) {
        for (const Situation& s : situations) {
            SCOPED_TRACE(std::string(writer.what) + ", " + s.what);
            const std::string file = joinPath(workshop.shared, "stock.xml");
            makeFile(file, "<old/>", s.before);
            if (s.acl) {
                const int error = setAcl(file, s.acl);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            const std::string aclBefore = aclOf(file);
            const int answer = asPerson([&] { return answerOf(writer.write(file, "<new/>")); });
            const bool settings = std::string(writer.what) == "the settings store";
            if (s.written) {
                EXPECT_EQ(answer, 0);
            } else {
                // The settings store says no more than that it was not saved.
                EXPECT_EQ(answer, settings ? 1 : 10 + static_cast<int>(s.because));
            }
            std::string bytes;
            EXPECT_TRUE(readFile(file, bytes));
            EXPECT_EQ(bytes != "<old/>", s.written) << bytes;
            EXPECT_EQ(rightsOf(file), s.after);
            EXPECT_EQ(aclOf(file), aclBefore);
            EXPECT_EQ(temporariesIn(workshop.shared), std::vector<std::string>{});
            ::unlink(file.c_str());
        }
    }
}

// Every copy of a file is no more open than the file: a backup its own
// writer writes again (CopyTakesRightsOf), by each writer, and a copy, new
// or over an older, more open copy, takes the original's mode, group and
// ACL, whatever the person's umask gives new files.
TEST(FileRights, EveryBackupAndCopyIsNoMoreOpenThanItsOriginal)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the copies are made by another user, which only root may start";
    Workshop workshop;
    struct Original {
        const char* what;
        Rights rights;
        const char* acl;
    };
    const Original originals[] = {
        {"a private file", {0600, kPerson, kPersonGroup}, nullptr},
        {"a file of the workshop's group", {0640, kPerson, kSharedGroup}, nullptr},
        {"a file with an access ACL", {0640, kPerson, kSharedGroup},
         "user::rw-,user:1:r--,group::---,mask::r--,other::---"},
    };
    const std::vector<Writer> copiers = copiersOf(workshop, joinPath(workshop.shared, "stock.xml"));
    const std::string backups = joinPath(workshop.shared, "backup");
    ASSERT_TRUE(makeFolders(backups));
    ASSERT_EQ(::chown(backups.c_str(), kPerson, kSharedGroup), 0);
    for (const Writer& copier : copiers) {
        for (const Original& o : originals) {
            SCOPED_TRACE(std::string(copier.what) + ", " + o.what);
            const std::string original = joinPath(workshop.shared, "stock.xml");
            makeFile(original, "<stock/>", o.rights);
            if (o.acl) {
                const int error = setAcl(original, o.acl);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            const std::string copy = joinPath(backups, "stock 2026.xml");
            EXPECT_EQ(asPerson([&] { return answerOf(copier.write(copy, {})); }), 0);
            EXPECT_EQ(rightsOf(copy), o.rights);
            EXPECT_EQ(aclOf(copy), aclOf(original));
            EXPECT_EQ(temporariesIn(backups), std::vector<std::string>{});
            ::unlink(copy.c_str());
            ::unlink(original.c_str());
        }
    }
}

// Inside a batch the rights are given at the commit, under the locks, from
// each file as it is then: a file narrowed while the batch waited keeps its
// narrower mode; one made read-only refuses the whole batch, every file as
// it was and no temporary left.
TEST(FileRights, ABatchGivesTheRightsAndAsksAtItsCommit)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop workshop;
    const std::string stock = joinPath(workshop.shared, "stock.xml");
    const std::string history = joinPath(workshop.shared, "history.xml");
    const std::string journal = joinPath(workshop.shared, "batch.journal");
    struct Case {
        const char* what;
        unsigned narrowedTo;
        int answer;
        Rights after;
        const char* bytes;
    };
    const Case cases[] = {
        {"narrowed to private", 0600, 0, {0600, kPerson, kSharedGroup}, "<new/>"},
        {"made read-only", 0444, 10 + static_cast<int>(NotWritableBecause::ReadOnly),
         {0444, kPerson, kSharedGroup}, "<old/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFile(stock, "<old/>", {0644, kPerson, kSharedGroup});
        makeFile(history, "<old/>", {0644, kPerson, kSharedGroup});
        const int answer = asPerson([&] {
            FileBatch batch(journal);
            if (!writeFileAtomic(history, "<new/>") || !writeFileAtomic(stock, "<new/>"))
                return 1;
            // The person (or another window of theirs) changes the stock's
            // rights while the batch waits.
            if (::chmod(stock.c_str(), c.narrowedTo) != 0)
                return 2;
            const WriteResult result = committed(batch);
            if (!result.written && result.path != stock)
                return 3;
            return answerOf(result);
        });
        EXPECT_EQ(answer, c.answer);
        std::string bytes;
        EXPECT_TRUE(readFile(stock, bytes) && bytes == c.bytes) << bytes;
        EXPECT_TRUE(readFile(history, bytes) && bytes == c.bytes) << bytes;
        EXPECT_EQ(rightsOf(stock), c.after);
        EXPECT_EQ(rightsOf(history), (Rights{0644, kPerson, kSharedGroup}));
        EXPECT_EQ(temporariesIn(workshop.shared), std::vector<std::string>{});
        EXPECT_FALSE(pathExists(journal));
        ::unlink(stock.c_str());
        ::unlink(history.c_str());
    }
}

// A drive that keeps no ACLs cannot keep a file's: the new file is no more
// open than the old one was (the owning group gets what its own entry gave
// it, not the ACL's mask), and the file is named once for the person to be
// told, by every writer.
TEST(FileRights, AnAclThatCannotBeKeptLeavesTheFileNoMoreOpenAndIsToldOnce)
{
    test::TempHome home;
    for (const Writer& writer : savingWriters(home)) {
        if (std::string(writer.what) == "the settings store")
            continue;
        SCOPED_TRACE(writer.what);
        const std::string file = home.file("stock.xml");
        makeFile(file, "<old/>", {0640, ::geteuid(), ::getegid()});
        const int error = setAcl(file, "user::rw-,user:1:r--,group::---,mask::r--,other::---");
        if (aclsUnsupported(error))
            GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
        ASSERT_EQ(error, 0);
        keepNoAcls(true);
        const WriteResult written = writer.write(file, "<new/>");
        keepNoAcls(false);
        EXPECT_TRUE(written);
        EXPECT_EQ(rightsOf(file).mode, 0600u);
        EXPECT_EQ(aclOf(file), "user::rw-,group::---,other::---");
        const std::string what = writer.what;
        if (what != "a file batch's commit") {
            EXPECT_TRUE(written.aclDropped);
        }
        EXPECT_EQ(takeAclsNotKept(), std::vector<std::string>{file});
        EXPECT_EQ(takeAclsNotKept(), std::vector<std::string>{});
        ::unlink(file.c_str());
    }
}

namespace {

// People of the workshop beside the person who saves, as the system sees
// them: what each may do with a file is asked of the system itself, with
// that person's rights.
struct Someone {
    const char* who;
    uid_t uid;
    std::vector<gid_t> groups; // the first its own
};

const Someone kEveryoneElse[] = {
    {"daemon, a member of users", kOtherUser, {kOtherGroup, kSharedGroup}},
    {"sys, a member of users", 3, {3, kSharedGroup}},
    {"nobody", 65534, {65534}},
};

// What `someone` may do with the file: 4 read, 2 write, 1 execute.
int mayDo(const std::string& path, const Someone& someone)
{
    return platform_tests::inThreadAs(someone.uid, someone.groups, [&] {
        return (::access(path.c_str(), R_OK) == 0 ? 4 : 0) | (::access(path.c_str(), W_OK) == 0 ? 2 : 0) |
               (::access(path.c_str(), X_OK) == 0 ? 1 : 0);
    });
}

std::vector<int> whatEveryoneElseMayDo(const std::string& path)
{
    std::vector<int> rights;
    for (const Someone& someone : kEveryoneElse)
        rights.push_back(mayDo(path, someone));
    return rights;
}

// Nobody may do more with `after` than with `before` (rights as above).
void expectNoMoreForAnyone(const std::vector<int>& before, const std::vector<int>& after)
{
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i] & ~before[i], 0) << kEveryoneElse[i].who << " may now do " << after[i] << " where "
                                            << before[i] << " before";
}

// 0, or the errno of a file system that refuses it. The mask is
// calculated, as setfacl does.
int setDefaultAcl(const std::string& folder, const char* text)
{
    acl_t acl = acl_from_text(text);
    if (!acl)
        return EINVAL;
    const int done = acl_calc_mask(&acl) == 0 ? acl_set_file(folder.c_str(), ACL_TYPE_DEFAULT, acl) : -1;
    const int error = errno;
    acl_free(acl);
    return done == 0 ? 0 : error;
}

// The writers of a data file: all but the settings store, whose case makes
// the file (as plain settings) before the store writes it.
std::vector<Writer> fileWriters(const test::TempHome& home)
{
    std::vector<Writer> all = savingWriters(home);
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const Writer& w) { return std::string(w.what) == "the settings store"; }),
              all.end());
    return all;
}

} // namespace

// A backup put back over its file (the stock history's Restore) is content
// only: the file keeps its own mode, group and ACL, whatever the backup's
// were (every backup an older version made is 0644). With no file there
// the backup is copied as any new copy is.
TEST(FileRights, ARestoreKeepsTheRightsOfTheFileItPutsBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the restores are made by another user, which only root may start";
    Workshop workshop;
    struct Case {
        const char* what;
        bool there;
        Rights live;
        const char* acl;
        Rights backup;
        Rights after;
    };
    constexpr const char* kAcl = "user::rw-,user:1:r--,group::---,mask::r--,other::---";
    const Case cases[] = {
        {"a stock made private since", true, {0600, kPerson, kPersonGroup}, nullptr, {0644, kPerson, kPersonGroup},
         {0600, kPerson, kPersonGroup}},
        {"a stock of the workshop's group with an ACL", true, {0640, kPerson, kSharedGroup}, kAcl,
         {0644, kPerson, kPersonGroup}, {0640, kPerson, kSharedGroup}},
        {"no stock there, a private backup", false, {}, nullptr, {0600, kPerson, kPersonGroup},
         {0600, kPerson, kPersonGroup}},
    };
    const std::string stock = joinPath(workshop.shared, "stock2d.xml");
    const std::string backup = joinPath(workshop.shared, "stock2d_2017_1_15_9_5_30.xml");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFile(backup, "<backup/>", c.backup);
        if (c.there) {
            makeFile(stock, "<live/>", c.live);
            if (c.acl) {
                const int error = setAcl(stock, c.acl);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
        }
        const std::string aclBefore = c.there ? aclOf(stock) : aclOf(backup);
        EXPECT_EQ(asPerson([&] { return answerOf(restoreFile(backup, stock)); }), 0);
        std::string bytes;
        EXPECT_TRUE(readFile(stock, bytes) && bytes == "<backup/>") << bytes;
        EXPECT_EQ(rightsOf(stock), c.after);
        EXPECT_EQ(aclOf(stock), aclBefore);
        EXPECT_EQ(temporariesIn(workshop.shared), std::vector<std::string>{});
        ::unlink(stock.c_str());
        ::unlink(backup.c_str());
    }
}

// A new file in a folder with a default ACL gets what the system gives a
// file made there (the umask does not count there), by every writer: the
// same mode and ACL as a file the person makes with open(2) beside it.
TEST(FileRights, ANewFileGetsWhatTheSystemGivesANewFileInItsFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the saves are made by another user, which only root may start";
    Workshop workshop;
    const std::string folder = joinPath(workshop.shared, "new");
    struct Case {
        const char* what;
        const char* defaultAcl; // none: the umask (022) counts
    };
    const Case cases[] = {
        {"a colleague named, everyone else kept out", "u::rwx,u:1:rw-,g::---,o::---"},
        {"no one named, the group may read", "u::rwx,g::r-x,o::---"},
        {"everyone may write, whatever the umask", "u::rw-,g::rw-,o::rw-"},
        {"a named group and a mask narrower than the group's entry", "u::rwx,g::rwx,g:100:r-x,m::r-x,o::---"},
        {"no default ACL", nullptr},
    };
    for (const Writer& writer : fileWriters(workshop.home)) {
        const std::string what = writer.what;
        if (what == "copyFile over it" || what == "a file batch put back from copies")
            continue; // they replace a file that is there
        for (const Case& c : cases) {
            SCOPED_TRACE(what + ", " + c.what);
            ASSERT_TRUE(makeFolders(folder));
            ASSERT_EQ(::chown(folder.c_str(), kPerson, kPersonGroup), 0);
            if (c.defaultAcl) {
                const int error = setDefaultAcl(folder, c.defaultAcl);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            const std::string file = joinPath(folder, "stock.xml");
            const std::string bySystem = joinPath(folder, "made by the system");
            EXPECT_EQ(asPerson([&] {
                          const int fd = ::open(bySystem.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                          if (fd < 0 || ::close(fd) != 0)
                              return 2;
                          return answerOf(writer.write(file, "<new/>"));
                      }),
                      0);
            EXPECT_EQ(rightsOf(file), rightsOf(bySystem));
            EXPECT_EQ(aclOf(file), aclOf(bySystem));
            EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{});
            std::filesystem::remove_all(folder);
        }
    }
}

// Where a copy or a save cannot keep the old file's owner, group or ACL,
// nobody may do more with the new file than with the old one, by every
// writer that reaches it: the old group's members (everyone else now),
// the old owner (one of the group or everyone else now), each user and
// group the ACL named (falling into the group or everyone else without
// it), and those an ACL names whose mask the umask empties (the system then
// looks past the ACL to the mode).
TEST(FileRights, WhereTheOwnerGroupOrAclCannotBeKeptNobodyGetsMore)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the writes are made by another user, which only root may start";
    Workshop workshop;
    const std::string backups = joinPath(workshop.shared, "backup");
    ASSERT_TRUE(makeFolders(backups));
    ASSERT_EQ(::chown(backups.c_str(), kPerson, kPersonGroup), 0);
    const std::string original = joinPath(workshop.shared, "stock.xml");
    struct Case {
        const char* what;
        bool copies; // written by the copiers, else saved over by the writers
        Rights rights;
        const char* acl;
        bool member;              // the person is one of users
        bool keepsNoAcls;         // the drive keeps none (the seam)
        const char* folderDefault; // the default ACL of the folder written in
    };
    const Case cases[] = {
        {"a 0604 file of users copied by its owner outside users", true, {0604, kPerson, kSharedGroup}, nullptr,
         false, false, nullptr},
        {"a colleague's file copied by a member of its group", true, {0460, kOtherUser, kSharedGroup}, nullptr,
         true, false, nullptr},
        {"a new copy whose mask the umask empties", true, {0624, kPerson, kPersonGroup},
         "user::rw-,user:1:rw-,group::r--,mask::-w-,other::r--", true, false, nullptr},
        {"a colleague's file whose ACL gives his own group more than him, copied by a member of its group", true,
         {0664, kOtherUser, kSharedGroup}, "user::rw-,group::rw-,group:1:rwx,mask::rwx,other::r--", true, false,
         nullptr},
        {"an ACL keeping a named user out, not kept", false, {0644, kPerson, kPersonGroup},
         "user::rw-,user:1:---,group::r--,mask::r--,other::r--", true, true, nullptr},
        {"an ACL not kept where the folder's default names another", false, {0640, kPerson, kPersonGroup},
         "user::rw-,user:1:r--,group::r--,mask::r--,other::---", true, true, "u::rwx,u:3:rw-,g::---,o::---"},
    };
    for (const Case& c : cases) {
        const std::vector<Writer> writers = c.copies ? copiersOf(workshop, original) : fileWriters(workshop.home);
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.what) + ", " + c.what);
            const std::string file = c.copies ? joinPath(backups, "stock 2026.xml") : original;
            const std::string folder = extractFilePath(file);
            if (c.folderDefault) {
                const int error = setDefaultAcl(folder, c.folderDefault);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            makeFile(original, "<old/>", c.rights);
            if (c.acl) {
                const int error = setAcl(original, c.acl);
                if (aclsUnsupported(error))
                    GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
                ASSERT_EQ(error, 0);
            }
            const std::vector<int> before = whatEveryoneElseMayDo(original);
            const int answer = asPerson(
                [&] {
                    keepNoAcls(c.keepsNoAcls);
                    return answerOf(writer.write(file, "<new/>"));
                },
                c.member);
            EXPECT_EQ(answer, 0);
            expectNoMoreForAnyone(before, whatEveryoneElseMayDo(file));
            EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{});
            ::acl_delete_def_file(folder.c_str());
            ::unlink(file.c_str());
            ::unlink(original.c_str());
        }
    }
}

// The Accept journal names its files and what they hold: its group and
// everyone else may read it only where they may read every one of them,
// and a default ACL of its folder gives nobody a way in.
TEST(FileRights, TheAcceptJournalIsNoMoreOpenThanTheFilesItNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the batches are committed by another user, which only root may start";
    Workshop workshop;
    const std::string folder = joinPath(workshop.shared, "work");
    const std::string stock = joinPath(folder, "stock2d.xml");
    const std::string history = joinPath(folder, "history2d.xml");
    const std::string journal = joinPath(folder, "accept.journal");
    struct Case {
        const char* what;
        Rights stock;
        const char* stockAcl;
        bool passesGroupOn;        // the folder's set-group-id bit
        const char* folderDefault; // its default ACL
        const char* journalAcl;    // the journal's, as it lies during the commit
    };
    const Case cases[] = {
        {"beside a private stock", {0600, kPerson, kPersonGroup}, nullptr, false, nullptr,
         "user::rw-,group::---,other::---"},
        {"beside files everyone may read", {0644, kPerson, kPersonGroup}, nullptr, false, nullptr,
         "user::rw-,group::r--,other::r--"},
        {"beside files of its group", {0640, kPerson, kSharedGroup}, nullptr, true, nullptr,
         "user::rw-,group::r--,other::---"},
        {"beside a stock whose ACL keeps a named user out", {0644, kPerson, kPersonGroup},
         "user::rw-,user:1:---,group::r--,mask::r--,other::r--", false, nullptr, "user::rw-,group::---,other::---"},
        {"in a folder whose default ACL names another", {0600, kPerson, kPersonGroup}, nullptr, false,
         "u::rwx,u:3:rw-,g::---,o::---", "user::rw-,group::---,other::---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(makeFolders(folder));
        ASSERT_EQ(::chown(folder.c_str(), kPerson, kSharedGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.passesGroupOn ? 02775 : 0775), 0);
        if (c.folderDefault) {
            const int error = setDefaultAcl(folder, c.folderDefault);
            if (aclsUnsupported(error))
                GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
            ASSERT_EQ(error, 0);
        }
        makeFile(stock, "<old/>", c.stock);
        makeFile(history, "<old/>", {c.stock.mode, kPerson, c.stock.gid});
        if (c.stockAcl) {
            const int error = setAcl(stock, c.stockAcl);
            if (aclsUnsupported(error))
                GTEST_SKIP() << "the temporary folder's file system keeps no ACLs";
            ASSERT_EQ(error, 0);
        }
        const int answer = asPerson([&] {
            FileBatch batch(journal);
            if (!writeFileAtomic(history, "<new/>") || !writeFileAtomic(stock, "<new/>"))
                return 1;
            // Right after the journal is written, before the first rename.
            std::string seen;
            runAfterFileBatchSteps(1, [&] { seen = aclOf(journal); });
            const int answer = answerOf(committed(batch));
            if (answer == 0 && seen != c.journalAcl)
                std::fprintf(stderr, "the journal's ACL: %s\n", seen.c_str());
            return answer != 0 ? answer : seen == c.journalAcl ? 0 : 3;
        });
        EXPECT_EQ(answer, 0) << "3: the journal's ACL was not " << c.journalAcl;
        EXPECT_FALSE(pathExists(journal));
        std::filesystem::remove_all(folder);
    }
}
