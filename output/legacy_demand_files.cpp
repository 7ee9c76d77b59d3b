#include "output/legacy_demand_files.h"

#include "languages/own_text_file_messages.h"
#include "languages/slot_text.h"
#include "model/fractional_text.h"
#include "output/legacy_text_scanner.h"
#include "platform/files.h"
#include "platform/text.h"

#include <cstdint>
#include <vector>

using legacytext::LegacyTextScanner;
using legacytext::TokenFault;

namespace {

constexpr int32_t kNewestVersion = 8;

// Thrown inside the reader when a token fails; turned into the result.
struct ReadStop {
    LegacyReadStatus status;
    int32_t line;
    const char* field;
};

class DemandReader {
public:
    explicit DemandReader(std::string_view bytes) : m_in(bytes) {}

    int32_t integer(const char* field)
    {
        int32_t value = 0;
        check(m_in.readInteger(value), field);
        return value;
    }

    double number(const char* field, bool skipSpaceAfter)
    {
        double value = 0.0;
        check(skipSpaceAfter ? m_in.readNumberSkippingSpace(value) : m_in.readNumber(value), field);
        return value;
    }

    // Texts may be missing at the very end of the file (a last empty line
    // whose line end was lost); they are then empty. Any number that the
    // file still owes makes such a file truncated.
    std::string_view line()
    {
        std::string_view text;
        m_in.readLine(text);
        return text;
    }

    // A size line of version 8. The files were written with the user's
    // decimal separator, so a decimal comma is read as a point too.
    fractional_double fraction(const char* field)
    {
        const int32_t at = m_in.line();
        std::string_view text;
        if (!m_in.readLine(text)) throw ReadStop{LegacyReadStatus::Truncated, at, field};
        fractional_double value;
        if (!ParseFractionAnsi(value, text, ',')) throw ReadStop{LegacyReadStatus::Garbled, at, field};
        makeDenominatorPositive(value);
        return value;
    }

    LegacyTextScanner& scanner() { return m_in; }

private:
    void check(TokenFault fault, const char* field)
    {
        if (fault == TokenFault::None) return;
        throw ReadStop{fault == TokenFault::EndOfText ? LegacyReadStatus::Truncated : LegacyReadStatus::Garbled,
                       m_in.line(), field};
    }

    LegacyTextScanner m_in;
};

std::u16string decode(std::string_view bytes, bool utf8)
{
    return utf8 ? platform::utf8ToUtf16(bytes) : platform::latin1ToUtf16(bytes);
}

void readPart(DemandReader& in, int32_t version, part_as_number_2d& part)
{
    const bool textsUtf8 = version >= 6;
    const bool bandsUtf8 = version >= 5;
    if (version == 8) {
        part.length = in.fraction("length");
        part.width = in.fraction("width");
    } else {
        part.length = in.number("length", true);
        part.width = in.number("width", true);
    }
    part.quantity = in.integer("quantity");
    // The material follows the quantity's digits on the same line, a blank
    // after the digits included.
    part.material.text = decode(in.line(), textsUtf8);
    part.allow_rotation = static_cast<uint8_t>(in.integer("rotation") & 0xFF);
    in.line();
    part.label.text = decode(in.line(), textsUtf8);
    if (version == 1) return;

    std::u16string* const bands[4] = {&part.edge_band.top_name.text, &part.edge_band.left_name.text,
                                      &part.edge_band.bottom_name.text, &part.edge_band.right_name.text};
    for (std::u16string* band : bands) *band = decode(in.line(), bandsUtf8);
    if (version <= 3) {
        for (int i = 0; i < 4; ++i) in.number("edge band thickness", false);
        in.line();
        return;
    }
    in.integer("edge band flags");
    in.line();
    if (version >= 5) part.customer.text = decode(in.line(), textsUtf8);
}

} // namespace

LegacyReadResult ReadLegacyDemandFile(std::string_view bytes, parts_array_2d& parts)
{
    LegacyReadResult result;
    DemandReader in(bytes);
    std::vector<part_as_number_2d> read;
    try {
        int32_t version = 1;
        // A file that does not begin with an integer counts as version 1.
        if (in.scanner().readInteger(version) != TokenFault::None) version = 1;
        result.version = version;
        if (version > kNewestVersion) {
            result.status = LegacyReadStatus::NewerVersion;
            return result;
        }
        if (version < 1) throw ReadStop{LegacyReadStatus::Garbled, in.scanner().line(), "version"};
        if (version == 3 || version == 4) in.integer("header");
        if (version >= 5) {
            in.integer("header");
            in.integer("header");
        }
        if (version >= 7) in.integer("header");
        const int32_t count = in.integer("count");
        if (count < 0) throw ReadStop{LegacyReadStatus::Garbled, in.scanner().line(), "count"};
        result.announced = count;
        in.line();
        // Parts are kept as they are read, so a count the file cannot back
        // never decides how much memory is taken.
        for (int32_t i = 0; i < count; ++i) {
            result.record = i;
            part_as_number_2d part;
            readPart(in, version, part);
            read.push_back(part);
            result.read = i + 1;
        }
        result.record = -1;
    } catch (const ReadStop& stop) {
        result.status = stop.status;
        result.line = stop.line;
        result.field = stop.field;
        return result;
    }
    if (read.empty()) return result;
    parts.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i) parts.items[i] = read[i];
    return result;
}

LegacyReadResult OpenLegacyDemandFile(const std::string& path, parts_array_2d& parts)
{
    std::string bytes;
    if (!platform::readFile(path, bytes)) {
        LegacyReadResult result;
        result.status = LegacyReadStatus::CannotOpen;
        return result;
    }
    return ReadLegacyDemandFile(bytes, parts);
}

std::u16string legacyDemandMessage(const LegacyReadResult& result)
{
    switch (result.status) {
    case LegacyReadStatus::NewerVersion:
        return slotText(ownTxtLegacyDemandNewer);
    case LegacyReadStatus::Truncated:
    case LegacyReadStatus::Garbled:
        return slotText(ownTxtCouldNotReadTheFile);
    default:
        return {};
    }
}
