#include "platform/xml_text.h"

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
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '\0')
            out.append("\xEF\xBF\xBD");
        else
            out.push_back(c);
    }
    return out;
}

std::string toText(const pugi::xml_document& doc)
{
    std::string out;
    CarriageReturnEscaper writer(out);
    doc.save(writer, "\t", pugi::format_indent, pugi::encoding_utf8);
    return out;
}

} // namespace platform::xmltext
