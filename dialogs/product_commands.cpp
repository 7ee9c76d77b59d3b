/*
 * Implements the main window's product commands: the catalogue save through the backup-aware
 * writer, the editor run modally with a save guard on OK, the catalogue load or one-time
 * conversion for the chooser, and the merge of a chosen product's components into the demand. The
 * editor's products grid is the common exchange: a load fills it, ProductsFromGrid reads it back
 * into a products_array, and FreeProductObjects is called after each use because the rows keep
 * their product objects.
 */
#include "dialogs/product_commands.h"

#include "dialogs/catalog_saves.h"
#include "dialogs/choose_product.h"
#include "dialogs/predefined_products.h"
#include "dialogs/product_grids.h"
#include "dialogs/product_texts.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/file_utils.h"
#include "model/products.h"
#include "model/xml_codec.h"
#include "output/cell_refusal.h"
#include "output/backup_copies.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <memory>

namespace {

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

bool exists(const std::u16string& path)
{
    return platform::fileExists(u8(path));
}

} // namespace

bool SaveProductsCatalog(const products_array& products, const std::u16string& workingDir, bool withBackup,
                         const output::TellRefusal& tellRefused)
{
    // The writer sets aside a products file there that does not load. The
    // copy, when asked for, is written even when the catalogue itself could
    // not be, so that the edits are kept somewhere; by the rule for backup
    // copies.
    const std::u16string backup =
        withBackup ? FreeBackupPath(workingDir + u"backup/products/products", MakeTimestampSuffix(), u".xml")
                   : std::u16string();
    return output::SaveFileWithBackup(
        [&products](const std::u16string& path) { return SaveProductsXmlFile(path, products); },
        workingDir + u"products.xml", backup, tellRefused);
}

int EditSimpleProducts(TfPredefinedProducts& editor, const std::u16string& workingDir,
                       const std::function<void()>& fillLists, const output::TellRefusal& tellRefused)
{
    if (!CatalogFileMayBeWritten(workingDir + u"products.xml"))
        return gui::ModalResult::Cancel;
    if (!editor.LoadProducts(workingDir))
        return gui::ModalResult::None;
    if (fillLists)
        fillLists();
    // The inner block ends the save guard's life with the modal run, so the guard is destroyed
    // before FreeProductObjects frees the rows it would read.
    int result;
    {
        // A catalogue that is not saved keeps the editor open with it.
        const SaveAtOk saving(editor, [&] {
            products_array products;
            // The grid is read when the save runs, so OK saves what the editor then holds, not
            // what was loaded.
            ProductsFromGrid(products, *editor.sgProducts);
            return SaveProductsCatalog(products, workingDir, true, tellRefused);
        });
        result = gui::Interaction::showModal(editor);
    }
    editor.FreeProductObjects();
    return result;
}

bool ChooseSimpleProduct(TfChooseProduct& chooser, TfPredefinedProducts& editor, const std::u16string& workingDir,
                         product& chosen, const std::function<void()>& fillLists,
                         const output::TellRefusal& tellRefused)
{
    const std::u16string path = workingDir + u"products.xml";
    products_array products;
    // Conversion happens only when the XML is absent; an XML that exists but does not load takes
    // the next branch and is reported, never replaced by the old text files.
    if (!exists(path) && exists(workingDir + u"products.xtx")) {
        // The older catalogue is converted once; a failed write is said, and
        // the products read are offered all the same.
        if (!editor.LoadLegacyProducts(workingDir))
            return false;
        ProductsFromGrid(products, *editor.sgProducts);
        // The editor serves only as a reader here, so its row objects are freed before the chooser
        // is shown.
        editor.FreeProductObjects();
        SaveProductsCatalog(products, workingDir, false, tellRefused);
    } else if (exists(path)) {
        const xmlcodec::TextRefusals refused;
        if (!LoadProductsXmlFile(path, products)) {
            gui::Interaction::error(prodtext::productsFileNotRead(QString::fromStdU16String(path)));
            return false;
        }
        // Reached only after a successful load; a failed load has already returned.
        ShowTextRefusals(refused);
    }
    chooser.SetProducts(products);
    if (fillLists)
        fillLists();
    bool chose = false;
    // With neither file present, products stays empty, so the message is shown and false is
    // returned without opening the chooser.
    if (products.count <= 0) {
        gui::Interaction::message(gui::MessageIcon::None, lt(txtThereAreNoDefinedProductsYet));
    } else if (gui::Interaction::showModal(chooser) == gui::ModalResult::Ok) {
        chose = chooser.ChosenProduct(chosen);
    }
    chooser.FreeProductObjects();
    return chose;
}

void AddProductComponentsToDemand(TSimpleExtraComponentsList& demand, const product& chosen)
{
    if (!chosen.extra_components)
        return;
    for (const TListaNode* node = chosen.extra_components->head; node; node = node->next) {
        const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node);
        if (!c)
            continue;
        simple_extra_component* same = nullptr;
        // The search stops at the first match. For example, demand "Hinge" 4 plus product "hinge"
        // 2 leaves one entry, "Hinge" 6, because the demand keeps its own name.
        for (TListaNode* d = demand.head; d && !same; d = d->next) {
            simple_extra_component* have = TSimpleExtraComponentsList::NodeData(d);
            if (have && have->name.equals(c->name))
                same = have;
        }
        if (same)
            same->quantity += c->quantity;
        else
            demand.Append(std::make_unique<simple_extra_component>(*c).release());
    }
}
