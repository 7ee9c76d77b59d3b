#include "platform/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// U+0000 stands in no text of ours and cannot be carried by an XML file, and
// a NUL cuts a text wherever it meets a C string; decoded text shows it as
// the replacement character instead.
constexpr char16_t kReplacement = 0xFFFD;

// Bytes other than NUL keep their value as a code point, which is exactly the Latin-1 mapping.
char16_t widenByte(unsigned char c)
{
    return c == 0 ? kReplacement : static_cast<char16_t>(c);
}

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed sequence at s[i], 0 when there is none. The
// second byte's range rules out overlong forms, surrogates and code points
// above U+10FFFF, as the Unicode table of well-formed sequences does; the
// number of leading bytes that do fit (the maximal subpart) is `fit`, so a
// bad sequence becomes one replacement character and the byte after it is
// read afresh.
size_t wellFormedLength(std::string_view s, size_t i, size_t& fit)
{
    // fit starts at 1 so that a lead byte which fails at once is replaced on its own.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    fit = 1;
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;      // overlong below U+0800
        else if (c == 0xED) hi = 0x9F; // the surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;      // overlong below U+10000
        else if (c == 0xF4) hi = 0x8F; // above U+10FFFF
    } else {
        return 0; // a continuation byte, C0, C1 (overlong) or F5..FF
    }
    // For E2 82 41, the second byte passes and fit becomes 2, then 41 is no continuation byte. E2
    // 82 turn into one U+FFFD and 'A' is decoded again. For E0 80, the 80 is below lo (A0), so
    // only E0 is replaced and 80 is read afresh as its own bad byte.
    for (size_t k = 1; k < len; ++k) {
        // A sequence cut off by the end of the text also returns 0, and fit counts the bytes that
        // were present.
        if (i + k >= s.size()) return 0;
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        const bool ok = k == 1 ? (cc >= lo && cc <= hi) : isContinuation(cc);
        if (!ok) return 0;
        ++fit;
    }
    return len;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // NUL takes this ASCII path and becomes U+FFFD through widenByte.
        if (c < 0x80) {
            out.push_back(widenByte(c));
            ++i;
            continue;
        }
        size_t fit = 1;
        const size_t len = wellFormedLength(s, i, fit);
        if (len == 0) {
            out.push_back(kReplacement);
            i += fit;
            continue;
        }
        // The mask strips the lead byte's length bits. For E2 82 AC: 0x2, then 0x82, then 0x20AC.
        char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        // Above the BMP a surrogate pair is written. For U+1F600, 0xF600 remains after the
        // subtraction, giving 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Returns the offset of the first byte that starts no well-formed sequence, or npos. Unlike
// utf8ToUtf16, it treats NUL as ill-formed.
size_t firstIllFormedUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t fit = 1;
        const size_t len = wellFormedLength(s, i, fit);
        if (len == 0) return i;
        i += len;
    }
    return std::string_view::npos;
}

// A high surrogate followed by a low one joins into one code point; D83D DE00 gives 0x10000 +
// 0xF400 + 0x200 = U+1F600. Any other surrogate becomes U+FFFD, so appendUtf8 never sees one from
// here.
std::string utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

// Chooses the byte count by magnitude alone and checks no range, so callers must pass Unicode
// scalar values.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Covers C0, DEL and C1.
bool isControlCharacter(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Tab and line breaks are not blanks here; callers that want them handle them as controls.
bool isUnicodeBlank(char16_t c)
{
    switch (c) {
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

// Finds the run of blanks and controls at each end, then drops only the controls within those
// runs; blanks there are kept, and everything between the runs stays untouched. With keepBreaks
// set, tab, LF and CR also survive. For u"  \x01ab\x02c \t" without keepBreaks, the result is u"
// ab\x02c ".
std::u16string withoutEdgeControls(std::u16string_view text, bool keepBreaks)
{
    const auto edge = [](char16_t c) { return isUnicodeBlank(c) || isControlCharacter(c); };
    const auto dropped = [keepBreaks](char16_t c) {
        return isControlCharacter(c) && !(keepBreaks && (c == u'\t' || c == u'\n' || c == u'\r'));
    };
    size_t begin = 0, end = text.size();
    while (begin < end && edge(text[begin]))
        ++begin;
    while (end > begin && edge(text[end - 1]))
        --end;
    std::u16string kept;
    kept.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if ((i >= begin && i < end) || !dropped(text[i]))
            kept.push_back(text[i]);
    return kept;
}

// Removes at most one UTF-8 mark by narrowing the caller's view in place. Returns whether a mark
// was there.
bool dropByteOrderMark(std::string_view& text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) != kMark)
        return false;
    text.remove_prefix(kMark.size());
    return true;
}

namespace {

// The lead bytes of utf16ByMark's stand-ins: no UTF-8 holds them, and the
// UTF-8 made of readable UTF-16 never does. Continuation bytes follow with
// the unit (three) or the byte (two), six bits each.
constexpr unsigned char kUnreadableUnit = 0xFF;
constexpr unsigned char kUnreadableOddByte = 0xFE;

// A unit gets three continuation bytes (shifts 12, 6, 0), enough for 16 bits. An odd byte gets two
// (shifts 6, 0). Lone 0xD800 becomes FF 8D A0 80.
void appendUnreadableUtf16(std::string& utf8, unsigned char lead, char32_t value)
{
    utf8.push_back(static_cast<char>(lead));
    for (int shift = lead == kUnreadableUnit ? 12 : 6; shift >= 0; shift -= 6)
        utf8.push_back(static_cast<char>(0x80 | ((value >> shift) & 0x3F)));
}

} // namespace

bool utf16ByMark(std::string_view bytes, std::string& utf8)
{
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 2 || !((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return false;
    const bool little = byte(0) == 0xFF;
    const auto unit = [&](size_t i) {
        return static_cast<char32_t>(little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1));
    };
    utf8.clear();
    utf8.reserve(bytes.size() / 2 * 3);
    size_t i = 2;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // i + 3 < size ensures that both bytes of the would-be low unit exist before it is read.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(utf8, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // This step and the loop's own step pass both units of the pair.
                i += 2;
                continue;
            }
        }
        if (u >= 0xD800 && u <= 0xDFFF)
            appendUnreadableUtf16(utf8, kUnreadableUnit, u);
        else
            appendUtf8(utf8, u);
    }
    // Only when an odd number of bytes follows the mark is one byte left over.
    if (i < bytes.size())
        appendUnreadableUtf16(utf8, kUnreadableOddByte, byte(i));
    return true;
}

size_t unreadableUtf16At(std::string_view utf8, size_t i, std::u16string* held)
{
    const auto at = [&utf8](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    if (i >= utf8.size() || (at(i) != kUnreadableUnit && at(i) != kUnreadableOddByte))
        return 0;
    const size_t length = at(i) == kUnreadableUnit ? 4 : 3;
    if (i + length > utf8.size())
        return 0;
    char32_t value = 0;
    for (size_t k = i + 1; k < i + length; ++k) {
        if ((at(k) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (at(k) & 0x3F);
    }
    if (held) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        *held += u"<0x";
        for (int shift = length == 4 ? 12 : 4; shift >= 0; shift -= 4)
            held->push_back(static_cast<char16_t>(kHex[(value >> shift) & 0xF]));
        held->push_back(u'>');
    }
    return length;
}

bool showsNothing(char32_t c)
{
    // The format characters (Cf) and the other default ignorable code
    // points of Unicode 15, as ranges in order.
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    // Surrogates, FDD0..FDEF and the last two code points of every plane (low 16 bits FFFE or
    // FFFF) count as showing nothing.
    if ((c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE)
        return true;
    // The ranges are ascending, so the scan can stop at the first range that begins above c.
    for (const auto& [first, last] : kRanges) {
        if (c < first)
            return false;
        if (c <= last)
            return true;
    }
    return false;
}

// Writes uppercase hex with at least four digits: 0xA0 gives U+00A0 and 0x1F600 gives U+1F600.
// Eight hex digits cover any char32_t.
std::string characterCode(char32_t c)
{
    char digits[8];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long>(c), 16);
    std::string code(digits, end);
    for (char& d : code)
        d = static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
    return "U+" + std::string(code.size() < 4 ? 4 - code.size() : 0, '0') + code;
}

bool looksLikeASpace(char32_t c)
{
    // The space separators of Unicode 15 but the space itself.
    return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// C0 controls become the matching Control Pictures (tab 0x09 becomes U+2409) and DEL becomes
// U+2421. C1 controls, invisible characters and odd spaces become <U+XXXX>. A whole surrogate pair
// is judged as one character, and a lone surrogate shows as its code.
std::u16string visibleText(std::u16string_view text)
{
    std::u16string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        char32_t c = u;
        size_t units = 1;
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            units = 2;
        }
        if (u < 0x20) {
            shown.push_back(static_cast<char16_t>(0x2400 + u));
        } else if (u == 0x7F) {
            shown.push_back(0x2421);
        } else if (isControlCharacter(u) || showsNothing(c) || looksLikeASpace(c)) {
            const std::string code = characterCode(c);
            shown.push_back(u'<');
            shown.append(code.begin(), code.end());
            shown.push_back(u'>');
        } else {
            shown.append(text.substr(i, units));
        }
        // Together with the loop's increment, this passes both units of a pair.
        i += units - 1;
    }
    return shown;
}

// Returns the index of the first U+FFFE, U+FFFF or unpaired surrogate, or npos when there is none.
size_t firstUnwritableCharacter(std::u16string_view text)
{
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == 0xFFFE || c == 0xFFFF)
            return i;
        if (high(c)) {
            if (i + 1 < text.size() && low(text[i + 1])) {
                ++i; // a whole pair: a character beyond U+FFFF
                continue;
            }
            return i;
        }
        if (low(c))
            return i;
    }
    return std::u16string_view::npos;
}

// firstIllFormedUtf8 stops at NUL, so the text is checked piece by piece between NULs. "a\0b" is
// UTF-8 here.
bool isUtf8(std::string_view s)
{
    for (size_t nul = s.find('\0'); nul != std::string_view::npos; nul = s.find('\0')) {
        if (firstIllFormedUtf8(s.substr(0, nul)) != std::string_view::npos)
            return false;
        s.remove_prefix(nul + 1);
    }
    return firstIllFormedUtf8(s) == std::string_view::npos;
}

// Sets *undefined for the zero table entries but never clears it, so the caller must start it
// false. Such bytes become U+FFFD. Unlike latin1ToUtf16, NUL passes through as U+0000.
std::u16string cp1252ToUtf16(std::string_view s, bool* undefined)
{
    // 0x80 to 0x9F; the rest of the code page is Latin-1. 0 marks the bytes
    // it leaves undefined.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::u16string out;
    out.reserve(s.size());
    for (const char b : s) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x80 || c > 0x9F) {
            out.push_back(static_cast<char16_t>(c));
            continue;
        }
        const char16_t mapped = kHigh[c - 0x80];
        if (mapped == 0 && undefined)
            *undefined = true;
        out.push_back(mapped == 0 ? kReplacement : mapped);
    }
    return out;
}

// Every byte maps to the code point of the same value, except NUL.
std::u16string latin1ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (char c : s) out.push_back(widenByte(static_cast<unsigned char>(c)));
    return out;
}

// Lowers one UTF-16 unit for the listed Latin, Greek and Cyrillic ranges only; anything else comes
// back unchanged. In Extended-A the parity flips between ranges: 0x100 gives 0x101, but 0x139
// gives 0x13A.
char16_t toLowerChar(char16_t c)
{
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 32) : c;
    // Latin-1 capitals, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    // Latin Extended-A: mostly capital/small pairs on even/odd code points.
    if (c >= 0x100 && c <= 0x137) return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
    if (c >= 0x14A && c <= 0x177) return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
    // Latin Extended-B: the comma-below letters of Romanian.
    if (c >= 0x218 && c <= 0x21B) return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    // Greek.
    if (c == 0x386) return 0x3AC;
    // Accented capitals map by fixed offsets: 0x388 + 37 = 0x3AD, and 0x38E + 63 = 0x3CD.
    if (c >= 0x388 && c <= 0x38A) return static_cast<char16_t>(c + 37);
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return static_cast<char16_t>(c + 63);
    // 0x3A2 is left out of the +32 shift.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
    // Cyrillic.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    return c;
}

std::u16string toLower(std::u16string_view s)
{
    std::u16string out(s);
    for (auto& c : out) c = toLowerChar(c);
    return out;
}

// Compares lowered units by numeric value, not by locale. When one text is a prefix of the other,
// the shorter one comes first.
int compareNoCase(std::u16string_view a, std::u16string_view b)
{
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        int ca = toLowerChar(a[i]);
        int cb = toLowerChar(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

// Uses std::tolower, so the result depends on the C locale in effect.
bool equalsNoCaseAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
// ASCII white space only, shared by the narrow and the UTF-16 trim.
template <typename C>
bool isBlank(C c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

// No Unicode blanks are trimmed, NBSP included.
std::string trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::u16string trim(std::u16string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::u16string(s.substr(b, e - b));
}

// %1 to %9 take the matching argument, and a digit past the argument count leaves the text as
// written. Inserted arguments are not rescanned, and "%10" is argument one followed by '0'.
std::string fillPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string text;
    text.reserve(pattern.size() + 64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < arguments.size()) {
                text += *(arguments.begin() + n);
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

namespace {

// A number's digits and exponent, as to_chars gives them in scientific
// form, laid out without the exponent.
std::string withoutExponent(double value, std::string_view scientific)
{
    // The sign is dropped with the other non-digits and restored from value. For
    // "-1.2340000000000e+03", the digits trim to "1234" and the exponent is 3.
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    std::string out = value < 0 ? "-" : "";
    // e-03 with digits "15" puts two zeros after the point, giving "0.0015".
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // Too few digits for the integer part are padded: "1.2e+05" gives "120000".
    if (digits.size() <= integerDigits) {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out += digits.substr(0, integerDigits);
    out += '.';
    out += digits.substr(integerDigits);
    return out;
}

} // namespace

std::string plainNumberText(double value)
{
    // Negative zero and non-finite values also give "0".
    if (!std::isfinite(value) || value == 0.0) return "0";
    // The digits and the exponent of the shortest form within 15 significant
    // digits, then laid out without the exponent.
    char buffer[64];
    // Fourteen digits after the point make 15 significant digits, so 0.1 + 0.2 gives
    // "3.00000000000000e-01" and then "0.3".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    if (ec != std::errc()) return "0";
    return withoutExponent(value, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

std::string exactNumberText(double value)
{
    if (!std::isfinite(value) || value == 0.0) return "0";
    // Without a precision to_chars gives the fewest digits that read back
    // as this very number.
    char buffer[64];
    // Here 0.1 + 0.2 gives "3.0000000000000004e-01" and then "0.30000000000000004".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc()) return "0";
    return withoutExponent(value, std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

} // namespace platform
