#pragma once
// What a written workbook holds beyond the cells that read back: the XML of
// its sheet, and whether every number in it is written as every program
// reads it ('.' as the decimal point, whatever the desktop's locale).

#include <gtest/gtest.h>
#include <zip.h>

#include <charconv>
#include <string>
#include <vector>

namespace gui::test {

// One part of the workbook's archive; empty when it has no such part.
inline std::string workbookPart(const std::string& path, const char* part = "xl/worksheets/sheet1.xml")
{
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    std::string xml;
    if (zip_file_t* file = zip_fopen(archive, part, 0)) {
        char buffer[4096];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            xml.append(buffer, static_cast<size_t>(n));
        zip_fclose(file);
    }
    zip_discard(archive);
    return xml;
}

// The texts between <open> and the next '<', or the next '"' for an
// attribute ("left=\"").
inline std::vector<std::string> textsAfter(const std::string& xml, const std::string& open, char end)
{
    std::vector<std::string> texts;
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const size_t from = at + open.size();
        texts.push_back(xml.substr(from, xml.find(end, from) - from));
    }
    return texts;
}

inline bool wholeNumber(const std::string& text)
{
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Every cell value and page margin of the sheet reads whole as a number
// with '.'; `decimals`, when given, must be among the cell values (so the
// check saw a number with a fraction).
inline ::testing::AssertionResult sheetNumbersUseThePoint(const std::string& path, const std::string& decimals)
{
    const std::string xml = workbookPart(path);
    if (xml.empty())
        return ::testing::AssertionFailure() << "no sheet in " << path;
    const std::vector<std::string> values = textsAfter(xml, "<v>", '<');
    bool seen = false;
    for (const std::string& v : values) {
        if (!wholeNumber(v))
            return ::testing::AssertionFailure() << "the cell value <v>" << v << "</v> in " << path;
        seen = seen || v == decimals;
    }
    if (!decimals.empty() && !seen)
        return ::testing::AssertionFailure() << "no <v>" << decimals << "</v> in " << path;
    const size_t margins = xml.find("<pageMargins");
    if (margins == std::string::npos)
        return ::testing::AssertionFailure() << "no page margins in " << path;
    const std::string element = xml.substr(margins, xml.find("/>", margins) - margins);
    for (const char* side : {"left=\"", "right=\"", "top=\"", "bottom=\"", "header=\"", "footer=\""}) {
        const std::vector<std::string> margin = textsAfter(element, side, '"');
        if (margin.size() != 1 || !wholeNumber(margin[0]))
            return ::testing::AssertionFailure() << "the page margins " << element << " in " << path;
    }
    return ::testing::AssertionSuccess();
}

} // namespace gui::test
