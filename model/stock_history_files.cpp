#include "model/stock_history_files.h"

#include "model/xml_codec.h"
#include "model/xml_document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <cmath>
#include <cstring>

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

// The rows a rewrite keeps from the history pass the one check of a text
// read from a file, as every reader's do: a row with a text the check
// leaves out or changes is written again from what it kept, and the texts
// go to the TextRefusals that collect, to be said. Every other row is kept
// byte for byte, and only a row with a text the check would touch is read.
template <typename Row>
void checkKeptRows(pugi::xml_node history, std::u16string_view path)
{
    const auto plain = [](pugi::xml_node row) {
        for (pugi::xml_node field = row.first_child(); field; field = field.next_sibling())
            if (!platform::xmltext::keptAsItIs(field.child_value()))
                return false;
        return true;
    };
    for (pugi::xml_node row = history.child("row"); row; row = row.next_sibling("row")) {
        if (plain(row))
            continue;
        xmlcodec::TextRefusals told;
        xmlcodec::TextRefusals::readingFile(path);
        Row read;
        read.read_xml(row);
        if (told.empty())
            continue;
        told.passOn();
        while (row.first_child())
            row.remove_child(row.first_child());
        read.write_xml(row);
    }
}

template <typename Row>
bool appendHistory(std::u16string_view path, const char* kind, TLista& queue)
{
    pugi::xml_document doc;
    const std::string file = platform::utf16ToUtf8(path);
    // A history that exists must be read before it is rewritten: saving the
    // new rows under a fresh root would throw the old ones away. An empty
    // file has nothing to lose and is started afresh. A file of another
    // shape is left as it is, for the same reason.
    if (platform::fileExists(file) && platform::fileSize(file) != 0 &&
        !(xmldocument::load(doc, path) && hasHistoryShape(doc)))
        return false;

    pugi::xml_node data = doc.child(xmldocument::kRoot);
    if (!data) data = doc.append_child(xmldocument::kRoot);
    pugi::xml_node history = data.child(kind);
    if (!history) history = data.append_child(kind);
    checkKeptRows<Row>(history, path);

    for (TListaNode* p = queue.head; p; p = p->next)
        if (const Row* row = static_cast<const Row*>(p->data)) row->write_xml(history.append_child("row"));

    if (!xmldocument::save(doc, path)) return false;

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

template <typename Row>
bool removeLastRows(std::u16string_view path, const char* kind, const std::vector<Row>& rows)
{
    if (rows.empty()) return true;
    const std::string file = platform::utf16ToUtf8(path);
    // No file at all holds none of the rows.
    if (!platform::fileExists(file) && !platform::folderExists(file)) return true;
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path) || !hasHistoryShape(doc)) return false;
    pugi::xml_node history = doc.child(xmldocument::kRoot).child(kind);
    if (!history) return true;
    std::vector<pugi::xml_node> stored;
    for (pugi::xml_node row = history.child("row"); row; row = row.next_sibling("row")) stored.push_back(row);
    if (stored.size() < rows.size()) return true;
    const size_t first = stored.size() - rows.size();
    for (size_t i = 0; i < rows.size(); ++i) {
        Row read;
        read.read_xml(stored[first + i]);
        if (!sameRow(read, rows[i])) return true;
    }
    for (size_t i = first; i < stored.size(); ++i) history.remove_child(stored[i]);
    checkKeptRows<Row>(history, path);
    return xmldocument::save(doc, path);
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
    return removeLastRows(path, "history1d", rows);
}

bool RemoveLastHistory2DRows(std::u16string_view path, const std::vector<what_to_save_to_history_2d>& rows)
{
    return removeLastRows(path, "history2d", rows);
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
    return appendHistory<what_to_save_to_history_1d>(path, "history1d", queue);
}

bool AppendHistory2DXmlFile(std::u16string_view path, TLista& queue)
{
    return appendHistory<what_to_save_to_history_2d>(path, "history2d", queue);
}
