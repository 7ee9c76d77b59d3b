/*
 * Holds the texts that say why text given to the grid's cells, as by pasting, is not taken, in
 * thirty languages. The cases are a control character no cell can keep, a grain or check box value
 * outside the stated numbers, pasted lines that do not fit below the selected row, and an entry
 * outside a column's list. The five buffers declared in the header are defined here and named one
 * by one in a slot table. A row table fills them per language. makeOwnTextGroup joins the two
 * tables into kOwnTextsPaste, the only name other files use. <iterator> supplies std::size, which
 * sizes each row from the slot table.
 */
#include "languages/own_text_paste.h"

#include <iterator>

// Each of the five buffers is a kTextSlotCapacity-long char16_t array with static storage, so it
// starts zeroed. Nothing in this file writes into it, since the rows only point at it. Every
// translation of this one reads %1 as how the character is shown here, inside parentheses or after
// words to that effect. The caller therefore passes a visible form of the character, not the
// character itself. In Turkish the parenthesis closes the sentence, so %1 sits last there.
char16_t ownTxtControlCharacter[kTextSlotCapacity];
// This text has no placeholder: the sentence itself lists the values, 0 for none, then 1 and 2.
// Every translation repeats those same digits literally. If the numbers the grain is given as ever
// change, the text must change in all thirty rows, or some languages will name values that no
// longer hold.
char16_t ownTxtGrainValues[kTextSlotCapacity];
// This text has no placeholder either. It gives 1 for ticked and 0 for not ticked, then adds that
// -1 ticks the box as well, so the person learns that a pasted -1 counts as a tick and is not a
// third state. As with the grain text, the three digits appear literally in every row, so they
// change together or not at all.
char16_t ownTxtCheckBoxValues[kTextSlotCapacity];
// %1 is the count of pasted lines that do not fit below the selected row. In English, 3 such lines
// give: 3 of the pasted lines do not fit below the selected row, and rows are not added here by
// pasting. Nothing was pasted. The sentence says nothing was pasted, so it suits a paste that is
// refused as a whole. Russian and Ukrainian put %1 in parentheses, and Polish and Turkish surround
// it with their own counting words. The caller therefore passes only the number, with no noun.
char16_t ownTxtPastedLinesDoNotFit[kTextSlotCapacity];
// This text has no placeholder, so it names neither the column, nor the refused text, nor the
// entries of the list. Any word about which cell is meant must come from whatever shows it beside
// this sentence.
char16_t ownTxtNotInList[kTextSlotCapacity];

namespace {

// Each slot pairs a buffer with its name as a string, spelled the same as the variable. The five
// slots give every row below five entries through std::size. A sixth text needs its buffer above,
// its declaration in the header, a slot here and an entry in each of the thirty rows.
constexpr OwnTextSlot kPasteSlots[] = {
    {"ownTxtControlCharacter", ownTxtControlCharacter},
    {"ownTxtGrainValues", ownTxtGrainValues},
    {"ownTxtCheckBoxValues", ownTxtCheckBoxValues},
    {"ownTxtPastedLinesDoNotFit", ownTxtPastedLinesDoNotFit},
    {"ownTxtNotInList", ownTxtNotInList},
};

// One row per language name as the strings give it, ordered alphabetically except for Chinese at
// the end. Within each row the entries follow slot order and name their buffer directly. Long
// texts are split into adjacent u"" literals, which the compiler joins with nothing between them.
// The space between words must therefore end the first piece or start the second, as "pasting. "
// does before "Nothing was pasted.". Punctuation follows each language, such as the French space
// before ";" and the full-width signs in Chinese.
constexpr OwnTextRow<std::size(kPasteSlots)> kPasteRows[] = {
    {"Afrikaans",
     {{ownTxtControlCharacter, u"Die teks bevat 'n beheerkarakter (hier as %1 getoon), wat geen sel kan hou nie."},
      {ownTxtGrainValues, u"Die nerf word as 0 (geen), 1 of 2 gegee."},
      {ownTxtCheckBoxValues, u"Die blokkie word as 1 (gemerk) of 0 (nie gemerk nie) gegee; -1 merk dit ook."},
      {ownTxtPastedLinesDoNotFit, u"%1 van die geplakte reëls pas nie onder die gekose ry nie, en rye word nie hier deur plak bygevoeg nie. "
      u"Niks is geplak nie."},
      {ownTxtNotInList, u"Hierdie kolom neem slegs een van die inskrywings in sy lys."}}},
    {"Albanian",
     {{ownTxtControlCharacter, u"Teksti përmban një karakter kontrolli (i treguar këtu si %1), të cilin asnjë qelizë nuk mund ta mbajë."},
      {ownTxtGrainValues, u"Fija jepet si 0 (asnjë), 1 ose 2."},
      {ownTxtCheckBoxValues, u"Kutia jepet si 1 (e shënuar) ose 0 (e pashënuar); edhe -1 e shënon."},
      {ownTxtPastedLinesDoNotFit, u"%1 nga rreshtat e ngjitur nuk hyjnë poshtë rreshtit të zgjedhur, dhe këtu rreshtat nuk shtohen me "
      u"ngjitje. Asgjë nuk u ngjit."},
      {ownTxtNotInList, u"Kjo kolonë pranon vetëm një nga zërat e listës së saj."}}},
    {"Bulgarian",
     {{ownTxtControlCharacter, u"Текстът съдържа управляващ знак (показан тук като %1), който никоя клетка не може да съхрани."},
      {ownTxtGrainValues, u"Шарката се задава като 0 (няма), 1 или 2."},
      {ownTxtCheckBoxValues, u"Отметката се задава като 1 (отметната) или 0 (неотметната); -1 също я отмята."},
      {ownTxtPastedLinesDoNotFit, u"%1 от поставените редове не се побират под избрания ред, а тук редове не се добавят чрез поставяне. "
      u"Нищо не беше поставено."},
      {ownTxtNotInList, u"Тази колона приема само някой от елементите на своя списък."}}},
    {"Croatian",
     {{ownTxtControlCharacter, u"Tekst sadrži kontrolni znak (ovdje prikazan kao %1), koji nijedna ćelija ne može zadržati."},
      {ownTxtGrainValues, u"Vlakna se zadaju kao 0 (bez), 1 ili 2."},
      {ownTxtCheckBoxValues, u"Okvir se zadaje kao 1 (označen) ili 0 (nije označen); -1 ga također označava."},
      {ownTxtPastedLinesDoNotFit, u"%1 zalijepljenih redaka ne stane ispod odabranog retka, a ovdje se lijepljenjem ne dodaju retci. "
      u"Ništa nije zalijepljeno."},
      {ownTxtNotInList, u"Ovaj stupac prima samo jednu od stavki sa svojeg popisa."}}},
    {"Czech",
     {{ownTxtControlCharacter, u"Text obsahuje řídicí znak (zde zobrazený jako %1), který žádná buňka nemůže uchovat."},
      {ownTxtGrainValues, u"Vlákna se zadávají jako 0 (žádná), 1 nebo 2."},
      {ownTxtCheckBoxValues, u"Políčko se zadává jako 1 (zaškrtnuté) nebo 0 (nezaškrtnuté); -1 je také zaškrtne."},
      {ownTxtPastedLinesDoNotFit, u"%1 vložených řádků se nevejde pod vybraný řádek a vkládáním se zde řádky nepřidávají. Nic nebylo "
      u"vloženo."},
      {ownTxtNotInList, u"Tento sloupec přijímá jen některou z položek svého seznamu."}}},
    {"Danish",
     {{ownTxtControlCharacter, u"Teksten indeholder et kontroltegn (vist her som %1), som ingen celle kan rumme."},
      {ownTxtGrainValues, u"Årer angives som 0 (ingen), 1 eller 2."},
      {ownTxtCheckBoxValues, u"Feltet angives som 1 (markeret) eller 0 (ikke markeret); -1 markerer det også."},
      {ownTxtPastedLinesDoNotFit, u"%1 af de indsatte linjer er der ikke plads til under den valgte række, og her tilføjes der ikke rækker "
      u"ved indsættelse. Intet blev indsat."},
      {ownTxtNotInList, u"Denne kolonne tager kun imod en af punkterne på sin liste."}}},
    {"Dutch",
     {{ownTxtControlCharacter, u"De tekst bevat een besturingsteken (hier getoond als %1), dat geen cel kan bewaren."},
      {ownTxtGrainValues, u"De nerf wordt gegeven als 0 (geen), 1 of 2."},
      {ownTxtCheckBoxValues, u"Het vakje wordt gegeven als 1 (aangevinkt) of 0 (niet aangevinkt); -1 vinkt het ook aan."},
      {ownTxtPastedLinesDoNotFit, u"%1 van de geplakte regels passen niet onder de gekozen rij, en hier worden geen rijen toegevoegd door te "
      u"plakken. Er is niets geplakt."},
      {ownTxtNotInList, u"Deze kolom neemt alleen een van de items uit zijn lijst aan."}}},
    {"English",
     {{ownTxtControlCharacter, u"The text holds a control character (shown here as %1), which no cell can keep."},
      {ownTxtGrainValues, u"The grain is given as 0 (none), 1 or 2."},
      {ownTxtCheckBoxValues, u"The box is given as 1 (ticked) or 0 (not ticked); -1 ticks it as well."},
      {ownTxtPastedLinesDoNotFit, u"%1 of the pasted lines do not fit below the selected row, and rows are not added here by pasting. "
      u"Nothing was pasted."},
      {ownTxtNotInList, u"This column takes only one of the entries of its list."}}},
    {"Estonian",
     {{ownTxtControlCharacter, u"Tekst sisaldab juhtmärki (siin näidatud kui %1), mida ükski lahter ei saa hoida."},
      {ownTxtGrainValues, u"Kiusuund antakse kujul 0 (puudub), 1 või 2."},
      {ownTxtCheckBoxValues, u"Märkeruut antakse kujul 1 (märgitud) või 0 (märkimata); ka -1 märgib selle."},
      {ownTxtPastedLinesDoNotFit, u"%1 kleebitud rida ei mahu valitud rea alla ja siin ei lisata kleepimisel ridu. Midagi ei kleebitud."},
      {ownTxtNotInList, u"See veerg võtab vastu ainult mõne oma loendi kirje."}}},
    {"Finnish",
     {{ownTxtControlCharacter, u"Teksti sisältää ohjausmerkin (näytetään tässä muodossa %1), jota mikään solu ei voi säilyttää."},
      {ownTxtGrainValues, u"Syysuunta annetaan muodossa 0 (ei mitään), 1 tai 2."},
      {ownTxtCheckBoxValues, u"Valintaruutu annetaan muodossa 1 (valittu) tai 0 (ei valittu); myös -1 valitsee sen."},
      {ownTxtPastedLinesDoNotFit, u"%1 liitetyistä riveistä ei mahdu valitun rivin alle, eikä tähän lisätä rivejä liittämällä. Mitään ei "
      u"liitetty."},
      {ownTxtNotInList, u"Tähän sarakkeeseen käy vain jokin sen luettelon vaihtoehdoista."}}},
    {"French",
     {{ownTxtControlCharacter, u"Le texte contient un caractère de contrôle (affiché ici comme %1), qu'aucune cellule ne peut garder."},
      {ownTxtGrainValues, u"Le fil s'indique par 0 (aucun), 1 ou 2."},
      {ownTxtCheckBoxValues, u"La case s'indique par 1 (cochée) ou 0 (non cochée) ; -1 la coche aussi."},
      {ownTxtPastedLinesDoNotFit, u"%1 des lignes collées ne tiennent pas sous la ligne choisie, et ici le collage n'ajoute pas de lignes. "
      u"Rien n'a été collé."},
      {ownTxtNotInList, u"Cette colonne n'accepte qu'une des entrées de sa liste."}}},
    {"German",
     {{ownTxtControlCharacter, u"Der Text enthält ein Steuerzeichen (hier als %1 gezeigt), das keine Zelle aufnehmen kann."},
      {ownTxtGrainValues, u"Die Maserung wird als 0 (keine), 1 oder 2 angegeben."},
      {ownTxtCheckBoxValues, u"Das Kästchen wird als 1 (angekreuzt) oder 0 (nicht angekreuzt) angegeben; -1 kreuzt es ebenfalls an."},
      {ownTxtPastedLinesDoNotFit, u"%1 der eingefügten Zeilen passen nicht unter die gewählte Zeile, und hier fügt das Einfügen keine Zeilen "
      u"hinzu. Es wurde nichts eingefügt."},
      {ownTxtNotInList, u"Diese Spalte nimmt nur einen der Einträge ihrer Liste an."}}},
    {"Greek",
     {{ownTxtControlCharacter, u"Το κείμενο περιέχει χαρακτήρα ελέγχου (εμφανίζεται εδώ ως %1), τον οποίο κανένα κελί δεν μπορεί να "
      u"κρατήσει."},
      {ownTxtGrainValues, u"Τα νερά δίνονται ως 0 (κανένα), 1 ή 2."},
      {ownTxtCheckBoxValues, u"Το πλαίσιο δίνεται ως 1 (επιλεγμένο) ή 0 (μη επιλεγμένο)· το -1 το επιλέγει επίσης."},
      {ownTxtPastedLinesDoNotFit, u"%1 από τις επικολλημένες γραμμές δεν χωρούν κάτω από την επιλεγμένη γραμμή, και εδώ η επικόλληση δεν "
      u"προσθέτει γραμμές. Δεν επικολλήθηκε τίποτα."},
      {ownTxtNotInList, u"Αυτή η στήλη δέχεται μόνο μία από τις καταχωρίσεις της λίστας της."}}},
    {"Hungarian",
     {{ownTxtControlCharacter, u"A szöveg vezérlőkaraktert tartalmaz (itt %1 jelöli), amelyet egyetlen cella sem tárolhat."},
      {ownTxtGrainValues, u"A szálirány értéke 0 (nincs), 1 vagy 2."},
      {ownTxtCheckBoxValues, u"A jelölőnégyzet értéke 1 (bejelölve) vagy 0 (nincs bejelölve); a -1 is bejelöli."},
      {ownTxtPastedLinesDoNotFit, u"A beillesztett sorok közül %1 nem fér el a kijelölt sor alatt, és itt a beillesztés nem ad hozzá "
      u"sorokat. Semmi sem lett beillesztve."},
      {ownTxtNotInList, u"Ez az oszlop csak a listája valamelyik elemét fogadja el."}}},
    {"Indonesian",
     {{ownTxtControlCharacter, u"Teks berisi karakter kontrol (ditampilkan di sini sebagai %1), yang tidak dapat disimpan oleh sel mana "
      u"pun."},
      {ownTxtGrainValues, u"Serat diberikan sebagai 0 (tidak ada), 1 atau 2."},
      {ownTxtCheckBoxValues, u"Kotak diberikan sebagai 1 (dicentang) atau 0 (tidak dicentang); -1 juga mencentangnya."},
      {ownTxtPastedLinesDoNotFit, u"%1 baris yang ditempel tidak muat di bawah baris yang dipilih, dan di sini menempel tidak menambah baris. "
      u"Tidak ada yang ditempel."},
      {ownTxtNotInList, u"Kolom ini hanya menerima salah satu entri dari daftarnya."}}},
    {"Italian",
     {{ownTxtControlCharacter, u"Il testo contiene un carattere di controllo (mostrato qui come %1), che nessuna cella può conservare."},
      {ownTxtGrainValues, u"La venatura si indica con 0 (nessuna), 1 o 2."},
      {ownTxtCheckBoxValues, u"La casella si indica con 1 (spuntata) o 0 (non spuntata); anche -1 la spunta."},
      {ownTxtPastedLinesDoNotFit, u"%1 delle righe incollate non entrano sotto la riga scelta, e qui incollare non aggiunge righe. Non è "
      u"stato incollato nulla."},
      {ownTxtNotInList, u"Questa colonna accetta solo una delle voci del suo elenco."}}},
    {"Latvian",
     {{ownTxtControlCharacter, u"Teksts satur vadības rakstzīmi (šeit parādīta kā %1), ko neviena šūna nevar saglabāt."},
      {ownTxtGrainValues, u"Šķiedra tiek norādīta kā 0 (nav), 1 vai 2."},
      {ownTxtCheckBoxValues, u"Rūtiņa tiek norādīta kā 1 (atzīmēta) vai 0 (neatzīmēta); arī -1 to atzīmē."},
      {ownTxtPastedLinesDoNotFit, u"%1 no ielīmētajām rindām neietilpst zem izvēlētās rindas, un šeit ielīmēšana nepievieno rindas. Nekas "
      u"netika ielīmēts."},
      {ownTxtNotInList, u"Šī kolonna pieņem tikai kādu no sava saraksta ierakstiem."}}},
    {"Lithuanian",
     {{ownTxtControlCharacter, u"Tekste yra valdymo simbolis (čia rodomas kaip %1), kurio negali išlaikyti jokia ląstelė."},
      {ownTxtGrainValues, u"Tekstūra nurodoma kaip 0 (nėra), 1 arba 2."},
      {ownTxtCheckBoxValues, u"Langelis nurodomas kaip 1 (pažymėtas) arba 0 (nepažymėtas); -1 jį taip pat pažymi."},
      {ownTxtPastedLinesDoNotFit, u"%1 įklijuotų eilučių netelpa po pasirinkta eilute, o čia įklijavimas eilučių neprideda. Niekas nebuvo "
      u"įklijuota."},
      {ownTxtNotInList, u"Šis stulpelis priima tik vieną iš savo sąrašo įrašų."}}},
    {"Norwegian",
     {{ownTxtControlCharacter, u"Teksten inneholder et kontrolltegn (vist her som %1), som ingen celle kan ta vare på."},
      {ownTxtGrainValues, u"Fiberretningen oppgis som 0 (ingen), 1 eller 2."},
      {ownTxtCheckBoxValues, u"Avkrysningsboksen oppgis som 1 (avkrysset) eller 0 (ikke avkrysset); -1 krysser den også av."},
      {ownTxtPastedLinesDoNotFit, u"%1 av de innlimte linjene får ikke plass under den valgte raden, og her legges det ikke til rader ved "
      u"innliming. Ingenting ble limt inn."},
      {ownTxtNotInList, u"Denne kolonnen tar bare imot ett av punktene i listen sin."}}},
    {"Polish",
     {{ownTxtControlCharacter, u"Tekst zawiera znak sterujący (pokazany tu jako %1), którego żadna komórka nie może przechować."},
      {ownTxtGrainValues, u"Usłojenie podaje się jako 0 (brak), 1 lub 2."},
      {ownTxtCheckBoxValues, u"Pole podaje się jako 1 (zaznaczone) lub 0 (niezaznaczone); -1 także je zaznacza."},
      {ownTxtPastedLinesDoNotFit, u"Wklejone wiersze w liczbie %1 nie mieszczą się pod wybranym wierszem, a tutaj wklejanie nie dodaje "
      u"wierszy. Nic nie zostało wklejone."},
      {ownTxtNotInList, u"Ta kolumna przyjmuje tylko jedną z pozycji swojej listy."}}},
    {"Portuguese",
     {{ownTxtControlCharacter, u"O texto contém um carácter de controlo (mostrado aqui como %1), que nenhuma célula pode guardar."},
      {ownTxtGrainValues, u"O veio indica-se com 0 (nenhum), 1 ou 2."},
      {ownTxtCheckBoxValues, u"A caixa indica-se com 1 (marcada) ou 0 (não marcada); -1 também a marca."},
      {ownTxtPastedLinesDoNotFit, u"%1 das linhas coladas não cabem abaixo da linha escolhida, e aqui colar não acrescenta linhas. Nada foi "
      u"colado."},
      {ownTxtNotInList, u"Esta coluna aceita apenas uma das entradas da sua lista."}}},
    {"Romana",
     {{ownTxtControlCharacter, u"Textul conține un caracter de control (arătat aici ca %1), pe care nicio celulă nu îl poate păstra."},
      {ownTxtGrainValues, u"Fibra se dă ca 0 (fără), 1 sau 2."},
      {ownTxtCheckBoxValues, u"Caseta se dă ca 1 (bifată) sau 0 (nebifată); și -1 o bifează."},
      {ownTxtPastedLinesDoNotFit, u"%1 dintre rândurile lipite nu încap sub rândul ales, iar aici lipirea nu adaugă rânduri. Nu s-a lipit "
      u"nimic."},
      {ownTxtNotInList, u"Această coloană acceptă doar una dintre intrările listei sale."}}},
    {"Russian",
     {{ownTxtControlCharacter, u"Текст содержит управляющий символ (показан здесь как %1), который не может храниться ни в одной ячейке."},
      {ownTxtGrainValues, u"Текстура задаётся как 0 (нет), 1 или 2."},
      {ownTxtCheckBoxValues, u"Флажок задаётся как 1 (установлен) или 0 (снят); -1 тоже его устанавливает."},
      {ownTxtPastedLinesDoNotFit, u"Вставленные строки (%1) не помещаются под выбранной строкой, а здесь вставка не добавляет строк. Ничего "
      u"не вставлено."},
      {ownTxtNotInList, u"Этот столбец принимает только один из элементов своего списка."}}},
    {"Slovak",
     {{ownTxtControlCharacter, u"Text obsahuje riadiaci znak (tu zobrazený ako %1), ktorý žiadna bunka nemôže uchovať."},
      {ownTxtGrainValues, u"Smer vlákien sa zadáva ako 0 (žiadny), 1 alebo 2."},
      {ownTxtCheckBoxValues, u"Políčko sa zadáva ako 1 (začiarknuté) alebo 0 (nezačiarknuté); -1 ho tiež začiarkne."},
      {ownTxtPastedLinesDoNotFit, u"%1 vložených riadkov sa nezmestí pod vybraný riadok a vkladaním sa tu riadky nepridávajú. Nič nebolo "
      u"vložené."},
      {ownTxtNotInList, u"Tento stĺpec prijíma len niektorú z položiek svojho zoznamu."}}},
    {"Slovenian",
     {{ownTxtControlCharacter, u"Besedilo vsebuje krmilni znak (tu prikazan kot %1), ki ga nobena celica ne more hraniti."},
      {ownTxtGrainValues, u"Smer vlaken se poda kot 0 (brez), 1 ali 2."},
      {ownTxtCheckBoxValues, u"Polje se poda kot 1 (označeno) ali 0 (neoznačeno); -1 ga prav tako označi."},
      {ownTxtPastedLinesDoNotFit, u"%1 prilepljenih vrstic ne gre pod izbrano vrstico, tu pa lepljenje ne dodaja vrstic. Nič ni bilo "
      u"prilepljeno."},
      {ownTxtNotInList, u"Ta stolpec sprejme le enega od vnosov s svojega seznama."}}},
    {"Spanish",
     {{ownTxtControlCharacter, u"El texto contiene un carácter de control (mostrado aquí como %1), que ninguna celda puede guardar."},
      {ownTxtGrainValues, u"La veta se indica con 0 (ninguna), 1 o 2."},
      {ownTxtCheckBoxValues, u"La casilla se indica con 1 (marcada) o 0 (sin marcar); -1 también la marca."},
      {ownTxtPastedLinesDoNotFit, u"%1 de las líneas pegadas no caben debajo de la fila elegida, y aquí pegar no añade filas. No se ha pegado "
      u"nada."},
      {ownTxtNotInList, u"Esta columna solo admite una de las entradas de su lista."}}},
    {"Swedish",
     {{ownTxtControlCharacter, u"Texten innehåller ett styrtecken (visas här som %1), som ingen cell kan behålla."},
      {ownTxtGrainValues, u"Fiberriktningen anges som 0 (ingen), 1 eller 2."},
      {ownTxtCheckBoxValues, u"Rutan anges som 1 (markerad) eller 0 (inte markerad); även -1 markerar den."},
      {ownTxtPastedLinesDoNotFit, u"%1 av de inklistrade raderna får inte plats under den valda raden, och här läggs inga rader till genom "
      u"inklistring. Ingenting klistrades in."},
      {ownTxtNotInList, u"Den här kolumnen tar bara emot ett av alternativen i sin lista."}}},
    {"Turkish",
     {{ownTxtControlCharacter, u"Metin, hiçbir hücrenin tutamayacağı bir denetim karakteri içeriyor (burada %1 olarak gösteriliyor)."},
      {ownTxtGrainValues, u"Lif yönü 0 (yok), 1 veya 2 olarak verilir."},
      {ownTxtCheckBoxValues, u"Kutu 1 (işaretli) veya 0 (işaretsiz) olarak verilir; -1 de onu işaretler."},
      {ownTxtPastedLinesDoNotFit, u"Yapıştırılan satırlardan %1 tanesi seçili satırın altına sığmıyor ve burada yapıştırma satır eklemiyor. "
      u"Hiçbir şey yapıştırılmadı."},
      {ownTxtNotInList, u"Bu sütun yalnızca kendi listesindeki girdilerden birini kabul eder."}}},
    {"Ukrainian",
     {{ownTxtControlCharacter, u"Текст містить керівний символ (показаний тут як %1), який не може зберігатися в жодній клітинці."},
      {ownTxtGrainValues, u"Текстура задається як 0 (немає), 1 або 2."},
      {ownTxtCheckBoxValues, u"Прапорець задається як 1 (встановлено) або 0 (знято); -1 також його встановлює."},
      {ownTxtPastedLinesDoNotFit, u"Вставлені рядки (%1) не вміщуються під вибраним рядком, а тут вставлення не додає рядків. Нічого не "
      u"вставлено."},
      {ownTxtNotInList, u"Цей стовпець приймає лише один з елементів свого списку."}}},
    {"Chinese",
     {{ownTxtControlCharacter, u"文本包含控制字符（此处显示为 %1），任何单元格都不能保存它。"},
      {ownTxtGrainValues, u"纹理方向以 0（无）、1 或 2 表示。"},
      {ownTxtCheckBoxValues, u"复选框以 1（勾选）或 0（不勾选）表示；-1 也表示勾选。"},
      {ownTxtPastedLinesDoNotFit, u"粘贴的行中有 %1 行放不到所选行下方，而此处粘贴不会添加行。未粘贴任何内容。"},
      {ownTxtNotInList, u"此列只接受其列表中的一项。"}}},
};

} // namespace

// Both tables are constexpr arrays with static storage, so they can be template arguments here.
// This group is the one point through which the rest of the program reaches them. The header's
// extern declaration, seen first through the include, gives this const object external linkage.
const OwnTextGroup kOwnTextsPaste = makeOwnTextGroup<kPasteSlots, kPasteRows>();
