// The catalogs of materials and edge bands kept in the working folder: the
// XML files, the older text files they replaced, and the time-stamped
// backup copies.

#include "model/catalog_files.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "model/xtx_readers.h"
#include "platform/files.h"
#include "platform/text.h"

#include <exception>

namespace {

bool exists(const std::u16string& path)
{
    return platform::fileExists(platform::utf16ToUtf8(path));
}

bool readAll(const std::u16string& path, std::string& bytes)
{
    try {
        return platform::readFile(platform::utf16ToUtf8(path), bytes);
    } catch (const std::exception&) {
        return false; // the stream reports a failed read by throwing
    }
}

// A catalog file that is there but does not load is the user's data all the
// same: before a save replaces it, it is moved aside as "<name>.damaged"
// (an earlier copy of that name is kept instead).
template <typename Catalog>
void keepUnreadable(const std::u16string& path, bool (*load)(Catalog&, std::u16string_view))
{
    if (!exists(path)) return;
    Catalog probe;
    if (load(probe, path)) return;
    const std::string file = platform::utf16ToUtf8(path);
    if (!platform::fileExists(file + ".damaged")) platform::renameFile(file, file + ".damaged");
}

} // namespace

void project::load_materials_catalog()
{
    // An XML catalog that exists wins even when it does not load: the older
    // file is only the source of a first conversion.
    const std::u16string xml = WorkingDir + u"materials.xml";
    if (exists(xml)) {
        LoadMaterialsXmlFile(materials_catalog, xml);
        return;
    }
    if (exists(WorkingDir + u"materialstypes.xtx")) read_legacy_materials();
}

void project::load_edge_bands_catalog()
{
    const std::u16string xml = WorkingDir + u"edgebands.xml";
    if (exists(xml)) {
        LoadEdgeBandsXmlFile(edge_band_catalog, xml);
        return;
    }
    if (exists(WorkingDir + u"canttypes.xtx")) read_legacy_edge_bands();
}

void project::save_catalogs_with_backup()
{
    // One stamp for both copies, so the two backups of one save pair up.
    keepUnreadable<materials_array_2d>(WorkingDir + u"materials.xml", LoadMaterialsXmlFile);
    keepUnreadable<edgebands_array>(WorkingDir + u"edgebands.xml", LoadEdgeBandsXmlFile);
    SaveMaterialsXmlFile(materials_catalog, WorkingDir + u"materials.xml");
    const std::u16string stamp = MakeTimestampSuffix();
    SaveMaterialsXmlFile(materials_catalog, WorkingDir + u"backup/materials/materials" + stamp + u".xml");
    SaveEdgeBandsXmlFile(edge_band_catalog, WorkingDir + u"edgebands.xml");
    SaveEdgeBandsXmlFile(edge_band_catalog, WorkingDir + u"backup/edgebands/edgebands" + stamp + u".xml");
}

void project::read_legacy_materials()
{
    materials_catalog.clear();
    const std::u16string path = WorkingDir + u"materialstypes.xtx";
    std::string bytes;
    if (!exists(path) || !readAll(path, bytes)) return;
    ReadLegacyMaterialsText(bytes, materials_catalog);
}

void project::read_legacy_edge_bands()
{
    edge_band_catalog.clear();
    const std::u16string path = WorkingDir + u"canttypes.xtx";
    std::string bytes;
    if (!exists(path) || !readAll(path, bytes)) return;
    ReadLegacyEdgeBandsText(bytes, edge_band_catalog);
}
