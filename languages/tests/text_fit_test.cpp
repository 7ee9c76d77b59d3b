// Every text of every language fits its slot whole. A slot holds a fixed
// number of UTF-16 units and setSlotText cuts what is longer, so a text
// that does not fit reaches the person cut off in mid-word. The own texts
// are measured as their rows give them, before any slot could cut them,
// for every group the loader fills, whoever added it; the language tables
// write their slots themselves, and a load that had to cut is seen by the
// cuts setSlotText notes.

#include "languages/language_text.h"
#include "languages/own_text.h"
#include "languages/select_language.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf8Of(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

TEST(TextFit, EveryOwnTextOfEveryGroupFitsItsSlotInEveryLanguage)
{
    ASSERT_FALSE(ownTextGroups().empty());
    for (const OwnTextGroup* group : ownTextGroups()) {
        for (const char* language : kOwnTextLanguages) {
            for (std::size_t i = 0; i < group->entries.size(); ++i) {
                const char16_t* text = group->text(language, i);
                ASSERT_NE(text, nullptr) << group->entries[i].name << " has no " << language << " text";
                const std::u16string_view whole(text);
                // The slot keeps its terminating zero besides the text; a
                // pattern's arguments go in after it is read, so the
                // pattern is what must fit.
                EXPECT_LT(whole.size(), kTextSlotCapacity)
                    << group->entries[i].name << " in " << language << " is " << whole.size()
                    << " units, its slot holds " << kTextSlotCapacity - 1 << "; the person would read it cut after \""
                    << utf8Of(whole.substr(kTextSlotCapacity - 41, 40)) << "\"";
            }
        }
    }
}

// Every table, by the name the selector knows it by: its own texts and the
// older ones it writes slot by slot, the slots of every capacity.
TEST(TextFit, NoLanguageCutsATextAsItLoads)
{
    takeSlotCuts();
    for (const char* language : kOwnTextLanguages) {
        SelectLanguage(language);
        for (const SlotCut& cut : takeSlotCuts()) {
            std::string name = "an own text";
            for (const languages::test::SlotEntry& entry : languages::test::kAllSlots)
                if (entry.slot == cut.slot)
                    name = entry.name;
            for (const OwnTextGroup* group : ownTextGroups())
                for (const OwnTextSlot& own : group->entries)
                    if (own.slot == cut.slot)
                        name = own.name;
            ADD_FAILURE() << language << " cut a text of " << cut.length << " units to fit " << name << ", which holds "
                          << cut.capacity - 1;
        }
    }
    SelectLanguage("English");
}

} // namespace
