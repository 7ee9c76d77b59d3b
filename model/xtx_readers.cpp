#include "model/xtx_readers.h"

#include "model/fractional_text.h"
#include "model/number_text.h"
#include "model/xml_codec.h"
#include "platform/locale.h"
#include "platform/text.h"

#include <cstdint>
#include <string>

namespace {

// Reads the older text files item by item, as the formatted reads that
// wrote them expect: numbers skip white space (line ends included), lines
// run to their line end.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    // Nothing but white space (line ends included) is left.
    bool onlySpaceLeft() const
    {
        for (size_t i = m_pos; i < m_text.size(); ++i)
            if (!numtext::isSpace(m_text[i])) return false;
        return true;
    }

    bool readInt(int32_t& value)
    {
        const size_t used = numtext::scanInteger(rest(), value);
        if (used == 0) return false;
        m_pos += used;
        return true;
    }

    bool readDouble(double& value)
    {
        bool inRange = true;
        const size_t used = numtext::scanDouble(rest(), value, inRange);
        if (used == 0) return false;
        m_pos += used;
        return true;
    }

    // Past the next line end, or to the end of the text.
    void skipLine()
    {
        const size_t lf = m_text.find('\n', m_pos);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
    }

    // One character; a CR LF pair is one line end, as text mode reads it.
    bool skipChar()
    {
        if (atEnd()) return false;
        if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ++m_pos;
        ++m_pos;
        return true;
    }

    // The next line without its line end (LF or CR LF); a last line without
    // a line end is read whole. False at the end of the text.
    bool readLine(std::string_view& line)
    {
        if (atEnd()) return false;
        const size_t lf = m_text.find('\n', m_pos);
        const size_t end = lf == std::string_view::npos ? m_text.size() : lf;
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
        return true;
    }

private:
    std::string_view rest() const { return m_text.substr(m_pos); }

    std::string_view m_text;
    size_t m_pos = 0;
};

std::u16string decode(std::string_view bytes, bool utf8)
{
    return utf8 ? platform::utf8ToUtf16(bytes) : platform::latin1ToUtf16(bytes);
}

// The version and the count; false when the text does not start with them
// or holds no entries.
bool readHeader(TextScanner& in, int32_t& version, int32_t& count)
{
    if (in.atEnd() || !in.readInt(version) || !in.readInt(count)) return false;
    if (count <= 0) return false;
    in.skipLine();
    return true;
}

// The colour or picture that follows a kind; false when the text ended.
template <typename Entry>
bool readLook(TextScanner& in, Entry& entry, bool utf8)
{
    int32_t kind = 0;
    if (!in.readInt(kind)) return false;
    if (kind == 0) {
        // A colour that is no number stays unread, as the formatted read
        // leaves it; its line is skipped all the same and the next entry
        // follows. Only the end of the text ends the entry here.
        if (!in.readInt(entry.color) && in.onlySpaceLeft()) return false;
        in.skipLine();
    } else if (kind == 1) {
        std::string_view file;
        if (!in.skipChar() || !in.readLine(file)) return false;
        entry.filename.text = decode(file, utf8);
    } else {
        // An unknown kind has no value of its own; the next entry starts on
        // the next line.
        in.skipLine();
    }
    return true;
}

} // namespace

void ReadLegacyMaterialsText(std::string_view text, materials_array_2d& catalog)
{
    TextScanner in(text);
    int32_t version = 0, count = 0;
    if (!readHeader(in, version, count)) return;
    const bool utf8 = version >= 2;
    // Every entry takes at least its name line, so the loop ends with the
    // text whatever the count claims.
    for (int32_t i = 0; i < count; ++i) {
        std::string_view name;
        if (!in.readLine(name)) return;
        material_as_number_2d entry;
        entry.name.text = decode(name, utf8);
        const bool complete = readLook(in, entry, utf8);
        catalog.add(entry);
        if (!complete) return;
    }
}

void ReadLegacyEdgeBandsText(std::string_view text, edgebands_array& catalog)
{
    TextScanner in(text);
    int32_t version = 0, count = 0;
    if (!readHeader(in, version, count)) return;
    const bool utf8 = version >= 4;
    for (int32_t i = 0; i < count; ++i) {
        std::string_view name;
        if (!in.readLine(name)) return;
        edgeband_as_number entry;
        entry.name.text = decode(name, utf8);

        bool complete = true;
        std::string_view thickness;
        if (!in.readLine(thickness)) {
            complete = false;
        } else if (version < 5) {
            entry.thickness = xmlcodec::parseDouble(thickness);
        } else {
            // Written with the user's decimal separator; a text that does
            // not read fully keeps what could be read.
            ParseFractionAnsi(entry.thickness, thickness, platform::decimalSeparator());
            makeDenominatorPositive(entry.thickness);
        }
        if (complete && version >= 3 && !in.readDouble(entry.price)) complete = false;
        if (complete && version >= 2) complete = readLook(in, entry, utf8);
        catalog.add(entry);
        if (!complete) return;
    }
}
