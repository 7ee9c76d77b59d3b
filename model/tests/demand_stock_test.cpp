/*
 * Tests for part and stock records and their arrays: constructor defaults, which fields equality
 * compares and with what tolerance, the rectangular and linear checks, merging on add, copying,
 * sorting by area, and XML writing and reading, including older row layouts and garbage text.
 * Records are built from doubles through the fraction helper, so each case states its sizes as
 * plain numbers. Every other field keeps the value a new record holds.
 */
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"
#include "model/user_data.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <string>

using modeltest::fraction;

namespace {

// Builds a part record with the given sizes and label. Kind, quantity and the other fields keep
// the constructor defaults that DefaultsAndEquality checks.
part_as_number_2d part(double length, double width, const char* label = "")
{
    part_as_number_2d p;
    p.length = fraction(length);
    p.width = fraction(width);
    p.label.assign_ansi(label);
    return p;
}

// Builds a stock sheet in the same way as part, so the sort and XML cases differ only in size and
// label.
stock_as_number_2d sheet(double length, double width, const char* label = "")
{
    stock_as_number_2d s;
    s.length = fraction(length);
    s.width = fraction(width);
    s.label.assign_ansi(label);
    return s;
}

std::string labels(const stock_array_2d& a)
{
    std::string s;
    // Each char16_t of the label is narrowed to a char, so only ASCII labels give the expected
    // text. Each label is followed by one space, and only the first count items are read.
    for (int i = 0; i < a.count; ++i) s += std::string(a.items[i].label.text.begin(), a.items[i].label.text.end()) + " ";
    return s;
}

pugi::xml_node loadRow(pugi::xml_document& doc, const char* xml)
{
    // A parse failure is recorded without stopping the test. The returned node is then null.
    // Loading again replaces the document, so a node from an earlier call must be used before the
    // next call.
    EXPECT_TRUE(doc.load_string(xml));
    return doc.child("row");
}

} // namespace

TEST(DemandRecord, DefaultsAndEquality)
{
    const part_as_number_2d d;
    EXPECT_EQ(d.kind, 2);
    EXPECT_EQ(d.quantity, 1);
    EXPECT_EQ(d.grain, 255);
    EXPECT_EQ(d.allow_rotation, 255);
    EXPECT_EQ(d.source_row, -1);
    EXPECT_EQ(d.useit, 1);
    EXPECT_DOUBLE_EQ(d.a1, 90.0);
    EXPECT_DOUBLE_EQ(d.a2, 90.0);

    // The copy differs only in quantity, source row, kind, label case, edge band name case and
    // edge band thickness, and it is still expected to compare equal.
    part_as_number_2d a = part(600, 400, "Door");
    part_as_number_2d b = a;
    b.quantity = 9;
    b.source_row = 4;
    b.kind = 1;
    b.label.assign_ansi("DOOR");
    b.edge_band.top_name.assign_ansi("abs");
    a.edge_band.top_name.assign_ansi("ABS");
    b.edge_band.top_thick = fraction(2); // thicknesses of the bands are not compared
    EXPECT_TRUE(a == b);

    // The angle tolerance lies between these two steps: a difference of 5e-7 counts as equal,
    // while 1e-5 does not.
    b.a1 = a.a1 + 5e-7;
    EXPECT_TRUE(a == b);
    b.a1 = a.a1 + 1e-5;
    EXPECT_FALSE(a == b);
    // Restoring a1 makes b equal to a again, so each change in the loop is the only difference.
    b.a1 = a.a1;

    // The unary plus turns each captureless lambda into a plain function pointer, which gives the
    // initializer list a single element type. Unlike edge band thickness, the grinding thickness
    // is compared.
    for (auto change : {+[](part_as_number_2d& p) { p.width = fraction(400, 1, 2); },
                        +[](part_as_number_2d& p) { p.grain = 1; },
                        +[](part_as_number_2d& p) { p.allow_rotation = 0; },
                        +[](part_as_number_2d& p) { p.useit = 0; },
                        +[](part_as_number_2d& p) { p.material.assign_ansi("MDF"); },
                        +[](part_as_number_2d& p) { p.customer.assign_ansi("Ann"); },
                        +[](part_as_number_2d& p) { p.edge_band.right_name.assign_ansi("x"); },
                        +[](part_as_number_2d& p) { p.grinding.left_thick = fraction(1); },
                        +[](part_as_number_2d& p) { p.a2 = 45; }}) {
        part_as_number_2d c = b;
        change(c);
        EXPECT_FALSE(a == c);
    }
}

TEST(DemandRecord, RectangularAndLinear)
{
    // Kind 2 is rectangular only when both sizes are above a small threshold. A zero size, or one
    // of 5e-7, makes it linear, while 1.5e-6 makes it neither. Kind 1 is linear at any size, and
    // kind 3 with a zero width is neither.
    struct Case { uint8_t kind; double length, width; bool rectangular, linear; };
    const Case cases[] = {
        {2, 2400, 0, false, true},
        {2, 2400, 600, true, false},
        {2, 2400, 1.5e-6, false, false},
        {2, 0, 600, false, true},
        {2, 2400, 5e-7, false, true},
        {1, 2400, 600, false, true},
        {3, 2400, 0, false, false},
    };
    for (const Case& c : cases) {
        part_as_number_2d p = part(c.length, c.width);
        // The builders leave kind at 2, so each case sets it afterwards, on both the part and the
        // stock record.
        p.kind = c.kind;
        stock_as_number_2d s = sheet(c.length, c.width);
        s.kind = c.kind;
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.length) + " x " + std::to_string(c.width));
        EXPECT_EQ(p.is_rectangular(), c.rectangular);
        EXPECT_EQ(p.is_linear(), c.linear);
        EXPECT_EQ(s.is_rectangular(), c.rectangular);
        EXPECT_EQ(s.is_linear(), c.linear);
    }
}

TEST(StockRecord, Equality)
{
    // Stock equality ignores quantity, source row and label case, and treats prices within 5e-7 as
    // equal. Unlike part equality, it does compare kind.
    stock_as_number_2d a = sheet(2800, 2070, "Board");
    a.price = 12.5;
    stock_as_number_2d b = a;
    b.quantity = 3;
    b.source_row = 7;
    b.label.assign_ansi("BOARD");
    b.price = 12.5 + 5e-7;
    EXPECT_TRUE(a == b);
    for (auto change : {+[](stock_as_number_2d& s) { s.kind = 1; },
                        +[](stock_as_number_2d& s) { s.priority = 1; },
                        +[](stock_as_number_2d& s) { s.price = 13; },
                        +[](stock_as_number_2d& s) { s.trim.top_thick = fraction(10); },
                        +[](stock_as_number_2d& s) { s.grain = 0; },
                        +[](stock_as_number_2d& s) { s.material.assign_ansi("Glass"); },
                        +[](stock_as_number_2d& s) { s.defects.resize(1); }}) {
        stock_as_number_2d c = b;
        change(c);
        EXPECT_FALSE(a == c);
    }
}

TEST(RecordArrays, AddMergesOrFillsTheNextSlot)
{
    parts_array_2d parts;
    // allocate reserves room for four records but leaves count at 0.
    parts.allocate(4);
    EXPECT_EQ(parts.count, 0);
    parts.add_part(part(100, 50, "a"), 1);
    parts.add_part(part(200, 50, "b"), 2);
    parts.add_part(part(300, 50, "c"), 3);
    part_as_number_2d likeThird = part(300, 50, "C");
    likeThird.quantity = 99;
    // This record equals the third one apart from label case, so it merges there. Only the
    // quantity argument is added, giving 3 + 5 = 8, and the record's own 99 is ignored.
    parts.add_part(likeThird, 5);
    EXPECT_EQ(parts.count, 3);
    EXPECT_EQ(parts.items[2].quantity, 8);
    part_as_number_2d fresh = part(400, 50, "d");
    fresh.quantity = 99;
    parts.add_part(fresh, 5);
    EXPECT_EQ(parts.count, 4);
    EXPECT_EQ(parts.items[3].quantity, 5); // the record's own quantity is ignored

    // Past the room allocated: the block grows instead of being overrun.
    parts.add_part(part(500, 50, "e"), 1);
    // Adding the first record to its own array merges it with itself: quantity 1 + 1 = 2, and the
    // count stays at 5.
    parts.add_part(parts.items[0], 1); // a record of the array itself
    parts.add_part(part(600, 50, "f"), 1);
    EXPECT_EQ(parts.count, 6);
    EXPECT_GE(parts.room(), 6);
    EXPECT_EQ(parts.items[0].quantity, 2);
    EXPECT_EQ(parts.items[5].label.text, u"f");

    // Without any room at all.
    stock_array_2d stock;
    // add_stock works on an array that was never allocated. The two equal sheets merge to 2 + 3 =
    // 5.
    stock.add_stock(sheet(1000, 500), 2);
    stock.add_stock(sheet(1000, 500), 3);
    stock.add_stock(sheet(2000, 500), 1);
    EXPECT_EQ(stock.count, 2);
    EXPECT_EQ(stock.items[0].quantity, 5);
}

TEST(RecordArrays, CopyAppendClear)
{
    parts_array_2d a;
    a.resize(2);
    a.items[0] = part(1, 1, "x");
    a.items[1] = part(2, 2, "y");
    parts_array_2d b;
    // Assignment copies the records themselves. Changing a's label afterwards leaves b holding
    // "x".
    b = a;
    a.items[0].label.assign_ansi("changed");
    EXPECT_EQ(b.count, 2);
    EXPECT_EQ(b.items[0].label.text, u"x"); // a deep copy
    // Assigning b to itself keeps both records.
    b = b;
    EXPECT_EQ(b.count, 2);

    b.append(a);
    EXPECT_EQ(b.count, 4);
    EXPECT_EQ(b.items[2].label.text, u"changed");
    b.append(parts_array_2d());
    EXPECT_EQ(b.count, 4);
    // Appending an array to itself doubles it from 4 to 8, giving x, y, changed, y repeated twice.
    b.append(b);
    EXPECT_EQ(b.count, 8);

    parts_array_2d copy(b);
    EXPECT_EQ(copy.count, 8);
    // clear frees the block and sets items to null. The copy made beforehand still holds its own
    // eight records.
    b.clear();
    EXPECT_EQ(b.items, nullptr);
    EXPECT_EQ(b.count, 0);
    EXPECT_EQ(copy.items[7].label.text, u"y");

    stock_array_2d s;
    s.resize(1);
    stock_array_2d t(s);
    t.append(s);
    EXPECT_EQ(t.count, 2);
}

TEST(RecordArrays, MergeIdentical)
{
    parts_array_2d parts;
    parts.resize(6);
    parts.items[0] = part(100, 50, "Shelf");
    parts.items[1] = part(200, 50, "Top");
    parts.items[2] = part(100, 50, "SHELF");
    parts.items[2].quantity = 3;
    parts.items[2].source_row = 8;
    parts.items[3] = part(100, 50, "shelf");
    parts.items[4] = part(300, 50, "Side");
    parts.items[5] = part(200, 50, "top");
    // Equal records collapse onto the first one, whose label, position and source row are kept.
    // The three shelves sum to 1 + 3 + 1 = 5, the two tops to 2, and the survivors keep their
    // original relative order.
    parts.merge_identical();
    ASSERT_EQ(parts.count, 3);
    EXPECT_EQ(parts.items[0].label.text, u"Shelf");
    EXPECT_EQ(parts.items[0].quantity, 5);
    EXPECT_EQ(parts.items[0].source_row, -1);
    EXPECT_EQ(parts.items[1].label.text, u"Top");
    EXPECT_EQ(parts.items[1].quantity, 2);
    EXPECT_EQ(parts.items[2].label.text, u"Side");
    EXPECT_EQ(parts.room(), 6); // the block keeps its size
}

TEST(RecordArrays, SortStockByArea)
{
    stock_array_2d stock;
    stock.resize(5);
    stock.items[0] = sheet(2000, 1000, "big");
    stock.items[1] = sheet(3000, 0, "bar");
    stock.items[2] = sheet(500, 500, "small");
    stock.items[3] = sheet(0, 0, "none");
    // 1000 x 2000 and 2000 x 1000 have equal areas. Both sort directions keep them in their input
    // order.
    stock.items[4] = sheet(1000, 2000, "big2"); // the same area as "big"
    SortStockByAreaAscending(stock);
    // A sheet with zero width still gets a sort key from its length, which places "bar" after the
    // empty sheet and before the 500 x 500 one.
    EXPECT_EQ(labels(stock), "none bar small big big2 ");
    SortStockByAreaDescending(stock);
    EXPECT_EQ(labels(stock), "big big2 small bar none ");

    // Decimal sizes sort by their true area: 2.5 x 1.5 (3.75) is larger than
    // 3.6 x 1 (3.6).
    stock_array_2d decimals;
    decimals.resize(2);
    decimals.items[0] = sheet(2.5, 1.5, "a");
    decimals.items[1] = sheet(3.6, 1, "b");
    SortStockByAreaAscending(decimals);
    EXPECT_EQ(labels(decimals), "b a ");
    EXPECT_DOUBLE_EQ(stockSortArea(decimals.items[1]), 3.75);

    // Areas within 1e-6 are ties and keep their order, both ways.
    stock_array_2d ties;
    ties.resize(3);
    // These two lengths differ by 6e-7, which is within the 1e-6 tie tolerance, so "q" stays ahead
    // of "p" in both directions.
    ties.items[0] = sheet(1 + 6e-7, 0, "q");
    ties.items[1] = sheet(1, 0, "p");
    ties.items[2] = sheet(5, 0, "big");
    SortStockByAreaAscending(ties);
    EXPECT_EQ(labels(ties), "q p big ");
    SortStockByAreaDescending(ties);
    EXPECT_EQ(labels(ties), "big q p ");
    // The comparers return -1, 0 or 1. A difference of 1.2e-6 falls outside the tolerance, and the
    // descending comparer flips the sign.
    EXPECT_EQ(CompareStockAreaAscending(sheet(1, 0), sheet(1 + 1.2e-6, 0)), -1);
    EXPECT_EQ(CompareStockAreaAscending(sheet(1, 0), sheet(1 + 6e-7, 0)), 0);
    EXPECT_EQ(CompareStockAreaDescending(sheet(1, 0), sheet(1 + 1.2e-6, 0)), 1);
}

TEST(RecordXml, DemandRowWrittenAndReadBack)
{
    part_as_number_2d p = part(2400, 0);
    p.width = fraction(600, 3, 8);
    p.quantity = 4;
    p.grain = 255;
    p.allow_rotation = 1;
    p.label.text = u"T\u00fcr";
    p.material.assign_ansi("MDF");
    p.customer.assign_ansi("Ann");
    p.edge_band = cant(my_w_string("ABS"), my_w_string(""), my_w_string("PVC"), my_w_string(""));
    p.edge_band.top_thick = fraction(2);
    p.grinding.right_thick = fraction(0, 1, 16);
    p.useit = 0;
    p.a1 = 45;
    p.source_row = 3;

    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    p.write_xml(row);
    std::string names;
    for (pugi::xml_node child : row.children()) names += std::string(child.name()) + " ";
    // a1, a2, kind and source row are not written. Reading back therefore leaves them at a new
    // record's values.
    EXPECT_EQ(names, "length width quantity grain allow_rotation label material customer "
                     "edge_band grinding useit ");
    // A grain of 255 is written as the signed byte "-1" and read back as 255.
    EXPECT_STREQ(row.child_value("grain"), "-1");
    EXPECT_STREQ(row.child_value("width"), "600 3/8");
    EXPECT_STREQ(row.child_value("useit"), "0");

    part_as_number_2d back;
    back.read_xml(row);
    EXPECT_EQ(back.grain, 255);
    EXPECT_EQ(back.quantity, 4);
    EXPECT_EQ(back.label.text, u"T\u00fcr");
    EXPECT_TRUE(back.width == p.width);
    EXPECT_TRUE(back.edge_band == p.edge_band);
    // Equality ignores edge band thickness, so the thickness round trip is checked on its own.
    EXPECT_TRUE(back.edge_band.top_thick == p.edge_band.top_thick);
    EXPECT_TRUE(back.grinding == p.grinding);
    EXPECT_EQ(back.useit, 0);
    // Not in the file: the fresh record's values.
    EXPECT_DOUBLE_EQ(back.a1, 90.0);
    EXPECT_EQ(back.source_row, -1);
    back.a1 = p.a1;
    EXPECT_TRUE(back == p);
}

TEST(RecordXml, DemandRowOlderLayoutAndDefaults)
{
    pugi::xml_document doc;
    part_as_number_2d p;
    // In this older layout, height fills width and width fills length. Keys that are absent take
    // the defaults.
    p.read_xml(loadRow(doc, "<row><height>600</height><width>2400</width></row>"));
    EXPECT_TRUE(p.length == fraction(2400));
    EXPECT_TRUE(p.width == fraction(600));
    EXPECT_EQ(p.quantity, 1);
    EXPECT_EQ(p.grain, 255);
    EXPECT_EQ(p.allow_rotation, 255);
    EXPECT_EQ(p.useit, 1);

    // Garbage in the children: leading numbers, no failure.
    part_as_number_2d q;
    q.label.assign_ansi("kept");
    q.edge_band.left_name.assign_ansi("kept");
    // Each value reads its leading number: "abc" gives 0, "12 1/0" gives 12, "3 pcs" gives 3, and
    // grain "x" gives 0. useit 7 is a non-zero flag, so it reads 1. The label and edge band are
    // absent from the row and keep what q held.
    q.read_xml(loadRow(doc, "<row><length>abc</length><width>12 1/0</width><quantity>3 pcs</quantity>"
                            "<grain>x</grain><useit>7</useit><customer>C</customer></row>"));
    EXPECT_TRUE(q.length == fraction(0));
    EXPECT_TRUE(q.width == fraction(12));
    EXPECT_EQ(q.quantity, 3);
    EXPECT_EQ(q.grain, 0);
    EXPECT_EQ(q.useit, 1);
    EXPECT_EQ(q.label.text, u"kept");
    EXPECT_EQ(q.customer.text, u"C");
    EXPECT_EQ(q.edge_band.left_name.text, u"kept");
}

TEST(RecordXml, StockRowWrittenAndReadBack)
{
    stock_as_number_2d s = sheet(2800, 2070, "Board");
    s.width = fraction(2070, 1, 2);
    s.price = 12.5;
    s.priority = 2;
    s.grain = 1;
    s.material.assign_ansi("Oak");
    s.trim.set_all(fraction(10));
    s.useit = 1;

    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    s.write_xml(row);
    std::string names;
    for (pugi::xml_node child : row.children()) names += std::string(child.name()) + " ";
    // A stock row writes price and priority, but neither rotation nor customer.
    EXPECT_EQ(names, "length width quantity grain label material trim price priority useit ");

    // Defects follow as one more element; reading a row without it gives none.
    stock_as_number_2d withDefects = s;
    withDefects.defects.resize(2);
    withDefects.defects[1].left = fraction(5, 1, 2);
    withDefects.defects[1].bottom = fraction(30);
    pugi::xml_node row2 = doc.append_child("row");
    withDefects.write_xml(row2);
    // The defects element is written last, and only when the record has defects.
    EXPECT_STREQ(row2.last_child().name(), "defects");
    stock_as_number_2d back2 = withDefects;
    back2.read_xml(row2);
    EXPECT_TRUE(back2.defects == withDefects.defects);
    back2.read_xml(row);
    // Reading a row without a defects element clears the defects the record held before.
    EXPECT_TRUE(back2.defects.empty());
    // price is written in "%lf" form, with six decimals.
    EXPECT_STREQ(row.child_value("price"), "12.500000");

    stock_as_number_2d back;
    back.read_xml(row);
    EXPECT_TRUE(back == s);
    // Stock equality ignores quantity, so the quantity round trip is checked separately.
    EXPECT_EQ(back.quantity, s.quantity);
}

TEST(RecordXml, StockRowOlderLayouts)
{
    pugi::xml_document doc;
    stock_as_number_2d s;
    // In the older stock layout, a flat trim_left child sets the left trim thickness. A missing
    // grain reads 0 here, whereas a part reads 255.
    s.read_xml(loadRow(doc, "<row><height>1000</height><width>2000</width><trim_left>10</trim_left></row>"));
    EXPECT_TRUE(s.length == fraction(2000));
    EXPECT_TRUE(s.width == fraction(1000));
    EXPECT_EQ(s.grain, 0); // a stock row without grain reads 0
    EXPECT_EQ(s.quantity, 1);
    EXPECT_DOUBLE_EQ(s.price, 0);
    EXPECT_EQ(s.useit, 1);
    trim_as_number_2d expected;
    expected.left_thick = fraction(10);
    EXPECT_TRUE(s.trim == expected);

    stock_as_number_2d t;
    // When a trim element is present, it alone sets the trim and the flat trim_left is ignored.
    t.read_xml(loadRow(doc, "<row><trim><top_thick>5</top_thick></trim><trim_left>10</trim_left></row>"));
    trim_as_number_2d onlyTop;
    onlyTop.top_thick = fraction(5);
    EXPECT_TRUE(t.trim == onlyTop); // the row's own trim children are ignored
}

TEST(RecordXml, ArraysOfRows)
{
    parts_array_2d parts;
    parts.resize(2);
    parts.items[0] = part(100, 50, "a");
    parts.items[1] = part(200, 0, "b");
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("demand");
    parts.write_xml(parent);
    parent.append_child("other"); // not a row: skipped

    parts_array_2d back;
    back.resize(7);
    // Reading replaces the array's contents: the seven records from resize give way to the two
    // rows. The child that is not a row is skipped.
    back.read_xml(parent);
    ASSERT_EQ(back.count, 2);
    EXPECT_TRUE(back.items[0] == parts.items[0]);
    EXPECT_TRUE(back.items[1] == parts.items[1]);

    // An element without row children reads as an empty array.
    back.read_xml(doc.append_child("nothing"));
    EXPECT_EQ(back.count, 0);

    stock_array_2d stock;
    stock.resize(1);
    stock.items[0] = sheet(3000, 0, "bar");
    pugi::xml_node sp = doc.append_child("stock");
    stock.write_xml(sp);
    stock_array_2d sback;
    sback.read_xml(sp);
    ASSERT_EQ(sback.count, 1);
    EXPECT_TRUE(sback.items[0] == stock.items[0]);
}

TEST(UserData, Set)
{
    user_data u;
    // The first argument sets source_row and the second sets array_index.
    u.set(4, 11);
    EXPECT_EQ(u.source_row, 4);
    EXPECT_EQ(u.array_index, 11);
}
