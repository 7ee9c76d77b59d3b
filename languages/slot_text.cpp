#include "languages/slot_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace {

bool isHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// Fixed room, so that noting a cut can never fail: the writer promises not
// to throw.
constexpr std::size_t kCutsKept = 256;

struct Cuts {
    std::mutex lock;
    std::array<SlotCut, kCutsKept> cuts{};
    std::size_t count = 0;
};

Cuts& cutsNoted()
{
    static Cuts cuts;
    return cuts;
}

void noteCut(const char16_t* slot, std::size_t capacity, std::u16string_view text) noexcept
{
    Cuts& noted = cutsNoted();
    {
        const std::lock_guard<std::mutex> hold(noted.lock);
        if (noted.count < kCutsKept)
            noted.cuts[noted.count++] = {slot, capacity, text.size()};
    }
#ifndef NDEBUG
    // Where the program is built to be worked on, the cut is said at once,
    // with the start of the text, so whoever made the text can find it.
    char start[3 * 40 + 1] = {};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 40 && i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
            start[at++] = '?';
        } else if (c < 0x80) {
            start[at++] = static_cast<char>(c);
        } else if (c < 0x800) {
            start[at++] = static_cast<char>(0xC0 | (c >> 6));
            start[at++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            start[at++] = static_cast<char>(0xE0 | (c >> 12));
            start[at++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            start[at++] = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    std::fprintf(stderr, "setSlotText: a text of %zu units cut to fit a slot of %zu: \"%s...\"\n", text.size(),
                 capacity - 1, start);
#endif
}

} // namespace

void setSlotText(char16_t* slot, std::size_t capacity, std::u16string_view text) noexcept
{
    if (slot == nullptr || capacity == 0)
        return;
    std::size_t count = std::min(text.size(), capacity - 1);
    if (count < text.size())
        noteCut(slot, capacity, text);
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

std::vector<SlotCut> takeSlotCuts()
{
    Cuts& noted = cutsNoted();
    const std::lock_guard<std::mutex> hold(noted.lock);
    std::vector<SlotCut> cuts(noted.cuts.begin(), noted.cuts.begin() + static_cast<std::ptrdiff_t>(noted.count));
    noted.count = 0;
    return cuts;
}
