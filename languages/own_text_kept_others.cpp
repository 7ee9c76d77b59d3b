/*
 * Defines the storage for the one text that names kept demands this start leaves alone, and binds
 * that buffer to its translations. A slot table pairs the text's name with its buffer. A row table
 * gives each of 30 languages a text for that buffer. makeOwnTextGroup takes both tables as
 * template arguments and builds kOwnTextsKeptOthers, which, with the buffer, is all that this file
 * makes visible to other files. Each translation ends with its colon, a line break and %1, so the
 * list of files starts on a line of its own.
 */
#include "languages/own_text_kept_others.h"

#include <iterator>

// Storage shared with every file that includes the header; it has external linkage to match the
// extern declaration there. As a namespace-scope array it starts zero-filled, and nothing in this
// file writes to it. The slot and row tables below only store its address beside the name and each
// translation. Any translation that is to land here whole has to fit in kTextSlotCapacity char16_t
// units.
char16_t ownTxtKeptDemandOthers[kTextSlotCapacity];

namespace {

// Pairs the text's name with the address of its buffer. The string spells the variable's
// identifier, and nothing here checks that the two agree, so a rename must change both. The table
// has one entry, so std::size gives 1 and each row below carries exactly one pair. Sitting in the
// anonymous namespace, these tables are local to this file, and other files reach them only
// through kOwnTextsKeptOthers.
constexpr OwnTextSlot kKeptOthersSlots[] = {
    {"ownTxtKeptDemandOthers", ownTxtKeptDemandOthers},
};

// One row per language, 30 in all, each holding a language name as a plain char string and one
// pair of buffer address and UTF-16 text. The row type takes its size from the slot table, so
// adding a slot changes what every row must hold, while a new language is just one more row.
// Chinese follows Ukrainian, so the rows are not alphabetical and nothing should rely on their
// order. Every text ends with its own script's colon (the French one after a space), then "\n%1",
// which puts the file list below the sentence.
constexpr OwnTextRow<std::size(kKeptOthersSlots)> kKeptOthersRows[] = {
    {"Afrikaans",
     {{ownTxtKeptDemandOthers, u"Hierdie bestellings is bewaar toe die program van buite af beëindig is, maar elkeen behoort aan 'n ander persoon of ander kan dit verander, dus word dit nie hier aangebied nie en bly dit soos dit is:\n%1"}}},
    {"Albanian",
     {{ownTxtKeptDemandOthers, u"Këto kërkesa u ruajtën kur programi u mbyll nga jashtë, por secila është e një personi tjetër ose mund të ndryshohet nga të tjerë, prandaj nuk ofrohet këtu dhe lihet siç është:\n%1"}}},
    {"Bulgarian",
     {{ownTxtKeptDemandOthers, u"Тези поръчки бяха запазени, когато програмата беше прекратена отвън, но всяка е на друг човек или други могат да я променят, затова не се предлага тук и остава непроменена:\n%1"}}},
    {"Croatian",
     {{ownTxtKeptDemandOthers, u"Ove su narudžbe sačuvane kada je program zatvoren izvana, ali svaka pripada drugoj osobi ili je drugi mogu mijenjati, pa se ovdje ne nudi i ostaje kakva jest:\n%1"}}},
    {"Czech",
     {{ownTxtKeptDemandOthers, u"Tyto zakázky byly uchovány, když byl program ukončen zvenčí, ale každá patří jiné osobě nebo ji mohou měnit jiní, proto se zde nenabízí a zůstává, jak je:\n%1"}}},
    {"Danish",
     {{ownTxtKeptDemandOthers, u"Disse ordrer blev bevaret, da programmet blev afsluttet udefra, men hver af dem tilhører en anden person eller kan ændres af andre, så den tilbydes ikke her og bliver, som den er:\n%1"}}},
    {"Dutch",
     {{ownTxtKeptDemandOthers, u"Deze zaaglijsten zijn bewaard toen het programma van buitenaf werd beëindigd, maar elk ervan is van iemand anders of kan door anderen worden gewijzigd, dus wordt het hier niet aangeboden en blijft het zoals het is:\n%1"}}},
    {"English",
     {{ownTxtKeptDemandOthers, u"These demands were kept when the program was ended from outside, but each is another person's or others may change it, so it is not offered here and is left as it is:\n%1"}}},
    {"Estonian",
     {{ownTxtKeptDemandOthers, u"Need tellimused säilitati, kui programm lõpetati väljastpoolt, kuid iga neist kuulub teisele inimesele või saavad teised seda muuta, seega seda siin ei pakuta ja see jääb nii, nagu on:\n%1"}}},
    {"Finnish",
     {{ownTxtKeptDemandOthers, u"Nämä tilaukset säilytettiin, kun ohjelma lopetettiin ulkopuolelta, mutta kukin niistä kuuluu toiselle henkilölle tai muut voivat muuttaa sitä, joten sitä ei tarjota tässä ja se jätetään ennalleen:\n%1"}}},
    {"French",
     {{ownTxtKeptDemandOthers, u"Ces débits ont été conservés lorsque le programme a été arrêté de l'extérieur, mais chacun appartient à une autre personne ou peut être modifié par d'autres : il n'est donc pas proposé ici et reste tel quel :\n%1"}}},
    {"German",
     {{ownTxtKeptDemandOthers, u"Diese Bedarfe wurden aufbewahrt, als das Programm von außen beendet wurde, doch jeder gehört einer anderen Person oder kann von anderen geändert werden. Er wird daher hier nicht angeboten und bleibt, wie er ist:\n%1"}}},
    {"Greek",
     {{ownTxtKeptDemandOthers, u"Αυτές οι παραγγελίες φυλάχτηκαν όταν το πρόγραμμα τερματίστηκε από έξω, αλλά καθεμία ανήκει σε άλλο πρόσωπο ή μπορούν να την αλλάξουν άλλοι, γι' αυτό δεν προσφέρεται εδώ και μένει όπως είναι:\n%1"}}},
    {"Hungarian",
     {{ownTxtKeptDemandOthers, u"Ezeket a rendeléseket a program kívülről történt leállításakor őrizte meg, de mindegyik egy másik személyé, vagy mások is módosíthatják, ezért itt nem ajánlja fel, és változatlanul hagyja őket:\n%1"}}},
    {"Indonesian",
     {{ownTxtKeptDemandOthers, u"Pesanan ini disimpan saat program diakhiri dari luar, tetapi masing-masing milik orang lain atau dapat diubah oleh orang lain, sehingga tidak ditawarkan di sini dan dibiarkan apa adanya:\n%1"}}},
    {"Italian",
     {{ownTxtKeptDemandOthers, u"Queste distinte sono state conservate quando il programma è stato chiuso dall'esterno, ma ciascuna appartiene a un'altra persona o può essere modificata da altri, quindi non viene proposta qui e resta com'è:\n%1"}}},
    {"Latvian",
     {{ownTxtKeptDemandOthers, u"Šie pasūtījumi tika saglabāti, kad programma tika pārtraukta no ārpuses, taču katrs pieder citai personai vai citi to var mainīt, tāpēc šeit tas netiek piedāvāts un paliek, kāds ir:\n%1"}}},
    {"Lithuanian",
     {{ownTxtKeptDemandOthers, u"Šie užsakymai buvo išsaugoti, kai programa buvo nutraukta iš išorės, tačiau kiekvienas priklauso kitam asmeniui arba kiti gali jį keisti, todėl čia jis nesiūlomas ir paliekamas toks, koks yra:\n%1"}}},
    {"Norwegian",
     {{ownTxtKeptDemandOthers, u"Disse bestillingene ble bevart da programmet ble avsluttet utenfra, men hver av dem tilhører en annen person eller kan endres av andre, så den tilbys ikke her og blir liggende som den er:\n%1"}}},
    {"Polish",
     {{ownTxtKeptDemandOthers, u"Te zamówienia zostały zachowane, gdy program zakończono z zewnątrz, ale każde należy do innej osoby lub inni mogą je zmieniać, dlatego nie jest tu proponowane i pozostaje bez zmian:\n%1"}}},
    {"Portuguese",
     {{ownTxtKeptDemandOthers, u"Estes pedidos foram conservados quando o programa foi terminado de fora, mas cada um pertence a outra pessoa ou pode ser alterado por outros, por isso não é oferecido aqui e fica como está:\n%1"}}},
    {"Romana",
     {{ownTxtKeptDemandOthers, u"Aceste comenzi au fost păstrate când programul a fost închis din exterior, dar fiecare aparține altei persoane sau poate fi modificată de alții, așa că nu este oferită aici și rămâne așa cum este:\n%1"}}},
    {"Russian",
     {{ownTxtKeptDemandOthers, u"Эти заказы были сохранены, когда программа была завершена извне, но каждый принадлежит другому человеку или может быть изменён другими, поэтому здесь он не предлагается и остаётся как есть:\n%1"}}},
    {"Slovak",
     {{ownTxtKeptDemandOthers, u"Tieto zákazky boli uchované, keď bol program ukončený zvonka, ale každá patrí inej osobe alebo ju môžu meniť iní, preto sa tu neponúka a zostáva, ako je:\n%1"}}},
    {"Slovenian",
     {{ownTxtKeptDemandOthers, u"Ta naročila so bila ohranjena, ko je bil program končan od zunaj, vendar vsako pripada drugi osebi ali ga lahko spreminjajo drugi, zato tu ni ponujeno in ostane, kakršno je:\n%1"}}},
    {"Spanish",
     {{ownTxtKeptDemandOthers, u"Estos pedidos se conservaron cuando el programa se cerró desde fuera, pero cada uno pertenece a otra persona o pueden cambiarlo otros, así que no se ofrece aquí y se deja como está:\n%1"}}},
    {"Swedish",
     {{ownTxtKeptDemandOthers, u"Dessa beställningar bevarades när programmet avslutades utifrån, men var och en tillhör en annan person eller kan ändras av andra, så den erbjuds inte här och lämnas som den är:\n%1"}}},
    {"Turkish",
     {{ownTxtKeptDemandOthers, u"Bu siparişler program dışarıdan sonlandırıldığında saklandı, ancak her biri başka bir kişiye ait ya da başkaları tarafından değiştirilebilir; bu yüzden burada önerilmez ve olduğu gibi bırakılır:\n%1"}}},
    {"Ukrainian",
     {{ownTxtKeptDemandOthers, u"Ці замовлення було збережено, коли програму завершили ззовні, але кожне належить іншій особі або його можуть змінювати інші, тому тут воно не пропонується й лишається як є:\n%1"}}},
    {"Chinese",
     {{ownTxtKeptDemandOthers, u"这些需求是在程序被从外部结束时保留的，但每一个都属于他人，或可被他人更改，因此此处不提供，并保持原样：\n%1"}}},
};

} // namespace

// Built from the slot and row tables, which are passed as template arguments; that needs objects
// with static storage duration, and both tables have it. Since the tables sit in the anonymous
// namespace, this object is the only way other files reach the translations. Its name must match
// the extern declaration in the header.
const OwnTextGroup kOwnTextsKeptOthers = makeOwnTextGroup<kKeptOthersSlots, kKeptOthersRows>();
