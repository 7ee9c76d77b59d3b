#include "output/extra_component_files.h"

#include "model/number_text.h"
#include "platform/files.h"
#include "platform/text.h"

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

void appendField(std::string& out, const std::string& field, char separator)
{
    if (field.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos) {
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

    // The fields of the next record, and its length in bytes with a CR LF
    // pair counted as one byte, as a text-mode read counts it.
    void next(std::vector<std::string>& fields, size_t& length)
    {
        fields.clear();
        const size_t start = m_pos;
        while (true) {
            std::string field;
            if (!(m_pos < m_text.size() && m_text[m_pos] == '"' && readQuoted(field))) readPlain(field);
            fields.push_back(std::move(field));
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

double leadingNumber(const std::string& field)
{
    double value = 0.0;
    bool inRange = true;
    numtext::scanDouble(std::string_view(field), value, inRange);
    return value;
}

} // namespace

std::string extraComponentsText(const TExtraComponentsList& list, char separator)
{
    std::string text;
    for (const TListaNode* node = list.head; node; node = node->next) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (!c) continue;
        appendField(text, toSingleBytes(c->name.text), separator);
        text.push_back(separator);
        appendField(text, toSingleBytes(c->unit.text), separator);
        text.push_back(separator);
        text += numtext::formatFixed(c->price, 6);
        text.push_back(separator);
        text += numtext::formatFixed(c->quantity, 6);
        text.push_back(separator);
        appendField(text, toSingleBytes(c->label.text), separator);
        text += "\r\n";
    }
    return text;
}

void readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator)
{
    list.Clear();
    RecordSplitter splitter(bytes, separator);
    std::vector<std::string> fields;
    while (!splitter.atEnd()) {
        size_t length = 0;
        splitter.next(fields, length);
        if (length <= 4) continue;
        auto* c = new extra_component;
        if (fields.size() > 0) c->name.text = platform::latin1ToUtf16(fields[0]);
        if (fields.size() > 1) c->unit.text = platform::latin1ToUtf16(fields[1]);
        if (fields.size() > 2) c->price = leadingNumber(fields[2]);
        if (fields.size() > 3) c->quantity = leadingNumber(fields[3]);
        if (fields.size() > 4) c->label.text = platform::latin1ToUtf16(fields[4]);
        list.Append(c);
    }
}

int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator)
{
    return platform::writeFileAtomic(path, extraComponentsText(list, separator)) ? 1 : 0;
}

int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator)
{
    std::string bytes;
    if (!platform::readFile(path, bytes)) return 0;
    readExtraComponentsText(list, bytes, separator);
    return 1;
}
