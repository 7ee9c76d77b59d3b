#include "languages/slot_text.h"

#include <algorithm>

namespace {

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

void setSlotText(char16_t* slot, std::size_t capacity, std::u16string_view text) noexcept
{
    if (slot == nullptr || capacity == 0)
        return;
    std::size_t count = std::min(text.size(), capacity - 1);
    // A cut that would keep the first half of a pair and drop the second
    // leaves a broken character; drop the half as well.
    if (count < text.size() && count > 0 && isHighSurrogate(text[count - 1]))
        --count;
    std::copy_n(text.data(), count, slot);
    slot[count] = u'\0';
}

std::u16string slotText(const char16_t* slot, std::size_t capacity)
{
    if (slot == nullptr)
        return {};
    const char16_t* end = std::find(slot, slot + capacity, u'\0');
    return std::u16string(slot, end);
}
