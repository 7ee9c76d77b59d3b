// The data grid's shape, columns and cells.

#include "platform/gui/data_grid.h"

#include "platform/gui/grid_editors.h"
#include "platform/gui/grid_painter.h"

#include <QScrollBar>

#include <algorithm>

namespace gui {

DataGrid::DataGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_selectionColor(0xB6, 0xCA, 0xEA)
    , m_fixedColor(0xF0, 0xF0, 0xF0)
    , m_sortIndicatorColor(0x80, 0x00, 0x00)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Base);
    clampFocus();
    shapeChanged();
}

DataGrid::~DataGrid()
{
    // An editor open while the window goes away commits nothing: the
    // window's handlers may already be gone.
    closeEditor(false);
}

void DataGrid::shapeChanged()
{
    m_geometryValid = false;
    if (m_sortColumn >= colCount())
        m_sortColumn = -1;
    clampFocus();
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void DataGrid::setColCount(int count)
{
    if (isEditing() && m_editCell.col >= std::max(count, fixedCols()))
        cancelEdit();
    m_store.setColCount(count);
    shapeChanged();
}

void DataGrid::setRowCount(int count)
{
    if (isEditing() && m_editCell.row >= std::max(count, fixedRows()))
        cancelEdit();
    m_store.setRowCount(count);
    shapeChanged();
}

void DataGrid::setFixedRows(int count)
{
    cancelEdit();
    m_store.setFixedRows(count);
    m_focus = m_anchor = {}; // back to the first data cell
    shapeChanged();
}

void DataGrid::setFixedCols(int count)
{
    cancelEdit();
    m_store.setFixedCols(count);
    m_focus = m_anchor = {};
    shapeChanged();
}

int DataGrid::appendRow()
{
    m_store.setRowCount(rowCount() + 1);
    shapeChanged();
    return rowCount() - 1;
}

void DataGrid::insertRow(int row)
{
    row = std::clamp(row, fixedRows(), rowCount());
    cancelEdit();
    m_store.insertRow(row);
    if (m_focus.row >= row && isDataRow(m_focus.row + 1))
        ++m_focus.row;
    if (m_anchor.row >= row && isDataRow(m_anchor.row + 1))
        ++m_anchor.row;
    shapeChanged();
}

void DataGrid::deleteRow(int row)
{
    deleteRows(row, 1);
}

void DataGrid::deleteRows(int row, int count)
{
    if (!isDataRow(row) || count <= 0)
        return;
    count = std::min(count, rowCount() - row);
    if (isEditing() && m_editCell.row >= row)
        cancelEdit();
    for (int i = 0; i < count; ++i)
        m_store.deleteRow(row);
    // The focus keeps its position (the rows below move up into it).
    shapeChanged();
}

void DataGrid::setColVisible(int col, bool visible)
{
    GridColumn* c = m_store.editColumn(col);
    if (!c || c->visible == visible)
        return;
    if (!visible && isEditing() && m_editCell.col == col)
        cancelEdit();
    c->visible = visible;
    shapeChanged();
}

int DataGrid::firstVisibleDataCol() const
{
    for (int c = fixedCols(); c < colCount(); ++c)
        if (isColVisible(c))
            return c;
    return -1;
}

int DataGrid::lastVisibleCol() const
{
    const int n = visibleColCount();
    return n > 0 ? toAbsoluteCol(n - 1) : -1;
}

void DataGrid::setColWidth(int col, int width)
{
    if (GridColumn* c = m_store.editColumn(col)) {
        c->width = std::max(width, c->minWidth);
        shapeChanged();
        shareColWidth(col);
    }
}

void DataGrid::setColMinWidth(int col, int width)
{
    if (GridColumn* c = m_store.editColumn(col)) {
        c->minWidth = std::max(width, 0);
        c->width = std::max(c->width, c->minWidth);
        shapeChanged();
        shareColWidth(col);
    }
}

void DataGrid::setDefaultColWidth(int width)
{
    m_store.setDefaultColWidth(width);
    shapeChanged();
    for (int col = 0; col < colCount(); ++col)
        shareColWidth(col);
}

void DataGrid::shareColumnWidthsWith(DataGrid* partner)
{
    if (partner == this || partner == m_widthPartner)
        return;
    if (DataGrid* old = m_widthPartner.data()) {
        old->m_widthPartner = nullptr;
        old->updateScrollBars();
    }
    m_widthPartner = partner;
    if (partner) {
        if (DataGrid* theirs = partner->m_widthPartner.data(); theirs && theirs != this) {
            theirs->m_widthPartner = nullptr;
            theirs->updateScrollBars();
        }
        partner->m_widthPartner = this;
        for (int col = 0; col < colCount(); ++col)
            shareColWidth(col);
        partner->updateScrollBars();
    }
    updateScrollBars();
}

void DataGrid::shareColWidth(int col)
{
    DataGrid* partner = m_widthPartner.data();
    if (!partner || m_sharingWidths || col < 0 || col >= colCount() || partner->colWidth(col) == colWidth(col))
        return;
    m_sharingWidths = true;
    partner->setColWidth(col, colWidth(col));
    m_sharingWidths = false;
    // A partner that cannot go as narrow widens this grid's column instead.
    if (partner->colWidth(col) != colWidth(col))
        setColWidth(col, partner->colWidth(col));
}

void DataGrid::setRowHeight(int row, int height)
{
    m_store.setRowHeight(row, height);
    shapeChanged();
}

void DataGrid::setRowHeights(int firstRow, const std::vector<int>& heights)
{
    for (size_t i = 0; i < heights.size(); ++i)
        m_store.setRowHeight(firstRow + static_cast<int>(i), heights[i]);
    shapeChanged();
}

void DataGrid::setDefaultRowHeight(int height)
{
    m_store.setDefaultRowHeight(height);
    shapeChanged();
}

void DataGrid::setColShowable(int col, bool showable)
{
    if (GridColumn* c = m_store.editColumn(col))
        c->showable = showable;
}

void DataGrid::setColReadOnly(int col, bool readOnly)
{
    if (GridColumn* c = m_store.editColumn(col))
        c->readOnly = readOnly;
}

void DataGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (GridColumn* c = m_store.editColumn(col)) {
        c->alignment = alignment;
        viewport()->update();
    }
}

void DataGrid::setColCheckBoxes(int col, bool on, Qt::Alignment alignment)
{
    if (GridColumn* c = m_store.editColumn(col)) {
        c->checkBoxes = on;
        c->checkAlignment = alignment;
        viewport()->update();
    }
}

void DataGrid::setColClipboardForm(int col, ClipboardForm form)
{
    if (GridColumn* c = m_store.editColumn(col))
        c->clipboard = form;
}

void DataGrid::setColButtons(int col, bool on)
{
    if (GridColumn* c = m_store.editColumn(col)) {
        c->buttons = on;
        viewport()->update();
    }
}

void DataGrid::setColFigures(int col, bool on)
{
    if (GridColumn* c = m_store.editColumn(col))
        c->figures = on;
}

void DataGrid::setCellFigure(int col, int row, bool on)
{
    if (GridCell* c = m_store.editCell(col, row))
        c->editExtras().figure = on;
}

bool DataGrid::isFigureCell(int col, int row) const
{
    if (!m_store.isValid(col, row))
        return false;
    if (m_store.isDataRow(row) && m_store.column(col).figures)
        return true;
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->figure;
}

void DataGrid::setCellValue(int col, int row, const CellValue& value)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->value = value;
        viewport()->update();
    }
}

qint64 DataGrid::cellData(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x ? x->data : 0;
}

void DataGrid::setCellData(int col, int row, qint64 data)
{
    if (GridCell* c = m_store.editCell(col, row))
        c->editExtras().data = data;
}

bool DataGrid::hasCellObject(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() && x->rare()->object.has_value();
}

void DataGrid::clearCellObject(int col, int row)
{
    if (GridCell* c = m_store.editCell(col, row); c && c->extras() && c->extras()->rare())
        c->editExtras().editRare().object.reset();
}

QColor DataGrid::cellBackground(int col, int row) const
{
    if (const std::optional<QColor> own = m_store.cell(col, row).background())
        return *own;
    return m_store.isFixed(col, row) ? m_fixedColor : QColor(Qt::white);
}

void DataGrid::setCellBackground(int col, int row, const QColor& color)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->setBackground(color);
        viewport()->update();
    }
}

void DataGrid::resetCellBackground(int col, int row)
{
    if (GridCell* c = m_store.editCell(col, row); c && c->background()) {
        c->setBackground(std::nullopt);
        viewport()->update();
    }
}

QColor DataGrid::cellFontColor(int col, int row) const
{
    const std::optional<QColor> own = m_store.cell(col, row).fontColor();
    return own ? *own : QColor(Qt::black);
}

void DataGrid::setCellFontColor(int col, int row, const QColor& color)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->setFontColor(color);
        viewport()->update();
    }
}

void DataGrid::setRowFontColor(int row, int fromCol, const QColor& color)
{
    bool changed = false;
    for (int col = std::max(fromCol, 0); col < colCount(); ++col) {
        if (GridCell* c = m_store.editCell(col, row)) {
            c->setFontColor(color);
            changed = true;
        }
    }
    if (changed)
        viewport()->update();
}

QFont DataGrid::cellFont(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() && x->rare()->font ? *x->rare()->font : font();
}

void DataGrid::setCellFont(int col, int row, const QFont& cellFontValue)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->editExtras().editRare().font = cellFontValue;
        viewport()->update();
    }
}

void DataGrid::setCellFontStyle(int col, int row, bool bold, bool italic)
{
    QFont f = cellFont(col, row);
    f.setBold(bold);
    f.setItalic(italic);
    setCellFont(col, row, f);
}

Qt::Alignment DataGrid::cellAlignment(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    if (x && x->alignment)
        return *x->alignment;
    if (row < fixedRows())
        return Qt::AlignCenter;
    if (const auto& a = m_store.column(col).alignment)
        return *a;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void DataGrid::setCellAlignment(int col, int row, Qt::Alignment alignment)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->editExtras().alignment = alignment;
        viewport()->update();
    }
}

void DataGrid::setCellCheckBox(int col, int row, bool on, Qt::Alignment alignment)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        CellExtras& x = c->editExtras();
        x.checkBox = on;
        x.checkAlignment = alignment;
        viewport()->update();
    }
}

bool DataGrid::isChecked(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->checked;
}

void DataGrid::setChecked(int col, int row, bool checked)
{
    GridCell* c = m_store.editCell(col, row);
    if (!c || isChecked(col, row) == checked)
        return;
    c->editExtras().checked = checked;
    viewport()->update();
    if (hasCheckBox(col, row) && onCheckBoxChanged)
        onCheckBoxChanged(*this, col, row, checked);
}

void DataGrid::setColChecked(int col, bool checked)
{
    for (int r = firstDataRow(); r < rowCount(); ++r)
        setChecked(col, r, checked);
}

bool DataGrid::hasPicture(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() && !x->rare()->picture.isNull();
}

QPixmap DataGrid::cellPicture(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() ? x->rare()->picture : QPixmap();
}

Qt::Alignment DataGrid::cellPictureAlignment(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() ? x->rare()->pictureAlignment : Qt::Alignment(Qt::AlignCenter);
}

void DataGrid::setCellPicture(int col, int row, const QPixmap& picture, Qt::Alignment alignment)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        CellRareExtras& x = c->editExtras().editRare();
        x.picture = picture;
        x.pictureAlignment = alignment;
        viewport()->update();
    }
}

void DataGrid::clearCellPicture(int col, int row)
{
    if (GridCell* c = m_store.editCell(col, row); c && c->extras()) {
        if (c->extras()->rare())
            c->editExtras().editRare().picture = QPixmap();
        viewport()->update();
    }
}

void DataGrid::setCellButton(int col, int row, bool on)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        c->editExtras().button = on;
        viewport()->update();
    }
}

QString DataGrid::cellHint(int col, int row) const
{
    const CellExtras* x = m_store.cell(col, row).extras();
    return x && x->rare() ? x->rare()->hint : QString();
}

void DataGrid::setCellHint(int col, int row, const QString& hint)
{
    if (GridCell* c = m_store.editCell(col, row))
        c->editExtras().editRare().hint = hint;
}

void DataGrid::setCell(int col, int row, const GridCell& source)
{
    if (GridCell* c = m_store.editCell(col, row)) {
        *c = source;
        viewport()->update();
    }
}

void DataGrid::mergeCells(int left, int top, int right, int bottom)
{
    m_store.merge(GridRect{left, top, right, bottom});
    shapeChanged();
}

void DataGrid::unmergeCell(int col, int row)
{
    m_store.unmerge(col, row);
    shapeChanged();
}

void DataGrid::unmergeAll()
{
    m_store.unmergeAll();
    shapeChanged();
}

void DataGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    if (!on)
        m_anchor = m_focus;
    viewport()->update();
}

void DataGrid::setSelectionColor(const QColor& color)
{
    m_selectionColor = color;
    viewport()->update();
}

void DataGrid::setFixedColor(const QColor& color)
{
    m_fixedColor = color;
    viewport()->update();
}

void DataGrid::setWordWrap(bool on)
{
    m_wordWrap = on;
    viewport()->update();
}

} // namespace gui
