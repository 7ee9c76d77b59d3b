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
// Saves return true when the file was written; loads return true when the
// file parsed and holds the path, and otherwise leave the target exactly as
// it was. Nothing here shows a message.

#include "model/extra_components.h"
#include "model/materials_edgebands.h"
#include "model/products.h"

#include <string_view>

bool SaveMaterialsXmlFile(const materials_array_2d& materials, std::u16string_view path);
bool LoadMaterialsXmlFile(materials_array_2d& materials, std::u16string_view path);

bool SaveEdgeBandsXmlFile(const edgebands_array& bands, std::u16string_view path);
bool LoadEdgeBandsXmlFile(edgebands_array& bands, std::u16string_view path);

bool SaveExtraComponentsXmlFile(std::u16string_view path, const extra_components_array& components);
// The same document from the list form of the library.
bool SaveExtraComponentsListXmlFile(std::u16string_view path, const TExtraComponentsList& components);
// Replaces the list's components by the file's.
bool LoadExtraComponentsXmlFile(std::u16string_view path, TExtraComponentsList& components);

bool SaveProductsXmlFile(std::u16string_view path, const products_array& products);
bool LoadProductsXmlFile(std::u16string_view path, products_array& products);
