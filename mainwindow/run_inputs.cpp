#include "mainwindow/run_inputs.h"

#include "model/extra_components.h"
#include "model/parameters_2d.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"

#include "platform/digest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The records' own XML form names every field a run takes from them; it is
// hashed as it is written, so no copy of the text is kept.
class HashWriter : public pugi::xml_writer {
public:
    explicit HashWriter(platform::Sha256& hash) : m_hash(hash) {}
    void write(const void* data, size_t size) override
    {
        m_hash.add(std::string_view(static_cast<const char*>(data), size));
    }

private:
    platform::Sha256& m_hash;
};

} // namespace

QByteArray RunInputsDigest(const RunInputs& inputs)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("run");
    // The rows in any order: Accept finds each record's grid row by its
    // contents, so a grid sorted after the run still holds the run's data.
    const auto rowsInAnyOrder = [&root](const auto* rows, const char* name) {
        if (!rows)
            return;
        std::vector<std::string> texts;
        texts.reserve(static_cast<std::size_t>(std::max(rows->count, 0)));
        for (int32_t i = 0; i < rows->count; ++i) {
            pugi::xml_document row;
            rows->items[i].write_xml(row.append_child("row"));
            std::ostringstream text;
            row.save(text, "", pugi::format_raw | pugi::format_no_declaration);
            texts.push_back(text.str());
        }
        std::sort(texts.begin(), texts.end());
        pugi::xml_node node = root.append_child(name);
        for (const std::string& text : texts)
            node.append_child("row").text().set(text.c_str());
    };
    rowsInAnyOrder(inputs.parts, "parts");
    rowsInAnyOrder(inputs.stock, "stock");
    if (inputs.parameters) {
        parameters_as_number_2d unseeded = *inputs.parameters;
        unseeded.random_seed = 0;
        unseeded.write_xml(root.append_child("parameters"));
    }
    if (inputs.demandComponents)
        inputs.demandComponents->WriteXml(root.append_child("demand_components"));
    if (inputs.library)
        inputs.library->WriteXml(root.append_child("library"));
    platform::Sha256 hash;
    HashWriter writer(hash);
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    const std::array<uint8_t, 32> digest = hash.finish();
    return QByteArray(reinterpret_cast<const char*>(digest.data()), static_cast<qsizetype>(digest.size()));
}
