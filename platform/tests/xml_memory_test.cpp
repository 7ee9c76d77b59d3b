#include "platform/xml_memory.h"

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string rows(int n)
{
    std::string text = "<data>";
    for (int i = 0; i < n; ++i)
        text += "<row><length>" + std::to_string(i) + "</length><label>  </label></row>";
    return text + "</data>";
}

int sum(const pugi::xml_document& doc)
{
    int total = 0;
    for (pugi::xml_node r = doc.child("data").child("row"); r; r = r.next_sibling("row"))
        total += std::stoi(r.child_value("length"));
    return total;
}

} // namespace

// A document parsed in bulk reads the same, outlives the parse, may be
// changed afterwards, and gives its memory back when it goes; documents
// made before and after live beside it.
TEST(XmlMemory, DocumentsParsedInBulkLiveAndDieLikeAnyOther)
{
    const std::string text = rows(20000);
    auto before = std::make_unique<pugi::xml_document>();
    ASSERT_TRUE(before->load_string(text.c_str()));
    const int regionsBefore = platform::xmlmemory::regionCount();

    auto bulk = std::make_unique<pugi::xml_document>();
    {
        const platform::xmlmemory::BulkParse parse;
        ASSERT_TRUE(bulk->load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single));
    }
    EXPECT_GT(platform::xmlmemory::regionCount(), regionsBefore);
    EXPECT_EQ(sum(*bulk), sum(*before));
    EXPECT_STREQ(bulk->child("data").child("row").child_value("label"), "  ");

    // Freed inside a bulk parse, a block taken outside it goes back to malloc.
    {
        const platform::xmlmemory::BulkParse parse;
        before.reset();
    }
    bulk->child("data").append_child("row").append_child("length").text().set("7");
    pugi::xml_document after;
    ASSERT_TRUE(after.load_string(text.c_str()));
    EXPECT_EQ(sum(*bulk), sum(after) + 7);

    bulk.reset();
    EXPECT_EQ(platform::xmlmemory::regionCount(), regionsBefore);
}
