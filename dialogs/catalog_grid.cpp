/*
 * Provides the helpers the catalog editors share: colour packing, grid setup and layout, cell
 * refusal messages, and CatalogGridConventions, which a dialog owns beside its grid. The
 * conventions object keeps two flags, one for whether the dialog may close and one for editing.
 * showing sets both, commitForOk and cancel allow closing, refuseAt forbids it, and closeAction
 * turns the close flag into Hide or None. keyDown handles navigation and the add and delete keys,
 * sending them through the optional commands before append and deleteRow. Column widths are stored
 * in the registry under the prefix followed by the column index.
 */
#include "dialogs/catalog_grid.h"

#include "languages/slot_qstring.h"
#include "model/fractional_text.h"
#include "output/cell_refusal.h"
#include "output/printed_file.h"
#include "output/report_files.h"
#include "platform/gui/editor_gate.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/grid_print.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

// Red is read from the low byte, green from the next and blue from the third, and the top byte is
// ignored. For example, 0x0000FF gives red 255.
QColor colorFromValue(int32_t color)
{
    const auto v = static_cast<uint32_t>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int32_t valueFromColor(const QColor& color)
{
    // The inverse of colorFromValue. Alpha is dropped and the top byte is always zero.
    return static_cast<int32_t>(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

bool IsGridEmpty(const gui::DataGrid& grid)
{
    // The grid counts as empty when column 0 is unset in every data row; other columns are not
    // checked. A grid with only its title rows is empty.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (!grid.isCellUnset(0, row))
            return false;
    return true;
}

opt_mat& rowColorObject(gui::DataGrid& grid, int col, int row)
{
    // Returns the cell's existing object. Otherwise it stores a new default object and returns a
    // reference to the one the grid now holds.
    if (opt_mat* held = grid.cellObject<opt_mat>(col, row))
        return *held;
    auto made = std::make_shared<opt_mat>();
    grid.setCellObject(col, row, made);
    return *grid.cellObject<opt_mat>(col, row);
}

void setUpCatalogGrid(gui::DataGrid& grid, int cols, int fixedRows, int defaultColWidth)
{
    // The row count equals the fixed rows, so the grid starts with only its title rows.
    grid.setColCount(cols);
    grid.setRowCount(fixedRows);
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(0);
    grid.setDefaultColWidth(defaultColWidth);
    grid.setEditingEnabled(true);
    grid.setTabBetweenCells(true);
    grid.setColSizing(true);
    grid.setClipboardEnabled(true);
}

QAction* addToolCommand(QToolBar& bar, QObject* owner, std::function<void()> command)
{
    // The action is created without text; the dialog sets its caption later.
    QAction* action = bar.addAction(QString());
    // Connecting with owner as context ends the connection when owner is destroyed.
    QObject::connect(action, &QAction::triggered, owner, std::move(command));
    return action;
}

void layOutCatalogForm(QWidget& form, QWidget* toolBar, gui::DataGrid* grid, QWidget* ok, QWidget* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(toolBar);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
}

QString sizeCellRefusal(QString& text, dialogs::Rounding rounding, int32_t denominator)
{
    // An empty text is accepted, so a size cell may be left blank.
    if (text.isEmpty())
        return {};
    switch (dialogs::checkSizeText(text, dialogs::SignTest::NonNegative, rounding, denominator)) {
    case dialogs::SizeCheck::Accepted: return {};
    case dialogs::SizeCheck::NotANumber: return lt(txtValueMustBeARealNumber);
    case dialogs::SizeCheck::OutOfRange: return lt(txtValueMustBeGreaterOrEqual);
    }
    // Reached only for a value outside the three cases above.
    return {};
}

bool takeOrSay(const QString& refusal)
{
    if (refusal.isEmpty())
        return true;
    gui::Interaction::message(gui::MessageIcon::None, refusal);
    return false;
}

bool isCellRealNumber(const QString& text)
{
    const CellCheck check = checkDecimalCell(text.toStdU16String(), NumberSign::Any);
    // An empty text is not a real number: the check must both take the text and leave it
    // non-empty.
    return check.taken() && !check.text.empty();
}

QString numberCellRefusal(QString& text, NumberSign sign)
{
    return cellFaultMessage(checkCellText(text, [sign](std::u16string_view t) { return checkDecimalCell(t, sign); }));
}

QString countCellRefusal(QString& text, int32_t lowest)
{
    const CellCheck check = checkCellText(
        text, [&](std::u16string_view t) { return checkWholeNumberCell(t, lowest, std::numeric_limits<int32_t>::max()); });
    // When the lowest allowed value is above zero, a value below it gets the greater-than-zero
    // message instead of the general one.
    if (check.fault == CellFault::BelowZero && lowest > 0)
        return lt(txtValueMustBeGreaterThanZero);
    return cellFaultMessage(check);
}

QString textCellRefusal(QString& text)
{
    return cellFaultMessage(checkCellText(text, checkTextCell));
}

CatalogGridConventions::CatalogGridConventions(gui::DataGrid& grid, std::string registryPrefix, int objectCol,
                                               int buttonCol)
    : m_grid(grid)
    , m_prefix(std::move(registryPrefix))
    , m_objectCol(objectCol)
    , m_buttonCol(buttonCol)
{
}

gui::CloseAction CatalogGridConventions::closeAction() const
{
    return m_closeAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void CatalogGridConventions::showing()
{
    m_closeAllowed = 1;
    m_editing = 1;
}

bool CatalogGridConventions::commitForOk()
{
    // A pending edit that the grid refuses blocks the close. Otherwise closing is allowed, even
    // when no edit was open.
    if (m_grid.isEditing() && !m_grid.commitEdit()) {
        m_closeAllowed = 0;
        return false;
    }
    m_closeAllowed = 1;
    return true;
}

void CatalogGridConventions::cancel()
{
    if (m_grid.isEditing())
        m_grid.cancelEdit();
    m_closeAllowed = 1;
}

void CatalogGridConventions::wireCancel(gui::Button& button)
{
    button.setFocusPolicy(Qt::NoFocus);
    gui::leavesWithoutTaking(&button);
    button.onClick = [this] { cancel(); };
}

bool CatalogGridConventions::keysActOnGrid() const
{
    // With editorFromFlag set, keys act on the grid while the editing flag is 1. Otherwise they
    // act only when no cell editor is open.
    return keys.editorFromFlag ? m_editing == 1 : !m_grid.isEditing();
}

void CatalogGridConventions::runAdd()
{
    if (addCommand)
        addCommand();
    else
        append();
}

void CatalogGridConventions::runDelete()
{
    if (deleteCommand)
        deleteCommand();
    else
        deleteRow();
}

void CatalogGridConventions::keyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    const gui::GridRect sel = m_grid.selection();
    const int lastRow = m_grid.rowCount() - 1;
    // Absolute columns: with a fixed column shown, the data start right of it.
    const int firstCol = m_grid.firstVisibleDataCol();
    const int lastCol = m_grid.lastVisibleCol();
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;

    // Tab (with tabWraps) or Right on the last column moves to the first column one row down,
    // clipping the bottom to the last row. For example, rows 3..4 with lastRow 4 become 4..4. On
    // the last row it may append a row instead. Setting key to 0 stops the grid from acting on it.
    if ((tab && keys.tabWraps) || key == Qt::Key_Right) {
        if (sel.top >= 0 && sel.left == lastCol) {
            if (sel.top < lastRow) {
                m_grid.setSelection({firstCol, sel.top + 1, firstCol, std::min(sel.bottom + 1, lastRow)});
                key = 0;
            } else if (keys.rightAppendsAtEnd) {
                runAdd();
                key = 0;
            }
        }
        // Right or Tab anywhere else is left to the grid.
        return;
    }
    if (key == Qt::Key_Left) {
        if (keysActOnGrid() && m_grid.isDataRow(sel.top) && sel.left == firstCol) {
            // From the first data row the move would reach the title row, which
            // is never selected: the selection stays.
            if (sel.top > m_grid.firstDataRow()) {
                // Left on the first column wraps to the last column one row up, moving the whole
                // selection up by one.
                m_grid.setSelection({lastCol, sel.top - 1, lastCol, sel.bottom - 1});
                key = 0;
            } else if (keys.leftConsumedAtTop) {
                key = 0;
            }
        }
        return;
    }
    if (key == Qt::Key_Down) {
        // Alt+Down opens a cell's list; only a plain Down adds a row.
        if (sel.top >= 0 && sel.top == lastRow && !modifiers.testFlag(Qt::AltModifier)) {
            // A plain Down on the last row appends a row. The sel.top >= 0 test above rules out an
            // empty selection.
            runAdd();
            key = 0;
        }
        return;
    }
    // Consumed after acting, so the grid neither clears cells nor types the
    // sign into a cell.
    if (key == Qt::Key_Insert || (key == Qt::Key_Plus && keypad)) {
        runAdd();
        key = 0;
        return;
    }
    // Delete acts only when keysActOnGrid allows it, so inside an open editor the key stays with
    // the editor.
    if ((key == Qt::Key_Delete || (key == Qt::Key_Minus && keypad)) && keysActOnGrid()) {
        runDelete();
        key = 0;
    }
}

void CatalogGridConventions::refuseAt(int col, int row)
{
    m_closeAllowed = 0;
    // The focus cell takes the keyboard from the OK button that was pressed.
    if (m_grid.setFocusCell(col, row))
        m_grid.scrollToCell(col, row);
}

bool CatalogGridConventions::refuseDuplicateName(int nameCol, Qt::CaseSensitivity sensitivity)
{
    // Each row is compared with every later row. The first pair found is reported, and focus goes
    // to the later row: with names A, B, A it lands on the third row.
    for (int r = m_grid.fixedRows(); r < m_grid.rowCount(); ++r) {
        const QString name = m_grid.cellText(nameCol, r);
        for (int s = r + 1; s < m_grid.rowCount(); ++s) {
            if (name.compare(m_grid.cellText(nameCol, s), sensitivity) == 0) {
                gui::Interaction::message(gui::MessageIcon::None, lt(txtSomeTypesAreDuplicatedPleaseRemove) +
                                                                      QStringLiteral(" [") + name + QStringLiteral("]"));
                refuseAt(nameCol, s);
                return false;
            }
        }
    }
    return true;
}

bool CatalogGridConventions::append(const std::function<void(int row)>& fill)
{
    // A refused text stays in its cell for correction, with no row behind it.
    if (m_grid.isEditing() && !m_grid.commitEdit())
        return false;
    // The row is filled before focus moves to it. If no data column is visible, the row is added
    // without moving focus.
    const int row = m_grid.appendRow();
    if (fill)
        fill(row);
    const int col = m_grid.firstVisibleDataCol();
    if (col >= 0) {
        m_grid.setFocusCell(col, row);
        m_grid.scrollToCell(col, row);
    }
    return true;
}

void CatalogGridConventions::print(const QString& caption)
{
    // A refused pending edit cancels the print.
    if (m_grid.isEditing() && !m_grid.commitEdit())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!gui::Interaction::printDialog(printer))
        return;
    output::PrintedFile file(printer);
    if (!file.mayPrint())
        return;
    gui::GridPrintOptions options;
    options.title = caption;
    options.headerLines = QStringList{caption};
    options.headerDistance = 0.01;
    file.finish(gui::printGrid(m_grid, printer, options));
}

bool CatalogGridConventions::deleteRow()
{
    // The title row is never a row to delete, whatever the selection says.
    const int top = m_grid.selection().top;
    if (!m_grid.isDataRow(top))
        return false;
    // Asks before deleting, with No as the default answer. Only the top row of the selection is
    // deleted.
    if (gui::Interaction::ask(lt(txtYouWantToDeleteThePiece), gui::MessageButtons::YesNo, gui::Answer::No) !=
        gui::Answer::Yes)
        return false;
    // An open editor is dropped before its row is removed.
    if (m_grid.isEditing())
        m_grid.cancelEdit();
    // The row's colour object is cleared explicitly before the row goes.
    if (m_objectCol >= 0)
        m_grid.clearCellObject(m_objectCol, top);
    m_grid.deleteRow(top);
    return true;
}

void CatalogGridConventions::applyMinimumWidths(int minimum)
{
    for (int col = 0; col < m_grid.colCount(); ++col)
        m_grid.setColMinWidth(col, minimum);
}

void CatalogGridConventions::setUpButtonColumn()
{
    // Merges the title cells from the object column through the button column into one title.
    m_grid.mergeCells(m_objectCol, 0, m_buttonCol, 0);
    m_grid.setColButtons(m_buttonCol, true);
    m_grid.setColReadOnly(m_buttonCol, true);
    m_grid.setColWidth(m_buttonCol, 25);
}

void CatalogGridConventions::fillColorRow(int row, int32_t color)
{
    opt_mat& object = rowColorObject(m_grid, m_objectCol, row);
    object = opt_mat{};
    object.color = color;
    m_grid.setCellText(m_buttonCol, row, QStringLiteral("..."));
}

void CatalogGridConventions::columnResized(int visibleCol, int oldWidth, int newWidth)
{
    // Only a resize of the button column is handled. Its width change goes to the object column
    // and the button column returns to its old width, so dragging it from 25 to 40 widens the
    // object column by 15.
    if (m_buttonCol < 0 || m_objectCol < 0 || m_grid.toAbsoluteCol(visibleCol) != m_buttonCol)
        return;
    m_grid.setColWidth(m_objectCol, m_grid.colWidth(m_objectCol) + (newWidth - oldWidth));
    m_grid.setColWidth(m_buttonCol, oldWidth);
}

void CatalogGridConventions::readWidths(const platform::Registry& registry)
{
    for (int col = 0; col < m_grid.colCount(); ++col) {
        const std::string name = m_prefix + std::to_string(col);
        // A stored value is cut to 16 bits before use, so -1 becomes a width of 65535.
        if (!skipMissingWidths || registry.valueExists(name))
            m_grid.setColWidth(col, int(uint16_t(registry.readInteger(name))));
    }
}

void CatalogGridConventions::writeWidths(platform::Registry& registry) const
{
    // Only the low 16 bits of each width are stored.
    for (int col = 0; col < m_grid.colCount(); ++col)
        registry.writeInteger(m_prefix + std::to_string(col), int32_t(uint16_t(m_grid.colWidth(col))));
}

void CatalogGridConventions::loadWidths(const std::string& key)
{
    try {
        platform::Registry registry;
        // When the key doesn't exist, nothing is read and the widths stay as they are.
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        readWidths(registry);
    } catch (const std::exception&) {
        // A missing or mistyped width ends the reading; the rest keep the form's widths.
    }
}

void CatalogGridConventions::saveWidths(const std::string& key) const
{
    try {
        platform::Registry registry;
        if (!registry.openKey(key, true))
            return;
        writeWidths(registry);
    } catch (const std::exception&) {
        // The stored widths stay as they were.
    }
}

void CatalogGridConventions::setDefaultWidths(int width)
{
    // The button column always gets 25, whatever width is asked for.
    for (int col = 0; col < m_grid.colCount(); ++col)
        m_grid.setColWidth(col, col == m_buttonCol ? 25 : width);
}
