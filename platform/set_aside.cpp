#include "platform/set_aside.h"

#include "platform/file_batch.h"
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

std::string moveAside(const std::string& path, const std::string& suffix, WriteResult* refused)
{
    // A link stays: the file it leads to is set aside beside itself, and
    // the next write through the link makes that file again.
    const LinkedFile end = linkedFile(path);
    if (!end.writable) {
        if (refused)
            *refused = badLinkRefusal(path, end);
        return std::string();
    }
    // Set aside, the file makes room for a new one of this writer's under
    // its name: asked as a write over it is.
    const WritePlan plan = planWrite(path);
    if (plan.refused()) {
        if (refused)
            *refused = plan.refusal;
        return std::string();
    }
    // A file renamed away leaves nothing for the file saved in its place to
    // take owner, group, mode and ACL from: where a new file would not have
    // them by itself (a colleague's file, even for root or the owner of its
    // folder, who may rename it), or the file is written in place anyway,
    // its content is copied aside instead, and the file stays for the write
    // that follows to go into. Where its folder takes no new file of the
    // person's, the copy goes to their own private place; made at once, in
    // a batch too, as it changes nothing that is there.
    if (goesToOwnPlace(plan))
        return copyToOwnSetAside(end.path, suffix, refused);
    // Inside a batch the file keeps its place until the commit, which asks
    // the guard for every file it changes.
    if (std::string deferred; deferAside(end.path, suffix, deferred, path))
        return deferred;
    const bool guarded = isGuarded(path);
    const WriteLocks lock(guarded ? writeLockFoldersFor(end.path) : std::vector<std::string>());
    WriteRefusal refusal = lock.refusal();
    if (refusal == WriteRefusal::None)
        refusal = isHeld(end.path) ? WriteRefusal::Held : writeRefusal(path);
    if (refusal != WriteRefusal::None) {
        if (refused)
            *refused = WriteResult::refused(refusal, path, lock.refusedFolder());
        return std::string();
    }
    const std::string aside = asideName(end.path, suffix);
    if (aside.empty())
        return std::string();
    if (plan.way == WriteWay::InPlace || !renameAsideKeepsRights(plan)) {
        // The copy is the person's, no more open than the file.
        if (copyToNewFile(end.path, aside, end.path) != 0)
            return std::string();
        return aside;
    }
    if (!renameFile(end.path, aside))
        return std::string();
    noteWritten(path, FileStamp());
    return aside;
}

} // namespace platform
