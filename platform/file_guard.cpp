#include "platform/file_guard.h"

#include "platform/digest.h"
#include "platform/files.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace platform {

namespace {

std::map<std::string, FileStamp>& stamps()
{
    static std::map<std::string, FileStamp> table;
    return table;
}

std::function<bool(const std::string&)>& hold()
{
    static std::function<bool(const std::string&)> held;
    return held;
}

// One name for one file however the path is spelled ("a//b", "a/./b").
std::string keyOf(const std::string& path)
{
    return std::filesystem::path(path).lexically_normal().string();
}

} // namespace

FileStamp stampFile(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    std::string bytes;
    if (!readFile(path, bytes))
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(bytes.size());
    stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.digest = sha256(bytes.data(), bytes.size());
    return stamp;
}

void guardFile(const std::string& path)
{
    if (!path.empty())
        stamps()[keyOf(path)] = stampFile(path);
}

void guardFileOnce(const std::string& path)
{
    if (!path.empty() && !isGuarded(path))
        guardFile(path);
}

bool isGuarded(const std::string& path)
{
    return !path.empty() && stamps().count(keyOf(path)) > 0;
}

void unguardAllFiles()
{
    stamps().clear();
}

void setWriteHold(std::function<bool(const std::string&)> held)
{
    hold() = std::move(held);
}

WriteRefusal writeRefusal(const std::string& path)
{
    if (path.empty())
        return WriteRefusal::None;
    if (hold() && hold()(path))
        return WriteRefusal::Held;
    const auto known = stamps().find(keyOf(path));
    if (known == stamps().end())
        return WriteRefusal::None;
    return stampFile(path).sameContent(known->second) ? WriteRefusal::None : WriteRefusal::Changed;
}

void noteWritten(const std::string& path, const FileStamp& content)
{
    const auto known = stamps().find(keyOf(path));
    if (known != stamps().end())
        known->second = content;
}

} // namespace platform
