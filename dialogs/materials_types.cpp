/*
 * Builds and runs the materials catalog editor: a grid with a name column, a colour column and a
 * button column that opens the shared colour or pattern chooser. Most grid behaviour is handed to
 * a CatalogGridConventions bound to the grid: appending, deleting, printing, keys, column widths
 * and their storage, and the close decision. This form supplies the texts, the cell checks and the
 * name validation run on OK. Column widths are loaded when the form is made and saved when it is
 * destroyed.
 */
#include "dialogs/materials_types.h"

#include "dialogs/choose_color_pattern.h"
#include "dialogs/dialog_texts.h"
#include "dialogs/paste_checks.h"
#include "dialogs/size_field.h"
#include "languages/slot_qstring.h"
#include "platform/gui/interaction.h"

// pgMaterialsTypes is declared before m_conventions, so the grid already exists when the
// conventions are bound to it in this list; reordering those members would hand them an unset
// pointer.
TfMaterialsTypes2D::TfMaterialsTypes2D(TfChooseColorPattern& chooser, QWidget* parent)
    : gui::Form(parent)
    , pgMaterialsTypes(new gui::DataGrid(this))
    , m_chooser(chooser)
    , m_conventions(*pgMaterialsTypes, "Materials", kColorCol, kButtonCol)
{
    setObjectName(QStringLiteral("fMaterialsTypes2D"));
    resize(395, 365);

    ToolBar1 = new QToolBar(this);
    btnAdd = addToolCommand(*ToolBar1, this, [this] { btnAddClick(); });
    btnDelete = addToolCommand(*ToolBar1, this, [this] { btnDeleteClick(); });
    btnPrint = addToolCommand(*ToolBar1, this, [this] { btnPrintClick(); });

    gui::DataGrid& g = *pgMaterialsTypes;
    setUpCatalogGrid(g, 3, 1, 80);
    g.setDefaultRowHeight(20);
    g.setFixedColor(Qt::cyan);
    g.setSelectionColor(colorFromValue(0xEACAB6));
    g.setSortIndicatorColor(QColor(0x80, 0, 0));
    g.setMultiSelect(true);
    g.setDeleteClears(true);
    g.setSortOnTitleClick(true);
    m_conventions.setUpButtonColumn();

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgMaterialsTypesKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgMaterialsTypesGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgMaterialsTypesCellExit(c, r); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgMaterialsTypesCellChanged(c, r, t, allow);
    };
    // Pasted text goes through the same check as typed text, with the row ignored.
    checkPastesLikeTyping(g, [](int c, int, QString& t) { return pgMaterialsTypesCellRefusal(c, t); });
    g.onButtonClicked = [this](gui::DataGrid&, int c, int r) { pgMaterialsTypesButtonClicked(c, r); };
    g.onColumnResized = [this](gui::DataGrid&, int c, int o, int n) { pgMaterialsTypesColumnResized(c, o, n); };
    // Black until a colour is chosen; the cell is not painted.
    m_conventions.fillNewRow = [this](int row) { m_conventions.fillColorRow(row, 0); };

    bbOk = new gui::Button(dlgtext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    m_conventions.wireCancel(*bbCancel);
    setCancelButton(bbCancel);

    layOutCatalogForm(*this, ToolBar1, pgMaterialsTypes, bbOk, bbCancel);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    // Loads the stored column widths; the destructor saves them back through FormDestroy.
    FormCreate();
}

TfMaterialsTypes2D::~TfMaterialsTypes2D()
{
    FormDestroy();
}

void TfMaterialsTypes2D::applyLanguageTexts()
{
    setWindowTitle(lt(txtMaterialsTypes));
    bbCancel->setText(lt(txtCancelIt));
    btnAdd->setText(lt(txtAdd));
    btnDelete->setText(lt(txtDelete));
    btnPrint->setText(lt(txtPrint));
    // The titles stand over the columns shown at this moment.
    gui::DataGrid& g = *pgMaterialsTypes;
    g.setCellText(g.toAbsoluteCol(0), 0, lt(txtName));
    g.setCellText(g.toAbsoluteCol(1), 0, lt(txtColorPattern));
}

void TfMaterialsTypes2D::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfMaterialsTypes2D::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfMaterialsTypes2D::FormShow()
{
    m_conventions.showing();
    // The width returns to 300 at every showing, while the height stays as the user left it.
    resize(300, height());
    m_conventions.applyMinimumWidths(10);
}

void TfMaterialsTypes2D::FormClose(gui::CloseAction& action)
{
    action = m_conventions.closeAction();
}

void TfMaterialsTypes2D::bbOkClick()
{
    if (m_conventions.commitForOk())
        ValidateTypes();
}

void TfMaterialsTypes2D::btnAddClick()
{
    m_conventions.append();
}

void TfMaterialsTypes2D::btnDeleteClick()
{
    m_conventions.deleteRow();
}

void TfMaterialsTypes2D::btnPrintClick()
{
    m_conventions.print(windowTitle());
}

void TfMaterialsTypes2D::ValidateTypes()
{
    gui::DataGrid& g = *pgMaterialsTypes;
    const int first = g.fixedRows();
    // Names are trimmed in place first, so " Oak" and "Oak" count as the same name below, and an
    // all-blank name counts as empty.
    for (int row = first; row < g.rowCount(); ++row)
        g.setCellText(kNameCol, row, g.cellText(kNameCol, row).trimmed());
    // Closing is allowed before the checks. The first empty name stops them with a message and a
    // refusal at that cell, so duplicates are looked for only once every name is filled.
    m_conventions.setCloseAllowed(1);
    for (int row = first; row < g.rowCount(); ++row) {
        if (g.cellText(kNameCol, row).isEmpty()) {
            gui::Interaction::message(gui::MessageIcon::None, lt(txtTheDataAreEmpty));
            m_conventions.refuseAt(kNameCol, row);
            return;
        }
    }
    // Names are compared case-sensitively: "Oak" and "oak" both pass.
    m_conventions.refuseDuplicateName(kNameCol, Qt::CaseSensitive);
}

void TfMaterialsTypes2D::SetDefaultValues()
{
    m_conventions.setDefaultWidths(70);
}

void TfMaterialsTypes2D::LoadFromRegistry(const std::string& key)
{
    m_conventions.loadWidths(key);
}

void TfMaterialsTypes2D::SaveToRegistry(const std::string& key)
{
    m_conventions.saveWidths(key);
}

void TfMaterialsTypes2D::pgMaterialsTypesKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    m_conventions.keyDown(key, shift);
}

void TfMaterialsTypes2D::pgMaterialsTypesGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}

void TfMaterialsTypes2D::pgMaterialsTypesCellExit(int, int)
{
    m_conventions.cellExit();
}

QString TfMaterialsTypes2D::pgMaterialsTypesCellRefusal(int col, QString& text)
{
    // No text is ever refused. The name only loses its outer blanks, the colour cell drops any
    // typed text, and the empty refusal always comes back.
    if (col == kNameCol)
        text = text.trimmed();
    else if (col == kColorCol)
        text.clear(); // the colour cell shows the colour, never a typed text
    return {};
}

void TfMaterialsTypes2D::pgMaterialsTypesCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = takeOrSay(pgMaterialsTypesCellRefusal(col, newText));
}

void TfMaterialsTypes2D::pgMaterialsTypesButtonClicked(int col, int row)
{
    // Only the button column opens the chooser; clicks in other columns do nothing.
    if (col != kButtonCol)
        return;
    // The choice is written to the colour cell of the clicked row, with thumbnails taken from
    // pictureFolder.
    dialogs::chooseColorOrPattern(m_chooser, *pgMaterialsTypes, kColorCol, row, pictureFolder, m_lastColor);
}

void TfMaterialsTypes2D::pgMaterialsTypesColumnResized(int visibleCol, int oldWidth, int newWidth)
{
    m_conventions.columnResized(visibleCol, oldWidth, newWidth);
}
