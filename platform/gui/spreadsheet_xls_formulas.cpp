// Finds the formula cells of an .xls workbook's first worksheet, and the
// texts of its shared-string cells as the file holds them. The .xls library
// passes over formula records, so without this their cells would read as
// empty with nobody told; and it hands texts over as C strings, cut at a
// NUL. Every offset, count and chain the file states is checked against
// the file before it is followed.

#include "platform/gui/spreadsheet_xls.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform::xls {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr size_t kHeaderFatEntries = 109;
constexpr size_t kDirectoryEntrySize = 128;
constexpr size_t kMiniSectorSize = 64;

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kFormula = 0x0006;        // BIFF2, BIFF5, BIFF8
constexpr std::uint16_t kFormulaBiff3 = 0x0206;
constexpr std::uint16_t kFormulaBiff4 = 0x0406;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kBiff8 = 0x0600;

std::uint16_t le16(std::string_view bytes, size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t le32(std::string_view bytes, size_t at)
{
    return static_cast<std::uint32_t>(le16(bytes, at)) | static_cast<std::uint32_t>(le16(bytes, at + 2)) << 16;
}

// The sectors of a compound file (a small FAT file system) and the streams
// they hold.
class CompoundFile {
public:
    static bool isOne(std::string_view file)
    {
        return file.size() >= 512 && file.substr(0, 8) == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    }

    bool open(std::string_view file)
    {
        m_file = file;
        const std::uint16_t sectorShift = le16(file, 0x1E);
        if (sectorShift != 9 && sectorShift != 12) return false;
        m_sectorSize = size_t(1) << sectorShift;
        if (le16(file, 0x20) != 6) return false; // mini sectors of 64 bytes
        m_sectorCount = file.size() / m_sectorSize; // sector n starts at (n + 1) * size
        m_miniCutoff = le32(file, 0x38);

        // The FAT's own sectors: the first ones listed in the header, the
        // rest in a chain of DIFAT sectors.
        const std::uint32_t fatSectors = le32(file, 0x2C);
        if (fatSectors > m_sectorCount) return false;
        std::vector<std::uint32_t> fatList;
        for (size_t i = 0; i < kHeaderFatEntries && fatList.size() < fatSectors; ++i) fatList.push_back(le32(file, 0x4C + 4 * i));
        std::uint32_t difat = le32(file, 0x44);
        for (size_t hops = 0; fatList.size() < fatSectors; ++hops) {
            std::string_view block;
            if (hops >= m_sectorCount || !sector(difat, block)) return false;
            const size_t entries = m_sectorSize / 4 - 1;
            for (size_t i = 0; i < entries && fatList.size() < fatSectors; ++i) fatList.push_back(le32(block, 4 * i));
            difat = le32(block, 4 * entries);
        }
        m_fat.reserve(fatList.size() * (m_sectorSize / 4));
        for (std::uint32_t s : fatList) {
            std::string_view block;
            if (!sector(s, block)) return false;
            for (size_t i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(le32(block, 4 * i));
        }

        std::string directory;
        if (!readChain(m_fat, le32(file, 0x30), directory)) return false;
        m_directory = std::move(directory);
        m_miniFatStart = le32(file, 0x3C);
        return true;
    }

    // Where a stream's bytes lie in the file: it is read in chunks of one
    // size (a sector or a mini sector), each from its own place.
    struct Places {
        size_t chunk = 0;
        std::vector<size_t> offsets;
        size_t fileOffset(size_t at) const { return offsets[at / chunk] + at % chunk; }
    };

    // The first stream with one of the names (ASCII, any case); nullopt
    // when there is none or it cannot be read. `places`, when given, gets
    // where its bytes lie in the file.
    std::optional<std::string> stream(std::initializer_list<std::string_view> names, Places* places = nullptr) const
    {
        for (size_t at = 0; at + kDirectoryEntrySize <= m_directory.size(); at += kDirectoryEntrySize) {
            const std::string_view entry = std::string_view(m_directory).substr(at, kDirectoryEntrySize);
            if (entry[0x42] != 2) continue; // not a stream
            const std::string name = entryName(entry);
            for (std::string_view wanted : names)
                if (equalsAsciiNoCase(name, wanted)) return streamOf(entry, places);
        }
        return std::nullopt;
    }

private:
    static bool equalsAsciiNoCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
        return true;
    }

    // The entry's name with every unit outside ASCII as '?'.
    static std::string entryName(std::string_view entry)
    {
        const size_t bytes = std::min<size_t>(le16(entry, 0x40), 64);
        std::string name;
        for (size_t i = 0; i + 1 < bytes; i += 2) {
            const std::uint16_t unit = le16(entry, i);
            if (unit == 0) break;
            name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        return name;
    }

    bool sector(std::uint32_t n, std::string_view& out) const
    {
        if (n >= m_sectorCount) return false;
        const size_t offset = (size_t(n) + 1) * m_sectorSize;
        if (offset + m_sectorSize > m_file.size()) return false;
        out = m_file.substr(offset, m_sectorSize);
        return true;
    }

    // The sectors of a chain, joined; false for a chain that leaves the
    // table or the file, or goes round in a loop (it is longer than the
    // file has sectors), so it never holds more than the file.
    bool readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::string& out,
                   std::vector<size_t>* offsets = nullptr) const
    {
        size_t hops = 0;
        for (std::uint32_t s = start; s != kEndOfChain; s = table[s]) {
            std::string_view block;
            if (s >= table.size() || ++hops > m_sectorCount || !sector(s, block)) return false;
            out.append(block);
            if (offsets) offsets->push_back((size_t(s) + 1) * m_sectorSize);
        }
        return true;
    }

    std::optional<std::string> streamOf(std::string_view entry, Places* places) const
    {
        const std::uint32_t start = le32(entry, 0x74);
        const std::uint32_t size = le32(entry, 0x78);
        if (size > m_file.size()) return std::nullopt;
        std::string bytes;
        if (size >= m_miniCutoff) {
            if (places) places->chunk = m_sectorSize;
            if (!readChain(m_fat, start, bytes, places ? &places->offsets : nullptr) || bytes.size() < size)
                return std::nullopt;
            bytes.resize(size);
            return bytes;
        }

        // A small stream lives in the mini stream, the root entry's stream,
        // in 64-byte mini sectors chained by the mini FAT.
        if (m_directory.size() < kDirectoryEntrySize) return std::nullopt;
        const std::string_view root = std::string_view(m_directory).substr(0, kDirectoryEntrySize);
        std::string miniStream, miniFatBytes;
        std::vector<size_t> rootOffsets;
        if (!readChain(m_fat, le32(root, 0x74), miniStream, &rootOffsets) || !readChain(m_fat, m_miniFatStart, miniFatBytes))
            return std::nullopt;
        if (places) places->chunk = kMiniSectorSize;
        std::vector<std::uint32_t> miniFat;
        for (size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat.push_back(le32(miniFatBytes, i));
        size_t hops = 0;
        for (std::uint32_t s = start; s != kEndOfChain && bytes.size() < size; s = miniFat[s]) {
            if (s >= miniFat.size() || ++hops > miniFat.size()) return std::nullopt;
            const size_t offset = size_t(s) * kMiniSectorSize;
            if (offset + kMiniSectorSize > miniStream.size()) return std::nullopt;
            bytes.append(miniStream, offset, kMiniSectorSize);
            // A mini sector never straddles two sectors: 64 divides both sizes.
            if (places) places->offsets.push_back(rootOffsets[offset / m_sectorSize] + offset % m_sectorSize);
        }
        if (bytes.size() < size) return std::nullopt;
        bytes.resize(size);
        return bytes;
    }

    std::string_view m_file;
    size_t m_sectorSize = 512;
    size_t m_sectorCount = 0;
    std::uint32_t m_miniCutoff = 4096;
    std::uint32_t m_miniFatStart = kEndOfChain;
    std::vector<std::uint32_t> m_fat;
    std::string m_directory;
};

// Calls visit(type, body) for each record from `at` until an EOF record or
// the end of the stream; a record cut short by the end is not visited.
template <typename Visit>
void forEachRecord(std::string_view stream, size_t at, Visit visit)
{
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = le16(stream, at);
        const size_t size = le16(stream, at + 2);
        if (at + 4 + size > stream.size()) return;
        const std::string_view body = stream.substr(at + 4, size);
        at += 4 + size;
        if (type == kEof) return;
        if (!visit(type, body)) return;
    }
}

bool addCell(std::vector<SpreadsheetCellRef>& cells, std::string_view body)
{
    cells.push_back({le16(body, 0), le16(body, 2)});
    return cells.size() < static_cast<size_t>(kSpreadsheetMaxCells);
}

// BIFF5 and BIFF8: the globals list the sheets; the first one's records
// start at the stream offset its BOUNDSHEET record gives. nullopt when
// there is none inside the stream.
std::optional<size_t> firstSheetAt(std::string_view stream)
{
    std::optional<std::uint32_t> sheetAt;
    forEachRecord(stream, 0, [&](std::uint16_t type, std::string_view body) {
        if (type == kBoundSheet && body.size() >= 4) sheetAt = le32(body, 0);
        return !sheetAt;
    });
    if (!sheetAt || *sheetAt >= stream.size()) return std::nullopt;
    return *sheetAt;
}

// A compound file's workbook stream; nullopt when it cannot be read.
std::optional<std::string> workbookStreamOf(std::string_view file, CompoundFile::Places* places = nullptr)
{
    CompoundFile compound;
    if (!compound.open(file)) return std::nullopt;
    return compound.stream({"Workbook", "Book"}, places);
}

std::vector<SpreadsheetCellRef> workbookFormulaCells(std::string_view stream)
{
    std::vector<SpreadsheetCellRef> cells;
    if (stream.size() < 4 || le16(stream, 0) != kBof) return cells;
    const std::optional<size_t> sheetAt = firstSheetAt(stream);
    if (!sheetAt) return cells;
    forEachRecord(stream, *sheetAt, [&](std::uint16_t type, std::string_view body) {
        if (type != kFormula || body.size() < 20) return true;
        // The stored result: a double, or a marker (0xFFFF in the top bytes)
        // whose first byte gives its kind; kind 3 is an empty text, which
        // loses nothing.
        if (le16(body, 12) == 0xFFFF && body[6] == 3) return true;
        return addCell(cells, body);
    });
    return cells;
}

// BIFF2 to BIFF4 worksheet files: the file is the sheet's record stream.
std::vector<SpreadsheetCellRef> worksheetFileFormulaCells(std::string_view file)
{
    std::vector<SpreadsheetCellRef> cells;
    forEachRecord(file, 0, [&](std::uint16_t type, std::string_view body) {
        if ((type != kFormula && type != kFormulaBiff3 && type != kFormulaBiff4) || body.size() < 4) return true;
        return addCell(cells, body);
    });
    return cells;
}

// The shared-string table's bytes: the SST record's body after its two
// counts, and each CONTINUE record's body after it. A text's characters
// may run on into the next part, which then starts with the byte that says
// whether they are one byte or two each; anything else runs on as it is.
class SharedStringParts {
public:
    // `parts` lie in `stream`, whose positions the characters are told by.
    SharedStringParts(std::string_view stream, std::vector<std::string_view> parts)
        : m_base(stream.data()), m_parts(std::move(parts))
    {
    }

    bool byte(std::uint8_t& b)
    {
        while (m_at >= m_parts[m_part].size())
            if (!nextPart()) return false;
        b = static_cast<std::uint8_t>(m_parts[m_part][m_at++]);
        return true;
    }
    bool u16(std::uint16_t& v)
    {
        std::uint8_t lo = 0, hi = 0;
        if (!byte(lo) || !byte(hi)) return false;
        v = static_cast<std::uint16_t>(lo | hi << 8);
        return true;
    }
    bool u32(std::uint32_t& v)
    {
        std::uint16_t lo = 0, hi = 0;
        if (!u16(lo) || !u16(hi)) return false;
        v = lo | static_cast<std::uint32_t>(hi) << 16;
        return true;
    }
    bool skip(std::uint64_t n)
    {
        for (std::uint8_t b = 0; n > 0; --n)
            if (!byte(b)) return false;
        return true;
    }
    // The characters of a text; `at` gets each one's place in the stream.
    bool characters(size_t count, bool wide, std::u16string& out, std::vector<size_t>& at)
    {
        while (count > 0) {
            if (m_at >= m_parts[m_part].size()) {
                std::uint8_t flags = 0;
                if (!nextPart() || m_at >= m_parts[m_part].size()) return false;
                flags = static_cast<std::uint8_t>(m_parts[m_part][m_at++]);
                wide = (flags & 0x01) != 0;
                continue;
            }
            at.push_back(static_cast<size_t>(m_parts[m_part].data() + m_at - m_base));
            if (wide) {
                if (m_at + 2 > m_parts[m_part].size()) return false; // a unit split between parts
                out.push_back(static_cast<char16_t>(le16(m_parts[m_part], m_at)));
                m_at += 2;
            } else {
                out.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(m_parts[m_part][m_at++])));
            }
            --count;
        }
        return true;
    }

private:
    bool nextPart()
    {
        if (m_part + 1 >= m_parts.size()) return false;
        ++m_part;
        m_at = 0;
        return true;
    }

    const char* m_base;
    std::vector<std::string_view> m_parts;
    size_t m_part = 0;
    size_t m_at = 0;
};

// Only BIFF8 keeps its texts in a shared-string table.
bool isBiff8(std::string_view stream)
{
    return stream.size() >= 6 && le16(stream, 0) == kBof && le16(stream, 4) == kBiff8;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// BIFF8's shared strings, in their order; nullopt when they cannot be read.
// `halfPairs`, when given, gets the stream's places of the characters that
// are half a surrogate pair.
std::optional<std::vector<std::u16string>> sharedStrings(std::string_view stream,
                                                         std::vector<size_t>* halfPairs = nullptr)
{
    std::vector<std::string_view> parts;
    std::uint32_t unique = 0;
    forEachRecord(stream, 0, [&](std::uint16_t type, std::string_view body) {
        if (parts.empty()) {
            if (type == kSst && body.size() >= 8) {
                unique = le32(body, 4);
                parts.push_back(body.substr(8));
            }
            return true;
        }
        if (type != kContinue) return false;
        parts.push_back(body);
        return true;
    });
    std::vector<std::u16string> texts;
    if (parts.empty()) return texts;
    size_t bytes = 0;
    for (std::string_view part : parts) bytes += part.size();
    // Each text takes three bytes at the least: a count beyond that is no
    // table this file holds.
    if (unique > bytes / 3 + 1) return std::nullopt;
    SharedStringParts read(stream, std::move(parts));
    texts.reserve(unique);
    std::vector<size_t> at;
    for (std::uint32_t i = 0; i < unique; ++i) {
        std::uint16_t count = 0;
        std::uint8_t flags = 0;
        if (!read.u16(count) || !read.byte(flags)) return std::nullopt;
        std::uint16_t runs = 0;
        std::uint32_t phonetic = 0;
        if ((flags & 0x08) != 0 && !read.u16(runs)) return std::nullopt;
        if ((flags & 0x04) != 0 && !read.u32(phonetic)) return std::nullopt;
        std::u16string text;
        at.clear();
        if (!read.characters(count, (flags & 0x01) != 0, text, at) || !read.skip(4ull * runs) || !read.skip(phonetic))
            return std::nullopt;
        for (size_t k = 0; halfPairs && k < text.size(); ++k) {
            if (isHighSurrogate(text[k]) && k + 1 < text.size() && isLowSurrogate(text[k + 1]))
                ++k;
            else if (isHighSurrogate(text[k]) || isLowSurrogate(text[k]))
                halfPairs->push_back(at[k]);
        }
        texts.push_back(std::move(text));
    }
    return texts;
}

} // namespace

std::optional<std::vector<SharedTextCell>> firstSheetSharedTextCells(std::string_view file)
{
    std::vector<SharedTextCell> cells;
    if (!CompoundFile::isOne(file)) return cells;
    const std::optional<std::string> stream = workbookStreamOf(file);
    if (!stream) return std::nullopt;
    const std::string_view bytes = *stream;
    if (!isBiff8(bytes)) return cells;
    const std::optional<std::vector<std::u16string>> texts = sharedStrings(bytes);
    if (!texts) return std::nullopt;
    const std::optional<size_t> sheetAt = firstSheetAt(bytes);
    if (!sheetAt) return cells;
    forEachRecord(bytes, *sheetAt, [&](std::uint16_t type, std::string_view body) {
        if (type != kLabelSst || body.size() < 10) return true;
        const std::uint32_t index = le32(body, 6);
        if (index < texts->size()) cells.push_back({{le16(body, 0), le16(body, 2)}, (*texts)[index]});
        return cells.size() < static_cast<size_t>(kSpreadsheetMaxCells);
    });
    return cells;
}

std::optional<std::string> withHalfPairsReplaced(std::string_view file)
{
    if (!CompoundFile::isOne(file)) return std::nullopt;
    CompoundFile::Places places;
    const std::optional<std::string> stream = workbookStreamOf(file, &places);
    if (!stream || !isBiff8(*stream)) return std::nullopt;
    std::vector<size_t> halfPairs;
    if (!sharedStrings(*stream, &halfPairs) || halfPairs.empty()) return std::nullopt;
    std::string patched(file);
    for (const size_t at : halfPairs) {
        // U+FFFD, little end first; each byte where its own chunk puts it.
        const size_t low = places.fileOffset(at), high = places.fileOffset(at + 1);
        if (low >= patched.size() || high >= patched.size()) return std::nullopt;
        patched[low] = '\xFD';
        patched[high] = '\xFF';
    }
    return patched;
}

std::optional<std::vector<SpreadsheetCellRef>> firstSheetFormulaCells(std::string_view file)
{
    if (!CompoundFile::isOne(file)) return worksheetFileFormulaCells(file);
    const std::optional<std::string> stream = workbookStreamOf(file);
    if (!stream) return std::nullopt;
    return workbookFormulaCells(*stream);
}

} // namespace platform::xls
