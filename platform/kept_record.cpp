/*
 * Writes and reads the text record of a write in place. keptRecordText always writes the newest
 * version: a header, eight NUL-ended fields, then an "end " line carrying the SHA-256 hex of
 * everything before it. parseKeptRecord accepts any of the four headers, takes as many fields as
 * that version has, checks the end line and its digest, and only then fills the record.
 * unfinishedKeptRecord judges whether a text is a record begun and cut short, and keptStemName
 * checks the form of stem names; small helpers check digit and hex strings and turn content fields
 * into text and back.
 */
#include "platform/kept_record.h"

#include "platform/digest.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// A header's index is its version minus one; all four are the same length, so kHeads[0].size()
// measures where the fields begin in any of them.
constexpr std::string_view kHeads[] = {"sawrill kept copy 1\n", "sawrill kept copy 2\n", "sawrill kept copy 3\n",
                                       "sawrill kept copy 4\n"};
// The fields of each version, by its number.
constexpr size_t kFields[] = {0, 5, 6, 7, 8};
constexpr std::string_view kBack = "back";

// At most `most` digits and no leading zero, so "007" and "" both fail.
bool digits(std::string_view text, size_t most)
{
    return !text.empty() && text.size() <= most && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Like digits, but a lone "0" is also accepted.
bool number(std::string_view text, size_t most)
{
    return text == "0" || digits(text, most);
}

// Lower-case only, and empty text passes, so callers check the length themselves.
bool hex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// For example, a 12-byte content gives "12:" followed by 32 hex digits, each byte's high nibble
// first.
std::string contentField(const KeptContent& content)
{
    if (!content.exists)
        return "-";
    static const char* const digit = "0123456789abcdef";
    std::string text = std::to_string(content.size) + ":";
    for (const uint8_t b : content.digest) {
        text += digit[b >> 4];
        text += digit[b & 15];
    }
    return text;
}

bool readContentField(std::string_view text, KeptContent& content)
{
    // Reset first, so "-" leaves a content that does not exist.
    content = KeptContent();
    if (text == "-")
        return true;
    const size_t colon = text.find(':');
    // Exactly 32 hex digits must follow the colon, and the size may have at most 18 digits, which
    // always fits an int64_t.
    if (colon == std::string_view::npos || text.size() - colon - 1 != 32 || !hex(text.substr(colon + 1)) ||
        !number(text.substr(0, colon), 18))
        return false;
    content.exists = true;
    content.size = std::atoll(std::string(text.substr(0, colon)).c_str());
    // Only sees characters that hex has already accepted, so no other case is needed.
    const auto value = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    for (size_t i = 0; i < 16; ++i)
        content.digest[i] = static_cast<uint8_t>(value(text[colon + 1 + 2 * i]) << 4 | value(text[colon + 2 + 2 * i]));
    return true;
}

// "<device>:<inode>", each a number.
bool readIdentity(std::string_view text, KeptRecord& record)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || !number(text.substr(0, colon), 20) || !number(text.substr(colon + 1), 20))
        return false;
    record.device = std::strtoull(std::string(text.substr(0, colon)).c_str(), nullptr, 10);
    record.inode = std::strtoull(std::string(text.substr(colon + 1)).c_str(), nullptr, 10);
    // Set only here, so a version 1 record stays unidentified.
    record.identified = true;
    return true;
}

} // namespace

std::string keptRecordText(const KeptRecord& record)
{
    std::string text(kHeads[3]);
    const std::string identity = std::to_string(record.device) + ":" + std::to_string(record.inode);
    for (const std::string& field : {record.target, contentField(record.before), contentField(record.after),
                                     record.journal, record.batchId, identity, record.machineRun,
                                     std::string(record.wentBack ? kBack : std::string_view())}) {
        text += field;
        text += '\0';
    }
    // The digest covers the header and every field, including their NULs.
    return text + "end " + sha256Hex(text) + "\n";
}

bool parseKeptRecord(std::string_view text, KeptRecord& record)
{
    record = KeptRecord();
    int version = 0;
    for (int v = 1; v <= 4; ++v)
        if (text.substr(0, kHeads[v - 1].size()) == kHeads[v - 1])
            version = v;
    if (version == 0)
        return false;
    std::vector<std::string_view> fields;
    size_t at = kHeads[0].size();
    // Reads exactly the version's field count; any extra NUL-ended field is left over and then
    // fails the length check below.
    while (fields.size() < kFields[version]) {
        const size_t end = text.find('\0', at);
        if (end == std::string_view::npos)
            return false;
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    constexpr std::string_view end = "end ";
    // What follows the fields must be exactly "end " plus 64 hex digits plus a newline, 69 bytes,
    // and the digest must match the text before it.
    if (text.size() - at != end.size() + 64 + 1 || text.substr(at, end.size()) != end || text.back() != '\n' ||
        sha256Hex(text.substr(0, at)) != text.substr(at + end.size(), 64))
        return false;
    record.version = version;
    record.target = std::string(fields[0]);
    record.journal = std::string(fields[3]);
    record.batchId = std::string(fields[4]);
    if (version >= 2 && !readIdentity(fields[5], record))
        return false;
    if (version >= 3)
        record.machineRun = std::string(fields[6]);
    // The eighth field may only be empty or "back".
    if (version >= 4 && !fields[7].empty() && fields[7] != kBack)
        return false;
    record.wentBack = version >= 4 && fields[7] == kBack;
    // The target must be an absolute path and the old content must exist; when this fails the
    // record is reset so that it says nothing.
    const bool read = !record.target.empty() && record.target.front() == '/' &&
                      readContentField(fields[1], record.before) && readContentField(fields[2], record.after) &&
                      record.before.exists;
    if (!read)
        record = KeptRecord();
    return read;
}

bool unfinishedKeptRecord(std::string_view text)
{
    if (text.empty())
        return true;
    // Compares only up to the shorter of the two, so a text cut inside the header (say "sawr")
    // counts as begun, and so does a longer text that starts with the whole header.
    const auto begins = [&](std::string_view head) {
        return text.substr(0, head.size()) == head.substr(0, std::min(text.size(), head.size()));
    };
    // "end ", 64 hex digits and a newline: 69 bytes.
    constexpr size_t endLine = 4 + 64 + 1;
    const bool ended = text.size() >= kHeads[0].size() + endLine && text.back() == '\n' &&
                       text.substr(text.size() - endLine, 4) == "end ";
    // A text that begins no header is not counted as unfinished, even when it has no end line.
    return std::any_of(std::begin(kHeads), std::end(kHeads), begins) && !ended;
}

bool keptStemName(std::string_view stem)
{
    // For example "1234-00ff00ff00ff00ff": up to 10 digits with no leading zero before the first
    // dash, then exactly 16 lower-case hex digits.
    const size_t dash = stem.find('-');
    return dash != std::string_view::npos && digits(stem.substr(0, dash), 10) && stem.size() - dash - 1 == 16 &&
           hex(stem.substr(dash + 1));
}

} // namespace platform
