/*
 * Exercises the XML files the model saves and loads: stock, material and edge-band catalogs, extra
 * components, products, and the 1D and 2D cut histories. Each test works in a fresh Scratch folder
 * and compares either the records read back or the raw bytes written. Helpers in the anonymous
 * namespaces build sample records, history rows and deeply nested markup. The history tests feed a
 * TLista queue to the append functions and the remove-last-rows functions. They read what the
 * loader reported through an xmlcodec::TextRefusals that each test constructs before the call
 * whose reports it checks. Byte-level checks fix the layout: a declaration, LF line ends, tab
 * indentation and no byte-order mark.
 */
#include "model/catalog_files.h"
#include "model/stock_history_files.h"
#include "model/xml_codec.h"
#include "model/xml_document.h"
#include "platform/files.h"

#include "file_test_support.h"
#include "platform/tests/xml_well_formed.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include <sys/stat.h>

using filetest::narrow;
using filetest::readBytes;
using filetest::Scratch;
using filetest::wide;

using modeltest::fraction;

namespace {

// Two stock rows covering what the format must carry. The first has a non-ASCII label, a price and
// a trim value. The second has a zero width, grain and priority, and a label holding <, > and &
// that must be escaped when written.
stock_array_2d sampleStock()
{
    stock_array_2d stock;
    stock.resize(2);
    stock.items[0].length = fraction(2800);
    stock.items[0].width = fraction(2070);
    stock.items[0].quantity = 5;
    stock.items[0].material.text = u"Birke Multiplex 18";
    stock.items[0].label.text = u"Größe A — \u00e6\u00f8\u00e5 \u4e2d";
    stock.items[0].price = 42.5;
    stock.items[0].trim.left_thick = fraction(10, 1, 2);
    stock.items[1].length = fraction(6000);
    stock.items[1].width = fraction(0);
    stock.items[1].quantity = 3;
    stock.items[1].grain = 1;
    stock.items[1].label.text = u"Rohr <40> & \"Profil\"";
    stock.items[1].priority = 2;
    return stock;
}

// Stops at a count mismatch so the row loop never indexes past the shorter array. Quantity and
// label are also compared on their own, so a failure names the field instead of only reporting
// that the rows differ.
void expectSameStock(const stock_array_2d& a, const stock_array_2d& b)
{
    ASSERT_EQ(a.count, b.count);
    for (int i = 0; i < a.count; ++i) {
        EXPECT_TRUE(a.items[i] == b.items[i]) << "row " << i;
        EXPECT_EQ(a.items[i].quantity, b.items[i].quantity);
        EXPECT_EQ(a.items[i].label.text, b.items[i].label.text); // exact, not case-blind
    }
}

// Two catalog entries: one with a color and an accented name, one with a texture file name, so
// both kinds of material entry are written.
materials_array_2d sampleMaterials()
{
    materials_array_2d m;
    material_as_number_2d oak;
    oak.name.text = u"Eiche géölt";
    oak.color = 0x3366CC;
    m.add(oak);
    material_as_number_2d glass;
    glass.name.text = u"Glas";
    glass.filename.text = u"glas.bmp";
    m.add(glass);
    return m;
}

// One edge band whose name holds a non-ASCII character and whose thickness is a pure fraction, to
// check that both survive a round trip.
edgebands_array sampleBands()
{
    edgebands_array b;
    edgeband_as_number pvc;
    pvc.name.text = u"PVC ½";
    pvc.thickness = fraction(0, 1, 2);
    pvc.price = 0.35;
    pvc.color = 255;
    b.add(pvc);
    return b;
}

// Allocates the list and every component on the heap; callers hold the list in a unique_ptr. Each
// entry gets the same unit, price and quantity, so only the names tell entries apart. An empty
// initializer list yields an empty list.
TExtraComponentsList* componentsList(std::initializer_list<const char16_t*> names)
{
    auto* list = new TExtraComponentsList;
    for (const char16_t* n : names) {
        auto* c = new extra_component;
        c->name.text = n;
        c->unit.text = u"pcs";
        c->price = 1.25;
        c->quantity = 100;
        list->Append(c);
    }
    return list;
}

// Heap-allocated 2D history row with a fixed time and file name, so rows built from the same
// material and area compare equal in the record checks.
what_to_save_to_history_2d* historyRow2D(const char16_t* material, double area)
{
    auto* r = new what_to_save_to_history_2d;
    r->time.text = u"2024-03-01 10:00";
    r->material.text = material;
    r->total_used_area = fraction(area);
    r->filename.text = u"Küche";
    return r;
}

// Returns a single marker entry instead of an empty vector when the load fails. A failed load then
// shows up in the comparison message and cannot pass as an empty history.
std::vector<std::u16string> historyMaterials(const std::u16string& path)
{
    what_to_save_to_history_2d_array rows;
    std::vector<std::u16string> out;
    if (!LoadHistory2DXmlFile(path, rows)) return {u"<not loaded>"};
    for (int i = 0; i < rows.count; ++i) out.push_back(rows.items[i].material.text);
    return out;
}

} // namespace

// --- the document format --------------------------------------------------------

TEST(DataFileFormat, StockFileStartsWithDeclarationAndTabIndentedTree)
{
    // Every test opens its own Scratch, so no file from another test can be read by mistake.
    Scratch dir;
    const stock_array_2d stock = sampleStock();
    ASSERT_TRUE(SaveStockXmlFile(stock, dir.path("stock2d.xml")));

    // rfind with start position 0 only matches at offset 0, so comparing the result to 0 checks
    // that the bytes begin with the declaration, the data root, the stock branch and the first
    // row, each on its own line.
    const std::string bytes = readBytes(dir.file("stock2d.xml"));
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\"?>\n<data>\n\t<stock>\n\t\t<row>\n", 0), 0u) << bytes.substr(0, 80);
    // Line ends are LF only, and no UTF-8 byte-order mark is written at any position.
    EXPECT_EQ(bytes.find("\r"), std::string::npos);
    EXPECT_EQ(bytes.find("\xEF\xBB\xBF"), std::string::npos);
    // A value on one line, its text escaped and in UTF-8.
    EXPECT_NE(bytes.find("\t\t\t<label>Rohr &lt;40&gt; &amp; \"Profil\"</label>\n"), std::string::npos);
    // The accented part of the first row's label must appear as UTF-8 bytes, not as character
    // references.
    EXPECT_NE(bytes.find("Gr\xC3\xB6\xC3\x9F" "e A"), std::string::npos);
    // The closing tag plus its newline is exactly eight bytes, so the file must end with a newline
    // after the closing data tag.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "</data>\n");
}

TEST(DataFileFormat, SaveReplacesTheFileWholeAndLeavesNoTemporary)
{
    // The old 5000-byte file is longer than what an empty stock writes, so any leftover tail would
    // show if the save overwrote in place instead of replacing the file.
    Scratch dir;
    filetest::writeBytes(dir.file("stock2d.xml"), std::string(5000, 'x'));
    ASSERT_TRUE(SaveStockXmlFile(stock_array_2d(), dir.path("stock2d.xml")));
    // An empty stock writes the stock branch as a self-closing element.
    EXPECT_EQ(readBytes(dir.file("stock2d.xml")), "<?xml version=\"1.0\"?>\n<data>\n\t<stock />\n</data>\n");
    // Only the target file may remain in the folder, so nothing written beside it during the save
    // is left behind.
    EXPECT_EQ(platform::listFiles(dir.file("")), std::vector<std::string>{"stock2d.xml"});
}

TEST(DataFileFormat, FailedSaveReportsFalseAndKeepsTheOldFile)
{
    // Three failure paths: a parent folder that does not exist, an empty path, and a folder
    // without write permission.
    Scratch dir;
    const stock_array_2d stock = sampleStock();
    EXPECT_FALSE(SaveStockXmlFile(stock, dir.path("no such folder/stock2d.xml")));
    EXPECT_FALSE(SaveStockXmlFile(stock, u""));

    ASSERT_TRUE(SaveStockXmlFile(stock, dir.path("stock2d.xml")));
    const std::string before = readBytes(dir.file("stock2d.xml"));
    // Mode 0500 leaves the folder readable but not writable, so a save that replaces the file
    // cannot create or rename anything there. The mode is reset to 0700 straight after the call so
    // Scratch can remove the folder.
    ASSERT_EQ(::chmod(dir.file("").c_str(), 0500), 0);
    const bool saved = SaveStockXmlFile(stock_array_2d(), dir.path("stock2d.xml"));
    ::chmod(dir.file("").c_str(), 0700);
    // The failure is only required for a non-root user, because the permission check does not stop
    // root.
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved); // root writes anyway
    }
    // When the save did fail, the earlier file must still hold exactly its old bytes.
    if (!saved) {
        EXPECT_EQ(readBytes(dir.file("stock2d.xml")), before);
    }
}

TEST(DataFileFormat, ReadsSignatureAndDeclaredEncodings)
{
    // The first file mixes a byte-order mark, CR LF line ends, an entity and a CDATA section. The
    // second declares ISO-8859-1 and holds a single non-UTF-8 byte for its umlaut.
    Scratch dir;
    // A file written elsewhere: byte-order mark, CR LF, an entity and CDATA.
    filetest::writeBytes(dir.file("bom.xml"),
                         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<data>\r\n<stock>\r\n<row><label>A&amp;B</label>"
                         "<material><![CDATA[<Oak>]]></material></row>\r\n</stock>\r\n</data>\r\n");
    // The same stock variable is reused for the second file, so the second load has to replace the
    // first file's row, not add to it.
    stock_array_2d stock;
    // The rows carry no indentation, so the reader must not depend on the tab layout its own
    // writer produces.
    ASSERT_TRUE(LoadStockXmlFile(stock, dir.path("bom.xml")));
    ASSERT_EQ(stock.count, 1);
    EXPECT_EQ(stock.items[0].label.text, u"A&B");
    // CDATA content is taken literally, so the angle brackets stay as text.
    EXPECT_EQ(stock.items[0].material.text, u"<Oak>");

    filetest::writeBytes(dir.file("latin1.xml"),
                         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><data><stock><row><label>Gr\xFCn</label>"
                         "</row></stock></data>");
    ASSERT_TRUE(LoadStockXmlFile(stock, dir.path("latin1.xml")));
    // The declared encoding is honoured: the single Latin-1 byte becomes one UTF-16 character.
    EXPECT_EQ(stock.items[0].label.text, u"Grün");
}

// --- stock --------------------------------------------------------------------------

TEST(StockFile, RoundTripsEveryRowWithNonAsciiTexts)
{
    Scratch dir;
    const stock_array_2d stock = sampleStock();
    // The file name itself holds a space and a non-ASCII letter, so path conversion is exercised
    // as well as the content.
    ASSERT_TRUE(SaveStockXmlFile(stock, dir.path("Lager ä.xml")));
    stock_array_2d read;
    ASSERT_TRUE(LoadStockXmlFile(read, dir.path("Lager ä.xml")));
    expectSameStock(read, stock);
}

TEST(StockFile, DefectsSurviveASaveLoadAndSaveByteForByte)
{
    Scratch dir;
    stock_array_2d stock = sampleStock();
    // Builds a defect rectangle from its four edges.
    auto defect = [](fractional_double l, fractional_double t, fractional_double r, fractional_double b) {
        hole h;
        h.left = l;
        h.top = t;
        h.right = r;
        h.bottom = b;
        return h;
    };
    // The first row gets three defects, some with fractional edges. The second row keeps none, to
    // check that a row without defects reads back empty.
    stock.items[0].defects = {defect(fraction(100), fraction(50), fraction(180, 1, 4), fraction(95.5)),
                              defect(fraction(2000), fraction(0), fraction(2800), fraction(12, 3, 8)),
                              defect(fraction(7), fraction(7), fraction(9), fraction(9))};
    ASSERT_TRUE(SaveStockXmlFile(stock, dir.path("stock2d.xml")));
    stock_array_2d read;
    ASSERT_TRUE(LoadStockXmlFile(read, dir.path("stock2d.xml")));
    expectSameStock(read, stock);
    ASSERT_EQ(read.items[0].defects.size(), 3u);
    EXPECT_TRUE(read.items[1].defects.empty());
    // Saving what was read must give identical bytes, so defects and fractions lose nothing on a
    // load.
    ASSERT_TRUE(SaveStockXmlFile(read, dir.path("again.xml")));
    EXPECT_EQ(readBytes(dir.file("again.xml")), readBytes(dir.file("stock2d.xml")));
    // Defects nest one level below the row fields, as a defects element holding one element per
    // defect, each field indented one tab deeper.
    EXPECT_NE(readBytes(dir.file("stock2d.xml")).find("\t\t\t<defects>\n\t\t\t\t<defect>\n\t\t\t\t\t<left>100</left>"),
              std::string::npos);

    // A row without defects writes no element, as files always were.
    EXPECT_EQ(readBytes(dir.file("stock2d.xml")).find("<defects>", readBytes(dir.file("stock2d.xml")).find("6000")),
              std::string::npos);
}

TEST(StockFile, BadFilesLeaveTheStockUnchanged)
{
    Scratch dir;
    const stock_array_2d original = sampleStock();
    filetest::writeBytes(dir.file("empty.xml"), "");
    // Each case names a way a load must fail. The name is printed on failure.
    const struct {
        const char* what;
        std::u16string path;
    } cases[] = {
        {"missing file", dir.path("missing.xml")},
        {"not XML", dir.copyFixture("not_xml.xml", "a.xml")},
        {"data without stock", dir.copyFixture("data_without_stock.xml", "b.xml")},
        {"empty file", dir.path("empty.xml")},
        {"a folder", dir.folder()},
    };
    // Every case starts from a fresh copy of the sample, so a load that cleared or partly filled
    // the array before failing would be caught by the comparison.
    for (const auto& c : cases) {
        stock_array_2d stock = original;
        EXPECT_FALSE(LoadStockXmlFile(stock, c.path)) << c.what;
        expectSameStock(stock, original);
    }
}

// --- catalogs -------------------------------------------------------------------------

TEST(CatalogFiles, MaterialsAndEdgeBandsRoundTrip)
{
    // Materials and edge bands go to separate files, each written by its own save.
    Scratch dir;
    ASSERT_TRUE(SaveMaterialsXmlFile(sampleMaterials(), dir.path("materials.xml")));
    ASSERT_TRUE(SaveEdgeBandsXmlFile(sampleBands(), dir.path("edgebands.xml")));

    materials_array_2d m;
    ASSERT_TRUE(LoadMaterialsXmlFile(m, dir.path("materials.xml")));
    ASSERT_EQ(m.count, 2);
    EXPECT_EQ(m.items[0].name.text, u"Eiche géölt");
    // The color comes back as the same integer, so it is not rounded or reordered.
    EXPECT_EQ(m.items[0].color, 0x3366CC);
    EXPECT_EQ(m.items[1].filename.text, u"glas.bmp");

    edgebands_array b;
    ASSERT_TRUE(LoadEdgeBandsXmlFile(b, dir.path("edgebands.xml")));
    ASSERT_EQ(b.count, 1);
    EXPECT_EQ(b.items[0].name.text, u"PVC ½");
    EXPECT_TRUE(b.items[0].thickness == fraction(0, 1, 2));
    EXPECT_DOUBLE_EQ(b.items[0].price, 0.35);
    EXPECT_EQ(b.items[0].color, 255);

    // Each file holds its own branch only.
    EXPECT_FALSE(LoadEdgeBandsXmlFile(b, dir.path("materials.xml")));
    // The failed load left the edge bands read earlier in place.
    EXPECT_EQ(b.count, 1);
}

TEST(CatalogFiles, EmptyCatalogWritesAnEmptyBranchAndLoadsEmpty)
{
    Scratch dir;
    ASSERT_TRUE(SaveMaterialsXmlFile(materials_array_2d(), dir.path("materials.xml")));
    // An empty material catalog still writes the materials branch with a self-closing rectangular
    // element, and loading that succeeds with zero entries.
    EXPECT_EQ(readBytes(dir.file("materials.xml")),
              "<?xml version=\"1.0\"?>\n<data>\n\t<materials>\n\t\t<rectangular />\n\t</materials>\n</data>\n");
    // Starts with two entries so the load has to clear them to reach a count of 0.
    materials_array_2d m = sampleMaterials();
    EXPECT_TRUE(LoadMaterialsXmlFile(m, dir.path("materials.xml")));
    EXPECT_EQ(m.count, 0);
}

TEST(CatalogFiles, EdgeBandBranchIsNoMaterialsCatalog)
{
    Scratch dir;
    // The fixture holds only an edge-band branch. Copied under a materials file name, it must
    // still be refused as a material catalog and accepted as an edge-band catalog.
    const std::u16string path = dir.copyFixture("materials_only_edge_bands.xml", "materials.xml");
    materials_array_2d m = sampleMaterials();
    // The refusal leaves the two sample entries untouched, as the next checks confirm.
    EXPECT_FALSE(LoadMaterialsXmlFile(m, path));
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.items[0].name.text, u"Eiche géölt");

    edgebands_array b;
    ASSERT_TRUE(LoadEdgeBandsXmlFile(b, path));
    ASSERT_EQ(b.count, 1);
    EXPECT_EQ(b.items[0].name.text, u"ABS 2");
    EXPECT_DOUBLE_EQ(b.items[0].price, 0.75);
}

TEST(CatalogFiles, ExtraComponentsArrayAndListWriteTheSameDocument)
{
    Scratch dir;
    std::unique_ptr<TExtraComponentsList> list(componentsList({u"Scharnier", u"Griff Ø12"}));
    extra_components_array array;
    array.resize(2);
    // GetAt returns a pointer, so each component is copied into the array by value, giving the
    // array and the list the same content.
    for (int i = 0; i < 2; ++i) array.items[i] = *list->GetAt(i);

    ASSERT_TRUE(SaveExtraComponentsListXmlFile(dir.path("list.xml"), *list));
    ASSERT_TRUE(SaveExtraComponentsXmlFile(dir.path("array.xml"), array));
    // The list form and the array form must write byte-identical files.
    EXPECT_EQ(readBytes(dir.file("list.xml")), readBytes(dir.file("array.xml")));

    TExtraComponentsList read;
    // Loading into a fresh list must rebuild both entries in order, with every field intact.
    ASSERT_TRUE(LoadExtraComponentsXmlFile(dir.path("list.xml"), read));
    ASSERT_EQ(read.count, 2);
    EXPECT_EQ(read.GetAt(1)->name.text, u"Griff Ø12");
    EXPECT_EQ(read.GetAt(1)->unit.text, u"pcs");
    EXPECT_DOUBLE_EQ(read.GetAt(1)->quantity, 100);
}

TEST(CatalogFiles, ExtraComponentsLoadReplacesOnlyWhenTheBranchIsThere)
{
    Scratch dir;
    std::unique_ptr<TExtraComponentsList> list(componentsList({u"Dübel", u"Schraube"}));
    // Neither a file without a components branch nor a non-XML file may touch the list.
    EXPECT_FALSE(LoadExtraComponentsXmlFile(dir.copyFixture("materials_only_edge_bands.xml", "x.xml"), *list));
    EXPECT_FALSE(LoadExtraComponentsXmlFile(dir.copyFixture("not_xml.xml", "y.xml"), *list));
    ASSERT_EQ(list->count, 2);
    EXPECT_EQ(list->GetAt(0)->name.text, u"Dübel");

    // An empty list saves a file that has a components branch with no entries. Loading that file
    // is a success and empties the list, leaving its head null.
    std::unique_ptr<TExtraComponentsList> empty(componentsList({}));
    ASSERT_TRUE(SaveExtraComponentsListXmlFile(dir.path("empty.xml"), *empty));
    EXPECT_TRUE(LoadExtraComponentsXmlFile(dir.path("empty.xml"), *list));
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(list->head, nullptr);
}

TEST(CatalogFiles, ProductsRoundTripAndBadFilesKeepThem)
{
    Scratch dir;
    products_array products;
    products.resize(1);
    product& cabinet = products.items[0];
    cabinet.name.text = u"Unterschrank 60";
    cabinet.label.text = u"US60";
    cabinet.parts.resize(2);
    cabinet.parts.items[0].length = fraction(720);
    cabinet.parts.items[0].width = fraction(560);
    cabinet.parts.items[0].quantity = 2;
    cabinet.parts.items[1].length = fraction(564);
    cabinet.parts.items[1].width = fraction(0);
    // A product's extra components live in a separately allocated simple list attached to it, so
    // the round trip must rebuild that list, not leave the pointer null.
    cabinet.extra_components = new TSimpleExtraComponentsList;
    auto* hinge = new simple_extra_component;
    hinge->name.text = u"Scharnier";
    hinge->quantity = 4;
    cabinet.extra_components->Append(hinge);

    // One product with two parts (the second of zero width) and one hinge component.
    ASSERT_TRUE(SaveProductsXmlFile(dir.path("products.xml"), products));
    products_array read;
    ASSERT_TRUE(LoadProductsXmlFile(dir.path("products.xml"), read));
    ASSERT_EQ(read.count, 1);
    EXPECT_EQ(read.items[0].name.text, u"Unterschrank 60");
    EXPECT_EQ(read.items[0].label.text, u"US60");
    ASSERT_EQ(read.items[0].parts.count, 2);
    EXPECT_EQ(read.items[0].parts.items[0].quantity, 2);
    // The whole zero-width part is compared, not just one field.
    EXPECT_TRUE(read.items[0].parts.items[1] == cabinet.parts.items[1]);
    ASSERT_NE(read.items[0].extra_components, nullptr);
    ASSERT_EQ(read.items[0].extra_components->count, 1);
    EXPECT_DOUBLE_EQ(read.items[0].extra_components->GetAt(0)->quantity, 4);

    // A missing file, a path cut to its first three characters, and a file that has a data root
    // but no products branch must all fail.
    EXPECT_FALSE(LoadProductsXmlFile(dir.path("missing.xml"), read));
    EXPECT_FALSE(LoadProductsXmlFile(dir.path("products.xml").substr(0, 3), read));
    EXPECT_FALSE(LoadProductsXmlFile(dir.copyFixture("data_without_stock.xml", "p.xml"), read));
    // None of the failures changed the product that was read earlier.
    EXPECT_EQ(read.count, 1);
}

// --- histories ---------------------------------------------------------------------------

TEST(HistoryFiles, WholeHistoriesRoundTrip)
{
    Scratch dir;
    what_to_save_to_history_1d_array rows1d;
    rows1d.resize(2);
    // Each 1D row sets only some fields, so unset fields must also come back as saved.
    rows1d.items[0].material.text = u"Alu 40×40";
    rows1d.items[0].total_used_length = fraction(5998, 3, 4);
    rows1d.items[1].comment.text = u"Nachschnitt";
    rows1d.items[1].garbage_waste = fraction(12);
    ASSERT_TRUE(SaveHistory1DXmlFile(dir.path("history1d.xml"), rows1d));

    what_to_save_to_history_1d_array read1d;
    ASSERT_TRUE(LoadHistory1DXmlFile(dir.path("history1d.xml"), read1d));
    ASSERT_EQ(read1d.count, 2);
    EXPECT_EQ(read1d.items[0].material.text, u"Alu 40×40");
    EXPECT_TRUE(read1d.items[0].total_used_length == fraction(5998, 3, 4));
    EXPECT_EQ(read1d.items[1].comment.text, u"Nachschnitt");
    EXPECT_TRUE(read1d.items[1].garbage_waste == fraction(12));

    // The two histories are different files.
    what_to_save_to_history_2d_array rows2d;
    // A 1D history file must not load as a 2D history.
    EXPECT_FALSE(LoadHistory2DXmlFile(dir.path("history1d.xml"), rows2d));
    rows2d.resize(1);
    // A fractional area checks that non-integer values survive the 2D round trip.
    rows2d.items[0].total_used_area = fraction(3.5);
    ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("history2d.xml"), rows2d));
    what_to_save_to_history_2d_array read2d;
    ASSERT_TRUE(LoadHistory2DXmlFile(dir.path("history2d.xml"), read2d));
    ASSERT_EQ(read2d.count, 1);
    EXPECT_TRUE(read2d.items[0].total_used_area == fraction(3.5));
}

// A history row holding, in its comment, what no XML file may hold, or a
// tab or a line break that no cell keeps: read through the one check of a
// text (kept with a space or U+FFFD in place, or left out, and told with
// its place), and the append that every Accept makes writes the file back
// well-formed with the old row and the new one; Undo Accept writes it back
// well-formed without the last row.
TEST(HistoryAppend, ARowHoldingWhatNoFileKeepsIsToldAndWrittenBackWellFormed)
{
    // The comment is inserted into the file unescaped, so any references or markup in it are
    // parsed by the loader. Kept means nothing is reported. Changed means one report marked kept,
    // carrying the text as read. LeftOut means one report not marked kept, with an empty comment
    // in the record.
    struct Case {
        const char* name;
        std::string comment; // as the file holds it
        std::u16string read;
        enum { Kept, Changed, LeftOut } told;
    };
    const Case cases[] = {
        {"U+FFFE", "a&#xFFFE;b", u"", Case::LeftOut},
        {"U+FFFF", "a\xEF\xBF\xBF" "b", u"", Case::LeftOut},
        {"a control", "a&#1;b", u"", Case::LeftOut},
        {"a NUL", "Oak&#0; veneer 19 mm", u"", Case::LeftOut},
        {"a NUL in hexadecimal", "a&#x0;b", u"", Case::LeftOut},
        {"a lone surrogate", "a&#xD800;b", u"", Case::LeftOut},
        {"half a pair, low", "a&#xDC00;b", u"", Case::LeftOut},
        {"bytes that are not UTF-8", "Gr\xF6\xDF" "e", u"Gr\uFFFD\uFFFDe", Case::Changed},
        {"a line break", "two&#10;lines", u"two lines", Case::Changed},
        {"a tab", "a\tb", u"a b", Case::Changed},
        {"a carriage return", "a&#13;b", u"a b", Case::Changed},
        {"a whole pair", "\xF0\x9F\x94\xA9", u"\U0001F529", Case::Kept},
        // Every text and CDATA piece is the text, written back whole; a
        // comment or a processing instruction between them is none of it.
        {"a comment inside", "Oak <!-- note --> veneer", u"Oak  veneer", Case::Changed},
        {"a comment first", "<!-- note -->Oak", u"Oak", Case::Changed},
        {"a processing instruction", "a<?pi x?>b", u"ab", Case::Changed},
        {"a CDATA section", "a <![CDATA[<b> & c]]> d", u"a <b> & c d", Case::Kept},
        {"blanks beside CDATA", "Oak<![CDATA[&]]> <![CDATA[veneer]]>", u"Oak& veneer", Case::Kept},
        // A control at an edge goes, as a data file's text loses it, and
        // the rest stays; blanks at an edge are the text's own.
        {"a control at an edge", "&#1;Pine &#x1F;", u"Pine ", Case::Changed},
        {"a no-break space at the end", "M\xC3\xBCller\xC2\xA0", u"M\u00FCller\u00A0", Case::Kept},
        {"an ideographic space first", "&#x3000;Kyoto", u"\u3000Kyoto", Case::Kept},
    };
    // Each case gets its own Scratch so files from one case never reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch dir;
        const std::string file = dir.file("history1d.xml");
        // Builds a one-row 1D history whose comment is the case's raw bytes. Any extra row text is
        // added after that row, before the branch closes.
        const auto writeHistory = [&](const std::string& lastRow) {
            filetest::writeBytes(file, "<?xml version=\"1.0\"?>\n<data>\n\t<history1d>\n\t\t<row>\n"
                                       "\t\t\t<time>t1</time>\n\t\t\t<material>Alu</material>\n\t\t\t<comment>" +
                                           c.comment +
                                           "</comment>\n\t\t\t<total_used_length>12</total_used_length>\n\t\t</row>\n" +
                                           lastRow + "\t</history1d>\n</data>\n");
        };
        writeHistory("");
        {
            // The checks after the load read what was reported from this object, so it exists
            // before the load is made.
            xmlcodec::TextRefusals told;
            what_to_save_to_history_1d_array rows;
            ASSERT_TRUE(LoadHistory1DXmlFile(dir.path("history1d.xml"), rows));
            ASSERT_EQ(rows.count, 1);
            EXPECT_EQ(rows.items[0].comment.text, c.read);
            EXPECT_EQ(rows.items[0].material.text, u"Alu");
            if (c.told == Case::Kept) {
                EXPECT_TRUE(told.empty());
            } else {
                // With a single row the reported place has no index: the comment sits at
                // history1d/row/comment.
                ASSERT_EQ(told.texts().size(), 1u);
                EXPECT_EQ(told.texts()[0].file, dir.path("history1d.xml"));
                EXPECT_EQ(told.texts()[0].place, "history1d/row/comment");
                EXPECT_EQ(told.texts()[0].kept, c.told == Case::Changed);
                if (c.told == Case::Changed) {
                    EXPECT_EQ(told.texts()[0].read, c.read);
                }
            }
        }

        // The queued row is heap-allocated. A successful append empties the queue, as the test
        // that creates a missing file shows.
        TLista queue;
        auto* row = new what_to_save_to_history_1d();
        row->material.text = u"Steel";
        queue.Append(row);
        ASSERT_TRUE(AppendHistory1DXmlFile(dir.path("history1d.xml"), queue));
        // The file written by the append is checked for well-formedness whatever the old comment
        // held.
        EXPECT_EQ(platform::test::xmlFileProblem(file), "");
        what_to_save_to_history_1d_array back;
        ASSERT_TRUE(LoadHistory1DXmlFile(dir.path("history1d.xml"), back));
        ASSERT_EQ(back.count, 2);
        // The old row comes first with the same comment text the first load gave, so the append
        // neither lost it nor changed it further.
        EXPECT_EQ(back.items[0].material.text, u"Alu");
        EXPECT_EQ(back.items[0].comment.text, c.read);
        EXPECT_EQ(back.items[1].material.text, u"Steel");

        // Undo Accept takes the last row out of such a file the same way:
        // the text told, the file written back from its records.
        writeHistory("\t\t<row><material>Last</material></row>\n");
        xmlcodec::TextRefusals told;
        what_to_save_to_history_1d last;
        last.material.text = u"Last";
        // The row to remove is matched by its content. Only the material is set, matching the
        // file's last row.
        ASSERT_TRUE(RemoveLastHistory1DRows(dir.path("history1d.xml"), {last}));
        EXPECT_EQ(platform::test::xmlFileProblem(file), "");
        ASSERT_TRUE(LoadHistory1DXmlFile(dir.path("history1d.xml"), back));
        ASSERT_EQ(back.count, 1);
        EXPECT_EQ(back.items[0].comment.text, c.read);
        if (c.told == Case::Kept) {
            EXPECT_TRUE(told.empty());
        } else {
            ASSERT_EQ(told.texts().size(), 1u);
            // Now the file has two rows, so the place carries a 1-based index: the first row is
            // row[1].
            EXPECT_EQ(told.texts()[0].place, "history1d/row[1]/comment");
        }
    }
}

TEST(HistoryAppend, CreatesAMissingFileAndEmptiesTheQueue)
{
    Scratch dir;
    TLista queue;
    // Two rows are queued before the file exists.
    queue.Append(historyRow2D(u"Eiche", 4.2));
    queue.Append(historyRow2D(u"Buche", 1.0));
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
    EXPECT_EQ(queue.count, 0);
    EXPECT_EQ(queue.head, nullptr);
    // Rows are written in queue order.
    EXPECT_EQ(historyMaterials(dir.path("history2d.xml")), (std::vector<std::u16string>{u"Eiche", u"Buche"}));
    // A file the append creates starts with the same declaration and indentation that a save
    // writes.
    EXPECT_EQ(readBytes(dir.file("history2d.xml")).rfind("<?xml version=\"1.0\"?>\n<data>\n\t<history2d>\n\t\t<row>\n", 0), 0u);
}

TEST(HistoryAppend, NewRowsFollowTheRowsAlreadyThere)
{
    Scratch dir;
    // Three existing rows are saved first, so the append must keep them and add after the last
    // one.
    what_to_save_to_history_2d_array three;
    three.resize(3);
    three.items[0].material.text = u"A";
    three.items[1].material.text = u"B";
    three.items[2].material.text = u"C";
    ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("history2d.xml"), three));

    TLista queue;
    queue.Append(historyRow2D(u"D", 2));
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
    EXPECT_EQ(historyMaterials(dir.path("history2d.xml")), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
}

// The append writes the history from its records: another child of "data"
// is no part of them, and is told as not written back.
TEST(HistoryAppend, OtherChildrenOfDataAreToldAndNotWrittenBack)
{
    Scratch dir;
    // The note element is a child of data that no history record holds.
    filetest::writeBytes(dir.file("history1d.xml"), "<data><note>kept</note></data>");
    TLista queue;
    auto* row = new what_to_save_to_history_1d;
    row->material.text = u"Stahl";
    queue.Append(row);
    // Constructed before the append so the append's report of the dropped note is collected.
    xmlcodec::TextRefusals told;
    ASSERT_TRUE(AppendHistory1DXmlFile(dir.path("history1d.xml"), queue));

    pugi::xml_document doc;
    ASSERT_TRUE(xmldocument::load(doc, dir.path("history1d.xml")));
    pugi::xml_node data = doc.child("data");
    // The history branch becomes the first child of data, and the note is gone.
    EXPECT_STREQ(data.first_child().name(), "history1d");
    EXPECT_FALSE(data.child("note"));
    EXPECT_STREQ(data.child("history1d").child("row").child_value("material"), "Stahl");
    ASSERT_EQ(told.texts().size(), 1u);
    // The note is reported as dropped, with its place relative to data and its own text.
    EXPECT_TRUE(told.texts()[0].dropped);
    EXPECT_EQ(told.texts()[0].place, "note");
    EXPECT_EQ(told.texts()[0].text, u"kept");
    EXPECT_EQ(told.texts()[0].file, dir.path("history1d.xml"));
}

// A history the parser takes though no other reader would (an attribute
// given twice, an element name holding U+00A0) is written back by the
// append and by the undo of an accept from its records, well-formed, and
// what the records do not hold is told with its place.
TEST(HistoryAppend, AnIllFormedHistoryTheParserTakesIsWrittenBackFromItsRecords)
{
    const struct {
        const char* name;
        std::string row; // the first row's element, as the file holds it
        std::vector<std::string> dropped;
    } cases[] = {
        {"an attribute given twice", "<row a=\"1\" a=\"2\"><material>A</material></row>",
         {"history2d/row[1]/@a", "history2d/row[1]/@a"}},
        {"an element name with U+00A0",
         "<row><mat\xC2\xA0" "erial>x</mat\xC2\xA0" "erial><material>A</material></row>",
         {"history2d/row[1]/mat\xC2\xA0" "erial"}},
        {"a field given twice", "<row><material>A</material><material>B</material></row>",
         {"history2d/row[1]/material[2]"}},
        {"an element no row holds", "<row><material>A</material></row><total>9</total>", {"history2d/total"}},
        {"text between the rows", "<row><material>A</material> loose </row>", {"history2d/row[1]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice in a fresh folder: once through the append and once through the
        // undo, and both must write the file back from its records.
        for (const bool undo : {false, true}) {
            Scratch dir;
            const std::string file = dir.file("history2d.xml");
            filetest::writeBytes(file, "<?xml version=\"1.0\"?>\n<data><history2d>" + c.row +
                                           "<row><material>Last</material></row></history2d></data>\n");
            xmlcodec::TextRefusals told;
            if (undo) {
                what_to_save_to_history_2d last;
                last.material.text = u"Last";
                ASSERT_TRUE(RemoveLastHistory2DRows(dir.path("history2d.xml"), {last}));
            } else {
                TLista queue;
                queue.Append(historyRow2D(u"New", 1.0));
                ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
            }
            const std::string written = readBytes(file);
            EXPECT_EQ(platform::test::xmlFileProblem(file), "");
            // No attribute survives the rewrite, and no U+00A0 remains in any element name.
            EXPECT_EQ(written.find(" a="), std::string::npos);
            EXPECT_EQ(written.find("\xC2\xA0"), std::string::npos);
            // Undo removes the final Last row, leaving A. Append keeps A and Last and adds New
            // after them.
            const std::vector<std::u16string> materials =
                undo ? std::vector<std::u16string>{u"A"} : std::vector<std::u16string>{u"A", u"Last", u"New"};
            EXPECT_EQ(historyMaterials(dir.path("history2d.xml")), materials);
            std::vector<std::string> places;
            for (const xmlcodec::RefusedText& t : told.texts()) {
                EXPECT_TRUE(t.dropped);
                places.push_back(t.place);
            }
            EXPECT_EQ(places, c.dropped);
        }
    }
}

TEST(HistoryAppend, UnreadableHistoryIsNeverReplacedAndTheRowsStayQueued)
{
    Scratch dir;
    // The fixture is a history file cut short, so it cannot be parsed.
    const std::u16string path = dir.copyFixture("history2d_truncated.xml", "history2d.xml");
    const std::string before = readBytes(dir.file("history2d.xml"));
    TLista queue;
    queue.Append(historyRow2D(u"Eiche", 4.2));
    queue.Append(historyRow2D(u"Buche", 1.0));

    // The append refuses, the file keeps its exact bytes, and both rows stay queued for a later
    // try.
    EXPECT_FALSE(AppendHistory2DXmlFile(path, queue));
    EXPECT_EQ(readBytes(dir.file("history2d.xml")), before);
    ASSERT_EQ(queue.count, 2);

    // Once the file is mended the same rows go in.
    filetest::writeBytes(dir.file("history2d.xml"), "<data><history2d/></data>");
    // The same queue goes in once the file can be read, and then empties.
    ASSERT_TRUE(AppendHistory2DXmlFile(path, queue));
    EXPECT_EQ(queue.count, 0);
    EXPECT_EQ(historyMaterials(path), (std::vector<std::u16string>{u"Eiche", u"Buche"}));
}

TEST(HistoryAppend, FailedSaveKeepsTheRowsQueued)
{
    Scratch dir;
    TLista queue;
    queue.Append(historyRow2D(u"Eiche", 4.2));
    // The parent folder does not exist, so the write fails after the rows have been taken from the
    // queue. They must be back in the queue, in order, afterwards.
    EXPECT_FALSE(AppendHistory2DXmlFile(dir.path("missing folder/history2d.xml"), queue));
    ASSERT_EQ(queue.count, 1);
    // Queue entries hold untyped data pointers, so the row is read back through a cast.
    EXPECT_EQ(static_cast<what_to_save_to_history_2d*>(queue.head->data)->material.text, u"Eiche");
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
    EXPECT_EQ(queue.count, 0);
}

TEST(HistoryAppend, AnEmptyFileIsStartedAfresh)
{
    Scratch dir;
    // A zero-byte file is treated like a missing one, not as a damaged file.
    filetest::writeBytes(dir.file("history2d.xml"), "");
    TLista queue;
    queue.Append(historyRow2D(u"Eiche", 4.2));
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
    EXPECT_EQ(historyMaterials(dir.path("history2d.xml")), std::vector<std::u16string>{u"Eiche"});
}

namespace {

// Wraps the inside text in depth copies of the element. For example, name "a", depth 3 and inside
// "x" give <a><a><a>x</a></a></a>. Depth 0 returns the inside unchanged.
std::string nested(const char* name, int depth, const std::string& inside = "")
{
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += std::string("<") + name + ">";
        close += std::string("</") + name + ">";
    }
    return open + inside + close;
}

} // namespace

TEST(HistoryAppend, AFileOfAnotherShapeIsLeftAsItIs)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // Written back with a tab per level, this one came to 1.6 GB.
        {"nested 40000 levels deep",
         "<data><history2d><row>" + nested("material", 40000, "Eiche") + "</row></history2d></data>"},
        {"root not data", "<history><history2d><row><material>A</material></row></history2d></history>"},
        {"rows right below data", "<data><row><material>A</material></row></data>"},
        {"a row inside a row", "<data><history2d><row><row><material>A</material></row></row></history2d></data>"},
        {"a field with elements inside", "<data><history2d><row><material><b>A</b></material></row></history2d></data>"},
        {"two top elements", "<data><history2d/></data><data/>"},
    };
    // Every shape must be refused without touching the file, and the row must stay queued.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch dir;
        filetest::writeBytes(dir.file("history2d.xml"), c.bytes);
        TLista queue;
        queue.Append(historyRow2D(u"Buche", 1.0));
        EXPECT_FALSE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
        EXPECT_EQ(readBytes(dir.file("history2d.xml")), c.bytes);
        ASSERT_EQ(queue.count, 1);
        // The failed append leaves the row in the queue, so the test deletes it itself and clears
        // the pointer before the queue goes out of scope.
        delete static_cast<what_to_save_to_history_2d*>(queue.head->data);
        queue.head->data = nullptr;
    }
}

TEST(HistoryAppend, WritesTheFilePlusTheNewRowsOnly)
{
    Scratch dir;
    what_to_save_to_history_2d_array rows;
    rows.resize(3);
    rows.items[0].material.text = u"A";
    rows.items[1].material.text = u"B";
    // A comment of only spaces must keep its blanks through the append.
    rows.items[2].comment.text = u"   ";
    ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("history2d.xml"), rows));
    const std::string before = readBytes(dir.file("history2d.xml"));

    TLista queue;
    queue.Append(historyRow2D(u"D", 2));
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));

    // No more than the old file and the new row; the old rows are as they
    // were and the new one follows them.
    what_to_save_to_history_2d_array four;
    // Saving the three old rows plus the new one gives the size of a full rewrite. Its size minus
    // the old file's size is what one row adds.
    four.resize(4);
    for (int i = 0; i < 3; ++i) four.items[i] = rows.items[i];
    std::unique_ptr<what_to_save_to_history_2d> d(historyRow2D(u"D", 2));
    four.items[3] = *d;
    ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("four.xml"), four));
    const size_t rowBytes = readBytes(dir.file("four.xml")).size() - before.size();
    // The appended file may be no larger than the old file plus that one row, so the append adds
    // only the new row and does not re-indent or expand the old ones.
    EXPECT_LE(readBytes(dir.file("history2d.xml")).size(), before.size() + rowBytes);
    what_to_save_to_history_2d_array read;
    ASSERT_TRUE(LoadHistory2DXmlFile(dir.path("history2d.xml"), read));
    ASSERT_EQ(read.count, 4);
    EXPECT_EQ(read.items[1].material.text, u"B");
    EXPECT_EQ(read.items[2].comment.text, u"   ");
    EXPECT_EQ(read.items[3].material.text, u"D");
}

namespace {

// Every field of every row, as the records read them.
void expectHistoryRecords(const std::u16string& path, const what_to_save_to_history_2d_array& expected)
{
    // Fractions are compared as doubles, so two forms of the same value count as equal.
    what_to_save_to_history_2d_array read;
    ASSERT_TRUE(LoadHistory2DXmlFile(path, read));
    ASSERT_EQ(read.count, expected.count);
    for (int i = 0; i < read.count; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const what_to_save_to_history_2d& a = read.items[i];
        const what_to_save_to_history_2d& b = expected.items[i];
        EXPECT_EQ(a.time.text, b.time.text);
        EXPECT_EQ(a.material.text, b.material.text);
        EXPECT_EQ(a.filename.text, b.filename.text);
        EXPECT_EQ(a.comment.text, b.comment.text);
        EXPECT_EQ(FractionToDouble(a.total_used_area), FractionToDouble(b.total_used_area));
        EXPECT_EQ(FractionToDouble(a.garbage_waste), FractionToDouble(b.garbage_waste));
    }
}

} // namespace

// An append adds the new rows to the file as read when it read clean, and
// rebuilds it from its records otherwise: either way the file reads back as
// the old records plus the new row, with each text as it was (a reference
// or a CDATA section of the file is not written back as the text of one),
// and a file this program wrote comes back as a rewrite would write it.
// Undo Accept then takes the new row out again, and the file reads back as
// the old records.
TEST(HistoryAppend, AFileReadCleanOrNotReadsBackAsItsRecordsPlusTheNewRows)
{
    // The declaration and the opening data tag. Each case adds its body and the closing tag.
    const std::string head = "<?xml version=\"1.0\"?>\n<data>";
    const struct {
        const char* name;
        // An empty body leaves the file as head plus the closing data tag. The as saved case
        // instead builds its file by saving two rows.
        std::string body; // empty: the file as a save of two rows writes it
        std::vector<std::u16string> materials;
    } cases[] = {
        {"as saved", "", {u"A & <B>", u"\"C\"", u"New"}},
        {"a reference", "<history2d><row><material>Tom &amp; Jerry</material></row></history2d>",
         {u"Tom & Jerry", u"New"}},
        {"a numeric reference", "<history2d><row><material>&#x4E2D;</material></row></history2d>", {u"中", u"New"}},
        {"a CDATA section", "<history2d><row><material><![CDATA[a&amp;b]]></material></row></history2d>",
         {u"a&amp;b", u"New"}},
        {"on one line", "<history2d><row><material>X</material><comment>  </comment></row></history2d>",
         {u"X", u"New"}},
        // The number reads as 1; the writer leaves the control character out
        // and would join the digits into 12.
        {"a control inside a number",
         "<history2d><row><material>X</material><total_used_area>1\x01" "2</total_used_area>"
         "<garbage_waste>3\x02" "4</garbage_waste></row></history2d>",
         {u"X", u"New"}},
        {"no history yet", "", {u"New"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch dir;
        const std::string file = dir.file("history2d.xml");
        // Only this case is written by the model's own save, so only it can be expected to come
        // back byte for byte.
        if (std::string(c.name) == "as saved") {
            what_to_save_to_history_2d_array two;
            two.resize(2);
            two.items[0].material.text = u"A & <B>";
            two.items[1].material.text = u"\"C\"";
            ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("history2d.xml"), two));
        } else {
            filetest::writeBytes(file, head + c.body + "</data>\n");
        }
        const std::string before = readBytes(file);
        what_to_save_to_history_2d_array old;
        // Old records are read only when the file already holds rows. For no history yet, old
        // stays empty and expected holds just the new row.
        if (c.materials.size() > 1) {
            ASSERT_TRUE(LoadHistory2DXmlFile(dir.path("history2d.xml"), old));
        }
        what_to_save_to_history_2d_array expected;
        // Expected is the old records followed by the new row. Saving it to rebuilt.xml gives what
        // a full rewrite would write.
        expected.resize(old.count + 1);
        for (int i = 0; i < old.count; ++i) expected.items[i] = old.items[i];
        std::unique_ptr<what_to_save_to_history_2d> added(historyRow2D(u"New", 1.0));
        expected.items[old.count] = *added;
        ASSERT_TRUE(SaveHistory2DXmlFile(dir.path("rebuilt.xml"), expected));

        TLista queue;
        queue.Append(historyRow2D(u"New", 1.0));
        ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
        EXPECT_EQ(platform::test::xmlFileProblem(file), "");
        EXPECT_EQ(historyMaterials(dir.path("history2d.xml")), c.materials);
        // Compares every field, which includes the number read as 1 from the case with a control
        // character inside a number.
        expectHistoryRecords(dir.path("history2d.xml"), expected);
        if (std::string(c.name) == "as saved") {
            EXPECT_EQ(readBytes(file), readBytes(dir.file("rebuilt.xml")));
        }

        // Rows the file does not end with take nothing out of it.
        const std::string appended = readBytes(file);
        std::unique_ptr<what_to_save_to_history_2d> other(historyRow2D(u"Other", 1.0));
        ASSERT_TRUE(RemoveLastHistory2DRows(dir.path("history2d.xml"), {*other}));
        EXPECT_EQ(readBytes(file), appended);

        ASSERT_TRUE(RemoveLastHistory2DRows(dir.path("history2d.xml"), {*added}));
        EXPECT_EQ(platform::test::xmlFileProblem(file), "");
        // After the undo the file reads back as exactly the old records. For as saved, its bytes
        // are the same as before the append.
        expectHistoryRecords(dir.path("history2d.xml"), old);
        if (std::string(c.name) == "as saved") {
            EXPECT_EQ(readBytes(file), before);
        }
    }
}

TEST(DataFileFormat, ADeeplyNestedFileIsParsedWrittenAndFreedWithoutRecursion)
{
    // The XML library parses, writes and frees a tree without recursing, so
    // a file of any depth costs no stack; checked here at a depth that would
    // overflow the stack of a recursive walk.
    Scratch dir;
    // 100000 levels of a single element name inside the data root.
    const int depth = 100000;
    const std::string text = "<data>" + nested("a", depth) + "</data>";
    filetest::writeBytes(dir.file("deep.xml"), text);
    {
        pugi::xml_document doc;
        ASSERT_TRUE(xmldocument::load(doc, dir.path("deep.xml")));
        std::ostringstream raw;
        // Raw format with no declaration writes the tree on one line with no indentation.
        doc.save(raw, "", pugi::format_raw | pugi::format_no_declaration);
        // The innermost element is empty, so the writer closes it as a self-closing tag: depth
        // minus one open and close pairs around one empty element.
        EXPECT_EQ(raw.str(), "<data>" + nested("a", depth - 1, "<a/>") + "</data>");
        stock_array_2d stock;
        // The file has no stock branch, so the stock load fails, but it must return without
        // overflowing the stack.
        EXPECT_FALSE(LoadStockXmlFile(stock, dir.path("deep.xml")));
    }
}

// What an accept may append to or take rows out of, and what it sets aside
// first: a file that is missing, empty or a history reads; one that is
// damaged, of another shape, or a folder does not.
TEST(HistoryAppend, TellsWhichFilesReadAsAHistory)
{
    Scratch dir;
    // A missing file reads as a history, and so does an empty one.
    EXPECT_TRUE(HistoryFileReadable(dir.path("history2d.xml")));
    filetest::writeBytes(dir.file("history2d.xml"), "");
    EXPECT_TRUE(HistoryFileReadable(dir.path("history2d.xml")));
    TLista queue;
    queue.Append(historyRow2D(u"Eiche", 4.2));
    // A file written by an append reads as a history too.
    ASSERT_TRUE(AppendHistory2DXmlFile(dir.path("history2d.xml"), queue));
    EXPECT_TRUE(HistoryFileReadable(dir.path("history2d.xml")));
    // Unparsable text, a root other than data, and rows directly below data are each refused.
    for (const char* text : {"not a history <", "<other><row/></other>", "<data><row/></data>"}) {
        SCOPED_TRACE(text);
        filetest::writeBytes(dir.file("history2d.xml"), text);
        EXPECT_FALSE(HistoryFileReadable(dir.path("history2d.xml")));
    }
    // Creates a folder under the history file name, so the name exists but is not a file.
    ASSERT_TRUE(platform::makeFolders(dir.file("history1d.xml")));
    EXPECT_FALSE(HistoryFileReadable(dir.path("history1d.xml")));
}
