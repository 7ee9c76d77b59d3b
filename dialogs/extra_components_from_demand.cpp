/*
 * Edits the extra components a demand needs, one row per component with its name and quantity. The
 * name column is edited in a hidden, editable combo box that lists the library's names, and the
 * quantity column is checked the same way whether typed or pasted. EditDemandExtraComponents ties
 * these together in order: it copies the demand into the grid, fills the combo from the library,
 * shows the dialog modally, and writes the grid back into the demand only on OK. On OK the grid is
 * trimmed, incomplete rows are dropped, and the first quantity that is not a number keeps the
 * dialog open.
 */
#include "dialogs/extra_components_from_demand.h"

#include "dialogs/extra_components_texts.h"
#include "dialogs/paste_checks.h"
#include "dialogs/size_field.h"
#include "model/extra_components.h"
#include "platform/gui/interaction.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

TfExtraComponentsFromDemand::TfExtraComponentsFromDemand(QWidget* parent)
    : gui::Form(parent)
    , pgExtraComponents(new gui::DataGrid(this))
    , m_conventions(*pgExtraComponents, "ExtraComponentFromDemand", -1, -1)
{
    setObjectName(QStringLiteral("fExtraComponentsFromDemand"));
    resize(250, 306);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnAdd = addToolCommand(*ToolBar1, this, [this] { btnAddClick(); });
    btnDelete = addToolCommand(*ToolBar1, this, [this] { btnDeleteClick(); });

    gui::DataGrid& g = *pgExtraComponents;
    setUpCatalogGrid(g, 2, 1, 100);
    g.setDefaultRowHeight(17);
    g.setMultiSelect(true);
    g.setSortOnTitleClick(false);
    m_conventions.applyMinimumWidths(10);

    // Hidden until the grid asks for an editor for the name column. Being editable, it also lets a
    // user type a name that is not in the library list.
    cbExtraComponents = new gui::ComboBox(this);
    cbExtraComponents->setEditable(true);
    cbExtraComponents->hide();

    g.onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers m) { pgExtraComponentsKeyDown(key, m); };
    g.onGetEditText = [this](gui::DataGrid&, int c, int r, QString& t) { pgExtraComponentsGetEditText(c, r, t); };
    g.onCellExit = [this](gui::DataGrid&, int c, int r) { pgExtraComponentsCellExit(c, r); };
    g.onGetEditor = [this](gui::DataGrid&, int c, int r, gui::GridEditor& e) { pgExtraComponentsGetEditControl(c, r, e); };
    g.onCellChanged = [this](gui::DataGrid&, int c, int r, const QString&, QString& t, bool& allow) {
        pgExtraComponentsCellChanged(c, r, t, allow);
    };
    // Pastes pass through the same refusal as typing. The refusal is static, so the lambda
    // captures nothing.
    checkPastesLikeTyping(g, [](int c, int, QString& t) { return pgExtraComponentsCellRefusal(c, t); });

    bbOk = new gui::Button(extratext::ok(), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    // Cancel has nothing to undo: the grid is the opener's working copy.
    m_conventions.wireCancel(*bbCancel);
    setCancelButton(bbCancel);

    // The layout keeps the margins beside OK and Cancel equal.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbOk);
    buttons->addStretch();
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(pgExtraComponents, 1);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    applyLanguageTexts();
    // Runs after the grid has its columns, so the saved widths loaded under the registry key find
    // them. The destructor saves the widths again through FormDestroy.
    FormCreate();
}

TfExtraComponentsFromDemand::~TfExtraComponentsFromDemand()
{
    FormDestroy();
}

void TfExtraComponentsFromDemand::applyLanguageTexts()
{
    setWindowTitle(lt(txtExtraComponents));
    bbCancel->setText(lt(txtCancelIt));
    btnAdd->setText(lt(txtAdd));
    btnDelete->setText(lt(txtDelete));
    // The titles stand over the columns shown at this moment.
    gui::DataGrid& g = *pgExtraComponents;
    g.setCellText(g.toAbsoluteCol(0), 0, lt(txtName));
    g.setCellText(g.toAbsoluteCol(1), 0, lt(txtQuantity));
}

void TfExtraComponentsFromDemand::FormCreate()
{
    LoadFromRegistry(dialogs::kRegistryKey);
}

void TfExtraComponentsFromDemand::FormDestroy()
{
    SaveToRegistry(dialogs::kRegistryKey);
}

void TfExtraComponentsFromDemand::FormShow()
{
    m_conventions.showing();
}

void TfExtraComponentsFromDemand::FormClose(gui::CloseAction& action)
{
    action = m_conventions.closeAction();
}

void TfExtraComponentsFromDemand::bbOkClick()
{
    if (m_conventions.commitForOk())
        ValidateComponents();
}

void TfExtraComponentsFromDemand::btnAddClick()
{
    m_conventions.append();
}

void TfExtraComponentsFromDemand::btnDeleteClick()
{
    m_conventions.deleteRow();
}

void TfExtraComponentsFromDemand::ValidateComponents()
{
    gui::DataGrid& g = *pgExtraComponents;
    // Trimming comes first, so a name or quantity made only of spaces counts as empty in the
    // deletion pass below.
    for (int row = g.fixedRows(); row < g.rowCount(); ++row)
        for (int col : {kNameCol, kQuantityCol})
            g.setCellText(col, row, g.cellText(col, row).trimmed());
    // OK is allowed from here on. Only the quantity check below clears the flag again, which keeps
    // the dialog open.
    m_conventions.setCloseAllowed(1);
    // A row goes if either cell is empty, unlike the library editor, which drops a row only when
    // both its name and its unit are empty. Example: rows ("Hinge", "4"), ("", "2") and ("Screw",
    // "") leave only the Hinge row.
    for (int row = g.fixedRows(); row < g.rowCount();) {
        if (g.cellText(kNameCol, row).isEmpty() || g.cellText(kQuantityCol, row).isEmpty())
            g.deleteRow(row); // the row that moves up is looked at next
        else
            ++row;
    }
    // A quantity that reached the grid without the cell check (typed and
    // pasted ones pass it) would become 0 in the demand: it is refused like
    // a typed one.
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        // Only the first bad row is reported. Focus moves to its quantity cell, and the rows after
        // it are not checked.
        if (!isCellRealNumber(g.cellText(kQuantityCol, row))) {
            m_conventions.setCloseAllowed(0);
            gui::Interaction::message(gui::MessageIcon::None, lt(txtInvalidNumber));
            g.setFocusCell(kQuantityCol, row);
            return;
        }
    }
}

void TfExtraComponentsFromDemand::SetDefaultValues()
{
    m_conventions.setDefaultWidths(100);
}

void TfExtraComponentsFromDemand::LoadFromRegistry(const std::string& key)
{
    m_conventions.loadWidths(key);
}

void TfExtraComponentsFromDemand::SaveToRegistry(const std::string& key)
{
    m_conventions.saveWidths(key);
}

void TfExtraComponentsFromDemand::pgExtraComponentsKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    m_conventions.keyDown(key, shift);
}

QString TfExtraComponentsFromDemand::pgExtraComponentsCellRefusal(int col, QString& text)
{
    // Names are free text and never refused. NumberSign::Any lets negative quantities through as
    // well as zero.
    if (col != kQuantityCol)
        return {};
    return numberCellRefusal(text, NumberSign::Any);
}

void TfExtraComponentsFromDemand::pgExtraComponentsCellChanged(int col, int, QString& newText, bool& allowExit)
{
    allowExit = takeOrSay(pgExtraComponentsCellRefusal(col, newText));
}

void TfExtraComponentsFromDemand::pgExtraComponentsCellExit(int, int)
{
    m_conventions.cellExit();
}

void TfExtraComponentsFromDemand::pgExtraComponentsGetEditText(int, int, QString&)
{
    m_conventions.getEditText();
}

void TfExtraComponentsFromDemand::pgExtraComponentsGetEditControl(int col, int, gui::GridEditor& editor)
{
    // For every other column the editor is left untouched, so the grid keeps its own default
    // editor there.
    if (col == kNameCol)
        editor = gui::GridEditor::fromComboBox(*cbExtraComponents);
}

void FillExtraComponentsCombo(gui::ComboBox& combo, const TExtraComponentsList& library)
{
    // Clearing first means that filling the combo again for another showing does not repeat names.
    // Names are added in library order, and nodes without data are skipped.
    combo.clear();
    for (const TListaNode* node = library.head; node; node = node->next)
        if (const extra_component* c = TExtraComponentsList::NodeData(node))
            combo.addItem(QString::fromStdU16String(c->name.text));
}

void DemandExtraComponentsToGrid(const TSimpleExtraComponentsList& list, gui::DataGrid& grid)
{
    // The grid is cut back to its title rows before appending. Any rows from an earlier showing
    // are gone, and only nodes with data become rows.
    grid.setRowCount(grid.fixedRows());
    for (const TListaNode* node = list.head; node; node = node->next) {
        const simple_extra_component* c = TSimpleExtraComponentsList::NodeData(node);
        if (!c)
            continue;
        const int row = grid.appendRow();
        grid.setCellText(TfExtraComponentsFromDemand::kNameCol, row, QString::fromStdU16String(c->name.text));
        grid.setCellEnteredReal(TfExtraComponentsFromDemand::kQuantityCol, row, c->quantity);
    }
}

void DemandExtraComponentsFromGrid(TSimpleExtraComponentsList& list, const gui::DataGrid& grid)
{
    // The list is rebuilt from every data row. A quantity cell with no number reads as 0, and each
    // node is passed to the list with release after it is filled.
    list.Clear();
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        auto c = std::make_unique<simple_extra_component>();
        c->name.text = grid.cellText(TfExtraComponentsFromDemand::kNameCol, row).trimmed().toStdU16String();
        c->quantity = grid.cellValue(TfExtraComponentsFromDemand::kQuantityCol, row).toNumber().value_or(0.0);
        list.Append(c.release());
    }
}

// Returns the modal result. The demand is replaced only when that result is OK, so Cancel leaves
// it exactly as it was passed in.
int EditDemandExtraComponents(TfExtraComponentsFromDemand& dialog, TSimpleExtraComponentsList& demand,
                              const TExtraComponentsList& library)
{
    DemandExtraComponentsToGrid(demand, *dialog.pgExtraComponents);
    FillExtraComponentsCombo(*dialog.cbExtraComponents, library);
    const int result = gui::Interaction::showModal(dialog);
    if (result == gui::ModalResult::Ok)
        DemandExtraComponentsFromGrid(demand, *dialog.pgExtraComponents);
    return result;
}
