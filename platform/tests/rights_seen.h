#pragma once
// A file's rights as the tests look at them: its owner, group and mode, its
// access ACL as text, and chattr's attributes, which root sets.

#include <acl/libacl.h>
#include <sys/acl.h>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <ostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_tests {

struct Rights {
    unsigned mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    bool operator==(const Rights&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rights& r)
{
    return out << std::oct << "0" << r.mode << std::dec << " " << r.uid << ":" << r.gid;
}

inline Rights rightsOf(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return Rights{0, static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
    return Rights{static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

// Its access ACL in the short text form, ids as numbers
// ("user::rw-,user:1:r--,group::---,mask::r--,other::---"); a file without
// an extended one shows its mode's three entries.
inline std::string aclOf(const std::string& path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "no ACL: " + std::to_string(errno);
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    const std::string shown = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return shown;
}

// chattr's a and i (FS_APPEND_FL, FS_IMMUTABLE_FL), set by root; false
// where the drive keeps no such attributes.
inline bool setFlags(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return set;
}

} // namespace platform_tests
