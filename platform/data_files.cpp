/*
 * Lists the working folder's data files with their backup folders, and answers two questions about
 * a path. recordMayWrite asks whether a record may write it and compares text only, so links are
 * not followed. dataFileAt and heldFileAt ask which file of a set a path is. Both share statFile
 * and sameFile, which compare device and inode where a plain file lies at the path, and resolved
 * paths otherwise.
 */
#include "platform/data_files.h"

#include "platform/files.h"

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

// Non-recorded files, such as products.xml, never match. With folder "w", "w/backup/stock/a.xml"
// is allowed, while "w/backup/stock/a/b.xml" and "w/backup/stock/.." are refused. A target no
// longer than the folder's prefix is refused too.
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

// When `atStat` is given and `b` stats, identity alone decides. Otherwise the resolved paths must
// match, so a missing file can still equal a name.
bool sameFile(const std::string& a, const struct stat* atStat, const std::string& b)
{
    struct stat st;
    if (atStat && ::stat(b.c_str(), &st) == 0)
        return st.st_dev == atStat->st_dev && st.st_ino == atStat->st_ino;
    return resolvedPath(a) == resolvedPath(b);
}

// The path as a file: its identity where a plain file lies there.
bool statFile(const std::string& path, struct stat& st)
{
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// A backup copy returns `path` itself, not a table name. Its folder is matched by resolving
// "<folder>." on both sides, so a link to the backup folder counts.
std::string dataFileAt(const DataFileTable& table, const std::string& folder, const std::string& path)
{
    if (folder.empty() || path.empty())
        return std::string();
    const std::string base = withTrailingSeparator(folder);
    struct stat st;
    const bool there = statFile(path, st);
    const std::string parent = resolvedPath(extractFilePath(resolvedPath(path)) + ".");
    for (const DataFile& file : table.files) {
        const std::string own = base + file.name;
        if (sameFile(path, there ? &st : nullptr, own))
            return own;
        // A copy is any file of the backup folder: compared by the folder.
        if (!file.backup.empty() && parent == resolvedPath(base + file.backup + "."))
            return path;
    }
    return std::string();
}

// The first matching entry wins, and empty entries are skipped.
std::string heldFileAt(const std::vector<std::string>& files, const std::string& path)
{
    if (path.empty())
        return std::string();
    struct stat st;
    const bool there = statFile(path, st);
    for (const std::string& file : files)
        if (!file.empty() && sameFile(path, there ? &st : nullptr, file))
            return file;
    return std::string();
}

} // namespace platform
