// Wordings a native reader stumbled over, once mended, stay mended: no text
// of the language, the program's own or a table's, says them again. A new
// text written after an old one's pattern brought them back once.

#include "languages/own_text.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace mended_wordings_tests {

// Every text of the language now selected, with its name.
template <typename Each>
void forEveryText(Each each)
{
    for (const OwnTextGroup* group : ownTextGroups())
        for (const OwnTextSlot& own : group->entries)
            each(own.name, platform::utf16ToUtf8(slotText(own.slot, kTextSlotCapacity)));
    for (const languages::test::SlotEntry& entry : languages::test::kAllSlots)
        each(entry.name, platform::utf16ToUtf8(slotText(entry.slot, entry.capacity)));
}

TEST(MendedWordings, NoTextOfALanguageSaysOneAgain)
{
    const struct {
        const char* language;
        const char* pattern; // ECMAScript, over the text's UTF-8
        const char* why;
    } rows[] = {
        {"English", "copy named after", "reads as the copy taking its name from the file"},
        {"German", "nach der Datei genannt", "\"named after\""},
        {"French", "nommée? après", "an anglicism of \"named after\""},
        {"Afrikaans", "na (die|elke) lêer genoem", "\"named after\""},
        {"Romana", "numită după", "\"named after\""},
        {"Ukrainian", "названій після", "\"named after\""},
        {"Latvian", "nosauktajā kopijā|kas nosaukta aiz", "\"named after\""},
        {"Turkish", "adı verilen kopya", "\"named after\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.language) + ": " + row.why);
        SelectLanguage(row.language);
        const std::regex mended(row.pattern);
        forEveryText([&](const char* name, const std::string& text) {
            EXPECT_FALSE(std::regex_search(text, mended)) << name << ": " << text;
        });
    }
    SelectLanguage("English");
}

} // namespace mended_wordings_tests
