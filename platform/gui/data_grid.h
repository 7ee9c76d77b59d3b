#pragma once
// The program's data grid: a table of cells with fixed rows and columns at
// its top and left, hidden columns, merged header cells, check boxes,
// pictures and buttons in cells, in-place editors, sorting and the clipboard.
//
// Addressing: rows count the fixed rows (with two header rows the first data
// row is 2); columns are absolute, hidden ones included, everywhere in this
// interface (cells, selection, handlers). toVisibleCol() and toAbsoluteCol()
// convert where a window counts what is shown.
//
// The grid tells the window what happens through handlers, each a plain
// function member that may stay empty. Editing runs, for one cell:
// onGetEditor (which editor) -> onGetEditText (the editor opens) ->
// onSetEditText (each change the person makes) -> onEditorResult (combo and
// picture editors) -> onCellChanged (commit; may rewrite the text or refuse,
// which keeps the editor open) ; moving the focus runs onSelectCell (may
// refuse) and onCellExit for the cell left.
//
// Printing and export read the grid through store() and GridPainter.

#include "platform/gui/cell_value.h"
#include "platform/gui/grid_cell_store.h"
#include "platform/gui/grid_types.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace gui {

class CellEditor;

class DataGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // --- shape ---
    int colCount() const { return m_store.colCount(); }
    void setColCount(int count);
    int rowCount() const { return m_store.rowCount(); }
    void setRowCount(int count);
    int fixedRows() const { return m_store.fixedRows(); }
    void setFixedRows(int count);
    int fixedCols() const { return m_store.fixedCols(); }
    void setFixedCols(int count);
    int firstDataRow() const { return fixedRows(); }
    int dataRowCount() const { return rowCount() - fixedRows(); }
    bool isDataRow(int row) const { return m_store.isDataRow(row); }
    bool isValidCell(int col, int row) const { return m_store.isValid(col, row); }

    // Rows: appendRow returns the new row. Deleting a row releases its cells'
    // objects.
    int appendRow();
    void insertRow(int row);
    void deleteRow(int row);
    void deleteRows(int row, int count);

    // --- columns and rows ---
    bool isColVisible(int col) const { return m_store.column(col).visible; }
    void setColVisible(int col, bool visible);
    // Whether the person can show the column while it is hidden (an option
    // of the window shows it): a paste too wide names only these. Every
    // column can unless told otherwise.
    bool isColShowable(int col) const { return m_store.column(col).showable; }
    void setColShowable(int col, bool showable);
    int visibleColCount() const { return m_store.visibleColCount(); }
    int toVisibleCol(int col) const { return m_store.toVisibleCol(col); }
    int toAbsoluteCol(int visibleCol) const { return m_store.toAbsoluteCol(visibleCol); }
    int firstVisibleDataCol() const; // first shown column right of the fixed ones, or -1
    int lastVisibleCol() const;      // absolute, or -1

    int colWidth(int col) const { return m_store.column(col).width; }
    void setColWidth(int col, int width);
    int colMinWidth(int col) const { return m_store.column(col).minWidth; }
    void setColMinWidth(int col, int width);
    // Widens each shown column whose title (a text of a fixed row) needs
    // more room than the column has; a title over merged columns widens the
    // last shown one of them. Wide enough columns stay as they are. Returns
    // whether a width changed.
    bool widenColumnsToTitles();
    // Widens each shown column to the widest text of its cells, titles
    // included (the widest line of a text of several lines), up to
    // `maxWidth`; merged cells are left to widenColumnsToTitles. Wide enough
    // columns stay as they are. Returns whether a width changed.
    bool widenColumnsToTexts(int maxWidth);
    // The width of all shown columns together.
    int columnsWidth() const;
    // Keeps this grid's column widths and `partner`'s the same, both ways,
    // however they are set (by the program, by a drag, by widening to the
    // titles): a data grid under a caption grid that carries its titles. The
    // partner takes this grid's widths now, and each can scroll sideways as
    // far as the other. Null ends the pairing.
    void shareColumnWidthsWith(DataGrid* partner);
    DataGrid* columnWidthPartner() const { return m_widthPartner.data(); }
    int defaultColWidth() const { return m_store.defaultColWidth(); }
    void setDefaultColWidth(int width);
    int rowHeight(int row) const { return m_store.rowHeight(row); }
    void setRowHeight(int row, int height);
    // The heights of the rows from firstRow on, set at once: the grid's
    // shape is worked out again once, not once per row.
    void setRowHeights(int firstRow, const std::vector<int>& heights);
    int defaultRowHeight() const { return m_store.defaultRowHeight(); }
    void setDefaultRowHeight(int height);
    bool isColReadOnly(int col) const { return m_store.column(col).readOnly; }
    void setColReadOnly(int col, bool readOnly);
    void setColAlignment(int col, Qt::Alignment alignment);
    // Every data cell of the column gets a check box (rows added later too).
    void setColCheckBoxes(int col, bool on, Qt::Alignment alignment = Qt::AlignCenter);
    bool colHasCheckBoxes(int col) const { return m_store.column(col).checkBoxes; }
    // Every data cell of the column is a button showing the cell's text.
    void setColButtons(int col, bool on);
    // How copies write and pastes land the column's data cells (Text unless
    // set). A Box column takes pastes into its check boxes.
    void setColClipboardForm(int col, ClipboardForm form);
    ClipboardForm colClipboardForm(int col) const { return m_store.column(col).clipboard; }
    // The column's data cells show computed numbers (sizes, areas, wastes,
    // totals, costs, counts): a workbook written from the grid holds those
    // that show a plain number as number cells. Every other cell (a label,
    // a name, a comment, a file name) stays the text it shows, however much
    // it looks like a number. The one who fills the grid says which columns
    // these are; nothing is guessed from the texts.
    void setColFigures(int col, bool on);
    // The same for one cell, where a grid stacks tables of other columns.
    void setCellFigure(int col, int row, bool on);
    bool isFigureCell(int col, int row) const;

    // --- cells ---
    CellValue cellValue(int col, int row) const { return m_store.cell(col, row).value; }
    void setCellValue(int col, int row, const CellValue& value);
    QString cellText(int col, int row) const { return cellValue(col, row).text(); }
    void setCellText(int col, int row, const QString& text) { setCellValue(col, row, CellValue(text)); }
    void setCellInt(int col, int row, qint64 value) { setCellValue(col, row, CellValue::fromInt(value)); }
    void setCellReal(int col, int row, double value) { setCellValue(col, row, CellValue::fromReal(value)); }
    // A number a person entered (CellValue::fromEnteredReal).
    void setCellEnteredReal(int col, int row, double value)
    {
        setCellValue(col, row, CellValue::fromEnteredReal(value));
    }
    bool isCellUnset(int col, int row) const { return cellValue(col, row).isUnset(); }
    // Back to unset; formats, data and check state stay.
    void clearCell(int col, int row) { setCellValue(col, row, CellValue()); }

    qint64 cellData(int col, int row) const;
    void setCellData(int col, int row, qint64 data);
    // An object owned by the cell: it moves with its row and is released with
    // the row, the grid or the next object set here.
    template <class T>
    void setCellObject(int col, int row, std::shared_ptr<T> object)
    {
        if (GridCell* c = m_store.editCell(col, row)) {
            if (object)
                c->editExtras().editRare().object = std::move(object);
            else if (c->extras() && c->extras()->rare())
                c->editExtras().editRare().object.reset();
        }
    }
    template <class T>
    T* cellObject(int col, int row) const
    {
        const CellExtras* x = m_store.cell(col, row).extras();
        if (!x || !x->rare())
            return nullptr;
        const auto* held = std::any_cast<std::shared_ptr<T>>(&x->rare()->object);
        return held ? held->get() : nullptr;
    }
    bool hasCellObject(int col, int row) const;
    void clearCellObject(int col, int row);

    // Colours and fonts read the grid's defaults where the cell sets none.
    QColor cellBackground(int col, int row) const;
    void setCellBackground(int col, int row, const QColor& color);
    void resetCellBackground(int col, int row);
    QColor cellFontColor(int col, int row) const;
    void setCellFontColor(int col, int row, const QColor& color);
    // The font colour of the row's cells from that column on, with one
    // repaint.
    void setRowFontColor(int row, int fromCol, const QColor& color);
    QFont cellFont(int col, int row) const;
    void setCellFont(int col, int row, const QFont& font);
    void setCellFontStyle(int col, int row, bool bold, bool italic);
    Qt::Alignment cellAlignment(int col, int row) const;
    void setCellAlignment(int col, int row, Qt::Alignment alignment);

    bool hasCheckBox(int col, int row) const { return m_store.hasCheckBox(col, row); }
    void setCellCheckBox(int col, int row, bool on, Qt::Alignment alignment = Qt::AlignCenter);
    bool isChecked(int col, int row) const;
    // Runs onCheckBoxChanged when a box's state changes, as a click does.
    void setChecked(int col, int row, bool checked);
    // Every data row's box in the column.
    void setColChecked(int col, bool checked);

    bool hasPicture(int col, int row) const;
    QPixmap cellPicture(int col, int row) const;
    Qt::Alignment cellPictureAlignment(int col, int row) const;
    void setCellPicture(int col, int row, const QPixmap& picture, Qt::Alignment alignment = Qt::AlignCenter);
    void clearCellPicture(int col, int row);

    bool hasButton(int col, int row) const { return m_store.hasButton(col, row); }
    void setCellButton(int col, int row, bool on);

    QString cellHint(int col, int row) const;
    void setCellHint(int col, int row, const QString& hint);

    // The whole cell, for copying between grids.
    const GridCell& cell(int col, int row) const { return m_store.cell(col, row); }
    void setCell(int col, int row, const GridCell& cell);

    // --- merged cells ---
    // The area shows its top-left cell; the other cells keep their contents
    // and show them again when unmerged.
    void mergeCells(int left, int top, int right, int bottom);
    void unmergeCell(int col, int row);
    void unmergeAll();
    GridRect mergedArea(int col, int row) const { return m_store.mergedArea(col, row); }
    bool isMerged(int col, int row) const { return m_store.isMerged(col, row); }

    // --- selection and focus ---
    // The focus cell is a corner of the selection; with no data row there is
    // no selection (top = -1).
    GridRect selection() const;
    GridCoord focusCell() const { return m_focus; }
    // Both run onSelectCell and onCellExit and commit an open editor first;
    // false when the editor or the handler refused. setFocusCell also gives
    // the grid the keyboard, when it is shown, so that typing goes to the
    // cell; setSelection leaves the keyboard where it is.
    bool setFocusCell(int col, int row);
    bool setSelection(const GridRect& selection);
    void scrollToCell(int col, int row);

    // --- editing ---
    bool isEditing() const { return m_editor != nullptr; }
    // An open list or picture-list editor moves through its own items with
    // Up and Down; the grid's row keys do not apply to it.
    bool editorOwnsVerticalKeys() const;
    GridCoord editCell() const { return m_editCell; }
    // Opens the editor on the focus cell; a replacement text starts it as a
    // typed character does.
    bool beginEdit();
    bool beginEdit(const QString& replacement);
    // Commits the open editor through onEditorResult and onCellChanged; false
    // when the handler refused (the editor stays open). True when none is open.
    bool commitEdit();
    // The commit a command asks for before it acts (editor_gate.h): false
    // when the text was refused, now or by the same action a moment ago.
    bool commitBeforeCommand();
    void cancelEdit();
    QWidget* editorWidget() const;
    QString editorText() const;
    // As if the person typed it: onSetEditText runs.
    void setEditorText(const QString& text);
    // Picture and combo editors: the chosen item, -1 for none.
    int editorItemIndex() const;
    void setEditorItemIndex(int index);

    // --- sorting ---
    // A stable sort of the data rows by one column; rows keep their cells,
    // objects, formats and check boxes. Runs onStartSort and onEndSort.
    void sortByColumn(int col, bool ascending);
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    // The comparison used where onCompareCells is not set; windows call it
    // for the columns they leave to the grid. Unset < empty text < numbers
    // (by value, numeric texts included) < other texts (case-blind first).
    int defaultCompare(const GridCoord& a, const GridCoord& b) const;
    int compareCells(const GridCoord& a, const GridCoord& b) const;

    // --- clipboard ---
    // Pastes tab-separated rows from the focus cell rightwards over the shown
    // columns, adding rows as needed (when allowed); runs onEndPaste. Only
    // cells that could be typed into take a text (not hidden, fixed or
    // read-only columns, buttons, check boxes outside Box columns), and
    // nothing lands in a grid whose editing is off. A field lands in its
    // column's form: a blank one clears the cell, whatever its form. A line
    // of blanks leaves its row as it is. Each text first passes
    // onCheckPastedCell: a refusal is said and the whole paste changes
    // nothing. Where rows are not added, a block longer than the rows below
    // the focus is refused whole (onPasteOverflow); a block whose fields run
    // past the last shown column is refused whole too (onPasteTooWide).
    // A change of cells handed to the caller to make (`apply`), once the
    // grid knows it would alter a cell: the caller may ask first, or not
    // make it. One that leaves every cell as it was is never handed over.
    using ChangeOfCells = std::function<void(const std::function<void()>& apply)>;
    void paste(const QString& text, const ChangeOfCells& change = {});
    void pasteFromClipboard(const ChangeOfCells& change = {});
    // The selected cells of shown columns, tab-separated, each in its
    // column's form (clipboardText).
    QString selectionText() const;
    // A cell as a copy writes it: the text, the box as 1 or 0, or the number
    // kept with the cell, by the column's form.
    QString clipboardText(int col, int row) const;
    void copyToClipboard() const;
    void cutToClipboard(const ChangeOfCells& change = {});
    // Unsets the selected cells that may be edited; onCellCleared for each.
    void clearSelectedCells(const ChangeOfCells& change = {});
    // The rows the last paste wrote into, ascending; read by onEndPaste.
    const std::vector<int>& pastedRows() const { return m_pastedRows; }
    // Whether the last paste wrote into the cell (a blank field included).
    bool wasPastedInto(int col, int row) const;
    // The column's title as the fixed rows show it: each fixed row's text
    // over the column (a merged title once), from the top, joined by blanks.
    QString columnTitle(int col) const;

    // --- options ---
    void setEditingEnabled(bool on) { m_editingEnabled = on; }
    bool editingEnabled() const { return m_editingEnabled; }
    void setMultiSelect(bool on);
    bool multiSelect() const { return m_multiSelect; }
    void setColSizing(bool on) { m_colSizing = on; }
    void setDeleteClears(bool on) { m_deleteClears = on; }
    void setClipboardEnabled(bool on) { m_clipboardEnabled = on; }
    void setSortOnTitleClick(bool on) { m_sortOnTitleClick = on; }
    bool sortOnTitleClick() const { return m_sortOnTitleClick; }
    void setAddRowsOnPaste(bool on) { m_addRowsOnPaste = on; }
    void setTabBetweenCells(bool on) { m_tabBetweenCells = on; }
    void setSelectionColor(const QColor& color);
    QColor selectionColor() const { return m_selectionColor; }
    void setFixedColor(const QColor& color);
    QColor fixedColor() const { return m_fixedColor; }
    void setSortIndicatorColor(const QColor& color) { m_sortIndicatorColor = color; }
    QColor sortIndicatorColor() const { return m_sortIndicatorColor; }
    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }

    // --- geometry (viewport coordinates) ---
    QRect cellRect(int col, int row) const; // the merged area's rectangle; empty when hidden
    GridCoord cellAt(const QPoint& point) const;
    QRect checkBoxRect(int col, int row) const;

    const GridCellStore& store() const { return m_store; }

    // --- handlers ---
    // A key pressed in the grid or its editor, before either acts; setting
    // the key to 0 consumes it.
    std::function<void(DataGrid&, int& key, Qt::KeyboardModifiers)> onKeyDown;
    std::function<void(DataGrid&, int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(DataGrid&, int col, int row)> onCellExit;
    std::function<void(DataGrid&, int col, int row, GridEditor& editor)> onGetEditor;
    std::function<void(DataGrid&, int col, int row, QString& text)> onGetEditText;
    std::function<void(DataGrid&, int col, int row, const QString& text)> onSetEditText;
    std::function<void(DataGrid&, int col, int row, QString& text, int itemIndex)> onEditorResult;
    std::function<void(DataGrid&, int col, int row, const QString& oldText, QString& newText, bool& allowExit)>
        onCellChanged;
    std::function<void(DataGrid&, int col, int row)> onCellCleared;
    std::function<void(DataGrid&, int col, int row, bool checked)> onCheckBoxChanged;
    std::function<void(DataGrid&, int col, int row)> onButtonClicked;
    // Returns -1, 0 or 1 for cell1 before, with or after cell2.
    std::function<int(const DataGrid&, const GridCoord& cell1, const GridCoord& cell2)> onCompareCells;
    std::function<void(DataGrid&, int col)> onStartSort;
    std::function<void(DataGrid&, int col)> onEndSort;
    // One cell of a paste, before any lands: the check typing into the cell
    // would make, which may rewrite the text as typing would (trimmed,
    // rounded). A non-empty refusal is the message that names the cell and
    // says why; it refuses the whole paste. Rows beyond the last are those
    // the paste would add.
    std::function<void(DataGrid&, int col, int row, QString& text, QString& refusal)> onCheckPastedCell;
    // A typed text about to be committed, before onCellChanged: a non-empty
    // refusal is said and keeps the editor open, as a refusing
    // onCellChanged does. For the checks every kind of cell shares.
    std::function<void(DataGrid&, int col, int row, const QString& text, QString& refusal)> onCheckTypedText;
    // A paste with lines beyond the last row of a grid that adds no rows is
    // refused whole; the refusal is the message that says so (none when
    // empty). `lines` counts the lines that do not fit.
    std::function<void(DataGrid&, int lines, QString& refusal)> onPasteOverflow;
    // A paste whose rows hold fields (not blank) beyond the last column
    // shown from the focus on is refused whole when the refusal is not
    // empty; `fields` is how many more than the shown columns the widest row
    // holds, `hidden` the titles of the hidden columns from the focus on
    // that a paste could fill if the person showed them (isColShowable).
    // Unset, those fields are not pasted.
    std::function<void(DataGrid&, int fields, const QStringList& hidden, QString& refusal)> onPasteTooWide;
    // A pasted text, as onCheckPastedCell left it, for a cell of a Data
    // column: the window makes the cell as its editor would (the picture and
    // the number kept with it). Unset, the text lands as a text.
    std::function<void(DataGrid&, int col, int row, const QString& text)> onPasteData;
    std::function<void(DataGrid&)> onEndPaste;
    std::function<void(DataGrid&, int col, int oldWidth, int newWidth)> onColumnResized;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridPainter;

    // layout
    void shapeChanged();
    void shareColWidth(int col);
    void updateGeometryCache() const;
    void updateScrollBars();
    int colX(int col) const;  // content x of the column's left edge
    int rowY(int row) const;  // content y of the row's top edge
    int fixedWidth() const;
    int fixedHeight() const;
    int colAtX(int x) const;  // viewport x -> absolute column, -1 outside
    int rowAtY(int y) const;
    int columnBorderAt(const QPoint& point) const; // column whose right border is under the point, or -1
    void placeEditor();

    // selection
    void clampFocus();
    bool moveFocus(int col, int row, bool extend);
    bool moveFocusBy(int dCol, int dRow, bool extend);
    bool tabMove(bool forward);
    int visibleRowsPerPage() const;

    // editing
    bool canEdit(int col, int row) const;
    bool openEditor(const QString* replacement);
    void closeEditor(bool giveFocusBack = true);
    bool editorKeyPress(QKeyEvent* event);
    void editorTextEdited();
    void toggleCheckBox(int col, int row);

    // clipboard
    bool canPasteInto(int col, int row) const;
    // One cell's text of a paste, checked, before it lands.
    struct Landing {
        int col;
        int row;
        QString text;
    };
    void land(const std::vector<Landing>& landings);

    // input
    bool handleGridKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void titleClicked(int col);

    GridCellStore m_store;
    GridCoord m_focus;
    GridCoord m_anchor;
    GridCoord m_editCell;
    std::unique_ptr<CellEditor> m_editor;
    bool m_editorTouched = false; // the person (or setEditorText) changed the editor
    bool m_committing = false;
    bool m_forwardingKey = false;       // a key on its way from the grid to its editor
    bool m_deliveringEditorKey = false; // a key the editor is acting on (and may let pass)
    bool m_clickRefused = false;        // a click in the grid took the keyboard from a refused editor
    bool m_refusalSaid = false;         // a commit was refused during the action being handled

    std::vector<int> m_pastedRows;
    std::vector<GridCoord> m_pastedCells; // by row, then column

    int m_sortColumn = -1;
    bool m_sortAscending = true;

    bool m_editingEnabled = true;
    bool m_multiSelect = false;
    bool m_colSizing = true;
    bool m_deleteClears = true;
    bool m_clipboardEnabled = true;
    bool m_sortOnTitleClick = false;
    bool m_addRowsOnPaste = true;
    bool m_tabBetweenCells = true;
    bool m_wordWrap = false;
    QColor m_selectionColor;
    QColor m_fixedColor;
    QColor m_sortIndicatorColor;

    // mouse
    int m_resizingCol = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
    bool m_dragSelecting = false;

    // a grid whose columns keep this grid's widths
    QPointer<DataGrid> m_widthPartner;
    bool m_sharingWidths = false;

    // geometry cache
    mutable std::vector<int> m_colX; // colCount + 1 entries
    mutable std::vector<int> m_rowY; // rowCount + 1 entries
    mutable bool m_geometryValid = false;
};

} // namespace gui
