// The journal's text: written by the commit, read by the start.
//
// Version 4, the one written now where no target is written in place:
//   "sawrill file batch 4\n", the direction ('F' or 'B') and "\n", the
//   batch id and "\n", the number of targets and "\n"; for each target
//   five fields, each ended by a NUL: its name (relative to the journal's
//   folder, or in full), "T" or "-" (a temporary takes its place) followed
//   by "K" or "-" (its old content is kept), the suffix it is set aside
//   under ("" or ".damaged", ".damaged2" ...), and what it holds before and
//   after the batch ("-" for no file, else "<size>:<XXH3-128>", the digest
//   the guard stamps files with); last "end <SHA-256 of everything before,
//   the direction read as 'F'>\n".
// Version 5, written where a target is written in place: the same with
//   "sawrill file batch 5\n" and seven fields per target: the flags are
//   three, the third "I" or "-" (written into the file itself), and two
//   more follow the contents: the full names of its new and its kept old
//   content in the kept copies' folder ("" for a target renamed over).
// Version 3 is the same with "<size>:<SHA-256>" for each content: such a
// journal's contents are compared with SHA-256 digests of the files.
// Version 2 (full paths; per target its path, temporary, kept content and
// aside name; "<pid>" for the id) and version 1 (temporary and target
// pairs) are still read, from journals an earlier version left behind.

#include "platform/digest.h"
#include "platform/file_batch_parts.h"
#include "platform/files.h"
#include "platform/kept_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace platform::batch {

namespace {

bool allDigits(std::string_view text, size_t most)
{
    return !text.empty() && text.size() <= most && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "<process id>-<16 hexadecimal digits>".
bool batchId(std::string_view id)
{
    const size_t dash = id.find('-');
    return dash != std::string_view::npos && allDigits(id.substr(0, dash), 10) && id.size() - dash - 1 == 16 &&
           allHex(id.substr(dash + 1));
}

// Absolute, with no "." or ".." among its parts.
bool plainPath(std::string_view path)
{
    if (path.empty() || path.size() > kMaxPathBytes || path.front() != '/' || path.back() == '/')
        return false;
    size_t at = 1;
    while (at <= path.size()) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part.empty() || part == "." || part == "..")
            return false;
        at = end + 1;
    }
    return true;
}

// Below the folder, with no empty, "." or ".." part.
bool plainRelative(std::string_view name)
{
    return !name.empty() && name.front() != '/' && plainPath(std::string(1, '/').append(name));
}

bool asideSuffix(std::string_view suffix)
{
    constexpr std::string_view base = ".damaged";
    if (suffix.empty() || suffix == base)
        return true;
    if (suffix.substr(0, base.size()) != base)
        return false;
    const std::string_view n = suffix.substr(base.size());
    return allDigits(n, 2) && n != "1";
}

std::string contentText(const Content& c)
{
    return c.present ? std::to_string(c.size) + ":" + c.digest : std::string("-");
}

// `digits`: the length of the digest in hexadecimal, as the journal's
// version has it.
bool readContent(std::string_view text, size_t digits, Content& c)
{
    c = Content();
    if (text == "-")
        return true;
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.size() - colon - 1 != digits || !allHex(text.substr(colon + 1)))
        return false;
    const std::string_view size = text.substr(0, colon);
    if (size != "0" && !allDigits(size, 18))
        return false;
    c.present = true;
    c.size = std::atoll(std::string(size).c_str());
    c.digest = std::string(text.substr(colon + 1));
    return true;
}

// The line that starts at `at`, moving `at` past it; false without one.
bool line(std::string_view text, size_t& at, std::string_view& out)
{
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos || end - at > kMaxPathBytes)
        return false;
    out = text.substr(at, end - at);
    at = end + 1;
    return true;
}

// The NUL-ended fields from `at` on, at most `most`, moving `at` past them.
// False past the bound or where a field has no end.
bool fields(std::string_view text, size_t& at, size_t most, std::vector<std::string_view>& out, bool toTheEnd)
{
    while (at < text.size() && (toTheEnd || out.size() < most)) {
        if (out.size() >= most)
            return false;
        const size_t end = text.find('\0', at);
        if (end == std::string_view::npos)
            return false;
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

std::string fullName(const std::string& folder, std::string_view name)
{
    return name.front() == '/' ? std::string(name) : folder + std::string(name);
}

// Versions 3, 4 and 5: the digest of the contents differs (3), and the
// writes in place (5).
bool readNamed(std::string_view text, const std::string& folder, int version, Journal& journal)
{
    const size_t perEntry = version >= 5 ? 7 : 5;
    journal.version = version;
    const size_t digits = journal.digest() == Digest::Change ? 32 : 64;
    if (text.size() < kDirectionAt + 2 || text[kDirectionAt + 1] != '\n')
        return false;
    journal.direction = text[kDirectionAt];
    if (journal.direction != 'F' && journal.direction != 'B')
        return false;
    size_t at = kDirectionAt + 2;
    std::string_view id;
    std::string_view count;
    if (!line(text, at, id) || !line(text, at, count) || !batchId(id) || !allDigits(count, 3))
        return false;
    journal.id = std::string(id);
    const size_t n = static_cast<size_t>(std::atoi(std::string(count).c_str()));
    if (n == 0 || n > kMaxEntries)
        return false;
    std::vector<std::string_view> f;
    if (!fields(text, at, n * perEntry, f, false) || f.size() != n * perEntry)
        return false;
    // The end mark and checksum, and nothing after them.
    constexpr std::string_view end = "end ";
    if (text.size() - at != end.size() + 64 + 1 || text.substr(at, end.size()) != end || text.back() != '\n')
        return false;
    std::string checked(text.substr(0, at));
    checked[kDirectionAt] = 'F';
    if (sha256Hex(checked) != text.substr(at + end.size(), 64))
        return false;
    for (size_t i = 0; i < f.size(); i += perEntry) {
        const std::string_view name = f[i];
        const std::string_view flags = f[i + 1];
        Entry e;
        const bool relative = !name.empty() && name.front() != '/';
        if (!(relative ? plainRelative(name) : plainPath(name)) || flags.size() != (perEntry == 7 ? 3u : 2u) ||
            (flags[0] != 'T' && flags[0] != '-') || (flags[1] != 'K' && flags[1] != '-') || !asideSuffix(f[i + 2]) ||
            !readContent(f[i + 3], digits, e.before) || !readContent(f[i + 4], digits, e.after))
            return false;
        e.target = fullName(folder, name);
        e.inPlace = perEntry == 7 && flags[2] == 'I';
        if (perEntry == 7 && flags[2] != 'I' && flags[2] != '-')
            return false;
        if (e.inPlace) {
            // Its files in the kept copies' folder, of one stem, and no
            // other: both contents, as a write in place always has them.
            const std::string temporary(f[i + 5]);
            const std::string kept(f[i + 6]);
            if (flags != "TKI" || !plainPath(temporary) || !isKeptFile(temporary, &e.stem) ||
                temporary != keptNewOf(e.stem) || kept != keptOldOf(e.stem))
                return false;
            e.temporary = temporary;
            e.kept = kept;
        } else if (perEntry == 7 && (!f[i + 5].empty() || !f[i + 6].empty())) {
            return false;
        }
        if (flags[0] == 'T' && !e.inPlace)
            e.temporary = temporaryOf(e.target, journal.id);
        if (flags[1] == 'K' && !e.inPlace)
            e.kept = keptOf(e.target, journal.id);
        if (!f[i + 2].empty())
            e.aside = e.target + std::string(f[i + 2]);
        // As the commit makes them: a new content for each temporary, an
        // old one kept for each target that was there, set aside only with
        // it, and no entry that does nothing.
        if ((flags[0] == 'T') != e.after.present || (flags[1] == 'K') != e.before.present ||
            (!e.aside.empty() && e.kept.empty()) || (e.temporary.empty() && e.aside.empty()))
            return false;
        journal.entries.push_back(e);
        journal.relative.push_back(relative);
    }
    return true;
}

bool readVersion2(std::string_view text, Journal& journal)
{
    journal.version = 2;
    if (text.size() < kDirectionAt + 2 || text[kDirectionAt + 1] != '\n')
        return false;
    journal.direction = text[kDirectionAt];
    if (journal.direction != 'F' && journal.direction != 'B')
        return false;
    size_t at = kDirectionAt + 2;
    std::string_view pid;
    if (!line(text, at, pid) || !allDigits(pid, 10))
        return false;
    journal.id = std::string(pid);
    std::vector<std::string_view> f;
    if (!fields(text, at, kMaxEntries * 4, f, true) || f.empty() || f.size() % 4 != 0)
        return false;
    for (size_t i = 0; i < f.size(); i += 4) {
        Entry e;
        e.target = std::string(f[i]);
        e.temporary = std::string(f[i + 1]);
        e.kept = std::string(f[i + 2]);
        e.aside = std::string(f[i + 3]);
        if (!plainPath(e.target) || (!e.temporary.empty() && e.temporary != temporaryOf(e.target, journal.id)) ||
            (!e.kept.empty() && e.kept != keptOf(e.target, journal.id)) ||
            (!e.aside.empty() && (e.kept.empty() || e.aside.compare(0, e.target.size(), e.target) != 0 ||
                                  !asideSuffix(std::string_view(e.aside).substr(e.target.size())))) ||
            (e.temporary.empty() && e.aside.empty()))
            return false;
        journal.entries.push_back(e);
        journal.relative.push_back(false);
    }
    return true;
}

bool readVersion1(std::string_view text, Journal& journal)
{
    journal.version = 1;
    size_t at = kHeadV1.size();
    std::vector<std::string_view> f;
    if (!fields(text, at, kMaxEntries * 2, f, true) || f.empty() || f.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < f.size(); i += 2) {
        Entry e;
        e.temporary = std::string(f[i]);
        e.target = std::string(f[i + 1]);
        const size_t mark = e.temporary.rfind(".tmp~");
        if (mark == std::string::npos)
            return false;
        if (journal.id.empty())
            journal.id = e.temporary.substr(mark + 5);
        if (!plainPath(e.target) || !allDigits(journal.id, 10) || e.temporary != temporaryOf(e.target, journal.id))
            return false;
        journal.entries.push_back(e);
        journal.relative.push_back(false);
    }
    return true;
}

} // namespace

std::string temporaryOf(const std::string& target, const std::string& id)
{
    return target + ".tmp~" + id;
}

std::string keptOf(const std::string& target, const std::string& id)
{
    return target + ".old.tmp~" + id;
}

Way wayBelow(const std::string& folder, const std::string& relative, std::string& stop)
{
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1)) {
        const std::string path = folder + relative.substr(0, slash);
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) {
            stop = path;
            return Way::Missing;
        }
        if (!S_ISDIR(st.st_mode)) {
            stop = path;
            return Way::NotPlain;
        }
    }
    return Way::Plain;
}

std::string journalName(const std::string& folder, const std::string& target)
{
    namespace fs = std::filesystem;
    const std::string normal = fs::path(target).lexically_normal().string();
    const std::string base = withTrailingSeparator(fs::path(folder).lexically_normal().string());
    std::string stop;
    if (base.size() > 1 && normal.size() > base.size() && normal.compare(0, base.size(), base) == 0 &&
        wayBelow(base, normal.substr(base.size()), stop) == Way::Plain)
        return normal.substr(base.size());
    // Elsewhere, or below a link: in full, as the links lead, so that the
    // start checks the file where it really lies.
    return resolvedName(normal);
}

std::string resolvedName(const std::string& path)
{
    return resolvedPath(path);
}

std::string journalText(const std::vector<Entry>& entries, const std::string& id, const std::string& folder)
{
    const bool inPlace = std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.inPlace; });
    std::string text(inPlace ? kHead : kHeadV4);
    text += "F\n";
    text += id;
    text += '\n';
    text += std::to_string(entries.size());
    text += '\n';
    for (const Entry& e : entries) {
        const std::string name = journalName(folder, e.target);
        const std::string suffix = e.aside.empty() ? std::string() : e.aside.substr(e.target.size());
        std::vector<std::string> fields{name, std::string(e.temporary.empty() ? "-" : "T") + (e.kept.empty() ? "-" : "K"),
                                        suffix, contentText(e.before), contentText(e.after)};
        if (inPlace) {
            fields[1] += e.inPlace ? "I" : "-";
            fields.push_back(e.inPlace ? e.temporary : std::string());
            fields.push_back(e.inPlace ? e.kept : std::string());
        }
        for (const std::string& field : fields) {
            text += field;
            text += '\0';
        }
    }
    const std::string sum = sha256Hex(text);
    text += "end ";
    text += sum;
    text += '\n';
    return text;
}

bool readJournal(std::string_view text, const std::string& folder, Journal& journal)
{
    journal = Journal();
    bool read = false;
    if (text.substr(0, kHead.size()) == kHead)
        read = readNamed(text, folder, 5, journal);
    else if (text.substr(0, kHeadV4.size()) == kHeadV4)
        read = readNamed(text, folder, 4, journal);
    else if (text.substr(0, kHeadV3.size()) == kHeadV3)
        read = readNamed(text, folder, 3, journal);
    else if (text.substr(0, kHeadV2.size()) == kHeadV2)
        read = readVersion2(text, journal);
    else if (text.substr(0, kHeadV1.size()) == kHeadV1)
        read = readVersion1(text, journal);
    if (!read || journal.entries.empty())
        return false;
    std::vector<std::string> targets;
    for (const Entry& e : journal.entries) {
        if (std::find(targets.begin(), targets.end(), e.target) != targets.end())
            return false;
        targets.push_back(e.target);
    }
    return true;
}

void readJournalLeniently(std::string_view text, const std::string& folder, std::string& id,
                          std::vector<std::string>& targets)
{
    id.clear();
    targets.clear();
    std::vector<std::string_view> f;
    size_t at = 0;
    size_t perEntry = 0;
    const bool inPlace = text.substr(0, kHead.size()) == kHead;
    const bool named =
        inPlace || text.substr(0, kHeadV4.size()) == kHeadV4 || text.substr(0, kHeadV3.size()) == kHeadV3;
    if (named || text.substr(0, kHeadV2.size()) == kHeadV2) {
        std::string_view idLine;
        std::string_view count;
        at = kDirectionAt + 2;
        if (text.size() < at || !line(text, at, idLine))
            return;
        id = std::string(idLine);
        if (named && (!batchId(id) || !line(text, at, count)))
            return;
        if (!named && !allDigits(id, 10)) {
            id.clear();
            return;
        }
        perEntry = inPlace ? 7 : named ? 5 : 4;
    } else if (text.substr(0, kHeadV1.size()) == kHeadV1) {
        at = kHeadV1.size();
        perEntry = 2;
    } else {
        return;
    }
    fields(text, at, kMaxEntries * perEntry, f, true);
    for (size_t i = 0; i + perEntry <= f.size(); i += perEntry) {
        const std::string_view name = perEntry == 2 ? f[i + 1] : f[i];
        if (perEntry == 2 && id.empty()) {
            const size_t mark = f[i].rfind(".tmp~");
            if (mark != std::string_view::npos && allDigits(f[i].substr(mark + 5), 10))
                id = std::string(f[i].substr(mark + 5));
        }
        if (name.empty() || !(name.front() == '/' ? plainPath(name) : (perEntry >= 5 && plainRelative(name))))
            continue;
        targets.push_back(fullName(folder, name));
    }
}

} // namespace platform::batch
