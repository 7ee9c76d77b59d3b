#pragma once
// The writers of whole files: a save, a copy, a copy put back, and the
// temporary a writer fills before it is put in place. They stand above the
// rest of the file layer (the plan, the kept copies, the batch), which
// they all use.

#include <string>
#include <string_view>

#include "platform/file_guard.h"

namespace platform {

struct WritePlan;

// Copies a file; with failIfExists an existing target is left alone and the
// copy fails. The copy, new or over an older one, gets the original's
// rights (takeRightsOf): never more open than what it copies; a new copy
// no more than a new file in its folder may be either. An older copy
// that this person may not write is refused (NotWritable), as any write is;
// one a rename would take over is written in place (platform/write_plan.h)
// and keeps its own rights, which are not the writer's to change.
// Not for a copy put back over its file: restoreFile.
WriteResult copyFile(const std::string& from, const std::string& to, bool failIfExists);
// Puts a copy back in place of its file (a backup restored): the file
// there keeps its own rights (owner, group, mode, ACL), as any save over it
// does, whatever the copy's were. With no file there, the copy's, as a new
// copy (copyFile).
WriteResult restoreFile(const std::string& copy, const std::string& to);
// Why this person may not write the file at the end of `path`'s links:
// the refusal of its write plan (platform/write_plan.h), the one answer
// every writer and every question of the window builds on. None when it
// may be written, by a rename or in place.
NotWritableBecause whyNotWritable(const std::string& path);
// While it lives, a file written at `copy` (by any writer below, in a batch
// at its commit) takes the rights of `original` as a copy of it does
// (copyFile), not those of a new file: a time-stamped backup that the
// original's own writer writes again is no more open than the original
// (nor than a new file in its folder may be). With no original there,
// `copy` gets a new file's rights.
class CopyTakesRightsOf {
public:
    CopyTakesRightsOf(std::string copy, std::string original);
    ~CopyTakesRightsOf();
    CopyTakesRightsOf(const CopyTakesRightsOf&) = delete;
    CopyTakesRightsOf& operator=(const CopyTakesRightsOf&) = delete;

private:
    std::string m_copy;
};
// A fresh name for a temporary file beside `path` (beside the file its links
// lead to), for a writer that makes
// its own before placeFile puts it in place: "<path>.tmp~<pid>" (with a
// random part added should that name be taken), inside an open FileBatch
// the batch's own name. For a file the plan writes in place, a name in the
// kept copies' folder ("<stem>.new", platform/in_place_write.h): nothing is
// made in a folder the person may not write, nor in a colleague's. Empty
// when an open batch refuses every write (another batch's journal lies
// where it would write its own) or no copy can be kept. The caller creates
// it as a new file, never over one that is there.
std::string temporaryNameFor(const std::string& path);
// The same for a writer that has asked the plan of `path` already
// (planWrite, platform/write_plan.h): the answer it holds decides, and the
// system is not asked again.
std::string temporaryNameFor(const std::string& path, const WritePlan& plan);
// Removes a temporary that will not be placed: one waiting in the kept
// copies' folder goes with the record its name made, so that a failed
// write leaves no empty record behind. errno stays as it was.
void dropTemporary(const std::string& temporary);
// Writes a temporary file beside the target and renames it over the target,
// so a failed save never leaves a half-written file behind; where the plan
// says so (platform/write_plan.h), writes into the target itself after a
// copy of its old content is kept (platform/in_place_write.h), the guard's
// checks and locks the same and its stamp noted after. A target reached
// through a link is written where the link leads (linkedFile), the link
// kept; the guard's stamp is asked and kept under the name given.
// Inside an open FileBatch (platform/file_batch.h) the rename waits for the
// batch's commit. The new file keeps the rights of the one it replaces
// (takeRightsOf). A failed write says why in `error`, and where a link led in
// `linkEnd`.
WriteResult writeFileAtomic(const std::string& path, std::string_view bytes);
// Puts a complete temporary file in place of its target, at once or at the
// commit of an open batch, by a rename or, where the plan says so, by
// writing its content into the target itself; the temporary goes either
// way, and a failed rename removes it. A guarded
// target (platform/file_guard.h) is checked and renamed under the write
// locks of the working folder and of its own folder; a refusal comes back in
// the result, the temporary removed. `written`, when the writer has it, is
// what the temporary holds (taken of the bytes as they were written), so
// that the temporary is not read again. Outside a batch the temporary is
// synced once it has its rights; in a batch the commit syncs it.
WriteResult placeFile(const std::string& temporary, const std::string& target, const FileStamp* written = nullptr);
// The same for a writer that has asked the plan of `target` already, before
// it made the temporary (temporaryNameFor with that plan): its refusal
// refuses, its way decides, and the plan is asked again only at the rename
// (under the locks of a guarded file), where the file may have changed since.
WriteResult placeFile(const std::string& temporary, const std::string& target, const WritePlan& plan,
                      const FileStamp* written = nullptr);

} // namespace platform
