#pragma once
// The extra components of the demand: pairs of a component name, normally
// one of the library's picked from a drop-down list, and a quantity. The
// opener fills the grid from the demand's list and the drop-down list from
// the library, and replaces the demand's list by the grid's rows on OK.

#include "dialogs/catalog_grid.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QString>
#include <QToolBar>

#include <cstdint>
#include <string>

class TExtraComponentsList;
class TSimpleExtraComponentsList;

class TfExtraComponentsFromDemand : public gui::Form {
    Q_OBJECT
public:
    explicit TfExtraComponentsFromDemand(QWidget* parent = nullptr);
    ~TfExtraComponentsFromDemand() override;

    static constexpr int kNameCol = 0;
    static constexpr int kQuantityCol = 1;

    void FormCreate();
    void FormShow();
    void FormClose(gui::CloseAction& action);
    void FormDestroy();
    void bbOkClick();
    void btnAddClick();
    void btnDeleteClick();
    void ValidateComponents();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    // Captions and column titles in the current language.
    void applyLanguageTexts();

    void pgExtraComponentsKeyDown(int& key, Qt::KeyboardModifiers shift);
    void pgExtraComponentsCellChanged(int col, int row, QString& newText, bool& allowExit);
    // What typing or pasting a text into the cell checks: the refusal, or
    // empty; `text` becomes what the cell keeps.
    static QString pgExtraComponentsCellRefusal(int col, QString& text);
    void pgExtraComponentsCellExit(int col, int row);
    void pgExtraComponentsGetEditText(int col, int row, QString& text);
    void pgExtraComponentsGetEditControl(int col, int row, gui::GridEditor& editor);

    bool closeAllowed() const { return m_conventions.closeAllowed() != 0; }
    uint8_t editingFlag() const { return m_conventions.editingFlag(); }

    QToolBar* ToolBar1;
    QAction* btnAdd;
    QAction* btnDelete;
    gui::DataGrid* pgExtraComponents;
    // Never shown: the items and the free typing of the name column's editor.
    gui::ComboBox* cbExtraComponents;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    CatalogGridConventions m_conventions;
};

// The combo's items become the library's names, in library order.
void FillExtraComponentsCombo(gui::ComboBox& combo, const TExtraComponentsList& library);
// The grid is cut back to its title row, then one row per component: name
// and quantity (a number, shown in the user's format).
void DemandExtraComponentsToGrid(const TSimpleExtraComponentsList& list, gui::DataGrid& grid);
// Empties the list, then one component per data row: the trimmed name and
// the quantity (0 when it is no number).
void DemandExtraComponentsFromGrid(TSimpleExtraComponentsList& list, const gui::DataGrid& grid);

// The demand's "Extra" command: fills the grid and the combo, shows the
// dialog and, on OK, replaces the demand's list by the grid's rows. Returns
// the modal result; on OK the caller treats the demand as changed.
int EditDemandExtraComponents(TfExtraComponentsFromDemand& dialog, TSimpleExtraComponentsList& demand,
                              const TExtraComponentsList& library);
