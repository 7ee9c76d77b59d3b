#include "platform/own_folders.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <pwd.h>
#include <vector>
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
        // The parents' own failure is the reason: the folder itself would
        // only say that its parent is not there.
        const std::string parent = extractFilePath(folder);
        std::error_code made;
        std::filesystem::create_directories(parent, made);
        if (made && !folderExists(parent))
            return made.value();
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    // Narrowed to the owner alone, reading too: what it keeps may be
    // private. (Whether a folder is one to act on asks less: ownAndPrivate.)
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

bool ownAndPrivate(const struct stat& st, mode_t othersMay)
{
    return st.st_uid == ::geteuid() && (st.st_mode & 022 & ~othersMay) == 0;
}

Whose whoseFile(const struct stat& st)
{
    if (st.st_uid != ::geteuid())
        return Whose::Someone;
    if (!ownAndPrivate(st))
        return Whose::OthersMayWrite;
    // Root reads whatever the mode says.
    return (st.st_mode & S_IRUSR) == 0 && ::geteuid() != 0 ? Whose::Unreadable : Whose::Own;
}

std::string ownerName(const struct stat& st)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    std::vector<char> buffer(4096);
    if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::to_string(st.st_uid);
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

std::string writeNewOwnFile(const std::string& folder, const std::string& stem, std::string_view text, int& error)
{
    const std::string base = joinPath(folder, stem);
    // Bounded: a folder that holds this many of one second's files is no
    // place to look further in.
    for (int n = 1; n < 1000; ++n) {
        const std::string path = n == 1 ? base + ".xml" : base + " (" + std::to_string(n) + ").xml";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error = errno;
            return std::string();
        }
        std::size_t done = 0;
        error = 0;
        while (done < text.size() && error == 0) {
            const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
            if (wrote > 0)
                done += static_cast<std::size_t>(wrote);
            else if (wrote < 0 && errno != EINTR)
                error = errno;
        }
        if (error == 0 && !syncFile(fd))
            error = errno;
        if (::close(fd) != 0 && error == 0)
            error = errno;
        if (error == 0)
            return path;
        ::unlink(path.c_str());
        return std::string();
    }
    error = EEXIST;
    return std::string();
}

} // namespace platform
