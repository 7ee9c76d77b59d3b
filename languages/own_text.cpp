/*
 * Defines the general group's text slots, which are fixed-size char16_t buffers, together with a
 * table giving each slot's text in each language, and builds one OwnTextGroup from the two. That
 * group and the groups from the other own_text headers are gathered into kGroups, which
 * ownTextGroups hands out as a read-only span. LoadOwnTexts walks every entry of every group in
 * that order. For each entry it takes the text for the requested language, or the "English" text
 * when the group returns none, and writes it into the entry's slot through setSlotText. It calls
 * handOverLayerTexts once, after all the slots are written. The slots are globals, so they keep
 * the last loaded language until LoadOwnTexts runs again.
 */
#include "languages/own_text.h"
#include "languages/own_text_accept.h"
#include "languages/own_text_journal.h"
#include "languages/own_text_record.h"
#include "languages/own_text_about.h"
#include "languages/own_text_plans.h"
#include "languages/own_text_printing.h"
#include "languages/own_text_statistics.h"
#include "languages/own_text_opened_files.h"
#include "languages/own_text_unreachable.h"
#include "languages/own_text_save_offers.h"
#include "languages/own_text_write_failures.h"
#include "languages/own_text_not_writable.h"
#include "languages/own_text_links.h"
#include "languages/own_text_closing.h"
#include "languages/own_text_foreign_journal.h"
#include "languages/own_text_in_place.h"
#include "languages/own_text_set_id.h"
#include "languages/own_text_kept_save.h"
#include "languages/own_text_kept_demand.h"
#include "languages/own_text_kept_stock.h"
#include "languages/own_text_kept_others.h"
#include "languages/own_text_ways_on.h"
#include "languages/own_text_catalog_refusals.h"

#include "languages/own_text_catalogs.h"

#include "languages/own_text_saves.h"
#include "languages/own_text_numbers.h"
#include "languages/own_text_paste.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_read_changes.h"
#include "languages/own_text_read_texts.h"
#include "languages/own_text_file_details.h"
#include "languages/own_text_file_messages.h"
#include "languages/own_text_layer.h"
#include "languages/own_text_windows.h"
#include "languages/slot_text.h"

#include <cstring>
#include <iterator>

// Each slot is a global buffer of kTextSlotCapacity char16_t that LoadOwnTexts rewrites on every
// call. With static storage, it is zero-filled until the first call.
char16_t ownTxtCancel[kTextSlotCapacity];
char16_t ownTxtExcelFile[kTextSlotCapacity];
char16_t ownTxtWordFile[kTextSlotCapacity];
// No row's text for this slot carries a % marker.
char16_t ownTxtSaveMappedDemand[kTextSlotCapacity];
// Every row's text carries %1 and a paragraph break "\n\n" before its closing question, so a
// translation must keep both.
char16_t ownTxtKeepMappedStockCopy[kTextSlotCapacity];
// Every row carries both %1 and %2. In the English row they are two file names.
char16_t ownTxtDefectsOnlyInStockFile[kTextSlotCapacity];
// The only slot whose texts carry three markers, %1, %2 and %3. Every row keeps all three, even
// where the word order changes, as in the Hungarian "%1. sor".
char16_t ownTxtImportCellPlace[kTextSlotCapacity];
// Every row keeps %1 and %2.
char16_t ownTxtImportNoSizeColumn[kTextSlotCapacity];
// Every row keeps %1 and %2 and one "\n\n" paragraph break. In some rows the break splits a
// sentence's subject from its verb, so it is part of the text, not layout.
char16_t ownTxtStockReadFromStockFileNotCopy[kTextSlotCapacity];
// Every row keeps %1 and %2.
char16_t ownTxtStockFileKeptAs[kTextSlotCapacity];
// No markers. Each row ends in a colon (a full-width one in the Chinese row), so the text reads as
// a lead-in to whatever follows it.
char16_t ownTxtUnreadStoredSizes[kTextSlotCapacity];
// A short "%1 (… %2)" form in every row. The Chinese row uses full-width brackets.
char16_t ownTxtUnreadStoredSizeNow[kTextSlotCapacity];
// Only %1.
char16_t ownTxtImportRowsNotRecords[kTextSlotCapacity];
// Both markers, with a "\n" after %1 and %2 in quotes. Most rows escape the quotes as \"; the
// Chinese row uses typographic quotes instead.
char16_t ownTxtStockFileNotRead[kTextSlotCapacity];
// Only %1.
char16_t ownTxtOlderStockFileNotRead[kTextSlotCapacity];
// Both markers, with a "\n" after %1 and %2 in quotes, as in ownTxtStockFileNotRead.
char16_t ownTxtCatalogNotRead[kTextSlotCapacity];

namespace {

// Pairs each slot's name, as a string, with the buffer it names. The names match the variable
// names one for one. makeOwnTextGroup takes this array as a template argument, so it must stay
// constexpr at namespace scope.
constexpr OwnTextSlot kGeneralSlots[] = {
    {"ownTxtCancel", ownTxtCancel},
    {"ownTxtExcelFile", ownTxtExcelFile},
    {"ownTxtWordFile", ownTxtWordFile},
    {"ownTxtSaveMappedDemand", ownTxtSaveMappedDemand},
    {"ownTxtKeepMappedStockCopy", ownTxtKeepMappedStockCopy},
    {"ownTxtDefectsOnlyInStockFile", ownTxtDefectsOnlyInStockFile},
    {"ownTxtImportCellPlace", ownTxtImportCellPlace},
    {"ownTxtImportNoSizeColumn", ownTxtImportNoSizeColumn},
    {"ownTxtStockReadFromStockFileNotCopy", ownTxtStockReadFromStockFileNotCopy},
    {"ownTxtStockFileKeptAs", ownTxtStockFileKeptAs},
    {"ownTxtUnreadStoredSizes", ownTxtUnreadStoredSizes},
    {"ownTxtUnreadStoredSizeNow", ownTxtUnreadStoredSizeNow},
    {"ownTxtImportRowsNotRecords", ownTxtImportRowsNotRecords},
    {"ownTxtStockFileNotRead", ownTxtStockFileNotRead},
    {"ownTxtOlderStockFileNotRead", ownTxtOlderStockFileNotRead},
    {"ownTxtCatalogNotRead", ownTxtCatalogNotRead},
};

// One row per language, headed by the name LoadOwnTexts receives; the rows are in the order of
// kOwnTextLanguages. Each row names its slots explicitly and, in every row here, lists them in
// kGeneralSlots order. Its size comes from std::size(kGeneralSlots), so adding a slot there
// changes what every row holds. Long texts are split into adjacent u"" literals that the compiler
// joins into one. A new language needs a row here, with every % marker that the slot's other rows
// carry.
constexpr OwnTextRow<std::size(kGeneralSlots)> kGeneralRows[] = {
    {"Afrikaans",
     {{ownTxtCancel, u"Kanselleer"}, {ownTxtExcelFile, u"Excel-lêer"}, {ownTxtWordFile, u"Word-lêer"},
      {ownTxtSaveMappedDemand, u"Stoor die bestelling in hierdie program se uitleg (geen opskrifry nie, sy eie kolomme)"},
      {ownTxtKeepMappedStockCopy, u"%1 is deur die kolomtoewysing gelees. Elke keer as die voorraad gestoor word, sal dit weer in hierdie "
      u"program se uitleg geskryf word (geen opskrifry nie, sy eie kolomme en hul volgorde).\n\n"
      u"Hou hierdie lêer saam met die voorraad bygewerk?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 hou die voorraad sonder die defekte van sy plate: sigblad- en tekslêers het geen plek daarvoor nie. "
      u"Die defekte word slegs in die voorraadlêer %2 bewaar."},
      {ownTxtImportCellPlace, u"Ry %1, kolom %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Geen kolom het die opskrif %1 of %2 nie: kies die veld van elke kolom in die opskrifry en druk dan weer OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Die voorraad word gelees uit die voorraadlêer %1, wat alles bewaar, defekte ingesluit.\n\nSy kopie "
      u"%2 word nie meer geskryf wanneer die voorraad gestoor word nie. As daardie lêer in 'n ander program "
      u"verander is, laai dit weer om daaraan te werk."},
      {ownTxtStockFileKeptAs, u"Die voorraadlêer %1 word as %2 bewaar; die voorraad word in sy plek gestoor."},
      {ownTxtUnreadStoredSizes, u"Sommige gestoorde instellings kon nie as getalle gelees word nie, dus behou hulle hul verstekwaardes:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nou %2)"},
      {ownTxtImportRowsNotRecords, u"Die ingevoerde rye kon nie in rekords omgesit word nie: %1"},
      {ownTxtStockFileNotRead, u"Die voorraadlêer kon nie gelees word nie: %1\nDit bly soos dit is en sal as \"%2\" opsy "
      u"gesit word voordat die voorraad gestoor word."},
      {ownTxtOlderStockFileNotRead, u"Die ouer voorraadlêer kon nie gelees word nie: %1"},
      {ownTxtCatalogNotRead, u"Die katalogus kon nie gelees word nie: %1\n"
      u"Die katalogus begin leeg. Die lêer word bewaar: dit word as \"%2\" opsy gesit voordat die katalogus gestoor word."}}},
    {"Albanian",
     {{ownTxtCancel, u"Anulo"}, {ownTxtExcelFile, u"Skedar Excel"}, {ownTxtWordFile, u"Skedar Word"},
      {ownTxtSaveMappedDemand, u"Ruaj porosinë në formatin e këtij programi (pa rresht titujsh, me kolonat e veta)"},
      {ownTxtKeepMappedStockCopy, u"%1 u lexua përmes caktimit të kolonave. Çdo ruajtje e magazinës do ta shkruante përsëri në formatin e "
      u"këtij programi (pa rresht titujsh, me kolonat e veta dhe renditjen e tyre).\n\n"
      u"Ta mbaj këtë skedar të përditësuar me magazinën?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 e mban magazinën pa defektet e fletëve të saj: skedarët e tabelave dhe të tekstit nuk kanë vend për "
      u"to. Defektet ruhen vetëm në skedarin e magazinës %2."},
      {ownTxtImportCellPlace, u"Rreshti %1, kolona %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Asnjë kolonë nuk ka titullin %1 ose %2: zgjidhni fushën e çdo kolone në rreshtin e titujve, pastaj "
      u"shtypni përsëri OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Magazina lexohet nga skedari i magazinës %1, i cili e mban të gjithën, përfshirë defektet.\n\nKopja "
      u"e saj %2 nuk shkruhet më kur ruhet magazina. Nëse ai skedar është ndryshuar në një program tjetër, "
      u"ngarkojeni përsëri për të punuar me të."},
      {ownTxtStockFileKeptAs, u"Skedari i magazinës %1 ruhet si %2; magazina ruhet në vend të tij."},
      {ownTxtUnreadStoredSizes, u"Disa cilësime të ruajtura nuk u lexuan dot si numra, ndaj mbajnë vlerat e tyre të paracaktuara:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (tani %2)"},
      {ownTxtImportRowsNotRecords, u"Rreshtat e importuar nuk u kthyen dot në regjistrime: %1"},
      {ownTxtStockFileNotRead, u"Skedari i magazinës nuk u lexua dot: %1\nAi mbahet siç është dhe do të vendoset mënjanë si "
      u"\"%2\" para se të ruhet magazina."},
      {ownTxtOlderStockFileNotRead, u"Skedari më i vjetër i magazinës nuk u lexua dot: %1"},
      {ownTxtCatalogNotRead, u"Katalogu nuk u lexua dot: %1\n"
      u"Katalogu fillon bosh. Skedari ruhet: ai vihet mënjanë si \"%2\" para se të ruhet katalogu."}}},
    {"Bulgarian",
     {{ownTxtCancel, u"Отказ"}, {ownTxtExcelFile, u"Файл Excel"}, {ownTxtWordFile, u"Файл Word"},
      {ownTxtSaveMappedDemand, u"Запис на поръчката във формата на тази програма (без заглавен ред, със собствените ѝ колони)"},
      {ownTxtKeepMappedStockCopy, u"%1 е прочетен чрез съпоставянето на колоните. Всеки запис на склада ще го записва отново във формата на "
      u"тази програма (без заглавен ред, със собствените ѝ колони и техния ред).\n\n"
      u"Да се обновява ли този файл заедно със склада?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 съдържа склада без дефектите на листовете: файловете с таблици и текст нямат място за тях. "
      u"Дефектите се пазят само във файла на склада %2."},
      {ownTxtImportCellPlace, u"Ред %1, колона %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Няма колона със заглавие %1 или %2: изберете полето на всяка колона в заглавния ред и натиснете отново "
      u"OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Складът се чете от файла на склада %1, който го пази изцяло, включително дефектите.\n\nНеговото "
      u"копие %2 вече не се записва при запис на склада. Ако този файл е бил променен в друга програма, "
      u"заредете го отново, за да работите с него."},
      {ownTxtStockFileKeptAs, u"Файлът на склада %1 се запазва като %2; складът се записва на негово място."},
      {ownTxtUnreadStoredSizes, u"Някои запазени настройки не можаха да бъдат прочетени като числа, затова запазват стойностите си по "
      u"подразбиране:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (сега %2)"},
      {ownTxtImportRowsNotRecords, u"Импортираните редове не можаха да бъдат превърнати в записи: %1"},
      {ownTxtStockFileNotRead, u"Файлът на склада не можа да бъде прочетен: %1\nТой остава такъв, какъвто е, и ще бъде отделен като "
      u"\"%2\", преди складът да бъде записан."},
      {ownTxtOlderStockFileNotRead, u"По-старият файл на склада не можа да бъде прочетен: %1"},
      {ownTxtCatalogNotRead, u"Каталогът не можа да бъде прочетен: %1\n"
      u"Каталогът започва празен. Файлът се запазва: той се премества настрана като \"%2\", преди каталогът да бъде записан."}}},
    {"Croatian",
     {{ownTxtCancel, u"Odustani"}, {ownTxtExcelFile, u"Excel datoteka"}, {ownTxtWordFile, u"Word datoteka"},
      {ownTxtSaveMappedDemand, u"Spremi narudžbu u obliku ovog programa (bez retka naslova, s vlastitim stupcima)"},
      {ownTxtKeepMappedStockCopy, u"%1 je učitana preko pridruživanja stupaca. Svako spremanje skladišta ponovno bi je zapisalo u obliku "
      u"ovog programa (bez retka naslova, s vlastitim stupcima i njihovim redoslijedom).\n\n"
      u"Ažurirati ovu datoteku zajedno sa skladištem?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 sadrži skladište bez grešaka njegovih ploča: tablične i tekstne datoteke nemaju mjesta za njih. "
      u"Greške se čuvaju samo u datoteci skladišta %2."},
      {ownTxtImportCellPlace, u"Redak %1, stupac %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Nijedan stupac nema naslov %1 ili %2: odaberite polje svakog stupca u retku naslova, zatim ponovno "
      u"pritisnite OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Skladište se čita iz datoteke skladišta %1, koja ga čuva cijelo, uključujući greške.\n\nNjegova "
      u"kopija %2 više se ne zapisuje pri spremanju skladišta. Ako je ta datoteka promijenjena u drugom "
      u"programu, ponovno je učitajte da biste radili s njom."},
      {ownTxtStockFileKeptAs, u"Datoteka skladišta %1 čuva se kao %2; skladište se sprema na njezino mjesto."},
      {ownTxtUnreadStoredSizes, u"Neke spremljene postavke nije bilo moguće pročitati kao brojeve, pa zadržavaju zadane vrijednosti:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (sada %2)"},
      {ownTxtImportRowsNotRecords, u"Od uvezenih redaka nije bilo moguće napraviti zapise: %1"},
      {ownTxtStockFileNotRead, u"Datoteku skladišta nije bilo moguće pročitati: %1\nOstaje kakva jest i bit će odložena kao "
      u"\"%2\" prije spremanja skladišta."},
      {ownTxtOlderStockFileNotRead, u"Stariju datoteku skladišta nije bilo moguće pročitati: %1"},
      {ownTxtCatalogNotRead, u"Katalog nije bilo moguće pročitati: %1\n"
      u"Katalog počinje prazan. Datoteka se čuva: sprema se na stranu kao \"%2\" prije spremanja kataloga."}}},
    {"Czech",
     {{ownTxtCancel, u"Zrušit"}, {ownTxtExcelFile, u"Soubor Excel"}, {ownTxtWordFile, u"Soubor Word"},
      {ownTxtSaveMappedDemand, u"Uložit zakázku ve formátu tohoto programu (bez řádku nadpisů, s vlastními sloupci)"},
      {ownTxtKeepMappedStockCopy, u"%1 byl načten přes přiřazení sloupců. Každé uložení skladu by jej znovu zapsalo ve formátu tohoto "
      u"programu (bez řádku nadpisů, s vlastními sloupci a jejich pořadím).\n\n"
      u"Udržovat tento soubor aktuální se skladem?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 obsahuje sklad bez vad jeho desek: tabulkové a textové soubory pro ně nemají místo. Vady jsou "
      u"uloženy pouze v souboru skladu %2."},
      {ownTxtImportCellPlace, u"Řádek %1, sloupec %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Žádný sloupec nemá nadpis %1 ani %2: v řádku nadpisů zvolte pole každého sloupce a pak znovu "
      u"stiskněte OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Sklad se načítá ze souboru skladu %1, který jej uchovává celý včetně vad.\n\nJeho kopie %2 se při "
      u"ukládání skladu již nezapisuje. Pokud byl tento soubor změněn v jiném programu, načtěte jej znovu, "
      u"abyste s ním mohli pracovat."},
      {ownTxtStockFileKeptAs, u"Soubor skladu %1 je uchován jako %2; sklad se uloží na jeho místo."},
      {ownTxtUnreadStoredSizes, u"Některá uložená nastavení nebylo možné načíst jako čísla, proto si ponechávají výchozí hodnoty:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nyní %2)"},
      {ownTxtImportRowsNotRecords, u"Z importovaných řádků nebylo možné vytvořit záznamy: %1"},
      {ownTxtStockFileNotRead, u"Soubor skladu nelze načíst: %1\nZůstává, jak je, a před uložením skladu bude odložen jako "
      u"\"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Starší soubor skladu nelze načíst: %1"},
      {ownTxtCatalogNotRead, u"Katalog nelze načíst: %1\n"
      u"Katalog začíná prázdný. Soubor se uchová: před uložením katalogu se odloží jako \"%2\"."}}},
    {"Danish",
     {{ownTxtCancel, u"Annullér"}, {ownTxtExcelFile, u"Excel-fil"}, {ownTxtWordFile, u"Word-fil"},
      {ownTxtSaveMappedDemand, u"Gem ordren i dette programs format (ingen overskriftsrække, egne kolonner)"},
      {ownTxtKeepMappedStockCopy, u"%1 blev læst via kolonnetildelingen. Hver gemning af lageret ville skrive den igen i dette programs "
      u"format (ingen overskriftsrække, egne kolonner og deres rækkefølge).\n\n"
      u"Skal denne fil holdes opdateret med lageret?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 indeholder lageret uden pladernes fejl: regneark og tekstfiler har ikke plads til dem. Fejlene "
      u"gemmes kun i lagerfilen %2."},
      {ownTxtImportCellPlace, u"Række %1, kolonne %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ingen kolonne har overskriften %1 eller %2: vælg feltet for hver kolonne i overskriftsrækken, og tryk "
      u"derefter på OK igen."},
      {ownTxtStockReadFromStockFileNotCopy, u"Lageret læses fra lagerfilen %1, som rummer det hele, fejl medregnet.\n\nDens kopi %2 skrives ikke "
      u"længere, når lageret gemmes. Hvis den fil er ændret i et andet program, skal du indlæse den igen for "
      u"at arbejde med den."},
      {ownTxtStockFileKeptAs, u"Lagerfilen %1 gemmes som %2; lageret gemmes i dens sted."},
      {ownTxtUnreadStoredSizes, u"Nogle gemte indstillinger kunne ikke læses som tal, så de beholder deres standardværdier:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nu %2)"},
      {ownTxtImportRowsNotRecords, u"De importerede rækker kunne ikke laves om til poster: %1"},
      {ownTxtStockFileNotRead, u"Lagerfilen kunne ikke læses: %1\nDen bevares, som den er, og lægges til side som \"%2\", før "
      u"lageret gemmes."},
      {ownTxtOlderStockFileNotRead, u"Den ældre lagerfil kunne ikke læses: %1"},
      {ownTxtCatalogNotRead, u"Kataloget kunne ikke læses: %1\n"
      u"Kataloget starter tomt. Filen bevares: den lægges til side som \"%2\", før kataloget gemmes."}}},
    {"Dutch",
     {{ownTxtCancel, u"Annuleren"}, {ownTxtExcelFile, u"Excel-bestand"}, {ownTxtWordFile, u"Word-bestand"},
      {ownTxtSaveMappedDemand, u"Zaaglijst opslaan in de indeling van dit programma (geen kopregel, eigen kolommen)"},
      {ownTxtKeepMappedStockCopy, u"%1 is gelezen via de kolomtoewijzing. Bij elke keer opslaan van de voorraad zou het opnieuw in de "
      u"indeling van dit programma worden geschreven (geen kopregel, eigen kolommen en hun volgorde).\n\n"
      u"Dit bestand bijgewerkt houden met de voorraad?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 bevat de voorraad zonder de defecten van de platen: spreadsheet- en tekstbestanden hebben daar geen "
      u"plaats voor. De defecten worden alleen bewaard in het voorraadbestand %2."},
      {ownTxtImportCellPlace, u"Rij %1, kolom %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Geen kolom heeft de kop %1 of %2: kies in de kopregel het veld van elke kolom en druk dan opnieuw op "
      u"OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"De voorraad wordt gelezen uit het voorraadbestand %1, dat alles bewaart, de defecten "
      u"inbegrepen.\n\nDe kopie %2 wordt niet meer geschreven wanneer de voorraad wordt opgeslagen. Als dat "
      u"bestand in een ander programma is gewijzigd, laad het dan opnieuw om ermee te werken."},
      {ownTxtStockFileKeptAs, u"Het voorraadbestand %1 wordt bewaard als %2; de voorraad wordt op zijn plaats opgeslagen."},
      {ownTxtUnreadStoredSizes, u"Sommige opgeslagen instellingen konden niet als getallen worden gelezen en houden daarom hun "
      u"standaardwaarden:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nu %2)"},
      {ownTxtImportRowsNotRecords, u"Van de geïmporteerde rijen konden geen records worden gemaakt: %1"},
      {ownTxtStockFileNotRead, u"Het voorraadbestand kon niet worden gelezen: %1\nHet blijft zoals het is en wordt als \"%2\" "
      u"opzijgezet voordat de voorraad wordt opgeslagen."},
      {ownTxtOlderStockFileNotRead, u"Het oudere voorraadbestand kon niet worden gelezen: %1"},
      {ownTxtCatalogNotRead, u"De catalogus kon niet worden gelezen: %1\n"
      u"De catalogus begint leeg. Het bestand blijft bewaard: het wordt als \"%2\" opzijgezet voordat de catalogus wordt opgeslagen."}}},
    {"English",
     {{ownTxtCancel, u"Cancel"}, {ownTxtExcelFile, u"Excel"}, {ownTxtWordFile, u"Word"}, {ownTxtSaveMappedDemand, u"Save the demand in this program's layout (no title row, its own columns)"},
      {ownTxtKeepMappedStockCopy, u"%1 was read through the column mapping. Every save of the stock would write it again in this program's "
      u"layout (no title row, its own columns and their order).\n\nKeep this file updated with the stock?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 holds the stock without the defects of its sheets: spreadsheet and text files have no place for "
      u"them. The defects are kept only in the stock file %2."},
      {ownTxtImportCellPlace, u"Row %1, column %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"No column is headed %1 or %2: choose the field of each column in the header row, then press OK again."},
      {ownTxtStockReadFromStockFileNotCopy, u"The stock is read from the stock file %1, which keeps all of it, defects included.\n\nIts copy %2 is "
      u"no longer written when the stock is saved. If that file was changed in another program, load it "
      u"again to work on it."},
      {ownTxtStockFileKeptAs, u"The stock file %1 is kept as %2; the stock is saved in its place."},
      {ownTxtUnreadStoredSizes, u"Some stored settings could not be read as numbers, so they keep their default values:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (now %2)"},
      {ownTxtImportRowsNotRecords, u"The imported rows could not be made into records: %1"},
      {ownTxtStockFileNotRead, u"The stock file could not be read: %1\nIt is kept as it is and will be set aside as \"%2\" "
      u"before the stock is saved."},
      {ownTxtOlderStockFileNotRead, u"The older stock file could not be read: %1"},
      {ownTxtCatalogNotRead, u"The catalog could not be read: %1\n"
      u"The catalog starts empty. The file is kept: it is set aside as \"%2\" before the catalog is saved."}}},
    {"Estonian",
     {{ownTxtCancel, u"Loobu"}, {ownTxtExcelFile, u"Exceli fail"}, {ownTxtWordFile, u"Wordi fail"},
      {ownTxtSaveMappedDemand, u"Salvesta tellimus selle programmi vormingus (ilma pealkirjareata, oma veergudega)"},
      {ownTxtKeepMappedStockCopy, u"%1 loeti veergude vastavuse kaudu. Iga lao salvestamine kirjutaks selle uuesti selle programmi "
      u"vormingus (ilma pealkirjareata, oma veergude ja nende järjekorraga).\n\n"
      u"Kas hoida see fail laoga ajakohasena?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 sisaldab ladu ilma plaatide defektideta: tabeli- ja tekstifailides pole neile kohta. Defektid "
      u"hoitakse ainult laofailis %2."},
      {ownTxtImportCellPlace, u"Rida %1, veerg %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ühegi veeru pealkiri pole %1 ega %2: valige pealkirjareal iga veeru väli ja vajutage uuesti OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Ladu loetakse laofailist %1, mis hoiab seda tervikuna, koos defektidega.\n\nSelle koopiat %2 lao "
      u"salvestamisel enam ei kirjutata. Kui seda faili muudeti mõnes teises programmis, laadige see uuesti, "
      u"et sellega töötada."},
      {ownTxtStockFileKeptAs, u"Laofail %1 jäetakse alles nimega %2; ladu salvestatakse selle asemele."},
      {ownTxtUnreadStoredSizes, u"Mõnda salvestatud sätet ei õnnestunud arvuna lugeda, seega jäävad neile vaikeväärtused:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nüüd %2)"},
      {ownTxtImportRowsNotRecords, u"Imporditud ridadest ei õnnestunud kirjeid teha: %1"},
      {ownTxtStockFileNotRead, u"Laofaili ei õnnestunud lugeda: %1\nSee jääb nii, nagu see on, ja pannakse enne lao salvestamist "
      u"kõrvale nimega \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Vanemat laofaili ei õnnestunud lugeda: %1"},
      {ownTxtCatalogNotRead, u"Kataloogi ei õnnestunud lugeda: %1\n"
      u"Kataloog algab tühjana. Fail jäetakse alles: enne kataloogi salvestamist pannakse see kõrvale nimega \"%2\"."}}},
    {"Finnish",
     {{ownTxtCancel, u"Peruuta"}, {ownTxtExcelFile, u"Excel-tiedosto"}, {ownTxtWordFile, u"Word-tiedosto"},
      {ownTxtSaveMappedDemand, u"Tallenna tilaus tämän ohjelman muodossa (ei otsikkoriviä, omat sarakkeet)"},
      {ownTxtKeepMappedStockCopy, u"%1 luettiin sarakkeiden määrityksen kautta. Jokainen varaston tallennus kirjoittaisi sen uudelleen "
      u"tämän ohjelman muodossa (ei otsikkoriviä, omat sarakkeet ja niiden järjestys).\n\n"
      u"Pidetäänkö tämä tiedosto ajan tasalla varaston kanssa?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 sisältää varaston ilman levyjen vikoja: taulukko- ja tekstitiedostoissa ei ole niille paikkaa. Viat "
      u"säilytetään vain varastotiedostossa %2."},
      {ownTxtImportCellPlace, u"Rivi %1, sarake %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Minkään sarakkeen otsikko ei ole %1 tai %2: valitse otsikkorivillä kunkin sarakkeen kenttä ja paina "
      u"sitten uudelleen OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Varasto luetaan varastotiedostosta %1, joka säilyttää sen kokonaan, viat mukaan lukien.\n\nSen "
      u"kopiota %2 ei enää kirjoiteta, kun varasto tallennetaan. Jos tiedostoa on muutettu toisessa "
      u"ohjelmassa, lataa se uudelleen, jotta voit työskennellä sen kanssa."},
      {ownTxtStockFileKeptAs, u"Varastotiedosto %1 säilytetään nimellä %2; varasto tallennetaan sen tilalle."},
      {ownTxtUnreadStoredSizes, u"Joitakin tallennettuja asetuksia ei voitu lukea lukuina, joten ne pitävät oletusarvonsa:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nyt %2)"},
      {ownTxtImportRowsNotRecords, u"Tuoduista riveistä ei voitu muodostaa tietueita: %1"},
      {ownTxtStockFileNotRead, u"Varastotiedostoa ei voitu lukea: %1\nSe säilytetään sellaisenaan ja siirretään sivuun nimellä "
      u"\"%2\" ennen varaston tallennusta."},
      {ownTxtOlderStockFileNotRead, u"Vanhempaa varastotiedostoa ei voitu lukea: %1"},
      {ownTxtCatalogNotRead, u"Luetteloa ei voitu lukea: %1\n"
      u"Luettelo alkaa tyhjänä. Tiedosto säilytetään: se siirretään sivuun nimellä \"%2\" ennen luettelon tallennusta."}}},
    {"French",
     {{ownTxtCancel, u"Annuler"}, {ownTxtExcelFile, u"Fichier Excel"}, {ownTxtWordFile, u"Fichier Word"},
      {ownTxtSaveMappedDemand, u"Enregistrer le débit au format de ce programme (sans ligne de titres, avec ses propres colonnes)"},
      {ownTxtKeepMappedStockCopy, u"%1 a été lu selon la correspondance des colonnes. Chaque enregistrement du stock l'écrirait de nouveau "
      u"au format de ce programme (sans ligne de titres, avec ses propres colonnes dans leur ordre).\n\n"
      u"Garder ce fichier à jour avec le stock ?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 contient le stock sans les défauts de ses panneaux : les fichiers tableur et texte n'ont pas de place "
      u"pour eux. Les défauts ne sont conservés que dans le fichier de stock %2."},
      {ownTxtImportCellPlace, u"Ligne %1, colonne %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Aucune colonne n'a pour titre %1 ou %2 : choisissez le champ de chaque colonne dans la ligne de titres, "
      u"puis appuyez de nouveau sur OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Le stock est lu depuis le fichier de stock %1, qui le conserve en entier, défauts compris.\n\nSa "
      u"copie %2 n'est plus écrite lors de l'enregistrement du stock. Si ce fichier a été modifié dans un "
      u"autre programme, chargez-le à nouveau pour travailler dessus."},
      {ownTxtStockFileKeptAs, u"Le fichier de stock %1 est conservé sous le nom %2 ; le stock est enregistré à sa place."},
      {ownTxtUnreadStoredSizes, u"Certains réglages enregistrés n'ont pas pu être lus comme des nombres ; ils gardent donc leurs "
      u"valeurs par défaut :"},
      {ownTxtUnreadStoredSizeNow, u"%1 (maintenant %2)"},
      {ownTxtImportRowsNotRecords, u"Les lignes importées n'ont pas pu être transformées en enregistrements : %1"},
      {ownTxtStockFileNotRead, u"Le fichier de stock n'a pas pu être lu : %1\nIl est conservé tel quel et sera mis de côté sous le "
      u"nom \"%2\" avant l'enregistrement du stock."},
      {ownTxtOlderStockFileNotRead, u"L'ancien fichier de stock n'a pas pu être lu : %1"},
      {ownTxtCatalogNotRead, u"Le catalogue n'a pas pu être lu : %1\n"
      u"Le catalogue commence vide. Le fichier est conservé : il est mis de côté sous le nom \"%2\" avant l'enregistrement du catalogue."}}},
    {"German",
     {{ownTxtCancel, u"Abbrechen"}, {ownTxtExcelFile, u"Excel-Datei"}, {ownTxtWordFile, u"Word-Datei"},
      {ownTxtSaveMappedDemand, u"Bedarf im Format dieses Programms speichern (ohne Titelzeile, mit eigenen Spalten)"},
      {ownTxtKeepMappedStockCopy, u"%1 wurde über die Spaltenzuordnung gelesen. Jedes Speichern des Lagers würde die Datei erneut im Format "
      u"dieses Programms schreiben (ohne Titelzeile, mit eigenen Spalten in eigener Reihenfolge).\n\n"
      u"Diese Datei mit dem Lager aktuell halten?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 enthält das Lager ohne die Fehler seiner Platten: Tabellen- und Textdateien haben dafür keinen Platz. "
      u"Die Fehler stehen nur in der Lagerdatei %2."},
      {ownTxtImportCellPlace, u"Zeile %1, Spalte %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Keine Spalte ist mit %1 oder %2 überschrieben: Wählen Sie in der Titelzeile das Feld jeder Spalte und "
      u"drücken Sie dann erneut OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Das Lager wird aus der Lagerdatei %1 gelesen, die es vollständig enthält, Fehler "
      u"eingeschlossen.\n\nIhre Kopie %2 wird beim Speichern des Lagers nicht mehr geschrieben. Wenn diese "
      u"Datei in einem anderen Programm geändert wurde, laden Sie sie erneut, um damit zu arbeiten."},
      {ownTxtStockFileKeptAs, u"Die Lagerdatei %1 wird als %2 aufbewahrt; das Lager wird an ihrer Stelle gespeichert."},
      {ownTxtUnreadStoredSizes, u"Einige gespeicherte Einstellungen konnten nicht als Zahlen gelesen werden und behalten daher ihre "
      u"Standardwerte:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (jetzt %2)"},
      {ownTxtImportRowsNotRecords, u"Aus den importierten Zeilen konnten keine Datensätze gebildet werden: %1"},
      {ownTxtStockFileNotRead, u"Die Lagerdatei konnte nicht gelesen werden: %1\nSie bleibt unverändert und wird vor dem Speichern "
      u"des Lagers als \"%2\" beiseitegelegt."},
      {ownTxtOlderStockFileNotRead, u"Die ältere Lagerdatei konnte nicht gelesen werden: %1"},
      {ownTxtCatalogNotRead, u"Der Katalog konnte nicht gelesen werden: %1\n"
      u"Der Katalog beginnt leer. Die Datei bleibt erhalten: Sie wird vor dem Speichern des Katalogs als \"%2\" beiseitegelegt."}}},
    {"Greek",
     {{ownTxtCancel, u"Ακύρωση"}, {ownTxtExcelFile, u"Αρχείο Excel"}, {ownTxtWordFile, u"Αρχείο Word"},
      {ownTxtSaveMappedDemand, u"Αποθήκευση της παραγγελίας στη μορφή αυτού του προγράμματος (χωρίς γραμμή τίτλων, με τις δικές του "
      u"στήλες)"},
      {ownTxtKeepMappedStockCopy, u"Το %1 διαβάστηκε μέσω της αντιστοίχισης στηλών. Κάθε αποθήκευση του αποθέματος θα το έγραφε ξανά στη "
      u"μορφή αυτού του προγράμματος (χωρίς γραμμή τίτλων, με τις δικές του στήλες και τη σειρά τους).\n\n"
      u"Να ενημερώνεται αυτό το αρχείο μαζί με το απόθεμα;"},
      {ownTxtDefectsOnlyInStockFile, u"Το %1 περιέχει το απόθεμα χωρίς τα ελαττώματα των φύλλων του: τα αρχεία υπολογιστικών φύλλων και "
      u"κειμένου δεν έχουν θέση γι' αυτά. Τα ελαττώματα φυλάσσονται μόνο στο αρχείο αποθέματος %2."},
      {ownTxtImportCellPlace, u"Γραμμή %1, στήλη %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Καμία στήλη δεν έχει τίτλο %1 ή %2: επιλέξτε το πεδίο κάθε στήλης στη γραμμή τίτλων και πατήστε ξανά "
      u"OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Το απόθεμα διαβάζεται από το αρχείο αποθέματος %1, που το κρατά ολόκληρο, μαζί με τα "
      u"ελαττώματα.\n\nΤο αντίγραφό του %2 δεν γράφεται πλέον όταν αποθηκεύεται το απόθεμα. Αν το αρχείο "
      u"αυτό άλλαξε σε άλλο πρόγραμμα, φορτώστε το ξανά για να εργαστείτε με αυτό."},
      {ownTxtStockFileKeptAs, u"Το αρχείο αποθέματος %1 φυλάσσεται ως %2· το απόθεμα αποθηκεύεται στη θέση του."},
      {ownTxtUnreadStoredSizes, u"Ορισμένες αποθηκευμένες ρυθμίσεις δεν ήταν δυνατό να διαβαστούν ως αριθμοί, οπότε κρατούν τις "
      u"προεπιλεγμένες τιμές τους:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (τώρα %2)"},
      {ownTxtImportRowsNotRecords, u"Οι εισαγόμενες γραμμές δεν ήταν δυνατό να γίνουν εγγραφές: %1"},
      {ownTxtStockFileNotRead, u"Δεν ήταν δυνατή η ανάγνωση του αρχείου αποθέματος: %1\nΜένει ως έχει και θα μπει στην άκρη ως "
      u"\"%2\" πριν αποθηκευτεί το απόθεμα."},
      {ownTxtOlderStockFileNotRead, u"Δεν ήταν δυνατή η ανάγνωση του παλαιότερου αρχείου αποθέματος: %1"},
      {ownTxtCatalogNotRead, u"Δεν ήταν δυνατή η ανάγνωση του καταλόγου: %1\n"
      u"Ο κατάλογος ξεκινά κενός. Το αρχείο διατηρείται: τίθεται στην άκρη ως \"%2\" πριν αποθηκευτεί ο κατάλογος."}}},
    {"Hungarian",
     {{ownTxtCancel, u"Mégse"}, {ownTxtExcelFile, u"Excel-fájl"}, {ownTxtWordFile, u"Word-fájl"},
      {ownTxtSaveMappedDemand, u"A rendelés mentése a program saját formátumában (fejlécsor nélkül, saját oszlopokkal)"},
      {ownTxtKeepMappedStockCopy, u"A(z) %1 fájl az oszlop-hozzárendelésen keresztül lett beolvasva. A készlet minden mentése újra a "
      u"program saját formátumában írná (fejlécsor nélkül, saját oszlopokkal és sorrenddel).\n\n"
      u"Frissüljön ez a fájl a készlettel együtt?"},
      {ownTxtDefectsOnlyInStockFile, u"A(z) %1 a készletet a táblák hibái nélkül tartalmazza: a táblázat- és szövegfájlokban nincs helyük. A "
      u"hibák csak a(z) %2 készletfájlban maradnak meg."},
      {ownTxtImportCellPlace, u"%1. sor, %2. oszlop (%3)"},
      {ownTxtImportNoSizeColumn, u"Egyik oszlop fejléce sem %1 vagy %2: válassza ki a fejlécsorban minden oszlop mezőjét, majd nyomja meg "
      u"újra az OK gombot."},
      {ownTxtStockReadFromStockFileNotCopy, u"A készlet a(z) %1 készletfájlból töltődik be, amely teljes egészében tartalmazza, a hibákkal "
      u"együtt.\n\nA(z) %2 másolat a készlet mentésekor már nem íródik. Ha ezt a fájlt egy másik programban "
      u"módosították, töltse be újra, hogy dolgozhasson vele."},
      {ownTxtStockFileKeptAs, u"A(z) %1 készletfájl %2 néven megmarad; a készlet a helyére mentődik."},
      {ownTxtUnreadStoredSizes, u"Néhány tárolt beállítást nem sikerült számként beolvasni, ezért megtartják alapértékeiket:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (most %2)"},
      {ownTxtImportRowsNotRecords, u"Az importált sorokból nem sikerült rekordokat készíteni: %1"},
      {ownTxtStockFileNotRead, u"A készletfájlt nem sikerült beolvasni: %1\nVáltozatlanul megmarad, és a készlet mentése előtt "
      u"\"%2\" néven félre lesz téve."},
      {ownTxtOlderStockFileNotRead, u"A régebbi készletfájlt nem sikerült beolvasni: %1"},
      {ownTxtCatalogNotRead, u"A katalógust nem sikerült beolvasni: %1\n"
      u"A katalógus üresen indul. A fájl megmarad: a katalógus mentése előtt \"%2\" néven félre lesz téve."}}},
    {"Indonesian",
     {{ownTxtCancel, u"Batal"}, {ownTxtExcelFile, u"Berkas Excel"}, {ownTxtWordFile, u"Berkas Word"},
      {ownTxtSaveMappedDemand, u"Simpan pesanan dalam format program ini (tanpa baris judul, dengan kolomnya sendiri)"},
      {ownTxtKeepMappedStockCopy, u"%1 dibaca melalui pemetaan kolom. Setiap kali stok disimpan, berkas ini akan ditulis ulang dalam format "
      u"program ini (tanpa baris judul, dengan kolom dan urutannya sendiri).\n\n"
      u"Perbarui berkas ini bersama stok?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 menyimpan stok tanpa cacat lembarannya: berkas lembar kerja dan teks tidak punya tempat untuk itu. "
      u"Cacat hanya disimpan dalam berkas stok %2."},
      {ownTxtImportCellPlace, u"Baris %1, kolom %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Tidak ada kolom berjudul %1 atau %2: pilih bidang setiap kolom di baris judul, lalu tekan OK lagi."},
      {ownTxtStockReadFromStockFileNotCopy, u"Stok dibaca dari berkas stok %1, yang menyimpan seluruhnya, termasuk cacat.\n\nSalinannya %2 tidak "
      u"lagi ditulis saat stok disimpan. Jika berkas itu diubah di program lain, muat lagi untuk "
      u"mengerjakannya."},
      {ownTxtStockFileKeptAs, u"Berkas stok %1 disimpan sebagai %2; stok disimpan di tempatnya."},
      {ownTxtUnreadStoredSizes, u"Beberapa pengaturan tersimpan tidak dapat dibaca sebagai angka, sehingga tetap memakai nilai "
      u"bawaannya:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (sekarang %2)"},
      {ownTxtImportRowsNotRecords, u"Baris yang diimpor tidak dapat dijadikan rekaman: %1"},
      {ownTxtStockFileNotRead, u"Berkas stok tidak dapat dibaca: %1\nBerkas itu dibiarkan apa adanya dan akan disisihkan sebagai "
      u"\"%2\" sebelum stok disimpan."},
      {ownTxtOlderStockFileNotRead, u"Berkas stok lama tidak dapat dibaca: %1"},
      {ownTxtCatalogNotRead, u"Katalog tidak dapat dibaca: %1\n"
      u"Katalog dimulai kosong. Berkas itu disimpan: berkas dipindahkan ke samping sebagai \"%2\" sebelum katalog disimpan."}}},
    {"Italian",
     {{ownTxtCancel, u"Annulla"}, {ownTxtExcelFile, u"File Excel"}, {ownTxtWordFile, u"File Word"},
      {ownTxtSaveMappedDemand, u"Salva la distinta nel formato di questo programma (senza riga di intestazione, con le proprie colonne)"},
      {ownTxtKeepMappedStockCopy, u"%1 è stato letto tramite l'associazione delle colonne. Ogni salvataggio del magazzino lo riscriverebbe "
      u"nel formato di questo programma (senza riga di intestazione, con le proprie colonne nel loro ordine).\n\n"
      u"Mantenere questo file aggiornato con il magazzino?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 contiene il magazzino senza i difetti dei suoi pannelli: i file di foglio di calcolo e di testo non "
      u"hanno posto per essi. I difetti sono conservati solo nel file del magazzino %2."},
      {ownTxtImportCellPlace, u"Riga %1, colonna %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Nessuna colonna ha l'intestazione %1 o %2: scegliere il campo di ogni colonna nella riga di "
      u"intestazione, poi premere di nuovo OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Il magazzino viene letto dal file del magazzino %1, che lo conserva per intero, difetti "
      u"compresi.\n\nLa sua copia %2 non viene più scritta quando si salva il magazzino. Se quel file è "
      u"stato modificato in un altro programma, caricarlo di nuovo per lavorarci."},
      {ownTxtStockFileKeptAs, u"Il file del magazzino %1 viene conservato come %2; il magazzino viene salvato al suo posto."},
      {ownTxtUnreadStoredSizes, u"Alcune impostazioni memorizzate non sono state lette come numeri, quindi mantengono i valori "
      u"predefiniti:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (ora %2)"},
      {ownTxtImportRowsNotRecords, u"Non è stato possibile trasformare le righe importate in record: %1"},
      {ownTxtStockFileNotRead, u"Impossibile leggere il file del magazzino: %1\nViene lasciato com'è e sarà messo da parte come "
      u"\"%2\" prima di salvare il magazzino."},
      {ownTxtOlderStockFileNotRead, u"Impossibile leggere il file del magazzino più vecchio: %1"},
      {ownTxtCatalogNotRead, u"Impossibile leggere il catalogo: %1\n"
      u"Il catalogo parte vuoto. Il file viene conservato: viene messo da parte come \"%2\" prima di salvare il catalogo."}}},
    {"Latvian",
     {{ownTxtCancel, u"Atcelt"}, {ownTxtExcelFile, u"Excel fails"}, {ownTxtWordFile, u"Word fails"},
      {ownTxtSaveMappedDemand, u"Saglabāt pasūtījumu šīs programmas formātā (bez virsrakstu rindas, ar savām kolonnām)"},
      {ownTxtKeepMappedStockCopy, u"%1 tika nolasīts, izmantojot kolonnu piesaisti. Katra noliktavas saglabāšana to atkal ierakstītu šīs "
      u"programmas formātā (bez virsrakstu rindas, ar savām kolonnām un to secību).\n\n"
      u"Vai atjaunināt šo failu kopā ar noliktavu?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 satur noliktavu bez tās plātņu defektiem: izklājlapu un teksta failos tiem nav vietas. Defekti tiek "
      u"glabāti tikai noliktavas failā %2."},
      {ownTxtImportCellPlace, u"Rinda %1, kolonna %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Nevienai kolonnai nav virsraksta %1 vai %2: virsrakstu rindā izvēlieties katras kolonnas lauku un "
      u"vēlreiz nospiediet OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Noliktava tiek nolasīta no noliktavas faila %1, kurā tā glabājas pilnībā, ieskaitot defektus.\n\nTās "
      u"kopija %2 vairs netiek rakstīta, kad noliktava tiek saglabāta. Ja šis fails ir mainīts citā "
      u"programmā, ielādējiet to vēlreiz, lai ar to strādātu."},
      {ownTxtStockFileKeptAs, u"Noliktavas fails %1 tiek saglabāts kā %2; noliktava tiek saglabāta tā vietā."},
      {ownTxtUnreadStoredSizes, u"Dažus saglabātos iestatījumus nevarēja nolasīt kā skaitļus, tāpēc tie patur noklusējuma vērtības:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (tagad %2)"},
      {ownTxtImportRowsNotRecords, u"No importētajām rindām nevarēja izveidot ierakstus: %1"},
      {ownTxtStockFileNotRead, u"Noliktavas failu nevarēja nolasīt: %1\nTas paliek, kāds ir, un pirms noliktavas saglabāšanas tiks "
      u"nolikts malā kā \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Vecāko noliktavas failu nevarēja nolasīt: %1"},
      {ownTxtCatalogNotRead, u"Katalogu nevarēja nolasīt: %1\n"
      u"Katalogs sākas tukšs. Fails tiek saglabāts: pirms kataloga saglabāšanas tas tiek nolikts malā kā \"%2\"."}}},
    {"Lithuanian",
     {{ownTxtCancel, u"Atšaukti"}, {ownTxtExcelFile, u"Excel failas"}, {ownTxtWordFile, u"Word failas"},
      {ownTxtSaveMappedDemand, u"Išsaugoti užsakymą šios programos formatu (be antraščių eilutės, su savais stulpeliais)"},
      {ownTxtKeepMappedStockCopy, u"%1 buvo nuskaitytas pagal stulpelių priskyrimą. Kiekvienas sandėlio išsaugojimas jį vėl įrašytų šios "
      u"programos formatu (be antraščių eilutės, su savais stulpeliais ir jų tvarka).\n\n"
      u"Atnaujinti šį failą kartu su sandėliu?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 saugo sandėlį be jo plokščių defektų: skaičiuoklės ir teksto failuose jiems nėra vietos. Defektai "
      u"saugomi tik sandėlio faile %2."},
      {ownTxtImportCellPlace, u"Eilutė %1, stulpelis %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Jokio stulpelio antraštė nėra %1 ar %2: antraščių eilutėje pasirinkite kiekvieno stulpelio lauką ir vėl "
      u"spauskite OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Sandėlis skaitomas iš sandėlio failo %1, kuriame jis saugomas visas, kartu su defektais.\n\nJo "
      u"kopija %2 nebėra rašoma, kai sandėlis įrašomas. Jei tas failas buvo pakeistas kita programa, "
      u"įkelkite jį iš naujo, kad galėtumėte su juo dirbti."},
      {ownTxtStockFileKeptAs, u"Sandėlio failas %1 išsaugomas kaip %2; sandėlis įrašomas jo vietoje."},
      {ownTxtUnreadStoredSizes, u"Kai kurių išsaugotų nustatymų nepavyko perskaityti kaip skaičių, todėl jie lieka su numatytosiomis "
      u"reikšmėmis:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (dabar %2)"},
      {ownTxtImportRowsNotRecords, u"Iš importuotų eilučių nepavyko sudaryti įrašų: %1"},
      {ownTxtStockFileNotRead, u"Nepavyko perskaityti sandėlio failo: %1\nJis paliekamas koks yra ir prieš įrašant sandėlį bus "
      u"atidėtas kaip \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Nepavyko perskaityti senesnio sandėlio failo: %1"},
      {ownTxtCatalogNotRead, u"Nepavyko perskaityti katalogo: %1\n"
      u"Katalogas pradedamas tuščias. Failas išsaugomas: prieš įrašant katalogą jis atidedamas kaip \"%2\"."}}},
    {"Norwegian",
     {{ownTxtCancel, u"Avbryt"}, {ownTxtExcelFile, u"Excel-fil"}, {ownTxtWordFile, u"Word-fil"},
      {ownTxtSaveMappedDemand, u"Lagre bestillingen i dette programmets format (ingen overskriftsrad, egne kolonner)"},
      {ownTxtKeepMappedStockCopy, u"%1 ble lest via kolonnetilordningen. Hver lagring av lageret ville skrive den på nytt i dette "
      u"programmets format (ingen overskriftsrad, egne kolonner og deres rekkefølge).\n\n"
      u"Holde denne filen oppdatert med lageret?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 inneholder lageret uten platenes feil: regneark og tekstfiler har ikke plass til dem. Feilene lagres "
      u"bare i lagerfilen %2."},
      {ownTxtImportCellPlace, u"Rad %1, kolonne %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ingen kolonne har overskriften %1 eller %2: velg feltet for hver kolonne i overskriftsraden, og trykk "
      u"deretter OK igjen."},
      {ownTxtStockReadFromStockFileNotCopy, u"Lageret leses fra lagerfilen %1, som tar vare på alt, feil medregnet.\n\nKopien %2 skrives ikke "
      u"lenger når lageret lagres. Hvis den filen er endret i et annet program, last den inn på nytt for å "
      u"arbeide med den."},
      {ownTxtStockFileKeptAs, u"Lagerfilen %1 beholdes som %2; lageret lagres på dens plass."},
      {ownTxtUnreadStoredSizes, u"Noen lagrede innstillinger kunne ikke leses som tall, så de beholder standardverdiene sine:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nå %2)"},
      {ownTxtImportRowsNotRecords, u"De importerte radene kunne ikke gjøres om til poster: %1"},
      {ownTxtStockFileNotRead, u"Lagerfilen kunne ikke leses: %1\nDen beholdes som den er og settes til side som \"%2\" før "
      u"lageret lagres."},
      {ownTxtOlderStockFileNotRead, u"Den eldre lagerfilen kunne ikke leses: %1"},
      {ownTxtCatalogNotRead, u"Katalogen kunne ikke leses: %1\n"
      u"Katalogen starter tom. Filen beholdes: den settes til side som \"%2\" før katalogen lagres."}}},
    {"Polish",
     {{ownTxtCancel, u"Anuluj"}, {ownTxtExcelFile, u"Plik Excel"}, {ownTxtWordFile, u"Plik Word"},
      {ownTxtSaveMappedDemand, u"Zapisz zamówienie w formacie tego programu (bez wiersza tytułów, z własnymi kolumnami)"},
      {ownTxtKeepMappedStockCopy, u"%1 wczytano przez przypisanie kolumn. Każdy zapis magazynu zapisałby go ponownie w formacie tego "
      u"programu (bez wiersza tytułów, z własnymi kolumnami i ich kolejnością).\n\n"
      u"Aktualizować ten plik razem z magazynem?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 zawiera magazyn bez wad jego płyt: pliki arkuszy i tekstowe nie mają na nie miejsca. Wady są "
      u"przechowywane tylko w pliku magazynu %2."},
      {ownTxtImportCellPlace, u"Wiersz %1, kolumna %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Żadna kolumna nie ma tytułu %1 ani %2: wybierz pole każdej kolumny w wierszu tytułów, a następnie "
      u"ponownie naciśnij OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Magazyn jest wczytywany z pliku magazynu %1, który przechowuje go w całości, łącznie z "
      u"wadami.\n\nJego kopia %2 nie jest już zapisywana przy zapisie magazynu. Jeśli ten plik zmieniono w "
      u"innym programie, wczytaj go ponownie, aby z nim pracować."},
      {ownTxtStockFileKeptAs, u"Plik magazynu %1 zostaje zachowany jako %2; magazyn zostanie zapisany na jego miejscu."},
      {ownTxtUnreadStoredSizes, u"Niektórych zapisanych ustawień nie udało się odczytać jako liczb, więc zachowują wartości domyślne:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (teraz %2)"},
      {ownTxtImportRowsNotRecords, u"Z zaimportowanych wierszy nie udało się utworzyć rekordów: %1"},
      {ownTxtStockFileNotRead, u"Nie udało się odczytać pliku magazynu: %1\nPozostaje bez zmian i przed zapisem magazynu zostanie "
      u"odłożony jako \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Nie udało się odczytać starszego pliku magazynu: %1"},
      {ownTxtCatalogNotRead, u"Nie udało się odczytać katalogu: %1\n"
      u"Katalog zaczyna się pusty. Plik zostaje zachowany: przed zapisaniem katalogu zostanie odłożony jako \"%2\"."}}},
    {"Portuguese",
     {{ownTxtCancel, u"Cancelar"}, {ownTxtExcelFile, u"Arquivo Excel"}, {ownTxtWordFile, u"Arquivo Word"},
      {ownTxtSaveMappedDemand, u"Salvar o pedido no formato deste programa (sem linha de títulos, com as suas próprias colunas)"},
      {ownTxtKeepMappedStockCopy, u"%1 foi lido pelo mapeamento de colunas. Cada gravação do estoque o escreveria de novo no formato deste "
      u"programa (sem linha de títulos, com as suas próprias colunas e a sua ordem).\n\n"
      u"Manter este arquivo atualizado com o estoque?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 contém o estoque sem os defeitos das suas chapas: arquivos de planilha e de texto não têm lugar para "
      u"eles. Os defeitos ficam guardados apenas no arquivo de estoque %2."},
      {ownTxtImportCellPlace, u"Linha %1, coluna %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Nenhuma coluna tem o título %1 ou %2: escolha o campo de cada coluna na linha de títulos e pressione OK "
      u"novamente."},
      {ownTxtStockReadFromStockFileNotCopy, u"O estoque é lido do arquivo de estoque %1, que o guarda por inteiro, defeitos incluídos.\n\nSua "
      u"cópia %2 não é mais gravada quando o estoque é salvo. Se esse arquivo foi alterado em outro "
      u"programa, carregue-o novamente para trabalhar nele."},
      {ownTxtStockFileKeptAs, u"O arquivo de estoque %1 é mantido como %2; o estoque é salvo em seu lugar."},
      {ownTxtUnreadStoredSizes, u"Algumas configurações guardadas não puderam ser lidas como números, por isso mantêm seus valores "
      u"padrão:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (agora %2)"},
      {ownTxtImportRowsNotRecords, u"Não foi possível transformar as linhas importadas em registros: %1"},
      {ownTxtStockFileNotRead, u"Não foi possível ler o arquivo de estoque: %1\nEle é mantido como está e será posto de lado como "
      u"\"%2\" antes de o estoque ser salvo."},
      {ownTxtOlderStockFileNotRead, u"Não foi possível ler o arquivo de estoque antigo: %1"},
      {ownTxtCatalogNotRead, u"Não foi possível ler o catálogo: %1\n"
      u"O catálogo começa vazio. O arquivo é mantido: ele é separado como \"%2\" antes de o catálogo ser salvo."}}},
    {"Romana",
     {{ownTxtCancel, u"Renunță"}, {ownTxtExcelFile, u"Fișier Excel"}, {ownTxtWordFile, u"Fișier Word"},
      {ownTxtSaveMappedDemand, u"Salvează comanda în formatul acestui program (fără rând de titluri, cu coloanele proprii)"},
      {ownTxtKeepMappedStockCopy, u"%1 a fost citit prin asocierea coloanelor. Fiecare salvare a stocului l-ar scrie din nou în formatul "
      u"acestui program (fără rând de titluri, cu coloanele proprii și ordinea lor).\n\n"
      u"Păstrați acest fișier actualizat cu stocul?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 conține stocul fără defectele plăcilor sale: fișierele de calcul tabelar și text nu au loc pentru "
      u"ele. Defectele se păstrează doar în fișierul de stoc %2."},
      {ownTxtImportCellPlace, u"Rândul %1, coloana %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Nicio coloană nu are titlul %1 sau %2: alegeți câmpul fiecărei coloane în rândul de titluri, apoi "
      u"apăsați din nou OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Stocul este citit din fișierul de stoc %1, care îl păstrează în întregime, inclusiv "
      u"defectele.\n\nCopia sa %2 nu mai este scrisă la salvarea stocului. Dacă acel fișier a fost modificat "
      u"în alt program, încărcați-l din nou pentru a lucra cu el."},
      {ownTxtStockFileKeptAs, u"Fișierul de stoc %1 este păstrat ca %2; stocul este salvat în locul lui."},
      {ownTxtUnreadStoredSizes, u"Unele setări memorate nu au putut fi citite ca numere, așa că își păstrează valorile implicite:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (acum %2)"},
      {ownTxtImportRowsNotRecords, u"Rândurile importate nu au putut fi transformate în înregistrări: %1"},
      {ownTxtStockFileNotRead, u"Fișierul de stoc nu a putut fi citit: %1\nEste păstrat așa cum este și va fi pus deoparte ca "
      u"\"%2\" înainte de salvarea stocului."},
      {ownTxtOlderStockFileNotRead, u"Fișierul de stoc mai vechi nu a putut fi citit: %1"},
      {ownTxtCatalogNotRead, u"Catalogul nu a putut fi citit: %1\n"
      u"Catalogul pornește gol. Fișierul este păstrat: este pus deoparte ca \"%2\" înainte de salvarea catalogului."}}},
    {"Russian",
     {{ownTxtCancel, u"Отмена"}, {ownTxtExcelFile, u"Файл Excel"}, {ownTxtWordFile, u"Файл Word"},
      {ownTxtSaveMappedDemand, u"Сохранить заказ в формате этой программы (без строки заголовков, со своими столбцами)"},
      {ownTxtKeepMappedStockCopy, u"%1 прочитан через сопоставление столбцов. При каждом сохранении склада он будет заново записан в "
      u"формате этой программы (без строки заголовков, со своими столбцами в своём порядке).\n\n"
      u"Обновлять этот файл вместе со складом?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 содержит склад без дефектов листов: в файлах таблиц и текста для них нет места. Дефекты хранятся "
      u"только в файле склада %2."},
      {ownTxtImportCellPlace, u"Строка %1, столбец %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ни один столбец не озаглавлен %1 или %2: выберите поле каждого столбца в строке заголовков и снова "
      u"нажмите OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Склад читается из файла склада %1, в котором он хранится целиком, вместе с дефектами.\n\nЕго копия "
      u"%2 больше не записывается при сохранении склада. Если этот файл был изменён в другой программе, "
      u"загрузите его снова, чтобы работать с ним."},
      {ownTxtStockFileKeptAs, u"Файл склада %1 сохранён как %2; склад сохраняется на его место."},
      {ownTxtUnreadStoredSizes, u"Некоторые сохранённые настройки не удалось прочитать как числа, поэтому они сохраняют значения по "
      u"умолчанию:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (сейчас %2)"},
      {ownTxtImportRowsNotRecords, u"Из импортированных строк не удалось составить записи: %1"},
      {ownTxtStockFileNotRead, u"Не удалось прочитать файл склада: %1\nОн остаётся как есть и перед сохранением склада будет отложен "
      u"как \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Не удалось прочитать старый файл склада: %1"},
      {ownTxtCatalogNotRead, u"Не удалось прочитать каталог: %1\n"
      u"Каталог начинается пустым. Файл сохраняется: перед записью каталога он будет отложен как \"%2\"."}}},
    {"Slovak",
     {{ownTxtCancel, u"Zrušiť"}, {ownTxtExcelFile, u"Súbor Excel"}, {ownTxtWordFile, u"Súbor Word"},
      {ownTxtSaveMappedDemand, u"Uložiť zákazku vo formáte tohto programu (bez riadku nadpisov, s vlastnými stĺpcami)"},
      {ownTxtKeepMappedStockCopy, u"%1 bol načítaný cez priradenie stĺpcov. Každé uloženie skladu by ho znova zapísalo vo formáte tohto "
      u"programu (bez riadku nadpisov, s vlastnými stĺpcami a ich poradím).\n\n"
      u"Udržiavať tento súbor aktuálny so skladom?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 obsahuje sklad bez chýb jeho dosiek: tabuľkové a textové súbory pre ne nemajú miesto. Chyby sú "
      u"uložené iba v súbore skladu %2."},
      {ownTxtImportCellPlace, u"Riadok %1, stĺpec %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Žiadny stĺpec nemá nadpis %1 ani %2: v riadku nadpisov vyberte pole každého stĺpca a potom znova "
      u"stlačte OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Sklad sa načítava zo súboru skladu %1, ktorý ho uchováva celý vrátane chýb.\n\nJeho kópia %2 sa pri "
      u"ukladaní skladu už nezapisuje. Ak bol tento súbor zmenený v inom programe, načítajte ho znova, aby "
      u"ste s ním mohli pracovať."},
      {ownTxtStockFileKeptAs, u"Súbor skladu %1 sa uchová ako %2; sklad sa uloží na jeho miesto."},
      {ownTxtUnreadStoredSizes, u"Niektoré uložené nastavenia sa nepodarilo načítať ako čísla, preto si ponechávajú predvolené hodnoty:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (teraz %2)"},
      {ownTxtImportRowsNotRecords, u"Z importovaných riadkov sa nepodarilo vytvoriť záznamy: %1"},
      {ownTxtStockFileNotRead, u"Súbor skladu sa nepodarilo načítať: %1\nZostáva tak, ako je, a pred uložením skladu bude odložený "
      u"ako \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Starší súbor skladu sa nepodarilo načítať: %1"},
      {ownTxtCatalogNotRead, u"Katalóg sa nepodarilo načítať: %1\n"
      u"Katalóg začína prázdny. Súbor sa zachová: pred uložením katalógu sa odloží ako \"%2\"."}}},
    {"Slovenian",
     {{ownTxtCancel, u"Prekliči"}, {ownTxtExcelFile, u"Datoteka Excel"}, {ownTxtWordFile, u"Datoteka Word"},
      {ownTxtSaveMappedDemand, u"Shrani naročilo v obliki tega programa (brez vrstice naslovov, z lastnimi stolpci)"},
      {ownTxtKeepMappedStockCopy, u"%1 je bila prebrana prek dodelitve stolpcev. Vsako shranjevanje zaloge bi jo znova zapisalo v obliki "
      u"tega programa (brez vrstice naslovov, z lastnimi stolpci in njihovim vrstnim redom).\n\n"
      u"Ali naj se ta datoteka posodablja skupaj z zalogo?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 vsebuje zalogo brez napak njenih plošč: preglednice in besedilne datoteke zanje nimajo prostora. "
      u"Napake so shranjene samo v datoteki zaloge %2."},
      {ownTxtImportCellPlace, u"Vrstica %1, stolpec %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Noben stolpec nima naslova %1 ali %2: v vrstici naslovov izberite polje vsakega stolpca in nato znova "
      u"pritisnite OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Zaloga se bere iz datoteke zaloge %1, ki jo hrani v celoti, skupaj z napakami.\n\nNjena kopija %2 se "
      u"ob shranjevanju zaloge ne zapisuje več. Če je bila ta datoteka spremenjena v drugem programu, jo "
      u"znova naložite, da boste lahko delali z njo."},
      {ownTxtStockFileKeptAs, u"Datoteka zaloge %1 je ohranjena kot %2; zaloga se shrani na njeno mesto."},
      {ownTxtUnreadStoredSizes, u"Nekaterih shranjenih nastavitev ni bilo mogoče prebrati kot števil, zato ohranijo privzete vrednosti:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (zdaj %2)"},
      {ownTxtImportRowsNotRecords, u"Iz uvoženih vrstic ni bilo mogoče narediti zapisov: %1"},
      {ownTxtStockFileNotRead, u"Datoteke zaloge ni bilo mogoče prebrati: %1\nOstane, kakršna je, in bo pred shranjevanjem zaloge "
      u"odložena kot \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Starejše datoteke zaloge ni bilo mogoče prebrati: %1"},
      {ownTxtCatalogNotRead, u"Kataloga ni bilo mogoče prebrati: %1\n"
      u"Katalog se začne prazen. Datoteka se ohrani: pred shranjevanjem kataloga se odloži kot \"%2\"."}}},
    {"Spanish",
     {{ownTxtCancel, u"Cancelar"}, {ownTxtExcelFile, u"Archivo Excel"}, {ownTxtWordFile, u"Archivo Word"},
      {ownTxtSaveMappedDemand, u"Guardar el pedido en el formato de este programa (sin fila de títulos, con sus propias columnas)"},
      {ownTxtKeepMappedStockCopy, u"%1 se leyó mediante la asignación de columnas. Cada vez que se guarde el almacén se volvería a escribir "
      u"en el formato de este programa (sin fila de títulos, con sus propias columnas y su orden).\n\n"
      u"¿Mantener este archivo actualizado con el almacén?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 contiene el almacén sin los defectos de sus tableros: los archivos de hoja de cálculo y de texto no "
      u"tienen lugar para ellos. Los defectos se guardan solo en el archivo del almacén %2."},
      {ownTxtImportCellPlace, u"Fila %1, columna %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ninguna columna tiene el título %1 o %2: elija el campo de cada columna en la fila de títulos y pulse OK "
      u"de nuevo."},
      {ownTxtStockReadFromStockFileNotCopy, u"El almacén se lee del archivo del almacén %1, que lo guarda entero, defectos incluidos.\n\nSu copia "
      u"%2 ya no se escribe al guardar el almacén. Si ese archivo se cambió en otro programa, cárguelo de "
      u"nuevo para trabajar con él."},
      {ownTxtStockFileKeptAs, u"El archivo del almacén %1 se conserva como %2; el almacén se guarda en su lugar."},
      {ownTxtUnreadStoredSizes, u"Algunos ajustes guardados no se pudieron leer como números, así que mantienen sus valores "
      u"predeterminados:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (ahora %2)"},
      {ownTxtImportRowsNotRecords, u"Las filas importadas no se pudieron convertir en registros: %1"},
      {ownTxtStockFileNotRead, u"No se pudo leer el archivo del almacén: %1\nSe deja como está y se apartará como \"%2\" "
      u"antes de guardar el almacén."},
      {ownTxtOlderStockFileNotRead, u"No se pudo leer el archivo antiguo del almacén: %1"},
      {ownTxtCatalogNotRead, u"No se pudo leer el catálogo: %1\n"
      u"El catálogo empieza vacío. El archivo se conserva: se aparta como \"%2\" antes de guardar el catálogo."}}},
    {"Swedish",
     {{ownTxtCancel, u"Avbryt"}, {ownTxtExcelFile, u"Excel-fil"}, {ownTxtWordFile, u"Word-fil"},
      {ownTxtSaveMappedDemand, u"Spara beställningen i programmets eget format (ingen rubrikrad, egna kolumner)"},
      {ownTxtKeepMappedStockCopy, u"%1 lästes via kolumnkopplingen. Varje sparande av lagret skulle skriva den igen i programmets eget "
      u"format (ingen rubrikrad, egna kolumner och deras ordning).\n\n"
      u"Hålla den här filen uppdaterad med lagret?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 innehåller lagret utan skivornas defekter: kalkylblad och textfiler har ingen plats för dem. "
      u"Defekterna sparas bara i lagerfilen %2."},
      {ownTxtImportCellPlace, u"Rad %1, kolumn %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Ingen kolumn har rubriken %1 eller %2: välj fältet för varje kolumn i rubrikraden och tryck sedan på OK "
      u"igen."},
      {ownTxtStockReadFromStockFileNotCopy, u"Lagret läses från lagerfilen %1, som innehåller allt, defekter inräknade.\n\nDess kopia %2 skrivs "
      u"inte längre när lagret sparas. Om den filen har ändrats i ett annat program, läs in den igen för att "
      u"arbeta med den."},
      {ownTxtStockFileKeptAs, u"Lagerfilen %1 behålls som %2; lagret sparas i dess ställe."},
      {ownTxtUnreadStoredSizes, u"Vissa sparade inställningar kunde inte läsas som tal, så de behåller sina standardvärden:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (nu %2)"},
      {ownTxtImportRowsNotRecords, u"De importerade raderna kunde inte göras om till poster: %1"},
      {ownTxtStockFileNotRead, u"Lagerfilen kunde inte läsas: %1\nDen behålls som den är och läggs undan som \"%2\" innan "
      u"lagret sparas."},
      {ownTxtOlderStockFileNotRead, u"Den äldre lagerfilen kunde inte läsas: %1"},
      {ownTxtCatalogNotRead, u"Katalogen kunde inte läsas: %1\n"
      u"Katalogen börjar tom. Filen behålls: den läggs undan som \"%2\" innan katalogen sparas."}}},
    {"Turkish",
     {{ownTxtCancel, u"İptal"}, {ownTxtExcelFile, u"Excel dosyası"}, {ownTxtWordFile, u"Word dosyası"},
      {ownTxtSaveMappedDemand, u"Siparişi bu programın biçiminde kaydet (başlık satırı olmadan, kendi sütunlarıyla)"},
      {ownTxtKeepMappedStockCopy, u"%1 sütun eşlemesiyle okundu. Stokun her kaydı onu yeniden bu programın biçiminde yazacak (başlık "
      u"satırı olmadan, kendi sütunları ve sıralarıyla).\n\n"
      u"Bu dosya stokla birlikte güncel tutulsun mu?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 stoku levhalarının kusurları olmadan tutuyor: hesap tablosu ve metin dosyalarında bunlara yer yok. "
      u"Kusurlar yalnızca %2 stok dosyasında saklanır."},
      {ownTxtImportCellPlace, u"Satır %1, sütun %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Hiçbir sütunun başlığı %1 veya %2 değil: başlık satırında her sütunun alanını seçin, sonra yeniden OK "
      u"düğmesine basın."},
      {ownTxtStockReadFromStockFileNotCopy, u"Stok, kusurlar dahil tamamını tutan %1 stok dosyasından okunur.\n\n%2 kopyası stok kaydedilirken "
      u"artık yazılmaz. Bu dosya başka bir programda değiştirildiyse, üzerinde çalışmak için yeniden "
      u"yükleyin."},
      {ownTxtStockFileKeptAs, u"%1 stok dosyası %2 olarak saklanır; stok onun yerine kaydedilir."},
      {ownTxtUnreadStoredSizes, u"Kaydedilmiş bazı ayarlar sayı olarak okunamadı, bu yüzden varsayılan değerlerini korurlar:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (şimdi %2)"},
      {ownTxtImportRowsNotRecords, u"İçe aktarılan satırlar kayda dönüştürülemedi: %1"},
      {ownTxtStockFileNotRead, u"Stok dosyası okunamadı: %1\nOlduğu gibi bırakılır ve stok kaydedilmeden önce \"%2\" olarak "
      u"kenara alınır."},
      {ownTxtOlderStockFileNotRead, u"Eski stok dosyası okunamadı: %1"},
      {ownTxtCatalogNotRead, u"Katalog okunamadı: %1\n"
      u"Katalog boş başlar. Dosya korunur: katalog kaydedilmeden önce \"%2\" olarak bir kenara alınır."}}},
    {"Ukrainian",
     {{ownTxtCancel, u"Скасувати"}, {ownTxtExcelFile, u"Файл Excel"}, {ownTxtWordFile, u"Файл Word"},
      {ownTxtSaveMappedDemand, u"Зберегти замовлення у форматі цієї програми (без рядка заголовків, зі своїми стовпцями)"},
      {ownTxtKeepMappedStockCopy, u"%1 прочитано через зіставлення стовпців. Кожне збереження складу знову записуватиме його у форматі "
      u"цієї програми (без рядка заголовків, зі своїми стовпцями та їх порядком).\n\n"
      u"Оновлювати цей файл разом зі складом?"},
      {ownTxtDefectsOnlyInStockFile, u"%1 містить склад без дефектів його листів: у файлах таблиць і тексту для них немає місця. Дефекти "
      u"зберігаються лише у файлі складу %2."},
      {ownTxtImportCellPlace, u"Рядок %1, стовпець %2 (%3)"},
      {ownTxtImportNoSizeColumn, u"Жоден стовпець не має заголовка %1 або %2: виберіть поле кожного стовпця в рядку заголовків і знову "
      u"натисніть OK."},
      {ownTxtStockReadFromStockFileNotCopy, u"Склад читається з файлу складу %1, який зберігає його повністю, разом із дефектами.\n\nЙого копія %2 "
      u"більше не записується під час збереження складу. Якщо цей файл змінено в іншій програмі, завантажте "
      u"його знову, щоб працювати з ним."},
      {ownTxtStockFileKeptAs, u"Файл складу %1 збережено як %2; склад зберігається на його місце."},
      {ownTxtUnreadStoredSizes, u"Деякі збережені налаштування не вдалося прочитати як числа, тому вони зберігають значення за "
      u"замовчуванням:"},
      {ownTxtUnreadStoredSizeNow, u"%1 (зараз %2)"},
      {ownTxtImportRowsNotRecords, u"З імпортованих рядків не вдалося створити записи: %1"},
      {ownTxtStockFileNotRead, u"Не вдалося прочитати файл складу: %1\nВін залишається як є і перед збереженням складу буде "
      u"відкладений як \"%2\"."},
      {ownTxtOlderStockFileNotRead, u"Не вдалося прочитати старіший файл складу: %1"},
      {ownTxtCatalogNotRead, u"Не вдалося прочитати каталог: %1\n"
      u"Каталог починається порожнім. Файл зберігається: перед записом каталогу його буде відкладено як \"%2\"."}}},
    {"Chinese",
     {{ownTxtCancel, u"取消"}, {ownTxtExcelFile, u"Excel 文件"}, {ownTxtWordFile, u"Word 文件"}, {ownTxtSaveMappedDemand, u"按本程序的格式保存需求（无标题行，使用本程序的列）"},
      {ownTxtKeepMappedStockCopy, u"%1 是通过列映射读取的。每次保存库存都会按本程序的格式重新写入该文件（无标题行，使用本程序的列及其顺序）。"
      u"\n\n是否让此文件随库存一起更新？"},
      {ownTxtDefectsOnlyInStockFile, u"%1 保存的库存不含板材的缺陷：电子表格和文本文件无法存放缺陷。缺陷只保存在库存文件 %2 中。"},
      {ownTxtImportCellPlace, u"第 %1 行，第 %2 列（%3）"},
      {ownTxtImportNoSizeColumn, u"没有标题为 %1 或 %2 的列：请在标题行中为每一列选择字段，然后再按 OK。"},
      {ownTxtStockReadFromStockFileNotCopy, u"库存从库存文件 %1 读取，该文件保存全部库存，包括缺陷。\n\n保存库存时不再写入其副本 %2。如果该文件已在其他程序中修改，请重新载入后再处理。"},
      {ownTxtStockFileKeptAs, u"库存文件 %1 保留为 %2；库存保存在原位置。"},
      {ownTxtUnreadStoredSizes, u"部分已存储的设置无法作为数字读取，因此保留其默认值："},
      {ownTxtUnreadStoredSizeNow, u"%1（现为 %2）"},
      {ownTxtImportRowsNotRecords, u"导入的行无法转换为记录：%1"},
      {ownTxtStockFileNotRead, u"无法读取库存文件：%1\n该文件保持原样，并会在保存库存前改名为“%2”放到一旁。"},
      {ownTxtOlderStockFileNotRead, u"无法读取旧版库存文件：%1"},
      {ownTxtCatalogNotRead, u"无法读取目录：%1\n"
      u"目录从空开始。该文件会被保留：保存目录前，它会改名为“%2”放到一旁。"}}},
};

} // namespace

// Same names, same order as the rows above. The array has kOwnTextLanguageCount elements: 30 names
// are listed, so a larger count leaves trailing null pointers, and a smaller one fails to compile.
const char* const kOwnTextLanguages[kOwnTextLanguageCount] = {
    "Afrikaans", "Albanian",  "Bulgarian", "Croatian", "Czech",   "Danish",    "Dutch",     "English",
    "Estonian",  "Finnish",   "French",    "German",   "Greek",   "Hungarian", "Indonesian", "Italian",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",  "Portuguese", "Romana", "Russian",   "Slovak",
    "Slovenian", "Spanish",   "Swedish",   "Turkish",  "Ukrainian", "Chinese",
};

// Built once, from the two constexpr arrays above passed as template arguments. It is the first
// entry of kGroups, so it is filled first on every load.
const OwnTextGroup kOwnTextsGeneral = makeOwnTextGroup<kGeneralSlots, kGeneralRows>();

namespace {

// Every group of own texts. A new area of the program puts its texts in a
// file of its own (own_text_<area>.cpp) and adds its group here.
const OwnTextGroup* const kGroups[] = {
    &kOwnTextsGeneral,
    &kOwnTextsPlans,
    &kOwnTextsCatalogs,
    &kOwnTextsSaves,
    &kOwnTextsNumbers,
    &kOwnTextsPaste,
    &kOwnTextsCellFiles,
    &kOwnTextsReadTexts,
    &kOwnTextsReadChanges,
    &kOwnTextsWindows,
    &kOwnTextsFileMessages,
    &kOwnTextsFileDetails,
    &kOwnTextsLayer,
    &kOwnTextsAbout,
    &kOwnTextsPrinting,
    &kOwnTextsAccept,
    &kOwnTextsJournal,
    &kOwnTextsRecord,
    &kOwnTextsDataFiles,
    &kOwnTextsStatistics,
    &kOwnTextsOpenedFiles,
    &kOwnTextsSaveOffers,
    &kOwnTextsWriteFailures,
    &kOwnTextsNotWritable,
    &kOwnTextsUnreachable,
    &kOwnTextsLinks,
    &kOwnTextsClosing,
    &kOwnTextsInPlace,
    &kOwnTextsForeignJournal,
    &kOwnTextsSetId,
    &kOwnTextsKeptSave,
    &kOwnTextsKeptDemand,
    &kOwnTextsKeptStock,
    &kOwnTextsKeptOthers,
    &kOwnTextsWaysOn,
    &kOwnTextsCatalogRefusals,
};

} // namespace

// Gives callers every group in the order LoadOwnTexts fills them. kGroups has static storage, so
// the span stays valid for the whole program; it only lets callers read the group pointers.
std::span<const OwnTextGroup* const> ownTextGroups()
{
    // The fixed-size array converts directly into a span of all its elements.
    return kGroups;
}

// Refills every slot of every group for one language name. For example, "Chinese" puts the Chinese
// row's texts into the slots of the general group. The name is used as given; no matching is done
// here.
void LoadOwnTexts(const char* language)
{
    // Groups are filled in kGroups order, entries in each group's own index order.
    for (const OwnTextGroup* group : kGroups) {
        for (std::size_t i = 0; i < group->entries.size(); ++i) {
            // The language's text for entry i, or nullptr when this group gives none for it.
            const char16_t* text = group->text(language, i);
            // A null result is replaced by the "English" entry, the name the English row carries.
            // A language that a group lacks therefore still gets usable texts. If "English" also
            // yields null, text stays null, and setSlotText receives it.
            if (text == nullptr)
                text = group->text("English", i);
            // The slot's capacity is passed with the buffer, so setSlotText knows how many
            // char16_t the destination holds.
            setSlotText(group->entries[i].slot, kTextSlotCapacity, text);
        }
    }
    // Called only once, after every slot of every group holds the new language's texts, so it
    // never runs between two half-loaded groups.
    handOverLayerTexts();
}
