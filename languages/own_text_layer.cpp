/*
 * Keeps the messages the platform layer reports about the settings file and spreadsheet files, in
 * every language the program offers, and passes the current wording of each one down to that
 * layer. One writable UTF-16 array per message is its slot. kHandedOver ties each slot to the
 * platform::LayerText id it words. kLayerSlots lists the same slots in the same order for the text
 * group, and kLayerRows gives each language's texts in that order. A compile-time check holds that
 * every layer id is set exactly once. handOverLayerTexts then reads whatever the slots hold at the
 * moment of its call, converts it to UTF-8 and hands it to the layer, together with two ids worded
 * from texts the program already has.
 */
#include "languages/own_text_layer.h"

#include "languages/own_text_file_details.h"
#include "languages/slot_text.h"
#include "platform/layer_texts.h"
#include "platform/text.h"

#include <array>
#include <cstddef>
#include <iterator>

// Each array is one message's slot, kTextSlotCapacity UTF-16 units long. They sit outside the
// anonymous namespace, so other files can name them. They have static storage, so they are
// zero-filled before any code runs, and their addresses are constant expressions that the
// constexpr kHandedOver can hold. They are not const, so their contents can change after start,
// and handOverLayerTexts sees them only as they are when it runs. In every row, this first slot's
// text carries a \n, so the message spans two lines, with %1 before the break.
char16_t ownTxtSettingsNotRead[kTextSlotCapacity];
// Worded with a single %1 at the end in every row, after the file types .xls and .xlsx, which are
// kept as written in every language.
char16_t ownTxtNotASpreadsheet[kTextSlotCapacity];
// The array's name and its id differ: kHandedOver pairs it with
// platform::LayerText::TableTooLarge, so that list is the only place the two names meet.
char16_t ownTxtTableTooLargeForSheet[kTextSlotCapacity];
// One of three close wordings for a workbook that is not read: plain size here, size within a time
// limit in the next slot, and damage or size in the one after.
char16_t ownTxtWorkbookTooLarge[kTextSlotCapacity];
// Paired with platform::LayerText::WorkbookTooLargeInTime. Only the time limit separates it from
// the slot above, so the two must not be swapped in any row.
char16_t ownTxtWorkbookTooLargeInTime[kTextSlotCapacity];
// Paired with the id DamagedOrTooLarge, which drops the word Workbook that the array's name
// carries.
char16_t ownTxtWorkbookDamagedOrTooLarge[kTextSlotCapacity];
// Paired with the id NotAWorkbook. It holds two placeholders: %1 ends the sentence, while %2
// stands inside it before the word workbook in English. Rows move %2 freely, such as the Estonian
// row, which puts it in parentheses, and the Norwegian row, which puts it after "av typen", so the
// number, not the position, ties it to its value.
char16_t ownTxtNotAValidWorkbook[kTextSlotCapacity];
// Paired with the id Password; a single %1 at the end in every row.
char16_t ownTxtWorkbookPassword[kTextSlotCapacity];
// Paired with the id NoSheet; a single %1 at the end.
char16_t ownTxtWorkbookNoSheet[kTextSlotCapacity];
// Paired with the id FirstSheetUnreadable, the same name as the array, unlike its damaged
// counterpart two slots below.
char16_t ownTxtFirstSheetUnreadable[kTextSlotCapacity];
// Paired with the id SheetTooLarge; it words the worksheet's size, where the slots at 35 to 37
// word the whole workbook's.
char16_t ownTxtSheetTooLarge[kTextSlotCapacity];
// Paired with the id SheetDamaged, which drops the First that the array's name carries, although
// every row's text still speaks of the first worksheet.
char16_t ownTxtFirstSheetDamaged[kTextSlotCapacity];
// Paired with the id PartDamaged. %2 names the damaged part inside the sentence and %1 ends it;
// the Hungarian row sets %2 in parentheses, and the Chinese row places it before the word for
// damaged.
char16_t ownTxtWorkbookPartDamaged[kTextSlotCapacity];
// Paired with the id SheetBeyondLimits; a single %1 at the end.
char16_t ownTxtSheetBeyondLimits[kTextSlotCapacity];
// Every row writes "%2 (%1)", so %2 comes first in the text although it is the second value. A
// second sentence follows in every row, so the message is longer than most and must still fit
// within kTextSlotCapacity units.
char16_t ownTxtFormulasUnread[kTextSlotCapacity];
// Uses the same "%2 (%1)" form as the slot above but ends with a full stop instead of a trailing
// file placeholder, in every row.
char16_t ownTxtStrayFormulas[kTextSlotCapacity];
// Paired with the id CellsChanged; a single %1 at the end.
char16_t ownTxtCellsChanged[kTextSlotCapacity];
// Two placeholders, with %1 before %2 in the English row. The Estonian and Chinese rows put %2
// first, which works only because each placeholder is matched by its number, not by where it
// stands.
char16_t ownTxtTextsCut[kTextSlotCapacity];
// Holds only %1, and in every row it stands for the cells, not for a file as in most other slots.
char16_t ownTxtNumbersDropped[kTextSlotCapacity];
// Holds only %1 and %2 around a joining word. Every row keeps both, in the order %1 then %2.
char16_t ownTxtMoreCells[kTextSlotCapacity];

namespace {

// The layer's texts, each with the slot that words it. The group's slots are
// read from this one list, so a slot is never added without being handed over.
struct HandedOver {
    // The layer text this entry sets in handOverLayerTexts. No two entries may share an id, and
    // neither CannotSave nor CannotOpen may appear here; everyTextHandedOverOnce turns either case
    // into a build error.
    platform::LayerText id;
    // Built from the array's own name as a string and the array itself. In every entry the string
    // repeats the variable's name character for character. handOverLayerTexts reads only the slot
    // member (h.slot.slot) of it.
    OwnTextSlot slot;
};

// The order here is the column order of kLayerRows: entry 0, ownTxtSettingsNotRead, takes the
// first text of each row, and entry 19, ownTxtMoreCells, takes the last. The compile-time check
// does not care about order, but moving an entry means moving its text to the same place in every
// row. The list can be constexpr although the arrays are writable, because it stores only their
// addresses.
constexpr HandedOver kHandedOver[] = {
    {platform::LayerText::SettingsNotRead, {"ownTxtSettingsNotRead", ownTxtSettingsNotRead}},
    {platform::LayerText::NotASpreadsheet, {"ownTxtNotASpreadsheet", ownTxtNotASpreadsheet}},
    {platform::LayerText::TableTooLarge, {"ownTxtTableTooLargeForSheet", ownTxtTableTooLargeForSheet}},
    {platform::LayerText::WorkbookTooLarge, {"ownTxtWorkbookTooLarge", ownTxtWorkbookTooLarge}},
    {platform::LayerText::WorkbookTooLargeInTime, {"ownTxtWorkbookTooLargeInTime", ownTxtWorkbookTooLargeInTime}},
    {platform::LayerText::DamagedOrTooLarge, {"ownTxtWorkbookDamagedOrTooLarge", ownTxtWorkbookDamagedOrTooLarge}},
    {platform::LayerText::NotAWorkbook, {"ownTxtNotAValidWorkbook", ownTxtNotAValidWorkbook}},
    {platform::LayerText::Password, {"ownTxtWorkbookPassword", ownTxtWorkbookPassword}},
    {platform::LayerText::NoSheet, {"ownTxtWorkbookNoSheet", ownTxtWorkbookNoSheet}},
    {platform::LayerText::FirstSheetUnreadable, {"ownTxtFirstSheetUnreadable", ownTxtFirstSheetUnreadable}},
    {platform::LayerText::SheetTooLarge, {"ownTxtSheetTooLarge", ownTxtSheetTooLarge}},
    {platform::LayerText::SheetDamaged, {"ownTxtFirstSheetDamaged", ownTxtFirstSheetDamaged}},
    {platform::LayerText::PartDamaged, {"ownTxtWorkbookPartDamaged", ownTxtWorkbookPartDamaged}},
    {platform::LayerText::SheetBeyondLimits, {"ownTxtSheetBeyondLimits", ownTxtSheetBeyondLimits}},
    {platform::LayerText::FormulasUnread, {"ownTxtFormulasUnread", ownTxtFormulasUnread}},
    {platform::LayerText::StrayFormulas, {"ownTxtStrayFormulas", ownTxtStrayFormulas}},
    {platform::LayerText::CellsChanged, {"ownTxtCellsChanged", ownTxtCellsChanged}},
    {platform::LayerText::TextsCut, {"ownTxtTextsCut", ownTxtTextsCut}},
    {platform::LayerText::NumbersDropped, {"ownTxtNumbersDropped", ownTxtNumbersDropped}},
    {platform::LayerText::MoreCells, {"ownTxtMoreCells", ownTxtMoreCells}},
};

// An immediately invoked constexpr lambda, so the array is built at compile time. Its size comes
// from std::size(kHandedOver), so a new entry in the list grows the slot list, and through it each
// row's size in kLayerRows, without a second count to keep in step.
constexpr auto kLayerSlots = [] {
    // The {} gives every element a value before the loop overwrites it, so constant evaluation
    // never meets an element without one.
    std::array<OwnTextSlot, std::size(kHandedOver)> slots{};
    // Copies in index order, so kLayerSlots[i] is always kHandedOver[i].slot; with the list's 20
    // entries, i runs from 0 to 19.
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = kHandedOver[i].slot;
    // Returned by value, so kLayerSlots is its own constexpr copy of the 20 slots. The arrays they
    // point to are shared with kHandedOver, not copied.
    return slots;
}();

// Every layer text is handed over exactly once: from the list above, or, for
// the two worded by texts the program already has, in handOverLayerTexts.
constexpr bool everyTextHandedOverOnce()
{
    // Walks every value from 0 up to Count minus one. This relies on the enumerators being
    // numbered from 0 with no gaps and with Count last. An enumerator placed after Count, or given
    // a value at or above it, would never be checked.
    for (int t = 0; t < static_cast<int>(platform::LayerText::Count); ++t) {
        // Converts back because an enum class cannot be compared with an int or stepped with ++
        // directly.
        const auto id = static_cast<platform::LayerText>(t);
        // CannotSave and CannotOpen start at one because handOverLayerTexts sets them itself after
        // its loop. If either were also listed in kHandedOver, its count would reach two and the
        // check would fail.
        int times = id == platform::LayerText::CannotSave || id == platform::LayerText::CannotOpen ? 1 : 0;
        for (const HandedOver& h : kHandedOver)
            times += h.id == id ? 1 : 0;
        // Both zero and more than one fail. For example, an id added to platform::LayerText with
        // no entry here counts zero. NoSheet listed twice counts two. Either one returns false at
        // once.
        if (times != 1)
            return false;
    }
    // Reached only when every id from 0 to Count minus one counted exactly one. With Count at zero
    // the loop never runs and the check passes.
    return true;
}
// Runs during compilation, so a missing, doubled or wrongly listed id stops the build with this
// message instead of leaving a layer text unset or overwritten at run time.
static_assert(everyTextHandedOverOnce(), "each layer text needs exactly one slot that words it");

// Each row is a language's name and its texts for the slots of kLayerSlots, in the order of
// kHandedOver; the template argument sizes every row by that slot count. Adjacent u"" literals in
// one text are joined by the compiler, so a text may span several source lines, and only the
// commas separate texts. A missing comma would merge two texts and shift every later one onto the
// wrong slot. The placeholders %1 and %2, and the strings .xls, .xlsx and .damaged, appear
// unchanged in every row, although the quote marks around .damaged differ by language.
const OwnTextRow<std::size(kLayerSlots)> kLayerRows[] = {
    {"Afrikaans",
     {u"Die instellingslêer kon nie gelees word nie, dus word die verstekinstellings gebruik: %1\nDie lêer "
      u"word bewaar: voordat die instellings weer gestoor word, word dit hernoem deur \".damaged\" by sy naam "
      u"te voeg.",
      u"Nie 'n sigbladlêer (.xls of .xlsx) nie: %1",
      u"Die tabel is te groot vir 'n sigblad: %1",
      u"Die werkboek is te groot om te lees: %1",
      u"Die werkboek is te groot om betyds gelees te word: %1",
      u"Die werkboek is beskadig of te groot om te lees: %1",
      u"Die lêer is nie 'n geldige %2-werkboek nie: %1",
      u"Die werkboek is met 'n wagwoord beskerm: %1",
      u"Die lêer bevat geen werkblad nie: %1",
      u"Die werkboek se eerste werkblad kan nie gelees word nie: %1",
      u"Die werkblad is te groot om te lees: %1",
      u"Die werkboek se eerste werkblad is beskadig: %1",
      u"Deel %2 van die werkboek is beskadig: %1",
      u"Die werkblad het meer rye of kolomme as wat 'n blad kan hou: %1",
      u"Die waardes van formules kan nie uit 'n .xls-werkboek gelees word nie; hierdie selle word leeg "
      u"gelaat: %2 (%1). As die werkboek as .xlsx gestoor word, bly hulle behou.",
      u"Formulerekords wat buite die werkblad se rye en kolomme lê, kon nie gelees word nie: %2 (%1).",
      u"Sommige selle is verander sodat die lêer deur elke sigbladprogram gelees kan word: %1",
      u"Tekste langer as %1 karakters is in selle %2 afgekap.",
      u"Getalle wat oneindig of nie 'n getal is nie, is in selle %1 leeg gelaat.",
      u"%1 en nog %2"}},
    {"Albanian",
     {u"Skedari i cilësimeve nuk u lexua dot, prandaj përdoren cilësimet e paracaktuara: %1\nSkedari "
      u"ruhet: para ruajtjes së ardhshme të cilësimeve, ai riemërtohet duke i shtuar emrit \".damaged\".",
      u"Nuk është skedar tabelash (.xls ose .xlsx): %1",
      u"Tabela është shumë e madhe për një skedar tabelash: %1",
      u"Libri i punës është shumë i madh për t'u lexuar: %1",
      u"Libri i punës është shumë i madh për t'u lexuar në kohë: %1",
      u"Libri i punës është i dëmtuar ose shumë i madh për t'u lexuar: %1",
      u"Skedari nuk është libër pune i vlefshëm %2: %1",
      u"Libri i punës është i mbrojtur me fjalëkalim: %1",
      u"Skedari nuk përmban asnjë fletë pune: %1",
      u"Fleta e parë e punës në librin e punës nuk mund të lexohet: %1",
      u"Fleta e punës është shumë e madhe për t'u lexuar: %1",
      u"Fleta e parë e punës në librin e punës është e dëmtuar: %1",
      u"Pjesa %2 e librit të punës është e dëmtuar: %1",
      u"Fleta e punës ka më shumë rreshta ose kolona nga sa mund të mbajë një fletë: %1",
      u"Vlerat e formulave nuk mund të lexohen nga një libër pune .xls; këto qeliza lihen bosh: %2 (%1). "
      u"Nëse libri i punës ruhet si .xlsx, ato mbahen.",
      u"Regjistrimet e formulave që ndodhen jashtë rreshtave dhe kolonave të fletës së punës nuk u lexuan "
      u"dot: %2 (%1).",
      u"Disa qeliza u ndryshuan që skedari të mund të lexohet nga çdo program tabelash: %1",
      u"Tekstet më të gjata se %1 karaktere u shkurtuan në qelizat %2.",
      u"Numrat e pafundëm ose që nuk janë numra u lanë bosh në qelizat %1.",
      u"%1 dhe %2 të tjera"}},
    {"Bulgarian",
     {u"Файлът с настройките не можа да бъде прочетен, затова се използват настройките по подразбиране: "
      u"%1\nФайлът се запазва: преди следващото записване на настройките той се преименува, като към името "
      u"му се добавя \".damaged\".",
      u"Това не е файл с електронна таблица (.xls или .xlsx): %1",
      u"Таблицата е твърде голяма за файл с електронна таблица: %1",
      u"Работната книга е твърде голяма, за да бъде прочетена: %1",
      u"Работната книга е твърде голяма, за да бъде прочетена навреме: %1",
      u"Работната книга е повредена или твърде голяма, за да бъде прочетена: %1",
      u"Файлът не е валидна работна книга %2: %1",
      u"Работната книга е защитена с парола: %1",
      u"Файлът не съдържа работен лист: %1",
      u"Първият работен лист на работната книга не може да бъде прочетен: %1",
      u"Работният лист е твърде голям, за да бъде прочетен: %1",
      u"Първият работен лист на работната книга е повреден: %1",
      u"Частта %2 на работната книга е повредена: %1",
      u"Работният лист има повече редове или колони, отколкото може да побере един лист: %1",
      u"Стойностите на формулите не могат да бъдат прочетени от работна книга .xls; тези клетки остават "
      u"празни: %2 (%1). Ако работната книга се запише като .xlsx, те се запазват.",
      u"Записите на формули, които са извън редовете и колоните на работния лист, не можаха да бъдат "
      u"прочетени: %2 (%1).",
      u"Някои клетки бяха променени, за да може файлът да бъде прочетен от всяка програма за електронни "
      u"таблици: %1",
      u"Текстовете, по-дълги от %1 знака, бяха отрязани в клетки %2.",
      u"Числата, които са безкрайни или не са числа, бяха оставени празни в клетки %1.",
      u"%1 и още %2"}},
    {"Croatian",
     {u"Datoteku postavki nije bilo moguće pročitati, pa se koriste zadane postavke: %1\nDatoteka se čuva: "
      u"prije sljedećeg spremanja postavki preimenuje se tako da se njezinu nazivu doda \".damaged\".",
      u"Nije tablična datoteka (.xls ili .xlsx): %1",
      u"Tablica je prevelika za tabličnu datoteku: %1",
      u"Radna knjiga je prevelika za čitanje: %1",
      u"Radna knjiga je prevelika da bi se na vrijeme pročitala: %1",
      u"Radna knjiga je oštećena ili prevelika za čitanje: %1",
      u"Datoteka nije valjana radna knjiga %2: %1",
      u"Radna knjiga je zaštićena lozinkom: %1",
      u"Datoteka ne sadrži nijedan radni list: %1",
      u"Prvi radni list radne knjige nije moguće pročitati: %1",
      u"Radni list je prevelik za čitanje: %1",
      u"Prvi radni list radne knjige je oštećen: %1",
      u"Dio %2 radne knjige je oštećen: %1",
      u"Radni list ima više redaka ili stupaca nego što list može sadržavati: %1",
      u"Vrijednosti formula ne mogu se pročitati iz radne knjige .xls; te ćelije ostaju prazne: %2 (%1). "
      u"Ako se radna knjiga spremi kao .xlsx, one se zadržavaju.",
      u"Zapise formula koji leže izvan redaka i stupaca radnog lista nije bilo moguće pročitati: %2 (%1).",
      u"Neke su ćelije promijenjene kako bi datoteku mogao pročitati svaki program za proračunske tablice: %1",
      u"Tekstovi dulji od %1 znakova skraćeni su u ćelijama %2.",
      u"Brojevi koji su beskonačni ili nisu broj izostavljeni su, pa su ćelije %1 ostale prazne.",
      u"%1 i još %2"}},
    {"Czech",
     {u"Soubor nastavení nelze přečíst, proto se použije výchozí nastavení: %1\nSoubor se uchová: před "
      u"příštím uložením nastavení se přejmenuje tak, že se k jeho názvu přidá \".damaged\".",
      u"Nejde o tabulkový soubor (.xls nebo .xlsx): %1",
      u"Tabulka je pro tabulkový soubor příliš velká: %1",
      u"Sešit je příliš velký, než aby jej bylo možné přečíst: %1",
      u"Sešit je příliš velký, než aby jej bylo možné včas přečíst: %1",
      u"Sešit je poškozený nebo příliš velký, než aby jej bylo možné přečíst: %1",
      u"Soubor není platný sešit %2: %1",
      u"Sešit je chráněn heslem: %1",
      u"Soubor neobsahuje žádný list: %1",
      u"První list sešitu nelze přečíst: %1",
      u"List je příliš velký, než aby jej bylo možné přečíst: %1",
      u"První list sešitu je poškozený: %1",
      u"Část %2 sešitu je poškozená: %1",
      u"List má více řádků nebo sloupců, než může list pojmout: %1",
      u"Hodnoty vzorců nelze ze sešitu .xls přečíst; tyto buňky zůstávají prázdné: %2 (%1). Uložením "
      u"sešitu jako .xlsx se zachovají.",
      u"Záznamy vzorců, které leží mimo řádky a sloupce listu, nebylo možné přečíst: %2 (%1).",
      u"Některé buňky byly změněny, aby soubor mohl přečíst každý tabulkový procesor: %1",
      u"Texty delší než %1 znaků byly v buňkách %2 zkráceny.",
      u"Místo čísel, která jsou nekonečná nebo nejsou číslem, zůstaly buňky %1 prázdné.",
      u"%1 a %2 dalších"}},
    {"Danish",
     {u"Indstillingsfilen kunne ikke læses, så standardindstillingerne bruges: %1\nFilen bevares: før "
      u"indstillingerne gemmes næste gang, omdøbes den, idet \".damaged\" føjes til dens navn.",
      u"Ikke en regnearksfil (.xls eller .xlsx): %1",
      u"Tabellen er for stor til et regneark: %1",
      u"Projektmappen er for stor til at blive læst: %1",
      u"Projektmappen er for stor til at blive læst i tide: %1",
      u"Projektmappen er beskadiget eller for stor til at blive læst: %1",
      u"Filen er ikke en gyldig %2-projektmappe: %1",
      u"Projektmappen er beskyttet med en adgangskode: %1",
      u"Filen indeholder intet regneark: %1",
      u"Projektmappens første regneark kan ikke læses: %1",
      u"Regnearket er for stort til at blive læst: %1",
      u"Projektmappens første regneark er beskadiget: %1",
      u"Delen %2 af projektmappen er beskadiget: %1",
      u"Regnearket har flere rækker eller kolonner, end et ark kan rumme: %1",
      u"Værdierne af formler kan ikke læses fra en .xls-projektmappe; disse celler efterlades tomme: %2 "
      u"(%1). Hvis projektmappen gemmes som .xlsx, bevares de.",
      u"Formelposter, der ligger uden for regnearkets rækker og kolonner, kunne ikke læses: %2 (%1).",
      u"Nogle celler blev ændret, så filen kan læses af alle regnearksprogrammer: %1",
      u"Tekster længere end %1 tegn blev afkortet i cellerne %2.",
      u"Tal, der er uendelige eller ikke er et tal, er udeladt; cellerne %1 er efterladt tomme.",
      u"%1 og yderligere %2"}},
    {"Dutch",
     {u"Het instellingenbestand kon niet worden gelezen, dus worden de standaardinstellingen gebruikt: "
      u"%1\nHet bestand blijft bewaard: voordat de instellingen opnieuw worden opgeslagen, wordt het "
      u"hernoemd door \".damaged\" aan de naam toe te voegen.",
      u"Geen spreadsheetbestand (.xls of .xlsx): %1",
      u"De tabel is te groot voor een spreadsheet: %1",
      u"De werkmap is te groot om te lezen: %1",
      u"De werkmap is te groot om op tijd te lezen: %1",
      u"De werkmap is beschadigd of te groot om te lezen: %1",
      u"Het bestand is geen geldige %2-werkmap: %1",
      u"De werkmap is beveiligd met een wachtwoord: %1",
      u"Het bestand bevat geen werkblad: %1",
      u"Het eerste werkblad van de werkmap kan niet worden gelezen: %1",
      u"Het werkblad is te groot om te lezen: %1",
      u"Het eerste werkblad van de werkmap is beschadigd: %1",
      u"Het onderdeel %2 van de werkmap is beschadigd: %1",
      u"Het werkblad heeft meer rijen of kolommen dan een blad kan bevatten: %1",
      u"De waarden van formules kunnen niet uit een .xls-werkmap worden gelezen; deze cellen blijven leeg: "
      u"%2 (%1). Als de werkmap als .xlsx wordt opgeslagen, blijven ze behouden.",
      u"Formulerecords die buiten de rijen en kolommen van het werkblad liggen, konden niet worden gelezen: "
      u"%2 (%1).",
      u"Sommige cellen zijn gewijzigd zodat het bestand door elk spreadsheetprogramma kan worden gelezen: %1",
      u"Teksten langer dan %1 tekens zijn ingekort in de cellen %2.",
      u"Getallen die oneindig of geen getal zijn, zijn leeg gelaten in de cellen %1.",
      u"%1 en nog %2"}},
    {"English",
     {u"The settings file could not be read, so the default settings are used: %1\nThe file is kept: before the settings are next saved it is renamed, with \".damaged\" added to its name.",
      u"Not a spreadsheet file (.xls or .xlsx): %1",
      u"The table is too large for a spreadsheet: %1",
      u"The workbook is too large to read: %1",
      u"The workbook is too large to read in time: %1",
      u"The workbook is damaged or too large to read: %1",
      u"The file is not a valid %2 workbook: %1",
      u"The workbook is protected by a password: %1",
      u"The file holds no worksheet: %1",
      u"The workbook's first worksheet cannot be read: %1",
      u"The worksheet is too large to read: %1",
      u"The workbook's first worksheet is damaged: %1",
      u"The workbook's part %2 is damaged: %1",
      u"The worksheet has more rows or columns than a sheet can hold: %1",
      u"The values of formulas cannot be read from an .xls workbook; these cells are left empty: %2 (%1). Saving the workbook as .xlsx keeps them.",
      u"Formula records that lie outside the worksheet's rows and columns could not be read: %2 (%1).",
      u"Some cells were changed so that the file can be read by every spreadsheet program: %1",
      u"Texts longer than %1 characters were cut in cells %2.",
      u"Numbers that are infinite or not a number were left empty in cells %1.",
      u"%1 and %2 more"}},
    {"Estonian",
     {u"Sätete faili ei õnnestunud lugeda, seega kasutatakse vaikesätteid: %1\nFail jäetakse alles: enne "
      u"sätete järgmist salvestamist nimetatakse see ümber, lisades selle nimele \".damaged\".",
      u"See ei ole arvutustabelifail (.xls või .xlsx): %1",
      u"Tabel on arvutustabeli jaoks liiga suur: %1",
      u"Töövihik on lugemiseks liiga suur: %1",
      u"Töövihik on liiga suur, et seda ettenähtud aja jooksul lugeda: %1",
      u"Töövihik on rikutud või lugemiseks liiga suur: %1",
      u"Fail ei ole kehtiv töövihik (%2): %1",
      u"Töövihik on parooliga kaitstud: %1",
      u"Failis ei ole ühtegi töölehte: %1",
      u"Töövihiku esimest töölehte ei saa lugeda: %1",
      u"Tööleht on lugemiseks liiga suur: %1",
      u"Töövihiku esimene tööleht on rikutud: %1",
      u"Töövihiku osa %2 on rikutud: %1",
      u"Töölehel on rohkem ridu või veerge, kui üks leht mahutab: %1",
      u"Valemite väärtusi ei saa .xls-töövihikust lugeda; need lahtrid jäetakse tühjaks: %2 (%1). Kui "
      u"salvestate töövihiku .xlsx-vormingus, jäävad need alles.",
      u"Valemikirjeid, mis asuvad väljaspool töölehe ridu ja veerge, ei õnnestunud lugeda: %2 (%1).",
      u"Mõnda lahtrit muudeti, et faili saaks lugeda iga arvutustabeliprogramm: %1",
      u"Lahtrites %2 kärbiti tekstid, mis on pikemad kui %1 märki.",
      u"Lahtrites %1 jäeti tühjaks arvud, mis on lõpmatud või ei ole arvud.",
      u"%1 ja veel %2"}},
    {"Finnish",
     {u"Asetustiedostoa ei voitu lukea, joten käytetään oletusasetuksia: %1\nTiedosto säilytetään: ennen "
      u"kuin asetukset seuraavan kerran tallennetaan, se nimetään uudelleen lisäämällä sen nimeen "
      u"\".damaged\".",
      u"Ei taulukkotiedosto (.xls tai .xlsx): %1",
      u"Taulukko on liian suuri laskentataulukkoon: %1",
      u"Työkirja on liian suuri luettavaksi: %1",
      u"Työkirja on liian suuri luettavaksi määräajassa: %1",
      u"Työkirja on vioittunut tai liian suuri luettavaksi: %1",
      u"Tiedosto ei ole kelvollinen %2-työkirja: %1",
      u"Työkirja on suojattu salasanalla: %1",
      u"Tiedostossa ei ole yhtään laskentataulukkoa: %1",
      u"Työkirjan ensimmäistä laskentataulukkoa ei voi lukea: %1",
      u"Laskentataulukko on liian suuri luettavaksi: %1",
      u"Työkirjan ensimmäinen laskentataulukko on vioittunut: %1",
      u"Työkirjan osa %2 on vioittunut: %1",
      u"Laskentataulukossa on enemmän rivejä tai sarakkeita kuin taulukkoon mahtuu: %1",
      u"Kaavojen arvoja ei voi lukea .xls-työkirjasta; nämä solut jätetään tyhjiksi: %2 (%1). Kun työkirja "
      u"tallennetaan .xlsx-muodossa, ne säilyvät.",
      u"Kaavatietueita, jotka ovat laskentataulukon rivien ja sarakkeiden ulkopuolella, ei voitu lukea: %2 "
      u"(%1).",
      u"Joitakin soluja muutettiin, jotta tiedosto voidaan lukea kaikilla taulukkolaskentaohjelmilla: %1",
      u"Yli %1 merkin pituiset tekstit katkaistiin soluissa %2.",
      u"Luvut, jotka ovat äärettömiä tai eivät ole lukuja, jätettiin tyhjiksi soluissa %1.",
      u"%1 ja %2 muuta"}},
    {"French",
     {u"Le fichier de réglages n'a pas pu être lu ; les réglages par défaut sont donc utilisés : %1\nLe "
      u"fichier est conservé : avant le prochain enregistrement des réglages, il est renommé, avec "
      u"\".damaged\" ajouté à son nom.",
      u"Ce n'est pas un fichier tableur (.xls ou .xlsx) : %1",
      u"Le tableau est trop grand pour une feuille de calcul : %1",
      u"Le classeur est trop grand pour être lu : %1",
      u"Le classeur est trop grand pour être lu dans le temps imparti : %1",
      u"Le classeur est endommagé ou trop grand pour être lu : %1",
      u"Le fichier n'est pas un classeur %2 valide : %1",
      u"Le classeur est protégé par un mot de passe : %1",
      u"Le fichier ne contient aucune feuille de calcul : %1",
      u"La première feuille de calcul du classeur ne peut pas être lue : %1",
      u"La feuille de calcul est trop grande pour être lue : %1",
      u"La première feuille de calcul du classeur est endommagée : %1",
      u"La partie %2 du classeur est endommagée : %1",
      u"La feuille de calcul a plus de lignes ou de colonnes qu'une feuille ne peut en contenir : %1",
      u"Les valeurs des formules ne peuvent pas être lues dans un classeur .xls ; ces cellules restent "
      u"vides : %2 (%1). Si le classeur est enregistré au format .xlsx, elles sont conservées.",
      u"Les enregistrements de formules situés hors des lignes et des colonnes de la feuille de calcul "
      u"n'ont pas pu être lus : %2 (%1).",
      u"Certaines cellules ont été modifiées afin que le fichier puisse être lu par tous les tableurs : %1",
      u"Les textes de plus de %1 caractères ont été tronqués dans les cellules %2.",
      u"Les nombres infinis ou qui ne sont pas des nombres ont été laissés vides dans les cellules %1.",
      u"%1 et %2 autres"}},
    {"German",
     {u"Die Einstellungsdatei konnte nicht gelesen werden, daher werden die Standardeinstellungen verwendet: %1\n"
      u"Die Datei bleibt erhalten: Bevor die Einstellungen das nächste Mal gespeichert werden, wird sie umbenannt, "
      u"wobei \".damaged\" an ihren Namen angehängt wird.",
      u"Keine Tabellendatei (.xls oder .xlsx): %1",
      u"Die Tabelle ist für eine Tabellenkalkulation zu groß: %1",
      u"Die Arbeitsmappe ist zu groß zum Lesen: %1",
      u"Die Arbeitsmappe ist zu groß, um rechtzeitig gelesen zu werden: %1",
      u"Die Arbeitsmappe ist beschädigt oder zu groß zum Lesen: %1",
      u"Die Datei ist keine gültige %2-Arbeitsmappe: %1",
      u"Die Arbeitsmappe ist durch ein Kennwort geschützt: %1",
      u"Die Datei enthält kein Arbeitsblatt: %1",
      u"Das erste Arbeitsblatt der Arbeitsmappe kann nicht gelesen werden: %1",
      u"Das Arbeitsblatt ist zu groß zum Lesen: %1",
      u"Das erste Arbeitsblatt der Arbeitsmappe ist beschädigt: %1",
      u"Der Teil %2 der Arbeitsmappe ist beschädigt: %1",
      u"Das Arbeitsblatt hat mehr Zeilen oder Spalten, als ein Blatt fassen kann: %1",
      u"Die Werte von Formeln können aus einer .xls-Arbeitsmappe nicht gelesen werden; diese Zellen bleiben leer: "
      u"%2 (%1). Wenn die Arbeitsmappe als .xlsx gespeichert wird, bleiben sie erhalten.",
      u"Formeldatensätze außerhalb der Zeilen und Spalten des Arbeitsblatts konnten nicht gelesen werden: %2 (%1).",
      u"Einige Zellen wurden geändert, damit jedes Tabellenkalkulationsprogramm die Datei lesen kann: %1",
      u"Texte mit mehr als %1 Zeichen wurden in den Zellen %2 gekürzt.",
      u"Zahlen, die unendlich oder keine Zahl sind, wurden in den Zellen %1 leer gelassen.",
      u"%1 und %2 weitere"}},
    {"Greek",
     {u"Δεν ήταν δυνατή η ανάγνωση του αρχείου ρυθμίσεων, οπότε χρησιμοποιούνται οι προεπιλεγμένες "
      u"ρυθμίσεις: %1\nΤο αρχείο διατηρείται: πριν από την επόμενη αποθήκευση των ρυθμίσεων μετονομάζεται, "
      u"με την προσθήκη του \".damaged\" στο όνομά του.",
      u"Δεν είναι αρχείο υπολογιστικού φύλλου (.xls ή .xlsx): %1",
      u"Ο πίνακας είναι πολύ μεγάλος για υπολογιστικό φύλλο: %1",
      u"Το βιβλίο εργασίας είναι πολύ μεγάλο για ανάγνωση: %1",
      u"Το βιβλίο εργασίας είναι πολύ μεγάλο για να διαβαστεί μέσα στον διαθέσιμο χρόνο: %1",
      u"Το βιβλίο εργασίας είναι κατεστραμμένο ή πολύ μεγάλο για ανάγνωση: %1",
      u"Το αρχείο δεν είναι έγκυρο βιβλίο εργασίας %2: %1",
      u"Το βιβλίο εργασίας προστατεύεται με κωδικό πρόσβασης: %1",
      u"Το αρχείο δεν περιέχει κανένα φύλλο εργασίας: %1",
      u"Δεν είναι δυνατή η ανάγνωση του πρώτου φύλλου εργασίας του βιβλίου εργασίας: %1",
      u"Το φύλλο εργασίας είναι πολύ μεγάλο για ανάγνωση: %1",
      u"Το πρώτο φύλλο εργασίας του βιβλίου εργασίας είναι κατεστραμμένο: %1",
      u"Το τμήμα %2 του βιβλίου εργασίας είναι κατεστραμμένο: %1",
      u"Το φύλλο εργασίας έχει περισσότερες γραμμές ή στήλες από όσες χωρά ένα φύλλο: %1",
      u"Οι τιμές των τύπων δεν μπορούν να διαβαστούν από βιβλίο εργασίας .xls· αυτά τα κελιά μένουν κενά: "
      u"%2 (%1). Αν το βιβλίο εργασίας αποθηκευτεί ως .xlsx, διατηρούνται.",
      u"Δεν ήταν δυνατή η ανάγνωση εγγραφών τύπων που βρίσκονται έξω από τις γραμμές και τις στήλες του "
      u"φύλλου εργασίας: %2 (%1).",
      u"Ορισμένα κελιά άλλαξαν ώστε το αρχείο να μπορεί να διαβαστεί από κάθε πρόγραμμα υπολογιστικών "
      u"φύλλων: %1",
      u"Κείμενα μεγαλύτερα από %1 χαρακτήρες περικόπηκαν στα κελιά %2.",
      u"Αριθμοί που είναι άπειροι ή δεν είναι αριθμοί αφέθηκαν κενοί στα κελιά %1.",
      u"%1 και %2 ακόμη"}},
    {"Hungarian",
     {u"A beállításfájlt nem sikerült beolvasni, ezért a program az alapértelmezett beállításokat "
      u"használja: %1\nA fájl megmarad: a beállítások következő mentése előtt át lesz nevezve, a nevéhez "
      u"\".damaged\" kerül.",
      u"Nem táblázatfájl (.xls vagy .xlsx): %1",
      u"A táblázat túl nagy egy munkalaphoz: %1",
      u"A munkafüzet túl nagy a beolvasáshoz: %1",
      u"A munkafüzet túl nagy ahhoz, hogy a rendelkezésre álló idő alatt beolvasható legyen: %1",
      u"A munkafüzet sérült vagy túl nagy a beolvasáshoz: %1",
      u"A fájl nem érvényes %2 munkafüzet: %1",
      u"A munkafüzet jelszóval védett: %1",
      u"A fájl nem tartalmaz munkalapot: %1",
      u"A munkafüzet első munkalapja nem olvasható be: %1",
      u"A munkalap túl nagy a beolvasáshoz: %1",
      u"A munkafüzet első munkalapja sérült: %1",
      u"A munkafüzet egyik része (%2) sérült: %1",
      u"A munkalapnak több sora vagy oszlopa van, mint amennyit egy munkalap tárolni tud: %1",
      u"A képletek értékei nem olvashatók be .xls munkafüzetből; ezek a cellák üresen maradnak: %2 (%1). Ha "
      u"a munkafüzetet .xlsx formátumban menti, megmaradnak.",
      u"A munkalap sorain és oszlopain kívül eső képletrekordokat nem sikerült beolvasni: %2 (%1).",
      u"Néhány cella módosult, hogy a fájlt minden táblázatkezelő program be tudja olvasni: %1",
      u"Ezekben a cellákban le lettek vágva azok a szövegek, amelyek hosszabbak %1 karakternél: %2.",
      u"Ezekben a cellákban üresen maradtak azok a számok, amelyek végtelenek vagy nem számok: %1.",
      u"%1 és még %2"}},
    {"Indonesian",
     {u"Berkas pengaturan tidak dapat dibaca, sehingga pengaturan bawaan digunakan: %1\nBerkas itu "
      u"dipertahankan: sebelum pengaturan disimpan lagi, berkas itu diberi nama baru dengan tambahan "
      u"\".damaged\" pada namanya.",
      u"Bukan berkas lembar kerja (.xls atau .xlsx): %1",
      u"Tabel terlalu besar untuk lembar kerja: %1",
      u"Buku kerja terlalu besar untuk dibaca: %1",
      u"Buku kerja terlalu besar untuk dibaca dalam waktu yang tersedia: %1",
      u"Buku kerja rusak atau terlalu besar untuk dibaca: %1",
      u"Berkas ini bukan buku kerja %2 yang valid: %1",
      u"Buku kerja dilindungi dengan kata sandi: %1",
      u"Berkas tidak berisi lembar kerja: %1",
      u"Lembar kerja pertama dari buku kerja tidak dapat dibaca: %1",
      u"Lembar kerja terlalu besar untuk dibaca: %1",
      u"Lembar kerja pertama dari buku kerja rusak: %1",
      u"Bagian %2 dari buku kerja rusak: %1",
      u"Lembar kerja memiliki lebih banyak baris atau kolom daripada yang dapat dimuat sebuah lembar: %1",
      u"Nilai rumus tidak dapat dibaca dari buku kerja .xls; sel-sel ini dibiarkan kosong: %2 (%1). "
      u"Menyimpan buku kerja sebagai .xlsx akan mempertahankannya.",
      u"Rekaman rumus yang berada di luar baris dan kolom lembar kerja tidak dapat dibaca: %2 (%1).",
      u"Beberapa sel diubah agar berkas dapat dibaca oleh setiap program lembar kerja: %1",
      u"Teks yang lebih panjang dari %1 karakter dipotong di sel %2.",
      u"Angka yang tak hingga atau bukan angka dibiarkan kosong di sel %1.",
      u"%1 dan %2 lainnya"}},
    {"Italian",
     {u"Impossibile leggere il file delle impostazioni, quindi vengono usate le impostazioni predefinite: "
      u"%1\nIl file viene conservato: prima del prossimo salvataggio delle impostazioni viene rinominato, "
      u"aggiungendo \".damaged\" al suo nome.",
      u"Non è un file di foglio di calcolo (.xls o .xlsx): %1",
      u"La tabella è troppo grande per un foglio di calcolo: %1",
      u"La cartella di lavoro è troppo grande per essere letta: %1",
      u"La cartella di lavoro è troppo grande per essere letta nel tempo disponibile: %1",
      u"La cartella di lavoro è danneggiata o troppo grande per essere letta: %1",
      u"Il file non è una cartella di lavoro %2 valida: %1",
      u"La cartella di lavoro è protetta da password: %1",
      u"Il file non contiene alcun foglio di lavoro: %1",
      u"Impossibile leggere il primo foglio di lavoro della cartella di lavoro: %1",
      u"Il foglio di lavoro è troppo grande per essere letto: %1",
      u"Il primo foglio di lavoro della cartella di lavoro è danneggiato: %1",
      u"La parte %2 della cartella di lavoro è danneggiata: %1",
      u"Il foglio di lavoro ha più righe o colonne di quante ne possa contenere un foglio: %1",
      u"I valori delle formule non possono essere letti da una cartella di lavoro .xls; queste celle "
      u"restano vuote: %2 (%1). Salvando la cartella di lavoro come .xlsx vengono mantenuti.",
      u"Non è stato possibile leggere i record di formula che si trovano fuori dalle righe e dalle colonne "
      u"del foglio di lavoro: %2 (%1).",
      u"Alcune celle sono state modificate affinché il file possa essere letto da qualsiasi programma di "
      u"fogli di calcolo: %1",
      u"I testi più lunghi di %1 caratteri sono stati troncati nelle celle %2.",
      u"I numeri infiniti o che non sono numeri sono stati lasciati vuoti nelle celle %1.",
      u"%1 e altre %2"}},
    {"Latvian",
     {u"Iestatījumu failu nevarēja nolasīt, tāpēc tiek izmantoti noklusējuma iestatījumi: %1\nFails tiek "
      u"saglabāts: pirms nākamās iestatījumu saglabāšanas tas tiks pārdēvēts, tā nosaukumam pievienojot \".damaged\".",
      u"Tas nav izklājlapas fails (.xls vai .xlsx): %1",
      u"Tabula ir pārāk liela izklājlapai: %1",
      u"Darbgrāmata ir pārāk liela, lai to nolasītu: %1",
      u"Darbgrāmata ir pārāk liela, lai to nolasītu atvēlētajā laikā: %1",
      u"Darbgrāmata ir bojāta vai pārāk liela, lai to nolasītu: %1",
      u"Fails nav derīga %2 darbgrāmata: %1",
      u"Darbgrāmata ir aizsargāta ar paroli: %1",
      u"Failā nav nevienas darblapas: %1",
      u"Darbgrāmatas pirmo darblapu nevar nolasīt: %1",
      u"Darblapa ir pārāk liela, lai to nolasītu: %1",
      u"Darbgrāmatas pirmā darblapa ir bojāta: %1",
      u"Darbgrāmatas daļa %2 ir bojāta: %1",
      u"Darblapā ir vairāk rindu vai kolonnu, nekā var ietilpt lapā: %1",
      u"No .xls darbgrāmatas nevar nolasīt formulu vērtības; šīs šūnas tiek atstātas tukšas: %2 (%1). Ja "
      u"darbgrāmatu saglabā kā .xlsx, vērtības tiek saglabātas.",
      u"Formulu ierakstus, kas atrodas ārpus darblapas rindām un kolonnām, nevarēja nolasīt: %2 (%1).",
      u"Dažas šūnas tika mainītas, lai failu varētu nolasīt jebkura izklājlapu programma: %1",
      u"Teksti, kuros ir vairāk nekā %1 rakstzīmju, šūnās %2 tika saīsināti.",
      u"Bezgalīgi skaitļi un vērtības, kas nav skaitļi, šūnās %1 tika atstāti tukši.",
      u"%1 un vēl %2"}},
    {"Lithuanian",
     {u"Nustatymų failo nepavyko perskaityti, todėl naudojami numatytieji nustatymai: %1\nFailas išsaugomas: "
      u"prieš kitą kartą įrašant nustatymus jis bus pervardytas, prie jo pavadinimo pridedant \".damaged\".",
      u"Tai ne skaičiuoklės failas (.xls arba .xlsx): %1",
      u"Lentelė per didelė skaičiuoklei: %1",
      u"Darbaknygė per didelė, kad ją būtų galima perskaityti: %1",
      u"Darbaknygė per didelė, kad ją būtų galima perskaityti per skirtą laiką: %1",
      u"Darbaknygė sugadinta arba per didelė, kad ją būtų galima perskaityti: %1",
      u"Failas nėra tinkama %2 darbaknygė: %1",
      u"Darbaknygė apsaugota slaptažodžiu: %1",
      u"Faile nėra nė vieno darbalapio: %1",
      u"Pirmojo darbaknygės darbalapio negalima perskaityti: %1",
      u"Darbalapis per didelis, kad jį būtų galima perskaityti: %1",
      u"Pirmasis darbaknygės darbalapis sugadintas: %1",
      u"Darbaknygės dalis %2 sugadinta: %1",
      u"Darbalapyje yra daugiau eilučių ar stulpelių, nei gali tilpti lape: %1",
      u"Iš .xls darbaknygės negalima perskaityti formulių reikšmių; šie langeliai paliekami tušti: %2 (%1). "
      u"Įrašius darbaknygę kaip .xlsx, reikšmės išsaugomos.",
      u"Nepavyko perskaityti formulių įrašų, esančių už darbalapio eilučių ir stulpelių ribų: %2 (%1).",
      u"Kai kurie langeliai pakeisti, kad failą galėtų perskaityti bet kuri skaičiuoklės programa: %1",
      u"Tekstai, kuriuose daugiau nei %1 simbolių, langeliuose %2 buvo sutrumpinti.",
      u"Begaliniai skaičiai ir reikšmės, kurios nėra skaičiai, langeliuose %1 palikti tušti.",
      u"%1 ir dar %2"}},
    {"Norwegian",
     {u"Innstillingsfilen kunne ikke leses, så standardinnstillingene brukes: %1\nFilen beholdes: før "
      u"innstillingene lagres neste gang, får den nytt navn, med \".damaged\" lagt til i navnet.",
      u"Ikke en regnearkfil (.xls eller .xlsx): %1",
      u"Tabellen er for stor for et regneark: %1",
      u"Arbeidsboken er for stor til å leses: %1",
      u"Arbeidsboken er for stor til å leses innen tidsgrensen: %1",
      u"Arbeidsboken er skadet eller for stor til å leses: %1",
      u"Filen er ikke en gyldig arbeidsbok av typen %2: %1",
      u"Arbeidsboken er beskyttet med passord: %1",
      u"Filen inneholder ingen regneark: %1",
      u"Det første regnearket i arbeidsboken kan ikke leses: %1",
      u"Regnearket er for stort til å leses: %1",
      u"Det første regnearket i arbeidsboken er skadet: %1",
      u"Delen %2 av arbeidsboken er skadet: %1",
      u"Regnearket har flere rader eller kolonner enn et ark kan romme: %1",
      u"Verdiene til formler kan ikke leses fra en .xls-arbeidsbok; disse cellene blir stående tomme: %2 (%1). "
      u"Hvis arbeidsboken lagres som .xlsx, beholdes verdiene.",
      u"Formelposter som ligger utenfor regnearkets rader og kolonner, kunne ikke leses: %2 (%1).",
      u"Noen celler ble endret slik at filen kan leses av alle regnearkprogrammer: %1",
      u"Tekster lengre enn %1 tegn ble kuttet i cellene %2.",
      u"Uendelige tall og verdier som ikke er tall, ble stående tomme i cellene %1.",
      u"%1 og %2 til"}},
    {"Polish",
     {u"Nie udało się odczytać pliku ustawień, więc używane są ustawienia domyślne: %1\nPlik zostaje "
      u"zachowany: przed następnym zapisem ustawień jego nazwa zostanie zmieniona przez dodanie \".damaged\".",
      u"To nie jest plik arkusza kalkulacyjnego (.xls lub .xlsx): %1",
      u"Tabela jest zbyt duża dla arkusza kalkulacyjnego: %1",
      u"Skoroszyt jest zbyt duży, aby go odczytać: %1",
      u"Skoroszyt jest zbyt duży, aby odczytać go w wyznaczonym czasie: %1",
      u"Skoroszyt jest uszkodzony lub zbyt duży, aby go odczytać: %1",
      u"Plik nie jest prawidłowym skoroszytem %2: %1",
      u"Skoroszyt jest chroniony hasłem: %1",
      u"Plik nie zawiera żadnego arkusza: %1",
      u"Nie można odczytać pierwszego arkusza skoroszytu: %1",
      u"Arkusz jest zbyt duży, aby go odczytać: %1",
      u"Pierwszy arkusz skoroszytu jest uszkodzony: %1",
      u"Część %2 skoroszytu jest uszkodzona: %1",
      u"Arkusz ma więcej wierszy lub kolumn, niż może ich pomieścić arkusz: %1",
      u"Wartości formuł nie można odczytać ze skoroszytu .xls; te komórki pozostają puste: %2 (%1). "
      u"Zapisanie skoroszytu jako .xlsx pozwala je zachować.",
      u"Nie udało się odczytać rekordów formuł leżących poza wierszami i kolumnami arkusza: %2 (%1).",
      u"Niektóre komórki zostały zmienione, aby plik mógł odczytać każdy program do arkuszy kalkulacyjnych: %1",
      u"Teksty dłuższe niż %1 znaków zostały obcięte w komórkach %2.",
      u"Liczby nieskończone i wartości niebędące liczbami pozostawiono puste w komórkach %1.",
      u"%1 i jeszcze %2"}},
    {"Portuguese",
     {u"Não foi possível ler o arquivo de configurações, por isso são usadas as configurações padrão: %1\nO "
      u"arquivo é mantido: antes de as configurações serem salvas novamente, ele será renomeado, com "
      u"\".damaged\" acrescentado ao seu nome.",
      u"Não é um arquivo de planilha (.xls ou .xlsx): %1",
      u"A tabela é grande demais para uma planilha: %1",
      u"A pasta de trabalho é grande demais para ser lida: %1",
      u"A pasta de trabalho é grande demais para ser lida a tempo: %1",
      u"A pasta de trabalho está danificada ou é grande demais para ser lida: %1",
      u"O arquivo não é uma pasta de trabalho %2 válida: %1",
      u"A pasta de trabalho está protegida por senha: %1",
      u"O arquivo não contém nenhuma planilha: %1",
      u"A primeira planilha da pasta de trabalho não pode ser lida: %1",
      u"A planilha é grande demais para ser lida: %1",
      u"A primeira planilha da pasta de trabalho está danificada: %1",
      u"A parte %2 da pasta de trabalho está danificada: %1",
      u"A planilha tem mais linhas ou colunas do que uma planilha comporta: %1",
      u"Os valores de fórmulas não podem ser lidos de uma pasta de trabalho .xls; estas células ficam vazias: "
      u"%2 (%1). Se a pasta de trabalho for salva como .xlsx, os valores são mantidos.",
      u"Não foi possível ler os registros de fórmulas situados fora das linhas e colunas da planilha: %2 (%1).",
      u"Algumas células foram alteradas para que o arquivo possa ser lido por qualquer programa de planilhas: %1",
      u"Textos com mais de %1 caracteres foram cortados nas células %2.",
      u"Valores infinitos ou que não são números foram deixados vazios nas células %1.",
      u"%1 e mais %2"}},
    {"Romana",
     {u"Fișierul de setări nu a putut fi citit, așa că se folosesc setările implicite: %1\nFișierul este "
      u"păstrat: înainte de următoarea salvare a setărilor, va fi redenumit, adăugându-se \".damaged\" la "
      u"numele său.",
      u"Nu este un fișier de calcul tabelar (.xls sau .xlsx): %1",
      u"Tabelul este prea mare pentru o foaie de calcul: %1",
      u"Registrul de lucru este prea mare pentru a fi citit: %1",
      u"Registrul de lucru este prea mare pentru a fi citit la timp: %1",
      u"Registrul de lucru este deteriorat sau prea mare pentru a fi citit: %1",
      u"Fișierul nu este un registru de lucru %2 valid: %1",
      u"Registrul de lucru este protejat prin parolă: %1",
      u"Fișierul nu conține nicio foaie de lucru: %1",
      u"Prima foaie de lucru a registrului nu poate fi citită: %1",
      u"Foaia de lucru este prea mare pentru a fi citită: %1",
      u"Prima foaie de lucru a registrului este deteriorată: %1",
      u"Partea %2 a registrului de lucru este deteriorată: %1",
      u"Foaia de lucru are mai multe rânduri sau coloane decât poate cuprinde o foaie: %1",
      u"Valorile formulelor nu pot fi citite dintr-un registru de lucru .xls; aceste celule rămân goale: %2 "
      u"(%1). Salvarea registrului ca .xlsx le păstrează.",
      u"Înregistrările de formule aflate în afara rândurilor și coloanelor foii de lucru nu au putut fi "
      u"citite: %2 (%1).",
      u"Unele celule au fost modificate, astfel încât fișierul să poată fi citit de orice program de calcul "
      u"tabelar: %1",
      u"Textele mai lungi de %1 caractere au fost trunchiate în celulele %2.",
      u"Valorile infinite sau care nu sunt numere au fost lăsate goale în celulele %1.",
      u"%1 și încă %2"}},
    {"Russian",
     {u"Не удалось прочитать файл настроек, поэтому используются настройки по умолчанию: %1\nФайл "
      u"сохраняется: перед следующим сохранением настроек он будет переименован — к его имени добавится "
      u"\".damaged\".",
      u"Это не файл электронной таблицы (.xls или .xlsx): %1",
      u"Таблица слишком велика, чтобы поместиться в электронную таблицу: %1",
      u"Книга слишком велика, чтобы её прочитать: %1",
      u"Книга слишком велика, чтобы прочитать её за отведённое время: %1",
      u"Книга повреждена или слишком велика, чтобы её прочитать: %1",
      u"Файл не является допустимой книгой %2: %1",
      u"Книга защищена паролем: %1",
      u"В файле нет ни одного листа: %1",
      u"Не удаётся прочитать первый лист книги: %1",
      u"Лист слишком велик, чтобы его прочитать: %1",
      u"Первый лист книги повреждён: %1",
      u"Часть книги %2 повреждена: %1",
      u"На листе больше строк или столбцов, чем может вместить лист: %1",
      u"Значения формул нельзя прочитать из книги .xls; эти ячейки остаются пустыми: %2 (%1). При сохранении "
      u"книги в формате .xlsx значения сохраняются.",
      u"Не удалось прочитать записи формул, находящиеся за пределами строк и столбцов листа: %2 (%1).",
      u"Некоторые ячейки изменены, чтобы файл могла прочитать любая программа для работы с электронными "
      u"таблицами: %1",
      u"Тексты длиннее %1 символов обрезаны в ячейках %2.",
      u"Бесконечные числа и значения, не являющиеся числами, оставлены пустыми в ячейках %1.",
      u"%1 и ещё %2"}},
    {"Slovak",
     {u"Súbor nastavení sa nepodarilo prečítať, preto sa používajú predvolené nastavenia: %1\nSúbor sa "
      u"zachová: pred ďalším uložením nastavení sa premenuje a k jeho názvu sa pridá \".damaged\".",
      u"Nie je to tabuľkový súbor (.xls alebo .xlsx): %1",
      u"Tabuľka je pre tabuľkový súbor príliš veľká: %1",
      u"Zošit je príliš veľký na prečítanie: %1",
      u"Zošit je príliš veľký na to, aby sa dal prečítať v primeranom čase: %1",
      u"Zošit je poškodený alebo príliš veľký na prečítanie: %1",
      u"Súbor nie je platný zošit %2: %1",
      u"Zošit je chránený heslom: %1",
      u"Súbor neobsahuje žiadny hárok: %1",
      u"Prvý hárok zošita nemožno prečítať: %1",
      u"Hárok je príliš veľký na prečítanie: %1",
      u"Prvý hárok zošita je poškodený: %1",
      u"Časť %2 zošita je poškodená: %1",
      u"Hárok má viac riadkov alebo stĺpcov, než dokáže hárok pojať: %1",
      u"Hodnoty vzorcov nemožno prečítať zo zošita .xls; tieto bunky zostávajú prázdne: %2 (%1). Uložením "
      u"zošita ako .xlsx sa zachovajú.",
      u"Záznamy vzorcov, ktoré ležia mimo riadkov a stĺpcov hárka, sa nepodarilo prečítať: %2 (%1).",
      u"Niektoré bunky boli zmenené, aby súbor dokázal prečítať každý tabuľkový procesor: %1",
      u"Texty dlhšie ako %1 znakov boli v bunkách %2 skrátené.",
      u"Čísla, ktoré sú nekonečné alebo nie sú číslom, zostali v bunkách %1 prázdne.",
      u"%1 a ďalších %2"}},
    {"Slovenian",
     {u"Datoteke z nastavitvami ni bilo mogoče prebrati, zato se uporabljajo privzete nastavitve: %1\n"
      u"Datoteka se ohrani: pred naslednjim shranjevanjem nastavitev se preimenuje, njenemu imenu pa se doda "
      u"\".damaged\".",
      u"To ni datoteka preglednice (.xls ali .xlsx): %1",
      u"Tabela je prevelika za preglednico: %1",
      u"Delovni zvezek je prevelik za branje: %1",
      u"Delovni zvezek je prevelik, da bi ga bilo mogoče pravočasno prebrati: %1",
      u"Delovni zvezek je poškodovan ali prevelik za branje: %1",
      u"Datoteka ni veljaven delovni zvezek %2: %1",
      u"Delovni zvezek je zaščiten z geslom: %1",
      u"Datoteka ne vsebuje nobenega delovnega lista: %1",
      u"Prvega delovnega lista v delovnem zvezku ni mogoče prebrati: %1",
      u"Delovni list je prevelik za branje: %1",
      u"Prvi delovni list v delovnem zvezku je poškodovan: %1",
      u"Del %2 delovnega zvezka je poškodovan: %1",
      u"Delovni list ima več vrstic ali stolpcev, kot jih lahko vsebuje list: %1",
      u"Vrednosti formul ni mogoče prebrati iz delovnega zvezka .xls; te celice ostanejo prazne: %2 (%1). Če "
      u"delovni zvezek shranite kot .xlsx, se ohranijo.",
      u"Zapisov formul, ki ležijo zunaj vrstic in stolpcev delovnega lista, ni bilo mogoče prebrati: %2 (%1).",
      u"Nekatere celice so bile spremenjene, da lahko datoteko prebere vsak program za preglednice: %1",
      u"Besedila, daljša od %1 znakov, so bila v celicah %2 skrajšana.",
      u"Števila, ki so neskončna ali niso število, so v celicah %1 ostala prazna.",
      u"%1 in še %2"}},
    {"Spanish",
     {u"No se pudo leer el archivo de ajustes, así que se usan los ajustes predeterminados: %1\nEl archivo se "
      u"conserva: antes de la próxima vez que se guarden los ajustes se le cambia el nombre, añadiéndole "
      u"\".damaged\".",
      u"No es un archivo de hoja de cálculo (.xls o .xlsx): %1",
      u"La tabla es demasiado grande para una hoja de cálculo: %1",
      u"El libro es demasiado grande para leerlo: %1",
      u"El libro es demasiado grande para leerlo a tiempo: %1",
      u"El libro está dañado o es demasiado grande para leerlo: %1",
      u"El archivo no es un libro %2 válido: %1",
      u"El libro está protegido con contraseña: %1",
      u"El archivo no contiene ninguna hoja de cálculo: %1",
      u"No se puede leer la primera hoja del libro: %1",
      u"La hoja es demasiado grande para leerla: %1",
      u"La primera hoja del libro está dañada: %1",
      u"La parte %2 del libro está dañada: %1",
      u"La hoja tiene más filas o columnas de las que puede contener una hoja: %1",
      u"Los valores de las fórmulas no se pueden leer de un libro .xls; estas celdas se dejan vacías: %2 (%1). "
      u"Si guarda el libro como .xlsx, se conservan.",
      u"No se pudieron leer los registros de fórmulas que quedan fuera de las filas y columnas de la hoja: "
      u"%2 (%1).",
      u"Se cambiaron algunas celdas para que cualquier programa de hojas de cálculo pueda leer el archivo: %1",
      u"Los textos de más de %1 caracteres se recortaron en las celdas %2.",
      u"Los números infinitos o que no son un número se dejaron vacíos en las celdas %1.",
      u"%1 y %2 más"}},
    {"Swedish",
     {u"Inställningsfilen kunde inte läsas, så standardinställningarna används: %1\nFilen behålls: innan "
      u"inställningarna sparas nästa gång byter den namn, med \".damaged\" tillagt i namnet.",
      u"Ingen kalkylbladsfil (.xls eller .xlsx): %1",
      u"Tabellen är för stor för ett kalkylblad: %1",
      u"Arbetsboken är för stor för att läsas: %1",
      u"Arbetsboken är för stor för att läsas i tid: %1",
      u"Arbetsboken är skadad eller för stor för att läsas: %1",
      u"Filen är ingen giltig %2-arbetsbok: %1",
      u"Arbetsboken är skyddad med ett lösenord: %1",
      u"Filen innehåller inget kalkylblad: %1",
      u"Arbetsbokens första kalkylblad kan inte läsas: %1",
      u"Kalkylbladet är för stort för att läsas: %1",
      u"Arbetsbokens första kalkylblad är skadat: %1",
      u"Arbetsbokens del %2 är skadad: %1",
      u"Kalkylbladet har fler rader eller kolumner än ett blad kan rymma: %1",
      u"Formlernas värden kan inte läsas från en .xls-arbetsbok; de här cellerna lämnas tomma: %2 (%1). Om "
      u"arbetsboken sparas som .xlsx behålls de.",
      u"Formelposter som ligger utanför kalkylbladets rader och kolumner kunde inte läsas: %2 (%1).",
      u"Vissa celler ändrades så att filen kan läsas av alla kalkylprogram: %1",
      u"Texter längre än %1 tecken kortades av i cellerna %2.",
      u"Tal som är oändliga eller inte är ett tal lämnades tomma i cellerna %1.",
      u"%1 och %2 till"}},
    {"Turkish",
     {u"Ayarlar dosyası okunamadı, bu yüzden varsayılan ayarlar kullanılıyor: %1\nDosya korunur: ayarlar bir "
      u"sonraki kez kaydedilmeden önce adına \".damaged\" eklenerek yeniden adlandırılır.",
      u"Bir hesap tablosu dosyası (.xls veya .xlsx) değil: %1",
      u"Tablo, bir hesap tablosu için çok büyük: %1",
      u"Çalışma kitabı okunamayacak kadar büyük: %1",
      u"Çalışma kitabı zamanında okunamayacak kadar büyük: %1",
      u"Çalışma kitabı hasarlı veya okunamayacak kadar büyük: %1",
      u"Dosya geçerli bir %2 çalışma kitabı değil: %1",
      u"Çalışma kitabı parolayla korunuyor: %1",
      u"Dosyada hiç çalışma sayfası yok: %1",
      u"Çalışma kitabının ilk çalışma sayfası okunamıyor: %1",
      u"Çalışma sayfası okunamayacak kadar büyük: %1",
      u"Çalışma kitabının ilk çalışma sayfası hasarlı: %1",
      u"Çalışma kitabının %2 bölümü hasarlı: %1",
      u"Çalışma sayfasında, bir sayfanın alabileceğinden daha fazla satır veya sütun var: %1",
      u".xls çalışma kitabından formüllerin değerleri okunamaz; bu hücreler boş bırakılır: %2 (%1). Çalışma "
      u"kitabını .xlsx olarak kaydetmek bunları korur.",
      u"Çalışma sayfasının satır ve sütunlarının dışında kalan formül kayıtları okunamadı: %2 (%1).",
      u"Dosyanın her hesap tablosu programı tarafından okunabilmesi için bazı hücreler değiştirildi: %1",
      u"%1 karakterden uzun metinler %2 hücrelerinde kısaltıldı.",
      u"Sonsuz olan veya geçerli bir sayı olmayan değerler %1 hücrelerinde boş bırakıldı.",
      u"%1 ve %2 tane daha"}},
    {"Ukrainian",
     {u"Не вдалося прочитати файл налаштувань, тому використовуються налаштування за замовчуванням: %1\n"
      u"Файл зберігається: перед наступним збереженням налаштувань його буде перейменовано, додавши до імені "
      u"\".damaged\".",
      u"Це не файл електронної таблиці (.xls або .xlsx): %1",
      u"Таблиця завелика для файлу електронної таблиці: %1",
      u"Книга завелика для читання: %1",
      u"Книга завелика, щоб її вчасно прочитати: %1",
      u"Книгу пошкоджено, або вона завелика для читання: %1",
      u"Файл не є дійсною книгою %2: %1",
      u"Книгу захищено паролем: %1",
      u"Файл не містить жодного аркуша: %1",
      u"Перший аркуш книги неможливо прочитати: %1",
      u"Аркуш завеликий для читання: %1",
      u"Перший аркуш книги пошкоджено: %1",
      u"Частину %2 книги пошкоджено: %1",
      u"Аркуш має більше рядків або стовпців, ніж може вмістити аркуш: %1",
      u"Значення формул неможливо прочитати з книги .xls; ці клітинки залишено порожніми: %2 (%1). Якщо "
      u"зберегти книгу як .xlsx, вони збережуться.",
      u"Не вдалося прочитати записи формул, що лежать поза рядками та стовпцями аркуша: %2 (%1).",
      u"Деякі клітинки змінено, щоб файл могла прочитати будь-яка програма електронних таблиць: %1",
      u"Тексти, довші за %1 символів, обрізано в клітинках %2.",
      u"Числа, що є нескінченними або не є числом, залишено порожніми в клітинках %1.",
      u"%1 і ще %2"}},
    {"Chinese",
     {u"无法读取设置文件，因此使用默认设置：%1\n该文件会被保留：下次保存设置前，会在其名称后加上“.damaged”进行重命名。",
      u"不是电子表格文件（.xls 或 .xlsx）：%1",
      u"表格太大，电子表格无法容纳：%1",
      u"工作簿太大，无法读取：%1",
      u"工作簿太大，无法在限定时间内读取：%1",
      u"工作簿已损坏或太大，无法读取：%1",
      u"该文件不是有效的 %2 工作簿：%1",
      u"工作簿受密码保护：%1",
      u"该文件不包含任何工作表：%1",
      u"无法读取工作簿的第一个工作表：%1",
      u"工作表太大，无法读取：%1",
      u"工作簿的第一个工作表已损坏：%1",
      u"工作簿的组成部分 %2 已损坏：%1",
      u"工作表的行数或列数超出了工作表所能容纳的范围：%1",
      u"无法从 .xls 工作簿中读取公式的值；这些单元格留空：%2（%1）。将工作簿另存为 .xlsx 可保留这些值。",
      u"位于工作表行列范围之外的公式记录无法读取：%2（%1）。",
      u"已更改部分单元格，以便任何电子表格程序都能读取该文件：%1",
      u"单元格 %2 中超过 %1 个字符的文本已被截断。",
      u"单元格 %1 中无穷大或非数字的数值已留空。",
      u"%1 及另外 %2 个"}},
};

} // namespace

// Builds the group from the slot list and the rows defined above. Both are given as template
// arguments, so their sizes and contents are fixed when the program is built. The group sits
// outside the anonymous namespace so that other files can reach it.
const OwnTextGroup kOwnTextsLayer = makeOwnTextGroup<kLayerSlots, kLayerRows>();

// Each text is converted to UTF-8 during the call and handed over as a value, not as the slot
// itself. A later change to a slot therefore reaches the layer only when this function runs again.
// The CannotSave text is the program's own txtCannotSaveTheFile with " %1" added, so a slot
// reading T reaches the layer as T followed by a space and %1.
void handOverLayerTexts()
{
    // One call per entry of kHandedOver. Passing kTextSlotCapacity gives slotText the full length
    // of each array. Together with the two calls below, this sets every layer id once, as
    // everyTextHandedOverOnce demands.
    for (const HandedOver& h : kHandedOver)
        platform::setLayerText(h.id, platform::utf16ToUtf8(slotText(h.slot.slot, kTextSlotCapacity)));
    // Two are worded by texts the program already has.
    platform::setLayerText(platform::LayerText::CannotSave,
                           platform::utf16ToUtf8(slotText(txtCannotSaveTheFile, kTextSlotCapacity)) + " %1");
    // Unlike CannotSave, ownTxtCannotOpenTheFile goes over unchanged, with nothing added after it.
    platform::setLayerText(platform::LayerText::CannotOpen,
                           platform::utf16ToUtf8(slotText(ownTxtCannotOpenTheFile, kTextSlotCapacity)));
}
