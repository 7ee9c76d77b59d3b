#include "model/xml_document.h"

#include "model/xml_codec.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml_memory.h"
#include "platform/xml_text.h"

namespace xmldocument {

namespace {

bool loadWith(pugi::xml_document& doc, std::u16string_view path, unsigned int options)
{
    doc.reset();
    // What was found of the bytes before goes with them.
    xmlcodec::TextRefusals::readingBytes({});
    const std::string file = platform::utf16ToUtf8(path);
    // Only a plain file is read: a folder of that name is no document.
    if (!platform::fileExists(file)) return false;
    // Read straight into the document's own buffer and parsed there: a large
    // results file is not grown piecewise and then copied on its way in.
    // The one pass over the bytes serves only the telling of what was read.
    std::string_view withoutControls;
    const pugi::xml_parse_result result = platform::xmltext::loadFile(
        doc, file, options, xmlcodec::TextRefusals::collecting() ? &withoutControls : nullptr);
    if (!result || !doc.document_element()) {
        doc.reset();
        return false;
    }
    // A text of it that no cell keeps is told with the file it came from.
    xmlcodec::TextRefusals::readingFile(path);
    xmlcodec::TextRefusals::readingBytes(withoutControls);
    return true;
}

} // namespace

bool load(pugi::xml_document& doc, std::u16string_view path)
{
    return loadWith(doc, path, platform::xmltext::kParseOptions);
}

bool loadForReading(pugi::xml_document& doc, std::u16string_view path)
{
    // Results files run to hundreds of megabytes of text and nodes.
    const platform::xmlmemory::BulkParse bulk;
    return loadWith(doc, path, platform::xmltext::kParseOptions | pugi::parse_embed_pcdata);
}

std::string toText(const pugi::xml_document& doc)
{
    return platform::xmltext::toText(doc);
}

platform::WriteResult save(const pugi::xml_document& doc, std::u16string_view path)
{
    if (path.empty()) return platform::WriteResult();
    return platform::writeFileAtomic(platform::utf16ToUtf8(path), toText(doc));
}

pugi::xml_node appendPath(pugi::xml_document& doc, std::initializer_list<const char*> below)
{
    pugi::xml_node node = doc.append_child(kRoot);
    for (const char* name : below) node = node.append_child(name);
    return node;
}

pugi::xml_node findBelow(pugi::xml_node from, std::initializer_list<const char*> names)
{
    pugi::xml_node node = from;
    for (const char* name : names) {
        if (!node) break;
        node = node.child(name);
    }
    return node;
}

pugi::xml_node findPath(const pugi::xml_document& doc, std::initializer_list<const char*> below)
{
    return findBelow(doc.child(kRoot), below);
}

} // namespace xmldocument
