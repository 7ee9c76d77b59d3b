#pragma once
// Text conversions shared by every layer: the model keeps UTF-16, files and the
// settings store keep UTF-8.

#include <string>
#include <string_view>

namespace platform {

// Malformed input never throws: a bad UTF-8 sequence becomes U+FFFD, an
// unpaired surrogate becomes U+FFFD in the UTF-8 output.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// Widens 8-bit text byte by byte (each byte the character of the same code).
std::u16string latin1ToUtf16(std::string_view text);

// Lower case of one UTF-16 unit, for the case-blind comparisons of names and
// labels: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
char16_t toLowerChar(char16_t c);
std::u16string toLower(std::u16string_view text);

// Three-way comparison without regard to letter case.
int compareNoCase(std::u16string_view a, std::u16string_view b);
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
bool equalsNoCaseAscii(std::string_view a, std::string_view b);

std::string trim(std::string_view text);
std::u16string trim(std::u16string_view text);

} // namespace platform
