// Finds the formula cells of an .xls workbook's first worksheet. The .xls
// library passes over formula records, so without this their cells would
// read as empty with nobody told. Every offset, count and chain the file
// states is checked against the file before it is followed.

#include "platform/gui/spreadsheet_xls.h"

#include <algorithm>
#include <initializer_list>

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

    // The first stream with one of the names (ASCII, any case); nullopt
    // when there is none or it cannot be read.
    std::optional<std::string> stream(std::initializer_list<std::string_view> names) const
    {
        for (size_t at = 0; at + kDirectoryEntrySize <= m_directory.size(); at += kDirectoryEntrySize) {
            const std::string_view entry = std::string_view(m_directory).substr(at, kDirectoryEntrySize);
            if (entry[0x42] != 2) continue; // not a stream
            const std::string name = entryName(entry);
            for (std::string_view wanted : names)
                if (equalsAsciiNoCase(name, wanted)) return streamOf(entry);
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
    bool readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::string& out) const
    {
        size_t hops = 0;
        for (std::uint32_t s = start; s != kEndOfChain; s = table[s]) {
            std::string_view block;
            if (s >= table.size() || ++hops > m_sectorCount || !sector(s, block)) return false;
            out.append(block);
        }
        return true;
    }

    std::optional<std::string> streamOf(std::string_view entry) const
    {
        const std::uint32_t start = le32(entry, 0x74);
        const std::uint32_t size = le32(entry, 0x78);
        if (size > m_file.size()) return std::nullopt;
        std::string bytes;
        if (size >= m_miniCutoff) {
            if (!readChain(m_fat, start, bytes) || bytes.size() < size) return std::nullopt;
            bytes.resize(size);
            return bytes;
        }

        // A small stream lives in the mini stream, the root entry's stream,
        // in 64-byte mini sectors chained by the mini FAT.
        if (m_directory.size() < kDirectoryEntrySize) return std::nullopt;
        const std::string_view root = std::string_view(m_directory).substr(0, kDirectoryEntrySize);
        std::string miniStream, miniFatBytes;
        if (!readChain(m_fat, le32(root, 0x74), miniStream) || !readChain(m_fat, m_miniFatStart, miniFatBytes)) return std::nullopt;
        std::vector<std::uint32_t> miniFat;
        for (size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat.push_back(le32(miniFatBytes, i));
        size_t hops = 0;
        for (std::uint32_t s = start; s != kEndOfChain && bytes.size() < size; s = miniFat[s]) {
            if (s >= miniFat.size() || ++hops > miniFat.size()) return std::nullopt;
            const size_t offset = size_t(s) * kMiniSectorSize;
            if (offset + kMiniSectorSize > miniStream.size()) return std::nullopt;
            bytes.append(miniStream, offset, kMiniSectorSize);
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
// start at the stream offset its BOUNDSHEET record gives.
std::vector<SpreadsheetCellRef> workbookFormulaCells(std::string_view stream)
{
    std::vector<SpreadsheetCellRef> cells;
    if (stream.size() < 4 || le16(stream, 0) != kBof) return cells;
    std::optional<std::uint32_t> sheetAt;
    forEachRecord(stream, 0, [&](std::uint16_t type, std::string_view body) {
        if (type == kBoundSheet && body.size() >= 4) sheetAt = le32(body, 0);
        return !sheetAt;
    });
    if (!sheetAt || *sheetAt >= stream.size()) return cells;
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

} // namespace

std::optional<std::vector<SpreadsheetCellRef>> firstSheetFormulaCells(std::string_view file)
{
    if (!CompoundFile::isOne(file)) return worksheetFileFormulaCells(file);
    CompoundFile compound;
    if (!compound.open(file)) return std::nullopt;
    const std::optional<std::string> stream = compound.stream({"Workbook", "Book"});
    if (!stream) return std::nullopt;
    return workbookFormulaCells(*stream);
}

} // namespace platform::xls
