/*
 * Holds the texts used when numbers are read from an extra-components file, in thirty languages.
 * The two buffers declared in the header are defined here. A slot table names each buffer, and a
 * row table gives each language's text for each buffer. makeOwnTextGroup joins both tables into
 * kOwnTextsNumbers, the one name other files use to reach this set. Including the own header first
 * also gives that const object external linkage, which a namespace-scope const would otherwise
 * lack.
 */
#include "languages/own_text_numbers.h"

#include <iterator>

// Each buffer is a kTextSlotCapacity-long char16_t array with static storage, so it starts zeroed.
// Nothing in this file writes into it: the rows below only point at it.
char16_t ownTxtExtraComponentNotANumber[kTextSlotCapacity];
// Same shape as the buffer above. Every translation ends on %4, so the refusal's own words close
// the sentence and nothing follows them.
char16_t ownTxtExtraComponentFieldRefused[kTextSlotCapacity];

namespace {

// Pairs each buffer with its name as a string, spelled the same as the variable. The number of
// entries here sets the width of every row below through std::size. A new text therefore needs a
// buffer above, a slot here and an entry in each language's row.
constexpr OwnTextSlot kNumbersSlots[] = {
    {"ownTxtExtraComponentNotANumber", ownTxtExtraComponentNotANumber},
    {"ownTxtExtraComponentFieldRefused", ownTxtExtraComponentFieldRefused},
};

constexpr OwnTextRow<std::size(kNumbersSlots)> kNumbersRows[] = {
    {"Afrikaans", {{ownTxtExtraComponentNotANumber, u"Reël %1, %2: \"%3\" is nie 'n getal nie."}, {ownTxtExtraComponentFieldRefused, u"Reël %1, %2: \"%3\": %4"}}},
    {"Albanian", {{ownTxtExtraComponentNotANumber, u"Rreshti %1, %2: \"%3\" nuk është numër."}, {ownTxtExtraComponentFieldRefused, u"Rreshti %1, %2: \"%3\": %4"}}},
    {"Bulgarian", {{ownTxtExtraComponentNotANumber, u"Ред %1, %2: „%3“ не е число."}, {ownTxtExtraComponentFieldRefused, u"Ред %1, %2: „%3“: %4"}}},
    {"Croatian", {{ownTxtExtraComponentNotANumber, u"Redak %1, %2: \"%3\" nije broj."}, {ownTxtExtraComponentFieldRefused, u"Redak %1, %2: \"%3\": %4"}}},
    {"Czech", {{ownTxtExtraComponentNotANumber, u"Řádek %1, %2: „%3“ není číslo."}, {ownTxtExtraComponentFieldRefused, u"Řádek %1, %2: „%3“: %4"}}},
    {"Danish", {{ownTxtExtraComponentNotANumber, u"Linje %1, %2: \"%3\" er ikke et tal."}, {ownTxtExtraComponentFieldRefused, u"Linje %1, %2: \"%3\": %4"}}},
    {"Dutch", {{ownTxtExtraComponentNotANumber, u"Regel %1, %2: \"%3\" is geen getal."}, {ownTxtExtraComponentFieldRefused, u"Regel %1, %2: \"%3\": %4"}}},
    {"English", {{ownTxtExtraComponentNotANumber, u"Line %1, %2: \"%3\" is not a number."}, {ownTxtExtraComponentFieldRefused, u"Line %1, %2: \"%3\": %4"}}},
    {"Estonian", {{ownTxtExtraComponentNotANumber, u"Rida %1, %2: „%3” ei ole arv."}, {ownTxtExtraComponentFieldRefused, u"Rida %1, %2: „%3”: %4"}}},
    {"Finnish", {{ownTxtExtraComponentNotANumber, u"Rivi %1, %2: \"%3\" ei ole luku."}, {ownTxtExtraComponentFieldRefused, u"Rivi %1, %2: \"%3\": %4"}}},
    {"French", {{ownTxtExtraComponentNotANumber, u"Ligne %1, %2 : « %3 » n'est pas un nombre."}, {ownTxtExtraComponentFieldRefused, u"Ligne %1, %2 : « %3 » : %4"}}},
    {"German", {{ownTxtExtraComponentNotANumber, u"Zeile %1, %2: „%3“ ist keine Zahl."}, {ownTxtExtraComponentFieldRefused, u"Zeile %1, %2: „%3“: %4"}}},
    {"Greek", {{ownTxtExtraComponentNotANumber, u"Γραμμή %1, %2: το «%3» δεν είναι αριθμός."}, {ownTxtExtraComponentFieldRefused, u"Γραμμή %1, %2: το «%3»: %4"}}},
    {"Hungarian", {{ownTxtExtraComponentNotANumber, u"%1. sor, %2: a(z) „%3” nem szám."}, {ownTxtExtraComponentFieldRefused, u"%1. sor, %2: a(z) „%3”: %4"}}},
    {"Indonesian", {{ownTxtExtraComponentNotANumber, u"Baris %1, %2: \"%3\" bukan angka."}, {ownTxtExtraComponentFieldRefused, u"Baris %1, %2: \"%3\": %4"}}},
    {"Italian", {{ownTxtExtraComponentNotANumber, u"Riga %1, %2: \"%3\" non è un numero."}, {ownTxtExtraComponentFieldRefused, u"Riga %1, %2: \"%3\": %4"}}},
    {"Latvian", {{ownTxtExtraComponentNotANumber, u"%1. rinda, %2: “%3” nav skaitlis."}, {ownTxtExtraComponentFieldRefused, u"%1. rinda, %2: “%3”: %4"}}},
    {"Lithuanian", {{ownTxtExtraComponentNotANumber, u"%1 eilutė, %2: „%3“ nėra skaičius."}, {ownTxtExtraComponentFieldRefused, u"%1 eilutė, %2: „%3“: %4"}}},
    {"Norwegian", {{ownTxtExtraComponentNotANumber, u"Linje %1, %2: «%3» er ikke et tall."}, {ownTxtExtraComponentFieldRefused, u"Linje %1, %2: «%3»: %4"}}},
    {"Polish", {{ownTxtExtraComponentNotANumber, u"Wiersz %1, %2: „%3” nie jest liczbą."}, {ownTxtExtraComponentFieldRefused, u"Wiersz %1, %2: „%3”: %4"}}},
    {"Portuguese", {{ownTxtExtraComponentNotANumber, u"Linha %1, %2: \"%3\" não é um número."}, {ownTxtExtraComponentFieldRefused, u"Linha %1, %2: \"%3\": %4"}}},
    {"Romana", {{ownTxtExtraComponentNotANumber, u"Linia %1, %2: „%3” nu este un număr."}, {ownTxtExtraComponentFieldRefused, u"Linia %1, %2: „%3”: %4"}}},
    {"Russian", {{ownTxtExtraComponentNotANumber, u"Строка %1, %2: «%3» — не число."}, {ownTxtExtraComponentFieldRefused, u"Строка %1, %2: «%3»: %4"}}},
    {"Slovak", {{ownTxtExtraComponentNotANumber, u"Riadok %1, %2: „%3“ nie je číslo."}, {ownTxtExtraComponentFieldRefused, u"Riadok %1, %2: „%3“: %4"}}},
    {"Slovenian", {{ownTxtExtraComponentNotANumber, u"Vrstica %1, %2: »%3« ni število."}, {ownTxtExtraComponentFieldRefused, u"Vrstica %1, %2: »%3«: %4"}}},
    {"Spanish", {{ownTxtExtraComponentNotANumber, u"Línea %1, %2: «%3» no es un número."}, {ownTxtExtraComponentFieldRefused, u"Línea %1, %2: «%3»: %4"}}},
    {"Swedish", {{ownTxtExtraComponentNotANumber, u"Rad %1, %2: ”%3” är inte ett tal."}, {ownTxtExtraComponentFieldRefused, u"Rad %1, %2: ”%3”: %4"}}},
    {"Turkish", {{ownTxtExtraComponentNotANumber, u"Satır %1, %2: \"%3\" bir sayı değil."}, {ownTxtExtraComponentFieldRefused, u"Satır %1, %2: \"%3\": %4"}}},
    {"Ukrainian", {{ownTxtExtraComponentNotANumber, u"Рядок %1, %2: «%3» — не число."}, {ownTxtExtraComponentFieldRefused, u"Рядок %1, %2: «%3»: %4"}}},
    {"Chinese", {{ownTxtExtraComponentNotANumber, u"第 %1 行，%2：“%3”不是数字。"}, {ownTxtExtraComponentFieldRefused, u"第 %1 行，%2：“%3”：%4"}}},
};

} // namespace

// Both tables are passed as template arguments, which their constexpr static storage allows. This
// group is the one object through which the rest of the program reaches these texts.
const OwnTextGroup kOwnTextsNumbers = makeOwnTextGroup<kNumbersSlots, kNumbersRows>();
