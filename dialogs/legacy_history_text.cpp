/*
 * Reads the two old history texts into record arrays through one template. LineCursor walks the
 * bytes line by line and number by number while counting lines. readRows turns those items into
 * records and stops with a status and the cursor's line. readInto copies whatever was read into
 * the caller's array. The 1D and 2D entry points differ only in the member that takes the used
 * amount.
 */
#include "dialogs/legacy_history_text.h"

#include "model/number_text.h"
#include "platform/text.h"

#include <cmath>
#include <vector>

namespace {

// Reads the text the way the formatted reads of the older program did: a
// number skips white space (line ends included), a line runs to its line
// end and consumes it. Counts lines for the messages.
class LineCursor {
public:
    explicit LineCursor(std::string_view text)
        : m_text(text)
    {
        // A byte-order mark at the start is skipped by starting the position past it, so the
        // version number is the first item read.
        std::string_view unmarked = m_text;
        if (platform::dropByteOrderMark(unmarked))
            m_pos = m_text.size() - unmarked.size();
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    int32_t line() const { return m_line; }

    // False at the end of the text. A CR before the LF is no part of the line.
    bool readLine(std::string_view& out)
    {
        if (atEnd())
            return false;
        const size_t end = m_text.find('\n', m_pos);
        const size_t stop = end == std::string_view::npos ? m_text.size() : end;
        out = m_text.substr(m_pos, stop - m_pos);
        if (!out.empty() && out.back() == '\r')
            out.remove_suffix(1);
        m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
        if (end != std::string_view::npos)
            ++m_line;
        return true;
    }

    void skipRestOfLine()
    {
        std::string_view ignored;
        readLine(ignored);
    }

    void skipSpace()
    {
        while (!atEnd() && numtext::isSpace(m_text[m_pos])) {
            // Line ends inside the skipped space are counted, so a number found on a later line
            // reports that later line.
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    bool readInteger(int32_t& value)
    {
        skipSpace();
        const size_t used = numtext::scanInteger(m_text.substr(m_pos), value);
        m_pos += used;
        return used != 0;
    }

    // A finite decimal number with '.' as its point.
    bool readNumber(double& value)
    {
        skipSpace();
        bool inRange = true;
        const size_t used = numtext::scanDouble(m_text.substr(m_pos), value, inRange);
        // On failure the position stays where the number should start; a value out of range or not
        // finite counts as no number.
        if (used == 0 || !inRange || !std::isfinite(value))
            return false;
        m_pos += used;
        return true;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int32_t m_line = 1;
};

template <typename Row>
LegacyHistoryReadResult readRows(std::string_view bytes, std::vector<Row>& rows, fractional_double Row::*used)
{
    LegacyHistoryReadResult result;
    LineCursor in(bytes);
    // Every fault returns the same result with the line the cursor has reached, and the rows
    // gathered so far stay with the caller.
    auto stop = [&](LegacyHistoryStatus status) {
        result.status = status;
        result.line = in.line();
        return result;
    };
    if (!in.readInteger(result.version))
        return stop(LegacyHistoryStatus::NoVersion);
    // Whatever follows the version on its line is dropped; e.g. "2 notes" gives version 2, and the
    // records are then decoded as UTF-8.
    in.skipRestOfLine();

    const bool utf8 = result.version >= 2;
    auto decode = [utf8](std::string_view line) {
        return utf8 ? platform::utf8ToUtf16(line) : platform::latin1ToUtf16(line);
    };
    auto readNumber = [&](double& value) {
        if (in.readNumber(value))
            return LegacyHistoryStatus::Ok;
        // After a failed number, if only white space is left the text ended inside the record
        // (Truncated); anything else, such as "abc", is NotANumber.
        in.skipSpace();
        return in.atEnd() ? LegacyHistoryStatus::Truncated : LegacyHistoryStatus::NotANumber;
    };

    for (;;) {
        std::string_view date;
        if (!in.readLine(date) || date.empty())
            return result;
        Row row;
        row.time.text = decode(date);
        std::string_view material;
        if (!in.readLine(material))
            return stop(LegacyHistoryStatus::Truncated);
        row.material.text = decode(material);
        double usedValue = 0.0, waste = 0.0;
        // Used amount first, then waste; the waste may sit on the next line, since reading a
        // number skips line ends.
        for (double* value : {&usedValue, &waste})
            if (const LegacyHistoryStatus s = readNumber(*value); s != LegacyHistoryStatus::Ok)
                return stop(s);
        // The rest of the waste's line is dropped, so the file name comes from the following line.
        in.skipRestOfLine();
        (row.*used) = usedValue;
        row.garbage_waste = waste;
        std::string_view file;
        if (!in.readLine(file))
            return stop(LegacyHistoryStatus::Truncated);
        row.filename.text = decode(file);
        // A file written without a last line end ends here when the last
        // comment was empty.
        std::string_view comment;
        // A missing comment leaves it empty, and the record is still kept.
        if (in.readLine(comment))
            row.comment.text = decode(comment);
        rows.push_back(std::move(row));
    }
}

template <typename Row, typename Array>
LegacyHistoryReadResult readInto(std::string_view bytes, Array& rows, fractional_double Row::*used)
{
    std::vector<Row> read;
    const LegacyHistoryReadResult result = readRows(bytes, read, used);
    // The array is sized only after reading, from the number of records actually read.
    rows.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        rows.items[i] = std::move(read[i]);
    return result;
}

} // namespace

LegacyHistoryReadResult ReadLegacyHistory1DText(std::string_view bytes, what_to_save_to_history_1d_array& rows)
{
    return readInto(bytes, rows, &what_to_save_to_history_1d::total_used_length);
}

LegacyHistoryReadResult ReadLegacyHistory2DText(std::string_view bytes, what_to_save_to_history_2d_array& rows)
{
    return readInto(bytes, rows, &what_to_save_to_history_2d::total_used_area);
}
