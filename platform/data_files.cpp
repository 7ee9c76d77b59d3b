#include "platform/data_files.h"

#include "platform/files.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

const DataFileTable& workingFolderFiles()
{
    static const DataFileTable table{{
        {"stock2d.xml", "backup/stock/", true},
        {"extracomponents.xml", "backup/extracomponents/", true},
        {"history1d.xml", "backup/history1d/", true},
        {"history2d.xml", "backup/history2d/", true},
        {"products.xml", "backup/products/", false},
        {"materials.xml", "backup/materials/", false},
        {"edgebands.xml", "backup/edgebands/", false},
    }};
    return table;
}

bool recordMayWrite(const DataFileTable& table, const std::string& folder, const std::string& target)
{
    const std::string base = withTrailingSeparator(folder);
    if (base.empty() || target.size() <= base.size() || target.compare(0, base.size(), base) != 0)
        return false;
    const std::string name = target.substr(base.size());
    for (const DataFile& file : table.files) {
        if (!file.recorded)
            continue;
        if (name == file.name)
            return true;
        const std::string& in = file.backup;
        if (!in.empty() && name.size() > in.size() && name.compare(0, in.size(), in) == 0) {
            const std::string copy = name.substr(in.size());
            if (copy.find('/') == std::string::npos && copy != "." && copy != "..")
                return true;
        }
    }
    return false;
}

namespace {

// The path with "." and ".." taken out and the links of its folder
// resolved, as far as the folder is there.
std::string resolved(const std::string& path)
{
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    std::string parent = extractFilePath(normal);
    if (char* real = ::realpath(parent.empty() ? "." : parent.c_str(), nullptr)) {
        parent = withTrailingSeparator(real);
        std::free(real);
    }
    return parent + extractFileName(normal);
}

bool sameFile(const std::string& a, const struct stat* atStat, const std::string& b)
{
    struct stat st;
    if (atStat && ::stat(b.c_str(), &st) == 0)
        return st.st_dev == atStat->st_dev && st.st_ino == atStat->st_ino;
    return resolved(a) == resolved(b);
}

} // namespace

std::string dataFileAt(const DataFileTable& table, const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty())
        return std::string();
    const std::string base = withTrailingSeparator(folder);
    struct stat st;
    const bool there = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const std::string parent = resolved(extractFilePath(resolved(path)) + ".");
    for (const DataFile& file : table.files) {
        const std::string own = base + file.name;
        if (sameFile(path, there ? &st : nullptr, own))
            return own;
        // A copy is any file of the backup folder: compared by the folder.
        if (!file.backup.empty() && parent == resolved(base + file.backup + "."))
            return path;
    }
    return std::string();
}

} // namespace platform
