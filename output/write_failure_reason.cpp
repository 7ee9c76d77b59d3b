#include "output/write_failure_reason.h"

#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/own_text_write_failures.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/kept_names.h"
#include "platform/text.h"
#include "platform/write_plan.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <vector>

namespace {

// The user a file belongs to, by name; by number where the system knows no
// name for it (a file of a user removed since, or from another machine).
std::string userName(uid_t user)
{
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        found->pw_name[0] != '\0')
        return found->pw_name;
    return std::to_string(user);
}

// The group a file has, by name; by number where the system knows none.
std::string groupName(gid_t group)
{
    std::vector<char> buffer(16384);
    struct group entry;
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name &&
        found->gr_name[0] != '\0')
        return found->gr_name;
    return std::to_string(group);
}

} // namespace

NotWritableNames notWritableNamesOf(const std::string& file)
{
    NotWritableNames names;
    names.keptFolder = platform::keptCopiesFolder();
    struct stat st;
    if (!file.empty() && ::stat(file.c_str(), &st) == 0) {
        names.owner = userName(st.st_uid);
        names.group = groupName(st.st_gid);
    }
    return names;
}

std::u16string writeFailureReason(const platform::WriteResult& given)
{
    platform::WriteResult failed = given;
    std::string place;
    // A write that failed where its writer named no cause (not refused, not
    // at the kept copy): the place as it is now says more than the system's
    // word alone.
    if (!failed.wasRefused() && failed.keptFolder.empty() && !failed.path.empty()) {
        const platform::LinkedFile end = platform::linkedFile(failed.path);
        // Both named, as the person may know only the link.
        if (!end.writable)
            return platform::utf8ToUtf16(ownTextUtf8(ownTxtLinkLeadsNowhere, {failed.path, end.path}));
        if (end.linked && failed.linkEnd.empty())
            failed.linkEnd = end.path;
        const std::string& file = failed.linkEnd.empty() ? failed.path : failed.linkEnd;
        // Closed to the person since it was found writable: said as such,
        // with whose it is.
        if (const platform::NotWritableBecause why = platform::whyNotWritable(file);
            why != platform::NotWritableBecause::None) {
            failed.refusal = platform::WriteRefusal::NotWritable;
            failed.because = why;
        } else if (const std::string folder = platform::extractFilePath(file);
                   !folder.empty() && !platform::folderExists(folder)) {
            const std::string bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
            place = platform::fileExists(bare) ? ownTextUtf8(ownTxtIsAFileNotAFolder, {bare})
                                               : ownTextUtf8(ownTxtFolderDoesNotExist, {folder});
        }
    }
    const NotWritableNames names =
        failed.refusal == platform::WriteRefusal::NotWritable
            ? notWritableNamesOf(failed.linkEnd.empty() ? failed.path : failed.linkEnd)
            : NotWritableNames();
    return writeFailureText(failed, names, place);
}

bool writeWorkbookSaid(const std::string& file, const platform::SpreadsheetTable& table, std::string* words,
                       platform::SpreadsheetWriteNotes* notes, platform::WriteResult* result)
{
    std::string why;
    platform::SpreadsheetWriteNotes written;
    platform::WriteResult failed;
    if (platform::writeXlsx(file, table, &why, &written, &failed)) {
        if (notes)
            *notes = std::move(written);
        return true;
    }
    if (result)
        *result = failed;
    if (words) {
        // The writer names the file and the system's reason of a write that
        // failed; its own line stands only where it knew no file to name (a
        // table too large for any workbook, say).
        if (why.empty() || !failed.path.empty() || !platform::linkedFile(file).writable) {
            if (failed.path.empty())
                failed.path = file;
            *words = platform::utf16ToUtf8(writeFailureReason(failed));
        } else {
            *words = why;
        }
    }
    return false;
}
