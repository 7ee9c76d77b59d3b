#include "dialogs/legacy_products.h"

#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/text.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the file item by item, as the formatted reads that wrote it expect,
// and knows the line of the item it failed on.
class ItemReader {
public:
    explicit ItemReader(std::string_view text)
        : m_text(text)
    {
        // A byte-order mark would stop the first number; it is no item.
        std::string_view unmarked = m_text;
        if (platform::dropByteOrderMark(unmarked))
            m_pos = m_text.size() - unmarked.size();
    }

    bool onlySpaceLeft() const
    {
        for (size_t i = m_pos; i < m_text.size(); ++i)
            if (!numtext::isSpace(m_text[i]))
                return false;
        return true;
    }

    bool readInt(int32_t& value)
    {
        noteNextItem();
        const size_t used = numtext::scanInteger(m_text.substr(m_pos), value);
        if (used == 0)
            return false;
        m_pos += used;
        m_midLine = true;
        return true;
    }

    bool readReal(double& value)
    {
        noteNextItem();
        bool inRange = true;
        const size_t used = numtext::scanDouble(m_text.substr(m_pos), value, inRange);
        if (used == 0 || !inRange)
            return false;
        m_pos += used;
        m_midLine = true;
        return true;
    }

    // The line after the one the last number ended on, or the next line
    // after a text. False at the end of the text.
    bool readLine(std::string_view& line)
    {
        if (m_midLine)
            skipLine();
        m_midLine = false;
        m_itemPos = m_pos;
        if (m_pos >= m_text.size())
            return false;
        const size_t lf = m_text.find('\n', m_pos);
        const size_t end = lf == std::string_view::npos ? m_text.size() : lf;
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
        return true;
    }

    // The 1-based line of the item last asked for.
    int32_t itemLine() const
    {
        int32_t line = 1;
        const size_t upTo = std::min(m_itemPos, m_text.size());
        for (size_t i = 0; i < upTo; ++i)
            if (m_text[i] == '\n')
                ++line;
        // Past a final line end there is no further line to name.
        if (upTo == m_text.size() && upTo > 0 && m_text[upTo - 1] == '\n' && line > 1)
            --line;
        return line;
    }

private:
    void skipLine()
    {
        const size_t lf = m_text.find('\n', m_pos);
        m_pos = lf == std::string_view::npos ? m_text.size() : lf + 1;
    }

    // A number starts after the blanks and line ends before it.
    void noteNextItem()
    {
        size_t i = m_pos;
        while (i < m_text.size() && numtext::isSpace(m_text[i]))
            ++i;
        m_itemPos = i;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_itemPos = 0;
    bool m_midLine = false;
};

struct Failed {};

class ProductsReader {
public:
    ProductsReader(std::string_view text, int32_t denominator)
        : m_in(text)
        , m_denominator(denominator)
    {
    }

    int32_t failedLine() const { return m_in.itemLine(); }

    // False for a text that holds no products at all.
    bool readHeader(int32_t& count)
    {
        if (m_in.onlySpaceLeft())
            return false;
        integer(m_version);
        if (m_in.onlySpaceLeft())
            return false;
        integer(count);
        return count > 0;
    }

    product readProduct()
    {
        product p;
        p.extra_components = new TSimpleExtraComponentsList;
        p.name.text = text();
        const int32_t pieces = count();
        std::vector<part_as_number_2d> read;
        for (int32_t j = 0; j < pieces; ++j)
            read.push_back(readPiece());
        p.parts.resize(static_cast<int32_t>(read.size()));
        for (size_t j = 0; j < read.size(); ++j)
            p.parts.items[j] = read[j];
        const int32_t components = count();
        for (int32_t c = 0; c < components; ++c) {
            auto component = std::make_unique<simple_extra_component>();
            component->name.text = text();
            text(); // a line the program never used
            component->quantity = real();
            p.extra_components->Append(component.release());
        }
        return p;
    }

private:
    part_as_number_2d readPiece()
    {
        part_as_number_2d part;
        part.length = size(true);
        part.width = size(true);
        integer(part.quantity);
        part.material.text = text();
        int32_t rotation = 0;
        integer(rotation);
        part.allow_rotation = rotation == 0 ? 0 : 1;
        part.label.text = text();
        cant& bands = part.edge_band;
        for (my_w_string* name : {&bands.top_name, &bands.left_name, &bands.bottom_name, &bands.right_name})
            name->text = platform::trim(text());
        for (fractional_double* thick : {&bands.top_thick, &bands.left_thick, &bands.bottom_thick, &bands.right_thick})
            *thick = size(false);
        if (m_version >= 2) {
            int32_t unused = 0;
            integer(unused);
        }
        return part;
    }

    void integer(int32_t& value)
    {
        if (!m_in.readInt(value))
            throw Failed{};
    }

    double real()
    {
        double value = 0.0;
        if (!m_in.readReal(value))
            throw Failed{};
        return value;
    }

    // A count the file gives: the items follow one by one, so nothing is
    // made before they are read; a negative count is no count.
    int32_t count()
    {
        int32_t n = 0;
        integer(n);
        if (n < 0)
            throw Failed{};
        return n;
    }

    std::u16string text()
    {
        std::string_view line;
        if (!m_in.readLine(line))
            throw Failed{};
        return m_version < 3 ? platform::latin1ToUtf16(line) : platform::utf8ToUtf16(line);
    }

    // Up to version 3 a decimal number; from 4 a line in the size notation,
    // rounded up to the fraction setting when `rounded`.
    fractional_double size(bool rounded)
    {
        fractional_double value;
        if (m_version <= 3) {
            value = real();
            return value;
        }
        value = ParseFraction(text());
        if (rounded)
            RoundFractionUp(value, m_denominator);
        return value;
    }

    ItemReader m_in;
    int32_t m_denominator;
    int32_t m_version = 0;
};

} // namespace

bool ReadLegacyProductsText(std::string_view text, int32_t denominator, products_array& products,
                            LegacyProductsError& error)
{
    ProductsReader reader(text, denominator);
    std::vector<product> read;
    try {
        int32_t count = 0;
        if (reader.readHeader(count)) {
            for (int32_t i = 0; i < count; ++i)
                read.push_back(reader.readProduct());
        }
    } catch (const Failed&) {
        error.line = reader.failedLine();
        return false;
    }
    products.resize(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i)
        products.items[i] = read[i];
    return true;
}
