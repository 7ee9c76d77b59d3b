#include "languages/own_text_kept_save.h"

#include <iterator>

char16_t ownTxtWritesOwnSaveKept[kTextSlotCapacity];

namespace {

constexpr OwnTextSlot kKeptSaveTextSlots[] = {
    {"ownTxtWritesOwnSaveKept", ownTxtWritesOwnSaveKept},
};

constexpr OwnTextRow<std::size(kKeptSaveTextSlots)> kKeptSaveTextRows[] = {
    {"Afrikaans", {{ownTxtWritesOwnSaveKept, u"U eie stoor in elkeen van hierdie lêers, heel soos u dit gemaak het, word bewaar in die kopie wat na die lêer genoem word:\n%1"}}},
    {"Albanian", {{ownTxtWritesOwnSaveKept, u"Ruajtja juaj në secilin nga këta skedarë, e plotë siç e bëtë, ruhet në kopjen e përmendur pas skedarit:\n%1"}}},
    {"Bulgarian", {{ownTxtWritesOwnSaveKept, u"Вашият собствен запис във всеки от тези файлове, цял, както сте го направили, е запазен в копието, посочено след файла:\n%1"}}},
    {"Croatian", {{ownTxtWritesOwnSaveKept, u"Vaše vlastito spremanje u svaku od ovih datoteka, cijelo kako ste ga napravili, čuva se u kopiji navedenoj uz datoteku:\n%1"}}},
    {"Czech", {{ownTxtWritesOwnSaveKept, u"Vaše vlastní uložení do každého z těchto souborů, celé tak, jak jste je provedl(a), je uchováno v kopii uvedené za souborem:\n%1"}}},
    {"Danish", {{ownTxtWritesOwnSaveKept, u"Din egen gemning i hver af disse filer, hel som du lavede den, er bevaret i kopien nævnt efter filen:\n%1"}}},
    {"Dutch", {{ownTxtWritesOwnSaveKept, u"Uw eigen opslag in elk van deze bestanden, heel zoals u die maakte, is bewaard in de kopie die achter het bestand staat:\n%1"}}},
    {"English", {{ownTxtWritesOwnSaveKept, u"Your own save into each of these files, whole as you made it, is kept in the copy named after the file:\n%1"}}},
    {"Estonian", {{ownTxtWritesOwnSaveKept, u"Teie enda salvestus igasse neist failidest, terviklikuna nagu Te selle tegite, on hoitud faili järel nimetatud koopias:\n%1"}}},
    {"Finnish", {{ownTxtWritesOwnSaveKept, u"Oma tallennuksenne kuhunkin näistä tiedostoista, kokonaisena sellaisena kuin sen teitte, on tallessa tiedoston perässä mainitussa kopiossa:\n%1"}}},
    {"French", {{ownTxtWritesOwnSaveKept, u"Votre propre enregistrement dans chacun de ces fichiers, entier tel que vous l'avez fait, est gardé dans la copie nommée après le fichier :\n%1"}}},
    {"German", {{ownTxtWritesOwnSaveKept, u"Ihre eigene Speicherung in jede dieser Dateien, vollständig, wie Sie sie gemacht haben, ist in der nach der Datei genannten Kopie aufbewahrt:\n%1"}}},
    {"Greek", {{ownTxtWritesOwnSaveKept, u"Η δική σας αποθήκευση σε καθένα από αυτά τα αρχεία, ολόκληρη όπως την κάνατε, φυλάσσεται στο αντίγραφο που αναφέρεται μετά το αρχείο:\n%1"}}},
    {"Hungarian", {{ownTxtWritesOwnSaveKept, u"Az Ön saját mentése ezekbe a fájlokba, teljes egészében, ahogy Ön elkészítette, a fájl után megnevezett másolatban van megőrizve:\n%1"}}},
    {"Indonesian", {{ownTxtWritesOwnSaveKept, u"Penyimpanan Anda sendiri ke setiap berkas ini, utuh seperti yang Anda buat, disimpan dalam salinan yang disebut setelah berkas itu:\n%1"}}},
    {"Italian", {{ownTxtWritesOwnSaveKept, u"Il Suo salvataggio in ciascuno di questi file, intero come Lei lo ha fatto, è conservato nella copia indicata dopo il file:\n%1"}}},
    {"Latvian", {{ownTxtWritesOwnSaveKept, u"Jūsu pašu saglabātais katrā no šiem failiem, vesels, kā Jūs to izdarījāt, ir glabāts aiz faila nosauktajā kopijā:\n%1"}}},
    {"Lithuanian", {{ownTxtWritesOwnSaveKept, u"Jūsų pačių įrašas į kiekvieną iš šių failų, visas, kaip jį padarėte, saugomas po failu nurodytoje kopijoje:\n%1"}}},
    {"Norwegian", {{ownTxtWritesOwnSaveKept, u"Din egen lagring i hver av disse filene, hel slik du gjorde den, er tatt vare på i kopien som er nevnt etter filen:\n%1"}}},
    {"Polish", {{ownTxtWritesOwnSaveKept, u"Własny zapis Pana/Pani do każdego z tych plików, cały tak, jak go Pan/Pani wykonał(a), jest przechowywany w kopii podanej po pliku:\n%1"}}},
    {"Portuguese", {{ownTxtWritesOwnSaveKept, u"A sua própria gravação em cada um destes ficheiros, inteira como a fez, está guardada na cópia indicada a seguir ao ficheiro:\n%1"}}},
    {"Romana", {{ownTxtWritesOwnSaveKept, u"Propria dumneavoastră salvare în fiecare dintre aceste fișiere, întreagă așa cum ați făcut-o, este păstrată în copia numită după fișier:\n%1"}}},
    {"Russian", {{ownTxtWritesOwnSaveKept, u"Ваше собственное сохранение в каждый из этих файлов, целиком, как вы его сделали, хранится в копии, указанной после файла:\n%1"}}},
    {"Slovak", {{ownTxtWritesOwnSaveKept, u"Vaše vlastné uloženie do každého z týchto súborov, celé tak, ako ste ho urobili, je uchované v kópii uvedenej za súborom:\n%1"}}},
    {"Slovenian", {{ownTxtWritesOwnSaveKept, u"Vaše lastno shranjevanje v vsako od teh datotek, celo, kot ste ga naredili, je shranjeno v kopiji, navedeni za datoteko:\n%1"}}},
    {"Spanish", {{ownTxtWritesOwnSaveKept, u"Su propio guardado en cada uno de estos archivos, entero tal como usted lo hizo, se conserva en la copia indicada tras el archivo:\n%1"}}},
    {"Swedish", {{ownTxtWritesOwnSaveKept, u"Din egen sparning i var och en av dessa filer, hel som du gjorde den, finns kvar i kopian som nämns efter filen:\n%1"}}},
    {"Turkish", {{ownTxtWritesOwnSaveKept, u"Bu dosyaların her birine yaptığınız kendi kaydınız, yaptığınız gibi eksiksiz olarak, dosyadan sonra adı verilen kopyada saklanıyor:\n%1"}}},
    {"Ukrainian", {{ownTxtWritesOwnSaveKept, u"Ваше власне збереження в кожен із цих файлів, повністю, як ви його зробили, зберігається в копії, названій після файлу:\n%1"}}},
    {"Chinese", {{ownTxtWritesOwnSaveKept, u"您对其中每个文件所做的保存，按您完成时的样子完整保留在文件后面列出的副本中：\n%1"}}},
};

} // namespace

const OwnTextGroup kOwnTextsKeptSave = makeOwnTextGroup<kKeptSaveTextSlots, kKeptSaveTextRows>();
