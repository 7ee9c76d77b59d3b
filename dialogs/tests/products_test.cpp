/*
 * Tests of the products editor TfPredefinedProducts, opened through EditSimpleProducts or driven
 * by its handlers directly. They cover the grids and their cell checks, the catalogue file and its
 * backups, older files, printing, keys, the clipboard, and widths kept in the registry. The
 * products grid lists the products, and its first data row is 1. The pieces and components grids
 * below it show the selected product, and they are stored back when the selection or the focus
 * moves away. The pieces grid has two fixed rows, so its first piece is row 2.
 */
#include "dialogs/product_commands.h"
#include "dialogs/product_grids.h"
#include "dialogs/size_field.h"
#include "dialogs/tests/products_fixture.h"
#include "platform/registry.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTest>
#include <QToolBar>

#include <functional>

namespace {

using namespace producttest;

const QString kDelete = QStringLiteral("You want to delete the piece?");
const QString kExists = QStringLiteral("The product already exists. Choose another name.");
const QString kCannotSave = QStringLiteral("Cannot save the file:");
const QString kBackupNotWritten = QStringLiteral("These backup copies could not be written:");

class Products : public ProductsFixture {
protected:
    // Column positions of the default demand layout.
    static constexpr int kIndex = 0, kLength = 1, kWidth = 2, kQuantity = 3, kMaterial = 4, kRotation = 5,
                         kGrain = 6, kLabel = 7, kBandTop = 8, kGrindingTop = 12, kCustomer = 18;

    // Shows the editor over the folder; `act` plays the person.
    int edit(const std::function<void()>& act)
    {
        // The expectation is bound to the form named "fPredefinedProducts", so only the editor's
        // modal run executes `act`; the return value is EditSimpleProducts's result.
        answers.expectModal(
            [&](gui::Form&) {
                act();
                return gui::ModalResult::None;
            },
            QStringLiteral("fPredefinedProducts"));
        return EditSimpleProducts(*editor, dir());
    }
};

TEST_F(Products, CatalogueRoundTripsThroughTheGridsAndTheFile)
{
    part_as_number_2d door = piece(u"716 3/8", u"396.5", 2, u"Oak");
    door.label.text = u"door";
    door.customer.text = u"Smith";
    door.grain = 2;
    door.allow_rotation = 0;
    door.useit = 0;
    // The third name is stored as the bottom band and the first as the top, as the checks after
    // saving show.
    door.edge_band = cant(my_w_string(u"ABS"), my_w_string(u""), my_w_string(u"PVC"), my_w_string(u""));
    door.grinding.left_thick = ParseFraction(u"1/16");
    part_as_number_2d shelf = piece(u"560", u"300", 3, u"Pine");
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {door, shelf}, {component(u"Hinge", 4), component(u"Knob", 1.5)},
                                         u"C-1"),
                             makeProduct(u"Shelf", {piece(u"800", u"250", 1)})}));

    EXPECT_EQ(edit([&] {
                  ASSERT_EQ(products().dataRowCount(), 2);
                  // Column 1 of the products grid holds the product's label.
                  EXPECT_EQ(products().cellText(1, 1), QStringLiteral("C-1"));
                  // The first product is shown.
                  ASSERT_EQ(pieces().dataRowCount(), 2);
                  EXPECT_EQ(pieces().cellText(kLength, 2), QStringLiteral("716 3/8"));
                  EXPECT_EQ(pieces().cellText(kBandTop, 2), QStringLiteral("ABS"));
                  // useit 0 leaves the in-use box unticked, and the row's text turns red.
                  EXPECT_FALSE(pieces().isChecked(kIndex, 2));
                  EXPECT_EQ(pieces().cellFontColor(kLength, 2), QColor(Qt::red));
                  // Grain is held as cell data with a picture, not as text.
                  EXPECT_EQ(pieces().cellData(kGrain, 2), 2);
                  EXPECT_TRUE(pieces().hasPicture(kGrain, 2));
                  EXPECT_EQ(pieces().cellValue(kIndex, 3).toInteger(), 2);
                  ASSERT_EQ(components().dataRowCount(), 2);
                  EXPECT_EQ(components().cellValue(1, 2).toNumber(), 1.5);
                  // The second product takes the lower grids; the first is stored.
                  ASSERT_TRUE(products().setFocusCell(0, 2));
                  EXPECT_EQ(pieces().dataRowCount(), 1);
                  EXPECT_EQ(components().dataRowCount(), 0);
                  editor->btnOk->click();
              }),
              gui::ModalResult::Ok);

    const products_array saved = savedCatalogue();
    ASSERT_EQ(saved.count, 2);
    const product& cabinet = saved.items[0];
    EXPECT_EQ(cabinet.name.text, u"Cabinet");
    EXPECT_EQ(cabinet.label.text, u"C-1");
    ASSERT_EQ(cabinet.parts.count, 2);
    const part_as_number_2d& p = cabinet.parts.items[0];
    EXPECT_EQ(FormatFraction(p.length), u"716 3/8");
    EXPECT_EQ(FormatFraction(p.width), u"396.5");
    EXPECT_EQ(p.quantity, 2);
    EXPECT_EQ(p.material.text, u"Oak");
    EXPECT_EQ(p.label.text, u"door");
    EXPECT_EQ(p.customer.text, u"Smith");
    EXPECT_EQ(p.grain, 2);
    EXPECT_EQ(p.allow_rotation, 0);
    EXPECT_EQ(p.useit, 0);
    EXPECT_EQ(p.edge_band.top_name.text, u"ABS");
    EXPECT_EQ(p.edge_band.bottom_name.text, u"PVC");
    EXPECT_EQ(FormatFraction(p.grinding.left_thick), u"1/16");
    EXPECT_EQ(cabinet.parts.items[1].allow_rotation, 1); // not set: allowed, as the box shows
    ASSERT_EQ(cabinet.extra_components->count, 2);
    EXPECT_EQ(cabinet.extra_components->GetAt(0)->name.text, u"Hinge");
    EXPECT_DOUBLE_EQ(cabinet.extra_components->GetAt(1)->quantity, 1.5);
    EXPECT_EQ(saved.items[1].parts.count, 1);
    // Saving with OK writes exactly one backup copy into backup/products.
    EXPECT_EQ(filesIn(work("backup/products")), 1);
    // The objects are freed; the rows stay until the next load.
    EXPECT_EQ(ProductOfRow(products(), 1), nullptr);
    EXPECT_EQ(products().dataRowCount(), 2);
}

TEST_F(Products, TypedCellsAreCheckedWhenTheCellIsLeft)
{
    enum Grid { Pieces, Components, List };
    struct Case {
        Grid grid;
        int col;
        const char* typed;
        const char* stored; // what the cell keeps, or nullptr for a refusal
        const char* message;
    };
    // Worked rounding at 1/16, the fixture's setting: 1/3 is about 0.333, which lies above 5/16
    // (0.3125) and at most 6/16 (0.375), so " 12 1/3 " is stored as "12 3/8". Quantities must be
    // whole and above zero. A component name is matched against the library list regardless of
    // case and replaced by the list's spelling. A blank product name is refused with no message at
    // all.
    const Case cases[] = {
        {Pieces, kLength, " 12 1/3 ", "12 3/8", nullptr},
        {Pieces, kLength, "", "", nullptr},
        {Pieces, kWidth, "0", "0", nullptr},
        {Pieces, kLength, "-5", nullptr, "Value must be greater or equal to zero"},
        {Pieces, kWidth, "abc", nullptr, "Value must be a real number"},
        {Pieces, kGrindingTop, "1/3", "3/8", nullptr},
        {Pieces, kQuantity, " 3 ", "3", nullptr},
        {Pieces, kQuantity, "0", nullptr, "Value must be greater than zero"},
        {Pieces, kQuantity, "-1", nullptr, "Value must be greater than zero"},
        {Pieces, kQuantity, "2.5", nullptr, "Invalid number"},
        {Pieces, kMaterial, " Oak ", "Oak", nullptr},
        {Pieces, kLabel, " as typed ", "as typed", nullptr}, // trimmed as the demand's label is
        {Components, 0, " hinge ", "Hinge", nullptr}, // the library's spelling
        {Components, 0, "Door", nullptr, "This column takes only one of the entries of its list."},
        {Components, 1, " 2 ", "2", nullptr},
        {Components, 1, "0", nullptr, "Value must be greater than zero"},
        {Components, 1, "-3", nullptr, "Value must be greater than zero"},
        {Components, 1, "many", nullptr, "Invalid numeric format"},
        {List, 0, " Cabinet ", "Cabinet", nullptr},
        {List, 0, "   ", nullptr, nullptr}, // refused without a word
        {List, 1, " L1 ", "L1", nullptr},
    };
    // Gives the component-name check one entry to match against.
    editor->cbComponenteExtra->addItem(QStringLiteral("Hinge"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.col));
        QString text = QString::fromUtf8(c.typed);
        // Starts false, so a handler that never sets it counts as a refusal.
        bool allowExit = false;
        if (c.message)
            answers.expectMessage(QString::fromUtf8(c.message));
        switch (c.grid) {
        // The handlers take the text by reference and may rewrite it; row 2 is the first piece
        // row, and row 1 is the first row of the other two grids.
        case Pieces: editor->sgProductDefinitionCellChanged(c.col, 2, text, allowExit); break;
        case Components: editor->sgExtraCellChanged(c.col, 1, text, allowExit); break;
        case List: editor->sgProductsCellChanged(c.col, 1, text, allowExit); break;
        }
        EXPECT_EQ(allowExit, c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(text, QString::fromUtf8(c.stored));
        }
        // Every queued message must have been shown by this case before the next one starts.
        answers.verifyDone();
    }
}

TEST_F(Products, StoringTidiesTheProductsGrids)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)}, {component(u"Hinge", 4)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));

    // A piece typed through the grid's editor, the others written directly.
    editor->btnAddPieceClick();
    ASSERT_EQ(pieces().dataRowCount(), 2);
    // A piece added with the button starts with rotation and in-use ticked, and it is numbered
    // after the existing piece.
    EXPECT_TRUE(pieces().isChecked(kRotation, 3));
    EXPECT_TRUE(pieces().isChecked(kIndex, 3));
    EXPECT_EQ(pieces().cellValue(kIndex, 3).toInteger(), 2);
    ASSERT_TRUE(pieces().setFocusCell(kLength, 3));
    // Typing through the grid's editor rounds on commit, the same way the cell handler does.
    ASSERT_TRUE(pieces().beginEdit(QStringLiteral("100 1/3")));
    ASSERT_TRUE(pieces().commitEdit());
    EXPECT_EQ(pieces().cellText(kLength, 3), QStringLiteral("100 3/8"));
    editor->btnAddPieceClick(); // left empty: removed when stored
    editor->btnAddPieceClick();
    pieces().setCellText(kLength, 5, QStringLiteral("40"));
    pieces().setCellText(kQuantity, 5, QStringLiteral("0")); // quantity 0: removed
    editor->btnAddExtraClick();                               // no name: removed
    editor->btnAddExtraClick();
    components().setCellText(0, 3, QStringLiteral(" Screw "));
    editor->btnAddExtraClick();
    components().setCellText(0, 4, QStringLiteral("Knob"));
    components().setCellInt(1, 4, 7);
    // Choosing from the library list sets row 4's quantity to 1, replacing the 7 written just
    // before.
    editor->cbComponenteExtraSelect(4); // choosing from the list sets 1

    // Of the four pieces, the empty one and the one with quantity 0 are dropped, leaving 2; the
    // row without a name is dropped from the components, leaving Hinge, Screw and Knob. The grids
    // are rebuilt to match what was stored.
    editor->StoreCurrentProduct(true, true);
    const product* stored = ProductOfRow(products(), 1);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->parts.count, 2);
    EXPECT_EQ(FormatFraction(stored->parts.items[1].length), u"100 3/8");
    // The width left empty is stored as 0, and the quantity left untouched as 1.
    EXPECT_EQ(FormatFraction(stored->parts.items[1].width), u"0");
    EXPECT_EQ(stored->parts.items[1].quantity, 1);
    ASSERT_EQ(stored->extra_components->count, 3);
    EXPECT_EQ(stored->extra_components->GetAt(1)->name.text, u"Screw");
    EXPECT_DOUBLE_EQ(stored->extra_components->GetAt(1)->quantity, 1.0);
    EXPECT_DOUBLE_EQ(stored->extra_components->GetAt(2)->quantity, 1.0);
    EXPECT_EQ(pieces().dataRowCount(), 2);
    EXPECT_EQ(components().dataRowCount(), 3);

    // Deleting a component asks; No keeps it.
    ASSERT_TRUE(components().setFocusCell(0, 1));
    // The two answers are used in order, one by each delete click.
    answers.expectQuestion(gui::Answer::No, kDelete).expectQuestion(gui::Answer::Yes, kDelete);
    editor->btnDeleteExtraClick();
    EXPECT_EQ(components().dataRowCount(), 3);
    editor->btnDeleteExtraClick();
    EXPECT_EQ(components().dataRowCount(), 2);
}

TEST_F(Products, AddingAndDeletingProducts)
{
    ASSERT_TRUE(editor->LoadProducts(dir())); // no file at all: an empty list
    EXPECT_EQ(products().dataRowCount(), 0);
    // With no product, only Add and Print are enabled.
    EXPECT_FALSE(editor->btnDeleteProduct->isEnabled());
    EXPECT_FALSE(editor->btnAddPiece->isEnabled());
    EXPECT_FALSE(editor->btnDeletePiece->isEnabled());
    EXPECT_FALSE(editor->btnAddExtra->isEnabled());
    EXPECT_FALSE(editor->btnDeleteExtra->isEnabled());
    EXPECT_TRUE(editor->btnAddProduct->isEnabled());
    EXPECT_TRUE(editor->btnPrintProduct->isEnabled());
    editor->btnPrintProductClick(); // no product: nothing asked

    // The inputs are used one per click, in this order: cancel, a blank name, " Cabinet "
    // (trimmed), "CABINET" (refused with kExists), and then "Drawer".
    answers.expectInput(std::nullopt, QStringLiteral("Enter the name of the product"))
        .expectInput(QStringLiteral("   "))
        .expectInput(QStringLiteral(" Cabinet "))
        .expectInput(QStringLiteral("CABINET"))
        .expectMessage(kExists)
        .expectInput(QStringLiteral("Drawer"));
    editor->btnAddProductClick();
    editor->btnAddProductClick();
    EXPECT_EQ(products().dataRowCount(), 0);
    editor->btnAddProductClick();
    ASSERT_EQ(products().dataRowCount(), 1);
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("Cabinet"));
    // A new product shows one empty piece row, in use.
    EXPECT_EQ(pieces().dataRowCount(), 1);
    EXPECT_TRUE(pieces().isChecked(kIndex, 2));
    EXPECT_TRUE(editor->btnDeletePiece->isEnabled());
    EXPECT_FALSE(editor->btnDeleteExtra->isEnabled());
    pieces().setCellText(kLength, 2, QStringLiteral("300"));
    pieces().setCellText(kWidth, 2, QStringLiteral("200"));
    // Names are compared without regard to case, as every look-up does.
    editor->btnAddProductClick();
    EXPECT_EQ(products().dataRowCount(), 1);
    editor->btnAddProductClick();
    ASSERT_EQ(products().dataRowCount(), 2);
    EXPECT_EQ(products().selection().top, 2);
    // The piece typed into Cabinet was stored when the selection moved to the new Drawer row.
    EXPECT_EQ(ProductOfRow(products(), 1)->parts.count, 1); // stored when the selection left it
    ASSERT_TRUE(products().setFocusCell(0, 1));
    // Drawer's empty piece row is dropped when the selection leaves it, so it stores no parts.
    EXPECT_EQ(ProductOfRow(products(), 2)->parts.count, 0); // the empty row went
    EXPECT_EQ(pieces().cellText(kLength, 2), QStringLiteral("300"));

    // Deleting asks; the product on which the selection then rests is shown.
    answers.expectQuestion(gui::Answer::No, kDelete).expectQuestion(gui::Answer::Yes, kDelete);
    // Row 1, Cabinet, has the focus: the first click is answered No, the second Yes, and Drawer is
    // then selected and shown.
    editor->btnDeleteProductClick();
    EXPECT_EQ(products().dataRowCount(), 2);
    editor->btnDeleteProductClick();
    ASSERT_EQ(products().dataRowCount(), 1);
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("Drawer"));
    EXPECT_EQ(pieces().dataRowCount(), 1);
    EXPECT_TRUE(pieces().cellText(kLength, 2).isEmpty());
}

TEST_F(Products, CancelWritesNothingAndTheNextOpeningReadsTheFile)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)})}));
    const std::string before = readBytes(work("products.xml"));
    EXPECT_EQ(edit([&] {
                  products().setCellText(0, 1, QStringLiteral("Renamed"));
                  pieces().setCellText(kLength, 2, QStringLiteral("999"));
                  editor->bbCancel->click();
              }),
              gui::ModalResult::Cancel);
    // Cancel leaves the file byte for byte as it was and makes no backup.
    EXPECT_EQ(readBytes(work("products.xml")), before);
    EXPECT_EQ(filesIn(work("backup/products")), 0);
    // The second opening shows the file's values, not the edits that were cancelled.
    EXPECT_EQ(edit([&] {
                  EXPECT_EQ(products().cellText(0, 1), QStringLiteral("Cabinet"));
                  EXPECT_EQ(pieces().cellText(kLength, 2), QStringLiteral("500"));
                  editor->bbCancel->click();
              }),
              gui::ModalResult::Cancel);
}

TEST_F(Products, OkKeepsTheDialogOpenWhileACellIsRefused)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)})}));
    EXPECT_EQ(edit([&] {
                  ASSERT_TRUE(pieces().setFocusCell(kLength, 2));
                  // The grid's editor stays open with "-2"; OK checks that cell first and keeps
                  // the dialog open.
                  ASSERT_TRUE(pieces().beginEdit(QStringLiteral("-2")));
                  answers.expectMessage(QStringLiteral("Value must be greater or equal to zero"));
                  editor->btnOk->click();
                  EXPECT_FALSE(editor->closeAllowed());
                  // Correcting the open editor's text lets the second OK close and save it.
                  pieces().setEditorText(QStringLiteral("600"));
                  editor->btnOk->click();
              }),
              gui::ModalResult::Ok);
    EXPECT_EQ(FormatFraction(savedCatalogue().items[0].parts.items[0].length), u"600");
}

// What may go wrong with the files, and what the person is told.
struct FileCase {
    const char* name;
    std::function<void(const Products&)> prepare;
    const char* loadMessage; // said while the catalogue is read, or nullptr
    const char* saveMessage; // said after OK, or nullptr
    bool shown;              // the editor was shown
    std::function<void(const Products&)> check;
    bool keptOpen = false;   // OK's save failed: the editor stayed, left with Cancel
};

TEST_F(Products, FileFailuresAreSaidAndLoseNothing)
{
    // A truncated XML text that the loader cannot read.
    const std::string damaged = "<?xml version=\"1.0\"?><data><products><product><name>Cab";
    const FileCase cases[] = {
        {"UnreadableCatalogueIsSetAside", [&](const Products& t) { t.writeFile("products.xml", damaged); },
         "The products file could not be read", nullptr, true,
         [&](const Products& t) {
             EXPECT_EQ(readBytes(t.work("products.xml.damaged")), damaged);
             EXPECT_EQ(t.savedCatalogue().count, 0);
         }},
        {"AnEarlierDamagedCopyIsNotOverwritten",
         [&](const Products& t) {
             t.writeFile("products.xml", damaged);
             t.writeFile("products.xml.damaged", "earlier");
         },
         "The products file could not be read", nullptr, true,
         [&](const Products& t) {
             EXPECT_EQ(readBytes(t.work("products.xml.damaged")), "earlier");
             EXPECT_EQ(readBytes(t.work("products.xml.damaged2")), damaged);
         }},
        {"CatalogueThatCannotBeWrittenIsNamed",
         [&](const Products& t) { std::filesystem::create_directories(t.work("products.xml/inside")); }, nullptr,
         "products.xml", true,
         [&](const Products& t) {
             EXPECT_TRUE(std::filesystem::is_directory(t.work("products.xml/inside")));
             EXPECT_EQ(filesIn(t.work("backup/products")), 1); // the edits are kept in the copy
         },
         true},
        {"BackupThatCannotBeWrittenIsNamed",
         [&](const Products& t) {
             std::filesystem::create_directories(t.work("backup"));
             t.writeFile("backup/products", "a file where the folder goes");
         },
         nullptr, "backup/products/products", true, [&](const Products& t) { EXPECT_EQ(t.savedCatalogue().count, 0); }},
        {"GarbledOlderFileIsNotConverted", [&](const Products& t) { t.writeFile("products.xtx", "2\n1\nCabinet\nlots\n"); },
         "Line 4 ", nullptr, false,
         [&](const Products& t) { EXPECT_FALSE(std::filesystem::exists(t.work("products.xml"))); }},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty work folder so that no case sees another's files.
        std::filesystem::remove_all(home.file("work"));
        std::filesystem::create_directories(home.file("work"));
        c.prepare(*this);
        if (c.loadMessage)
            answers.expectMessage(QString::fromUtf8(c.loadMessage));
        if (c.shown)
            answers.expectModal([&](gui::Form& form) {
                editor->btnOk->click();
                // A result still at None right after OK means the save failed and the dialog
                // stayed open.
                EXPECT_EQ(form.modalResult() == gui::ModalResult::None, c.keptOpen);
                if (c.keptOpen)
                    editor->bbCancel->click();
                return gui::ModalResult::None;
            });
        if (c.saveMessage)
            answers.expectMessage(QString::fromUtf8(c.saveMessage));
        // None when the editor was never shown, Cancel when a failed save kept it open, and Ok
        // otherwise.
        EXPECT_EQ(EditSimpleProducts(*editor, dir()), !c.shown    ? gui::ModalResult::None
                                                      : c.keptOpen ? gui::ModalResult::Cancel
                                                                   : gui::ModalResult::Ok);
        answers.verifyDone();
        if (c.saveMessage) {
            // A catalogue that cannot be written is a failure; a copy that
            // cannot be, the catalogue written, is said as such.
            const bool copy = std::string(c.name).rfind("Backup", 0) == 0;
            // The last message shown decides it: a failed backup copy starts with
            // kBackupNotWritten, and any other failed save with kCannotSave.
            EXPECT_TRUE(answers.asked().back().text.startsWith(copy ? kBackupNotWritten : kCannotSave))
                << answers.asked().back().text.toStdString();
        }
        c.check(*this);
    }
}

TEST_F(Products, GarbledOlderFileLeavesTheListAsItWas)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    writeFile("products.xtx", "2\n1\nShelf\n1\n500\n");
    answers.expectMessage(QStringLiteral("Line 5 "));
    EXPECT_FALSE(editor->LoadLegacyProducts(dir()));
    ASSERT_EQ(products().dataRowCount(), 1);
    EXPECT_EQ(products().cellText(0, 1), QStringLiteral("Cabinet"));
    EXPECT_NE(ProductOfRow(products(), 1), nullptr);
}

TEST_F(Products, PrintsTheSelectedProductsPiecesAndComponents)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)}, {component(u"Hinge", 2)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    const QString pdf = QString::fromStdString(home.file("products.pdf"));
    // The first print dialog is declined and writes nothing; the second prints to the PDF path.
    answers.expectPrint(false).expectPrint(true, pdf);
    editor->btnPrintProductClick();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    editor->btnPrintProductClick();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// A piece typed key by key after Add: the sizes, the quantity and a material
// of the catalog, each cell left with Tab, as in the demand grid; and a
// quantity of 0 refused with the demand grid's message.
TEST_F(Products, APieceTypedWithTabTakesItsMaterialAndRefusesNoQuantity)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    for (const char* name : {"", "oak", "pine"})
        editor->cbTipuriMateriale->addItem(QString::fromLatin1(name));
    ASSERT_TRUE(gui::test::showActive(*editor));
    gui::DataGrid& d = pieces();
    // Each key goes to whatever widget has the focus at that moment, because the grid's cell
    // editor takes the focus once typing starts.
    auto typeKeys = [](const QString& text) {
        for (const QChar c : text) {
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);
            QTest::keyClick(keys, c.toLatin1());
        }
    };
    auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    QTest::mouseClick(editor->ToolBar2->widgetForAction(editor->btnAddPiece), Qt::LeftButton);
    ASSERT_EQ(d.dataRowCount(), 2);
    // The added piece is the last row of the grid.
    const int row = d.rowCount() - 1;
    // The keyboard is in the new row's first cell, the in-use box, which
    // takes no text: Tab to the length.
    ASSERT_EQ(d.focusCell(), (gui::GridCoord{kIndex, row}));
    press(Qt::Key_Tab);
    // One text per cell: length, width, quantity and material, with each Tab moving one column to
    // the right.
    for (const char* text : {"100", "100", "1", "oak"}) {
        typeKeys(QString::fromLatin1(text));
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(d.cellText(kLength, row), QStringLiteral("100"));
    EXPECT_EQ(d.cellText(kWidth, row), QStringLiteral("100"));
    EXPECT_EQ(d.cellText(kQuantity, row), QStringLiteral("1"));
    EXPECT_EQ(d.cellText(kMaterial, row), QStringLiteral("oak"));

    // A name the catalog lacks is taken as typed, as in the demand grid.
    d.setFocus();
    ASSERT_TRUE(d.setFocusCell(kMaterial, row));
    typeKeys(QStringLiteral("walnut"));
    press(Qt::Key_Return);
    EXPECT_EQ(d.cellText(kMaterial, row), QStringLiteral("walnut"));

    // A quantity of 0: the message, and the cell stays open for correction.
    ASSERT_TRUE(d.setFocusCell(kQuantity, row));
    typeKeys(QStringLiteral("0"));
    answers.expectMessage(QStringLiteral("Value must be greater than zero"));
    // The Tab is refused: the message appears, and the editor stays open on the quantity cell.
    press(Qt::Key_Tab);
    answers.verifyDone();
    EXPECT_TRUE(d.isEditing());
    EXPECT_EQ(d.focusCell(), (gui::GridCoord{kQuantity, row}));
    // Backspace removes the "0" before the valid quantity is typed.
    press(Qt::Key_Backspace);
    typeKeys(QStringLiteral("2"));
    press(Qt::Key_Return);
    EXPECT_FALSE(d.isEditing());
    EXPECT_EQ(d.cellText(kQuantity, row), QStringLiteral("2"));
    editor->hide();
}

TEST_F(Products, LeavingALowerGridStoresTheProduct)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    ASSERT_TRUE(gui::test::showActive(*editor));
    pieces().setFocus();
    pieces().setCellText(kLength, 2, QStringLiteral("650"));
    // Moving the focus from the pieces grid to the components grid stores the pieces into the
    // selected product.
    components().setFocus(); // from the pieces to the components: the pieces are stored
    EXPECT_EQ(FormatFraction(ProductOfRow(products(), 1)->parts.items[0].length), u"650");
    components().appendRow();
    components().setCellText(0, 1, QStringLiteral(" Hinge "));
    // Leaving the components grid stores the component, with its name trimmed.
    products().setFocus();
    ASSERT_EQ(ProductOfRow(products(), 1)->extra_components->count, 1);
    EXPECT_EQ(components().cellText(0, 1), QStringLiteral("Hinge"));
    editor->hide();
}

TEST_F(Products, PastesAddTheRowsTheyNeedOrSayWhyNotAndCheckCellsAsTyped)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)}, {component(u"Hinge", 4)}),
                             makeProduct(u"Shelf", {piece(u"800", u"250", 2)})}));
    // Puts the block on the clipboard, focuses the target cell, and pastes with Ctrl+V, as a user
    // would.
    auto paste = [](gui::DataGrid& g, int col, int row, const QString& block) {
        QGuiApplication::clipboard()->setText(block);
        ASSERT_TRUE(g.setFocusCell(col, row));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    };
    auto names = [this] {
        QStringList n;
        for (int r = products().firstDataRow(); r < products().rowCount(); ++r)
            n << products().cellText(0, r);
        return n;
    };
    auto act = [&] {
        ASSERT_TRUE(products().setFocusCell(0, 1));
        gui::DataGrid& d = pieces();
        // Three pieces pasted into a product of one: three rows, each with
        // its use box and its number, as the Add button makes them.
        paste(d, kLength, 2, QStringLiteral("600\t400\t2\n700\t300\t1\n800\t200\t3\n"));
        ASSERT_EQ(d.dataRowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.cellText(kLength, 2 + i), QString::number(600 + 100 * i)) << i;
            EXPECT_TRUE(d.hasCheckBox(kIndex, 2 + i) && d.isChecked(kIndex, 2 + i)) << i;
            EXPECT_EQ(d.cellValue(kIndex, 2 + i).toInteger(), i + 1) << i;
        }
        // The list of products adds no rows (a product has its pieces): a
        // longer block is refused whole, saying how many lines did not fit.
        const QStringList before = names();
        answers.expectMessage(QStringLiteral("The pasted lines do not all fit below the selected row (left over: 2), "
                                             "and rows are not added here by pasting. Nothing was pasted."));
        // Worked count: the list has rows 1 and 2, so pasting three lines at row 2 fits one and
        // leaves 2 over. The whole block is refused and the names stay unchanged.
        paste(products(), 0, 2, QStringLiteral("A\nB\nC\n"));
        answers.verifyDone();
        EXPECT_EQ(names(), before);
        // Components: a quantity below one is refused as typing refuses it,
        // and a name must be one the library's list offers.
        editor->cbComponenteExtra->addItem(QStringLiteral("Hinge"));
        gui::DataGrid& e = components();
        ASSERT_TRUE(products().setFocusCell(0, 1));
        for (const char* bad : {"0", "-3"}) {
            // The message names the row, the column title and the pasted value, and the cell keeps
            // its 4.
            answers.expectMessage(QStringLiteral("Row # 1, Quantity [%1]: Value must be greater than zero").arg(bad));
            paste(e, 1, 1, QString::fromLatin1(bad));
            answers.verifyDone();
            EXPECT_EQ(e.cellText(1, 1), QStringLiteral("4"));
        }
        answers.expectMessage(QStringLiteral("Row # 1, Name [Screw]: This column takes only one of the entries of "
                                             "its list."));
        paste(e, 0, 1, QStringLiteral("Screw\t2"));
        answers.verifyDone();
        // "hinge" takes the list's spelling and quantity 6 in row 1, and the second line adds a
        // row; row 1 then reads Hinge and 6.
        paste(e, 0, 1, QStringLiteral("hinge\t6\nHinge\t1"));
        ASSERT_EQ(e.dataRowCount(), 2);
        EXPECT_EQ(e.cellText(0, 1) + e.cellText(1, 1), QStringLiteral("Hinge6"));
    };
    edit([&] {
        act();
        editor->bbCancel->click();
    });
}

TEST_F(Products, PiecesAndComponentsCopyAsTheyPasteBack)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1)}, {component(u"Hinge", 4)})}));
    auto paste = [](gui::DataGrid& g, int col, int row, const QString& block) {
        QGuiApplication::clipboard()->setText(block);
        ASSERT_TRUE(g.setFocusCell(col, row));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    };
    // Selects the cells, copies with Ctrl+C, and returns the clipboard text.
    auto copy = [](gui::DataGrid& g, const gui::GridRect& cells) {
        EXPECT_TRUE(g.setSelection(cells));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text();
    };
    // Down on the last piece adds one, where the copies go.
    auto addRow = [](gui::DataGrid& g) {
        // Down on the last row appends a row, whose index is returned.
        EXPECT_TRUE(g.setFocusCell(g.toAbsoluteCol(0), g.rowCount() - 1));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Down);
        return g.rowCount() - 1;
    };
    auto act = [&] {
        ASSERT_TRUE(products().setFocusCell(0, 1));
        gui::DataGrid& d = pieces();
        ASSERT_TRUE(d.isColVisible(kRotation));
        // A label one column off lands in the Rotation box: refused with
        // the row, the column and the box's values, never passed over.
        answers.expectMessage(QStringLiteral("Row # 1, Allow rotation [LBL]: The box is given as 1 (ticked) or 0"));
        paste(d, kLength, 2, QStringLiteral("600\t400\t2\tglass\tLBL\tCUST"));
        answers.verifyDone();
        EXPECT_EQ(d.cellText(kLength, 2), QStringLiteral("500"));
        // Over the piece and into a new row: each box as its line gives it,
        // the new row's too, which the Add button would have ticked.
        const QString block = QStringLiteral("600\t400\t2\tglass\t0\tA\n700\t300\t1\tglass\t1\tB\n");
        paste(d, kLength, 2, block);
        ASSERT_EQ(d.dataRowCount(), 2);
        EXPECT_FALSE(d.isChecked(kRotation, 2));
        EXPECT_TRUE(d.isChecked(kRotation, 3));
        // Copies both piece rows, from the length column to the label column.
        const QString copied = copy(d, {kLength, 2, kLabel, 3});
        EXPECT_EQ(copied, block);
        ASSERT_EQ(addRow(d), 4);
        // The copied two lines overwrite the added row 4 and add row 5, so the grid ends with four
        // pieces.
        paste(d, kLength, 4, copied);
        ASSERT_EQ(d.dataRowCount(), 4);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(d.isChecked(kRotation, 4 + i), d.isChecked(kRotation, 2 + i)) << i;
            for (int col : {kLength, kWidth, kQuantity, kMaterial, kLabel})
                EXPECT_EQ(d.cellText(col, 4 + i), d.cellText(col, 2 + i)) << i << " " << col;
        }
        // A component's name is copied as the entry of the list it names.
        editor->cbComponenteExtra->addItem(QStringLiteral("Hinge"));
        editor->cbComponenteExtra->addItem(QStringLiteral("Screw"));
        gui::DataGrid& e = components();
        paste(e, 0, 1, QStringLiteral("screw\t2"));
        // The pasted "screw" is stored, and copied, with the list's spelling.
        EXPECT_EQ(copy(e, {0, 1, 1, 1}), QStringLiteral("Screw\t2\n"));
        QTest::mouseClick(editor->ToolBar3->widgetForAction(editor->btnAddExtra), Qt::LeftButton);
        ASSERT_EQ(e.dataRowCount(), 2);
        // One line pasted over the row the Add button made fills it without adding another.
        paste(e, 0, 2, QGuiApplication::clipboard()->text());
        ASSERT_EQ(e.dataRowCount(), 2);
        EXPECT_EQ(e.cellText(0, 2) + e.cellText(1, 2), QStringLiteral("Screw2"));
    };
    edit([&] {
        act();
        editor->bbCancel->click();
    });
}

TEST_F(Products, KeysWrapAddAndDeletePieces)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1), piece(u"400", u"200", 1)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    gui::DataGrid& d = pieces();
    const int last = d.lastVisibleCol();
    // The handler zeroes the key it consumes, so press returns whether the key was handled.
    auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        editor->sgProductDefinitionKeyDown(key, mods);
        return key == 0;
    };
    ASSERT_TRUE(d.setFocusCell(last, 2));
    // Right on the last visible column wraps to column 0 of the next row, and Left from there
    // wraps back.
    EXPECT_TRUE(press(Qt::Key_Right));
    EXPECT_EQ(d.focusCell(), (gui::GridCoord{0, 3}));
    EXPECT_TRUE(press(Qt::Key_Left));
    EXPECT_EQ(d.focusCell(), (gui::GridCoord{last, 2}));
    ASSERT_TRUE(d.setFocusCell(0, 2));
    EXPECT_FALSE(press(Qt::Key_Left)); // the first piece row: nothing moves
    EXPECT_FALSE(press(Qt::Key_Tab));  // Tab is the grid's own
    ASSERT_TRUE(d.setFocusCell(last, 3));
    EXPECT_FALSE(press(Qt::Key_Right)); // the last row: nothing
    // Down on the last row appends a piece and moves to it; keypad plus also appends one.
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_EQ(d.dataRowCount(), 3);
    EXPECT_EQ(d.focusCell().row, 4);
    EXPECT_TRUE(press(Qt::Key_Plus, Qt::KeypadModifier));
    EXPECT_EQ(d.dataRowCount(), 4);
    ASSERT_TRUE(d.setFocusCell(kLength, 2));
    answers.expectQuestion(gui::Answer::Yes, kDelete);
    // After the confirmed delete, the rows are renumbered: the former second piece is numbered 1,
    // and the last is numbered 3.
    EXPECT_TRUE(press(Qt::Key_Delete));
    ASSERT_EQ(d.dataRowCount(), 3);
    EXPECT_EQ(d.cellText(kLength, 2), QStringLiteral("400"));
    EXPECT_EQ(d.cellValue(kIndex, 2).toInteger(), 1);
    EXPECT_EQ(d.cellValue(kIndex, 4).toInteger(), 3);
    // In a cell editor Delete deletes characters, not the piece.
    ASSERT_TRUE(d.beginEdit());
    // With a cell editor open, the handler leaves Delete to the editor.
    EXPECT_FALSE(press(Qt::Key_Delete));
    d.cancelEdit();
}

TEST_F(Products, TitleBoxesSetTheirColumnAndUseColoursTheRow)
{
    saveCatalogue(catalogue({makeProduct(u"Cabinet", {piece(u"500", u"300", 1), piece(u"400", u"200", 1)})}));
    ASSERT_TRUE(editor->LoadProducts(dir()));
    gui::DataGrid& d = pieces();
    // Unticking the in-use box colours the whole row red, including the customer column; row 2
    // stays black.
    d.setChecked(kIndex, 3, false);
    EXPECT_EQ(d.cellFontColor(kCustomer, 3), QColor(Qt::red));
    EXPECT_EQ(d.cellFontColor(kCustomer, 2), QColor(Qt::black));
    // Row 1 is the title row: its box sets the whole column, so ticking and then unticking leaves
    // every piece unticked, while the in-use column is untouched.
    d.setChecked(kRotation, 1, true);
    d.setChecked(kRotation, 1, false);
    EXPECT_FALSE(d.isChecked(kRotation, 2));
    EXPECT_FALSE(d.isChecked(kRotation, 3));
    EXPECT_TRUE(d.isChecked(kIndex, 2));
    editor->StoreCurrentProduct(true, true);
    const product* p = ProductOfRow(products(), 1);
    EXPECT_EQ(p->parts.items[0].allow_rotation, 0);
    EXPECT_EQ(p->parts.items[1].useit, 0);
}

TEST_F(Products, LayoutComesFromTheMainWindowOnceGiven)
{
    // The default layout has 19 columns and two fixed title rows, with the grain column hidden.
    EXPECT_EQ(pieces().colCount(), 19);
    EXPECT_EQ(pieces().fixedRows(), 2);
    EXPECT_FALSE(pieces().isColVisible(kGrain));
    EXPECT_EQ(pieces().cellText(kBandTop, 0), QStringLiteral("Bands for edges"));
    EXPECT_EQ(pieces().cellText(kBandTop + 1, 1), QStringLiteral("Left"));
    int calls = 0;
    // The layout callback runs once right away and again on every LayOutDefinitionGrid call.
    editor->setDefinitionLayout([&](gui::DataGrid& grid) {
        ++calls;
        for (int col = kBandTop; col < kBandTop + 4; ++col)
            grid.setColVisible(col, false);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pieces().isColVisible(kBandTop));
    editor->LayOutDefinitionGrid();
    EXPECT_EQ(calls, 2);
}

TEST_F(Products, ColumnWidthsAndHeightInTheSettingsStore)
{
    const std::string key = dialogs::kRegistryKey;
    // Without any stored values, the default widths are used.
    editor->SetDefaultValues();
    {
        platform::Registry r;
        EXPECT_FALSE(r.keyExists(key) && r.openKey(key, false) && r.valueExists("ProductColsWidth0"));
    }
    EXPECT_EQ(products().colWidth(0), 150);
    EXPECT_EQ(pieces().colWidth(5), 70);
    // Destroying the editor writes the widths and the table height to the registry.
    editor.reset(); // writes the values
    {
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        EXPECT_EQ(r.readInteger("ProductDefinition18"), 70);
        EXPECT_EQ(r.readInteger("ProductsTableHeight"), 207);
        r.writeInteger("ProductDefinition3", 120);
        r.writeInteger("ProductColsWidth0", 300);
        // Deleting one width makes the next load stop at that value, so later values such as the
        // components widths and the height keep their defaults.
        r.deleteValue("ProductColsWidth1");
        r.writeInteger("ProductExtraColsWidth0", 111);
        r.writeInteger("ProductsTableHeight", 900);
    }
    editor = std::make_unique<TfPredefinedProducts>(*general, *settings);
    EXPECT_EQ(pieces().colWidth(3), 120);
    EXPECT_EQ(products().colWidth(0), 300);
    EXPECT_EQ(products().colWidth(1), 147);   // missing: the load ends here
    EXPECT_EQ(components().colWidth(0), 88);  // not reached
    EXPECT_EQ(editor->productsTableHeight(), 207);

    // This editor writes every width again, so the next load reaches the stored height of 900.
    editor.reset();
    {
        platform::Registry r;
        ASSERT_TRUE(r.openKey(key, true));
        r.writeInteger("ProductsTableHeight", 900);
    }
    editor = std::make_unique<TfPredefinedProducts>(*general, *settings);
    EXPECT_EQ(components().colWidth(0), 88);
    // The stored 900 is not used; the height is set to kAreasHeight - 200.
    EXPECT_EQ(editor->productsTableHeight(), TfPredefinedProducts::kAreasHeight - 200);
}

} // namespace
