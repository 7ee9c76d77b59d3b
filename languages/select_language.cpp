/*
 * Maps a language's name to the loader that writes that language's texts, and runs the loader.
 * SelectLanguage walks the name table in order and compares each name byte for byte. It runs the
 * first match's loader and returns. A null name, or one that matches no entry, falls through to
 * the English loader, so each call runs exactly one loader.
 */
#include "languages/select_language.h"

#include "languages/language_tables.h"

#include <cstring>
#include <iterator>

namespace {

// Pairs a name that the selector accepts with the loader it runs for that name.
struct LanguageTable {
    const char* name;
    void (*load)();
};

// The selector tries the names in this order; they all differ, so the order
// only decides how many comparisons a name costs.
constexpr LanguageTable kLanguageTables[] = {
    {"Afrikaans", LoadLanguageAfrikaans},
    {"Albanian", LoadLanguageAlbanian},
    {"Bulgarian", LoadLanguageBulgarian},
    {"Croatian", LoadLanguageCroatian},
    {"Czech", LoadLanguageCzech},
    {"Danish", LoadLanguageDanish},
    {"Dutch", LoadLanguageDutch},
    {"English", LoadLanguageEnglish},
    {"Estonian", LoadLanguageEstonian},
    {"Finnish", LoadLanguageFinnish},
    {"French", LoadLanguageFrench},
    {"German", LoadLanguageGerman},
    {"Greek", LoadLanguageGreek},
    {"Hungarian", LoadLanguageHungarian},
    {"Indonesian", LoadLanguageIndonesian},
    {"Italian", LoadLanguageItalian},
    {"Latvian", LoadLanguageLatvian},
    {"Lithuanian", LoadLanguageLithuanian},
    {"Norwegian", LoadLanguageNorwegian},
    {"Polish", LoadLanguagePolish},
    {"Portuguese", LoadLanguagePortuguese},
    {"Romana", LoadLanguageRomana},
    {"Russian", LoadLanguageRussian},
    {"Slovak", LoadLanguageSlovak},
    {"Slovenian", LoadLanguageSlovenian},
    {"Spanish", LoadLanguageSpanish},
    {"Swedish", LoadLanguageSwedish},
    {"Turkish", LoadLanguageTurkish},
    {"Ukrainian", LoadLanguageUkrainian},
    {"Chinese", LoadLanguageChinese},
};

} // namespace

void SelectLanguage(const char* utf8Name)
{
    if (utf8Name != nullptr) {
        for (const LanguageTable& table : kLanguageTables) {
            if (std::strcmp(utf8Name, table.name) == 0) {
                // Returns at once so that the English fallback below does not run over the table
                // just loaded.
                table.load();
                return;
            }
        }
    }
    // Reached for a null name or for a name that no entry matches, for example "english" in lower
    // case, because strcmp tells cases apart.
    LoadLanguageEnglish();
}
