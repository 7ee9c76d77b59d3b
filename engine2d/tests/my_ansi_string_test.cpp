/*
 * Checks MyAnsiString's buffer rules. An empty value holds no buffer, and capacity is the next
 * multiple of 16 strictly above length plus terminator. Append grows only past the capacity, while
 * SetText also grows when the need equals it. A shorter text keeps the buffer, and appending or
 * assigning a string to itself keeps its text.
 */
#include "engine2d/my_ansi_string.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(MyAnsiString, EmptyStringsHaveNoBuffer)
{
    MyAnsiString empty;
    EXPECT_EQ(empty.text, nullptr);
    EXPECT_STREQ(empty.CStr(), "");
    EXPECT_EQ(empty.Length(), 0);
    MyAnsiString copy(empty);
    EXPECT_EQ(copy.text, nullptr);
    EXPECT_EQ(copy.capacity, 0);

    MyAnsiString fromEmptyText("");
    EXPECT_EQ(fromEmptyText.text, nullptr);
    EXPECT_EQ(MyAnsiString('\0').text, nullptr);
}

TEST(MyAnsiString, CapacityIsTheNextMultipleOfSixteenAboveTheNeed)
{
    struct Case {
        int length;
        int capacity;
    } cases[] = {{1, 16}, {14, 16}, {15, 32}, {16, 32}, {30, 32}, {31, 48}};
    // Length 14 needs 15 bytes with the terminator and gets 16; length 15 needs exactly 16 and
    // already gets 32, so an equal need moves up a step.
    for (const Case& c : cases) {
        const std::string t(static_cast<size_t>(c.length), 'a');
        MyAnsiString s(t.c_str());
        EXPECT_EQ(s.capacity, c.capacity) << c.length;
        MyAnsiString copy(s);
        EXPECT_EQ(copy.capacity, c.capacity) << c.length;
        EXPECT_STREQ(copy.CStr(), t.c_str());
        // The copy gets its own buffer with the same capacity.
        EXPECT_NE(copy.text, s.text);
    }
}

TEST(MyAnsiString, SetTextGrowsAtAnEqualNeedButAppendOnlyBeyondIt)
{
    MyAnsiString s(std::string(14, 'a').c_str());
    ASSERT_EQ(s.capacity, 16);
    // 14 + 1 characters need 16 bytes, equal to the capacity, so Append keeps the buffer.
    s.Append(MyAnsiString("b"));
    EXPECT_EQ(s.capacity, 16);
    EXPECT_EQ(s.Length(), 15);
    EXPECT_EQ(std::string(s.CStr()), std::string(14, 'a') + "b");

    MyAnsiString t(std::string(10, 'x').c_str());
    ASSERT_EQ(t.capacity, 16);
    // The same need of 16 through SetText moves the capacity to 32.
    t.SetText(std::string(15, 'y').c_str());
    EXPECT_EQ(t.capacity, 32);
    EXPECT_EQ(t.Length(), 15);
}

TEST(MyAnsiString, ShorterOrEmptyTextKeepsTheBuffer)
{
    MyAnsiString s(std::string(20, 'q').c_str());
    s.SetText("");
    EXPECT_NE(s.text, nullptr);
    EXPECT_EQ(s.capacity, 32);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_STREQ(s.CStr(), "");
    // A copy of the emptied string gets no buffer, although the source still holds 32 bytes.
    EXPECT_EQ(MyAnsiString(s).text, nullptr);

    s.Assign(MyAnsiString("abc"));
    EXPECT_EQ(s.capacity, 32);
    EXPECT_STREQ(s.CStr(), "abc");
}

TEST(MyAnsiString, NullTextLeavesAConsistentEmptyString)
{
    MyAnsiString s("hello");
    s.SetText(nullptr);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_STREQ(s.CStr(), "");
    MyAnsiString copy(s);
    EXPECT_EQ(copy.Length(), 0);
    EXPECT_STREQ(copy.CStr(), "");
}

TEST(MyAnsiString, NumbersAndCharacters)
{
    EXPECT_STREQ(MyAnsiString(int32_t(0)).CStr(), "0");
    EXPECT_STREQ(MyAnsiString(int32_t(-45)).CStr(), "-45");
    // INT32_MIN is covered because negating it overflows int32_t.
    EXPECT_STREQ(MyAnsiString(int32_t(INT32_MIN)).CStr(), "-2147483648");
    EXPECT_STREQ(MyAnsiString(int32_t(INT32_MAX)).CStr(), "2147483647");
    EXPECT_STREQ(MyAnsiString('V').CStr(), "V");
    MyAnsiString s("abc");
    s.SetChar('\0');
    EXPECT_EQ(s.Length(), 0);
}

TEST(MyAnsiString, ConcatenationAndSelfUse)
{
    MyAnsiString a("L0");
    MyAnsiString b("C400");
    MyAnsiString c = a + b;
    EXPECT_STREQ(c.CStr(), "L0C400");
    EXPECT_STREQ(a.CStr(), "L0");
    EXPECT_STREQ(b.CStr(), "C400");
    EXPECT_STREQ((a + MyAnsiString()).CStr(), "L0");
    EXPECT_STREQ((MyAnsiString() + a).CStr(), "L0");

    // Appending or assigning a string to itself must read the source before its buffer changes.
    a.Append(a);
    EXPECT_STREQ(a.CStr(), "L0L0");
    a.Assign(a);
    EXPECT_STREQ(a.CStr(), "L0L0");
    a = a;
    EXPECT_STREQ(a.CStr(), "L0L0");

    MyAnsiString built;
    for (int i = 0; i < 50; ++i) built.Append(MyAnsiString(int32_t(i)));
    // Ten one-digit numbers and forty two-digit ones make 90 characters.
    EXPECT_EQ(built.Length(), 10 + 40 * 2);
    EXPECT_GE(built.capacity, built.Length() + 1);
}
