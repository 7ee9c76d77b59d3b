// A save replaces a file with a new one: the new one keeps who may read and
// write it (its mode, owner and group), whichever writer makes it, and what
// is written on the way there is never readable by more than the file it
// replaces.

#include "platform/file_batch.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Users and groups every system has: neither is root's.
constexpr uid_t kOtherUser = 1;    // daemon
constexpr gid_t kOtherGroup = 1;   // daemon
constexpr gid_t kSharedGroup = 100; // users

struct Rights {
    unsigned mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    bool operator==(const Rights&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rights& r)
{
    return out << std::oct << "0" << r.mode << std::dec << " " << r.uid << ":" << r.gid;
}

Rights rightsOf(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return Rights{0, static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
    return Rights{static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

void makeFile(const std::string& path, const std::string& bytes, const Rights& rights)
{
    ASSERT_TRUE(writeFileAtomic(path, bytes));
    ASSERT_EQ(::chown(path.c_str(), rights.uid, rights.gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), rights.mode), 0);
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
    std::function<bool(const std::string& path, const std::string& bytes)> write;
};

std::vector<Writer> writers(const test::TempHome& home)
{
    return {
        {"writeFileAtomic", [](const std::string& path, const std::string& bytes) {
             return bool(writeFileAtomic(path, bytes));
         }},
        {"placeFile", [](const std::string& path, const std::string& bytes) {
             const std::string temporary = temporaryNameFor(path);
             if (!createFileExclusive(temporary))
                 return false;
             FILE* file = std::fopen(temporary.c_str(), "wb");
             const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
             if (file)
                 std::fclose(file);
             return written && bool(placeFile(temporary, path));
         }},
        {"copyFile over it", [&home](const std::string& path, const std::string& bytes) {
             const std::string from = home.file("copied from");
             return writeFileAtomic(from, bytes) && copyFile(from, path, false) && deleteFile(from);
         }},
        {"a file batch's commit", [&home](const std::string& path, const std::string& bytes) {
             FileBatch batch(home.file("batch.journal"));
             if (!writeFileAtomic(path, bytes))
                 return false;
             // Its temporary waits beside the file for the commit, no more
             // readable than the file.
             const Rights before = rightsOf(path);
             const auto waiting = temporariesIn(extractFilePath(linkedFile(path).path));
             EXPECT_EQ(waiting.size(), 1u);
             for (const std::string& temporary : waiting) {
                 if (fileExists(path)) {
                     EXPECT_EQ(rightsOf(temporary).mode & ~before.mode, 0u) << temporary << " " << rightsOf(temporary);
                 }
             }
             return batch.commit();
         }},
        {"a file batch put back from copies", [&home](const std::string& path, const std::string& bytes) {
             // The old content is kept as a copy and renamed back over the
             // file when a rename fails: the old rights with it.
             std::string old;
             if (!readFile(path, old))
                 return false;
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
             return true;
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
                 return false;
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
             return written;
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

// A writer who is not root cannot give the file away: it becomes the
// writer's. The group stays where the writer is one of it; where not, the
// group's rights would go to the writer's own group, which gets no more than
// everyone else had. The save goes through all the same.
TEST(FileRights, AWriterWhoMayNotKeepTheGroupNeverWidensTheMode)
{
    test::TempHome home;
    ASSERT_EQ(::chmod(home.path().c_str(), 0755), 0);
    const std::string shared = home.file("shared");
    ASSERT_TRUE(makeFolders(shared));
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    struct Case {
        const char* what;
        unsigned mode;
        bool member;
        bool throughLink;
        Rights after;
    };
    const Case cases[] = {
        {"0664, not of its group", 0664, false, false, {0644, kOtherUser, kOtherGroup}},
        {"0660, not of its group", 0660, false, false, {0600, kOtherUser, kOtherGroup}},
        {"0660, not of its group, through a link", 0660, false, true, {0600, kOtherUser, kOtherGroup}},
        {"0664, one of its group", 0664, true, false, {0664, kOtherUser, kSharedGroup}},
        {"0640, one of its group, through a link", 0640, true, true, {0640, kOtherUser, kSharedGroup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = joinPath(shared, "demand.xml");
        makeFile(file, "<old/>", {c.mode, 0, kSharedGroup});
        const std::string name = c.throughLink ? joinPath(shared, "link.xml") : file;
        if (c.throughLink) {
            ASSERT_EQ(::symlink(file.c_str(), name.c_str()), 0);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {kOtherGroup, kSharedGroup};
            const bool became = ::setgroups(c.member ? 2 : 1, groups) == 0 && ::setgid(kOtherGroup) == 0 &&
                                ::setuid(kOtherUser) == 0;
            ::_exit(became && writeFileAtomic(name, "<new/>") ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::string bytes;
        EXPECT_TRUE(readFile(file, bytes) && bytes == "<new/>");
        EXPECT_EQ(rightsOf(file), c.after);
        ::unlink(name.c_str());
        ::unlink(file.c_str());
    }
}
