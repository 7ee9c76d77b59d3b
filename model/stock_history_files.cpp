#include "model/stock_history_files.h"

#include "model/xml_codec.h"
#include "model/xml_document.h"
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

// The children a row's record reads, by kind of history.
bool rowField(const char* kind, std::string_view name)
{
    static constexpr std::string_view kTexts[] = {"time", "material", "filename", "comment", "garbage_waste"};
    for (const std::string_view field : kTexts)
        if (name == field)
            return true;
    return name == (std::strcmp(kind, "history1d") == 0 ? "total_used_length" : "total_used_area");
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
                if (!rowField(kind, field.name()) || row.child(field.name()) != field)
                    TextRefusals::dropped(xmlcodec::placeOf(field), text(field));
            }
        }
    }
}

// Whether the save writes a field's text back as the file held it. The
// document keeps references as the file writes them ("&amp;"), and a save
// would write them as the text of a reference. The save leaves a control
// character out: a number holding one ("1", U+0001, "2" reads as 1) would
// come back as another ("12"); the check of a text tells one in a text.
bool writtenAsItIs(const char* text)
{
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '&' || (c < 0x20 && c != '\t' && c != '\n'))
            return false;
    }
    return true;
}

// Whether a history document the text check left whole writes back as its
// records would: nothing in it but the data, one history, its rows and
// their fields, and each field's text written as it is (see writtenAsItIs);
// blanks between elements would come back as mixed content.
bool writesAsRead(const pugi::xml_document& doc, const char* kind)
{
    const pugi::xml_node data = doc.first_child();
    if (data.next_sibling() || data.type() != pugi::node_element)
        return false;
    const auto onlyElements = [](pugi::xml_node parent, const char* name) {
        for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
            if (n.type() != pugi::node_element || (name && std::strcmp(n.name(), name) != 0))
                return false;
        return true;
    };
    if (!onlyElements(data, kind) || (data.first_child() && data.first_child().next_sibling()))
        return false;
    const pugi::xml_node history = data.first_child();
    if (!onlyElements(history, "row"))
        return false;
    for (pugi::xml_node row = history.first_child(); row; row = row.next_sibling()) {
        if (!onlyElements(row, nullptr))
            return false;
        for (pugi::xml_node field = row.first_child(); field; field = field.next_sibling()) {
            const pugi::xml_node text = field.first_child();
            if (!text)
                continue;
            if (text.next_sibling() || text.type() != pugi::node_pcdata || !writtenAsItIs(text.value()))
                return false;
        }
    }
    return true;
}

// A history file read as a rewrite needs it: missing or empty (no rows), or
// read whole with the history shape into its records, the texts the one
// check of a read text changes or leaves out and the parts no record holds
// going to the TextRefusals that collect. False, the rows untouched, when
// the file is there but not such a history. With `asRead`, the document
// read is kept there when it writes back as its records would (see
// writesAsRead) and the check told nothing of it; it is left empty
// otherwise.
template <typename Array>
bool readForRewrite(std::u16string_view path, const char* kind, Array& rows, pugi::xml_document* asRead = nullptr)
{
    const std::string file = platform::utf16ToUtf8(path);
    if (!platform::fileExists(file) || platform::fileSize(file) == 0)
        return !platform::folderExists(file);
    xmlcodec::TextRefusals told;
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path) || !hasHistoryShape(doc))
        return false;
    Array read;
    if (const pugi::xml_node history = doc.child(xmldocument::kRoot).child(kind))
        read.read_xml(history);
    tellDropped(doc, kind);
    if (asRead && told.empty() && writesAsRead(doc, kind))
        *asRead = std::move(doc);
    told.passOn();
    rows = std::move(read);
    return true;
}

// The written file is made from the records, never from the document read:
// whatever the file held that the parser took (an attribute given twice,
// an element name no other reader takes), what is written is well-formed.
template <typename Array>
bool writeRows(std::u16string_view path, const char* kind, const Array& rows, TLista* queue)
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
bool appendHistory(std::u16string_view path, const char* kind, TLista& queue)
{
    // A history that exists must be read before it is rewritten: saving the
    // new rows alone would throw the old ones away. An empty file has
    // nothing to lose and is started afresh. A file of another shape is
    // left as it is, for the same reason.
    Array rows;
    pugi::xml_document asRead;
    if (!readForRewrite(path, kind, rows, &asRead))
        return false;
    if (asRead.first_child()) {
        // The file read clean: the new rows go into the document read, which
        // then holds what a rewrite from the records would, without making
        // every old row again.
        pugi::xml_node data = asRead.first_child();
        pugi::xml_node history = data.first_child() ? data.first_child() : data.append_child(kind);
        for (TListaNode* p = queue.head; p; p = p->next)
            if (const Row* row = static_cast<const Row*>(p->data)) row->write_xml(history.append_child("row"));
        if (!xmldocument::save(asRead, path))
            return false;
    } else if (!writeRows(path, kind, rows, &queue)) {
        return false;
    }

    // Written: only now do the rows leave the queue.
    while (queue.head) {
        delete static_cast<Row*>(queue.head->data);
        queue.head->data = nullptr;
        queue.RemoveFirst();
    }
    return true;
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

template <typename Array, typename Row>
bool removeLastRows(std::u16string_view path, const char* kind, const std::vector<Row>& rows)
{
    if (rows.empty()) return true;
    const std::string file = platform::utf16ToUtf8(path);
    // No file at all holds none of the rows.
    if (!platform::fileExists(file) && !platform::folderExists(file)) return true;
    // Compared as the records read them; what the read tells is said only
    // when the file is rewritten.
    const xmlcodec::TextRefusals told;
    Array stored;
    if (!readForRewrite(path, kind, stored)) return false;
    if (stored.count < static_cast<int32_t>(rows.size())) return true;
    const int32_t first = stored.count - static_cast<int32_t>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!sameRow(stored.items[first + static_cast<int32_t>(i)], rows[i])) return true;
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

bool RemoveLastHistory1DRows(std::u16string_view path, const std::vector<what_to_save_to_history_1d>& rows)
{
    return removeLastRows<what_to_save_to_history_1d_array>(path, "history1d", rows);
}

bool RemoveLastHistory2DRows(std::u16string_view path, const std::vector<what_to_save_to_history_2d>& rows)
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

bool AppendHistory1DXmlFile(std::u16string_view path, TLista& queue)
{
    return appendHistory<what_to_save_to_history_1d_array, what_to_save_to_history_1d>(path, "history1d", queue);
}

bool AppendHistory2DXmlFile(std::u16string_view path, TLista& queue)
{
    return appendHistory<what_to_save_to_history_2d_array, what_to_save_to_history_2d>(path, "history2d", queue);
}
