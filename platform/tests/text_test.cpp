#include "platform/text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Text, Utf8RoundTripAndMalformedInput)
{
    std::string s = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // a é € 😀
    std::u16string w = utf8ToUtf16(s);
    EXPECT_EQ(w, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(utf16ToUtf8(w), s);
    EXPECT_EQ(utf8ToUtf16("\xff" "a\xc3"), (std::u16string{0xFFFD, u'a', 0xFFFD}));
    EXPECT_EQ(utf16ToUtf8(std::u16string{0xD800}), "\xef\xbf\xbd");
    EXPECT_EQ(latin1ToUtf16("\xe9"), std::u16string(1, 0xE9));
}

TEST(Text, CaseBlindComparison)
{
    EXPECT_TRUE(equalsNoCase(u"Material", u"MATERIAL"));
    EXPECT_TRUE(equalsNoCase(u"\u00C9t\u0102", u"\u00E9t\u0103"));
    EXPECT_TRUE(equalsNoCase(u"\u0421\u0422\u0415\u041A\u041B\u041E", u"\u0441\u0442\u0435\u043A\u043B\u043E"));
    EXPECT_LT(compareNoCase(u"abc", u"ABD"), 0);
    EXPECT_GT(compareNoCase(u"abcd", u"ABC"), 0);
    EXPECT_EQ(trim(std::string(" \tx y \r\n")), "x y");
}
