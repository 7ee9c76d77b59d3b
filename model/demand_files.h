#pragma once
// The files of the user's work: the demand, the demand with the stock, the
// results of a run, and the whole project ("Save everything"). All have the
// root "data" and the document format of xml_document.h.
//
//     demand              parts, [extra_components_in_demand]
//     demand and stock    parts, stock
//     results             parts, stock, results (rectangular: sheet*, linear: bar*)
//     project             parts, [extra_components_in_demand], stock,
//                         materials (rectangular, edge_bands, extra_components),
//                         products, technical_parameters,
//                         interface_settings (..., adhesive_labels
//                             (demand_labels, inventory_labels)),
//                         columns, results, [the four file names]
//
// The loaders append the plans they read to the caller's lists
// (plan_lists.h), which own them from then on; the saves read plans through
// views.
// A load that returns false has changed none of the caller's records. Saves
// return true when the file was written. Nothing here shows a message.

#include "model/extra_components.h"
#include "model/interface_settings.h"
#include "model/lista.h"
#include "model/materials_edgebands.h"
#include "model/parameters_2d.h"
#include "model/plan_lists.h"
#include "model/part_as_number_2d.h"
#include "model/products.h"
#include "model/project_extras.h"
#include "model/project_settings.h"
#include "model/stock_as_number_2d.h"
#include "platform/file_guard.h"

#include <functional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

class Solution1D;
class Solution2D;

// The demand's components are written only when the list is given and not
// empty.
// False, with the system's reason, when the file was not written.
platform::WriteResult SaveDemandXmlFile(std::u16string_view path, const parts_array_2d& parts,
                                        const TSimpleExtraComponentsList* components);
// The text SaveDemandXmlFile writes; `note`, when given, adds elements of
// the caller's below the root, which no reader of the demand looks at.
std::string DemandXmlText(const parts_array_2d& parts, const TSimpleExtraComponentsList* components,
                          const std::function<void(pugi::xml_node data)>& note = {});
// Replaces the pieces. The file's components are appended to the caller's
// list (which is made when the pointer is null and the file has the
// element); callers empty the list before loading a new demand.
bool LoadDemandXmlFile(std::u16string_view path, parts_array_2d& parts,
                       TSimpleExtraComponentsList*& components);

bool SavePartsAndStockXmlFile(std::u16string_view path, const parts_array_2d& parts,
                              const stock_array_2d& stock);
// True when the pieces or the stock were read; the flags say which. Both
// flags are set to true first and only count when the result is true.
bool LoadPartsAndStockXmlFile(std::u16string_view path, parts_array_2d& parts, bool& partsFound,
                              stock_array_2d& stock, bool& stockFound);

bool SaveResultsXmlFile(std::u16string_view path, const parts_array_2d& parts, const stock_array_2d& stock,
                        PlanListView<Solution2D> sheets, PlanListView<Solution1D> bars);
// True when the file holds both the pieces and the stock; the plans found
// are appended to the lists.
bool LoadResultsXmlFile(std::u16string_view path, parts_array_2d& parts, stock_array_2d& stock, TLista& sheets,
                        TLista& bars);

// Every record but the pieces, the stock and the plan lists may be null.
// The column model comes from `settings`.
bool SaveProjectXmlFile(std::u16string_view path, const parts_array_2d& parts,
                        const TSimpleExtraComponentsList* demandComponents, const stock_array_2d& stock,
                        const parameters_as_number_2d* parameters, const materials_array_2d* materials,
                        const edgebands_array* edgeBands, const TExtraComponentsList* extraComponents,
                        const products_array* products, PlanListView<Solution2D> sheets,
                        PlanListView<Solution1D> bars, const extra_params* extraParams,
                        const interface_settings* interfaceSettings, const adhesive_label* demandLabels,
                        const adhesive_label* inventoryLabels, const class project& settings);

// Reads each part whose flag is set and that the file holds; a null record
// is not read. The demand's components replace those of the caller's list
// (made when the pointer is null). The import orders of the global
// `project` are read from "columns" whatever the flags. Both label records
// are read with the interface settings; a label the file lacks gets the
// reader's defaults. True when the file parsed and has "data".
bool LoadProjectXmlFile(std::u16string_view path, parts_array_2d* parts,
                        TSimpleExtraComponentsList*& demandComponents, bool readParts, stock_array_2d* stock,
                        bool readStock, parameters_as_number_2d* parameters, bool readParameters,
                        materials_array_2d* materials, bool readMaterials, edgebands_array* edgeBands,
                        bool readEdgeBands, TExtraComponentsList* extraComponents, bool readExtraComponents,
                        products_array* products, bool readProducts, TLista* sheets, bool readSheets,
                        TLista* bars, bool readBars, interface_settings* interfaceSettings,
                        bool readInterfaceSettings, adhesive_label* demandLabels,
                        adhesive_label* inventoryLabels);
