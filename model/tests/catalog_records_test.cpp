/*
 * Tests for the catalog records: edge bands, materials, extra components and products. Small
 * helpers build the records and render a component list as text, so each test can compare whole
 * results at once. The tests cover look-ups by name, XML round trips through pugixml (checking
 * which child elements are written, in what order and in what text form), the defaults a read
 * gives when a child is missing, and deep copying and ownership of the component lists and
 * products.
 */
#include "model/extra_components.h"
#include "model/materials_edgebands.h"
#include "model/products.h"

#include "platform/text.h"

#include "fraction_builder.h"
#include "wide_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

using modeltest::fraction;
using modeltest::utf8;
using modeltest::wide;

namespace {

// Direct children only, in document order, so a test checks both which elements a write produced
// and their order; a childless element gives an empty vector.
std::vector<std::string> childNames(pugi::xml_node e)
{
    std::vector<std::string> names;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) names.push_back(c.name());
    return names;
}

// The picture file defaults to empty, and the price is left at the record's own default.
edgeband_as_number band(const char* name, fractional_double thickness, int32_t color, const char* file = "")
{
    edgeband_as_number b;
    b.name = wide(name);
    b.thickness = thickness;
    b.color = color;
    b.filename = wide(file);
    return b;
}

// Allocated with new and handed straight to a list's Append; the tests never delete these
// themselves, so the list's clearing and destruction must free them.
simple_extra_component* needed(const char* name, double quantity)
{
    auto* c = new simple_extra_component;
    c->name = wide(name);
    c->quantity = quantity;
    return c;
}

// "name:quantity" of each component, in list order; "-" for a node without one.
std::string listed(const TSimpleExtraComponentsList* list)
{
    // A null list gives "no list" and an empty list gives "", so a test can tell a missing list
    // from an empty one.
    if (!list) return "no list";
    std::string s;
    for (const TListaNode* p = list->head; p; p = p->next) {
        const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(p);
        // The quantity is truncated to int, so the tests use whole quantities only: Hinge with 4
        // gives "Hinge:4 ".
        s += c ? utf8(c->name) + ":" + std::to_string(int(c->quantity)) + " " : "- ";
    }
    return s;
}

// Each call builds new records, so the read-back tests compare against a fresh cabinet() rather
// than one shared object.
product cabinet()
{
    product p;
    p.name = wide("Cabinet 60");
    p.label = wide("K-60");
    // The two pieces must exist before items[0] and items[1] are written.
    p.parts.resize(2);
    p.parts.items[0].length = fraction(720);
    p.parts.items[0].width = fraction(560);
    p.parts.items[0].quantity = 2;
    p.parts.items[0].material = wide("Birch 18");
    p.parts.items[1].length = fraction(23, 5, 8);
    p.parts.items[1].width = fraction(11);
    p.parts.items[1].edge_band.top_name = wide("Oak");
    // The list is allocated here and attached to the product; the copy tests show that copying a
    // product also copies this list.
    p.extra_components = new TSimpleExtraComponentsList;
    p.extra_components->Append(needed("Hinge", 4));
    p.extra_components->Append(needed("Handle", 1));
    return p;
}

} // namespace

// --- edge-band look-ups -----------------------------------------------------

TEST(EdgeBands, FindColorByNameWithoutRegardToCase)
{
    // The expectations show that find_color matches names without regard to case, that the first
    // match wins, and that 255 is the answer when no band matches.
    edgebands_array bands;
    bands.add(band("Oak", fraction(2), 0x3366AA));
    bands.add(band("Walnut", fraction(1), 0x112233, "walnut.png"));
    bands.add(band("oak", fraction(1), 0x000001)); // a later namesake is never found
    bands.add(band("White", fraction(1), 255));
    // "OAK" finds the first "Oak" (0x3366AA), never the later "oak".
    EXPECT_EQ(bands.find_color(wide("OAK")), 0x3366AA);
    // Walnut has a picture file, so its 0x112233 is not returned.
    EXPECT_EQ(bands.find_color(wide("Walnut")), 255); // drawn with its picture
    EXPECT_EQ(bands.find_color(wide("Maple")), 255);
    EXPECT_EQ(bands.find_color(wide("white")), 255);
    EXPECT_EQ(edgebands_array().find_color(wide("Oak")), 255);
}

TEST(EdgeBands, ResolveThicknessesSideBySide)
{
    edgebands_array bands;
    // Each side takes the thickness of the first band whose name matches without regard to case;
    // an empty or unknown name gives 0 and overwrites whatever the side held.
    bands.add(band("", fraction(9), 0)); // an unnamed band never gives a nameless side a thickness
    bands.add(band("Oak", fraction(2), 0));
    bands.add(band("PVC", fraction(0, 1, 2), 0));
    bands.add(band("OAK", fraction(3), 0));

    // The expectations place these names on top, left, bottom and right, in that order.
    cant c(wide(""), wide("oak"), wide("pvc"), wide("Unknown"));
    c.top_thick = fraction(5);
    c.right_thick = fraction(5);
    c.rotated = 1;
    bands.resolve_thicknesses(c);
    EXPECT_EQ(c.top_thick, fraction(0));
    // The match keeps the side's own spelling ("oak"); only the thickness comes from the band.
    EXPECT_EQ(c.left_thick, fraction(2)); // the first of the two oaks
    EXPECT_EQ(c.bottom_thick, fraction(0, 1, 2));
    EXPECT_EQ(c.right_thick, fraction(0));
    EXPECT_EQ(utf8(c.left_name), "oak");
    EXPECT_EQ(utf8(c.right_name), "Unknown");
    // Resolving thicknesses leaves the rotation flag alone.
    EXPECT_EQ(c.rotated, 1);
}

// --- materials and edge bands -------------------------------------------------

TEST(MaterialsAndEdgeBands, AddCopiesAfterTheOthers)
{
    // add stores a copy, so changing the source record afterwards leaves the stored one as it was.
    materials_array_2d materials;
    material_as_number_2d birch;
    birch.name = wide("Birch");
    birch.color = 42;
    materials.add(birch);
    ASSERT_EQ(materials.count, 1);
    birch.name = wide("changed");
    EXPECT_EQ(utf8(materials.items[0].name), "Birch");
    EXPECT_EQ(materials.items[0].color, 42);

    // Adding a record of the array itself, while the block moves.
    for (int i = 0; i < 5; ++i) materials.add(materials.items[0]);
    // Each add here passes a record that lives inside the block being grown; all six adds must
    // still copy "Birch" correctly.
    ASSERT_EQ(materials.count, 6);
    EXPECT_EQ(utf8(materials.items[5].name), "Birch");

    // The copy is made before clear, so it keeps its six records after clear frees the original's
    // block and nulls its pointer.
    materials_array_2d copy = materials;
    materials.clear();
    EXPECT_EQ(materials.items, nullptr);
    EXPECT_EQ(copy.count, 6);
}

TEST(MaterialsAndEdgeBands, WriteAndReadEveryField)
{
    materials_array_2d materials;
    material_as_number_2d m;
    m.name = wide("Дуб");
    m.color = 0x00FF8800;
    m.filename = wide("/pictures/oak.bmp");
    materials.add(m);
    m.name = wide("Glass 4");
    m.color = -1;
    m.filename = my_w_string();
    materials.add(m);

    edgebands_array bands;
    edgeband_as_number b = band("ABS 2", fraction(2, 1, 16), 77, "abs.png");
    b.price = 1.25;
    bands.add(b);

    pugi::xml_document doc;
    pugi::xml_node me = doc.append_child("materials");
    materials.write_xml(me);
    pugi::xml_node be = doc.append_child("edge_bands");
    bands.write_xml(be);
    // A material writes name, filename and color; an edge band adds thickness and price after
    // those.
    EXPECT_EQ(childNames(me.first_child()), (std::vector<std::string>{"name", "filename", "color"}));
    EXPECT_EQ(childNames(be.first_child()),
              (std::vector<std::string>{"name", "filename", "color", "thickness", "price"}));
    // Thickness is written as a whole number plus a fraction, and price with six decimal places.
    EXPECT_STREQ(be.first_child().child_value("thickness"), "2 1/16");
    EXPECT_STREQ(be.first_child().child_value("price"), "1.250000");

    materials_array_2d mBack;
    mBack.read_xml(me);
    ASSERT_EQ(mBack.count, 2);
    EXPECT_EQ(utf8(mBack.items[0].name), "Дуб");
    EXPECT_EQ(mBack.items[0].color, 0x00FF8800);
    EXPECT_EQ(utf8(mBack.items[0].filename), "/pictures/oak.bmp");
    // A negative color and an empty file name both survive the round trip.
    EXPECT_EQ(mBack.items[1].color, -1);
    EXPECT_TRUE(mBack.items[1].filename.empty());

    edgebands_array bBack;
    // A read replaces the whole content, so the old band is gone and the count is 1.
    bBack.add(band("old", fraction(1), 1)); // replaced by the read
    bBack.read_xml(be);
    ASSERT_EQ(bBack.count, 1);
    EXPECT_EQ(utf8(bBack.items[0].name), "ABS 2");
    EXPECT_EQ(bBack.items[0].thickness, fraction(2, 1, 16));
    EXPECT_DOUBLE_EQ(bBack.items[0].price, 1.25);
    EXPECT_EQ(bBack.items[0].color, 77);
    EXPECT_EQ(utf8(bBack.items[0].filename), "abs.png");

    pugi::xml_document none;
    // An element with no children empties the array.
    bBack.read_xml(none.append_child("edge_bands"));
    EXPECT_EQ(bBack.count, 0);
}

// The expectations show the pattern: a missing text child keeps the field's old value, while a
// missing numeric child resets the field to zero (thickness, color and price here).
TEST(MaterialsAndEdgeBands, MissingChildrenGiveTheReaderDefaults)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("edge_band");
    e.append_child("filename").text().set("maple.png");
    edgeband_as_number b = band("kept", fraction(3), 9);
    b.price = 4;
    b.read_xml(e);
    EXPECT_EQ(utf8(b.filename), "maple.png");
    EXPECT_EQ(utf8(b.name), "kept");
    EXPECT_EQ(b.thickness, fraction(0));
    EXPECT_EQ(b.color, 0);
    EXPECT_DOUBLE_EQ(b.price, 0.0);

    material_as_number_2d m;
    m.name = wide("kept");
    m.filename = wide("kept.png");
    m.color = 5;
    m.read_xml(doc.append_child("material"));
    EXPECT_EQ(utf8(m.name), "kept");
    EXPECT_EQ(utf8(m.filename), "kept.png");
    EXPECT_EQ(m.color, 0);
}

// --- extra components ---------------------------------------------------------

TEST(ExtraComponents, QuantityDefaultsDifferBetweenTheTwoRecords)
{
    // A simple component with no quantity reads as 1. An extra_component with no children resets
    // price and quantity to 0 but keeps its texts.
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("component");
    e.append_child("name").text().set("Hinge");
    simple_extra_component needed;
    needed.read_xml(e);
    EXPECT_EQ(utf8(needed.name), "Hinge");
    EXPECT_DOUBLE_EQ(needed.quantity, 1.0);

    pugi::xml_node x = doc.append_child("extra_component");
    extra_component library;
    library.name = wide("kept");
    library.unit = wide("pcs");
    library.label = wide("L");
    library.price = 3;
    library.quantity = 8;
    library.read_xml(x);
    EXPECT_EQ(utf8(library.name), "kept");
    EXPECT_EQ(utf8(library.unit), "pcs");
    EXPECT_EQ(utf8(library.label), "L");
    EXPECT_DOUBLE_EQ(library.price, 0.0);
    EXPECT_DOUBLE_EQ(library.quantity, 0.0);
}

TEST(ExtraComponents, ListsWriteAndReadEveryField)
{
    TExtraComponentsList library;
    auto* hinge = new extra_component;
    hinge->name = wide("Hinge 110°");
    hinge->unit = wide("pcs");
    hinge->price = 2.5;
    hinge->quantity = 140;
    hinge->label = wide("H1");
    library.Append(hinge);
    // The null node writes no element, so only two extra_component elements appear.
    library.Append(nullptr); // a node without a component is skipped
    auto* glue = new extra_component;
    glue->name = wide("Glue");
    glue->unit = wide("kg");
    glue->quantity = 0.75;
    library.Append(glue);

    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("extra_components");
    library.WriteXml(e);
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"extra_component", "extra_component"}));
    EXPECT_EQ(childNames(e.first_child()), (std::vector<std::string>{"name", "unit", "price", "quantity", "label"}));
    // The price uses the same six-decimal form as the edge bands.
    EXPECT_STREQ(e.first_child().child_value("price"), "2.500000");

    TExtraComponentsList back;
    // ReadXml discards this placeholder, leaving exactly the two written components.
    back.Append(new extra_component); // replaced by the read
    back.ReadXml(e);
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(utf8(back.GetAt(0)->name), "Hinge 110°");
    EXPECT_EQ(utf8(back.GetAt(0)->unit), "pcs");
    EXPECT_DOUBLE_EQ(back.GetAt(0)->price, 2.5);
    EXPECT_DOUBLE_EQ(back.GetAt(0)->quantity, 140);
    EXPECT_EQ(utf8(back.GetAt(0)->label), "H1");
    EXPECT_DOUBLE_EQ(back.GetAt(1)->quantity, 0.75);

    // The library as one block reads and writes the same children.
    extra_components_array block;
    // The block form reads the same children as the list, and writing it back gives the same
    // element names.
    block.read_xml(e);
    ASSERT_EQ(block.count, 2);
    EXPECT_EQ(utf8(block.items[1].unit), "kg");
    pugi::xml_node again = doc.append_child("extra_components");
    block.write_xml(again);
    EXPECT_EQ(childNames(again), childNames(e));

    TSimpleExtraComponentsList demand;
    demand.Append(needed("Hinge", 4));
    demand.Append(needed("Screw 4x16", 32));
    pugi::xml_node d = doc.append_child("extra_components");
    demand.WriteXml(d);
    EXPECT_EQ(childNames(d), (std::vector<std::string>{"component", "component"}));
    // The demand reader takes only "component" children, so this "row" adds nothing to demandBack.
    d.append_child("row"); // not a component of the demand
    TSimpleExtraComponentsList demandBack;
    demandBack.ReadXml(d);
    EXPECT_EQ(listed(&demandBack), "Hinge:4 Screw 4x16:32 ");
}

TEST(ExtraComponents, ListsOwnAndCopyDeeply)
{
    TSimpleExtraComponentsList list;
    list.Append(needed("A", 1));
    list.Append(needed("B", 2));
    list.Append(needed("C", 3));
    // The copy constructor copies each component, so changing the copy's first quantity leaves the
    // original at 1.
    TSimpleExtraComponentsList copy(list);
    copy.GetAt(0)->quantity = 9;
    EXPECT_EQ(listed(&list), "A:1 B:2 C:3 ");
    EXPECT_EQ(listed(&copy), "A:9 B:2 C:3 ");

    list.DeleteAt(1);
    // Indices outside 0..count-1, whether too large or negative, delete nothing.
    list.DeleteAt(7); // outside the list: nothing
    list.DeleteAt(-1);
    EXPECT_EQ(listed(&list), "A:1 C:3 ");
    // Assigning a list to itself must keep its components.
    list.Assign(list);
    EXPECT_EQ(listed(&list), "A:1 C:3 ");
    copy = list;
    EXPECT_EQ(listed(&copy), "A:1 C:3 ");

    // A null list is accepted and does nothing; a real list ends with count 0 and null head and
    // tail, and the earlier copy is untouched.
    ClearExtraComponentsList(nullptr);
    ClearExtraComponentsList(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(listed(&copy), "A:1 C:3 ");

    TExtraComponentsList library;
    library.Append(new extra_component);
    library.GetAt(0)->name = wide("Hinge");
    TExtraComponentsList libraryCopy(library);
    library.Clear();
    ASSERT_EQ(libraryCopy.count, 1);
    EXPECT_EQ(utf8(libraryCopy.GetAt(0)->name), "Hinge");

    // Freed through the general list as well.
    TLista* owned = new TSimpleExtraComponentsList(copy);
    delete owned;
}

// --- products -------------------------------------------------------------------

TEST(Products, WriteAndReadEveryField)
{
    // Only the first product is given pieces and a list; the second has just a name.
    products_array products;
    products.resize(2);
    products.items[0] = cabinet();
    products.items[1].name = wide("Shelf");

    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("products");
    products.write_xml(e);
    pugi::xml_node first = e.child("product");
    EXPECT_EQ(childNames(first), (std::vector<std::string>{"name", "label", "parts", "extra_components"}));
    EXPECT_EQ(childNames(first.child("parts")), (std::vector<std::string>{"row", "row"}));
    // A product writes its component rows as "row" elements holding name and quantity, unlike the
    // "component" elements TSimpleExtraComponentsList::WriteXml writes.
    EXPECT_EQ(childNames(first.child("extra_components")), (std::vector<std::string>{"row", "row"}));
    EXPECT_EQ(childNames(first.child("extra_components").first_child()),
              (std::vector<std::string>{"name", "quantity"}));
    // A product without pieces and without a list writes neither.
    EXPECT_EQ(childNames(first.next_sibling("product")), (std::vector<std::string>{"name", "label"}));

    products_array back;
    back.read_xml(e);
    ASSERT_EQ(back.count, 2);
    const product& p = back.items[0];
    EXPECT_EQ(utf8(p.name), "Cabinet 60");
    EXPECT_EQ(utf8(p.label), "K-60");
    ASSERT_EQ(p.parts.count, 2);
    EXPECT_TRUE(p.parts.items[0] == cabinet().parts.items[0]);
    EXPECT_EQ(p.parts.items[0].quantity, 2);
    EXPECT_TRUE(p.parts.items[1] == cabinet().parts.items[1]);
    EXPECT_EQ(listed(p.extra_components), "Hinge:4 Handle:1 ");
    EXPECT_EQ(back.items[1].parts.count, 0);
    // With no extra_components element, the read leaves the list pointer null.
    EXPECT_EQ(back.items[1].extra_components, nullptr);
}

// An allocated but empty list still writes an empty extra_components element, which reads back as
// a non-null empty list; null and empty stay distinct across XML.
TEST(Products, EmptyListAndMissingElements)
{
    product p;
    p.name = wide("Panel");
    p.extra_components = new TSimpleExtraComponentsList;
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("product");
    p.write_xml(e);
    EXPECT_EQ(childNames(e), (std::vector<std::string>{"name", "label", "extra_components"}));
    product back;
    back.read_xml(e);
    ASSERT_NE(back.extra_components, nullptr);
    EXPECT_EQ(back.extra_components->count, 0);
    EXPECT_EQ(back.parts.count, 0);

    // Pieces in the older row layout ("width" the length, "height" the width).
    pugi::xml_node older = doc.append_child("product");
    pugi::xml_node row = older.append_child("parts").append_child("row");
    row.append_child("width").text().set("800");
    row.append_child("height").text().set("300 1/2");
    product fromOlder;
    fromOlder.read_xml(older);
    ASSERT_EQ(fromOlder.parts.count, 1);
    EXPECT_EQ(fromOlder.parts.items[0].length, fraction(800));
    EXPECT_EQ(fromOlder.parts.items[0].width, fraction(300, 1, 2));

    // Read over a product that had pieces and components: the element decides.
    product reused = cabinet();
    pugi::xml_node bare = doc.append_child("product");
    bare.append_child("name").text().set("Bare");
    reused.read_xml(bare);
    EXPECT_EQ(utf8(reused.name), "Bare");
    EXPECT_EQ(utf8(reused.label), "K-60"); // a missing text keeps its value
    EXPECT_EQ(reused.parts.count, 0);
    EXPECT_EQ(reused.extra_components, nullptr);
}

// Unlike read_xml, the copy constructor, assignment and clear always leave a non-null list, empty
// when the source had none.
TEST(Products, CopiesAreDeepAndAlwaysHaveAList)
{
    product full = cabinet();
    product withoutList;
    withoutList.name = wide("Plain");

    product target = cabinet();
    // Assigning from a product with no list gives an empty list, and the target's old pieces and
    // components are dropped.
    target = withoutList;
    ASSERT_NE(target.extra_components, nullptr);
    EXPECT_EQ(target.extra_components->count, 0);
    EXPECT_EQ(target.parts.count, 0);
    EXPECT_EQ(utf8(target.name), "Plain");

    product copy(full);
    copy.extra_components->GetAt(0)->quantity = 10;
    copy.parts.items[0].quantity = 99;
    EXPECT_EQ(listed(full.extra_components), "Hinge:4 Handle:1 ");
    EXPECT_EQ(full.parts.items[0].quantity, 2);

    product& self = copy;
    // Self-assignment must keep the components, including the quantity 10 changed above.
    copy = self;
    EXPECT_EQ(listed(copy.extra_components), "Hinge:10 Handle:1 ");

    product fromEmpty(withoutList);
    ASSERT_NE(fromEmpty.extra_components, nullptr);

    copy.clear();
    ASSERT_NE(copy.extra_components, nullptr);
    EXPECT_EQ(copy.extra_components->count, 0);
    EXPECT_EQ(copy.parts.count, 0);

    products_array many;
    many.resize(3);
    // Copying the array copies each product deeply, so clearing the original leaves the copy's
    // list intact.
    many.items[2] = full;
    products_array manyCopy = many;
    many.clear();
    EXPECT_EQ(listed(manyCopy.items[2].extra_components), "Hinge:4 Handle:1 ");
}
