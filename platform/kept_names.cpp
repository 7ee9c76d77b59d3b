#include "platform/kept_names.h"

#include "platform/files.h"
#include "platform/kept_record.h"
#include "platform/own_folders.h"

#include <string_view>
#include <sys/stat.h>

namespace platform {

std::string keptCopiesFolder()
{
    return ownStateFolder("kept");
}

std::string keptNewOf(const std::string& stem)
{
    return stem + ".new";
}

std::string keptOldOf(const std::string& stem)
{
    return stem + ".old";
}

std::string keptRecordOf(const std::string& stem)
{
    return stem + ".record";
}

bool isKeptFile(const std::string& path, std::string* stem)
{
    const std::string name = extractFileName(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string kind = name.substr(dot);
    if ((kind != ".new" && kind != ".old" && kind != ".record" && kind != ".told") ||
        !keptStemName(std::string_view(name).substr(0, dot)))
        return false;
    // Only in this person's own folder: a journal or a name that leads to
    // a folder of the same name elsewhere (another home's, a colleague's)
    // vouches for nothing.
    const std::string in = extractFilePath(path);
    const std::string own = keptCopiesFolder();
    if (in.empty() || (in != withTrailingSeparator(own) && resolvedPath(in.substr(0, in.size() - 1)) != resolvedPath(own)))
        return false;
    struct stat st;
    if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !ownAndPrivate(st))
        return false;
    if (stem)
        *stem = in + name.substr(0, dot);
    return true;
}

} // namespace platform
