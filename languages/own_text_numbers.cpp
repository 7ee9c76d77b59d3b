#include "languages/own_text_numbers.h"

#include <iterator>

char16_t ownTxtExtraComponentNotANumber[kTextSlotCapacity];
char16_t ownTxtExtraComponentFieldRefused[kTextSlotCapacity];

namespace {

const OwnTextSlot kNumbersSlots[] = {
    {"ownTxtExtraComponentNotANumber", ownTxtExtraComponentNotANumber},
    {"ownTxtExtraComponentFieldRefused", ownTxtExtraComponentFieldRefused},
};

const OwnTextRow<std::size(kNumbersSlots)> kNumbersRows[] = {
    {"Afrikaans", {u"Reël %1, %2: \"%3\" is nie 'n getal nie.", u"Reël %1, %2: \"%3\": %4"}},
    {"Albanian", {u"Rreshti %1, %2: \"%3\" nuk është numër.", u"Rreshti %1, %2: \"%3\": %4"}},
    {"Bulgarian", {u"Ред %1, %2: „%3“ не е число.", u"Ред %1, %2: „%3“: %4"}},
    {"Croatian", {u"Redak %1, %2: \"%3\" nije broj.", u"Redak %1, %2: \"%3\": %4"}},
    {"Czech", {u"Řádek %1, %2: „%3“ není číslo.", u"Řádek %1, %2: „%3“: %4"}},
    {"Danish", {u"Linje %1, %2: \"%3\" er ikke et tal.", u"Linje %1, %2: \"%3\": %4"}},
    {"Dutch", {u"Regel %1, %2: \"%3\" is geen getal.", u"Regel %1, %2: \"%3\": %4"}},
    {"English", {u"Line %1, %2: \"%3\" is not a number.", u"Line %1, %2: \"%3\": %4"}},
    {"Estonian", {u"Rida %1, %2: „%3” ei ole arv.", u"Rida %1, %2: „%3”: %4"}},
    {"Finnish", {u"Rivi %1, %2: \"%3\" ei ole luku.", u"Rivi %1, %2: \"%3\": %4"}},
    {"French", {u"Ligne %1, %2 : « %3 » n'est pas un nombre.", u"Ligne %1, %2 : « %3 » : %4"}},
    {"German", {u"Zeile %1, %2: „%3“ ist keine Zahl.", u"Zeile %1, %2: „%3“: %4"}},
    {"Greek", {u"Γραμμή %1, %2: το «%3» δεν είναι αριθμός.", u"Γραμμή %1, %2: το «%3»: %4"}},
    {"Hungarian", {u"%1. sor, %2: a(z) „%3” nem szám.", u"%1. sor, %2: a(z) „%3”: %4"}},
    {"Indonesian", {u"Baris %1, %2: \"%3\" bukan angka.", u"Baris %1, %2: \"%3\": %4"}},
    {"Italian", {u"Riga %1, %2: \"%3\" non è un numero.", u"Riga %1, %2: \"%3\": %4"}},
    {"Latvian", {u"%1. rinda, %2: “%3” nav skaitlis.", u"%1. rinda, %2: “%3”: %4"}},
    {"Lithuanian", {u"%1 eilutė, %2: „%3“ nėra skaičius.", u"%1 eilutė, %2: „%3“: %4"}},
    {"Norwegian", {u"Linje %1, %2: «%3» er ikke et tall.", u"Linje %1, %2: «%3»: %4"}},
    {"Polish", {u"Wiersz %1, %2: „%3” nie jest liczbą.", u"Wiersz %1, %2: „%3”: %4"}},
    {"Portuguese", {u"Linha %1, %2: \"%3\" não é um número.", u"Linha %1, %2: \"%3\": %4"}},
    {"Romana", {u"Linia %1, %2: „%3” nu este un număr.", u"Linia %1, %2: „%3”: %4"}},
    {"Russian", {u"Строка %1, %2: «%3» — не число.", u"Строка %1, %2: «%3»: %4"}},
    {"Slovak", {u"Riadok %1, %2: „%3“ nie je číslo.", u"Riadok %1, %2: „%3“: %4"}},
    {"Slovenian", {u"Vrstica %1, %2: »%3« ni število.", u"Vrstica %1, %2: »%3«: %4"}},
    {"Spanish", {u"Línea %1, %2: «%3» no es un número.", u"Línea %1, %2: «%3»: %4"}},
    {"Swedish", {u"Rad %1, %2: ”%3” är inte ett tal.", u"Rad %1, %2: ”%3”: %4"}},
    {"Turkish", {u"Satır %1, %2: \"%3\" bir sayı değil.", u"Satır %1, %2: \"%3\": %4"}},
    {"Ukrainian", {u"Рядок %1, %2: «%3» — не число.", u"Рядок %1, %2: «%3»: %4"}},
    {"Chinese", {u"第 %1 行，%2：“%3”不是数字。", u"第 %1 行，%2：“%3”：%4"}},
};

} // namespace

const OwnTextGroup kOwnTextsNumbers = makeOwnTextGroup<kNumbersSlots, kNumbersRows>();
