#pragma once
// Minimal .xls workbooks built byte by byte for tests (no library here
// writes .xls): a BIFF8 workbook stream with a shared-string table and one
// sheet, packed in a compound file. The sheet holds "Länge" in A1, 600.5 in
// C1 and "Eiche 日本" in B3; formula cells can be added.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xls_test {

class BiffBuilder {
public:
    void record(uint16_t type, const std::string& body)
    {
        put16(m_bytes, type);
        put16(m_bytes, static_cast<uint16_t>(body.size()));
        m_bytes += body;
    }
    std::string& bytes() { return m_bytes; }

    static void put16(std::string& s, uint16_t v)
    {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    }
    static void put32(std::string& s, uint32_t v)
    {
        put16(s, static_cast<uint16_t>(v & 0xFFFF));
        put16(s, static_cast<uint16_t>(v >> 16));
    }
    static void putDouble(std::string& s, double value)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put32(s, static_cast<uint32_t>(bits));
        put32(s, static_cast<uint32_t>(bits >> 32));
    }
    static std::string bof(uint16_t kind)
    {
        std::string b;
        put16(b, 0x0600);
        put16(b, kind);
        put16(b, 0x0DBB);
        put16(b, 0x07CC);
        put32(b, 0);
        put32(b, 0x06);
        return b;
    }
    static std::string utf16String(const std::u16string& text, bool shortLength)
    {
        std::string b;
        if (shortLength) b.push_back(static_cast<char>(text.size()));
        else put16(b, static_cast<uint16_t>(text.size()));
        b.push_back(1); // UTF-16 characters
        for (char16_t c : text) put16(b, c);
        return b;
    }

private:
    std::string m_bytes;
};

// A formula cell and the result the file stores with it.
struct Formula {
    enum class Result { Number, Text, EmptyText };
    uint16_t row = 0;
    uint16_t column = 0;
    Result result = Result::Number;
    double number = 0.0;
    std::u16string text;
};

// padded: long enough to be stored in the compound file's own sectors;
// otherwise short enough for its mini stream. `b3` is the text of B3,
// `sheetName` the sheet's name.
inline std::string workbookStream(const std::vector<Formula>& formulas = {}, bool padded = true,
                                  const std::u16string& b3 = u"Eiche 日本", const std::u16string& sheetName = u"Orders")
{
    using B = BiffBuilder;
    B globals;
    globals.record(0x0809, B::bof(0x0005));
    std::string codepage;
    B::put16(codepage, 1200);
    globals.record(0x0042, codepage);
    // Padding records the reader passes over.
    for (int i = 0; padded && i < 5; ++i) globals.record(0x01C1, std::string(1000, '\0'));
    const size_t boundsheetAt = globals.bytes().size();
    std::string boundsheet;
    B::put32(boundsheet, 0); // patched below
    B::put16(boundsheet, 0);
    boundsheet += B::utf16String(sheetName, true);
    globals.record(0x0085, boundsheet);
    std::string sst;
    B::put32(sst, 2);
    B::put32(sst, 2);
    sst += B::utf16String(u"Länge", false);
    sst += B::utf16String(b3, false);
    globals.record(0x00FC, sst);
    globals.record(0x000A, "");

    const uint32_t sheetAt = static_cast<uint32_t>(globals.bytes().size());
    std::string& g = globals.bytes();
    for (int k = 0; k < 4; ++k) g[boundsheetAt + 4 + k] = static_cast<char>((sheetAt >> (8 * k)) & 0xFF);

    B sheet;
    sheet.record(0x0809, B::bof(0x0010));
    std::string dimension;
    B::put32(dimension, 0);
    B::put32(dimension, 3);
    B::put16(dimension, 0);
    B::put16(dimension, 3);
    B::put16(dimension, 0);
    sheet.record(0x0200, dimension);
    auto labelSst = [&](uint16_t row, uint16_t col, uint32_t index) {
        std::string b;
        B::put16(b, row);
        B::put16(b, col);
        B::put16(b, 0);
        B::put32(b, index);
        sheet.record(0x00FD, b);
    };
    auto number = [&](uint16_t row, uint16_t col, double value) {
        std::string b;
        B::put16(b, row);
        B::put16(b, col);
        B::put16(b, 0);
        B::putDouble(b, value);
        sheet.record(0x0203, b);
    };
    labelSst(0, 0, 0);
    number(0, 2, 600.5);
    labelSst(2, 1, 1);
    for (const Formula& f : formulas) {
        std::string b;
        B::put16(b, f.row);
        B::put16(b, f.column);
        B::put16(b, 0);
        if (f.result == Formula::Result::Number) {
            B::putDouble(b, f.number);
        } else {
            // A marker in place of the double: kind 0 (a text, in the STRING
            // record that follows) or 3 (an empty text).
            b.push_back(f.result == Formula::Result::Text ? 0 : 3);
            b += std::string(5, '\0');
            B::put16(b, 0xFFFF);
        }
        B::put16(b, 0); // flags
        B::put32(b, 0);
        B::put16(b, 3); // =2: a ptgInt token
        b += std::string("\x1E\x02\x00", 3);
        sheet.record(0x0006, b);
        if (f.result == Formula::Result::Text) {
            std::string s;
            B::put16(s, static_cast<uint16_t>(f.text.size()));
            s.push_back(1);
            for (char16_t c : f.text) B::put16(s, c);
            sheet.record(0x0207, s);
        }
    }
    sheet.record(0x000A, "");
    return globals.bytes() + sheet.bytes();
}

// The compound file: header, one FAT sector, one directory sector, then the
// stream in consecutive sectors.
inline std::string compoundFile(const std::string& stream)
{
    using B = BiffBuilder;
    const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    const uint32_t streamSectors = static_cast<uint32_t>((stream.size() + 511) / 512);

    std::string header;
    header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += std::string(16, '\0');
    B::put16(header, 0x003E);
    B::put16(header, 0x0003);
    B::put16(header, 0xFFFE);
    B::put16(header, 9);
    B::put16(header, 6);
    header += std::string(6, '\0');
    B::put32(header, 0); // directory sectors (always 0 in version 3)
    B::put32(header, 1); // FAT sectors
    B::put32(header, 1); // first directory sector
    B::put32(header, 0);
    B::put32(header, 4096);
    B::put32(header, kEnd); // no mini FAT
    B::put32(header, 0);
    B::put32(header, kEnd); // no DIFAT sectors
    B::put32(header, 0);
    B::put32(header, 0); // the FAT is sector 0
    for (int i = 1; i < 109; ++i) B::put32(header, kFree);

    std::string fat;
    B::put32(fat, 0xFFFFFFFD); // the FAT's own sector
    B::put32(fat, kEnd);       // the directory
    for (uint32_t i = 0; i < streamSectors; ++i) B::put32(fat, i + 1 < streamSectors ? 2 + i + 1 : kEnd);
    while (fat.size() < 512) B::put32(fat, kFree);

    auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        std::string e;
        for (char16_t c : name) B::put16(e, c);
        e.resize(64, '\0');
        B::put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
        e.push_back(static_cast<char>(type));
        e.push_back(1); // black
        B::put32(e, kNone);
        B::put32(e, kNone);
        B::put32(e, child);
        e += std::string(16 + 4 + 16, '\0');
        B::put32(e, start);
        B::put32(e, size);
        B::put32(e, 0);
        return e;
    };
    std::string directory = entry(u"Root Entry", 5, 1, kEnd, 0) + entry(u"Workbook", 2, kNone, 2, static_cast<uint32_t>(stream.size()));
    directory += entry(u"", 0, kNone, 0, 0) + entry(u"", 0, kNone, 0, 0);

    std::string padded = stream;
    padded.resize(static_cast<size_t>(streamSectors) * 512, '\0');
    return header + fat + directory + padded;
}

// A compound file holding a stream shorter than 4096 bytes the way writers
// store one: in 64-byte mini sectors of the mini stream, which is the root
// entry's stream. Sectors: FAT, directory, mini FAT, then the mini stream.
inline std::string compoundFileWithMiniStream(const std::string& stream)
{
    using B = BiffBuilder;
    const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kNone = 0xFFFFFFFF;
    const uint32_t miniSectors = static_cast<uint32_t>((stream.size() + 63) / 64);
    const uint32_t miniStreamSize = miniSectors * 64;
    const uint32_t streamSectors = (miniStreamSize + 511) / 512;

    std::string header;
    header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += std::string(16, '\0');
    B::put16(header, 0x003E);
    B::put16(header, 0x0003);
    B::put16(header, 0xFFFE);
    B::put16(header, 9);
    B::put16(header, 6);
    header += std::string(6, '\0');
    B::put32(header, 0);
    B::put32(header, 1);    // FAT sectors
    B::put32(header, 1);    // first directory sector
    B::put32(header, 0);
    B::put32(header, 4096);
    B::put32(header, 2);    // the mini FAT
    B::put32(header, 1);
    B::put32(header, kEnd); // no DIFAT sectors
    B::put32(header, 0);
    B::put32(header, 0);    // the FAT is sector 0
    for (int i = 1; i < 109; ++i) B::put32(header, kFree);

    std::string fat;
    B::put32(fat, 0xFFFFFFFD);
    B::put32(fat, kEnd); // the directory
    B::put32(fat, kEnd); // the mini FAT
    for (uint32_t i = 0; i < streamSectors; ++i) B::put32(fat, i + 1 < streamSectors ? 3 + i + 1 : kEnd);
    while (fat.size() < 512) B::put32(fat, kFree);

    std::string miniFat;
    for (uint32_t i = 0; i < miniSectors; ++i) B::put32(miniFat, i + 1 < miniSectors ? i + 1 : kEnd);
    while (miniFat.size() < 512) B::put32(miniFat, kFree);

    auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
        std::string e;
        for (char16_t c : name) B::put16(e, c);
        e.resize(64, '\0');
        B::put16(e, static_cast<uint16_t>(name.empty() ? 0 : (name.size() + 1) * 2));
        e.push_back(static_cast<char>(type));
        e.push_back(1);
        B::put32(e, kNone);
        B::put32(e, kNone);
        B::put32(e, child);
        e += std::string(16 + 4 + 16, '\0');
        B::put32(e, start);
        B::put32(e, size);
        B::put32(e, 0);
        return e;
    };
    std::string directory = entry(u"Root Entry", 5, 1, 3, miniStreamSize) + entry(u"Workbook", 2, kNone, 0, static_cast<uint32_t>(stream.size()));
    directory += entry(u"", 0, kNone, 0, 0) + entry(u"", 0, kNone, 0, 0);

    std::string padded = stream;
    padded.resize(static_cast<size_t>(streamSectors) * 512, '\0');
    return header + fat + directory + miniFat + padded;
}

} // namespace xls_test
