#include "platform/file_rights.h"

#include "platform/files.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The rights a written file gets: those of the file it replaces, of the
// original it copies, or of a new file.

namespace platform {

namespace {

// The files whose ACL could not be kept, not yet told.
std::vector<std::string> g_aclsNotKept;
bool g_keepNoAcls = false;

// Hands every entry of one kind (the owning group's, everyone else's) of an
// ACL, with its permissions, to `each`.
template <typename Each>
void forEachAclEntry(acl_t acl, acl_tag_t kind, Each each)
{
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t permset;
        if (acl_get_tag_type(entry, &tag) == 0 && tag == kind && acl_get_permset(entry, &permset) == 0)
            each(entry, permset);
    }
}

// What an ACL's entry of one kind gives, as mode bits (rwx).
mode_t aclEntryBits(acl_t acl, acl_tag_t kind)
{
    mode_t bits = 0;
    forEachAclEntry(acl, kind, [&bits](acl_entry_t, acl_permset_t permset) {
        bits = static_cast<mode_t>((acl_get_perm(permset, ACL_READ) == 1 ? 4 : 0) |
                                   (acl_get_perm(permset, ACL_WRITE) == 1 ? 2 : 0) |
                                   (acl_get_perm(permset, ACL_EXECUTE) == 1 ? 1 : 0));
    });
    return bits;
}

// Gives an ACL's entry of one kind no more than `bits`.
void narrowAclEntry(acl_t acl, acl_tag_t kind, mode_t bits)
{
    forEachAclEntry(acl, kind, [bits](acl_entry_t entry, acl_permset_t permset) {
        if (!(bits & 4)) acl_delete_perm(permset, ACL_READ);
        if (!(bits & 2)) acl_delete_perm(permset, ACL_WRITE);
        if (!(bits & 1)) acl_delete_perm(permset, ACL_EXECUTE);
        acl_set_permset(entry, permset);
    });
}

// The access ACL of `source` given to the new file, its mode `mode` given
// already; a copy's narrowed by the umask `narrowBy` as its mode is. True
// when the old file had one that the new file could not get.
bool takeAccessAcl(int fd, const std::string& source, bool groupKept, mode_t mode, mode_t narrowBy)
{
    acl_t acl = acl_get_file(source.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return false; // its drive keeps none: its mode was all of it
    if (acl_equiv_mode(acl, nullptr) != 1) {
        acl_free(acl);
        // None beyond its mode; the temporary may have one all the same, of
        // its folder's default ACL, which the old file did not have: gone,
        // so that nobody it names gets more than before.
        if (acl_t own = acl_get_fd(fd)) {
            if (acl_equiv_mode(own, nullptr) == 1) {
                if (acl_t plain = acl_from_mode(mode)) {
                    acl_set_fd(fd, plain);
                    acl_free(plain);
                }
            }
            acl_free(own);
        }
        return false;
    }
    // The owning group's entry names another group when the group could not
    // be kept: no more than everyone else had, as the mode does.
    if (!groupKept)
        narrowAclEntry(acl, ACL_GROUP_OBJ, aclEntryBits(acl, ACL_GROUP_OBJ) & aclEntryBits(acl, ACL_OTHER));
    if (narrowBy != 0) {
        narrowAclEntry(acl, ACL_USER_OBJ, ~narrowBy >> 6 & 7);
        narrowAclEntry(acl, ACL_MASK, ~narrowBy >> 3 & 7);
        narrowAclEntry(acl, ACL_OTHER, ~narrowBy & 7);
    }
    if (!g_keepNoAcls && acl_set_fd(fd, acl) == 0) {
        acl_free(acl);
        return false;
    }
    // Not kept: the mode's group bits are the ACL's mask, the most any of
    // its entries got; as the owning group's alone they would open the file
    // to members the ACL kept out. They get what its entry gave them.
    const mode_t group = aclEntryBits(acl, ACL_GROUP_OBJ);
    acl_free(acl);
    ::fchmod(fd, (mode & ~static_cast<mode_t>(070)) | (mode & (group << 3)));
    return true;
}


} // namespace

mode_t currentUmask()
{
    std::string status;
    if (readFile("/proc/self/status", status)) {
        const size_t at = status.find("\nUmask:");
        if (at != std::string::npos)
            return static_cast<mode_t>(std::strtoul(status.c_str() + at + 8, nullptr, 8) & 0777);
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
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
        ::fchmod(fd, static_cast<mode_t>(newMode & 0777) & ~currentUmask());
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
    mode_t mode = old.st_mode & 07777;
    const mode_t narrowBy = asNewCopy ? currentUmask() : 0;
    mode &= ~narrowBy;
    if (!groupKept) {
        // The group bits would now name this writer's group: its members get
        // no more than they had as everyone else.
        mode = (mode & ~static_cast<mode_t>(070)) | (mode & ((mode & 07) << 3));
        mode &= ~static_cast<mode_t>(S_ISGID);
    }
    if (!ownerKept)
        mode &= ~static_cast<mode_t>(S_ISUID);
    ::fchmod(fd, mode);
    // Last: a change of mode rewrites the ACL's mask.
    return takeAccessAcl(fd, target, groupKept, mode, narrowBy);
}
} // namespace platform
