#pragma once
// One rule for a backup copy that cannot be written, the same for every file
// of the working folder that keeps them: the stock, the extra-components
// library, the histories, the catalogs and the products.
//
// The file itself is what the program reads again; its copy is the safety
// net of the inventory history and of the person. So a copy that cannot be
// written never stops its file's save, nor a command that saves (an Accept,
// its undo): the work at the saw is done and the files must say so. But no
// save passes without its copy unsaid either: once the command is done, one
// warning names the copies that are missing and says that the save itself
// went through, so that it never reads as the command failing. A file that
// cannot be written is a failure of its own, said as such; its copy is then
// not mentioned.

#include "platform/file_guard.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace output {

struct BackupNotWritten {
    QString path;
    QString why; // may be empty
};
using BackupsNotWritten = std::vector<BackupNotWritten>;

// The one warning naming the copies, which are then forgotten; nothing when
// there are none.
void TellBackupsNotWritten(BackupsNotWritten& copies);

// The one warning naming the files saved since it was last given whose
// access ACL their drive could not keep (platform::takeAclsNotKept): each
// is no more open than before, but people the list let in by name may have
// lost their way in. Nothing when there are none. Given once a command that
// saves is done, beside the backups' warning.
void TellAclsNotKept();

// Says a save the guard refused (platform/file_guard.h) in the one box of
// the window whose data files they are, with its offer to read them again;
// true when the person asks to try the save again (another window was
// saving at that moment).
using TellRefusal = std::function<bool(const platform::WriteResult&)>;

// The one message of a save refused because its name is a link that leads
// nowhere a file can be written (WriteRefusal::BadLink): the link and where
// it leads.
QString LinkLeadsNowhereText(const platform::WriteResult& refused);

// A file and its time-stamped copy saved by the rule, their folders made
// when missing: the file, its failure said with its path; then the copy,
// also when the file failed (it keeps the edits somewhere), a copy that
// fails said only when the file was written. One message at most. A file
// the guard refused writes no copy: `refused` says so (and the save is
// tried again when it answers so); without it, it reads as a failure.
// The file's result.
platform::WriteResult SaveFileWithBackup(const std::function<platform::WriteResult(const std::u16string&)>& save,
                                         const std::u16string& file, const std::u16string& backup,
                                         const TellRefusal& refused = {});

} // namespace output
