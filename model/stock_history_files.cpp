#include "model/stock_history_files.h"

#include "model/xml_document.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

template <typename Array>
bool saveHistory(std::u16string_view path, const char* kind, const Array& rows)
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

template <typename Row>
bool appendHistory(std::u16string_view path, const char* kind, TLista& queue)
{
    pugi::xml_document doc;
    const std::string file = platform::utf16ToUtf8(path);
    // A history that exists must be read before it is rewritten: saving the
    // new rows under a fresh root would throw the old ones away. An empty
    // file has nothing to lose and is started afresh.
    if (platform::fileExists(file) && platform::fileSize(file) != 0 && !xmldocument::load(doc, path))
        return false;

    pugi::xml_node data = doc.child(xmldocument::kRoot);
    if (!data) data = doc.append_child(xmldocument::kRoot);
    pugi::xml_node history = data.child(kind);
    if (!history) history = data.append_child(kind);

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

} // namespace

bool SaveStockXmlFile(const stock_array_2d& stock, std::u16string_view path)
{
    pugi::xml_document doc;
    stock.write_xml(xmldocument::appendPath(doc, {"stock"}));
    return xmldocument::save(doc, path);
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

bool SaveHistory1DXmlFile(std::u16string_view path, const what_to_save_to_history_1d_array& rows)
{
    return saveHistory(path, "history1d", rows);
}

bool SaveHistory2DXmlFile(std::u16string_view path, const what_to_save_to_history_2d_array& rows)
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
