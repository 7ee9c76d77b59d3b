/*
 * Compares and assigns my_w_string text through the platform text helpers, every comparison
 * ignoring letter case.
 */
#include "model/my_w_string.h"

#include "platform/text.h"

bool my_w_string::equals(const my_w_string& other) const
{
    return platform::equalsNoCase(text, other.text);
}

int my_w_string::compare(const my_w_string& other) const
{
    return platform::compareNoCase(text, other.text);
}

bool my_w_string::equals_text(const char16_t* wide) const
{
    // A null pointer compares as the empty text, so equals_text(nullptr) is true for an empty
    // string.
    return platform::equalsNoCase(text, wide ? std::u16string_view(wide) : std::u16string_view());
}

int my_w_string::compare_text(const char16_t* wide) const
{
    return platform::compareNoCase(text, wide ? std::u16string_view(wide) : std::u16string_view());
}

void my_w_string::assign(const my_w_string& other)
{
    if (this != &other) text = other.text;
}

void my_w_string::assign_text(const char16_t* wide)
{
    text = wide ? std::u16string(wide) : std::u16string();
}

void my_w_string::assign_ansi(const char* ansi)
{
    // Null gives empty text; otherwise the bytes are converted through platform::latin1ToUtf16.
    text = ansi ? platform::latin1ToUtf16(ansi) : std::u16string();
}
