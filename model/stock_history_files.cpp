#include "model/stock_history_files.h"

#include "model/xml_codec.h"
#include "model/xml_document.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// The deepest element of a history file: data / history / row / field.
constexpr int kHistoryDepth = 4;

// Whether the document has the shape of a history file, so that writing it
// back with the new rows gives the file plus those rows: one top-level
// element, "data"; "row" elements only at the level of rows; nothing nested
// deeper than a row's fields. Anything else is not ours to rewrite: a file
// nested thousands of levels deep would come back from the indented save
// with a tab per level on every line, quadratic in its depth. The walk keeps
// its own depth, so a deep file costs no stack.
bool hasHistoryShape(const pugi::xml_document& doc)
{
    pugi::xml_node data;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (data || std::strcmp(n.name(), xmldocument::kRoot) != 0) return false;
        data = n;
    }
    if (!data) return false;

    pugi::xml_node node = data.first_child();
    int depth = 2;
    while (node) {
        if (node.type() == pugi::node_element) {
            if (depth > kHistoryDepth) return false;
            if (depth != 3 && std::strcmp(node.name(), "row") == 0) return false;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node != data && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == data) break;
        node = node.next_sibling();
    }
    return true;
}

template <typename Array>
platform::WriteResult saveHistory(std::u16string_view path, const char* kind, const Array& rows)
{
    pugi::xml_document doc;
    rows.write_xml(xmldocument::appendPath(doc, {kind}));
    return xmldocument::save(doc, path);
}

template <typename Array>
bool loadHistory(std::u16string_view path, const char* kind, Array& rows)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {kind});
    if (!e) return false;
    Array read;
    read.read_xml(e);
    rows = read;
    return true;
}

// The children a row's record reads: the texts first, then the figures.
// The figure a row counts its use in is named by the kind of history.
constexpr int kRowTexts = 4;
constexpr int kGarbageWaste = 4;
constexpr int kUsedFigure = 5;

const char* usedFigure(const char* kind)
{
    return std::strcmp(kind, "history1d") == 0 ? "total_used_length" : "total_used_area";
}

// The field's place among the children a row's record reads; -1 for none.
// Told apart by their first letters: every row of a long history asks.
int rowField(const char* used, const char* name)
{
    const auto is = [name](const char* field) { return std::strcmp(name, field) == 0; };
    switch (name[0]) {
    case 't':
        return is("time") ? 0 : is(used) ? kUsedFigure : -1;
    case 'm':
        return is("material") ? 1 : -1;
    case 'f':
        return is("filename") ? 2 : -1;
    case 'c':
        return is("comment") ? 3 : -1;
    case 'g':
        return is("garbage_waste") ? kGarbageWaste : -1;
    default:
        return -1;
    }
}

// Tells what of a history file of the history shape its records do not
// hold, and so a rewrite made from them does not write back: another
// element of "data" or of the history, a second history, a row's child that
// is no field of it or a field read once already, and every attribute (the
// records have none: a second "a" on a row made a file that no other reader
// takes).
void tellDropped(const pugi::xml_document& doc, const char* kind)
{
    using xmlcodec::TextRefusals;
    const char* used = usedFigure(kind);
    const auto text = [](pugi::xml_node e) { return platform::utf8ToUtf16(platform::xmltext::elementText(e)); };
    const auto attributes = [](pugi::xml_node e) {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            std::string place = xmlcodec::placeOf(e);
            place += (place.empty() ? "@" : "/@") + std::string(a.name());
            TextRefusals::dropped(std::move(place), platform::utf8ToUtf16(platform::xmltext::attributeText(a)));
        }
    };
    // Text between the elements, but for the blanks that lay them out.
    const auto loose = [](pugi::xml_node e) {
        if (e.type() != pugi::node_pcdata && e.type() != pugi::node_cdata) return false;
        const std::string t = e.type() == pugi::node_cdata ? std::string(e.value())
                                                           : platform::xmltext::decodeReferences(e.value());
        if (platform::trim(t).empty()) return true;
        TextRefusals::dropped(xmlcodec::placeOf(e.parent()), platform::utf8ToUtf16(t));
        return true;
    };
    const pugi::xml_node data = doc.child(xmldocument::kRoot);
    attributes(data);
    const pugi::xml_node history = data.child(kind);
    for (pugi::xml_node e = data.first_child(); e; e = e.next_sibling()) {
        if (loose(e)) continue;
        if (e.type() != pugi::node_element) continue;
        if (e != history) {
            TextRefusals::dropped(xmlcodec::placeOf(e), text(e));
            continue;
        }
        attributes(e);
        for (pugi::xml_node row = e.first_child(); row; row = row.next_sibling()) {
            if (loose(row)) continue;
            if (row.type() != pugi::node_element) continue;
            if (std::strcmp(row.name(), "row") != 0) {
                TextRefusals::dropped(xmlcodec::placeOf(row), text(row));
                continue;
            }
            attributes(row);
            for (pugi::xml_node field = row.first_child(); field; field = field.next_sibling()) {
                if (loose(field)) continue;
                if (field.type() != pugi::node_element) continue;
                attributes(field);
                if (rowField(used, field.name()) < 0 || row.child(field.name()) != field)
                    TextRefusals::dropped(xmlcodec::placeOf(field), text(field));
            }
        }
    }
}

// Whether a field's text is written back by the save as the file held it
// and read as the record reads it, with nothing told. The document keeps
// references as the file writes them ("&amp;"), and a save would write them
// as the text of a reference. The save leaves a control character out: a
// figure holding one ("1", U+0001, "2" reads as 1) would come back as
// another ("12"); so a figure is printable ASCII. A text that is not goes
// through the check of a read text, as the record's does.
bool fieldWrittenAsRead(const char* value, bool text)
{
    bool plain = true;
    for (const char* p = value; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '&' || (!text && (c < 0x20 || c >= 0x7F)))
            return false;
        plain = plain && c >= 0x20 && c < 0x7F;
    }
    return plain || xmlcodec::stringReadAsItIs(value);
}

// Whether a history document reads clean: it has the history shape, the
// records and the check of a read text would tell nothing of it (see
// tellDropped), and a save writes it back as a rewrite from its records
// would. So nothing in it but the data, one history, its rows and their
// fields, none of them with an attribute, each field once in its row, and
// each field's text one plain text (see fieldWrittenAsRead); blanks between
// elements would come back as mixed content. Only the texts that are no
// plain ASCII are decoded: a long history is walked at about the cost of
// reading it.
bool readsClean(const pugi::xml_document& doc, const char* kind)
{
    const pugi::xml_node data = doc.first_child();
    if (data.next_sibling() || data.type() != pugi::node_element || std::strcmp(data.name(), xmldocument::kRoot) != 0 ||
        data.first_attribute())
        return false;
    const pugi::xml_node history = data.first_child();
    if (!history)
        return true;
    if (history.next_sibling() || history.type() != pugi::node_element || std::strcmp(history.name(), kind) != 0 ||
        history.first_attribute())
        return false;
    const char* used = usedFigure(kind);
    for (pugi::xml_node row = history.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element || std::strcmp(row.name(), "row") != 0 || row.first_attribute())
            return false;
        unsigned seen = 0;
        for (pugi::xml_node field = row.first_child(); field; field = field.next_sibling()) {
            if (field.type() != pugi::node_element || field.first_attribute())
                return false;
            const int f = rowField(used, field.name());
            if (f < 0 || (seen & (1u << f)) != 0)
                return false;
            seen |= 1u << f;
            const pugi::xml_node text = field.first_child();
            if (!text)
                continue;
            if (text.next_sibling() || text.type() != pugi::node_pcdata ||
                !fieldWrittenAsRead(text.value(), f < kRowTexts))
                return false;
        }
    }
    return true;
}

// How a history file reads for a rewrite.
enum class HistoryRead {
    NotAHistory, // there, but no history: left as it is
    Clean,       // the document read writes back as its records would
    Records,     // read into its records, the rewrite to be made from them
};

// Reads a history file for a rewrite: missing or empty, it holds no
// records; read clean (see readsClean), it stays the document read, and no
// record is made; otherwise it is read whole into its records, the texts
// the one check of a read text changes or leaves out and the parts no
// record holds going to the TextRefusals that collect.
template <typename Array>
HistoryRead readForRewrite(std::u16string_view path, const char* kind, pugi::xml_document& doc, Array& rows)
{
    const std::string file = platform::utf16ToUtf8(path);
    if (!platform::fileExists(file) || platform::fileSize(file) == 0)
        return platform::folderExists(file) ? HistoryRead::NotAHistory : HistoryRead::Records;
    xmlcodec::TextRefusals told;
    if (!xmldocument::load(doc, path))
        return HistoryRead::NotAHistory;
    // A document that reads clean has the history shape.
    if (readsClean(doc, kind))
        return HistoryRead::Clean;
    if (!hasHistoryShape(doc))
        return HistoryRead::NotAHistory;
    if (const pugi::xml_node history = doc.child(xmldocument::kRoot).child(kind))
        rows.read_xml(history);
    tellDropped(doc, kind);
    told.passOn();
    return HistoryRead::Records;
}

// The written file is made from the records, never from the document read:
// whatever the file held that the parser took (an attribute given twice,
// an element name no other reader takes), what is written is well-formed.
template <typename Array>
platform::WriteResult writeRows(std::u16string_view path, const char* kind, const Array& rows, TLista* queue)
{
    pugi::xml_document doc;
    pugi::xml_node history = xmldocument::appendPath(doc, {kind});
    rows.write_xml(history);
    using Row = std::remove_reference_t<decltype(*rows.items)>;
    if (queue)
        for (TListaNode* p = queue->head; p; p = p->next)
            if (const Row* row = static_cast<const Row*>(p->data)) row->write_xml(history.append_child("row"));
    return xmldocument::save(doc, path);
}

template <typename Array, typename Row>
platform::WriteResult appendHistory(std::u16string_view path, const char* kind, TLista& queue)
{
    // A history that exists must be read before it is rewritten: saving the
    // new rows alone would throw the old ones away. An empty file has
    // nothing to lose and is started afresh. A file of another shape is
    // left as it is, for the same reason.
    Array rows;
    pugi::xml_document doc;
    const HistoryRead read = readForRewrite(path, kind, doc, rows);
    if (read == HistoryRead::NotAHistory)
        return platform::WriteResult();
    if (read == HistoryRead::Clean) {
        // The new rows go into the document read, which then holds what a
        // rewrite from the records would, without making every old row
        // again.
        pugi::xml_node data = doc.first_child();
        pugi::xml_node history = data.first_child() ? data.first_child() : data.append_child(kind);
        for (TListaNode* p = queue.head; p; p = p->next)
            if (const Row* row = static_cast<const Row*>(p->data)) row->write_xml(history.append_child("row"));
        if (platform::WriteResult written = xmldocument::save(doc, path); !written)
            return written;
    } else if (platform::WriteResult written = writeRows(path, kind, rows, &queue); !written) {
        return written;
    }

    // Written: only now do the rows leave the queue.
    while (queue.head) {
        delete static_cast<Row*>(queue.head->data);
        queue.head->data = nullptr;
        queue.RemoveFirst();
    }
    return platform::WriteResult(true);
}

bool sameFigure(const fractional_double& a, const fractional_double& b)
{
    return std::fabs(FractionToDouble(a) - FractionToDouble(b)) <= 1e-9;
}

bool sameRow(const what_to_save_to_history_2d& a, const what_to_save_to_history_2d& b)
{
    return a.time.text == b.time.text && a.material.text == b.material.text &&
           sameFigure(a.total_used_area, b.total_used_area) && sameFigure(a.garbage_waste, b.garbage_waste) &&
           a.filename.text == b.filename.text;
}

bool sameRow(const what_to_save_to_history_1d& a, const what_to_save_to_history_1d& b)
{
    return a.time.text == b.time.text && a.material.text == b.material.text &&
           sameFigure(a.total_used_length, b.total_used_length) && sameFigure(a.garbage_waste, b.garbage_waste) &&
           a.filename.text == b.filename.text;
}

// Takes the rows out of the end of a history read clean, when they are its
// last rows: only those are read into records, to compare.
template <typename Row>
platform::WriteResult removeLastRowsRead(std::u16string_view path, pugi::xml_document& doc, const std::vector<Row>& rows)
{
    pugi::xml_node history = doc.first_child().first_child();
    pugi::xml_node row = history.last_child();
    for (size_t i = rows.size(); i-- > 0; row = row.previous_sibling()) {
        if (!row)
            return platform::WriteResult(true);
        Row read;
        read.read_xml(row);
        if (!sameRow(read, rows[i]))
            return platform::WriteResult(true);
    }
    for (size_t i = 0; i < rows.size(); ++i)
        history.remove_child(history.last_child());
    return xmldocument::save(doc, path);
}

template <typename Array, typename Row>
platform::WriteResult removeLastRows(std::u16string_view path, const char* kind, const std::vector<Row>& rows)
{
    if (rows.empty()) return platform::WriteResult(true);
    const std::string file = platform::utf16ToUtf8(path);
    // No file at all holds none of the rows.
    if (!platform::fileExists(file) && !platform::folderExists(file)) return platform::WriteResult(true);
    // Compared as the records read them; what the read tells is said only
    // when the file is rewritten.
    const xmlcodec::TextRefusals told;
    Array stored;
    pugi::xml_document doc;
    const HistoryRead read = readForRewrite(path, kind, doc, stored);
    if (read == HistoryRead::NotAHistory) return platform::WriteResult();
    if (read == HistoryRead::Clean) return removeLastRowsRead(path, doc, rows);
    if (stored.count < static_cast<int32_t>(rows.size())) return platform::WriteResult(true);
    const int32_t first = stored.count - static_cast<int32_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!sameRow(stored.items[first + static_cast<int32_t>(i)], rows[i])) return platform::WriteResult(true);
    stored.count = first;
    told.passOn();
    return writeRows(path, kind, stored, nullptr);
}

} // namespace

bool HistoryFileReadable(std::u16string_view path)
{
    const std::string file = platform::utf16ToUtf8(path);
    if (!platform::fileExists(file)) return !platform::folderExists(file);
    if (platform::fileSize(file) == 0) return true;
    pugi::xml_document doc;
    return xmldocument::load(doc, path) && hasHistoryShape(doc);
}

platform::WriteResult RemoveLastHistory1DRows(std::u16string_view path, const std::vector<what_to_save_to_history_1d>& rows)
{
    return removeLastRows<what_to_save_to_history_1d_array>(path, "history1d", rows);
}

platform::WriteResult RemoveLastHistory2DRows(std::u16string_view path, const std::vector<what_to_save_to_history_2d>& rows)
{
    return removeLastRows<what_to_save_to_history_2d_array>(path, "history2d", rows);
}

std::string StockXmlText(const stock_array_2d& stock)
{
    pugi::xml_document doc;
    stock.write_xml(xmldocument::appendPath(doc, {"stock"}));
    return xmldocument::toText(doc);
}

platform::WriteResult SaveXmlText(const std::string& text, std::u16string_view path)
{
    if (path.empty()) return platform::WriteResult();
    return platform::writeFileAtomic(platform::utf16ToUtf8(path), text);
}

platform::WriteResult SaveStockXmlFile(const stock_array_2d& stock, std::u16string_view path)
{
    return SaveXmlText(StockXmlText(stock), path);
}

bool LoadStockXmlFile(stock_array_2d& stock, std::u16string_view path)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {"stock"});
    if (!e) return false;
    stock_array_2d read;
    read.read_xml(e);
    stock = read;
    return true;
}

platform::WriteResult SaveHistory1DXmlFile(std::u16string_view path, const what_to_save_to_history_1d_array& rows)
{
    return saveHistory(path, "history1d", rows);
}

platform::WriteResult SaveHistory2DXmlFile(std::u16string_view path, const what_to_save_to_history_2d_array& rows)
{
    return saveHistory(path, "history2d", rows);
}

bool LoadHistory1DXmlFile(std::u16string_view path, what_to_save_to_history_1d_array& rows)
{
    return loadHistory(path, "history1d", rows);
}

bool LoadHistory2DXmlFile(std::u16string_view path, what_to_save_to_history_2d_array& rows)
{
    return loadHistory(path, "history2d", rows);
}

platform::WriteResult AppendHistory1DXmlFile(std::u16string_view path, TLista& queue)
{
    return appendHistory<what_to_save_to_history_1d_array, what_to_save_to_history_1d>(path, "history1d", queue);
}

platform::WriteResult AppendHistory2DXmlFile(std::u16string_view path, TLista& queue)
{
    return appendHistory<what_to_save_to_history_2d_array, what_to_save_to_history_2d>(path, "history2d", queue);
}
