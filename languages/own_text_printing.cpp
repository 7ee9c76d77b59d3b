/*
 * Holds the one print-option message in every supported language in three linked parts: a global
 * UTF-16 buffer of fixed capacity, a slot table that ties that buffer to its name, and a table of
 * language rows that give the buffer's text. The two tables are passed as template arguments to
 * makeOwnTextGroup, and the result becomes kOwnTextsPrinting. The header declares both the buffer
 * and the group extern, so other files can name either one.
 */
#include "languages/own_text_printing.h"

#include <iterator>

// A namespace-scope array has static storage, so this starts zero-filled and holds at most
// kTextSlotCapacity UTF-16 units. Its text carries two placeholders: %1 for the sheets across and
// %2 for the sheets down.
char16_t ownTxtSheetsPerPageLeaveNoRoom[kTextSlotCapacity];

namespace {

// Pairs the name string of each buffer with the buffer itself; the string matches the variable's
// identifier letter for letter. The table's length, one here, is read through std::size below to
// set how many texts each language row holds.
constexpr OwnTextSlot kPrintingSlots[] = {
    {"ownTxtSheetsPerPageLeaveNoRoom", ownTxtSheetsPerPageLeaveNoRoom},
};

// Has one row per language, keyed by the language name as written; Chinese comes last rather than
// in alphabetical place. Each entry names the buffer again and gives its text. Adjacent u""
// literals are joined into one string, so a split inside a text adds no space: "...put fewer
// sheets " followed by "on a page." reads as "put fewer sheets on a page." Every translation keeps
// both %1 and %2. Hungarian and Turkish start with a word before %1, and so does Chinese. If %1 is
// 3 and %2 is 4, the English text starts "3 x 4 sheets per page".
constexpr OwnTextRow<std::size(kPrintingSlots)> kPrintingRows[] = {
    {"Afrikaans",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plate per bladsy pas nie tussen hierdie kantlyne nie. Maak die kantlyne smaller of plaas minder "
      u"plate op 'n bladsy."}}},
    {"Albanian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 fletë për faqe nuk hyjnë midis këtyre kufijve. Ngushtoni kufijtë ose vendosni më pak fletë në "
      u"një faqe."}}},
    {"Bulgarian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 листа на страница не се побират между тези полета. Стеснете полетата или поставете по-малко "
      u"листа на страница."}}},
    {"Croatian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 ploča po stranici ne stane između ovih margina. Suzite margine ili stavite manje ploča na "
      u"stranicu."}}},
    {"Czech",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 desek na stránku se mezi tyto okraje nevejde. Zužte okraje nebo dejte na stránku méně desek."}}},
    {"Danish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plader pr. side kan ikke være mellem disse margener. Gør margenerne smallere, eller sæt færre "
      u"plader på en side."}}},
    {"Dutch",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 platen per pagina passen niet tussen deze marges. Maak de marges smaller of zet minder platen "
      u"op een pagina."}}},
    {"English",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 sheets per page do not fit between these margins. Make the margins narrower or put fewer sheets "
      u"on a page."}}},
    {"Estonian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plaati lehekülje kohta ei mahu nende veeriste vahele. Tehke veerised kitsamaks või pange "
      u"leheküljele vähem plaate."}}},
    {"Finnish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 levyä sivulle ei mahdu näiden marginaalien väliin. Kavenna marginaaleja tai laita sivulle "
      u"vähemmän levyjä."}}},
    {"French",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 panneaux par page ne tiennent pas entre ces marges. Réduisez les marges ou mettez moins de "
      u"panneaux sur une page."}}},
    {"German",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 Platten pro Seite passen nicht zwischen diese Ränder. Verkleinern Sie die Ränder oder setzen "
      u"Sie weniger Platten auf eine Seite."}}},
    {"Greek",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 φύλλα ανά σελίδα δεν χωρούν ανάμεσα σε αυτά τα περιθώρια. Μικρύνετε τα περιθώρια ή βάλτε "
      u"λιγότερα φύλλα σε μια σελίδα."}}},
    {"Hungarian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"Oldalanként %1 x %2 tábla nem fér el ezek között a margók között. Keskenyítse a margókat, vagy tegyen "
      u"kevesebb táblát egy oldalra."}}},
    {"Indonesian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 lembar per halaman tidak muat di antara margin ini. Persempit margin atau taruh lebih sedikit "
      u"lembar di satu halaman."}}},
    {"Italian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 lastre per pagina non stanno tra questi margini. Restringete i margini o mettete meno lastre in "
      u"una pagina."}}},
    {"Latvian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 loksnes lapā neietilpst starp šīm piemalēm. Samaziniet piemales vai lieciet lapā mazāk "
      u"lokšņu."}}},
    {"Lithuanian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 lakštų puslapyje netelpa tarp šių paraščių. Susiaurinkite paraštes arba dėkite į puslapį mažiau "
      u"lakštų."}}},
    {"Norwegian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plater per side får ikke plass mellom disse margene. Gjør margene smalere, eller sett færre "
      u"plater på en side."}}},
    {"Polish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 arkuszy na stronę nie mieści się między tymi marginesami. Zmniejsz marginesy lub umieść mniej "
      u"arkuszy na stronie."}}},
    {"Portuguese",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 chapas por página não cabem entre estas margens. Reduza as margens ou coloque menos chapas numa "
      u"página."}}},
    {"Romana",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plăci pe pagină nu încap între aceste margini. Micșorați marginile sau puneți mai puține plăci "
      u"pe o pagină."}}},
    {"Russian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 листов на страницу не помещаются между этими полями. Уменьшите поля или разместите на "
      u"странице меньше листов."}}},
    {"Slovak",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 dosiek na stranu sa medzi tieto okraje nezmestí. Zúžte okraje alebo dajte na stranu menej "
      u"dosiek."}}},
    {"Slovenian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 plošč na stran ne gre med te robove. Zožite robove ali postavite na stran manj plošč."}}},
    {"Spanish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 tableros por página no caben entre estos márgenes. Reduzca los márgenes o ponga menos tableros "
      u"en una página."}}},
    {"Swedish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 skivor per sida får inte plats mellan dessa marginaler. Gör marginalerna smalare eller lägg "
      u"färre skivor på en sida."}}},
    {"Turkish",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"Sayfa başına %1 x %2 levha bu kenar boşluklarının arasına sığmıyor. Kenar boşluklarını daraltın ya da "
      u"bir sayfaya daha az levha koyun."}}},
    {"Ukrainian",
     {{ownTxtSheetsPerPageLeaveNoRoom, u"%1 x %2 листів на сторінку не вміщуються між цими полями. Зменште поля або розмістіть на сторінці "
      u"менше листів."}}},
    {"Chinese", {{ownTxtSheetsPerPageLeaveNoRoom, u"每页 %1 x %2 张板材在这些页边距之间放不下。请缩小页边距，或在一页上放更少的板材。"}}},
};

} // namespace

// Built from the slot table and the rows, which are passed by reference as template arguments. The
// anonymous namespace gives both tables internal linkage, so other files cannot name them and
// reach these texts through this group. A further printing text follows the same path: declare its
// buffer in the header, define it here, list it in kPrintingSlots and give it an entry in each
// row.
const OwnTextGroup kOwnTextsPrinting = makeOwnTextGroup<kPrintingSlots, kPrintingRows>();
