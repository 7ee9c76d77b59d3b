/*
 * Tests the reader for the older products text format, and the products editor's choice among the
 * files it can load. The texts are built by helpers: onePiece lays out one product with one piece
 * in the order the reader consumes, and lines joins the lines with a chosen line end. The read
 * helper expects success and reports the failing line otherwise. The garbled cases check that a
 * failed read names its line and leaves the existing list as it was. The editor test uses the
 * shared products fixture's work folder and grids.
 */
#include "dialogs/legacy_products.h"
#include "dialogs/product_grids.h"
#include "dialogs/tests/products_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace producttest;

// Joins the items with eol; with lastEol false the last item gets no line end, so {"a","b"} with
// CR LF gives "a\r\nb".
std::string lines(const std::vector<std::string>& items, const std::string& eol = "\n", bool lastEol = true)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        text += items[i];
        if (i + 1 < items.size() || lastEol)
            text += eol;
    }
    return text;
}

// One product of one piece, written as the given version writes it.
std::vector<std::string> onePiece(int version, const std::string& name, const std::string& length,
                                  const std::string& width, const std::string& thickness)
{
    // In order: version, product count, name, piece count, length, width, quantity 2, material,
    // rotation 0, label, four edge band names, the thickness and three zero fields. The padded
    // material and label and the tab after ABS check which texts are trimmed.
    std::vector<std::string> v = {std::to_string(version), "1", name, "1", length, width, "2", " Oak ", "0",
                                  " door ", "  ABS\t", "", "PVC", "", thickness, "0", "0", "0"};
    if (version >= 2)
        v.push_back("7"); // read and not used
    // The component block: a count of 2, then for each component a name, a field the checks
    // ignore, and the quantity, so Hinge gets 4 and Knob gets 1.5.
    for (const char* rest : {"2", "Hinge", "77", "4", "Knob", "whatever", "1.5"})
        v.push_back(rest);
    return v;
}

// The denominator is the fraction setting that sizes are rounded to from version 4 on; it is 16
// unless a test passes another.
products_array read(const std::string& text, int32_t denominator = 16)
{
    products_array products;
    LegacyProductsError error;
    EXPECT_TRUE(ReadLegacyProductsText(text, denominator, products, error)) << "line " << error.line;
    return products;
}

TEST(LegacyProducts, VersionsOneAndTwoDifferOnlyByTheUnusedInteger)
{
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        // The name is written one byte per character; both versions must give the expected UTF-16
        // name.
        const products_array products = read(lines(onePiece(version, "Caf\xe9", "716.5", "396", "0.5")));
        ASSERT_EQ(products.count, 1);
        const product& p = products.items[0];
        EXPECT_EQ(p.name.text, u"Caf\u00e9"); // the single-byte code page
        EXPECT_TRUE(p.label.empty());
        ASSERT_EQ(p.parts.count, 1);
        const part_as_number_2d& part = p.parts.items[0];
        EXPECT_EQ(FormatFraction(part.length), u"716.5");
        EXPECT_EQ(FormatFraction(part.width), u"396");
        EXPECT_EQ(part.quantity, 2);
        EXPECT_EQ(part.material.text, u" Oak "); // kept as read
        EXPECT_EQ(part.allow_rotation, 0);
        EXPECT_EQ(part.label.text, u" door ");
        EXPECT_EQ(part.edge_band.top_name.text, u"ABS"); // trimmed
        EXPECT_TRUE(part.edge_band.left_name.empty());
        EXPECT_EQ(part.edge_band.bottom_name.text, u"PVC");
        EXPECT_EQ(FormatFraction(part.edge_band.top_thick), u"0.5");
        EXPECT_EQ(part.grain, 255);
        EXPECT_EQ(part.useit, 1);
        ASSERT_EQ(p.extra_components->count, 2);
        EXPECT_EQ(p.extra_components->GetAt(0)->name.text, u"Hinge");
        EXPECT_DOUBLE_EQ(p.extra_components->GetAt(0)->quantity, 4.0);
        EXPECT_DOUBLE_EQ(p.extra_components->GetAt(1)->quantity, 1.5);
    }
}

TEST(LegacyProducts, LaterVersionsReadUtf8AndSizeTexts)
{
    const products_array v3 = read(lines(onePiece(3, "K\xc3\xbc" "che", "12.5", "300", "1")));
    ASSERT_EQ(v3.count, 1);
    EXPECT_EQ(v3.items[0].name.text, u"K\u00fcche");
    EXPECT_EQ(FormatFraction(v3.items[0].parts.items[0].length), u"12.5");

    // Sizes from version 4 are rounded up to the fraction setting, decimals
    // and thicknesses are not; CR LF line ends and a last line without one.
    const products_array v4 =
        read(lines(onePiece(4, "K\xc3\xbc" "che", "12 1/3", "2.55", "1/3"), "\r\n", false), 16);
    ASSERT_EQ(v4.count, 1);
    const part_as_number_2d& part = v4.items[0].parts.items[0];
    EXPECT_EQ(v4.items[0].name.text, u"K\u00fcche");
    EXPECT_EQ(FormatFraction(part.length), u"12 3/8");
    EXPECT_EQ(FormatFraction(part.width), u"2.55");
    EXPECT_EQ(FormatFraction(part.edge_band.top_thick), u"1/3");
    EXPECT_EQ(part.edge_band.top_name.text, u"ABS");
    EXPECT_EQ(part.label.text, u" door ");
    EXPECT_DOUBLE_EQ(v4.items[0].extra_components->GetAt(1)->quantity, 1.5);
    EXPECT_EQ(FormatFraction(read(lines(onePiece(4, "A", "12 1/3", "1", "0")), 4).items[0].parts.items[0].length),
              u"12 1/2");
}

TEST(LegacyProducts, TextsWithoutProducts)
{
    // Each text reads as success with no products: nothing after the version, a count of zero or
    // below, or a byte-order mark before a version 3 text with a count of zero.
    const std::pair<const char*, std::string> cases[] = {
        {"Empty", ""},
        {"OnlyBlanks", " \r\n\n"},
        {"EndsBeforeTheCount", "2\n"},
        {"CountZero", "2\n0\n"},
        {"CountBelowZero", "2\n-3\n"},
        {"ByteOrderMark", "\xEF\xBB\xBF" "3\n0\n"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(text).count, 0);
    }
    // A product with no piece and no component.
    const products_array bare = read("2\n1\nEmpty one\n0\n0");
    ASSERT_EQ(bare.count, 1);
    EXPECT_EQ(bare.items[0].parts.count, 0);
    // The component list exists even when it is empty, so callers can dereference it without a
    // check.
    ASSERT_NE(bare.items[0].extra_components, nullptr);
    EXPECT_EQ(bare.items[0].extra_components->count, 0);
}

TEST(LegacyProducts, GarbledTextsNameTheirLineAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string text;
        int32_t line;
    };
    const std::string v2 = lines(onePiece(2, "Cab", "500", "300", "0"));
    std::string badQuantity = v2;
    badQuantity.replace(badQuantity.find("\n2\n Oak"), 3, "\nx\n");
    const Case cases[] = {
        {"NoVersion", "version two\n", 1},
        {"NoCount", "2\nmany\n", 2},
        {"NegativePieceCount", "2\n1\nCab\n-1\n", 4},
        {"QuantityNoInteger", badQuantity, 7},
        {"EndsInsideAProduct", "2\n1\nCab\n", 3},
        {"CountLargerThanTheText", "2\n2147483647\nCab\n0\n0\n", 5},
        {"PieceCountLargerThanTheText", "2\n1\nCab\n2000000000\n", 4},
        {"NumberOutOfRange", "1\n1\nCab\n1\n1e999\n", 5},
        {"NegativeComponentCount", "2\n1\nCab\n0\n-2\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a one-product list, so that a failed read can be seen to leave it
        // untouched.
        products_array products = catalogue({makeProduct(u"Kept", {})});
        LegacyProductsError error;
        EXPECT_FALSE(ReadLegacyProductsText(c.text, 16, products, error));
        EXPECT_EQ(error.line, c.line);
        ASSERT_EQ(products.count, 1);
        EXPECT_EQ(products.items[0].name.text, u"Kept");
    }
}

class LegacyProductsInTheEditor : public ProductsFixture {};

// products5.xtx is preferred over products.xtx, and a products.xml file is preferred over both;
// with no file at all the list ends up empty.
TEST_F(LegacyProductsInTheEditor, TheNewerOlderFileWinsAndTheXmlFileWinsOverBoth)
{
    writeFile("products5.xtx", lines(onePiece(4, "From five", "12 1/3", "300", "0")));
    writeFile("products.xtx", lines(onePiece(2, "From the first", "500", "300", "0")));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    ASSERT_EQ(products().dataRowCount(), 1);
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("From five"));
    // The second row is empty, so only the one product that was read is listed.
    EXPECT_TRUE(products().cellText(1, 1).isEmpty());
    // The product is shown: its piece, rounded, and its components.
    EXPECT_EQ(pieces().cellText(settings->parts_length_col, 2), QStringLiteral("12 3/8"));
    EXPECT_EQ(pieces().cellText(settings->parts_material_col, 2), QStringLiteral(" Oak "));
    EXPECT_EQ(components().dataRowCount(), 2);

    // With products5.xtx removed, products.xtx is read instead.
    std::filesystem::remove(work("products5.xtx"));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("From the first"));

    // saveCatalogue writes products.xml, which is taken even though products.xtx is still there.
    saveCatalogue(catalogue({makeProduct(u"From XML", {})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    ASSERT_EQ(products().dataRowCount(), 1);
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("From XML"));
    // A product without pieces shows one empty piece row.
    EXPECT_EQ(pieces().dataRowCount(), 1);

    // No file at all: no rows of an earlier list remain.
    std::filesystem::remove(work("products.xml"));
    std::filesystem::remove(work("products.xtx"));
    // LoadProducts still succeeds when no products file exists.
    ASSERT_TRUE(editor->LoadProducts(dir()));
    EXPECT_EQ(products().dataRowCount(), 0);
}

} // namespace
