#include "platform/write_plan.h"

#include "platform/file_rights.h"
#include "platform/files.h"
#include "platform/in_place_write.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <sys/ioctl.h>

namespace platform {

namespace {

FileAttributes (*g_attributesForTests)(const std::string&) = nullptr;

// Whether this process may give a file of its own the group `gid`: root,
// or a member of it.
bool mayGiveGroup(gid_t gid)
{
    if (::geteuid() == 0 || ::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Whether this process may keep a file's set-user-ID and set-group-ID
// bits as it writes it (CAP_FSETID).
bool keepsSetIdBits()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return ::geteuid() == 0;
    return (data[CAP_TO_INDEX(CAP_FSETID)].effective & CAP_TO_MASK(CAP_FSETID)) != 0;
}

// Whether a write into the file itself would have the system clear its
// set-user-ID or set-group-ID bit. It clears them on a write (and on the
// cut to the new length) by anyone who may not keep them: the set-user-ID
// bit always; the set-group-ID bit where it is a true one (the group may
// run the file), and, as kernels since 6.2 do, where the writer is not of
// the file's group (older kernels keep it then: refused all the same).
bool writeClearsSetIdBits(const struct stat& st)
{
    const bool setUser = (st.st_mode & S_ISUID) != 0;
    const bool setGroup = (st.st_mode & S_ISGID) != 0 && ((st.st_mode & S_IXGRP) != 0 || !mayGiveGroup(st.st_gid));
    return (setUser || setGroup) && !keepsSetIdBits();
}

WritePlan refusedPlan(WritePlan plan, const std::string& named, NotWritableBecause because)
{
    plan.way = WriteWay::Refused;
    plan.refusal = notWritableRefusal(named, because);
    return plan;
}

// The folder a file lies in, as the system is asked about it.
std::string folderOf(const std::string& file)
{
    const std::string folder = extractFilePath(file);
    return folder.empty() ? std::string(".") : folder;
}

// What stands in the way of a rename over the file `st` in `folder`: the
// folder's write right, a sticky folder's owner rule, and the owner and
// group the new file takes from the file it replaces (a write over it), as
// root may give any owner and a member of the file's group that group.
// `newFileKeeps`: whether, with nothing to take them from (the file renamed
// away first), a new file of the writer's there would have them all the
// same; told where nothing stands in the way, from the same look at the
// folder.
NoRename renameMeets(const struct stat& st, uid_t self, const std::string& folder, bool& newFileKeeps)
{
    newFileKeeps = false;
    const bool root = self == 0;
    const bool owner = st.st_uid == self;
    struct stat dir;
    const bool folderThere = ::stat(folder.c_str(), &dir) == 0;
    if (!folderThere || ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return NoRename::FolderNotWritable;
    if ((dir.st_mode & S_ISVTX) && !root && !owner && dir.st_uid != self)
        return NoRename::StickyFolder;
    if (!owner && !root)
        return NoRename::OwnerNotKept;
    // A new file takes the writer's group, or its folder's where the
    // folder passes its group on; a member of the file's group may give
    // it back.
    const gid_t newGroup = (dir.st_mode & S_ISGID) ? dir.st_gid : ::getegid();
    if (newGroup != st.st_gid && !mayGiveGroup(st.st_gid))
        return NoRename::GroupNotKept;
    newFileKeeps = owner && newGroup == st.st_gid;
    return NoRename::None;
}

// The file's type, mode, owner and group and, in the same call, the
// attributes a write meets (append-only, immutable), where its file system
// says them: -1 with errno as stat(2) would set it.
struct FileLook {
    struct stat st {};
    FileAttributes attributes;
    bool attributesKnown = false;
};

int lookAt(const std::string& path, FileLook& look)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_TYPE | STATX_MODE | STATX_UID | STATX_GID, &sx) != 0) {
        if (errno != ENOSYS)
            return -1;
        return ::stat(path.c_str(), &look.st);
    }
    look.st.st_mode = sx.stx_mode;
    look.st.st_uid = sx.stx_uid;
    look.st.st_gid = sx.stx_gid;
    if ((sx.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0) {
        look.attributesKnown = true;
        look.attributes.appendOnly = (sx.stx_attributes & STATX_ATTR_APPEND) != 0;
        look.attributes.immutable = (sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
    }
    return 0;
}

// The attributes as the look at the file saw them; asked again only of a
// file system that does not say them that way (or through the tests' seam).
FileAttributes attributesOf(const std::string& path, const FileLook& look)
{
    if (look.attributesKnown && !g_attributesForTests)
        return look.attributes;
    return fileAttributes(path);
}

} // namespace

FileAttributes fileAttributes(const std::string& path)
{
    if (g_attributesForTests)
        return g_attributesForTests(path);
    FileAttributes attributes;
    // Asked of the name, never of an open file: opening it for reading
    // would need the read right, which a write-only file does not give,
    // and would wait on a pipe.
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), 0, 0, &sx) == 0 &&
        (sx.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE)) != 0) {
        attributes.appendOnly = (sx.stx_attributes & STATX_ATTR_APPEND) != 0;
        attributes.immutable = (sx.stx_attributes & STATX_ATTR_IMMUTABLE) != 0;
        return attributes;
    }
    // A file system that does not say them through statx: read from the
    // open file where this person may read it; else they stay unknown, and
    // the write itself says what stands in its way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return attributes;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        attributes.appendOnly = (flags & FS_APPEND_FL) != 0;
        attributes.immutable = (flags & FS_IMMUTABLE_FL) != 0;
    }
    ::close(fd);
    return attributes;
}

void setFileAttributesForTests(FileAttributes (*attributes)(const std::string& path))
{
    g_attributesForTests = attributes;
}

WritePlan planWrite(const std::string& path)
{
    WritePlan plan;
    const LinkedFile end = linkedFile(path);
    plan.target = end.path;
    if (!end.writable) {
        plan.way = WriteWay::Refused;
        plan.refusal = badLinkRefusal(path, end);
        return plan;
    }
    const std::string folder = folderOf(end.path);
    FileLook look;
    if (lookAt(end.path, look) != 0) {
        // A folder on the way that may not be entered hides whether the
        // file is there at all: nothing can be written there either.
        if (errno == EACCES)
            return refusedPlan(plan, path, NotWritableBecause::FolderNotSearchable);
        if (errno != ENOENT)
            return plan; // the write itself will say what stands in its way
        // A new file needs its folder: one that is not there is made by the
        // caller or fails with its own reason.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            if (errno == EROFS)
                return refusedPlan(plan, path, NotWritableBecause::ReadOnlyDrive);
            if (errno == EACCES || errno == EPERM)
                return refusedPlan(plan, path, NotWritableBecause::FolderNotWritable);
        }
        return plan;
    }
    const struct stat& st = look.st;
    if (!S_ISREG(st.st_mode))
        return plan;
    plan.exists = true;
    plan.mode = st.st_mode;
    const uid_t self = ::geteuid();
    const bool owner = st.st_uid == self;
    if (::faccessat(AT_FDCWD, end.path.c_str(), W_OK, AT_EACCESS) != 0) {
        switch (errno) {
        case EROFS: return refusedPlan(plan, path, NotWritableBecause::ReadOnlyDrive);
        case EACCES:
        case EPERM:
            if (attributesOf(end.path, look).immutable)
                return refusedPlan(plan, path, NotWritableBecause::Immutable);
            return refusedPlan(plan, path, owner ? NotWritableBecause::ReadOnly : NotWritableBecause::OtherUsers);
        default: return plan;
        }
    }
    // access(2) says yes to an append-only file, which only takes bytes at
    // its end, and to an immutable one for root.
    const FileAttributes attributes = attributesOf(end.path, look);
    if (attributes.immutable)
        return refusedPlan(plan, path, NotWritableBecause::Immutable);
    if (attributes.appendOnly)
        return refusedPlan(plan, path, NotWritableBecause::AppendOnly);

    plan.noRename = renameMeets(st, self, folder, plan.newFileKeepsOwnerAndGroup);
    if (plan.noRename == NoRename::None)
        return plan;
    // The copy is read from the file: one this person may write but not
    // read has none to keep, however much room there is.
    if (::faccessat(AT_FDCWD, end.path.c_str(), R_OK, AT_EACCESS) != 0)
        return refusedPlan(plan, path, NotWritableBecause::NotReadable);
    // Written into, the file would lose its set-id bits, which a save has
    // no business changing and a writer in place mostly could not give
    // back (it is not the file's owner): refused, saying why, before
    // anything is written, rather than leave the file with another mode.
    if (writeClearsSetIdBits(st))
        return refusedPlan(plan, path, NotWritableBecause::SetIdBits);
    if (!canKeepCopies())
        return refusedPlan(plan, path, NotWritableBecause::NoRoomForCopy);
    plan.way = WriteWay::InPlace;
    return plan;
}

bool renameAsideKeepsRights(const WritePlan& plan)
{
    return plan.way == WriteWay::Replace && plan.exists && plan.newFileKeepsOwnerAndGroup &&
           newFileHasRightsOf(plan.target, static_cast<mode_t>(plan.mode), folderOf(plan.target));
}

} // namespace platform
