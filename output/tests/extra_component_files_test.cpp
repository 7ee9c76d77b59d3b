#include "output/extra_component_files.h"

#include "platform/files.h"
#include "platform/locale.h"
#include "platform/tests/temp_home.h"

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

TEST(ExtraComponentFiles, ExportWritesTheOldLayoutWhateverTheLocale)
{
    platform::test::TempHome home;
    const char saved = platform::decimalSeparator();
    platform::setDecimalSeparator(',');
    TExtraComponentsList list;
    list.Append(component(u"Hinge \u00e9", u"pcs", 10, 2.5, u"H1"));
    list.TLista::Append(nullptr); // a node without a component is passed over
    list.Append(component(u"Screw \u4e00", u"", 0.125, 100, u""));
    const std::string path = home.file("extra.csv");
    EXPECT_EQ(ExportExtraComponentsToText(list, path, ';'), 1);
    platform::setDecimalSeparator(saved);
    std::string bytes;
    ASSERT_TRUE(platform::readFile(path, bytes));
    EXPECT_EQ(bytes, "Hinge \xe9;pcs;10.000000;2.500000;H1\r\n"
                     "Screw ?;;0.125000;100.000000;\r\n");

    TExtraComponentsList back;
    EXPECT_EQ(ImportExtraComponentsFromText(back, path, ';'), 1);
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.GetAt(0)->name.text, u"Hinge \u00e9");
    EXPECT_EQ(back.GetAt(0)->unit.text, u"pcs");
    EXPECT_DOUBLE_EQ(back.GetAt(0)->price, 10);
    EXPECT_DOUBLE_EQ(back.GetAt(0)->quantity, 2.5);
    EXPECT_EQ(back.GetAt(0)->label.text, u"H1");
    EXPECT_EQ(back.GetAt(1)->name.text, u"Screw ?");
    EXPECT_DOUBLE_EQ(back.GetAt(1)->price, 0.125);
}

TEST(ExtraComponentFiles, FieldsWithSeparatorQuoteOrLineBreakRoundTrip)
{
    TExtraComponentsList list;
    list.Append(component(u"a;b", u"say \"hi\"", 1, 2, u"two\nlines"));
    list.Append(component(u"plain", u"pcs", 3, 4, u"x\r\ny"));
    list.Append(component(u"\"Big\" hinge", u"", 0, 0, u""));
    const std::string text = extraComponentsText(list, ';');
    EXPECT_EQ(text, "\"a;b\";\"say \"\"hi\"\"\";1.000000;2.000000;\"two\nlines\"\r\n"
                    "plain;pcs;3.000000;4.000000;\"x\r\ny\"\r\n"
                    "\"\"\"Big\"\" hinge\";;0.000000;0.000000;\r\n");
    TExtraComponentsList back;
    readExtraComponentsText(back, text, ';');
    ASSERT_EQ(back.count, 3);
    EXPECT_EQ(back.GetAt(0)->name.text, u"a;b");
    EXPECT_EQ(back.GetAt(0)->unit.text, u"say \"hi\"");
    EXPECT_DOUBLE_EQ(back.GetAt(0)->quantity, 2);
    EXPECT_EQ(back.GetAt(0)->label.text, u"two\nlines");
    EXPECT_EQ(back.GetAt(1)->name.text, u"plain");
    EXPECT_EQ(back.GetAt(1)->label.text, u"x\r\ny");
    EXPECT_EQ(back.GetAt(2)->name.text, u"\"Big\" hinge");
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
    EXPECT_EQ(extraComponentsText(list, ';').substr(0, 24), "\"Screw, 4, 5, 30, zinc\";");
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
                            "\"Big\" hinge;pcs;;3e1;L\n"   // not written quoted: taken as it stands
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
        {"a quoted line break before the fault", '.', ';', "\"two\nlines\";u;1;2;\r\nx;u;x1;2;\r\n", 0, 0, 3,
         F::Price, "x1"},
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
            EXPECT_EQ(fault.text, c.faultText);
            ASSERT_EQ(list.count, 1);
            EXPECT_EQ(list.GetAt(0)->name.text, u"kept");
        }
    }
}

TEST(ExtraComponentFiles, AZeroByteNeverCutsAField)
{
    using namespace std::string_literals;
    TExtraComponentsList list;
    readExtraComponentsText(list, "Hin\0ge;p\0cs;1;2;\"L\0\"\r\nNext;;3;4;\0\n"s, ';');
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.GetAt(0)->name.text, u"Hin\uFFFDge");
    EXPECT_EQ(list.GetAt(0)->unit.text, u"p\uFFFDcs");
    EXPECT_DOUBLE_EQ(list.GetAt(0)->price, 1);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->quantity, 2);
    EXPECT_EQ(list.GetAt(0)->label.text, u"L\uFFFD");
    EXPECT_EQ(list.GetAt(1)->name.text, u"Next");
    EXPECT_EQ(list.GetAt(1)->label.text, u"\uFFFD");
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
