/*
 * Drives the product chooser through ChooseSimpleProduct, with the modal dialog answered by a
 * scripted callback that edits its grids and returns Ok or Cancel. After the call returns, the
 * test checks the product that was handed back. The ProductsFixture supplies the catalogue
 * helpers, the working directory, the editor and the queue of expected answers. Each test gets a
 * fresh chooser. The modal answer must be queued before the call that shows the dialog, because
 * the callback runs inside that call.
 */
#include "dialogs/choose_product.h"
#include "dialogs/product_commands.h"
#include "dialogs/product_grids.h"
#include "dialogs/tests/products_fixture.h"

#include <functional>

namespace {

using namespace producttest;

// Builds a 500 by 300 piece of the given material with only the top and left bands named; the
// right and bottom band names are empty, and the quantity defaults to 1.
part_as_number_2d banded(const char16_t* material, const char16_t* top, const char16_t* left, int32_t quantity = 1)
{
    part_as_number_2d p = piece(u"500", u"300", quantity, material);
    p.edge_band = cant(my_w_string(top), my_w_string(left), my_w_string(u""), my_w_string(u""));
    return p;
}

// Collects one column's texts from the first data row to the last, so header rows are skipped; a
// grid with no data rows gives an empty list.
QStringList column(const gui::DataGrid& grid, int col)
{
    QStringList texts;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row)
        texts << grid.cellText(col, row);
    return texts;
}

class ChooseProduct : public ProductsFixture {
protected:
    // The base fixture is set up before the chooser is made, and TearDown undoes the two steps in
    // reverse order.
    void SetUp() override
    {
        ProductsFixture::SetUp();
        chooser = std::make_unique<TfChooseProduct>();
    }
    void TearDown() override
    {
        // The chooser is destroyed before the base fixture is torn down, so it goes while the
        // fixture's state still exists.
        chooser.reset();
        ProductsFixture::TearDown();
    }

    // Runs the add-product command; `act` plays the person in the chooser.
    bool choose(product& chosen, const std::function<int()>& act)
    {
        // The callback's return value becomes the modal result, and the dialog shown is expected
        // to be the form named fChooseProduct.
        answers.expectModal([&](gui::Form&) { return act(); }, QStringLiteral("fChooseProduct"));
        return ChooseSimpleProduct(*chooser, *editor, dir(), chosen);
    }

    // In both grids column 0 holds the current names and column 1 the replacement names; column 1
    // starts as a copy of column 0.
    gui::DataGrid& materials() { return *chooser->pgTipuriMateriale; }
    gui::DataGrid& bands() { return *chooser->pgTipuriCant; }

    std::unique_ptr<TfChooseProduct> chooser;
};

TEST_F(ChooseProduct, RenamingGridsListTheSelectedProductsNames)
{
    // Cabinet has three banded pieces whose names clash only in case, plus one piece with nothing
    // named; Plain has a single piece with no material and no bands.
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {banded(u"Oak", u"PVC", u"abs"), banded(u"oak", u"ABS", u""),
                                                      banded(u"", u"", u"")}),
                             makeProduct(u"Plain", {piece(u"100", u"50", 1)})}));
    product chosen;
    EXPECT_FALSE(choose(chosen, [&] {
        // Names that differ only in case count once, the first met kept;
        // the empty material is listed, empty bands are not.
        EXPECT_EQ(column(materials(), 0), (QStringList{QString(), QStringLiteral("Oak")}));
        EXPECT_EQ(column(materials(), 1), column(materials(), 0));
        // The ABS band of the second piece merges into abs, and the all-empty band names add no
        // row, so two rows remain.
        EXPECT_EQ(column(bands(), 0), (QStringList{QStringLiteral("abs"), QStringLiteral("PVC")}));
        // The current names cannot be changed.
        QString typed = QStringLiteral("Pine");
        bool allow = false;
        // Typing into column 0 is accepted, but the handler writes the old text back, so the edit
        // ends and nothing changes.
        chooser->pgTipuriMaterialeCellChanged(0, 2, QStringLiteral("Oak"), typed, allow);
        EXPECT_TRUE(allow);
        EXPECT_EQ(typed, QStringLiteral("Oak"));
        // Another product: its names, the renaming typed before gone.
        materials().setCellText(1, 2, QStringLiteral("Walnut"));
        // Row 2 of the product grid is Plain, which has only the empty material and no bands.
        EXPECT_TRUE(chooser->sgProducts->setFocusCell(0, 2));
        EXPECT_EQ(column(materials(), 0), (QStringList{QString()}));
        EXPECT_EQ(bands().dataRowCount(), 0);
        // Going back to Cabinet rebuilds column 1 from its names, so the Walnut typed earlier is
        // lost.
        EXPECT_TRUE(chooser->sgProducts->setFocusCell(0, 1));
        EXPECT_EQ(column(materials(), 1), (QStringList{QString(), QStringLiteral("Oak")}));
        // A column is never narrower than 10 pixels.
        chooser->sgProductsColumnResized(bands(), 1, 100, 4);
        EXPECT_EQ(bands().colWidth(1), 100);
        return gui::ModalResult::Cancel;
    }));
    // Cancel adds nothing; the copies are freed all the same.
    EXPECT_EQ(ProductOfRow(*chooser->sgProducts, 1), nullptr);
}

TEST_F(ChooseProduct, OkRenamesMultipliesAndMergesTheComponents)
{
    // The first piece is Oak with bands A and B and quantity 2; the second is oak with band b and
    // quantity 1; the product has 4 Hinges and 1 Knob.
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {banded(u"Oak", u"A", u"B", 2), banded(u"oak", u"b", u"", 1)},
                                         {component(u"Hinge", 4), component(u"Knob", 1)})}));
    product chosen;
    ASSERT_TRUE(choose(chosen, [&] {
        EXPECT_EQ(chooser->udQuantity->position(), 1);
        // The spaces around the new name are trimmed when it is applied, as the expected Walnut
        // below shows.
        materials().setCellText(1, 1, QStringLiteral(" Walnut "));
        // A becomes B, then B becomes C: band rows apply one after the other.
        EXPECT_EQ(column(bands(), 0), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Row 1 turns A into B; row 2 then turns every B, including the new one, into C. So the
        // first piece ends with top C and left C, and the second piece's b also becomes C.
        bands().setCellText(1, 1, QStringLiteral("B"));
        bands().setCellText(1, 2, QStringLiteral("C"));
        // A product quantity of 3 multiplies the piece quantities, 2 × 3 = 6 and 1 × 3 = 3, and
        // the Hinges, 4 × 3 = 12.
        chooser->udQuantity->setPosition(3);
        // Checking this box copies the product name into each piece's label.
        chooser->cbAppendNameToLabel->setChecked(true);
        return gui::ModalResult::Ok;
    }));
    ASSERT_EQ(chosen.parts.count, 2);
    EXPECT_EQ(chosen.parts.items[0].material.text, u"Walnut");
    EXPECT_EQ(chosen.parts.items[1].material.text, u"Walnut"); // 'oak' is the same material
    EXPECT_EQ(chosen.parts.items[0].edge_band.top_name.text, u"C");
    EXPECT_EQ(chosen.parts.items[0].edge_band.left_name.text, u"C");
    EXPECT_EQ(chosen.parts.items[1].edge_band.top_name.text, u"C");
    EXPECT_EQ(chosen.parts.items[0].quantity, 6);
    EXPECT_EQ(chosen.parts.items[1].quantity, 3);
    EXPECT_EQ(chosen.parts.items[0].label.text, u"Cabinet");
    EXPECT_DOUBLE_EQ(chosen.extra_components->GetAt(0)->quantity, 12.0);

    // The demand already holds 1 hinge. Components merge by name regardless of case and keep the
    // demand's spelling, so the result is 1 + 12 = 13 hinges, followed by the new Knob with 1 × 3
    // = 3.
    TSimpleExtraComponentsList demand;
    demand.Append(new simple_extra_component(component(u"hinge", 1)));
    AddProductComponentsToDemand(demand, chosen);
    ASSERT_EQ(demand.count, 2);
    EXPECT_EQ(demand.GetAt(0)->name.text, u"hinge");
    EXPECT_DOUBLE_EQ(demand.GetAt(0)->quantity, 13.0);
    EXPECT_EQ(demand.GetAt(1)->name.text, u"Knob");
    EXPECT_DOUBLE_EQ(demand.GetAt(1)->quantity, 3.0);
    EXPECT_EQ(ProductOfRow(*chooser->sgProducts, 1), nullptr);
}

TEST_F(ChooseProduct, CasesWhereNothingIsAdded)
{
    product chosen;
    // No products at all: said, and the chooser is not shown.
    answers.expectMessage(QStringLiteral("There are no defined products yet"));
    EXPECT_FALSE(ChooseSimpleProduct(*chooser, *editor, dir(), chosen));
    answers.verifyDone();

    // A catalogue that does not load is said as such, and kept.
    writeFile("products.xml", "<data><products><product>");
    answers.expectMessage(QStringLiteral("The products file could not be read"));
    EXPECT_FALSE(ChooseSimpleProduct(*chooser, *editor, dir(), chosen));
    EXPECT_EQ(readBytes(work("products.xml")), "<data><products><product>");
    answers.verifyDone();

    // A quantity the demand cannot hold.
    saveCatalogue(catalogue({makeProduct(u"Big", {piece(u"10", u"10", 100000)})}));
    answers.expectModal([&](gui::Form&) {
        chooser->udQuantity->setPosition(30000);
        return gui::ModalResult::Ok;
    });
    answers.expectMessage(QStringLiteral("Value too large"));
    EXPECT_FALSE(ChooseSimpleProduct(*chooser, *editor, dir(), chosen));
}

TEST_F(ChooseProduct, AnOlderCatalogueIsConvertedOnce)
{
    // Only the older text catalogue exists; after the chooser is used, savedCatalogue reads the
    // converted products.xml.
    writeFile("products.xtx", "2\n1\nShelf\n1\n800\n250\n2\nPine\n1\nS\n\n\n\n\n0\n0\n0\n0\n0\n0\n");
    product chosen;
    ASSERT_TRUE(choose(chosen, [&] {
        EXPECT_EQ(chooser->sgProducts->cellText(0, 1), QStringLiteral("Shelf"));
        return gui::ModalResult::Ok;
    }));
    // The piece quantity is 2 in the text file, and the chooser's quantity stays at its default of
    // 1.
    EXPECT_EQ(chosen.parts.items[0].quantity, 2);
    const products_array saved = savedCatalogue();
    ASSERT_EQ(saved.count, 1);
    EXPECT_EQ(saved.items[0].name.text, u"Shelf");
    EXPECT_EQ(FormatFraction(saved.items[0].parts.items[0].length), u"800");
    // No backup file is made for the conversion.
    EXPECT_EQ(filesIn(work("backup/products")), 0);
}

} // namespace
