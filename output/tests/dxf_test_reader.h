#pragma once
// A small reader of ASCII DXF for the tests: the file as pairs of group code
// and value, and the entities of its ENTITIES section.

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>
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

// What a strict reader refuses in one entity: an integer group that is no
// integer, or one outside the values the format gives it. A text's anchor
// is checked by kind: an MTEXT has an attachment point (71, 1 to 9) and a
// drawing direction (72: 1, 3 or 5); a TEXT has generation flags (71: 0, 2,
// 4 or 6) and a horizontal (72, 0 to 5) and vertical (73, 0 to 3) alignment.
inline std::vector<std::string> invalidValues(const Entity& e)
{
    std::vector<std::string> faults;
    auto check = [&](int code, bool required, auto allowed) {
        const std::vector<std::string> found = e.values(code);
        if (found.empty()) {
            if (required) faults.push_back(e.kind + ": group " + std::to_string(code) + " missing");
            return;
        }
        for (const std::string& v : found) {
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || !allowed(n))
                faults.push_back(e.kind + ": group " + std::to_string(code) + " is '" + v + "'");
        }
    };
    if (e.kind == "MTEXT") {
        check(71, true, [](long n) { return n >= 1 && n <= 9; });
        check(72, false, [](long n) { return n == 1 || n == 3 || n == 5; });
    } else if (e.kind == "TEXT") {
        check(71, false, [](long n) { return n == 0 || n == 2 || n == 4 || n == 6; });
        check(72, false, [](long n) { return n >= 0 && n <= 5; });
        check(73, false, [](long n) { return n >= 0 && n <= 3; });
    }
    return faults;
}

// The entities of the file. With `faults`, what a strict reader would
// refuse in them is listed there.
inline std::vector<Entity> entities(const std::vector<Group>& groups,
                                    std::vector<std::string>* faults = nullptr)
{
    std::vector<Entity> items = sectionItems(groups, "ENTITIES");
    if (faults) {
        faults->clear();
        for (const Entity& e : items)
            for (std::string& f : invalidValues(e))
                faults->push_back(std::move(f));
    }
    return items;
}

// The value after a header variable, e.g. headerValue(groups, "$ACADVER").
inline std::string headerValue(const std::vector<Group>& groups, const std::string& variable)
{
    for (size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 9 && groups[i].value == variable) return groups[i + 1].value;
    return "<missing>";
}

} // namespace dxftest
