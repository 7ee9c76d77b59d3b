/*
 * Supplies, in each listed language, the refusal shown when the catalog editor is not opened
 * because no change to the catalog could be saved. One buffer is named in a slot table, each
 * language row pairs that buffer with its text, and makeOwnTextGroup joins the two tables into
 * kOwnTextsCatalogRefusals. The text is a pattern in every row: %1 comes first, a line break
 * follows, and the refusal sentence comes after it.
 */
#include "languages/own_text_catalog_refusals.h"

#include <iterator>

// The buffer has static storage and is not const, so it starts zero-filled and holds a text only
// once one is copied into it. Other files read it through the extern in the header.
char16_t ownTxtCatalogEditorNotOpened[kTextSlotCapacity];

namespace {

// The string repeats the buffer's variable name, but the two are separate tokens, so renaming one
// does not change the other. The unnamed namespace keeps this table, like the rows below, out of
// sight of other files.
constexpr OwnTextSlot kCatalogRefusalSlots[] = {
    {"ownTxtCatalogEditorNotOpened", ownTxtCatalogEditorNotOpened},
};

// std::size of the slot table fixes each row's width, here one pair: the buffer, named by the same
// array the slot table uses, then its UTF-16 text. Rows are keyed by language name, in
// alphabetical order with Chinese last, so a new language needs a row with that one pair. Each
// text keeps %1 at its start and the line break after it, so the reason, already worded as a
// refused save words it, stands above the refusal sentence.
constexpr OwnTextRow<std::size(kCatalogRefusalSlots)> kCatalogRefusalRows[] = {
    {"Afrikaans", {{ownTxtCatalogEditorNotOpened, u"%1\nDie katalogusredigeerder maak nie oop nie, want geen verandering aan die katalogus kan gestoor word nie."}}},
    {"Albanian", {{ownTxtCatalogEditorNotOpened, u"%1\nRedaktori i katalogut nuk hapet, sepse asnjë ndryshim në katalog nuk mund të ruhet."}}},
    {"Bulgarian", {{ownTxtCatalogEditorNotOpened, u"%1\nРедакторът на каталога не се отваря, защото никоя промяна в каталога не може да се запише."}}},
    {"Croatian", {{ownTxtCatalogEditorNotOpened, u"%1\nUređivač kataloga se ne otvara jer se nijedna promjena kataloga ne može spremiti."}}},
    {"Czech", {{ownTxtCatalogEditorNotOpened, u"%1\nEditor katalogu se neotevře, protože žádnou změnu katalogu nelze uložit."}}},
    {"Danish", {{ownTxtCatalogEditorNotOpened, u"%1\nKatalogeditoren åbnes ikke, da ingen ændring af kataloget kan gemmes."}}},
    {"Dutch", {{ownTxtCatalogEditorNotOpened, u"%1\nDe catalogus-editor wordt niet geopend, omdat geen wijziging van de catalogus kan worden opgeslagen."}}},
    {"English", {{ownTxtCatalogEditorNotOpened, u"%1\nThe catalog editor does not open, as no change to the catalog could be saved."}}},
    {"Estonian", {{ownTxtCatalogEditorNotOpened, u"%1\nKataloogi redaktor ei avane, sest ühtegi kataloogi muudatust ei saaks salvestada."}}},
    {"Finnish", {{ownTxtCatalogEditorNotOpened, u"%1\nLuettelon muokkain ei avaudu, koska mitään luettelon muutosta ei voitaisi tallentaa."}}},
    {"French", {{ownTxtCatalogEditorNotOpened, u"%1\nL'éditeur du catalogue ne s'ouvre pas, car aucune modification du catalogue ne pourrait être enregistrée."}}},
    {"German", {{ownTxtCatalogEditorNotOpened, u"%1\nDer Katalog-Editor wird nicht geöffnet, da keine Änderung am Katalog gespeichert werden könnte."}}},
    {"Greek", {{ownTxtCatalogEditorNotOpened, u"%1\nΟ επεξεργαστής του καταλόγου δεν ανοίγει, αφού καμία αλλαγή στον κατάλογο δεν θα μπορούσε να αποθηκευτεί."}}},
    {"Hungarian", {{ownTxtCatalogEditorNotOpened, u"%1\nA katalógusszerkesztő nem nyílik meg, mert a katalógus egyetlen módosítása sem menthető."}}},
    {"Indonesian", {{ownTxtCatalogEditorNotOpened, u"%1\nPenyunting katalog tidak dibuka, karena tidak ada perubahan katalog yang dapat disimpan."}}},
    {"Italian", {{ownTxtCatalogEditorNotOpened, u"%1\nL'editor del catalogo non si apre, perché nessuna modifica al catalogo potrebbe essere salvata."}}},
    {"Latvian", {{ownTxtCatalogEditorNotOpened, u"%1\nKataloga redaktors netiek atvērts, jo nevienu kataloga izmaiņu nevarētu saglabāt."}}},
    {"Lithuanian", {{ownTxtCatalogEditorNotOpened, u"%1\nKatalogo rengyklė neatveriama, nes jokio katalogo pakeitimo nepavyktų įrašyti."}}},
    {"Norwegian", {{ownTxtCatalogEditorNotOpened, u"%1\nKatalogredigeringen åpnes ikke, siden ingen endring i katalogen kunne lagres."}}},
    {"Polish", {{ownTxtCatalogEditorNotOpened, u"%1\nEdytor katalogu nie zostanie otwarty, ponieważ żadnej zmiany katalogu nie można by zapisać."}}},
    {"Portuguese", {{ownTxtCatalogEditorNotOpened, u"%1\nO editor do catálogo não abre, pois nenhuma alteração ao catálogo poderia ser guardada."}}},
    {"Romana", {{ownTxtCatalogEditorNotOpened, u"%1\nEditorul catalogului nu se deschide, deoarece nicio modificare a catalogului nu ar putea fi salvată."}}},
    {"Russian", {{ownTxtCatalogEditorNotOpened, u"%1\nРедактор каталога не открывается, так как ни одно изменение каталога нельзя было бы сохранить."}}},
    {"Slovak", {{ownTxtCatalogEditorNotOpened, u"%1\nEditor katalógu sa neotvorí, pretože žiadnu zmenu katalógu by nebolo možné uložiť."}}},
    {"Slovenian", {{ownTxtCatalogEditorNotOpened, u"%1\nUrejevalnik kataloga se ne odpre, ker nobene spremembe kataloga ne bi bilo mogoče shraniti."}}},
    {"Spanish", {{ownTxtCatalogEditorNotOpened, u"%1\nEl editor del catálogo no se abre, ya que ningún cambio en el catálogo podría guardarse."}}},
    {"Swedish", {{ownTxtCatalogEditorNotOpened, u"%1\nKatalogredigeraren öppnas inte, eftersom ingen ändring av katalogen skulle kunna sparas."}}},
    {"Turkish", {{ownTxtCatalogEditorNotOpened, u"%1\nKatalog düzenleyicisi açılmaz, çünkü katalogdaki hiçbir değişiklik kaydedilemez."}}},
    {"Ukrainian", {{ownTxtCatalogEditorNotOpened, u"%1\nРедактор каталогу не відкривається, бо жодну зміну каталогу не вдалося б зберегти."}}},
    {"Chinese", {{ownTxtCatalogEditorNotOpened, u"%1\n目录编辑器不会打开，因为对目录的任何更改都无法保存。"}}},
};

} // namespace

// Both tables are passed as template arguments, which their constexpr definitions with static
// storage allow, so the group is built from tables fixed at compile time.
const OwnTextGroup kOwnTextsCatalogRefusals = makeOwnTextGroup<kCatalogRefusalSlots, kCatalogRefusalRows>();
