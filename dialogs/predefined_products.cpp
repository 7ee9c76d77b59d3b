/*
 * Edits the catalogue of predefined products in three grids. The top grid lists each product's
 * name and label, and its name cell holds the product object. The lower grids show the pieces and
 * extra components of the selected product only. StoreCurrentProduct writes the lower grids back
 * into the selected product's object and showProduct fills them from another one. Selecting
 * another row, sorting, leaving a lower grid and OK all store first, so no edit is lost when the
 * grids are refilled. Products come from products.xml or an older .xtx file, and the column widths
 * and the height of the top area go to the registry and come back from it.
 */
#include "dialogs/predefined_products.h"

#include "dialogs/legacy_products.h"
#include "dialogs/paste_checks.h"
#include "dialogs/product_grids.h"
#include "output/printed_file.h"
#include "dialogs/product_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/products.h"
#include "model/project_settings.h"
#include "model/xml_codec.h"
#include "output/cell_refusal.h"
#include "output/column_sort.h"
#include "platform/files.h"
#include "platform/gui/grid_print.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"
#include "platform/text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPrinter>
#include <QVBoxLayout>

#include <exception>
#include <utility>

using dialogs::Rounding;

namespace {

// The least width any column of the three grids may take. It is passed when each grid is set up
// and applied again after the definition grid has its columns.
constexpr int kMinimumWidth = 70;

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

// The platform's file functions take paths as UTF-8, while the dialog builds them as UTF-16.
std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

// True for the widget itself or any widget inside it. A null widget counts as outside, so focus
// arriving from nowhere never looks like leaving a grid.
bool within(const QWidget* outer, const QWidget* w)
{
    return w && (w == outer || outer->isAncestorOf(w));
}

QString trimmed(const QString& text)
{
    return QString::fromStdU16String(platform::trim(text.toStdU16String()));
}

// Each catalogue grid takes its columns and title rows through setUpCatalogGrid, allows several
// cells to be selected, and sorts when a title is clicked.
gui::DataGrid* makeGrid(QWidget* parent, int cols, int fixedRows)
{
    auto* g = new gui::DataGrid(parent);
    setUpCatalogGrid(*g, cols, fixedRows, kMinimumWidth);
    g->setDefaultRowHeight(20);
    g->setMultiSelect(true);
    g->setSortOnTitleClick(true);
    return g;
}

// The caption label is handed back through the reference, so applyLanguageTexts can set it. The
// separator keeps it apart from the commands added after it.
QToolBar* makeToolBar(QWidget* parent, QLabel*& caption)
{
    auto* bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    caption = new QLabel(bar);
    bar->addWidget(caption);
    bar->addSeparator();
    return bar;
}

// A panel holding its tool bar over its grid.
void layOutArea(QWidget* panel, QToolBar* bar, gui::DataGrid* grid)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(grid, 1);
}

// Never shown itself: the grid uses it as the cell editor through GridEditor::fromComboBox.
gui::ComboBox* hiddenList(QWidget* parent)
{
    auto* box = new gui::ComboBox(parent);
    box->hide();
    return box;
}

} // namespace

// The order of these steps matters. The three areas must exist before the splitters take their
// panels. The handlers are connected before the definition grid gets its columns, because
// setHeaderBoxes adds its paste handling to that grid afterwards. The minimum widths come after
// the layout, which makes the columns. The registry is read last, because it needs the grid
// conventions and the splitter.
TfPredefinedProducts::TfPredefinedProducts(TfTechnicalSettingsGeneral& general, const class project& settings,
                                           QWidget* parent)
    : gui::Form(parent)
    , m_general(general)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fPredefinedProducts"));
    resize(1121, 599);
    imGrain = MakeProductGrainPictures();

    buildProductsArea();
    buildDefinitionArea();
    buildComponentsArea();

    btnOk = new gui::Button(prodtext::ok(), gui::ModalResult::Ok, this);
    btnOk->setDefault(true);
    btnOk->onClick = [this] { btnOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(Panel5);
    Splitter1->addWidget(Panel7);
    Splitter1->setStretchFactor(0, 1);
    // Of the starting width of 1121, the components area on the right gets 308 and the definition
    // area 813.
    Splitter1->setSizes({1121 - 308, 308});
    Splitter2 = new QSplitter(Qt::Vertical, this);
    Splitter2->addWidget(Panel3);
    Splitter2->addWidget(Splitter1);
    Splitter2->setChildrenCollapsible(false);
    // Keeps the height of the top area as the person drags the splitter, for the next FormShow and
    // for SaveToRegistry. value keeps the old height if the sizes list is empty.
    connect(Splitter2, &QSplitter::splitterMoved, this, [this](int, int) {
        m_tableHeight = Splitter2->sizes().value(0, m_tableHeight);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Splitter2, 1);
    layout->addLayout(buttons);

    connectHandlers();
    LayOutDefinitionGrid();
    for (auto* grid : {m_productConventions.get(), m_pieceConventions.get(), m_componentConventions.get()})
        grid->applyMinimumWidths(kMinimumWidth);
    applyLanguageTexts();
    UpdateButtons();

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    LoadFromRegistry(dialogs::kRegistryKey);
}

TfPredefinedProducts::~TfPredefinedProducts()
{
    // The grids go before QObject would drop the connection.
    disconnect(m_focusWatch);
    // Saves the column widths and the table height.
    FormDestroy();
}

void TfPredefinedProducts::buildProductsArea()
{
    Panel3 = new QWidget(this);
    ToolBar1 = makeToolBar(Panel3, pProducts);
    btnAddProduct = addToolCommand(*ToolBar1, this, [this] { btnAddProductClick(); });
    btnDeleteProduct = addToolCommand(*ToolBar1, this, [this] { btnDeleteProductClick(); });
    btnPrintProduct = addToolCommand(*ToolBar1, this, [this] { btnPrintProductClick(); });

    sgProducts = makeGrid(Panel3, 2, 1);
    sgProducts->setColWidth(kNameCol, 475);
    sgProducts->setColWidth(kLabelCol, 147);
    // A pasted row would be a product without its pieces.
    sgProducts->setAddRowsOnPaste(false);
    // A deleted row takes its product with it.
    m_productConventions = std::make_unique<CatalogGridConventions>(*sgProducts, "ProductColsWidth", kNameCol, -1);
    layOutArea(Panel3, ToolBar1, sgProducts);
}

void TfPredefinedProducts::buildDefinitionArea()
{
    Panel5 = new QWidget(this);
    ToolBar2 = makeToolBar(Panel5, pProductDefinition);
    btnAddPiece = addToolCommand(*ToolBar2, this, [this] { btnAddPieceClick(); });
    btnDeletePiece = addToolCommand(*ToolBar2, this, [this] { btnDeletePieceClick(); });

    // Two title rows: row 1 holds the title check boxes that setHeaderBoxes adds to the index and
    // Rotation columns.
    sgProductDefinition = makeGrid(Panel5, project::kDemandFieldCount, 2);
    // A pasted block of pieces adds the rows it needs, as the demand grid
    // does; each new row is filled as the Add button fills it.
    sgProductDefinition->setAddRowsOnPaste(true);
    m_pieceConventions = std::make_unique<CatalogGridConventions>(*sgProductDefinition, "ProductDefinition", -1, -1);
    CatalogGridConventions& pieces = *m_pieceConventions;
    // The dialog keeps no editing flag: the keys look at the cell editor itself.
    pieces.keys = {.tabWraps = false, .rightAppendsAtEnd = false, .leftConsumedAtTop = false, .editorFromFlag = false};
    pieces.addCommand = [this] { btnAddPieceClick(); };
    pieces.deleteCommand = [this] { btnDeletePieceClick(); };
    pieces.fillNewRow = [this](int row) { fillNewPiece(row); };
    // A width missing from the store leaves only its own column as it is.
    pieces.skipMissingWidths = true;
    // A material or band is typed as in the demand grid: the list offers the
    // catalog's names, and the name typed is what the cell takes.
    cbTipuriMateriale = hiddenList(Panel5);
    cbTipuriMateriale->setSorted(true);
    cbTipuriMateriale->setEditable(true);
    cbeCant = hiddenList(Panel5);
    cbeCant->setSorted(true);
    cbeCant->setEditable(true);

    layOutArea(Panel5, ToolBar2, sgProductDefinition);
}

void TfPredefinedProducts::buildComponentsArea()
{
    Panel7 = new QWidget(this);
    ToolBar3 = makeToolBar(Panel7, pExtra);
    btnAddExtra = addToolCommand(*ToolBar3, this, [this] { btnAddExtraClick(); });
    btnDeleteExtra = addToolCommand(*ToolBar3, this, [this] { btnDeleteExtraClick(); });

    sgExtra = makeGrid(Panel7, 2, 1);
    sgExtra->setAddRowsOnPaste(true);
    sgExtra->setColWidth(kComponentNameCol, 88);
    sgExtra->setColWidth(kComponentQuantityCol, 90);
    m_componentConventions = std::make_unique<CatalogGridConventions>(*sgExtra, "ProductExtraColsWidth", -1, -1);
    // The list of component names starts empty here; sgExtraCellRefusal accepts only a name found
    // in its items.
    cbComponenteExtra = hiddenList(Panel7);
    layOutArea(Panel7, ToolBar3, sgExtra);
}

void TfPredefinedProducts::connectHandlers()
{
    // Selecting another product row stores the product shown so far before the grids change; see
    // sgProductsSelectCell.
    sgProducts->onSelectCell = [this](gui::DataGrid&, int c, int r, bool& can) { sgProductsSelectCell(c, r, can); };
    sgProducts->onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgProductsCellChanged(c, r, t, allow);
    };
    // Sorting moves the rows under the lower grids: the shown product is
    // stored before and the selected one shown after.
    sgProducts->onStartSort = [this](gui::DataGrid&, int) { StoreCurrentProduct(true, true); };
    sgProducts->onEndSort = [this](gui::DataGrid&, int) { sgProductsClick(); };

    // The products grid check needs no dialog state, so unlike the two other checks it does not
    // capture this.
    checkPastesLikeTyping(*sgProducts, [](int c, int, QString& t) { return sgProductsCellRefusal(c, t); });

    gui::DataGrid& d = *sgProductDefinition;
    checkPastesLikeTyping(d, [this](int c, int, QString& t) { return sgProductDefinitionCellRefusal(c, t); });
    d.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgProductDefinitionCellChanged(c, r, t, allow);
    };
    d.onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& e) { sgProductDefinitionGetEditControl(c, r, e); };
    d.onEditorResult = [this](gui::DataGrid&, int c, int r, QString& t, int i) {
        sgProductDefinitionGetEditControlResult(c, r, t, i);
    };
    d.onCheckBoxChanged = [this](gui::DataGrid&, int c, int r, bool on) { sgProductDefinitionCheckBoxChanged(c, r, on); };
    d.onEndPaste = [this](gui::DataGrid& g) { sgProductDefinitionEndPaste(g); };
    d.onEndSort = [this](gui::DataGrid&, int c) { sgProductDefinitionEndSort(c); };
    d.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { sgProductDefinitionKeyDown(key, m); };
    // Definition rows are sorted by the kind each column has in the demand layout, the same layout
    // that checks the cells.
    d.onCompareCells = [this](const gui::DataGrid& g, const gui::GridCoord& a, const gui::GridCoord& b) {
        return compareCellsOfKind(g, demandColumnKindAt(mainDemandColumns(m_settings), a.col), a, b);
    };

    gui::DataGrid& e = *sgExtra;
    checkPastesLikeTyping(e, [this](int c, int, QString& t) { return sgExtraCellRefusal(c, t); });
    e.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgExtraCellChanged(c, r, t, allow);
    };
    e.onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& ed) { sgExtraGetEditControl(c, r, ed); };
    e.onEditorResult = [this](gui::DataGrid&, int c, int r, QString&, int index) {
        // Only a name picked from the list (an index of 0 or more) resets the quantity; a name
        // typed by hand leaves it as it was.
        if (c == kComponentNameCol && index >= 0)
            cbComponenteExtraSelect(r);
    };

    // A lower grid is left when the focus goes to another control of this
    // window; its own cell editors, popups and other windows do not count.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Focus that moves to nothing, or to a message box or other window, does not count as
        // leaving a grid. So a refusal shown while a cell is edited does not start a store.
        if (!now || now->window() != this)
            return;
        // Moving straight from one lower grid to the other runs the exit of the grid that was
        // left.
        if (within(sgProductDefinition, old) && !within(sgProductDefinition, now))
            sgProductDefinitionExit();
        else if (within(sgExtra, old) && !within(sgExtra, now))
            sgExtraExit();
    });
}

// --- loading and storing ---

bool TfPredefinedProducts::LoadProducts(const std::u16string& folder)
{
    // The folder must end with its separator, because the file name is added to it directly.
    const std::u16string path = folder + u"products.xml";
    // Stamped before it is read: a save of the editor never writes over
    // what another window saved there meanwhile.
    platform::guardFile(u8(path));
    platform::writeAgainWhenGone(u8(path));
    // Without products.xml, the older text format is read, and its result is what this call
    // returns.
    if (!platform::fileExists(u8(path)))
        return LoadLegacyProducts(folder);
    products_array products;
    // Kept for the whole read, and then handed to ShowTextRefusals.
    const xmlcodec::TextRefusals refused;
    if (!LoadProductsXmlFile(path, products)) {
        // Read as an empty catalogue, as before; the file itself is kept and
        // set aside before anything is saved in its place.
        gui::Interaction::warning(prodtext::productsFileUnreadable(
            QString::fromStdU16String(path), QStringLiteral("products.xml")));
        // Whatever part of the file was read is dropped, so the grid shows an empty catalogue; the
        // call still returns true.
        products.clear();
    }
    ShowTextRefusals(refused);
    // The product objects of the old rows are cleared before the rows are cut back to the title
    // row.
    FreeProductObjects();
    sgProducts->setRowCount(sgProducts->fixedRows());
    ProductsToGrid(products, *sgProducts);
    // Shows the selected product in the lower grids and enables the buttons for the loaded list.
    sgProductsClick();
    UpdateButtons();
    return true;
}

// products5.xtx is read when it exists, otherwise products.xtx. When neither exists, the grid
// becomes an empty catalogue and the call returns true. A file that cannot be read, or whose text
// is damaged, shows an error and returns false with the grids left as they were.
bool TfPredefinedProducts::LoadLegacyProducts(const std::u16string& folder)
{
    std::u16string path = folder + u"products5.xtx";
    if (!platform::fileExists(u8(path)))
        path = folder + u"products.xtx";
    products_array products;
    if (platform::fileExists(u8(path))) {
        std::string bytes;
        bool read = false;
        try {
            read = platform::readFile(u8(path), bytes);
        } catch (const std::exception&) {
            read = false;
        }
        if (!read) {
            gui::Interaction::error(prodtext::productsFileNotRead(QString::fromStdU16String(path)));
            return false;
        }
        LegacyProductsError error;
        // The project's fraction denominator is passed to the reader; a damaged text reports the
        // line the error points to.
        if (!ReadLegacyProductsText(bytes, m_general.fractionDenominator(), products, error)) {
            gui::Interaction::error(prodtext::olderProductsFileDamaged(QString::fromStdU16String(path), error.line));
            return false;
        }
    }
    FreeProductObjects();
    sgProducts->setRowCount(sgProducts->fixedRows());
    ProductsToGrid(products, *sgProducts);
    sgProductsClick();
    UpdateButtons();
    return true;
}

void TfPredefinedProducts::FreeProductObjects()
{
    // Each data row holds its product object in the name column.
    for (int row = sgProducts->firstDataRow(); row < sgProducts->rowCount(); ++row)
        sgProducts->clearCellObject(kNameCol, row);
}

int TfPredefinedProducts::selectedProductRow() const
{
    // The top row of the selection; -1 when it is a title row, as in an empty grid.
    const int top = sgProducts->selection().top;
    return sgProducts->isDataRow(top) ? top : -1;
}

// Writes what the lower grids show into the selected row's product. The flags choose which grids
// are tidied first: leaving the pieces grid tidies only the pieces, and leaving the components
// grid tidies only the components. m_storing stops a nested call, because committing an edit can
// move the focus and start another store. With no product row selected, nothing is stored.
void TfPredefinedProducts::StoreCurrentProduct(bool tidyPieces, bool tidyComponents)
{
    if (m_storing)
        return;
    const int row = selectedProductRow();
    product* p = ProductOfRow(*sgProducts, row);
    if (!p)
        return;
    m_storing = true;
    for (gui::DataGrid* g : {sgProductDefinition, sgExtra})
        if (g->isEditing() && !g->commitEdit())
            g->cancelEdit(); // refused with its message: what the cell held before stays
    if (tidyPieces)
        NormalizeProductGrid(*sgProductDefinition, m_settings, m_general.fractionDenominator());
    if (tidyComponents)
        NormalizeProductComponentGrid(*sgExtra);
    // The product is cleared and rebuilt from the grids, so a row deleted from a grid disappears
    // from the product too.
    p->clear();
    PiecesFromProductGrid(p->parts, *sgProductDefinition, m_settings);
    // A product without a components list gets an empty one before the grid is read into it.
    if (!p->extra_components)
        p->extra_components = new TSimpleExtraComponentsList;
    ComponentsFromProductGrid(*p->extra_components, *sgExtra);
    p->name.text = trimmed(sgProducts->cellText(kNameCol, row)).toStdU16String();
    p->label.text = trimmed(sgProducts->cellText(kLabelCol, row)).toStdU16String();
    m_storing = false;
}

// Any edit in progress in a lower grid is dropped here, so callers store first. A row outside the
// data rows leaves both lower grids with their titles only.
void TfPredefinedProducts::showProduct(int row)
{
    for (gui::DataGrid* g : {sgProductDefinition, sgExtra}) {
        if (g->isEditing())
            g->cancelEdit();
        g->setRowCount(g->fixedRows());
    }
    if (!sgProducts->isDataRow(row))
        return;
    if (const product* p = ProductOfRow(*sgProducts, row)) {
        PiecesToProductGrid(p->parts, *sgProductDefinition, m_settings, imGrain);
        ComponentsToProductGrid(p->extra_components, *sgExtra);
    }
}

void TfPredefinedProducts::sgProductsClick()
{
    showProduct(selectedProductRow());
    UpdateButtons();
}

// During this event the selection is still on the old row, so StoreCurrentProduct writes the
// product being left before the new row is shown. Selecting the same row again does nothing.
void TfPredefinedProducts::sgProductsSelectCell(int, int row, bool& canSelect)
{
    canSelect = true;
    if (row == selectedProductRow())
        return;
    StoreCurrentProduct(true, true);
    showProduct(row);
    UpdateButtons();
}

QString TfPredefinedProducts::sgProductsCellRefusal(int col, QString& text)
{
    const QString refusal = textCellRefusal(text);
    if (!refusal.isEmpty())
        return refusal;
    // Only the name column must not be empty; an empty label is accepted.
    return col == kNameCol && text.isEmpty() ? lt(txtTheDataAreEmpty) : QString();
}

void TfPredefinedProducts::sgProductsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    // A name being typed is kept open without a word until it is one.
    allowExit = sgProductsCellRefusal(col, newText).isEmpty();
}

// Adding and printing are always allowed. The other commands need at least one product, and
// deleting a piece or component also needs a row in its grid.
void TfPredefinedProducts::UpdateButtons()
{
    const bool products = sgProducts->dataRowCount() > 0;
    btnDeleteProduct->setEnabled(products);
    btnAddPiece->setEnabled(products);
    btnDeletePiece->setEnabled(products && sgProductDefinition->dataRowCount() > 0);
    btnAddExtra->setEnabled(products);
    btnDeleteExtra->setEnabled(products && sgExtra->dataRowCount() > 0);
    btnAddProduct->setEnabled(true);
    btnPrintProduct->setEnabled(true);
}

// --- the form ---

void TfPredefinedProducts::FormShow()
{
    // Each show starts with the close allowed.
    m_closeAllowed = 1;
    setHeaderBoxes();
    // Each area at least as wide as its tool bar in the current language, so
    // no command hides behind the overflow arrow; the form widens to suit.
    for (const auto& [panel, bar] : {std::pair{Panel3, ToolBar1}, {Panel5, ToolBar2}, {Panel7, ToolBar3}})
        panel->setMinimumWidth(bar->sizeHint().width());
    // The top area takes the stored height and the definition area the rest. For example, with a
    // height of 300 and a splitter 500 high, the sizes are 300 and 200; a height beyond the
    // splitter gives the lower part 0.
    Splitter2->setSizes({m_tableHeight, std::max(0, Splitter2->height() - m_tableHeight)});
    UpdateButtons();
}

// Adds the check boxes of the index and Rotation columns, with the matching title boxes in title
// row 1, and sets each column's paste form. A column index outside the grid is skipped.
void TfPredefinedProducts::setHeaderBoxes()
{
    gui::DataGrid& d = *sgProductDefinition;
    const int index = m_settings.parts_index_col;
    const int rotation = m_settings.parts_rotation_col;
    if (index >= 0 && index < d.colCount()) {
        d.setColCheckBoxes(index, true, Qt::AlignLeft | Qt::AlignVCenter);
        if (d.fixedRows() > 1)
            d.setCellCheckBox(index, 1, true, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (rotation >= 0 && rotation < d.colCount()) {
        d.setColCheckBoxes(rotation, true);
        if (d.fixedRows() > 1)
            d.setCellCheckBox(rotation, 1, true);
    }
    // The clipboard forms of the columns by their kinds, as in the demand
    // grid: the Rotation box as 1 or 0, the grain as its digit.
    const DemandColumnMap map = mainDemandColumns(m_settings);
    // The column map is copied into the function, because the grid keeps that function after this
    // call returns.
    pasteCellsByKind(d, [map](int col) { return demandColumnKindAt(map, col).kind; }, imGrain);
}

void TfPredefinedProducts::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfPredefinedProducts::FormClose(gui::CloseAction& action)
{
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

// The grids are committed in order: products, pieces, components. The first refused commit stops
// here, before anything is stored, with m_closeAllowed at 0.
void TfPredefinedProducts::btnOkClick()
{
    // A cell still in edit is committed first; a refused one keeps the
    // dialog open with its message shown.
    for (gui::DataGrid* g : {sgProducts, sgProductDefinition, sgExtra}) {
        if (g->isEditing() && !g->commitEdit()) {
            m_closeAllowed = 0;
            return;
        }
    }
    // Both lower grids are tidied and stored into the selected product before the close is
    // allowed.
    StoreCurrentProduct(true, true);
    m_closeAllowed = 1;
}

void TfPredefinedProducts::bbCancelClick()
{
    // Edits in progress are dropped, not committed. Products stored before this click stay in
    // their objects.
    for (gui::DataGrid* g : {sgProducts, sgProductDefinition, sgExtra})
        if (g->isEditing())
            g->cancelEdit();
    m_closeAllowed = 1;
}

// The new layout takes effect at once. An empty function brings back
// SetupProductDefinitionColumns.
void TfPredefinedProducts::setDefinitionLayout(std::function<void(gui::DataGrid&)> layout)
{
    m_layout = std::move(layout);
    LayOutDefinitionGrid();
}

void TfPredefinedProducts::LayOutDefinitionGrid()
{
    if (m_layout)
        m_layout(*sgProductDefinition);
    else
        SetupProductDefinitionColumns(*sgProductDefinition, m_settings);
    // A new set of columns needs its boxes and paste forms set again.
    setHeaderBoxes();
}

void TfPredefinedProducts::setProductsTableHeight(int height)
{
    // A negative height becomes 0. While the form is hidden, the height is only stored, and
    // FormShow applies it.
    m_tableHeight = std::max(0, height);
    if (isVisible())
        Splitter2->setSizes({m_tableHeight, std::max(0, Splitter2->height() - m_tableHeight)});
}

// --- settings ---

void TfPredefinedProducts::SetDefaultValues()
{
    // Default column widths: 70 for pieces and components, 150 for products.
    m_pieceConventions->setDefaultWidths(70);
    m_productConventions->setDefaultWidths(150);
    m_componentConventions->setDefaultWidths(70);
}

void TfPredefinedProducts::LoadFromRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        // If the key is missing or cannot be opened, the call returns before the height check at
        // its end.
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        m_pieceConventions->readWidths(registry);
        // Without a presence test: a missing width ends the load here.
        m_productConventions->readWidths(registry);
        m_componentConventions->readWidths(registry);
        if (registry.valueExists("ProductsTableHeight"))
            setProductsTableHeight(registry.readInteger("ProductsTableHeight"));
    } catch (const std::exception&) {
        // The remaining values keep the form's own.
    }
    // A stored height above kAreasHeight is replaced by kAreasHeight - 200.
    if (m_tableHeight > kAreasHeight)
        setProductsTableHeight(kAreasHeight - 200);
}

void TfPredefinedProducts::SaveToRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.openKey(key, true))
            return;
        // Written in the same order as LoadFromRegistry reads them.
        m_pieceConventions->writeWidths(registry);
        m_productConventions->writeWidths(registry);
        m_componentConventions->writeWidths(registry);
        registry.writeInteger("ProductsTableHeight", m_tableHeight);
    } catch (const std::exception&) {
        // The stored values stay as they were.
    }
}

void TfPredefinedProducts::applyLanguageTexts()
{
    setWindowTitle(lt(txtAllPredefinedProducts));
    pProducts->setText(lt(txtProducts));
    pProductDefinition->setText(lt(txtProductDefinition));
    pExtra->setText(lt(txtOtherComponents));
    for (QAction* add : {btnAddProduct, btnAddPiece, btnAddExtra}) {
        add->setText(lt(txtAdd));
        add->setToolTip(lt(txtAdd));
    }
    for (QAction* del : {btnDeleteProduct, btnDeletePiece, btnDeleteExtra}) {
        del->setText(lt(txtDelete));
        del->setToolTip(lt(txtDelete));
    }
    btnPrintProduct->setText(lt(txtPrint));
    btnPrintProduct->setToolTip(lt(txtPrint));
    bbCancel->setText(lt(txtCancelIt));
    // The grids' title row 0 holds the column captions, so each language switch writes them again.
    sgProducts->setCellText(kNameCol, 0, lt(txtName));
    sgProducts->setCellText(kLabelCol, 0, lt(txtLabel));
    sgExtra->setCellText(kComponentNameCol, 0, lt(txtName));
    sgExtra->setCellText(kComponentQuantityCol, 0, lt(txtQuantity));
    // The definition grid's titles depend on the project's demand columns, so they are written
    // from the settings.
    WriteProductDefinitionTitles(*sgProductDefinition, m_settings);
}

// --- products ---

void TfPredefinedProducts::btnAddProductClick()
{
    const std::optional<QString> typed = gui::Interaction::inputQuery(
        lt(txtNewProduct), lt(txtEnterTheNameOfTheProduct), lt(txtProductName));
    // Cancelling the input box gives the same result as an empty or blank name: no product is
    // added.
    const QString name = typed ? trimmed(*typed) : QString();
    if (name.isEmpty()) {
        UpdateButtons();
        return;
    }
    // Products are looked up by name without regard to letter case, as
    // every name of the program is.
    for (int row = sgProducts->firstDataRow(); row < sgProducts->rowCount(); ++row) {
        // Both names are trimmed before the comparison, so " Desk " is refused when "desk" already
        // exists.
        if (platform::equalsNoCase(trimmed(sgProducts->cellText(kNameCol, row)).toStdU16String(),
                                   name.toStdU16String())) {
            say(lt(txtTheProductAlreadyExistsChooseAnother));
            UpdateButtons();
            return;
        }
    }
    // The product made here has an empty components list and no pieces. SetProductOfRow puts it
    // into the new row's name cell, where StoreCurrentProduct and showProduct find it.
    const bool added = m_productConventions->append([&](int row) {
        // The product shown so far is stored before the new row takes the focus.
        StoreCurrentProduct(true, true);
        sgProducts->setCellText(kNameCol, row, name);
        product made;
        made.extra_components = new TSimpleExtraComponentsList;
        SetProductOfRow(*sgProducts, row, made);
    });
    // The first product of an empty list was selected by the append itself.
    if (added)
        showProduct(selectedProductRow());
    UpdateButtons();
}

void TfPredefinedProducts::btnDeleteProductClick()
{
    // The row goes with its product, without the lower grids stored into it.
    if (m_productConventions->deleteRow())
        sgProductsClick();
    UpdateButtons();
}

void TfPredefinedProducts::btnPrintProductClick()
{
    const int row = selectedProductRow();
    // Printing needs a selected product, because its name is the header of the printout.
    if (row < 0)
        return;
    QPrinter printer;
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = prodtext::printJobTitle();
    options.headerLines = {sgProducts->cellText(kNameCol, row)};
    options.headerDistance = 0.01;
    // The components table is printed without the product name as its header.
    gui::GridPrintOptions components = options;
    components.headerLines.clear();
    gui::GridPrintJob job;
    const bool printed = job.begin(printer, options) && job.addGrid(*sgProductDefinition, options) &&
                         job.addGrid(*sgExtra, components, 0.05);
    // job.end() is called even when begin or one of the grids failed, because it is the left side
    // of the &&. The file is then finished as printed only if every step succeeded.
    file.finish(job.end() && printed, prodtext::printingFailed());
}

// --- pieces ---

void TfPredefinedProducts::sgProductDefinitionExit()
{
    // Leaving the pieces grid tidies and stores the pieces, but leaves the components grid as it
    // is.
    StoreCurrentProduct(true, false);
    UpdateButtons();
}

QString TfPredefinedProducts::sgProductDefinitionCellRefusal(int col, QString& text) const
{
    // Each column is checked by the kind its field has in the demand layout,
    // as the demand grid checks it, so a piece typed here reaches the demand
    // as it would be typed there.
    return cellKindRefusal(demandColumnKindAt(mainDemandColumns(m_settings), col), text,
                           m_general.fractionDenominator());
}

void TfPredefinedProducts::sgProductDefinitionEndPaste(gui::DataGrid& grid)
{
    // The first row the paste added; renumbering starts there.
    int firstNew = -1;
    // The rows the paste added (an empty line's too) are the ones without a
    // number yet; each is filled as the Add button fills a row, but for a
    // Rotation its line gave.
    const int index = m_settings.parts_index_col;
    // Without an index column in range, no row counts as new and nothing is renumbered.
    for (int row = grid.firstDataRow(); index >= 0 && index < grid.colCount() && row < grid.rowCount(); ++row) {
        if (!grid.isCellUnset(index, row))
            continue;
        // A Rotation value that came with the pasted line is kept; otherwise the box is ticked as
        // the Add button ticks it.
        fillNewPieceBoxes(row, grid.wasPastedInto(m_settings.parts_rotation_col, row));
        if (firstNew < 0)
            firstNew = row;
    }
    // Numbered once for the whole block, not once a row.
    if (firstNew >= 0)
        RenumberProductRows(grid, firstNew, m_settings);
    UpdateButtons();
}

void TfPredefinedProducts::sgProductDefinitionCellChanged(int col, int, QString& newText, bool& allowExit)
{
    // takeOrSay decides whether the editor may be left, based on the refusal; an empty refusal
    // lets it go.
    allowExit = takeOrSay(sgProductDefinitionCellRefusal(col, newText));
}

void TfPredefinedProducts::sgProductDefinitionGetEditControl(int col, int, gui::GridEditor& editor)
{
    const class project& p = m_settings;
    // Material and band cells use the hidden sorted lists, and the grain cell uses the picture
    // list. Every column from the top band to the right band gets the band list. Other columns
    // keep the grid's own editor.
    if (col == p.parts_material_col)
        editor = gui::GridEditor::fromComboBox(*cbTipuriMateriale);
    else if (col == p.parts_grain_col)
        editor = gui::GridEditor::pictureList(imGrain);
    else if (col >= p.parts_band_top_col && col <= p.parts_band_right_col)
        editor = gui::GridEditor::fromComboBox(*cbeCant);
}

void TfPredefinedProducts::sgProductDefinitionGetEditControlResult(int col, int row, QString& text, int itemIndex)
{
    // Only the grain column takes a picked item, and only one inside the picture list; other
    // results leave the text as the editor gave it.
    if (col != m_settings.parts_grain_col || itemIndex < 0 || itemIndex >= imGrain.size())
        return;
    // A grain cell shows a picture, not text. Picking item 2 shows imGrain[2] and sets 2 as the
    // cell's data.
    text.clear();
    sgProductDefinition->setCellPicture(col, row, imGrain.at(itemIndex), Qt::AlignCenter);
    sgProductDefinition->setCellData(col, row, itemIndex);
}

void TfPredefinedProducts::sgProductDefinitionCheckBoxChanged(int col, int row, bool checked)
{
    gui::DataGrid& d = *sgProductDefinition;
    // The index column is found by its place as the first visible column, not by parts_index_col.
    const bool indexColumn = d.toVisibleCol(col) == 0;
    if (!d.isDataRow(row)) {
        // A title box sets every box of its column.
        d.setColChecked(indexColumn ? m_settings.parts_index_col : m_settings.parts_rotation_col, checked);
        return;
    }
    // A data row's index box sets that row's font colour. A Rotation box in a data row needs
    // nothing further here.
    if (indexColumn)
        SetProductRowFontColor(d, row, checked);
}

void TfPredefinedProducts::sgProductDefinitionEndSort(int)
{
    // After a sort, the whole grid is renumbered from the first data row, so the numbers follow
    // the new order.
    RenumberProductRows(*sgProductDefinition, sgProductDefinition->firstDataRow(), m_settings);
}

void TfPredefinedProducts::sgProductDefinitionKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    m_pieceConventions->keyDown(key, shift);
}

// Used as the fillNewRow of the piece conventions: the row gets its boxes, then the rows from it
// onward are renumbered.
void TfPredefinedProducts::fillNewPiece(int row)
{
    fillNewPieceBoxes(row);
    RenumberProductRows(*sgProductDefinition, row, m_settings);
}

void TfPredefinedProducts::fillNewPieceBoxes(int row, bool rotationGiven)
{
    gui::DataGrid& d = *sgProductDefinition;
    const int index = m_settings.parts_index_col;
    const int rotation = m_settings.parts_rotation_col;
    if (rotation >= 0 && rotation < d.colCount()) {
        // A box is added only if the cell has none, so a row refilled after a paste keeps the box
        // it has.
        if (!d.hasCheckBox(rotation, row))
            d.setCellCheckBox(rotation, row, true);
        if (!rotationGiven)
            d.setChecked(rotation, row, true);
    }
    if (index >= 0 && index < d.colCount()) {
        if (!d.hasCheckBox(index, row))
            d.setCellCheckBox(index, row, true, Qt::AlignLeft | Qt::AlignVCenter);
        // A new piece always has its index box ticked, and its font colour set to match.
        d.setChecked(index, row, true);
    }
    SetProductRowFontColor(d, row, true);
}

void TfPredefinedProducts::btnAddPieceClick()
{
    // Without a selected product, a piece would have no product to be stored into.
    if (selectedProductRow() >= 0)
        m_pieceConventions->append();
    UpdateButtons();
}

void TfPredefinedProducts::btnDeletePieceClick()
{
    gui::DataGrid& d = *sgProductDefinition;
    // Rows from the selection top down are renumbered, or from the first data row when the
    // selection sits in the titles. An emptied grid needs no renumbering.
    if (m_pieceConventions->deleteRow() && d.dataRowCount() > 0)
        RenumberProductRows(d, std::max(d.firstDataRow(), d.selection().top), m_settings);
    UpdateButtons();
}

// --- extra components ---

void TfPredefinedProducts::sgExtraExit()
{
    // Leaving the components grid tidies and stores the components, but leaves the pieces as they
    // are.
    StoreCurrentProduct(false, true);
    UpdateButtons();
}

QString TfPredefinedProducts::sgExtraCellRefusal(int col, QString& text) const
{
    if (col == kComponentNameCol) {
        // The name is chosen from the library's list, which offers no other.
        return listEntryRefusal(cbComponenteExtra->items(), text);
    }
    // The component grid has two columns. Any column other than name and quantity accepts any
    // text.
    if (col != kComponentQuantityCol)
        return {};
    // A whole count, as the demand grid's quantity; a component is wanted at
    // least once, typed or pasted alike.
    QString refusal = countCellRefusal(text, 1);
    // For example, "abc" gets this grid's own message about a numeric format, while "0" keeps the
    // message countCellRefusal gives for a count below 1.
    if (refusal == lt(txtInvalidNumber))
        refusal = prodtext::invalidNumericFormat(); // in this grid's own words
    return refusal;
}

void TfPredefinedProducts::sgExtraCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = takeOrSay(sgExtraCellRefusal(col, newText));
}

void TfPredefinedProducts::sgExtraGetEditControl(int col, int row, gui::GridEditor& editor)
{
    // Title cells keep the grid's own editor; only data rows get the list.
    if (col == kComponentNameCol && sgExtra->isDataRow(row))
        editor = gui::GridEditor::fromComboBox(*cbComponenteExtra);
}

void TfPredefinedProducts::cbComponenteExtraSelect(int row)
{
    // Picking a name sets the quantity to 1, even over a quantity typed before.
    if (sgExtra->isDataRow(row))
        sgExtra->setCellInt(kComponentQuantityCol, row, 1);
}

void TfPredefinedProducts::btnAddExtraClick()
{
    // As with pieces, a component needs a selected product to belong to.
    if (selectedProductRow() >= 0)
        m_componentConventions->append();
    UpdateButtons();
}

void TfPredefinedProducts::btnDeleteExtraClick()
{
    // Unlike deleting a piece, nothing is renumbered, because components have no index column.
    m_componentConventions->deleteRow();
    UpdateButtons();
}
