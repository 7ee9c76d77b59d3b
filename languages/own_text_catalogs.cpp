// The texts of the catalogs and the stock's defects: a defect row left
// incomplete in the defects dialog, and a defect that lies off its sheet.

#include "languages/own_text_catalogs.h"

#include "languages/own_text_group.h"

#include <iterator>

char16_t ownTxtDefectRowIncomplete[kTextSlotCapacity];
char16_t ownTxtDefectOffSheet[kTextSlotCapacity];

namespace {

const OwnTextSlot kCatalogSlots[] = {
    {"ownTxtDefectRowIncomplete", ownTxtDefectRowIncomplete},
    {"ownTxtDefectOffSheet", ownTxtDefectOffSheet},
};

const OwnTextRow<std::size(kCatalogSlots)> kCatalogRows[] = {
    {"Afrikaans",
     {u"Defekry %1 is onvolledig: vul sy leë selle in of skrap die ry.",
      u"Defek %1 (%2) lê heeltemal buite die plaat (%3)."}},
    {"Albanian",
     {u"Rreshti %1 i defekteve është i paplotë: plotësoni qelizat e tij bosh ose fshijeni rreshtin.",
      u"Defekti %1 (%2) ndodhet tërësisht jashtë fletës (%3)."}},
    {"Bulgarian",
     {u"Ред %1 на дефектите е непълен: попълнете празните му клетки или изтрийте реда.",
      u"Дефект %1 (%2) е изцяло извън листа (%3)."}},
    {"Croatian",
     {u"Redak %1 nedostataka nije potpun: ispunite njegove prazne ćelije ili izbrišite redak.",
      u"Nedostatak %1 (%2) nalazi se potpuno izvan ploče (%3)."}},
    {"Czech",
     {u"Řádek vad %1 není úplný: vyplňte jeho prázdné buňky nebo řádek odstraňte.",
      u"Vada %1 (%2) leží celá mimo desku (%3)."}},
    {"Danish",
     {u"Fejlrække %1 er ufuldstændig: udfyld dens tomme celler, eller slet rækken.",
      u"Fejl %1 (%2) ligger helt uden for pladen (%3)."}},
    {"Dutch",
     {u"Defectrij %1 is onvolledig: vul de lege cellen in of verwijder de rij.",
      u"Defect %1 (%2) ligt geheel buiten de plaat (%3)."}},
    {"English",
     {u"Defect row %1 is incomplete: fill in its empty cells or delete the row.",
      u"Defect %1 (%2) lies wholly outside the sheet (%3)."}},
    {"Estonian",
     {u"Defektide rida %1 on puudulik: täitke selle tühjad lahtrid või kustutage rida.",
      u"Defekt %1 (%2) asub täielikult plaadist väljas (%3)."}},
    {"Finnish",
     {u"Vikarivi %1 on keskeneräinen: täytä sen tyhjät solut tai poista rivi.",
      u"Vika %1 (%2) on kokonaan levyn ulkopuolella (%3)."}},
    {"French",
     {u"La ligne de défaut %1 est incomplète : remplissez ses cellules vides ou supprimez la ligne.",
      u"Le défaut %1 (%2) se trouve entièrement hors du panneau (%3)."}},
    {"German",
     {u"Die Fehlerzeile %1 ist unvollständig: Füllen Sie ihre leeren Zellen aus oder löschen Sie die Zeile.",
      u"Fehler %1 (%2) liegt ganz außerhalb der Platte (%3)."}},
    {"Greek",
     {u"Η γραμμή ελαττώματος %1 είναι ελλιπής: συμπληρώστε τα κενά κελιά της ή διαγράψτε τη γραμμή.",
      u"Το ελάττωμα %1 (%2) βρίσκεται εξ ολοκλήρου έξω από το φύλλο (%3)."}},
    {"Hungarian",
     {u"A(z) %1. hibasor hiányos: töltse ki az üres celláit, vagy törölje a sort.",
      u"A(z) %1. hiba (%2) teljesen a lapon kívül esik (%3)."}},
    {"Indonesian",
     {u"Baris cacat %1 belum lengkap: isi sel-selnya yang kosong atau hapus baris itu.",
      u"Cacat %1 (%2) seluruhnya berada di luar lembaran (%3)."}},
    {"Italian",
     {u"La riga del difetto %1 è incompleta: compilate le celle vuote o eliminate la riga.",
      u"Il difetto %1 (%2) si trova interamente fuori dal pannello (%3)."}},
    {"Latvian",
     {u"Defektu rinda %1 nav pilnīga: aizpildiet tās tukšās šūnas vai izdzēsiet rindu.",
      u"Defekts %1 (%2) atrodas pilnībā ārpus loksnes (%3)."}},
    {"Lithuanian",
     {u"Defektų eilutė %1 neužpildyta: užpildykite tuščius jos langelius arba ištrinkite eilutę.",
      u"Defektas %1 (%2) yra visiškai už lakšto ribų (%3)."}},
    {"Norwegian",
     {u"Feilrad %1 er ufullstendig: fyll ut de tomme cellene eller slett raden.",
      u"Feil %1 (%2) ligger helt utenfor platen (%3)."}},
    {"Polish",
     {u"Wiersz wady %1 jest niekompletny: wypełnij jego puste komórki albo usuń wiersz.",
      u"Wada %1 (%2) leży całkowicie poza płytą (%3)."}},
    {"Portuguese",
     {u"A linha de defeito %1 está incompleta: preencha as células vazias ou exclua a linha.",
      u"O defeito %1 (%2) está inteiramente fora da chapa (%3)."}},
    {"Romana",
     {u"Rândul de defect %1 este incomplet: completați celulele goale sau ștergeți rândul.",
      u"Defectul %1 (%2) se află în întregime în afara plăcii (%3)."}},
    {"Russian",
     {u"Строка дефекта %1 заполнена не полностью: заполните её пустые ячейки или удалите строку.",
      u"Дефект %1 (%2) целиком лежит за пределами листа (%3)."}},
    {"Slovak",
     {u"Riadok chyby %1 nie je úplný: vyplňte jeho prázdne bunky alebo riadok odstráňte.",
      u"Chyba %1 (%2) leží celá mimo dosky (%3)."}},
    {"Slovenian",
     {u"Vrstica napake %1 ni popolna: izpolnite njene prazne celice ali vrstico izbrišite.",
      u"Napaka %1 (%2) leži v celoti zunaj plošče (%3)."}},
    {"Spanish",
     {u"La fila de defecto %1 está incompleta: rellene sus celdas vacías o elimine la fila.",
      u"El defecto %1 (%2) queda totalmente fuera de la placa (%3)."}},
    {"Swedish",
     {u"Defektrad %1 är ofullständig: fyll i dess tomma celler eller ta bort raden.",
      u"Defekt %1 (%2) ligger helt utanför skivan (%3)."}},
    {"Turkish",
     {u"%1. kusur satırı eksik: boş hücrelerini doldurun veya satırı silin.",
      u"%1. kusur (%2) tamamen levhanın dışında (%3)."}},
    {"Ukrainian",
     {u"Рядок дефекту %1 заповнено не повністю: заповніть його порожні клітинки або видаліть рядок.",
      u"Дефект %1 (%2) повністю лежить за межами листа (%3)."}},
    {"Chinese",
     {u"缺陷第 %1 行不完整：请填写其空白单元格或删除该行。",
      u"缺陷 %1（%2）完全位于板材之外（%3）。"}},
};

} // namespace

const OwnTextGroup kOwnTextsCatalogs = makeOwnTextGroup<kCatalogSlots, kCatalogRows>();
