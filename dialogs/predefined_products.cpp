#include "dialogs/predefined_products.h"

#include "dialogs/legacy_products.h"
#include "dialogs/product_grids.h"
#include "dialogs/product_texts.h"
#include "dialogs/size_field.h"
#include "dialogs/technical_settings_general.h"
#include "model/catalog_files.h"
#include "model/extra_components.h"
#include "model/fractional_text.h"
#include "model/products.h"
#include "model/project_settings.h"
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

using dialogs::Rounding;
using dialogs::SignTest;
using dialogs::SizeCheck;

namespace {

constexpr int kMinimumWidth = 70;

void say(const QString& text)
{
    gui::Interaction::message(gui::MessageIcon::None, text);
}

std::string u8(const std::u16string& text)
{
    return platform::utf16ToUtf8(text);
}

bool within(const QWidget* outer, const QWidget* w)
{
    return w && (w == outer || outer->isAncestorOf(w));
}

QString trimmed(const QString& text)
{
    return QString::fromStdU16String(platform::trim(text.toStdU16String()));
}

gui::DataGrid* makeGrid(QWidget* parent, int cols, int fixedRows)
{
    auto* g = new gui::DataGrid(parent);
    g->setColCount(cols);
    g->setRowCount(fixedRows);
    g->setFixedRows(fixedRows);
    g->setFixedCols(0);
    g->setDefaultColWidth(kMinimumWidth);
    g->setDefaultRowHeight(20);
    g->setEditingEnabled(true);
    g->setTabBetweenCells(true);
    g->setMultiSelect(true);
    g->setColSizing(true);
    g->setClipboardEnabled(true);
    g->setSortOnTitleClick(true);
    return g;
}

QToolBar* makeToolBar(QWidget* parent, QLabel*& caption)
{
    auto* bar = new QToolBar(parent);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    caption = new QLabel(bar);
    bar->addWidget(caption);
    bar->addSeparator();
    return bar;
}

gui::ComboBox* hiddenList(QWidget* parent)
{
    auto* box = new gui::ComboBox(parent);
    box->hide();
    return box;
}

} // namespace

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
    Splitter1->setSizes({1121 - 308, 308});
    Splitter2 = new QSplitter(Qt::Vertical, this);
    Splitter2->addWidget(Panel3);
    Splitter2->addWidget(Splitter1);
    Splitter2->setChildrenCollapsible(false);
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
    for (gui::DataGrid* g : {sgProducts, sgProductDefinition, sgExtra})
        for (int col = 0; col < g->colCount(); ++col)
            g->setColMinWidth(col, kMinimumWidth);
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
    FormDestroy();
}

void TfPredefinedProducts::buildProductsArea()
{
    Panel3 = new QWidget(this);
    ToolBar1 = makeToolBar(Panel3, pProducts);
    btnAddProduct = ToolBar1->addAction(QString());
    btnDeleteProduct = ToolBar1->addAction(QString());
    btnPrintProduct = ToolBar1->addAction(QString());
    connect(btnAddProduct, &QAction::triggered, this, [this] { btnAddProductClick(); });
    connect(btnDeleteProduct, &QAction::triggered, this, [this] { btnDeleteProductClick(); });
    connect(btnPrintProduct, &QAction::triggered, this, [this] { btnPrintProductClick(); });

    sgProducts = makeGrid(Panel3, 2, 1);
    sgProducts->setColWidth(kNameCol, 475);
    sgProducts->setColWidth(kLabelCol, 147);
    // A pasted row would be a product without its pieces.
    sgProducts->setAddRowsOnPaste(false);

    auto* layout = new QVBoxLayout(Panel3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(sgProducts, 1);
}

void TfPredefinedProducts::buildDefinitionArea()
{
    Panel5 = new QWidget(this);
    ToolBar2 = makeToolBar(Panel5, pProductDefinition);
    btnAddPiece = ToolBar2->addAction(QString());
    btnDeletePiece = ToolBar2->addAction(QString());
    connect(btnAddPiece, &QAction::triggered, this, [this] { btnAddPieceClick(); });
    connect(btnDeletePiece, &QAction::triggered, this, [this] { btnDeletePieceClick(); });

    sgProductDefinition = makeGrid(Panel5, project::kDemandFieldCount, 2);
    sgProductDefinition->setAddRowsOnPaste(false);
    cbTipuriMateriale = hiddenList(Panel5);
    cbTipuriMateriale->setSorted(true);
    cbeCant = hiddenList(Panel5);
    cbeCant->setSorted(true);

    auto* layout = new QVBoxLayout(Panel5);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar2);
    layout->addWidget(sgProductDefinition, 1);
}

void TfPredefinedProducts::buildComponentsArea()
{
    Panel7 = new QWidget(this);
    ToolBar3 = makeToolBar(Panel7, pExtra);
    btnAddExtra = ToolBar3->addAction(QString());
    btnDeleteExtra = ToolBar3->addAction(QString());
    connect(btnAddExtra, &QAction::triggered, this, [this] { btnAddExtraClick(); });
    connect(btnDeleteExtra, &QAction::triggered, this, [this] { btnDeleteExtraClick(); });

    sgExtra = makeGrid(Panel7, 2, 1);
    sgExtra->setAddRowsOnPaste(true);
    sgExtra->setColWidth(kComponentNameCol, 88);
    sgExtra->setColWidth(kComponentQuantityCol, 90);
    cbComponenteExtra = hiddenList(Panel7);

    auto* layout = new QVBoxLayout(Panel7);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar3);
    layout->addWidget(sgExtra, 1);
}

void TfPredefinedProducts::connectHandlers()
{
    sgProducts->onSelectCell = [this](gui::DataGrid&, int c, int r, bool& can) { sgProductsSelectCell(c, r, can); };
    sgProducts->onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgProductsCellChanged(c, r, t, allow);
    };
    // Sorting moves the rows under the lower grids: the shown product is
    // stored before and the selected one shown after.
    sgProducts->onStartSort = [this](gui::DataGrid&, int) { StoreCurrentProduct(true, true); };
    sgProducts->onEndSort = [this](gui::DataGrid&, int) { sgProductsClick(); };

    gui::DataGrid& d = *sgProductDefinition;
    d.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgProductDefinitionCellChanged(c, r, t, allow);
    };
    d.onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& e) { sgProductDefinitionGetEditControl(c, r, e); };
    d.onEditorResult = [this](gui::DataGrid&, int c, int r, QString& t, int i) {
        sgProductDefinitionGetEditControlResult(c, r, t, i);
    };
    d.onCheckBoxChanged = [this](gui::DataGrid&, int c, int r, bool on) { sgProductDefinitionCheckBoxChanged(c, r, on); };
    d.onEndSort = [this](gui::DataGrid&, int c) { sgProductDefinitionEndSort(c); };
    d.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { sgProductDefinitionKeyDown(key, m); };
    d.onCompareCells = [this](const gui::DataGrid& g, const gui::GridCoord& a, const gui::GridCoord& b) {
        const class project& p = m_settings;
        for (int col : {p.parts_length_col, p.parts_width_col, p.parts_grinding_top_col, p.parts_grinding_left_col,
                        p.parts_grinding_bottom_col, p.parts_grinding_right_col}) {
            if (a.col != col)
                continue;
            const double x = FractionToDouble(ParseFraction(g.cellText(a.col, a.row).toStdU16String()));
            const double y = FractionToDouble(ParseFraction(g.cellText(b.col, b.row).toStdU16String()));
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return g.defaultCompare(a, b);
    };

    gui::DataGrid& e = *sgExtra;
    e.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        sgExtraCellChanged(c, r, t, allow);
    };
    e.onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& ed) { sgExtraGetEditControl(c, r, ed); };
    e.onEditorResult = [this](gui::DataGrid&, int c, int r, QString&, int index) {
        if (c == kComponentNameCol && index >= 0)
            cbComponenteExtraSelect(r);
    };

    // A lower grid is left when the focus goes to another control of this
    // window; its own cell editors, popups and other windows do not count.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || now->window() != this)
            return;
        if (within(sgProductDefinition, old) && !within(sgProductDefinition, now))
            sgProductDefinitionExit();
        else if (within(sgExtra, old) && !within(sgExtra, now))
            sgExtraExit();
    });
}

// --- loading and storing ---

bool TfPredefinedProducts::LoadProducts(const std::u16string& folder)
{
    const std::u16string path = folder + u"products.xml";
    if (!platform::fileExists(u8(path)))
        return LoadLegacyProducts(folder);
    products_array products;
    if (!LoadProductsXmlFile(path, products)) {
        // Read as an empty catalogue, as before; the file itself is kept and
        // set aside before anything is saved in its place.
        gui::Interaction::warning(prodtext::productsFileUnreadable(
            QString::fromStdU16String(path), QStringLiteral("products.xml")));
        products.clear();
    }
    FreeProductObjects();
    sgProducts->setRowCount(sgProducts->fixedRows());
    ProductsToGrid(products, *sgProducts);
    sgProductsClick();
    UpdateButtons();
    return true;
}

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
    for (int row = sgProducts->firstDataRow(); row < sgProducts->rowCount(); ++row)
        sgProducts->clearCellObject(kNameCol, row);
}

int TfPredefinedProducts::selectedProductRow() const
{
    const int top = sgProducts->selection().top;
    return sgProducts->isDataRow(top) ? top : -1;
}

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
    p->clear();
    PiecesFromProductGrid(p->parts, *sgProductDefinition, m_settings);
    if (!p->extra_components)
        p->extra_components = new TSimpleExtraComponentsList;
    ComponentsFromProductGrid(*p->extra_components, *sgExtra);
    p->name.text = trimmed(sgProducts->cellText(kNameCol, row)).toStdU16String();
    p->label.text = trimmed(sgProducts->cellText(kLabelCol, row)).toStdU16String();
    m_storing = false;
}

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

void TfPredefinedProducts::sgProductsSelectCell(int, int row, bool& canSelect)
{
    canSelect = true;
    if (row == selectedProductRow())
        return;
    StoreCurrentProduct(true, true);
    showProduct(row);
    UpdateButtons();
}

void TfPredefinedProducts::sgProductsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    newText = trimmed(newText);
    allowExit = !(col == kNameCol && newText.isEmpty());
}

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
    m_closeAllowed = 1;
    setHeaderBoxes();
    Splitter2->setSizes({m_tableHeight, std::max(0, Splitter2->height() - m_tableHeight)});
    UpdateButtons();
}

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
}

void TfPredefinedProducts::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfPredefinedProducts::FormClose(gui::CloseAction& action)
{
    action = m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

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
    StoreCurrentProduct(true, true);
    m_closeAllowed = 1;
}

void TfPredefinedProducts::bbCancelClick()
{
    for (gui::DataGrid* g : {sgProducts, sgProductDefinition, sgExtra})
        if (g->isEditing())
            g->cancelEdit();
    m_closeAllowed = 1;
}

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
    setHeaderBoxes();
}

void TfPredefinedProducts::setProductsTableHeight(int height)
{
    m_tableHeight = std::max(0, height);
    if (isVisible())
        Splitter2->setSizes({m_tableHeight, std::max(0, Splitter2->height() - m_tableHeight)});
}

// --- settings ---

void TfPredefinedProducts::SetDefaultValues()
{
    for (int col = 0; col < sgProductDefinition->colCount(); ++col)
        sgProductDefinition->setColWidth(col, 70);
    for (int col = 0; col < sgProducts->colCount(); ++col)
        sgProducts->setColWidth(col, 150);
    for (int col = 0; col < sgExtra->colCount(); ++col)
        sgExtra->setColWidth(col, 70);
}

void TfPredefinedProducts::LoadFromRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        for (int col = 0; col < sgProductDefinition->colCount(); ++col) {
            const std::string name = "ProductDefinition" + std::to_string(col);
            if (registry.valueExists(name))
                sgProductDefinition->setColWidth(col, int(uint16_t(registry.readInteger(name))));
        }
        // Without a presence test: a missing width ends the load here.
        for (int col = 0; col < sgProducts->colCount(); ++col)
            sgProducts->setColWidth(col, int(uint16_t(registry.readInteger("ProductColsWidth" + std::to_string(col)))));
        for (int col = 0; col < sgExtra->colCount(); ++col)
            sgExtra->setColWidth(col, int(uint16_t(registry.readInteger("ProductExtraColsWidth" + std::to_string(col)))));
        if (registry.valueExists("ProductsTableHeight"))
            setProductsTableHeight(registry.readInteger("ProductsTableHeight"));
    } catch (const std::exception&) {
        // The remaining values keep the form's own.
    }
    if (m_tableHeight > kAreasHeight)
        setProductsTableHeight(kAreasHeight - 200);
}

void TfPredefinedProducts::SaveToRegistry(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.openKey(key, true))
            return;
        for (int col = 0; col < sgProductDefinition->colCount(); ++col)
            registry.writeInteger("ProductDefinition" + std::to_string(col),
                                  int32_t(uint16_t(sgProductDefinition->colWidth(col))));
        for (int col = 0; col < sgProducts->colCount(); ++col)
            registry.writeInteger("ProductColsWidth" + std::to_string(col), int32_t(uint16_t(sgProducts->colWidth(col))));
        for (int col = 0; col < sgExtra->colCount(); ++col)
            registry.writeInteger("ProductExtraColsWidth" + std::to_string(col), int32_t(uint16_t(sgExtra->colWidth(col))));
        registry.writeInteger("ProductsTableHeight", m_tableHeight);
    } catch (const std::exception&) {
        // The stored values stay as they were.
    }
}

void TfPredefinedProducts::applyLanguageTexts()
{
    setWindowTitle(prodtext::slot(txtAllPredefinedProducts));
    pProducts->setText(prodtext::slot(txtProducts));
    pProductDefinition->setText(prodtext::slot(txtProductDefinition));
    pExtra->setText(prodtext::slot(txtOtherComponents));
    for (QAction* add : {btnAddProduct, btnAddPiece, btnAddExtra}) {
        add->setText(prodtext::slot(txtAdd));
        add->setToolTip(prodtext::slot(txtAdd));
    }
    for (QAction* del : {btnDeleteProduct, btnDeletePiece, btnDeleteExtra}) {
        del->setText(prodtext::slot(txtDelete));
        del->setToolTip(prodtext::slot(txtDelete));
    }
    btnPrintProduct->setText(prodtext::slot(txtPrint));
    btnPrintProduct->setToolTip(prodtext::slot(txtPrint));
    bbCancel->setText(prodtext::slot(txtCancelIt));
    sgProducts->setCellText(kNameCol, 0, prodtext::slot(txtName));
    sgProducts->setCellText(kLabelCol, 0, prodtext::slot(txtLabel));
    sgExtra->setCellText(kComponentNameCol, 0, prodtext::slot(txtName));
    sgExtra->setCellText(kComponentQuantityCol, 0, prodtext::slot(txtQuantity));
    WriteProductDefinitionTitles(*sgProductDefinition, m_settings);
}

// --- products ---

void TfPredefinedProducts::btnAddProductClick()
{
    const std::optional<QString> typed = gui::Interaction::inputQuery(
        prodtext::slot(txtNewProduct), prodtext::slot(txtEnterTheNameOfTheProduct), prodtext::slot(txtProductName));
    const QString name = typed ? trimmed(*typed) : QString();
    if (name.isEmpty()) {
        UpdateButtons();
        return;
    }
    // Products are looked up by name without regard to letter case, as
    // every name of the program is.
    for (int row = sgProducts->firstDataRow(); row < sgProducts->rowCount(); ++row) {
        if (platform::equalsNoCase(trimmed(sgProducts->cellText(kNameCol, row)).toStdU16String(),
                                   name.toStdU16String())) {
            say(prodtext::slot(txtTheProductAlreadyExistsChooseAnother));
            UpdateButtons();
            return;
        }
    }
    if (sgProducts->isEditing() && !sgProducts->commitEdit()) {
        UpdateButtons();
        return;
    }
    StoreCurrentProduct(true, true);
    const int row = sgProducts->appendRow();
    sgProducts->setCellText(kNameCol, row, name);
    product made;
    made.extra_components = new TSimpleExtraComponentsList;
    SetProductOfRow(*sgProducts, row, made);
    sgProducts->setFocusCell(kNameCol, row);
    sgProducts->scrollToCell(kNameCol, row);
    // The first product of an empty list was selected by the append itself.
    showProduct(selectedProductRow());
    UpdateButtons();
}

void TfPredefinedProducts::btnDeleteProductClick()
{
    const int row = selectedProductRow();
    if (row >= 0 && gui::Interaction::ask(prodtext::slot(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNo) ==
                        gui::Answer::Yes) {
        if (sgProducts->isEditing())
            sgProducts->cancelEdit();
        sgProducts->clearCellObject(kNameCol, row);
        sgProducts->deleteRow(row);
        sgProductsClick();
    }
    UpdateButtons();
}

void TfPredefinedProducts::btnPrintProductClick()
{
    const int row = selectedProductRow();
    if (row < 0)
        return;
    QPrinter printer;
    if (!gui::Interaction::printDialog(printer))
        return;
    gui::GridPrintOptions options;
    options.title = prodtext::printJobTitle();
    options.headerLines = {sgProducts->cellText(kNameCol, row)};
    options.headerDistance = 0.01;
    gui::GridPrintOptions components = options;
    components.headerLines.clear();
    gui::GridPrintJob job;
    const bool printed = job.begin(printer, options) && job.addGrid(*sgProductDefinition, options) &&
                         job.addGrid(*sgExtra, components, 0.05);
    if (!job.end() || !printed)
        gui::Interaction::error(prodtext::printingFailed());
}

// --- pieces ---

void TfPredefinedProducts::sgProductDefinitionExit()
{
    StoreCurrentProduct(true, false);
    UpdateButtons();
}

void TfPredefinedProducts::sgProductDefinitionCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = true;
    const class project& p = m_settings;
    const bool size = col == p.parts_length_col || col == p.parts_width_col || col == p.parts_grinding_top_col ||
                      col == p.parts_grinding_left_col || col == p.parts_grinding_bottom_col ||
                      col == p.parts_grinding_right_col;
    if (size) {
        newText = trimmed(newText);
        if (newText.isEmpty())
            return;
        switch (dialogs::checkSizeText(newText, SignTest::NonNegative, Rounding::Up, m_general.fractionDenominator())) {
        case SizeCheck::Accepted:
            break;
        case SizeCheck::NotANumber:
            say(prodtext::slot(txtValueMustBeARealNumber));
            allowExit = false;
            break;
        case SizeCheck::OutOfRange:
            say(prodtext::slot(txtValueMustBeGreaterOrEqual));
            allowExit = false;
            break;
        }
        return;
    }
    if (col == p.parts_quantity_col) {
        newText = trimmed(newText);
        if (newText.isEmpty())
            return;
        bool isInteger = false;
        const int value = newText.toInt(&isInteger, 10);
        if (!isInteger) {
            say(prodtext::slot(txtInvalidNumber));
            allowExit = false;
        } else if (value < 0) {
            say(prodtext::slot(txtValueMustBeGreaterThanZero));
            allowExit = false;
        }
        return;
    }
    if (col == p.parts_material_col)
        newText = trimmed(newText);
}

void TfPredefinedProducts::sgProductDefinitionGetEditControl(int col, int, gui::GridEditor& editor)
{
    const class project& p = m_settings;
    if (col == p.parts_material_col)
        editor = gui::GridEditor::fromComboBox(*cbTipuriMateriale);
    else if (col == p.parts_grain_col)
        editor = gui::GridEditor::pictureList(imGrain);
    else if (col >= p.parts_band_top_col && col <= p.parts_band_right_col)
        editor = gui::GridEditor::fromComboBox(*cbeCant);
}

void TfPredefinedProducts::sgProductDefinitionGetEditControlResult(int col, int row, QString& text, int itemIndex)
{
    if (col != m_settings.parts_grain_col || itemIndex < 0 || itemIndex >= imGrain.size())
        return;
    text.clear();
    sgProductDefinition->setCellPicture(col, row, imGrain.at(itemIndex), Qt::AlignCenter);
    sgProductDefinition->setCellData(col, row, itemIndex);
}

void TfPredefinedProducts::sgProductDefinitionCheckBoxChanged(int col, int row, bool checked)
{
    gui::DataGrid& d = *sgProductDefinition;
    const bool indexColumn = d.toVisibleCol(col) == 0;
    if (!d.isDataRow(row)) {
        // A title box sets every box of its column.
        d.setColChecked(indexColumn ? m_settings.parts_index_col : m_settings.parts_rotation_col, checked);
        return;
    }
    if (indexColumn)
        SetProductRowFontColor(d, row, checked);
}

void TfPredefinedProducts::sgProductDefinitionEndSort(int)
{
    RenumberProductRows(*sgProductDefinition, sgProductDefinition->firstDataRow(), m_settings);
}

void TfPredefinedProducts::sgProductDefinitionKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    gui::DataGrid& d = *sgProductDefinition;
    const gui::GridRect sel = d.selection();
    const int lastRow = d.rowCount() - 1;
    const int firstCol = d.firstVisibleDataCol();
    const int lastCol = d.lastVisibleCol();
    const bool keypad = shift.testFlag(Qt::KeypadModifier);
    // While a cell is in edit, Left and Delete move the caret and delete
    // characters, as in every catalog grid.
    const bool editing = d.isEditing();

    if (key == Qt::Key_Right) {
        if (sel.top >= 0 && sel.left == lastCol && sel.top < lastRow && firstCol >= 0) {
            d.setFocusCell(firstCol, sel.top + 1);
            key = 0;
        }
        return;
    }
    if (key == Qt::Key_Left) {
        if (!editing && sel.top > d.firstDataRow() && sel.left == firstCol && lastCol >= 0) {
            d.setFocusCell(lastCol, sel.top - 1);
            key = 0;
        }
        return;
    }
    if (key == Qt::Key_Down) {
        if (sel.top >= 0 && sel.top == lastRow) {
            btnAddPieceClick();
            key = 0;
        }
        return;
    }
    // Consumed after acting, so that the grid neither clears cells nor types
    // the sign into one.
    if (key == Qt::Key_Insert || (key == Qt::Key_Plus && keypad)) {
        btnAddPieceClick();
        key = 0;
        return;
    }
    if (!editing && (key == Qt::Key_Delete || (key == Qt::Key_Minus && keypad))) {
        btnDeletePieceClick();
        key = 0;
    }
}

void TfPredefinedProducts::appendPiece()
{
    gui::DataGrid& d = *sgProductDefinition;
    if (d.isEditing() && !d.commitEdit())
        return;
    const int row = d.appendRow();
    const int index = m_settings.parts_index_col;
    const int rotation = m_settings.parts_rotation_col;
    if (rotation >= 0 && rotation < d.colCount()) {
        if (!d.hasCheckBox(rotation, row))
            d.setCellCheckBox(rotation, row, true);
        d.setChecked(rotation, row, true);
    }
    if (index >= 0 && index < d.colCount()) {
        if (!d.hasCheckBox(index, row))
            d.setCellCheckBox(index, row, true, Qt::AlignLeft | Qt::AlignVCenter);
        d.setChecked(index, row, true);
    }
    SetProductRowFontColor(d, row, true);
    RenumberProductRows(d, row, m_settings);
    const int firstCol = d.firstVisibleDataCol();
    if (firstCol >= 0) {
        d.setFocusCell(firstCol, row);
        d.scrollToCell(firstCol, row);
    }
}

void TfPredefinedProducts::btnAddPieceClick()
{
    if (selectedProductRow() >= 0)
        appendPiece();
    UpdateButtons();
}

void TfPredefinedProducts::btnDeletePieceClick()
{
    gui::DataGrid& d = *sgProductDefinition;
    const int row = d.selection().top;
    if (d.isDataRow(row) &&
        gui::Interaction::ask(prodtext::slot(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNo) ==
            gui::Answer::Yes) {
        if (d.isEditing())
            d.cancelEdit();
        d.deleteRow(row);
        if (d.dataRowCount() > 0)
            RenumberProductRows(d, std::max(d.firstDataRow(), d.selection().top), m_settings);
    }
    UpdateButtons();
}

// --- extra components ---

void TfPredefinedProducts::sgExtraExit()
{
    StoreCurrentProduct(false, true);
    UpdateButtons();
}

void TfPredefinedProducts::sgExtraCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = true;
    newText = trimmed(newText);
    if (col != kComponentQuantityCol || newText.isEmpty())
        return;
    bool isInteger = false;
    const int value = newText.toInt(&isInteger, 10);
    if (!isInteger) {
        say(prodtext::invalidNumericFormat());
        allowExit = false;
    } else if (value < 1) {
        // Said, but kept: the person may mean it.
        say(prodtext::slot(txtValueMustBeGreaterThanZero));
    }
}

void TfPredefinedProducts::sgExtraGetEditControl(int col, int row, gui::GridEditor& editor)
{
    if (col == kComponentNameCol && sgExtra->isDataRow(row))
        editor = gui::GridEditor::fromComboBox(*cbComponenteExtra);
}

void TfPredefinedProducts::cbComponenteExtraSelect(int row)
{
    if (sgExtra->isDataRow(row))
        sgExtra->setCellInt(kComponentQuantityCol, row, 1);
}

void TfPredefinedProducts::btnAddExtraClick()
{
    if (selectedProductRow() >= 0) {
        if (!sgExtra->isEditing() || sgExtra->commitEdit()) {
            const int row = sgExtra->appendRow();
            sgExtra->setFocusCell(kComponentNameCol, row);
            sgExtra->scrollToCell(kComponentNameCol, row);
        }
    }
    UpdateButtons();
}

void TfPredefinedProducts::btnDeleteExtraClick()
{
    const int row = sgExtra->selection().top;
    if (sgExtra->isDataRow(row) &&
        gui::Interaction::ask(prodtext::slot(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNo) ==
            gui::Answer::Yes) {
        if (sgExtra->isEditing())
            sgExtra->cancelEdit();
        sgExtra->deleteRow(row);
    }
    UpdateButtons();
}
