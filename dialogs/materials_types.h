#pragma once
// The editor of the materials catalog: one row per material with its name
// and a colour or a small pattern picture that stands for it. The opener
// fills the grid before each showing and reads it back on OK.

#include "dialogs/catalog_grid.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QColor>
#include <QString>
#include <QToolBar>

#include <cstdint>
#include <memory>
#include <string>

class TfChooseColorPattern;

class TfMaterialsTypes2D : public gui::Form {
    Q_OBJECT
public:
    // The chooser is shared with the edge-band editor and must outlive this one.
    explicit TfMaterialsTypes2D(TfChooseColorPattern& chooser, QWidget* parent = nullptr);
    ~TfMaterialsTypes2D() override;

    static constexpr int kNameCol = 0;
    static constexpr int kColorCol = 1;
    static constexpr int kButtonCol = 2;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormClose(gui::CloseAction& action);
    void bbOkClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnPrintClick();
    void ValidateTypes();
    void SetDefaultValues();
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);
    // Captions and column titles in the current language.
    void applyLanguageTexts();

    void pgMaterialsTypesKeyDown(int& key, Qt::KeyboardModifiers shift);
    void pgMaterialsTypesGetEditText(int col, int row, QString& text);
    void pgMaterialsTypesCellExit(int col, int row);
    void pgMaterialsTypesCellChanged(int col, int row, QString& newText, bool& allowExit);
    // What typing or pasting a text into the cell checks: the refusal, or
    // empty; `text` becomes what the cell keeps.
    static QString pgMaterialsTypesCellRefusal(int col, QString& text);
    void pgMaterialsTypesButtonClicked(int col, int row);
    void pgMaterialsTypesColumnResized(int visibleCol, int oldWidth, int newWidth);

    // The folder of the thumbnails: the working folder's "Materials" folder.
    // Set by the opener before each showing.
    QString pictureFolder;

    bool closeAllowed() const { return m_conventions.closeAllowed() != 0; }
    uint8_t editingFlag() const { return m_conventions.editingFlag(); }

    QToolBar* ToolBar1;
    QAction* btnAdd;
    QAction* btnDelete;
    QAction* btnPrint;
    gui::DataGrid* pgMaterialsTypes;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    TfChooseColorPattern& m_chooser;
    CatalogGridConventions m_conventions;
    QColor m_lastColor = Qt::black; // where the colour dialog opens next
};
