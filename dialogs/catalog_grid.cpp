#include "dialogs/catalog_grid.h"

#include "dialogs/dialog_texts.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/interaction.h"
#include "platform/registry.h"

#include <exception>
#include <memory>

QColor colorFromValue(int32_t color)
{
    const auto v = static_cast<uint32_t>(color);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int32_t valueFromColor(const QColor& color)
{
    return static_cast<int32_t>(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

bool IsGridEmpty(const gui::DataGrid& grid)
{
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row)
        if (!grid.isCellUnset(0, row))
            return false;
    return true;
}

opt_mat& rowColorObject(gui::DataGrid& grid, int col, int row)
{
    if (opt_mat* held = grid.cellObject<opt_mat>(col, row))
        return *held;
    auto made = std::make_shared<opt_mat>();
    grid.setCellObject(col, row, made);
    return *grid.cellObject<opt_mat>(col, row);
}

CatalogGridConventions::CatalogGridConventions(gui::DataGrid& grid, std::string registryPrefix, int colorCol,
                                               int buttonCol)
    : m_grid(grid)
    , m_prefix(std::move(registryPrefix))
    , m_colorCol(colorCol)
    , m_buttonCol(buttonCol)
{
}

void CatalogGridConventions::keyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    const gui::GridRect sel = m_grid.selection();
    const int lastRow = m_grid.rowCount() - 1;
    const int lastCol = m_grid.visibleColCount() - 1;
    const int left = sel.left >= 0 ? m_grid.toVisibleCol(sel.left) : -1;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);

    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Right) {
        if (sel.top >= 0 && left == lastCol) {
            if (sel.top < lastRow) {
                const int col0 = m_grid.toAbsoluteCol(0);
                m_grid.setSelection({col0, sel.top + 1, col0, std::min(sel.bottom + 1, lastRow)});
            } else {
                append();
            }
            key = 0;
        }
        return;
    }
    if (key == Qt::Key_Left) {
        if (m_editing == 1 && sel.top >= 1 && left == 0) {
            // From the first data row the move would reach the title row, which
            // is never selected: the selection stays.
            if (sel.top - 1 >= m_grid.fixedRows()) {
                const int colN = m_grid.toAbsoluteCol(lastCol);
                m_grid.setSelection({colN, sel.top - 1, colN, sel.bottom - 1});
            }
            key = 0;
        }
        return;
    }
    if (key == Qt::Key_Down) {
        if (sel.top >= 0 && sel.top == lastRow) {
            append();
            key = 0;
        }
        return;
    }
    // Consumed after acting, so the grid neither clears cells nor types the
    // sign into a cell.
    if (key == Qt::Key_Insert || (key == Qt::Key_Plus && keypad)) {
        append();
        key = 0;
        return;
    }
    if ((key == Qt::Key_Delete || (key == Qt::Key_Minus && keypad)) && m_editing == 1) {
        deleteRow();
        key = 0;
    }
}

void CatalogGridConventions::append()
{
    if (m_grid.isEditing())
        m_grid.commitEdit();
    const int row = m_grid.appendRow();
    if (fillNewRow)
        fillNewRow(row);
    m_grid.setFocusCell(m_grid.toAbsoluteCol(0), row);
    m_grid.scrollToCell(m_grid.toAbsoluteCol(0), row);
}

void CatalogGridConventions::deleteRow()
{
    const gui::GridRect sel = m_grid.selection();
    if (sel.top < 0)
        return;
    if (gui::Interaction::ask(dlgtext::youWantToDeleteThePiece(), gui::MessageButtons::YesNo) != gui::Answer::Yes)
        return;
    // The title row is never a row to delete, whatever the selection says.
    if (!m_grid.isDataRow(sel.top))
        return;
    if (m_grid.isEditing())
        m_grid.cancelEdit();
    if (m_colorCol >= 0)
        m_grid.clearCellObject(m_colorCol, sel.top);
    m_grid.deleteRow(sel.top);
}

void CatalogGridConventions::applyMinimumWidths(int minimum)
{
    for (int col = 0; col < m_grid.colCount(); ++col)
        m_grid.setColMinWidth(col, minimum);
}

void CatalogGridConventions::columnResized(int visibleCol, int oldWidth, int newWidth)
{
    if (m_buttonCol < 0 || m_colorCol < 0 || m_grid.toAbsoluteCol(visibleCol) != m_buttonCol)
        return;
    m_grid.setColWidth(m_colorCol, m_grid.colWidth(m_colorCol) + (newWidth - oldWidth));
    m_grid.setColWidth(m_buttonCol, oldWidth);
}

void CatalogGridConventions::loadWidths(const std::string& key)
{
    try {
        platform::Registry registry;
        if (!registry.keyExists(key) || !registry.openKey(key, false))
            return;
        for (int col = 0; col < m_grid.colCount(); ++col) {
            const int32_t width = registry.readInteger(m_prefix + std::to_string(col));
            m_grid.setColWidth(col, int(uint16_t(width)));
        }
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
        for (int col = 0; col < m_grid.colCount(); ++col)
            registry.writeInteger(m_prefix + std::to_string(col), int32_t(uint16_t(m_grid.colWidth(col))));
    } catch (const std::exception&) {
        // The stored widths stay as they were.
    }
}

void CatalogGridConventions::setDefaultWidths(int width)
{
    for (int col = 0; col < m_grid.colCount(); ++col)
        m_grid.setColWidth(col, col == m_buttonCol ? 25 : width);
}
