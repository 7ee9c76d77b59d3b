#include "output/extra_component_files.h"
#include "output/import_table_reader.h"

#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

extra_component* component(std::u16string name, std::u16string unit, double price, double quantity,
                           std::u16string label)
{
    auto* c = new extra_component;
    c->name.text = std::move(name);
    c->unit.text = std::move(unit);
    c->price = price;
    c->quantity = quantity;
    c->label.text = std::move(label);
    return c;
}

// The text as a spreadsheet program's "Unicode text" holds it: UTF-16,
// little-endian, after its mark.
std::string utf16File(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

TEST(ExtraComponentFiles, ExportKeepsEveryCharacterAndEveryPriceWhateverTheLocale)
{
    platform::test::TempHome home;
    const char saved = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    TExtraComponentsList list;
    list.Append(component(u"Hinge \u00e9", u"pcs", 10, 2.5, u"H1"));
    list.TLista::Append(nullptr); // a node without a component is passed over
    list.Append(component(u"\u0428\u0443\u0440\u0443\u043f", u"\u0448\u0442", 0.0000001, -3, u"\U0001F529 \u87ba\u4e1d"));
    list.Append(component(u"", u"\u00a0", 4, 5, u"no name, no unit: no component"));
    const std::string path = home.file("extra.csv");
    EXPECT_EQ(ExportExtraComponentsToText(list, path, ';'), 1);
    platform::setDecimalSeparator(saved);
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    // UTF-8 after its mark, six decimals unless the value needs more.
    EXPECT_EQ(bytes, "\xEF\xBB\xBFHinge \xC3\xA9;pcs;10.000000;2.500000;H1\r\n"
                     "\xD0\xA8\xD1\x83\xD1\x80\xD1\x83\xD0\xBF;\xD1\x88\xD1\x82;0.0000001;-3.000000;"
                     "\xF0\x9F\x94\xA9 \xE8\x9E\xBA\xE4\xB8\x9D\r\n");

    for (const auto& [decimal, separator] : {std::pair(',', ';'), std::pair('.', ',')}) {
        platform::ScopedSeparators desktop(decimal, separator);
        TExtraComponentsList back;
        EXPECT_EQ(ImportExtraComponentsFromText(back, path, separator), 1);
        ASSERT_EQ(back.count, 2);
        for (int i = 0; i < 2; ++i) {
            const extra_component* written = list.GetAt(i == 0 ? 0 : 2);
            EXPECT_EQ(back.GetAt(i)->name.text, written->name.text);
            EXPECT_EQ(back.GetAt(i)->unit.text, written->unit.text);
            EXPECT_EQ(back.GetAt(i)->price, written->price);
            EXPECT_EQ(back.GetAt(i)->quantity, written->quantity);
            EXPECT_EQ(back.GetAt(i)->label.text, written->label.text);
        }
    }
}

// Files of the earlier program hold one byte per character and no mark;
// they read in the Windows code page, as every delimited field that is no
// UTF-8 does, and the person is told. A file without the mark that is
// well-formed UTF-8 is read as UTF-8.
TEST(ExtraComponentFiles, FilesOfEitherEncodingRead)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string name;
        bool codePage;
    };
    const Case cases[] = {
        {"single bytes", "Hinge \xe9;pcs;1.000000;2.000000;\r\n", u"Hinge \u00e9", true},
        {"a byte Latin-1 has no letter for", "\x80 Hinge;pcs;1.000000;2.000000;\r\n", u"\u20ac Hinge", true},
        {"UTF-8 without the mark", "\xD0\xA8\xD1\x83\xD1\x80\xD1\x83\xD0\xBF;pcs;1;2;\r\n", u"\u0428\u0443\u0440\u0443\u043f",
         false},
        {"UTF-8 after the mark", "\xEF\xBB\xBFHinge \xC3\xA9;pcs;1;2;\r\n", u"Hinge \u00e9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TExtraComponentsList list;
        std::string notice;
        ASSERT_TRUE(readExtraComponentsText(list, c.bytes, ';', nullptr, &notice, "/w/extra.csv"));
        ASSERT_EQ(list.count, 1);
        EXPECT_EQ(list.GetAt(0)->name.text, c.name);
        EXPECT_EQ(list.GetAt(0)->unit.text, u"pcs");
        EXPECT_EQ(notice.find("/w/extra.csv is not all UTF-8 text") != std::string::npos, c.codePage) << notice;
    }
    // Each field is weighed alone: a line added by a program of the code
    // page leaves the UTF-8 letters of the others as they are, and only its
    // field is named.
    TExtraComponentsList mixed;
    std::string notice;
    ASSERT_TRUE(readExtraComponentsText(mixed, "\xC3\xA9;pcs;1;2;\r\nKn\xf6pfe;pcs;1;2;\r\n", ';', nullptr, &notice,
                                        "/w/extra.csv"));
    ASSERT_EQ(mixed.count, 2);
    EXPECT_EQ(mixed.GetAt(0)->name.text, u"\u00e9");
    EXPECT_EQ(mixed.GetAt(1)->name.text, u"Kn\u00f6pfe");
    EXPECT_EQ(notice, "/w/extra.csv is not all UTF-8 text; these fields of it were read in the Windows code page 1252 "
                      "(Western European):\nA2: Kn\xC3\xB6pfe");
}

// A field comes in as a field of an imported table does, through the same
// reader: a tab or a line break inside becomes a space, bytes that are no
// UTF-8 after the mark U+FFFD, and the notice names each such field by its
// place, as read. A line passed over tells nothing.
TEST(ExtraComponentFiles, FieldsComeInAsAnImportedTablesAndWhatChangedIsTold)
{
    struct Case {
        const char* what;
        char separator;
        std::string bytes;
        std::u16string name, label; // of the last component
        std::string told;           // in the notice; none when empty
    };
    const Case cases[] = {
        {"as written", ';', "Hinge;pcs;1;2;L\r\n", u"Hinge", u"L", ""},
        {"a tab inside a name", ';', "Screw\t4;pcs;1;2;\r\n", u"Screw 4", u"", "\nA1: Screw\u2409" "4 \u2192 Screw 4 (a tab or a line break became a space)"},
        {"a quoted line break, German file", ';', "\"two\nlines\";pcs;1.000000;2.000000;\r\n", u"two lines", u"",
         "\nA1: two\u240Alines"},
        {"a quoted line break, English file", ',', "\"two\nlines\",pcs,1.000000,2.000000,\r\n", u"two lines", u"",
         "\nA1: two\u240Alines"},
        {"a quoted line end in the second line's label", ',',
         "a,b,1.000000,2.000000,\r\nc,d,1.000000,2.000000,\"x\r\ny\"\r\n", u"c", u"x  y", "\nE2: x\u240D\u240Ay"},
        {"bytes that are no UTF-8 after the mark", ';', "\xEF\xBB\xBFHinge \xFF;pcs;1;2;\r\n", u"Hinge \uFFFD", u"",
         "\nA1: Hinge <0xFF> \u2192 Hinge \uFFFD (bytes that are not UTF-8 became \uFFFD)"},
        {"a line passed over", ';', ";;0;0;\"x\ty\"\r\nHinge;pcs;1;2;L\r\n", u"Hinge", u"L", ""},
        // A spreadsheet program's "Unicode text" is split at its tabs.
        {"Unicode text", ';', utf16File(u"\"\u0428\u0443\u0440\u0443\u043f; 4\"\t\u0448\u0442\t1\t2\tL\r\n"),
         u"\u0428\u0443\u0440\u0443\u043f; 4", u"L", ""},
        // One whose first line ends in a quoted tab is split at the desktop's
        // separator: the quote closes before the line's CR LF.
        {"UTF-16 ending its first line in a quoted tab, German desktop", ';',
         utf16File(u"Hinge;pcs;1;2;\"a\tb\"\r\n"), u"Hinge", u"a b", "\nE1: a\u2409" "b"},
        {"UTF-16 ending its first line in a quoted tab, English desktop", ',',
         utf16File(u"Hinge,pcs,1,2,\"a\tb\"\r\nScrew,pcs,1,2,\"c\td\"\r\n"), u"Screw", u"c d", "\nE2: c\u2409" "d"},
        // Half a pair on a line of its own is one byte there once replaced:
        // the line is read, and told, like any other.
        {"half a surrogate pair on a short line of UTF-16", ';', utf16File(u"Hinge;pcs;1;2;L\r\n\xD800\r\n"), u"\uFFFD",
         u"", "\nA2: <0xD800> \u2192 \uFFFD (UTF-16 that cannot be read became \uFFFD)"},
        {"an odd last byte of UTF-16", ';', utf16File(u"Hinge;pcs;1;2;L\r\n") + "A", u"\uFFFD", u"",
         "\nA2: <0x41> \u2192 \uFFFD (UTF-16 that cannot be read became \uFFFD)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedSeparators desktop(c.separator == ';' ? ',' : '.', c.separator);
        TExtraComponentsList list;
        std::string notice = "stale";
        ASSERT_TRUE(readExtraComponentsText(list, c.bytes, c.separator, nullptr, &notice, "/w/extra.csv"));
        ASSERT_GE(list.count, 1);
        const extra_component* last = list.GetAt(list.count - 1);
        EXPECT_EQ(last->name.text, c.name);
        EXPECT_EQ(last->label.text, c.label);
        if (c.told.empty()) {
            EXPECT_EQ(notice, "");
            continue;
        }
        EXPECT_NE(notice.find("/w/extra.csv"), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.told), std::string::npos) << notice;
        EXPECT_EQ(notice.find("not UTF-8 text"), std::string::npos) << notice;
        // A UTF-16 file's heading speaks of UTF-16, not of UTF-8.
        if (c.bytes.rfind("\xFF\xFE", 0) == 0) {
            EXPECT_EQ(notice.find("UTF-8"), std::string::npos) << notice;
        }
    }
}

// A file in UTF-16 splits in the library as the import splits it, CR LF or
// not, whichever field holds a tab in quotes.
TEST(ExtraComponentFiles, UnicodeTextSplitsAsTheImportSplitsIt)
{
    platform::test::TempHome home;
    const struct {
        const char* what;
        char separator;
        std::u16string text;
    } cases[] = {
        {"a quoted tab at the first line's end", ';', u"Hinge;pcs;1;2;\"a\tb\"\r\n"},
        {"a quoted tab at the first line's end, English desktop", ',', u"Hinge,pcs,1,2,\"a\tb\"\r\n"},
        {"a quoted tab at the first line's end, line feeds only", ';', u"Hinge;pcs;1;2;\"a\tb\"\n"},
        {"a quoted tab in the first field", ';', u"\"a\tb\";pcs;1;2;L\r\n"},
        {"tabs", ';', u"Hinge\tpcs\t1\t2\tL\r\n"},
        {"tabs and a quoted tab at the line's end", ',', u"Hinge\tpcs\t1\t2\t\"a\tb\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedSeparators desktop(c.separator == ';' ? ',' : '.', c.separator);
        const std::string path = home.file("extra.txt");
        ASSERT_TRUE(platform::writeFileAtomic(path, utf16File(c.text)));
        platform::SpreadsheetTable grid;
        ASSERT_EQ(ReadCsvToGrid(grid, path, c.separator), 1);
        TExtraComponentsList list;
        ASSERT_EQ(ImportExtraComponentsFromText(list, path, c.separator), 1);
        ASSERT_EQ(list.count, 1);
        ASSERT_EQ(grid.columnCount(), 6); // the row's number, then five fields
        EXPECT_EQ(list.GetAt(0)->name.text, grid.cell(1, 1).text);
        EXPECT_EQ(list.GetAt(0)->unit.text, grid.cell(1, 2).text);
        EXPECT_EQ(list.GetAt(0)->label.text, grid.cell(1, 5).text);
    }
}

TEST(ExtraComponentFiles, FieldsWithSeparatorOrQuoteRoundTrip)
{
    TExtraComponentsList list;
    list.Append(component(u"a;b", u"say \"hi\"", 1, 2, u"x,y"));
    list.Append(component(u"\"Big\" hinge", u"", 0, 0, u""));
    const std::string text = extraComponentsText(list, ';');
    EXPECT_EQ(text, "\xEF\xBB\xBF\"a;b\";\"say \"\"hi\"\"\";1.000000;2.000000;\"x,y\"\r\n"
                    "\"\"\"Big\"\" hinge\";;0.000000;0.000000;\r\n");
    TExtraComponentsList back;
    readExtraComponentsText(back, text, ';');
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.GetAt(0)->name.text, u"a;b");
    EXPECT_EQ(back.GetAt(0)->unit.text, u"say \"hi\"");
    EXPECT_DOUBLE_EQ(back.GetAt(0)->quantity, 2);
    EXPECT_EQ(back.GetAt(0)->label.text, u"x,y");
    EXPECT_EQ(back.GetAt(1)->name.text, u"\"Big\" hinge");
}

// No cell holds a control character other than the tab and the line break
// a read makes a space of, so no file reading gives one: the line and the
// field are named, the text shown whole. A line break in quotes stays in
// its field whichever separator the line is read with, so a fault after it
// is the field's, and never half a line read as a component; a zero byte
// never cuts its field.
TEST(ExtraComponentFiles, ControlCharactersInTextsAreRefusedWhereTheyStand)
{
    using namespace std::string_literals;
    using F = ExtraComponentsTextFault::Field;
    struct Case {
        const char* what;
        std::string text;
        int line;
        F field;
        std::u16string shown;
    };
    const Case cases[] = {
        {"in a name", "ok;pcs;1;2;\r\nHin\x01ge;pcs;1;2;\r\n", 2, F::Name, u"Hin\x01ge"},
        {"in a unit", "Hinge;p\x7f" "cs;1;2;\r\n", 1, F::Unit, u"p\x7f" "cs"},
        {"a C1 character in a label", "Hinge;pcs;1;2;L\xC2\x85x\r\n", 1, F::Label, u"L\x85x"},
        {"a quoted line break, then a control, German file", "\"two\nli\x01nes\";pcs;1.000000;2.000000;\r\n", 1,
         F::Name, u"two li\x01nes"},
        {"a quoted line break, then a control, English file", "\"two\nli\x01nes\",pcs,1.000000,2.000000,\r\n", 1,
         F::Name, u"two li\x01nes"},
        {"a zero byte in a name", "ok;pcs;1;2;\r\nHin\0ge;pcs;1;2;\r\n"s, 2, F::Name,
         u"Hin\0ge"s},
        {"a zero byte in a label, English file", "a,b,1.000000,2.000000,\"x\0y\"\r\n"s, 1, F::Label,
         u"x\0y"s},
    };
    for (const char separator : {';', ','}) {
        platform::ScopedSeparators desktop(separator == ';' ? ',' : '.', separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " read with " + separator);
            TExtraComponentsList list;
            list.Append(component(u"kept", u"", 1, 1, u""));
            ExtraComponentsTextFault fault;
            EXPECT_FALSE(readExtraComponentsText(list, c.text, separator, &fault));
            EXPECT_EQ(fault.line, c.line);
            EXPECT_EQ(fault.field, c.field);
            EXPECT_EQ(fault.text, c.shown);
            EXPECT_EQ(fault.problem, CellFault::ControlCharacter);
            ASSERT_EQ(list.count, 1);
            EXPECT_EQ(list.GetAt(0)->name.text, u"kept");
        }
    }
}

// A text holding either list separator is quoted whichever desktop writes
// the file, so every line reads the same on the other.
TEST(ExtraComponentFiles, EveryLineReadsOneWayOnEitherDesktop)
{
    TExtraComponentsList list;
    list.Append(component(u"Screw, 4, 5, 30, zinc", u"pcs", 1.25, 100, u"10,20,30,40,50"));
    list.Append(component(u"a;b", u"m,2", 2, 3, u"x;y,z"));
    for (const auto& [written, read, decimal] : {std::tuple(';', ',', '.'), std::tuple(',', ';', ',')}) {
        SCOPED_TRACE(written);
        const std::string text = extraComponentsText(list, written);
        platform::ScopedSeparators separators(decimal, read);
        TExtraComponentsList back;
        ASSERT_TRUE(readExtraComponentsText(back, text, read));
        ASSERT_EQ(back.count, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(back.GetAt(i)->name.text, list.GetAt(i)->name.text);
            EXPECT_EQ(back.GetAt(i)->unit.text, list.GetAt(i)->unit.text);
            EXPECT_DOUBLE_EQ(back.GetAt(i)->price, list.GetAt(i)->price);
            EXPECT_DOUBLE_EQ(back.GetAt(i)->quantity, list.GetAt(i)->quantity);
            EXPECT_EQ(back.GetAt(i)->label.text, list.GetAt(i)->label.text);
        }
    }
    EXPECT_EQ(extraComponentsText(list, ';').substr(3, 24), "\"Screw, 4, 5, 30, zinc\";");
}

TEST(ExtraComponentFiles, LongLineStaysOneComponent)
{
    const std::string name(12000, 'n');
    TExtraComponentsList list;
    readExtraComponentsText(list, name + ";pcs;1;2;L\n", ';');
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text.size(), name.size());
    EXPECT_EQ(list.GetAt(0)->label.text, u"L");
}

TEST(ExtraComponentFiles, ImportReadsOldFilesAsTheyStand)
{
    TExtraComponentsList list;
    list.Append(component(u"old", u"", 0, 0, u""));
    readExtraComponentsText(list,
                            "abc\n"                       // four bytes: passed over
                            "xyz\r\n"                     // four bytes in text mode: passed over
                            "Nut;pcs;2.5\n"               // no quantity field: 0
                            "\"Big\" hinge;pcs;;30;L\n"    // not written quoted: taken as it stands
                            ";;0.000000;0.000000;\r\n"   // no name, no unit: no component
                            " ; \u00a0;5;1;x\r\n"         // nor of blanks only
                            "Bolt;kg;1.5;7;last",         // no line end: the label is read
                            ';');
    ASSERT_EQ(list.count, 3);
    const extra_component* nut = list.GetAt(0);
    EXPECT_EQ(nut->name.text, u"Nut");
    EXPECT_DOUBLE_EQ(nut->price, 2.5);
    EXPECT_DOUBLE_EQ(nut->quantity, 0);
    EXPECT_TRUE(nut->label.text.empty());
    const extra_component* hinge = list.GetAt(1);
    EXPECT_EQ(hinge->name.text, u"\"Big\" hinge");
    EXPECT_DOUBLE_EQ(hinge->price, 0); // an empty number field
    EXPECT_DOUBLE_EQ(hinge->quantity, 30);
    EXPECT_EQ(hinge->label.text, u"L");
    const extra_component* bolt = list.GetAt(2);
    EXPECT_DOUBLE_EQ(bolt->price, 1.5);
    EXPECT_EQ(bolt->label.text, u"last");
}

// A file saved on the other desktop (the other list separator) reads as it
// was saved, a decimal comma reads whole where it is the user's, and a
// field that is only partly a number stops the reading at its line, the
// list untouched.
TEST(ExtraComponentFiles, TheOtherDesktopsFileReadsAsSavedAndHalfNumbersAreRefused)
{
    struct Case {
        const char* what;
        char decimal;
        char separator;
        std::string text;
        double price, quantity; // of the last component, when read
        int faultLine;          // 0: read
        ExtraComponentsTextFault::Field field;
        std::string faultText;
    };
    using F = ExtraComponentsTextFault::Field;
    using namespace std::string_literals;
    const Case cases[] = {
        {"German file on an English desktop", '.', ',', "screw;pcs;2.250000;45.000000;S1\r\n", 2.25, 45, 0, F::Price, ""},
        {"English file on a German desktop", ',', ';', "screw,pcs,2.250000,45.000000,S1\r\n", 2.25, 45, 0, F::Price, ""},
        {"a comma typed on a German desktop", ',', ';', "nut;pcs;45,5;2,5;N1\r\n", 45.5, 2.5, 0, F::Price, ""},
        {"a comma on an English desktop", '.', ';', "a;b;1;2;\r\nnut;pcs;45,5;2;N1\r\n", 0, 0, 2, F::Price, "45,5"},
        {"letters after a number", '.', ';', "hinge;pcs;1;3 pcs;L\r\n", 0, 0, 1, F::Quantity, "3 pcs"},
        {"a zero byte inside", '.', ';', "bolt;kg;1\0.5;7;\r\n"s, 0, 0, 1, F::Price,
         "1\0.5"s},
        // Typing refuses a number grouped in thousands; so does the file.
        {"a grouped price on a German desktop", ',', ';', "big;pcs;1.200;1;X\r\n", 0, 0, 1, F::Price, "1.200"},
        // The fault names the field the line has, not one of a split at
        // the wrong separator.
        {"a German comma on an English desktop", '.', ',', "nut;pcs;45,5;2,5;N1\r\n", 0, 0, 1, F::Price, "45,5"},
        // Commas in a German file's texts never split it on an English
        // desktop.
        {"commas in the label", '.', ',', "Hinge;pcs;1.250000;100.000000;10,20,30,40,50\r\n", 1.25, 100, 0, F::Price,
         ""},
        {"commas in the name", '.', ',', "Screw, 4, 5, 30, zinc;pcs;1.000000;2.000000;\r\n", 1, 2, 0, F::Price, ""},
        {"a quoted line break before the fault", '.', ';', "\"two;lines\";u;1;2;\r\nx;u;x1;2;\r\n", 0, 0, 2,
         F::Price, "x1"},
        // Besides the typed form only the writer's own: '.' and at least six
        // decimals, nothing before or after.
        {"the writer's form on a German desktop", ',', ';', "a;pcs;0.0000001;-3.000000;\r\n", 0.0000001, -3, 0,
         F::Price, ""},
        // A point is a decimal mark on a German desktop too, as typing
        // takes it, where it groups no thousands.
        {"a short '.' form on a German desktop", ',', ';', "a;pcs;1.5;+1;\r\n", 1.5, 1, 0, F::Price, ""},
        {"an exponent", '.', ';', "a;pcs;5e2;1;\r\n", 0, 0, 1, F::Price, "5e2"},
        {"an exponent on a German desktop", ',', ';', "a;pcs;1;1e-3;\r\n", 0, 0, 1, F::Quantity, "1e-3"},
        {"an exponent after the writer's form", ',', ';', "a;pcs;1.000000e2;1;\r\n", 0, 0, 1, F::Price,
         "1.000000e2"},
        {"a price below zero in the writer's form", ',', ';', "a;pcs;-5.000000;1;\r\n", 0, 0, 1, F::Price,
         "-5.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScopedSeparators separators(c.decimal, c.separator);
        TExtraComponentsList list;
        list.Append(component(u"kept", u"", 1, 1, u""));
        ExtraComponentsTextFault fault;
        const bool read = readExtraComponentsText(list, c.text, c.separator, &fault);
        EXPECT_EQ(read, c.faultLine == 0);
        if (c.faultLine == 0) {
            ASSERT_GE(list.count, 1);
            const extra_component* last = list.GetAt(list.count - 1);
            EXPECT_EQ(last->unit.text, u"pcs");
            EXPECT_DOUBLE_EQ(last->price, c.price);
            EXPECT_DOUBLE_EQ(last->quantity, c.quantity);
        } else {
            EXPECT_EQ(fault.line, c.faultLine);
            EXPECT_EQ(fault.field, c.field);
            // As read, a zero byte as itself.
            EXPECT_EQ(fault.text, std::u16string(c.faultText.begin(), c.faultText.end()));
            ASSERT_EQ(list.count, 1);
            EXPECT_EQ(list.GetAt(0)->name.text, u"kept");
        }
    }
}

TEST(ExtraComponentFiles, FailuresReturnZeroAndKeepTheList)
{
    platform::test::TempHome home;
    TExtraComponentsList list;
    list.Append(component(u"keep", u"", 0, 0, u""));
    EXPECT_EQ(ImportExtraComponentsFromText(list, home.file("missing.csv"), ';'), 0);
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.GetAt(0)->name.text, u"keep");
    EXPECT_EQ(ExportExtraComponentsToText(list, home.file("no/such/folder/x.csv"), ';'), 0);

    // An empty list gives an empty file, which reads back as an empty list.
    TExtraComponentsList empty;
    const std::string path = home.file("empty.csv");
    EXPECT_EQ(ExportExtraComponentsToText(empty, path, ';'), 1);
    EXPECT_EQ(platform::fileSize(path), 0);
    EXPECT_EQ(ImportExtraComponentsFromText(list, path, ';'), 1);
    EXPECT_EQ(list.count, 0);
}

} // namespace
