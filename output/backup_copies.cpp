/*
 * Warns about backup copies and files' ACLs that were not kept, and saves a file with its backup
 * copy. SaveFileWithBackup creates any missing folders and saves the file, trying again while
 * `refused` asks it to. It then writes the copy, reports a failed file save as an error and
 * returns, and otherwise warns about a missing copy and about lost ACLs. TellBackupsNotWritten
 * empties the list it is given.
 */
#include "output/backup_copies.h"

#include "languages/own_text_accept.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/own_text_not_writable.h"
#include "languages/slot_qstring.h"
#include "languages/language_text.h"
#include "output/write_failure_reason.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <QStringList>

namespace output {

void TellBackupsNotWritten(BackupsNotWritten& copies)
{
    if (copies.empty())
        return;
    QStringList lines;
    for (const BackupNotWritten& copy : copies)
        lines << (copy.why.isEmpty() ? copy.path : copy.path + QStringLiteral(" (") + copy.why + QLatin1Char(')'));
    // The caller's list is emptied here, so the same copies are not named again by a later call.
    copies.clear();
    // Two entries with the same path and reason show as one line.
    lines.removeDuplicates();
    gui::Interaction::warning(lt(ownTxtBackupsNotWritten).arg(lines.join(QLatin1Char('\n'))));
}

void TellAclsNotKept()
{
    const std::vector<std::string> files = platform::takeAclsNotKept();
    if (files.empty())
        return;
    QStringList lines;
    for (const std::string& file : files)
        lines << QString::fromStdString(file);
    lines.removeDuplicates();
    gui::Interaction::warning(lt(ownTxtAclsNotKept).arg(lines.join(QLatin1Char('\n'))));
}

QString LinkLeadsNowhereText(const platform::WriteResult& refused)
{
    return lt(ownTxtLinkLeadsNowhere).arg(QString::fromStdString(refused.path), QString::fromStdString(refused.linkEnd));
}

platform::WriteResult SaveFileWithBackup(const std::function<platform::WriteResult(const std::u16string&)>& save,
                                         const std::u16string& file, const std::u16string& backup,
                                         const TellRefusal& refused)
{
    const auto written = [&save](const std::u16string& path) {
        platform::makeFolders(platform::extractFilePath(platform::utf16ToUtf8(path)));
        return save(path);
    };
    platform::WriteResult saved = written(file);
    // Without a `refused` callback, a refused save leaves this loop at once and later reads as a
    // failure. A callback that answers false returns the refused result with no copy written.
    while (saved.wasRefused() && refused) {
        if (!refused(saved))
            return saved;
        saved = written(file);
    }
    // A refused save leaves nothing behind, its copy included. The copy is
    // the file's content under another name: no more open than the file
    // (its mode, group and ACL), whoever may read its folder.
    const platform::CopyTakesRightsOf rights(platform::utf16ToUtf8(backup), platform::utf16ToUtf8(file));
    // Short-circuit order: the copy is written only when the save was not refused and a backup
    // path is given. It is still written when the file's save failed without a refusal.
    const bool copied = saved.wasRefused() || backup.empty() || written(backup);
    if (!saved) {
        gui::Interaction::error(saved.refusal == platform::WriteRefusal::BadLink
                                    ? LinkLeadsNowhereText(saved)
                                    : QString::fromStdU16String(cannotSaveText(file, writeFailureReason(saved))));
        // Returning here skips the copy's warning and the ACL warning.
        return saved;
    }
    if (!copied) {
        // A single entry with an empty reason, so its line shows the path alone.
        BackupsNotWritten missing{{QString::fromStdU16String(backup), {}}};
        TellBackupsNotWritten(missing);
    }
    TellAclsNotKept();
    return saved;
}

} // namespace output
