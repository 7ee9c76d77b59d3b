/*
 * Defines the buffer for the one text that names files whose own save was kept whole in a copy,
 * and binds it to its 30 translations. A one-entry slot table pairs the text's name with the
 * buffer. A row table gives each language its text for that buffer. makeOwnTextGroup turns both
 * tables into kOwnTextsKeptSave.
 */
#include "languages/own_text_kept_save.h"

#include <iterator>

// External storage matching the header's extern declaration. As a namespace-scope array it starts
// zero-filled, and nothing in this file writes to it; the tables below only keep its address. A
// translation must fit in kTextSlotCapacity char16_t units to land here whole.
char16_t ownTxtWritesOwnSaveKept[kTextSlotCapacity];

namespace {

// With one entry, std::size gives 1, so each row below holds one pair. The name string spells the
// variable's identifier and must be changed along with it, because nothing here compares them.
constexpr OwnTextSlot kKeptSaveTextSlots[] = {
    {"ownTxtWritesOwnSaveKept", ownTxtWritesOwnSaveKept},
};

// 30 rows, one per language, each giving the single pair of buffer address and text. Every
// translation ends with its script's colon, a line break and %1, so the file list starts below the
// sentence. The words about the copy listed after the file tell the reader how to read each line
// of %1. A new language is one more row here. A new text needs a slot above and one more pair in
// each of the 30 rows.
constexpr OwnTextRow<std::size(kKeptSaveTextSlots)> kKeptSaveTextRows[] = {
    {"Afrikaans", {{ownTxtWritesOwnSaveKept, u"U eie stoor in elkeen van hierdie lêers, heel soos u dit gemaak het, word bewaar in die kopie wat ná die lêer gelys word:\n%1"}}},
    {"Albanian", {{ownTxtWritesOwnSaveKept, u"Ruajtja juaj në secilin nga këta skedarë, e plotë siç e bëtë, ruhet në kopjen e përmendur pas skedarit:\n%1"}}},
    {"Bulgarian", {{ownTxtWritesOwnSaveKept, u"Вашият собствен запис във всеки от тези файлове, цял, както сте го направили, е запазен в копието, посочено след файла:\n%1"}}},
    {"Croatian", {{ownTxtWritesOwnSaveKept, u"Vaše vlastito spremanje u svaku od ovih datoteka, cijelo kako ste ga napravili, čuva se u kopiji navedenoj uz datoteku:\n%1"}}},
    {"Czech", {{ownTxtWritesOwnSaveKept, u"Vaše vlastní uložení do každého z těchto souborů, celé tak, jak jste je provedl(a), je uchováno v kopii uvedené za souborem:\n%1"}}},
    {"Danish", {{ownTxtWritesOwnSaveKept, u"Det, du selv gemte i hver af disse filer, er bevaret i sin helhed i kopien, der står efter filen:\n%1"}}},
    {"Dutch", {{ownTxtWritesOwnSaveKept, u"Uw eigen opslag in elk van deze bestanden, heel zoals u die maakte, is bewaard in de kopie die achter het bestand staat:\n%1"}}},
    {"English", {{ownTxtWritesOwnSaveKept, u"Your own save into each of these files, whole as you made it, is kept in the copy listed after the file:\n%1"}}},
    {"Estonian", {{ownTxtWritesOwnSaveKept, u"Teie enda salvestus igasse neist failidest, terviklikuna nagu Te selle tegite, on hoitud koopias, mis on toodud faili järel:\n%1"}}},
    {"Finnish", {{ownTxtWritesOwnSaveKept, u"Se, minkä itse tallensit kuhunkin näistä tiedostoista, on tallessa kokonaisena kopiossa, joka mainitaan tiedoston perässä:\n%1"}}},
    {"French", {{ownTxtWritesOwnSaveKept, u"Ce que vous enregistriez dans chacun de ces fichiers est gardé en entier dans la copie indiquée à la suite du fichier :\n%1"}}},
    {"German", {{ownTxtWritesOwnSaveKept, u"Was Sie selbst in jede dieser Dateien gespeichert haben, ist vollständig in der Kopie aufbewahrt, die jeweils hinter der Datei steht:\n%1"}}},
    {"Greek", {{ownTxtWritesOwnSaveKept, u"Η δική σας αποθήκευση σε καθένα από αυτά τα αρχεία, ολόκληρη όπως την κάνατε, φυλάσσεται στο αντίγραφο που αναφέρεται μετά το αρχείο:\n%1"}}},
    {"Hungarian", {{ownTxtWritesOwnSaveKept, u"Amit Ön maga mentett ezekbe a fájlokba, teljes egészében megmaradt abban a másolatban, amely a fájl után szerepel:\n%1"}}},
    {"Indonesian", {{ownTxtWritesOwnSaveKept, u"Penyimpanan Anda sendiri ke setiap berkas ini, utuh seperti yang Anda buat, disimpan dalam salinan yang disebut setelah berkas itu:\n%1"}}},
    {"Italian", {{ownTxtWritesOwnSaveKept, u"Il Suo salvataggio in ciascuno di questi file, intero come Lei lo ha fatto, è conservato nella copia indicata dopo il file:\n%1"}}},
    {"Latvian", {{ownTxtWritesOwnSaveKept, u"Jūsu pašu saglabātais katrā no šiem failiem, vesels, kā Jūs to izdarījāt, ir glabāts kopijā, kas norādīta aiz faila:\n%1"}}},
    {"Lithuanian", {{ownTxtWritesOwnSaveKept, u"Jūsų pačių įrašas į kiekvieną iš šių failų, visas, kaip jį padarėte, saugomas kopijoje, nurodytoje po failo:\n%1"}}},
    {"Norwegian", {{ownTxtWritesOwnSaveKept, u"Det du selv lagret i hver av disse filene, er tatt vare på i sin helhet i kopien som står etter filen:\n%1"}}},
    {"Polish", {{ownTxtWritesOwnSaveKept, u"Twój własny zapis do każdego z tych plików jest zachowany w całości w kopii podanej po pliku:\n%1"}}},
    {"Portuguese", {{ownTxtWritesOwnSaveKept, u"A sua própria gravação em cada um destes ficheiros, inteira como a fez, está guardada na cópia indicada a seguir ao ficheiro:\n%1"}}},
    {"Romana", {{ownTxtWritesOwnSaveKept, u"Ceea ce ați salvat dumneavoastră în fiecare dintre aceste fișiere este păstrat întreg în copia indicată după fișier:\n%1"}}},
    {"Russian", {{ownTxtWritesOwnSaveKept, u"Ваше собственное сохранение в каждый из этих файлов, целиком, как вы его сделали, хранится в копии, указанной после файла:\n%1"}}},
    {"Slovak", {{ownTxtWritesOwnSaveKept, u"Vaše vlastné uloženie do každého z týchto súborov, celé tak, ako ste ho urobili, je uchované v kópii uvedenej za súborom:\n%1"}}},
    {"Slovenian", {{ownTxtWritesOwnSaveKept, u"Vaše lastno shranjevanje v vsako od teh datotek, celo, kot ste ga naredili, je shranjeno v kopiji, navedeni za datoteko:\n%1"}}},
    {"Spanish", {{ownTxtWritesOwnSaveKept, u"Lo que usted guardaba en cada uno de estos archivos se conserva entero en la copia indicada tras el archivo:\n%1"}}},
    {"Swedish", {{ownTxtWritesOwnSaveKept, u"Det du själv sparade i var och en av dessa filer finns kvar i sin helhet i kopian som står efter filen:\n%1"}}},
    {"Turkish", {{ownTxtWritesOwnSaveKept, u"Bu dosyaların her birine kendinizin kaydettiği içerik, eksiksiz olarak, dosyadan sonra belirtilen kopyada saklanıyor:\n%1"}}},
    {"Ukrainian", {{ownTxtWritesOwnSaveKept, u"Те, що ви самі зберегли в кожен із цих файлів, повністю зберігається в копії, зазначеній після файлу:\n%1"}}},
    {"Chinese", {{ownTxtWritesOwnSaveKept, u"您自己保存到其中每个文件的内容，已完整保留在该文件后面列出的副本中：\n%1"}}},
};

} // namespace

// Built by makeOwnTextGroup from the two tables given as template arguments. The tables sit in the
// anonymous namespace, so this object is the only way other files reach them. Its name must match
// the extern declaration in the header.
const OwnTextGroup kOwnTextsKeptSave = makeOwnTextGroup<kKeptSaveTextSlots, kKeptSaveTextRows>();
