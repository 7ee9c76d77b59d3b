#include "languages/own_text_numbers.h"

#include <iterator>

char16_t ownTxtExtraComponentNotANumber[kTextSlotCapacity];

namespace {

const OwnTextSlot kNumbersSlots[] = {
    {"ownTxtExtraComponentNotANumber", ownTxtExtraComponentNotANumber},
};

const OwnTextRow<std::size(kNumbersSlots)> kNumbersRows[] = {
    {"Afrikaans", {u"Reël %1, %2: \"%3\" is nie 'n getal nie."}},
    {"Albanian", {u"Rreshti %1, %2: \"%3\" nuk është numër."}},
    {"Bulgarian", {u"Ред %1, %2: „%3“ не е число."}},
    {"Croatian", {u"Redak %1, %2: \"%3\" nije broj."}},
    {"Czech", {u"Řádek %1, %2: „%3“ není číslo."}},
    {"Danish", {u"Linje %1, %2: \"%3\" er ikke et tal."}},
    {"Dutch", {u"Regel %1, %2: \"%3\" is geen getal."}},
    {"English", {u"Line %1, %2: \"%3\" is not a number."}},
    {"Estonian", {u"Rida %1, %2: „%3” ei ole arv."}},
    {"Finnish", {u"Rivi %1, %2: \"%3\" ei ole luku."}},
    {"French", {u"Ligne %1, %2 : « %3 » n'est pas un nombre."}},
    {"German", {u"Zeile %1, %2: „%3“ ist keine Zahl."}},
    {"Greek", {u"Γραμμή %1, %2: το «%3» δεν είναι αριθμός."}},
    {"Hungarian", {u"%1. sor, %2: a(z) „%3” nem szám."}},
    {"Indonesian", {u"Baris %1, %2: \"%3\" bukan angka."}},
    {"Italian", {u"Riga %1, %2: \"%3\" non è un numero."}},
    {"Latvian", {u"%1. rinda, %2: “%3” nav skaitlis."}},
    {"Lithuanian", {u"%1 eilutė, %2: „%3“ nėra skaičius."}},
    {"Norwegian", {u"Linje %1, %2: «%3» er ikke et tall."}},
    {"Polish", {u"Wiersz %1, %2: „%3” nie jest liczbą."}},
    {"Portuguese", {u"Linha %1, %2: \"%3\" não é um número."}},
    {"Romana", {u"Linia %1, %2: „%3” nu este un număr."}},
    {"Russian", {u"Строка %1, %2: «%3» — не число."}},
    {"Slovak", {u"Riadok %1, %2: „%3“ nie je číslo."}},
    {"Slovenian", {u"Vrstica %1, %2: »%3« ni število."}},
    {"Spanish", {u"Línea %1, %2: «%3» no es un número."}},
    {"Swedish", {u"Rad %1, %2: ”%3” är inte ett tal."}},
    {"Turkish", {u"Satır %1, %2: \"%3\" bir sayı değil."}},
    {"Ukrainian", {u"Рядок %1, %2: «%3» — не число."}},
    {"Chinese", {u"第 %1 行，%2：“%3”不是数字。"}},
};

} // namespace

const OwnTextGroup kOwnTextsNumbers = makeOwnTextGroup<kNumbersSlots, kNumbersRows>();
