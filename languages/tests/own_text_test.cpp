// The program's own texts in every language table: each table fills each of
// them, none is left in English, and each pattern keeps its arguments.

#include "languages/own_text.h"
#include "languages/own_text_save_offers.h"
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

// The demand's save offers the XML, which keeps what a table loses: every
// language says what that is (the grain directions and which pieces may be
// turned), never a bare "both", which the person would have to work out.
TEST(DemandSaveOffers, SayWhatTheXmlKeepsInEveryLanguage)
{
    const struct {
        const char* language;
        std::u16string bare; // the language's "both" standing alone
    } rows[] = {
        {"Afrikaans", u"albei"},      {"Albanian", u"të dyja"},     {"Bulgarian", u"и двете"},
        {"Croatian", u"oboje"},       {"Czech", u"obojí"},          {"Danish", u"begge"},
        {"Estonian", u"mõlemat"},     {"Finnish", u"molemmat"},     {"Greek", u"και τα δύο"},
        {"Hungarian", u"mindkettő"},  {"Indonesian", u"keduanya"},  {"Latvian", u"abus"},
        {"Lithuanian", u"abu"},       {"Norwegian", u"begge"},      {"Portuguese", u"ambos"},
        {"Romana", u"amândouă"},      {"Slovak", u"oboje"},         {"Slovenian", u"oboje"},
        {"Swedish", u"båda"},         {"Turkish", u"ikisini de"},   {"Ukrainian", u"і те, і те"},
        {"Chinese", u"两者"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        SelectLanguage(row.language);
        for (const char16_t* slot : {ownTxtDemandGrainLeftOut, ownTxtDemandRotationLeftOut, ownTxtDemandFlagsNoXml})
            EXPECT_EQ(slotText(slot, kTextSlotCapacity).find(row.bare), std::u16string::npos);
    }
    SelectLanguage("English");
}

INSTANTIATE_TEST_SUITE_P(Languages, OwnTexts, ::testing::ValuesIn(kOwnTextLanguages),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
