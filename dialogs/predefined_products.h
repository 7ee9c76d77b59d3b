#pragma once
// The simple products editor: the catalogue of named sets of demand pieces
// and extra components that the user adds to the demand in one step. The
// products grid holds one row per product with the product as the row's
// object; the selected product is edited in the definition grid (its
// pieces, laid out as the demand grid) and the components grid, which are
// copied back into the row's object whenever the selection leaves the row,
// a lower grid loses the focus, or OK is pressed. The editor reads the
// catalogue file but never writes it: its opener does (product_commands.h).

#include "dialogs/catalog_grid.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QSplitter>
#include <QToolBar>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class product;
class project;
class TfTechnicalSettingsGeneral;

class TfPredefinedProducts : public gui::Form {
    Q_OBJECT
public:
    // `settings` gives the demand column positions of the definition grid
    // and the edge-band catalog; `general` the fraction setting sizes are
    // rounded to. Both must outlive the dialog.
    TfPredefinedProducts(TfTechnicalSettingsGeneral& general, const class project& settings,
                         QWidget* parent = nullptr);
    ~TfPredefinedProducts() override;

    static constexpr int kNameCol = 0;
    static constexpr int kLabelCol = 1;
    static constexpr int kComponentNameCol = 0;
    static constexpr int kComponentQuantityCol = 1;
    // The height of the panel that holds both areas at the form's size.
    static constexpr int kAreasHeight = 555;

    // Fills the products grid from "products.xml" of the folder, else from
    // the older text files. A "products.xml" that does not load is reported
    // and gives an empty list (the save moves it aside before writing). False
    // when an older file could not be read: it was reported, and the grid is
    // as it was.
    bool LoadProducts(const std::u16string& folder);
    // The older text files ("products5.xtx", else "products.xtx"); neither
    // gives an empty list. False, reported with the line and the grid left
    // as it was, when the file cannot be read.
    bool LoadLegacyProducts(const std::u16string& folder);
    // Frees the product of every row; the rows stay.
    void FreeProductObjects();
    // Stores the selected product from the lower grids; each tidies its
    // grid first when asked.
    void StoreCurrentProduct(bool tidyPieces, bool tidyComponents);
    void UpdateButtons();

    void FormShow();
    void FormDestroy();
    void FormClose(gui::CloseAction& action);
    void btnOkClick();
    void bbCancelClick();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    // Captions, hints and titles from the text slots of the current language.
    void applyLanguageTexts();

    void sgProductsClick();
    void sgProductsSelectCell(int col, int row, bool& canSelect);
    void sgProductsCellChanged(int col, int row, QString& newText, bool& allowExit);
    // What typing or pasting a text into a cell of each grid checks: the
    // refusal, or empty; `text` becomes what the cell keeps.
    static QString sgProductsCellRefusal(int col, QString& text);
    QString sgProductDefinitionCellRefusal(int col, QString& text) const;
    QString sgExtraCellRefusal(int col, QString& text) const;
    void btnAddProductClick();
    void btnDeleteProductClick();
    void btnPrintProductClick();

    void sgProductDefinitionExit();
    void sgProductDefinitionCellChanged(int col, int row, QString& newText, bool& allowExit);
    void sgProductDefinitionGetEditControl(int col, int row, gui::GridEditor& editor);
    void sgProductDefinitionGetEditControlResult(int col, int row, QString& text, int itemIndex);
    void sgProductDefinitionCheckBoxChanged(int col, int row, bool checked);
    void sgProductDefinitionEndSort(int col);
    void sgProductDefinitionKeyDown(int& key, Qt::KeyboardModifiers shift);
    void btnAddPieceClick();
    void btnDeletePieceClick();

    void sgExtraExit();
    void sgExtraCellChanged(int col, int row, QString& newText, bool& allowExit);
    void sgExtraGetEditControl(int col, int row, gui::GridEditor& editor);
    void cbComponenteExtraSelect(int row);
    void btnAddExtraClick();
    void btnDeleteExtraClick();

    // The main window lays the definition grid out with its demand layout
    // and column options; until it gives its routine the grid has the
    // settings' columns with every optional column shown but the grain.
    void setDefinitionLayout(std::function<void(gui::DataGrid&)> layout);
    void LayOutDefinitionGrid();

    // The upper panel's height, kept as "ProductsTableHeight".
    int productsTableHeight() const { return m_tableHeight; }
    void setProductsTableHeight(int height);
    bool closeAllowed() const { return m_closeAllowed != 0; }

    QWidget* Panel3;
    QToolBar* ToolBar1;
    QLabel* pProducts;
    QAction* btnAddProduct;
    QAction* btnDeleteProduct;
    QAction* btnPrintProduct;
    gui::DataGrid* sgProducts;
    QSplitter* Splitter2;

    QWidget* Panel5;
    QToolBar* ToolBar2;
    QLabel* pProductDefinition;
    QAction* btnAddPiece;
    QAction* btnDeletePiece;
    gui::DataGrid* sgProductDefinition;
    // Hidden lists whose items the editors offer; the opener fills them.
    gui::ComboBox* cbTipuriMateriale;
    gui::ComboBox* cbeCant;

    QWidget* Panel7;
    QSplitter* Splitter1;
    QToolBar* ToolBar3;
    QLabel* pExtra;
    QAction* btnAddExtra;
    QAction* btnDeleteExtra;
    gui::DataGrid* sgExtra;
    gui::ComboBox* cbComponenteExtra;

    gui::Button* btnOk;
    gui::Button* bbCancel;

    // The grain pictures: none, along the length, along the width. The main
    // window may give its own.
    QList<QPixmap> imGrain;

private:
    void buildProductsArea();
    void buildDefinitionArea();
    void buildComponentsArea();
    void connectHandlers();
    // The selected product's row, or -1.
    int selectedProductRow() const;
    void showProduct(int row);
    // A new piece row: drawn in black, in use, rotation allowed, numbered.
    void fillNewPiece(int row);
    void fillNewPieceBoxes(int row, bool rotationGiven = false);
    void sgProductDefinitionEndPaste(gui::DataGrid& grid);
    void setHeaderBoxes();

    TfTechnicalSettingsGeneral& m_general;
    const class project& m_settings;
    std::function<void(gui::DataGrid&)> m_layout;
    // The catalog-grid rules of each grid: widths kept in the settings store,
    // minimum widths, append and confirmed deletion, and the keys of the
    // definition grid.
    std::unique_ptr<CatalogGridConventions> m_productConventions;
    std::unique_ptr<CatalogGridConventions> m_pieceConventions;
    std::unique_ptr<CatalogGridConventions> m_componentConventions;
    QMetaObject::Connection m_focusWatch;
    int m_tableHeight = 207;
    uint8_t m_closeAllowed = 1;
    bool m_storing = false;
};
