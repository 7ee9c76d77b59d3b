/*
 * Tests that the demand, parts-and-stock, results and project XML files keep what they are saved
 * with, and that a refused file leaves the caller's records as they were. Builder functions make
 * sample parts, stock, sheet plans and bar plans with non-ASCII texts. Each test saves into a
 * scratch directory, checks the order of the children under the "data" root with childNames, and
 * reads the file back for comparison. Plans owns the plan lists a test fills. The ProjectFile
 * fixture resets the global project settings before and after each test, because loading a project
 * writes its import orders into those settings.
 */
#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/solution1d.h"
#include "model/solution2d.h"
#include "model/stock_history_files.h"
#include "model/xml_codec.h"
#include "model/xml_document.h"

#include "file_test_support.h"
#include "platform/tests/xml_well_formed.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <memory>

using filetest::readBytes;
using filetest::Scratch;
using filetest::writeBytes;

using modeltest::fraction;

namespace {

// Two rows that differ in what they fill: the first has a width, a label, a material and an edge
// band, the second only a length, a quantity and a customer. A round trip therefore covers both
// set fields and fields left at their defaults, and texts with umlauts and a dash.
parts_array_2d sampleParts()
{
    parts_array_2d parts;
    parts.resize(2);
    parts.items[0].length = fraction(720);
    parts.items[0].width = fraction(560, 1, 2);
    parts.items[0].quantity = 4;
    parts.items[0].label.text = u"Seite links — Küche";
    parts.items[0].material.text = u"Eiche";
    parts.items[0].edge_band.top_name.text = u"PVC";
    parts.items[1].length = fraction(1200);
    parts.items[1].quantity = 7;
    parts.items[1].customer.text = u"Müller & Söhne";
    return parts;
}

// One stock row whose material is the same "Eiche" as the first sample part's material.
stock_array_2d oakStock()
{
    stock_array_2d stock;
    stock.resize(1);
    stock.items[0].length = fraction(2800);
    stock.items[0].width = fraction(2070);
    stock.items[0].quantity = 3;
    stock.items[0].material.text = u"Eiche";
    return stock;
}

// The count is asserted first so that the loop never reads past the end of b. Quantity and label
// are checked again on their own so that a failure shows the differing values, not only a false
// comparison.
void expectSameParts(const parts_array_2d& a, const parts_array_2d& b)
{
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        EXPECT_TRUE(a.items[i] == b.items[i]) << "row " << i;
        EXPECT_EQ(a.items[i].quantity, b.items[i].quantity);
        EXPECT_EQ(a.items[i].label.text, b.items[i].label.text);
    }
}

// The object is allocated with new and handed to a list's Append; nothing in this file deletes it.
simple_extra_component* component(const char16_t* name, double quantity)
{
    auto* c = new simple_extra_component;
    c->name.text = name;
    c->quantity = quantity;
    return c;
}

// Walks the nodes from head to the end. A null list gives an empty vector, so a test can check the
// list a loader returned even when the loader allocated none.
std::vector<std::u16string> componentNames(const TSimpleExtraComponentsList* list)
{
    std::vector<std::u16string> names;
    for (const TListaNode* p = list ? list->head : nullptr; p; p = p->next)
        names.push_back(TSimpleExtraComponentsList::NodeData(p)->name.text);
    return names;
}

// A plan with one piece and one level-1 cut. Material and quantity are parameters so that several
// plans in one list can be told apart after loading. The label holds a non-ASCII character to test
// the encoding of piece texts.
Solution2D sheetPlan(const char16_t* material, int32_t quantity)
{
    Solution2D plan;
    Solution2D* s = &plan;
    s->length = fraction(2800);
    s->width = fraction(2070);
    s->material.text = material;
    s->quantity = quantity;
    s->allocatePieces(1);
    s->pieces[0].length = fraction(720);
    s->pieces[0].width = fraction(560);
    s->pieces[0].label.text = u"Tür ½";
    s->allocateCuts(1);
    s->cuts[0].bottom_x = fraction(2800);
    s->cuts[0].top_y = fraction(560);
    s->cuts[0].bottom_y = fraction(560);
    s->cuts[0].level = 1;
    return plan;
}

// A bar plan with two pieces. The first piece has a1 set to 45.0, so a round trip also carries
// this angle field and not only the lengths.
Solution1D barPlan(const char16_t* material, int32_t quantity)
{
    Solution1D plan;
    Solution1D* b = &plan;
    b->length = fraction(6000);
    b->material.text = material;
    b->quantity = quantity;
    b->allocatePieces(2);
    b->pieces[0].length = fraction(1200);
    b->pieces[0].a1 = 45.0;
    b->pieces[1].length = fraction(800, 1, 4);
    return plan;
}

// The lists of plans a test owns, freed with it.
struct Plans {
    // Each list is cleared with the plan type it was filled with: sheets as Solution2D and bars as
    // Solution1D.
    TLista sheets;
    TLista bars;
    ~Plans()
    {
        PlanLists::clear<Solution2D>(sheets);
        PlanLists::clear<Solution1D>(bars);
    }
};

// Names of the direct children of the "data" root, in document order. A file that fails to load
// gives an empty list, so the caller's comparison with the expected names fails instead of
// crashing.
std::vector<std::string> childNames(const std::u16string& path)
{
    pugi::xml_document doc;
    std::vector<std::string> names;
    if (!xmldocument::load(doc, path)) return names;
    for (pugi::xml_node c : doc.child("data").children()) names.push_back(c.name());
    return names;
}

// The global settings object is read by the project loader; each test
// starts from and leaves the defaults.
class ProjectFile : public ::testing::Test {
protected:
    // Resetting in TearDown too keeps import orders loaded by one test from reaching the tests
    // that run after it.
    void SetUp() override { project.set_defaults(); }
    void TearDown() override { project.set_defaults(); }
};

} // namespace

// --- demand -------------------------------------------------------------------------

TEST(DemandFile, RoundTripsPiecesAndComponents)
{
    Scratch dir;
    const parts_array_2d parts = sampleParts();
    TSimpleExtraComponentsList components;
    components.Append(component(u"Scharnier", 4));
    components.Append(component(u"Griff", 2));
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("demand.xml"), parts, &components));
    // The components are written after the parts, in a branch of their own.
    EXPECT_EQ(childNames(dir.path("demand.xml")), (std::vector<std::string>{"parts", "extra_components_in_demand"}));

    parts_array_2d read;
    TSimpleExtraComponentsList* readComponents = nullptr;
    // The pointer passed in is null, so the loader allocates a list for the components it reads.
    // The unique_ptr on the next line takes that list and frees it.
    ASSERT_TRUE(LoadDemandXmlFile(dir.path("demand.xml"), read, readComponents));
    std::unique_ptr<TSimpleExtraComponentsList> owned(readComponents);
    expectSameParts(read, parts);
    EXPECT_EQ(componentNames(readComponents), (std::vector<std::u16string>{u"Scharnier", u"Griff"}));
    EXPECT_DOUBLE_EQ(readComponents->GetAt(0)->quantity, 4);
}

// An empty list and a null pointer must give byte-identical files with no components branch.
// Loading such a file leaves a null pointer null, so no empty list is allocated.
TEST(DemandFile, ComponentsAreWrittenOnlyWhenThereAreAny)
{
    Scratch dir;
    TSimpleExtraComponentsList empty;
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("a.xml"), sampleParts(), &empty));
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("b.xml"), sampleParts(), nullptr));
    EXPECT_EQ(childNames(dir.path("a.xml")), std::vector<std::string>{"parts"});
    EXPECT_EQ(readBytes(dir.file("a.xml")), readBytes(dir.file("b.xml")));

    parts_array_2d read;
    TSimpleExtraComponentsList* none = nullptr;
    ASSERT_TRUE(LoadDemandXmlFile(dir.path("a.xml"), read, none));
    EXPECT_EQ(none, nullptr);
}

// When the pointer passed in is not null, the loader keeps it and appends to that list. The
// earlier "Schraube" therefore stays first, followed by the file's two components in their saved
// order.
TEST(DemandFile, ComponentsAreAppendedToTheCallersList)
{
    Scratch dir;
    TSimpleExtraComponentsList two;
    two.Append(component(u"Dübel", 8));
    two.Append(component(u"Leim", 1));
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("demand.xml"), sampleParts(), &two));

    TSimpleExtraComponentsList list;
    list.Append(component(u"Schraube", 20));
    TSimpleExtraComponentsList* target = &list;
    parts_array_2d read;
    ASSERT_TRUE(LoadDemandXmlFile(dir.path("demand.xml"), read, target));
    EXPECT_EQ(target, &list);
    EXPECT_EQ(componentNames(&list), (std::vector<std::u16string>{u"Schraube", u"Dübel", u"Leim"}));
}

// Three inputs are refused: a missing file, a fixture that is not XML, and a fixture holding only
// edge-band materials. For each one the load returns false, the parts still equal the original
// copy, and the components pointer stays null.
TEST(DemandFile, BadFilesChangeNothing)
{
    Scratch dir;
    const parts_array_2d original = sampleParts();
    for (const std::u16string& path : {dir.path("missing.xml"), dir.copyFixture("not_xml.xml", "a.xml"),
                                       dir.copyFixture("materials_only_edge_bands.xml", "b.xml")}) {
        parts_array_2d parts = original;
        TSimpleExtraComponentsList* components = nullptr;
        EXPECT_FALSE(LoadDemandXmlFile(path, parts, components));
        expectSameParts(parts, original);
        EXPECT_EQ(components, nullptr);
    }
}

// --- demand and stock ---------------------------------------------------------------

TEST(PartsAndStockFile, RoundTripsBoth)
{
    Scratch dir;
    ASSERT_TRUE(SavePartsAndStockXmlFile(dir.path("both.xml"), sampleParts(), oakStock()));
    // Parts are written before stock.
    EXPECT_EQ(childNames(dir.path("both.xml")), (std::vector<std::string>{"parts", "stock"}));
    parts_array_2d parts;
    stock_array_2d stock;
    bool partsFound = false, stockFound = false;
    ASSERT_TRUE(LoadPartsAndStockXmlFile(dir.path("both.xml"), parts, partsFound, stock, stockFound));
    EXPECT_TRUE(partsFound);
    EXPECT_TRUE(stockFound);
    expectSameParts(parts, sampleParts());
    ASSERT_EQ(stock.count, 1);
    EXPECT_TRUE(stock.items[0] == oakStock().items[0]);
}

// The file holds only stock. partsFound starts true so the test can show the loader sets it to
// false, and the caller's parts stay unchanged.
TEST(PartsAndStockFile, OneOfTheTwoIsEnough)
{
    Scratch dir;
    ASSERT_TRUE(SaveStockXmlFile(oakStock(), dir.path("stock.xml")));
    parts_array_2d parts = sampleParts();
    stock_array_2d stock;
    bool partsFound = true, stockFound = false;
    ASSERT_TRUE(LoadPartsAndStockXmlFile(dir.path("stock.xml"), parts, partsFound, stock, stockFound));
    EXPECT_FALSE(partsFound);
    EXPECT_TRUE(stockFound);
    expectSameParts(parts, sampleParts());
    EXPECT_EQ(stock.count, 1);
}

TEST(PartsAndStockFile, FileWithoutDataLoadsNothing)
{
    Scratch dir;
    // The root is "other", not "data", so its parts branch must be ignored and the load refused.
    writeBytes(dir.file("other.xml"), "<other><parts><row/></parts></other>");
    for (const std::u16string& path : {dir.path("other.xml"), dir.copyFixture("not_xml.xml", "a.xml"),
                                       dir.copyFixture("materials_only_edge_bands.xml", "b.xml")}) {
        parts_array_2d parts = sampleParts();
        stock_array_2d stock = oakStock();
        bool partsFound = false, stockFound = false;
        EXPECT_FALSE(LoadPartsAndStockXmlFile(path, parts, partsFound, stock, stockFound));
        expectSameParts(parts, sampleParts());
        EXPECT_EQ(stock.count, 1);
    }
}

// --- results --------------------------------------------------------------------------

TEST(ResultsFile, RoundTripsAndAppendsThePlans)
{
    Scratch dir;
    Plans saved;
    PlanLists::append(saved.sheets, sheetPlan(u"Eiche", 3));
    PlanLists::append(saved.sheets, sheetPlan(u"Buche", 1));
    PlanLists::append(saved.bars, barPlan(u"Alu", 5));
    ASSERT_TRUE(SaveResultsXmlFile(dir.path("results.xml"), sampleParts(), oakStock(), saved.sheets, saved.bars));
    EXPECT_EQ(childNames(dir.path("results.xml")), (std::vector<std::string>{"parts", "stock", "results"}));

    Plans read;
    // The list already holds one plan before loading. The two saved sheets are appended after it,
    // so the count becomes 3 and they sit at indexes 1 and 2, which the next lines check.
    PlanLists::append(read.sheets, sheetPlan(u"vorher", 1));
    parts_array_2d parts;
    stock_array_2d stock;
    ASSERT_TRUE(LoadResultsXmlFile(dir.path("results.xml"), parts, stock, read.sheets, read.bars));
    expectSameParts(parts, sampleParts());
    EXPECT_EQ(stock.count, 1);
    ASSERT_EQ(read.sheets.count, 3);
    ASSERT_EQ(read.bars.count, 1);
    const auto* sheet = static_cast<Solution2D*>(read.sheets.GetAt(1));
    // The layouts are compared with a tolerance of 1e-6.
    EXPECT_TRUE(Solution2D::SameLayout(*sheet, *static_cast<Solution2D*>(saved.sheets.GetAt(0)), 1e-6));
    EXPECT_EQ(sheet->quantity, 3);
    EXPECT_EQ(sheet->pieces[0].label.text, u"Tür ½");
    EXPECT_EQ(sheet->cuts[0].level, 1);
    EXPECT_EQ(static_cast<Solution2D*>(read.sheets.GetAt(2))->material.text, u"Buche");
    const auto* bar = static_cast<Solution1D*>(read.bars.GetAt(0));
    EXPECT_TRUE(Solution1D::SameLayout(*bar, *static_cast<Solution1D*>(saved.bars.GetAt(0))));
    EXPECT_EQ(bar->quantity, 5);
}

// A results file whose materials, labels and customers hold what no XML
// file may hold: each such text reads through the one check (left out, or
// kept changed), is told with its place, and the file saved again is
// well-formed.
TEST(ResultsFile, TextsHoldingWhatNoFileKeepsAreToldAndSavedWellFormed)
{
    // text is written into the file as raw bytes or a character reference. read is what each
    // loaded material must hold, and kept says whether the refused text was kept in a changed form
    // or left out.
    struct Case {
        const char* name;
        std::string text; // in place of every "Eiche" and "Alu" of the file
        std::u16string read;
        bool kept;
    };
    // The first four cases expect an empty text with kept false, so the text is left out. The last
    // two keep a changed text: the stray byte is read as U+FFFD, and the line break is read as a
    // space.
    const Case cases[] = {
        {"U+FFFE", "Ei&#xFFFE;che", u"", false},
        {"U+FFFF", "Ei\xEF\xBF\xBF" "che", u"", false},
        {"a control", "Ei&#1;che", u"", false},
        {"a lone surrogate", "Ei&#xD800;che", u"", false},
        {"bytes that are not UTF-8", "Ei\xFF" "che", u"Ei\uFFFD" "che", true},
        {"a line break", "Ei&#10;che", u"Ei che", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch dir;
        Plans saved;
        PlanLists::append(saved.sheets, sheetPlan(u"Eiche", 3));
        PlanLists::append(saved.bars, barPlan(u"Alu", 5));
        ASSERT_TRUE(SaveResultsXmlFile(dir.path("results.xml"), sampleParts(), oakStock(), saved.sheets, saved.bars));
        std::string bytes = readBytes(dir.file("results.xml"));
        // Every ">Eiche<" and ">Alu<" element text is replaced in the saved bytes. Each search
        // restarts one past the start of the last replacement, and replaced counts the places
        // changed.
        int replaced = 0;
        for (const std::string from : {">Eiche<", ">Alu<"})
            for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++replaced)
                bytes.replace(at, from.size(), ">" + c.text + "<");
        // At least three places must be found, which holds only if the pattern matched how the
        // file stores these texts.
        ASSERT_GT(replaced, 2);
        writeBytes(dir.file("results.xml"), bytes);

        // told is never passed to the loader. The test still expects it to gather one record for
        // each text refused while it exists.
        xmlcodec::TextRefusals told;
        Plans read;
        parts_array_2d parts;
        stock_array_2d stock;
        ASSERT_TRUE(LoadResultsXmlFile(dir.path("results.xml"), parts, stock, read.sheets, read.bars));
        ASSERT_EQ(read.sheets.count, 1);
        ASSERT_EQ(read.bars.count, 1);
        EXPECT_EQ(static_cast<Solution2D*>(read.sheets.GetAt(0))->material.text, c.read);
        EXPECT_EQ(static_cast<Solution1D*>(read.bars.GetAt(0))->material.text, c.read);
        EXPECT_EQ(parts.items[0].material.text, c.read);
        // There is one record per replaced place, each giving the file's path and whether its text
        // was kept.
        ASSERT_EQ(told.texts().size(), static_cast<size_t>(replaced));
        for (const xmlcodec::RefusedText& t : told.texts()) {
            EXPECT_EQ(t.kept, c.kept) << t.place;
            EXPECT_EQ(t.file, dir.path("results.xml"));
        }

        // The records read are saved again, and an empty string from xmlFileProblem means the new
        // file is well-formed.
        ASSERT_TRUE(SaveResultsXmlFile(dir.path("again.xml"), parts, stock, read.sheets, read.bars));
        EXPECT_EQ(platform::test::xmlFileProblem(dir.file("again.xml")), "");
    }
}

TEST(ResultsFile, WithoutLinearPlansLoadsTheSheets)
{
    Scratch dir;
    Plans saved;
    PlanLists::append(saved.sheets, sheetPlan(u"Eiche", 2));
    ASSERT_TRUE(SaveResultsXmlFile(dir.path("results.xml"), sampleParts(), oakStock(), saved.sheets, saved.bars));
    pugi::xml_document doc;
    ASSERT_TRUE(xmldocument::load(doc, dir.path("results.xml")));
    // Removing the "linear" branch leaves a results branch with sheets only. The load must still
    // succeed, with an empty bar list.
    doc.child("data").child("results").remove_child("linear");
    ASSERT_TRUE(xmldocument::save(doc, dir.path("results.xml")));

    Plans read;
    parts_array_2d parts;
    stock_array_2d stock;
    ASSERT_TRUE(LoadResultsXmlFile(dir.path("results.xml"), parts, stock, read.sheets, read.bars));
    EXPECT_EQ(read.sheets.count, 1);
    EXPECT_EQ(read.bars.count, 0);
}

TEST(ResultsFile, WithoutStockChangesNothing)
{
    Scratch dir;
    // A demand file has the pieces but no stock: refused whole.
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("demand.xml"), sampleParts(), nullptr));
    Plans read;
    parts_array_2d parts;
    // The parts are resized to one row beforehand, so an unchanged count shows that the refused
    // load wrote nothing.
    parts.resize(1);
    stock_array_2d stock;
    EXPECT_FALSE(LoadResultsXmlFile(dir.path("demand.xml"), parts, stock, read.sheets, read.bars));
    EXPECT_EQ(parts.count, 1);
    // A file that is not XML is refused as well, and the sheet list stays empty.
    EXPECT_FALSE(LoadResultsXmlFile(dir.copyFixture("not_xml.xml", "x.xml"), parts, stock, read.sheets, read.bars));
    EXPECT_EQ(read.sheets.count, 0);
}

// --- project ------------------------------------------------------------------------------

namespace {

// Holds every record a project file carries, each filled with a value that differs from its
// default. save passes them all; loadAll passes true for every read flag. demandComponents is
// owned here and deleted in the destructor, so a test that replaces it must delete the old list
// first.
struct ProjectRecords {
    parts_array_2d parts = sampleParts();
    TSimpleExtraComponentsList* demandComponents = nullptr;
    stock_array_2d stock = oakStock();
    parameters_as_number_2d parameters;
    materials_array_2d materials;
    edgebands_array bands;
    TExtraComponentsList library;
    products_array products;
    Plans plans;
    extra_params names;
    interface_settings view;
    adhesive_label demandLabels;
    adhesive_label inventoryLabels;

    ProjectRecords()
    {
        demandComponents = new TSimpleExtraComponentsList;
        demandComponents->Append(component(u"Scharnier", 4));
        parameters.cutter_thickness_2d = fraction(4);
        parameters.optimization_level = 42;
        parameters.which_optimization_engine = 2;
        material_as_number_2d oak;
        oak.name.text = u"Eiche";
        materials.add(oak);
        edgeband_as_number pvc;
        pvc.name.text = u"PVC";
        pvc.thickness = fraction(0, 1, 2);
        bands.add(pvc);
        auto* hinge = new extra_component;
        hinge->name.text = u"Scharnier";
        hinge->quantity = 50;
        library.Append(hinge);
        products.resize(1);
        products.items[0].name.text = u"Regal";
        PlanLists::append(plans.sheets, sheetPlan(u"Eiche", 2));
        PlanLists::append(plans.bars, barPlan(u"Alu", 1));
        names.demand_file_name.text = u"/home/u/küche.xml";
        view.font_size = 13;
        view.company_name.text = u"Tischlerei Groß";
        demandLabels.num_rows = 11;
        demandLabels.text1.text = u"Bitte kühl lagern";
        inventoryLabels.num_cols = 5;
    }
    ~ProjectRecords() { delete demandComponents; }

    // The settings are a parameter so that a test can save a local project object instead of the
    // global one.
    bool save(const std::u16string& path, const class project& settings) const
    {
        return SaveProjectXmlFile(path, parts, demandComponents, stock, &parameters, &materials, &bands, &library,
                                  &products, plans.sheets, plans.bars, &names, &view, &demandLabels,
                                  &inventoryLabels, settings);
    }

    // Each flag follows the record it controls. The flag after view also covers both label
    // records, as FlagsChooseWhatIsRead shows.
    bool loadAll(const std::u16string& path)
    {
        return LoadProjectXmlFile(path, &parts, demandComponents, true, &stock, true, &parameters, true, &materials,
                                  true, &bands, true, &library, true, &products, true, &plans.sheets, true,
                                  &plans.bars, true, &view, true, &demandLabels, &inventoryLabels);
    }
};

} // namespace

TEST_F(ProjectFile, WritesItsChildrenInOrder)
{
    Scratch dir;
    ProjectRecords saved;
    ASSERT_TRUE(saved.save(dir.path("p.xml"), project));
    // This lists the children a full project writes under "data" in the order the test expects.
    EXPECT_EQ(childNames(dir.path("p.xml")),
              (std::vector<std::string>{"parts", "extra_components_in_demand", "stock", "materials", "products",
                                        "technical_parameters", "interface_settings", "columns", "results",
                                        "demand_file_name", "inventory_file_name", "version", "working_dir"}));
    pugi::xml_document doc;
    ASSERT_TRUE(xmldocument::load(doc, dir.path("p.xml")));
    const pugi::xml_node data = doc.child("data");
    // The label settings are nested last inside interface_settings, with the inventory labels
    // after the demand labels.
    EXPECT_STREQ(data.child("interface_settings").last_child().name(), "adhesive_labels");
    EXPECT_STREQ(data.child("interface_settings").child("adhesive_labels").last_child().name(), "inventory_labels");
    EXPECT_STREQ(data.child("columns").first_child().name(), "parts_index_col");
    // The path is stored as UTF-8, so the ü of the saved name appears as its two UTF-8 bytes.
    EXPECT_STREQ(data.child_value("demand_file_name"), "/home/u/k\xC3\xBC" "che.xml");
}

TEST_F(ProjectFile, RoundTripsEverythingButTheColumnPositions)
{
    Scratch dir;
    ProjectRecords saved;
    class project settings;
    // The local settings carry import orders and a label column of 2. After loading, the orders
    // must appear in the global settings, but the label column must stay at the global value of 7.
    const int32_t parts[] = {0, 2, 1, -1, 18};
    settings.set_import_parts_order(parts, 5);
    const int32_t stock[] = {12, 0};
    settings.set_import_stock_order(stock, 2);
    settings.parts_label_col = 2;
    ASSERT_TRUE(saved.save(dir.path("p.xml"), settings));

    ProjectRecords read;
    // Every record is emptied or reset to its default before loading, so each value checked
    // afterwards can only have come from the file.
    read.parts.clear();
    read.stock.clear();
    read.parameters = parameters_as_number_2d();
    read.materials.clear();
    read.bands.clear();
    read.library.Clear();
    read.products.clear();
    PlanLists::clear<Solution2D>(read.plans.sheets);
    PlanLists::clear<Solution1D>(read.plans.bars);
    read.view = interface_settings();
    read.demandLabels = adhesive_label();
    read.inventoryLabels = adhesive_label();
    // The list is deleted and the pointer set to null, so the loader has to allocate the list it
    // returns.
    delete read.demandComponents;
    read.demandComponents = nullptr;
    ASSERT_TRUE(read.loadAll(dir.path("p.xml")));

    expectSameParts(read.parts, saved.parts);
    EXPECT_EQ(componentNames(read.demandComponents), std::vector<std::u16string>{u"Scharnier"});
    ASSERT_EQ(read.stock.count, 1);
    EXPECT_TRUE(read.parameters.cutter_thickness_2d == fraction(4));
    EXPECT_EQ(read.parameters.optimization_level, 42);
    EXPECT_EQ(read.parameters.which_optimization_engine, 2);
    ASSERT_EQ(read.materials.count, 1);
    EXPECT_EQ(read.materials.items[0].name.text, u"Eiche");
    ASSERT_EQ(read.bands.count, 1);
    EXPECT_TRUE(read.bands.items[0].thickness == fraction(0, 1, 2));
    ASSERT_EQ(read.library.count, 1);
    EXPECT_DOUBLE_EQ(read.library.GetAt(0)->quantity, 50);
    ASSERT_EQ(read.products.count, 1);
    EXPECT_EQ(read.products.items[0].name.text, u"Regal");
    ASSERT_EQ(read.plans.sheets.count, 1);
    ASSERT_EQ(read.plans.bars.count, 1);
    EXPECT_EQ(PlanListView<Solution2D>(read.plans.sheets).at(0).quantity, 2);
    EXPECT_EQ(read.view.font_size, 13);
    EXPECT_EQ(read.view.company_name.text, u"Tischlerei Groß");
    EXPECT_EQ(read.demandLabels.num_rows, 11);
    EXPECT_EQ(read.demandLabels.text1.text, u"Bitte kühl lagern");
    EXPECT_EQ(read.inventoryLabels.num_cols, 5);

    // The import orders reach the global settings; its grid columns stay.
    ASSERT_EQ(project.import_parts_order_count, 5);
    EXPECT_EQ(std::vector<int32_t>(project.import_parts_order, project.import_parts_order + 5),
              (std::vector<int32_t>{0, 2, 1, -1, 18}));
    ASSERT_EQ(project.import_stock_order_count, 2);
    EXPECT_EQ(project.import_stock_order[0], 12);
    EXPECT_EQ(project.parts_label_col, 7);
}

TEST_F(ProjectFile, FlagsChooseWhatIsRead)
{
    Scratch dir;
    ProjectRecords saved;
    ASSERT_TRUE(saved.save(dir.path("p.xml"), project));
    // The global stock order is set to one entry before loading. Afterwards it holds the 13
    // entries that were saved, so the "columns" branch is read even though every record flag
    // except the one after view is false.
    const int32_t odd[] = {3};
    project.set_import_stock_order(odd, 1);

    ProjectRecords read;
    read.view.font_size = 99;
    read.demandLabels.num_rows = 1;
    read.parts.clear();
    read.materials.clear();
    TSimpleExtraComponentsList* components = nullptr;
    // The parts and materials were cleared and stay empty, and the sheet list keeps the one plan
    // from the constructor. The view and label values set above are overwritten with the saved 13
    // and 11.
    ASSERT_TRUE(LoadProjectXmlFile(dir.path("p.xml"), &read.parts, components, false, &read.stock, false,
                                   &read.parameters, false, &read.materials, false, &read.bands, false,
                                   &read.library, false, &read.products, false, &read.plans.sheets, false,
                                   &read.plans.bars, false, &read.view, true, &read.demandLabels,
                                   &read.inventoryLabels));
    EXPECT_EQ(read.parts.count, 0);
    EXPECT_EQ(components, nullptr);
    EXPECT_EQ(read.materials.count, 0);
    EXPECT_EQ(read.plans.sheets.count, 1);
    EXPECT_EQ(read.view.font_size, 13);
    EXPECT_EQ(read.demandLabels.num_rows, 11);
    EXPECT_EQ(project.import_stock_order_count, 13); // the saved default order
}

TEST_F(ProjectFile, OlderProjectWithoutLabelsOrCatalogs)
{
    Scratch dir;
    const std::u16string path = dir.copyFixture("project_without_labels.xml", "old.xml");
    ProjectRecords read;
    ASSERT_TRUE(read.loadAll(path));
    EXPECT_EQ(read.parts.count, 1);
    EXPECT_EQ(read.parts.items[0].label.text, u"Door");
    // Sections the file lacks stay as they were.
    EXPECT_EQ(read.stock.count, 1);
    EXPECT_EQ(read.materials.count, 1);
    // 14 differs from the 13 ProjectRecords sets, so the fixture's own interface settings are read
    // even though it has no labels.
    EXPECT_EQ(read.view.font_size, 14);
    // Labels the file lacks get the reader's defaults.
    for (const adhesive_label* label : {&read.demandLabels, &read.inventoryLabels}) {
        EXPECT_EQ(label->font_name.text, u"Times New Roman");
        EXPECT_EQ(label->num_rows, 8);
        EXPECT_EQ(label->num_cols, 3);
        EXPECT_EQ(label->distance_between_rows, 0);
    }
    // "columns": the stock order is replaced, the demand order emptied, the
    // positions ignored.
    EXPECT_EQ(project.import_parts_order_count, 0);
    ASSERT_EQ(project.import_stock_order_count, 2);
    EXPECT_EQ(project.import_stock_order[0], 3);
    EXPECT_EQ(project.import_stock_order[1], 1);
    EXPECT_EQ(project.parts_label_col, 7);
    EXPECT_EQ(project.stock_length_col, 1);
}

TEST_F(ProjectFile, WithoutCatalogsHoldsEmptyBranches)
{
    Scratch dir;
    Plans none;
    // Every optional record is null and the arrays are empty. The file must still hold the empty
    // materials subbranches, products, technical parameters and demand labels, matched as exact
    // tab-indented text.
    ASSERT_TRUE(SaveProjectXmlFile(dir.path("p.xml"), parts_array_2d(), nullptr, stock_array_2d(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr, none.sheets, none.bars, nullptr, nullptr, nullptr,
                                   nullptr, project));
    EXPECT_NE(readBytes(dir.file("p.xml")).find("\t<materials>\n\t\t<rectangular />\n\t\t<edge_bands />\n"
                                               "\t\t<extra_components />\n\t</materials>\n\t<products />\n"
                                               "\t<technical_parameters />\n\t<interface_settings>\n"
                                               "\t\t<adhesive_labels>\n\t\t\t<demand_labels />\n"),
              std::string::npos);
    ProjectRecords read;
    // Loading empty branches clears the records that the constructor had filled: materials, bands,
    // library, products and parts all drop to zero rows.
    ASSERT_TRUE(read.loadAll(dir.path("p.xml")));
    EXPECT_EQ(read.materials.count, 0);
    EXPECT_EQ(read.bands.count, 0);
    EXPECT_EQ(read.library.count, 0);
    EXPECT_EQ(read.products.count, 0);
    EXPECT_EQ(read.parts.count, 0);
}

TEST_F(ProjectFile, BadFilesChangeNothing)
{
    Scratch dir;
    // A columns branch under a root other than "data" must not reach the settings. The import
    // parts order keeps its default count of 16 after the refused load.
    writeBytes(dir.file("other.xml"), "<other><columns><import_parts_order_count>0</import_parts_order_count></columns></other>");
    for (const std::u16string& path : {dir.path("missing.xml"), dir.copyFixture("not_xml.xml", "a.xml"), dir.path("other.xml")}) {
        ProjectRecords read;
        EXPECT_FALSE(read.loadAll(path));
        expectSameParts(read.parts, sampleParts());
        EXPECT_EQ(read.materials.count, 1);
        EXPECT_EQ(project.import_parts_order_count, 16);
    }
}

TEST_F(ProjectFile, LoadsAsEachSingleFile)
{
    Scratch dir;
    ProjectRecords saved;
    ASSERT_TRUE(saved.save(dir.path("p.xml"), project));
    stock_array_2d stock;
    materials_array_2d materials;
    edgebands_array bands;
    TExtraComponentsList library;
    products_array products;
    // Each single-file loader is given the whole project file and must find its own branch there,
    // reading the one saved row.
    EXPECT_TRUE(LoadStockXmlFile(stock, dir.path("p.xml")));
    EXPECT_TRUE(LoadMaterialsXmlFile(materials, dir.path("p.xml")));
    EXPECT_TRUE(LoadEdgeBandsXmlFile(bands, dir.path("p.xml")));
    EXPECT_TRUE(LoadExtraComponentsXmlFile(dir.path("p.xml"), library));
    EXPECT_TRUE(LoadProductsXmlFile(dir.path("p.xml"), products));
    EXPECT_EQ(stock.count, 1);
    EXPECT_EQ(materials.count, 1);
    EXPECT_EQ(bands.count, 1);
    EXPECT_EQ(library.count, 1);
    EXPECT_EQ(products.count, 1);
}
