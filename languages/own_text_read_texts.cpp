#include "languages/own_text_read_texts.h"

#include <iterator>

char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

namespace {

constexpr OwnTextSlot kReadTextSlots[] = {
    {"ownTxtFileTextsChanged", ownTxtFileTextsChanged},
};

constexpr OwnTextRow<std::size(kReadTextSlots)> kReadTextRows[] = {
    {"Afrikaans", {{ownTxtFileTextsChanged, u"Hierdie tekste in %1 is verander toe hulle gelees is: 'n oortjie of 'n reëlbreuk het 'n spasie geword, grepe wat nie UTF-8 is nie het � geword, en 'n beheerkarakter aan die begin of einde, 'n kommentaar of 'n verwerkingsinstruksie is weggelaat:"}}},
    {"Albanian", {{ownTxtFileTextsChanged, u"Këto tekste në %1 u ndryshuan gjatë leximit: një tabulim ose një ndërprerje rreshti u bë hapësirë, bajtet që nuk janë UTF-8 u bënë �, dhe një karakter kontrolli në fillim ose në fund, një koment ose një udhëzim përpunimi u la jashtë:"}}},
    {"Bulgarian", {{ownTxtFileTextsChanged, u"Тези текстове в %1 бяха променени при четенето: табулация или нов ред станаха интервал, байтовете, които не са UTF-8, станаха �, а управляващ знак в началото или края, коментар или инструкция за обработка бяха пропуснати:"}}},
    {"Croatian", {{ownTxtFileTextsChanged, u"Ovi tekstovi u %1 promijenjeni su pri čitanju: tabulator ili prijelom retka postao je razmak, bajtovi koji nisu UTF-8 postali su �, a kontrolni znak na početku ili kraju, komentar ili uputa za obradu izostavljeni su:"}}},
    {"Czech", {{ownTxtFileTextsChanged, u"Tyto texty v %1 byly při čtení změněny: tabulátor nebo konec řádku se stal mezerou, bajty, které nejsou UTF-8, se staly znakem � a řídicí znak na začátku nebo na konci, komentář nebo instrukce pro zpracování byly vynechány:"}}},
    {"Danish", {{ownTxtFileTextsChanged, u"Disse tekster i %1 blev ændret ved læsningen: en tabulator eller et linjeskift blev til et mellemrum, byte, der ikke er UTF-8, blev til �, og et kontroltegn i starten eller slutningen, en kommentar eller en behandlingsinstruktion blev udeladt:"}}},
    {"Dutch", {{ownTxtFileTextsChanged, u"Deze teksten in %1 zijn bij het lezen veranderd: een tab of een regeleinde werd een spatie, bytes die geen UTF-8 zijn werden �, en een stuurteken aan het begin of eind, een commentaar of een verwerkingsinstructie is weggelaten:"}}},
    {"English", {{ownTxtFileTextsChanged, u"These texts in %1 were changed as they were read: a tab or a line break became a space, bytes that are not UTF-8 became �, and a control character at the start or end, a comment or a processing instruction was left out:"}}},
    {"Estonian", {{ownTxtFileTextsChanged, u"Need tekstid failis %1 muutusid lugemisel: tabulaator või reavahetus muutus tühikuks, baidid, mis pole UTF-8, muutusid märgiks � ning juhtmärk alguses või lõpus, kommentaar või töötlusjuhis jäeti välja:"}}},
    {"Finnish", {{ownTxtFileTextsChanged, u"Nämä tekstit tiedostossa %1 muuttuivat luettaessa: sarkain tai rivinvaihto muuttui välilyönniksi, tavut, jotka eivät ole UTF-8:aa, muuttuivat merkiksi �, ja ohjausmerkki alussa tai lopussa, kommentti tai käsittelyohje jätettiin pois:"}}},
    {"French", {{ownTxtFileTextsChanged, u"Ces textes de %1 ont été modifiés à la lecture : une tabulation ou un saut de ligne est devenu une espace, les octets qui ne sont pas de l'UTF-8 sont devenus �, et un caractère de contrôle au début ou à la fin, un commentaire ou une instruction de traitement a été omis :"}}},
    {"German", {{ownTxtFileTextsChanged, u"Diese Texte in %1 wurden beim Lesen geändert: Ein Tabulator oder Zeilenumbruch wurde zu einem Leerzeichen, Bytes, die kein UTF-8 sind, wurden zu �, und ein Steuerzeichen am Anfang oder Ende, ein Kommentar oder eine Verarbeitungsanweisung wurde weggelassen:"}}},
    {"Greek", {{ownTxtFileTextsChanged, u"Αυτά τα κείμενα στο %1 άλλαξαν κατά την ανάγνωση: ένας στηλοθέτης ή μια αλλαγή γραμμής έγινε κενό, τα byte που δεν είναι UTF-8 έγιναν �, και ένας χαρακτήρας ελέγχου στην αρχή ή στο τέλος, ένα σχόλιο ή μια οδηγία επεξεργασίας παραλείφθηκε:"}}},
    {"Hungarian", {{ownTxtFileTextsChanged, u"A(z) %1 alábbi szövegei olvasáskor megváltoztak: a tabulátor vagy sortörés szóköz lett, a nem UTF-8 bájtok � jellé váltak, az elején vagy végén álló vezérlőkarakter, a megjegyzés vagy a feldolgozási utasítás pedig kimaradt:"}}},
    {"Indonesian", {{ownTxtFileTextsChanged, u"Teks berikut di %1 diubah saat dibaca: tab atau baris baru menjadi spasi, byte yang bukan UTF-8 menjadi �, dan karakter kontrol di awal atau akhir, komentar, atau instruksi pemrosesan dihilangkan:"}}},
    {"Italian", {{ownTxtFileTextsChanged, u"Questi testi in %1 sono stati modificati durante la lettura: una tabulazione o un a capo è diventato uno spazio, i byte che non sono UTF-8 sono diventati �, e un carattere di controllo all'inizio o alla fine, un commento o un'istruzione di elaborazione è stato omesso:"}}},
    {"Latvian", {{ownTxtFileTextsChanged, u"Šie teksti failā %1 lasot tika mainīti: tabulācija vai rindas pārnesums kļuva par atstarpi, baiti, kas nav UTF-8, kļuva par �, un vadības rakstzīme sākumā vai beigās, komentārs vai apstrādes instrukcija tika izlaista:"}}},
    {"Lithuanian", {{ownTxtFileTextsChanged, u"Šie tekstai faile %1 buvo pakeisti skaitant: tabuliacija arba eilutės lūžis tapo tarpu, baitai, kurie nėra UTF-8, tapo �, o valdymo simbolis pradžioje ar pabaigoje, komentaras ar apdorojimo nurodymas buvo praleistas:"}}},
    {"Norwegian", {{ownTxtFileTextsChanged, u"Disse tekstene i %1 ble endret da de ble lest: en tabulator eller et linjeskift ble et mellomrom, byte som ikke er UTF-8, ble �, og et kontrolltegn i starten eller slutten, en kommentar eller en behandlingsinstruksjon ble utelatt:"}}},
    {"Polish", {{ownTxtFileTextsChanged, u"Te teksty w %1 zostały zmienione przy odczycie: tabulator lub podział wiersza stał się spacją, bajty, które nie są UTF-8, stały się znakiem �, a znak sterujący na początku lub końcu, komentarz lub instrukcja przetwarzania zostały pominięte:"}}},
    {"Portuguese", {{ownTxtFileTextsChanged, u"Estes textos em %1 foram alterados ao serem lidos: uma tabulação ou uma quebra de linha tornou-se um espaço, os bytes que não são UTF-8 tornaram-se �, e um caractere de controlo no início ou no fim, um comentário ou uma instrução de processamento foi omitido:"}}},
    {"Romana", {{ownTxtFileTextsChanged, u"Aceste texte din %1 au fost schimbate la citire: un tabulator sau o linie nouă a devenit spațiu, octeții care nu sunt UTF-8 au devenit �, iar un caracter de control la început sau la sfârșit, un comentariu sau o instrucțiune de procesare a fost omis:"}}},
    {"Russian", {{ownTxtFileTextsChanged, u"Эти тексты в %1 изменены при чтении: табуляция или перевод строки стали пробелом, байты, не являющиеся UTF-8, стали знаком �, а управляющий символ в начале или в конце, комментарий или инструкция обработки опущены:"}}},
    {"Slovak", {{ownTxtFileTextsChanged, u"Tieto texty v %1 sa pri čítaní zmenili: tabulátor alebo koniec riadka sa stal medzerou, bajty, ktoré nie sú UTF-8, sa stali znakom � a riadiaci znak na začiatku alebo na konci, komentár alebo inštrukcia spracovania boli vynechané:"}}},
    {"Slovenian", {{ownTxtFileTextsChanged, u"Ta besedila v %1 so se ob branju spremenila: tabulator ali prelom vrstice je postal presledek, bajti, ki niso UTF-8, so postali �, krmilni znak na začetku ali koncu, komentar ali navodilo za obdelavo pa je bil izpuščen:"}}},
    {"Spanish", {{ownTxtFileTextsChanged, u"Estos textos de %1 cambiaron al leerse: un tabulador o un salto de línea se convirtió en un espacio, los bytes que no son UTF-8 se convirtieron en �, y un carácter de control al principio o al final, un comentario o una instrucción de procesamiento se omitió:"}}},
    {"Swedish", {{ownTxtFileTextsChanged, u"Dessa texter i %1 ändrades när de lästes: en tabb eller en radbrytning blev ett mellanslag, byte som inte är UTF-8 blev �, och ett styrtecken i början eller slutet, en kommentar eller en bearbetningsinstruktion utelämnades:"}}},
    {"Turkish", {{ownTxtFileTextsChanged, u"%1 içindeki şu metinler okunurken değişti: bir sekme veya satır sonu boşluk oldu, UTF-8 olmayan baytlar � oldu ve baştaki ya da sondaki bir denetim karakteri, bir yorum veya bir işleme talimatı atlandı:"}}},
    {"Ukrainian", {{ownTxtFileTextsChanged, u"Ці тексти в %1 змінено під час читання: табуляція або розрив рядка стали пропуском, байти, що не є UTF-8, стали знаком �, а керівний символ на початку чи в кінці, коментар або інструкцію обробки пропущено:"}}},
    {"Chinese", {{ownTxtFileTextsChanged, u"%1 中的以下文本在读取时已更改：制表符或换行符变为空格，不是 UTF-8 的字节变为 �，开头或结尾的控制字符、注释或处理指令已略去："}}},
};

} // namespace

const OwnTextGroup kOwnTextsReadTexts = makeOwnTextGroup<kReadTextSlots, kReadTextRows>();
