/*
 * Builds and parses the pugixml documents of the demand, demand-and-stock, results and project
 * files under the common root. A few local helpers handle the components section and the plan
 * sections. Each saver fills a fresh document section by section, then hands it to xmldocument to
 * write it or turn it into text. Each loader except the project loader reads every section into
 * local values first and only then moves them into the caller's records, so an early false leaves
 * those records as they were. The plans read are moved one by one into the caller's TLista lists.
 */
#include "model/demand_files.h"

#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/xml_document.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// A null or empty list writes no element at all, so a later demand load finds no components
// element and leaves the caller's list alone.
void writeDemandComponents(pugi::xml_node data, const TSimpleExtraComponentsList* components)
{
    if (!components || components->count <= 0) return;
    components->WriteXml(data.append_child("extra_components_in_demand"));
}

// Both section elements are always written, even with no plans, so a file with bars but no sheets
// still has an empty rectangular element.
void writePlans(pugi::xml_node results, PlanListView<Solution2D> sheets, PlanListView<Solution1D> bars)
{
    pugi::xml_node rectangular = results.append_child("rectangular");
    for (const Solution2D& s : sheets) s.WriteXml(rectangular.append_child("sheet"));
    pugi::xml_node linear = results.append_child("linear");
    for (const Solution1D& b : bars) b.WriteXml(linear.append_child("bar"));
}

// The plans of one kind, read before any of them reaches a caller's list.
template <typename Plan>
std::vector<Plan> readPlans(pugi::xml_node kind, const char* name)
{
    // A missing section comes in as a null node, whose child is also null, so the loop never runs
    // and the result is an empty vector rather than a failure.
    std::vector<Plan> plans;
    for (pugi::xml_node e = kind.child(name); e; e = e.next_sibling(name)) {
        plans.emplace_back();
        plans.back().ReadXml(e);
    }
    return plans;
}

// Moves each plan into the caller's list in file order. The vector is cleared afterwards because
// only moved-from objects remain in it.
template <typename Plan>
void appendPlans(TLista& list, std::vector<Plan>& plans)
{
    for (Plan& plan : plans) PlanLists::append(list, std::move(plan));
    plans.clear();
}

// Reads into a fresh array and returns it, so a loader can hold a section apart from the caller's
// record until every check has passed.
template <typename Array>
Array readArray(pugi::xml_node element)
{
    Array read;
    read.read_xml(element);
    return read;
}

} // namespace

// --- demand ---------------------------------------------------------------------

platform::WriteResult SaveDemandXmlFile(std::u16string_view path, const parts_array_2d& parts,
                                        const TSimpleExtraComponentsList* components)
{
    // The parts come first, then the optional components element. The result carries the system's
    // reason when the write fails.
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child(xmldocument::kRoot);
    parts.write_xml(data.append_child("parts"));
    writeDemandComponents(data, components);
    return xmldocument::save(doc, path);
}

std::string DemandXmlText(const parts_array_2d& parts, const TSimpleExtraComponentsList* components,
                          const std::function<void(pugi::xml_node data)>& note)
{
    // Builds the same document as SaveDemandXmlFile. The note callback runs last, so its elements
    // follow the parts and components under the root.
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child(xmldocument::kRoot);
    parts.write_xml(data.append_child("parts"));
    writeDemandComponents(data, components);
    if (note)
        note(data);
    return xmldocument::toText(doc);
}

bool LoadDemandXmlFile(std::u16string_view path, parts_array_2d& parts,
                       TSimpleExtraComponentsList*& components)
{
    pugi::xml_document doc;
    // A document without the expected root yields a null data node, and its child is null too, so
    // the missing-parts check below also covers that case.
    if (!xmldocument::loadForReading(doc, path)) return false;
    const pugi::xml_node data = doc.child(xmldocument::kRoot);
    const pugi::xml_node partsElement = data.child("parts");
    if (!partsElement) return false;

    // Everything is read into locals before the caller's records change: the pieces here, and the
    // components into unique_ptrs that own them until they are handed to the list.
    parts_array_2d readParts = readArray<parts_array_2d>(partsElement);
    const pugi::xml_node componentsElement = data.child("extra_components_in_demand");
    std::vector<std::unique_ptr<simple_extra_component>> readComponents;
    for (pugi::xml_node c = componentsElement.child("component"); c; c = c.next_sibling("component")) {
        auto component = std::make_unique<simple_extra_component>();
        component->read_xml(c);
        readComponents.push_back(std::move(component));
    }

    // Only now are the caller's pieces replaced. The components are appended, not substituted, so
    // an existing list keeps its entries. A null pointer gets a new list only when the file has
    // the element, even an empty one.
    parts = std::move(readParts);
    if (componentsElement) {
        if (!components) components = new TSimpleExtraComponentsList;
        // release hands each component to the list, whose Clear and DeleteAt delete it later.
        for (auto& c : readComponents) components->Append(c.release());
    }
    return true;
}

// --- demand and stock --------------------------------------------------------------

bool SavePartsAndStockXmlFile(std::u16string_view path, const parts_array_2d& parts,
                              const stock_array_2d& stock)
{
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child(xmldocument::kRoot);
    parts.write_xml(data.append_child("parts"));
    stock.write_xml(data.append_child("stock"));
    return xmldocument::save(doc, path);
}

bool LoadPartsAndStockXmlFile(std::u16string_view path, parts_array_2d& parts, bool& partsFound,
                              stock_array_2d& stock, bool& stockFound)
{
    partsFound = true;
    stockFound = true;
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, path)) return false;
    const pugi::xml_node data = doc.child(xmldocument::kRoot);
    if (!data) return false;
    const pugi::xml_node partsElement = data.child("parts");
    const pugi::xml_node stockElement = data.child("stock");
    // Each section that is present replaces its record on its own. For example, a file holding
    // only stock sets partsFound to false, keeps the caller's pieces and still returns true.
    if (partsElement) parts = readArray<parts_array_2d>(partsElement);
    else partsFound = false;
    if (stockElement) stock = readArray<stock_array_2d>(stockElement);
    else stockFound = false;
    // False only when neither section is there, and then neither record was touched.
    return partsFound || stockFound;
}

// --- results -------------------------------------------------------------------------

bool SaveResultsXmlFile(std::u16string_view path, const parts_array_2d& parts, const stock_array_2d& stock,
                        PlanListView<Solution2D> sheets, PlanListView<Solution1D> bars)
{
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child(xmldocument::kRoot);
    parts.write_xml(data.append_child("parts"));
    stock.write_xml(data.append_child("stock"));
    writePlans(data.append_child("results"), sheets, bars);
    return xmldocument::save(doc, path);
}

bool LoadResultsXmlFile(std::u16string_view path, parts_array_2d& parts, stock_array_2d& stock, TLista& sheets,
                        TLista& bars)
{
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, path)) return false;
    const pugi::xml_node data = doc.child(xmldocument::kRoot);
    const pugi::xml_node partsElement = data.child("parts");
    const pugi::xml_node stockElement = data.child("stock");
    // Both must be there before either replaces the caller's records: a
    // results file without its stock leaves the demand as it was.
    if (!partsElement || !stockElement) return false;

    parts_array_2d readParts = readArray<parts_array_2d>(partsElement);
    stock_array_2d readStock = readArray<stock_array_2d>(stockElement);
    // A file without a results element still loads: the null node gives empty plan vectors, so the
    // pieces and stock are replaced and no plans are added.
    const pugi::xml_node results = data.child("results");
    auto readSheets = readPlans<Solution2D>(results.child("rectangular"), "sheet");
    auto readBars = readPlans<Solution1D>(results.child("linear"), "bar");

    // The plans are appended after the records are replaced, so any entries already in the
    // caller's sheet and bar lists stay ahead of them.
    parts = std::move(readParts);
    stock = std::move(readStock);
    appendPlans(sheets, readSheets);
    appendPlans(bars, readBars);
    return true;
}

// --- project ---------------------------------------------------------------------------

bool SaveProjectXmlFile(std::u16string_view path, const parts_array_2d& parts,
                        const TSimpleExtraComponentsList* demandComponents, const stock_array_2d& stock,
                        const parameters_as_number_2d* parameters, const materials_array_2d* materials,
                        const edgebands_array* edgeBands, const TExtraComponentsList* extraComponents,
                        const products_array* products, PlanListView<Solution2D> sheets,
                        PlanListView<Solution1D> bars, const extra_params* extraParams,
                        const interface_settings* interfaceSettings, const adhesive_label* demandLabels,
                        const adhesive_label* inventoryLabels, const class project& settings)
{
    // Each section element is appended before its record is checked for null. The file therefore
    // always has the full skeleton, with empty elements where nothing was given.
    pugi::xml_document doc;
    pugi::xml_node data = doc.append_child(xmldocument::kRoot);
    parts.write_xml(data.append_child("parts"));
    writeDemandComponents(data, demandComponents);
    stock.write_xml(data.append_child("stock"));

    pugi::xml_node catalogs = data.append_child("materials");
    pugi::xml_node rectangular = catalogs.append_child("rectangular");
    if (materials) materials->write_xml(rectangular);
    pugi::xml_node bands = catalogs.append_child("edge_bands");
    if (edgeBands) edgeBands->write_xml(bands);
    pugi::xml_node components = catalogs.append_child("extra_components");
    if (extraComponents) extraComponents->WriteXml(components);

    pugi::xml_node productsElement = data.append_child("products");
    if (products) products->write_xml(productsElement);
    pugi::xml_node parametersElement = data.append_child("technical_parameters");
    if (parameters) parameters->write_xml(parametersElement);

    pugi::xml_node interfaceElement = data.append_child("interface_settings");
    if (interfaceSettings) interfaceSettings->write_xml(interfaceElement);
    // The labels are nested inside interface_settings, after whatever the interface settings wrote
    // there. This is the path the loader passes to findBelow.
    pugi::xml_node labels = interfaceElement.append_child("adhesive_labels");
    pugi::xml_node demandLabelsElement = labels.append_child("demand_labels");
    if (demandLabels) demandLabels->write_xml(demandLabelsElement);
    pugi::xml_node inventoryLabelsElement = labels.append_child("inventory_labels");
    if (inventoryLabels) inventoryLabels->write_xml(inventoryLabelsElement);

    // The columns are written from the settings passed in, while the loader reads them into the
    // global project object.
    settings.write_columns_xml(data.append_child("columns"));
    writePlans(data.append_child("results"), sheets, bars);
    // Written for whoever reads the file; the program does not read them.
    if (extraParams) extraParams->write_xml(data);
    return xmldocument::save(doc, path);
}

bool LoadProjectXmlFile(std::u16string_view path, parts_array_2d* parts,
                        TSimpleExtraComponentsList*& demandComponents, bool readParts, stock_array_2d* stock,
                        bool readStock, parameters_as_number_2d* parameters, bool readParameters,
                        materials_array_2d* materials, bool readMaterials, edgebands_array* edgeBands,
                        bool readEdgeBands, TExtraComponentsList* extraComponents, bool readExtraComponents,
                        products_array* products, bool readProducts, TLista* sheets, bool readSheets,
                        TLista* bars, bool readBars, interface_settings* interfaceSettings,
                        bool readInterfaceSettings, adhesive_label* demandLabels,
                        adhesive_label* inventoryLabels)
{
    pugi::xml_document doc;
    if (!xmldocument::loadForReading(doc, path)) return false;
    const pugi::xml_node data = doc.child(xmldocument::kRoot);
    if (!data) return false;
    // Every check that can fail is behind us: the record readers below
    // always succeed, so nothing is left half read.

    if (const pugi::xml_node e = data.child("parts"); e && readParts && parts) {
        parts->read_xml(e);
        if (const pugi::xml_node c = data.child("extra_components_in_demand")) {
            if (!demandComponents) demandComponents = new TSimpleExtraComponentsList;
            demandComponents->ReadXml(c);
        }
    }
    // Each section is read only when its flag is set, its pointer is given and the file holds it.
    // Otherwise the record keeps its contents.
    if (const pugi::xml_node e = data.child("stock"); e && readStock && stock) stock->read_xml(e);
    if (const pugi::xml_node e = data.child("technical_parameters"); e && readParameters && parameters)
        parameters->read_xml(e);
    if (const pugi::xml_node e = data.child("interface_settings");
        e && readInterfaceSettings && interfaceSettings) {
        // The labels also depend on this flag: with readInterfaceSettings false, neither label is
        // read, even when its pointer is given.
        interfaceSettings->read_xml(e);
        // A missing label element reads as an empty one: the reader's
        // defaults.
        if (demandLabels) demandLabels->read_xml(xmldocument::findBelow(e, {"adhesive_labels", "demand_labels"}));
        if (inventoryLabels)
            inventoryLabels->read_xml(xmldocument::findBelow(e, {"adhesive_labels", "inventory_labels"}));
    }
    // The column orders go into the global project object, not into a parameter, so loading a
    // project for its parts alone still changes them.
    if (const pugi::xml_node e = data.child("columns")) ::project.read_columns_xml(e);
    // A catalog is found only under the materials element; without that parent, none of the three
    // catalogs is read.
    if (const pugi::xml_node catalogs = data.child("materials")) {
        if (const pugi::xml_node e = catalogs.child("rectangular"); e && readMaterials && materials)
            materials->read_xml(e);
        if (const pugi::xml_node e = catalogs.child("edge_bands"); e && readEdgeBands && edgeBands)
            edgeBands->read_xml(e);
        if (const pugi::xml_node e = catalogs.child("extra_components");
            e && readExtraComponents && extraComponents)
            extraComponents->ReadXml(e);
    }
    if (const pugi::xml_node e = data.child("products"); e && readProducts && products) products->read_xml(e);
    // Plans from the file are appended, so any plans already in the lists stay ahead of them.
    if (const pugi::xml_node results = data.child("results")) {
        if (readSheets && sheets) {
            auto plans = readPlans<Solution2D>(results.child("rectangular"), "sheet");
            appendPlans(*sheets, plans);
        }
        if (readBars && bars) {
            auto plans = readPlans<Solution1D>(results.child("linear"), "bar");
            appendPlans(*bars, plans);
        }
    }
    // True even when none of the flagged sections was in the file.
    return true;
}
