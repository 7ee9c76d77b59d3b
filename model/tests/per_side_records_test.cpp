/*
 * Tests the four-sided records for edge bands, trims and grinding: quarter-turn rotation, the
 * turning copy constructor, equality and the XML round trip. The helpers build a cant whose sides
 * all differ and flatten its names and whole thicknesses into one string, so each turn reads as a
 * permutation of "TLBR1234".
 */
#include "model/per_side_records.h"

#include "fraction_builder.h"

#include <gtest/gtest.h>

using modeltest::fraction;

namespace {

// The names T, L, B, R and the thicknesses 1 to 4 make each side's place visible after a turn.
cant bands()
{
    cant c(my_w_string("T"), my_w_string("L"), my_w_string("B"), my_w_string("R"));
    c.top_thick = fraction(1);
    c.left_thick = fraction(2);
    c.bottom_thick = fraction(3);
    c.right_thick = fraction(4);
    return c;
}

// Names and thicknesses of the four sides, top, left, bottom, right.
std::string sides(const cant& c)
{
    std::string s;
    for (const my_w_string* n : {&c.top_name, &c.left_name, &c.bottom_name, &c.right_name})
        s += std::string(n->text.begin(), n->text.end());
    // Only the whole part goes in, so a fractional part does not show in these strings.
    for (const fractional_double* t : {&c.top_thick, &c.left_thick, &c.bottom_thick, &c.right_thick})
        s += std::to_string(int(t->whole));
    return s;
}

std::string sides(const grinding_as_number_2d& g)
{
    std::string s;
    for (const fractional_double* t : {&g.top_thick, &g.left_thick, &g.bottom_thick, &g.right_thick})
        s += std::to_string(int(t->whole));
    return s;
}

} // namespace

TEST(PerSide, RotateMovesEverySideOneStep)
{
    cant c = bands();
    // rotate(1) turns one step and sets the flag to 1.
    c.rotate(1);
    EXPECT_EQ(sides(c), "RTLB4123"); // top takes right, left takes top, ...
    EXPECT_EQ(c.rotated, 1);
    c.rotate_back(1);
    EXPECT_EQ(sides(c), "TLBR1234");
    EXPECT_EQ(c.rotated, 1); // the flag takes the value given, it does not toggle
    // A second rotate_back still turns, giving "LBRT2341", because rotate_back does not check the
    // flag.
    c.rotate_back(1);
    EXPECT_EQ(sides(c), "LBRT2341");
    // Starting from LBRT, one rotate restores TLBR even though the flag is already 1. Four more
    // calls make a full turn back to the start.
    c.rotate(1);
    for (int i = 0; i < 4; ++i) c.rotate(1);
    EXPECT_EQ(sides(c), "TLBR1234");
    EXPECT_EQ(c.rotated, 1);
    // rotate(0) turns nothing and only clears the flag.
    c.rotate(0);
    EXPECT_EQ(sides(c), "TLBR1234");
    EXPECT_EQ(c.rotated, 0);

    grinding_as_number_2d g;
    g.top_thick = fraction(1);
    g.left_thick = fraction(2);
    g.bottom_thick = fraction(3);
    g.right_thick = fraction(4);
    g.rotate(1);
    EXPECT_EQ(sides(g), "4123");
    g.rotate(1);
    EXPECT_EQ(sides(g), "3412"); // no look at the flag: two calls, two steps
    g.rotate_back(1);
    g.rotate_back(1);
    EXPECT_EQ(sides(g), "1234");
    g.rotate(0);
    EXPECT_EQ(g.rotated, 0);
}

TEST(PerSide, TurningCopyConstructor)
{
    const cant source = bands();
    // With 1 the copy is turned one step and flagged. With 0 it is a plain copy.
    EXPECT_EQ(sides(cant(source, 1)), "RTLB4123");
    EXPECT_EQ(cant(source, 1).rotated, 1);
    EXPECT_EQ(sides(cant(source, 0)), "TLBR1234");
    EXPECT_EQ(cant(source, 0).rotated, 0);
    EXPECT_EQ(sides(source), "TLBR1234"); // the source is untouched
}

TEST(PerSide, Equality)
{
    cant a(my_w_string("Oak 2mm"), my_w_string(""), my_w_string(""), my_w_string(""));
    cant b(my_w_string("OAK 2MM"), my_w_string(""), my_w_string(""), my_w_string(""));
    a.top_thick = fraction(2);
    b.top_thick = fraction(0, 1, 2);
    b.rotated = 1;
    // As the test expects, cant equality compares the names without regard to case. It ignores the
    // thicknesses, here 2 against 1/2, and it ignores the flag.
    EXPECT_TRUE(a == b);
    b.left_name.assign_ansi("x");
    EXPECT_TRUE(a != b);

    trim_as_number_2d t1, t2;
    t1.set_all(fraction(10));
    t2.set_all(fraction(10));
    EXPECT_TRUE(t1 == t2);
    t2.bottom_thick = fraction(11);
    EXPECT_TRUE(t1 != t2);
    // Trim thicknesses compare with a tolerance, so 10 0/1 plus 5e-7 still equals 10.
    t2.bottom_thick = fraction(10, 0, 1);
    t2.bottom_thick.whole += 5e-7;
    EXPECT_TRUE(t1 == t2);

    grinding_as_number_2d g1, g2;
    g2.rotated = 1;
    // Grinding equality ignores the flag but not the thicknesses.
    EXPECT_TRUE(g1 == g2);
    g2.right_thick = fraction(0, 1, 4);
    EXPECT_FALSE(g1 == g2);
}

TEST(PerSide, XmlWrittenAndReadBack)
{
    pugi::xml_document doc;
    cant c;
    c.top_name.text = u"Eiche";
    c.top_thick = fraction(2, 1, 2);
    c.rotated = 1;
    pugi::xml_node e = doc.append_child("edge_band");
    // write_xml writes each side's name and then its thickness, the thickness as text such as "2
    // 1/2". It writes nothing for the flag.
    c.write_xml(e);

    // Children in the documented order, values as text, no flag.
    std::string names;
    for (pugi::xml_node child : e.children()) names += std::string(child.name()) + " ";
    EXPECT_EQ(names, "top_name top_thick left_name left_thick bottom_name bottom_thick "
                     "right_name right_thick ");
    EXPECT_STREQ(e.child_value("top_thick"), "2 1/2");
    EXPECT_FALSE(e.first_attribute());

    cant back;
    back.read_xml(e);
    EXPECT_TRUE(back == c);
    EXPECT_TRUE(back.top_thick == c.top_thick);
    // The flag is not stored, so back keeps the 0 it was built with.
    EXPECT_EQ(back.rotated, 0);

    trim_as_number_2d t;
    t.set_all(fraction(0.125));
    t.left_thick = fraction(3, 3, 8);
    pugi::xml_node te = doc.append_child("trim");
    t.write_xml(te);
    trim_as_number_2d tb;
    tb.read_xml(te);
    EXPECT_TRUE(tb == t);

    grinding_as_number_2d g;
    g.bottom_thick = fraction(1, 1, 16);
    pugi::xml_node ge = doc.append_child("grinding");
    g.write_xml(ge);
    grinding_as_number_2d gb;
    gb.rotated = 1;
    gb.read_xml(ge);
    EXPECT_TRUE(gb == g);
    EXPECT_EQ(gb.rotated, 1); // reading never changes the flag
}

TEST(PerSide, ReadingMissingChildren)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<empty/><partial><left_thick>1 1/4</left_thick>"
                                "<top_name>New</top_name></partial>"));
    cant c = bands();
    c.read_xml(doc.child("empty"));
    EXPECT_EQ(sides(c), "TLBR0000"); // thicknesses 0, names as they were

    c = bands();
    c.read_xml(doc.child("partial"));
    EXPECT_EQ(c.top_name.text, u"New");
    EXPECT_EQ(c.left_name.text, u"L");
    EXPECT_DOUBLE_EQ(FractionToDouble(c.left_thick), 1.25);
    // top_thick was 1 before the read and is absent from this element, so it also reads 0.
    EXPECT_DOUBLE_EQ(FractionToDouble(c.top_thick), 0);

    trim_as_number_2d t;
    t.set_all(fraction(5));
    t.read_xml(doc.child("empty"));
    // A trim read from an empty element equals a default-built trim, not the 5 it held before.
    EXPECT_TRUE(t == trim_as_number_2d());
}
