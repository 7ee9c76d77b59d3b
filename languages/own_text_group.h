#pragma once
// A group of the program's own texts. Each area of the program keeps its own
// texts in a file of its own (languages/own_text_<area>.cpp): the slots it
// fills, and one row per language that fills them, each text keyed by its
// slot, in the slots' order. The
// groups are listed once in own_text.cpp, and LoadOwnTexts fills them all.

#include "languages/language_text.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <span>

struct OwnTextSlot {
    const char* name;
    char16_t* slot;
};

// One text of a language's row, with the slot it fills: a row is matched to
// the group's slots by these keys, never by position alone, so a text put in
// the wrong place stops the build instead of shifting the texts after it.
struct OwnTextEntry {
    char16_t* slot;
    const char16_t* text;
};

// One language's texts of a group, in the order of the group's slots.
template <std::size_t N>
struct OwnTextRow {
    const char* language;
    OwnTextEntry texts[N];
};

struct OwnTextGroup {
    std::span<const OwnTextSlot> entries; // not "slots": Qt makes that word a macro
    // The text of slot i in the named language; nullptr for a language the
    // group has no row for.
    const char16_t* (*text)(const char* language, std::size_t i);
};

// Every language the program offers has a row in every group.
inline constexpr std::size_t kOwnTextLanguageCount = 30;

namespace owntext_detail {

constexpr bool sameName(const char* a, const char* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Each row names a language of its own, and holds one text for each slot,
// keyed by that slot, in the slots' order.
template <const auto& Slots, const auto& Rows>
constexpr bool rowsMatchSlots()
{
    for (std::size_t r = 0; r < std::size(Rows); ++r) {
        for (std::size_t other = 0; other < r; ++other)
            if (sameName(Rows[r].language, Rows[other].language))
                return false;
        for (std::size_t i = 0; i < std::size(Slots); ++i)
            if (Rows[r].texts[i].slot != Slots[i].slot || Rows[r].texts[i].text == nullptr)
                return false;
    }
    return true;
}

} // namespace owntext_detail

template <const auto& Slots, const auto& Rows>
constexpr OwnTextGroup makeOwnTextGroup()
{
    static_assert(std::size(Rows) == kOwnTextLanguageCount, "every language fills every own text");
    static_assert(owntext_detail::rowsMatchSlots<Slots, Rows>(),
                  "every row gives each slot's text at that slot, keyed by the slot, in a language of its own");
    return {Slots, [](const char* language, std::size_t i) -> const char16_t* {
                for (const auto& row : Rows)
                    if (language != nullptr && std::strcmp(row.language, language) == 0)
                        return row.texts[i].text;
                return nullptr;
            }};
}
