#include "platform/xml_text.h"

#include "platform/text.h"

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

std::string toText(const pugi::xml_document& doc)
{
    std::string out;
    CarriageReturnEscaper writer(out);
    // The texts went through fitForXml; a control character that reached the
    // document another way is left out rather than written as a reference
    // that no reader takes.
    doc.save(writer, "\t", pugi::format_indent | pugi::format_skip_control_chars, pugi::encoding_utf8);
    return out;
}

} // namespace platform::xmltext
