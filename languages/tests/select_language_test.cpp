/*
 * Checks how SelectLanguage maps a name to a language table by comparing a snapshot taken after
 * selecting by name with one taken after calling a table's loader directly. Both helpers call
 * fillWithSentinel first, so two snapshots differ only by what the selection or load wrote. Exact
 * names load their table, and every other spelling, null included, loads English. Romana is the
 * Romanian table's name. The last test relies on Polish not writing txtValueTooLarge, so that slot
 * keeps whatever the previous selection left.
 */
#include "languages/language_tables.h"
#include "languages/language_text.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using languages::test::kAllSlots;
using languages::test::SlotEntry;

using languages::test::fillWithSentinel;
using languages::test::snapshot;

std::map<std::string, std::u16string> afterSelecting(const char* name)
{
    fillWithSentinel();
    SelectLanguage(name);
    return snapshot();
}

std::map<std::string, std::u16string> afterLoading(void (*load)())
{
    fillWithSentinel();
    load();
    return snapshot();
}

TEST(SelectLanguage, ExactNameLoadsItsTable)
{
    const auto german = afterLoading(LoadLanguageGerman);
    // This guards the next check: if German loaded the same as English, selecting "German" could
    // pass only by falling back.
    EXPECT_NE(german, afterLoading(LoadLanguageEnglish)) << "the German table is still English";
    EXPECT_EQ(afterSelecting("German"), german);
}

// Names compare byte for byte: any other spelling falls back to English.
// Polish leaves txtValueTooLarge alone, so its variants show the fallback
// even where a table's other texts happened to equal English.
TEST(SelectLanguage, AnyOtherSpellingLoadsEnglish)
{
    const auto english = afterLoading(LoadLanguageEnglish);
    const char* const names[] = {
        "german", "GERMAN", "German ", " German", "Germa", "Germany",
        "polish", "POLISH", "Polish ", "Polish\t", "",
        "Romanian", "romana", "Chinese (Simplified)", "Deutsch",
        "Portugu\xC3\xAAs", "\xFF\xFE", nullptr,
    };
    for (const char* name : names)
        EXPECT_EQ(afterSelecting(name), english) << (name ? "\"" + std::string(name) + "\"" : "null");
}

TEST(SelectLanguage, RomanaIsTheRomanianTable)
{
    EXPECT_EQ(afterSelecting("Romana"), afterLoading(LoadLanguageRomana));
    EXPECT_EQ(afterSelecting("Romanian"), afterLoading(LoadLanguageEnglish));
}

TEST(SelectLanguage, ValueTooLargeKeepsThePreviousTablesText)
{
    // Starting from English makes the first Polish check expect the English wording of
    // txtValueTooLarge.
    SelectLanguage("English");
    SelectLanguage("Polish");
    EXPECT_EQ(slotText(txtValueTooLarge), u"Value too large");
    EXPECT_NE(slotText(txtValueMustBeGreaterThanZero), u"Value must be greater than zero")
        << "the Polish table is still English";

    SelectLanguage("German");
    const std::u16string german = slotText(txtValueTooLarge);
    EXPECT_NE(german, u"Value too large") << "the German table is still English";
    SelectLanguage("Polish");
    EXPECT_EQ(slotText(txtValueTooLarge), german);

    // Ending on English keeps German's text from staying in the shared slots for later tests.
    SelectLanguage("English");
    EXPECT_EQ(slotText(txtValueTooLarge), u"Value too large");
}

} // namespace
