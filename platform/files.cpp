#include "platform/files.h"

#include "platform/file_guard.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <algorithm>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <signal.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace platform {

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool pathExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

bool folderExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool makeFolders(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    return folderExists(path);
}

bool deleteFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec) && fs::remove(fs::path(path), ec);
}

bool renameFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    fs::rename(fs::path(from), fs::path(to), ec);
    return !ec;
}

std::string asideName(const std::string& path, const std::string& suffix)
{
    for (int n = 1; n < 100; ++n) {
        const std::string aside = path + suffix + (n == 1 ? std::string() : std::to_string(n));
        struct stat st;
        if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT)
            return aside;
    }
    return std::string();
}

int64_t fileSize(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return -1;
    auto size = fs::file_size(fs::path(path), ec);
    if (ec) return -1;
    return static_cast<int64_t>(size);
}

std::vector<std::string> listFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    if (ec) return names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code ec2;
        if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool readBlocks(int fd, const std::function<void(std::string_view)>& block, int64_t& size)
{
    char buffer[1 << 16];
    size = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        block(std::string_view(buffer, static_cast<size_t>(n)));
        size += n;
    }
}

bool readFile(const std::string& path, std::string& bytes)
{
    // Anything but a plain file (a folder, a pipe that would wait for a
    // writer) is simply unreadable here. Read in large blocks into a string
    // sized by the file: the data files are read on every command, and a
    // byte at a time through a stream cost more than what is done with them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bool read = true;
    std::string data;
    try {
        // One byte more than the file holds, so that its end is seen in the
        // first pass; a file that grows meanwhile is read to its end. A size
        // of 0 may be no size at all (the system's own files under /proc
        // say 0 and hold a page or more): read in real blocks then.
        constexpr size_t kUnsizedBlock = 1 << 14;
        data.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : kUnsizedBlock);
        size_t used = 0;
        for (;;) {
            if (used == data.size()) data.resize(data.size() * 2);
            const ssize_t n = ::read(fd, data.data() + used, data.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) read = false;
            if (n <= 0) break;
            used += static_cast<size_t>(n);
        }
        data.resize(used);
    } catch (const std::bad_alloc&) {
        read = false;
    }
    ::close(fd);
    if (!read) return false;
    bytes.swap(data);
    return true;
}

LinkedFile linkedFile(const std::string& path)
{
    LinkedFile file;
    file.path = path;
    std::string at = path;
    // As many links as the system itself follows in one path (40 on
    // Linux): the end of a chain of 40 is looked at, a 41st link refused.
    constexpr int kMostLinks = 40;
    for (int hop = 0;; ++hop) {
        struct stat st;
        if (at.empty() || ::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (!file.linked)
                return file;
            // The end's folder as the system finds it, however the links
            // spelled it: the one name of the file, whose folder is where
            // the temporary goes and whose lock is taken.
            const std::string folder = extractFilePath(at);
            const std::string name = extractFileName(at);
            char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
            if (!real) {
                file.path = at;
                file.writable = false;
                return file;
            }
            file.path = joinPath(real, name);
            std::free(real);
            struct stat end;
            const bool there = ::lstat(file.path.c_str(), &end) == 0;
            file.writable = !name.empty() && name != "." && name != ".." &&
                            (there ? S_ISREG(end.st_mode) : errno == ENOENT);
            return file;
        }
        if (hop == kMostLinks)
            break;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) > target.size()) {
            file.writable = false;
            return file;
        }
        target.resize(static_cast<size_t>(n));
        // Relative links are read from the link's own folder, as the system
        // reads them; the name is not tidied, whose ".." may leave a folder
        // reached through a link.
        at = target.front() == kPathSeparator ? target : extractFilePath(at) + target;
        if (!file.linked)
            file.path = at;
        file.linked = true;
    }
    // A loop, or a chain longer than the system follows: named by the
    // first place the link leads to.
    file.writable = false;
    return file;
}

WriteResult badLinkRefusal(const std::string& link, const LinkedFile& end)
{
    return WriteResult::badLink(link, end.path);
}

WriteResult notWritableRefusal(const std::string& path, NotWritableBecause because)
{
    WriteResult result = WriteResult::refused(WriteRefusal::NotWritable, path);
    result.because = because;
    // The system's own word for it, for a caller that says no more.
    result.error = because == NotWritableBecause::ReadOnlyDrive                                       ? EROFS
                   : because == NotWritableBecause::AppendOnly || because == NotWritableBecause::Immutable ? EPERM
                                                                                                            : EACCES;
    const LinkedFile end = linkedFile(path);
    if (end.linked)
        result.linkEnd = end.path;
    return result;
}

bool isWriteLeftoverName(const std::string& name, std::string* target, long long* pid, std::string* id)
{
    static const std::string mark = ".tmp~";
    const size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) return false;
    const std::string suffix = name.substr(at + mark.size());
    const size_t dash = suffix.find('-');
    const std::string digits = suffix.substr(0, dash);
    // A pid is a positive number of at most ten digits.
    if (digits.empty() || digits.size() > 10 || digits[0] == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    if (dash != std::string::npos) {
        const std::string random = suffix.substr(dash + 1);
        if (random.size() != 16) return false;
        for (char c : random)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    if (target) *target = name.substr(0, at);
    if (pid) *pid = std::stoll(digits);
    if (id) *id = suffix;
    return true;
}

namespace {

// Whether the kept old content `kept` is still all in `target`: the same
// file under a second name, or the same bytes.
bool heldByTarget(const std::string& kept, const std::string& target)
{
    struct stat a;
    struct stat b;
    if (::lstat(kept.c_str(), &a) != 0 || ::lstat(target.c_str(), &b) != 0 || !S_ISREG(b.st_mode))
        return false;
    if (a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return true;
    if (a.st_size != b.st_size)
        return false;
    std::string x;
    std::string y;
    return readFile(kept, x) && readFile(target, y) && x == y;
}

} // namespace

int removeWriteLeftovers(const std::string& folder, const std::string& onlyTarget, const std::vector<std::string>& spared,
                         std::vector<std::string>* keptAside)
{
    int removed = 0;
    for (const std::string& name : listFiles(folder)) {
        std::string target;
        long long pid = 0;
        std::string id;
        if (!isWriteLeftoverName(name, &target, &pid, &id)) continue;
        if (!onlyTarget.empty() && target != onlyTarget) continue;
        if (std::find(spared.begin(), spared.end(), id) != spared.end()) continue;
        // Only a writer known to be gone: a pid that is ours or anyone's
        // alive, or one we may not ask about, keeps its file.
        if (pid > INT32_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = joinPath(folder, name);
        static const std::string old = ".old";
        // Of any version's batch: today's ids carry a random part, an
        // earlier version's were the process id alone.
        const bool keptOld =
            target.size() > old.size() && target.compare(target.size() - old.size(), old.size(), old) == 0;
        if (keptOld) {
            const std::string of = joinPath(folder, target.substr(0, target.size() - old.size()));
            if (!heldByTarget(path, of)) {
                const std::string aside = asideName(of, old);
                if (!aside.empty() && renameFile(path, aside) && keptAside) keptAside->push_back(aside);
                continue;
            }
        }
        if (deleteFile(path)) ++removed;
    }
    return removed;
}

namespace {

int removeLeftoversBeside(const std::string& file, const std::vector<std::string>& spared,
                          std::vector<std::string>* keptAside)
{
    const std::string folder = extractFilePath(file);
    const std::string name = extractFileName(file);
    if (name.empty() || !folderExists(folder)) return 0;
    return removeWriteLeftovers(folder, name, spared, keptAside) +
           removeWriteLeftovers(folder, name + ".old", spared, keptAside);
}

} // namespace

int removeWriteLeftoversOf(const std::string& file, const std::vector<std::string>& spared,
                           std::vector<std::string>* keptAside)
{
    // A write through a link makes its files beside the link's end; an
    // earlier version made them beside the link.
    const LinkedFile end = linkedFile(file);
    int removed = removeLeftoversBeside(file, spared, keptAside);
    if (end.linked && end.writable) removed += removeLeftoversBeside(end.path, spared, keptAside);
    return removed;
}

uint64_t folderDevice(const std::string& folder)
{
    struct stat st;
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    return static_cast<uint64_t>(st.st_dev);
}

namespace {

long long g_fileSyncs = 0;

} // namespace

bool syncFile(int fd)
{
    ++g_fileSyncs;
    return ::fsync(fd) == 0;
}

long long fileSyncs()
{
    return g_fileSyncs;
}

bool createFileExclusive(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string extractFileExt(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return path.substr(dot);
}

std::string extractFileName(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extractFilePath(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string changeFileExt(const std::string& path, const std::string& ext)
{
    std::string old = extractFileExt(path);
    return path.substr(0, path.size() - old.size()) + ext;
}

std::string resolvedPath(const std::string& path)
{
    // The folders as the system walks them: a ".." after a linked folder is
    // the parent of where the link leads, not the folder the link lies in,
    // so nothing is tidied away before the links are followed. Only what is
    // not there (the end of the longest beginning that is) is tidied by its
    // spelling.
    const LinkedFile end = linkedFile(path);
    const std::string named = end.linked && end.writable ? end.path : path;
    std::string folder = extractFilePath(named);
    std::string rest = extractFileName(named);
    if (rest == "." || rest == "..") {
        folder = named + kPathSeparator;
        rest.clear();
    }
    for (;;) {
        if (char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr)) {
            const std::string resolved = withTrailingSeparator(real);
            std::free(real);
            return rest.empty() ? resolved : fs::path(resolved + rest).lexically_normal().string();
        }
        if (folder.empty())
            return fs::path(named).lexically_normal().string();
        // One folder less: its name joins what is not there.
        size_t cut = folder.find_last_not_of(kPathSeparator);
        if (cut == std::string::npos)
            return fs::path(named).lexically_normal().string();
        cut = folder.find_last_of(kPathSeparator, cut);
        const size_t keep = cut == std::string::npos ? 0 : cut + 1;
        rest = folder.substr(keep) + rest;
        folder.erase(keep);
    }
}

std::string withTrailingSeparator(const std::string& folder)
{
    if (folder.empty() || folder.back() == kPathSeparator) return folder;
    return folder + kPathSeparator;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    std::string n = name;
    while (!n.empty() && n.front() == kPathSeparator) n.erase(0, 1);
    return withTrailingSeparator(folder) + n;
}

std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string("/tmp");
}

std::string configFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return xdg;
    return joinPath(homeFolder(), ".config");
}

std::string documentsFolder()
{
    if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env) return env;
    // ~/.config/user-dirs.dirs holds XDG_DOCUMENTS_DIR="$HOME/Documents"
    std::string text;
    if (readFile(joinPath(configFolder(), "user-dirs.dirs"), text)) {
        size_t pos = text.find("XDG_DOCUMENTS_DIR=\"");
        if (pos != std::string::npos) {
            pos += 19;
            size_t end = text.find('"', pos);
            if (end != std::string::npos) {
                std::string value = text.substr(pos, end - pos);
                if (value.rfind("$HOME", 0) == 0) value = homeFolder() + value.substr(5);
                if (!value.empty()) return value;
            }
        }
    }
    return joinPath(homeFolder(), "Documents");
}

} // namespace platform
