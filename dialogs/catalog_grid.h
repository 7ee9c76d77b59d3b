#pragma once
// What the catalog grids share: the keys that wrap and add rows, the editing
// flag, the confirmed row deletion, the append command, the minimum widths,
// the column widths kept in the settings store, the close-allowed flag of
// the dialog's OK and Cancel, and the colour cell's object. Each catalog
// dialog owns one of these for its grid; the products editor one for each of
// its three grids, with the few rules where its grids differ set below.

#include "dialogs/size_field.h"
#include "model/cell_checks.h"
#include "platform/gui/form.h"

#include <QColor>
#include <qnamespace.h>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QToolBar;

namespace gui {
class DataGrid;
}
namespace platform {
class Registry;
}

// The colour or picture of one catalog row, held by the row's colour cell.
struct opt_mat {
    int32_t color = 0;  // red in the low byte; white when the row uses a picture
    QString filename;   // the thumbnail's name in the dialog's picture folder; empty: the colour
};

// The class library's colour value (red in the low byte) and back.
QColor colorFromValue(int32_t color);
int32_t valueFromColor(const QColor& color);

// True when no data row's first cell holds a value (an empty text counts as
// a value; a cell never written does not).
bool IsGridEmpty(const gui::DataGrid& grid);

// The row's colour object, made (colour 0, no file) when the cell has none.
opt_mat& rowColorObject(gui::DataGrid& grid, int col, int row);

// The shape every catalog grid starts from: `fixedRows` title rows and no
// data row, no fixed column, editable cells, sizable columns, the clipboard,
// and Tab moving between cells. Each dialog adds its own options.
void setUpCatalogGrid(gui::DataGrid& grid, int cols, int fixedRows, int defaultColWidth);

// A tool-bar button running `command`; its caption comes with the texts.
QAction* addToolCommand(QToolBar& bar, QObject* owner, std::function<void()> command);

// The form of a one-grid catalog dialog: its tool bar over its grid, and OK
// and Cancel at the bottom right.
void layOutCatalogForm(QWidget& form, QWidget* toolBar, gui::DataGrid* grid, QWidget* ok, QWidget* cancel);

// The checks of typed and pasted cells, on a text the dialog has trimmed:
// why the text is refused, or empty when it is taken. A size must be one and
// not below zero; an empty text is taken as it is. Taken, `text` becomes the
// value rounded as asked.
QString sizeCellRefusal(QString& text, dialogs::Rounding rounding, int32_t denominator);
// A typed cell's refusal is said, and the text stays for correction: false.
// True, saying nothing, when there is no refusal.
bool takeOrSay(const QString& refusal);
// A real number in the user's format: digits with an optional sign and the
// user's decimal separator (the point only where that is the separator), no
// exponent and no words. Import and the main grids check numbers the same way.
bool isCellRealNumber(const QString& text);
// The same check on a cell being typed or pasted: `text` is trimmed, and the
// refusal in typing's words is returned ("Invalid number", or "greater or
// equal to zero" for a price below zero); empty when taken.
QString numberCellRefusal(QString& text, NumberSign sign);
// The main grids' checks of a count and a free text, on the text as typed
// or pasted (nothing trimmed before): `text` becomes what the cell keeps
// (trimmed of every blank, a no-break space included), and the refusal is
// returned in typing's words, a count below a lowest of 1 "greater than
// zero"; empty when taken.
QString countCellRefusal(QString& text, int32_t lowest);
QString textCellRefusal(QString& text);

class CatalogGridConventions {
public:
    // `objectCol` holds the cell object that belongs to its row and goes with
    // it when the row is deleted (the colour cell of the catalogs, the product
    // of the products list); -1 for none. `buttonCol` is -1 for a grid
    // without a button column.
    CatalogGridConventions(gui::DataGrid& grid, std::string registryPrefix, int objectCol, int buttonCol);

    // Where a grid's keys differ from the catalogs' own; the defaults are the
    // catalogs'.
    struct KeyRules {
        // Tab and Shift+Tab take Right's branches; otherwise Tab is the grid's.
        bool tabWraps = true;
        // Right (or a wrapping Tab) in the last cell of the last row appends.
        bool rightAppendsAtEnd = true;
        // Left in the first cell of the first data row, which would reach the
        // title row, is consumed without moving; otherwise it is the grid's.
        bool leftConsumedAtTop = true;
        // Whether Left and Delete belong to a cell editor is told by the
        // editing flag; otherwise, for a grid whose dialog keeps no flag, by
        // an editor being open.
        bool editorFromFlag = true;
    };
    KeyRules keys;

    // Fills the new row's default cells; called by append before the focus moves.
    std::function<void(int row)> fillNewRow;
    // What the add and the delete keys run: append and deleteRow when unset.
    std::function<void()> addCommand;
    std::function<void()> deleteCommand;
    // A stored width that is missing leaves its column as it is and the
    // reading goes on; otherwise it ends the reading, as a mistyped one does.
    bool skipMissingWidths = false;

    uint8_t editingFlag() const { return m_editing; }
    void setEditingFlag(uint8_t flag) { m_editing = flag; }

    // The close-allowed flag: 0 after a failed check keeps the dialog open.
    uint8_t closeAllowed() const { return m_closeAllowed; }
    void setCloseAllowed(uint8_t flag) { m_closeAllowed = flag; }
    gui::CloseAction closeAction() const;
    // Each showing: keys act on the grid again and the dialog may close.
    void showing();
    // OK: a cell still being typed in counts like a finished one; a refused
    // text (its message said) keeps the dialog open. True, with the flag 1,
    // when the dialog's own checks may run.
    bool commitForOk();
    // Cancel: a cell being typed in is dropped, and the dialog always closes.
    void cancel();
    // Makes `button` the dialog's Cancel: its click runs cancel, and it never
    // takes the focus. Taking it would first make the open cell editor check
    // its text, and a refused text would bring its message back instead of
    // leaving; Escape reaches the button all the same.
    void wireCancel(gui::Button& button);
    // After a check at OK refused a cell: the dialog stays open and the
    // keyboard goes back to that cell, so what is typed next corrects it.
    void refuseAt(int col, int row);
    // OK's check of the names in `nameCol`: the first name met again is
    // said, and the keyboard goes to its later row, the one most likely just
    // added. True when every name is different. Materials and edge bands are
    // told apart by their exact names (the catalog files and the grids keep
    // `Oak` and `oak` as two), extra components without regard to letter
    // case, as they are looked up.
    bool refuseDuplicateName(int nameCol, Qt::CaseSensitivity sensitivity);

    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    void getEditText() { m_editing = 0; }
    void cellExit() { m_editing = 1; }
    // Appends a row, filled by `fill`, and moves the focus to its first data
    // cell. False, with nothing appended, when an open cell refused its text.
    bool append(const std::function<void(int row)>& fill);
    bool append() { return append(fillNewRow); }
    // The confirmed deletion of the selection's top row, when it is a data
    // row. True when a row was deleted.
    bool deleteRow();
    // Prints the grid under `caption` (the form's), after the print dialog;
    // an open cell whose text is refused, or a cancelled dialog, prints nothing.
    void print(const QString& caption);
    void applyMinimumWidths(int minimum = 10);
    // The button column: a button a row, read-only, 25 pixels wide, its
    // title cell merged into the colour column's.
    void setUpButtonColumn();
    // A new row's colour object (`color`, no picture) and its button.
    void fillColorRow(int row, int32_t color);
    // A drag of the button column widens the colour column instead.
    void columnResized(int visibleCol, int oldWidth, int newWidth);

    // The widths on an open key. Reading throws at a missing or mistyped
    // value (see skipMissingWidths), so that a caller reading several grids
    // from one key stops there too.
    void readWidths(const platform::Registry& registry);
    void writeWidths(platform::Registry& registry) const;
    // The same under `key`, each a whole: a failure ends it silently.
    void loadWidths(const std::string& key);
    void saveWidths(const std::string& key) const;
    // Every column the given width, the button column 25.
    void setDefaultWidths(int width);

private:
    bool keysActOnGrid() const;
    void runAdd();
    void runDelete();

    gui::DataGrid& m_grid;
    std::string m_prefix;
    int m_objectCol;
    int m_buttonCol;
    uint8_t m_editing = 1;
    uint8_t m_closeAllowed = 1;
};
