// Linked into every test executable that links the language tables: each
// case ends with the texts of the language it began with, whatever it
// selected and however it ended (a failed assertion returns before a
// case's own SelectLanguage("English")), so that no later case of the
// same process reads another language's texts. And a case in which a text
// was cut to fit its slot fails, naming the slot: whichever test loads
// the language first shows the text the person would see cut off.

#include "languages/own_text.h"
#include "languages/own_text_layer.h"
#include "languages/slot_text.h"
#include "languages/tests/all_slots.h"
#include "platform/layer_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Slot {
    char16_t* slot;
    std::size_t capacity;
    const char* name;
};

std::vector<Slot> everySlot()
{
    std::vector<Slot> all;
    for (const languages::test::SlotEntry& entry : languages::test::kAllSlots)
        all.push_back({entry.slot, entry.capacity, entry.name});
    for (const OwnTextGroup* group : ownTextGroups())
        for (const OwnTextSlot& own : group->entries)
            all.push_back({own.slot, kTextSlotCapacity, own.name});
    return all;
}

class LanguageIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (m_slots.empty())
            m_slots = everySlot();
        takeSlotCuts(); // before this case: not its own
        m_texts.clear();
        for (const Slot& s : m_slots)
            m_texts.push_back(slotText(s.slot, s.capacity));
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const SlotCut& cut : takeSlotCuts())
            ADD_FAILURE() << "a text of " << cut.length << " units was cut to fit " << nameOf(cut.slot)
                          << ", which holds " << cut.capacity - 1;
        bool changed = false;
        bool anyText = false;
        for (size_t i = 0; i < m_slots.size() && i < m_texts.size(); ++i) {
            anyText = anyText || !m_texts[i].empty();
            if (slotText(m_slots[i].slot, m_slots[i].capacity) != m_texts[i]) {
                setSlotText(m_slots[i].slot, m_slots[i].capacity, m_texts[i]);
                changed = true;
            }
        }
        if (!changed)
            return;
        // The platform layer's texts follow the language, as a load hands
        // them over; before any load they are its own English.
        if (anyText) {
            handOverLayerTexts();
        } else {
            for (int i = 0; i < static_cast<int>(platform::LayerText::Count); ++i)
                platform::setLayerText(static_cast<platform::LayerText>(i), std::string());
        }
    }

private:
    std::string nameOf(const char16_t* slot) const
    {
        for (const Slot& s : m_slots)
            if (s.slot == slot)
                return s.name;
        return "a slot of no table";
    }

    std::vector<Slot> m_slots;
    std::vector<std::u16string> m_texts;
};

const bool g_listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LanguageIsolation);
    return true;
}();

} // namespace
