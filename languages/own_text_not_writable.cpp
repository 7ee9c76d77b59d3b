/*
 * Builds the messages that tell a person why a file cannot be written, and what that means for the
 * demand, the stock or the settings. Six text buffers, one per message, are tied to their names by
 * kNotWritableSlots, and kNotWritableRows gives each buffer its wording in every listed language;
 * makeOwnTextGroup joins the two into kOwnTextsNotWritable. notWritableReason turns a platform
 * reason code into one sentence that names the file and, for a file of another user, its owner,
 * which ownerOf looks up through stat and the password database. The other three texts open with
 * %1 on a line of its own, where a whole sentence of that kind fits, and end in a yes/no question.
 */
#include "languages/own_text_not_writable.h"

#include "languages/own_text_file_details.h"
#include "platform/file_guard.h"
#include "platform/text.h"

#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// One sentence with a single placeholder: %1 is the file name, passed in by notWritableReason for
// the ReadOnly reason. Every translation must keep %1, since the caller fills nothing else.
char16_t ownTxtFileReadOnly[kTextSlotCapacity];
// %1 is the file and %2 its owner as ownerOf reports it: a login name, or the numeric user id
// where the system has no name for it. The wording has to read sensibly with either, and also with
// an empty %2 when stat on the file fails.
char16_t ownTxtFileOfOtherUser[kTextSlotCapacity];
// Filled with %1 only, for the ReadOnlyDrive reason; unlike the read-only text it blames the mount
// rather than the file's own marking.
char16_t ownTxtFileOnReadOnlyDrive[kTextSlotCapacity];
// %1 heads the text on a line of its own and is followed by two more lines: that nothing was
// saved, then a question about saving under another name. So %1 should be a full sentence, not a
// bare file name.
char16_t ownTxtDemandNotWritable[kTextSlotCapacity];
// %1 again opens the text as a full sentence; %2 is the number of rows the window shows for the
// stock, set in the text as "rows: %2" so any count reads correctly, including 0 or 1. The closing
// question is framed so that No keeps the window open.
char16_t ownTxtCloseStockNotWritable[kTextSlotCapacity];
// Takes only %1, the reason sentence; unlike the stock text there is no count, and the lost items
// (working folder, options, layout) are spelled out in the wording itself.
char16_t ownTxtCloseSettingsNotWritable[kTextSlotCapacity];

namespace {

// Pairs each buffer with the name it is known by in the text group, in a fixed order that every
// language row below repeats. The name strings match the variable names exactly, so a buffer can
// be found by its name; a new message needs an entry here, a buffer above and a text in every row.
constexpr OwnTextSlot kNotWritableSlots[] = {
    {"ownTxtFileReadOnly", ownTxtFileReadOnly},
    {"ownTxtFileOfOtherUser", ownTxtFileOfOtherUser},
    {"ownTxtFileOnReadOnlyDrive", ownTxtFileOnReadOnlyDrive},
    {"ownTxtDemandNotWritable", ownTxtDemandNotWritable},
    {"ownTxtCloseStockNotWritable", ownTxtCloseStockNotWritable},
    {"ownTxtCloseSettingsNotWritable", ownTxtCloseSettingsNotWritable},
};

// One row per language, each sized by the slot count (six) and listing the same six buffers in the
// slot order. Each translation must keep the placeholders of its English counterpart: %1 and %2
// may move within the sentence, as the Turkish and Chinese rows do, but neither may be dropped or
// renumbered, because the callers fill them by number. Line breaks (\n) separate the reason, the
// consequence and the question.
constexpr OwnTextRow<std::size(kNotWritableSlots)> kNotWritableRows[] = {
    {"Afrikaans",
     {{ownTxtFileReadOnly, u"Die lêer %1 is as leesalleen gemerk, dus mag dit nie geskryf word nie."},
      {ownTxtFileOfOtherUser, u"Die lêer %1 behoort aan %2 en mag nie deur u geskryf word nie."},
      {ownTxtFileOnReadOnlyDrive, u"Die lêer %1 lê op 'n skyf wat as leesalleen gekoppel is, dus mag dit nie geskryf word nie."},
      {ownTxtDemandNotWritable, u"%1\nNiks is gestoor nie, en die bestelling in die venster bly soos dit is.\nStoor dit nou onder 'n ander naam?"},
      {ownTxtCloseStockNotWritable, u"%1\nDus kan die voorraad nie daar gestoor word nie. As die venster nou sluit, gaan die voorraad soos hierdie venster dit wys (rye: %2) verlore.\nSluit die venster sonder om die voorraad te stoor? Nee gaan terug om die voorraad elders te stoor of die lêer skryfbaar te laat maak."},
      {ownTxtCloseSettingsNotWritable, u"%1\nDus kan die instellings nie gestoor word nie. As die venster nou sluit, gaan die instellings van hierdie sessie verlore (die werkmap, die opsies, die uitleg van die venster).\nSluit die venster sonder om die instellings te stoor? Nee gaan terug om eers die lêer skryfbaar te laat maak."}}},
    {"Albanian",
     {{ownTxtFileReadOnly, u"Skedari %1 është shënuar vetëm për lexim, prandaj nuk mund të shkruhet."},
      {ownTxtFileOfOtherUser, u"Skedari %1 i përket %2 dhe nuk mund të shkruhet nga ju."},
      {ownTxtFileOnReadOnlyDrive, u"Skedari %1 ndodhet në një disk të montuar vetëm për lexim, prandaj nuk mund të shkruhet."},
      {ownTxtDemandNotWritable, u"%1\nAsgjë nuk u ruajt, dhe kërkesa në dritare mbetet siç është.\nTa ruaj tani me një emër tjetër?"},
      {ownTxtCloseStockNotWritable, u"%1\nPrandaj magazina nuk mund të ruhet atje. Nëse dritarja mbyllet tani, humbet magazina siç e shfaq kjo dritare (rreshta: %2).\nTa mbyll dritaren pa ruajtur magazinën? Jo ju kthen pas, për ta ruajtur magazinën diku tjetër ose për ta bërë skedarin të shkrueshëm."},
      {ownTxtCloseSettingsNotWritable, u"%1\nPrandaj cilësimet nuk mund të ruhen. Nëse dritarja mbyllet tani, humbin cilësimet e kësaj seance (dosja e punës, opsionet, pamja e dritares).\nTa mbyll dritaren pa ruajtur cilësimet? Jo ju kthen pas, për ta bërë fillimisht skedarin të shkrueshëm."}}},
    {"Bulgarian",
     {{ownTxtFileReadOnly, u"Файлът %1 е отбелязан само за четене, затова не може да се записва."},
      {ownTxtFileOfOtherUser, u"Файлът %1 принадлежи на %2 и не може да се записва от вас."},
      {ownTxtFileOnReadOnlyDrive, u"Файлът %1 е на устройство, монтирано само за четене, затова не може да се записва."},
      {ownTxtDemandNotWritable, u"%1\nНищо не е записано, а поръчката в прозореца остава каквато е.\nДа се запише ли сега под друго име?"},
      {ownTxtCloseStockNotWritable, u"%1\nЗатова складът не може да се запише там. Ако прозорецът се затвори сега, складът, както го показва този прозорец (редове: %2), се губи.\nДа се затвори ли прозорецът, без да се запише складът? „Не“ връща назад, за да запишете склада другаде или файлът да стане записваем."},
      {ownTxtCloseSettingsNotWritable, u"%1\nЗатова настройките не могат да се запишат. Ако прозорецът се затвори сега, настройките от тази сесия се губят (работната папка, опциите, подредбата на прозореца).\nДа се затвори ли прозорецът, без да се запишат настройките? „Не“ връща назад, за да стане първо файлът записваем."}}},
    {"Croatian",
     {{ownTxtFileReadOnly, u"Datoteka %1 označena je samo za čitanje, pa se ne smije zapisivati."},
      {ownTxtFileOfOtherUser, u"Datoteka %1 pripada korisniku %2 i ne smijete je zapisivati."},
      {ownTxtFileOnReadOnlyDrive, u"Datoteka %1 nalazi se na disku montiranom samo za čitanje, pa se ne smije zapisivati."},
      {ownTxtDemandNotWritable, u"%1\nNišta nije spremljeno, a narudžba u prozoru ostaje kakva jest.\nSpremiti je sada pod drugim imenom?"},
      {ownTxtCloseStockNotWritable, u"%1\nZato se zaliha ondje ne može spremiti. Zatvori li se prozor sada, gubi se zaliha kako je prikazuje ovaj prozor (redaka: %2).\nZatvoriti prozor bez spremanja zalihe? Ne vraća natrag, da spremite zalihu drugdje ili da datoteka postane zapisiva."},
      {ownTxtCloseSettingsNotWritable, u"%1\nZato se postavke ne mogu spremiti. Zatvori li se prozor sada, gube se postavke ove sesije (radna mapa, mogućnosti, raspored prozora).\nZatvoriti prozor bez spremanja postavki? Ne vraća natrag, da najprije datoteka postane zapisiva."}}},
    {"Czech",
     {{ownTxtFileReadOnly, u"Soubor %1 je označen jen pro čtení, takže do něj nelze zapisovat."},
      {ownTxtFileOfOtherUser, u"Soubor %1 patří uživateli %2 a vy do něj zapisovat nesmíte."},
      {ownTxtFileOnReadOnlyDrive, u"Soubor %1 leží na disku připojeném jen pro čtení, takže do něj nelze zapisovat."},
      {ownTxtDemandNotWritable, u"%1\nNic nebylo uloženo a zakázka v okně zůstává, jak je.\nUložit ji nyní pod jiným jménem?"},
      {ownTxtCloseStockNotWritable, u"%1\nSklad tam proto nelze uložit. Zavře-li se okno nyní, sklad tak, jak jej toto okno zobrazuje (řádků: %2), se ztratí.\nZavřít okno bez uložení skladu? Ne vás vrátí zpět, abyste uložili sklad jinam nebo nechali soubor zpřístupnit pro zápis."},
      {ownTxtCloseSettingsNotWritable, u"%1\nNastavení proto nelze uložit. Zavře-li se okno nyní, nastavení této relace se ztratí (pracovní složka, volby, rozvržení okna).\nZavřít okno bez uložení nastavení? Ne vás vrátí zpět, abyste nejprve nechali soubor zpřístupnit pro zápis."}}},
    {"Danish",
     {{ownTxtFileReadOnly, u"Filen %1 er markeret som skrivebeskyttet, så den må ikke skrives."},
      {ownTxtFileOfOtherUser, u"Filen %1 tilhører %2 og må ikke skrives af dig."},
      {ownTxtFileOnReadOnlyDrive, u"Filen %1 ligger på et drev, der er monteret skrivebeskyttet, så den må ikke skrives."},
      {ownTxtDemandNotWritable, u"%1\nIntet blev gemt, og ordren i vinduet forbliver, som den er.\nGem den nu under et andet navn?"},
      {ownTxtCloseStockNotWritable, u"%1\nSå lageret kan ikke gemmes der. Lukkes vinduet nu, går lageret tabt, som dette vindue viser det (rækker: %2).\nLuk vinduet uden at gemme lageret? Nej går tilbage, så du kan gemme lageret et andet sted eller få filen gjort skrivbar."},
      {ownTxtCloseSettingsNotWritable, u"%1\nSå indstillingerne kan ikke gemmes. Lukkes vinduet nu, går indstillingerne fra denne session tabt (arbejdsmappen, valgmulighederne, vinduets layout).\nLuk vinduet uden at gemme indstillingerne? Nej går tilbage, så du først kan få filen gjort skrivbar."}}},
    {"Dutch",
     {{ownTxtFileReadOnly, u"Het bestand %1 is als alleen-lezen gemarkeerd en mag dus niet worden geschreven."},
      {ownTxtFileOfOtherUser, u"Het bestand %1 is van %2 en mag niet door u worden geschreven."},
      {ownTxtFileOnReadOnlyDrive, u"Het bestand %1 staat op een station dat alleen-lezen is aangekoppeld en mag dus niet worden geschreven."},
      {ownTxtDemandNotWritable, u"%1\nEr is niets opgeslagen, en de zaaglijst in het venster blijft zoals hij is.\nNu onder een andere naam opslaan?"},
      {ownTxtCloseStockNotWritable, u"%1\nDe voorraad kan daar dus niet worden opgeslagen. Wordt het venster nu gesloten, dan gaat de voorraad verloren zoals dit venster hem toont (rijen: %2).\nHet venster sluiten zonder de voorraad op te slaan? Nee gaat terug, om de voorraad elders op te slaan of het bestand beschrijfbaar te laten maken."},
      {ownTxtCloseSettingsNotWritable, u"%1\nDe instellingen kunnen dus niet worden opgeslagen. Wordt het venster nu gesloten, dan gaan de instellingen van deze sessie verloren (de werkmap, de opties, de indeling van het venster).\nHet venster sluiten zonder de instellingen op te slaan? Nee gaat terug, om eerst het bestand beschrijfbaar te laten maken."}}},
    {"English",
     {{ownTxtFileReadOnly, u"The file %1 is marked read-only, so it may not be written."},
      {ownTxtFileOfOtherUser, u"The file %1 belongs to %2 and may not be written by you."},
      {ownTxtFileOnReadOnlyDrive, u"The file %1 lies on a drive mounted read-only, so it may not be written."},
      {ownTxtDemandNotWritable, u"%1\nNothing was saved, and the demand in the window stays as it is.\nSave it under another name now?"},
      {ownTxtCloseStockNotWritable, u"%1\nSo the stock cannot be saved there. If the window closes now, the stock as this window shows it (rows: %2) is lost.\nClose the window without saving the stock? No goes back, to save the stock elsewhere or have the file made writable."},
      {ownTxtCloseSettingsNotWritable, u"%1\nSo the settings cannot be saved. If the window closes now, the settings of this session are lost (the working folder, the options, the window's layout).\nClose the window without saving the settings? No goes back, to have the file made writable first."}}},
    {"Estonian",
     {{ownTxtFileReadOnly, u"Fail %1 on märgitud kirjutuskaitstuks, seega ei tohi sinna kirjutada."},
      {ownTxtFileOfOtherUser, u"Fail %1 kuulub kasutajale %2 ja teie ei tohi sinna kirjutada."},
      {ownTxtFileOnReadOnlyDrive, u"Fail %1 asub kettal, mis on ühendatud ainult lugemiseks, seega ei tohi sinna kirjutada."},
      {ownTxtDemandNotWritable, u"%1\nMidagi ei salvestatud ja aknas olev tellimus jääb nii, nagu see on.\nKas salvestada see nüüd teise nime all?"},
      {ownTxtCloseStockNotWritable, u"%1\nSeega ei saa laoseisu sinna salvestada. Kui aken nüüd suletakse, läheb laoseis, nagu see aken seda näitab (ridu: %2), kaotsi.\nKas sulgeda aken laoseisu salvestamata? Ei viib tagasi, et saaksite laoseisu mujale salvestada või lasta faili kirjutatavaks teha."},
      {ownTxtCloseSettingsNotWritable, u"%1\nSeega ei saa seadeid salvestada. Kui aken nüüd suletakse, lähevad selle seansi seaded kaotsi (töökaust, valikud, akna paigutus).\nKas sulgeda aken seadeid salvestamata? Ei viib tagasi, et saaksite kõigepealt lasta faili kirjutatavaks teha."}}},
    {"Finnish",
     {{ownTxtFileReadOnly, u"Tiedosto %1 on merkitty vain luettavaksi, joten siihen ei saa kirjoittaa."},
      {ownTxtFileOfOtherUser, u"Tiedosto %1 kuuluu käyttäjälle %2, eikä sinulla ole oikeutta kirjoittaa siihen."},
      {ownTxtFileOnReadOnlyDrive, u"Tiedosto %1 on asemalla, joka on liitetty vain luettavaksi, joten siihen ei saa kirjoittaa."},
      {ownTxtDemandNotWritable, u"%1\nMitään ei tallennettu, ja ikkunan tilaus pysyy ennallaan.\nTallennetaanko se nyt toisella nimellä?"},
      {ownTxtCloseStockNotWritable, u"%1\nJoten varastoa ei voi tallentaa sinne. Jos ikkuna suljetaan nyt, varasto sellaisena kuin tämä ikkuna sen näyttää (rivejä: %2) menetetään.\nSuljetaanko ikkuna tallentamatta varastoa? Ei palaa takaisin, jotta voit tallentaa varaston muualle tai pyytää tekemään tiedostosta kirjoitettavan."},
      {ownTxtCloseSettingsNotWritable, u"%1\nJoten asetuksia ei voi tallentaa. Jos ikkuna suljetaan nyt, tämän istunnon asetukset menetetään (työkansio, valinnat, ikkunan asettelu).\nSuljetaanko ikkuna tallentamatta asetuksia? Ei palaa takaisin, jotta voit ensin pyytää tekemään tiedostosta kirjoitettavan."}}},
    {"French",
     {{ownTxtFileReadOnly, u"Le fichier %1 est marqué en lecture seule : il ne peut donc pas être écrit."},
      {ownTxtFileOfOtherUser, u"Le fichier %1 appartient à %2 et vous n'avez pas le droit de l'écrire."},
      {ownTxtFileOnReadOnlyDrive, u"Le fichier %1 se trouve sur un lecteur monté en lecture seule : il ne peut donc pas être écrit."},
      {ownTxtDemandNotWritable, u"%1\nRien n'a été enregistré, et le débit affiché dans la fenêtre reste tel quel.\nL'enregistrer maintenant sous un autre nom ?"},
      {ownTxtCloseStockNotWritable, u"%1\nLe stock ne peut donc pas y être enregistré. Si la fenêtre se ferme maintenant, le stock tel que cette fenêtre l'affiche (lignes : %2) est perdu.\nFermer la fenêtre sans enregistrer le stock ? Non revient en arrière, pour enregistrer le stock ailleurs ou faire rendre le fichier accessible en écriture."},
      {ownTxtCloseSettingsNotWritable, u"%1\nLes paramètres ne peuvent donc pas être enregistrés. Si la fenêtre se ferme maintenant, les paramètres de cette session sont perdus (le dossier de travail, les options, la disposition de la fenêtre).\nFermer la fenêtre sans enregistrer les paramètres ? Non revient en arrière, pour faire d'abord rendre le fichier accessible en écriture."}}},
    {"German",
     {{ownTxtFileReadOnly, u"Die Datei %1 ist schreibgeschützt und darf daher nicht geschrieben werden."},
      {ownTxtFileOfOtherUser, u"Die Datei %1 gehört %2 und darf von Ihnen nicht geschrieben werden."},
      {ownTxtFileOnReadOnlyDrive, u"Die Datei %1 liegt auf einem nur lesbar eingehängten Laufwerk und darf daher nicht geschrieben werden."},
      {ownTxtDemandNotWritable, u"%1\nEs wurde nichts gespeichert, und der Bedarf im Fenster bleibt, wie er ist.\nJetzt unter einem anderen Namen speichern?"},
      {ownTxtCloseStockNotWritable, u"%1\nDas Lager lässt sich dort also nicht speichern. Wird das Fenster jetzt geschlossen, geht das Lager, wie dieses Fenster es zeigt (Zeilen: %2), verloren.\nDas Fenster schließen, ohne das Lager zu speichern? Mit Nein kehren Sie zurück, um das Lager an anderer Stelle zu speichern oder die Datei beschreibbar machen zu lassen."},
      {ownTxtCloseSettingsNotWritable, u"%1\nDie Einstellungen lassen sich also nicht speichern. Wird das Fenster jetzt geschlossen, gehen die Einstellungen dieser Sitzung verloren (der Arbeitsordner, die Optionen, die Anordnung des Fensters).\nDas Fenster schließen, ohne die Einstellungen zu speichern? Mit Nein kehren Sie zurück, um zuerst die Datei beschreibbar machen zu lassen."}}},
    {"Greek",
     {{ownTxtFileReadOnly, u"Το αρχείο %1 είναι σημειωμένο μόνο για ανάγνωση, άρα δεν επιτρέπεται να γραφτεί."},
      {ownTxtFileOfOtherUser, u"Το αρχείο %1 ανήκει στον χρήστη %2 και δεν επιτρέπεται να γραφτεί από εσάς."},
      {ownTxtFileOnReadOnlyDrive, u"Το αρχείο %1 βρίσκεται σε δίσκο προσαρτημένο μόνο για ανάγνωση, άρα δεν επιτρέπεται να γραφτεί."},
      {ownTxtDemandNotWritable, u"%1\nΤίποτα δεν αποθηκεύτηκε, και η παραγγελία στο παράθυρο μένει όπως είναι.\nΑποθήκευση τώρα με άλλο όνομα;"},
      {ownTxtCloseStockNotWritable, u"%1\nΆρα το απόθεμα δεν μπορεί να αποθηκευτεί εκεί. Αν το παράθυρο κλείσει τώρα, χάνεται το απόθεμα όπως το δείχνει αυτό το παράθυρο (γραμμές: %2).\nΝα κλείσει το παράθυρο χωρίς αποθήκευση του αποθέματος; Το Όχι σας επιστρέφει, για να αποθηκεύσετε το απόθεμα αλλού ή να γίνει το αρχείο εγγράψιμο."},
      {ownTxtCloseSettingsNotWritable, u"%1\nΆρα οι ρυθμίσεις δεν μπορούν να αποθηκευτούν. Αν το παράθυρο κλείσει τώρα, χάνονται οι ρυθμίσεις αυτής της συνεδρίας (ο φάκελος εργασίας, οι επιλογές, η διάταξη του παραθύρου).\nΝα κλείσει το παράθυρο χωρίς αποθήκευση των ρυθμίσεων; Το Όχι σας επιστρέφει, για να γίνει πρώτα το αρχείο εγγράψιμο."}}},
    {"Hungarian",
     {{ownTxtFileReadOnly, u"A(z) %1 fájl írásvédettnek van jelölve, ezért nem írható."},
      {ownTxtFileOfOtherUser, u"A(z) %1 fájl %2 tulajdona, és Ön nem írhatja."},
      {ownTxtFileOnReadOnlyDrive, u"A(z) %1 fájl csak olvasásra csatolt meghajtón van, ezért nem írható."},
      {ownTxtDemandNotWritable, u"%1\nSemmi sem lett mentve, és az ablakban lévő rendelés változatlan marad.\nMenti most más néven?"},
      {ownTxtCloseStockNotWritable, u"%1\nEzért a készlet nem menthető oda. Ha az ablak most bezárul, elvész a készlet úgy, ahogy ez az ablak mutatja (sorok: %2).\nBezárja az ablakot a készlet mentése nélkül? A Nem visszavisz, hogy máshová mentse a készletet, vagy írhatóvá tetesse a fájlt."},
      {ownTxtCloseSettingsNotWritable, u"%1\nEzért a beállítások nem menthetők. Ha az ablak most bezárul, elvesznek a munkamenet beállításai (a munkamappa, a lehetőségek, az ablak elrendezése).\nBezárja az ablakot a beállítások mentése nélkül? A Nem visszavisz, hogy előbb írhatóvá tetesse a fájlt."}}},
    {"Indonesian",
     {{ownTxtFileReadOnly, u"Berkas %1 ditandai hanya-baca, jadi tidak boleh ditulis."},
      {ownTxtFileOfOtherUser, u"Berkas %1 milik %2 dan tidak boleh ditulis oleh Anda."},
      {ownTxtFileOnReadOnlyDrive, u"Berkas %1 berada di drive yang dipasang hanya-baca, jadi tidak boleh ditulis."},
      {ownTxtDemandNotWritable, u"%1\nTidak ada yang disimpan, dan pesanan di jendela tetap seperti apa adanya.\nSimpan sekarang dengan nama lain?"},
      {ownTxtCloseStockNotWritable, u"%1\nJadi stok tidak dapat disimpan di sana. Jika jendela ditutup sekarang, stok seperti yang ditampilkan jendela ini (baris: %2) hilang.\nTutup jendela tanpa menyimpan stok? Tidak membawa Anda kembali, untuk menyimpan stok di tempat lain atau meminta agar berkas dapat ditulis."},
      {ownTxtCloseSettingsNotWritable, u"%1\nJadi pengaturan tidak dapat disimpan. Jika jendela ditutup sekarang, pengaturan sesi ini hilang (folder kerja, opsi, tata letak jendela).\nTutup jendela tanpa menyimpan pengaturan? Tidak membawa Anda kembali, untuk meminta terlebih dahulu agar berkas dapat ditulis."}}},
    {"Italian",
     {{ownTxtFileReadOnly, u"Il file %1 è contrassegnato come di sola lettura, quindi non può essere scritto."},
      {ownTxtFileOfOtherUser, u"Il file %1 appartiene a %2 e non può essere scritto da lei."},
      {ownTxtFileOnReadOnlyDrive, u"Il file %1 si trova su un'unità montata in sola lettura, quindi non può essere scritto."},
      {ownTxtDemandNotWritable, u"%1\nNon è stato salvato nulla, e la distinta nella finestra resta com'è.\nSalvarla ora con un altro nome?"},
      {ownTxtCloseStockNotWritable, u"%1\nQuindi il magazzino non può esservi salvato. Se la finestra si chiude ora, il magazzino come lo mostra questa finestra (righe: %2) va perso.\nChiudere la finestra senza salvare il magazzino? No torna indietro, per salvare il magazzino altrove o far rendere scrivibile il file."},
      {ownTxtCloseSettingsNotWritable, u"%1\nQuindi le impostazioni non possono essere salvate. Se la finestra si chiude ora, le impostazioni di questa sessione vanno perse (la cartella di lavoro, le opzioni, la disposizione della finestra).\nChiudere la finestra senza salvare le impostazioni? No torna indietro, per far prima rendere scrivibile il file."}}},
    {"Latvian",
     {{ownTxtFileReadOnly, u"Fails %1 ir atzīmēts kā tikai lasāms, tāpēc to nedrīkst rakstīt."},
      {ownTxtFileOfOtherUser, u"Fails %1 pieder lietotājam %2, un jūs to nedrīkstat rakstīt."},
      {ownTxtFileOnReadOnlyDrive, u"Fails %1 atrodas diskā, kas pievienots tikai lasīšanai, tāpēc to nedrīkst rakstīt."},
      {ownTxtDemandNotWritable, u"%1\nNekas netika saglabāts, un pasūtījums logā paliek, kāds tas ir.\nVai saglabāt to tagad ar citu nosaukumu?"},
      {ownTxtCloseStockNotWritable, u"%1\nTāpēc krājumus tur nevar saglabāt. Ja logs tagad tiek aizvērts, krājumi, kā tos rāda šis logs (rindas: %2), tiek zaudēti.\nAizvērt logu, nesaglabājot krājumus? Nē ved atpakaļ, lai saglabātu krājumus citur vai panāktu, ka failā var rakstīt."},
      {ownTxtCloseSettingsNotWritable, u"%1\nTāpēc iestatījumus nevar saglabāt. Ja logs tagad tiek aizvērts, šīs sesijas iestatījumi tiek zaudēti (darba mape, opcijas, loga izkārtojums).\nAizvērt logu, nesaglabājot iestatījumus? Nē ved atpakaļ, lai vispirms panāktu, ka failā var rakstīt."}}},
    {"Lithuanian",
     {{ownTxtFileReadOnly, u"Failas %1 pažymėtas tik skaitymui, todėl jo rašyti negalima."},
      {ownTxtFileOfOtherUser, u"Failas %1 priklauso %2, ir jūs jo rašyti negalite."},
      {ownTxtFileOnReadOnlyDrive, u"Failas %1 yra diske, prijungtame tik skaitymui, todėl jo rašyti negalima."},
      {ownTxtDemandNotWritable, u"%1\nNieko neįrašyta, o užsakymas lange lieka toks, koks yra.\nĮrašyti jį dabar kitu pavadinimu?"},
      {ownTxtCloseStockNotWritable, u"%1\nTodėl atsargų ten įrašyti negalima. Jei langas dabar uždaromas, atsargos, kaip jas rodo šis langas (eilučių: %2), prarandamos.\nUždaryti langą neįrašius atsargų? Ne grąžina atgal, kad įrašytumėte atsargas kitur arba pasirūpintumėte, kad į failą būtų galima rašyti."},
      {ownTxtCloseSettingsNotWritable, u"%1\nTodėl nustatymų įrašyti negalima. Jei langas dabar uždaromas, šios sesijos nustatymai prarandami (darbo aplankas, parinktys, lango išdėstymas).\nUždaryti langą neįrašius nustatymų? Ne grąžina atgal, kad pirmiausia pasirūpintumėte, jog į failą būtų galima rašyti."}}},
    {"Norwegian",
     {{ownTxtFileReadOnly, u"Filen %1 er merket skrivebeskyttet, så den kan ikke skrives."},
      {ownTxtFileOfOtherUser, u"Filen %1 tilhører %2 og kan ikke skrives av deg."},
      {ownTxtFileOnReadOnlyDrive, u"Filen %1 ligger på en stasjon som er montert skrivebeskyttet, så den kan ikke skrives."},
      {ownTxtDemandNotWritable, u"%1\nIngenting ble lagret, og bestillingen i vinduet forblir som den er.\nLagre den nå under et annet navn?"},
      {ownTxtCloseStockNotWritable, u"%1\nSå lageret kan ikke lagres der. Lukkes vinduet nå, går lageret tapt slik dette vinduet viser det (rader: %2).\nLukke vinduet uten å lagre lageret? Nei går tilbake, så du kan lagre lageret et annet sted eller få filen gjort skrivbar."},
      {ownTxtCloseSettingsNotWritable, u"%1\nSå innstillingene kan ikke lagres. Lukkes vinduet nå, går innstillingene fra denne økten tapt (arbeidsmappen, valgene, vinduets oppsett).\nLukke vinduet uten å lagre innstillingene? Nei går tilbake, så du først kan få filen gjort skrivbar."}}},
    {"Polish",
     {{ownTxtFileReadOnly, u"Plik %1 jest oznaczony jako tylko do odczytu, więc nie wolno go zapisywać."},
      {ownTxtFileOfOtherUser, u"Plik %1 należy do użytkownika %2 i nie może być przez Ciebie zapisywany."},
      {ownTxtFileOnReadOnlyDrive, u"Plik %1 leży na dysku zamontowanym tylko do odczytu, więc nie wolno go zapisywać."},
      {ownTxtDemandNotWritable, u"%1\nNic nie zostało zapisane, a zamówienie w oknie pozostaje bez zmian.\nZapisać je teraz pod inną nazwą?"},
      {ownTxtCloseStockNotWritable, u"%1\nWięc magazynu nie można tam zapisać. Jeśli okno zostanie teraz zamknięte, magazyn w postaci pokazanej w tym oknie (wierszy: %2) przepadnie.\nZamknąć okno bez zapisania magazynu? Nie cofa, aby zapisać magazyn w innym miejscu lub sprawić, by plik był zapisywalny."},
      {ownTxtCloseSettingsNotWritable, u"%1\nWięc ustawień nie można zapisać. Jeśli okno zostanie teraz zamknięte, ustawienia tej sesji przepadną (folder roboczy, opcje, układ okna).\nZamknąć okno bez zapisania ustawień? Nie cofa, aby najpierw sprawić, by plik był zapisywalny."}}},
    {"Portuguese",
     {{ownTxtFileReadOnly, u"O ficheiro %1 está marcado como só de leitura, por isso não pode ser escrito."},
      {ownTxtFileOfOtherUser, u"O ficheiro %1 pertence a %2 e não pode ser escrito por si."},
      {ownTxtFileOnReadOnlyDrive, u"O ficheiro %1 está numa unidade montada só para leitura, por isso não pode ser escrito."},
      {ownTxtDemandNotWritable, u"%1\nNada foi guardado, e o pedido na janela fica como está.\nGuardá-lo agora com outro nome?"},
      {ownTxtCloseStockNotWritable, u"%1\nPor isso o stock não pode ser guardado aí. Se a janela fechar agora, perde-se o stock tal como esta janela o mostra (linhas: %2).\nFechar a janela sem guardar o stock? Não volta atrás, para guardar o stock noutro local ou mandar tornar o ficheiro gravável."},
      {ownTxtCloseSettingsNotWritable, u"%1\nPor isso as definições não podem ser guardadas. Se a janela fechar agora, perdem-se as definições desta sessão (a pasta de trabalho, as opções, a disposição da janela).\nFechar a janela sem guardar as definições? Não volta atrás, para mandar primeiro tornar o ficheiro gravável."}}},
    {"Romana",
     {{ownTxtFileReadOnly, u"Fișierul %1 este marcat doar pentru citire, deci nu poate fi scris."},
      {ownTxtFileOfOtherUser, u"Fișierul %1 aparține utilizatorului %2 și nu poate fi scris de dumneavoastră."},
      {ownTxtFileOnReadOnlyDrive, u"Fișierul %1 se află pe o unitate montată doar pentru citire, deci nu poate fi scris."},
      {ownTxtDemandNotWritable, u"%1\nNu s-a salvat nimic, iar comanda din fereastră rămâne așa cum este.\nO salvați acum sub alt nume?"},
      {ownTxtCloseStockNotWritable, u"%1\nDeci stocul nu poate fi salvat acolo. Dacă fereastra se închide acum, stocul așa cum îl arată această fereastră (rânduri: %2) se pierde.\nÎnchideți fereastra fără a salva stocul? Nu vă întoarce, pentru a salva stocul în altă parte sau a face fișierul să poată fi scris."},
      {ownTxtCloseSettingsNotWritable, u"%1\nDeci setările nu pot fi salvate. Dacă fereastra se închide acum, setările acestei sesiuni se pierd (dosarul de lucru, opțiunile, aranjarea ferestrei).\nÎnchideți fereastra fără a salva setările? Nu vă întoarce, pentru a face mai întâi fișierul să poată fi scris."}}},
    {"Russian",
     {{ownTxtFileReadOnly, u"Файл %1 помечен как доступный только для чтения, поэтому записывать его нельзя."},
      {ownTxtFileOfOtherUser, u"Файл %1 принадлежит пользователю %2, и вам записывать его нельзя."},
      {ownTxtFileOnReadOnlyDrive, u"Файл %1 находится на диске, подключённом только для чтения, поэтому записывать его нельзя."},
      {ownTxtDemandNotWritable, u"%1\nНичего не сохранено, а заказ в окне остаётся как есть.\nСохранить его сейчас под другим именем?"},
      {ownTxtCloseStockNotWritable, u"%1\nПоэтому склад там сохранить нельзя. Если закрыть окно сейчас, склад в том виде, в каком его показывает это окно (строк: %2), будет потерян.\nЗакрыть окно, не сохраняя склад? «Нет» возвращает назад, чтобы сохранить склад в другом месте или сделать файл доступным для записи."},
      {ownTxtCloseSettingsNotWritable, u"%1\nПоэтому настройки сохранить нельзя. Если закрыть окно сейчас, настройки этого сеанса будут потеряны (рабочая папка, параметры, расположение окна).\nЗакрыть окно, не сохраняя настройки? «Нет» возвращает назад, чтобы сначала сделать файл доступным для записи."}}},
    {"Slovak",
     {{ownTxtFileReadOnly, u"Súbor %1 je označený len na čítanie, takže doň nemožno zapisovať."},
      {ownTxtFileOfOtherUser, u"Súbor %1 patrí používateľovi %2 a vy doň zapisovať nesmiete."},
      {ownTxtFileOnReadOnlyDrive, u"Súbor %1 leží na disku pripojenom len na čítanie, takže doň nemožno zapisovať."},
      {ownTxtDemandNotWritable, u"%1\nNič sa neuložilo a zákazka v okne zostáva, ako je.\nUložiť ju teraz pod iným menom?"},
      {ownTxtCloseStockNotWritable, u"%1\nSklad sa tam preto nedá uložiť. Ak sa okno teraz zatvorí, sklad tak, ako ho toto okno zobrazuje (riadkov: %2), sa stratí.\nZatvoriť okno bez uloženia skladu? Nie vás vráti späť, aby ste uložili sklad inam alebo dali súbor sprístupniť na zápis."},
      {ownTxtCloseSettingsNotWritable, u"%1\nNastavenia sa preto nedajú uložiť. Ak sa okno teraz zatvorí, nastavenia tejto relácie sa stratia (pracovný priečinok, voľby, rozloženie okna).\nZatvoriť okno bez uloženia nastavení? Nie vás vráti späť, aby ste najprv dali súbor sprístupniť na zápis."}}},
    {"Slovenian",
     {{ownTxtFileReadOnly, u"Datoteka %1 je označena samo za branje, zato je ni dovoljeno pisati."},
      {ownTxtFileOfOtherUser, u"Datoteka %1 pripada uporabniku %2 in je vi ne smete pisati."},
      {ownTxtFileOnReadOnlyDrive, u"Datoteka %1 je na pogonu, priklopljenem samo za branje, zato je ni dovoljeno pisati."},
      {ownTxtDemandNotWritable, u"%1\nNič ni bilo shranjeno, naročilo v oknu pa ostane, kakršno je.\nGa zdaj shranim pod drugim imenom?"},
      {ownTxtCloseStockNotWritable, u"%1\nZato zaloge tja ni mogoče shraniti. Če se okno zdaj zapre, se zaloga, kot jo kaže to okno (vrstic: %2), izgubi.\nZapreti okno brez shranjevanja zaloge? Ne vas vrne nazaj, da shranite zalogo drugam ali poskrbite, da bo datoteka zapisljiva."},
      {ownTxtCloseSettingsNotWritable, u"%1\nZato nastavitev ni mogoče shraniti. Če se okno zdaj zapre, se nastavitve te seje izgubijo (delovna mapa, možnosti, razporeditev okna).\nZapreti okno brez shranjevanja nastavitev? Ne vas vrne nazaj, da najprej poskrbite, da bo datoteka zapisljiva."}}},
    {"Spanish",
     {{ownTxtFileReadOnly, u"El archivo %1 está marcado como de solo lectura, así que no se puede escribir."},
      {ownTxtFileOfOtherUser, u"El archivo %1 pertenece a %2 y usted no puede escribirlo."},
      {ownTxtFileOnReadOnlyDrive, u"El archivo %1 está en una unidad montada como de solo lectura, así que no se puede escribir."},
      {ownTxtDemandNotWritable, u"%1\nNo se ha guardado nada, y el pedido de la ventana sigue como está.\n¿Guardarlo ahora con otro nombre?"},
      {ownTxtCloseStockNotWritable, u"%1\nAsí que el stock no se puede guardar allí. Si la ventana se cierra ahora, se pierde el stock tal como lo muestra esta ventana (filas: %2).\n¿Cerrar la ventana sin guardar el stock? No vuelve atrás, para guardar el stock en otro lugar o hacer que el archivo se pueda escribir."},
      {ownTxtCloseSettingsNotWritable, u"%1\nAsí que la configuración no se puede guardar. Si la ventana se cierra ahora, se pierde la configuración de esta sesión (la carpeta de trabajo, las opciones, la disposición de la ventana).\n¿Cerrar la ventana sin guardar la configuración? No vuelve atrás, para hacer primero que el archivo se pueda escribir."}}},
    {"Swedish",
     {{ownTxtFileReadOnly, u"Filen %1 är markerad som skrivskyddad, så den får inte skrivas."},
      {ownTxtFileOfOtherUser, u"Filen %1 tillhör %2 och får inte skrivas av dig."},
      {ownTxtFileOnReadOnlyDrive, u"Filen %1 ligger på en enhet som är monterad skrivskyddad, så den får inte skrivas."},
      {ownTxtDemandNotWritable, u"%1\nIngenting sparades, och beställningen i fönstret förblir som den är.\nSpara den nu under ett annat namn?"},
      {ownTxtCloseStockNotWritable, u"%1\nSå lagret kan inte sparas där. Stängs fönstret nu går lagret förlorat så som det här fönstret visar det (rader: %2).\nStänga fönstret utan att spara lagret? Nej går tillbaka, så att du kan spara lagret någon annanstans eller få filen skrivbar."},
      {ownTxtCloseSettingsNotWritable, u"%1\nSå inställningarna kan inte sparas. Stängs fönstret nu går inställningarna från den här sessionen förlorade (arbetsmappen, alternativen, fönstrets layout).\nStänga fönstret utan att spara inställningarna? Nej går tillbaka, så att du först kan få filen skrivbar."}}},
    {"Turkish",
     {{ownTxtFileReadOnly, u"%1 dosyası salt okunur olarak işaretli, bu yüzden yazılamaz."},
      {ownTxtFileOfOtherUser, u"%1 dosyası %2 kullanıcısına ait ve sizin tarafınızdan yazılamaz."},
      {ownTxtFileOnReadOnlyDrive, u"%1 dosyası salt okunur bağlanmış bir sürücüde, bu yüzden yazılamaz."},
      {ownTxtDemandNotWritable, u"%1\nHiçbir şey kaydedilmedi ve penceredeki sipariş olduğu gibi kalıyor.\nŞimdi başka bir adla kaydedilsin mi?"},
      {ownTxtCloseStockNotWritable, u"%1\nBu yüzden stok oraya kaydedilemez. Pencere şimdi kapanırsa, stok bu pencerenin gösterdiği haliyle (satır: %2) kaybolur.\nPencere stok kaydedilmeden kapatılsın mı? Hayır, stoku başka bir yere kaydetmeniz ya da dosyayı yazılabilir hale getirtmeniz için geri döner."},
      {ownTxtCloseSettingsNotWritable, u"%1\nBu yüzden ayarlar kaydedilemez. Pencere şimdi kapanırsa bu oturumun ayarları kaybolur (çalışma klasörü, seçenekler, pencerenin düzeni).\nPencere ayarlar kaydedilmeden kapatılsın mı? Hayır, önce dosyayı yazılabilir hale getirtmeniz için geri döner."}}},
    {"Ukrainian",
     {{ownTxtFileReadOnly, u"Файл %1 позначено як доступний лише для читання, тому записувати його не можна."},
      {ownTxtFileOfOtherUser, u"Файл %1 належить користувачеві %2, і вам записувати його не можна."},
      {ownTxtFileOnReadOnlyDrive, u"Файл %1 лежить на диску, підключеному лише для читання, тому записувати його не можна."},
      {ownTxtDemandNotWritable, u"%1\nНічого не збережено, а замовлення у вікні лишається як є.\nЗберегти його зараз під іншим ім'ям?"},
      {ownTxtCloseStockNotWritable, u"%1\nТому склад там зберегти не можна. Якщо закрити вікно зараз, склад у тому вигляді, як його показує це вікно (рядків: %2), буде втрачено.\nЗакрити вікно, не зберігаючи склад? «Ні» повертає назад, щоб зберегти склад деінде або зробити файл доступним для запису."},
      {ownTxtCloseSettingsNotWritable, u"%1\nТому налаштування зберегти не можна. Якщо закрити вікно зараз, налаштування цього сеансу буде втрачено (робоча тека, параметри, розташування вікна).\nЗакрити вікно, не зберігаючи налаштування? «Ні» повертає назад, щоб спочатку зробити файл доступним для запису."}}},
    {"Chinese",
     {{ownTxtFileReadOnly, u"文件 %1 被标记为只读，因此不能写入。"},
      {ownTxtFileOfOtherUser, u"文件 %1 属于 %2，您无权写入。"},
      {ownTxtFileOnReadOnlyDrive, u"文件 %1 位于以只读方式挂载的驱动器上，因此不能写入。"},
      {ownTxtDemandNotWritable, u"%1\n未保存任何内容；窗口中的需求保持不变。\n现在以另一个名称保存吗？"},
      {ownTxtCloseStockNotWritable, u"%1\n因此库存无法保存到那里。如果现在关闭窗口，此窗口显示的库存（行数：%2）将丢失。\n不保存库存就关闭窗口吗？选择“否”返回，以将库存保存到别处或让该文件可以写入。"},
      {ownTxtCloseSettingsNotWritable, u"%1\n因此设置无法保存。如果现在关闭窗口，本次会话的设置将丢失（工作文件夹、选项、窗口布局）。\n不保存设置就关闭窗口吗？选择“否”返回，先让该文件可以写入。"}}},
};

// The user a file belongs to, by name; by number where the system knows no
// name for it (a file of a user removed since, or from another machine).
std::string ownerOf(const std::string& file)
{
    // stat follows symbolic links, so for a link this is the owner of the file it leads to, which
    // is the file a write would reach.
    struct stat st;
    // If the file cannot be examined (gone, or a folder on its path not searchable), there is no
    // owner to name and the empty string fills %2 as is.
    if (::stat(file.c_str(), &st) != 0)
        return std::string();
    // Scratch space for the strings getpwuid_r stores behind the passwd entry; 16384 bytes is
    // fixed. If an entry needs more, getpwuid_r fails with ERANGE and the code falls through to
    // the numeric id instead of retrying with a larger buffer.
    std::vector<char> buffer(16384);
    // The reentrant getpwuid_r writes into this caller-owned entry and buffer, so no static
    // storage shared with other lookups is touched.
    struct passwd entry;
    struct passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when the id has no entry, so both the return value
    // and found must be checked; an entry whose name is null or empty is treated the same as no
    // entry, since it would leave %2 blank.
    if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        found->pw_name[0] != '\0')
        return found->pw_name;
    // Fallback when no name is known: the raw user id in decimal, for example st_uid 1001 with no
    // password entry gives "1001", so the message still says whose file it is.
    return std::to_string(st.st_uid);
}

} // namespace

// The group that binds the six buffers to their names and their per-language texts; built once at
// static initialisation from the two constant tables above.
const OwnTextGroup kOwnTextsNotWritable = makeOwnTextGroup<kNotWritableSlots, kNotWritableRows>();

// Returns one sentence, in UTF-16, telling why the file cannot be written, or an empty string when
// there is no reason to give. The file name goes into the text as given, without shortening.
std::u16string notWritableReason(const std::string& file, platform::NotWritableBecause because)
{
    // The switch names four reasons; each non-empty case picks its text, fills it through
    // ownTextUtf8 with the file (and for OtherUsers the owner) in placeholder order, and converts
    // the UTF-8 result to UTF-16.
    switch (because) {
    // None means the file can be written, so there is nothing to say; callers can test the result
    // for emptiness.
    case platform::NotWritableBecause::None: return std::u16string();
    // Only %1 is used, so the list holds the file alone.
    case platform::NotWritableBecause::ReadOnly: return platform::utf8ToUtf16(ownTextUtf8(ownTxtFileReadOnly, {file}));
    // The owner is looked up only here, at the moment the message is built, so it reflects the
    // file as it is now; for a file that has vanished meanwhile ownerOf returns an empty string.
    case platform::NotWritableBecause::OtherUsers:
        return platform::utf8ToUtf16(ownTextUtf8(ownTxtFileOfOtherUser, {file, ownerOf(file)}));
    // Same shape as ReadOnly, with a text that points at the drive instead of the file.
    case platform::NotWritableBecause::ReadOnlyDrive:
        return platform::utf8ToUtf16(ownTextUtf8(ownTxtFileOnReadOnlyDrive, {file}));
    }
    // Reached only by a value outside the four named cases, such as one cast from a number; it
    // yields the same empty text as None.
    return std::u16string();
}
