// The program's own texts in every language table: each table fills each of
// them, none is left in English, and each pattern keeps its arguments.

#include "languages/own_text.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<OwnTextSlot> allOwnSlots()
{
    std::vector<OwnTextSlot> slots;
    for (const OwnTextGroup* group : ownTextGroups())
        slots.insert(slots.end(), group->entries.begin(), group->entries.end());
    return slots;
}

std::vector<std::u16string> ownTexts()
{
    std::vector<std::u16string> texts;
    for (const OwnTextSlot& own : allOwnSlots())
        texts.push_back(slotText(own.slot, kTextSlotCapacity));
    return texts;
}

int countOf(const std::u16string& text, const std::u16string& part)
{
    int n = 0;
    for (auto at = text.find(part); at != std::u16string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

class OwnTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(OwnTexts, EveryTextIsTheLanguagesOwnAndKeepsItsArguments)
{
    SelectLanguage("English");
    const std::vector<std::u16string> english = ownTexts();
    // Put something into every own slot that no table writes, so a table that
    // skipped one is seen.
    const std::vector<OwnTextSlot> slots = allOwnSlots();
    for (const OwnTextSlot& own : slots)
        setSlotText(own.slot, kTextSlotCapacity, u"\uFDD0");
    SelectLanguage(GetParam());
    const std::vector<std::u16string> texts = ownTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(slots[i].name);
        EXPECT_FALSE(texts[i].empty());
        EXPECT_EQ(texts[i].find(u'\uFDD0'), std::u16string::npos);
        if (std::string(GetParam()) != "English") {
            EXPECT_NE(texts[i], english[i]);
        }
        for (const std::u16string arg : {u"%1", u"%2", u"%3", u"%4", u"%5", u"%6", u"%7", u"%8", u"%9"})
            EXPECT_EQ(countOf(texts[i], arg), countOf(english[i], arg));
    }
    SelectLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Languages, OwnTexts, ::testing::ValuesIn(kOwnTextLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
