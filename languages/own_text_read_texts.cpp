#include "languages/own_text_read_texts.h"

#include <iterator>

char16_t ownTxtFileTextsChanged[kTextSlotCapacity];

namespace {

constexpr OwnTextSlot kReadTextSlots[] = {
    {"ownTxtFileTextsChanged", ownTxtFileTextsChanged},
};

constexpr OwnTextRow<std::size(kReadTextSlots)> kReadTextRows[] = {
    {"Afrikaans", {{ownTxtFileTextsChanged, u"Hierdie tekste in %1 het 'n oortjie, 'n reëlbreuk of grepe wat nie UTF-8 is nie bevat; hulle is behou met 'n spasie of � in hul plek:"}}},
    {"Albanian", {{ownTxtFileTextsChanged, u"Këto tekste në %1 përmbanin një tabulim, një ndërprerje rreshti ose bajte që nuk janë UTF-8; u mbajtën me një hapësirë ose � në vend të tyre:"}}},
    {"Bulgarian", {{ownTxtFileTextsChanged, u"Тези текстове в %1 съдържаха табулация, нов ред или байтове, които не са UTF-8; те са запазени с интервал или � на тяхно място:"}}},
    {"Croatian", {{ownTxtFileTextsChanged, u"Ovi tekstovi u %1 sadržavali su tabulator, prijelom retka ili bajtove koji nisu UTF-8; zadržani su s razmakom ili � na tom mjestu:"}}},
    {"Czech", {{ownTxtFileTextsChanged, u"Tyto texty v %1 obsahovaly tabulátor, konec řádku nebo bajty, které nejsou UTF-8; byly zachovány s mezerou nebo � na jejich místě:"}}},
    {"Danish", {{ownTxtFileTextsChanged, u"Disse tekster i %1 indeholdt en tabulator, et linjeskift eller byte, der ikke er UTF-8; de er beholdt med et mellemrum eller � i stedet:"}}},
    {"Dutch", {{ownTxtFileTextsChanged, u"Deze teksten in %1 bevatten een tab, een regeleinde of bytes die geen UTF-8 zijn; ze zijn bewaard met een spatie of � op die plaats:"}}},
    {"English", {{ownTxtFileTextsChanged, u"These texts in %1 held a tab, a line break or bytes that are not UTF-8; they were kept with a space or � in their place:"}}},
    {"Estonian", {{ownTxtFileTextsChanged, u"Need tekstid failis %1 sisaldasid tabulaatorit, reavahetust või baite, mis pole UTF-8; need säilitati, nende asemel tühik või �:"}}},
    {"Finnish", {{ownTxtFileTextsChanged, u"Nämä tekstit tiedostossa %1 sisälsivät sarkaimen, rivinvaihdon tai tavuja, jotka eivät ole UTF-8:aa; ne säilytettiin välilyönnillä tai merkillä � niiden tilalla:"}}},
    {"French", {{ownTxtFileTextsChanged, u"Ces textes de %1 contenaient une tabulation, un saut de ligne ou des octets qui ne sont pas de l'UTF-8 ; ils ont été gardés avec une espace ou � à leur place :"}}},
    {"German", {{ownTxtFileTextsChanged, u"Diese Texte in %1 enthielten einen Tabulator, einen Zeilenumbruch oder Bytes, die kein UTF-8 sind; sie wurden mit einem Leerzeichen oder � an deren Stelle behalten:"}}},
    {"Greek", {{ownTxtFileTextsChanged, u"Αυτά τα κείμενα στο %1 περιείχαν στηλοθέτη, αλλαγή γραμμής ή byte που δεν είναι UTF-8· διατηρήθηκαν με ένα κενό ή � στη θέση τους:"}}},
    {"Hungarian", {{ownTxtFileTextsChanged, u"A(z) %1 alábbi szövegei tabulátort, sortörést vagy nem UTF-8 bájtokat tartalmaztak; szóközzel vagy � jellel a helyükön megmaradtak:"}}},
    {"Indonesian", {{ownTxtFileTextsChanged, u"Teks berikut di %1 berisi tab, baris baru, atau byte yang bukan UTF-8; teks itu disimpan dengan spasi atau � sebagai gantinya:"}}},
    {"Italian", {{ownTxtFileTextsChanged, u"Questi testi in %1 contenevano una tabulazione, un a capo o byte che non sono UTF-8; sono stati mantenuti con uno spazio o � al loro posto:"}}},
    {"Latvian", {{ownTxtFileTextsChanged, u"Šie teksti failā %1 saturēja tabulāciju, rindas pārnesumu vai baitus, kas nav UTF-8; tie saglabāti ar atstarpi vai � to vietā:"}}},
    {"Lithuanian", {{ownTxtFileTextsChanged, u"Šie tekstai faile %1 turėjo tabuliaciją, eilutės lūžį arba baitus, kurie nėra UTF-8; jie išsaugoti su tarpu arba � jų vietoje:"}}},
    {"Norwegian", {{ownTxtFileTextsChanged, u"Disse tekstene i %1 inneholdt en tabulator, et linjeskift eller byte som ikke er UTF-8; de er beholdt med et mellomrom eller � i stedet:"}}},
    {"Polish", {{ownTxtFileTextsChanged, u"Te teksty w %1 zawierały tabulator, podział wiersza lub bajty, które nie są UTF-8; zachowano je ze spacją lub � w ich miejscu:"}}},
    {"Portuguese", {{ownTxtFileTextsChanged, u"Estes textos em %1 continham uma tabulação, uma quebra de linha ou bytes que não são UTF-8; foram mantidos com um espaço ou � no seu lugar:"}}},
    {"Romana", {{ownTxtFileTextsChanged, u"Aceste texte din %1 conțineau un tabulator, o linie nouă sau octeți care nu sunt UTF-8; au fost păstrate cu un spațiu sau � în locul lor:"}}},
    {"Russian", {{ownTxtFileTextsChanged, u"Эти тексты в %1 содержали табуляцию, перевод строки или байты, не являющиеся UTF-8; они сохранены с пробелом или � на их месте:"}}},
    {"Slovak", {{ownTxtFileTextsChanged, u"Tieto texty v %1 obsahovali tabulátor, koniec riadka alebo bajty, ktoré nie sú UTF-8; boli zachované s medzerou alebo � na ich mieste:"}}},
    {"Slovenian", {{ownTxtFileTextsChanged, u"Ta besedila v %1 so vsebovala tabulator, prelom vrstice ali bajte, ki niso UTF-8; ohranjena so s presledkom ali � na njihovem mestu:"}}},
    {"Spanish", {{ownTxtFileTextsChanged, u"Estos textos de %1 contenían un tabulador, un salto de línea o bytes que no son UTF-8; se conservaron con un espacio o � en su lugar:"}}},
    {"Swedish", {{ownTxtFileTextsChanged, u"Dessa texter i %1 innehöll en tabb, en radbrytning eller byte som inte är UTF-8; de behölls med ett mellanslag eller � i stället:"}}},
    {"Turkish", {{ownTxtFileTextsChanged, u"%1 içindeki şu metinler bir sekme, bir satır sonu veya UTF-8 olmayan baytlar içeriyordu; yerlerine bir boşluk veya � konularak korundular:"}}},
    {"Ukrainian", {{ownTxtFileTextsChanged, u"Ці тексти в %1 містили табуляцію, розрив рядка або байти, що не є UTF-8; їх збережено з пропуском або � на їхньому місці:"}}},
    {"Chinese", {{ownTxtFileTextsChanged, u"%1 中的以下文本包含制表符、换行符或不是 UTF-8 的字节；已保留，并以空格或 � 代替："}}},
};

} // namespace

const OwnTextGroup kOwnTextsReadTexts = makeOwnTextGroup<kReadTextSlots, kReadTextRows>();
