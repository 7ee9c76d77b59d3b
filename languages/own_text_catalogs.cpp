// The texts of the catalogs and the stock's defects: a defect row left
// incomplete in the defects dialog, and a defect that lies off its sheet.

#include "languages/own_text_catalogs.h"

#include "languages/own_text_group.h"

#include <iterator>

// The buffer has static storage and is not const, so it is zero-filled until a text is copied in.
// Its pattern takes only %1, the row's number. Some rows write that number as an ordinal with a
// full stop after the placeholder (Hungarian "A(z) %1. hibasor", Turkish "%1. kusur"), so the
// number is put in bare and each language's wording supplies the rest.
char16_t ownTxtDefectRowIncomplete[kTextSlotCapacity];
// The pattern has three arguments in fixed roles: %1 is the defect's number in its row's list, %2
// its sides, and %3 the sheet's size. Every row keeps all three, though word order differs from
// language to language. The brackets around %2 and %3 are part of each text (full-width in the
// Chinese row), so the arguments are put in without brackets of their own.
char16_t ownTxtDefectOffSheet[kTextSlotCapacity];

namespace {

// Two slots, each string repeating its buffer's variable name, so a rename has to change both. The
// count of entries here, two, sets the width of every row below through std::size.
constexpr OwnTextSlot kCatalogSlots[] = {
    {"ownTxtDefectRowIncomplete", ownTxtDefectRowIncomplete},
    {"ownTxtDefectOffSheet", ownTxtDefectOffSheet},
};

// A worked example from the English row: with %1 = 4, %2 = 300 x 200 and %3 = 2800 x 2070,
// ownTxtDefectOffSheet reads "Defect 4 (300 x 200) lies wholly outside the sheet (2800 x 2070)."
// Each row lists its two pairs in the slot table's order, and each pair names its buffer by the
// same array the slot table uses. A new slot needs a pair added to every row, and a new language
// needs a row holding both pairs. Language names are spelled as the rows give them, with Chinese
// last.
constexpr OwnTextRow<std::size(kCatalogSlots)> kCatalogRows[] = {
    {"Afrikaans",
     {{ownTxtDefectRowIncomplete, u"Defekry %1 is onvolledig: vul sy leë selle in of skrap die ry."},
      {ownTxtDefectOffSheet, u"Defek %1 (%2) lê heeltemal buite die plaat (%3)."}}},
    {"Albanian",
     {{ownTxtDefectRowIncomplete, u"Rreshti %1 i defekteve është i paplotë: plotësoni qelizat e tij bosh ose fshijeni rreshtin."},
      {ownTxtDefectOffSheet, u"Defekti %1 (%2) ndodhet tërësisht jashtë fletës (%3)."}}},
    {"Bulgarian",
     {{ownTxtDefectRowIncomplete, u"Ред %1 на дефектите е непълен: попълнете празните му клетки или изтрийте реда."},
      {ownTxtDefectOffSheet, u"Дефект %1 (%2) е изцяло извън листа (%3)."}}},
    {"Croatian",
     {{ownTxtDefectRowIncomplete, u"Redak %1 nedostataka nije potpun: ispunite njegove prazne ćelije ili izbrišite redak."},
      {ownTxtDefectOffSheet, u"Nedostatak %1 (%2) nalazi se potpuno izvan ploče (%3)."}}},
    {"Czech",
     {{ownTxtDefectRowIncomplete, u"Řádek vad %1 není úplný: vyplňte jeho prázdné buňky nebo řádek odstraňte."},
      {ownTxtDefectOffSheet, u"Vada %1 (%2) leží celá mimo desku (%3)."}}},
    {"Danish",
     {{ownTxtDefectRowIncomplete, u"Fejlrække %1 er ufuldstændig: udfyld dens tomme celler, eller slet rækken."},
      {ownTxtDefectOffSheet, u"Fejl %1 (%2) ligger helt uden for pladen (%3)."}}},
    {"Dutch",
     {{ownTxtDefectRowIncomplete, u"Defectrij %1 is onvolledig: vul de lege cellen in of verwijder de rij."},
      {ownTxtDefectOffSheet, u"Defect %1 (%2) ligt geheel buiten de plaat (%3)."}}},
    {"English",
     {{ownTxtDefectRowIncomplete, u"Defect row %1 is incomplete: fill in its empty cells or delete the row."},
      {ownTxtDefectOffSheet, u"Defect %1 (%2) lies wholly outside the sheet (%3)."}}},
    {"Estonian",
     {{ownTxtDefectRowIncomplete, u"Defektide rida %1 on puudulik: täitke selle tühjad lahtrid või kustutage rida."},
      {ownTxtDefectOffSheet, u"Defekt %1 (%2) asub täielikult plaadist väljas (%3)."}}},
    {"Finnish",
     {{ownTxtDefectRowIncomplete, u"Vikarivi %1 on keskeneräinen: täytä sen tyhjät solut tai poista rivi."},
      {ownTxtDefectOffSheet, u"Vika %1 (%2) on kokonaan levyn ulkopuolella (%3)."}}},
    {"French",
     {{ownTxtDefectRowIncomplete, u"La ligne de défaut %1 est incomplète : remplissez ses cellules vides ou supprimez la ligne."},
      {ownTxtDefectOffSheet, u"Le défaut %1 (%2) se trouve entièrement hors du panneau (%3)."}}},
    {"German",
     {{ownTxtDefectRowIncomplete, u"Die Fehlerzeile %1 ist unvollständig: Füllen Sie ihre leeren Zellen aus oder löschen Sie die Zeile."},
      {ownTxtDefectOffSheet, u"Fehler %1 (%2) liegt ganz außerhalb der Platte (%3)."}}},
    {"Greek",
     {{ownTxtDefectRowIncomplete, u"Η γραμμή ελαττώματος %1 είναι ελλιπής: συμπληρώστε τα κενά κελιά της ή διαγράψτε τη γραμμή."},
      {ownTxtDefectOffSheet, u"Το ελάττωμα %1 (%2) βρίσκεται εξ ολοκλήρου έξω από το φύλλο (%3)."}}},
    {"Hungarian",
     {{ownTxtDefectRowIncomplete, u"A(z) %1. hibasor hiányos: töltse ki az üres celláit, vagy törölje a sort."},
      {ownTxtDefectOffSheet, u"A(z) %1. hiba (%2) teljesen a lapon kívül esik (%3)."}}},
    {"Indonesian",
     {{ownTxtDefectRowIncomplete, u"Baris cacat %1 belum lengkap: isi sel-selnya yang kosong atau hapus baris itu."},
      {ownTxtDefectOffSheet, u"Cacat %1 (%2) seluruhnya berada di luar lembaran (%3)."}}},
    {"Italian",
     {{ownTxtDefectRowIncomplete, u"La riga del difetto %1 è incompleta: compilate le celle vuote o eliminate la riga."},
      {ownTxtDefectOffSheet, u"Il difetto %1 (%2) si trova interamente fuori dal pannello (%3)."}}},
    {"Latvian",
     {{ownTxtDefectRowIncomplete, u"Defektu rinda %1 nav pilnīga: aizpildiet tās tukšās šūnas vai izdzēsiet rindu."},
      {ownTxtDefectOffSheet, u"Defekts %1 (%2) atrodas pilnībā ārpus loksnes (%3)."}}},
    {"Lithuanian",
     {{ownTxtDefectRowIncomplete, u"Defektų eilutė %1 neužpildyta: užpildykite tuščius jos langelius arba ištrinkite eilutę."},
      {ownTxtDefectOffSheet, u"Defektas %1 (%2) yra visiškai už lakšto ribų (%3)."}}},
    {"Norwegian",
     {{ownTxtDefectRowIncomplete, u"Feilrad %1 er ufullstendig: fyll ut de tomme cellene eller slett raden."},
      {ownTxtDefectOffSheet, u"Feil %1 (%2) ligger helt utenfor platen (%3)."}}},
    {"Polish",
     {{ownTxtDefectRowIncomplete, u"Wiersz wady %1 jest niekompletny: wypełnij jego puste komórki albo usuń wiersz."},
      {ownTxtDefectOffSheet, u"Wada %1 (%2) leży całkowicie poza płytą (%3)."}}},
    {"Portuguese",
     {{ownTxtDefectRowIncomplete, u"A linha de defeito %1 está incompleta: preencha as células vazias ou exclua a linha."},
      {ownTxtDefectOffSheet, u"O defeito %1 (%2) está inteiramente fora da chapa (%3)."}}},
    {"Romana",
     {{ownTxtDefectRowIncomplete, u"Rândul de defect %1 este incomplet: completați celulele goale sau ștergeți rândul."},
      {ownTxtDefectOffSheet, u"Defectul %1 (%2) se află în întregime în afara plăcii (%3)."}}},
    {"Russian",
     {{ownTxtDefectRowIncomplete, u"Строка дефекта %1 заполнена не полностью: заполните её пустые ячейки или удалите строку."},
      {ownTxtDefectOffSheet, u"Дефект %1 (%2) целиком лежит за пределами листа (%3)."}}},
    {"Slovak",
     {{ownTxtDefectRowIncomplete, u"Riadok chyby %1 nie je úplný: vyplňte jeho prázdne bunky alebo riadok odstráňte."},
      {ownTxtDefectOffSheet, u"Chyba %1 (%2) leží celá mimo dosky (%3)."}}},
    {"Slovenian",
     {{ownTxtDefectRowIncomplete, u"Vrstica napake %1 ni popolna: izpolnite njene prazne celice ali vrstico izbrišite."},
      {ownTxtDefectOffSheet, u"Napaka %1 (%2) leži v celoti zunaj plošče (%3)."}}},
    {"Spanish",
     {{ownTxtDefectRowIncomplete, u"La fila de defecto %1 está incompleta: rellene sus celdas vacías o elimine la fila."},
      {ownTxtDefectOffSheet, u"El defecto %1 (%2) queda totalmente fuera de la placa (%3)."}}},
    {"Swedish",
     {{ownTxtDefectRowIncomplete, u"Defektrad %1 är ofullständig: fyll i dess tomma celler eller ta bort raden."},
      {ownTxtDefectOffSheet, u"Defekt %1 (%2) ligger helt utanför skivan (%3)."}}},
    {"Turkish",
     {{ownTxtDefectRowIncomplete, u"%1. kusur satırı eksik: boş hücrelerini doldurun veya satırı silin."},
      {ownTxtDefectOffSheet, u"%1. kusur (%2) tamamen levhanın dışında (%3)."}}},
    {"Ukrainian",
     {{ownTxtDefectRowIncomplete, u"Рядок дефекту %1 заповнено не повністю: заповніть його порожні клітинки або видаліть рядок."},
      {ownTxtDefectOffSheet, u"Дефект %1 (%2) повністю лежить за межами листа (%3)."}}},
    {"Chinese",
     {{ownTxtDefectRowIncomplete, u"缺陷第 %1 行不完整：请填写其空白单元格或删除该行。"},
      {ownTxtDefectOffSheet, u"缺陷 %1（%2）完全位于板材之外（%3）。"}}},
};

} // namespace

// Builds kOwnTextsCatalogs from this file's two tables; apart from the two buffers, it is the only
// object here that other files reach. The tables can be passed as template arguments because they
// are constexpr with static storage.
const OwnTextGroup kOwnTextsCatalogs = makeOwnTextGroup<kCatalogSlots, kCatalogRows>();
