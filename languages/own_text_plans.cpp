/*
 * Holds the cutting-plan texts in thirty languages. They cover warnings that accepted plans must
 * be un-accepted before editing, confirmations before a run or command throws away hand-edited
 * plans and the pieces parked beside them, notices that plans were dropped because the grids now
 * show other values, and lists of defaults reset or demand materials with no stock row. Ten global
 * char16_t buffers of kTextSlotCapacity each are defined first. kPlansSlots pairs each buffer with
 * its name, and kPlansRows pairs each buffer, per language, with a literal. makeOwnTextGroup takes
 * both tables as template arguments to form kOwnTextsPlans. A new text needs a buffer, a slot and
 * an entry in every row.
 */
#include "languages/own_text_plans.h"

#include <iterator>

// Fixed array of kTextSlotCapacity char16_t with static storage, so it starts zero-filled until
// something writes into it and can never hold more than that many code units, terminator included.
// The texts paired with it say the plans were accepted, which took their pieces out of the demand
// and put their wastes in the stock. They ask the person to use Undo Accept from the Edit menu
// before changing them. No text for this slot has a %1, and each language names the menu command
// in its own words, as German does with Übernahme rückgängig and Menü Bearbeiten.
char16_t ownTxtAcceptedPlansTakeNoEdit[kTextSlotCapacity];
// Texts for pieces parked beside the plans, which lie on no sheet and are left out. %1 follows the
// colon. In the Chinese row it is followed by 个, a counter word for items, so that row reads %1 as
// a number. Every language ends with a blank line from \n\n and then a yes/no question such as
// Continue?, so the text is written to be answered rather than only read. A translation that drops
// the %1 or the question would no longer match the English one.
char16_t ownTxtParkedPiecesLeftOut[kTextSlotCapacity];
// Texts warning that the plans were changed by hand and that a new run replaces them and loses the
// pieces parked beside them. There is no %1. The closing question, Run anyway? in English, comes
// after \n\n. Most translations word the run as a calculation, for example Toch berekenen? or
// Calculer quand même ?. The first sentence is the same as in ownTxtCommandDropsHandEdits. Only
// the second sentence and the question tell a run apart from a command.
char16_t ownTxtRunReplacesHandEdits[kTextSlotCapacity];
// The shortest text in the table: a plain statement that there are no results to save, with no %1,
// no line break and no question. It is a notice in every language, not a confirmation. The
// confirmation for overwriting a plan-holding file with no results is ownTxtReplacePlansWithNone.
char16_t ownTxtNoResultsToSave[kTextSlotCapacity];
// Texts for writing over something that holds cutting plans while there are no results, so it
// would be written without them. %1 stands for that thing and sits inside the sentence, not after
// a colon. Greek writes Το %1 and Hungarian writes A(z) %1, placing an article before it, so %1 is
// a name there, not a count. Several languages call it the file, for example Datei, fichier or
// soubor. The closing question, Replace it anyway? in English, follows \n\n.
char16_t ownTxtReplacePlansWithNone[kTextSlotCapacity];
// Texts like ownTxtRunReplacesHandEdits, but for a command that clears hand-changed plans instead
// of a new run. The pieces parked beside them are lost in the same way. There is no %1, and the
// question, Go on anyway? in English, follows \n\n. Keeping the two texts' first sentences
// identical within each language lets the person see that the same loss is meant, whichever action
// causes it.
char16_t ownTxtCommandDropsHandEdits[kTextSlotCapacity];
// A short notice that some values went back to their defaults. %1 follows the colon as the list of
// what was reset. Chinese uses a full-width colon and ends with 。 after %1, while French puts a
// space before the colon, so the punctuation around %1 differs per row. Edits should keep that
// punctuation instead of copying the English form.
char16_t ownTxtDefaultsReset[kTextSlotCapacity];
// Texts for plans made from other values than the grids now show. They say the plans were dropped,
// that nothing was taken from the stock, and to press Start to make plans again. They differ from
// ownTxtPlansWentWithTheValue only in the added clause about the stock: in English, and nothing
// was taken from the stock. Start stays in English in every language, including Chinese and Greek,
// as the label of what is pressed.
char16_t ownTxtPlansFromOtherValues[kTextSlotCapacity];
// The same notice as ownTxtPlansFromOtherValues without the clause about the stock, so it reads:
// the plans were made from other values than the grids now show, they were dropped, and press
// Start to make plans again. There is no %1. Start is again left untranslated in every row.
char16_t ownTxtPlansWentWithTheValue[kTextSlotCapacity];
// Texts listing demand materials that no stock row has, with %1 after the colon as that list.
// Turkish moves the list's subject ahead of the colon, and German and Dutch add a relative clause,
// but every row ends with %1 and a closing stop.
char16_t ownTxtMaterialsNotInStock[kTextSlotCapacity];

namespace {

// One entry per buffer, in the order the buffers are defined. Each pairs a string that spells the
// buffer's identifier exactly with the buffer itself, so renaming a buffer means changing both.
// The anonymous namespace gives the table internal linkage, so only makeOwnTextGroup on the last
// line of this file uses it here. constexpr is allowed because the addresses of namespace-scope
// arrays are constant expressions. std::size of this table, 10, fixes the width of every row
// below.
constexpr OwnTextSlot kPlansSlots[] = {
    {"ownTxtAcceptedPlansTakeNoEdit", ownTxtAcceptedPlansTakeNoEdit},
    {"ownTxtParkedPiecesLeftOut", ownTxtParkedPiecesLeftOut},
    {"ownTxtRunReplacesHandEdits", ownTxtRunReplacesHandEdits},
    {"ownTxtNoResultsToSave", ownTxtNoResultsToSave},
    {"ownTxtReplacePlansWithNone", ownTxtReplacePlansWithNone},
    {"ownTxtCommandDropsHandEdits", ownTxtCommandDropsHandEdits},
    {"ownTxtDefaultsReset", ownTxtDefaultsReset},
    {"ownTxtPlansFromOtherValues", ownTxtPlansFromOtherValues},
    {"ownTxtPlansWentWithTheValue", ownTxtPlansWentWithTheValue},
    {"ownTxtMaterialsNotInStock", ownTxtMaterialsNotInStock},
};

// Thirty rows, from Afrikaans to Chinese. Each row is a language label followed by ten pairs of
// buffer and literal, listed in the same order as kPlansSlots. OwnTextRow takes
// std::size(kPlansSlots) as its template argument, so adding a slot changes the size every row is
// built with, and each row then needs an entry for the new buffer. Adjacent u"" literals join into
// one literal at compile time, so a text split across source lines is a single text. Where the
// English text has %1, each translation keeps exactly one %1.
constexpr OwnTextRow<std::size(kPlansSlots)> kPlansRows[] = {
    {"Afrikaans",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Die planne is aanvaar: hul stukke het die bestelling verlaat en hul afval is in die voorraad. Gebruik "
      u"Ontdoen aanvaar (Redigeer-kieslys) voordat u hulle verander."},
      {ownTxtParkedPiecesLeftOut, u"Stukke wat langs die planne geparkeer is: %1. Hulle is op geen plaat nie en word weggelaat.\n\nGaan voort?"},
      {ownTxtRunReplacesHandEdits, u"Die planne is met die hand verander. 'n Nuwe lopie vervang hulle, en die stukke wat langs hulle "
      u"geparkeer is, gaan verlore.\n\nTog laat loop?"},
      {ownTxtNoResultsToSave, u"Daar is geen resultate om te stoor nie."},
      {ownTxtReplacePlansWithNone, u"%1 bevat snyplanne, en daar is nou geen resultate nie: dit sou sonder hulle geskryf word.\n\n"
      u"Tog vervang?"},
      {ownTxtCommandDropsHandEdits, u"Die planne is met die hand verander. Hierdie opdrag vee hulle uit, en die stukke wat langs "
      u"hulle geparkeer is, gaan verlore.\n\nTog voortgaan?"},
      {ownTxtDefaultsReset, u"Teruggestel na hul verstekwaardes: %1."},
      {ownTxtPlansFromOtherValues, u"Die planne is van ander waardes gemaak as wat die roosters nou wys: hulle is weggegooi, en niks is uit die voorraad geneem nie. Druk Start om weer planne te maak."},
      {ownTxtPlansWentWithTheValue, u"Die planne is van ander waardes gemaak as wat die roosters nou wys: hulle is weggegooi. Druk Start om weer planne te maak."},
      {ownTxtMaterialsNotInStock, u"Materiale van die bestelling wat geen voorraadry het nie: %1."}}},
    {"Albanian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planet janë pranuar: pjesët e tyre kanë dalë nga porosia dhe mbetjet e tyre janë në magazinë. Përdorni "
      u"Zhbëj pranimin (menyja Redakto) para se t'i ndryshoni."},
      {ownTxtParkedPiecesLeftOut, u"Pjesë të parkuara pranë planeve: %1. Ato nuk janë në asnjë fletë dhe lihen jashtë.\n\nTë vazhdohet?"},
      {ownTxtRunReplacesHandEdits, u"Planet janë ndryshuar me dorë. Një ekzekutim i ri i zëvendëson ato dhe pjesët e parkuara pranë tyre "
      u"humbasin.\n\nTë ekzekutohet gjithsesi?"},
      {ownTxtNoResultsToSave, u"Nuk ka rezultate për t'u ruajtur."},
      {ownTxtReplacePlansWithNone, u"%1 përmban plane prerjeje dhe tani nuk ka rezultate: skedari do të shkruhej pa to.\n\n"
      u"Të zëvendësohet gjithsesi?"},
      {ownTxtCommandDropsHandEdits, u"Planet janë ndryshuar me dorë. Kjo komandë i fshin ato dhe pjesët e parkuara pranë tyre "
      u"humbasin.\n\nTë vazhdohet gjithsesi?"},
      {ownTxtDefaultsReset, u"U rikthyen në vlerat e parazgjedhura: %1."},
      {ownTxtPlansFromOtherValues, u"Planet u bënë nga vlera të tjera nga ato që tregojnë tani tabelat: ato u hodhën poshtë dhe asgjë nuk u mor nga magazina. Shtypni Start për të bërë plane përsëri."},
      {ownTxtPlansWentWithTheValue, u"Planet u bënë nga vlera të tjera nga ato që tregojnë tani tabelat: ato u hodhën poshtë. Shtypni Start për të bërë plane përsëri."},
      {ownTxtMaterialsNotInStock, u"Materiale të kërkesës që nuk i ka asnjë rresht i stokut: %1."}}},
    {"Bulgarian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Плановете са приети: детайлите им са извадени от поръчката, а отпадъците им са в склада. Използвайте "
      u"„Отмяна на приемането“ (меню Редактиране), преди да ги променяте."},
      {ownTxtParkedPiecesLeftOut, u"Детайли, паркирани до плановете: %1. Те не са на нито един лист и се пропускат.\n\nПродължаване?"},
      {ownTxtRunReplacesHandEdits, u"Плановете са променени ръчно. Ново изпълнение ги заменя, а паркираните до тях детайли се губят.\n\n"
      u"Да се изпълни ли все пак?"},
      {ownTxtNoResultsToSave, u"Няма резултати за записване."},
      {ownTxtReplacePlansWithNone, u"%1 съдържа планове за рязане, а сега няма резултати: файлът би бил записан без тях.\n\n"
      u"Да се замени ли все пак?"},
      {ownTxtCommandDropsHandEdits, u"Плановете са променени ръчно. Тази команда ги изчиства, а паркираните до тях детайли се "
      u"губят.\n\nДа се продължи ли все пак?"},
      {ownTxtDefaultsReset, u"Върнати към стойностите по подразбиране: %1."},
      {ownTxtPlansFromOtherValues, u"Плановете са направени от други стойности, а не от тези, които таблиците показват сега: те бяха премахнати и нищо не беше взето от склада. Натиснете Start, за да направите нови планове."},
      {ownTxtPlansWentWithTheValue, u"Плановете са направени от други стойности, а не от тези, които таблиците показват сега: те бяха премахнати. Натиснете Start, за да направите нови планове."},
      {ownTxtMaterialsNotInStock, u"Материали от поръчката, които нито един ред от наличността няма: %1."}}},
    {"Croatian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planovi su prihvaćeni: njihovi su komadi izašli iz narudžbe, a njihov je otpad na skladištu. Upotrijebite "
      u"Poništi prihvaćanje (izbornik Uredi) prije nego što ih promijenite."},
      {ownTxtParkedPiecesLeftOut, u"Komadi parkirani pokraj planova: %1. Nisu ni na jednoj ploči i izostavljaju se.\n\nNastaviti?"},
      {ownTxtRunReplacesHandEdits, u"Planovi su promijenjeni ručno. Novo pokretanje ih zamjenjuje, a komadi parkirani pokraj njih se "
      u"gube.\n\nIpak pokrenuti?"},
      {ownTxtNoResultsToSave, u"Nema rezultata za spremanje."},
      {ownTxtReplacePlansWithNone, u"%1 sadrži planove rezanja, a sada nema rezultata: datoteka bi bila zapisana bez njih.\n\nIpak zamijeniti?"},
      {ownTxtCommandDropsHandEdits, u"Planovi su promijenjeni ručno. Ova ih naredba briše, a komadi parkirani pokraj njih se "
      u"gube.\n\nIpak nastaviti?"},
      {ownTxtDefaultsReset, u"Vraćeno na zadane vrijednosti: %1."},
      {ownTxtPlansFromOtherValues, u"Planovi su izrađeni od drugih vrijednosti od onih koje tablice sada prikazuju: odbačeni su i ništa nije uzeto sa zalihe. Pritisnite Start za ponovnu izradu planova."},
      {ownTxtPlansWentWithTheValue, u"Planovi su izrađeni od drugih vrijednosti od onih koje tablice sada prikazuju: odbačeni su. Pritisnite Start za ponovnu izradu planova."},
      {ownTxtMaterialsNotInStock, u"Materijali narudžbe koje nema nijedan redak zalihe: %1."}}},
    {"Czech",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Plány byly přijaty: jejich díly odešly z objednávky a jejich odpad je na skladě. Než je změníte, použijte "
      u"Zpět přijetí (nabídka Úpravy)."},
      {ownTxtParkedPiecesLeftOut, u"Díly odložené vedle plánů: %1. Nejsou na žádné desce a budou vynechány.\n\nPokračovat?"},
      {ownTxtRunReplacesHandEdits, u"Plány byly změněny ručně. Nový výpočet je nahradí a díly odložené vedle nich se ztratí.\n\n"
      u"Přesto spustit?"},
      {ownTxtNoResultsToSave, u"Nejsou žádné výsledky k uložení."},
      {ownTxtReplacePlansWithNone, u"%1 obsahuje plány řezání a nyní nejsou žádné výsledky: soubor by byl zapsán bez nich.\n\n"
      u"Přesto nahradit?"},
      {ownTxtCommandDropsHandEdits, u"Plány byly změněny ručně. Tento příkaz je odstraní a díly odložené vedle nich se "
      u"ztratí.\n\nPřesto pokračovat?"},
      {ownTxtDefaultsReset, u"Obnoveno na výchozí hodnoty: %1."},
      {ownTxtPlansFromOtherValues, u"Plány byly vytvořeny z jiných hodnot, než jaké nyní ukazují tabulky: byly zahozeny a ze skladu nebylo nic odebráno. Stiskněte Start a vytvořte plány znovu."},
      {ownTxtPlansWentWithTheValue, u"Plány byly vytvořeny z jiných hodnot, než jaké nyní ukazují tabulky: byly zahozeny. Stiskněte Start a vytvořte plány znovu."},
      {ownTxtMaterialsNotInStock, u"Materiály zakázky, které nemá žádný řádek skladu: %1."}}},
    {"Danish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planerne er accepteret: deres emner er taget ud af ordren, og deres affald er på lageret. Brug Fortryd "
      u"accept (menuen Rediger), før du ændrer dem."},
      {ownTxtParkedPiecesLeftOut, u"Emner parkeret ved siden af planerne: %1. De ligger ikke på nogen plade og udelades.\n\nFortsæt?"},
      {ownTxtRunReplacesHandEdits, u"Planerne er ændret i hånden. En ny kørsel erstatter dem, og emnerne parkeret ved siden af dem går "
      u"tabt.\n\nKør alligevel?"},
      {ownTxtNoResultsToSave, u"Der er ingen resultater at gemme."},
      {ownTxtReplacePlansWithNone, u"%1 indeholder skæreplaner, og der er ingen resultater nu: filen ville blive skrevet uden dem.\n\n"
      u"Erstat alligevel?"},
      {ownTxtCommandDropsHandEdits, u"Planerne er ændret i hånden. Denne kommando fjerner dem, og emnerne parkeret ved siden af dem "
      u"går tabt.\n\nFortsæt alligevel?"},
      {ownTxtDefaultsReset, u"Nulstillet til standardværdierne: %1."},
      {ownTxtPlansFromOtherValues, u"Planerne blev lavet ud fra andre værdier end dem, tabellerne viser nu: de er kasseret, og intet er taget fra lageret. Tryk på Start for at lave planer igen."},
      {ownTxtPlansWentWithTheValue, u"Planerne blev lavet ud fra andre værdier end dem, tabellerne viser nu: de er kasseret. Tryk på Start for at lave planer igen."},
      {ownTxtMaterialsNotInStock, u"Materialer i ordren, som ingen lagerrække har: %1."}}},
    {"Dutch",
     {{ownTxtAcceptedPlansTakeNoEdit, u"De plannen zijn geaccepteerd: hun stukken zijn uit de bestelling gehaald en hun afval staat in de "
      u"voorraad. Gebruik Accepteren ongedaan maken (menu Bewerken) voordat u ze wijzigt."},
      {ownTxtParkedPiecesLeftOut, u"Stukken geparkeerd naast de plannen: %1. Ze liggen op geen enkele plaat en worden weggelaten.\n\n"
      u"Doorgaan?"},
      {ownTxtRunReplacesHandEdits, u"De plannen zijn met de hand gewijzigd. Een nieuwe berekening vervangt ze, en de stukken die ernaast "
      u"geparkeerd zijn gaan verloren.\n\nToch berekenen?"},
      {ownTxtNoResultsToSave, u"Er zijn geen resultaten om op te slaan."},
      {ownTxtReplacePlansWithNone, u"%1 bevat zaagplannen en er zijn nu geen resultaten: het bestand zou zonder ze worden geschreven.\n\n"
      u"Toch vervangen?"},
      {ownTxtCommandDropsHandEdits, u"De plannen zijn met de hand gewijzigd. Deze opdracht wist ze, en de stukken die ernaast "
      u"geparkeerd zijn gaan verloren.\n\nToch doorgaan?"},
      {ownTxtDefaultsReset, u"Teruggezet naar de standaardwaarden: %1."},
      {ownTxtPlansFromOtherValues, u"De plannen zijn gemaakt met andere waarden dan de tabellen nu tonen: ze zijn verwijderd en er is niets uit de voorraad genomen. Druk op Start om opnieuw plannen te maken."},
      {ownTxtPlansWentWithTheValue, u"De plannen zijn gemaakt met andere waarden dan de tabellen nu tonen: ze zijn verwijderd. Druk op Start om opnieuw plannen te maken."},
      {ownTxtMaterialsNotInStock, u"Materialen van de zaaglijst waarvoor geen voorraadrij bestaat: %1."}}},
    {"English",
     {{ownTxtAcceptedPlansTakeNoEdit, u"The plans have been accepted: their pieces have left the demand and their wastes are in the stock. Use "
      u"Undo Accept (Edit menu) before you change them."},
      {ownTxtParkedPiecesLeftOut, u"Pieces parked beside the plans: %1. They are on no sheet and are left out.\n\nContinue?"},
      {ownTxtRunReplacesHandEdits, u"The plans have been changed by hand. A new run replaces them, and the pieces parked beside them are "
      u"lost.\n\nRun anyway?"},
      {ownTxtNoResultsToSave, u"There are no results to save."},
      {ownTxtReplacePlansWithNone, u"%1 holds cutting plans, and there are no results now: it would be written without them.\n\n"
      u"Replace it anyway?"},
      {ownTxtCommandDropsHandEdits, u"The plans have been changed by hand. This command clears them, and the pieces parked beside "
      u"them are lost.\n\nGo on anyway?"},
      {ownTxtDefaultsReset, u"Reset to their defaults: %1."},
      {ownTxtPlansFromOtherValues, u"The plans were made from other values than the grids now show: they were dropped, and nothing was taken from the stock. Press Start to make plans again."},
      {ownTxtPlansWentWithTheValue, u"The plans were made from other values than the grids now show: they were dropped. Press Start to make plans again."},
      {ownTxtMaterialsNotInStock, u"Demand materials that no stock row has: %1."}}},
    {"Estonian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Plaanid on vastu võetud: nende detailid on tellimusest välja läinud ja nende jäägid on laos. Enne nende "
      u"muutmist kasutage käsku Võta vastuvõtmine tagasi (menüü Redigeeri)."},
      {ownTxtParkedPiecesLeftOut, u"Plaanide kõrvale pargitud detailid: %1. Need ei ole ühelgi plaadil ja jäetakse välja.\n\nKas jätkata?"},
      {ownTxtRunReplacesHandEdits, u"Plaane on käsitsi muudetud. Uus arvutus asendab need ja nende kõrvale pargitud detailid lähevad "
      u"kaduma.\n\nKas arvutada ikkagi?"},
      {ownTxtNoResultsToSave, u"Salvestamiseks pole tulemusi."},
      {ownTxtReplacePlansWithNone, u"%1 sisaldab lõikeplaane, kuid praegu pole tulemusi: fail kirjutataks ilma nendeta.\n\n"
      u"Kas asendada ikkagi?"},
      {ownTxtCommandDropsHandEdits, u"Plaane on käsitsi muudetud. See käsk kustutab need ja nende kõrvale pargitud detailid lähevad "
      u"kaduma.\n\nKas jätkata ikkagi?"},
      {ownTxtDefaultsReset, u"Lähtestatud vaikeväärtustele: %1."},
      {ownTxtPlansFromOtherValues, u"Plaanid tehti teistest väärtustest kui need, mida tabelid praegu näitavad: need visati ära ja laost ei võetud midagi. Vajutage Start, et plaanid uuesti teha."},
      {ownTxtPlansWentWithTheValue, u"Plaanid tehti teistest väärtustest kui need, mida tabelid praegu näitavad: need visati ära. Vajutage Start, et plaanid uuesti teha."},
      {ownTxtMaterialsNotInStock, u"Tellimuse materjalid, mida ühelgi laoseisu real pole: %1."}}},
    {"Finnish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Suunnitelmat on hyväksytty: niiden kappaleet on poistettu tilauksesta ja niiden hukkapalat ovat "
      u"varastossa. Käytä Kumoa hyväksyntä -komentoa (Muokkaa-valikko) ennen kuin muutat niitä."},
      {ownTxtParkedPiecesLeftOut, u"Suunnitelmien viereen pysäköidyt kappaleet: %1. Ne eivät ole millään levyllä, ja ne jätetään pois.\n\n"
      u"Jatketaanko?"},
      {ownTxtRunReplacesHandEdits, u"Suunnitelmia on muutettu käsin. Uusi ajo korvaa ne, ja niiden viereen pysäköidyt kappaleet "
      u"menetetään.\n\nAjetaanko silti?"},
      {ownTxtNoResultsToSave, u"Tallennettavia tuloksia ei ole."},
      {ownTxtReplacePlansWithNone, u"%1 sisältää leikkuusuunnitelmia, eikä tuloksia nyt ole: tiedosto kirjoitettaisiin ilman niitä.\n\n"
      u"Korvataanko silti?"},
      {ownTxtCommandDropsHandEdits, u"Suunnitelmia on muutettu käsin. Tämä komento poistaa ne, ja niiden viereen pysäköidyt kappaleet "
      u"menetetään.\n\nJatketaanko silti?"},
      {ownTxtDefaultsReset, u"Palautettu oletusarvoihin: %1."},
      {ownTxtPlansFromOtherValues, u"Suunnitelmat tehtiin eri arvoista kuin taulukot nyt näyttävät: ne hylättiin, eikä varastosta otettu mitään. Paina Start tehdäksesi suunnitelmat uudelleen."},
      {ownTxtPlansWentWithTheValue, u"Suunnitelmat tehtiin eri arvoista kuin taulukot nyt näyttävät: ne hylättiin. Paina Start tehdäksesi suunnitelmat uudelleen."},
      {ownTxtMaterialsNotInStock, u"Tilauksen materiaalit, joita millään varastorivillä ei ole: %1."}}},
    {"French",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Les plans ont été acceptés : leurs pièces ont quitté la commande et leurs chutes sont dans le stock. "
      u"Utilisez Annuler l'acceptation (menu Édition) avant de les modifier."},
      {ownTxtParkedPiecesLeftOut, u"Pièces mises de côté près des plans : %1. Elles ne sont sur aucun panneau et sont omises.\n\n"
      u"Continuer ?"},
      {ownTxtRunReplacesHandEdits, u"Les plans ont été modifiés à la main. Un nouveau calcul les remplace, et les pièces mises de côté près "
      u"d'eux sont perdues.\n\nCalculer quand même ?"},
      {ownTxtNoResultsToSave, u"Il n'y a aucun résultat à enregistrer."},
      {ownTxtReplacePlansWithNone, u"%1 contient des plans de découpe, et il n'y a aucun résultat pour l'instant : le fichier serait écrit "
      u"sans eux.\n\nLe remplacer quand même ?"},
      {ownTxtCommandDropsHandEdits, u"Les plans ont été modifiés à la main. Cette commande les efface, et les pièces mises de côté "
      u"près d'eux sont perdues.\n\nContinuer quand même ?"},
      {ownTxtDefaultsReset, u"Rétablis à leurs valeurs par défaut : %1."},
      {ownTxtPlansFromOtherValues, u"Les plans ont été établis à partir d'autres valeurs que celles que les grilles affichent maintenant : ils ont été abandonnés et rien n'a été retiré du stock. Appuyez sur Start pour refaire les plans."},
      {ownTxtPlansWentWithTheValue, u"Les plans ont été établis à partir d'autres valeurs que celles que les grilles affichent maintenant : ils ont été abandonnés. Appuyez sur Start pour refaire les plans."},
      {ownTxtMaterialsNotInStock, u"Matériaux du débit qu'aucune ligne du stock ne porte : %1."}}},
    {"German",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Die Pläne wurden übernommen: ihre Teile sind aus dem Auftrag genommen und ihre Reste im Lager. "
      u"Verwenden Sie Übernahme rückgängig (Menü Bearbeiten), bevor Sie sie ändern."},
      {ownTxtParkedPiecesLeftOut, u"Neben den Plänen abgelegte Teile: %1. Sie liegen auf keiner Platte und werden ausgelassen.\n\n"
      u"Fortfahren?"},
      {ownTxtRunReplacesHandEdits, u"Die Pläne wurden von Hand geändert. Eine neue Berechnung ersetzt sie, und die daneben abgelegten Teile "
      u"gehen verloren.\n\nTrotzdem berechnen?"},
      {ownTxtNoResultsToSave, u"Es gibt keine Ergebnisse zum Speichern."},
      {ownTxtReplacePlansWithNone, u"%1 enthält Schnittpläne, und es gibt jetzt keine Ergebnisse: die Datei würde ohne sie geschrieben.\n\n"
      u"Trotzdem ersetzen?"},
      {ownTxtCommandDropsHandEdits, u"Die Pläne wurden von Hand geändert. Dieser Befehl löscht sie, und die daneben abgelegten Teile "
      u"gehen verloren.\n\nTrotzdem fortfahren?"},
      {ownTxtDefaultsReset, u"Auf die Standardwerte zurückgesetzt: %1."},
      {ownTxtPlansFromOtherValues, u"Die Pläne beruhten auf anderen Werten, als die Tabellen jetzt zeigen: Sie wurden verworfen, und dem Lager wurde nichts entnommen. Drücken Sie Start, um neu zu planen."},
      {ownTxtPlansWentWithTheValue, u"Die Pläne beruhten auf anderen Werten, als die Tabellen jetzt zeigen: Sie wurden verworfen. Drücken Sie Start, um neu zu planen."},
      {ownTxtMaterialsNotInStock, u"Materialien des Bedarfs, für die es keine Lagerzeile gibt: %1."}}},
    {"Greek",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Τα σχέδια έχουν γίνει αποδεκτά: τα κομμάτια τους αφαιρέθηκαν από την παραγγελία και τα υπολείμματά "
      u"τους βρίσκονται στην αποθήκη. Χρησιμοποιήστε την Αναίρεση αποδοχής (μενού Επεξεργασία) πριν τα "
      u"αλλάξετε."},
      {ownTxtParkedPiecesLeftOut, u"Κομμάτια σταθμευμένα δίπλα στα σχέδια: %1. Δεν βρίσκονται σε κανένα φύλλο και παραλείπονται.\n\n"
      u"Συνέχεια;"},
      {ownTxtRunReplacesHandEdits, u"Τα σχέδια έχουν αλλάξει με το χέρι. Ένας νέος υπολογισμός τα αντικαθιστά και τα κομμάτια που είναι "
      u"σταθμευμένα δίπλα τους χάνονται.\n\nΥπολογισμός παρ' όλα αυτά;"},
      {ownTxtNoResultsToSave, u"Δεν υπάρχουν αποτελέσματα για αποθήκευση."},
      {ownTxtReplacePlansWithNone, u"Το %1 περιέχει σχέδια κοπής και τώρα δεν υπάρχουν αποτελέσματα: το αρχείο θα γραφόταν χωρίς αυτά.\n\n"
      u"Αντικατάσταση παρ' όλα αυτά;"},
      {ownTxtCommandDropsHandEdits, u"Τα σχέδια έχουν αλλάξει με το χέρι. Αυτή η εντολή τα διαγράφει και τα κομμάτια που είναι "
      u"σταθμευμένα δίπλα τους χάνονται.\n\nΣυνέχεια παρ' όλα αυτά;"},
      {ownTxtDefaultsReset, u"Επαναφέρθηκαν στις προεπιλεγμένες τιμές: %1."},
      {ownTxtPlansFromOtherValues, u"Τα σχέδια φτιάχτηκαν από άλλες τιμές από αυτές που δείχνουν τώρα οι πίνακες: απορρίφθηκαν και τίποτα δεν αφαιρέθηκε από την αποθήκη. Πατήστε Start για να φτιάξετε ξανά σχέδια."},
      {ownTxtPlansWentWithTheValue, u"Τα σχέδια φτιάχτηκαν από άλλες τιμές από αυτές που δείχνουν τώρα οι πίνακες: απορρίφθηκαν. Πατήστε Start για να φτιάξετε ξανά σχέδια."},
      {ownTxtMaterialsNotInStock, u"Υλικά της παραγγελίας που δεν έχει καμία γραμμή του αποθέματος: %1."}}},
    {"Hungarian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"A terveket elfogadták: darabjaik kikerültek a rendelésből, hulladékaik a raktárban vannak. Mielőtt "
      u"módosítja őket, használja az Elfogadás visszavonása parancsot (Szerkesztés menü)."},
      {ownTxtParkedPiecesLeftOut, u"A tervek mellé félretett darabok: %1. Egyik táblán sincsenek, ezért kimaradnak.\n\nFolytatja?"},
      {ownTxtRunReplacesHandEdits, u"A terveket kézzel módosították. Egy új számítás lecseréli őket, és a mellettük félretett darabok "
      u"elvesznek.\n\nMégis számol?"},
      {ownTxtNoResultsToSave, u"Nincs menthető eredmény."},
      {ownTxtReplacePlansWithNone, u"A(z) %1 vágási terveket tartalmaz, most viszont nincs eredmény: a fájl nélkülük íródna ki.\n\n"
      u"Mégis lecseréli?"},
      {ownTxtCommandDropsHandEdits, u"A terveket kézzel módosították. Ez a parancs törli őket, és a mellettük félretett darabok "
      u"elvesznek.\n\nMégis folytatja?"},
      {ownTxtDefaultsReset, u"Visszaállítva az alapértékekre: %1."},
      {ownTxtPlansFromOtherValues, u"A tervek más értékekből készültek, mint amelyeket a táblázatok most mutatnak: elvetettük őket, és semmi sem került levonásra a készletből. Nyomja meg a Start gombot az újratervezéshez."},
      {ownTxtPlansWentWithTheValue, u"A tervek más értékekből készültek, mint amelyeket a táblázatok most mutatnak: elvetettük őket. Nyomja meg a Start gombot az újratervezéshez."},
      {ownTxtMaterialsNotInStock, u"A rendelés anyagai, amelyek egyetlen készletsorban sincsenek meg: %1."}}},
    {"Indonesian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Rencana sudah diterima: potongannya telah keluar dari pesanan dan sisa bahannya ada di stok. Gunakan "
      u"Batalkan Terima (menu Edit) sebelum Anda mengubahnya."},
      {ownTxtParkedPiecesLeftOut, u"Potongan yang diparkir di samping rencana: %1. Potongan itu tidak ada di lembar mana pun dan tidak "
      u"disertakan.\n\nLanjutkan?"},
      {ownTxtRunReplacesHandEdits, u"Rencana telah diubah secara manual. Perhitungan baru akan menggantinya, dan potongan yang diparkir di "
      u"sampingnya akan hilang.\n\nTetap hitung?"},
      {ownTxtNoResultsToSave, u"Tidak ada hasil untuk disimpan."},
      {ownTxtReplacePlansWithNone, u"%1 berisi rencana potong, dan saat ini tidak ada hasil: berkas akan ditulis tanpa rencana itu.\n\n"
      u"Tetap ganti?"},
      {ownTxtCommandDropsHandEdits, u"Rencana telah diubah secara manual. Perintah ini menghapusnya, dan potongan yang diparkir di "
      u"sampingnya akan hilang.\n\nTetap lanjutkan?"},
      {ownTxtDefaultsReset, u"Dikembalikan ke nilai bawaan: %1."},
      {ownTxtPlansFromOtherValues, u"Rencana dibuat dari nilai lain daripada yang kini ditampilkan tabel: rencana itu dibuang, dan tidak ada yang diambil dari stok. Tekan Start untuk membuat rencana lagi."},
      {ownTxtPlansWentWithTheValue, u"Rencana dibuat dari nilai lain daripada yang kini ditampilkan tabel: rencana itu dibuang. Tekan Start untuk membuat rencana lagi."},
      {ownTxtMaterialsNotInStock, u"Bahan pesanan yang tidak dimiliki baris stok mana pun: %1."}}},
    {"Italian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"I piani sono stati accettati: i loro pezzi sono usciti dall'ordine e i loro sfridi sono in magazzino. "
      u"Usare Annulla accettazione (menu Modifica) prima di modificarli."},
      {ownTxtParkedPiecesLeftOut, u"Pezzi parcheggiati accanto ai piani: %1. Non sono su nessun pannello e vengono esclusi.\n\nContinuare?"},
      {ownTxtRunReplacesHandEdits, u"I piani sono stati modificati a mano. Un nuovo calcolo li sostituisce e i pezzi parcheggiati accanto "
      u"a essi vanno persi.\n\nCalcolare comunque?"},
      {ownTxtNoResultsToSave, u"Non ci sono risultati da salvare."},
      {ownTxtReplacePlansWithNone, u"%1 contiene piani di taglio e ora non ci sono risultati: il file verrebbe scritto senza di essi.\n\n"
      u"Sostituirlo comunque?"},
      {ownTxtCommandDropsHandEdits, u"I piani sono stati modificati a mano. Questo comando li cancella e i pezzi parcheggiati accanto "
      u"a essi vanno persi.\n\nContinuare comunque?"},
      {ownTxtDefaultsReset, u"Ripristinati ai valori predefiniti: %1."},
      {ownTxtPlansFromOtherValues, u"I piani sono stati fatti con valori diversi da quelli che le tabelle mostrano ora: sono stati scartati e nulla è stato prelevato dal magazzino. Premete Start per rifare i piani."},
      {ownTxtPlansWentWithTheValue, u"I piani sono stati fatti con valori diversi da quelli che le tabelle mostrano ora: sono stati scartati. Premete Start per rifare i piani."},
      {ownTxtMaterialsNotInStock, u"Materiali della distinta che nessuna riga del magazzino ha: %1."}}},
    {"Latvian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Plāni ir pieņemti: to detaļas ir izņemtas no pasūtījuma, un to atgriezumi ir noliktavā. Pirms to "
      u"mainīšanas izmantojiet Atsaukt pieņemšanu (izvēlne Rediģēt)."},
      {ownTxtParkedPiecesLeftOut, u"Blakus plāniem noliktās detaļas: %1. Tās nav nevienā loksnē un tiek izlaistas.\n\nTurpināt?"},
      {ownTxtRunReplacesHandEdits, u"Plāni ir mainīti ar roku. Jauns aprēķins tos aizstās, un blakus tiem noliktās detaļas tiks "
      u"zaudētas.\n\nTomēr aprēķināt?"},
      {ownTxtNoResultsToSave, u"Nav rezultātu, ko saglabāt."},
      {ownTxtReplacePlansWithNone, u"%1 satur griešanas plānus, bet pašlaik rezultātu nav: fails tiktu ierakstīts bez tiem.\n\n"
      u"Tomēr aizstāt?"},
      {ownTxtCommandDropsHandEdits, u"Plāni ir mainīti ar roku. Šī komanda tos notīra, un blakus tiem noliktās detaļas tiks "
      u"zaudētas.\n\nTomēr turpināt?"},
      {ownTxtDefaultsReset, u"Atjaunotas noklusējuma vērtības: %1."},
      {ownTxtPlansFromOtherValues, u"Plāni tika izveidoti no citām vērtībām, nekā tabulas rāda tagad: tie tika atmesti, un no noliktavas nekas netika paņemts. Nospiediet Start, lai plānus izveidotu no jauna."},
      {ownTxtPlansWentWithTheValue, u"Plāni tika izveidoti no citām vērtībām, nekā tabulas rāda tagad: tie tika atmesti. Nospiediet Start, lai plānus izveidotu no jauna."},
      {ownTxtMaterialsNotInStock, u"Pasūtījuma materiāli, kuru nav nevienā krājumu rindā: %1."}}},
    {"Lithuanian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planai priimti: jų detalės išimtos iš užsakymo, o jų atliekos yra sandėlyje. Prieš juos keisdami "
      u"naudokite Atšaukti priėmimą (meniu Taisa)."},
      {ownTxtParkedPiecesLeftOut, u"Šalia planų padėtos detalės: %1. Jos nėra jokiame lakšte ir praleidžiamos.\n\nTęsti?"},
      {ownTxtRunReplacesHandEdits, u"Planai pakeisti rankiniu būdu. Naujas skaičiavimas juos pakeis, o šalia jų padėtos detalės bus "
      u"prarastos.\n\nVis tiek skaičiuoti?"},
      {ownTxtNoResultsToSave, u"Nėra rezultatų, kuriuos būtų galima įrašyti."},
      {ownTxtReplacePlansWithNone, u"%1 yra pjovimo planų, o dabar rezultatų nėra: failas būtų įrašytas be jų.\n\nVis tiek pakeisti?"},
      {ownTxtCommandDropsHandEdits, u"Planai pakeisti rankiniu būdu. Ši komanda juos išvalo, o šalia jų padėtos detalės bus "
      u"prarastos.\n\nVis tiek tęsti?"},
      {ownTxtDefaultsReset, u"Atkurtos numatytosios reikšmės: %1."},
      {ownTxtPlansFromOtherValues, u"Planai buvo sudaryti pagal kitas reikšmes, nei dabar rodo lentelės: jie atmesti, ir iš sandėlio nieko nepaimta. Paspauskite Start, kad planus sudarytumėte iš naujo."},
      {ownTxtPlansWentWithTheValue, u"Planai buvo sudaryti pagal kitas reikšmes, nei dabar rodo lentelės: jie atmesti. Paspauskite Start, kad planus sudarytumėte iš naujo."},
      {ownTxtMaterialsNotInStock, u"Užsakymo medžiagos, kurių neturi nė viena atsargų eilutė: %1."}}},
    {"Norwegian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planene er akseptert: emnene deres er tatt ut av ordren, og avfallet deres er på lageret. Bruk Angre "
      u"aksept (Rediger-menyen) før du endrer dem."},
      {ownTxtParkedPiecesLeftOut, u"Emner parkert ved siden av planene: %1. De ligger ikke på noen plate og utelates.\n\nFortsette?"},
      {ownTxtRunReplacesHandEdits, u"Planene er endret for hånd. En ny kjøring erstatter dem, og emnene som er parkert ved siden av dem, går "
      u"tapt.\n\nKjøre likevel?"},
      {ownTxtNoResultsToSave, u"Det er ingen resultater å lagre."},
      {ownTxtReplacePlansWithNone, u"%1 inneholder kappeplaner, og det er ingen resultater nå: filen ville blitt skrevet uten dem.\n\n"
      u"Erstatte likevel?"},
      {ownTxtCommandDropsHandEdits, u"Planene er endret for hånd. Denne kommandoen fjerner dem, og emnene som er parkert ved siden av "
      u"dem, går tapt.\n\nFortsette likevel?"},
      {ownTxtDefaultsReset, u"Tilbakestilt til standardverdiene: %1."},
      {ownTxtPlansFromOtherValues, u"Planene ble laget ut fra andre verdier enn tabellene viser nå: de er forkastet, og ingenting er tatt fra lageret. Trykk Start for å lage planer på nytt."},
      {ownTxtPlansWentWithTheValue, u"Planene ble laget ut fra andre verdier enn tabellene viser nå: de er forkastet. Trykk Start for å lage planer på nytt."},
      {ownTxtMaterialsNotInStock, u"Materialer i bestillingen som ingen lagerrad har: %1."}}},
    {"Polish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Plany zostały zaakceptowane: ich elementy zeszły z zamówienia, a ich odpady są w magazynie. Zanim je "
      u"zmienisz, użyj polecenia Cofnij akceptację (menu Edycja)."},
      {ownTxtParkedPiecesLeftOut, u"Elementy odłożone obok planów: %1. Nie leżą na żadnej płycie i zostaną pominięte.\n\nKontynuować?"},
      {ownTxtRunReplacesHandEdits, u"Plany zostały zmienione ręcznie. Nowe obliczenie je zastąpi, a elementy odłożone obok nich zostaną "
      u"utracone.\n\nObliczyć mimo to?"},
      {ownTxtNoResultsToSave, u"Nie ma wyników do zapisania."},
      {ownTxtReplacePlansWithNone, u"%1 zawiera plany cięcia, a teraz nie ma wyników: plik zostałby zapisany bez nich.\n\n"
      u"Zastąpić mimo to?"},
      {ownTxtCommandDropsHandEdits, u"Plany zostały zmienione ręcznie. To polecenie je usunie, a elementy odłożone obok nich zostaną "
      u"utracone.\n\nKontynuować mimo to?"},
      {ownTxtDefaultsReset, u"Przywrócono wartości domyślne: %1."},
      {ownTxtPlansFromOtherValues, u"Plany zostały utworzone z innych wartości niż te, które tabele pokazują teraz: zostały odrzucone i nic nie zostało pobrane z magazynu. Naciśnij Start, aby utworzyć plany ponownie."},
      {ownTxtPlansWentWithTheValue, u"Plany zostały utworzone z innych wartości niż te, które tabele pokazują teraz: zostały odrzucone. Naciśnij Start, aby utworzyć plany ponownie."},
      {ownTxtMaterialsNotInStock, u"Materiały zamówienia, których nie ma w żadnym wierszu magazynu: %1."}}},
    {"Portuguese",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Os planos foram aceites: as suas peças saíram da encomenda e as suas sobras estão no stock. Use Anular "
      u"aceitação (menu Editar) antes de os alterar."},
      {ownTxtParkedPiecesLeftOut, u"Peças estacionadas ao lado dos planos: %1. Não estão em nenhuma chapa e ficam de fora.\n\nContinuar?"},
      {ownTxtRunReplacesHandEdits, u"Os planos foram alterados à mão. Um novo cálculo substitui-os, e as peças estacionadas ao lado deles "
      u"perdem-se.\n\nCalcular mesmo assim?"},
      {ownTxtNoResultsToSave, u"Não há resultados para guardar."},
      {ownTxtReplacePlansWithNone, u"%1 contém planos de corte e agora não há resultados: o ficheiro seria escrito sem eles.\n\n"
      u"Substituir mesmo assim?"},
      {ownTxtCommandDropsHandEdits, u"Os planos foram alterados à mão. Este comando apaga-os, e as peças estacionadas ao lado deles "
      u"perdem-se.\n\nContinuar mesmo assim?"},
      {ownTxtDefaultsReset, u"Repostos os valores predefinidos: %1."},
      {ownTxtPlansFromOtherValues, u"Os planos foram feitos a partir de outros valores que não os que as tabelas mostram agora: foram descartados e nada foi retirado do stock. Prima Start para fazer os planos de novo."},
      {ownTxtPlansWentWithTheValue, u"Os planos foram feitos a partir de outros valores que não os que as tabelas mostram agora: foram descartados. Prima Start para fazer os planos de novo."},
      {ownTxtMaterialsNotInStock, u"Materiais do pedido que nenhuma linha do stock tem: %1."}}},
    {"Romana",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planurile au fost acceptate: piesele lor au ieșit din comandă, iar resturile lor sunt în depozit. "
      u"Folosiți Anulează acceptarea (meniul Editare) înainte de a le modifica."},
      {ownTxtParkedPiecesLeftOut, u"Piese parcate lângă planuri: %1. Nu se află pe nicio placă și sunt omise.\n\nContinuați?"},
      {ownTxtRunReplacesHandEdits, u"Planurile au fost modificate manual. O nouă optimizare le înlocuiește, iar piesele parcate lângă ele "
      u"se pierd.\n\nOptimizați totuși?"},
      {ownTxtNoResultsToSave, u"Nu există rezultate de salvat."},
      {ownTxtReplacePlansWithNone, u"%1 conține planuri de tăiere, iar acum nu există rezultate: fișierul ar fi scris fără ele.\n\n"
      u"Îl înlocuiți totuși?"},
      {ownTxtCommandDropsHandEdits, u"Planurile au fost modificate manual. Această comandă le șterge, iar piesele parcate lângă ele "
      u"se pierd.\n\nContinuați totuși?"},
      {ownTxtDefaultsReset, u"Readuse la valorile implicite: %1."},
      {ownTxtPlansFromOtherValues, u"Planurile au fost făcute din alte valori decât cele pe care le arată acum tabelele: au fost eliminate și nu s-a luat nimic din stoc. Apăsați Start pentru a face din nou planurile."},
      {ownTxtPlansWentWithTheValue, u"Planurile au fost făcute din alte valori decât cele pe care le arată acum tabelele: au fost eliminate. Apăsați Start pentru a face din nou planurile."},
      {ownTxtMaterialsNotInStock, u"Materiale din comandă pe care nu le are niciun rând din stoc: %1."}}},
    {"Russian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Планы приняты: их детали списаны из заказа, а их отходы находятся на складе. Прежде чем изменять их, "
      u"воспользуйтесь командой «Отменить принятие» (меню «Правка»)."},
      {ownTxtParkedPiecesLeftOut, u"Детали, отложенные рядом с планами: %1. Они не лежат ни на одном листе и не войдут.\n\nПродолжить?"},
      {ownTxtRunReplacesHandEdits, u"Планы изменены вручную. Новый расчёт заменит их, а детали, отложенные рядом с ними, будут "
      u"потеряны.\n\nВсё равно рассчитать?"},
      {ownTxtNoResultsToSave, u"Нет результатов для сохранения."},
      {ownTxtReplacePlansWithNone, u"%1 содержит планы раскроя, а сейчас результатов нет: файл был бы записан без них.\n\n"
      u"Всё равно заменить?"},
      {ownTxtCommandDropsHandEdits, u"Планы изменены вручную. Эта команда удалит их, а детали, отложенные рядом с ними, будут "
      u"потеряны.\n\nВсё равно продолжить?"},
      {ownTxtDefaultsReset, u"Восстановлены значения по умолчанию: %1."},
      {ownTxtPlansFromOtherValues, u"Планы были составлены по другим значениям, чем те, что сейчас показывают таблицы: они отброшены, и со склада ничего не списано. Нажмите Start, чтобы составить планы заново."},
      {ownTxtPlansWentWithTheValue, u"Планы были составлены по другим значениям, чем те, что сейчас показывают таблицы: они отброшены. Нажмите Start, чтобы составить планы заново."},
      {ownTxtMaterialsNotInStock, u"Материалы заказа, которых нет ни в одной строке склада: %1."}}},
    {"Slovak",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Plány boli prijaté: ich diely odišli z objednávky a ich odpad je na sklade. Skôr ako ich zmeníte, "
      u"použite Späť prijatie (ponuka Úpravy)."},
      {ownTxtParkedPiecesLeftOut, u"Diely odložené vedľa plánov: %1. Nie sú na žiadnej doske a vynechajú sa.\n\nPokračovať?"},
      {ownTxtRunReplacesHandEdits, u"Plány boli zmenené ručne. Nový výpočet ich nahradí a diely odložené vedľa nich sa stratia.\n\n"
      u"Napriek tomu spustiť?"},
      {ownTxtNoResultsToSave, u"Nie sú žiadne výsledky na uloženie."},
      {ownTxtReplacePlansWithNone, u"%1 obsahuje plány rezania a teraz nie sú žiadne výsledky: súbor by sa zapísal bez nich.\n\n"
      u"Napriek tomu nahradiť?"},
      {ownTxtCommandDropsHandEdits, u"Plány boli zmenené ručne. Tento príkaz ich odstráni a diely odložené vedľa nich sa "
      u"stratia.\n\nNapriek tomu pokračovať?"},
      {ownTxtDefaultsReset, u"Obnovené na predvolené hodnoty: %1."},
      {ownTxtPlansFromOtherValues, u"Plány boli vytvorené z iných hodnôt, než aké teraz ukazujú tabuľky: boli zahodené a zo skladu sa nič neodobralo. Stlačte Start a vytvorte plány znova."},
      {ownTxtPlansWentWithTheValue, u"Plány boli vytvorené z iných hodnôt, než aké teraz ukazujú tabuľky: boli zahodené. Stlačte Start a vytvorte plány znova."},
      {ownTxtMaterialsNotInStock, u"Materiály zákazky, ktoré nemá žiadny riadok skladu: %1."}}},
    {"Slovenian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Načrti so bili sprejeti: njihovi kosi so šli iz naročila, njihovi ostanki pa so v skladišču. Preden jih "
      u"spremenite, uporabite Razveljavi sprejem (meni Urejanje)."},
      {ownTxtParkedPiecesLeftOut, u"Kosi, odloženi poleg načrtov: %1. Niso na nobeni plošči in so izpuščeni.\n\nŽelite nadaljevati?"},
      {ownTxtRunReplacesHandEdits, u"Načrti so bili spremenjeni ročno. Nov izračun jih nadomesti, kosi, odloženi poleg njih, pa se "
      u"izgubijo.\n\nVseeno izračunati?"},
      {ownTxtNoResultsToSave, u"Ni rezultatov za shranjevanje."},
      {ownTxtReplacePlansWithNone, u"%1 vsebuje načrte razreza, zdaj pa ni rezultatov: datoteka bi bila zapisana brez njih.\n\n"
      u"Vseeno zamenjati?"},
      {ownTxtCommandDropsHandEdits, u"Načrti so bili spremenjeni ročno. Ta ukaz jih počisti, kosi, odloženi poleg njih, pa se "
      u"izgubijo.\n\nVseeno nadaljevati?"},
      {ownTxtDefaultsReset, u"Ponastavljeno na privzete vrednosti: %1."},
      {ownTxtPlansFromOtherValues, u"Načrti so bili narejeni iz drugih vrednosti, kot jih zdaj kažejo tabele: zavrženi so bili in iz zaloge ni bilo vzeto nič. Pritisnite Start, da znova naredite načrte."},
      {ownTxtPlansWentWithTheValue, u"Načrti so bili narejeni iz drugih vrednosti, kot jih zdaj kažejo tabele: zavrženi so bili. Pritisnite Start, da znova naredite načrte."},
      {ownTxtMaterialsNotInStock, u"Materiali naročila, ki jih nima nobena vrstica zaloge: %1."}}},
    {"Spanish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Los planes se han aceptado: sus piezas han salido del pedido y sus retales están en el almacén. Use "
      u"Deshacer aceptación (menú Edición) antes de cambiarlos."},
      {ownTxtParkedPiecesLeftOut, u"Piezas aparcadas junto a los planes: %1. No están en ningún tablero y quedan fuera.\n\n¿Continuar?"},
      {ownTxtRunReplacesHandEdits, u"Los planes se han cambiado a mano. Un nuevo cálculo los sustituye, y las piezas aparcadas junto a ellos "
      u"se pierden.\n\n¿Calcular de todos modos?"},
      {ownTxtNoResultsToSave, u"No hay resultados que guardar."},
      {ownTxtReplacePlansWithNone, u"%1 contiene planes de corte y ahora no hay resultados: el archivo se escribiría sin ellos.\n\n"
      u"¿Reemplazarlo de todos modos?"},
      {ownTxtCommandDropsHandEdits, u"Los planes se han cambiado a mano. Esta orden los borra, y las piezas aparcadas junto a ellos "
      u"se pierden.\n\n¿Continuar de todos modos?"},
      {ownTxtDefaultsReset, u"Restablecidos a sus valores predeterminados: %1."},
      {ownTxtPlansFromOtherValues, u"Los planes se hicieron con valores distintos de los que muestran ahora las tablas: se han descartado y no se ha sacado nada del stock. Pulse Start para volver a hacer los planes."},
      {ownTxtPlansWentWithTheValue, u"Los planes se hicieron con valores distintos de los que muestran ahora las tablas: se han descartado. Pulse Start para volver a hacer los planes."},
      {ownTxtMaterialsNotInStock, u"Materiales del pedido que ninguna fila del stock tiene: %1."}}},
    {"Swedish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planerna har godkänts: deras delar har tagits ur ordern och deras spill finns i lagret. Använd Ångra "
      u"godkännande (menyn Redigera) innan du ändrar dem."},
      {ownTxtParkedPiecesLeftOut, u"Delar parkerade bredvid planerna: %1. De ligger inte på någon skiva och utelämnas.\n\nFortsätta?"},
      {ownTxtRunReplacesHandEdits, u"Planerna har ändrats för hand. En ny körning ersätter dem, och delarna som är parkerade bredvid dem går "
      u"förlorade.\n\nKöra ändå?"},
      {ownTxtNoResultsToSave, u"Det finns inga resultat att spara."},
      {ownTxtReplacePlansWithNone, u"%1 innehåller kapplaner, och det finns inga resultat nu: filen skulle skrivas utan dem.\n\n"
      u"Ersätta ändå?"},
      {ownTxtCommandDropsHandEdits, u"Planerna har ändrats för hand. Det här kommandot tar bort dem, och delarna som är parkerade "
      u"bredvid dem går förlorade.\n\nFortsätta ändå?"},
      {ownTxtDefaultsReset, u"Återställt till standardvärdena: %1."},
      {ownTxtPlansFromOtherValues, u"Planerna gjordes utifrån andra värden än de som tabellerna nu visar: de har kastats, och inget har tagits från lagret. Tryck på Start för att göra planer igen."},
      {ownTxtPlansWentWithTheValue, u"Planerna gjordes utifrån andra värden än de som tabellerna nu visar: de har kastats. Tryck på Start för att göra planer igen."},
      {ownTxtMaterialsNotInStock, u"Material i beställningen som ingen lagerrad har: %1."}}},
    {"Turkish",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Planlar kabul edildi: parçaları siparişten düşüldü ve artıkları stokta. Onları değiştirmeden önce "
      u"Kabulü geri al komutunu (Düzen menüsü) kullanın."},
      {ownTxtParkedPiecesLeftOut, u"Planların yanına bırakılan parçalar: %1. Hiçbir levhada değiller ve dışarıda bırakılıyorlar.\n\n"
      u"Devam edilsin mi?"},
      {ownTxtRunReplacesHandEdits, u"Planlar elle değiştirildi. Yeni bir hesaplama onların yerini alır ve yanlarına bırakılan parçalar "
      u"kaybolur.\n\nYine de hesaplansın mı?"},
      {ownTxtNoResultsToSave, u"Kaydedilecek sonuç yok."},
      {ownTxtReplacePlansWithNone, u"%1 kesim planları içeriyor ve şu anda sonuç yok: dosya onlar olmadan yazılır.\n\n"
      u"Yine de değiştirilsin mi?"},
      {ownTxtCommandDropsHandEdits, u"Planlar elle değiştirildi. Bu komut onları siler ve yanlarına bırakılan parçalar "
      u"kaybolur.\n\nYine de devam edilsin mi?"},
      {ownTxtDefaultsReset, u"Varsayılan değerlerine döndürüldü: %1."},
      {ownTxtPlansFromOtherValues, u"Planlar, tabloların şimdi gösterdiğinden farklı değerlerden yapıldı: atıldılar ve stoktan hiçbir şey alınmadı. Planları yeniden yapmak için Start'a basın."},
      {ownTxtPlansWentWithTheValue, u"Planlar, tabloların şimdi gösterdiğinden farklı değerlerden yapıldı: atıldılar. Planları yeniden yapmak için Start'a basın."},
      {ownTxtMaterialsNotInStock, u"Hiçbir stok satırında bulunmayan sipariş malzemeleri: %1."}}},
    {"Ukrainian",
     {{ownTxtAcceptedPlansTakeNoEdit, u"Плани прийнято: їхні деталі списано із замовлення, а їхні відходи є на складі. Перш ніж змінювати їх, "
      u"скористайтеся командою «Скасувати прийняття» (меню «Редагування»)."},
      {ownTxtParkedPiecesLeftOut, u"Деталі, відкладені поруч із планами: %1. Вони не лежать на жодному листі й не ввійдуть.\n\n"
      u"Продовжити?"},
      {ownTxtRunReplacesHandEdits, u"Плани змінено вручну. Новий розрахунок замінить їх, а деталі, відкладені поруч із ними, буде "
      u"втрачено.\n\nУсе одно розрахувати?"},
      {ownTxtNoResultsToSave, u"Немає результатів для збереження."},
      {ownTxtReplacePlansWithNone, u"%1 містить плани розкрою, а зараз результатів немає: файл було б записано без них.\n\n"
      u"Усе одно замінити?"},
      {ownTxtCommandDropsHandEdits, u"Плани змінено вручну. Ця команда видалить їх, а деталі, відкладені поруч із ними, буде "
      u"втрачено.\n\nУсе одно продовжити?"},
      {ownTxtDefaultsReset, u"Відновлено типові значення: %1."},
      {ownTxtPlansFromOtherValues, u"Плани було складено за іншими значеннями, ніж ті, що зараз показують таблиці: їх відкинуто, і зі складу нічого не списано. Натисніть Start, щоб скласти плани заново."},
      {ownTxtPlansWentWithTheValue, u"Плани було складено за іншими значеннями, ніж ті, що зараз показують таблиці: їх відкинуто. Натисніть Start, щоб скласти плани заново."},
      {ownTxtMaterialsNotInStock, u"Матеріали замовлення, яких немає в жодному рядку складу: %1."}}},
    {"Chinese",
     {{ownTxtAcceptedPlansTakeNoEdit, u"这些方案已被接受：其零件已从订单中扣除，其余料已计入库存。修改之前，请先使用“撤消接受”（编辑菜单）。"},
      {ownTxtParkedPiecesLeftOut, u"停放在方案旁边的零件：%1 个。它们不在任何板材上，将被略去。\n\n是否继续？"},
      {ownTxtRunReplacesHandEdits, u"这些方案已被手动修改。新的计算将替换它们，停放在旁边的零件也会丢失。\n\n仍然计算吗？"},
      {ownTxtNoResultsToSave, u"没有可保存的结果。"},
      {ownTxtReplacePlansWithNone, u"%1 中有切割方案，而当前没有结果：文件将在没有方案的情况下写入。\n\n仍然替换吗？"},
      {ownTxtCommandDropsHandEdits, u"这些方案已被手动修改。此命令将清除它们，停放在旁边的零件也会丢失。\n\n仍然继续吗？"},
      {ownTxtDefaultsReset, u"已恢复为默认值：%1。"},
      {ownTxtPlansFromOtherValues, u"这些方案是根据与表格当前显示不同的数值生成的：它们已被丢弃，库存中未扣除任何内容。请按 Start 重新生成方案。"},
      {ownTxtPlansWentWithTheValue, u"这些方案是根据与表格当前显示不同的数值生成的：它们已被丢弃。请按 Start 重新生成方案。"},
      {ownTxtMaterialsNotInStock, u"库存中没有的需求材料：%1。"}}},
};

} // namespace

// Passes both tables to makeOwnTextGroup as template arguments rather than function arguments.
// This works because kPlansSlots and kPlansRows are constexpr objects with static storage at
// namespace scope. The group therefore depends on this file's tables as written: 10 slots and 30
// rows of ten entries each. A change to either table reaches kOwnTextsPlans through this line
// without any other edit here.
const OwnTextGroup kOwnTextsPlans = makeOwnTextGroup<kPlansSlots, kPlansRows>();
