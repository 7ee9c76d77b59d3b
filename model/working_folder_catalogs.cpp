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
// (or "<name>.damaged2", ... when earlier copies hold those names). False
// when it could not be moved aside: then it must not be saved over.
template <typename Catalog>
bool keepUnreadable(const std::u16string& path, bool (*load)(Catalog&, std::u16string_view))
{
    if (!exists(path)) return true;
    Catalog probe;
    if (load(probe, path)) return true;
    const std::string file = platform::utf16ToUtf8(path);
    for (int n = 1; n < 100; ++n) {
        const std::string aside = file + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (platform::fileExists(aside) || platform::folderExists(aside)) continue;
        return platform::renameFile(file, aside);
    }
    return false;
}

} // namespace

bool project::load_materials_catalog()
{
    // An XML catalog that exists wins even when it does not load: the older
    // file is only the source of a first conversion.
    const std::u16string xml = WorkingDir + u"materials.xml";
    if (exists(xml)) return LoadMaterialsXmlFile(materials_catalog, xml);
    if (exists(WorkingDir + u"materialstypes.xtx")) read_legacy_materials();
    return true;
}

bool project::load_edge_bands_catalog()
{
    const std::u16string xml = WorkingDir + u"edgebands.xml";
    if (exists(xml)) return LoadEdgeBandsXmlFile(edge_band_catalog, xml);
    if (exists(WorkingDir + u"canttypes.xtx")) read_legacy_edge_bands();
    return true;
}

bool project::save_materials_catalog()
{
    const std::u16string xml = WorkingDir + u"materials.xml";
    if (!keepUnreadable<materials_array_2d>(xml, LoadMaterialsXmlFile)) return false;
    return SaveMaterialsXmlFile(materials_catalog, xml);
}

void project::save_catalogs_with_backup()
{
    // One stamp for both copies, so the two backups of one save pair up.
    const bool materialsFree = keepUnreadable<materials_array_2d>(WorkingDir + u"materials.xml", LoadMaterialsXmlFile);
    const bool bandsFree = keepUnreadable<edgebands_array>(WorkingDir + u"edgebands.xml", LoadEdgeBandsXmlFile);
    if (materialsFree) SaveMaterialsXmlFile(materials_catalog, WorkingDir + u"materials.xml");
    const std::u16string stamp = MakeTimestampSuffix();
    SaveMaterialsXmlFile(materials_catalog, FreeBackupPath(WorkingDir + u"backup/materials/materials", stamp, u".xml"));
    if (bandsFree) SaveEdgeBandsXmlFile(edge_band_catalog, WorkingDir + u"edgebands.xml");
    SaveEdgeBandsXmlFile(edge_band_catalog, FreeBackupPath(WorkingDir + u"backup/edgebands/edgebands", stamp, u".xml"));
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
