/*
 * Holds, in each listed language, the notice given when a close is asked again during a run whose
 * stop an earlier close already asked for: the window stays open until the run ends, then closes.
 * One buffer is named in the slot table, each language row gives its text, and makeOwnTextGroup
 * builds kOwnTextsClosing from both tables.
 */
#include "languages/own_text_closing.h"

#include <iterator>

// The buffer has static storage and is not const, so it is zero-filled until a text is copied in.
// None of its texts contains a %1, so each is shown as it stands, with no argument put in.
char16_t ownTxtClosingWhenRunEnds[kTextSlotCapacity];

namespace {

// The string repeats the buffer's variable name; renaming the variable leaves the string
// unchanged, so both have to be changed together.
constexpr OwnTextSlot kClosingSlots[] = {
    {"ownTxtClosingWhenRunEnds", ownTxtClosingWhenRunEnds},
};

// std::size of the slot table gives each row one pair: the buffer, named by the same array as
// above, and its UTF-16 text. Every text says two things in the same order: that the optimization
// is stopping, and that the program closes once it has ended. Rows are keyed by language name,
// alphabetical with Chinese last.
constexpr OwnTextRow<std::size(kClosingSlots)> kClosingRows[] = {
    {"Afrikaans", {{ownTxtClosingWhenRunEnds, u"Die optimering word gestop. Die program sluit sodra dit klaar is."}}},
    {"Albanian", {{ownTxtClosingWhenRunEnds, u"Optimizimi po ndalet. Programi do të mbyllet sapo të ketë përfunduar."}}},
    {"Bulgarian", {{ownTxtClosingWhenRunEnds, u"Оптимизацията се спира. Програмата ще се затвори, щом тя приключи."}}},
    {"Croatian", {{ownTxtClosingWhenRunEnds, u"Optimizacija se zaustavlja. Program će se zatvoriti čim ona završi."}}},
    {"Czech", {{ownTxtClosingWhenRunEnds, u"Optimalizace se zastavuje. Program se zavře, jakmile skončí."}}},
    {"Danish", {{ownTxtClosingWhenRunEnds, u"Optimeringen bliver stoppet. Programmet lukker, så snart den er afsluttet."}}},
    {"Dutch", {{ownTxtClosingWhenRunEnds, u"De optimalisatie wordt gestopt. Het programma sluit zodra die is afgelopen."}}},
    {"English", {{ownTxtClosingWhenRunEnds, u"The optimization is stopping. The program will close as soon as it has ended."}}},
    {"Estonian", {{ownTxtClosingWhenRunEnds, u"Optimeerimine peatatakse. Programm suletakse kohe, kui see on lõppenud."}}},
    {"Finnish", {{ownTxtClosingWhenRunEnds, u"Optimointia pysäytetään. Ohjelma suljetaan heti, kun se on päättynyt."}}},
    {"French", {{ownTxtClosingWhenRunEnds, u"L'optimisation est en train de s'arrêter. Le programme se fermera dès qu'elle sera terminée."}}},
    {"German", {{ownTxtClosingWhenRunEnds, u"Die Optimierung wird angehalten. Das Programm wird geschlossen, sobald sie beendet ist."}}},
    {"Greek", {{ownTxtClosingWhenRunEnds, u"Η βελτιστοποίηση σταματά. Το πρόγραμμα θα κλείσει μόλις τελειώσει."}}},
    {"Hungarian", {{ownTxtClosingWhenRunEnds, u"Az optimalizálás leáll. A program bezárul, amint véget ért."}}},
    {"Indonesian", {{ownTxtClosingWhenRunEnds, u"Optimasi sedang dihentikan. Program akan ditutup segera setelah optimasi selesai."}}},
    {"Italian", {{ownTxtClosingWhenRunEnds, u"L'ottimizzazione si sta interrompendo. Il programma si chiuderà appena sarà terminata."}}},
    {"Latvian", {{ownTxtClosingWhenRunEnds, u"Optimizācija tiek apturēta. Programma aizvērsies, tiklīdz tā būs beigusies."}}},
    {"Lithuanian", {{ownTxtClosingWhenRunEnds, u"Optimizavimas stabdomas. Programa užsidarys, kai tik jis baigsis."}}},
    {"Norwegian", {{ownTxtClosingWhenRunEnds, u"Optimaliseringen blir stoppet. Programmet lukkes så snart den er ferdig."}}},
    {"Polish", {{ownTxtClosingWhenRunEnds, u"Optymalizacja jest zatrzymywana. Program zamknie się, gdy tylko się zakończy."}}},
    {"Portuguese", {{ownTxtClosingWhenRunEnds, u"A otimização está a parar. O programa fecha assim que ela terminar."}}},
    {"Romana", {{ownTxtClosingWhenRunEnds, u"Optimizarea se oprește. Programul se va închide imediat ce aceasta s-a încheiat."}}},
    {"Russian", {{ownTxtClosingWhenRunEnds, u"Оптимизация останавливается. Программа закроется, как только она завершится."}}},
    {"Slovak", {{ownTxtClosingWhenRunEnds, u"Optimalizácia sa zastavuje. Program sa zavrie, hneď ako skončí."}}},
    {"Slovenian", {{ownTxtClosingWhenRunEnds, u"Optimizacija se ustavlja. Program se bo zaprl, takoj ko se bo končala."}}},
    {"Spanish", {{ownTxtClosingWhenRunEnds, u"La optimización se está deteniendo. El programa se cerrará en cuanto haya terminado."}}},
    {"Swedish", {{ownTxtClosingWhenRunEnds, u"Optimeringen stoppas. Programmet stängs så snart den har avslutats."}}},
    {"Turkish", {{ownTxtClosingWhenRunEnds, u"Optimizasyon durduruluyor. Program, optimizasyon biter bitmez kapanacak."}}},
    {"Ukrainian", {{ownTxtClosingWhenRunEnds, u"Оптимізація зупиняється. Програма закриється, щойно вона завершиться."}}},
    {"Chinese", {{ownTxtClosingWhenRunEnds, u"正在停止优化。优化结束后程序将立即关闭。"}}},
};

} // namespace

// Both tables are passed as template arguments, which their constexpr static-storage definitions
// allow; outside this file, only this group and the buffer can be seen.
const OwnTextGroup kOwnTextsClosing = makeOwnTextGroup<kClosingSlots, kClosingRows>();
