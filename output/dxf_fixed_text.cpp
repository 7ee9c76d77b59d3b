/*
 * Keeps the constant parts of a DXF file in a compact form, one "code value" pair per line, and
 * expands each into the two-line group layout on the first call of its accessor. Each accessor
 * returns a reference to a function-local static, built once (thread-safely, as C++ guarantees for
 * such statics) and kept until the program ends. The writer concatenates them in a fixed order,
 * putting its own seed value, viewport table and entities in the gaps between them. Two accessors
 * trim the last line break: one leaves the seed's code line open, the other makes the file end
 * right after EOF.
 */
#include "output/dxf_fixed_text.h"

#include <string_view>

namespace dxf {

namespace {

// The fixed text is kept one group per line, "code value", which reads far
// better than two lines per group; expand() turns it into the file's layout.
std::string expand(std::string_view compact)
{
    // A compact line "code value\n" expands to "code\nvalue\n", the same length, so the quarter
    // extra is only headroom for lines with no space, which each grow by one byte.
    std::string out;
    out.reserve(compact.size() + compact.size() / 4);
    while (!compact.empty()) {
        // On the last line find gives npos: substr then takes the rest and the whole remainder is
        // removed, which ends the loop.
        const size_t end = compact.find('\n');
        std::string_view line = compact.substr(0, end);
        compact.remove_prefix(end == std::string_view::npos ? compact.size() : end + 1);
        // Each raw literal begins with a line break straight after its opening delimiter; without
        // this skip that empty first line would become an empty code and an empty value.
        if (line.empty()) continue;
        // Only the first space splits, so a value keeps its own spaces ("ObjectDBX Classes",
        // "Solid line"); a pair written as "1 " gives code "1" and an empty value line, which is
        // how the fixed text writes empty strings.
        const size_t blank = line.find(' ');
        out.append(line.substr(0, blank));
        out.push_back('\n');
        if (blank != std::string_view::npos) out.append(line.substr(blank + 1));
        out.push_back('\n');
    }
    return out;
}

// Ends on "9 $HANDSEED" and a bare "5 " with no line break, which expand turns into "5\n\n". The
// extents and limits here are fixed text: SetBounds on the writer only reaches its viewport table,
// not these header values.
constexpr std::string_view kHeaderBeforeHandseed = R"(
0 SECTION
2 HEADER
9 $ACADVER
1 AC1015
9 $ACADMAINTVER
70 20
9 $DWGCODEPAGE
3 ANSI_1250
9 $INSBASE
10 0.0
20 0.0
30 0.0
9 $EXTMIN
10 2356.560278427558
20 914.513448966437
30 0.0
9 $EXTMAX
10 4917.959093983884
20 2012.608655241562
30 0.0
9 $LIMMIN
10 0.0
20 0.0
9 $LIMMAX
10 420.0
20 297.0
9 $ORTHOMODE
70 0
9 $REGENMODE
70 1
9 $FILLMODE
70 1
9 $QTEXTMODE
70 0
9 $MIRRTEXT
70 0
9 $LTSCALE
40 1.0
9 $ATTMODE
70 1
9 $TEXTSIZE
40 2.5
9 $TRACEWID
40 1.0
9 $TEXTSTYLE
7 Standard
9 $CLAYER
8 0
9 $CELTYPE
6 ByLayer
9 $CECOLOR
62 256
9 $CELTSCALE
40 1.0
9 $DISPSILH
70 0
9 $DIMSCALE
40 1.0
9 $DIMASZ
40 2.5
9 $DIMEXO
40 0.625
9 $DIMDLI
40 3.75
9 $DIMRND
40 0.0
9 $DIMDLE
40 0.0
9 $DIMEXE
40 1.25
9 $DIMTP
40 0.0
9 $DIMTM
40 0.0
9 $DIMTXT
40 2.5
9 $DIMCEN
40 2.5
9 $DIMTSZ
40 0.0
9 $DIMTOL
70 0
9 $DIMLIM
70 0
9 $DIMTIH
70 0
9 $DIMTOH
70 0
9 $DIMSE1
70 0
9 $DIMSE2
70 0
9 $DIMTAD
70 1
9 $DIMZIN
70 8
9 $DIMBLK
1 
9 $DIMASO
70 1
9 $DIMSHO
70 1
9 $DIMPOST
1 
9 $DIMAPOST
1 
9 $DIMALT
70 0
9 $DIMALTD
70 3
9 $DIMALTF
40 0.0394
9 $DIMLFAC
40 1.0
9 $DIMTOFL
70 1
9 $DIMTVP
40 0.0
9 $DIMTIX
70 0
9 $DIMSOXD
70 0
9 $DIMSAH
70 0
9 $DIMBLK1
1 
9 $DIMBLK2
1 
9 $DIMSTYLE
2 ISO-25
9 $DIMCLRD
70 0
9 $DIMCLRE
70 0
9 $DIMCLRT
70 0
9 $DIMTFAC
40 1.0
9 $DIMGAP
40 0.625
9 $DIMJUST
70 0
9 $DIMSD1
70 0
9 $DIMSD2
70 0
9 $DIMTOLJ
70 0
9 $DIMTZIN
70 8
9 $DIMALTZ
70 0
9 $DIMALTTZ
70 0
9 $DIMUPT
70 0
9 $DIMDEC
70 2
9 $DIMTDEC
70 2
9 $DIMALTU
70 2
9 $DIMALTTD
70 3
9 $DIMTXSTY
7 Standard
9 $DIMAUNIT
70 0
9 $DIMADEC
70 0
9 $DIMALTRND
40 0.0
9 $DIMAZIN
70 0
9 $DIMDSEP
70 44
9 $DIMATFIT
70 3
9 $DIMFRAC
70 0
9 $DIMLDRBLK
1 
9 $DIMLUNIT
70 2
9 $DIMLWD
70 -2
9 $DIMLWE
70 -2
9 $DIMTMOVE
70 0
9 $LUNITS
70 2
9 $LUPREC
70 4
9 $SKETCHINC
40 1.0
9 $FILLETRAD
40 0.0
9 $AUNITS
70 0
9 $AUPREC
70 0
9 $MENU
1 .
9 $ELEVATION
40 0.0
9 $PELEVATION
40 0.0
9 $THICKNESS
40 0.0
9 $LIMCHECK
70 0
9 $CHAMFERA
40 0.0
9 $CHAMFERB
40 0.0
9 $CHAMFERC
40 0.0
9 $CHAMFERD
40 0.0
9 $SKPOLY
70 0
9 $TDCREATE
40 2455197.5
9 $TDUCREATE
40 2455197.5
9 $TDUPDATE
40 2455197.5
9 $TDUUPDATE
40 2455197.5
9 $TDINDWG
40 0.0
9 $TDUSRTIMER
40 0.0
9 $USRTIMER
70 1
9 $ANGBASE
50 0.0
9 $ANGDIR
70 0
9 $PDMODE
70 0
9 $PDSIZE
40 0.0
9 $PLINEWID
40 0.0
9 $SPLFRAME
70 0
9 $SPLINETYPE
70 6
9 $SPLINESEGS
70 8
9 $HANDSEED
5 )";

// Picks up after the seed's value line, closes HEADER, writes CLASSES and opens TABLES, so the
// next bytes must be a table; the writer's viewport table goes there. CLASSES declares the record
// types that the OBJECTS text below uses: the dictionary with default, the placeholder, layouts,
// materials and scales.
constexpr std::string_view kHeaderAfterHandseed = R"(
9 $SURFTAB1
70 6
9 $SURFTAB2
70 6
9 $SURFTYPE
70 6
9 $SURFU
70 6
9 $SURFV
70 6
9 $UCSBASE
2 
9 $UCSNAME
2 
9 $UCSORG
10 0.0
20 0.0
30 0.0
9 $UCSXDIR
10 1.0
20 0.0
30 0.0
9 $UCSYDIR
10 0.0
20 1.0
30 0.0
9 $PUCSBASE
2 
9 $PUCSNAME
2 
9 $PUCSORG
10 0.0
20 0.0
30 0.0
9 $PUCSXDIR
10 1.0
20 0.0
30 0.0
9 $PUCSYDIR
10 0.0
20 1.0
30 0.0
9 $USERI1
70 0
9 $USERR1
40 0.0
9 $WORLDVIEW
70 1
9 $SHADEDGE
70 3
9 $SHADEDIF
70 70
9 $TILEMODE
70 1
9 $MAXACTVP
70 64
9 $PINSBASE
10 0.0
20 0.0
30 0.0
9 $PLIMCHECK
70 0
9 $PEXTMIN
10 0.0
20 0.0
30 0.0
9 $PEXTMAX
10 0.0
20 0.0
30 0.0
9 $PLIMMIN
10 0.0
20 0.0
9 $PLIMMAX
10 420.0
20 297.0
9 $UNITMODE
70 0
9 $VISRETAIN
70 1
9 $PLINEGEN
70 0
9 $PSLTSCALE
70 1
9 $TREEDEPTH
70 3020
9 $CMLSTYLE
2 Standard
9 $CMLJUST
70 0
9 $CMLSCALE
40 20.0
9 $PROXYGRAPHICS
70 1
9 $MEASUREMENT
70 1
9 $CELWEIGHT
370 -1
9 $ENDCAPS
280 0
9 $JOINSTYLE
280 0
9 $LWDISPLAY
290 0
9 $INSUNITS
70 4
9 $HYPERLINKBASE
1 
9 $STYLESHEET
1 
9 $XEDIT
290 1
9 $CEPSNTYPE
380 0
9 $PSTYLEMODE
290 1
9 $FINGERPRINTGUID
2 {8A2C5B17-3E41-4D6F-9B0A-6C7D1E2F3A40}
9 $VERSIONGUID
2 {FAEB1C32-E019-11D5-929B-00C0DF256EC4}
9 $EXTNAMES
290 1
9 $PSVPSCALE
40 0.0
9 $OLESTARTUP
290 0
0 ENDSEC
0 SECTION
2 CLASSES
0 CLASS
1 ACDBDICTIONARYWDFLT
2 AcDbDictionaryWithDefault
3 ObjectDBX Classes
90 0
280 0
281 0
0 CLASS
1 ACDBPLACEHOLDER
2 AcDbPlaceHolder
3 ObjectDBX Classes
90 0
280 0
281 0
0 CLASS
1 LAYOUT
2 AcDbLayout
3 ObjectDBX Classes
90 0
280 0
281 0
0 CLASS
1 MATERIAL
2 AcDbMaterial
3 ObjectDBX Classes
90 1153
280 0
281 0
0 CLASS
1 SCALE
2 AcDbScale
3 ObjectDBX Classes
90 1153
280 0
281 0
0 ENDSEC
0 SECTION
2 TABLES
)";

// Starts with the line-type table, still inside TABLES, and ends after closing BLOCKS, so the
// ENTITIES section the writer opens comes next. Its layer table holds a single record, layer "0",
// and its text style "Standard" is the one the header's $TEXTSTYLE names. The three block records
// and their blocks are model space and two paper spaces; each record's 340 names the layout in the
// OBJECTS text that points back to it with its final 330.
constexpr std::string_view kTablesAndBlocks = R"(
0 TABLE
2 LTYPE
5 5
330 0
100 AcDbSymbolTable
70 3
0 LTYPE
5 14
330 5
100 AcDbSymbolTableRecord
100 AcDbLinetypeTableRecord
2 ByBlock
70 0
3 
72 65
73 0
40 0.0
0 LTYPE
5 15
330 5
100 AcDbSymbolTableRecord
100 AcDbLinetypeTableRecord
2 ByLayer
70 0
3 
72 65
73 0
40 0.0
0 LTYPE
5 16
330 5
100 AcDbSymbolTableRecord
100 AcDbLinetypeTableRecord
2 Continuous
70 0
3 Solid line
72 65
73 0
40 0.0
0 ENDTAB
0 TABLE
2 LAYER
5 2
330 0
100 AcDbSymbolTable
70 1
0 LAYER
5 10
330 2
100 AcDbSymbolTableRecord
100 AcDbLayerTableRecord
2 0
70 0
62 7
6 Continuous
370 -3
390 F
0 ENDTAB
0 TABLE
2 STYLE
5 3
330 0
100 AcDbSymbolTable
70 2
0 STYLE
5 11
330 3
100 AcDbSymbolTableRecord
100 AcDbTextStyleTableRecord
2 Standard
70 0
40 0.0
41 1.0
50 0.0
71 0
42 2.5
3 ARIAL.TTF
4 
0 STYLE
5 132
330 3
100 AcDbSymbolTableRecord
100 AcDbTextStyleTableRecord
2 Annotative
70 0
40 0.0
41 1.0
50 0.0
71 0
42 2.5
3 ARIAL.TTF
4 
0 ENDTAB
0 TABLE
2 VIEW
5 6
330 0
100 AcDbSymbolTable
70 0
0 ENDTAB
0 TABLE
2 UCS
5 7
330 0
100 AcDbSymbolTable
70 0
0 ENDTAB
0 TABLE
2 APPID
5 9
330 0
100 AcDbSymbolTable
70 9
0 APPID
5 12
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD
70 0
0 APPID
5 9E
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_PSEXT
70 0
0 APPID
5 133
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 AcadAnnoPO
70 0
0 APPID
5 134
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 AcadAnnotative
70 0
0 APPID
5 135
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_DSTYLE_DIMJAG
70 0
0 APPID
5 136
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_DSTYLE_DIMTALN
70 0
0 APPID
5 165
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_MLEADERVER
70 0
0 APPID
5 217
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_NAV_VCDISPLAY
70 0
0 APPID
5 23E
330 9
100 AcDbSymbolTableRecord
100 AcDbRegAppTableRecord
2 ACAD_EXEMPT_FROM_CAD_STANDARDS
70 0
0 ENDTAB
0 TABLE
2 DIMSTYLE
5 A
330 0
100 AcDbSymbolTable
70 3
100 AcDbDimStyleTable
71 0
0 DIMSTYLE
105 1B0
330 A
100 AcDbSymbolTableRecord
100 AcDbDimStyleTableRecord
2 Standard
70 0
340 11
0 DIMSTYLE
105 137
330 A
100 AcDbSymbolTableRecord
100 AcDbDimStyleTableRecord
2 Annotative
70 0
40 0.0
41 2.5
42 0.625
43 3.75
44 1.25
73 0
74 0
77 1
78 8
140 2.5
141 2.5
143 0.0394
147 0.625
171 3
172 1
271 2
272 2
274 3
278 44
283 0
284 8
340 11
0 DIMSTYLE
105 27
330 A
100 AcDbSymbolTableRecord
100 AcDbDimStyleTableRecord
2 ISO-25
70 0
41 2.5
42 0.625
43 3.75
44 1.25
73 0
74 0
77 1
78 8
140 2.5
141 2.5
143 0.0394
147 0.625
171 3
172 1
271 2
272 2
274 3
278 44
283 0
284 8
340 11
0 ENDTAB
0 TABLE
2 BLOCK_RECORD
5 1
330 0
100 AcDbSymbolTable
70 3
0 BLOCK_RECORD
5 1F
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 *Model_Space
340 22
0 BLOCK_RECORD
5 D2
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 *Paper_Space
340 D3
0 BLOCK_RECORD
5 D6
330 1
100 AcDbSymbolTableRecord
100 AcDbBlockTableRecord
2 *Paper_Space0
340 D7
0 ENDTAB
0 ENDSEC
0 SECTION
2 BLOCKS
0 BLOCK
5 20
330 1F
100 AcDbEntity
8 0
100 AcDbBlockBegin
2 *Model_Space
70 0
10 0.0
20 0.0
30 0.0
3 *Model_Space
1 
0 ENDBLK
5 21
330 1F
100 AcDbEntity
8 0
100 AcDbBlockEnd
0 BLOCK
5 D4
330 D2
100 AcDbEntity
67 1
8 0
100 AcDbBlockBegin
2 *Paper_Space
70 0
10 0.0
20 0.0
30 0.0
3 *Paper_Space
1 
0 ENDBLK
5 D5
330 D2
100 AcDbEntity
67 1
8 0
100 AcDbBlockEnd
0 BLOCK
5 D8
330 D6
100 AcDbEntity
8 0
100 AcDbBlockBegin
2 *Paper_Space0
70 0
10 0.0
20 0.0
30 0.0
3 *Paper_Space0
1 
0 ENDBLK
5 D9
330 D6
100 AcDbEntity
8 0
100 AcDbBlockEnd
0 ENDSEC
)";

// Plot settings shared by the three layouts: no device, A3 landscape limits.
#define SAWRILL_DXF_PLOT_SETTINGS \
    "100 AcDbPlotSettings\n1 \n2 none_device\n4 \n6 \n40 0.0\n41 0.0\n42 0.0\n43 0.0\n" \
    "44 0.0\n45 0.0\n46 0.0\n47 0.0\n48 0.0\n49 0.0\n140 0.0\n141 0.0\n142 1.0\n"      \
    "143 1.0\n70 688\n72 1\n73 0\n74 5\n7 \n75 16\n147 1.0\n148 0.0\n149 0.0\n"

// The layout fields after a layout's name and its 70 and 71 values, the same for all three
// layouts; in kObjects each use is followed by the 330 of that layout's block record.
#define SAWRILL_DXF_LAYOUT_TAIL \
    "10 0.0\n20 0.0\n11 420.0\n21 297.0\n12 0.0\n22 0.0\n32 0.0\n14 0.0\n24 0.0\n"   \
    "34 0.0\n15 0.0\n25 0.0\n35 0.0\n146 0.0\n13 0.0\n23 0.0\n33 0.0\n16 1.0\n"      \
    "26 0.0\n36 0.0\n17 0.0\n27 1.0\n37 0.0\n76 0\n"

// Arguments are pasted next to the surrounding literals, so each must itself be a string literal;
// every scale built here lists dictionary 70, the root's ACAD_SCALELIST entry, both as reactor and
// as owner.
#define SAWRILL_DXF_SCALE(handle, name, paper, drawing, unit) \
    "0 SCALE\n5 " handle "\n102 {ACAD_REACTORS\n330 70\n102 }\n330 70\n100 AcDbScale\n" \
    "70 0\n300 " name "\n140 " paper "\n141 " drawing "\n290 " unit "\n"

// Same pasting rule; each material lists dictionary 6C, the root's ACAD_MATERIAL entry, as reactor
// and owner.
#define SAWRILL_DXF_MATERIAL(handle, name) \
    "0 MATERIAL\n5 " handle "\n102 {ACAD_REACTORS\n330 6C\n102 }\n330 6C\n" \
    "100 AcDbMaterial\n1 " name "\n"

// The same compact form as the raw literals, assembled from adjacent literals so the macros can be
// spliced in; each piece must end in a line break, or its last pair would run into the next
// piece's first line. Each dictionary's 350 values are handles of records further down, and each
// record's 330 names its owning dictionary, so a handle changed on one side must change on the
// other. The last piece ends in "0 EOF" with no break.
constexpr std::string_view kObjects =
    "0 SECTION\n2 OBJECTS\n"
    // The root dictionary.
    "0 DICTIONARY\n5 C\n330 0\n100 AcDbDictionary\n281 1\n"
    "3 ACAD_COLOR\n350 6B\n3 ACAD_GROUP\n350 D\n3 ACAD_LAYOUT\n350 1A\n"
    "3 ACAD_MATERIAL\n350 6C\n3 ACAD_MLEADERSTYLE\n350 12D\n3 ACAD_MLINESTYLE\n350 17\n"
    "3 ACAD_PLOTSETTINGS\n350 19\n3 ACAD_PLOTSTYLENAME\n350 E\n3 ACAD_SCALELIST\n350 70\n"
    "3 ACAD_TABLESTYLE\n350 7E\n3 ACAD_VISUALSTYLE\n350 80\n"
    "0 DICTIONARY\n5 6B\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "0 DICTIONARY\n5 D\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "0 DICTIONARY\n5 1A\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "3 Layout1\n350 D3\n3 Layout2\n350 D7\n3 Model\n350 22\n"
    "0 DICTIONARY\n5 6C\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "3 ByBlock\n350 6D\n3 ByLayer\n350 6E\n3 Global\n350 6F\n"
    "0 DICTIONARY\n5 12D\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "0 DICTIONARY\n5 17\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "3 Standard\n350 18\n"
    "0 DICTIONARY\n5 19\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "0 ACDBDICTIONARYWDFLT\n5 E\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n"
    "100 AcDbDictionary\n281 1\n3 Normal\n350 F\n100 AcDbDictionaryWithDefault\n340 F\n"
    "0 DICTIONARY\n5 70\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "3 A0\n350 71\n3 A1\n350 72\n3 A2\n350 73\n3 A3\n350 74\n3 A4\n350 75\n"
    "3 A5\n350 76\n3 A6\n350 77\n3 A7\n350 78\n3 A8\n350 79\n"
    "0 DICTIONARY\n5 7E\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    "0 DICTIONARY\n5 80\n102 {ACAD_REACTORS\n330 C\n102 }\n330 C\n100 AcDbDictionary\n281 1\n"
    // The layouts of model space and the two paper spaces.
    "0 LAYOUT\n5 22\n102 {ACAD_REACTORS\n330 1A\n102 }\n330 1A\n" SAWRILL_DXF_PLOT_SETTINGS
    "100 AcDbLayout\n1 Model\n70 1\n71 0\n" SAWRILL_DXF_LAYOUT_TAIL "330 1F\n"
    "0 LAYOUT\n5 D3\n102 {ACAD_REACTORS\n330 1A\n102 }\n330 1A\n" SAWRILL_DXF_PLOT_SETTINGS
    "100 AcDbLayout\n1 Layout1\n70 1\n71 1\n" SAWRILL_DXF_LAYOUT_TAIL "330 D2\n"
    "0 LAYOUT\n5 D7\n102 {ACAD_REACTORS\n330 1A\n102 }\n330 1A\n" SAWRILL_DXF_PLOT_SETTINGS
    "100 AcDbLayout\n1 Layout2\n70 1\n71 2\n" SAWRILL_DXF_LAYOUT_TAIL "330 D6\n"
    // Materials.
    SAWRILL_DXF_MATERIAL("6D", "ByBlock") SAWRILL_DXF_MATERIAL("6E", "ByLayer")
    SAWRILL_DXF_MATERIAL("6F", "Global")
    // The multiline style.
    "0 MLINESTYLE\n5 18\n102 {ACAD_REACTORS\n330 17\n102 }\n330 17\n100 AcDbMlineStyle\n"
    "2 Standard\n70 0\n3 \n62 256\n51 90.0\n52 90.0\n71 2\n49 0.5\n62 256\n6 BYLAYER\n"
    "49 -0.5\n62 256\n6 BYLAYER\n"
    // The plot style placeholder.
    "0 ACDBPLACEHOLDER\n5 F\n102 {ACAD_REACTORS\n330 E\n102 }\n330 E\n"
    // The scale list.
    SAWRILL_DXF_SCALE("71", "1:1", "1.0", "1.0", "1")
    SAWRILL_DXF_SCALE("72", "1:2", "1.0", "2.0", "0")
    SAWRILL_DXF_SCALE("73", "1:5", "1.0", "5.0", "0")
    SAWRILL_DXF_SCALE("74", "1:10", "1.0", "10.0", "0")
    SAWRILL_DXF_SCALE("75", "1:20", "1.0", "20.0", "0")
    SAWRILL_DXF_SCALE("76", "1:50", "1.0", "50.0", "0")
    SAWRILL_DXF_SCALE("77", "1:100", "1.0", "100.0", "0")
    SAWRILL_DXF_SCALE("78", "2:1", "2.0", "1.0", "0")
    SAWRILL_DXF_SCALE("79", "10:1", "10.0", "1.0", "0")
    "0 ENDSEC\n0 EOF";

#undef SAWRILL_DXF_PLOT_SETTINGS
#undef SAWRILL_DXF_LAYOUT_TAIL
#undef SAWRILL_DXF_SCALE
#undef SAWRILL_DXF_MATERIAL

} // namespace

const std::string& headerBeforeHandseed()
{
    static const std::string text = [] {
        // expand yields "...9\n$HANDSEED\n5\n\n"; one pop_back leaves "5\n", and the writer then
        // appends the hex seed and its line break as the group's value.
        std::string t = expand(kHeaderBeforeHandseed);
        t.pop_back(); // the seed's value follows on the next line
        return t;
    }();
    return text;
}

const std::string& headerAfterHandseed()
{
    static const std::string text = expand(kHeaderAfterHandseed);
    return text;
}

const std::string& tablesAndBlocks()
{
    // Follows the writer's viewport table directly; the ENTITIES section the writer opens follows
    // it.
    static const std::string text = expand(kTablesAndBlocks);
    return text;
}

const std::string& objects()
{
    static const std::string text = [] {
        // The last line "0 EOF" becomes "0\nEOF\n"; after the pop the text ends in "EOF", and the
        // writer's CR LF pass then leaves no break after it.
        std::string t = expand(kObjects);
        t.pop_back(); // the file ends with "EOF" and no line break
        return t;
    }();
    return text;
}

} // namespace dxf
