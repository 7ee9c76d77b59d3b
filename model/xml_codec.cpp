#include "model/xml_codec.h"

#include "model/cell_checks.h"
#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace xmlcodec {

std::string formatFraction(const fractional_double& v)
{
    return FormatFractionAnsi(v, '.');
}

std::string formatInt(int64_t v)
{
    return std::to_string(v);
}

std::string formatDouble(double v)
{
    if (!std::isfinite(v))
        return numtext::formatFixed(v, 6);
    // Six decimals, as the files have always held them, unless the value
    // needs more: a price per mm² of 0.0000001 would come back as 0, and a
    // price of 1234567890.123456 as another number.
    std::string text = platform::exactNumberText(v);
    const size_t point = text.find('.');
    const size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (point == std::string::npos)
        text.push_back('.');
    if (decimals < 6)
        text.append(6 - decimals, '0');
    return text;
}

std::string formatFlag(uint8_t v)
{
    return std::to_string(unsigned(v));
}

std::string formatByte(uint8_t v)
{
    return std::to_string(int(static_cast<int8_t>(v)));
}

fractional_double parseFraction(std::string_view text)
{
    fractional_double f;
    // Most sizes a file holds are whole numbers of a few digits (a
    // thickness of 0, a length of 600), which the general reader would take
    // to the very same value through a copy and a floating-point parse.
    if (!text.empty() && text.size() <= 15) {
        int64_t whole = 0;
        size_t i = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            whole = whole * 10 + (text[i] - '0');
        if (i == text.size()) {
            f.whole = static_cast<double>(whole);
            return f;
        }
    }
    ParseFractionAnsi(f, text, '.');
    makeDenominatorPositive(f);
    return f;
}

int32_t parseInt(std::string_view text)
{
    int32_t v = 0;
    numtext::scanInteger(text, v);
    return v;
}

double parseDouble(std::string_view text)
{
    double v = 0.0;
    bool inRange = true;
    numtext::scanDouble(text, v, inRange);
    return v;
}

uint8_t parseFlag(std::string_view text)
{
    return parseInt(text) != 0 ? 1 : 0;
}

uint8_t parseByte(std::string_view text)
{
    return static_cast<uint8_t>(static_cast<uint32_t>(parseInt(text)) & 0xFFu);
}

pugi::xml_node addElement(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

void writeText(pugi::xml_node parent, const char* name, std::string_view utf8)
{
    parent.append_child(name).text().set(platform::xmltext::fitForXml(utf8).c_str());
}

void writeFraction(pugi::xml_node parent, const char* name, const fractional_double& v)
{
    writeText(parent, name, formatFraction(v));
}

void writeInt(pugi::xml_node parent, const char* name, int64_t v)
{
    writeText(parent, name, formatInt(v));
}

void writeDouble(pugi::xml_node parent, const char* name, double v)
{
    writeText(parent, name, formatDouble(v));
}

void writeFlag(pugi::xml_node parent, const char* name, uint8_t v)
{
    writeText(parent, name, formatFlag(v));
}

void writeByte(pugi::xml_node parent, const char* name, uint8_t v)
{
    writeText(parent, name, formatByte(v));
}

void writeString(pugi::xml_node parent, const char* name, const my_w_string& v)
{
    writeText(parent, name, platform::utf16ToUtf8(v.text));
}

namespace {

// The one that collects now; null when none does.
thread_local TextRefusals* t_collecting = nullptr;

// The element's text (elementText); a comment or a processing instruction
// inside it is no part of it, and the text is named with what it became.
std::string_view toldElementText(pugi::xml_node element, std::string& storage)
{
    bool skipped = false;
    const std::string_view text = platform::xmltext::elementText(element, storage, &skipped);
    if (skipped)
        TextRefusals::changed(element, platform::xmltext::decodeReadText(text).text);
    return text;
}

// Whether a number's text holds a control character that is no blank (C0,
// DEL, C1): the number ends there, and what stood after it is lost unseen.
bool holdsControl(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F ||
            (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
             static_cast<unsigned char>(text[i + 1]) <= 0x9F))
            return true;
    }
    return false;
}

} // namespace

bool childText(pugi::xml_node parent, const char* name, std::string& text)
{
    const pugi::xml_node child = parent.child(name);
    if (!child) return false;
    std::string storage;
    text = toldElementText(child, storage);
    return true;
}

namespace {

// The child's text parsed, or the default when there is no such child. A
// results file holds millions of numbers: the text is the document's own
// unless it holds a reference. A comment in it, or a control character
// that ends the number unseen ("1", U+0001, "2" reads 1), is told with the
// number read, in the form `format` writes it. Where nothing collects,
// nothing is told and nothing looked for; a text of the file's own bytes
// is looked at only where the loader's one pass over them found a control
// character (TextRefusals::readingBytes).
template <typename T, typename Parse, typename Format>
T readNumber(pugi::xml_node parent, const char* name, const T& def, Parse parse, Format format)
{
    const pugi::xml_node child = parent.child(name);
    if (!child) return def;
    std::string storage;
    bool skipped = false;
    const std::string_view text = platform::xmltext::elementText(child, storage, &skipped);
    const T value = parse(text);
    if (t_collecting && (skipped || (!t_collecting->withoutControls(text) && holdsControl(text))))
        TextRefusals::changed(child, platform::utf8ToUtf16(format(value)));
    return value;
}

} // namespace

fractional_double readFraction(pugi::xml_node parent, const char* name, const fractional_double& def)
{
    return readNumber(parent, name, def, parseFraction, formatFraction);
}

int32_t readInt(pugi::xml_node parent, const char* name, int32_t def)
{
    return readNumber(parent, name, def, parseInt, formatInt);
}

double readDouble(pugi::xml_node parent, const char* name, double def)
{
    return readNumber(parent, name, def, parseDouble, [](double v) {
        return std::isfinite(v) ? platform::exactNumberText(v) : formatDouble(v);
    });
}

uint8_t readFlag(pugi::xml_node parent, const char* name, uint8_t def)
{
    return readNumber(parent, name, def, parseFlag, formatFlag);
}

uint8_t readByte(pugi::xml_node parent, const char* name, uint8_t def)
{
    return readNumber(parent, name, def, parseByte, formatByte);
}

namespace {

// A text that needs no check: printable ASCII without blanks at its edges,
// or none at all (most of a piece's texts in a results file: no label, no
// customer).
bool plainText(std::string_view text)
{
    if (text.empty())
        return true;
    if (text.front() == ' ' || text.back() == ' ')
        return false;
    for (const char b : text) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x20 || c >= 0x7F)
            return false;
    }
    return true;
}

// Printable ASCII: a text that the check keeps as it is, edges and all.
bool plainAscii(std::string_view text)
{
    for (const char b : text) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x20 || c >= 0x7F)
            return false;
    }
    return true;
}

} // namespace

std::string placeOf(pugi::xml_node element)
{
    std::vector<std::string> steps;
    // Up to the root element, which every data file has ("data").
    for (pugi::xml_node e = element; e && e.parent() && e.parent().type() == pugi::node_element; e = e.parent()) {
        std::string step = e.name();
        int number = 1;
        for (pugi::xml_node before = e.previous_sibling(e.name()); before; before = before.previous_sibling(e.name()))
            ++number;
        if (number > 1 || e.next_sibling(e.name()))
            step += "[" + std::to_string(number) + "]";
        steps.push_back(std::move(step));
    }
    std::string place;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!place.empty()) place += '/';
        place += *it;
    }
    return place;
}

namespace {

// The one check of a text read from a file, for a cell's text (trimmed at
// its edges) or for a text kept with its edges (a company's name typed with
// a blank at its end).
bool readChecked(pugi::xml_node parent, const char* name, my_w_string& v, bool trimEdges)
{
    const pugi::xml_node child = parent.child(name);
    if (!child) return false;
    std::string storage;
    bool skipped = false;
    const std::string_view text = platform::xmltext::elementText(child, storage, &skipped);
    if (!skipped && (trimEdges ? plainText(text) : plainAscii(text))) {
        // ASCII widened in place, without a string made on the way.
        v.text.resize(text.size());
        std::copy(text.begin(), text.end(), v.text.begin());
        return true;
    }
    platform::xmltext::ReadText read = platform::xmltext::decodeReadText(text);
    // A tab or a line break inside the text is no part of a cell or a
    // field; an older file may hold one all the same (a label typed with a
    // line break), and a space in its place keeps the rest of the text. A
    // control character at an edge goes, as a cell trims it, and is told:
    // with the blanks there for a cell's text, from among them for a text
    // that keeps its blanks (where a tab or a line break there is a space,
    // as inside). The blanks themselves go untold, or stay.
    std::u16string kept = trimEdges ? std::u16string(trimCellEdges(read.text))
                                    : platform::withoutEdgeControls(read.text, true);
    namespace rc = platform::xmltext;
    unsigned changes = (read.notUtf8 ? rc::kReadChangeNotUtf8 : 0u) | (skipped ? rc::kReadChangeMarkup : 0u) |
                       ((trimEdges ? trimCellBlanks(read.text).size() : read.text.size()) != kept.size()
                            ? rc::kReadChangeEdgeControl
                            : 0u);
    for (char16_t& c : kept) {
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            c = u' ';
            changes |= rc::kReadChangeBreak;
        }
    }
    if (read.surrogate != std::u16string::npos || firstRefusedCharacter(kept) != std::u16string::npos) {
        v.text.clear();
        TextRefusals::refused(child, std::move(read.text));
        return true;
    }
    if (changes != 0)
        TextRefusals::changed(child, kept, changes);
    v.text = std::move(kept);
    return true;
}

} // namespace

bool stringReadAsItIs(std::string_view text)
{
    // As readChecked decides without trimming its edges: kept as it is,
    // with nothing changed, refused or told.
    if (plainAscii(text))
        return true;
    const platform::xmltext::ReadText read = platform::xmltext::decodeReadText(text);
    if (read.notUtf8 || read.surrogate != std::u16string::npos)
        return false;
    for (const char16_t c : read.text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            return false;
    return firstRefusedCharacter(read.text) == std::u16string::npos;
}

bool readString(pugi::xml_node parent, const char* name, my_w_string& v)
{
    return readChecked(parent, name, v, false);
}

bool readCellText(pugi::xml_node parent, const char* name, my_w_string& v)
{
    return readChecked(parent, name, v, true);
}

TextRefusals::TextRefusals() : m_outer(t_collecting)
{
    t_collecting = this;
}

TextRefusals::~TextRefusals()
{
    t_collecting = m_outer;
}

void TextRefusals::readingFile(std::u16string_view path)
{
    if (t_collecting) t_collecting->m_file.assign(path);
}

bool TextRefusals::collecting()
{
    return t_collecting != nullptr;
}

void TextRefusals::readingBytes(std::string_view withoutControls)
{
    // A load may free the bytes that one made before holds (its document
    // read anew, into bytes that may lie where they lay): theirs go too.
    for (TextRefusals* r = t_collecting; r; r = r->m_outer)
        r->m_withoutControls = {};
    if (t_collecting) t_collecting->m_withoutControls = withoutControls;
}

bool TextRefusals::withoutControls(std::string_view text) const
{
    // Addresses of unrelated objects compare as numbers: a text decoded
    // into storage of its own lies outside the bytes.
    const auto begin = reinterpret_cast<std::uintptr_t>(m_withoutControls.data());
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    return !m_withoutControls.empty() && at >= begin && at - begin <= m_withoutControls.size() &&
           text.size() <= m_withoutControls.size() - (at - begin);
}

void TextRefusals::passOn() const
{
    if (m_outer)
        m_outer->m_texts.insert(m_outer->m_texts.end(), m_texts.begin(), m_texts.end());
}

namespace {

// The element's text as the file holds it, comments and all, a byte that
// is no UTF-8 by its code.
std::u16string heldText(pugi::xml_node element)
{
    return platform::xmltext::heldWithByteCodes(platform::xmltext::heldText(element));
}

// What changed in a text told without saying so: one that held a comment
// or a processing instruction, and a number read up to a control character
// in it (what was read is then no longer the text).
unsigned shownChanges(pugi::xml_node element, std::u16string_view read)
{
    namespace rc = platform::xmltext;
    unsigned changes = 0;
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_comment || c.type() == pugi::node_pi)
            changes |= rc::kReadChangeMarkup;
    const rc::ReadText text = rc::decodeReadText(rc::elementText(element));
    if (text.notUtf8)
        changes |= rc::kReadChangeNotUtf8;
    if (text.text != read)
        for (const char16_t c : text.text)
            if (platform::isControlCharacter(c) && c != u'\t' && c != u'\n' && c != u'\r')
                changes |= rc::kReadChangeNumber;
    return changes;
}

} // namespace

void TextRefusals::refused(pugi::xml_node element, std::u16string read)
{
    if (t_collecting)
        t_collecting->m_texts.push_back(
            {t_collecting->m_file, placeOf(element), heldText(element), false, false, std::move(read)});
}

void TextRefusals::changed(pugi::xml_node element, std::u16string read, unsigned changes)
{
    if (!t_collecting)
        return;
    if (changes == 0)
        changes = shownChanges(element, read);
    t_collecting->m_texts.push_back(
        {t_collecting->m_file, placeOf(element), heldText(element), true, false, std::move(read), changes});
}

void TextRefusals::dropped(std::string place, std::u16string text)
{
    if (t_collecting)
        t_collecting->m_texts.push_back({t_collecting->m_file, std::move(place), std::move(text), false, true, {}});
}

} // namespace xmlcodec
