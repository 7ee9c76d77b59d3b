#pragma once
// Text conversions shared by every layer: the model keeps UTF-16, files and the
// settings store keep UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Malformed input never throws. Only well-formed UTF-8 is decoded: an
// overlong form, a surrogate, a code point above U+10FFFF, a stray or
// missing continuation byte and a sequence cut off by the end of the text
// each become one U+FFFD (one per maximal bad subsequence, the Unicode
// practice), and decoding goes on with the next byte. An unpaired surrogate
// becomes U+FFFD in the UTF-8 output.
//
// Neither decoder yields U+0000: a 0 byte becomes U+FFFD. No text of the
// program holds a NUL, an XML file cannot carry one, and a NUL would cut the
// text short wherever it meets a C string; the replacement character keeps
// the rest of the text and shows where something unreadable stood.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
// The code point (up to U+10FFFF) as its UTF-8 bytes, a surrogate's three
// bytes included: for the callers that must say what a file wrote.
void appendUtf8(std::string& out, char32_t cp);
// The position of the first byte of the text that starts no well-formed
// UTF-8 sequence (the bytes utf8ToUtf16 replaces), or npos.
size_t firstIllFormedUtf8(std::string_view text);

// Control characters (C0, DEL and C1): no name or label holds one.
bool isControlCharacter(char16_t c);
// A Unicode blank (White_Space) that is no control character: the blank
// and the no-break spaces (U+00A0, U+3000 and the other Unicode spaces).
bool isUnicodeBlank(char16_t c);
// The text without the control characters that stand at its edges, among
// the blanks there ("\u0001 Pine\u0002" is " Pine"): what a text read from
// a file loses there, the rest of it kept. The blanks stay, and so do a tab
// and a line break where `keepBreaks` (a setting's are its own).
std::u16string withoutEdgeControls(std::u16string_view text, bool keepBreaks);
// The position of the first character of the text that no file can hold
// (U+FFFE, U+FFFF, a surrogate without its other half), or npos. XML 1.0
// forbids them, so neither our XML files nor a workbook can carry them.
size_t firstUnwritableCharacter(std::u16string_view text);

// A text file may start with the mark a spreadsheet program writes before
// UTF-8 ("CSV UTF-8"): it is no part of the first line. True, with the mark
// dropped from `text`, when it starts with one.
bool dropByteOrderMark(std::string_view& text);
// A text file may start with the mark of UTF-16 instead, little- or
// big-endian, as a spreadsheet program writes its "Unicode text": true, with
// `utf8` the text after the mark in UTF-8, when it starts with one. Half a
// surrogate pair, and a last byte without its other half, cannot be read:
// each becomes a stand-in that carries what the file holds there (bytes no
// UTF-8 holds, so no field or line splits it and no other text is taken for
// one), for the reader of the UTF-8 to replace and tell as it stands in the
// file (unreadableUtf16At). A NUL stays a NUL byte.
bool utf16ByMark(std::string_view bytes, std::string& utf8);
// The length of the stand-in of utf16ByMark that starts at `i` of its
// UTF-8, or 0 where none does; `held`, when given, gets what the file holds
// there, by its code: "<0xD800>" for half a surrogate pair (the unit as the
// file's byte order makes it), "<0x41>" for an odd last byte.
size_t unreadableUtf16At(std::string_view utf8, size_t i, std::u16string* held = nullptr);

// A character that shows nothing of its own where a message quotes a text:
// a format character (zero-width spaces and joiners, the marks that steer
// the direction of a text, the soft hyphen, a byte order mark), another
// character that is ignored where it is drawn, a line or paragraph
// separator, a noncharacter (U+FFFE, U+FDD0 and the like) and half a
// surrogate pair. Control characters have signs of their own (see below).
bool showsNothing(char32_t c);
// A blank other than the space (U+0020) itself: a no-break space, the
// narrow one a spreadsheet groups thousands with, a figure space, an
// ideographic space and the like. Drawn, it cannot be told from a space, so
// a text that holds one ("3 000") reads as if it should have been taken.
bool looksLikeASpace(char32_t c);
// The character's code as a message names it: "U+200B", "U+1F600".
std::string characterCode(char32_t c);
// The text as a message quotes it, so that every character of it can be
// seen and none cuts or splits the message: a control character (C0, DEL)
// as its sign in the Control Pictures block ("\u2400" for NUL), a C1 control
// and each character that shows nothing of its own or looks like a space
// without being one by its code in angle brackets ("3<U+200B>000",
// "3<U+00A0>000").
std::u16string visibleText(std::u16string_view text);

// Whether the bytes are well-formed UTF-8, NUL bytes taken as characters
// like any other (the decoders above make them U+FFFD).
bool isUtf8(std::string_view text);

// 8-bit text in the Windows code page 1252 (Western European), as a text
// file written by a Windows program in a Western desktop holds it. The five
// bytes the code page leaves undefined become U+FFFD, and `undefined` is
// set when there were any; a 0 byte becomes U+0000.
std::u16string cp1252ToUtf16(std::string_view text, bool* undefined = nullptr);

// Widens 8-bit text byte by byte (each byte the character of the same code,
// except the 0 byte, see above).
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

// The pattern with %1 to %9 replaced by the arguments, in one pass, so that
// an argument holding "%2" (a path may) stays as it is. A placeholder
// without an argument stays as written.
std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// A finite number as every reader of the program takes it, typing's
// included: plain decimal digits with '.' as the point, never an exponent
// ("0.00005", not "5e-05"; "1000000000000000", not "1e+15"), rounded to 15
// significant digits with trailing zeros dropped, and no "-0". The caller
// handles infinities and NaN, which have no such form.
std::string plainNumberText(double value);
// The same plain form with the fewest digits that read back as this very
// number, however many that takes (up to 17): what a file holds, so that
// a value a person typed with 16 digits comes back whole.
std::string exactNumberText(double value);

} // namespace platform
