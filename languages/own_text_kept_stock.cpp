/*
 * Defines the four texts that report a changed stock which could not be saved into its own file
 * when the program was ended from outside, and binds them to 30 translations. ownTxtKeptStockNamed
 * is the main message with four placeholders. The three Why texts each read as one reason the save
 * failed, in the form of the %3 line that the main message leaves between the stock's file and the
 * kept copy. A four-entry slot table pairs each text's name with its buffer, and a row table lists
 * four pairs per language in the same order. makeOwnTextGroup builds kOwnTextsKeptStock from both.
 */
#include "languages/own_text_kept_stock.h"

#include <iterator>

char16_t ownTxtKeptStockNamed[kTextSlotCapacity];
// The only one of the four texts with no placeholder. It names two causes in one sentence: a save
// by someone else since this window read the file, or another window saving it. The reader is
// therefore not told which of the two happened.
char16_t ownTxtKeptStockWhyChanged[kTextSlotCapacity];
// %1 is set inside quotation marks that belong to each translation and follow that language's
// style: straight quotes in English, „“ in German, « » in French and «» in Russian, “” in Chinese.
// The value for %1 should therefore come without quotes of its own, or two pairs will show.
// Finnish, Latvian and Romanian also set a word beside the quoted %1, so %1 is read as the name of
// something unfinished, not as a whole clause.
char16_t ownTxtKeptStockWhyHeld[kTextSlotCapacity];
// Each translation is two adjacent literals that the compiler joins, the first ending in \n, so %1
// stands alone on the second line under a one-line sentence. A detail of several lines therefore
// does not run into that sentence. The sentence's subject (the pronoun "It" in English) has no
// noun of its own in this text, so the text relies on what is shown before it to say which file
// could not be written.
char16_t ownTxtKeptStockWhyNotWritten[kTextSlotCapacity];

namespace {

// Four entries, so std::size gives 4 and each row below must supply four pairs. Each name string
// spells its variable's identifier, and nothing here checks that they agree, so a rename changes
// both. Every row lists its pairs in the same order as this table, Named first and WhyNotWritten
// last, which keeps each row easy to check against the table. These tables sit in the anonymous
// namespace, so they are local to this file.
constexpr OwnTextSlot kKeptStockSlots[] = {
    {"ownTxtKeptStockNamed", ownTxtKeptStockNamed},
    {"ownTxtKeptStockWhyChanged", ownTxtKeptStockWhyChanged},
    {"ownTxtKeptStockWhyHeld", ownTxtKeptStockWhyHeld},
    {"ownTxtKeptStockWhyNotWritten", ownTxtKeptStockWhyNotWritten},
};

// 30 languages, each named by a plain char string while the texts are UTF-16 literals. In the
// multi-line texts, adjacent u"" literals join into one, each but the last ending in \n, so every
// file placeholder keeps a line of its own. Chinese follows Ukrainian, so the rows are not
// alphabetical and nothing should rely on their order. A new language is one more row with all
// four pairs. ownTxtKeptStockNamed is the longest text in every row, so it is the one to measure
// against kTextSlotCapacity.
constexpr OwnTextRow<std::size(kKeptStockSlots)> kKeptStockRows[] = {
    {"Afrikaans",
     {{ownTxtKeptStockNamed, u"Die program is van buite af beëindig (die sessie het geëindig of sy terminaal is gesluit) terwyl die voorraad sedert sy laaste stoor verander is. Dit kon nie in sy lêer gestoor word nie:\n"
      u"%2\n"
      u"%3\n"
      u"Die voorraad, soos getik, is in 'n eie lêer bewaar:\n"
      u"%1\n"
      u"Om dit terug te kry, kies %4 en gee die volle pad van daardie lêer (sy vouer is versteek)."},
      {ownTxtKeptStockWhyChanged, u"Iemand anders het daardie lêer gestoor sedert hierdie venster dit gelees het, of 'n ander venster was besig om dit te stoor."},
      {ownTxtKeptStockWhyHeld, u"Die rekord van 'n onvoltooide \"%1\" hou daardie lêer vas."},
      {ownTxtKeptStockWhyNotWritten, u"Dit kon nie geskryf word nie:\n"
      u"%1"}}},
    {"Albanian",
     {{ownTxtKeptStockNamed, u"Programi u mbyll nga jashtë (seanca përfundoi ose terminali i tij u mbyll) ndërsa magazina ishte ndryshuar që nga ruajtja e fundit. Ajo nuk mund të ruhej në skedarin e saj:\n"
      u"%2\n"
      u"%3\n"
      u"Magazina, siç u shtyp, u ruajt në një skedar më vete:\n"
      u"%1\n"
      u"Për ta marrë përsëri, zgjidhni %4 dhe jepni shtegun e plotë të atij skedari (dosja e tij është e fshehur)."},
      {ownTxtKeptStockWhyChanged, u"Dikush tjetër e ruajti atë skedar pasi kjo dritare e lexoi, ose një dritare tjetër po e ruante."},
      {ownTxtKeptStockWhyHeld, u"Regjistri i një \"%1\" të papërfunduar e mban atë skedar."},
      {ownTxtKeptStockWhyNotWritten, u"Nuk mund të shkruhej:\n"
      u"%1"}}},
    {"Bulgarian",
     {{ownTxtKeptStockNamed, u"Програмата беше прекратена отвън (сесията приключи или терминалът ѝ беше затворен), докато складът имаше промени след последното си записване. Той не можа да бъде записан в своя файл:\n"
      u"%2\n"
      u"%3\n"
      u"Складът, както е въведен, е запазен в отделен файл:\n"
      u"%1\n"
      u"За да го върнете, изберете %4 и въведете пълния път до този файл (папката му е скрита)."},
      {ownTxtKeptStockWhyChanged, u"Някой друг е записал този файл, след като този прозорец го е прочел, или друг прозорец го е записвал."},
      {ownTxtKeptStockWhyHeld, u"Записът на незавършено „%1“ държи този файл."},
      {ownTxtKeptStockWhyNotWritten, u"Не можа да бъде записан:\n"
      u"%1"}}},
    {"Croatian",
     {{ownTxtKeptStockNamed, u"Program je zatvoren izvana (sesija je završila ili je njegov terminal zatvoren) dok je skladište imalo promjene od zadnjeg spremanja. Nije ga bilo moguće spremiti u njegovu datoteku:\n"
      u"%2\n"
      u"%3\n"
      u"Skladište, kako je upisano, sačuvano je u zasebnoj datoteci:\n"
      u"%1\n"
      u"Da ga vratite, odaberite %4 i upišite punu putanju te datoteke (njezina je mapa skrivena)."},
      {ownTxtKeptStockWhyChanged, u"Netko drugi je spremio tu datoteku otkako ju je ovaj prozor pročitao, ili ju je spremao drugi prozor."},
      {ownTxtKeptStockWhyHeld, u"Zapis nedovršenog „%1” drži tu datoteku."},
      {ownTxtKeptStockWhyNotWritten, u"Nije ju bilo moguće zapisati:\n"
      u"%1"}}},
    {"Czech",
     {{ownTxtKeptStockNamed, u"Program byl ukončen zvenku (relace skončila nebo byl zavřen jeho terminál), když sklad měl změny od posledního uložení. Nešlo ho uložit do jeho souboru:\n"
      u"%2\n"
      u"%3\n"
      u"Sklad, jak byl zapsán, byl uchován v samostatném souboru:\n"
      u"%1\n"
      u"Chcete-li ho vrátit, zvolte %4 a zadejte úplnou cestu k tomuto souboru (jeho složka je skrytá)."},
      {ownTxtKeptStockWhyChanged, u"Někdo jiný tento soubor uložil od chvíle, kdy ho toto okno načetlo, nebo ho ukládalo jiné okno."},
      {ownTxtKeptStockWhyHeld, u"Záznam nedokončeného „%1“ drží tento soubor."},
      {ownTxtKeptStockWhyNotWritten, u"Nešlo ho zapsat:\n"
      u"%1"}}},
    {"Danish",
     {{ownTxtKeptStockNamed, u"Programmet blev afsluttet udefra (sessionen sluttede, eller dets terminal blev lukket), mens lageret var ændret siden sidst, det blev gemt. Det kunne ikke gemmes i sin fil:\n"
      u"%2\n"
      u"%3\n"
      u"Lageret, som det blev indtastet, blev bevaret i en fil for sig:\n"
      u"%1\n"
      u"For at få det tilbage skal du vælge %4 og angive den fulde sti til filen (dens mappe er skjult)."},
      {ownTxtKeptStockWhyChanged, u"En anden har gemt filen, siden dette vindue læste den, eller et andet vindue var ved at gemme den."},
      {ownTxtKeptStockWhyHeld, u"Registreringen af en ufærdig \"%1\" holder filen."},
      {ownTxtKeptStockWhyNotWritten, u"Den kunne ikke skrives:\n"
      u"%1"}}},
    {"Dutch",
     {{ownTxtKeptStockNamed, u"Het programma is van buitenaf beëindigd (de sessie eindigde of de terminal werd gesloten) terwijl de voorraad sinds de laatste keer opslaan was gewijzigd. Die kon niet in het eigen bestand worden opgeslagen:\n"
      u"%2\n"
      u"%3\n"
      u"De voorraad, zoals getypt, is bewaard in een eigen bestand:\n"
      u"%1\n"
      u"Om hem terug te halen kiest u %4 en geeft u het volledige pad van dat bestand op (de map ervan is verborgen)."},
      {ownTxtKeptStockWhyChanged, u"Iemand anders heeft dat bestand opgeslagen sinds dit venster het las, of een ander venster was het aan het opslaan."},
      {ownTxtKeptStockWhyHeld, u"Het verslag van een onvoltooide \"%1\" houdt dat bestand vast."},
      {ownTxtKeptStockWhyNotWritten, u"Het kon niet worden geschreven:\n"
      u"%1"}}},
    {"English",
     {{ownTxtKeptStockNamed, u"The program was ended from outside (the session ended or its terminal closed) while the stock had changes since its last save. It could not be saved into its file:\n"
      u"%2\n"
      u"%3\n"
      u"The stock, as typed, was kept in a file of its own:\n"
      u"%1\n"
      u"To take it back, choose %4 and give that file's full path (its folder is hidden)."},
      {ownTxtKeptStockWhyChanged, u"Someone else saved that file since this window read it, or another window was saving it."},
      {ownTxtKeptStockWhyHeld, u"The record of an unfinished \"%1\" holds that file."},
      {ownTxtKeptStockWhyNotWritten, u"It could not be written:\n"
      u"%1"}}},
    {"Estonian",
     {{ownTxtKeptStockNamed, u"Programm lõpetati väljastpoolt (seanss lõppes või selle terminal suleti), kui laos oli muudatusi pärast viimast salvestamist. Seda ei saanud salvestada oma faili:\n"
      u"%2\n"
      u"%3\n"
      u"Ladu, nagu see sisestati, säilitati eraldi failis:\n"
      u"%1\n"
      u"Selle tagasi saamiseks valige %4 ja andke selle faili täielik tee (selle kaust on peidetud)."},
      {ownTxtKeptStockWhyChanged, u"Keegi teine salvestas selle faili pärast seda, kui see aken selle luges, või salvestas seda teine aken."},
      {ownTxtKeptStockWhyHeld, u"Lõpetamata „%1“ kirje hoiab seda faili."},
      {ownTxtKeptStockWhyNotWritten, u"Seda ei saanud kirjutada:\n"
      u"%1"}}},
    {"Finnish",
     {{ownTxtKeptStockNamed, u"Ohjelma lopetettiin ulkopuolelta (istunto päättyi tai sen pääte suljettiin), kun varastossa oli muutoksia edellisen tallennuksen jälkeen. Sitä ei voitu tallentaa omaan tiedostoonsa:\n"
      u"%2\n"
      u"%3\n"
      u"Varasto, sellaisena kuin se kirjoitettiin, säilytettiin omaan tiedostoonsa:\n"
      u"%1\n"
      u"Saat sen takaisin valitsemalla %4 ja antamalla tiedoston koko polun (sen kansio on piilotettu)."},
      {ownTxtKeptStockWhyChanged, u"Joku muu tallensi tiedoston sen jälkeen, kun tämä ikkuna luki sen, tai toinen ikkuna oli tallentamassa sitä."},
      {ownTxtKeptStockWhyHeld, u"Keskeneräisen ”%1” -toiminnon tietue pitää tiedostoa."},
      {ownTxtKeptStockWhyNotWritten, u"Sitä ei voitu kirjoittaa:\n"
      u"%1"}}},
    {"French",
     {{ownTxtKeptStockNamed, u"Le programme a été arrêté de l'extérieur (fin de la session ou fermeture de son terminal) alors que le stock avait été modifié depuis son dernier enregistrement. Il n'a pas pu être enregistré dans son fichier :\n"
      u"%2\n"
      u"%3\n"
      u"Le stock, tel que saisi, a été conservé dans un fichier à part :\n"
      u"%1\n"
      u"Pour le reprendre, choisissez %4 et indiquez le chemin complet de ce fichier (son dossier est caché)."},
      {ownTxtKeptStockWhyChanged, u"Quelqu'un d'autre a enregistré ce fichier depuis que cette fenêtre l'a lu, ou une autre fenêtre était en train de l'enregistrer."},
      {ownTxtKeptStockWhyHeld, u"Le registre d'un « %1 » inachevé retient ce fichier."},
      {ownTxtKeptStockWhyNotWritten, u"Il n'a pas pu être écrit :\n"
      u"%1"}}},
    {"German",
     {{ownTxtKeptStockNamed, u"Das Programm wurde von außen beendet (die Sitzung endete oder sein Terminal wurde geschlossen), während das Lager seit dem letzten Speichern geändert war. Es konnte nicht in seine Datei gespeichert werden:\n"
      u"%2\n"
      u"%3\n"
      u"Das Lager, wie eingegeben, wurde in einer eigenen Datei aufbewahrt:\n"
      u"%1\n"
      u"Um es zurückzuholen, wählen Sie %4 und geben Sie den vollständigen Pfad dieser Datei an (ihr Ordner ist verborgen)."},
      {ownTxtKeptStockWhyChanged, u"Jemand anderes hat diese Datei gespeichert, seit dieses Fenster sie gelesen hat, oder ein anderes Fenster war dabei, sie zu speichern."},
      {ownTxtKeptStockWhyHeld, u"Die Aufzeichnung eines nicht abgeschlossenen „%1“ hält diese Datei."},
      {ownTxtKeptStockWhyNotWritten, u"Sie konnte nicht geschrieben werden:\n"
      u"%1"}}},
    {"Greek",
     {{ownTxtKeptStockNamed, u"Το πρόγραμμα τερματίστηκε εξωτερικά (η συνεδρία έληξε ή το τερματικό του έκλεισε) ενώ το απόθεμα είχε αλλαγές από την τελευταία αποθήκευση. Δεν ήταν δυνατό να αποθηκευτεί στο αρχείο του:\n"
      u"%2\n"
      u"%3\n"
      u"Το απόθεμα, όπως πληκτρολογήθηκε, φυλάχτηκε σε δικό του αρχείο:\n"
      u"%1\n"
      u"Για να το πάρετε πίσω, επιλέξτε %4 και δώστε την πλήρη διαδρομή αυτού του αρχείου (ο φάκελός του είναι κρυφός)."},
      {ownTxtKeptStockWhyChanged, u"Κάποιος άλλος αποθήκευσε αυτό το αρχείο αφού το διάβασε αυτό το παράθυρο, ή ένα άλλο παράθυρο το αποθήκευε."},
      {ownTxtKeptStockWhyHeld, u"Η καταγραφή ενός ημιτελούς «%1» κρατά αυτό το αρχείο."},
      {ownTxtKeptStockWhyNotWritten, u"Δεν ήταν δυνατό να γραφτεί:\n"
      u"%1"}}},
    {"Hungarian",
     {{ownTxtKeptStockNamed, u"A programot kívülről állították le (a munkamenet véget ért, vagy a terminálját bezárták), miközben a készlet a legutóbbi mentés óta megváltozott. Nem lehetett a saját fájljába menteni:\n"
      u"%2\n"
      u"%3\n"
      u"A készlet, ahogy begépelték, egy külön fájlban megőrződött:\n"
      u"%1\n"
      u"A visszatöltéshez válassza ezt: %4, és adja meg a fájl teljes útvonalát (a mappája rejtett)."},
      {ownTxtKeptStockWhyChanged, u"Valaki más elmentette ezt a fájlt, mióta ez az ablak beolvasta, vagy egy másik ablak éppen mentette."},
      {ownTxtKeptStockWhyHeld, u"Egy befejezetlen „%1” nyilvántartása fogja ezt a fájlt."},
      {ownTxtKeptStockWhyNotWritten, u"Nem lehetett kiírni:\n"
      u"%1"}}},
    {"Indonesian",
     {{ownTxtKeptStockNamed, u"Program dihentikan dari luar (sesi berakhir atau terminalnya ditutup) saat stok memiliki perubahan sejak terakhir disimpan. Stok itu tidak dapat disimpan ke berkasnya:\n"
      u"%2\n"
      u"%3\n"
      u"Stok, sebagaimana diketik, disimpan dalam berkas tersendiri:\n"
      u"%1\n"
      u"Untuk mengambilnya kembali, pilih %4 dan berikan jalur lengkap berkas itu (foldernya tersembunyi)."},
      {ownTxtKeptStockWhyChanged, u"Orang lain menyimpan berkas itu sejak jendela ini membacanya, atau jendela lain sedang menyimpannya."},
      {ownTxtKeptStockWhyHeld, u"Catatan \"%1\" yang belum selesai menahan berkas itu."},
      {ownTxtKeptStockWhyNotWritten, u"Berkas itu tidak dapat ditulis:\n"
      u"%1"}}},
    {"Italian",
     {{ownTxtKeptStockNamed, u"Il programma è stato chiuso dall'esterno (la sessione è terminata o il suo terminale è stato chiuso) mentre il magazzino aveva modifiche dall'ultimo salvataggio. Non è stato possibile salvarlo nel suo file:\n"
      u"%2\n"
      u"%3\n"
      u"Il magazzino, così come è stato digitato, è stato conservato in un file a parte:\n"
      u"%1\n"
      u"Per riaverlo, scegliete %4 e indicate il percorso completo di quel file (la sua cartella è nascosta)."},
      {ownTxtKeptStockWhyChanged, u"Qualcun altro ha salvato quel file da quando questa finestra l'ha letto, oppure un'altra finestra lo stava salvando."},
      {ownTxtKeptStockWhyHeld, u"Il registro di un «%1» non completato trattiene quel file."},
      {ownTxtKeptStockWhyNotWritten, u"Non è stato possibile scriverlo:\n"
      u"%1"}}},
    {"Latvian",
     {{ownTxtKeptStockNamed, u"Programma tika apturēta no ārpuses (sesija beidzās vai tās terminālis tika aizvērts), kamēr noliktavā bija izmaiņas kopš pēdējās saglabāšanas. To nevarēja saglabāt tās failā:\n"
      u"%2\n"
      u"%3\n"
      u"Noliktava, kā tā tika ievadīta, saglabāta atsevišķā failā:\n"
      u"%1\n"
      u"Lai to atgūtu, izvēlieties %4 un norādiet šī faila pilno ceļu (tā mape ir paslēpta)."},
      {ownTxtKeptStockWhyChanged, u"Kāds cits saglabāja šo failu pēc tam, kad šis logs to nolasīja, vai arī cits logs to saglabāja."},
      {ownTxtKeptStockWhyHeld, u"Nepabeigtas darbības „%1” ieraksts tur šo failu."},
      {ownTxtKeptStockWhyNotWritten, u"To nevarēja ierakstīt:\n"
      u"%1"}}},
    {"Lithuanian",
     {{ownTxtKeptStockNamed, u"Programa buvo nutraukta iš išorės (baigėsi seansas arba buvo uždarytas jos terminalas), kai sandėlyje buvo pakeitimų nuo paskutinio įrašymo. Jo nepavyko įrašyti į jo failą:\n"
      u"%2\n"
      u"%3\n"
      u"Sandėlis, koks buvo įvestas, išsaugotas atskirame faile:\n"
      u"%1\n"
      u"Norėdami jį susigrąžinti, pasirinkite %4 ir nurodykite visą to failo kelią (jo aplankas paslėptas)."},
      {ownTxtKeptStockWhyChanged, u"Kažkas kitas įrašė tą failą po to, kai šis langas jį perskaitė, arba kitas langas jį įrašinėjo."},
      {ownTxtKeptStockWhyHeld, u"Nebaigto „%1“ įrašas laiko tą failą."},
      {ownTxtKeptStockWhyNotWritten, u"Jo nepavyko įrašyti:\n"
      u"%1"}}},
    {"Norwegian",
     {{ownTxtKeptStockNamed, u"Programmet ble avsluttet utenfra (økten ble avsluttet eller terminalen ble lukket) mens lageret hadde endringer siden det sist ble lagret. Det kunne ikke lagres i sin fil:\n"
      u"%2\n"
      u"%3\n"
      u"Lageret, slik det ble skrevet inn, ble tatt vare på i en egen fil:\n"
      u"%1\n"
      u"For å få det tilbake velger du %4 og oppgir hele banen til filen (mappen er skjult)."},
      {ownTxtKeptStockWhyChanged, u"Noen andre lagret filen etter at dette vinduet leste den, eller et annet vindu holdt på å lagre den."},
      {ownTxtKeptStockWhyHeld, u"Registreringen av en uferdig «%1» holder filen."},
      {ownTxtKeptStockWhyNotWritten, u"Den kunne ikke skrives:\n"
      u"%1"}}},
    {"Polish",
     {{ownTxtKeptStockNamed, u"Program został zamknięty z zewnątrz (sesja się skończyła lub zamknięto jego terminal), gdy magazyn miał zmiany od ostatniego zapisu. Nie można było zapisać go w jego pliku:\n"
      u"%2\n"
      u"%3\n"
      u"Magazyn, tak jak go wpisano, został zachowany w osobnym pliku:\n"
      u"%1\n"
      u"Aby go odzyskać, wybierz %4 i podaj pełną ścieżkę tego pliku (jego folder jest ukryty)."},
      {ownTxtKeptStockWhyChanged, u"Ktoś inny zapisał ten plik, odkąd to okno go odczytało, albo inne okno właśnie go zapisywało."},
      {ownTxtKeptStockWhyHeld, u"Ten plik jest zatrzymany przez dziennik niedokończonego „%1”."},
      {ownTxtKeptStockWhyNotWritten, u"Nie można było go zapisać:\n"
      u"%1"}}},
    {"Portuguese",
     {{ownTxtKeptStockNamed, u"O programa foi terminado de fora (a sessão terminou ou o seu terminal foi fechado) enquanto o estoque tinha alterações desde a última gravação. Não foi possível guardá-lo no seu ficheiro:\n"
      u"%2\n"
      u"%3\n"
      u"O estoque, tal como foi escrito, foi conservado num ficheiro à parte:\n"
      u"%1\n"
      u"Para o recuperar, escolha %4 e indique o caminho completo desse ficheiro (a sua pasta está oculta)."},
      {ownTxtKeptStockWhyChanged, u"Outra pessoa guardou esse ficheiro depois de esta janela o ler, ou outra janela estava a guardá-lo."},
      {ownTxtKeptStockWhyHeld, u"O registo de um \"%1\" por concluir retém esse ficheiro."},
      {ownTxtKeptStockWhyNotWritten, u"Não foi possível escrevê-lo:\n"
      u"%1"}}},
    {"Romana",
     {{ownTxtKeptStockNamed, u"Programul a fost oprit din afară (sesiunea s-a încheiat sau terminalul său a fost închis) în timp ce stocul avea modificări de la ultima salvare. Nu a putut fi salvat în fișierul său:\n"
      u"%2\n"
      u"%3\n"
      u"Stocul, așa cum a fost introdus, a fost păstrat într-un fișier separat:\n"
      u"%1\n"
      u"Ca să îl recuperați, alegeți %4 și dați calea completă a acelui fișier (dosarul său este ascuns)."},
      {ownTxtKeptStockWhyChanged, u"Altcineva a salvat acel fișier de când această fereastră l-a citit, sau o altă fereastră îl salva."},
      {ownTxtKeptStockWhyHeld, u"Înregistrarea unei operații „%1” neterminate ține acel fișier."},
      {ownTxtKeptStockWhyNotWritten, u"Nu a putut fi scris:\n"
      u"%1"}}},
    {"Russian",
     {{ownTxtKeptStockNamed, u"Программа была завершена извне (сеанс закончился или её терминал был закрыт), когда склад имел изменения после последнего сохранения. Его не удалось сохранить в его файл:\n"
      u"%2\n"
      u"%3\n"
      u"Склад в том виде, как он был введён, сохранён в отдельном файле:\n"
      u"%1\n"
      u"Чтобы вернуть его, выберите %4 и укажите полный путь к этому файлу (его папка скрыта)."},
      {ownTxtKeptStockWhyChanged, u"Кто-то другой сохранил этот файл после того, как это окно его прочитало, или другое окно его сохраняло."},
      {ownTxtKeptStockWhyHeld, u"Запись незавершённого «%1» удерживает этот файл."},
      {ownTxtKeptStockWhyNotWritten, u"Его не удалось записать:\n"
      u"%1"}}},
    {"Slovak",
     {{ownTxtKeptStockNamed, u"Program bol ukončený zvonka (relácia skončila alebo bol zatvorený jeho terminál), keď sklad mal zmeny od posledného uloženia. Nebolo ho možné uložiť do jeho súboru:\n"
      u"%2\n"
      u"%3\n"
      u"Sklad, ako bol zapísaný, bol uchovaný v samostatnom súbore:\n"
      u"%1\n"
      u"Ak ho chcete vrátiť, zvoľte %4 a zadajte úplnú cestu k tomuto súboru (jeho priečinok je skrytý)."},
      {ownTxtKeptStockWhyChanged, u"Niekto iný tento súbor uložil odvtedy, čo ho toto okno načítalo, alebo ho ukladalo iné okno."},
      {ownTxtKeptStockWhyHeld, u"Záznam nedokončeného „%1“ drží tento súbor."},
      {ownTxtKeptStockWhyNotWritten, u"Nebolo ho možné zapísať:\n"
      u"%1"}}},
    {"Slovenian",
     {{ownTxtKeptStockNamed, u"Program je bil končan od zunaj (seja se je končala ali pa je bil zaprt njegov terminal), ko je imela zaloga spremembe od zadnjega shranjevanja. Ni je bilo mogoče shraniti v njeno datoteko:\n"
      u"%2\n"
      u"%3\n"
      u"Zaloga, kot je bila vpisana, je ohranjena v posebni datoteki:\n"
      u"%1\n"
      u"Če jo želite dobiti nazaj, izberite %4 in vnesite celotno pot do te datoteke (njena mapa je skrita)."},
      {ownTxtKeptStockWhyChanged, u"Nekdo drug je shranil to datoteko, odkar jo je to okno prebralo, ali pa jo je shranjevalo drugo okno."},
      {ownTxtKeptStockWhyHeld, u"Zapis nedokončanega »%1« drži to datoteko."},
      {ownTxtKeptStockWhyNotWritten, u"Ni je bilo mogoče zapisati:\n"
      u"%1"}}},
    {"Spanish",
     {{ownTxtKeptStockNamed, u"El programa se cerró desde fuera (terminó la sesión o se cerró su terminal) mientras el almacén tenía cambios desde la última vez que se guardó. No se pudo guardar en su archivo:\n"
      u"%2\n"
      u"%3\n"
      u"El almacén, tal como se escribió, se conservó en un archivo aparte:\n"
      u"%1\n"
      u"Para recuperarlo, elija %4 e indique la ruta completa de ese archivo (su carpeta está oculta)."},
      {ownTxtKeptStockWhyChanged, u"Otra persona guardó ese archivo después de que esta ventana lo leyera, u otra ventana lo estaba guardando."},
      {ownTxtKeptStockWhyHeld, u"El registro de un «%1» sin terminar retiene ese archivo."},
      {ownTxtKeptStockWhyNotWritten, u"No se pudo escribir:\n"
      u"%1"}}},
    {"Swedish",
     {{ownTxtKeptStockNamed, u"Programmet avslutades utifrån (sessionen tog slut eller dess terminal stängdes) medan lagret hade ändringar sedan det senast sparades. Det kunde inte sparas i sin fil:\n"
      u"%2\n"
      u"%3\n"
      u"Lagret, så som det skrevs in, bevarades i en egen fil:\n"
      u"%1\n"
      u"För att få tillbaka det väljer du %4 och anger hela sökvägen till filen (dess mapp är dold)."},
      {ownTxtKeptStockWhyChanged, u"Någon annan sparade filen efter att det här fönstret läste den, eller ett annat fönster höll på att spara den."},
      {ownTxtKeptStockWhyHeld, u"Registreringen av en oavslutad ”%1” håller filen."},
      {ownTxtKeptStockWhyNotWritten, u"Den kunde inte skrivas:\n"
      u"%1"}}},
    {"Turkish",
     {{ownTxtKeptStockNamed, u"Program, stokta son kayıttan beri değişiklikler varken dışarıdan sonlandırıldı (oturum sona erdi veya terminali kapatıldı). Stok kendi dosyasına kaydedilemedi:\n"
      u"%2\n"
      u"%3\n"
      u"Stok, yazıldığı gibi, ayrı bir dosyada saklandı:\n"
      u"%1\n"
      u"Geri almak için %4 seçeneğini seçin ve o dosyanın tam yolunu verin (klasörü gizlidir)."},
      {ownTxtKeptStockWhyChanged, u"Bu pencere o dosyayı okuduktan sonra başka biri onu kaydetti ya da başka bir pencere onu kaydediyordu."},
      {ownTxtKeptStockWhyHeld, u"Tamamlanmamış bir \"%1\" kaydı o dosyayı tutuyor."},
      {ownTxtKeptStockWhyNotWritten, u"Yazılamadı:\n"
      u"%1"}}},
    {"Ukrainian",
     {{ownTxtKeptStockNamed, u"Програму було завершено ззовні (сеанс закінчився або її термінал закрили), коли склад мав зміни після останнього збереження. Його не вдалося зберегти в його файл:\n"
      u"%2\n"
      u"%3\n"
      u"Склад у тому вигляді, як його введено, збережено в окремому файлі:\n"
      u"%1\n"
      u"Щоб повернути його, виберіть %4 і вкажіть повний шлях до цього файлу (його тека прихована)."},
      {ownTxtKeptStockWhyChanged, u"Хтось інший зберіг цей файл після того, як це вікно його прочитало, або інше вікно його зберігало."},
      {ownTxtKeptStockWhyHeld, u"Запис незавершеного «%1» утримує цей файл."},
      {ownTxtKeptStockWhyNotWritten, u"Його не вдалося записати:\n"
      u"%1"}}},
    {"Chinese",
     {{ownTxtKeptStockNamed, u"程序被从外部结束（会话结束或其终端被关闭）时，库存自上次保存后有更改。它无法保存到其文件：\n"
      u"%2\n"
      u"%3\n"
      u"库存已按您输入的样子完整保留在一个单独的文件中：\n"
      u"%1\n"
      u"要取回它，请选择 %4 并输入该文件的完整路径（其文件夹是隐藏的）。"},
      {ownTxtKeptStockWhyChanged, u"自本窗口读取该文件以来，其他人保存了它，或另一个窗口正在保存它。"},
      {ownTxtKeptStockWhyHeld, u"一个未完成的“%1”的记录占用着该文件。"},
      {ownTxtKeptStockWhyNotWritten, u"无法写入：\n"
      u"%1"}}},
};

} // namespace

// Built by makeOwnTextGroup from the slot and row tables given as template arguments, which needs
// both to have static storage duration, as they do. The tables are in the anonymous namespace, so
// other files reach these four texts' translations only through this object and the buffers above.
// Its name must match the extern declaration in the header.
const OwnTextGroup kOwnTextsKeptStock = makeOwnTextGroup<kKeptStockSlots, kKeptStockRows>();
