/*
 * Supplies, in each language the program offers, the message for an interrupted Accept or Undo
 * Accept whose journal this start may not act on, because the journal or a file of its batch is
 * not the person's alone. The buffer is defined here and listed with its name in a slot table. The
 * row table gives each language's text, keyed by the buffer's address. makeOwnTextGroup checks
 * both tables while compiling and turns them into kOwnTextsForeignJournal, whose lookup returns a
 * language's text for a slot index: the text that gets copied into the buffer before the message
 * is shown.
 */
#include "languages/own_text_foreign_journal.h"

#include <iterator>

// The buffer that the chosen language's text is written into. Code that shows the message reads it
// through the extern declaration in the included header, so the two must agree in type or the
// build stops. As a namespace-scope array with no initializer it starts zero-filled, and it holds
// a text only once a language's text has been copied in. Its address is also the key that every
// row's entry must carry.
char16_t ownTxtAcceptJournalNotOwn[kTextSlotCapacity];

namespace {

// Lists the group's slots in the order every row must follow. The group's entries span this array,
// so a slot's position here is the index a lookup takes; with a single slot, that index is 0. The
// quoted name is the variable's identifier letter for letter. Being constexpr in an unnamed
// namespace, the table has internal linkage. It can still be bound to makeOwnTextGroup's reference
// template parameter, and it holds the buffer's address as a constant.
constexpr OwnTextSlot kForeignJournalSlots[] = {
    {"ownTxtAcceptJournalNotOwn", ownTxtAcceptJournalNotOwn},
};

// Each row holds one entry, because the row type is sized by the slot table: a row giving two
// texts fails to compile, and an empty brace leaves a null key and text that the group's check
// rejects. Language names are matched exactly, so "Romana" must be spelled as passed. Marks are
// replaced by number, not position: %1 the file, %2 the journal, %3 the stock file. A translation
// may place them as its grammar needs, as the Hungarian row puts %2 in parentheses. The build
// check ignores marks, so each translation must keep all three. The text ends without a line
// break, so whatever follows needs its own.
constexpr OwnTextRow<std::size(kForeignJournalSlots)> kForeignJournalRows[] = {
    {"Afrikaans",
     {{ownTxtAcceptJournalNotOwn, u"'n \"Aanvaar\" of \"Ontdoen aanvaarding\" is afgesny voordat dit klaar was, en sy rekord %2 kan nie gebruik word nie: %1 is nie net u s'n nie (dit behoort aan iemand anders of ander mag dit skryf). Hierdie begin het geen lêer verander nie en het die rekord en elke lêer wat dit noem gelaat soos hulle is; solank die rekord daar lê, word niks oor sy lêers gestoor nie.\nDie voorraad wat gewys word, is dié in %3 soos dit nou is."}}},
    {"Albanian",
     {{ownTxtAcceptJournalNotOwn, u"Një „Prano” ose „Zhbëj pranimin” u ndërpre para se të mbaronte, dhe shënimi i saj %2 nuk mund të përdoret: %1 nuk është vetëm juaji (i përket dikujt tjetër ose të tjerët mund të shkruajnë në të). Kjo nisje nuk ndryshoi asnjë skedar dhe e la shënimin dhe çdo skedar që ai përmend siç janë; sa kohë që shënimi ndodhet aty, asgjë nuk ruhet mbi skedarët e saj.\nMagazina që shfaqet është ajo në %3 siç është tani."}}},
    {"Bulgarian",
     {{ownTxtAcceptJournalNotOwn, u"„Приеми“ или „Отмени приемането“ беше прекъснато преди края и записът му %2 не може да се използва: %1 не е само ваш (принадлежи на друг или други могат да пишат в него). Това стартиране не промени нито един файл и остави записа и всеки файл, който той посочва, както са; докато записът стои там, нищо не се записва върху файловете му.\nПоказаният склад е този в %3 в сегашния му вид."}}},
    {"Croatian",
     {{ownTxtAcceptJournalNotOwn, u"„Prihvati” ili „Poništi prihvaćanje” prekinuto je prije kraja, a njegov zapis %2 ne može se upotrijebiti: %1 nije samo vaš (pripada nekom drugom ili drugi mogu pisati u njega). Ovo pokretanje nije promijenilo nijednu datoteku i ostavilo je zapis i svaku datoteku koju navodi kakvi jesu; dok zapis stoji ondje, ništa se ne sprema preko njegovih datoteka.\nPrikazana zaliha je ona u %3 kakva je sada."}}},
    {"Czech",
     {{ownTxtAcceptJournalNotOwn, u"„Přijmout“ nebo „Zrušit přijetí“ bylo přerušeno dříve, než skončilo, a jeho záznam %2 nelze použít: %1 nepatří jen vám (patří někomu jinému nebo do něj mohou zapisovat jiní). Tento start nezměnil žádný soubor a ponechal záznam i každý soubor, který uvádí, tak, jak jsou; dokud tam záznam leží, přes jeho soubory se nic neukládá.\nZobrazený sklad je ten v %3 v jeho nynějším stavu."}}},
    {"Danish",
     {{ownTxtAcceptJournalNotOwn, u"En \"Acceptér\" eller \"Fortryd accept\" blev afbrudt, før den var færdig, og dens optegnelse %2 kan ikke bruges: %1 er ikke kun din (den tilhører en anden, eller andre kan skrive i den). Denne start har ingen fil ændret og har ladet optegnelsen og hver fil, den nævner, være, som de er; så længe optegnelsen ligger der, gemmes intet over dens filer.\nDet viste lager er det i %3, som det er nu."}}},
    {"Dutch",
     {{ownTxtAcceptJournalNotOwn, u"Een \"Accepteren\" of \"Accepteren ongedaan maken\" werd afgebroken voordat het klaar was, en het verslag ervan, %2, kan niet worden gebruikt: %1 is niet alleen van u (het is van iemand anders of anderen mogen erin schrijven). Deze start heeft geen bestand gewijzigd en heeft het verslag en elk bestand dat het noemt gelaten zoals ze zijn; zolang het verslag daar ligt, wordt niets over zijn bestanden opgeslagen.\nDe getoonde voorraad is die in %3 zoals hij nu is."}}},
    {"English",
     {{ownTxtAcceptJournalNotOwn, u"An \"Accept\" or \"Undo Accept\" was cut off before it was finished, and its record %2 cannot be used: %1 is not yours alone (it belongs to someone else or others may write it). This start changed no file and left the record and every file it names as they are; while the record lies there, nothing is saved over its files.\nThe stock shown is the one in %3 as it is now."}}},
    {"Estonian",
     {{ownTxtAcceptJournalNotOwn, u"„Kinnita“ või „Võta kinnitus tagasi“ katkes enne lõppu ja selle kirjet %2 ei saa kasutada: %1 ei ole ainult Teie oma (see kuulub kellelegi teisele või teised võivad sinna kirjutada). See käivitus ei muutnud ühtki faili ning jättis kirje ja iga faili, mida see nimetab, nii, nagu need on; kuni kirje seal on, ei salvestata selle failide peale midagi.\nNäidatud ladu on see, mis praegu on failis %3."}}},
    {"Finnish",
     {{ownTxtAcceptJournalNotOwn, u"”Hyväksy” tai ”Kumoa hyväksyntä” keskeytyi ennen kuin se valmistui, eikä sen kirjanpitoa %2 voi käyttää: %1 ei ole vain sinun (se kuuluu jollekulle muulle tai muut voivat kirjoittaa siihen). Tämä käynnistys ei muuttanut yhtään tiedostoa ja jätti kirjanpidon ja jokaisen sen nimeämän tiedoston ennalleen; niin kauan kuin kirjanpito on paikallaan, sen tiedostojen päälle ei tallenneta mitään.\nNäytetty varasto on tiedoston %3 nykyinen sisältö."}}},
    {"French",
     {{ownTxtAcceptJournalNotOwn, u"Un « Accepter » ou « Annuler l'acceptation » a été interrompu avant la fin, et son relevé %2 ne peut pas servir : %1 n'est pas à vous seul (il appartient à quelqu'un d'autre ou d'autres peuvent y écrire). Ce démarrage n'a modifié aucun fichier et a laissé le relevé et chaque fichier qu'il nomme tels quels ; tant que le relevé est là, rien n'est enregistré sur ses fichiers.\nLe stock affiché est celui de %3 tel qu'il est maintenant."}}},
    {"German",
     {{ownTxtAcceptJournalNotOwn, u"Ein „Übernehmen“ oder „Übernahme rückgängig“ wurde abgebrochen, bevor es fertig war, und seine Aufzeichnung %2 kann nicht verwendet werden: %1 gehört nicht Ihnen allein (es gehört jemand anderem oder andere dürfen hineinschreiben). Dieser Start hat keine Datei geändert und die Aufzeichnung und jede Datei, die sie nennt, so gelassen, wie sie sind; solange die Aufzeichnung dort liegt, wird nichts über ihre Dateien gespeichert.\nDas angezeigte Lager ist das in %3 in seinem jetzigen Stand."}}},
    {"Greek",
     {{ownTxtAcceptJournalNotOwn, u"Μια «Αποδοχή» ή «Αναίρεση αποδοχής» διακόπηκε πριν τελειώσει, και η καταγραφή της %2 δεν μπορεί να χρησιμοποιηθεί: το %1 δεν είναι μόνο δικό σας (ανήκει σε άλλον ή άλλοι μπορούν να γράψουν σε αυτό). Αυτή η εκκίνηση δεν άλλαξε κανένα αρχείο και άφησε την καταγραφή και κάθε αρχείο που αναφέρει όπως είναι· όσο η καταγραφή βρίσκεται εκεί, τίποτα δεν αποθηκεύεται πάνω στα αρχεία της.\nΗ αποθήκη που εμφανίζεται είναι αυτή του %3 όπως είναι τώρα."}}},
    {"Hungarian",
     {{ownTxtAcceptJournalNotOwn, u"Egy „Elfogadás” vagy „Elfogadás visszavonása” befejezés előtt megszakadt, és a feljegyzése (%2) nem használható: %1 nem csak az Öné (másé, vagy mások is írhatják). Ez az indítás egyetlen fájlt sem módosított, és a feljegyzést meg minden fájlt, amelyet megnevez, úgy hagyta, ahogy vannak; amíg a feljegyzés ott van, a fájljaira semmi nem mentődik.\nA látható készlet a(z) %3 jelenlegi állapota."}}},
    {"Indonesian",
     {{ownTxtAcceptJournalNotOwn, u"\"Terima\" atau \"Urungkan Terima\" terputus sebelum selesai, dan catatannya %2 tidak dapat dipakai: %1 bukan milik Anda seorang (milik orang lain atau orang lain dapat menulisinya). Awal program ini tidak mengubah berkas apa pun dan membiarkan catatan itu serta setiap berkas yang disebutkannya apa adanya; selama catatan itu ada di sana, tidak ada yang disimpan di atas berkasnya.\nStok yang ditampilkan adalah yang ada di %3 seperti sekarang."}}},
    {"Italian",
     {{ownTxtAcceptJournalNotOwn, u"Un \"Accetta\" o \"Annulla accettazione\" è stato interrotto prima della fine, e la sua registrazione %2 non può essere usata: %1 non è solo vostro (appartiene a qualcun altro o altri possono scriverci). Questo avvio non ha modificato alcun file e ha lasciato la registrazione e ogni file che nomina come sono; finché la registrazione resta lì, nulla viene salvato sui suoi file.\nIl magazzino mostrato è quello in %3 com'è ora."}}},
    {"Latvian",
     {{ownTxtAcceptJournalNotOwn, u"“Pieņemt” vai “Atsaukt pieņemšanu” tika pārtraukts pirms beigām, un tā ierakstu %2 nevar izmantot: %1 nav tikai Jūsu (tas pieder citam vai citi drīkst tajā rakstīt). Šī palaišana nemainīja nevienu failu un atstāja ierakstu un katru tajā nosaukto failu, kā tie ir; kamēr ieraksts tur atrodas, pāri tā failiem nekas netiek saglabāts.\nParādītais krājums ir tas, kas pašreiz ir %3."}}},
    {"Lithuanian",
     {{ownTxtAcceptJournalNotOwn, u"„Priimti“ arba „Anuliuoti priėmimą“ buvo nutrauktas nepabaigus, ir jo įrašo %2 negalima naudoti: %1 nėra tik jūsų (jis priklauso kitam arba kiti gali į jį rašyti). Šis paleidimas nepakeitė jokio failo ir paliko įrašą bei kiekvieną jame nurodytą failą tokius, kokie yra; kol įrašas ten yra, ant jo failų niekas neįrašoma.\nRodomos atsargos yra tos, kurios dabar yra %3."}}},
    {"Norwegian",
     {{ownTxtAcceptJournalNotOwn, u"En «Godta» eller «Angre godkjenning» ble avbrutt før den var ferdig, og oppføringen av den, %2, kan ikke brukes: %1 er ikke bare din (den tilhører en annen, eller andre kan skrive i den). Denne oppstarten har ikke endret noen fil og har latt oppføringen og hver fil den nevner være som de er; så lenge oppføringen ligger der, lagres ingenting over filene dens.\nLageret som vises, er det i %3 slik det er nå."}}},
    {"Polish",
     {{ownTxtAcceptJournalNotOwn, u"„Akceptuj” lub „Cofnij akceptację” zostało przerwane przed końcem, a jego zapisu %2 nie można użyć: %1 nie należy wyłącznie do Pana/Pani (należy do kogoś innego albo inni mogą w nim pisać). To uruchomienie nie zmieniło żadnego pliku i pozostawiło zapis oraz każdy wymieniony w nim plik bez zmian; dopóki zapis tam leży, nic nie jest zapisywane na jego plikach.\nPokazany magazyn to ten w %3 w obecnym stanie."}}},
    {"Portuguese",
     {{ownTxtAcceptJournalNotOwn, u"Um \"Aceitar\" ou \"Desfazer aceitação\" foi interrompido antes de terminar, e o seu registo %2 não pode ser usado: %1 não é só seu (pertence a outra pessoa ou outros podem escrever nele). Este arranque não alterou nenhum ficheiro e deixou o registo e cada ficheiro que ele nomeia como estão; enquanto o registo lá estiver, nada é gravado sobre os seus ficheiros.\nO stock mostrado é o de %3 tal como está agora."}}},
    {"Romana",
     {{ownTxtAcceptJournalNotOwn, u"Un „Acceptă” sau „Anulează acceptarea” a fost întrerupt înainte de sfârșit, iar înregistrarea lui %2 nu poate fi folosită: %1 nu este doar al dumneavoastră (aparține altcuiva sau alții pot scrie în el). Această pornire nu a modificat niciun fișier și a lăsat înregistrarea și fiecare fișier pe care îl numește așa cum sunt; cât timp înregistrarea se află acolo, nimic nu se salvează peste fișierele ei.\nStocul afișat este cel din %3 așa cum este acum."}}},
    {"Russian",
     {{ownTxtAcceptJournalNotOwn, u"«Принять» или «Отменить принятие» было прервано до завершения, и его запись %2 нельзя использовать: %1 принадлежит не только вам (принадлежит другому или другие могут в него писать). Этот запуск не изменил ни одного файла и оставил запись и каждый названный в ней файл как есть; пока запись лежит там, поверх её файлов ничего не сохраняется.\nПоказанный склад — это склад из %3 в нынешнем виде."}}},
    {"Slovak",
     {{ownTxtAcceptJournalNotOwn, u"„Prijať“ alebo „Zrušiť prijatie“ sa prerušilo skôr, než skončilo, a jeho záznam %2 sa nedá použiť: %1 nepatrí len vám (patrí niekomu inému alebo doň môžu zapisovať iní). Tento štart nezmenil žiadny súbor a ponechal záznam aj každý súbor, ktorý uvádza, tak, ako sú; kým tam záznam leží, cez jeho súbory sa nič neukladá.\nZobrazený sklad je ten v %3 v jeho terajšom stave."}}},
    {"Slovenian",
     {{ownTxtAcceptJournalNotOwn, u"»Sprejmi« ali »Razveljavi sprejem« je bilo prekinjeno pred koncem in njegovega zapisa %2 ni mogoče uporabiti: %1 ni samo vaš (pripada nekomu drugemu ali drugi lahko pišejo vanj). Ta zagon ni spremenil nobene datoteke in je zapis ter vsako datoteko, ki jo navaja, pustil takšne, kakršni so; dokler je zapis tam, se čez njegove datoteke nič ne shrani.\nPrikazana zaloga je tista v %3, kakršna je zdaj."}}},
    {"Spanish",
     {{ownTxtAcceptJournalNotOwn, u"Un \"Aceptar\" o \"Deshacer aceptar\" se interrumpió antes de terminar, y su registro %2 no se puede usar: %1 no es solo suyo (pertenece a otra persona u otros pueden escribir en él). Este inicio no cambió ningún archivo y dejó el registro y cada archivo que nombra tal como están; mientras el registro siga ahí, no se guarda nada sobre sus archivos.\nEl stock mostrado es el de %3 tal como está ahora."}}},
    {"Swedish",
     {{ownTxtAcceptJournalNotOwn, u"Ett ”Godkänn” eller ”Ångra godkännande” avbröts innan det var klart, och anteckningen om det, %2, kan inte användas: %1 är inte bara din (den tillhör någon annan eller andra får skriva i den). Denna start har inte ändrat någon fil och har lämnat anteckningen och varje fil den nämner som de är; så länge anteckningen ligger där sparas inget över dess filer.\nLagret som visas är det i %3 som det är nu."}}},
    {"Turkish",
     {{ownTxtAcceptJournalNotOwn, u"Bir \"Onayla\" ya da \"Onayı geri al\" bitmeden yarıda kesildi ve kaydı (%2) kullanılamıyor: %1 yalnızca sizin değil (başkasına ait ya da başkaları ona yazabilir). Bu açılış hiçbir dosyayı değiştirmedi, kaydı ve kaydın adını verdiği her dosyayı olduğu gibi bıraktı; kayıt orada durdukça dosyalarının üzerine hiçbir şey kaydedilmez.\nGösterilen stok, %3 içindeki şimdiki haliyle stoktur."}}},
    {"Ukrainian",
     {{ownTxtAcceptJournalNotOwn, u"«Прийняти» або «Скасувати прийняття» було перервано до завершення, і його запис %2 не можна використати: %1 належить не лише вам (належить іншому або інші можуть у нього писати). Цей запуск не змінив жодного файлу й залишив запис і кожен названий у ньому файл як є; доки запис лежить там, поверх його файлів нічого не зберігається.\nПоказаний склад — це склад із %3 у теперішньому вигляді."}}},
    {"Chinese",
     {{ownTxtAcceptJournalNotOwn, u"一次“接受”或“撤消接受”在完成前被中断，但无法使用它的记录 %2：%1 不只属于您（属于他人，或他人可以写入）。本次启动没有更改任何文件，记录及其列出的每个文件都保持原样；只要该记录还在，就不会覆盖保存它的文件。\n显示的库存是 %3 中现在的内容。"}}},
};

} // namespace

// The static_asserts run while compiling. They require exactly kOwnTextLanguageCount rows, so
// adding a language here alone stops the build until every group gains it. They also require
// distinct language names and each slot's key at its index. The initializer is a constant
// expression, so the object is constant-initialized and ready before any dynamic initialization
// elsewhere reads it. Lookup walks the rows comparing names: text("English", 0) returns the
// English text above. A null name, an unknown name, or one differing only in case gives nullptr.
// The index must stay below entries.size(), here one.
const OwnTextGroup kOwnTextsForeignJournal = makeOwnTextGroup<kForeignJournalSlots, kForeignJournalRows>();
