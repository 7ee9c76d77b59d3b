// Reads the first worksheet of an .xlsx workbook: the archive through libzip,
// its parts through pugixml. Nothing the file states (counts, references,
// sizes) is taken on trust: every reference is checked and every part is read
// with a limit on its size.

#include "platform/gui/spreadsheet.h"

#include "platform/layer_texts.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <pugixml.hpp>
#include <zip.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace platform {

namespace {

constexpr zip_uint64_t kMaxPartBytes = 128ull * 1024 * 1024;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Why the workbook cannot be read; the path is added where it is caught.
struct ReadError {
    LayerText reason;
    std::string part;   // the part of the archive it concerns, if any
    std::string detail; // what the library or the file said, shown as it is
};

// The part's bytes; nullopt when the archive has no such part.
std::optional<std::string> readPart(zip_t* archive, const std::string& name)
{
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!file) throw ReadError{LayerText::PartDamaged, name, zip_strerror(archive)};
    std::string bytes;
    char buffer[65536];
    while (true) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            const std::string why = zip_file_strerror(file);
            zip_fclose(file);
            throw ReadError{LayerText::PartDamaged, name, why};
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<zip_uint64_t>(n) > kMaxPartBytes) {
            zip_fclose(file);
            throw ReadError{LayerText::WorkbookTooLarge, name, {}};
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    zip_fclose(file);
    return bytes;
}

pugi::xml_document parsePart(const std::string& bytes, const std::string& name)
{
    pugi::xml_document doc;
    // As every XML file is read: references are decoded with the text's
    // length, so that a "&#0;" in a cell is seen rather than cutting it.
    const pugi::xml_parse_result parsed = xmltext::loadBuffer(doc, bytes);
    if (!parsed) throw ReadError{LayerText::PartDamaged, name, parsed.description()};
    return doc;
}

// Element names without their namespace prefix: producers differ in the
// prefixes they use.
std::string_view localName(const pugi::xml_node& node)
{
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c) == name) return c;
    return {};
}

// The attribute with that local name, whatever its prefix ("r:id").
pugi::xml_attribute prefixedAttribute(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        std::string_view n = a.name();
        const size_t colon = n.find(':');
        if (colon != std::string_view::npos && n.substr(colon + 1) == name) return a;
    }
    return {};
}

// Each <t> of a string item: its own, or that of each run; phonetic hints
// (<rPh>) are not part of the text. Runs are walked without recursion: a
// file may nest them as deep as it likes, and the stack must not follow it.
template <typename Take>
void forEachRunText(const pugi::xml_node& item, Take take)
{
    pugi::xml_node node = item.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = localName(node);
            if (name == "t") {
                take(node);
            } else if (name == "r" && node.first_child()) {
                node = node.first_child();
                continue;
            }
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (!node || node == item) return;
        }
        node = node.next_sibling();
    }
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// _xHHHH_ stands for a character that XML cannot carry.
std::u16string withEscapesDecoded(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool hex = true;
            unsigned value = 0;
            for (size_t k = i + 2; k < i + 6; ++k) {
                const char16_t c = text[k];
                if (c > 0x7F || !isHex(static_cast<char>(c))) { hex = false; break; }
                value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            if (hex) {
                out.push_back(static_cast<char16_t>(value));
                i += 6;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// The text of a string item as read, for the one check of a read text; one
// that held a comment or a processing instruction with the text as held.
xmltext::ReadText decodeStringItem(const pugi::xml_node& item)
{
    std::string utf8;
    bool skipped = false;
    forEachRunText(item, [&](const pugi::xml_node& t) {
        std::string storage;
        bool comment = false;
        utf8 += xmltext::elementText(t, storage, &comment);
        skipped = skipped || comment;
    });
    xmltext::ReadText read = xmltext::decodeReadText(utf8);
    read.skipped = skipped;
    read.text = withEscapesDecoded(read.text);
    if (skipped) {
        std::string held;
        forEachRunText(item, [&held](const pugi::xml_node& t) { held += xmltext::heldText(t); });
        read.held = withEscapesDecoded(xmltext::heldWithByteCodes(held));
    } else if (!read.held.empty()) {
        read.held = withEscapesDecoded(read.held);
    }
    return read;
}

std::string attribute(const pugi::xml_node& node, const char* name)
{
    return xmltext::attributeText(node.attribute(name));
}

// "BC12" into a zero-based row and column; false for anything else or for a
// cell outside a sheet's limits.
bool parseCellReference(std::string_view ref, int& row, int& column)
{
    size_t i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) {
        col = col * 26 + (ref[i] - 'A' + 1);
        ++i;
    }
    if (i == 0 || col > kSpreadsheetMaxColumns) return false;
    long long r = 0;
    const size_t digits = i;
    while (i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && i - digits < 8) {
        r = r * 10 + (ref[i] - '0');
        ++i;
    }
    if (i == digits || i != ref.size() || r < 1 || r > kSpreadsheetMaxRows) return false;
    row = static_cast<int>(r - 1);
    column = static_cast<int>(col - 1);
    return true;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

std::vector<xmltext::ReadText> readSharedStrings(zip_t* archive, const std::string& name)
{
    std::vector<xmltext::ReadText> strings;
    const auto bytes = readPart(archive, name);
    if (!bytes) return strings;
    const pugi::xml_document doc = parsePart(*bytes, name);
    const pugi::xml_node sst = child(doc, "sst");
    if (!sst) throw ReadError{LayerText::PartDamaged, name, {}};
    for (pugi::xml_node si = sst.first_child(); si; si = si.next_sibling())
        if (si.type() == pugi::node_element && localName(si) == "si") strings.push_back(decodeStringItem(si));
    return strings;
}

// A relationship target is relative to the folder of the part that names it
// unless it starts at the archive's root.
std::string resolveTarget(const std::string& folder, std::string target)
{
    if (!target.empty() && target.front() == '/') return target.substr(1);
    std::string base = folder;
    while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        if (!base.empty()) base.pop_back();
        const size_t slash = base.rfind('/');
        base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    }
    if (target.rfind("./", 0) == 0) target.erase(0, 2);
    return base + target;
}

struct WorkbookParts {
    std::string sheet;
    std::string sharedStrings = "xl/sharedStrings.xml";
};

bool endsWith(std::string_view s, std::string_view end)
{
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

WorkbookParts locateParts(zip_t* archive)
{
    WorkbookParts parts;
    const auto workbookBytes = readPart(archive, "xl/workbook.xml");
    const auto relsBytes = readPart(archive, "xl/_rels/workbook.xml.rels");
    if (!workbookBytes || !relsBytes) {
        // Not laid out as a workbook: the usual name of the first sheet is
        // the last chance.
        if (zip_name_locate(archive, "xl/worksheets/sheet1.xml", ZIP_FL_NOCASE) < 0)
            throw ReadError{LayerText::NoSheet, {}, {}};
        parts.sheet = "xl/worksheets/sheet1.xml";
        return parts;
    }
    const pugi::xml_document workbook = parsePart(*workbookBytes, "xl/workbook.xml");
    const pugi::xml_document rels = parsePart(*relsBytes, "xl/_rels/workbook.xml.rels");
    const pugi::xml_node relationships = child(rels, "Relationships");

    for (pugi::xml_node rel = relationships.first_child(); rel; rel = rel.next_sibling())
        if (localName(rel) == "Relationship" && endsWith(attribute(rel, "Type"), "/sharedStrings"))
            parts.sharedStrings = resolveTarget("xl/", attribute(rel, "Target"));

    // Relationships by their id, the first of each id only, so that finding
    // a sheet's part costs the same however many sheets and relationships
    // the file lists.
    std::unordered_map<std::string, pugi::xml_node> byId;
    for (pugi::xml_node rel = relationships.first_child(); rel; rel = rel.next_sibling())
        if (rel.type() == pugi::node_element && localName(rel) == "Relationship")
            byId.emplace(attribute(rel, "Id"), rel);

    // The first sheet in the workbook's order that is a worksheet (a chart
    // sheet has no cells).
    const pugi::xml_node sheets = child(child(workbook, "workbook"), "sheets");
    for (pugi::xml_node sheet = sheets.first_child(); sheet; sheet = sheet.next_sibling()) {
        if (sheet.type() != pugi::node_element || localName(sheet) != "sheet") continue;
        const auto found = byId.find(xmltext::attributeText(prefixedAttribute(sheet, "id")));
        if (found == byId.end()) continue;
        const pugi::xml_node rel = found->second;
        if (!endsWith(attribute(rel, "Type"), "/worksheet")) continue;
        parts.sheet = resolveTarget("xl/", attribute(rel, "Target"));
        return parts;
    }
    throw ReadError{LayerText::NoSheet, {}, {}};
}

class SheetReader {
public:
    SheetReader(const std::vector<xmltext::ReadText>& strings, SpreadsheetReadResult& result)
        : m_strings(strings), m_table(result.table), m_notes(result.textNotes)
    {
    }

    void read(const pugi::xml_document& doc)
    {
        const pugi::xml_node data = child(child(doc, "worksheet"), "sheetData");
        if (!child(doc, "worksheet")) throw ReadError{LayerText::SheetDamaged, {}, {}};
        int row = -1;
        for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
            if (r.type() != pugi::node_element || localName(r) != "row") continue;
            row = nextRow(r, row);
            int column = -1;
            for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element || localName(c) != "c") continue;
                int cellRow = row;
                if (c.attribute("r")) {
                    const std::string ref = attribute(c, "r");
                    if (!parseCellReference(trimmed(ref), cellRow, column))
                        throw ReadError{LayerText::SheetDamaged, {}, ref};
                } else {
                    ++column;
                    if (column >= kSpreadsheetMaxColumns) throw ReadError{LayerText::SheetBeyondLimits, {}, {}};
                }
                readCell(c, cellRow, column);
            }
        }
    }

private:
    int nextRow(const pugi::xml_node& r, int previous)
    {
        if (!r.attribute("r")) {
            if (previous + 1 >= kSpreadsheetMaxRows) throw ReadError{LayerText::SheetBeyondLimits, {}, {}};
            return previous + 1;
        }
        const std::string number = attribute(r, "r");
        const std::string_view text = trimmed(number);
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kSpreadsheetMaxRows)
            throw ReadError{LayerText::SheetDamaged, {}, number};
        return static_cast<int>(value - 1);
    }

    void readCell(const pugi::xml_node& c, int row, int column)
    {
        const std::string type = attribute(c, "t");
        const pugi::xml_node v = child(c, "v");
        std::string storage;
        const std::string_view value = xmltext::elementText(v, storage);
        if (type == "inlineStr") {
            if (const pugi::xml_node is = child(c, "is")) setText(row, column, decodeStringItem(is));
        } else if (type == "s") {
            if (!v) return;
            const std::string_view text = trimmed(value);
            long long index = -1;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
            if (ec != std::errc() || end != text.data() + text.size() || index < 0 || index >= static_cast<long long>(m_strings.size()))
                throw ReadError{LayerText::SheetDamaged, {}, spreadsheetCellName(row, column)};
            setText(row, column, m_strings[static_cast<size_t>(index)]);
        } else if (type == "b") {
            if (v) setText(row, column, trimmed(value) == "1" ? u"TRUE" : u"FALSE");
        } else if (type == "str" || type == "e" || type == "d") {
            if (v) setText(row, column, xmltext::decodeReadText(value));
        } else {
            const std::string_view text = trimmed(value);
            if (text.empty()) return;
            double number = 0.0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size())
                throw ReadError{LayerText::SheetDamaged, {}, spreadsheetCellName(row, column)};
            reserve(row, column);
            m_table.setNumber(row, column, number);
        }
    }

    // Through the one check of a read text: what it changes is noted with
    // the cell.
    void setText(int row, int column, xmltext::ReadText read)
    {
        if (read.text.empty()) return;
        xmltext::CheckedText checked = xmltext::checkCellRead(std::move(read));
        if (checked.verdict == xmltext::ReadVerdict::Changed)
            m_notes.push_back({{row, column}, checked.asRead, checked.text, checked.changes});
        reserve(row, column);
        m_table.setText(row, column, std::move(checked.text));
    }

    void setText(int row, int column, std::u16string text)
    {
        xmltext::ReadText read;
        read.text = std::move(text);
        setText(row, column, std::move(read));
    }

    // Refuses a cell that would make the table larger than we hold, before
    // the table grows.
    void reserve(int row, int column) const
    {
        const long long rows = std::max(row + 1, m_table.rowCount());
        const long long columns = std::max(column + 1, m_table.columnCount());
        if (rows * columns > kSpreadsheetMaxCells) throw ReadError{LayerText::SheetTooLarge, {}, {}};
    }

    const std::vector<xmltext::ReadText>& m_strings;
    SpreadsheetTable& m_table;
    std::vector<SpreadsheetTextNote>& m_notes;
};

} // namespace

SpreadsheetReadResult readXlsx(const std::string& path)
{
    SpreadsheetReadResult result;
    int code = 0;
    ZipHandle archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        if (code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ) {
            result.error = layerText(LayerText::CannotOpen, {path});
        } else {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            result.error = layerText(LayerText::NotAWorkbook, {path, ".xlsx"}) + " (" + zip_error_strerror(&error) + ")";
            zip_error_fini(&error);
        }
        return result;
    }
    try {
        const WorkbookParts parts = locateParts(archive.get());
        const std::vector<xmltext::ReadText> strings = readSharedStrings(archive.get(), parts.sharedStrings);
        const auto sheetBytes = readPart(archive.get(), parts.sheet);
        if (!sheetBytes) throw ReadError{LayerText::FirstSheetUnreadable, {}, {}};
        const pugi::xml_document sheet = parsePart(*sheetBytes, parts.sheet);
        SheetReader(strings, result).read(sheet);
        result.ok = true;
    } catch (const ReadError& e) {
        result.table = SpreadsheetTable();
        result.textNotes.clear();
        result.error = layerText(e.reason, {path, e.part});
        if (!e.detail.empty())
            result.error += " (" + e.detail + ")";
    } catch (const std::bad_alloc&) {
        result.table = SpreadsheetTable();
        result.textNotes.clear();
        result.error = layerText(LayerText::WorkbookTooLarge, {path});
    }
    return result;
}

} // namespace platform
