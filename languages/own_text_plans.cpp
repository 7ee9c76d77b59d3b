#include "languages/own_text_plans.h"

#include <iterator>

char16_t ownTxtAcceptedPlansTakeNoEdit[kTextSlotCapacity];
char16_t ownTxtParkedPiecesLeftOut[kTextSlotCapacity];
char16_t ownTxtRunReplacesHandEdits[kTextSlotCapacity];
char16_t ownTxtNoResultsToSave[kTextSlotCapacity];
char16_t ownTxtReplacePlansWithNone[kTextSlotCapacity];
char16_t ownTxtCommandDropsHandEdits[kTextSlotCapacity];

namespace {

const OwnTextSlot kPlansSlots[] = {
    {"ownTxtAcceptedPlansTakeNoEdit", ownTxtAcceptedPlansTakeNoEdit},
    {"ownTxtParkedPiecesLeftOut", ownTxtParkedPiecesLeftOut},
    {"ownTxtRunReplacesHandEdits", ownTxtRunReplacesHandEdits},
    {"ownTxtNoResultsToSave", ownTxtNoResultsToSave},
    {"ownTxtReplacePlansWithNone", ownTxtReplacePlansWithNone},
    {"ownTxtCommandDropsHandEdits", ownTxtCommandDropsHandEdits},
};

const OwnTextRow<std::size(kPlansSlots)> kPlansRows[] = {
    {"Afrikaans",
     {u"Die planne is aanvaar: hul stukke het die bestelling verlaat en hul afval is in die voorraad. Gebruik "
      u"Ontdoen aanvaar (Redigeer-kieslys) voordat u hulle verander.",
      u"Stukke wat langs die planne geparkeer is: %1. Hulle is op geen plaat nie en word weggelaat.\n\nGaan voort?",
      u"Die planne is met die hand verander. 'n Nuwe lopie vervang hulle, en die stukke wat langs hulle "
      u"geparkeer is, gaan verlore.\n\nTog laat loop?",
      u"Daar is geen resultate om te stoor nie.",
      u"%1 bevat snyplanne, en daar is nou geen resultate nie: dit sou sonder hulle geskryf word.\n\n"
      u"Tog vervang?",
      u"Die planne is met die hand verander. Hierdie opdrag vee hulle uit, en die stukke wat langs "
      u"hulle geparkeer is, gaan verlore.\n\nTog voortgaan?"}},
    {"Albanian",
     {u"Planet janë pranuar: pjesët e tyre kanë dalë nga porosia dhe mbetjet e tyre janë në magazinë. Përdorni "
      u"Zhbëj pranimin (menyja Redakto) para se t'i ndryshoni.",
      u"Pjesë të parkuara pranë planeve: %1. Ato nuk janë në asnjë fletë dhe lihen jashtë.\n\nTë vazhdohet?",
      u"Planet janë ndryshuar me dorë. Një ekzekutim i ri i zëvendëson ato dhe pjesët e parkuara pranë tyre "
      u"humbasin.\n\nTë ekzekutohet gjithsesi?",
      u"Nuk ka rezultate për t'u ruajtur.",
      u"%1 përmban plane prerjeje dhe tani nuk ka rezultate: skedari do të shkruhej pa to.\n\n"
      u"Të zëvendësohet gjithsesi?",
      u"Planet janë ndryshuar me dorë. Kjo komandë i fshin ato dhe pjesët e parkuara pranë tyre "
      u"humbasin.\n\nTë vazhdohet gjithsesi?"}},
    {"Bulgarian",
     {u"Плановете са приети: детайлите им са извадени от поръчката, а отпадъците им са в склада. Използвайте "
      u"„Отмяна на приемането“ (меню Редактиране), преди да ги променяте.",
      u"Детайли, паркирани до плановете: %1. Те не са на нито един лист и се пропускат.\n\nПродължаване?",
      u"Плановете са променени ръчно. Ново изпълнение ги заменя, а паркираните до тях детайли се губят.\n\n"
      u"Да се изпълни ли все пак?",
      u"Няма резултати за записване.",
      u"%1 съдържа планове за рязане, а сега няма резултати: файлът би бил записан без тях.\n\n"
      u"Да се замени ли все пак?",
      u"Плановете са променени ръчно. Тази команда ги изчиства, а паркираните до тях детайли се "
      u"губят.\n\nДа се продължи ли все пак?"}},
    {"Croatian",
     {u"Planovi su prihvaćeni: njihovi su komadi izašli iz narudžbe, a njihov je otpad na skladištu. Upotrijebite "
      u"Poništi prihvaćanje (izbornik Uredi) prije nego što ih promijenite.",
      u"Komadi parkirani pokraj planova: %1. Nisu ni na jednoj ploči i izostavljaju se.\n\nNastaviti?",
      u"Planovi su promijenjeni ručno. Novo pokretanje ih zamjenjuje, a komadi parkirani pokraj njih se "
      u"gube.\n\nIpak pokrenuti?",
      u"Nema rezultata za spremanje.",
      u"%1 sadrži planove rezanja, a sada nema rezultata: datoteka bi bila zapisana bez njih.\n\nIpak zamijeniti?",
      u"Planovi su promijenjeni ručno. Ova ih naredba briše, a komadi parkirani pokraj njih se "
      u"gube.\n\nIpak nastaviti?"}},
    {"Czech",
     {u"Plány byly přijaty: jejich díly odešly z objednávky a jejich odpad je na skladě. Než je změníte, použijte "
      u"Zpět přijetí (nabídka Úpravy).",
      u"Díly odložené vedle plánů: %1. Nejsou na žádné desce a budou vynechány.\n\nPokračovat?",
      u"Plány byly změněny ručně. Nový výpočet je nahradí a díly odložené vedle nich se ztratí.\n\n"
      u"Přesto spustit?",
      u"Nejsou žádné výsledky k uložení.",
      u"%1 obsahuje plány řezání a nyní nejsou žádné výsledky: soubor by byl zapsán bez nich.\n\n"
      u"Přesto nahradit?",
      u"Plány byly změněny ručně. Tento příkaz je odstraní a díly odložené vedle nich se "
      u"ztratí.\n\nPřesto pokračovat?"}},
    {"Danish",
     {u"Planerne er accepteret: deres emner er taget ud af ordren, og deres affald er på lageret. Brug Fortryd "
      u"accept (menuen Rediger), før du ændrer dem.",
      u"Emner parkeret ved siden af planerne: %1. De ligger ikke på nogen plade og udelades.\n\nFortsæt?",
      u"Planerne er ændret i hånden. En ny kørsel erstatter dem, og emnerne parkeret ved siden af dem går "
      u"tabt.\n\nKør alligevel?",
      u"Der er ingen resultater at gemme.",
      u"%1 indeholder skæreplaner, og der er ingen resultater nu: filen ville blive skrevet uden dem.\n\n"
      u"Erstat alligevel?",
      u"Planerne er ændret i hånden. Denne kommando fjerner dem, og emnerne parkeret ved siden af dem "
      u"går tabt.\n\nFortsæt alligevel?"}},
    {"Dutch",
     {u"De plannen zijn geaccepteerd: hun stukken zijn uit de bestelling gehaald en hun afval staat in de "
      u"voorraad. Gebruik Accepteren ongedaan maken (menu Bewerken) voordat u ze wijzigt.",
      u"Stukken geparkeerd naast de plannen: %1. Ze liggen op geen enkele plaat en worden weggelaten.\n\n"
      u"Doorgaan?",
      u"De plannen zijn met de hand gewijzigd. Een nieuwe berekening vervangt ze, en de stukken die ernaast "
      u"geparkeerd zijn gaan verloren.\n\nToch berekenen?",
      u"Er zijn geen resultaten om op te slaan.",
      u"%1 bevat zaagplannen en er zijn nu geen resultaten: het bestand zou zonder ze worden geschreven.\n\n"
      u"Toch vervangen?",
      u"De plannen zijn met de hand gewijzigd. Deze opdracht wist ze, en de stukken die ernaast "
      u"geparkeerd zijn gaan verloren.\n\nToch doorgaan?"}},
    {"English",
     {u"The plans have been accepted: their pieces have left the demand and their wastes are in the stock. Use "
      u"Undo Accept (Edit menu) before you change them.",
      u"Pieces parked beside the plans: %1. They are on no sheet and are left out.\n\nContinue?",
      u"The plans have been changed by hand. A new run replaces them, and the pieces parked beside them are "
      u"lost.\n\nRun anyway?",
      u"There are no results to save.",
      u"%1 holds cutting plans, and there are no results now: it would be written without them.\n\n"
      u"Replace it anyway?",
      u"The plans have been changed by hand. This command clears them, and the pieces parked beside "
      u"them are lost.\n\nGo on anyway?"}},
    {"Estonian",
     {u"Plaanid on vastu võetud: nende detailid on tellimusest välja läinud ja nende jäägid on laos. Enne nende "
      u"muutmist kasutage käsku Võta vastuvõtmine tagasi (menüü Redigeeri).",
      u"Plaanide kõrvale pargitud detailid: %1. Need ei ole ühelgi plaadil ja jäetakse välja.\n\nKas jätkata?",
      u"Plaane on käsitsi muudetud. Uus arvutus asendab need ja nende kõrvale pargitud detailid lähevad "
      u"kaduma.\n\nKas arvutada ikkagi?",
      u"Salvestamiseks pole tulemusi.",
      u"%1 sisaldab lõikeplaane, kuid praegu pole tulemusi: fail kirjutataks ilma nendeta.\n\n"
      u"Kas asendada ikkagi?",
      u"Plaane on käsitsi muudetud. See käsk kustutab need ja nende kõrvale pargitud detailid lähevad "
      u"kaduma.\n\nKas jätkata ikkagi?"}},
    {"Finnish",
     {u"Suunnitelmat on hyväksytty: niiden kappaleet on poistettu tilauksesta ja niiden hukkapalat ovat "
      u"varastossa. Käytä Kumoa hyväksyntä -komentoa (Muokkaa-valikko) ennen kuin muutat niitä.",
      u"Suunnitelmien viereen pysäköidyt kappaleet: %1. Ne eivät ole millään levyllä, ja ne jätetään pois.\n\n"
      u"Jatketaanko?",
      u"Suunnitelmia on muutettu käsin. Uusi ajo korvaa ne, ja niiden viereen pysäköidyt kappaleet "
      u"menetetään.\n\nAjetaanko silti?",
      u"Tallennettavia tuloksia ei ole.",
      u"%1 sisältää leikkuusuunnitelmia, eikä tuloksia nyt ole: tiedosto kirjoitettaisiin ilman niitä.\n\n"
      u"Korvataanko silti?",
      u"Suunnitelmia on muutettu käsin. Tämä komento poistaa ne, ja niiden viereen pysäköidyt kappaleet "
      u"menetetään.\n\nJatketaanko silti?"}},
    {"French",
     {u"Les plans ont été acceptés : leurs pièces ont quitté la commande et leurs chutes sont dans le stock. "
      u"Utilisez Annuler l'acceptation (menu Édition) avant de les modifier.",
      u"Pièces mises de côté près des plans : %1. Elles ne sont sur aucun panneau et sont omises.\n\n"
      u"Continuer ?",
      u"Les plans ont été modifiés à la main. Un nouveau calcul les remplace, et les pièces mises de côté près "
      u"d'eux sont perdues.\n\nCalculer quand même ?",
      u"Il n'y a aucun résultat à enregistrer.",
      u"%1 contient des plans de découpe, et il n'y a aucun résultat pour l'instant : le fichier serait écrit "
      u"sans eux.\n\nLe remplacer quand même ?",
      u"Les plans ont été modifiés à la main. Cette commande les efface, et les pièces mises de côté "
      u"près d'eux sont perdues.\n\nContinuer quand même ?"}},
    {"German",
     {u"Die Pläne wurden übernommen: ihre Teile sind aus dem Auftrag genommen und ihre Reste im Lager. "
      u"Verwenden Sie Übernahme rückgängig (Menü Bearbeiten), bevor Sie sie ändern.",
      u"Neben den Plänen abgelegte Teile: %1. Sie liegen auf keiner Platte und werden ausgelassen.\n\n"
      u"Fortfahren?",
      u"Die Pläne wurden von Hand geändert. Eine neue Berechnung ersetzt sie, und die daneben abgelegten Teile "
      u"gehen verloren.\n\nTrotzdem berechnen?",
      u"Es gibt keine Ergebnisse zum Speichern.",
      u"%1 enthält Schnittpläne, und es gibt jetzt keine Ergebnisse: die Datei würde ohne sie geschrieben.\n\n"
      u"Trotzdem ersetzen?",
      u"Die Pläne wurden von Hand geändert. Dieser Befehl löscht sie, und die daneben abgelegten Teile "
      u"gehen verloren.\n\nTrotzdem fortfahren?"}},
    {"Greek",
     {u"Τα σχέδια έχουν γίνει αποδεκτά: τα κομμάτια τους αφαιρέθηκαν από την παραγγελία και τα υπολείμματά "
      u"τους βρίσκονται στην αποθήκη. Χρησιμοποιήστε την Αναίρεση αποδοχής (μενού Επεξεργασία) πριν τα "
      u"αλλάξετε.",
      u"Κομμάτια σταθμευμένα δίπλα στα σχέδια: %1. Δεν βρίσκονται σε κανένα φύλλο και παραλείπονται.\n\n"
      u"Συνέχεια;",
      u"Τα σχέδια έχουν αλλάξει με το χέρι. Ένας νέος υπολογισμός τα αντικαθιστά και τα κομμάτια που είναι "
      u"σταθμευμένα δίπλα τους χάνονται.\n\nΥπολογισμός παρ' όλα αυτά;",
      u"Δεν υπάρχουν αποτελέσματα για αποθήκευση.",
      u"Το %1 περιέχει σχέδια κοπής και τώρα δεν υπάρχουν αποτελέσματα: το αρχείο θα γραφόταν χωρίς αυτά.\n\n"
      u"Αντικατάσταση παρ' όλα αυτά;",
      u"Τα σχέδια έχουν αλλάξει με το χέρι. Αυτή η εντολή τα διαγράφει και τα κομμάτια που είναι "
      u"σταθμευμένα δίπλα τους χάνονται.\n\nΣυνέχεια παρ' όλα αυτά;"}},
    {"Hungarian",
     {u"A terveket elfogadták: darabjaik kikerültek a rendelésből, hulladékaik a raktárban vannak. Mielőtt "
      u"módosítja őket, használja az Elfogadás visszavonása parancsot (Szerkesztés menü).",
      u"A tervek mellé félretett darabok: %1. Egyik táblán sincsenek, ezért kimaradnak.\n\nFolytatja?",
      u"A terveket kézzel módosították. Egy új számítás lecseréli őket, és a mellettük félretett darabok "
      u"elvesznek.\n\nMégis számol?",
      u"Nincs menthető eredmény.",
      u"A(z) %1 vágási terveket tartalmaz, most viszont nincs eredmény: a fájl nélkülük íródna ki.\n\n"
      u"Mégis lecseréli?",
      u"A terveket kézzel módosították. Ez a parancs törli őket, és a mellettük félretett darabok "
      u"elvesznek.\n\nMégis folytatja?"}},
    {"Indonesian",
     {u"Rencana sudah diterima: potongannya telah keluar dari pesanan dan sisa bahannya ada di stok. Gunakan "
      u"Batalkan Terima (menu Edit) sebelum Anda mengubahnya.",
      u"Potongan yang diparkir di samping rencana: %1. Potongan itu tidak ada di lembar mana pun dan tidak "
      u"disertakan.\n\nLanjutkan?",
      u"Rencana telah diubah secara manual. Perhitungan baru akan menggantinya, dan potongan yang diparkir di "
      u"sampingnya akan hilang.\n\nTetap hitung?",
      u"Tidak ada hasil untuk disimpan.",
      u"%1 berisi rencana potong, dan saat ini tidak ada hasil: berkas akan ditulis tanpa rencana itu.\n\n"
      u"Tetap ganti?",
      u"Rencana telah diubah secara manual. Perintah ini menghapusnya, dan potongan yang diparkir di "
      u"sampingnya akan hilang.\n\nTetap lanjutkan?"}},
    {"Italian",
     {u"I piani sono stati accettati: i loro pezzi sono usciti dall'ordine e i loro sfridi sono in magazzino. "
      u"Usare Annulla accettazione (menu Modifica) prima di modificarli.",
      u"Pezzi parcheggiati accanto ai piani: %1. Non sono su nessun pannello e vengono esclusi.\n\nContinuare?",
      u"I piani sono stati modificati a mano. Un nuovo calcolo li sostituisce e i pezzi parcheggiati accanto "
      u"a essi vanno persi.\n\nCalcolare comunque?",
      u"Non ci sono risultati da salvare.",
      u"%1 contiene piani di taglio e ora non ci sono risultati: il file verrebbe scritto senza di essi.\n\n"
      u"Sostituirlo comunque?",
      u"I piani sono stati modificati a mano. Questo comando li cancella e i pezzi parcheggiati accanto "
      u"a essi vanno persi.\n\nContinuare comunque?"}},
    {"Latvian",
     {u"Plāni ir pieņemti: to detaļas ir izņemtas no pasūtījuma, un to atgriezumi ir noliktavā. Pirms to "
      u"mainīšanas izmantojiet Atsaukt pieņemšanu (izvēlne Rediģēt).",
      u"Blakus plāniem noliktās detaļas: %1. Tās nav nevienā loksnē un tiek izlaistas.\n\nTurpināt?",
      u"Plāni ir mainīti ar roku. Jauns aprēķins tos aizstās, un blakus tiem noliktās detaļas tiks "
      u"zaudētas.\n\nTomēr aprēķināt?",
      u"Nav rezultātu, ko saglabāt.",
      u"%1 satur griešanas plānus, bet pašlaik rezultātu nav: fails tiktu ierakstīts bez tiem.\n\n"
      u"Tomēr aizstāt?",
      u"Plāni ir mainīti ar roku. Šī komanda tos notīra, un blakus tiem noliktās detaļas tiks "
      u"zaudētas.\n\nTomēr turpināt?"}},
    {"Lithuanian",
     {u"Planai priimti: jų detalės išimtos iš užsakymo, o jų atliekos yra sandėlyje. Prieš juos keisdami "
      u"naudokite Atšaukti priėmimą (meniu Taisa).",
      u"Šalia planų padėtos detalės: %1. Jos nėra jokiame lakšte ir praleidžiamos.\n\nTęsti?",
      u"Planai pakeisti rankiniu būdu. Naujas skaičiavimas juos pakeis, o šalia jų padėtos detalės bus "
      u"prarastos.\n\nVis tiek skaičiuoti?",
      u"Nėra rezultatų, kuriuos būtų galima įrašyti.",
      u"%1 yra pjovimo planų, o dabar rezultatų nėra: failas būtų įrašytas be jų.\n\nVis tiek pakeisti?",
      u"Planai pakeisti rankiniu būdu. Ši komanda juos išvalo, o šalia jų padėtos detalės bus "
      u"prarastos.\n\nVis tiek tęsti?"}},
    {"Norwegian",
     {u"Planene er akseptert: emnene deres er tatt ut av ordren, og avfallet deres er på lageret. Bruk Angre "
      u"aksept (Rediger-menyen) før du endrer dem.",
      u"Emner parkert ved siden av planene: %1. De ligger ikke på noen plate og utelates.\n\nFortsette?",
      u"Planene er endret for hånd. En ny kjøring erstatter dem, og emnene som er parkert ved siden av dem, går "
      u"tapt.\n\nKjøre likevel?",
      u"Det er ingen resultater å lagre.",
      u"%1 inneholder kappeplaner, og det er ingen resultater nå: filen ville blitt skrevet uten dem.\n\n"
      u"Erstatte likevel?",
      u"Planene er endret for hånd. Denne kommandoen fjerner dem, og emnene som er parkert ved siden av "
      u"dem, går tapt.\n\nFortsette likevel?"}},
    {"Polish",
     {u"Plany zostały zaakceptowane: ich elementy zeszły z zamówienia, a ich odpady są w magazynie. Zanim je "
      u"zmienisz, użyj polecenia Cofnij akceptację (menu Edycja).",
      u"Elementy odłożone obok planów: %1. Nie leżą na żadnej płycie i zostaną pominięte.\n\nKontynuować?",
      u"Plany zostały zmienione ręcznie. Nowe obliczenie je zastąpi, a elementy odłożone obok nich zostaną "
      u"utracone.\n\nObliczyć mimo to?",
      u"Nie ma wyników do zapisania.",
      u"%1 zawiera plany cięcia, a teraz nie ma wyników: plik zostałby zapisany bez nich.\n\n"
      u"Zastąpić mimo to?",
      u"Plany zostały zmienione ręcznie. To polecenie je usunie, a elementy odłożone obok nich zostaną "
      u"utracone.\n\nKontynuować mimo to?"}},
    {"Portuguese",
     {u"Os planos foram aceites: as suas peças saíram da encomenda e as suas sobras estão no stock. Use Anular "
      u"aceitação (menu Editar) antes de os alterar.",
      u"Peças estacionadas ao lado dos planos: %1. Não estão em nenhuma chapa e ficam de fora.\n\nContinuar?",
      u"Os planos foram alterados à mão. Um novo cálculo substitui-os, e as peças estacionadas ao lado deles "
      u"perdem-se.\n\nCalcular mesmo assim?",
      u"Não há resultados para guardar.",
      u"%1 contém planos de corte e agora não há resultados: o ficheiro seria escrito sem eles.\n\n"
      u"Substituir mesmo assim?",
      u"Os planos foram alterados à mão. Este comando apaga-os, e as peças estacionadas ao lado deles "
      u"perdem-se.\n\nContinuar mesmo assim?"}},
    {"Romana",
     {u"Planurile au fost acceptate: piesele lor au ieșit din comandă, iar resturile lor sunt în depozit. "
      u"Folosiți Anulează acceptarea (meniul Editare) înainte de a le modifica.",
      u"Piese parcate lângă planuri: %1. Nu se află pe nicio placă și sunt omise.\n\nContinuați?",
      u"Planurile au fost modificate manual. O nouă optimizare le înlocuiește, iar piesele parcate lângă ele "
      u"se pierd.\n\nOptimizați totuși?",
      u"Nu există rezultate de salvat.",
      u"%1 conține planuri de tăiere, iar acum nu există rezultate: fișierul ar fi scris fără ele.\n\n"
      u"Îl înlocuiți totuși?",
      u"Planurile au fost modificate manual. Această comandă le șterge, iar piesele parcate lângă ele "
      u"se pierd.\n\nContinuați totuși?"}},
    {"Russian",
     {u"Планы приняты: их детали списаны из заказа, а их отходы находятся на складе. Прежде чем изменять их, "
      u"воспользуйтесь командой «Отменить принятие» (меню «Правка»).",
      u"Детали, отложенные рядом с планами: %1. Они не лежат ни на одном листе и не войдут.\n\nПродолжить?",
      u"Планы изменены вручную. Новый расчёт заменит их, а детали, отложенные рядом с ними, будут "
      u"потеряны.\n\nВсё равно рассчитать?",
      u"Нет результатов для сохранения.",
      u"%1 содержит планы раскроя, а сейчас результатов нет: файл был бы записан без них.\n\n"
      u"Всё равно заменить?",
      u"Планы изменены вручную. Эта команда удалит их, а детали, отложенные рядом с ними, будут "
      u"потеряны.\n\nВсё равно продолжить?"}},
    {"Slovak",
     {u"Plány boli prijaté: ich diely odišli z objednávky a ich odpad je na sklade. Skôr ako ich zmeníte, "
      u"použite Späť prijatie (ponuka Úpravy).",
      u"Diely odložené vedľa plánov: %1. Nie sú na žiadnej doske a vynechajú sa.\n\nPokračovať?",
      u"Plány boli zmenené ručne. Nový výpočet ich nahradí a diely odložené vedľa nich sa stratia.\n\n"
      u"Napriek tomu spustiť?",
      u"Nie sú žiadne výsledky na uloženie.",
      u"%1 obsahuje plány rezania a teraz nie sú žiadne výsledky: súbor by sa zapísal bez nich.\n\n"
      u"Napriek tomu nahradiť?",
      u"Plány boli zmenené ručne. Tento príkaz ich odstráni a diely odložené vedľa nich sa "
      u"stratia.\n\nNapriek tomu pokračovať?"}},
    {"Slovenian",
     {u"Načrti so bili sprejeti: njihovi kosi so šli iz naročila, njihovi ostanki pa so v skladišču. Preden jih "
      u"spremenite, uporabite Razveljavi sprejem (meni Urejanje).",
      u"Kosi, odloženi poleg načrtov: %1. Niso na nobeni plošči in so izpuščeni.\n\nŽelite nadaljevati?",
      u"Načrti so bili spremenjeni ročno. Nov izračun jih nadomesti, kosi, odloženi poleg njih, pa se "
      u"izgubijo.\n\nVseeno izračunati?",
      u"Ni rezultatov za shranjevanje.",
      u"%1 vsebuje načrte razreza, zdaj pa ni rezultatov: datoteka bi bila zapisana brez njih.\n\n"
      u"Vseeno zamenjati?",
      u"Načrti so bili spremenjeni ročno. Ta ukaz jih počisti, kosi, odloženi poleg njih, pa se "
      u"izgubijo.\n\nVseeno nadaljevati?"}},
    {"Spanish",
     {u"Los planes se han aceptado: sus piezas han salido del pedido y sus retales están en el almacén. Use "
      u"Deshacer aceptación (menú Edición) antes de cambiarlos.",
      u"Piezas aparcadas junto a los planes: %1. No están en ningún tablero y quedan fuera.\n\n¿Continuar?",
      u"Los planes se han cambiado a mano. Un nuevo cálculo los sustituye, y las piezas aparcadas junto a ellos "
      u"se pierden.\n\n¿Calcular de todos modos?",
      u"No hay resultados que guardar.",
      u"%1 contiene planes de corte y ahora no hay resultados: el archivo se escribiría sin ellos.\n\n"
      u"¿Reemplazarlo de todos modos?",
      u"Los planes se han cambiado a mano. Esta orden los borra, y las piezas aparcadas junto a ellos "
      u"se pierden.\n\n¿Continuar de todos modos?"}},
    {"Swedish",
     {u"Planerna har godkänts: deras delar har tagits ur ordern och deras spill finns i lagret. Använd Ångra "
      u"godkännande (menyn Redigera) innan du ändrar dem.",
      u"Delar parkerade bredvid planerna: %1. De ligger inte på någon skiva och utelämnas.\n\nFortsätta?",
      u"Planerna har ändrats för hand. En ny körning ersätter dem, och delarna som är parkerade bredvid dem går "
      u"förlorade.\n\nKöra ändå?",
      u"Det finns inga resultat att spara.",
      u"%1 innehåller kapplaner, och det finns inga resultat nu: filen skulle skrivas utan dem.\n\n"
      u"Ersätta ändå?",
      u"Planerna har ändrats för hand. Det här kommandot tar bort dem, och delarna som är parkerade "
      u"bredvid dem går förlorade.\n\nFortsätta ändå?"}},
    {"Turkish",
     {u"Planlar kabul edildi: parçaları siparişten düşüldü ve artıkları stokta. Onları değiştirmeden önce "
      u"Kabulü geri al komutunu (Düzen menüsü) kullanın.",
      u"Planların yanına bırakılan parçalar: %1. Hiçbir levhada değiller ve dışarıda bırakılıyorlar.\n\n"
      u"Devam edilsin mi?",
      u"Planlar elle değiştirildi. Yeni bir hesaplama onların yerini alır ve yanlarına bırakılan parçalar "
      u"kaybolur.\n\nYine de hesaplansın mı?",
      u"Kaydedilecek sonuç yok.",
      u"%1 kesim planları içeriyor ve şu anda sonuç yok: dosya onlar olmadan yazılır.\n\n"
      u"Yine de değiştirilsin mi?",
      u"Planlar elle değiştirildi. Bu komut onları siler ve yanlarına bırakılan parçalar "
      u"kaybolur.\n\nYine de devam edilsin mi?"}},
    {"Ukrainian",
     {u"Плани прийнято: їхні деталі списано із замовлення, а їхні відходи є на складі. Перш ніж змінювати їх, "
      u"скористайтеся командою «Скасувати прийняття» (меню «Редагування»).",
      u"Деталі, відкладені поруч із планами: %1. Вони не лежать на жодному листі й не ввійдуть.\n\n"
      u"Продовжити?",
      u"Плани змінено вручну. Новий розрахунок замінить їх, а деталі, відкладені поруч із ними, буде "
      u"втрачено.\n\nУсе одно розрахувати?",
      u"Немає результатів для збереження.",
      u"%1 містить плани розкрою, а зараз результатів немає: файл було б записано без них.\n\n"
      u"Усе одно замінити?",
      u"Плани змінено вручну. Ця команда видалить їх, а деталі, відкладені поруч із ними, буде "
      u"втрачено.\n\nУсе одно продовжити?"}},
    {"Chinese",
     {u"这些方案已被接受：其零件已从订单中扣除，其余料已计入库存。修改之前，请先使用“撤销接受”（编辑菜单）。",
      u"停放在方案旁边的零件：%1 个。它们不在任何板材上，将被略去。\n\n是否继续？",
      u"这些方案已被手动修改。新的计算将替换它们，停放在旁边的零件也会丢失。\n\n仍然计算吗？",
      u"没有可保存的结果。",
      u"%1 中有切割方案，而当前没有结果：文件将在没有方案的情况下写入。\n\n仍然替换吗？",
      u"这些方案已被手动修改。此命令将清除它们，停放在旁边的零件也会丢失。\n\n仍然继续吗？"}},
};

} // namespace

const OwnTextGroup kOwnTextsPlans = makeOwnTextGroup<kPlansSlots, kPlansRows>();
