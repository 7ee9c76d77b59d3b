#include "platform/own_folders.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::string ownStateFolder(const std::string& name)
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const std::string base = state && *state == '/' ? std::string(state) : joinPath(homeFolder(), ".local/state");
    return joinPath(joinPath(base, "sawrill"), name);
}

int makeOwnPrivateFolder(const std::string& folder, bool make)
{
    if (make) {
        makeFolders(extractFilePath(folder));
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    // Checked and narrowed through the folder opened, never by its name
    // again: what is checked is what is narrowed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ENOENT : EACCES;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        error = EACCES;
    else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0)
        error = errno;
    ::close(fd);
    return error;
}

bool ownAndPrivate(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

int openOwnPrivateFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !ownAndPrivate(st)) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}

} // namespace platform
