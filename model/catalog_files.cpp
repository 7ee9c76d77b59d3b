#include "model/catalog_files.h"

#include "model/xml_codec.h"
#include "model/xml_document.h"
#include "platform/files.h"
#include "platform/set_aside.h"
#include "platform/text.h"

#include <cerrno>
#include <utility>

namespace {

// Sets aside what does not load as the catalog the save is about to write.
// A rename the guard refused says why in `refused`.
template <typename Catalog, typename Load>
bool makeRoom(std::u16string_view path, Load load, platform::WriteResult* refused = nullptr)
{
    return SetAsideUnreadable(
               std::u16string(path),
               [&](const std::u16string& p) {
                   Catalog probe;
                   return load(probe, p);
               },
               refused) != CatalogPlace::Stuck;
}

// Reads the element into a copy and puts it in place only once read, so the
// caller's records are never left half replaced.
template <typename Array>
void readInto(Array& target, pugi::xml_node element)
{
    Array read;
    read.read_xml(element);
    target = read;
}

} // namespace

std::u16string DamagedName(const std::u16string& path)
{
    // Set aside beside the file a link leads to (platform::moveAside), not
    // beside the link; where its folder takes no new file, in the person's
    // own place. One that may not be set aside at all keeps the name it
    // would have beside itself.
    const std::string file = platform::utf16ToUtf8(path);
    const platform::LinkedFile end = platform::linkedFile(file);
    std::string aside = platform::setAsideName(file, ".damaged");
    if (aside.empty())
        aside = platform::asideName(end.writable ? end.path : file, ".damaged");
    return aside.empty() ? std::u16string() : platform::utf8ToUtf16(aside);
}

CatalogPlace SetAsideUnreadable(const std::u16string& path, const std::function<bool(const std::u16string&)>& reads,
                                platform::WriteResult* refused)
{
    const std::string file = platform::utf16ToUtf8(path);
    if (!platform::fileExists(file)) {
        if (!platform::folderExists(file))
            return CatalogPlace::Free;
        // A folder where the file goes, which no save replaces: through a
        // link, a link that leads nowhere a file can be written, told as
        // every such link is; by the name itself, in the system's words.
        if (refused) {
            const platform::LinkedFile end = platform::linkedFile(file);
            if (end.linked) {
                *refused = platform::WriteResult::badLink(file, end.path);
            } else {
                *refused = platform::WriteResult();
                refused->path = file;
                refused->error = EISDIR;
            }
        }
        return CatalogPlace::Stuck;
    }
    bool readable = false;
    {
        // Only a look at the file: what it holds is not being taken in.
        const xmlcodec::TextRefusals unsaid;
        readable = reads(path);
    }
    if (readable)
        return CatalogPlace::Readable;
    if (platform::moveAside(file, ".damaged", refused).empty())
        return CatalogPlace::Stuck;
    return CatalogPlace::Free;
}

platform::WriteResult SaveMaterialsXmlFile(const materials_array_2d& materials, std::u16string_view path)
{
    platform::WriteResult refused;
    if (!makeRoom<materials_array_2d>(path, [](auto& c, const std::u16string& p) { return LoadMaterialsXmlFile(c, p); }, &refused))
        return refused;
    pugi::xml_document doc;
    materials.write_xml(xmldocument::appendPath(doc, {"materials", "rectangular"}));
    return xmldocument::save(doc, path);
}

bool LoadMaterialsXmlFile(materials_array_2d& materials, std::u16string_view path)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {"materials", "rectangular"});
    if (!e) return false;
    readInto(materials, e);
    return true;
}

platform::WriteResult SaveEdgeBandsXmlFile(const edgebands_array& bands, std::u16string_view path)
{
    platform::WriteResult refused;
    if (!makeRoom<edgebands_array>(path, [](auto& c, const std::u16string& p) { return LoadEdgeBandsXmlFile(c, p); }, &refused))
        return refused;
    pugi::xml_document doc;
    bands.write_xml(xmldocument::appendPath(doc, {"materials", "edge_bands"}));
    return xmldocument::save(doc, path);
}

bool LoadEdgeBandsXmlFile(edgebands_array& bands, std::u16string_view path)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {"materials", "edge_bands"});
    if (!e) return false;
    readInto(bands, e);
    return true;
}

bool SaveExtraComponentsXmlFile(std::u16string_view path, const extra_components_array& components)
{
    if (!makeRoom<TExtraComponentsList>(path, [](auto& c, const std::u16string& p) { return LoadExtraComponentsXmlFile(p, c); }))
        return false;
    pugi::xml_document doc;
    components.write_xml(xmldocument::appendPath(doc, {"materials", "extra_components"}));
    return xmldocument::save(doc, path);
}

platform::WriteResult SaveExtraComponentsListXmlFile(std::u16string_view path, const TExtraComponentsList& components)
{
    if (!makeRoom<TExtraComponentsList>(path, [](auto& c, const std::u16string& p) { return LoadExtraComponentsXmlFile(p, c); }))
        return platform::WriteResult();
    pugi::xml_document doc;
    components.WriteXml(xmldocument::appendPath(doc, {"materials", "extra_components"}));
    return xmldocument::save(doc, path);
}

bool LoadExtraComponentsXmlFile(std::u16string_view path, TExtraComponentsList& components)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {"materials", "extra_components"});
    if (!e) return false;
    TExtraComponentsList read;
    read.ReadXml(e);
    // Hand the new nodes over; the old components leave with `read`.
    std::swap(components.head, read.head);
    std::swap(components.tail, read.tail);
    std::swap(components.count, read.count);
    return true;
}

platform::WriteResult SaveProductsXmlFile(std::u16string_view path, const products_array& products)
{
    platform::WriteResult refused;
    if (!makeRoom<products_array>(path, [](auto& c, const std::u16string& p) { return LoadProductsXmlFile(p, c); }, &refused))
        return refused;
    pugi::xml_document doc;
    products.write_xml(xmldocument::appendPath(doc, {"products"}));
    return xmldocument::save(doc, path);
}

bool LoadProductsXmlFile(std::u16string_view path, products_array& products)
{
    pugi::xml_document doc;
    if (!xmldocument::load(doc, path)) return false;
    const pugi::xml_node e = xmldocument::findPath(doc, {"products"});
    if (!e) return false;
    readInto(products, e);
    return true;
}
