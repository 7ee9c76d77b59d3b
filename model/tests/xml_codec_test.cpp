#include "model/xml_codec.h"
#include "model/xml_document.h"

#include "model/catalog_files.h"
#include "model/demand_files.h"
#include "model/fractional_text.h"

#include "platform/locale.h"
#include "platform/xml_text.h"

#include "file_test_support.h"
#include "fraction_builder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <utility>
#include <string>

using modeltest::fraction;

namespace {

std::string childText(pugi::xml_node parent, const char* name)
{
    return parent.child(name).child_value();
}

} // namespace

TEST(XmlCodec, ValuesAsText)
{
    EXPECT_EQ(xmlcodec::formatFraction(fraction(5, 3, 4)), "5 3/4");
    EXPECT_EQ(xmlcodec::formatInt(-42), "-42");
    EXPECT_EQ(xmlcodec::formatDouble(12.5), "12.500000");
    // More decimals only where six would lose the value.
    EXPECT_EQ(xmlcodec::formatDouble(-0.0000004), "-0.0000004");
    EXPECT_EQ(xmlcodec::formatDouble(0.00005), "0.000050");
    EXPECT_EQ(xmlcodec::formatDouble(0.123456789), "0.123456789");
    // A price typed with 16 digits is written with all of them.
    EXPECT_EQ(xmlcodec::formatDouble(1234567890.123456), "1234567890.123456");
    for (const double price : {1e-7, 2e-5, 0.123456789, 12.5, 123456789.123, 999999999999.99, 1e12,
                               1234567890.123456, 0.1 + 0.2, 1.0 / 3.0})
        EXPECT_EQ(xmlcodec::parseDouble(xmlcodec::formatDouble(price)), price) << price;
    EXPECT_EQ(xmlcodec::formatDouble(1e15), "1000000000000000.000000");
    EXPECT_EQ(xmlcodec::formatFlag(1), "1");
    EXPECT_EQ(xmlcodec::formatFlag(0), "0");
    EXPECT_EQ(xmlcodec::formatByte(255), "-1");
    EXPECT_EQ(xmlcodec::formatByte(2), "2");
    EXPECT_EQ(xmlcodec::formatByte(128), "-128");
}

TEST(XmlCodec, LeadingNumbers)
{
    struct Case { const char* text; int32_t integer; double real; };
    const Case cases[] = {
        {"42", 42, 42.0},
        {"  -7 apples", -7, -7.0},
        {"+3", 3, 3.0},
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"-", 0, 0.0},
        {"12.75kg", 12, 12.75},
        {"1e2", 1, 100.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e999", 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(xmlcodec::parseInt(c.text), c.integer);
        EXPECT_DOUBLE_EQ(xmlcodec::parseDouble(c.text), c.real);
    }
    EXPECT_EQ(xmlcodec::parseByte("-1"), 255);
    EXPECT_EQ(xmlcodec::parseByte("300"), 44);
    EXPECT_EQ(xmlcodec::parseByte("x"), 0);
    EXPECT_EQ(xmlcodec::parseFlag("7"), 1);
    EXPECT_EQ(xmlcodec::parseFlag("-1"), 1);
    EXPECT_EQ(xmlcodec::parseFlag("0"), 0);
    EXPECT_EQ(xmlcodec::parseFlag("yes"), 0);
    const fractional_double f = xmlcodec::parseFraction("3 1/0");
    EXPECT_EQ(f.denominator, 1);
    EXPECT_DOUBLE_EQ(f.whole, 3);
}

TEST(XmlCodec, ChildrenWrittenAndReadBack)
{
    pugi::xml_document doc;
    pugi::xml_node row = doc.append_child("row");
    my_w_string label;
    label.text = u"Eiche \u00e4\u20ac";
    xmlcodec::writeFraction(row, "length", fraction(2400, 1, 2));
    xmlcodec::writeInt(row, "quantity", 7);
    xmlcodec::writeDouble(row, "price", 3.25);
    xmlcodec::writeFlag(row, "useit", 0);
    xmlcodec::writeByte(row, "grain", 255);
    xmlcodec::writeString(row, "label", label);
    xmlcodec::addElement(row, "nested").append_child("inner");

    EXPECT_EQ(childText(row, "length"), "2400 1/2");
    EXPECT_EQ(childText(row, "grain"), "-1");
    EXPECT_EQ(childText(row, "label"), "Eiche \xC3\xA4\xE2\x82\xAC");
    EXPECT_TRUE(row.child("nested").child("inner"));

    const fractional_double length = xmlcodec::readFraction(row, "length", 0);
    EXPECT_DOUBLE_EQ(length.whole, 2400);
    EXPECT_EQ(length.numerator, 1);
    EXPECT_EQ(length.denominator, 2);
    EXPECT_EQ(xmlcodec::readInt(row, "quantity", 1), 7);
    EXPECT_DOUBLE_EQ(xmlcodec::readDouble(row, "price", 0), 3.25);
    EXPECT_EQ(xmlcodec::readFlag(row, "useit", 1), 0);
    EXPECT_EQ(xmlcodec::readByte(row, "grain", 0), 255);
    my_w_string back;
    EXPECT_TRUE(xmlcodec::readString(row, "label", back));
    EXPECT_EQ(back.text, label.text);
}

TEST(XmlCodec, MissingOrGarbageChildren)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<row><quantity>lots</quantity><price></price>"
                                "<length>1/2/3</length><label/></row>"));
    pugi::xml_node row = doc.child("row");
    EXPECT_EQ(xmlcodec::readInt(row, "quantity", 1), 0);   // present: its leading number
    EXPECT_EQ(xmlcodec::readInt(row, "missing", 1), 1);    // missing: the default
    EXPECT_DOUBLE_EQ(xmlcodec::readDouble(row, "price", 9), 0);
    EXPECT_EQ(xmlcodec::readByte(row, "grain", 255), 255);
    EXPECT_EQ(xmlcodec::readFlag(row, "useit", 1), 1);
    const fractional_double length = xmlcodec::readFraction(row, "length", 0);
    EXPECT_EQ(length.numerator, 1);
    EXPECT_EQ(length.denominator, 2);
    my_w_string s("kept");
    EXPECT_FALSE(xmlcodec::readString(row, "customer", s));
    EXPECT_EQ(s.text, u"kept");
    EXPECT_TRUE(xmlcodec::readString(row, "label", s)); // present but empty
    EXPECT_TRUE(s.text.empty());
    // A null element reads as all defaults.
    EXPECT_EQ(xmlcodec::readInt(pugi::xml_node(), "quantity", 5), 5);
}

TEST(XmlCodec, DoublesIgnoreTheUserLocale)
{
    // Whether or not a comma locale is installed here, the user's separator
    // must not reach the files.
    const std::string savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const char savedSeparator = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    EXPECT_EQ(xmlcodec::formatDouble(12.5), "12.500000");
    EXPECT_DOUBLE_EQ(xmlcodec::parseDouble("12.5"), 12.5);
    EXPECT_EQ(xmlcodec::formatFraction(fraction(2.5, 0, 1)), "2.5");
    EXPECT_DOUBLE_EQ(xmlcodec::parseFraction("2.5").whole, 2.5);
    platform::setDecimalSeparator(savedSeparator);
    std::setlocale(LC_NUMERIC, savedLocale.c_str());
}

// Every text is written so that the file is well-formed, blanks and line
// ends as they are; reading takes it through the one check of a text, which
// keeps the blanks at its edges and puts a space for each tab or line break.
TEST(XmlCodec, TextsAreWrittenWellFormedAndReadBackKept)
{
    filetest::Scratch dir;
    const struct {
        const char* name;
        std::u16string written;
        std::u16string read;
    } cases[] = {
        {"blanks only", u"   ", u"   "},
        {"a tab only", u"\t", u" "},
        {"a line feed only", u"\n", u" "},
        {"blanks around a word", u"  a  ", u"  a  "},
        {"carriage returns", u"a\r\nb\rc", u"a  b c"},
        {"a carriage return only", u"\r", u" "},
        {"markup characters", u"<a> & \"b\" '", u"<a> & \"b\" '"},
        // XML 1.0 cannot hold a NUL, another C0 control, U+FFFE or U+FFFF,
        // nor half a surrogate pair: each becomes the replacement character
        // and the rest of the text stays.
        {"a NUL", std::u16string(u"ab\0cd", 5), u"ab\uFFFDcd"},
        {"a C0 control", u"a\u0001b\u001F", u"a\uFFFDb\uFFFD"},
        {"the noncharacters", u"a\uFFFEb\uFFFF", u"a\uFFFDb\uFFFD"},
        {"half a pair", u"a\xD83D" u"b", u"a\uFFFDb"},
        {"a whole pair", u"\U0001F529", u"\U0001F529"},
        {"empty", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        pugi::xml_node row = xmldocument::appendPath(doc, {"rows", "row"});
        xmlcodec::writeString(row, "label", my_w_string(c.written));
        xmlcodec::writeInt(row, "quantity", 3);
        ASSERT_TRUE(xmldocument::save(doc, dir.path("texts.xml")));
        // Only texts are touched: the layout of the file is as before.
        const std::string bytes = filetest::readBytes(dir.file("texts.xml"));
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        // Well-formed XML 1.0 for every reader: no character reference to a
        // control but the carriage return's, no U+FFFE or U+FFFF, no raw C0.
        EXPECT_EQ(bytes.find("&#"), bytes.find("&#13;"));
        EXPECT_EQ(bytes.find("\xEF\xBF\xBE"), std::string::npos);
        EXPECT_EQ(bytes.find("\xEF\xBF\xBF"), std::string::npos);
        for (const char b : bytes)
            EXPECT_FALSE(static_cast<unsigned char>(b) < 0x20 && b != '\t' && b != '\n') << int(b);

        // Read as a document to change, and as one only read.
        for (auto* load : {&xmldocument::load, &xmldocument::loadForReading}) {
            pugi::xml_document back;
            ASSERT_TRUE(load(back, dir.path("texts.xml")));
            const pugi::xml_node read = xmldocument::findPath(back, {"rows", "row"});
            my_w_string label(u"unset");
            EXPECT_TRUE(xmlcodec::readString(read, "label", label));
            EXPECT_EQ(label.text, c.read);
            EXPECT_EQ(xmlcodec::readInt(read, "quantity", 0), 3);
        }
    }
}

// A whole number of up to 15 digits is read without the general reader;
// every text reads to what that reader makes of it.
TEST(XmlCodec, SizesReadAsTheGeneralReaderReadsThem)
{
    for (const char* text : {"0", "600", "007", "999999999999999", "9999999999999999", "12.5", "1 1/2", "3 1/0",
                             "-5", "+5", "", " 5", "5 ", "5x", "1e3", "0.000001"}) {
        SCOPED_TRACE(text);
        fractional_double general;
        ParseFractionAnsi(general, text, '.');
        makeDenominatorPositive(general);
        const fractional_double read = xmlcodec::parseFraction(text);
        EXPECT_EQ(read.whole, general.whole);
        EXPECT_EQ(read.numerator, general.numerator);
        EXPECT_EQ(read.denominator, general.denominator);
    }
}

TEST(XmlCodec, FilesWrittenBeforeReadAsTheyDid)
{
    // A carriage return the earlier writer left raw (here with CR LF line
    // ends around the elements) still reads as a line break, which the text
    // keeps as a space, and the indentation between elements is no text of
    // any element, in a file that holds a comment or a processing
    // instruction among them as in one that does not.
    filetest::Scratch dir;
    for (const std::string note : {"", "<!-- a note -->", "<?pi x?>"}) {
        SCOPED_TRACE(note);
        filetest::writeBytes(dir.file("old.xml"), "<?xml version=\"1.0\"?>\r\n<data>\r\n\t<rows>\r\n\t\t" + note +
                                                      "\r\n\t\t<row>\r\n"
                                                      "\t\t\t<label>two\r\nlines</label>\r\n\t\t\t<empty></empty>\r\n"
                                                      "\t\t</row>\r\n\t</rows>\r\n</data>\r\n");
        for (auto* load : {&xmldocument::load, &xmldocument::loadForReading}) {
            pugi::xml_document doc;
            ASSERT_TRUE(load(doc, dir.path("old.xml")));
            const pugi::xml_node row = xmldocument::findPath(doc, {"rows", "row"});
            my_w_string text;
            EXPECT_TRUE(xmlcodec::readString(row, "label", text));
            EXPECT_EQ(text.text, u"two lines");
            EXPECT_TRUE(xmlcodec::readString(row, "empty", text));
            EXPECT_EQ(text.text, u"");
            EXPECT_EQ(row.first_child().type(), pugi::node_element);
            const pugi::xml_node rows = xmldocument::findPath(doc, {"rows"});
            EXPECT_STREQ(rows.child_value(), "");
            for (pugi::xml_node n = rows.first_child(); n; n = n.next_sibling())
                EXPECT_NE(n.type(), pugi::node_pcdata);
        }
    }
}

// A number's text that holds a control character ends there, unseen: the
// number read is told, as one read from a text holding a comment is.
TEST(XmlCodec, ANumberEndedByAControlCharacterIsTold)
{
    const struct {
        const char* name;
        std::string inFile;
        int32_t value;
        const char16_t* told; // the number read, as told; null when nothing is
        std::u16string held;
    } cases[] = {
        {"a control inside", "1\x01" "2", 1, u"1", u"1\u0001" u"2"},
        {"a reference to a control", "1&#1;2", 1, u"1", u"1\u0001" u"2"},
        {"a DEL", "3\x7F" "4", 3, u"3", u"3\u007F" u"4"},
        {"a C1 control first", "\xC2\x85" "5", 0, u"0", u"\u0085" u"5"},
        {"a comment inside", "1<!--x-->2", 12, u"12", u"1<!--x-->2"},
        {"blanks around", " \t12\n", 12, nullptr, u""},
        {"plain", "12", 12, nullptr, u""},
    };
    filetest::Scratch dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filetest::writeBytes(dir.file("n.xml"), "<?xml version=\"1.0\"?>\n<data><row><quantity>" + c.inFile +
                                                    "</quantity></row></data>\n");
        // Collecting while the file loads, as a program's load does, or
        // only afterwards.
        for (const auto& [collectingFirst, load] :
             {std::pair{true, &xmldocument::load}, std::pair{true, &xmldocument::loadForReading},
              std::pair{false, &xmldocument::load}, std::pair{false, &xmldocument::loadForReading}}) {
            SCOPED_TRACE(collectingFirst ? "collecting while it loads" : "collecting after the load");
            std::optional<xmlcodec::TextRefusals> first;
            if (collectingFirst)
                first.emplace();
            pugi::xml_document doc;
            ASSERT_TRUE(load(doc, dir.path("n.xml")));
            const pugi::xml_node row = xmldocument::findPath(doc, {"row"});
            std::optional<xmlcodec::TextRefusals> after;
            if (!collectingFirst)
                after.emplace();
            const xmlcodec::TextRefusals& told = collectingFirst ? *first : *after;
            EXPECT_EQ(xmlcodec::readInt(row, "quantity", -1), c.value);
            EXPECT_EQ(xmlcodec::readDouble(row, "quantity", -1), c.value);
            EXPECT_TRUE(xmlcodec::readFraction(row, "quantity", fraction(-1)) == fraction(c.value));
            if (!c.told) {
                EXPECT_TRUE(told.empty());
                continue;
            }
            ASSERT_EQ(told.texts().size(), 3u);
            for (const xmlcodec::RefusedText& t : told.texts()) {
                EXPECT_TRUE(t.kept);
                EXPECT_EQ(t.place, "row/quantity");
                EXPECT_EQ(t.text, c.held);
                EXPECT_EQ(t.read, c.told);
            }
        }
    }
}

// A document read anew, while another collects, may lie where it lay
// (an allocator without a sanitizer's quarantine hands the same bytes
// back): what the one pass found of the bytes before is forgotten by every
// collector at every load, and the number looked at anew.
TEST(XmlCodec, ANumberOfADocumentReadAnewIsLookedAtAnew)
{
    filetest::Scratch dir;
    const auto file = [](const std::string& quantity) {
        return "<?xml version=\"1.0\"?>\n<data><row><quantity>" + quantity + "</quantity></row></data>\n";
    };
    const auto quantity = [](const pugi::xml_document& doc) {
        return xmldocument::findPath(doc, {"row", "quantity"}).child_value();
    };
    filetest::writeBytes(dir.file("n.xml"), file("1 2"));
    xmlcodec::TextRefusals outer;
    pugi::xml_document doc;
    ASSERT_TRUE(xmldocument::load(doc, dir.path("n.xml")));
    // Where the text lay: the same place as the new one's, without a
    // sanitizer.
    const std::string_view before = quantity(doc);
    EXPECT_TRUE(outer.withoutControls(before));
    filetest::writeBytes(dir.file("n.xml"), file("1\x01" "2"));
    {
        xmlcodec::TextRefusals inner;
        ASSERT_TRUE(xmldocument::load(doc, dir.path("n.xml")));
        EXPECT_FALSE(inner.withoutControls(quantity(doc)));
    }
    EXPECT_FALSE(outer.withoutControls(before));
    EXPECT_EQ(xmlcodec::readInt(xmldocument::findPath(doc, {"row"}), "quantity", -1), 1);
    ASSERT_EQ(outer.texts().size(), 1u);
    EXPECT_EQ(outer.texts()[0].read, u"1");
}

// The texts a grid cell holds are read from every data file through the one
// check of a text cell: blanks and control characters at the edges go (a
// control character told), a text with one inside (or with a character no file can hold) is left out
// and told with its file and place, and nothing else of the file is lost.
TEST(XmlCodec, CellTextsOfTheDataFilesTakeTheOneTextCheck)
{
    filetest::Scratch dir;
    filetest::writeBytes(dir.file("demand.xml"),
                         "<?xml version=\"1.0\"?>\n<data><parts>"
                         "<row><length>500</length><width>300</width><quantity>2</quantity>"
                         "<material>Oak&#1;</material><label> A1 </label><customer>AC&#01;ME</customer>"
                         "<edge_band><top_name>&#9;Band</top_name><left_name>B\xEF\xBF\xBFX</left_name></edge_band></row>"
                         "<row><length>600</length><width>400</width><quantity>1</quantity>"
                         "<material>Pine</material><label>x&#x1F;y</label></row>"
                         "</parts></data>\n");
    filetest::writeBytes(dir.file("library.xml"),
                         "<?xml version=\"1.0\"?>\n<data><materials><extra_components>"
                         "<extra_component><name>Hin&#2;ge</name><unit>pcs&#11;</unit><price>2.5</price>"
                         "<quantity>1</quantity><label>H1</label></extra_component>"
                         "</extra_components></materials></data>\n");

    xmlcodec::TextRefusals refused;
    parts_array_2d parts;
    TSimpleExtraComponentsList* components = nullptr;
    ASSERT_TRUE(LoadDemandXmlFile(dir.path("demand.xml"), parts, components));
    ASSERT_EQ(parts.count, 2);
    const part_as_number_2d& first = parts.items[0];
    EXPECT_EQ(first.material.text, u"Oak");
    EXPECT_EQ(first.label.text, u"A1");
    EXPECT_EQ(first.customer.text, u"");
    EXPECT_EQ(first.edge_band.top_name.text, u"Band");
    EXPECT_EQ(first.edge_band.left_name.text, u"");
    EXPECT_EQ(first.quantity, 2);
    EXPECT_EQ(parts.items[1].material.text, u"Pine");
    EXPECT_EQ(parts.items[1].label.text, u"");
    EXPECT_EQ(parts.items[1].width, 400.0);

    TExtraComponentsList library;
    ASSERT_TRUE(LoadExtraComponentsXmlFile(dir.path("library.xml"), library));
    ASSERT_EQ(library.count, 1);
    const extra_component* hinge = TExtraComponentsList::NodeData(library.head);
    EXPECT_EQ(hinge->name.text, u"");
    EXPECT_EQ(hinge->unit.text, u"pcs");
    EXPECT_EQ(hinge->price, 2.5);
    EXPECT_EQ(hinge->label.text, u"H1");

    // A control character at an edge goes as a cell trims it, and is told
    // as one inside is: the text is kept, without it.
    struct Told {
        std::string file;
        std::string place;
        std::u16string text;
        bool kept;
    };
    const Told told[] = {
        {"demand.xml", "parts/row[1]/material", u"Oak\u0001", true},
        {"demand.xml", "parts/row[1]/customer", u"AC\u0001ME", false},
        {"demand.xml", "parts/row[1]/edge_band/top_name", u"\tBand", true},
        {"demand.xml", "parts/row[1]/edge_band/left_name", u"B\uFFFFX", false},
        {"demand.xml", "parts/row[2]/label", u"x\u001Fy", false},
        {"library.xml", "materials/extra_components/extra_component/name", u"Hin\u0002ge", false},
        {"library.xml", "materials/extra_components/extra_component/unit", u"pcs\u000B", true},
    };
    ASSERT_EQ(refused.texts().size(), std::size(told));
    for (size_t i = 0; i < std::size(told); ++i) {
        EXPECT_EQ(refused.texts()[i].file, dir.path(told[i].file)) << i;
        EXPECT_EQ(refused.texts()[i].place, told[i].place) << i;
        EXPECT_EQ(refused.texts()[i].text, told[i].text) << i;
        EXPECT_EQ(refused.texts()[i].kept, told[i].kept) << i;
    }

    // Written again, the file holds what the cells hold, and reads back
    // with nothing to tell.
    ASSERT_TRUE(SaveDemandXmlFile(dir.path("again.xml"), parts, nullptr));
    xmlcodec::TextRefusals again;
    parts_array_2d back;
    ASSERT_TRUE(LoadDemandXmlFile(dir.path("again.xml"), back, components));
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(back.items[0].material.text, u"Oak");
    delete components;
}

// Every text of a data file is read with its length, its references decoded
// by the program: "&#0;" stands inside a text like any other reference, so
// the one check sees it and leaves the text out with its place, where the
// library would have cut the text there without a word. Each reference
// reads the same in a document to change and in one only read.
TEST(XmlCodec, ReferencesAreReadWithTheTextsLength)
{
    namespace rc = platform::xmltext;
    enum class Told { Nothing, Changed, LeftOut };
    const struct {
        const char* name;
        std::string inFile;  // the label's element content, as the file holds it
        std::u16string cell; // what readCellText keeps
        std::u16string kept; // what readString keeps
        Told told;
        std::u16string asRead; // the text told, when told
        unsigned changes = 0;  // what a text kept changed tells, where given
    } cases[] = {
        {"a NUL inside", "Oak&#0; veneer 19 mm", u"", u"", Told::LeftOut, std::u16string(u"Oak\0 veneer 19 mm", 17)},
        {"a NUL in hexadecimal", "a&#x0;b", u"", u"", Told::LeftOut, std::u16string(u"a\0b", 3)},
        {"a NUL with leading zeros", "a&#0000;b&#x00;c", u"", u"", Told::LeftOut, std::u16string(u"a\0b\0c", 5)},
        {"bytes no UTF-8", "T\xFCr links", u"T\uFFFDr links", u"T\uFFFDr links", Told::Changed, u"T<0xFC>r links",
         rc::kReadChangeNotUtf8},
        {"a lone surrogate", "a&#xD800;b", u"", u"", Told::LeftOut, u"a\xD800" u"b"},
        {"a tab", "a&#9;b", u"a b", u"a b", Told::Changed, u"a\tb", rc::kReadChangeBreak},
        {"a line feed", "a\nb", u"a b", u"a b", Told::Changed, u"a\nb"},
        {"a carriage return", "a&#13;b", u"a b", u"a b", Told::Changed, u"a\rb"},
        {"the named ones", "&lt;A&amp;B&gt; &quot;x&apos;", u"<A&B> \"x'", u"<A&B> \"x'", Told::Nothing, u""},
        {"numbers", "&#65;&#x42;&#x20AC;&#x1F529;", u"AB\u20AC\U0001F529", u"AB\u20AC\U0001F529", Told::Nothing, u""},
        // As the library reads them: no reference, the text as written.
        {"not references", "a &foo; &#X41; &#; &#x; &#12a; & b", u"a &foo; &#X41; &#; &#x; &#12a; & b",
         u"a &foo; &#X41; &#; &#x; &#12a; & b", Told::Nothing, u""},
        {"CDATA as written", "<![CDATA[a&#0;b]]>", u"a&#0;b", u"a&#0;b", Told::Nothing, u""},
        {"beyond the last character", "a&#x110000;b&#99999999999999999999;", u"a\uFFFDb\uFFFD", u"a\uFFFDb\uFFFD",
         Told::Changed, u"a<0xFF>b<0xFF>"},
        // A control at an edge goes, among the blanks there, and the rest
        // of the text stays, whether the text keeps its blanks or not.
        {"controls at the edges", "&#1;Pine&#x1F;", u"Pine", u"Pine", Told::Changed, u"\u0001Pine\u001F",
         rc::kReadChangeEdgeControl},
        {"a control among blanks", " &#1; Pine", u"Pine", u"  Pine", Told::Changed, u" \u0001 Pine"},
        // A text that keeps its blanks keeps a no-break one as it is, and
        // says nothing of it; a cell trims it, as typing does.
        {"a no-break space at the end", "M\xC3\xBCller&#xA0;", u"M\u00FCller", u"M\u00FCller\u00A0", Told::Nothing, u""},
        {"an ideographic space first", "\xE3\x80\x80Kyoto", u"Kyoto", u"\u3000Kyoto", Told::Nothing, u""},
        // Blanks beside a CDATA section are text like any other.
        {"blanks beside CDATA", "Oak<![CDATA[&]]> <![CDATA[veneer]]>", u"Oak& veneer", u"Oak& veneer", Told::Nothing,
         u""},
        {"blanks around CDATA", " <![CDATA[x]]> ", u"x", u" x ", Told::Nothing, u""},
        // What the file holds is told with the markup in it, beside what
        // was read.
        {"a processing instruction", "gla<?pi x?>ss", u"glass", u"glass", Told::Changed, u"gla<?pi x?>ss",
         rc::kReadChangeMarkup},
        {"a comment among references", "&#x1;Jo&#x200B;hn<!--x-->ny", u"Jo\u200Bhnny", u"Jo\u200Bhnny", Told::Changed,
         u"\u0001Jo\u200Bhn<!--x-->ny", rc::kReadChangeEdgeControl | rc::kReadChangeMarkup},
        {"blanks beside a comment", "a <!--x--> b", u"a  b", u"a  b", Told::Changed, u"a <!--x--> b"},
    };
    filetest::Scratch dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filetest::writeBytes(dir.file("refs.xml"), "<?xml version=\"1.0\"?>\n<data><rows><row><label>" + c.inFile +
                                                       "</label><quantity>&#52;2</quantity></row></rows></data>\n");
        for (auto* load : {&xmldocument::load, &xmldocument::loadForReading}) {
            for (const bool cell : {true, false}) {
                xmlcodec::TextRefusals told;
                pugi::xml_document doc;
                ASSERT_TRUE(load(doc, dir.path("refs.xml")));
                const pugi::xml_node row = xmldocument::findPath(doc, {"rows", "row"});
                EXPECT_EQ(xmlcodec::readInt(row, "quantity", 0), 42);
                my_w_string text(u"unset");
                ASSERT_TRUE(cell ? xmlcodec::readCellText(row, "label", text) : xmlcodec::readString(row, "label", text));
                EXPECT_EQ(text.text, cell ? c.cell : c.kept);
                if (c.told == Told::Nothing) {
                    EXPECT_TRUE(told.empty());
                    continue;
                }
                ASSERT_EQ(told.texts().size(), 1u);
                EXPECT_EQ(told.texts()[0].place, "rows/row/label");
                EXPECT_EQ(told.texts()[0].text, c.asRead);
                EXPECT_EQ(told.texts()[0].kept, c.told == Told::Changed);
                if (c.told == Told::Changed) {
                    EXPECT_EQ(told.texts()[0].read, text.text);
                }
                if (c.changes != 0) {
                    EXPECT_EQ(told.texts()[0].changes, c.changes);
                }
            }
        }
    }
}
