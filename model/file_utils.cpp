/*
 * Probes whether a folder takes new files, builds and reads back the time-stamped names of backup
 * copies, reads a working folder from the settings store and measures files. MakeTimestampSuffix
 * and FreeBackupPath produce names of the form base_y_m_d_h_n_s[-copy].ext, and
 * ParseBackupFileName reads that form back by counting six underscores from the end. Paths arrive
 * as UTF-16 and are turned to UTF-8 for the platform calls. The only state kept between calls is
 * the probe's name counter.
 */
#include "model/file_utils.h"

#include "model/number_text.h"
#include "platform/files.h"
#include "platform/localtime.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string widen(const std::string& ascii)
{
    // Each char becomes one UTF-16 unit unchanged, which is right only for ASCII text such as the
    // digits built here.
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string_view withoutExtension(std::u16string_view name)
{
    const size_t slash = name.find_last_of(u"/\\");
    const size_t dot = name.find_last_of(u'.');
    // A dot before the last separator belongs to a folder, so "dir.v2/stock" is returned whole.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash))
        return name;
    return name.substr(0, dot);
}

// A whole field of a time stamp: blanks around it allowed, then an optional
// sign and digits of a 32-bit integer, nothing else.
bool readField(std::u16string_view field, int32_t& value)
{
    const std::u16string text = platform::trim(field);
    int64_t wide = 0;
    const size_t end = numtext::scanInteger(std::u16string_view(text), wide);
    // end 0 means no digits at all; an end short of the text means trailing characters, so "7x"
    // fails.
    if (end == 0 || end != text.size()) return false;
    // Read in 64 bits and checked, so "3000000000" is rejected instead of wrapping.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

} // namespace

bool TestWriteAccess(std::u16string_view folder)
{
    if (folder.empty()) return false;
    const std::string base = platform::withTrailingSeparator(platform::utf16ToUtf8(folder));
    // The name only has to be new; it is not drawn from the engines'
    // generator, whose sequence belongs to the runs.
    static unsigned counter = 0;
    // Mixing the process id and the clock lets two processes probing one folder start from
    // different numbers.
    const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u +
                          static_cast<unsigned>(platform::monotonicMs());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The names run from test0 to test32767; the counter moves each attempt, and each later
        // call, to another name.
        const unsigned number = (seed + 7919u * ++counter) % 32768u;
        const std::string path = base + "test" + std::to_string(number) + ".txt";
        // An exclusive create fails on an existing name, so nothing already there is opened or
        // removed.
        if (platform::createFileExclusive(path)) {
            platform::deleteFile(path);
            return true;
        }
        std::error_code ec;
        // Anything else of that name is left alone; another name may do.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    }
    return false;
}

std::u16string MakeTimestampSuffix()
{
    const platform::LocalDateTime now = platform::localNow();
    char year[16];
    // Only the year is zero-padded to four digits; the other parts come from std::to_string
    // without padding.
    std::snprintf(year, sizeof year, "%04d", now.year);
    std::u16string suffix;
    suffix.append(u"_").append(widen(year));
    for (int part : {now.month, now.day, now.hour, now.minute, now.second})
        suffix.append(u"_").append(widen(std::to_string(part)));
    return suffix;
}

std::u16string FreeBackupPath(std::u16string_view stem, std::u16string_view stamp, std::u16string_view ext)
{
    const std::u16string first = std::u16string(stem) + std::u16string(stamp) + std::u16string(ext);
    if (!platform::fileExists(platform::utf16ToUtf8(first))) return first;
    // Bounded: a folder holding this many copies of one second gets the last
    // name written over rather than a search without end.
    constexpr int kMostCopies = 10000;
    std::u16string path;
    for (int copy = 2; copy <= kMostCopies; ++copy) {
        path = std::u16string(stem) + std::u16string(stamp) + u"-" + widen(std::to_string(copy)) + std::u16string(ext);
        if (!platform::fileExists(platform::utf16ToUtf8(path))) break;
    }
    return path;
}

bool ParseBackupFileName(std::u16string_view fileName, int32_t& year, int32_t& month, int32_t& day,
                         int32_t& hour, int32_t& minute, int32_t& second, std::u16string& baseName,
                         int32_t* copy)
{
    const std::u16string_view name = withoutExtension(fileName);
    size_t sixth = std::u16string_view::npos;
    int underscores = 0;
    // Walks back from the end: in "my_file_2017_1_15_9_5_7" the sixth underscore from the end
    // follows "file", so the base name is "my_file".
    for (size_t i = name.size(); i-- > 0;) {
        if (name[i] == u'_' && ++underscores == 6) {
            sixth = i;
            break;
        }
    }
    // Set before any failure, so a false result still hands back the name without its extension.
    baseName = std::u16string(name);
    if (sixth == std::u16string_view::npos) return false;

    int32_t fields[6];
    int32_t copyNumber = 1;
    std::u16string_view rest = name.substr(sixth + 1);
    for (int k = 0; k < 6; ++k) {
        const size_t next = k < 5 ? rest.find(u'_') : rest.size();
        std::u16string_view field = rest.substr(0, next);
        if (k == 5) {
            // "7-2": the second copy made within that second.
            const size_t dash = field.rfind(u'-');
            // dash > 0 keeps a leading '-' as the sign of the seconds field, so "-3" is read as -3
            // with no copy number.
            if (dash != std::u16string_view::npos && dash > 0) {
                // A copy number below 2, as in "7-1", fails, since FreeBackupPath numbers copies
                // from 2.
                if (!readField(field.substr(dash + 1), copyNumber) || copyNumber < 2) return false;
                field = field.substr(0, dash);
            }
        }
        if (!readField(field, fields[k])) return false;
        if (k < 5) rest.remove_prefix(next + 1);
    }
    // copy is written only once all six fields have been read.
    if (copy) *copy = copyNumber;
    baseName = platform::trim(name.substr(0, sixth));
    year = fields[0];
    month = fields[1];
    day = fields[2];
    hour = fields[3];
    minute = fields[4];
    second = fields[5];
    return true;
}

std::u16string ReadWorkingDirFromRegistry(const std::string& keyPath)
{
    std::u16string result;
    try {
        platform::Registry registry;
        if (registry.keyExists(keyPath) && registry.openKey(keyPath, false)) {
            result = platform::utf8ToUtf16(registry.readString("WorkingDir"));
            registry.closeKey();
        }
    } catch (...) {
        // Any exception from the settings store gives an empty path.
        return {};
    }
    // A value of blanks only is returned without a separator added.
    if (!platform::trim(result).empty() && result.back() != u'/') result.push_back(u'/');
    return result;
}

int32_t GetFileSizeOf(std::u16string_view path)
{
    std::FILE* f = std::fopen(platform::utf16ToUtf8(path).c_str(), "rb");
    if (!f) return 0;
    int64_t size = 0;
    struct stat st {};
    // A folder opens as well on this system, but has no size to read.
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && std::fseek(f, 0, SEEK_END) == 0) {
        const long position = std::ftell(f);
        // ftell gives -1 on failure; that case and an empty file both leave the size 0.
        if (position > 0) size = position;
    }
    std::fclose(f);
    return size > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(size);
}
