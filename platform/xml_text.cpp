#include "platform/xml_text.h"

#include "platform/control_bytes.h"
#include "platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::xmltext {

namespace {

// The library writes a carriage return in a text as it is and has no option
// to escape it. In the documents we write a raw carriage return can only
// come from a text (indentation is tabs and line feeds, attribute values are
// escaped by the library, and no comment or CDATA section of ours holds
// one), so it is escaped on its way out.
class CarriageReturnEscaper : public pugi::xml_writer {
public:
    explicit CarriageReturnEscaper(std::string& out) : m_out(out) {}

    void write(const void* data, size_t size) override
    {
        const std::string_view chunk(static_cast<const char*>(data), size);
        size_t from = 0;
        for (size_t cr = chunk.find('\r'); cr != std::string_view::npos; cr = chunk.find('\r', from)) {
            m_out.append(chunk.substr(from, cr - from));
            m_out.append("&#13;");
            from = cr + 1;
        }
        m_out.append(chunk.substr(from));
    }

private:
    std::string& m_out;
};

} // namespace

std::string fitForXml(std::string_view utf8)
{
    // Most texts are plain ASCII (every number is): they are fit as they are.
    bool plain = true;
    for (const char b : utf8) {
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            plain = false;
            break;
        }
    }
    if (plain)
        return std::string(utf8);
    // Decoding replaces every byte that is no well-formed UTF-8 (and NUL);
    // what is left to replace are the characters XML forbids outright.
    const std::u16string text = utf8ToUtf16(utf8);
    std::u16string fit;
    fit.reserve(text.size());
    for (const char16_t c : text) {
        const bool forbidden = (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
        fit.push_back(forbidden ? char16_t(0xFFFD) : c);
    }
    return utf16ToUtf8(fit);
}

namespace {

// ASCII the check keeps as it is: no control character but a tab or a line
// break (DEL is one, as the check takes it).
bool plainAscii(std::string_view utf8)
{
    for (const char b : utf8) {
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x7F || (c < 0x20 && c != '\t' && c != '\n' && c != '\r'))
            return false;
    }
    return true;
}

// A surrogate as the library writes one it read as a reference: ED A0..BF
// 80..BF, the one three-byte form that well-formed UTF-8 never holds.
bool encodedSurrogateAt(std::string_view s, size_t i)
{
    return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xED &&
           static_cast<unsigned char>(s[i + 1]) >= 0xA0 && static_cast<unsigned char>(s[i + 1]) <= 0xBF &&
           (static_cast<unsigned char>(s[i + 2]) & 0xC0) == 0x80;
}

// The bytes a plain ASCII stretch of a file may hold (the printable ones,
// tab, line feed and carriage return): a whole file's text is checked on
// every save, eight of them at a time.
struct AsciiBytes {
    bool plain[256] = {};
    constexpr AsciiBytes()
    {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = true;
        plain[static_cast<int>('\t')] = plain[static_cast<int>('\n')] = plain[static_cast<int>('\r')] = true;
    }
};
constexpr AsciiBytes kAscii;

// Whether the UTF-8 text is all an XML 1.0 file may hold.
bool fitsXml(std::string_view s)
{
    size_t i = 0;
    const auto plain = [&s](size_t at) { return kAscii.plain[static_cast<unsigned char>(s[at])]; };
    while (i < s.size()) {
        if (i + 8 <= s.size() && plain(i) & plain(i + 1) & plain(i + 2) & plain(i + 3) & plain(i + 4) &
                                     plain(i + 5) & plain(i + 6) & plain(i + 7)) {
            i += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            ++i;
            continue;
        }
        const size_t bad = firstIllFormedUtf8(s.substr(i, 4));
        if (bad == 0)
            return false;
        // U+FFFE and U+FFFF: EF BF BE and EF BF BF.
        if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF &&
            static_cast<unsigned char>(s[i + 2]) >= 0xBE)
            return false;
        i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    }
    return true;
}

} // namespace

namespace {

// The character as UTF-8, the way the library writes a reference: a
// surrogate as its three bytes, U+0000 as a NUL byte, and a number beyond
// U+10FFFF as 0xFF, which no UTF-8 holds and decoding makes U+FFFD.
void appendCodePoint(std::string& out, unsigned long cp)
{
    if (cp <= 0x10FFFF)
        appendUtf8(out, static_cast<char32_t>(cp));
    else
        out.push_back(static_cast<char>(0xFF));
}

int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
}

// The reference at s[i] ('&'): its length and what it stands for; 0 when
// it is none, and the '&' stands as written. As the library reads them: a
// hexadecimal one only with a small 'x', and digits up to the ';'.
size_t referenceAt(std::string_view s, size_t i, std::string& out)
{
    const std::string_view rest = s.substr(i);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}};
    for (const auto& [name, c] : kNamed) {
        if (rest.substr(0, name.size()) == name) {
            out.push_back(c);
            return name.size();
        }
    }
    if (rest.size() < 4 || rest[1] != '#')
        return 0;
    const bool hex = rest[2] == 'x';
    size_t k = hex ? 3 : 2;
    const size_t first = k;
    unsigned long cp = 0;
    for (; k < rest.size() && rest[k] != ';'; ++k) {
        const int d = digitValue(rest[k], hex);
        if (d < 0)
            return 0;
        // Held just past the last code point: the number is too large
        // whatever digits follow.
        cp = std::min<unsigned long>(cp * (hex ? 16 : 10) + static_cast<unsigned long>(d), 0x110000);
    }
    if (k == first || k >= rest.size())
        return 0;
    appendCodePoint(out, cp);
    return k + 1;
}

} // namespace

std::string decodeReferences(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    size_t from = 0;
    for (size_t amp = raw.find('&'); amp != std::string_view::npos; amp = raw.find('&', from)) {
        out.append(raw.substr(from, amp - from));
        const size_t length = referenceAt(raw, amp, out);
        if (length == 0) {
            out.push_back('&');
            from = amp + 1;
        } else {
            from = amp + length;
        }
    }
    out.append(raw.substr(from));
    return out;
}

namespace {

// The text of an element that holds it in one piece of plain text, as
// almost every element does; null where comments, processing
// instructions or CDATA split or wrap it.
const char* plainSinglePiece(const pugi::xml_node& element)
{
    pugi::xml_node child = element.first_child();
    if (element.type() == pugi::node_element && *element.value() != 0)
        return child ? nullptr : element.value();
    if (!child)
        return "";
    return child.type() == pugi::node_pcdata && !child.next_sibling() ? child.value() : nullptr;
}

} // namespace

std::string_view elementText(const pugi::xml_node& element, std::string& storage, bool* skipped)
{
    if (skipped)
        *skipped = false;
    // A results file holds millions of short numbers in one piece each: one
    // pass over such a text both measures it and looks for a reference.
    if (const char* text = plainSinglePiece(element)) {
        const char* end = text;
        while (*end != 0 && *end != '&')
            ++end;
        if (*end == 0)
            return std::string_view(text, static_cast<size_t>(end - text));
        storage = decodeReferences(std::string_view(text, static_cast<size_t>(end - text) + std::strlen(end)));
        return storage;
    }
    // A comment or a processing instruction splits a text into pieces that
    // are joined here; a CDATA section is taken as it stands.
    std::string_view first;
    bool firstIsCdata = false;
    size_t pieces = 0;
    std::string joined;
    const auto decoded = [](std::string_view raw, bool cdata) {
        // No reference stands in a CDATA section.
        return cdata ? std::string(raw) : decodeReferences(raw);
    };
    const auto add = [&](std::string_view raw, bool cdata) {
        if (pieces == 0) {
            first = raw;
            firstIsCdata = cdata;
        } else {
            if (pieces == 1)
                joined = decoded(first, firstIsCdata);
            joined += decoded(raw, cdata);
        }
        ++pieces;
    };
    // The first text kept in the element itself (a document only read).
    if (element.type() == pugi::node_element && *element.value() != 0)
        add(element.value(), false);
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            add(c.value(), c.type() == pugi::node_cdata);
        else if (skipped && (c.type() == pugi::node_comment || c.type() == pugi::node_pi))
            *skipped = true;
    }
    if (pieces > 1) {
        storage = std::move(joined);
        return storage;
    }
    if (pieces == 0 || firstIsCdata || first.find('&') == std::string_view::npos)
        return first;
    storage = decodeReferences(first);
    return storage;
}

std::string heldText(const pugi::xml_node& element)
{
    std::string held;
    if (element.type() == pugi::node_element && *element.value() != 0)
        held += decodeReferences(element.value());
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        switch (c.type()) {
        case pugi::node_pcdata: held += decodeReferences(c.value()); break;
        case pugi::node_cdata: held += c.value(); break;
        case pugi::node_comment: held.append("<!--").append(c.value()).append("-->"); break;
        case pugi::node_pi:
            held.append("<?").append(c.name());
            if (*c.value() != 0)
                held.append(" ").append(c.value());
            held.append("?>");
            break;
        default: break;
        }
    }
    return held;
}

std::string elementText(const pugi::xml_node& element, bool* skipped)
{
    std::string storage;
    return std::string(elementText(element, storage, skipped));
}

std::string attributeText(const pugi::xml_attribute& attribute)
{
    return decodeReferences(attribute.value());
}

ReadText decodeReadText(std::string_view utf8)
{
    ReadText read;
    size_t from = 0;
    const auto flush = [&](size_t to) {
        const std::string_view before = utf8.substr(from, to - from);
        read.text += utf8ToUtf16(before);
        read.notUtf8 = read.notUtf8 || firstIllFormedUtf8(before) != std::string_view::npos;
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\0') {
            // A reference to U+0000: the character itself, for the check to
            // name, rather than the U+FFFD that decoding makes of a NUL.
            flush(i);
            read.text.push_back(u'\0');
            from = i + 1;
            continue;
        }
        if (!encodedSurrogateAt(utf8, i))
            continue;
        flush(i);
        if (read.surrogate == std::u16string_view::npos)
            read.surrogate = read.text.size();
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        read.text.push_back(static_cast<char16_t>(0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
        i += 2;
        from = i + 1;
    }
    const std::string_view rest = utf8.substr(from);
    read.text += utf8ToUtf16(rest);
    read.notUtf8 = read.notUtf8 || firstIllFormedUtf8(rest) != std::string_view::npos;
    if (read.notUtf8)
        read.held = heldWithByteCodes(utf8);
    return read;
}

std::u16string heldWithByteCodes(std::string_view utf8, bool surrogates)
{
    std::u16string held;
    size_t from = 0;
    const auto flush = [&](size_t to) {
        for (std::string_view s = utf8.substr(from, to - from); !s.empty();) {
            const size_t bad = firstIllFormedUtf8(s);
            held += utf8ToUtf16(s.substr(0, bad));
            if (bad == std::string_view::npos)
                break;
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(s[bad]);
            held += u"<0x";
            held.push_back(static_cast<char16_t>(kHex[b >> 4]));
            held.push_back(static_cast<char16_t>(kHex[b & 0xF]));
            held.push_back(u'>');
            s.remove_prefix(bad + 1);
        }
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\0' && !(surrogates && encodedSurrogateAt(utf8, i)))
            continue;
        flush(i);
        if (utf8[i] == '\0') {
            held.push_back(u'\0');
        } else {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            held.push_back(static_cast<char16_t>(0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
            i += 2;
        }
        from = i + 1;
    }
    flush(utf8.size());
    return held;
}

CheckedText checkReadText(std::string_view utf8)
{
    CheckedText checked;
    if (plainAscii(utf8)) {
        checked.text.assign(utf8.begin(), utf8.end());
        checked.asRead = checked.text;
        return checked;
    }
    ReadText read = decodeReadText(utf8);
    // A control at an edge goes, and the rest stays: a data file keeps the
    // rest of a cell's text so. One inside would join what stood around it.
    std::u16string kept = withoutEdgeControls(read.text, true);
    bool leftOut = read.surrogate != std::u16string_view::npos ||
                   firstUnwritableCharacter(kept) != std::u16string_view::npos;
    for (const char16_t c : kept)
        leftOut = leftOut || (isControlCharacter(c) && c != u'\t' && c != u'\n' && c != u'\r');
    checked.asRead = std::move(read.text);
    checked.notUtf8 = read.notUtf8;
    if (leftOut) {
        checked.verdict = ReadVerdict::LeftOut;
        return checked;
    }
    checked.verdict = read.notUtf8 || kept.size() != checked.asRead.size() ? ReadVerdict::Changed : ReadVerdict::Kept;
    checked.text = std::move(kept);
    return checked;
}

CheckedText checkCellRead(ReadText read)
{
    CheckedText checked;
    checked.notUtf8 = read.notUtf8;
    const std::u16string text = std::move(read.text);
    const auto edge = [](char16_t c) { return c == u' ' || isControlCharacter(c); };
    size_t begin = 0, end = text.size();
    while (begin < end && edge(text[begin]))
        ++begin;
    while (end > begin && edge(text[end - 1]))
        --end;
    std::u16string kept = text;
    for (size_t i = begin; i < end; ++i) {
        if (kept[i] == u'\t' || kept[i] == u'\n' || kept[i] == u'\r') {
            kept[i] = u' ';
            checked.changes |= kReadChangeBreak;
        }
    }
    if (read.notUtf8)
        checked.changes |= kReadChangeNotUtf8;
    if (read.notUtf16)
        checked.changes |= kReadChangeNotUtf16;
    if (read.skipped)
        checked.changes |= kReadChangeMarkup;
    checked.text = std::move(kept);
    checked.verdict = checked.changes != 0 ? ReadVerdict::Changed : ReadVerdict::Kept;
    checked.asRead = read.held.empty() ? text : std::move(read.held);
    return checked;
}

namespace {

// Whether the bytes hold a CDATA section, a comment or a processing
// instruction ("<!", "<?", but for the declaration at the start), beside
// which the one-pass parse would lose a text of only blanks. Every element
// starts with '<': the rarer '!' and '?' are looked for, and the byte before
// them looked at (the NUL of UTF-16, the three of UTF-32, passed over).
// Whether the name after "<?" at the start of the bytes (after a byte order
// mark at most) is "xml": the declaration, which is no markup in a text.
bool declarationAt(std::string_view s, size_t at)
{
    std::string name;
    for (size_t k = at; k < s.size() && name.size() < 3; ++k)
        if (s[k] != '\0')
            name.push_back(s[k]);
    return name == "xml";
}

bool holdsMarkupBesideTexts(std::string_view s)
{
    for (const char mark : {'!', '?'}) {
        for (size_t i = s.find(mark); i != std::string_view::npos; i = s.find(mark, i + 1)) {
            size_t before = i;
            while (before > 0 && i - before < 3 && s[before - 1] == '\0')
                --before;
            if (before == 0 || s[before - 1] != '<')
                continue;
            // At the start: after a mark of four bytes at most, the '<' as
            // wide as four.
            if (mark == '?' && before <= 8 && declarationAt(s, i + 1))
                continue;
            return true;
        }
    }
    return false;
}

bool blanksOnly(const char* text)
{
    for (; *text != 0; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

pugi::xml_node firstElementChild(const pugi::xml_node& node)
{
    pugi::xml_node c = node.first_child();
    while (c && c.type() != pugi::node_element)
        c = c.next_sibling();
    return c;
}

pugi::xml_node nextElementSibling(const pugi::xml_node& node)
{
    pugi::xml_node c = node.next_sibling();
    while (c && c.type() != pugi::node_element)
        c = c.next_sibling();
    return c;
}

// Takes out each text of only blanks that stands among elements, as the
// one-pass parse leaves it out; those of an element with no element in it
// (a text beside a CDATA section) stay. The walk keeps no stack: a file may
// nest as deep as it likes.
void dropLayoutBlanks(pugi::xml_document& doc)
{
    pugi::xml_node node = doc;
    for (;;) {
        if (firstElementChild(node)) {
            for (pugi::xml_node c = node.first_child(); c;) {
                const pugi::xml_node next = c.next_sibling();
                if (c.type() == pugi::node_pcdata && blanksOnly(c.value()))
                    node.remove_child(c);
                c = next;
            }
        }
        if (const pugi::xml_node child = firstElementChild(node)) {
            node = child;
            continue;
        }
        while (node != doc && !nextElementSibling(node))
            node = node.parent();
        if (node == doc)
            return;
        node = nextElementSibling(node);
    }
}

// The bytes parsed by `parse` with the options, or, where they hold such
// markup, keeping every text of blanks and then those among elements taken
// out.
template <typename Parse>
pugi::xml_parse_result parsed(pugi::xml_document& doc, std::string_view bytes, unsigned int options, Parse parse)
{
    if (!holdsMarkupBesideTexts(bytes))
        return parse(options);
    const pugi::xml_parse_result result =
        parse((options & ~(pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata)) | pugi::parse_ws_pcdata);
    if (result)
        dropLayoutBlanks(doc);
    return result;
}

} // namespace

pugi::xml_parse_result loadBuffer(pugi::xml_document& doc, std::string_view bytes, unsigned int options)
{
    return parsed(doc, bytes, options, [&](unsigned int chosen) {
        return doc.load_buffer(bytes.data(), bytes.size(), chosen, pugi::encoding_auto);
    });
}

pugi::xml_parse_result loadFile(pugi::xml_document& doc, const std::string& path, unsigned int options,
                                std::string_view* withoutControls)
{
    if (withoutControls)
        *withoutControls = {};
    pugi::xml_parse_result failed;
    failed.status = pugi::status_file_not_found;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failed;
    failed.status = pugi::status_io_error;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        ::close(fd);
        return failed;
    }
    // The document takes the buffer over and frees it with the library's
    // own function: it is taken with the library's own.
    const size_t size = static_cast<size_t>(st.st_size);
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size + 1));
    if (!buffer) {
        ::close(fd);
        failed.status = pugi::status_out_of_memory;
        return failed;
    }
    size_t used = 0;
    bool read = true;
    while (used < size) {
        const ssize_t n = ::read(fd, buffer + used, size - used);
        if (n < 0 && errno == EINTR)
            continue;
        read = n >= 0;
        if (n <= 0)
            break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!read) {
        pugi::get_memory_deallocation_function()(buffer);
        return failed;
    }
    // Parsed in place, UTF-8 is read up to a zero that ends it, as a copy
    // (loadBuffer) is: without one the library takes the last byte for the
    // end, and a file whose NUL stands just before its last '>' would read
    // as whole. Text the library takes for UTF-16 or UTF-32 is converted
    // into a buffer that ends so already, and a byte more would add a
    // character to a file of an odd length. Which that is, is the library's
    // own guess from the first four bytes (none under four: UTF-8), not any
    // NUL among them: a file as short as "<a\0>" is UTF-8 to it, and needs
    // its zero as every other does.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(buffer[i]); };
    const auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        size_t i = 0;
        for (const unsigned char b : mark)
            if (byte(i++) != b)
                return false;
        return true;
    };
    const bool wide = used >= 4 && (startsWith({0xFE, 0xFF}) || startsWith({0xFF, 0xFE}) ||
                                    startsWith({0, 0, 0xFE, 0xFF}) || startsWith({0, 0, 0, '<'}) ||
                                    startsWith({0, '<'}) || startsWith({'<', 0}));
    buffer[used] = 0;
    const size_t parsedSize = wide ? used : used + 1;
    // Looked at before the parse writes its ends into the bytes.
    const bool controls = withoutControls && holdsControlBytes(std::string_view(buffer, used));
    const pugi::xml_parse_result result = parsed(doc, std::string_view(buffer, used), options, [&](unsigned int chosen) {
        return doc.load_buffer_inplace_own(buffer, parsedSize, chosen, pugi::encoding_auto);
    });
    // Parsed where they lie only as UTF-8; other encodings are converted
    // into bytes not looked at.
    if (withoutControls && result && !controls && result.encoding == pugi::encoding_utf8)
        *withoutControls = std::string_view(buffer, used);
    return result;
}

std::string toText(const pugi::xml_document& doc)
{
    std::string out;
    CarriageReturnEscaper writer(out);
    // The texts went through fitForXml; a control character that reached the
    // document another way is left out rather than written as a reference
    // that no reader takes.
    doc.save(writer, "\t", pugi::format_indent | pugi::format_skip_control_chars, pugi::encoding_utf8);
    // A document that kept what it read (a history appended to, a file
    // rewritten in part) may still hold bytes that are no UTF-8 or the
    // characters XML forbids: they are fit here, where every writer passes,
    // and the markup, all ASCII, is untouched.
    if (!fitsXml(out))
        out = fitForXml(out);
    return out;
}

} // namespace platform::xmltext
