#include "languages/own_text.h"

#include "languages/slot_text.h"

#include <cstring>
#include <iterator>

char16_t ownTxtCancel[kTextSlotCapacity];
char16_t ownTxtExcelFile[kTextSlotCapacity];
char16_t ownTxtWordFile[kTextSlotCapacity];
char16_t ownTxtSaveMappedDemand[kTextSlotCapacity];
char16_t ownTxtKeepMappedStockCopy[kTextSlotCapacity];
char16_t ownTxtDefectsOnlyInStockFile[kTextSlotCapacity];
char16_t ownTxtImportCellPlace[kTextSlotCapacity];
char16_t ownTxtImportNoSizeColumn[kTextSlotCapacity];

const OwnTextSlot kOwnTextSlots[8] = {
    {"ownTxtCancel", ownTxtCancel},
    {"ownTxtExcelFile", ownTxtExcelFile},
    {"ownTxtWordFile", ownTxtWordFile},
    {"ownTxtSaveMappedDemand", ownTxtSaveMappedDemand},
    {"ownTxtKeepMappedStockCopy", ownTxtKeepMappedStockCopy},
    {"ownTxtDefectsOnlyInStockFile", ownTxtDefectsOnlyInStockFile},
    {"ownTxtImportCellPlace", ownTxtImportCellPlace},
    {"ownTxtImportNoSizeColumn", ownTxtImportNoSizeColumn},
};

namespace {

// One language's own texts, in the order of kOwnTextSlots.
struct OwnTable {
    const char* language;
    const char16_t* texts[std::size(kOwnTextSlots)];
};

const OwnTable kOwnTables[] = {
    {"Afrikaans",
     {u"Kanselleer", u"Excel-lêer", u"Word-lêer",
      u"Stoor die bestelling in hierdie program se uitleg (geen opskrifry nie, sy eie kolomme)",
      u"%1 is deur die kolomtoewysing gelees. Elke keer as die voorraad gestoor word, sal dit weer in hierdie "
      u"program se uitleg geskryf word (geen opskrifry nie, sy eie kolomme en hul volgorde).\n\n"
      u"Hou hierdie lêer saam met die voorraad bygewerk?",
      u"%1 hou die voorraad sonder die defekte van sy plate: sigblad- en tekslêers het geen plek daarvoor nie. "
      u"Die defekte word slegs in die voorraadlêer %2 bewaar.",
      u"Ry %1, kolom %2 (%3)",
      u"Geen kolom het die opskrif %1 of %2 nie: kies die veld van elke kolom in die opskrifry en druk dan weer OK."}},
    {"Albanian",
     {u"Anulo", u"Skedar Excel", u"Skedar Word",
      u"Ruaj porosinë në formatin e këtij programi (pa rresht titujsh, me kolonat e veta)",
      u"%1 u lexua përmes caktimit të kolonave. Çdo ruajtje e magazinës do ta shkruante përsëri në formatin e "
      u"këtij programi (pa rresht titujsh, me kolonat e veta dhe renditjen e tyre).\n\n"
      u"Ta mbaj këtë skedar të përditësuar me magazinën?",
      u"%1 e mban magazinën pa defektet e fletëve të saj: skedarët e tabelave dhe të tekstit nuk kanë vend për "
      u"to. Defektet ruhen vetëm në skedarin e magazinës %2.",
      u"Rreshti %1, kolona %2 (%3)",
      u"Asnjë kolonë nuk ka titullin %1 ose %2: zgjidhni fushën e çdo kolone në rreshtin e titujve, pastaj "
      u"shtypni përsëri OK."}},
    {"Bulgarian",
     {u"Отказ", u"Файл Excel", u"Файл Word",
      u"Запис на поръчката във формата на тази програма (без заглавен ред, със собствените ѝ колони)",
      u"%1 е прочетен чрез съпоставянето на колоните. Всеки запис на склада ще го записва отново във формата на "
      u"тази програма (без заглавен ред, със собствените ѝ колони и техния ред).\n\n"
      u"Да се обновява ли този файл заедно със склада?",
      u"%1 съдържа склада без дефектите на листовете: файловете с таблици и текст нямат място за тях. "
      u"Дефектите се пазят само във файла на склада %2.",
      u"Ред %1, колона %2 (%3)",
      u"Няма колона със заглавие %1 или %2: изберете полето на всяка колона в заглавния ред и натиснете отново "
      u"OK."}},
    {"Croatian",
     {u"Odustani", u"Excel datoteka", u"Word datoteka",
      u"Spremi narudžbu u obliku ovog programa (bez retka naslova, s vlastitim stupcima)",
      u"%1 je učitana preko pridruživanja stupaca. Svako spremanje skladišta ponovno bi je zapisalo u obliku "
      u"ovog programa (bez retka naslova, s vlastitim stupcima i njihovim redoslijedom).\n\n"
      u"Ažurirati ovu datoteku zajedno sa skladištem?",
      u"%1 sadrži skladište bez grešaka njegovih ploča: tablične i tekstne datoteke nemaju mjesta za njih. "
      u"Greške se čuvaju samo u datoteci skladišta %2.",
      u"Redak %1, stupac %2 (%3)",
      u"Nijedan stupac nema naslov %1 ili %2: odaberite polje svakog stupca u retku naslova, zatim ponovno "
      u"pritisnite OK."}},
    {"Czech",
     {u"Zrušit", u"Soubor Excel", u"Soubor Word",
      u"Uložit zakázku ve formátu tohoto programu (bez řádku nadpisů, s vlastními sloupci)",
      u"%1 byl načten přes přiřazení sloupců. Každé uložení skladu by jej znovu zapsalo ve formátu tohoto "
      u"programu (bez řádku nadpisů, s vlastními sloupci a jejich pořadím).\n\n"
      u"Udržovat tento soubor aktuální se skladem?",
      u"%1 obsahuje sklad bez vad jeho desek: tabulkové a textové soubory pro ně nemají místo. Vady jsou "
      u"uloženy pouze v souboru skladu %2.",
      u"Řádek %1, sloupec %2 (%3)",
      u"Žádný sloupec nemá nadpis %1 ani %2: v řádku nadpisů zvolte pole každého sloupce a pak znovu "
      u"stiskněte OK."}},
    {"Danish",
     {u"Annullér", u"Excel-fil", u"Word-fil",
      u"Gem ordren i dette programs format (ingen overskriftsrække, egne kolonner)",
      u"%1 blev læst via kolonnetildelingen. Hver gemning af lageret ville skrive den igen i dette programs "
      u"format (ingen overskriftsrække, egne kolonner og deres rækkefølge).\n\n"
      u"Skal denne fil holdes opdateret med lageret?",
      u"%1 indeholder lageret uden pladernes fejl: regneark og tekstfiler har ikke plads til dem. Fejlene "
      u"gemmes kun i lagerfilen %2.",
      u"Række %1, kolonne %2 (%3)",
      u"Ingen kolonne har overskriften %1 eller %2: vælg feltet for hver kolonne i overskriftsrækken, og tryk "
      u"derefter på OK igen."}},
    {"Dutch",
     {u"Annuleren", u"Excel-bestand", u"Word-bestand",
      u"Zaaglijst opslaan in de indeling van dit programma (geen kopregel, eigen kolommen)",
      u"%1 is gelezen via de kolomtoewijzing. Bij elke keer opslaan van de voorraad zou het opnieuw in de "
      u"indeling van dit programma worden geschreven (geen kopregel, eigen kolommen en hun volgorde).\n\n"
      u"Dit bestand bijgewerkt houden met de voorraad?",
      u"%1 bevat de voorraad zonder de defecten van de platen: spreadsheet- en tekstbestanden hebben daar geen "
      u"plaats voor. De defecten worden alleen bewaard in het voorraadbestand %2.",
      u"Rij %1, kolom %2 (%3)",
      u"Geen kolom heeft de kop %1 of %2: kies in de kopregel het veld van elke kolom en druk dan opnieuw op "
      u"OK."}},
    {"English",
     {u"Cancel", u"Excel", u"Word", u"Save the demand in this program's layout (no title row, its own columns)",
      u"%1 was read through the column mapping. Every save of the stock would write it again in this program's "
      u"layout (no title row, its own columns and their order).\n\nKeep this file updated with the stock?",
      u"%1 holds the stock without the defects of its sheets: spreadsheet and text files have no place for "
      u"them. The defects are kept only in the stock file %2.",
      u"Row %1, column %2 (%3)",
      u"No column is headed %1 or %2: choose the field of each column in the header row, then press OK again."}},
    {"Estonian",
     {u"Loobu", u"Exceli fail", u"Wordi fail",
      u"Salvesta tellimus selle programmi vormingus (ilma pealkirjareata, oma veergudega)",
      u"%1 loeti veergude vastavuse kaudu. Iga lao salvestamine kirjutaks selle uuesti selle programmi "
      u"vormingus (ilma pealkirjareata, oma veergude ja nende järjekorraga).\n\n"
      u"Kas hoida see fail laoga ajakohasena?",
      u"%1 sisaldab ladu ilma plaatide defektideta: tabeli- ja tekstifailides pole neile kohta. Defektid "
      u"hoitakse ainult laofailis %2.",
      u"Rida %1, veerg %2 (%3)",
      u"Ühegi veeru pealkiri pole %1 ega %2: valige pealkirjareal iga veeru väli ja vajutage uuesti OK."}},
    {"Finnish",
     {u"Peruuta", u"Excel-tiedosto", u"Word-tiedosto",
      u"Tallenna tilaus tämän ohjelman muodossa (ei otsikkoriviä, omat sarakkeet)",
      u"%1 luettiin sarakkeiden määrityksen kautta. Jokainen varaston tallennus kirjoittaisi sen uudelleen "
      u"tämän ohjelman muodossa (ei otsikkoriviä, omat sarakkeet ja niiden järjestys).\n\n"
      u"Pidetäänkö tämä tiedosto ajan tasalla varaston kanssa?",
      u"%1 sisältää varaston ilman levyjen vikoja: taulukko- ja tekstitiedostoissa ei ole niille paikkaa. Viat "
      u"säilytetään vain varastotiedostossa %2.",
      u"Rivi %1, sarake %2 (%3)",
      u"Minkään sarakkeen otsikko ei ole %1 tai %2: valitse otsikkorivillä kunkin sarakkeen kenttä ja paina "
      u"sitten uudelleen OK."}},
    {"French",
     {u"Annuler", u"Fichier Excel", u"Fichier Word",
      u"Enregistrer le débit au format de ce programme (sans ligne de titres, avec ses propres colonnes)",
      u"%1 a été lu selon la correspondance des colonnes. Chaque enregistrement du stock l'écrirait de nouveau "
      u"au format de ce programme (sans ligne de titres, avec ses propres colonnes dans leur ordre).\n\n"
      u"Garder ce fichier à jour avec le stock ?",
      u"%1 contient le stock sans les défauts de ses panneaux : les fichiers tableur et texte n'ont pas de place "
      u"pour eux. Les défauts ne sont conservés que dans le fichier de stock %2.",
      u"Ligne %1, colonne %2 (%3)",
      u"Aucune colonne n'a pour titre %1 ou %2 : choisissez le champ de chaque colonne dans la ligne de titres, "
      u"puis appuyez de nouveau sur OK."}},
    {"German",
     {u"Abbrechen", u"Excel-Datei", u"Word-Datei",
      u"Bedarf im Format dieses Programms speichern (ohne Titelzeile, mit eigenen Spalten)",
      u"%1 wurde über die Spaltenzuordnung gelesen. Jedes Speichern des Lagers würde die Datei erneut im Format "
      u"dieses Programms schreiben (ohne Titelzeile, mit eigenen Spalten in eigener Reihenfolge).\n\n"
      u"Diese Datei mit dem Lager aktuell halten?",
      u"%1 enthält das Lager ohne die Fehler seiner Platten: Tabellen- und Textdateien haben dafür keinen Platz. "
      u"Die Fehler stehen nur in der Lagerdatei %2.",
      u"Zeile %1, Spalte %2 (%3)",
      u"Keine Spalte ist mit %1 oder %2 überschrieben: Wählen Sie in der Titelzeile das Feld jeder Spalte und "
      u"drücken Sie dann erneut OK."}},
    {"Greek",
     {u"Ακύρωση", u"Αρχείο Excel", u"Αρχείο Word",
      u"Αποθήκευση της παραγγελίας στη μορφή αυτού του προγράμματος (χωρίς γραμμή τίτλων, με τις δικές του "
      u"στήλες)",
      u"Το %1 διαβάστηκε μέσω της αντιστοίχισης στηλών. Κάθε αποθήκευση του αποθέματος θα το έγραφε ξανά στη "
      u"μορφή αυτού του προγράμματος (χωρίς γραμμή τίτλων, με τις δικές του στήλες και τη σειρά τους).\n\n"
      u"Να ενημερώνεται αυτό το αρχείο μαζί με το απόθεμα;",
      u"Το %1 περιέχει το απόθεμα χωρίς τα ελαττώματα των φύλλων του: τα αρχεία υπολογιστικών φύλλων και "
      u"κειμένου δεν έχουν θέση γι' αυτά. Τα ελαττώματα φυλάσσονται μόνο στο αρχείο αποθέματος %2.",
      u"Γραμμή %1, στήλη %2 (%3)",
      u"Καμία στήλη δεν έχει τίτλο %1 ή %2: επιλέξτε το πεδίο κάθε στήλης στη γραμμή τίτλων και πατήστε ξανά "
      u"OK."}},
    {"Hungarian",
     {u"Mégse", u"Excel-fájl", u"Word-fájl",
      u"A rendelés mentése a program saját formátumában (fejlécsor nélkül, saját oszlopokkal)",
      u"A(z) %1 fájl az oszlop-hozzárendelésen keresztül lett beolvasva. A készlet minden mentése újra a "
      u"program saját formátumában írná (fejlécsor nélkül, saját oszlopokkal és sorrenddel).\n\n"
      u"Frissüljön ez a fájl a készlettel együtt?",
      u"A(z) %1 a készletet a táblák hibái nélkül tartalmazza: a táblázat- és szövegfájlokban nincs helyük. A "
      u"hibák csak a(z) %2 készletfájlban maradnak meg.",
      u"%1. sor, %2. oszlop (%3)",
      u"Egyik oszlop fejléce sem %1 vagy %2: válassza ki a fejlécsorban minden oszlop mezőjét, majd nyomja meg "
      u"újra az OK gombot."}},
    {"Indonesian",
     {u"Batal", u"Berkas Excel", u"Berkas Word",
      u"Simpan pesanan dalam format program ini (tanpa baris judul, dengan kolomnya sendiri)",
      u"%1 dibaca melalui pemetaan kolom. Setiap kali stok disimpan, berkas ini akan ditulis ulang dalam format "
      u"program ini (tanpa baris judul, dengan kolom dan urutannya sendiri).\n\n"
      u"Perbarui berkas ini bersama stok?",
      u"%1 menyimpan stok tanpa cacat lembarannya: berkas lembar kerja dan teks tidak punya tempat untuk itu. "
      u"Cacat hanya disimpan dalam berkas stok %2.",
      u"Baris %1, kolom %2 (%3)",
      u"Tidak ada kolom berjudul %1 atau %2: pilih bidang setiap kolom di baris judul, lalu tekan OK lagi."}},
    {"Italian",
     {u"Annulla", u"File Excel", u"File Word",
      u"Salva la distinta nel formato di questo programma (senza riga di intestazione, con le proprie colonne)",
      u"%1 è stato letto tramite l'associazione delle colonne. Ogni salvataggio del magazzino lo riscriverebbe "
      u"nel formato di questo programma (senza riga di intestazione, con le proprie colonne nel loro ordine).\n\n"
      u"Mantenere questo file aggiornato con il magazzino?",
      u"%1 contiene il magazzino senza i difetti dei suoi pannelli: i file di foglio di calcolo e di testo non "
      u"hanno posto per essi. I difetti sono conservati solo nel file del magazzino %2.",
      u"Riga %1, colonna %2 (%3)",
      u"Nessuna colonna ha l'intestazione %1 o %2: scegliere il campo di ogni colonna nella riga di "
      u"intestazione, poi premere di nuovo OK."}},
    {"Latvian",
     {u"Atcelt", u"Excel fails", u"Word fails",
      u"Saglabāt pasūtījumu šīs programmas formātā (bez virsrakstu rindas, ar savām kolonnām)",
      u"%1 tika nolasīts, izmantojot kolonnu piesaisti. Katra noliktavas saglabāšana to atkal ierakstītu šīs "
      u"programmas formātā (bez virsrakstu rindas, ar savām kolonnām un to secību).\n\n"
      u"Vai atjaunināt šo failu kopā ar noliktavu?",
      u"%1 satur noliktavu bez tās plātņu defektiem: izklājlapu un teksta failos tiem nav vietas. Defekti tiek "
      u"glabāti tikai noliktavas failā %2.",
      u"Rinda %1, kolonna %2 (%3)",
      u"Nevienai kolonnai nav virsraksta %1 vai %2: virsrakstu rindā izvēlieties katras kolonnas lauku un "
      u"vēlreiz nospiediet OK."}},
    {"Lithuanian",
     {u"Atšaukti", u"Excel failas", u"Word failas",
      u"Išsaugoti užsakymą šios programos formatu (be antraščių eilutės, su savais stulpeliais)",
      u"%1 buvo nuskaitytas pagal stulpelių priskyrimą. Kiekvienas sandėlio išsaugojimas jį vėl įrašytų šios "
      u"programos formatu (be antraščių eilutės, su savais stulpeliais ir jų tvarka).\n\n"
      u"Atnaujinti šį failą kartu su sandėliu?",
      u"%1 saugo sandėlį be jo plokščių defektų: skaičiuoklės ir teksto failuose jiems nėra vietos. Defektai "
      u"saugomi tik sandėlio faile %2.",
      u"Eilutė %1, stulpelis %2 (%3)",
      u"Jokio stulpelio antraštė nėra %1 ar %2: antraščių eilutėje pasirinkite kiekvieno stulpelio lauką ir vėl "
      u"spauskite OK."}},
    {"Norwegian",
     {u"Avbryt", u"Excel-fil", u"Word-fil",
      u"Lagre bestillingen i dette programmets format (ingen overskriftsrad, egne kolonner)",
      u"%1 ble lest via kolonnetilordningen. Hver lagring av lageret ville skrive den på nytt i dette "
      u"programmets format (ingen overskriftsrad, egne kolonner og deres rekkefølge).\n\n"
      u"Holde denne filen oppdatert med lageret?",
      u"%1 inneholder lageret uten platenes feil: regneark og tekstfiler har ikke plass til dem. Feilene lagres "
      u"bare i lagerfilen %2.",
      u"Rad %1, kolonne %2 (%3)",
      u"Ingen kolonne har overskriften %1 eller %2: velg feltet for hver kolonne i overskriftsraden, og trykk "
      u"deretter OK igjen."}},
    {"Polish",
     {u"Anuluj", u"Plik Excel", u"Plik Word",
      u"Zapisz zamówienie w formacie tego programu (bez wiersza tytułów, z własnymi kolumnami)",
      u"%1 wczytano przez przypisanie kolumn. Każdy zapis magazynu zapisałby go ponownie w formacie tego "
      u"programu (bez wiersza tytułów, z własnymi kolumnami i ich kolejnością).\n\n"
      u"Aktualizować ten plik razem z magazynem?",
      u"%1 zawiera magazyn bez wad jego płyt: pliki arkuszy i tekstowe nie mają na nie miejsca. Wady są "
      u"przechowywane tylko w pliku magazynu %2.",
      u"Wiersz %1, kolumna %2 (%3)",
      u"Żadna kolumna nie ma tytułu %1 ani %2: wybierz pole każdej kolumny w wierszu tytułów, a następnie "
      u"ponownie naciśnij OK."}},
    {"Portuguese",
     {u"Cancelar", u"Arquivo Excel", u"Arquivo Word",
      u"Salvar o pedido no formato deste programa (sem linha de títulos, com as suas próprias colunas)",
      u"%1 foi lido pelo mapeamento de colunas. Cada gravação do estoque o escreveria de novo no formato deste "
      u"programa (sem linha de títulos, com as suas próprias colunas e a sua ordem).\n\n"
      u"Manter este arquivo atualizado com o estoque?",
      u"%1 contém o estoque sem os defeitos das suas chapas: arquivos de planilha e de texto não têm lugar para "
      u"eles. Os defeitos ficam guardados apenas no arquivo de estoque %2.",
      u"Linha %1, coluna %2 (%3)",
      u"Nenhuma coluna tem o título %1 ou %2: escolha o campo de cada coluna na linha de títulos e pressione OK "
      u"novamente."}},
    {"Romana",
     {u"Renunță", u"Fișier Excel", u"Fișier Word",
      u"Salvează comanda în formatul acestui program (fără rând de titluri, cu coloanele proprii)",
      u"%1 a fost citit prin asocierea coloanelor. Fiecare salvare a stocului l-ar scrie din nou în formatul "
      u"acestui program (fără rând de titluri, cu coloanele proprii și ordinea lor).\n\n"
      u"Păstrați acest fișier actualizat cu stocul?",
      u"%1 conține stocul fără defectele plăcilor sale: fișierele de calcul tabelar și text nu au loc pentru "
      u"ele. Defectele se păstrează doar în fișierul de stoc %2.",
      u"Rândul %1, coloana %2 (%3)",
      u"Nicio coloană nu are titlul %1 sau %2: alegeți câmpul fiecărei coloane în rândul de titluri, apoi "
      u"apăsați din nou OK."}},
    {"Russian",
     {u"Отмена", u"Файл Excel", u"Файл Word",
      u"Сохранить заказ в формате этой программы (без строки заголовков, со своими столбцами)",
      u"%1 прочитан через сопоставление столбцов. При каждом сохранении склада он будет заново записан в "
      u"формате этой программы (без строки заголовков, со своими столбцами в своём порядке).\n\n"
      u"Обновлять этот файл вместе со складом?",
      u"%1 содержит склад без дефектов листов: в файлах таблиц и текста для них нет места. Дефекты хранятся "
      u"только в файле склада %2.",
      u"Строка %1, столбец %2 (%3)",
      u"Ни один столбец не озаглавлен %1 или %2: выберите поле каждого столбца в строке заголовков и снова "
      u"нажмите OK."}},
    {"Slovak",
     {u"Zrušiť", u"Súbor Excel", u"Súbor Word",
      u"Uložiť zákazku vo formáte tohto programu (bez riadku nadpisov, s vlastnými stĺpcami)",
      u"%1 bol načítaný cez priradenie stĺpcov. Každé uloženie skladu by ho znova zapísalo vo formáte tohto "
      u"programu (bez riadku nadpisov, s vlastnými stĺpcami a ich poradím).\n\n"
      u"Udržiavať tento súbor aktuálny so skladom?",
      u"%1 obsahuje sklad bez chýb jeho dosiek: tabuľkové a textové súbory pre ne nemajú miesto. Chyby sú "
      u"uložené iba v súbore skladu %2.",
      u"Riadok %1, stĺpec %2 (%3)",
      u"Žiadny stĺpec nemá nadpis %1 ani %2: v riadku nadpisov vyberte pole každého stĺpca a potom znova "
      u"stlačte OK."}},
    {"Slovenian",
     {u"Prekliči", u"Datoteka Excel", u"Datoteka Word",
      u"Shrani naročilo v obliki tega programa (brez vrstice naslovov, z lastnimi stolpci)",
      u"%1 je bila prebrana prek dodelitve stolpcev. Vsako shranjevanje zaloge bi jo znova zapisalo v obliki "
      u"tega programa (brez vrstice naslovov, z lastnimi stolpci in njihovim vrstnim redom).\n\n"
      u"Ali naj se ta datoteka posodablja skupaj z zalogo?",
      u"%1 vsebuje zalogo brez napak njenih plošč: preglednice in besedilne datoteke zanje nimajo prostora. "
      u"Napake so shranjene samo v datoteki zaloge %2.",
      u"Vrstica %1, stolpec %2 (%3)",
      u"Noben stolpec nima naslova %1 ali %2: v vrstici naslovov izberite polje vsakega stolpca in nato znova "
      u"pritisnite OK."}},
    {"Spanish",
     {u"Cancelar", u"Archivo Excel", u"Archivo Word",
      u"Guardar el pedido en el formato de este programa (sin fila de títulos, con sus propias columnas)",
      u"%1 se leyó mediante la asignación de columnas. Cada vez que se guarde el almacén se volvería a escribir "
      u"en el formato de este programa (sin fila de títulos, con sus propias columnas y su orden).\n\n"
      u"¿Mantener este archivo actualizado con el almacén?",
      u"%1 contiene el almacén sin los defectos de sus tableros: los archivos de hoja de cálculo y de texto no "
      u"tienen lugar para ellos. Los defectos se guardan solo en el archivo del almacén %2.",
      u"Fila %1, columna %2 (%3)",
      u"Ninguna columna tiene el título %1 o %2: elija el campo de cada columna en la fila de títulos y pulse OK "
      u"de nuevo."}},
    {"Swedish",
     {u"Avbryt", u"Excel-fil", u"Word-fil",
      u"Spara beställningen i programmets eget format (ingen rubrikrad, egna kolumner)",
      u"%1 lästes via kolumnkopplingen. Varje sparande av lagret skulle skriva den igen i programmets eget "
      u"format (ingen rubrikrad, egna kolumner och deras ordning).\n\n"
      u"Hålla den här filen uppdaterad med lagret?",
      u"%1 innehåller lagret utan skivornas defekter: kalkylblad och textfiler har ingen plats för dem. "
      u"Defekterna sparas bara i lagerfilen %2.",
      u"Rad %1, kolumn %2 (%3)",
      u"Ingen kolumn har rubriken %1 eller %2: välj fältet för varje kolumn i rubrikraden och tryck sedan på OK "
      u"igen."}},
    {"Turkish",
     {u"İptal", u"Excel dosyası", u"Word dosyası",
      u"Siparişi bu programın biçiminde kaydet (başlık satırı olmadan, kendi sütunlarıyla)",
      u"%1 sütun eşlemesiyle okundu. Stokun her kaydı onu yeniden bu programın biçiminde yazacak (başlık "
      u"satırı olmadan, kendi sütunları ve sıralarıyla).\n\n"
      u"Bu dosya stokla birlikte güncel tutulsun mu?",
      u"%1 stoku levhalarının kusurları olmadan tutuyor: hesap tablosu ve metin dosyalarında bunlara yer yok. "
      u"Kusurlar yalnızca %2 stok dosyasında saklanır.",
      u"Satır %1, sütun %2 (%3)",
      u"Hiçbir sütunun başlığı %1 veya %2 değil: başlık satırında her sütunun alanını seçin, sonra yeniden OK "
      u"düğmesine basın."}},
    {"Ukrainian",
     {u"Скасувати", u"Файл Excel", u"Файл Word",
      u"Зберегти замовлення у форматі цієї програми (без рядка заголовків, зі своїми стовпцями)",
      u"%1 прочитано через зіставлення стовпців. Кожне збереження складу знову записуватиме його у форматі "
      u"цієї програми (без рядка заголовків, зі своїми стовпцями та їх порядком).\n\n"
      u"Оновлювати цей файл разом зі складом?",
      u"%1 містить склад без дефектів його листів: у файлах таблиць і тексту для них немає місця. Дефекти "
      u"зберігаються лише у файлі складу %2.",
      u"Рядок %1, стовпець %2 (%3)",
      u"Жоден стовпець не має заголовка %1 або %2: виберіть поле кожного стовпця в рядку заголовків і знову "
      u"натисніть OK."}},
    {"Chinese",
     {u"取消", u"Excel 文件", u"Word 文件", u"按本程序的格式保存需求（无标题行，使用本程序的列）",
      u"%1 是通过列映射读取的。每次保存库存都会按本程序的格式重新写入该文件（无标题行，使用本程序的列及其顺序）。"
      u"\n\n是否让此文件随库存一起更新？",
      u"%1 保存的库存不含板材的缺陷：电子表格和文本文件无法存放缺陷。缺陷只保存在库存文件 %2 中。",
      u"第 %1 行，第 %2 列（%3）",
      u"没有标题为 %1 或 %2 的列：请在标题行中为每一列选择字段，然后再按 OK。"}},
};

static_assert(std::size(kOwnTables) == std::size(kOwnTextLanguages));

const OwnTable& tableOf(const char* language)
{
    for (const OwnTable& table : kOwnTables)
        if (language != nullptr && std::strcmp(table.language, language) == 0)
            return table;
    for (const OwnTable& table : kOwnTables)
        if (std::strcmp(table.language, "English") == 0)
            return table;
    return kOwnTables[0];
}

} // namespace

const char* const kOwnTextLanguages[30] = {
    "Afrikaans", "Albanian",  "Bulgarian", "Croatian", "Czech",   "Danish",    "Dutch",     "English",
    "Estonian",  "Finnish",   "French",    "German",   "Greek",   "Hungarian", "Indonesian", "Italian",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",  "Portuguese", "Romana", "Russian",   "Slovak",
    "Slovenian", "Spanish",   "Swedish",   "Turkish",  "Ukrainian", "Chinese",
};

void LoadOwnTexts(const char* language)
{
    const OwnTable& table = tableOf(language);
    for (std::size_t i = 0; i < std::size(kOwnTextSlots); ++i)
        setSlotText(kOwnTextSlots[i].slot, kTextSlotCapacity, table.texts[i]);
}
