#pragma once
// The editor of the edge-band catalog: one row per band with its name,
// thickness, price and a colour or a small pattern picture. Also builds the
// edge bands of a demand row from the catalog.

#include "dialogs/catalog_grid.h"
#include "model/per_side_records.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QColor>
#include <QString>
#include <QToolBar>

#include <cstdint>
#include <string>

class TfChooseColorPattern;
class TfTechnicalSettingsGeneral;

class TfCantTypes : public gui::Form {
    Q_OBJECT
public:
    // The general settings hold the fraction setting the thicknesses are
    // rounded to; both it and the chooser must outlive this dialog.
    TfCantTypes(TfChooseColorPattern& chooser, TfTechnicalSettingsGeneral& general, QWidget* parent = nullptr);
    ~TfCantTypes() override;

    static constexpr int kNameCol = 0;
    static constexpr int kThicknessCol = 1;
    static constexpr int kPriceCol = 2;
    static constexpr int kColorCol = 3;
    static constexpr int kButtonCol = 4;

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

    void pgCantTypesKeyDown(int& key, Qt::KeyboardModifiers shift);
    void pgCantTypesGetEditText(int col, int row, QString& text);
    void pgCantTypesCellExit(int col, int row);
    void pgCantTypesCellChanged(int col, int row, QString& newText, bool& allowExit);
    // What typing or pasting a text into the cell checks: the refusal, or
    // empty; `text` becomes what the cell keeps.
    QString pgCantTypesCellRefusal(int col, QString& text) const;
    void pgCantTypesButtonClicked(int col, int row);
    void pgCantTypesColumnResized(int visibleCol, int oldWidth, int newWidth);

    // The bands of a demand-grid row, named by its four band columns (as the
    // settings place them), with their catalog thicknesses; turned one step
    // when `rotated` is set. A band column the grid lacks gives an empty side.
    static cant CantFromGridRow(const gui::DataGrid& grid, int row, bool rotated, const class project& settings);

    // The working folder's "EdgeBand" folder; set by the opener.
    QString pictureFolder;

    bool closeAllowed() const { return m_conventions.closeAllowed() != 0; }
    uint8_t editingFlag() const { return m_conventions.editingFlag(); }

    QToolBar* tbEdgeBandTypes;
    QAction* btnAdd;
    QAction* btnDelete;
    QAction* btnPrint;
    gui::DataGrid* pgCantTypes;
    gui::Button* bbOk;
    gui::Button* bbCancel;

private:
    TfChooseColorPattern& m_chooser;
    TfTechnicalSettingsGeneral& m_general;
    CatalogGridConventions m_conventions;
    QColor m_lastColor = Qt::black;
};
