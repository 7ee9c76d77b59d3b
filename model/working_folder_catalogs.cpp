// The catalogs of materials and edge bands kept in the working folder: the
// XML files, the older text files they replaced, and the time-stamped
// backup copies.

#include "model/catalog_files.h"
#include "model/file_utils.h"
#include "model/project_settings.h"
#include "model/xtx_readers.h"
#include "platform/file_writes.h"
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

// The writers set aside a file there that does not load before they write.
platform::WriteResult project::save_materials_catalog()
{
    return SaveMaterialsXmlFile(materials_catalog, WorkingDir + u"materials.xml");
}

platform::WriteResult project::save_edge_bands_catalog()
{
    return SaveEdgeBandsXmlFile(edge_band_catalog, WorkingDir + u"edgebands.xml");
}

std::vector<platform::WriteResult> project::save_catalogs_with_backup()
{
    std::vector<platform::WriteResult> notSaved;
    // One stamp for both copies, so the two backups of one save pair up.
    const std::u16string stamp = MakeTimestampSuffix();
    // A copy is of what its catalog file holds: a catalog that was not
    // saved has no copy, which would hold what no file ever did.
    // Each copy no more open than the catalog it copies.
    if (const platform::WriteResult saved = save_materials_catalog(); !saved) {
        notSaved.push_back(saved);
    } else {
        const std::u16string materials = FreeBackupPath(WorkingDir + u"backup/materials/materials", stamp, u".xml");
        const platform::CopyTakesRightsOf rights(platform::utf16ToUtf8(materials),
                                                 platform::utf16ToUtf8(WorkingDir + u"materials.xml"));
        SaveMaterialsXmlFile(materials_catalog, materials);
    }
    if (const platform::WriteResult saved = save_edge_bands_catalog(); !saved) {
        notSaved.push_back(saved);
    } else {
        const std::u16string bands = FreeBackupPath(WorkingDir + u"backup/edgebands/edgebands", stamp, u".xml");
        const platform::CopyTakesRightsOf rights(platform::utf16ToUtf8(bands),
                                                 platform::utf16ToUtf8(WorkingDir + u"edgebands.xml"));
        SaveEdgeBandsXmlFile(edge_band_catalog, bands);
    }
    return notSaved;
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
