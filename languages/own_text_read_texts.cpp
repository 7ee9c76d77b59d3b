/*
 * Holds, in every supported language, the heading shown above the list of texts that were altered
 * while a file was read. It uses the same three parts as the other text groups: a global UTF-16
 * buffer, a slot table naming it, and language rows giving its text. makeOwnTextGroup turns the
 * two tables into kOwnTextsReadTexts. The heading's %1 is the file. Each line under the heading
 * ends with what changed, and that part is worded by the separate kOwnTextsReadChanges texts, one
 * kind of change per text.
 */
#include "languages/own_text_read_texts.h"

#include <iterator>

// Zero-filled at start because it has static storage, and it holds at most kTextSlotCapacity
// UTF-16 units. Its one placeholder, %1, stands for the file. For a file named plans.xml, the
// English text would open "These texts in plans.xml were changed as they were read."
char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

namespace {

// There is only one slot, so each row below carries exactly one text. The name string matches the
// buffer's identifier exactly.
constexpr OwnTextSlot kReadTextSlots[] = {
    {"ownTxtFileTextsChanged", ownTxtFileTextsChanged},
};

// Each text describes the lines that follow it: the text as the file holds it, with bytes that are
// not UTF-8 shown by their codes, then the arrow U+2192, then the text as read, then what changed.
// Every row keeps that arrow and ends in a colon, so the list reads as its continuation. French
// puts a space before the colon, and Chinese uses the full-width colon. %1 falls mid-sentence in
// most languages, first in Turkish and Chinese, and after "A(z)" in Hungarian. Unlike the printing
// rows, each text here is a single literal.
constexpr OwnTextRow<std::size(kReadTextSlots)> kReadTextRows[] = {
    {"Afrikaans", {{ownTxtFileTextsChanged, u"Hierdie tekste in %1 is verander toe hulle gelees is. Elke reël wys die teks soos die lêer dit hou (grepe wat nie UTF-8 is nie deur hul kodes) → soos dit gelees is, en wat verander het:"}}},
    {"Albanian", {{ownTxtFileTextsChanged, u"Këto tekste në %1 u ndryshuan gjatë leximit. Çdo rresht tregon tekstin siç e mban skedari (bajtet që nuk janë UTF-8 me kodet e tyre) → siç u lexua, dhe çfarë ndryshoi:"}}},
    {"Bulgarian", {{ownTxtFileTextsChanged, u"Тези текстове в %1 бяха променени при четенето. Всеки ред показва текста, както е във файла (байтовете, които не са UTF-8, с кодовете им) → както е прочетен, и какво се е променило:"}}},
    {"Croatian", {{ownTxtFileTextsChanged, u"Ovi tekstovi u %1 promijenjeni su pri čitanju. Svaki redak prikazuje tekst kako ga datoteka sadrži (bajtove koji nisu UTF-8 njihovim kodovima) → kako je pročitan, i što se promijenilo:"}}},
    {"Czech", {{ownTxtFileTextsChanged, u"Tyto texty v %1 byly při čtení změněny. Každý řádek ukazuje text, jak jej soubor obsahuje (bajty, které nejsou UTF-8, zapsané svými kódy) → jak byl přečten, a co se změnilo:"}}},
    {"Danish", {{ownTxtFileTextsChanged, u"Disse tekster i %1 blev ændret ved læsningen. Hver linje viser teksten, som filen indeholder den (byte, der ikke er UTF-8, med deres koder) → som den blev læst, og hvad der blev ændret:"}}},
    {"Dutch", {{ownTxtFileTextsChanged, u"Deze teksten in %1 zijn bij het lezen veranderd. Elke regel toont de tekst zoals het bestand hem bevat (bytes die geen UTF-8 zijn met hun codes) → zoals hij is gelezen, en wat er veranderde:"}}},
    {"English", {{ownTxtFileTextsChanged, u"These texts in %1 were changed as they were read. Each line shows the text as the file holds it (bytes that are not UTF-8 by their codes) → as it was read, and what changed:"}}},
    {"Estonian", {{ownTxtFileTextsChanged, u"Need tekstid failis %1 muutusid lugemisel. Iga rida näitab teksti nii, nagu fail seda sisaldab (baidid, mis pole UTF-8, nende koodidena) → nii, nagu see loeti, ja mis muutus:"}}},
    {"Finnish", {{ownTxtFileTextsChanged, u"Nämä tekstit tiedostossa %1 muuttuivat luettaessa. Jokainen rivi näyttää tekstin sellaisena kuin tiedosto sen sisältää (tavut, jotka eivät ole UTF-8:aa, koodeinaan) → sellaisena kuin se luettiin, sekä mikä muuttui:"}}},
    {"French", {{ownTxtFileTextsChanged, u"Ces textes de %1 ont été modifiés à la lecture. Chaque ligne montre le texte tel que le fichier le contient (les octets qui ne sont pas de l'UTF-8 par leurs codes) → tel qu'il a été lu, et ce qui a changé :"}}},
    {"German", {{ownTxtFileTextsChanged, u"Diese Texte in %1 wurden beim Lesen geändert. Jede Zeile zeigt den Text, wie die Datei ihn enthält (Bytes, die kein UTF-8 sind, durch ihren Code dargestellt) → wie er gelesen wurde, und was sich geändert hat:"}}},
    {"Greek", {{ownTxtFileTextsChanged, u"Αυτά τα κείμενα στο %1 άλλαξαν κατά την ανάγνωση. Κάθε γραμμή δείχνει το κείμενο όπως το έχει το αρχείο (τα byte που δεν είναι UTF-8 με τους κωδικούς τους) → όπως διαβάστηκε, και τι άλλαξε:"}}},
    {"Hungarian", {{ownTxtFileTextsChanged, u"A(z) %1 alábbi szövegei olvasáskor megváltoztak. Minden sor a szöveget mutatja úgy, ahogy a fájlban áll (a nem UTF-8 bájtokat a kódjukkal) → ahogy beolvasásra került, és azt, hogy mi változott:"}}},
    {"Indonesian", {{ownTxtFileTextsChanged, u"Teks berikut di %1 diubah saat dibaca. Setiap baris menunjukkan teks seperti yang disimpan file (byte yang bukan UTF-8 dengan kodenya) → seperti yang dibaca, dan apa yang berubah:"}}},
    {"Italian", {{ownTxtFileTextsChanged, u"Questi testi in %1 sono stati modificati durante la lettura. Ogni riga mostra il testo come lo contiene il file (i byte che non sono UTF-8 con i loro codici) → come è stato letto, e che cosa è cambiato:"}}},
    {"Latvian", {{ownTxtFileTextsChanged, u"Šie teksti failā %1 lasot tika mainīti. Katrā rindā redzams teksts, kā to satur fails (baiti, kas nav UTF-8, ar to kodiem) → kā tas tika nolasīts, un kas mainījās:"}}},
    {"Lithuanian", {{ownTxtFileTextsChanged, u"Šie tekstai faile %1 buvo pakeisti skaitant. Kiekvienoje eilutėje rodomas tekstas, koks jis yra faile (baitai, kurie nėra UTF-8, jų kodais) → koks buvo perskaitytas, ir kas pasikeitė:"}}},
    {"Norwegian", {{ownTxtFileTextsChanged, u"Disse tekstene i %1 ble endret da de ble lest. Hver linje viser teksten slik filen inneholder den (byte som ikke er UTF-8, med kodene sine) → slik den ble lest, og hva som ble endret:"}}},
    {"Polish", {{ownTxtFileTextsChanged, u"Te teksty w %1 zostały zmienione przy odczycie. Każdy wiersz pokazuje tekst tak, jak zawiera go plik (bajty, które nie są UTF-8, w postaci ich kodów) → tak, jak został odczytany, oraz co się zmieniło:"}}},
    {"Portuguese", {{ownTxtFileTextsChanged, u"Estes textos em %1 foram alterados ao serem lidos. Cada linha mostra o texto tal como o ficheiro o contém (os bytes que não são UTF-8 pelos seus códigos) → tal como foi lido, e o que mudou:"}}},
    {"Romana", {{ownTxtFileTextsChanged, u"Aceste texte din %1 au fost schimbate la citire. Fiecare rând arată textul așa cum îl conține fișierul (octeții care nu sunt UTF-8 prin codurile lor) → așa cum a fost citit, și ce s-a schimbat:"}}},
    {"Russian", {{ownTxtFileTextsChanged, u"Эти тексты в %1 изменены при чтении. Каждая строка показывает текст так, как он записан в файле (байты, не являющиеся UTF-8, — их кодами) → как он прочитан, и что изменилось:"}}},
    {"Slovak", {{ownTxtFileTextsChanged, u"Tieto texty v %1 sa pri čítaní zmenili. Každý riadok ukazuje text, ako ho obsahuje súbor (bajty, ktoré nie sú UTF-8, zapísané svojimi kódmi) → ako sa prečítal, a čo sa zmenilo:"}}},
    {"Slovenian", {{ownTxtFileTextsChanged, u"Ta besedila v %1 so se ob branju spremenila. Vsaka vrstica prikazuje besedilo, kot ga vsebuje datoteka (bajte, ki niso UTF-8, z njihovimi kodami) → kot je bilo prebrano, in kaj se je spremenilo:"}}},
    {"Spanish", {{ownTxtFileTextsChanged, u"Estos textos de %1 cambiaron al leerse. Cada línea muestra el texto tal como lo contiene el archivo (los bytes que no son UTF-8, por sus códigos) → tal como se leyó, y qué cambió:"}}},
    {"Swedish", {{ownTxtFileTextsChanged, u"Dessa texter i %1 ändrades när de lästes. Varje rad visar texten som filen innehåller den (byte som inte är UTF-8 med sina koder) → som den lästes, och vad som ändrades:"}}},
    {"Turkish", {{ownTxtFileTextsChanged, u"%1 içindeki şu metinler okunurken değişti. Her satır metni dosyada durduğu gibi (UTF-8 olmayan baytları kodlarıyla) → okunduğu gibi ve neyin değiştiğini gösterir:"}}},
    {"Ukrainian", {{ownTxtFileTextsChanged, u"Ці тексти в %1 змінено під час читання. Кожен рядок показує текст так, як його містить файл (байти, що не є UTF-8, — їхніми кодами) → як його прочитано, і що змінилося:"}}},
    {"Chinese", {{ownTxtFileTextsChanged, u"%1 中的以下文本在读取时已更改。每行显示文件中的文本（不是 UTF-8 的字节显示为其编码） → 读取所得的文本，以及更改了什么："}}},
};

} // namespace

// Built from the slot table and the rows. Both tables sit in the anonymous namespace with internal
// linkage, so other files cannot name them and reach the rows only through this group. The buffer
// itself has external linkage and can still be named directly.
const OwnTextGroup kOwnTextsReadTexts = makeOwnTextGroup<kReadTextSlots, kReadTextRows>();
