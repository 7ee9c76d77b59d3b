#include "output/extra_component_files.h"

#include "model/cell_checks.h"
#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <memory>
#include <tuple>
#include <vector>

namespace {

// One byte per character; what a byte cannot hold becomes '?', a character
// outside the basic plane (a surrogate pair) one '?' as well.
std::string toSingleBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c <= 0xFF) {
            bytes.push_back(static_cast<char>(c));
        } else {
            bytes.push_back('?');
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
        }
    }
    return bytes;
}

// A text field holding either list separator is quoted, whichever this
// desktop uses: a file moves between desktops, and a line must split one
// way on both.
void appendField(std::string& out, const std::string& field)
{
    if (field.find_first_of(";,\"\n\r") == std::string::npos) {
        out += field;
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

// Splits the text into records and their fields. A record ends at a line
// feed outside quotes (a CR before it is dropped) or at the end of the text,
// so a last line without a line end is read too. A field that starts with a
// quote and whose closing quote is followed by the separator or the record's
// end is read unquoted; any other field is taken as it stands.
class RecordSplitter {
public:
    RecordSplitter(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    size_t position() const { return m_pos; }

    // The fields of the next record (and which were quoted), and its length in bytes with a CR LF
    // pair counted as one byte, as a text-mode read counts it.
    void next(std::vector<std::string>& fields, std::vector<bool>& quoted, size_t& length)
    {
        fields.clear();
        quoted.clear();
        const size_t start = m_pos;
        while (true) {
            std::string field;
            const bool isQuoted = m_pos < m_text.size() && m_text[m_pos] == '"' && readQuoted(field);
            if (!isQuoted) readPlain(field);
            fields.push_back(std::move(field));
            quoted.push_back(isQuoted);
            if (m_pos < m_text.size() && m_text[m_pos] == m_separator) {
                ++m_pos;
                continue;
            }
            break;
        }
        if (isCrLf(m_pos)) ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
        length = 0;
        for (size_t i = start; i < m_pos; ++i)
            if (!isCrLf(i)) ++length;
    }

private:
    bool isCrLf(size_t i) const { return i + 1 < m_text.size() && m_text[i] == '\r' && m_text[i + 1] == '\n'; }
    bool isRecordEnd(size_t i) const { return i >= m_text.size() || m_text[i] == '\n' || isCrLf(i); }

    void readPlain(std::string& field)
    {
        size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n' && !isCrLf(end)) ++end;
        field.assign(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
    }

    // False, with nothing consumed, when the quotes do not close right
    // before a field end: the field was not written quoted.
    bool readQuoted(std::string& field)
    {
        std::string value;
        for (size_t i = m_pos + 1; i < m_text.size(); ++i) {
            if (m_text[i] == '"') {
                if (i + 1 < m_text.size() && m_text[i + 1] == '"') {
                    value.push_back('"');
                    ++i;
                    continue;
                }
                if (!isRecordEnd(i + 1) && m_text[i + 1] != m_separator) return false;
                field = std::move(value);
                m_pos = i + 1;
                return true;
            }
            value.push_back(m_text[i]);
        }
        return false;
    }

    std::string_view m_text;
    char m_separator;
    size_t m_pos = 0;
};

// A price or a quantity: the whole field (blanks around it aside) is a
// number, as a person on this desktop types it (the one check of a decimal
// cell, so "1.200" where the comma is the separator groups thousands and is
// refused) or as the writer writes it, with '.'. An empty field reads as 0;
// a price is not below zero.
CellFault fieldNumber(const std::string& field, NumberSign sign, double& value)
{
    value = 0.0;
    const CellCheck typed = checkDecimalCell(platform::latin1ToUtf16(field), sign, &value);
    if (typed.taken() || typed.fault == CellFault::BelowZero) return typed.fault;
    size_t b = 0, e = field.size();
    while (b < e && numtext::isSpace(field[b])) ++b;
    while (e > b && numtext::isSpace(field[e - 1])) --e;
    std::string text = field.substr(b, e - b);
    const char decimal = platform::decimalSeparator();
    if (IsDigitGroupedNumber(platform::latin1ToUtf16(text), static_cast<char16_t>(static_cast<unsigned char>(decimal))))
        return CellFault::NotANumber;
    if (decimal == ',')
        for (char& c : text)
            if (c == ',') c = '.';
    bool inRange = true;
    double v = 0.0;
    if (numtext::scanDouble(std::string_view(text), v, inRange) != text.size() || !inRange)
        return CellFault::NotANumber;
    if (sign == NumberSign::NotBelowZero && v < 0) return CellFault::BelowZero;
    value = v;
    return CellFault::None;
}

bool readable(const std::vector<std::string>& fields)
{
    double ignored = 0.0;
    return fields.size() >= 4 && fieldNumber(fields[2], NumberSign::Any, ignored) == CellFault::None &&
           fieldNumber(fields[3], NumberSign::Any, ignored) == CellFault::None;
}

// How well a line's split at one separator fits what the writer writes:
// five fields; no unquoted field holding the other separator (the writer
// quotes those); the numbers in the writer's form (digits, '.', six
// decimals); the numbers readable. Compared in that order, the split that
// fits better is the line's; a tie goes to the desktop's own separator.
struct SplitFit {
    bool fiveFields = false;
    bool clean = false;
    bool writersNumbers = false;
    bool readable = false;

    auto key() const { return std::tuple(fiveFields, clean, writersNumbers, readable); }
};

bool writersNumber(const std::string& field)
{
    const size_t point = field.find('.');
    if (point == std::string::npos || field.size() - point != 7) return false;
    for (size_t i = 0; i < field.size(); ++i)
        if (i != point && !(numtext::isDigit(field[i]) || (i == 0 && field[i] == '-'))) return false;
    return point > (field[0] == '-' ? 1u : 0u);
}

SplitFit fitOf(const std::vector<std::string>& fields, const std::vector<bool>& quoted, char other)
{
    SplitFit fit;
    fit.fiveFields = fields.size() == 5;
    fit.clean = true;
    for (size_t i = 0; i < fields.size(); ++i)
        if (!quoted[i] && fields[i].find(other) != std::string::npos) fit.clean = false;
    fit.readable = readable(fields);
    fit.writersNumbers = fields.size() >= 4 && writersNumber(fields[2]) && writersNumber(fields[3]);
    return fit;
}

} // namespace

std::string extraComponentsText(const TExtraComponentsList& list, char separator)
{
    std::string text;
    for (const TListaNode* node = list.head; node; node = node->next) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (!c) continue;
        appendField(text, toSingleBytes(c->name.text));
        text.push_back(separator);
        appendField(text, toSingleBytes(c->unit.text));
        text.push_back(separator);
        text += numtext::formatFixed(c->price, 6);
        text.push_back(separator);
        text += numtext::formatFixed(c->quantity, 6);
        text.push_back(separator);
        appendField(text, toSingleBytes(c->label.text));
        text += "\r\n";
    }
    return text;
}

bool readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator,
                             ExtraComponentsTextFault* fault)
{
    // A file written on a desktop with the other list separator (files
    // move between machines) splits at that one into the writer's fields.
    const char other = separator == ';' ? ',' : ';';
    TExtraComponentsList read;
    RecordSplitter splitter(bytes, separator);
    std::vector<std::string> fields;
    std::vector<std::string> otherFields;
    std::vector<bool> quoted;
    std::vector<bool> otherQuoted;
    size_t position = 0;
    int line = 1;
    while (!splitter.atEnd()) {
        const size_t start = splitter.position();
        for (; position < start; ++position)
            if (bytes[position] == '\n') ++line;
        size_t length = 0;
        splitter.next(fields, quoted, length);
        if (length <= 4) continue;
        RecordSplitter again(bytes.substr(start, splitter.position() - start), other);
        size_t ignored = 0;
        again.next(otherFields, otherQuoted, ignored);
        if (fitOf(otherFields, otherQuoted, separator).key() > fitOf(fields, quoted, other).key())
            fields.swap(otherFields);
        auto c = std::make_unique<extra_component>();
        if (fields.size() > 0) c->name.text = platform::latin1ToUtf16(fields[0]);
        if (fields.size() > 1) c->unit.text = platform::latin1ToUtf16(fields[1]);
        // Half a number would be a price or a quantity nobody wrote.
        for (size_t i : {size_t(2), size_t(3)}) {
            if (fields.size() <= i) continue;
            double& target = i == 2 ? c->price : c->quantity;
            const CellFault problem = fieldNumber(fields[i], i == 2 ? NumberSign::NotBelowZero : NumberSign::Any, target);
            if (problem != CellFault::None) {
                if (fault) *fault = {line, i == 2 ? ExtraComponentsTextFault::Field::Price
                                                  : ExtraComponentsTextFault::Field::Quantity,
                                     fields[i], problem};
                return false;
            }
        }
        if (fields.size() > 4) c->label.text = platform::latin1ToUtf16(fields[4]);
        read.Append(c.release());
    }
    list.Assign(read);
    return true;
}

int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator)
{
    return platform::writeFileAtomic(path, extraComponentsText(list, separator)) ? 1 : 0;
}

int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator,
                                  ExtraComponentsTextFault* fault)
{
    std::string bytes;
    if (!platform::readFile(path, bytes)) return 0;
    return readExtraComponentsText(list, bytes, separator, fault) ? 1 : 0;
}
