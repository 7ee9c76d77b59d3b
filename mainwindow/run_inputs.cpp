#include "mainwindow/run_inputs.h"

#include "model/extra_components.h"
#include "model/parameters_2d.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"

#include "platform/digest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <string_view>
#include <string>
#include <vector>

namespace {

// The records' own XML form names every field a run takes from them.
class TextWriter : public pugi::xml_writer {
public:
    explicit TextWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override { m_out.append(static_cast<const char*>(data), size); }

private:
    std::string& m_out;
};

class DigestWriter : public pugi::xml_writer {
public:
    explicit DigestWriter(platform::ChangeDigest& digest) : m_digest(digest) {}
    void write(const void* data, size_t size) override
    {
        m_digest.add(std::string_view(static_cast<const char*>(data), size));
    }

private:
    platform::ChangeDigest& m_digest;
};

void addXml(platform::ChangeDigest& digest, const pugi::xml_document& doc)
{
    DigestWriter writer(digest);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
}

} // namespace

QByteArray RunInputsDigest(const RunInputs& inputs)
{
    // The digest only has to tell whether anything a run reads changed: it
    // never leaves the process.
    platform::ChangeDigest digest;
    // The rows in any order: Accept finds each record's grid row by its
    // contents, so a grid sorted after the run still holds the run's data.
    // Each row is digested on its own, and the sorted digests make the
    // list's.
    const auto rowsInAnyOrder = [&digest](const auto* rows, std::string_view name) {
        digest.add(name);
        if (!rows)
            return;
        std::vector<std::array<uint8_t, 16>> rowDigests;
        rowDigests.reserve(static_cast<std::size_t>(std::max(rows->count, 0)));
        pugi::xml_document row;
        std::string text;
        TextWriter writer(text);
        for (int32_t i = 0; i < rows->count; ++i) {
            row.reset();
            rows->items[i].write_xml(row.append_child("row"));
            text.clear();
            row.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
            rowDigests.push_back(platform::changeDigest(text.data(), text.size()));
        }
        std::sort(rowDigests.begin(), rowDigests.end());
        const std::string count = std::to_string(rowDigests.size()) + ";";
        digest.add(count);
        for (const auto& d : rowDigests)
            digest.add(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
    };
    rowsInAnyOrder(inputs.parts, "parts");
    rowsInAnyOrder(inputs.stock, "stock");
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("run");
    if (inputs.parameters) {
        parameters_as_number_2d unseeded = *inputs.parameters;
        unseeded.random_seed = 0;
        unseeded.write_xml(root.append_child("parameters"));
    }
    if (inputs.demandComponents)
        inputs.demandComponents->WriteXml(root.append_child("demand_components"));
    if (inputs.library)
        inputs.library->WriteXml(root.append_child("library"));
    addXml(digest, doc);
    const std::array<uint8_t, 16> sum = digest.finish();
    return QByteArray(reinterpret_cast<const char*>(sum.data()), static_cast<qsizetype>(sum.size()));
}
