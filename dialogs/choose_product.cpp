/*
 * Shows the products and lets the person pick one, set a quantity, and map each material and
 * edge-band name its pieces use to a catalog name. SetProducts fills the product grid with one
 * copy per row and selects the first. Selecting a row rebuilds both renaming grids from that
 * product's pieces, each row starting as its current name mapped to itself. The requested column
 * is edited through the hidden combo boxes, and pasted text is checked against their items.
 * ChosenProduct then reads both grids, the quantity and the label check box to build the result.
 */
#include "dialogs/choose_product.h"

#include "dialogs/paste_checks.h"

#include "dialogs/product_grids.h"
#include "dialogs/product_texts.h"
#include "model/extra_components.h"
#include "model/products.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The narrowest width, in pixels, that a column of any of the three grids may be dragged to.
constexpr int kMinimumWidth = 10;

gui::DataGrid* makeGrid(QWidget* parent, int cols, int colWidth)
{
    auto* g = new gui::DataGrid(parent);
    g->setColCount(cols);
    // Row 0 is the fixed caption row, so an empty grid still shows its headings; pastes never add
    // rows.
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setDefaultColWidth(colWidth);
    g->setDefaultRowHeight(17);
    g->setAddRowsOnPaste(false);
    return g;
}

// Adds the name unless one equal to it, letter case aside, is there: the
// first met is kept.
void addDistinct(std::vector<my_w_string>& names, const my_w_string& name)
{
    for (const my_w_string& known : names)
        if (known.equals(name))
            return;
    names.push_back(name);
}

void fillRenaming(gui::DataGrid& grid, std::vector<my_w_string> names)
{
    // Sorted after collecting; the stable sort keeps names that the comparison ties in the order
    // they were first met.
    std::stable_sort(names.begin(), names.end(),
                     [](const my_w_string& a, const my_w_string& b) { return a.compare(b) < 0; });
    // An open cell editor is cancelled before the rows it may sit in are removed.
    if (grid.isEditing())
        grid.cancelEdit();
    grid.setRowCount(grid.fixedRows());
    for (const my_w_string& name : names) {
        const int row = grid.appendRow();
        const QString text = QString::fromStdU16String(name.text);
        grid.setCellText(TfChooseProduct::kCurrentCol, row, text);
        // Requested starts equal to current, so a row left untouched maps a name to itself.
        grid.setCellText(TfChooseProduct::kRequestedCol, row, text);
    }
}

QString trimmedCell(const gui::DataGrid& grid, int col, int row)
{
    // Spaces around the requested name are dropped before it is applied.
    return QString::fromStdU16String(platform::trim(grid.cellText(col, row).toStdU16String()));
}

} // namespace

TfChooseProduct::TfChooseProduct(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fChooseProduct"));
    resize(738, 549);

    auto column = [this](QLabel*& caption, gui::DataGrid* grid) {
        auto* panel = new QWidget(this);
        caption = new QLabel(panel);
        caption->setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(caption);
        layout->addWidget(grid, 1);
        return panel;
    };

    sgProducts = makeGrid(this, 1, 140);
    sgProducts->setEditingEnabled(false);
    pgTipuriMateriale = makeGrid(this, 2, 100);
    pgTipuriCant = makeGrid(this, 2, 100);
    for (gui::DataGrid* g : {pgTipuriMateriale, pgTipuriCant}) {
        g->setEditingEnabled(true);
        g->setColReadOnly(kCurrentCol, true);
    }
    cbTipuriMateriale = new gui::ComboBox(this);
    cbTipuriMateriale->setSorted(true);
    cbTipuriMateriale->hide();
    cbTipuriCant = new gui::ComboBox(this);
    cbTipuriCant->setSorted(true);
    cbTipuriCant->hide();

    // Splitter1 between the products and the renaming grids, Splitter2
    // between the two renaming grids.
    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->addWidget(column(pRedefineMaterialsTypes, pgTipuriMateriale));
    Splitter2->addWidget(column(pRedefineCantTypes, pgTipuriCant));
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(column(pProducts, sgProducts));
    Splitter1->addWidget(Splitter2);

    lQuantity = new QLabel(this);
    udQuantity = new gui::UpDown(1, 30000, 1, this);
    udQuantity->setObjectName(QStringLiteral("leQuantity"));
    lQuantity->setBuddy(udQuantity);
    cbAppendNameToLabel = new gui::CheckBox(QString(), this);

    bbOk = new gui::Button(prodtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    setCancelButton(bbCancel);

    auto* quantity = new QHBoxLayout;
    quantity->addWidget(lQuantity);
    quantity->addWidget(udQuantity);
    quantity->addSpacing(20);
    quantity->addWidget(cbAppendNameToLabel);
    quantity->addStretch();
    quantity->addWidget(bbOk);
    quantity->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter1, 1);
    layout->addLayout(quantity);

    // Compared with the row selected before the move, so moving to another product rebuilds the
    // renaming grids, while reselecting the same row keeps what was typed there.
    sgProducts->onSelectCell = [this](gui::DataGrid&, int, int row, bool& canSelect) {
        canSelect = true;
        // The renaming grids follow the row the selection moves to.
        if (row != selectedProductRow())
            showNames(row);
    };
    pgTipuriMateriale->onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& e) {
        pgTipuriMaterialeGetEditControl(c, r, e);
    };
    pgTipuriCant->onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& e) {
        pgTipuriCantGetEditControl(c, r, e);
    };
    // One handler for both renaming grids keeps the current column unchangeable in either.
    for (gui::DataGrid* g : {pgTipuriMateriale, pgTipuriCant})
        g->onCellChanged = [this](gui::DataGrid&, int c, int r, const QString& old, QString& t, bool& allow) {
            pgTipuriMaterialeCellChanged(c, r, old, t, allow);
        };
    // The new name is chosen from the catalog's list, pasted as typed.
    checkPastesLikeTyping(*pgTipuriMateriale, [this](int c, int, QString& t) {
        // Pastes into other columns get no list check here.
        return c == kRequestedCol ? listEntryRefusal(cbTipuriMateriale->items(), t) : QString();
    });
    checkPastesLikeTyping(*pgTipuriCant, [this](int c, int, QString& t) {
        return c == kRequestedCol ? listEntryRefusal(cbTipuriCant->items(), t) : QString();
    });
    for (gui::DataGrid* g : {sgProducts, pgTipuriMateriale, pgTipuriCant})
        g->onColumnResized = [this](gui::DataGrid& grid, int c, int o, int n) { sgProductsColumnResized(grid, c, o, n); };

    onShow = [this] { FormShow(); };
    applyLanguageTexts();
}

int TfChooseProduct::selectedProductRow() const
{
    // The top of the selection counts only when it is a data row; otherwise the result is -1, for
    // instance when only the caption row is there.
    const int top = sgProducts->selection().top;
    return sgProducts->isDataRow(top) ? top : -1;
}

void TfChooseProduct::FormShow()
{
    // Rebuilds the renaming grids for whatever row is selected when the form shows.
    sgProductsClick();
}

void TfChooseProduct::sgProductsClick()
{
    showNames(selectedProductRow());
}

void TfChooseProduct::showNames(int row)
{
    // Every name the pieces use, the empty material included; the renaming
    // typed for another product is gone.
    std::vector<my_w_string> materials;
    std::vector<my_w_string> bands;
    // When no product comes back for the row, both lists stay empty and the grids keep only their
    // caption rows.
    if (const product* p = ProductOfRow(*sgProducts, row)) {
        for (int32_t i = 0; i < p->parts.count; ++i) {
            const part_as_number_2d& part = p->parts.items[i];
            addDistinct(materials, part.material);
            const cant& b = part.edge_band;
            // Each piece has four band names; a name used on several sides or pieces is listed
            // once.
            for (const my_w_string* name : {&b.top_name, &b.left_name, &b.bottom_name, &b.right_name})
                if (!name->empty())
                    addDistinct(bands, *name);
        }
    }
    fillRenaming(*pgTipuriMateriale, materials);
    fillRenaming(*pgTipuriCant, bands);
}

void TfChooseProduct::pgTipuriMaterialeGetEditControl(int col, int row, gui::GridEditor& editor)
{
    // Only requested cells of data rows get the combo; any other cell keeps the editor it was
    // given.
    if (col == kRequestedCol && pgTipuriMateriale->isDataRow(row))
        editor = gui::GridEditor::fromComboBox(*cbTipuriMateriale);
}

void TfChooseProduct::pgTipuriCantGetEditControl(int col, int row, gui::GridEditor& editor)
{
    if (col == kRequestedCol && pgTipuriCant->isDataRow(row))
        editor = gui::GridEditor::fromComboBox(*cbTipuriCant);
}

void TfChooseProduct::pgTipuriMaterialeCellChanged(int col, int, const QString& oldText, QString& newText,
                                                   bool& allowExit)
{
    // Leaving a cell is never refused; an edit of the current column is undone by handing back its
    // old text.
    allowExit = true;
    if (col == kCurrentCol)
        newText = oldText;
}

void TfChooseProduct::sgProductsColumnResized(gui::DataGrid& grid, int visibleCol, int oldWidth, int newWidth)
{
    // The grid reports a visible column, so it is mapped to its absolute index before the old
    // width is restored: dragging to 6 pixels snaps back, while 10 is kept.
    if (newWidth < kMinimumWidth)
        grid.setColWidth(grid.toAbsoluteCol(visibleCol), oldWidth);
}

void TfChooseProduct::applyLanguageTexts()
{
    setWindowTitle(lt(txtChooseProduct));
    pProducts->setText(lt(txtProducts));
    pRedefineMaterialsTypes->setText(lt(txtRedefineTypesOfMaterial));
    pRedefineCantTypes->setText(lt(txtRedefineTypesOfEdgeBand));
    lQuantity->setText(lt(txtQuantity));
    cbAppendNameToLabel->setText(lt(txtAppendProductNameToLabel));
    bbCancel->setText(lt(txtCancelIt));
    // Row 0 of each grid is its caption row.
    sgProducts->setCellText(0, 0, lt(txtName));
    for (gui::DataGrid* g : {pgTipuriMateriale, pgTipuriCant}) {
        g->setCellText(kCurrentCol, 0, lt(txtCurrentMaterial));
        g->setCellText(kRequestedCol, 0, lt(txtRequestedMaterial));
    }
}

void TfChooseProduct::SetProducts(const products_array& products)
{
    // The copies held by the old rows are freed before those rows are dropped.
    FreeProductObjects();
    sgProducts->setRowCount(sgProducts->fixedRows());
    for (int32_t i = 0; i < products.count; ++i) {
        const int row = sgProducts->appendRow();
        sgProducts->setCellText(0, row, QString::fromStdU16String(products.items[i].name.text));
        SetProductOfRow(*sgProducts, row, products.items[i]);
    }
    // Focus goes to the first product only when there is one; the renaming grids are then filled
    // for whatever is selected.
    if (sgProducts->dataRowCount() > 0)
        sgProducts->setFocusCell(0, sgProducts->firstDataRow());
    udQuantity->setPosition(1);
    sgProductsClick();
}

void TfChooseProduct::FreeProductObjects()
{
    // Only column 0 holds objects, one per data row.
    for (int row = sgProducts->firstDataRow(); row < sgProducts->rowCount(); ++row)
        sgProducts->clearCellObject(0, row);
}

bool TfChooseProduct::ChosenProduct(product& chosen) const
{
    // No selected data row means no product and no change to chosen.
    const product* p = ProductOfRow(*sgProducts, selectedProductRow());
    if (!p)
        return false;
    // Everything is changed in a copy, and chosen is assigned only at the end, so a failure leaves
    // it as it was.
    product result(*p);
    const int64_t multiplier = udQuantity->position();
    const bool appendName = cbAppendNameToLabel->isChecked();
    for (int32_t i = 0; i < result.parts.count; ++i) {
        part_as_number_2d& part = result.parts.items[i];
        // The first material row that names the piece's material.
        for (int row = pgTipuriMateriale->firstDataRow(); row < pgTipuriMateriale->rowCount(); ++row) {
            if (platform::equalsNoCase(pgTipuriMateriale->cellText(kCurrentCol, row).toStdU16String(),
                                       part.material.text)) {
                // The break stops further rows, so a renamed material is never matched again by a
                // later row whose current name equals the new name.
                part.material.text = trimmedCell(*pgTipuriMateriale, kRequestedCol, row).toStdU16String();
                break;
            }
        }
        // Band rows apply one after the other, each to the names already changed.
        cant& b = part.edge_band;
        // There is no break here: with rows A to B, then B to C, a band named A becomes B and then
        // C, while the piece's material was renamed only once.
        for (int row = pgTipuriCant->firstDataRow(); row < pgTipuriCant->rowCount(); ++row) {
            const std::u16string current = pgTipuriCant->cellText(kCurrentCol, row).toStdU16String();
            const std::u16string requested = trimmedCell(*pgTipuriCant, kRequestedCol, row).toStdU16String();
            for (my_w_string* name : {&b.top_name, &b.left_name, &b.bottom_name, &b.right_name})
                if (platform::equalsNoCase(name->text, current))
                    name->text = requested;
        }
        // Widened to 64 bits before multiplying: 100000 pieces times 30000 is 3000000000, above
        // the 32-bit limit, so it is refused instead of wrapping.
        const int64_t quantity = int64_t(part.quantity) * multiplier;
        if (quantity > std::numeric_limits<int32_t>::max() || quantity < std::numeric_limits<int32_t>::min()) {
            gui::Interaction::message(gui::MessageIcon::None, lt(txtValueTooLarge));
            // Parts handled before the refusal were changed only in the copy, which is dropped.
            return false;
        }
        part.quantity = static_cast<int32_t>(quantity);
        if (appendName) {
            // An empty label takes the product name alone; otherwise the name is appended after
            // one space, so label Door of product Cabinet becomes Door Cabinet.
            if (part.label.empty())
                part.label.text = result.name.text;
            else
                part.label.text += u" " + result.name.text;
        }
    }
    // Component quantities are doubles and are multiplied with no range check; nodes with no
    // component data are passed over.
    if (result.extra_components) {
        for (TListaNode* node = result.extra_components->head; node; node = node->next)
            if (simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node))
                c->quantity *= double(multiplier);
    }
    chosen = result;
    return true;
}
