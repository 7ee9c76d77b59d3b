#pragma once
// Writing and reading a text slot. The slots are fixed buffers, so every write
// goes through setSlotText, which can never run past the end of a slot, and
// every read goes through slotText, which never reads past it either.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Copies the whole text into the slot and terminates it. A text that does not
// fit is cut to capacity - 1 units (never in the middle of a surrogate pair);
// a capacity of 0 writes nothing. The cut keeps the slot safe, but a cut text
// is a fault of the table that gave it: each cut is noted (takeSlotCuts),
// and a debug build also says so on the standard error.
void setSlotText(char16_t* slot, std::size_t capacity, std::u16string_view text) noexcept;

// A text that did not fit its slot: the slot, its capacity and the length
// of the whole text, in UTF-16 units.
struct SlotCut {
    const char16_t* slot;
    std::size_t capacity;
    std::size_t length;
};
// The cuts since the last call, oldest first (the first few hundred, which
// say enough), and forgets them. The tests of every folder that loads a
// language fail a case that cut a text (languages/tests/language_isolation.cpp).
std::vector<SlotCut> takeSlotCuts();

// The slot's text up to its terminating zero, or up to its capacity if the
// zero is missing.
std::u16string slotText(const char16_t* slot, std::size_t capacity);

template <std::size_t N>
inline void setSlotText(char16_t (&slot)[N], std::u16string_view text) noexcept
{
    setSlotText(slot, N, text);
}

template <std::size_t N>
inline std::u16string slotText(const char16_t (&slot)[N])
{
    return slotText(slot, N);
}
