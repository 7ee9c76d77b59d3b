#pragma once
// The product chooser: the user picks one simple product, says how many of
// it are wanted and may rename the materials and edge bands its pieces use.
// The opener fills the products list (a copy of each product as its row's
// object) and the two hidden name lists, and on OK takes the changed
// product with ChosenProduct.

#include "platform/gui/check_box.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"
#include "platform/gui/up_down.h"

#include <QLabel>
#include <QSplitter>

class product;
class products_array;

class TfChooseProduct : public gui::Form {
    Q_OBJECT
public:
    explicit TfChooseProduct(QWidget* parent = nullptr);

    static constexpr int kCurrentCol = 0;
    static constexpr int kRequestedCol = 1;

    void FormShow();
    void sgProductsClick();
    void pgTipuriMaterialeGetEditControl(int col, int row, gui::GridEditor& editor);
    void pgTipuriCantGetEditControl(int col, int row, gui::GridEditor& editor);
    // Both renaming grids: the current names stay as they are.
    void pgTipuriMaterialeCellChanged(int col, int row, const QString& oldText, QString& newText, bool& allowExit);
    // All three grids: no column narrower than 10 pixels.
    void sgProductsColumnResized(gui::DataGrid& grid, int visibleCol, int oldWidth, int newWidth);
    // Captions and titles from the text slots of the current language.
    void applyLanguageTexts();

    // One row per product, in order, each with its copy; the first selected
    // and the quantity back to 1.
    void SetProducts(const products_array& products);
    // Frees the copies held by the rows.
    void FreeProductObjects();

    // The product of the selected row as the person asked for it: each
    // piece's material renamed by the first material row whose current name
    // equals it (letter case aside), its edge bands renamed by every band
    // row in turn, its quantity and every component's quantity multiplied
    // by the quantity chosen, and, when cbAppendNameToLabel is checked, the
    // product's name added to each piece's label. False when no product row
    // is selected, or when a quantity would pass the largest the demand
    // holds (said in a message).
    bool ChosenProduct(product& chosen) const;

    QLabel* pProducts;
    gui::DataGrid* sgProducts;
    QLabel* pRedefineMaterialsTypes;
    gui::DataGrid* pgTipuriMateriale;
    QLabel* pRedefineCantTypes;
    gui::DataGrid* pgTipuriCant;
    QSplitter* Splitter1;
    QSplitter* Splitter2;
    // The quantity: the up-down carries its own edit, the form's leQuantity.
    QLabel* lQuantity;
    gui::UpDown* udQuantity;
    gui::CheckBox* cbAppendNameToLabel;
    // Hidden lists whose items the renaming editors offer; the opener fills them.
    gui::ComboBox* cbTipuriMateriale;
    gui::ComboBox* cbTipuriCant;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    int selectedProductRow() const;
    void showNames(int row);
};
