/*
 * Checks the English table against the list of every slot. The slots start empty, and the list
 * names each slot once with its capacity. Loading English fills every slot with a text that fits,
 * sample slots hold their exact wording, and a second load gives the same texts even after slots
 * were changed in between. snapshot() from the shared test header gives a comparable copy of the
 * slots' texts.
 */
#include "languages/language_tables.h"
#include "languages/language_text.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using languages::test::kAllSlots;
using languages::test::SlotEntry;

// Taken while the test program starts, before any test can load a table: the
// slots are zero-initialised storage, so this runs after they are empty and
// before anything writes them.
const bool g_allSlotsEmptyAtStart = [] {
    for (const SlotEntry& entry : kAllSlots)
        if (!slotText(entry.slot, entry.capacity).empty())
            return false;
    return true;
}();

using languages::test::snapshot;

TEST(LanguageEnglish, SlotsAreEmptyBeforeAnyTable)
{
    EXPECT_TRUE(g_allSlotsEmptyAtStart);
}

TEST(LanguageEnglish, ListHasEverySlotOnceWithItsCapacity)
{
    // The list's length is pinned, so adding or dropping an entry fails here until this count
    // changes with it.
    EXPECT_EQ(std::size(kAllSlots), 357u);
    std::set<const char16_t*> addresses;
    std::set<std::string> names;
    for (const SlotEntry& entry : kAllSlots) {
        addresses.insert(entry.slot);
        names.insert(entry.name);
        const std::string name = entry.name;
        // Capacities are pinned per name: txtCity holds 100 units, txtPostalCode 600, and every
        // other slot 500.
        const std::size_t expected = name == "txtCity"         ? 100
                                     : name == "txtPostalCode" ? 600
                                                               : 500;
        EXPECT_EQ(entry.capacity, expected) << name;
    }
    // Set sizes catch duplicates: two entries for one slot address, or two with one name, leave a
    // set smaller than the list's length.
    EXPECT_EQ(addresses.size(), std::size(kAllSlots));
    EXPECT_EQ(names.size(), std::size(kAllSlots));
}

TEST(LanguageEnglish, WritesEverySlot)
{
    // Clearing first means that a slot still empty afterwards is one the English loader did not
    // write, not one left over from an earlier case.
    for (const SlotEntry& entry : kAllSlots)
        setSlotText(entry.slot, entry.capacity, u"");
    LoadLanguageEnglish();
    std::vector<std::string> empty;
    for (const SlotEntry& entry : kAllSlots) {
        const std::u16string text = slotText(entry.slot, entry.capacity);
        if (text.empty())
            empty.push_back(entry.name);
        // No English text comes near its slot's limit, so none was cut.
        EXPECT_LT(text.size() + 1, entry.capacity) << entry.name;
    }
    // gtest builds the streamed message only when the assertion fails, so front() is read only
    // when the list has at least one entry.
    EXPECT_TRUE(empty.empty()) << "first slot left empty: " << empty.front();
}

TEST(LanguageEnglish, SlotsHoldTheirExactEnglishTexts)
{
    LoadLanguageEnglish();
    struct Case {
        const char* name;
        const char16_t* slot;
        std::size_t capacity;
        std::u16string expected;
    };
// SLOT expands to the slot's name as a string, the slot itself, and its capacity from std::size.
// These fill the first three Case fields, so each row gives only its expected text.
#define SLOT(s) #s, s, std::size(s)
    const Case cases[] = {
        {SLOT(txtWaste), u"Waste"},
        {SLOT(txtWaste_2), u"Waste"},
        {SLOT(txtFileName), u"File name"},
        {SLOT(txtFileName_2), u"File name"},
        {SLOT(txtWidth_2), u"Width"},
        {SLOT(txtCity), u"City"},
        {SLOT(txtPostalCode), u"Postal code"},
        {SLOT(txtDEMAND), u"DEMAND"},
        {SLOT(txtLimitsForWaste), u"limits for waste"},
        {SLOT(txtCannotSaveTheFile), u"Cannot save the file:"},
        {SLOT(txtCreationDateYMDH), u"Creation date(Y/M/D;H:M:S)"},
        {SLOT(txtIfYouSetTheGrindingValue),
         u"If you set the grinding value for one edge, all edges  will receive the same value."},
        {SLOT(txtValueMustBeARealNumber),
         u"Value must be a real number. Maybe you have used , instead of . or viceversa. Please fix it!"},
        {SLOT(txtTheCuttingWasNotPerformedPieces),
         u"The cutting was not performed !!! Pieces will be cut from sheets from Inventory having the same "
         u"type of material. Currently, in the stock, there is no such material! Change some materials "
         u"from the corresponding column!"},
    };
#undef SLOT
    for (const Case& c : cases)
        EXPECT_EQ(slotText(c.slot, c.capacity), c.expected) << c.name;
}

TEST(LanguageEnglish, LoadingTwiceIsStable)
{
    LoadLanguageEnglish();
    const auto once = snapshot();
    LoadLanguageEnglish();
    EXPECT_EQ(snapshot(), once);

    // A slot changed in between is put back, and a longer text left there
    // before leaves no trace behind the English one.
    setSlotText(txtWaste_2, u"Some much longer text than the English one");
    setSlotText(txtCity, u"");
    LoadLanguageEnglish();
    // slotText reads up to the first zero, and setSlotText writes a zero right after "Waste". The
    // rest of the longer text lies past that terminator, so it never reaches the snapshot.
    EXPECT_EQ(snapshot(), once);
}

} // namespace
