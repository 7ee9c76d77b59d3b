#include "platform/file_rights.h"

#include "platform/files.h"

#include <acl/libacl.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The rights a written file gets: those of the file it replaces, of the
// original it copies, or of a new file. One rule throughout: nobody (the
// old owner, the old group's members, each user and group an ACL names,
// everyone else) may do more with the new file than with the old one.

namespace platform {

namespace {

// The files whose ACL could not be kept, not yet told.
std::vector<std::string> g_aclsNotKept;
bool g_keepNoAcls = false;

constexpr mode_t kRead = 4;

// Hands every entry of an ACL, with its kind, to `each`.
template <typename Each>
void forEachAclEntry(acl_t acl, Each each)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        if (acl_get_tag_type(entry, &tag) == 0)
            each(entry, tag);
    }
}

// What one entry gives, as mode bits (rwx).
mode_t entryBits(acl_entry_t entry)
{
    acl_permset_t permset;
    if (acl_get_permset(entry, &permset) != 0)
        return 0;
    return static_cast<mode_t>((acl_get_perm(permset, ACL_READ) == 1 ? 4 : 0) |
                               (acl_get_perm(permset, ACL_WRITE) == 1 ? 2 : 0) |
                               (acl_get_perm(permset, ACL_EXECUTE) == 1 ? 1 : 0));
}

// Gives one entry no more than `bits`.
void narrowEntry(acl_entry_t entry, mode_t bits)
{
    acl_permset_t permset;
    if (acl_get_permset(entry, &permset) != 0)
        return;
    if (!(bits & 4)) acl_delete_perm(permset, ACL_READ);
    if (!(bits & 2)) acl_delete_perm(permset, ACL_WRITE);
    if (!(bits & 1)) acl_delete_perm(permset, ACL_EXECUTE);
    acl_set_permset(entry, permset);
}

bool hasAclEntry(acl_t acl, acl_tag_t kind)
{
    bool found = false;
    forEachAclEntry(acl, [&](acl_entry_t, acl_tag_t tag) { found = found || tag == kind; });
    return found;
}

// What the entry of one kind that an ACL has once (its owner's, its owning
// group's, its mask, everyone else's) gives; nothing when it has none.
mode_t aclBits(acl_t acl, acl_tag_t kind)
{
    mode_t bits = 0;
    forEachAclEntry(acl, [&](acl_entry_t entry, acl_tag_t tag) {
        if (tag == kind)
            bits = entryBits(entry);
    });
    return bits;
}

void narrowAcl(acl_t acl, acl_tag_t kind, mode_t bits)
{
    forEachAclEntry(acl, [&](acl_entry_t entry, acl_tag_t tag) {
        if (tag == kind)
            narrowEntry(entry, bits);
    });
}

// The entry a mode's group bits stand for: the mask where the ACL has one.
acl_tag_t groupClassOf(acl_t acl)
{
    return hasAclEntry(acl, ACL_MASK) ? ACL_MASK : ACL_GROUP_OBJ;
}

// The mode a file with this ACL shows.
mode_t modeOfAcl(acl_t acl)
{
    return aclBits(acl, ACL_USER_OBJ) << 6 | aclBits(acl, groupClassOf(acl)) << 3 | aclBits(acl, ACL_OTHER);
}

// What the owning group's members get: its entry as the mask lets it.
mode_t owningGroupBits(acl_t acl)
{
    return aclBits(acl, ACL_GROUP_OBJ) & (hasAclEntry(acl, ACL_MASK) ? aclBits(acl, ACL_MASK) : 7);
}

// The least any user or group the ACL names may do (7 when it names none):
// each entry as the mask lets it. An empty mask the system passes over:
// with no group bits in the file's mode its ACL is not looked at, and the
// people it names get everyone else's rights.
mode_t leastNamedBits(acl_t acl)
{
    const bool masked = hasAclEntry(acl, ACL_MASK);
    const mode_t mask = masked ? aclBits(acl, ACL_MASK) : 7;
    const mode_t other = aclBits(acl, ACL_OTHER);
    mode_t least = 7;
    forEachAclEntry(acl, [&](acl_entry_t entry, acl_tag_t tag) {
        if (tag == ACL_USER || tag == ACL_GROUP)
            least &= masked && mask == 0 ? other : entryBits(entry) & mask;
    });
    return least;
}

// The plain mode that gives nobody more than the ACL: the owning group
// and everyone else no more than the least a user or group it names gets,
// for those people fall into one of the two without it.
mode_t plainModeFor(acl_t acl)
{
    const mode_t least = leastNamedBits(acl);
    return aclBits(acl, ACL_USER_OBJ) << 6 | (owningGroupBits(acl) & least) << 3 | (aclBits(acl, ACL_OTHER) & least);
}

// A named user entry for the file's old owner, who is the owner no more:
// no more than the owner had.
void narrowNamedUser(acl_t acl, uid_t uid, mode_t bits)
{
    forEachAclEntry(acl, [&](acl_entry_t entry, acl_tag_t tag) {
        if (tag != ACL_USER)
            return;
        if (void* qualifier = acl_get_qualifier(entry)) {
            if (*static_cast<uid_t*>(qualifier) == uid)
                narrowEntry(entry, bits);
            acl_free(qualifier);
        }
    });
}

// The groups the system counts `uid` a member of: its own and those the
// group database lists it in. Unknown (a number without a name) is empty,
// and `known` false.
std::vector<gid_t> groupsOfUser(uid_t uid, bool& known)
{
    known = false;
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    std::vector<gid_t> groups(64);
    int count = static_cast<int>(groups.size());
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return {};
    }
    groups.resize(static_cast<size_t>(count));
    known = true;
    return groups;
}

// Each named group entry that reaches `uid` (every one where the user's
// groups are not known) no more than `bits`.
void narrowNamedGroupsOf(acl_t acl, uid_t uid, mode_t bits)
{
    bool known = false;
    const std::vector<gid_t> groups = groupsOfUser(uid, known);
    forEachAclEntry(acl, [&](acl_entry_t entry, acl_tag_t tag) {
        if (tag != ACL_GROUP)
            return;
        bool member = !known;
        if (void* qualifier = acl_get_qualifier(entry)) {
            member = member || std::find(groups.begin(), groups.end(), *static_cast<gid_t*>(qualifier)) != groups.end();
            acl_free(qualifier);
        }
        if (member)
            narrowEntry(entry, bits);
    });
}

// The access ACL the system gives a file made in `folder` with the mode
// `mode` asked: the folder's default ACL, its owner's, mask's (else the
// owning group's) and everyone else's entries no more than the mode asks.
// The umask does not count where a folder has one. Null where it has none.
acl_t newFileAcl(const std::string& folder, mode_t mode)
{
    acl_t acl = acl_get_file(folder.empty() ? "." : folder.c_str(), ACL_TYPE_DEFAULT);
    if (!acl)
        return nullptr; // its drive keeps none
    if (acl_entries(acl) <= 0) {
        acl_free(acl);
        return nullptr;
    }
    narrowAcl(acl, ACL_USER_OBJ, mode >> 6 & 7);
    narrowAcl(acl, groupClassOf(acl), mode >> 3 & 7);
    narrowAcl(acl, ACL_OTHER, mode & 7);
    return acl;
}

// The mode a new file made in `folder` with the mode `mode` asked gets.
mode_t newFileMode(const std::string& folder, mode_t mode)
{
    if (acl_t acl = newFileAcl(folder, mode)) {
        const mode_t made = modeOfAcl(acl);
        acl_free(acl);
        return made;
    }
    return mode & 0777 & ~currentUmask();
}

// The folder the open file lies in, as the system names it; that of
// `fallback` where it cannot say.
std::string folderOfOpenFile(int fd, const std::string& fallback)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link, path.data(), path.size());
    if (n > 0 && static_cast<size_t>(n) < path.size() && path.front() == kPathSeparator) {
        path.resize(static_cast<size_t>(n));
        return extractFilePath(path);
    }
    return extractFilePath(fallback);
}

// Gives the open file an ACL; false where its drive (or the seam of a
// drive that keeps none) refuses it.
bool giveAcl(int fd, acl_t acl)
{
    return !g_keepNoAcls && acl_set_fd(fd, acl) == 0;
}

// Gives the open file a plain mode, in one step with the removal of the
// entries it has beyond its mode (its folder's default ACL gave them): the
// people they name never get the mode's group bits on the way. A drive
// without ACLs takes the mode alone.
void givePlainMode(int fd, mode_t mode)
{
    bool given = false;
    if (acl_t plain = acl_from_mode(mode & 0777)) {
        given = acl_set_fd(fd, plain) == 0;
        acl_free(plain);
    }
    // The set-id and sticky bits are no ACL's.
    if (!given || (mode & 07000) != 0)
        ::fchmod(fd, mode);
}

// A new file's rights, as the system gives them to a file made there with
// `newMode`: the temporary was made private, and the system's answer for
// it is not the one for the file it becomes.
void giveNewFileRights(int fd, const std::string& folder, mode_t newMode)
{
    if (acl_t acl = newFileAcl(folder, newMode)) {
        if (!giveAcl(fd, acl))
            givePlainMode(fd, plainModeFor(acl));
        acl_free(acl);
        return;
    }
    givePlainMode(fd, newMode & 0777 & ~currentUmask());
}

// The mode bits a file's group (`group`) and everyone else may read it by:
// 040 and 004 where they may. Where the system would let some of them
// read it and not others (the owning group's entry, a user named in its
// ACL), not.
mode_t readersOf(const std::string& file, gid_t group)
{
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
        return 044; // not there: it tells nobody anything
    mode_t least = st.st_mode >> 6 & st.st_mode >> 3 & st.st_mode & 7;
    mode_t ofGroup = st.st_mode >> 3 & 7;
    if (acl_t acl = acl_get_file(file.c_str(), ACL_TYPE_ACCESS)) {
        if (acl_equiv_mode(acl, nullptr) == 1) {
            ofGroup = owningGroupBits(acl) & leastNamedBits(acl);
            least &= ofGroup;
        }
        acl_free(acl);
    }
    const bool everyone = (least & kRead) != 0;
    return (everyone || (st.st_gid == group && (ofGroup & kRead) != 0) ? 040 : 0) | (everyone ? 004 : 0);
}

} // namespace

mode_t currentUmask()
{
    // Not kept from one call to the next: a caller may set another umask
    // (a test of the rights new files get does). The line stands second,
    // after the process's short name, so one read of a block holds it; the
    // rest of the status is not needed.
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        char head[512];
        ssize_t n;
        do
            n = ::read(fd, head, sizeof head - 1);
        while (n < 0 && errno == EINTR);
        ::close(fd);
        if (n > 0) {
            head[n] = '\0';
            if (const char* at = std::strstr(head, "\nUmask:"))
                return static_cast<mode_t>(std::strtoul(at + 8, nullptr, 8) & 0777);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool newFileHasRightsOf(const std::string& file, mode_t mode, const std::string& folder)
{
    if ((mode & 07777) != newFileMode(folder, 0666))
        return false;
    acl_t own = acl_get_file(file.c_str(), ACL_TYPE_ACCESS);
    acl_t made = newFileAcl(folder, 0666);
    bool same = false;
    if (!made)
        same = !own || acl_equiv_mode(own, nullptr) == 0;
    else
        same = own && acl_cmp(own, made) == 0;
    if (own)
        acl_free(own);
    if (made)
        acl_free(made);
    return same;
}

void readableAsAllOf(int fd, const std::vector<std::string>& files)
{
    struct stat own;
    mode_t readers = 044;
    if (::fstat(fd, &own) != 0)
        readers = 0;
    for (const std::string& file : files)
        readers &= readersOf(file, own.st_gid);
    givePlainMode(fd, 0600 | readers);
}

void noteAclNotKept(const std::string& named)
{
    if (std::find(g_aclsNotKept.begin(), g_aclsNotKept.end(), named) == g_aclsNotKept.end())
        g_aclsNotKept.push_back(named);
}

void keepNoAcls(bool none)
{
    g_keepNoAcls = none;
}

std::vector<std::string> takeAclsNotKept()
{
    std::vector<std::string> files;
    files.swap(g_aclsNotKept);
    return files;
}

bool takeRightsOf(int fd, const std::string& target, unsigned newMode, bool asNewCopy)
{
    struct stat old;
    if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        giveNewFileRights(fd, folderOfOpenFile(fd, target), static_cast<mode_t>(newMode & 0777));
        return false;
    }
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    bool ownerKept = now.st_uid == old.st_uid;
    bool groupKept = now.st_gid == old.st_gid;
    if (!ownerKept || !groupKept) {
        // Both where the system allows it (a writer with the right to); else
        // the group alone, which a member of it may give a file of its own.
        if (::fchown(fd, old.st_uid, old.st_gid) == 0)
            ownerKept = groupKept = true;
        else if (!groupKept && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0)
            groupKept = true;
    }
    mode_t special = old.st_mode & 07000;
    if (!groupKept)
        special &= ~static_cast<mode_t>(S_ISGID);
    if (!ownerKept)
        special &= ~static_cast<mode_t>(S_ISUID);
    // A new copy is no more open than a new file made where it lies, and
    // runs for no one: a copy of a data file needs no execute right, and
    // one given through an entry that now reaches someone else (the old
    // owner as one of a named group) would be a right he did not have.
    const mode_t narrowBy = asNewCopy ? (0777 & ~newFileMode(folderOfOpenFile(fd, target), 0777)) | 0111 : 0;

    acl_t acl = acl_get_file(target.c_str(), ACL_TYPE_ACCESS);
    if (acl && acl_equiv_mode(acl, nullptr) != 1) {
        acl_free(acl);
        acl = nullptr;
    }
    if (!acl) {
        // Its mode is all of it (its drive keeps no ACLs, or it has none
        // beyond its mode). Entries the temporary got of its folder's
        // default ACL go: the old file did not have them.
        mode_t owner = old.st_mode >> 6 & 7 & ~(narrowBy >> 6);
        mode_t group = old.st_mode >> 3 & 7 & ~(narrowBy >> 3);
        mode_t other = old.st_mode & 7 & ~narrowBy;
        if (!groupKept) {
            // The group bits would now name this writer's group, whose
            // members had no more than everyone else; the old group's
            // members are everyone else now, who get no more than they had.
            const mode_t oldGroup = group;
            group &= other;
            other &= oldGroup;
        }
        if (!ownerKept) {
            // The old owner is one of the group or everyone else now.
            group &= owner;
            other &= owner;
        }
        givePlainMode(fd, special | owner << 6 | group << 3 | other);
        return false;
    }

    // The same for the ACL's entries; each user and group it names keeps
    // its own.
    const mode_t leastNamed = leastNamedBits(acl);
    const bool masked = hasAclEntry(acl, ACL_MASK);
    const mode_t maskBefore = aclBits(acl, ACL_MASK);
    const mode_t owner = aclBits(acl, ACL_USER_OBJ);
    const mode_t group = owningGroupBits(acl);
    const mode_t other = aclBits(acl, ACL_OTHER);
    if (narrowBy != 0) {
        narrowAcl(acl, ACL_USER_OBJ, ~narrowBy >> 6 & 7);
        narrowAcl(acl, groupClassOf(acl), ~narrowBy >> 3 & 7);
        narrowAcl(acl, ACL_OTHER, ~narrowBy & 7);
    }
    if (!groupKept) {
        // The new group's members had everyone else's rights, or those of
        // a named group of theirs, which the group entry would now add to.
        narrowAcl(acl, ACL_GROUP_OBJ, other & leastNamed);
        narrowAcl(acl, ACL_OTHER, group);
    }
    if (!ownerKept) {
        // The old owner falls into every other entry that names him: the
        // owning group, everyone else, a named user entry of his own, and
        // each named group he is one of.
        narrowAcl(acl, ACL_GROUP_OBJ, owner);
        narrowAcl(acl, ACL_OTHER, owner);
        narrowNamedUser(acl, old.st_uid, owner);
        narrowNamedGroupsOf(acl, old.st_uid, owner);
    }
    // A mask emptied here has the system pass over the ACL: those it names
    // would get everyone else's rights, which must then be no more than
    // the least of theirs.
    if (masked && maskBefore != 0 && aclBits(acl, ACL_MASK) == 0)
        narrowAcl(acl, ACL_OTHER, leastNamed);
    if (giveAcl(fd, acl)) {
        if (special != 0)
            ::fchmod(fd, special | modeOfAcl(acl));
        acl_free(acl);
        return false;
    }
    // Not kept: the file gets a plain mode no wider for anyone than the
    // ACL was. Those it named lose what it gave them beyond that.
    givePlainMode(fd, special | plainModeFor(acl));
    acl_free(acl);
    return true;
}

} // namespace platform
