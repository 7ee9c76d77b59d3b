#pragma once
// Whether a file is well-formed XML 1.0 as any other reader takes it, for
// the tests of files the program writes back after reading damaged ones.
// The XML library we use is lenient (it takes a reference to a control and
// bytes that are no UTF-8), so the characters are checked here on their
// own, by a decoder of the test's and not the program's; xmllint, where it
// is installed, gives a second opinion.

#include <pugixml.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::test {

inline bool isXmlChar(uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Empty when the bytes are well-formed XML 1.0; otherwise what is wrong.
inline std::string xmlProblem(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        uint32_t c = 0;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07, len = 4;
        } else {
            return "a byte that starts no UTF-8 character at " + std::to_string(i);
        }
        if (i + len > bytes.size())
            return "UTF-8 cut off at " + std::to_string(i);
        for (size_t k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(bytes[i + k]);
            if ((cb & 0xC0) != 0x80)
                return "broken UTF-8 at " + std::to_string(i);
            c = (c << 6) | (cb & 0x3F);
        }
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[len])
            return "overlong UTF-8 at " + std::to_string(i);
        if (!isXmlChar(c))
            return "character " + std::to_string(c) + " at " + std::to_string(i);
        i += len;
    }
    // Character references must name characters XML allows.
    for (size_t at = bytes.find("&#"); at != std::string::npos; at = bytes.find("&#", at + 2)) {
        const size_t end = bytes.find(';', at);
        if (end == std::string::npos)
            return "an unended reference";
        const bool hex = at + 2 < bytes.size() && bytes[at + 2] == 'x';
        const std::string digits = bytes.substr(at + (hex ? 3 : 2), end - at - (hex ? 3 : 2));
        const unsigned long c = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
        if (!isXmlChar(static_cast<uint32_t>(c)))
            return "a reference to character " + std::to_string(c);
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size()))
        return "not XML";
    return {};
}

inline std::string xmlFileProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "no file " + path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string problem = xmlProblem(bytes.str());
    if (!problem.empty())
        return problem;
    if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
        const std::string command = "xmllint --noout '" + path + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return "xmllint refuses it";
    }
    return {};
}

} // namespace platform::test
