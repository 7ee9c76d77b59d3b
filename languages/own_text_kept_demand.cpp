/*
 * Supplies, in each language the program offers, the five texts for a demand kept on disk when the
 * program was ended from outside. Three are offers to reopen it: as the changed demand of its
 * file, as a new demand, or as it stood with typed text that could not be taken. One says where a
 * kept copy stays, and one lists the typed text that was left out. The buffers are listed with
 * their names in a slot table, and each language's row repeats that order, keyed by buffer
 * address. makeOwnTextGroup checks this while compiling and yields kOwnTextsKeptDemand, whose
 * lookup supplies the texts copied into the buffers.
 */
#include "languages/own_text_kept_demand.h"

#include <iterator>

// %1 is the kept file, on a line of its own, and %2 is the demand file whose changed state the
// kept copy becomes when the answer is Yes. This text differs from ownTxtKeptDemandOfferNew only
// in naming that file, so this is the form that carries a %2 mark. As a namespace-scope array
// without an initializer, it is zero-filled until a language's text is written in. Its address is
// the key that the first entry of every row must carry.
char16_t ownTxtKeptDemandOffer[kTextSlotCapacity];
// Uses %1 alone: the same question and the same kept file, but Yes brings the content back as a
// new demand, so there is no file to name and no %2 in any row. Each row must give this text as
// its second entry, keyed by this buffer's address. If a row put ownTxtKeptDemandOffer here
// instead, the key would differ from the slot table's second slot and the build would stop, rather
// than the two offers being silently swapped.
char16_t ownTxtKeptDemandOfferNew[kTextSlotCapacity];
// %1 is the kept file, again on a line between two line breaks. The text tells the person that the
// file stays there, can be opened like any demand file, and is not offered again. It is the third
// entry of each row. Like the other buffers, it holds nothing but zeros until a language's text is
// copied into it, so it should be read only after that has happened.
char16_t ownTxtKeptDemandLeft[kTextSlotCapacity];
// %1 is the list of entries left out, each described by the heading as row, column and the typed
// text. The heading ends in a colon and a line break, so the list starts on a line of its own. It
// is the only text here whose mark comes at the very end. The Chinese row words the heading
// differently but keeps the parenthesised description and the %1 after the break.
char16_t ownTxtKeptDemandNotTaken[kTextSlotCapacity];
// Covers the case the text itself names: the demand had no unsaved changes, but typed text could
// not be taken, and the demand was kept in %1 together with what was left out. It has no %2, since
// Yes puts the demand back without naming the file it came from. It is the fifth slot, after
// ownTxtKeptDemandNotTaken, although it is an offer like the first two. Each row must keep it
// fifth; grouping it with the other offers in one row alone stops the build.
char16_t ownTxtKeptDemandOfferTyped[kTextSlotCapacity];

namespace {

// Fixes the order of the five slots, indices 0 to 4, that every row repeats and that a lookup's
// index refers to. For example, the group's text for "German" at index 4 is the German entry keyed
// by ownTxtKeptDemandOfferTyped. The quoted names match the variables' identifiers letter for
// letter. Being constexpr in an unnamed namespace keeps the table private to this file while it is
// still usable as makeOwnTextGroup's template argument, holding the buffers' addresses as
// constants.
constexpr OwnTextSlot kKeptDemandSlots[] = {
    {"ownTxtKeptDemandOffer", ownTxtKeptDemandOffer},
    {"ownTxtKeptDemandOfferNew", ownTxtKeptDemandOfferNew},
    {"ownTxtKeptDemandLeft", ownTxtKeptDemandLeft},
    {"ownTxtKeptDemandNotTaken", ownTxtKeptDemandNotTaken},
    {"ownTxtKeptDemandOfferTyped", ownTxtKeptDemandOfferTyped},
};

// The row type is sized by the slot table, so each row has exactly five entries. A sixth fails to
// compile, and a missing fifth is left with a null key and text that the group's check rejects.
// Adjacent literals such as u"...\n" u"%1\n" u"..." are joined by the compiler into one text,
// putting %1 on its own line. Translations place %2 where their grammar needs it, as the Estonian
// and Turkish rows put it before the word for the demand. The build check ignores marks, so every
// translation must keep each mark its English text has.
constexpr OwnTextRow<std::size(kKeptDemandSlots)> kKeptDemandRows[] = {
    {"Afrikaans",
     {{ownTxtKeptDemandOffer, u"Die program is van buite af beëindig (die sessie het geëindig of sy terminaal is gesluit) terwyl die bestelling ongestoorde veranderinge gehad het. Dit is bewaar in:\n"
      u"%1\n"
      u"Maak dit nou oop? Ja plaas dit terug in die venster as die veranderde bestelling van %2; niks word geskryf voordat u stoor nie. Nee laat die lêer waar dit is."},
      {ownTxtKeptDemandOfferNew, u"Die program is van buite af beëindig (die sessie het geëindig of sy terminaal is gesluit) terwyl die bestelling ongestoorde veranderinge gehad het. Dit is bewaar in:\n"
      u"%1\n"
      u"Maak dit nou oop? Ja plaas dit terug in die venster as 'n nuwe bestelling; niks word geskryf voordat u stoor nie. Nee laat die lêer waar dit is."},
      {ownTxtKeptDemandLeft, u"Die bewaarde bestelling bly in:\n"
      u"%1\n"
      u"Maak dit oop soos enige bestellingslêer wanneer u dit nodig het. Dit word nie weer aangebied nie."},
      {ownTxtKeptDemandNotTaken, u"Weggelaat, omdat dit nie aanvaar kon word nie (ry, kolom: getikte teks):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Die program is van buite af beëindig (die sessie het geëindig of sy terminaal is gesluit) terwyl getikte teks nie aanvaar kon word nie; die bestelling self het geen ongestoorde veranderinge gehad nie. Die bestelling, soos dit was, is saam met wat nie aanvaar kon word nie bewaar in:\n"
      u"%1\n"
      u"Maak dit nou oop? Ja plaas dit terug in die venster; niks word geskryf voordat u stoor nie. Nee laat die lêer waar dit is."}}},
    {"Albanian",
     {{ownTxtKeptDemandOffer, u"Programi u mbyll nga jashtë (seanca përfundoi ose terminali i tij u mbyll) ndërsa kërkesa kishte ndryshime të paruajtura. Ato u ruajtën në:\n"
      u"%1\n"
      u"T'i hap tani? Po i vendos përsëri në dritare si kërkesën e ndryshuar të %2; asgjë nuk shkruhet derisa të ruani. Jo e lë skedarin aty ku është."},
      {ownTxtKeptDemandOfferNew, u"Programi u mbyll nga jashtë (seanca përfundoi ose terminali i tij u mbyll) ndërsa kërkesa kishte ndryshime të paruajtura. Ato u ruajtën në:\n"
      u"%1\n"
      u"T'i hap tani? Po i vendos përsëri në dritare si një kërkesë të re; asgjë nuk shkruhet derisa të ruani. Jo e lë skedarin aty ku është."},
      {ownTxtKeptDemandLeft, u"Kërkesa e ruajtur mbetet në:\n"
      u"%1\n"
      u"Hapeni si çdo skedar kërkese kur t'ju duhet. Nuk ofrohet më."},
      {ownTxtKeptDemandNotTaken, u"Lënë jashtë, sepse nuk mund të pranoheshin (rreshti, kolona: teksti i shtypur):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programi u mbyll nga jashtë (seanca përfundoi ose terminali i tij u mbyll) ndërsa një tekst i shtypur nuk mund të pranohej; vetë kërkesa nuk kishte ndryshime të paruajtura. Kërkesa, siç ishte, u ruajt bashkë me atë që nuk u pranua në:\n"
      u"%1\n"
      u"Ta hap tani? Po e vendos përsëri në dritare; asgjë nuk shkruhet derisa të ruani. Jo e lë skedarin aty ku është."}}},
    {"Bulgarian",
     {{ownTxtKeptDemandOffer, u"Програмата беше прекратена отвън (сесията приключи или терминалът ѝ беше затворен), докато поръчката имаше незаписани промени. Те бяха запазени в:\n"
      u"%1\n"
      u"Да се отворят ли сега? „Да“ ги връща в прозореца като променената поръчка от %2; нищо не се записва, докато не запишете. „Не“ оставя файла там, където е."},
      {ownTxtKeptDemandOfferNew, u"Програмата беше прекратена отвън (сесията приключи или терминалът ѝ беше затворен), докато поръчката имаше незаписани промени. Те бяха запазени в:\n"
      u"%1\n"
      u"Да се отворят ли сега? „Да“ ги връща в прозореца като нова поръчка; нищо не се записва, докато не запишете. „Не“ оставя файла там, където е."},
      {ownTxtKeptDemandLeft, u"Запазената поръчка остава в:\n"
      u"%1\n"
      u"Отворете я като всеки файл с поръчка, когато ви потрябва. Тя не се предлага отново."},
      {ownTxtKeptDemandNotTaken, u"Пропуснато, защото не можа да бъде прието (ред, колона: въведен текст):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Програмата беше прекратена отвън (сесията приключи или терминалът ѝ беше затворен), докато въведен текст не можа да бъде приет; самата поръчка нямаше незаписани промени. Поръчката, каквато беше, е запазена заедно с неприетото в:\n"
      u"%1\n"
      u"Да се отвори ли сега? „Да“ я връща в прозореца; нищо не се записва, докато не запишете. „Не“ оставя файла там, където е."}}},
    {"Croatian",
     {{ownTxtKeptDemandOffer, u"Program je zatvoren izvana (sesija je završila ili je njegov terminal zatvoren) dok je narudžba imala nespremljene promjene. One su sačuvane u:\n"
      u"%1\n"
      u"Otvoriti ih sada? Da ih vraća u prozor kao promijenjenu narudžbu iz %2; ništa se ne zapisuje dok ne spremite. Ne ostavlja datoteku gdje jest."},
      {ownTxtKeptDemandOfferNew, u"Program je zatvoren izvana (sesija je završila ili je njegov terminal zatvoren) dok je narudžba imala nespremljene promjene. One su sačuvane u:\n"
      u"%1\n"
      u"Otvoriti ih sada? Da ih vraća u prozor kao novu narudžbu; ništa se ne zapisuje dok ne spremite. Ne ostavlja datoteku gdje jest."},
      {ownTxtKeptDemandLeft, u"Sačuvana narudžba ostaje u:\n"
      u"%1\n"
      u"Otvorite je kao bilo koju datoteku narudžbe kad vam zatreba. Više se ne nudi."},
      {ownTxtKeptDemandNotTaken, u"Izostavljeno jer nije moglo biti prihvaćeno (redak, stupac: upisani tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program je zatvoren izvana (sesija je završila ili je njegov terminal zatvoren) dok upisani tekst nije mogao biti prihvaćen; sama narudžba nije imala nespremljenih promjena. Narudžba, kakva je bila, sačuvana je zajedno s onim što nije prihvaćeno u:\n"
      u"%1\n"
      u"Otvoriti je sada? Da je vraća u prozor; ništa se ne zapisuje dok ne spremite. Ne ostavlja datoteku gdje jest."}}},
    {"Czech",
     {{ownTxtKeptDemandOffer, u"Program byl ukončen zvenku (relace skončila nebo byl zavřen jeho terminál), když zakázka měla neuložené změny. Byly uchovány v:\n"
      u"%1\n"
      u"Otevřít je nyní? Ano je vrátí do okna jako změněnou zakázku z %2; nic se nezapíše, dokud neuložíte. Ne ponechá soubor, kde je."},
      {ownTxtKeptDemandOfferNew, u"Program byl ukončen zvenku (relace skončila nebo byl zavřen jeho terminál), když zakázka měla neuložené změny. Byly uchovány v:\n"
      u"%1\n"
      u"Otevřít je nyní? Ano je vrátí do okna jako novou zakázku; nic se nezapíše, dokud neuložíte. Ne ponechá soubor, kde je."},
      {ownTxtKeptDemandLeft, u"Uchovaná zakázka zůstává v:\n"
      u"%1\n"
      u"Otevřete ji jako kterýkoli soubor zakázky, až ji budete potřebovat. Znovu se nenabízí."},
      {ownTxtKeptDemandNotTaken, u"Vynecháno, protože to nešlo přijmout (řádek, sloupec: zapsaný text):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program byl ukončen zvenku (relace skončila nebo byl zavřen jeho terminál), když zapsaný text nešlo přijmout; samotná zakázka neměla neuložené změny. Zakázka, jak byla, byla uchována spolu s tím, co nešlo přijmout, v:\n"
      u"%1\n"
      u"Otevřít ji nyní? Ano ji vrátí do okna; nic se nezapíše, dokud neuložíte. Ne ponechá soubor, kde je."}}},
    {"Danish",
     {{ownTxtKeptDemandOffer, u"Programmet blev afsluttet udefra (sessionen sluttede, eller dets terminal blev lukket), mens ordren havde ændringer, der ikke var gemt. De blev bevaret i:\n"
      u"%1\n"
      u"Åbn dem nu? Ja lægger dem tilbage i vinduet som den ændrede ordre fra %2; intet skrives, før du gemmer. Nej lader filen blive, hvor den er."},
      {ownTxtKeptDemandOfferNew, u"Programmet blev afsluttet udefra (sessionen sluttede, eller dets terminal blev lukket), mens ordren havde ændringer, der ikke var gemt. De blev bevaret i:\n"
      u"%1\n"
      u"Åbn dem nu? Ja lægger dem tilbage i vinduet som en ny ordre; intet skrives, før du gemmer. Nej lader filen blive, hvor den er."},
      {ownTxtKeptDemandLeft, u"Den bevarede ordre ligger stadig i:\n"
      u"%1\n"
      u"Åbn den som enhver ordrefil, når du har brug for den. Den tilbydes ikke igen."},
      {ownTxtKeptDemandNotTaken, u"Udeladt, da det ikke kunne godtages (række, kolonne: indtastet tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programmet blev afsluttet udefra (sessionen sluttede, eller dets terminal blev lukket), mens indtastet tekst ikke kunne modtages; selve ordren havde ingen ændringer, der ikke var gemt. Ordren, som den var, blev bevaret sammen med det, der ikke kunne modtages, i:\n"
      u"%1\n"
      u"Åbn den nu? Ja lægger den tilbage i vinduet; intet skrives, før du gemmer. Nej lader filen blive, hvor den er."}}},
    {"Dutch",
     {{ownTxtKeptDemandOffer, u"Het programma is van buitenaf beëindigd (de sessie eindigde of de terminal werd gesloten) terwijl de zaaglijst niet-opgeslagen wijzigingen had. Die zijn bewaard in:\n"
      u"%1\n"
      u"Nu openen? Ja zet ze terug in het venster als de gewijzigde zaaglijst van %2; er wordt niets geschreven tot u opslaat. Nee laat het bestand waar het is."},
      {ownTxtKeptDemandOfferNew, u"Het programma is van buitenaf beëindigd (de sessie eindigde of de terminal werd gesloten) terwijl de zaaglijst niet-opgeslagen wijzigingen had. Die zijn bewaard in:\n"
      u"%1\n"
      u"Nu openen? Ja zet ze terug in het venster als een nieuwe zaaglijst; er wordt niets geschreven tot u opslaat. Nee laat het bestand waar het is."},
      {ownTxtKeptDemandLeft, u"De bewaarde zaaglijst blijft in:\n"
      u"%1\n"
      u"Open hem als elk zaaglijstbestand wanneer u hem nodig hebt. Hij wordt niet opnieuw aangeboden."},
      {ownTxtKeptDemandNotTaken, u"Weggelaten, omdat het niet kon worden aangenomen (rij, kolom: getypte tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Het programma is van buitenaf beëindigd (de sessie eindigde of de terminal werd gesloten) terwijl getypte tekst niet kon worden aangenomen; de zaaglijst zelf had geen niet-opgeslagen wijzigingen. De zaaglijst zoals hij was, is samen met wat niet kon worden aangenomen bewaard in:\n"
      u"%1\n"
      u"Nu openen? Ja zet hem terug in het venster; er wordt niets geschreven tot u opslaat. Nee laat het bestand waar het is."}}},
    {"English",
     {{ownTxtKeptDemandOffer, u"The program was ended from outside (the session ended or its terminal closed) while the demand had unsaved changes. They were kept in:\n"
      u"%1\n"
      u"Open them now? Yes puts them back in the window as the changed demand of %2; nothing is written until you save. No leaves the file where it is."},
      {ownTxtKeptDemandOfferNew, u"The program was ended from outside (the session ended or its terminal closed) while the demand had unsaved changes. They were kept in:\n"
      u"%1\n"
      u"Open them now? Yes puts them back in the window as a new demand; nothing is written until you save. No leaves the file where it is."},
      {ownTxtKeptDemandLeft, u"The kept demand stays in:\n"
      u"%1\n"
      u"Open it like any demand file when you need it. It is not offered again."},
      {ownTxtKeptDemandNotTaken, u"Left out, as it could not be taken (row, column: text typed):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"The program was ended from outside (the session ended or its terminal closed) while text typed could not be taken; the demand itself had no unsaved changes. The demand as it stood was kept, with what could not be taken, in:\n"
      u"%1\n"
      u"Open it now? Yes puts it back in the window; nothing is written until you save. No leaves the file where it is."}}},
    {"Estonian",
     {{ownTxtKeptDemandOffer, u"Programm lõpetati väljastpoolt (seanss lõppes või selle terminal suleti), kui tellimusel olid salvestamata muudatused. Need säilitati failis:\n"
      u"%1\n"
      u"Kas avada need nüüd? Jah paneb need aknasse tagasi kui %2 muudetud tellimuse; midagi ei kirjutata enne, kui salvestate. Ei jätab faili sinna, kus see on."},
      {ownTxtKeptDemandOfferNew, u"Programm lõpetati väljastpoolt (seanss lõppes või selle terminal suleti), kui tellimusel olid salvestamata muudatused. Need säilitati failis:\n"
      u"%1\n"
      u"Kas avada need nüüd? Jah paneb need aknasse tagasi uue tellimusena; midagi ei kirjutata enne, kui salvestate. Ei jätab faili sinna, kus see on."},
      {ownTxtKeptDemandLeft, u"Säilitatud tellimus jääb faili:\n"
      u"%1\n"
      u"Avage see nagu iga tellimusfail, kui seda vajate. Seda ei pakuta enam uuesti."},
      {ownTxtKeptDemandNotTaken, u"Välja jäetud, sest seda ei saanud vastu võtta (rida, veerg: sisestatud tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programm lõpetati väljastpoolt (seanss lõppes või selle terminal suleti), kui sisestatud teksti ei saanud vastu võtta; tellimusel endal salvestamata muudatusi ei olnud. Tellimus, nagu see oli, säilitati koos vastu võtmata tekstiga failis:\n"
      u"%1\n"
      u"Kas avada see nüüd? Jah paneb selle aknasse tagasi; midagi ei kirjutata enne, kui salvestate. Ei jätab faili sinna, kus see on."}}},
    {"Finnish",
     {{ownTxtKeptDemandOffer, u"Ohjelma lopetettiin ulkopuolelta (istunto päättyi tai sen pääte suljettiin), kun tilauksessa oli tallentamattomia muutoksia. Ne säilytettiin tiedostoon:\n"
      u"%1\n"
      u"Avataanko ne nyt? Kyllä palauttaa ne ikkunaan tiedoston %2 muutettuna tilauksena; mitään ei kirjoiteta ennen kuin tallennat. Ei jättää tiedoston paikalleen."},
      {ownTxtKeptDemandOfferNew, u"Ohjelma lopetettiin ulkopuolelta (istunto päättyi tai sen pääte suljettiin), kun tilauksessa oli tallentamattomia muutoksia. Ne säilytettiin tiedostoon:\n"
      u"%1\n"
      u"Avataanko ne nyt? Kyllä palauttaa ne ikkunaan uutena tilauksena; mitään ei kirjoiteta ennen kuin tallennat. Ei jättää tiedoston paikalleen."},
      {ownTxtKeptDemandLeft, u"Säilytetty tilaus on edelleen tiedostossa:\n"
      u"%1\n"
      u"Avaa se kuten mikä tahansa tilaustiedosto, kun tarvitset sitä. Sitä ei tarjota uudelleen."},
      {ownTxtKeptDemandNotTaken, u"Jätetty pois, koska sitä ei voitu hyväksyä (rivi, sarake: kirjoitettu teksti):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Ohjelma lopetettiin ulkopuolelta (istunto päättyi tai sen pääte suljettiin), kun kirjoitettua tekstiä ei voitu hyväksyä; tilauksessa itsessään ei ollut tallentamattomia muutoksia. Tilaus sellaisenaan säilytettiin yhdessä hyväksymättömän tekstin kanssa tiedostoon:\n"
      u"%1\n"
      u"Avataanko se nyt? Kyllä palauttaa sen ikkunaan; mitään ei kirjoiteta ennen kuin tallennat. Ei jättää tiedoston paikalleen."}}},
    {"French",
     {{ownTxtKeptDemandOffer, u"Le programme a été arrêté de l'extérieur (fin de la session ou fermeture de son terminal) alors que le débit avait des modifications non enregistrées. Elles ont été conservées dans :\n"
      u"%1\n"
      u"Les ouvrir maintenant ? Oui les remet dans la fenêtre comme le débit modifié de %2 ; rien n'est écrit avant que vous enregistriez. Non laisse le fichier où il est."},
      {ownTxtKeptDemandOfferNew, u"Le programme a été arrêté de l'extérieur (fin de la session ou fermeture de son terminal) alors que le débit avait des modifications non enregistrées. Elles ont été conservées dans :\n"
      u"%1\n"
      u"Les ouvrir maintenant ? Oui les remet dans la fenêtre comme un nouveau débit ; rien n'est écrit avant que vous enregistriez. Non laisse le fichier où il est."},
      {ownTxtKeptDemandLeft, u"Le débit conservé reste dans :\n"
      u"%1\n"
      u"Ouvrez-le comme tout fichier de débit quand vous en avez besoin. Il n'est plus proposé."},
      {ownTxtKeptDemandNotTaken, u"Laissé de côté, car il n'a pas pu être accepté (ligne, colonne : texte saisi) :\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Le programme a été arrêté de l'extérieur (fin de la session ou fermeture de son terminal) alors qu'un texte saisi n'avait pas pu être accepté ; le débit lui-même n'avait pas de modifications non enregistrées. Le débit, tel qu'il était, a été conservé avec ce qui n'a pas pu être accepté dans :\n"
      u"%1\n"
      u"L'ouvrir maintenant ? Oui le remet dans la fenêtre ; rien n'est écrit avant que vous enregistriez. Non laisse le fichier où il est."}}},
    {"German",
     {{ownTxtKeptDemandOffer, u"Das Programm wurde von außen beendet (die Sitzung endete oder sein Terminal wurde geschlossen), während der Bedarf ungespeicherte Änderungen hatte. Sie wurden aufbewahrt in:\n"
      u"%1\n"
      u"Jetzt öffnen? Ja holt sie als geänderten Bedarf von %2 ins Fenster zurück; nichts wird geschrieben, bevor Sie speichern. Nein lässt die Datei, wo sie ist."},
      {ownTxtKeptDemandOfferNew, u"Das Programm wurde von außen beendet (die Sitzung endete oder sein Terminal wurde geschlossen), während der Bedarf ungespeicherte Änderungen hatte. Sie wurden aufbewahrt in:\n"
      u"%1\n"
      u"Jetzt öffnen? Ja holt sie als neuen Bedarf ins Fenster zurück; nichts wird geschrieben, bevor Sie speichern. Nein lässt die Datei, wo sie ist."},
      {ownTxtKeptDemandLeft, u"Der aufbewahrte Bedarf bleibt in:\n"
      u"%1\n"
      u"Öffnen Sie ihn wie jede Bedarfsdatei, wenn Sie ihn brauchen. Er wird nicht noch einmal angeboten."},
      {ownTxtKeptDemandNotTaken, u"Weggelassen, da es nicht übernommen werden konnte (Zeile, Spalte: eingegebener Text):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Das Programm wurde von außen beendet (die Sitzung endete oder sein Terminal wurde geschlossen), während eingegebener Text nicht übernommen werden konnte; der Bedarf selbst hatte keine ungespeicherten Änderungen. Der Bedarf, wie er war, wurde zusammen mit dem nicht Übernommenen aufbewahrt in:\n"
      u"%1\n"
      u"Jetzt öffnen? Ja holt ihn ins Fenster zurück; nichts wird geschrieben, bevor Sie speichern. Nein lässt die Datei, wo sie ist."}}},
    {"Greek",
     {{ownTxtKeptDemandOffer, u"Το πρόγραμμα τερματίστηκε εξωτερικά (η συνεδρία έληξε ή το τερματικό του έκλεισε) ενώ η παραγγελία είχε μη αποθηκευμένες αλλαγές. Φυλάχτηκαν στο:\n"
      u"%1\n"
      u"Να ανοίξουν τώρα; Το Ναι τις επαναφέρει στο παράθυρο ως την αλλαγμένη παραγγελία του %2· τίποτα δεν γράφεται μέχρι να αποθηκεύσετε. Το Όχι αφήνει το αρχείο εκεί που είναι."},
      {ownTxtKeptDemandOfferNew, u"Το πρόγραμμα τερματίστηκε εξωτερικά (η συνεδρία έληξε ή το τερματικό του έκλεισε) ενώ η παραγγελία είχε μη αποθηκευμένες αλλαγές. Φυλάχτηκαν στο:\n"
      u"%1\n"
      u"Να ανοίξουν τώρα; Το Ναι τις επαναφέρει στο παράθυρο ως νέα παραγγελία· τίποτα δεν γράφεται μέχρι να αποθηκεύσετε. Το Όχι αφήνει το αρχείο εκεί που είναι."},
      {ownTxtKeptDemandLeft, u"Η φυλαγμένη παραγγελία μένει στο:\n"
      u"%1\n"
      u"Ανοίξτε την όπως κάθε αρχείο παραγγελίας όταν τη χρειαστείτε. Δεν προτείνεται ξανά."},
      {ownTxtKeptDemandNotTaken, u"Παραλείφθηκε, επειδή δεν μπορούσε να γίνει δεκτό (γραμμή, στήλη: κείμενο που πληκτρολογήθηκε):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Το πρόγραμμα τερματίστηκε εξωτερικά (η συνεδρία έληξε ή το τερματικό του έκλεισε) ενώ πληκτρολογημένο κείμενο δεν μπορούσε να γίνει δεκτό· η ίδια η παραγγελία δεν είχε μη αποθηκευμένες αλλαγές. Η παραγγελία, όπως ήταν, φυλάχτηκε μαζί με ό,τι δεν έγινε δεκτό στο:\n"
      u"%1\n"
      u"Να ανοίξει τώρα; Το Ναι την επαναφέρει στο παράθυρο· τίποτα δεν γράφεται μέχρι να αποθηκεύσετε. Το Όχι αφήνει το αρχείο εκεί που είναι."}}},
    {"Hungarian",
     {{ownTxtKeptDemandOffer, u"A programot kívülről állították le (a munkamenet véget ért, vagy a terminálját bezárták), miközben a rendelésben mentetlen változások voltak. Ezek megőrződtek itt:\n"
      u"%1\n"
      u"Megnyitja most? Az Igen visszateszi őket az ablakba a(z) %2 módosított rendeléseként; semmi sem íródik ki, amíg nem ment. A Nem a fájlt a helyén hagyja."},
      {ownTxtKeptDemandOfferNew, u"A programot kívülről állították le (a munkamenet véget ért, vagy a terminálját bezárták), miközben a rendelésben mentetlen változások voltak. Ezek megőrződtek itt:\n"
      u"%1\n"
      u"Megnyitja most? Az Igen visszateszi őket az ablakba új rendelésként; semmi sem íródik ki, amíg nem ment. A Nem a fájlt a helyén hagyja."},
      {ownTxtKeptDemandLeft, u"A megőrzött rendelés itt marad:\n"
      u"%1\n"
      u"Nyissa meg, mint bármely rendelésfájlt, amikor szüksége van rá. Többé nem ajánljuk fel."},
      {ownTxtKeptDemandNotTaken, u"Kimaradt, mert nem lehetett elfogadni (sor, oszlop: beírt szöveg):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"A programot kívülről állították le (a munkamenet véget ért, vagy a terminálját bezárták), miközben egy begépelt szöveget nem lehetett elfogadni; magában a rendelésben nem voltak mentetlen változások. A rendelés, ahogy volt, az el nem fogadott szöveggel együtt megőrződött itt:\n"
      u"%1\n"
      u"Megnyitja most? Az Igen visszateszi az ablakba; semmi sem íródik ki, amíg nem ment. A Nem a fájlt a helyén hagyja."}}},
    {"Indonesian",
     {{ownTxtKeptDemandOffer, u"Program dihentikan dari luar (sesi berakhir atau terminalnya ditutup) saat pesanan memiliki perubahan yang belum disimpan. Perubahan itu disimpan di:\n"
      u"%1\n"
      u"Buka sekarang? Ya mengembalikannya ke jendela sebagai pesanan %2 yang diubah; tidak ada yang ditulis sampai Anda menyimpan. Tidak membiarkan berkas tetap di tempatnya."},
      {ownTxtKeptDemandOfferNew, u"Program dihentikan dari luar (sesi berakhir atau terminalnya ditutup) saat pesanan memiliki perubahan yang belum disimpan. Perubahan itu disimpan di:\n"
      u"%1\n"
      u"Buka sekarang? Ya mengembalikannya ke jendela sebagai pesanan baru; tidak ada yang ditulis sampai Anda menyimpan. Tidak membiarkan berkas tetap di tempatnya."},
      {ownTxtKeptDemandLeft, u"Pesanan yang disimpan tetap berada di:\n"
      u"%1\n"
      u"Buka seperti berkas pesanan lainnya saat Anda membutuhkannya. Pesanan ini tidak ditawarkan lagi."},
      {ownTxtKeptDemandNotTaken, u"Ditinggalkan karena tidak dapat diterima (baris, kolom: teks yang diketik):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program dihentikan dari luar (sesi berakhir atau terminalnya ditutup) saat teks yang diketik tidak dapat diterima; pesanan itu sendiri tidak memiliki perubahan yang belum disimpan. Pesanan sebagaimana adanya disimpan bersama yang tidak dapat diterima di:\n"
      u"%1\n"
      u"Buka sekarang? Ya mengembalikannya ke jendela; tidak ada yang ditulis sampai Anda menyimpan. Tidak membiarkan berkas tetap di tempatnya."}}},
    {"Italian",
     {{ownTxtKeptDemandOffer, u"Il programma è stato chiuso dall'esterno (la sessione è terminata o il suo terminale è stato chiuso) mentre la distinta aveva modifiche non salvate. Sono state conservate in:\n"
      u"%1\n"
      u"Aprirle ora? Sì le rimette nella finestra come la distinta modificata di %2; nulla viene scritto finché non salvate. No lascia il file dov'è."},
      {ownTxtKeptDemandOfferNew, u"Il programma è stato chiuso dall'esterno (la sessione è terminata o il suo terminale è stato chiuso) mentre la distinta aveva modifiche non salvate. Sono state conservate in:\n"
      u"%1\n"
      u"Aprirle ora? Sì le rimette nella finestra come una nuova distinta; nulla viene scritto finché non salvate. No lascia il file dov'è."},
      {ownTxtKeptDemandLeft, u"La distinta conservata resta in:\n"
      u"%1\n"
      u"Apritela come qualsiasi file di distinta quando vi serve. Non viene più proposta."},
      {ownTxtKeptDemandNotTaken, u"Escluso, perché non poteva essere accettato (riga, colonna: testo digitato):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Il programma è stato chiuso dall'esterno (la sessione è terminata o il suo terminale è stato chiuso) mentre un testo digitato non poteva essere accettato; la distinta in sé non aveva modifiche non salvate. La distinta, così com'era, è stata conservata insieme a ciò che non è stato accettato in:\n"
      u"%1\n"
      u"Aprirla ora? Sì la rimette nella finestra; nulla viene scritto finché non salvate. No lascia il file dov'è."}}},
    {"Latvian",
     {{ownTxtKeptDemandOffer, u"Programma tika apturēta no ārpuses (sesija beidzās vai tās terminālis tika aizvērts), kamēr pasūtījumā bija nesaglabātas izmaiņas. Tās tika saglabātas failā:\n"
      u"%1\n"
      u"Vai atvērt tās tagad? Jā atliek tās logā kā %2 mainīto pasūtījumu; nekas netiek rakstīts, kamēr jūs nesaglabājat. Nē atstāj failu, kur tas ir."},
      {ownTxtKeptDemandOfferNew, u"Programma tika apturēta no ārpuses (sesija beidzās vai tās terminālis tika aizvērts), kamēr pasūtījumā bija nesaglabātas izmaiņas. Tās tika saglabātas failā:\n"
      u"%1\n"
      u"Vai atvērt tās tagad? Jā atliek tās logā kā jaunu pasūtījumu; nekas netiek rakstīts, kamēr jūs nesaglabājat. Nē atstāj failu, kur tas ir."},
      {ownTxtKeptDemandLeft, u"Saglabātais pasūtījums paliek failā:\n"
      u"%1\n"
      u"Atveriet to kā jebkuru pasūtījuma failu, kad tas vajadzīgs. Tas vairs netiek piedāvāts."},
      {ownTxtKeptDemandNotTaken, u"Izlaists, jo to nevarēja pieņemt (rinda, kolonna: ierakstītais teksts):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programma tika apturēta no ārpuses (sesija beidzās vai tās terminālis tika aizvērts), kamēr ievadītu tekstu nevarēja pieņemt; pašā pasūtījumā nesaglabātu izmaiņu nebija. Pasūtījums, kāds tas bija, kopā ar nepieņemto tekstu saglabāts failā:\n"
      u"%1\n"
      u"Vai atvērt to tagad? Jā atliek to logā; nekas netiek rakstīts, kamēr jūs nesaglabājat. Nē atstāj failu, kur tas ir."}}},
    {"Lithuanian",
     {{ownTxtKeptDemandOffer, u"Programa buvo nutraukta iš išorės (baigėsi seansas arba buvo uždarytas jos terminalas), kai užsakyme buvo neįrašytų pakeitimų. Jie išsaugoti faile:\n"
      u"%1\n"
      u"Atidaryti juos dabar? Taip grąžina juos į langą kaip pakeistą %2 užsakymą; niekas neįrašoma, kol neįrašysite. Ne palieka failą ten, kur jis yra."},
      {ownTxtKeptDemandOfferNew, u"Programa buvo nutraukta iš išorės (baigėsi seansas arba buvo uždarytas jos terminalas), kai užsakyme buvo neįrašytų pakeitimų. Jie išsaugoti faile:\n"
      u"%1\n"
      u"Atidaryti juos dabar? Taip grąžina juos į langą kaip naują užsakymą; niekas neįrašoma, kol neįrašysite. Ne palieka failą ten, kur jis yra."},
      {ownTxtKeptDemandLeft, u"Išsaugotas užsakymas lieka faile:\n"
      u"%1\n"
      u"Atidarykite jį kaip bet kurį užsakymo failą, kai prireiks. Jis daugiau nesiūlomas."},
      {ownTxtKeptDemandNotTaken, u"Praleista, nes to nepavyko priimti (eilutė, stulpelis: įvestas tekstas):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programa buvo nutraukta iš išorės (baigėsi seansas arba buvo uždarytas jos terminalas), kai įvesto teksto nepavyko priimti; pačiame užsakyme neįrašytų pakeitimų nebuvo. Užsakymas, koks buvo, išsaugotas kartu su tuo, ko nepavyko priimti, faile:\n"
      u"%1\n"
      u"Atidaryti jį dabar? Taip grąžina jį į langą; niekas neįrašoma, kol neįrašysite. Ne palieka failą ten, kur jis yra."}}},
    {"Norwegian",
     {{ownTxtKeptDemandOffer, u"Programmet ble avsluttet utenfra (økten ble avsluttet eller terminalen ble lukket) mens bestillingen hadde endringer som ikke var lagret. De ble tatt vare på i:\n"
      u"%1\n"
      u"Åpne dem nå? Ja legger dem tilbake i vinduet som den endrede bestillingen fra %2; ingenting skrives før du lagrer. Nei lar filen ligge der den er."},
      {ownTxtKeptDemandOfferNew, u"Programmet ble avsluttet utenfra (økten ble avsluttet eller terminalen ble lukket) mens bestillingen hadde endringer som ikke var lagret. De ble tatt vare på i:\n"
      u"%1\n"
      u"Åpne dem nå? Ja legger dem tilbake i vinduet som en ny bestilling; ingenting skrives før du lagrer. Nei lar filen ligge der den er."},
      {ownTxtKeptDemandLeft, u"Den bevarte bestillingen ligger fortsatt i:\n"
      u"%1\n"
      u"Åpne den som enhver bestillingsfil når du trenger den. Den tilbys ikke igjen."},
      {ownTxtKeptDemandNotTaken, u"Utelatt, fordi det ikke kunne godtas (rad, kolonne: innskrevet tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programmet ble avsluttet utenfra (økten ble avsluttet eller terminalen ble lukket) mens innskrevet tekst ikke kunne tas imot; selve bestillingen hadde ingen endringer som ikke var lagret. Bestillingen slik den var, ble tatt vare på sammen med det som ikke kunne tas imot, i:\n"
      u"%1\n"
      u"Åpne den nå? Ja legger den tilbake i vinduet; ingenting skrives før du lagrer. Nei lar filen ligge der den er."}}},
    {"Polish",
     {{ownTxtKeptDemandOffer, u"Program został zamknięty z zewnątrz (sesja się skończyła lub zamknięto jego terminal), gdy zamówienie miało niezapisane zmiany. Zostały zachowane w:\n"
      u"%1\n"
      u"Otworzyć je teraz? Tak przywraca je do okna jako zmienione zamówienie z %2; nic nie jest zapisywane, dopóki nie zapiszesz. Nie zostawia plik tam, gdzie jest."},
      {ownTxtKeptDemandOfferNew, u"Program został zamknięty z zewnątrz (sesja się skończyła lub zamknięto jego terminal), gdy zamówienie miało niezapisane zmiany. Zostały zachowane w:\n"
      u"%1\n"
      u"Otworzyć je teraz? Tak przywraca je do okna jako nowe zamówienie; nic nie jest zapisywane, dopóki nie zapiszesz. Nie zostawia plik tam, gdzie jest."},
      {ownTxtKeptDemandLeft, u"Zachowane zamówienie pozostaje w:\n"
      u"%1\n"
      u"Otwórz je jak każdy plik zamówienia, gdy będzie potrzebne. Nie będzie już proponowane."},
      {ownTxtKeptDemandNotTaken, u"Pominięto, bo nie dało się tego przyjąć (wiersz, kolumna: wpisany tekst):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program został zamknięty z zewnątrz (sesja się skończyła lub zamknięto jego terminal), gdy wpisanego tekstu nie dało się przyjąć; samo zamówienie nie miało niezapisanych zmian. Zamówienie w takim stanie, w jakim było, zostało zachowane razem z tym, czego nie przyjęto, w:\n"
      u"%1\n"
      u"Otworzyć je teraz? Tak przywraca je do okna; nic nie jest zapisywane, dopóki nie zapiszesz. Nie zostawia plik tam, gdzie jest."}}},
    {"Portuguese",
     {{ownTxtKeptDemandOffer, u"O programa foi terminado de fora (a sessão terminou ou o seu terminal foi fechado) enquanto o pedido tinha alterações por guardar. Foram conservadas em:\n"
      u"%1\n"
      u"Abri-las agora? Sim repõe-nas na janela como o pedido alterado de %2; nada é escrito até guardar. Não deixa o ficheiro onde está."},
      {ownTxtKeptDemandOfferNew, u"O programa foi terminado de fora (a sessão terminou ou o seu terminal foi fechado) enquanto o pedido tinha alterações por guardar. Foram conservadas em:\n"
      u"%1\n"
      u"Abri-las agora? Sim repõe-nas na janela como um pedido novo; nada é escrito até guardar. Não deixa o ficheiro onde está."},
      {ownTxtKeptDemandLeft, u"O pedido conservado fica em:\n"
      u"%1\n"
      u"Abra-o como qualquer ficheiro de pedido quando precisar. Não volta a ser proposto."},
      {ownTxtKeptDemandNotTaken, u"Deixado de fora, pois não pôde ser aceite (linha, coluna: texto escrito):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"O programa foi terminado de fora (a sessão terminou ou o seu terminal foi fechado) enquanto um texto escrito não pôde ser aceite; o próprio pedido não tinha alterações por guardar. O pedido, tal como estava, foi conservado juntamente com o que não foi aceite em:\n"
      u"%1\n"
      u"Abri-lo agora? Sim repõe-no na janela; nada é escrito até guardar. Não deixa o ficheiro onde está."}}},
    {"Romana",
     {{ownTxtKeptDemandOffer, u"Programul a fost oprit din afară (sesiunea s-a încheiat sau terminalul său a fost închis) în timp ce comanda avea modificări nesalvate. Ele au fost păstrate în:\n"
      u"%1\n"
      u"Le deschideți acum? Da le pune înapoi în fereastră ca pe comanda modificată din %2; nimic nu se scrie până nu salvați. Nu lasă fișierul unde este."},
      {ownTxtKeptDemandOfferNew, u"Programul a fost oprit din afară (sesiunea s-a încheiat sau terminalul său a fost închis) în timp ce comanda avea modificări nesalvate. Ele au fost păstrate în:\n"
      u"%1\n"
      u"Le deschideți acum? Da le pune înapoi în fereastră ca pe o comandă nouă; nimic nu se scrie până nu salvați. Nu lasă fișierul unde este."},
      {ownTxtKeptDemandLeft, u"Comanda păstrată rămâne în:\n"
      u"%1\n"
      u"Deschideți-o ca pe orice fișier de comandă când aveți nevoie. Nu mai este oferită."},
      {ownTxtKeptDemandNotTaken, u"Omis, deoarece nu a putut fi preluat (rând, coloană: textul tastat):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programul a fost oprit din afară (sesiunea s-a încheiat sau terminalul său a fost închis) în timp ce un text introdus nu a putut fi acceptat; comanda însăși nu avea modificări nesalvate. Comanda, așa cum era, a fost păstrată împreună cu ce nu a fost acceptat în:\n"
      u"%1\n"
      u"O deschideți acum? Da o pune înapoi în fereastră; nimic nu se scrie până nu salvați. Nu lasă fișierul unde este."}}},
    {"Russian",
     {{ownTxtKeptDemandOffer, u"Программа была завершена извне (сеанс закончился или её терминал был закрыт), когда в заказе были несохранённые изменения. Они сохранены в:\n"
      u"%1\n"
      u"Открыть их сейчас? «Да» возвращает их в окно как изменённый заказ из %2; ничего не записывается, пока вы не сохраните. «Нет» оставляет файл на месте."},
      {ownTxtKeptDemandOfferNew, u"Программа была завершена извне (сеанс закончился или её терминал был закрыт), когда в заказе были несохранённые изменения. Они сохранены в:\n"
      u"%1\n"
      u"Открыть их сейчас? «Да» возвращает их в окно как новый заказ; ничего не записывается, пока вы не сохраните. «Нет» оставляет файл на месте."},
      {ownTxtKeptDemandLeft, u"Сохранённый заказ остаётся в:\n"
      u"%1\n"
      u"Откройте его как любой файл заказа, когда он понадобится. Больше он не предлагается."},
      {ownTxtKeptDemandNotTaken, u"Пропущено, так как не могло быть принято (строка, столбец: введённый текст):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Программа была завершена извне (сеанс закончился или её терминал был закрыт), когда введённый текст не удалось принять; в самом заказе несохранённых изменений не было. Заказ в том виде, как он был, сохранён вместе с непринятым в:\n"
      u"%1\n"
      u"Открыть его сейчас? «Да» возвращает его в окно; ничего не записывается, пока вы не сохраните. «Нет» оставляет файл на месте."}}},
    {"Slovak",
     {{ownTxtKeptDemandOffer, u"Program bol ukončený zvonka (relácia skončila alebo bol zatvorený jeho terminál), keď zákazka mala neuložené zmeny. Boli uchované v:\n"
      u"%1\n"
      u"Otvoriť ich teraz? Áno ich vráti do okna ako zmenenú zákazku z %2; nič sa nezapíše, kým neuložíte. Nie nechá súbor tam, kde je."},
      {ownTxtKeptDemandOfferNew, u"Program bol ukončený zvonka (relácia skončila alebo bol zatvorený jeho terminál), keď zákazka mala neuložené zmeny. Boli uchované v:\n"
      u"%1\n"
      u"Otvoriť ich teraz? Áno ich vráti do okna ako novú zákazku; nič sa nezapíše, kým neuložíte. Nie nechá súbor tam, kde je."},
      {ownTxtKeptDemandLeft, u"Uchovaná zákazka zostáva v:\n"
      u"%1\n"
      u"Otvorte ju ako ktorýkoľvek súbor zákazky, keď ju budete potrebovať. Znova sa neponúka."},
      {ownTxtKeptDemandNotTaken, u"Vynechané, pretože sa to nedalo prijať (riadok, stĺpec: napísaný text):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program bol ukončený zvonka (relácia skončila alebo bol zatvorený jeho terminál), keď zapísaný text nebolo možné prijať; samotná zákazka nemala neuložené zmeny. Zákazka, aká bola, bola uchovaná spolu s tým, čo nebolo možné prijať, v:\n"
      u"%1\n"
      u"Otvoriť ju teraz? Áno ju vráti do okna; nič sa nezapíše, kým neuložíte. Nie nechá súbor tam, kde je."}}},
    {"Slovenian",
     {{ownTxtKeptDemandOffer, u"Program je bil končan od zunaj (seja se je končala ali pa je bil zaprt njegov terminal), ko je imelo naročilo neshranjene spremembe. Ohranjene so v:\n"
      u"%1\n"
      u"Jih odprem zdaj? Da jih vrne v okno kot spremenjeno naročilo iz %2; nič se ne zapiše, dokler ne shranite. Ne pusti datoteko, kjer je."},
      {ownTxtKeptDemandOfferNew, u"Program je bil končan od zunaj (seja se je končala ali pa je bil zaprt njegov terminal), ko je imelo naročilo neshranjene spremembe. Ohranjene so v:\n"
      u"%1\n"
      u"Jih odprem zdaj? Da jih vrne v okno kot novo naročilo; nič se ne zapiše, dokler ne shranite. Ne pusti datoteko, kjer je."},
      {ownTxtKeptDemandLeft, u"Ohranjeno naročilo ostane v:\n"
      u"%1\n"
      u"Odprite ga kot katero koli datoteko naročila, ko ga potrebujete. Ne bo več ponujeno."},
      {ownTxtKeptDemandNotTaken, u"Izpuščeno, ker ni bilo mogoče sprejeti (vrstica, stolpec: vneseno besedilo):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program je bil končan od zunaj (seja se je končala ali pa je bil zaprt njegov terminal), ko vpisanega besedila ni bilo mogoče sprejeti; naročilo samo ni imelo neshranjenih sprememb. Naročilo, kakršno je bilo, je ohranjeno skupaj s tem, česar ni bilo mogoče sprejeti, v:\n"
      u"%1\n"
      u"Ga odprem zdaj? Da ga vrne v okno; nič se ne zapiše, dokler ne shranite. Ne pusti datoteko, kjer je."}}},
    {"Spanish",
     {{ownTxtKeptDemandOffer, u"El programa se cerró desde fuera (terminó la sesión o se cerró su terminal) mientras el pedido tenía cambios sin guardar. Se conservaron en:\n"
      u"%1\n"
      u"¿Abrirlos ahora? Sí los devuelve a la ventana como el pedido modificado de %2; no se escribe nada hasta que guarde. No deja el archivo donde está."},
      {ownTxtKeptDemandOfferNew, u"El programa se cerró desde fuera (terminó la sesión o se cerró su terminal) mientras el pedido tenía cambios sin guardar. Se conservaron en:\n"
      u"%1\n"
      u"¿Abrirlos ahora? Sí los devuelve a la ventana como un pedido nuevo; no se escribe nada hasta que guarde. No deja el archivo donde está."},
      {ownTxtKeptDemandLeft, u"El pedido conservado sigue en:\n"
      u"%1\n"
      u"Ábralo como cualquier archivo de pedido cuando lo necesite. No se vuelve a ofrecer."},
      {ownTxtKeptDemandNotTaken, u"Omitido, porque no se pudo aceptar (fila, columna: texto escrito):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"El programa se cerró desde fuera (terminó la sesión o se cerró su terminal) mientras un texto escrito no se podía aceptar; el pedido en sí no tenía cambios sin guardar. El pedido, tal como estaba, se conservó junto con lo que no se aceptó en:\n"
      u"%1\n"
      u"¿Abrirlo ahora? Sí lo devuelve a la ventana; no se escribe nada hasta que guarde. No deja el archivo donde está."}}},
    {"Swedish",
     {{ownTxtKeptDemandOffer, u"Programmet avslutades utifrån (sessionen tog slut eller dess terminal stängdes) medan beställningen hade osparade ändringar. De bevarades i:\n"
      u"%1\n"
      u"Öppna dem nu? Ja lägger tillbaka dem i fönstret som den ändrade beställningen från %2; inget skrivs förrän du sparar. Nej låter filen ligga kvar där den är."},
      {ownTxtKeptDemandOfferNew, u"Programmet avslutades utifrån (sessionen tog slut eller dess terminal stängdes) medan beställningen hade osparade ändringar. De bevarades i:\n"
      u"%1\n"
      u"Öppna dem nu? Ja lägger tillbaka dem i fönstret som en ny beställning; inget skrivs förrän du sparar. Nej låter filen ligga kvar där den är."},
      {ownTxtKeptDemandLeft, u"Den bevarade beställningen ligger kvar i:\n"
      u"%1\n"
      u"Öppna den som vilken beställningsfil som helst när du behöver den. Den erbjuds inte igen."},
      {ownTxtKeptDemandNotTaken, u"Utelämnat, eftersom det inte kunde tas emot (rad, kolumn: inskriven text):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Programmet avslutades utifrån (sessionen tog slut eller dess terminal stängdes) medan inskriven text inte kunde tas emot; själva beställningen hade inga osparade ändringar. Beställningen, så som den var, bevarades tillsammans med det som inte kunde tas emot i:\n"
      u"%1\n"
      u"Öppna den nu? Ja lägger tillbaka den i fönstret; inget skrivs förrän du sparar. Nej låter filen ligga kvar där den är."}}},
    {"Turkish",
     {{ownTxtKeptDemandOffer, u"Program, sipariş kaydedilmemiş değişiklikler içerirken dışarıdan sonlandırıldı (oturum sona erdi veya terminali kapatıldı). Değişiklikler şurada saklandı:\n"
      u"%1\n"
      u"Şimdi açılsın mı? Evet, bunları %2 dosyasının değiştirilmiş siparişi olarak pencereye geri koyar; siz kaydedene kadar hiçbir şey yazılmaz. Hayır, dosyayı olduğu yerde bırakır."},
      {ownTxtKeptDemandOfferNew, u"Program, sipariş kaydedilmemiş değişiklikler içerirken dışarıdan sonlandırıldı (oturum sona erdi veya terminali kapatıldı). Değişiklikler şurada saklandı:\n"
      u"%1\n"
      u"Şimdi açılsın mı? Evet, bunları yeni bir sipariş olarak pencereye geri koyar; siz kaydedene kadar hiçbir şey yazılmaz. Hayır, dosyayı olduğu yerde bırakır."},
      {ownTxtKeptDemandLeft, u"Saklanan sipariş şurada kalıyor:\n"
      u"%1\n"
      u"Gerektiğinde onu herhangi bir sipariş dosyası gibi açın. Bir daha önerilmeyecek."},
      {ownTxtKeptDemandNotTaken, u"Kabul edilemediği için dışarıda bırakıldı (satır, sütun: yazılan metin):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Program, yazılan bir metin kabul edilemezken dışarıdan sonlandırıldı (oturum sona erdi veya terminali kapatıldı); siparişin kendisinde kaydedilmemiş değişiklik yoktu. Sipariş, olduğu gibi, kabul edilemeyenle birlikte şurada saklandı:\n"
      u"%1\n"
      u"Şimdi açılsın mı? Evet, onu pencereye geri koyar; siz kaydedene kadar hiçbir şey yazılmaz. Hayır, dosyayı olduğu yerde bırakır."}}},
    {"Ukrainian",
     {{ownTxtKeptDemandOffer, u"Програму було завершено ззовні (сеанс закінчився або її термінал закрили), коли замовлення мало незбережені зміни. Їх збережено в:\n"
      u"%1\n"
      u"Відкрити їх зараз? «Так» повертає їх у вікно як змінене замовлення з %2; нічого не записується, доки ви не збережете. «Ні» залишає файл на місці."},
      {ownTxtKeptDemandOfferNew, u"Програму було завершено ззовні (сеанс закінчився або її термінал закрили), коли замовлення мало незбережені зміни. Їх збережено в:\n"
      u"%1\n"
      u"Відкрити їх зараз? «Так» повертає їх у вікно як нове замовлення; нічого не записується, доки ви не збережете. «Ні» залишає файл на місці."},
      {ownTxtKeptDemandLeft, u"Збережене замовлення лишається в:\n"
      u"%1\n"
      u"Відкрийте його як будь-який файл замовлення, коли знадобиться. Більше воно не пропонується."},
      {ownTxtKeptDemandNotTaken, u"Пропущено, бо це не вдалося прийняти (рядок, стовпець: введений текст):\n%1"},
      {ownTxtKeptDemandOfferTyped, u"Програму було завершено ззовні (сеанс закінчився або її термінал закрили), коли введений текст не вдалося прийняти; саме замовлення не мало незбережених змін. Замовлення в тому вигляді, як воно було, збережено разом із неприйнятим у:\n"
      u"%1\n"
      u"Відкрити його зараз? «Так» повертає його у вікно; нічого не записується, доки ви не збережете. «Ні» залишає файл на місці."}}},
    {"Chinese",
     {{ownTxtKeptDemandOffer, u"程序被从外部结束（会话结束或其终端被关闭）时，需求有未保存的更改。这些更改已保留在：\n"
      u"%1\n"
      u"现在打开吗？“是”将其放回窗口，作为 %2 的已更改需求；在您保存之前不会写入任何内容。“否”将文件留在原处。"},
      {ownTxtKeptDemandOfferNew, u"程序被从外部结束（会话结束或其终端被关闭）时，需求有未保存的更改。这些更改已保留在：\n"
      u"%1\n"
      u"现在打开吗？“是”将其作为新需求放回窗口；在您保存之前不会写入任何内容。“否”将文件留在原处。"},
      {ownTxtKeptDemandLeft, u"保留的需求仍在：\n"
      u"%1\n"
      u"需要时可像打开任何需求文件一样打开它。不会再次提示。"},
      {ownTxtKeptDemandNotTaken, u"以下内容无法接受，已略去（行，列：输入的文字）：\n%1"},
      {ownTxtKeptDemandOfferTyped, u"程序被从外部结束（会话结束或其终端被关闭）时，有输入的文字无法接受；需求本身没有未保存的更改。需求已按原样连同无法接受的内容一起保留在：\n"
      u"%1\n"
      u"现在打开吗？“是”将其放回窗口；在您保存之前不会写入任何内容。“否”将文件留在原处。"}}},
};

} // namespace

// Built while compiling from the two tables above. The static_asserts require exactly
// kOwnTextLanguageCount rows, distinct language names, and, in every row, each slot's key and a
// non-null text at that slot's index. The initializer is a constant expression, so the object is
// constant-initialized and usable before any dynamic initialization elsewhere. Its lookup scans
// the rows in order with strcmp: text("English", 3) returns the English list-of-left-out text,
// while a null or unknown language name returns nullptr. The index must be below entries.size(),
// which is five.
const OwnTextGroup kOwnTextsKeptDemand = makeOwnTextGroup<kKeptDemandSlots, kKeptDemandRows>();
