#pragma once
// The import dialog: a spreadsheet or delimited file's table shown in a
// preview grid, where the person gives each column a field by choosing its
// name in the column's header cell, unchecks the rows that must not be
// imported and confirms with OK, which checks and normalises the checked
// rows (import_validation.h). The records are then made from the mapped
// preview (import_records.h). One dialog serves the demand and the stock
// import; the main window installs ImportTable as the exchange files' import
// hook (exchange_files.h).
//
// The column mapping of the last import of each kind is kept in `project`:
// its maps (DemandImportColumns, StockImportColumns) and its import orders
// (one field code per preview column), which preset the header of the next
// import so that a file with the same layout needs no new mapping. A
// cancelled dialog changes neither.

#include "output/exchange_files.h"
#include "output/import_fields.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/form.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>


class TfImportData : public gui::Form {
    Q_OBJECT
public:
    // `settings` holds the maps and orders of the import (the program's
    // `project`).
    explicit TfImportData(QWidget* parent = nullptr, class project& settings = project);
    ~TfImportData() override;

    // The hook body: shows the table of the request for mapping and, after
    // OK, fills its parts or stock. False when the person cancelled or the
    // records could not be made (with a message then).
    bool ImportTable(ExchangeTableImport& request);

    void FormShow();
    void FormDestroy();
    // Row 0 from column 1 on: cbColumnsName opens over the header cell.
    // Other cells keep the grid's own editor.
    void pgDataGetEditControl(int col, int row);
    // A header cell's new field: a column that held it already takes the
    // edited column's previous one.
    void pgDataGetEditControlResult(int col, int row, const QString& text);
    void pgDataCheckBoxChanged(int row, bool checked);
    void bbOkClick();
    void bbCancelClick();
    void FormClose(gui::CloseAction& action);
    void LoadFromRegistry(const std::string& key);
    void SaveToRegistry(const std::string& key);

    // The denominator imported sizes are rounded up to: the fraction setting
    // of the general technical settings, which the main window hands in.
    std::function<int32_t()> FractionDenominator;
    int32_t fractionDenominator() const;

    gui::DataGrid* pgData;
    QWidget* Panel1;
    gui::Button* bbOk;
    gui::Button* bbCancel;
    // The list of field names, shown over a header cell while it is edited.
    gui::ComboBox* cbColumnsName = nullptr;

    // True while a demand file is imported, false for stock.
    bool DemandMode = true;
    // The answer to a close request: set by OK (the check's result) and
    // Cancel (true); kept between imports.
    bool CloseAllowed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ImportKind kind() const { return DemandMode ? ImportKind::Demand : ImportKind::Stock; }
    void loadPreview(const platform::SpreadsheetTable& table);
    // The header from stored field codes. A remembered mapping is put into
    // the mode's fields (`forMode`); the codes of a file's own titles are
    // taken as they are.
    void presetHeader(const int32_t* codes, int32_t count, bool grainMode, bool forMode = true);
    // Steps after OK: the maps and the import order from the header.
    void takeMapping();
    bool buildRecords(ExchangeTableImport& request);
    // The field code of each preview column's header (0 where none).
    std::vector<int32_t> headerCodes() const;
    // The kind's map and import order in `project`, to be put back.
    struct MappingState {
        std::vector<int32_t> map;
        std::vector<int32_t> order;
    };
    MappingState mappingState() const;
    void restoreMapping(const MappingState& state);
    void colourRow(int row, bool checked);
    void uncheckTitleRows();

    class project& m_settings;
    int m_headerColumn = -1; // the column whose header cbColumnsName edits
    // The preview rows above the first record of a file in the program's own
    // layout (its title row), shown unchecked: no record comes of them.
    int m_titleRows = 0;
    // The column whose Grain or Rotation header the mode chose, not a title
    // of the file (an untitled table of this program's layout, or a stored
    // order read in the other mode); 0 for none.
    int m_modeFlagColumn = 0;
};

extern TfImportData* fImportData;
