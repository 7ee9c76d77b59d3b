#pragma once
// A group of the program's own texts. Each area of the program keeps its own
// texts in a file of its own (languages/own_text_<area>.cpp): the slots it
// fills, and one row per language that fills them, in the slots' order. The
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

// One language's texts of a group, in the order of the group's slots.
template <std::size_t N>
struct OwnTextRow {
    const char* language;
    const char16_t* texts[N];
};

struct OwnTextGroup {
    std::span<const OwnTextSlot> entries; // not "slots": Qt makes that word a macro
    // The text of slot i in the named language; nullptr for a language the
    // group has no row for.
    const char16_t* (*text)(const char* language, std::size_t i);
};

// Every language the program offers has a row in every group.
inline constexpr std::size_t kOwnTextLanguageCount = 30;

template <const auto& Slots, const auto& Rows>
constexpr OwnTextGroup makeOwnTextGroup()
{
    static_assert(std::size(Rows) == kOwnTextLanguageCount, "every language fills every own text");
    static_assert(std::size(Rows[0].texts) == std::size(Slots), "a row holds one text per slot");
    return {Slots, [](const char* language, std::size_t i) -> const char16_t* {
                for (const auto& row : Rows)
                    if (language != nullptr && std::strcmp(row.language, language) == 0)
                        return row.texts[i];
                return nullptr;
            }};
}
