#pragma once
// The catalog files: materials, edge bands, the extra-components library
// and the simple products, each one XML document of its own.
//
//     materials         data / materials / rectangular / material*
//     edge bands        data / materials / edge_bands / edge_band*
//     extra components  data / materials / extra_components / extra_component*
//     products          data / products / product*
//
// A project file holds the same paths, so it loads as any of these.
// Saves return true when the file was written (a save the guard of the data
// files refused says why in its result); loads return true when the
// file parsed and holds the path, and otherwise leave the target exactly as
// it was. Nothing here shows a message.
//
// Every save first sets aside a file at its path that does not load as what
// it writes (SetAsideUnreadable): a catalog the program could not read is the
// user's data all the same, and no path of the program may write over it.
// False, with nothing written, when such a file is there and could not be
// moved.

#include "model/extra_components.h"
#include "model/materials_edgebands.h"
#include "model/products.h"
#include "platform/file_guard.h"

#include <functional>
#include <string>
#include <string_view>

// What is at a path a catalog is about to be written to.
enum class CatalogPlace {
    Free,     // nothing, or an unreadable file that has just been set aside
    Readable, // a file that reads as the catalog: it may be replaced
    Stuck,    // an unreadable file (or a folder) that could not be moved
};

// The one step every catalog write takes first: a file at `path` that
// `reads` does not accept is renamed to DamagedName(path). A rename the
// guard of the data files refused (platform/file_guard.h) is Stuck, and
// says why in `refused`.
CatalogPlace SetAsideUnreadable(const std::u16string& path, const std::function<bool(const std::u16string&)>& reads,
                                platform::WriteResult* refused = nullptr);
// The name an unreadable file at `path` would be set aside under now:
// "<path>.damaged", or "<path>.damaged2", ... when earlier copies hold those
// names; empty when all of them are taken.
std::u16string DamagedName(const std::u16string& path);

platform::WriteResult SaveMaterialsXmlFile(const materials_array_2d& materials, std::u16string_view path);
bool LoadMaterialsXmlFile(materials_array_2d& materials, std::u16string_view path);

platform::WriteResult SaveEdgeBandsXmlFile(const edgebands_array& bands, std::u16string_view path);
bool LoadEdgeBandsXmlFile(edgebands_array& bands, std::u16string_view path);

bool SaveExtraComponentsXmlFile(std::u16string_view path, const extra_components_array& components);
// The same document from the list form of the library.
platform::WriteResult SaveExtraComponentsListXmlFile(std::u16string_view path, const TExtraComponentsList& components);
// Replaces the list's components by the file's.
bool LoadExtraComponentsXmlFile(std::u16string_view path, TExtraComponentsList& components);

platform::WriteResult SaveProductsXmlFile(std::u16string_view path, const products_array& products);
bool LoadProductsXmlFile(std::u16string_view path, products_array& products);
