#include "output/extra_component_files.h"

#include "model/cell_checks.h"
#include "model/column_kinds.h"
#include "model/number_text.h"
#include "model/record_fields.h"
#include "model/xml_codec.h"
#include "output/import_table_reader.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/text.h"

#include <charconv>
#include <memory>
#include <tuple>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool isEmptyText(std::u16string_view text)
{
    return trimCellBlanks(text).empty();
}

// Splits the text into records and their fields. A record ends at a line
// feed outside quotes (a CR before it is dropped) or at the end of the text,
// so a last line without a line end is read too. A field that starts with a
// quote and whose closing quote is followed by the separator or the record's
// end is read unquoted; any other field is taken as it stands.
class RecordSplitter {
public:
    RecordSplitter(std::string_view text, char separator, size_t start = 0)
        : m_text(text), m_separator(separator), m_pos(start)
    {
    }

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

// The writer's form of a number: an optional minus, digits, '.' and at
// least six decimals; nothing else, not even a blank.
bool writersNumber(std::u16string_view field, double* value = nullptr)
{
    const size_t point = field.find(u'.');
    if (point == std::u16string_view::npos || field.size() - point < 7) return false;
    const size_t first = !field.empty() && field[0] == u'-' ? 1 : 0;
    if (point == first) return false;
    std::string ascii;
    for (size_t i = 0; i < field.size(); ++i) {
        if (i >= first && i != point && !numtext::isDigit(field[i])) return false;
        ascii.push_back(static_cast<char>(field[i]));
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.data() + ascii.size()) return false;
    if (value) *value = v;
    return true;
}

// A price or a quantity: as a person on this desktop types it (the one
// check of a decimal cell, so "1.200" where the comma is the separator
// groups thousands and is refused), or in the writer's own form. An empty
// field reads as 0; a price is not below zero.
CellFault fieldNumber(std::u16string_view field, NumberSign sign, double& value)
{
    value = 0.0;
    const CellCheck typed = checkDecimalCell(field, sign, &value);
    if (typed.fault != CellFault::NotANumber) return typed.fault;
    double v = 0.0;
    if (!writersNumber(trimCellBlanks(field), &v)) return CellFault::NotANumber;
    if (sign == NumberSign::NotBelowZero && v < 0) return CellFault::BelowZero;
    value = v;
    return CellFault::None;
}

// The sign a number field takes, by its kind: a price none below zero.
NumberSign signOf(ComponentField field)
{
    return componentColumnKind(field).kind == CellKind::Price ? NumberSign::NotBelowZero : NumberSign::Any;
}

// How well a line's split at one separator fits what the writer writes:
// five fields; no unquoted field holding the other separator (the writer
// quotes those); the numbers in the writer's form; the numbers readable.
// Compared in that order, the split that fits better is the line's; a tie
// goes to the desktop's own separator.
struct SplitFit {
    bool fiveFields = false;
    bool clean = false;
    bool writersNumbers = false;
    bool readable = false;

    auto key() const { return std::tuple(fiveFields, clean, writersNumbers, readable); }
};

SplitFit fitOf(const std::vector<std::string>& fields, const std::vector<bool>& quoted, char other,
               const DelimitedFieldReader& text)
{
    SplitFit fit;
    fit.fiveFields = fields.size() == 5;
    fit.clean = true;
    for (size_t i = 0; i < fields.size(); ++i)
        if (!quoted[i] && fields[i].find(other) != std::string::npos) fit.clean = false;
    if (fields.size() >= 4) {
        const std::u16string price = text.decode(fields[2]);
        const std::u16string quantity = text.decode(fields[3]);
        double ignored = 0.0;
        fit.writersNumbers = writersNumber(price) && writersNumber(quantity);
        fit.readable = fieldNumber(price, NumberSign::Any, ignored) == CellFault::None &&
                       fieldNumber(quantity, NumberSign::Any, ignored) == CellFault::None;
    }
    return fit;
}

} // namespace

std::string extraComponentsText(const TExtraComponentsList& list, char separator)
{
    std::string text;
    for (const TListaNode* node = list.head; node; node = node->next) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        // A row without name and unit is no component; written, it would
        // come back as one.
        if (!c || (isEmptyText(c->name.text) && isEmptyText(c->unit.text))) continue;
        appendField(text, platform::utf16ToUtf8(c->name.text));
        text.push_back(separator);
        appendField(text, platform::utf16ToUtf8(c->unit.text));
        text.push_back(separator);
        text += xmlcodec::formatDouble(c->price);
        text.push_back(separator);
        text += xmlcodec::formatDouble(c->quantity);
        text.push_back(separator);
        appendField(text, platform::utf16ToUtf8(c->label.text));
        text += "\r\n";
    }
    // The mark tells spreadsheet programs (and this reader) the text is
    // UTF-8; an empty list stays an empty file.
    return text.empty() ? text : std::string(kByteOrderMark) + text;
}

bool readExtraComponentsText(TExtraComponentsList& list, std::string_view bytes, char separator,
                             ExtraComponentsTextFault* fault, std::string* notice, const std::string& path)
{
    if (notice) notice->clear();
    // The bytes become texts as every delimited file's do: the same code
    // page for a file that is no UTF-8, the same check of each field, the
    // same words for what either changed, and a file in UTF-16 read by its
    // mark.
    std::string fromUtf16;
    const bool utf16 = platform::utf16ByMark(bytes, fromUtf16);
    if (utf16)
        bytes = fromUtf16;
    const bool marked = utf16 || platform::dropByteOrderMark(bytes);
    DelimitedFieldReader fieldReader(marked, utf16);
    // A spreadsheet program's "Unicode text" is split at tabs and nothing
    // else; known as the import knows it, so a file splits alike in both.
    const bool tabbed = utf16 && UnicodeTextSeparator(withLineFeeds(bytes), separator) == '\t';
    if (tabbed)
        separator = '\t';

    // A file written on a desktop with the other list separator (files
    // move between machines) splits at that one into the writer's fields.
    // Each reading finds its own end of the record, so a quoted line break
    // stays inside its field under either.
    const char other = tabbed ? '\t' : separator == ';' ? ',' : ';';
    TExtraComponentsList read;
    std::vector<std::string> fields;
    std::vector<std::string> otherFields;
    std::vector<bool> quoted;
    std::vector<bool> otherQuoted;
    size_t start = 0;
    size_t counted = 0;
    int line = 1;
    while (start < bytes.size()) {
        for (; counted < start; ++counted)
            if (bytes[counted] == '\n') ++line;
        RecordSplitter own(bytes, separator, start);
        RecordSplitter again(bytes, other, start);
        size_t length = 0;
        size_t otherLength = 0;
        const size_t recordStart = start;
        own.next(fields, quoted, length);
        again.next(otherFields, otherQuoted, otherLength);
        start = own.position();
        if (fitOf(otherFields, otherQuoted, separator, fieldReader).key() > fitOf(fields, quoted, other, fieldReader).key()) {
            fields.swap(otherFields);
            length = otherLength;
            start = again.position();
        }
        if (ShortLinePassedOver(bytes.substr(recordStart, start - recordStart), length, marked)) continue;

        auto c = std::make_unique<extra_component>();
        auto refuse = [&](ExtraComponentsTextFault::Field field, const std::u16string& text, CellFault problem) {
            if (fault) *fault = {line, field, text, problem};
            return false;
        };
        using Field = ExtraComponentsTextFault::Field;
        // Each field is checked by its kind, as the library's grid checks
        // its column, once the read's check has made a space of a tab or a
        // line break in it (the writer quotes a line break, and a
        // spreadsheet program writes one).
        const DelimitedFieldReader::NoteCount notesBefore = fieldReader.noteCount();
        const auto taken = [&](Field field) {
            const int i = static_cast<int>(field);
            return fieldReader.take(fields[static_cast<size_t>(i)], {line - 1, i});
        };
        for (const Field field : {Field::Name, Field::Unit, Field::Label}) {
            my_w_string* target = placeOf(*c, field).text;
            if (fields.size() <= static_cast<size_t>(field)) continue;
            const std::u16string given = taken(field);
            const CellCheck check = checkCellOfKind(componentColumnKind(field), given, 2);
            if (!check.taken()) return refuse(field, given, check.fault);
            target->text = check.text;
        }
        if (c->name.text.empty() && c->unit.text.empty()) {
            fieldReader.dropNotesFrom(notesBefore);
            continue;
        }
        // Half a number would be a price or a quantity nobody wrote.
        for (const Field field : {Field::Price, Field::Quantity}) {
            if (fields.size() <= static_cast<size_t>(field)) continue;
            const std::u16string given = taken(field);
            double& target = *placeOf(*c, field).number;
            const CellFault problem = fieldNumber(given, signOf(field), target);
            if (problem != CellFault::None) return refuse(field, given, problem);
        }
        read.Append(c.release());
    }
    list.Assign(read);
    if (notice) *notice = fieldReader.notice(path);
    return true;
}

int ExportExtraComponentsToText(const TExtraComponentsList& list, const std::string& path, char separator,
                                platform::WriteResult* refused)
{
    const platform::WriteResult written = platform::writeFileAtomic(path, extraComponentsText(list, separator));
    if (!written && refused) *refused = written;
    return written ? 1 : 0;
}

int ImportExtraComponentsFromText(TExtraComponentsList& list, const std::string& path, char separator,
                                  ExtraComponentsTextFault* fault, std::string* notice)
{
    if (notice) notice->clear();
    std::string bytes;
    if (!platform::readFile(path, bytes)) return 0;
    return readExtraComponentsText(list, bytes, separator, fault, notice, path) ? 1 : 0;
}
