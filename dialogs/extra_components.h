#pragma once
// The editor of the extra-components library: one row per item that goes
// with the cut pieces (fittings, screws, handles) with its unit, price per
// unit, quantity on hand and label. The opener fills the grid from the
// library list and sets the working folder and the current library file;
// the Open and Save commands read and write library files themselves.

#include "dialogs/catalog_grid.h"
#include "model/column_kinds.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"
#include "platform/gui/interaction.h"

#include <QString>
#include <QToolBar>

#include <cstdint>
#include <string>

class TfExtraComponents : public gui::Form {
    Q_OBJECT
public:
    explicit TfExtraComponents(QWidget* parent = nullptr);
    ~TfExtraComponents() override;

    // The columns are the library's fields, in their order.
    static constexpr int kNameCol = static_cast<int>(ComponentField::Name);
    static constexpr int kUnitCol = static_cast<int>(ComponentField::Unit);
    static constexpr int kPriceCol = static_cast<int>(ComponentField::Price);
    static constexpr int kQuantityCol = static_cast<int>(ComponentField::Quantity);
    static constexpr int kLabelCol = static_cast<int>(ComponentField::Label);

    void FormCreate();
    void FormShow();
    void FormClose(gui::CloseAction& action);
    void FormDestroy();
    void bbOkClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnPrintClick();
    void tbLoadClick();
    void tbSaveClick();
    void ValidateComponents();
    void UpdateButtons();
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

    // The working folder (ending with '/'), where the default library and
    // the backups live; set by the opener before each showing.
    QString LibraryFolder;
    // The current library file; set by the opener, changed by Open and Save.
    QString LibraryFile;

    bool closeAllowed() const { return m_conventions.closeAllowed() != 0; }
    uint8_t editingFlag() const { return m_conventions.editingFlag(); }

    QToolBar* ToolBar1;
    QAction* btnAdd;
    QAction* btnDelete;
    QAction* tbLoad;
    QAction* tbSave;
    QAction* btnPrint;
    gui::DataGrid* pgExtraComponents;
    gui::Button* bbOk;
    gui::Button* bbCancel;
    gui::FileDialogOptions odExtra;
    gui::FileDialogOptions sdExtra;

private:
    // The first price or quantity cell holding a text that is no number
    // (one that missed the check typing and pasting make), after its
    // message; false when there is none.
    bool refuseNonNumbers();

    CatalogGridConventions m_conventions;
};
