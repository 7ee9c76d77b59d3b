/*
 * Checks the helpers of platform/text.h against fixed inputs: UTF-8 to UTF-16 and back, Latin-1 to
 * UTF-16, case-blind equality and ordering, trimming, and quoting a text so that every character
 * shows. Malformed and zero bytes are expected to come out as U+FFFD, with decoding going on after
 * them. Characters that show nothing are expected as a visible sign or as a <U+XXXX> code.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Text, Utf8RoundTripAndMalformedInput)
{
    std::string s = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // a é € 😀
    std::u16string w = utf8ToUtf16(s);
    // The character above U+FFFF comes out as the surrogate pair 0xD83D 0xDE00, and that pair
    // encodes back to the same four bytes.
    EXPECT_EQ(w, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(utf16ToUtf8(w), s);
    // The literal is split because a hex escape takes every hex digit after it: "\xffa" would be
    // one escape, not 0xFF followed by 'a'. The trailing lone lead byte gives one replacement at
    // the end.
    EXPECT_EQ(utf8ToUtf16("\xff" "a\xc3"), (std::u16string{0xFFFD, u'a', 0xFFFD}));
    // A lone high surrogate stands for no code point, so it is encoded as the three UTF-8 bytes of
    // U+FFFD.
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD800}), "\xef\xbf\xbd");
    EXPECT_EQ(latin1ToUtf16("\xe9"), std::u16string(1, 0xE9));
}

TEST(Text, CaseBlindComparison)
{
    EXPECT_TRUE(equalsNoCase(u"Material", u"MATERIAL"));
    // Folding reaches beyond ASCII: accented Latin and Cyrillic capitals match their small
    // letters.
    EXPECT_TRUE(equalsNoCase(u"\u00C9t\u0102", u"\u00E9t\u0103"));
    EXPECT_TRUE(equalsNoCase(u"\u0421\u0422\u0415\u041A\u041B\u041E", u"\u0441\u0442\u0435\u043A\u043B\u043E"));
    EXPECT_LT(compareNoCase(u"abc", u"ABD"), 0);
    // Where the texts are equal up to the shorter length, the longer one sorts after.
    EXPECT_GT(compareNoCase(u"abcd", u"ABC"), 0);
    EXPECT_EQ(trim(std::string(" \tx y \r\n")), "x y");
}

TEST(Text, OnlyWellFormedUtf8IsDecoded)
{
    const char16_t R = 0xFFFD;
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A cut-off sequence whose bytes so far could still be valid gives a single replacement, as
    // "\xe2\x82" before "a" does. A byte that can never lead, or never continue at that point,
    // gives one replacement each, so the overlong NUL 0xC0 0x80 yields two.
    const Case cases[] = {
        // The edges of each length decode.
        {"two bytes", "\xc2\x80\xdf\xbf", {0x80, 0x7FF}},
        {"three bytes", "\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80", {0x800, 0xD7FF, 0xE000}},
        {"four bytes", "\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", {0xD800, 0xDC00, 0xDBFF, 0xDFFF}},
        // Each bad sequence gives one replacement, and what follows is read.
        {"overlong NUL", "a\xc0\x80z", {u'a', R, R, u'z'}},
        {"overlong two-byte", "\xc1\xbf", {R, R}},
        {"overlong three-byte", "\xe0\x80\xaf", {R, R, R}},
        {"overlong four-byte", "\xf0\x80\x80\xaf", {R, R, R, R}},
        {"surrogate in UTF-8", "\xed\xa0\x80", {R, R, R}},
        {"above U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
        {"five-byte form", "\xf8\x88\x80\x80\x80", {R, R, R, R, R}},
        {"stray continuation", "\x80" "a", {R, u'a'}},
        {"sequence cut by a plain byte", "\xe2\x82" "a", {R, u'a'}},
        {"lead byte then a plain byte near the end", "\xe2" "a", {R, u'a'}},
        {"sequence cut by the end", "a\xf0\x9f\x98", {u'a', R}},
        {"NUL byte", std::string("a\0b", 3), {u'a', R, u'b'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.bytes), c.text);
    }
}

TEST(Text, Latin1ZeroByteBecomesTheReplacementCharacter)
{
    // The zero byte is replaced just as in UTF-8, while 0xE9 maps to the code point of the same
    // value.
    EXPECT_EQ(latin1ToUtf16(std::string("ab\0c\xe9", 5)), (std::u16string{u'a', u'b', 0xFFFD, u'c', 0xE9}));
}

// A message quotes a text so that every character of it can be seen: a
// control character by its sign, a character that shows nothing of its own
// or looks like a space without being one by its code where it stands,
// everything else as it is.
TEST(Text, AQuotedTextShowsEveryCharacter)
{
    // C0 controls and DEL show as their control-picture signs, U+2400 plus the code, so 0x1B
    // becomes U+241B and DEL becomes U+2421. Other invisible or space-like characters, lone
    // surrogates among them, show as <U+XXXX>.
    const struct {
        const char* name;
        std::u16string text;
        std::u16string shown;
    } cases[] = {
        {"letters, a space and a whole pair", u"Oak \U0001F529", u"Oak \U0001F529"},
        {"blanks that look like a space", u"3\u00A0" u"000\u202F\u2007\u2000\u200A\u3000\u1680\u205F",
         u"3<U+00A0>000<U+202F><U+2007><U+2000><U+200A><U+3000><U+1680><U+205F>"},
        {"C0 controls and DEL", std::u16string(u"a\0b\x1b\x7f", 5), u"a\u2400b\u241B\u2421"},
        {"a C1 control", u"a\u0085b", u"a<U+0085>b"},
        {"a zero-width space", u"3\u200B000", u"3<U+200B>000"},
        {"direction marks", u"\u202Eabc\u2066", u"<U+202E>abc<U+2066>"},
        {"a soft hyphen and a byte order mark", u"\u00AD\uFEFF", u"<U+00AD><U+FEFF>"},
        {"line and paragraph separators", u"a\u2028b\u2029", u"a<U+2028>b<U+2029>"},
        {"noncharacters", u"\uFFFE\uFDD0\U0010FFFF", u"<U+FFFE><U+FDD0><U+10FFFF>"},
        {"half a pair", u"a\xD800" u"b\xDC00", u"a<U+D800>b<U+DC00>"},
        {"a tag character", u"\U000E0041", u"<U+E0041>"},
        {"characters beside the ranges", u"\u00AC\u00A1\u2010\u2070\uFFFD", u"\u00AC\u00A1\u2010\u2070\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::visibleText(c.text), c.shown);
    }
}
