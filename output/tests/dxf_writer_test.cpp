/*
 * Tests the DXF shape writer on its own: the fixed sections and tables around the entities, the
 * handles it gives out, its number formatting and its file output. Expected text is written
 * compactly as "code value" lines, turned into the file's CR LF layout by crlf, then compared byte
 * for byte with the stretch of output that between cuts out. Entities come out grouped by kind,
 * polylines then circles then texts, whatever the order of adding, and take handles from 0x292 in
 * that written order. Tests that switch the decimal separator or the C locale set both back before
 * comparing.
 */
#include "output/dxf_writer.h"

#include "output/tests/dxf_test_reader.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using dxftest::Group;

// "code value" lines to the file's CR LF layout.
std::string crlf(std::string_view compact)
{
    // Each non-empty line becomes the text before its first space, a break, the text after it and
    // a break; a line with no space gets an empty value line, and blank lines such as the one
    // after the raw string's opening are skipped.
    std::string out;
    while (!compact.empty()) {
        const size_t end = compact.find('\n');
        const std::string_view line = compact.substr(0, end);
        compact.remove_prefix(end == std::string_view::npos ? compact.size() : end + 1);
        if (line.empty()) continue;
        const size_t blank = line.find(' ');
        out.append(line.substr(0, blank)).append("\r\n");
        if (blank != std::string_view::npos) out.append(line.substr(blank + 1));
        out.append("\r\n");
    }
    return out;
}

std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    // The result runs from the start of `from` through the end of the first `to` after it, so both
    // markers are included; "<no start>" and "<no end>" make a failed match show up in the
    // comparison.
    const size_t a = text.find(from);
    if (a == std::string::npos) return "<no start>";
    const size_t b = text.find(to, a + from.size());
    if (b == std::string::npos) return "<no end>";
    return text.substr(a, b + to.size() - a);
}

unsigned long hex(const std::string& s)
{
    // Handles are hexadecimal text; strtoul gives 0 for one it cannot read.
    return std::strtoul(s.c_str(), nullptr, 16);
}

TEST(DxfWriter, EmptyWriterWritesACompleteWellFormedFile)
{
    TDXFShapeWriter writer;
    // Extents only, with no entity added, so ENTITIES must be present and empty.
    writer.SetBounds(0, 0, 100, 50);
    const std::string text = writer.ToDxfText();

    bool wellFormed = false;
    const auto groups = dxftest::readGroups(text, &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_GE(text.size(), 5u);
    // The final "EOF" has no break after it, which readGroups also requires of a well-formed file.
    EXPECT_EQ(text.substr(text.size() - 5), "\r\nEOF");
    EXPECT_EQ(text.substr(0, 9), "0\r\nSECTIO");

    EXPECT_EQ(dxftest::sections(groups),
              (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_TRUE(dxftest::entities(groups).empty());
    EXPECT_EQ(dxftest::headerValue(groups, "$ACADVER"), "AC1015");
    EXPECT_EQ(dxftest::headerValue(groups, "$DWGCODEPAGE"), "ANSI_1250");
    EXPECT_EQ(dxftest::headerValue(groups, "$HANDSEED"), "1000");
    EXPECT_EQ(dxftest::headerValue(groups, "$INSUNITS"), "4");
    EXPECT_EQ(dxftest::headerValue(groups, "$EXTNAMES"), "1");
    EXPECT_EQ(groups.back().code, 0);
    EXPECT_EQ(groups.back().value, "EOF");

    // The viewport table comes first in TABLES; the tables and the layer
    // "0" are all there.
    const auto tables = dxftest::sectionItems(groups, "TABLES");
    ASSERT_FALSE(tables.empty());
    EXPECT_EQ(tables[0].kind, "TABLE");
    EXPECT_EQ(tables[0].value(2), "VPORT");
    std::vector<std::string> tableNames;
    for (const auto& item : tables)
        if (item.kind == "TABLE") tableNames.push_back(item.value(2));
    EXPECT_EQ(tableNames, (std::vector<std::string>{"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS",
                                                    "APPID", "DIMSTYLE", "BLOCK_RECORD"}));
    bool layerZero = false;
    // If several LAYER records are named "0", the last one decides; its colour group 62 must be 7.
    for (const auto& item : tables)
        if (item.kind == "LAYER" && item.value(2) == "0") layerZero = item.value(62) == "7";
    EXPECT_TRUE(layerZero);
}

// Every fixed handle is unique and below the first entity's, and every
// reference to a handle names one the file defines.
TEST(DxfWriter, FixedHandlesAreUniqueBelowTheEntitiesAndResolve)
{
    // One rectangle, so exactly one handle may equal kFirstEntityHandle.
    TDXFShapeWriter writer;
    writer.AddRectangle("0", 0, 0, 1, 1);
    writer.SetBounds(0, 0, 1, 1);
    const auto groups = dxftest::readGroups(writer.ToDxfText());

    std::set<unsigned long> defined;
    bool inHeader = true;
    for (size_t i = 0; i < groups.size(); ++i) {
        // Group 5 also carries the $HANDSEED value inside HEADER, so counting starts after the
        // first ENDSEC.
        if (groups[i].code == 0 && groups[i].value == "ENDSEC") inHeader = false;
        if (inHeader) continue; // $HANDSEED uses group 5 too
        // Groups 5 and 105 define handles; insert returning false means the handle was already
        // seen.
        if (groups[i].code == 5 || groups[i].code == 105) {
            const unsigned long h = hex(groups[i].value);
            EXPECT_TRUE(defined.insert(h).second) << "handle " << groups[i].value << " twice";
            if (h != TDXFShapeWriter::kFirstEntityHandle) {
                EXPECT_LT(h, TDXFShapeWriter::kFirstEntityHandle) << groups[i].value;
            }
        }
    }
    for (const Group& g : groups) {
        // Groups 330, 340, 350 and 390 refer to handles; a value of "0" is skipped rather than
        // looked up.
        if (g.code != 330 && g.code != 340 && g.code != 350 && g.code != 390) continue;
        if (g.value == "0") continue;
        EXPECT_TRUE(defined.count(hex(g.value))) << "group " << g.code << " refers to " << g.value;
    }
}

TEST(DxfWriter, ViewportFollowsTheExtentsByteForByte)
{
    TDXFShapeWriter writer;
    // Extents of 2800 x 2070; in the expected table group 40 matches 2070 × 1.2 = 2484 and group
    // 41 matches 2800 / 2070 = 1.352657.
    writer.SetBounds(0, 0, 2800, 2070);
    const std::string text = writer.ToDxfText();
    const std::string expected = crlf(R"(
0 TABLE
2 VPORT
5 8
330 0
100 AcDbSymbolTable
70 1
0 VPORT
5 EA
330 8
100 AcDbSymbolTableRecord
100 AcDbViewportTableRecord
2 *Active
70 0
10 0.0
20 0.0
11 1.0
21 1.0
12 0.0
22 0.0
13 0.0
23 0.0
14 10.0
24 10.0
15 10.0
25 10.0
16 0.0
26 0.0
36 1.0
17 1333.333333
27 985.714286
37 0.0
40 2484.000000
41 1.352657
42 50.0
43 0.0
44 0.0
50 0.0
51 0.0
71 0
72 1000
73 1
74 3
75 0
76 1
77 0
78 0
281 0
65 1
110 0.0
120 0.0
130 0.0
111 1.0
121 0.0
131 0.0
112 0.0
122 1.0
132 0.0
79 0
146 0.0
1001 ACAD_NAV_VCDISPLAY
1070 3
0 ENDTAB
)");
    // The VPORT table, cut from its opening groups through ENDTAB and the break after it.
    EXPECT_EQ(between(text, "0\r\nTABLE\r\n2\r\nVPORT", "ENDTAB\r\n"), expected);
    // The viewport table opens the TABLES section.
    EXPECT_NE(text.find("0\r\nSECTION\r\n2\r\nTABLES\r\n" + expected), std::string::npos);
}

TEST(DxfWriter, EntitiesAreWrittenByteForByte)
{
    TDXFShapeWriter writer;
    // The text is added first and the rectangle last, so the expected order below shows the writer
    // regrouping them. AddText's fifth argument lands in group 62 and its last three in groups 40,
    // 41 and 50.
    writer.AddText("0", "2800x2070", 1400, 2118, 0, 40, 2070, 0);
    // A circle on its own layer "Holes", radius 3 in group 40 and colour 1 in group 62.
    writer.AddCircle("Holes", 10.5, 20.25, 3, 1);
    // AddRectangle(layer, x1, y1, x2, y2) writes (x1, y1), (x1, y2), (x2, y2), (x2, y1): here (0,
    // 2070), (0, 0), (2800, 0), (2800, 2070).
    writer.AddRectangle("0", 0, 2070, 2800, 0);
    writer.SetBounds(0, 0, 2800, 2070);
    const std::string text = writer.ToDxfText();

    // Polylines first, then circles, then texts, whatever the order of adding.
    const std::string expected = crlf(R"(
0 SECTION
2 ENTITIES
0 LWPOLYLINE
5 292
8 0
62 0
370 -1
6 BYLAYER
100 AcDbEntity
100 AcDbPolyline
90 4
70 1
10 0.000000
20 2070.000000
30 0.000000
42 0.000000
10 0.000000
20 0.000000
30 0.000000
42 0.000000
10 2800.000000
20 0.000000
30 0.000000
42 0.000000
10 2800.000000
20 2070.000000
30 0.000000
42 0.000000
0 CIRCLE
5 293
100 AcDbEntity
100 AcDbCircle
8 Holes
62 1
370 -1
6 BYLAYER
10 10.500000
20 20.250000
30 0.0
40 3.000000
0 MTEXT
5 294
100 AcDbEntity
100 AcDbMText
8 0
62 0
370 -1
6 BYLAYER
10 1400.000000
20 2118.000000
30 0.0
40 40.000000
41 2070.000000
71 5
72 1
1 2800x2070
50 0.000000
0 ENDSEC
)");
    EXPECT_EQ(between(text, "0\r\nSECTION\r\n2\r\nENTITIES", "ENDSEC\r\n"), expected);
}

TEST(DxfTestReader, RefusesTextAnchorsOutsideTheirKindsValues)
{
    // Wraps one entity in a minimal ENTITIES section and counts what invalidValues finds in it.
    auto faultsOf = [](const std::string& entity) {
        std::vector<std::string> faults;
        dxftest::entities(dxftest::readGroups(crlf("\n0 SECTION\n2 ENTITIES\n" + entity + "0 ENDSEC\n0 EOF")),
                          &faults);
        return faults.size();
    };
    EXPECT_EQ(faultsOf("0 MTEXT\n71 5\n72 1\n"), 0u);
    // 71 = 0 is below 1 to 9, one fault; 71 = 10 together with 72 = 2 breaks both groups, two
    // faults.
    EXPECT_EQ(faultsOf("0 MTEXT\n71 0\n72 1\n"), 1u);
    EXPECT_EQ(faultsOf("0 MTEXT\n71 10\n72 2\n"), 2u);
    EXPECT_EQ(faultsOf("0 MTEXT\n72 1\n"), 1u); // no attachment at all
    EXPECT_EQ(faultsOf("0 TEXT\n71 0\n72 1\n73 2\n"), 0u);
    // A TEXT with generation 5, alignment 6 and a non-number: one fault for each group.
    EXPECT_EQ(faultsOf("0 TEXT\n71 5\n72 6\n73 x\n"), 3u);
}

TEST(DxfWriter, HandlesCountOnAcrossAllKinds)
{
    TDXFShapeWriter writer;
    // Texts are added first, then rectangles, then circles, the reverse of the written order.
    for (int i = 0; i < 6; ++i) writer.AddText("0", "t", i, 0, 0, 1, 1, 0);
    for (int i = 0; i < 5; ++i) writer.AddRectangle("0", i, 0, i + 1, 1);
    for (int i = 0; i < 4; ++i) writer.AddCircle("0", i, 0, 1, 0);
    writer.SetBounds(0, 0, 10, 1);
    std::vector<std::string> faults;
    const auto items = dxftest::entities(dxftest::readGroups(writer.ToDxfText()), &faults);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    ASSERT_EQ(items.size(), 15u);
    std::vector<std::string> handles, kinds;
    for (const auto& e : items) {
        handles.push_back(e.value(5));
        kinds.push_back(e.kind);
    }
    // Fifteen handles in written order, 0x292 to 0x2a0, as lower-case hexadecimal.
    EXPECT_EQ(handles, (std::vector<std::string>{"292", "293", "294", "295", "296", "297", "298", "299",
                                                 "29a", "29b", "29c", "29d", "29e", "29f", "2a0"}));
    // Written order puts the five polylines at 0 to 4, the four circles at 5 to 8 and the six
    // texts at 9 to 14.
    EXPECT_EQ(kinds[4], "LWPOLYLINE");
    EXPECT_EQ(kinds[5], "CIRCLE");
    EXPECT_EQ(kinds[8], "CIRCLE");
    EXPECT_EQ(kinds[9], "MTEXT");
    // The last text written is the last one added, the one at x = 5.
    EXPECT_EQ(items[14].number(10), 5.0); // the texts keep their order
}

TEST(DxfWriter, HandseedRisesOnlyPastTheLastEntity)
{
    TDXFShapeWriter writer;
    // 0x1000 - 0x292 = 3438 circles take handles 0x292 to 0xfff, so the seed 0x1000 already lies
    // past them and matches an empty file.
    const int count = 0x1000 - 0x292; // the last handle is 0xfff
    for (int i = 0; i < count; ++i) writer.AddCircle("0", i, 0, 1, 0);
    writer.SetBounds(0, 0, 1, 1);
    EXPECT_EQ(dxftest::headerValue(dxftest::readGroups(writer.ToDxfText()), "$HANDSEED"), "1000");
    writer.AddCircle("0", 0, 0, 1, 0); // handle 1000
    writer.AddCircle("0", 0, 0, 1, 0); // handle 1001
    const auto groups = dxftest::readGroups(writer.ToDxfText());
    // With the last handle at 0x1001 the seed becomes one past it.
    EXPECT_EQ(dxftest::headerValue(groups, "$HANDSEED"), "1002");
    EXPECT_EQ(dxftest::entities(groups).back().value(5), "1001");
}

TEST(DxfWriter, BulgeComesFromTheAngleAndTheDirection)
{
    TDXFShapeWriter writer;
    writer.AddRectangle("0", 0, 0, 10, 10);
    // Sets bulge angles directly on the rectangle's stored vertices.
    auto* polygon = static_cast<TDXFPolygon*>(writer.polygons().head->data);
    static_cast<dxf_info*>(polygon->GetAt(0))->bulge_angle = 90.0;
    auto* reversed = static_cast<dxf_info*>(polygon->GetAt(1));
    reversed->bulge_angle = 180.0;
    reversed->reverse = 1;
    static_cast<dxf_info*>(polygon->GetAt(2))->bulge_angle = 1e-7; // within the tolerance
    writer.SetBounds(0, 0, 10, 10);
    const auto items = dxftest::entities(dxftest::readGroups(writer.ToDxfText()));
    ASSERT_EQ(items.size(), 1u);
    // Each bulge matches tan(angle / 4): 90 gives tan 22.5° = 0.414214, 180 gives 1 and the
    // reverse flag negates it to -1, 1e-7 comes out as 0, and the untouched fourth vertex stays 0.
    EXPECT_EQ(items[0].values(42),
              (std::vector<std::string>{"0.414214", "-1.000000", "0.000000", "0.000000"}));
}

TEST(DxfWriter, CommaLocaleDoesNotChangeTheFile)
{
    // Builds the same entities in a fresh writer each time, with fractional values in every kind.
    auto build = [] {
        TDXFShapeWriter writer;
        writer.AddRectangle("0", 0.5, 1.25, 2800.125, 2070.75);
        writer.AddCircle("0", 1.5, 2.5, 0.75, 0);
        writer.AddText("0", "1.5x2.5", 1.5, 2.5, 0, 0.25, 2070.75, 12.5);
        writer.SetBounds(0, 0, 2800.125, 2070.75);
        return writer.ToDxfText();
    };
    const std::string plain = build();
    // Shows the plain build uses a point, so the equality below compares against point-formatted
    // text.
    ASSERT_NE(plain.find("2800.125000"), std::string::npos);

    platform::setDecimalSeparator(',');
    // Switches both the program's separator and the C locale; the first locale name the system
    // accepts is used, and if none exists only the separator changes.
    const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ro_RO.UTF-8"})
        if (std::setlocale(LC_ALL, name)) break;
    const std::string comma = build();
    // Both are restored before the comparison, so a failing check leaves neither setting changed
    // for later tests.
    std::setlocale(LC_ALL, oldLocale.c_str());
    platform::setDecimalSeparator('.');
    EXPECT_EQ(comma, plain);
}

TEST(DxfWriter, StringsGoIntoTheFileUnchanged)
{
    TDXFShapeWriter writer;
    // Raw 8-bit bytes for the layer and the text, which must reach the file unchanged; the fifth
    // argument, 3, must appear in group 62.
    const std::string layer = "Pl\xe1\x9ei";  // 8-bit bytes of the caller's code page
    const std::string label = "M\xf6""bel 1/2";
    writer.AddText(layer, label, 0, 0, 3, 1, 1, 0);
    writer.SetBounds(0, 0, 1, 1);
    const auto items = dxftest::entities(dxftest::readGroups(writer.ToDxfText()));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].value(8), layer);
    EXPECT_EQ(items[0].value(1), label);
    EXPECT_EQ(items[0].value(62), "3");
}

TEST(DxfWriter, ClearEmptiesTheWriterAndAFlatExtentWritesNoNan)
{
    TDXFShapeWriter writer;
    writer.AddRectangle("0", 0, 0, 1, 1);
    writer.AddCircle("0", 0, 0, 1, 0);
    writer.AddText("0", "a", 0, 0, 0, 1, 1, 0);
    writer.Clear();
    EXPECT_EQ(writer.polygons().count + writer.circles().count + writer.texts().count, 0);
    // Extents never set: a usable view, never "nan" or "inf".
    const std::string text = writer.ToDxfText();
    EXPECT_TRUE(dxftest::entities(dxftest::readGroups(text)).empty());
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    // Adding after Clear works as in a fresh writer.
    writer.AddRectangle("0", 0, 0, 1, 1); // the writer is usable again
    EXPECT_EQ(dxftest::entities(dxftest::readGroups(writer.ToDxfText())).size(), 1u);
}

TEST(DxfWriter, SaveToFileWritesTheBytesAndReportsFailure)
{
    platform::test::TempHome home;
    TDXFShapeWriter writer;
    writer.AddRectangle("0", 0, 10, 20, 0);
    writer.SetBounds(0, 0, 20, 10);

    const std::string path = home.file("plan \xc8\x99.dxf"); // a non-ASCII name
    // A file already stands at the path, so the save must replace it.
    ASSERT_TRUE(platform::writeFileAtomic(path, "old"));
    EXPECT_TRUE(writer.SaveToFile(path));
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    // The saved bytes are exactly the text ToDxfText gives.
    EXPECT_EQ(bytes, writer.ToDxfText());

    // A folder that does not exist and an empty path both fail without creating anything.
    const std::string missing = home.file("no such folder/plan.dxf");
    EXPECT_FALSE(writer.SaveToFile(missing));
    EXPECT_FALSE(platform::fileExists(missing));
    EXPECT_FALSE(writer.SaveToFile(""));
    // Only the one saved file remains in the folder, so no failed save left a stray file.
    EXPECT_EQ(platform::listFiles(home.path()), (std::vector<std::string>{"plan \xc8\x99.dxf"}));
}

} // namespace
