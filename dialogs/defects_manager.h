#pragma once
// Edits the defect rectangles of one stock sheet as a grid, one row per
// defect, its sides in the columns Top, Left, Bottom, Right. The main window
// fills the grid before showing and reads it back after OK (defect_list.h).

#include "dialogs/catalog_grid.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QToolBar>

#include <cstdint>
#include <string>

class TfTechnicalSettingsGeneral;

class TfDefectsManager : public gui::Form {
    Q_OBJECT
public:
    // The general settings hold the fraction setting typed sizes are
    // rounded to; they must outlive this dialog.
    explicit TfDefectsManager(TfTechnicalSettingsGeneral& general, QWidget* parent = nullptr);
    ~TfDefectsManager() override;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormClose(gui::CloseAction& action);
    void bbOkClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnPrintClick();
    void ValidateDefects();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    // Captions and column titles with their hints in the current language.
    void applyLanguageTexts();

    void pgDefectsKeyDown(int& key, Qt::KeyboardModifiers shift);
    void pgDefectsGetEditText(int col, int row, QString& text);
    void pgDefectsCellExit(int col, int row);
    void pgDefectsCellChanged(int col, int row, QString& newText, bool& allowExit);
    // What typing or pasting a text into the cell checks: the refusal, or
    // empty; `text` becomes what the cell keeps.
    QString pgDefectsCellRefusal(int col, QString& text) const;

    uint8_t keysNavigate() const { return m_conventions.editingFlag(); }

    QToolBar* tbDefects;
    QAction* btnAdd;
    QAction* btnDelete;
    QAction* btnPrint;
    gui::DataGrid* pgDefects;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    TfTechnicalSettingsGeneral& m_general;
    // Its close-allowed flag is cleared only while a cell editor refuses its
    // text at OK.
    CatalogGridConventions m_conventions;
};
