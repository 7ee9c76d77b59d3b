#pragma once
// A small reader of ASCII DXF for the tests: the file as pairs of group code
// and value, and the entities of its ENTITIES section.

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dxftest {

struct Group {
    int code = 0;
    std::string value;
};

// Splits at CR LF. `wellFormed` is false when a line ends in a bare LF or
// CR, when the last line ends with a break, or when a code is not a number.
inline std::vector<Group> readGroups(std::string_view bytes, bool* wellFormed = nullptr)
{
    bool ok = true;
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t crlf = bytes.find("\r\n", start);
        const std::string_view line =
            bytes.substr(start, crlf == std::string_view::npos ? std::string_view::npos : crlf - start);
        if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            ok = false;
        lines.emplace_back(line);
        if (crlf == std::string_view::npos) break;
        start = crlf + 2;
    }
    if (lines.back().empty()) ok = false; // a break after the last line
    if (lines.size() % 2 != 0) ok = false;
    std::vector<Group> groups;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        char* end = nullptr;
        const long code = std::strtol(lines[i].c_str(), &end, 10);
        if (lines[i].empty() || *end != '\0') ok = false;
        groups.push_back({int(code), lines[i + 1]});
    }
    if (wellFormed) *wellFormed = ok;
    return groups;
}

struct Entity {
    std::string kind;
    std::vector<Group> groups; // after the kind, in file order

    std::string value(int code) const
    {
        for (const Group& g : groups)
            if (g.code == code) return g.value;
        return "<missing>";
    }
    double number(int code) const { return std::strtod(value(code).c_str(), nullptr); }
    std::vector<std::string> values(int code) const
    {
        std::vector<std::string> out;
        for (const Group& g : groups)
            if (g.code == code) out.push_back(g.value);
        return out;
    }
};

// The section names in file order.
inline std::vector<std::string> sections(const std::vector<Group>& groups)
{
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && groups[i].value == "SECTION") out.push_back(groups[i + 1].value);
    return out;
}

// The items of one section, each starting at a group 0.
inline std::vector<Entity> sectionItems(const std::vector<Group>& groups, const std::string& name)
{
    std::vector<Entity> out;
    bool inside = false;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        if (!inside) {
            if (g.code == 0 && g.value == "SECTION" && i + 1 < groups.size() &&
                groups[i + 1].value == name) {
                inside = true;
                ++i;
            }
            continue;
        }
        if (g.code == 0) {
            if (g.value == "ENDSEC") break;
            out.push_back({g.value, {}});
        } else if (!out.empty()) {
            out.back().groups.push_back(g);
        }
    }
    return out;
}

inline std::vector<Entity> entities(const std::vector<Group>& groups)
{
    return sectionItems(groups, "ENTITIES");
}

// The value after a header variable, e.g. headerValue(groups, "$ACADVER").
inline std::string headerValue(const std::vector<Group>& groups, const std::string& variable)
{
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 9 && groups[i].value == variable) return groups[i + 1].value;
    return "<missing>";
}

} // namespace dxftest
