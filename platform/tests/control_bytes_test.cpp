#include "platform/control_bytes.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/tests/temp_home.h"
#include "platform/xml_text.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// What holdsControlBytes says, byte by byte.
bool controlByByte(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(s[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Indented XML of a results file's kind, about `size` bytes: many steps of
// the fast pass, tabs and line feeds on every line.
std::string layout(size_t size)
{
    std::string s;
    while (s.size() < size)
        s += "\t\t<length>1234</length>\r\n\t\t<label>Ch\xC3\xAAne \xE2\x82\xAC</label>\n";
    s.resize(size);
    return s;
}

} // namespace

// Every control character that is no blank is found wherever it stands in
// a long text: at the start, in the middle of a step of the fast pass, on
// the edge between two steps and in the bytes after the last step; the
// blanks, a no-break space, the other bytes of UTF-8 (C2 A0, E2 82 AC) and
// the C1 bytes without their lead are none.
TEST(ControlBytes, FindsEveryControlCharacterWhereverItStands)
{
    EXPECT_FALSE(platform::holdsControlBytes(""));
    EXPECT_FALSE(platform::holdsControlBytes(layout(5000)));
    EXPECT_FALSE(platform::holdsControlBytes("\x85\x9F\xC3\x85 \xC2"));
    EXPECT_FALSE(platform::holdsControlBytes(layout(300) + "\xC2\xA0" + layout(300) + "\xC2\xA0"));
    EXPECT_FALSE(platform::holdsControlBytes(std::string(200, 'a') + "\xC2"));
    const struct {
        const char* name;
        std::string bytes;
    } controls[] = {
        {"NUL", std::string(1, '\0')},
        {"U+0001", "\x01"},
        {"U+0008", "\x08"},
        {"vertical tab", "\x0B"},
        {"form feed", "\x0C"},
        {"U+000E", "\x0E"},
        {"U+0019 (as tab in its low half)", "\x19"},
        {"U+001A (as line feed in its low half)", "\x1A"},
        {"U+001D (as carriage return in its low half)", "\x1D"},
        {"U+001F", "\x1F"},
        {"DEL", "\x7F"},
        {"U+0080", "\xC2\x80"},
        {"NEL", "\xC2\x85"},
        {"U+009F", "\xC2\x9F"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        for (const size_t at : {size_t{0}, size_t{1}, size_t{31}, size_t{63}, size_t{127}, size_t{128}, size_t{255},
                                size_t{1000}, size_t{4094}}) {
            SCOPED_TRACE(at);
            std::string s = layout(4096);
            s.replace(at, c.bytes.size(), c.bytes);
            EXPECT_TRUE(platform::holdsControlBytes(s));
            // Its lead byte the last of the text: no C1 control.
            if (c.bytes.size() == 2) {
                EXPECT_FALSE(platform::holdsControlBytes(s.substr(0, at + 1)));
            }
        }
    }
}

// Random bytes, mostly printable with now and then any byte at all, agree
// with the look at each byte, whatever the length and the start.
TEST(ControlBytes, AgreesWithALookAtEachByte)
{
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    int found = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string s(next() % 700, 'x');
        for (char& c : s) {
            const uint32_t r = next();
            c = r % 64 == 0 ? static_cast<char>(next() % 256) : r % 3 == 0 ? '\t' : static_cast<char>(' ' + r % 95);
            if (r % 256 == 1)
                c = '\xC2';
        }
        const size_t from = s.empty() ? 0 : next() % s.size();
        const std::string part = s.substr(from);
        SCOPED_TRACE(round);
        EXPECT_EQ(platform::holdsControlBytes(part), controlByByte(part));
        found += controlByByte(part);
    }
    // Both answers came up often.
    EXPECT_GT(found, 200);
    EXPECT_LT(found, 1800);
}

// The loader hands back the bytes its document's texts lie in where none
// of them is a control character, and nothing where one is, or where the
// file was no UTF-8 (its texts then lie in bytes converted from it).
TEST(ControlBytes, TheLoaderTellsWhetherTheFileHeldAControlCharacter)
{
    platform::test::TempHome home;
    const std::string file = home.file("d.xml");
    // The text of <n>, and how many bytes came back: all the file's, with
    // the text among them, or none.
    const auto loaded = [&](const std::string& bytes, size_t& given) {
        EXPECT_TRUE(platform::writeFileAtomic(file, bytes));
        pugi::xml_document doc;
        std::string_view withoutControls = "not set";
        EXPECT_TRUE(platform::xmltext::loadFile(doc, file, platform::xmltext::kParseOptions, &withoutControls));
        std::string storage;
        const std::string_view text = platform::xmltext::elementText(doc.child("d").child("n"), storage);
        given = withoutControls.size();
        if (given > 0) {
            EXPECT_EQ(withoutControls.size(), bytes.size());
            EXPECT_GE(text.data(), withoutControls.data());
            EXPECT_LE(text.data() + text.size(), withoutControls.data() + withoutControls.size());
        }
        return std::string(text);
    };
    size_t given = 0;
    const std::string clean = "<?xml version=\"1.0\"?>\n<d>\n\t<n>12</n>\r\n</d>\n";
    EXPECT_EQ(loaded(clean, given), "12");
    EXPECT_EQ(given, clean.size());

    EXPECT_EQ(loaded("<d><n>1\x01" "2</n></d>", given), "1\x01" "2");
    EXPECT_EQ(given, 0u);
    EXPECT_EQ(loaded("<d><n>1</n><t>\xC2\x85</t></d>", given), "1");
    EXPECT_EQ(given, 0u);

    // NEL in Latin-1 is one byte, and U+0001 in UTF-16 two with a NUL:
    // neither is the UTF-8 the pass looks at.
    EXPECT_EQ(loaded("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><d><n>1\x85</n></d>", given), "1\xC2\x85");
    EXPECT_EQ(given, 0u);
    const std::u16string utf16 = u"\uFEFF<d><n>1\u0001</n></d>";
    EXPECT_EQ(loaded(std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2), given), "1\x01");
    EXPECT_EQ(given, 0u);
}
