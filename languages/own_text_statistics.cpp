/*
 * Holds the two texts of the disposed-wastes statistics in every language listed: the title of the
 * column that says what each waste is, and the name of the row for the saw's kerfs. As in the
 * other own-text files, kStatisticsSlots pairs the buffers with their names and kStatisticsRows
 * pairs them with each language's words. makeOwnTextGroup joins the two into kOwnTextsStatistics.
 * Neither text has a placeholder, so each is shown exactly as it stands.
 */
#include "languages/own_text_statistics.h"

#include <iterator>

// A column caption, one word in every language.
char16_t ownTxtWasteType[kTextSlotCapacity];
// Plural in every row, since the one row names all the kerfs together.
char16_t ownTxtKerfs[kTextSlotCapacity];

namespace {

// Two slots, so every row below carries two pairs, listed in the same order as here.
constexpr OwnTextSlot kStatisticsSlots[] = {
    {"ownTxtWasteType", ownTxtWasteType},
    {"ownTxtKerfs", ownTxtKerfs},
};

// Each pair names its buffer as well as its text, so a row's texts are tied to their slots by
// buffer and not only by where they stand.
constexpr OwnTextRow<std::size(kStatisticsSlots)> kStatisticsRows[] = {
    {"Afrikaans", {{ownTxtWasteType, u"Soort"}, {ownTxtKerfs, u"Saagsnitte"}}},
    {"Albanian", {{ownTxtWasteType, u"Lloji"}, {ownTxtKerfs, u"Prerjet e sharrës"}}},
    {"Bulgarian", {{ownTxtWasteType, u"Вид"}, {ownTxtKerfs, u"Срезове на триона"}}},
    {"Croatian", {{ownTxtWasteType, u"Vrsta"}, {ownTxtKerfs, u"Rezovi pile"}}},
    {"Czech", {{ownTxtWasteType, u"Druh"}, {ownTxtKerfs, u"Prořezy pily"}}},
    {"Danish", {{ownTxtWasteType, u"Art"}, {ownTxtKerfs, u"Savsnit"}}},
    {"Dutch", {{ownTxtWasteType, u"Soort"}, {ownTxtKerfs, u"Zaagsneden"}}},
    {"English", {{ownTxtWasteType, u"Type"}, {ownTxtKerfs, u"Kerfs"}}},
    {"Estonian", {{ownTxtWasteType, u"Liik"}, {ownTxtKerfs, u"Saelõiked"}}},
    {"Finnish", {{ownTxtWasteType, u"Laji"}, {ownTxtKerfs, u"Sahausrailot"}}},
    {"French", {{ownTxtWasteType, u"Nature"}, {ownTxtKerfs, u"Traits de scie"}}},
    {"German", {{ownTxtWasteType, u"Art"}, {ownTxtKerfs, u"Schnittfugen"}}},
    {"Greek", {{ownTxtWasteType, u"Είδος"}, {ownTxtKerfs, u"Τομές πριονιού"}}},
    {"Hungarian", {{ownTxtWasteType, u"Fajta"}, {ownTxtKerfs, u"Fűrészrések"}}},
    {"Indonesian", {{ownTxtWasteType, u"Jenis"}, {ownTxtKerfs, u"Alur gergaji"}}},
    {"Italian", {{ownTxtWasteType, u"Tipo"}, {ownTxtKerfs, u"Tagli della lama"}}},
    {"Latvian", {{ownTxtWasteType, u"Veids"}, {ownTxtKerfs, u"Zāģējumi"}}},
    {"Lithuanian", {{ownTxtWasteType, u"Rūšis"}, {ownTxtKerfs, u"Pjūvio plyšiai"}}},
    {"Norwegian", {{ownTxtWasteType, u"Art"}, {ownTxtKerfs, u"Sagsnitt"}}},
    {"Polish", {{ownTxtWasteType, u"Rodzaj"}, {ownTxtKerfs, u"Rzazy piły"}}},
    {"Portuguese", {{ownTxtWasteType, u"Tipo"}, {ownTxtKerfs, u"Cortes da serra"}}},
    {"Romana", {{ownTxtWasteType, u"Tip"}, {ownTxtKerfs, u"Tăieturile pânzei"}}},
    {"Russian", {{ownTxtWasteType, u"Вид"}, {ownTxtKerfs, u"Пропилы"}}},
    {"Slovak", {{ownTxtWasteType, u"Druh"}, {ownTxtKerfs, u"Prerezy píly"}}},
    {"Slovenian", {{ownTxtWasteType, u"Vrsta"}, {ownTxtKerfs, u"Zarezi žage"}}},
    {"Spanish", {{ownTxtWasteType, u"Tipo"}, {ownTxtKerfs, u"Cortes de sierra"}}},
    {"Swedish", {{ownTxtWasteType, u"Typ"}, {ownTxtKerfs, u"Sågspår"}}},
    {"Turkish", {{ownTxtWasteType, u"Tür"}, {ownTxtKerfs, u"Testere kesikleri"}}},
    {"Ukrainian", {{ownTxtWasteType, u"Вид"}, {ownTxtKerfs, u"Пропили"}}},
    {"Chinese", {{ownTxtWasteType, u"类型"}, {ownTxtKerfs, u"锯缝"}}},
};

} // namespace

const OwnTextGroup kOwnTextsStatistics = makeOwnTextGroup<kStatisticsSlots, kStatisticsRows>();
