/*
 * Holds one message, in every language the table lists, that refuses a save into a file carrying
 * the set-user-ID or set-group-ID bit. The buffer ownTxtFileSetIdBits is what callers read the
 * message from. kSetIdSlots gives that buffer its name as a string, and kSetIdRows gives, for each
 * language, the text meant for it. makeOwnTextGroup joins the two tables into kOwnTextsSetId, the
 * group the header exports. The single %1 is where the file's name goes, and each translation here
 * keeps exactly one %1, wherever its word order puts it.
 */
#include "languages/own_text_set_id.h"

#include <iterator>

// The buffer the message is read from, of the fixed capacity every own text has. The slot table
// and each row refer to this same array by its address, so there is one place the chosen text ends
// up in, whatever the language.
char16_t ownTxtFileSetIdBits[kTextSlotCapacity];

namespace {

// Pairs the buffer with its name spelled as text, the same as the variable's. An array's address
// carries no name, so this string is the only name the slot has.
constexpr OwnTextSlot kSetIdSlots[] = {
    {"ownTxtFileSetIdBits", ownTxtFileSetIdBits},
};

// Rows are std::size(kSetIdSlots) pairs wide, here one, so each language gives a single pair of
// buffer and text, and a slot added above widens every row with it. Each row opens with the
// language's name as the tables spell it, "Romana" included. The English row shows the shape the
// others follow: the bit named in full, then setuid/setgid in brackets, then why nothing is
// written. Turkish puts %1 first and splits the sentence with a semicolon, while the others keep
// the file's name after a word for file.
constexpr OwnTextRow<std::size(kSetIdSlots)> kSetIdRows[] = {
    {"Afrikaans", {{ownTxtFileSetIdBits, u"Die lêer %1 dra die stel-gebruiker-ID- of stel-groep-ID-bis (setuid/setgid), wat 'n skryf daarin sou uitvee, dus word dit nie geskryf nie."}}},
    {"Albanian", {{ownTxtFileSetIdBits, u"Skedari %1 ka bitin set-user-ID ose set-group-ID (setuid/setgid), të cilin shkrimi brenda tij do ta fshinte, prandaj nuk shkruhet."}}},
    {"Bulgarian", {{ownTxtFileSetIdBits, u"Файлът %1 има бит set-user-ID или set-group-ID (setuid/setgid), който записът в него би изчистил, затова не се записва."}}},
    {"Croatian", {{ownTxtFileSetIdBits, u"Datoteka %1 ima postavljen bit set-user-ID ili set-group-ID (setuid/setgid), koji bi upisivanje u nju izbrisalo, pa se ne zapisuje."}}},
    {"Czech", {{ownTxtFileSetIdBits, u"Soubor %1 má nastaven bit set-user-ID nebo set-group-ID (setuid/setgid), který by zápis do něj smazal, proto se nezapisuje."}}},
    {"Danish", {{ownTxtFileSetIdBits, u"Filen %1 har set-user-ID- eller set-group-ID-bitten sat (setuid/setgid), som en skrivning i den ville fjerne, så den skrives ikke."}}},
    {"Dutch", {{ownTxtFileSetIdBits, u"Het bestand %1 heeft de set-user-ID- of set-group-ID-bit (setuid/setgid), die schrijven erin zou wissen, en wordt dus niet geschreven."}}},
    {"English", {{ownTxtFileSetIdBits, u"The file %1 carries the set-user-ID or set-group-ID bit (setuid/setgid), which writing into it would clear, so it is not written."}}},
    {"Estonian", {{ownTxtFileSetIdBits, u"Failil %1 on seatud set-user-ID või set-group-ID bitt (setuid/setgid), mille sinna kirjutamine kustutaks, seega seda ei kirjutata."}}},
    {"Finnish", {{ownTxtFileSetIdBits, u"Tiedostolla %1 on set-user-ID- tai set-group-ID-bitti (setuid/setgid), jonka siihen kirjoittaminen poistaisi, joten siihen ei kirjoiteta."}}},
    {"French", {{ownTxtFileSetIdBits, u"Le fichier %1 porte le bit set-user-ID ou set-group-ID (setuid/setgid), qu'une écriture dans le fichier effacerait : il n'est donc pas écrit."}}},
    {"German", {{ownTxtFileSetIdBits, u"Die Datei %1 trägt das Set-User-ID- oder Set-Group-ID-Bit (setuid/setgid), das beim Schreiben in die Datei gelöscht würde; sie wird daher nicht geschrieben."}}},
    {"Greek", {{ownTxtFileSetIdBits, u"Το αρχείο %1 έχει το bit set-user-ID ή set-group-ID (setuid/setgid), το οποίο θα έσβηνε μια εγγραφή μέσα του, άρα δεν γράφεται."}}},
    {"Hungarian", {{ownTxtFileSetIdBits, u"A(z) %1 fájlon be van állítva a set-user-ID vagy set-group-ID bit (setuid/setgid), amelyet a bele írás törölne, ezért nem íródik."}}},
    {"Indonesian", {{ownTxtFileSetIdBits, u"Berkas %1 memiliki bit set-user-ID atau set-group-ID (setuid/setgid), yang akan terhapus bila berkas itu ditulisi, jadi berkas itu tidak ditulis."}}},
    {"Italian", {{ownTxtFileSetIdBits, u"Il file %1 ha il bit set-user-ID o set-group-ID (setuid/setgid), che una scrittura al suo interno cancellerebbe, quindi non viene scritto."}}},
    {"Latvian", {{ownTxtFileSetIdBits, u"Failam %1 ir iestatīts set-user-ID vai set-group-ID bits (setuid/setgid), ko rakstīšana tajā notīrītu, tāpēc tas netiek rakstīts."}}},
    {"Lithuanian", {{ownTxtFileSetIdBits, u"Failas %1 turi set-user-ID arba set-group-ID bitą (setuid/setgid), kurį rašymas į jį išvalytų, todėl jis nerašomas."}}},
    {"Norwegian", {{ownTxtFileSetIdBits, u"Filen %1 har set-user-ID- eller set-group-ID-biten satt (setuid/setgid), som skriving i den ville fjerne, så den skrives ikke."}}},
    {"Polish", {{ownTxtFileSetIdBits, u"Plik %1 ma ustawiony bit set-user-ID lub set-group-ID (setuid/setgid), który zapis do niego by wyczyścił, więc nie jest zapisywany."}}},
    {"Portuguese", {{ownTxtFileSetIdBits, u"O ficheiro %1 tem o bit set-user-ID ou set-group-ID (setuid/setgid), que uma escrita nele apagaria, por isso não é escrito."}}},
    {"Romana", {{ownTxtFileSetIdBits, u"Fișierul %1 are bitul set-user-ID sau set-group-ID (setuid/setgid), pe care o scriere în el l-ar șterge, deci nu este scris."}}},
    {"Russian", {{ownTxtFileSetIdBits, u"У файла %1 установлен бит set-user-ID или set-group-ID (setuid/setgid), который запись в него сбросила бы, поэтому он не записывается."}}},
    {"Slovak", {{ownTxtFileSetIdBits, u"Súbor %1 má nastavený bit set-user-ID alebo set-group-ID (setuid/setgid), ktorý by zápis doň vymazal, preto sa nezapisuje."}}},
    {"Slovenian", {{ownTxtFileSetIdBits, u"Datoteka %1 ima nastavljen bit set-user-ID ali set-group-ID (setuid/setgid), ki bi ga pisanje vanjo izbrisalo, zato se ne piše."}}},
    {"Spanish", {{ownTxtFileSetIdBits, u"El archivo %1 tiene el bit set-user-ID o set-group-ID (setuid/setgid), que una escritura en él borraría, así que no se escribe."}}},
    {"Swedish", {{ownTxtFileSetIdBits, u"Filen %1 har set-user-ID- eller set-group-ID-biten satt (setuid/setgid), som en skrivning i den skulle ta bort, så den skrivs inte."}}},
    {"Turkish", {{ownTxtFileSetIdBits, u"%1 dosyasında set-user-ID veya set-group-ID biti (setuid/setgid) var; içine yazmak bu biti silerdi, bu yüzden yazılmaz."}}},
    {"Ukrainian", {{ownTxtFileSetIdBits, u"У файлу %1 встановлено біт set-user-ID або set-group-ID (setuid/setgid), який запис у нього скинув би, тому він не записується."}}},
    {"Chinese", {{ownTxtFileSetIdBits, u"文件 %1 设有 set-user-ID 或 set-group-ID 位（setuid/setgid），写入该文件会清除此位，因此不写入。"}}},
};

} // namespace

// Built from the two tables at static initialisation. The template takes both as non-type
// arguments, so both need static storage, which these namespace-scope constexpr arrays have.
const OwnTextGroup kOwnTextsSetId = makeOwnTextGroup<kSetIdSlots, kSetIdRows>();
