#include "platform/file_writes.h"
#include "platform/xml_text.h"

#include "platform/files.h"
#include "platform/tests/temp_home.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text in UTF-16 or UTF-32 as another program writes it, its mark
// first; the text is ASCII.
std::string wide(std::string_view text, int width, bool bigEndian)
{
    std::string bytes;
    const auto put = [&](char32_t c) {
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            bytes.push_back(static_cast<char>((c >> shift) & 0xFF));
        }
    };
    put(0xFEFF);
    for (const char c : text)
        put(static_cast<unsigned char>(c));
    return bytes;
}

} // namespace

// A file is read as its bytes are: loading it from its path and from a
// copy of its bytes parse the same, and refuse the same.
TEST(XmlText, AFileLoadsAsItsBytesDo)
{
    const std::string kVeneer = "<a><b>Oak<![CDATA[&]]> <![CDATA[veneer]]></b><c>Pine<!--x--> </c></a>";
    const struct {
        const char* name;
        std::string bytes;
        bool good;
    } cases[] = {
        {"UTF-8", kVeneer, true},
        {"a NUL before the last '>'", std::string("<a><b>x</b></a\0>", 16), false},
        {"a NUL before the last '>' of a declared file", std::string("<?xml version=\"1.0\"?>\n<a>x</a\0>", 31), false},
        // A NUL among the first four bytes makes no UTF-16 of a file.
        {"a NUL before the last '>' of four bytes", std::string("<a\0>", 4), false},
        {"a NUL before the last '>' of five bytes", std::string("<a/\0>", 5), false},
        {"UTF-16, little-endian", wide(kVeneer, 2, false), true},
        {"UTF-16, big-endian", wide(kVeneer, 2, true), true},
        // Markup three NULs from its '<' holds blanks beside it all the same.
        {"UTF-32, little-endian", wide(kVeneer, 4, false), true},
        {"UTF-32, big-endian", wide("<?xml version=\"1.0\"?>" + kVeneer, 4, true), true},
    };
    platform::test::TempHome home;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home.file("t.xml");
        ASSERT_TRUE(platform::writeFileAtomic(path, c.bytes));
        pugi::xml_document fromFile, fromBytes;
        EXPECT_EQ(static_cast<bool>(platform::xmltext::loadFile(fromFile, path)), c.good);
        EXPECT_EQ(static_cast<bool>(platform::xmltext::loadBuffer(fromBytes, c.bytes)), c.good);
        if (!c.good)
            continue;
        for (const pugi::xml_document* doc : {&fromFile, &fromBytes}) {
            EXPECT_EQ(platform::xmltext::elementText(doc->child("a").child("b")), "Oak& veneer");
            EXPECT_EQ(platform::xmltext::elementText(doc->child("a").child("c")), "Pine ");
        }
    }
}
