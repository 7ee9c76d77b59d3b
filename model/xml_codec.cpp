#include "model/xml_codec.h"

#include "model/fractional_text.h"
#include "model/number_text.h"
#include "platform/text.h"
#include "platform/xml_text.h"

#include <cmath>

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
    // Six decimals, as the files have always held them, unless the value
    // needs more: a price per mm² of 0.0000001 would come back as 0.
    const std::string fixed = numtext::formatFixed(v, 6);
    if (!std::isfinite(v))
        return fixed;
    const std::string plain = platform::plainNumberText(v);
    return parseDouble(fixed) == parseDouble(plain) ? fixed : plain;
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

bool childText(pugi::xml_node parent, const char* name, std::string_view& text)
{
    const pugi::xml_node child = parent.child(name);
    if (!child) return false;
    text = child.child_value();
    return true;
}

fractional_double readFraction(pugi::xml_node parent, const char* name, const fractional_double& def)
{
    std::string_view text;
    return childText(parent, name, text) ? parseFraction(text) : def;
}

int32_t readInt(pugi::xml_node parent, const char* name, int32_t def)
{
    std::string_view text;
    return childText(parent, name, text) ? parseInt(text) : def;
}

double readDouble(pugi::xml_node parent, const char* name, double def)
{
    std::string_view text;
    return childText(parent, name, text) ? parseDouble(text) : def;
}

uint8_t readFlag(pugi::xml_node parent, const char* name, uint8_t def)
{
    std::string_view text;
    return childText(parent, name, text) ? parseFlag(text) : def;
}

uint8_t readByte(pugi::xml_node parent, const char* name, uint8_t def)
{
    std::string_view text;
    return childText(parent, name, text) ? parseByte(text) : def;
}

bool readString(pugi::xml_node parent, const char* name, my_w_string& v)
{
    std::string_view text;
    if (!childText(parent, name, text)) return false;
    v.text = platform::utf8ToUtf16(text);
    return true;
}

} // namespace xmlcodec
