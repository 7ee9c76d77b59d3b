#include "platform/set_aside.h"

#include "platform/file_guard.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/own_folders.h"
#include "platform/write_plan.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The plan's answer that the file may be written only in place, in a
// folder where no new file of the person's can be made beside it.
bool goesToOwnPlace(const WritePlan& plan)
{
    return plan.way == WriteWay::InPlace && plan.noRename == NoRename::FolderNotWritable;
}

std::string ownPlaceName(const std::string& file, const std::string& suffix)
{
    return asideName(joinPath(ownSetAsideFolder(), extractFileName(file)), suffix);
}

} // namespace

std::string ownSetAsideFolder()
{
    return ownStateFolder("set aside");
}

std::string setAsideName(const std::string& path, const std::string& suffix)
{
    const LinkedFile end = linkedFile(path);
    if (!end.writable)
        return std::string();
    const WritePlan plan = planWrite(path);
    if (plan.refused())
        return std::string();
    return goesToOwnPlace(plan) ? ownPlaceName(end.path, suffix) : asideName(end.path, suffix);
}

std::string copyToOwnSetAside(const std::string& file, const std::string& suffix, WriteResult* failed)
{
    const std::string folder = ownSetAsideFolder();
    int error = makeOwnPrivateFolder(folder);
    const std::string aside = error == 0 ? ownPlaceName(file, suffix) : std::string();
    if (error == 0 && aside.empty())
        error = EEXIST;
    // Private, whatever the file's rights: the folder is the person's alone.
    if (error == 0)
        error = copyToNewFile(file, aside);
    if (error == 0)
        return aside;
    if (failed) {
        *failed = WriteResult();
        failed->path = file;
        failed->error = error;
    }
    return std::string();
}

} // namespace platform
