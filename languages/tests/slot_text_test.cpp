#include "languages/slot_text.h"
#include "languages/language_tables.h"
#include "languages/language_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

constexpr char16_t kGuard = u'#';

// A buffer of `Capacity` units followed by guard units, so a write past the
// slot shows as a changed guard even where the sanitizer could not see it.
template <std::size_t Capacity>
struct GuardedSlot {
    std::array<char16_t, Capacity + 8> units;
    GuardedSlot() { units.fill(kGuard); }
    char16_t* slot() { return units.data(); }
    bool guardIntact() const
    {
        for (std::size_t i = Capacity; i < units.size(); ++i)
            if (units[i] != kGuard)
                return false;
        return true;
    }
};

TEST(SlotText, CopiesWholeTextOrCutsAtCapacity)
{
    constexpr std::size_t kCap = 8;
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"", u""},
        {u"abc", u"abc"},
        {u"1234567", u"1234567"},        // exactly capacity - 1
        {u"12345678", u"1234567"},       // one over
        {u"1234567890abcdef", u"1234567"}, // far over
        // A pair that would be split at the cut is dropped whole.
        {u"123456\U0001F600x", u"123456"},
        // A pair that fits just before the cut is kept.
        {u"12345\U0001F600x", u"12345\U0001F600"},
    };
    for (const Case& c : cases) {
        GuardedSlot<kCap> buffer;
        setSlotText(buffer.slot(), kCap, c.text);
        EXPECT_EQ(slotText(buffer.slot(), kCap), c.expected);
        EXPECT_TRUE(buffer.guardIntact());
        // Each cut is noted with the whole text's length; a text that fits
        // is no cut.
        const std::vector<SlotCut> cuts = takeSlotCuts();
        if (c.text.size() < kCap) {
            EXPECT_TRUE(cuts.empty());
        } else {
            ASSERT_EQ(cuts.size(), 1u);
            EXPECT_EQ(cuts[0].slot, buffer.slot());
            EXPECT_EQ(cuts[0].capacity, kCap);
            EXPECT_EQ(cuts[0].length, c.text.size());
        }
    }
}

TEST(SlotText, ShorterTextReplacesLongerOne)
{
    char16_t slot[17];
    setSlotText(slot, u"a long text here");
    EXPECT_EQ(slotText(slot), u"a long text here");
    setSlotText(slot, u"short");
    EXPECT_EQ(slotText(slot), u"short");
    setSlotText(slot, u"");
    EXPECT_EQ(slotText(slot), u"");
}

TEST(SlotText, ZeroCapacityWritesNothingAndReaderStopsAtCapacity)
{
    GuardedSlot<0> none;
    setSlotText(none.slot(), 0, u"text");
    EXPECT_TRUE(none.guardIntact());

    // A buffer without its terminating zero is read only up to its capacity.
    const char16_t unterminated[4] = {u'a', u'b', u'c', u'd'};
    EXPECT_EQ(slotText(unterminated), u"abcd");
}

TEST(SlotText, RealSlotsCutAtTheirOwnCapacity)
{
    struct Case {
        char16_t* slot;
        std::size_t capacity;
    };
    const Case cases[] = {
        {txtCity, std::size(txtCity)},
        {txtPostalCode, std::size(txtPostalCode)},
        {txtWaste, std::size(txtWaste)},
    };
    const std::u16string tooLong(1000, u'x');
    for (const Case& c : cases) {
        setSlotText(c.slot, c.capacity, tooLong);
        EXPECT_EQ(slotText(c.slot, c.capacity), std::u16string(c.capacity - 1, u'x'));
        // One unit short of capacity still fits whole.
        const std::u16string fits(c.capacity - 1, u'y');
        setSlotText(c.slot, c.capacity, fits);
        EXPECT_EQ(slotText(c.slot, c.capacity), fits);
    }
    EXPECT_EQ(slotText(txtCity).size(), 99u);
    EXPECT_EQ(slotText(txtPostalCode).size(), 599u);
    EXPECT_EQ(slotText(txtWaste).size(), 499u);
    EXPECT_EQ(takeSlotCuts().size(), std::size(cases));

    LoadLanguageEnglish();
    EXPECT_EQ(slotText(txtCity), u"City");
    EXPECT_EQ(slotText(txtPostalCode), u"Postal code");
    EXPECT_EQ(slotText(txtWaste), u"Waste");
}

} // namespace
