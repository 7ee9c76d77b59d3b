/*
 * Tests the pugixml reading and writing of label settings, history rows, history arrays and
 * project extras. The label's fields are listed once in kLabel and checked through
 * fieldtable::expectAll; the other tests build nodes by hand to pin child order, how loose numbers
 * are read, what happens when children are missing, and how arrays replace their contents. Text
 * passes through modeltest::wide and utf8, so non-ASCII text is checked both ways.
 */
#include "model/history_records.h"
#include "model/project_extras.h"

#include "field_table.h"

#include "fraction_builder.h"
#include "wide_text.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using fieldtable::Field;
using K = fieldtable::Kind;

using modeltest::fraction;
using modeltest::utf8;
using modeltest::wide;

namespace {

using L = adhesive_label;

// Children in the order written: key, member, kind, constructor default,
// reader default, and a test value (none for flags and byte codes, which are
// tested with 0 and 1).
const std::vector<Field<L>> kLabel = {
    {"font_size", &L::font_size, K::Int, "10", "10", "12"},
    {"font_bold", &L::font_bold, K::Flag, "0", "0"},
    {"font_italic", &L::font_italic, K::Flag, "0", "0"},
    {"paper_top_margin_percent", &L::paper_top_margin_percent, K::Int, "0", "0", "5"},
    {"paper_left_margin_percent", &L::paper_left_margin_percent, K::Int, "0", "0", "6"},
    {"paper_bottom_margin_percent", &L::paper_bottom_margin_percent, K::Int, "0", "0", "7"},
    {"paper_right_margin_percent", &L::paper_right_margin_percent, K::Int, "0", "0", "8"},
    {"label_margin_percent", &L::label_margin_percent, K::Int, "1", "0", "2"},
    {"num_rows", &L::num_rows, K::Int, "8", "8", "10"},
    {"num_cols", &L::num_cols, K::Int, "3", "3", "4"},
    {"distance_between_rows", &L::distance_between_rows, K::Int, "10", "0", "15"},
    {"show_company", &L::show_company, K::Flag, "1", "1"},
    {"show_customer", &L::show_customer, K::Flag, "1", "1"},
    {"show_label", &L::show_label, K::Flag, "1", "1"},
    {"show_size", &L::show_size, K::Flag, "1", "1"},
    {"show_edge_band", &L::show_edge_band, K::Flag, "1", "1"},
    {"show_material", &L::show_material, K::Flag, "1", "1"},
    {"show_date", &L::show_date, K::Flag, "1", "1"},
    {"show_custom_text1", &L::show_custom_text1, K::Flag, "1", "1"},
    {"print_1d", &L::print_1d, K::Flag, "0", "0"},
    {"print_2d", &L::print_2d, K::Flag, "1", "0"},
    {"text1", &L::text1, K::Text, "", "", "Handle with care \xD0\x94"},
    {"font_name", &L::font_name, K::Text, "Times New Roman", "Times New Roman", "Arial"},
};

} // namespace

TEST(AdhesiveLabel, FieldTable)
{
    // Three rows list different constructor and reader defaults: label_margin_percent 1 and 0,
    // distance_between_rows 10 and 0, print_2d 1 and 0.
    fieldtable::expectAll(kLabel);
}

TEST(AdhesiveLabel, NumbersAndFlagsReadTheirLeadingInteger)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("demand_labels");
    e.append_child("show_date").text().set("5");
    e.append_child("num_rows").text().set("12 rows");
    e.append_child("num_cols").text().set("four");
    e.append_child("font_size").text().set(" -3");
    L label;
    // Each number takes the leading integer of its child's text: '5' as a flag becomes 1, '12
    // rows' gives 12, 'four' has no leading digits and gives 0, and ' -3' skips the blank and
    // keeps the sign.
    label.read_xml(e);
    EXPECT_EQ(label.show_date, 1);
    EXPECT_EQ(label.num_rows, 12);
    EXPECT_EQ(label.num_cols, 0);
    EXPECT_EQ(label.font_size, -3);
}

TEST(HistoryRow, WritesChildrenInOrderAndReadsThemBack)
{
    what_to_save_to_history_2d row;
    row.time = wide("2024-03-01 10:15");
    row.material = wide("Фанера 18"); // survives UTF-8 both ways
    row.total_used_area = fraction(12, 3, 4);
    row.garbage_waste = fraction(0.125);
    row.filename = wide("kitchen");
    row.comment = wide("first batch");
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("row");
    // Children come out in a fixed order, not the order the fields were set: the shared texts
    // first and the sizes last, each size in the file form, as '12 3/4' shows.
    EXPECT_TRUE(row.write_xml(e));
    EXPECT_EQ(fieldtable::childNames(e), (std::vector<std::string>{"time", "material", "filename", "comment",
                                                                   "total_used_area", "garbage_waste"}));
    EXPECT_STREQ(e.child_value("total_used_area"), "12 3/4");

    what_to_save_to_history_2d back;
    // Reading back gives equal texts and sizes; == compares parts, so the decimal 0.125 must come
    // back as a decimal, not as 1/8.
    EXPECT_TRUE(back.read_xml(e));
    EXPECT_EQ(utf8(back.time), "2024-03-01 10:15");
    EXPECT_EQ(utf8(back.material), "Фанера 18");
    EXPECT_EQ(back.total_used_area, row.total_used_area);
    EXPECT_EQ(back.garbage_waste, row.garbage_waste);
    EXPECT_EQ(utf8(back.filename), "kitchen");
    EXPECT_EQ(utf8(back.comment), "first batch");

    what_to_save_to_history_1d bar;
    bar.material = wide("Steel 40x40");
    bar.total_used_length = fraction(6000);
    bar.garbage_waste = fraction(12, 1, 2);
    pugi::xml_node b = doc.append_child("row");
    // The 1D row writes the same shared children, with a length in place of an area.
    EXPECT_TRUE(bar.write_xml(b));
    EXPECT_EQ(fieldtable::childNames(b), (std::vector<std::string>{"time", "material", "filename", "comment",
                                                                   "total_used_length", "garbage_waste"}));
    what_to_save_to_history_1d barBack;
    EXPECT_TRUE(barBack.read_xml(b));
    EXPECT_EQ(utf8(barBack.material), "Steel 40x40");
    EXPECT_EQ(barBack.total_used_length, bar.total_used_length);
    EXPECT_EQ(barBack.garbage_waste, bar.garbage_waste);
}

TEST(HistoryRow, MissingTextsAreKeptAndMissingSizesAreZero)
{
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("row");
    e.append_child("comment").text().set("checked");

    what_to_save_to_history_2d fresh;
    // Only the comment child is present; the freshly built row keeps empty time, material and
    // filename.
    fresh.read_xml(e);
    EXPECT_EQ(utf8(fresh.comment), "checked");
    EXPECT_TRUE(fresh.time.empty() && fresh.material.empty() && fresh.filename.empty());

    what_to_save_to_history_1d filled;
    filled.material = wide("Oak");
    filled.total_used_length = fraction(9);
    filled.garbage_waste = fraction(3);
    // On a filled row the material survives its missing child while both sizes are set to 0, so
    // absent texts and absent sizes are handled differently.
    filled.read_xml(e);
    EXPECT_EQ(utf8(filled.material), "Oak");
    EXPECT_EQ(filled.total_used_length, fraction(0));
    EXPECT_EQ(filled.garbage_waste, fraction(0));
}

TEST(HistoryArray, ReadsOnlyRowChildrenInDocumentOrder)
{
    pugi::xml_document doc;
    pugi::xml_node history = doc.append_child("history");
    const char* names[] = {"A", "B", "C"};
    for (const char* n : names) {
        // A non-row sibling before each row must be skipped.
        history.append_child("note").text().set("skip me");
        pugi::xml_node row = history.append_child("row");
        row.append_child("material").text().set(n);
        row.append_child("total_used_area").text().set("2 1/2");
    }

    what_to_save_to_history_2d_array rows;
    rows.resize(5); // replaced, not added to
    // Only the three row children are taken, in order, and the five items made by resize are
    // dropped rather than kept in front.
    ASSERT_TRUE(rows.read_xml(history));
    ASSERT_EQ(rows.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(utf8(rows.items[i].material), names[i]);
        EXPECT_EQ(rows.items[i].total_used_area, fraction(2, 1, 2));
    }

    // Written back, the same three rows come out; a copy is independent.
    what_to_save_to_history_2d_array copy = rows;
    // Clearing the original frees its items and sets the pointer to null, while the copy still
    // writes all three rows, so the copy owns separate storage.
    rows.clear();
    EXPECT_EQ(rows.items, nullptr);
    pugi::xml_document out;
    pugi::xml_node h = out.append_child("history");
    ASSERT_TRUE(copy.write_xml(h));
    EXPECT_EQ(fieldtable::childNames(h), (std::vector<std::string>{"row", "row", "row"}));
    what_to_save_to_history_1d_array bars;
    // A 2D write is read by the 1D array: the row children are shared, so material 'C' arrives in
    // the third item.
    ASSERT_TRUE(bars.read_xml(h));
    EXPECT_EQ(bars.count, 3);
    EXPECT_EQ(utf8(bars.items[2].material), "C");

    pugi::xml_document empty;
    // An empty history gives count 0 and a null items pointer; a null node is also accepted, with
    // count 0.
    ASSERT_TRUE(bars.read_xml(empty.append_child("history")));
    EXPECT_EQ(bars.count, 0);
    EXPECT_EQ(bars.items, nullptr);
    ASSERT_TRUE(bars.read_xml(pugi::xml_node()));
    EXPECT_EQ(bars.count, 0);
}

TEST(ExtraParams, WritesTheFourTextsInOrder)
{
    extra_params p;
    p.demand_file_name = wide("/home/ana/Sawrill/kitchen.xml");
    p.inventory_file_name = wide("/home/ana/Sawrill/stock2d.xml");
    p.version = wide("5.9");
    p.working_dir = wide("/home/ana/Sawrill/");
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("project");
    // The four texts are written as plain children in a fixed order, the trailing separator of
    // working_dir kept as given.
    EXPECT_TRUE(p.write_xml(e));
    EXPECT_EQ(fieldtable::childNames(e),
              (std::vector<std::string>{"demand_file_name", "inventory_file_name", "version", "working_dir"}));
    EXPECT_STREQ(e.child_value("inventory_file_name"), "/home/ana/Sawrill/stock2d.xml");
    EXPECT_STREQ(e.child_value("working_dir"), "/home/ana/Sawrill/");
}
